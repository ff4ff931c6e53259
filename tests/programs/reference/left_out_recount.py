#!/usr/bin/env python3
"""What an estimate lost when a unit was left out, recounted by hand from
the bytes of the plan's breakdown (INITIAL.WK) before and after.

The breakdown holds 200-byte records in CP932: record 11 + (type - 1) x 100
+ (system - 1) x 50 + line is line `line` (0 to 49) of construction type
`type` (1 to 10) of heat-source system `system` (1 main, 2 sub). A line
holds its name in bytes 0-39 (blank: no line), its quantity in 60-64, the
unit of the quantity in 65-68 ("式" on a lump sum) and its unit price in
69-78.

For one system: each name's quantity and amount (unit price x quantity)
summed over its lines, before and after. A name priced before and not
after is lost whole ("開放式冷却塔 1台 (3,800,000円)"); a lump sum priced
less is lost by its amount ("搬入据付費 (300,000円減)"); any other name
priced less in quantity or amount is lost by both quantities and the
amount ("機器基礎 17 → 10m2 (175,000円減)"). The unit's own name (the
fourth argument) is left out of the items, never out of the whole: the
last line printed is the whole the system's estimate lost, every line
counted.

Usage: left_out_recount.py BEFORE AFTER SYSTEM OWN
"""
import sys

RECORD = 200


def lines(path, system):
    data = open(path, "rb").read()
    out = {}
    order = []
    for kind in range(1, 11):
        for line in range(50):
            n = 11 + (kind - 1) * 100 + (system - 1) * 50 + line
            at = (n - 1) * RECORD
            if at + RECORD > len(data):
                continue
            rec = data[at:at + RECORD]
            name = rec[0:40].decode("cp932").strip()
            if not name:
                continue
            quantity = float(rec[60:65].decode("cp932").strip() or 0)
            unit = rec[65:69].decode("cp932").strip()
            price = float(rec[69:79].decode("cp932").strip() or 0)
            if name not in out:
                out[name] = [unit, 0.0, 0.0]
                order.append(name)
            out[name][1] += quantity
            out[name][2] += quantity * price
    return out, order


def number(x):
    return str(int(x)) if x == int(x) else ("%.6f" % x).rstrip("0").rstrip(".")


def yen(x):
    return "{:,}円".format(int(round(x)))


def main():
    before, order = lines(sys.argv[1], int(sys.argv[3]))
    after, _ = lines(sys.argv[2], int(sys.argv[3]))
    own = sys.argv[4]
    for name in order:
        if name == own:
            continue
        unit, q, amount = before[name]
        if name not in after:
            print("%s %s%s (%s)" % (name, number(q), unit, yen(amount)))
            continue
        _, q2, amount2 = after[name]
        if unit == "式":
            if amount2 < amount:
                print("%s (%s減)" % (name, yen(amount - amount2)))
        elif q2 < q or amount2 < amount:
            print("%s %s → %s%s (%s減)" % (name, number(q), number(q2), unit, yen(amount - amount2)))
    total = sum(v[2] for v in before.values()) - sum(v[2] for v in after.values())
    print("合計 " + yen(total))


main()
