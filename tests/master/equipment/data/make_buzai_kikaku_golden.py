#!/usr/bin/env python3
# Writes the expected equipment list of the fixture master in text_out_test.cpp,
# spelled out by hand from the file format (21 columns, TAB after each cell,
# trailing TABs removed, CR LF, Shift-JIS). Never calls the program.
H1 = ["行No", None, None, None, None, None, "複合単価", "", "保温塗装費", "撤去費", "修繕費", "設置面積",
      "定格出力[kw]", "定格電流[A]", "電気消費量[kw/h]", "", "", "ガス消費量[m3/h]", "", "油消費量[L/h]", ""]
H2 = ["", None, None, None, None, None, None, None, "", "", "", "", "", "", "(冷房熱源)", "(暖房熱源)", "(搬送)",
      "(冷房)", "(暖房)", "(冷房)", "(暖房)"]


def heading(captions, units, two):
    a = list(H1)
    b = list(H2)
    a[1:6] = captions
    b[1:6] = units
    b[6:8] = ["(屋外)", "(屋内)"] if two else ["", ""]
    return [a, b]


def line(cells):
    text = "\t".join(cells)
    return text.rstrip("\t") if any(cells) else ""


rows = []
# Kind 1: two prices; captions 1, 2 (trimmed), 0 (with a unit ID that has no caption), 9 (no record).
rows.append(["パッケージエアコン"])
rows += heading(["冷房能力", "形式", "", "", ""], ["[kW]", "", "[台]", "", ""], True)
rows.append(["1", "22.4", "天井カセット", "", "", "", "450000", "480000", "0", "12.5", "1234", "1.50", "1234.50", "",
             "3.46", "2.68", "0.00", "0.00", "0.00", "", "0.00"])
rows.append(["2", "28", "", "", "", "", "520000", "", "0", "0", "0", "0.00", "0.00", "", "0.00", "0.00", "0.00",
             "0.00", "0.00", "0.00", "0.00"])
# Kind 2: one price, its Tanka2 not listed.
rows.append(["送風機"])
rows += heading(["冷房能力", "", "", "", ""], ["", "", "", "", ""], False)
rows.append(["1", "1.5", "", "", "", "", "98000", "", "0", "0", "0", "0.00", "0.00", "", "0.00", "0.00", "0.00",
             "0.00", "0.00", "0.00", "0.00"])
# Kind 3: no specifications.
rows.append(["冷却塔"])
rows += heading(["", "", "", "", ""], ["", "", "", "", ""], False)

out = "".join(line(r + [""] * (21 - len(r))) + "\r\n" for r in rows)
with open(__file__.replace("make_buzai_kikaku_golden.py", "buzai_kikaku_golden.txt"), "wb") as f:
    f.write(out.encode("cp932"))
