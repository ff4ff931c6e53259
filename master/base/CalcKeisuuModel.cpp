#include "master/base/CalcKeisuuModel.h"

#include "base/NumberText.h"
#include "master/base/CopyTransaction.h"
#include "platform/dao.h"

#include <cmath>

namespace vrkm {

namespace {

double Round(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Half away from zero, as the display rounds.
    return std::round(v * scale) / scale;
}

}  // namespace

const std::array<CalcKeisuuPage, kCalcKeisuuPages>& CalcKeisuuPages()
{
    static const std::array<CalcKeisuuPage, kCalcKeisuuPages> pages{{
        {"熱負荷計算",
         {{"室内顕熱割増係数", 1, ""},
          {"全熱交換器効率", 3, ""},
          {"配管・ダクトの熱搬送効率", 5, "％"},
          {"吹出口による熱分布効率", 7, "％"},
          {"照明発熱寄与率", 9, "％"},
          {"人体発熱寄与率", 11, "％"},
          {"機器発熱寄与率", 13, "％"}},
         {{"熱負荷計算", 1, 7}},
         true},
        {"機器容量計算",
         {{"熱源機器の冷水温度差", 101, "℃"},
          {"飽和蒸気の蒸発潜熱", 102, "kJ/kg"},
          {"蓄熱槽効率", 103, ""},
          {"水蓄熱槽の冷水温度差", 104, "℃"},
          {"水蓄熱槽の温水温度差", 105, "℃"},
          {"冷却塔出口水温", 106, "℃"},
          {"冷却塔の出入口温度差(圧縮式)", 107, "℃"},
          {"         〃         (吸収式)", 108, "℃"},
          {"冷却係数(圧縮式)", 109, ""},
          {"   〃   (吸収式)", 110, ""},
          {"ポンプ効率", 111, ""},
          {"吹出口温度差", 112, "℃"},
          {"換気回数", 113, "回/h"},
          {"分散型空調機配置間隔(天井型)", 114, "ｍ"},
          {"        〃          (床置型)", 115, "ｍ"},
          {"ファン全圧効率", 117, ""},
          {"オイルサービスタンク貯蔵時間", 118, "h"},
          {"地下オイルタンク運転時間", 119, "h"},
          {"       〃       貯蔵日数", 120, "d"}},
         {{"機器選定", 1, 19}},
         false},
        {"ｲﾆｼｬﾙｺｽﾄ計算",
         {{"ドレン縦管の管サイズ", 201, "A"},
          {"ドレン縦管の配置間隔", 202, "ｍ"},
          {"室内ドレン横引き管の初期値", 203, "A"},
          {"継ぎ手・弁類の抵抗係数", 204, ""},
          {"配管数量割増係数", 205, ""},
          {"天井内許容高", 301, "mm"},
          {"最大アスペクト比", 302, ""},
          {"AHU用外気取入れダクト長さ", 303, "ｍ"},
          {"吹出口配置間隔", 304, "ｍ"},
          {"排気ファン用排気ダクト長さ", 305, "ｍ"},
          {"天井扇用排気ダクト長さ", 306, "ｍ"},
          {"ダクト数量割増係数", 307, ""},
          {"搬入据付費  (対機器金額)", 501, "％"},
          {"弁類        (対配管金額)", 502, "％"},
          {"スリーブ入れ(    〃    )", 503, "％"},
          {"配管付属品  (    〃    )", 504, "％"},
          {"ダクト付属品(対ﾀﾞｸﾄ金額)", 505, "％"},
          {"自動制御設備工事(構成比)", 506, "％"},
          {"電気設備工事    (  〃  )", 507, "％"}},
         {{"配管計算", 1, 5}, {"ダクト計算", 6, 12}, {"工費計算", 13, 19}},
         false},
        {"ﾗﾝﾆﾝｸﾞｺｽﾄ計算",
         {{"熱源機器の稼働限界負荷率", 401, "％"},
          {"冷却塔水量消費量率(解放式)", 402, "％"},
          {"冷却塔の下水放流率", 403, "％"},
          {"インバータポンプ効率の限界", 404, "％"},
          {"インバータファン効率の限界", 405, "％"},
          {"ガス13A発熱量", 406, "MJ/m3"},
          {"Ａ重油発熱量", 407, "MJ/L"},
          {"計算年数", 601, "年"},
          {"電気契約容量率", 602, "％"},
          {"人件費単価", 603, "千円"},
          {"金利", 604, "％"},
          {"固定資産税率", 605, "％"},
          {"都市計画税率", 606, "％"},
          {"不動産取得税率＋登録税率", 607, "％"},
          {"保険料率", 608, "％"}},
         {{"消費量計算", 1, 7}, {"その他", 8, 15}},
         false},
        {"日射量計算",
         {{"太陽定数Ｊo", 701, "W/㎡"},
          {"曇天日の天空日射取得率", 702, ""},
          {"直達日射量の総計データへの補正", 706, "％"},
          {"天空日射量の総計データへの補正", 707, "％"},
          {"外表面熱伝達率αo", 703, "W/㎡･Ｋ"},
          {"透明ガラスの天空日射取得率ｇd", 704, ""},
          {"反射ガラスの天空日射取得率ｇd", 705, ""}},
         {},
         false},
    }};
    return pages;
}

const std::array<CalcKeisuuMonthColumn, 3>& CalcKeisuuMonthColumns()
{
    // ａ takes a leading minus: the coefficients are negative.
    static const std::array<CalcKeisuuMonthColumn, 3> columns{{
        {"SekkeiPo", "0.000", "#.###", 0.0, 1.0, 5},
        {"HeikinPo", "0.000", "#.###", 0.0, 1.0, 5},
        {"A", "0.0000", "-#.####", -1.0, 1.0, 7},
    }};
    return columns;
}

int FormatDecimals(const std::string& format)
{
    const std::string first = format.substr(0, format.find(';'));
    const size_t dot = first.find('.');
    if (dot == std::string::npos) return 0;
    int decimals = 0;
    for (size_t i = dot + 1; i < first.size() && (first[i] == '0' || first[i] == '#'); ++i) ++decimals;
    return decimals;
}

std::string CalcKeisuuRangeText(const CalcKeisuuEntry& entry)
{
    if (!entry.found) return {};
    return FormatNumber(entry.min, entry.min == 0 ? "0" : entry.format) + "～" + FormatNumber(entry.max, entry.format);
}

double CalcKeisuuClamp(const CalcKeisuuEntry& entry, double v)
{
    if (!entry.found) return 0.0;
    if (!(v >= entry.min))
        v = entry.min;
    else if (v > entry.max)
        v = entry.max;
    return Round(v, FormatDecimals(entry.format));
}

void CalcKeisuuModel::Load(dao::Database& db)
{
    dao::Recordset rs = db.OpenTable("CalcKeisuu");
    rs.SetIndex("MainKey");
    auto read = [&rs](int id) {
        CalcKeisuuEntry entry;
        rs.Seek("=", {id});
        if (rs.NoMatch()) return entry;
        entry.found = true;
        entry.stored = entry.value = FieldNumber(rs, "Value");
        entry.format = rs.Get("Format").ToString();
        entry.min = FieldNumber(rs, "MinValue");
        entry.max = FieldNumber(rs, "MaxValue");
        return entry;
    };
    for (int p = 0; p < kCalcKeisuuPages; ++p) {
        const CalcKeisuuPage& page = CalcKeisuuPages()[size_t(p)];
        entries_[size_t(p)].assign(page.rows.size(), {});
        for (size_t r = 0; r < page.rows.size(); ++r) {
            entries_[size_t(p)][r][0] = read(page.rows[r].id);
            if (page.heating) entries_[size_t(p)][r][1] = read(page.rows[r].id + 1);
        }
    }
    rs.Close();

    months_ = {};
    dao::Recordset po = db.OpenTable("TaikitoukarituKeisuu");
    po.SetIndex("MainKey");
    for (int m = 1; m <= 12; ++m) {
        po.Seek("=", {m});
        if (po.NoMatch()) continue;
        Month& month = months_[size_t(m - 1)];
        month.found = true;
        for (size_t c = 0; c < 3; ++c) month.values[c] = FieldNumber(po, CalcKeisuuMonthColumns()[c].field);
    }
    po.Close();
}

void CalcKeisuuModel::Save(dao::Database& db) const
{
    dao::Recordset rs = db.OpenTable("CalcKeisuu");
    rs.SetIndex("MainKey");
    for (int p = 0; p < kCalcKeisuuPages; ++p) {
        const CalcKeisuuPage& page = CalcKeisuuPages()[size_t(p)];
        for (size_t r = 0; r < entries_[size_t(p)].size(); ++r) {
            for (int h = 0; h < (page.heating ? 2 : 1); ++h) {
                const CalcKeisuuEntry& entry = entries_[size_t(p)][r][size_t(h)];
                if (!entry.found || entry.value == entry.stored) continue;
                rs.Seek("=", {page.rows[r].id + h});
                if (rs.NoMatch()) continue;
                rs.Edit();
                rs.Set("Value", entry.value);
                rs.Update();
            }
        }
    }
    rs.Close();

    dao::Recordset po = db.OpenTable("TaikitoukarituKeisuu");
    po.SetIndex("MainKey");
    for (int m = 1; m <= 12; ++m) {
        const Month& month = months_[size_t(m - 1)];
        if (month.found && !month.changed) continue;
        po.Seek("=", {m});
        if (po.NoMatch()) {
            po.AddNew();
            po.Set("Tuki", m);
        } else {
            po.Edit();
        }
        for (size_t c = 0; c < 3; ++c) po.Set(CalcKeisuuMonthColumns()[c].field, month.values[c]);
        po.Update();
    }
    po.Close();
}

CalcKeisuuEntry& CalcKeisuuModel::At(int page, int row, bool heating)
{
    return entries_.at(size_t(page)).at(size_t(row - 1)).at(heating ? 1 : 0);
}

const CalcKeisuuEntry& CalcKeisuuModel::Entry(int page, int row, bool heating) const
{
    return entries_.at(size_t(page)).at(size_t(row - 1)).at(heating ? 1 : 0);
}

std::string CalcKeisuuModel::ValueText(int page, int row, bool heating) const
{
    const CalcKeisuuEntry& entry = Entry(page, row, heating);
    return entry.found ? FormatNumber(entry.value, entry.format) : std::string();
}

void CalcKeisuuModel::SetValue(int page, int row, bool heating, double v)
{
    CalcKeisuuEntry& entry = At(page, row, heating);
    entry.value = CalcKeisuuClamp(entry, v);
}

std::string CalcKeisuuModel::MonthText(int month, int col) const
{
    const Month& m = months_.at(size_t(month - 1));
    if (!m.found && !m.changed) return {};
    return FormatNumber(m.values.at(size_t(col - 1)), CalcKeisuuMonthColumns().at(size_t(col - 1)).format);
}

void CalcKeisuuModel::SetMonth(int month, int col, double v)
{
    Month& m = months_.at(size_t(month - 1));
    const CalcKeisuuMonthColumn& column = CalcKeisuuMonthColumns().at(size_t(col - 1));
    if (!(v >= column.min))
        v = column.min;
    else if (v > column.max)
        v = column.max;
    m.values.at(size_t(col - 1)) = Round(v, FormatDecimals(column.format));
    m.changed = true;
}

}  // namespace vrkm
