#include "cost/initial/InitialResultWriter.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/cp932.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/MasterRanges.h"
#include "core/CalcProgress.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modVrkUtilities.h"
#include "cost/initial/BuzaiEntries.h"
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/KashitsukiPhase.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsInitialBuzai.h"
#include "platform/dao_reads.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using modCalcFuka::Fail;
namespace cr = CostResultRecords;

const char* const kNoCurrentRecord = "カレント レコードがありません。";

std::string Text(const dao::Value& v) { return v.IsNull() ? std::string() : v.ToString(); }
double Fix(double x) { return std::trunc(x); }
double ToThousands(double x) { return std::floor(x / 1000 + 0.5) * 1000; }

}  // namespace

std::string InitialResultWriter::SpecTooWideText(const std::string& lineName, const std::string& modelName, int64_t idl,
                                                 const std::string& kindName, const SpecTooWide& tooWide,
                                                 const std::string& spec, long width) const
{
    const std::string where = "プラン" + std::to_string(data_.CurrentPlan) + " " +
                              (data_.CurrentSystem == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " + Trim(lineName) +
                              (modelName.empty() ? "" : " (" + modelName + ")");
    const ValueWords words = MasterValueWords(
        MasterRow("BuzaiShiyou", "BuzaiIDL " + std::to_string(idl) + ", ShiyouID " + std::to_string(std::max(tooWide.Line, 1)),
                  kindName) +
        " Format");
    std::string text = where + ": ";
    if (tooWide.Line != 0)
        text += "仕様の数値が表示形式の桁に収まらないため、見積に書けません。\n「" + words.window + "」 " + words.row +
                " の「" + words.caption + "」 " + tooWide.Format + ": " + tooWide.Figure;
    else
        text += "仕様の文字数が見積の仕様欄 (" + std::to_string(width) + " バイト) を超えるため、見積に書けません。\n" +
                spec;
    return text + "\n" + words.step;
}

std::string RightAligned(const std::string& text, long width)
{
    std::string s = text;
    while (GetByteLength(s) > width) {
        std::size_t len = 0;
        cp932::CharByteWidth(s, 0, &len);
        s.erase(0, len ? len : 1);
    }
    return s;
}

InitialResultWriter::InitialResultWriter(InitialWorkData& data, InitialMasterTables& tables,
                                         const clsCalcKeisuu& keisuu, const Files& files, RunNotices* notices)
    : data_(data), tables_(tables), keisuu_(keisuu), files_(files), notices_(notices)
{
}

std::string InitialResultWriter::KoujiName(int type)
{
    auto it = names_.find(type);
    if (it != names_.end()) return it->second;
    std::string name;
    try {
        dao::Recordset& rs = tables_.KoujiType;
        rs.SetIndex("MainKey");
        rs.Seek("=", {dao::Value(type)});
        if (!rs.NoMatch())
            name = RTrim(Text(rs.Get("KoujiName")));
        else
            missing_.insert(type);
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター KoujiType (KoujiID " + std::to_string(type) + ")");
    }
    return names_[type] = name;
}

std::string BlankKoujiNameText(int type, const std::string& line, bool missing)
{
    const std::string which = std::to_string(type);
    return (missing ? "マスターに工事種別 " + which + " がありません。「" : "マスターの工事種別 " + which + " の名前が空欄です。「") +
           line +
           "」など、この工事種別の部材がイニシャルコストに計上されるため、計算できません。\r\n"
           "工事種別はマスターメンテナンスでは編集できません。工事種別に名前のあるマスター (インストールしたときのマスターか、"
           "その写し) に戻してから、「イニシャルコスト計算」をやり直してください。";
}

std::string InitialResultWriter::At(const char* result) const
{
    return "プラン" + std::to_string(data_.CurrentPlan) + " " + (data_.CurrentSystem == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " +
           GetPlanFileName(result, data_.CurrentPlan);
}

std::string InitialResultWriter::Where(int type)
{
    std::string name = type >= 1 && type <= cr::KoujiTypes ? KoujiName(type) : std::string();
    return name.empty() ? "工事種別 " + std::to_string(type) : name;
}

template <class F>
void InitialResultWriter::Put(F& field, double value, int type, const char* what, const std::string& item)
{
    try {
        field.SetNumber(value, "0");
    } catch (const VrkError&) {
        // Named as the estimate's breakdown shows the line: the plan, the work, the item and the figure.
        throw VrkError("イニシャルコストの計算結果が記録できる桁を超えています。\nプラン" +
                       std::to_string(data_.CurrentPlan) + " " + (data_.CurrentSystem == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " +
                       Where(type) + (item.empty() ? "" : " " + item) + " の" + what + ": " + NumberText(value) +
                       "\nマスターの単価と、台数や数量を確かめてから、この計算をやり直してください。");
    }
}

void InitialResultWriter::WriteInitial(CalcProgress& dialog, clsInitialBuzai& b)
{
    const int sys = data_.CurrentSystem;
    const bool loop = data_.NetugenSystem[std::size_t(sys - 1)].NetugenSystemKubunID.Int() == 6;
    std::array<int, cr::KoujiTypes> lines{};
    double area = 0;
    std::array<double, 2> power{}, gas{}, oil{};
    std::array<bool, 4> uses{};
    dao::Recordset& bunrui = tables_.BuzaiBunrui;
    dao::Recordset& buzai = tables_.Buzai;
    dao::Recordset& kikaku = tables_.BuzaiKikaku;
    dao::Recordset& tani = tables_.KikakuTani;
    const double pipeAllowance = keisuu_.GetValue(205);
    const double ductAllowance = keisuu_.GetValue(307);

    auto notice = [&](int type, const std::string& what) {
        if (notices_) notices_->Add(data_.CurrentPlan, sys, Where(type), what);
    };

    const int count = b.GetBuzaiCount();
    for (int i = 0; i < count; ++i) {
        if (dialog.StopStatus()) break;
        b.SetBuzaiIndex(i);
        const std::string code = b.GetBuzaiCode();
        const std::string where = At("INITIAL.WK") + " マスター BuzaiBunrui (BunruiCode " + code + ")";
        try {
            bunrui.SetIndex("MainKey");
            buzai.SetIndex("MainKey");
            kikaku.SetIndex("MainKey");
            tani.SetIndex("MainKey");
            bunrui.Seek("=", {dao::Value(code)});
            if (bunrui.NoMatch()) Fail(kNoCurrentRecord, where);
            const dao::Value idlValue = bunrui.Get("BuzaiIDL");
            if (idlValue.IsNull()) Fail(RuntimeError::InvalidUseOfNull, where + " BuzaiIDL");
            const int64_t idl = idlValue.ToLong();
            buzai.Seek("=", {dao::Value(idl)});
            const std::string kindKey = "BunruiCode " + code + ", BuzaiIDL " + std::to_string(idl);
            if (buzai.NoMatch()) Fail(kNoCurrentRecord, At("INITIAL.WK") + " " + MasterRow("Buzai", kindKey));
            // The kind as the maintenance program lists it, so that a refusal names where to mend it.
            const std::string kindName = [&] {
                const dao::UnrecordedReads naming;  // a kind renamed is the same kind
                return Trim(Text(buzai.Get("BuzaiName")));
            }();
            const std::string material = At("INITIAL.WK") + " " + MasterRow("Buzai", kindKey, kindName);
            // Every value the lines need, read whole: a blank or a text is never
            // taken as 0. The unit of the first value may be left out (no unit).
            std::string unit;
            tani.Seek("=", {dao::Value(MasterWhole(buzai, "KikakuTaniID1", material, 0, 32767, MasterBlank::IsZero))});
            if (!tani.NoMatch()) unit = Text(tani.Get("KikakuTani"));

            // A whole type outside 1..10 is left out and named after the run; a blank is no type.
            const int type = MasterWhole(bunrui, "KoujiID", where, 0, 32767);
            // A multiplier within the maintenance program's column (0 to 999 %):
            // past it a price is no price a catalogue carries.
            const double ratio = MasterNumberWithin(buzai, "TankaKakeritu", material, 0, kMostTankaKakeritu) / 100;
            const bool twoPrices = (MasterWhole(buzai, "SecchiIchi", material, 0, 65535) & 3) == 3;
            const std::string name = MasterText(bunrui, "BunruiName", where, MasterBlank::IsEmpty);
            const int mainEnergy = MasterWhole(buzai, "MainEnergyID", material, 0, 32767);
            const bool usesEnergy = mainEnergy != 0;
            const int reidan = MasterWhole(bunrui, "ReiDanKubunID", where, 0, 3);
            const double life = MasterWhole(buzai, "KoushinNensuu", material, 0, 32767);
            const std::string quantityUnit = MasterText(buzai, "SuuryouTani", material, MasterBlank::IsEmpty);
            const std::string family = code.substr(0, 4);
            const bool byArea = family == "0501";
            const int specs = b.GetKikakuCount();
            int position = 0;
            if (specs > 0) {
                b.SetKikakuIndex(0);
                position = b.GetKikakuKey(2);
            }

            // The inputs of the energies the kind runs on that its models carry,
            // and those the unit is charged by (a pump's, fan's or air-side
            // unit's transport input, a heat source's input of its main energy):
            // every model priced has each, above 0; another energy's is never read.
            const std::array<bool, 7> kindInputs = [&] {
                const int energy = mainEnergy >= 0 && mainEnergy <= 3 ? mainEnergy : -1;
                const auto known = tables_.KindInputs.find({idl, energy});
                if (known != tables_.KindInputs.end()) return known->second;
                // Judged among the kind's models: none of their figures is priced here.
                const dao::ProvisionalReads judging(dao::ProvisionalReads::Walk::Never);
                return tables_.KindInputs.emplace(std::make_pair(idl, energy), modCalc::KindInputs(kikaku, idl, energy))
                    .first->second;
            }();
            const KuucyouSystemRecord& scheme = data_.KuucyouSystem[std::size_t(sys - 1)];
            const auto familyOf = [](const std::string& c) {
                const std::string t = Trim(c);
                return t.substr(0, std::min<std::size_t>(4, t.size()));
            };
            const bool airSide = family == familyOf(scheme.KuucyoukiCode.Text()) ||
                                 family == familyOf(scheme.BunsankiCode.Text());
            std::vector<int> sourceModes;
            for (int m = 0; m < 2; ++m)
                if (family == familyOf(data_.NetugenSystem[std::size_t(sys - 1)].Source[m].BunruiCode.Text()) &&
                    (reidan == 0 || reidan == 3 || reidan == m + 1))
                    sourceModes.push_back(m);
            // A heat-source unit runs on an energy: "－－" would leave it uncharged.
            if (!sourceModes.empty() && (mainEnergy < 1 || mainEnergy > 3))
                FailMasterValue(material + " MainEnergyID", MasterValueText(buzai.Get("MainEnergyID")));
            std::array<bool, 7> charged{};
            auto inputDue = [&](const std::string& field) {
                for (int f = 0; f < 7; ++f)
                    if (field == kInputFields[f])
                        return usesEnergy && (kindInputs[std::size_t(f)] || charged[std::size_t(f)]);
                return usesEnergy;
            };
            // The humidifiers' own steam generator stands on lines of its
            // own after the plant's, named for what it serves: a plant boiler
            // of the same category is never taken for it.
            std::vector<bool> own(std::size_t(specs), false);
            for (int k = 0; k < specs; ++k) {
                b.SetKikakuIndex(k);
                own[std::size_t(k)] = initialcost::IsOwnSteamGeneratorEntry(code, b.GetKikakuKey(1), b.GetKikakuKey(2));
            }
            const bool ownLines = std::find(own.begin(), own.end(), true) != own.end();
            bool skipped = false;
            for (int pass = 0; pass < (ownLines ? 2 : 1) && !skipped; ++pass) {
                const std::string lineName = pass == 1 ? initialcost::OwnSteamGeneratorLineName(name) : name;
                // The humidifiers' own generator heats nothing: its steam is charged as the plant's is not.
                charged = modCalc::ChargedInputs(code, airSide, mainEnergy, pass == 1 ? std::vector<int>{} : sourceModes);
                // Each line stands where its own first entry stands: the
                // generator is never priced or given a foundation as the
                // plant's boiler of its category is, nor the boiler as it is.
                if (ownLines)
                    for (int k = 0; k < specs; ++k)
                        if (own[std::size_t(k)] == (pass == 1)) {
                            b.SetKikakuIndex(k);
                            position = b.GetKikakuKey(2);
                            break;
                        }
                kikaku.Seek("=", {dao::Value(idl), dao::Value(1)});
                for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == idl;
                     kikaku.MoveNext()) {
                    const int model = int(kikaku.Get("KikakuID").ToLong());
                    double q = 0;
                    if (b.GetKeySuuryou(model) != 0) {
                        for (int k = 0; k < specs; ++k) {
                            if (ownLines && own[std::size_t(k)] != (pass == 1)) continue;
                            b.SetKikakuIndex(k);
                            const int floor = b.GetKikakuKey(1);
                            double storeys = 1;
                            if (floor >= 1) {
                                if (floor >= int(data_.Floors.size()))
                                    Fail(RuntimeError::OutOfRange, where + " 階 " + std::to_string(floor));
                                storeys = data_.Floors[std::size_t(floor)].FloorCount;
                            }
                            for (int e = 0; e < b.GetSuuryouCount(); ++e) {
                                b.SetSuuryouIndex(e);
                                if (b.GetSuuryouKey() == model) q += storeys * b.GetSuuryou();
                            }
                        }
                    }
                    if (byArea) q = Fix(area + 0.5);
                    if (q <= 0) continue;
                    if (type < 1 || type > cr::KoujiTypes || (byArea && specs == 0)) {
                        // Left out whole, so that the other categories are still written.
                        notice(type, lineName);
                        skipped = true;
                        break;
                    }
                    int& n = lines[std::size_t(type - 1)];
                    if (n >= cr::UchiwakeLines) {
                        notice(type, lineName);
                        continue;
                    }
                    // What the line and its totals need from the master: nothing read as 0 or blank
                    // unless the master may leave it so (the indoor price, the inputs of what uses no energy).
                    const std::string modelName = tables_.ModelName(idl, model);
                    const std::string modelWhere =
                        At("INITIAL.WK") + " " +
                        MasterRow("BuzaiKikaku", kindKey + ", KikakuID " + std::to_string(model), modelName);
                    if (RTrim(name).empty())
                        FailMasterValue(where + " BunruiName", MasterValueText(bunrui.Get("BunruiName")));
                    // The rating the line prints: a figure no model has (0, below 0, far
                    // beyond its kind's) is no rating.
                    NoteMasterUse(modelWhere + " Kikaku1");
                    const modCalc::KindCatalogue& catalogue = tables_.Kind(idl);
                    {
                        const std::string rating = Trim(Text(kikaku.Get("Kikaku1")));
                        double x = 0;
                        const bool figure = IsWholeNumber(rating, x);
                        if (rating.empty() || (figure && !(x > 0)))
                            modCalc::FailKikaku(modelWhere, 1, MasterValueText(kikaku.Get("Kikaku1")),
                                                catalogue.Labels.Captions[0]);
                        if (figure) catalogue.RequireInLine(model, "Kikaku1", x, modelWhere);
                    }
                    // A price, as 部材規格 holds it (0 is a price typed on purpose); a
                    // figure the line uses, above 0; one the kind leaves out, unread.
                    // Each in line with the kind's other models, before anything is
                    // priced on it.
                    auto priced = [&](const std::string& field) {
                        const double x = MasterNumberWithin(kikaku, field, modelWhere, 0, kLargestPrice);
                        catalogue.RequireInLine(model, field, x, modelWhere);
                        return x;
                    };
                    auto figure = [&](const std::string& field) {
                        const double x = MasterNumberWithin(kikaku, field, modelWhere, 0, kLargestRate);
                        if (!(x > 0)) FailMasterValue(modelWhere + " " + field, MasterValueText(kikaku.Get(field)));
                        catalogue.RequireInLine(model, field, x, modelWhere);
                        return x;
                    };
                    // The price of the position the kind is installed at: a cleared one is
                    // refused by name, never priced as free.
                    const bool indoors = twoPrices && position == 2;
                    const double tanka1 = indoors ? 0 : priced("Tanka1");
                    const double tanka2 = indoors ? priced("Tanka2") : 0;
                    const double hoon = priced("HoonTosouHi");
                    const double tekkyo = priced("TekkyoHi");
                    const double syuuzen = priced("SyuuzenHi");
                    // The foundation's area of a unit installed indoors.
                    const double menseki = position == 2 ? figure("SecchiMenseki") : 0;
                    // The model's own inputs of the energies its kind may run on count, where
                    // the kind leaves one out too: a figure typed there makes the kind carry it.
                    for (int f = 0; f < 7; ++f)
                        if (usesEnergy && modCalc::EnergyRunsOn(mainEnergy >= 0 && mainEnergy <= 3 ? mainEnergy : -1, f))
                            kikaku.Get(kInputFields[f]);
                    std::array<std::array<double, 3>, 3> energy{};  // [kind][11, 12 / 21, 22 / 31, 32, and 13]
                    for (int kind = 0; kind < 3; ++kind)
                        for (int mode = 0; mode < (kind == 0 ? 3 : 2); ++mode) {
                            const std::string field =
                                "EnergySyouhiryou" + std::to_string(kind + 1) + std::to_string(mode + 1);
                            if (!inputDue(field)) continue;
                            energy[std::size_t(kind)][std::size_t(mode)] =
                                MasterNumberWithin(kikaku, field, modelWhere, 0, kLargestRate);
                            catalogue.RequireInLine(model, field, energy[std::size_t(kind)][std::size_t(mode)],
                                                    modelWhere);
                        }
                    // An input of 0 is none: refused where the unit is charged by it,
                    // where it is the gas or oil the kind burns, and where the unit
                    // would run on no electricity in a mode it serves (its cooling or
                    // heating input, or its transport input standing for it).
                    const auto none = [&](int f) {
                        if (!modCalc::MayRunWithout(code))
                            FailMasterValue(modelWhere + " " + kInputFields[f], MasterValueText(kikaku.Get(kInputFields[f])));
                    };
                    for (int f = 0; f < 7; ++f) {
                        const std::size_t e = std::size_t(f < 3 ? 0 : (f - 1) / 2);
                        const std::size_t m = std::size_t(f < 3 ? f : (f - 1) % 2);
                        if (inputDue(kInputFields[f]) && !(energy[e][m] > 0) && (charged[std::size_t(f)] || f >= 3))
                            none(f);
                    }
                    for (int m = 0; m < 2; ++m) {
                        if (reidan != 0 && reidan != 3 && reidan != m + 1) continue;
                        if (energy[0][std::size_t(m)] > 0 || energy[0][2] > 0) continue;
                        if (inputDue(kInputFields[m])) none(m);
                        else if (inputDue(kInputFields[2])) none(2);
                    }

                    if (position == 2) area += q * menseki;

                    // The item a field too narrow for its figure belongs to.
                    const std::string item = lineName + " " + Trim(Text(kikaku.Get("Kikaku1"))) + unit;
                    InitialUchiwakeRecord line;
                    line.BunruiName.SetText(lineName);
                    line.Kikaku1.SetRightText(RightAligned(Text(kikaku.Get("Kikaku1")), long(line.Kikaku1.Width)));
                    line.KikakuTani.SetText(unit);
                    line.SuuryouTani.SetText(quantityUnit);
                    if (family == "0400") q *= pipeAllowance;
                    if (family == "0410") q *= ductAllowance;
                    Put(line.Suuryou, q, type, "数量", item);

                    const double price = twoPrices && position == 2 ? tanka2 : tanka1;
                    const double rate = data_.KoujiKakeritu[std::size_t(type - 1)] / 100.0;
                    Put(line.Tanka, Fix(ratio * price * rate + 0.5), type, "単価", item);
                    Put(line.HoonTosouHi, Fix(hoon * ratio * rate + 0.5), type, "保温塗装費", item);
                    Put(line.TekkyoHi, Fix(tekkyo * ratio * rate + 0.5), type, "撤去費", item);
                    // The repair cost takes the construction type's rate, not the material's price factor.
                    Put(line.SyuuzenHi, Fix(syuuzen * rate + 0.5), type, "修繕費", item);
                    Put(line.KoushinNensuu, life == 0 ? 15 : life, type, "更新年数", item);
                    try {
                        SpecTooWide tooWide;
                        const std::string spec =
                            GetBuzaiSpecText(tables_.BuzaiShiyou, kikaku, kindName, modelName, &tooWide);
                        // The estimate, its pages and its exports print the model whole, or not at all.
                        if (tooWide.Line != 0 || GetByteLength(spec) > long(line.BuzaiShiyou.Width))
                            throw VrkError(SpecTooWideText(lineName, modelName, idl, kindName, tooWide, spec,
                                                           long(line.BuzaiShiyou.Width)));
                        line.BuzaiShiyou.SetText(spec);
                    } catch (const MasterValueError& e) {
                        const auto labels = tables_.Labels.find(idl);
                        if (labels == tables_.Labels.end()) throw;
                        modCalc::FailWithCaptions(e, labels->second.Captions);
                    }

                    data_.HoonTosouKingaku[std::size_t(sys - 1)][std::size_t(type - 1)] +=
                        line.HoonTosouHi.Value() * line.Suuryou.Value();
                    if (code.compare(0, 2, "04") == 0)
                        data_.HaikanKingaku[std::size_t(sys - 1)][std::size_t(type - 1)] +=
                            line.Suuryou.Value() * line.Tanka.Value();
                    AddSyukikiText(code, line);
                    if (lines_)
                        lines_->push_back({lineName, Trim(quantityUnit), line.Suuryou.Value(),
                                           line.Tanka.Value() * line.Suuryou.Value(), type, false});
                    if (files_.Initial != 0)
                        PutInitialUchiwakeRec(files_.Initial, cr::InitialUchiwake(type, sys, n), line);
                    ++n;

                    for (int s = 0; s < 2; ++s) {
                        if (reidan != 0 && reidan != 3 && reidan != s + 1) continue;
                        const std::size_t m = std::size_t(s);
                        if (!(code == "010600" && oil[m] <= 0)) {
                            power[m] += q * (energy[0][m] + energy[0][2]);
                            gas[m] += q * energy[1][m];
                        }
                        oil[m] += q * energy[2][m];
                    }
                }
            }
            if (skipped) continue;

            // The models that use energy, per bill entry, for the running cost.
            // A list names the same few models entry after entry: each is read once.
            struct ModelUse {
                bool Listed = false;  // in the catalogue
                bool Electric = false, Gas = false, Oil = false;
            };
            std::map<int, ModelUse> read;
            const auto useOf = [&](int model) -> const ModelUse& {
                if (const auto known = read.find(model); known != read.end()) return known->second;
                ModelUse use;
                kikaku.Seek("=", {dao::Value(idl), dao::Value(model)});
                if (!kikaku.NoMatch()) {
                    // Read as the line read them: a blank is due where the kind uses that energy.
                    const std::string modelWhere =
                        At("RCCBLIST.WK") + " " +
                        MasterRow("BuzaiKikaku", kindKey + ", KikakuID " + std::to_string(model),
                                  tables_.ModelName(idl, model));
                    // The line read them whole: here only which energies the model runs on.
                    auto input = [&](const std::string& field) {
                        return inputDue(field) && MasterNumberWithin(kikaku, field, modelWhere, 0, kLargestRate) > 0;
                    };
                    use.Listed = true;
                    use.Electric =
                        input("EnergySyouhiryou11") || input("EnergySyouhiryou12") || input("EnergySyouhiryou13");
                    use.Gas = input("EnergySyouhiryou21") || input("EnergySyouhiryou22");
                    use.Oil = input("EnergySyouhiryou31") || input("EnergySyouhiryou32");
                    // A kind that runs on energy with no input of the model left that
                    // can be read (every model's cleared or spoilt) is never left out of
                    // the charges unnamed; one whose inputs are all 0 (a tank) runs on none.
                    if (usesEnergy && !use.Electric && !use.Gas && !use.Oil)
                        for (const int f : {2, 0, 1, 3, 4, 5, 6}) {
                            if (!modCalc::EnergyRunsOn(mainEnergy >= 0 && mainEnergy <= 3 ? mainEnergy : -1, f))
                                continue;
                            MasterNumberWithin(kikaku, kInputFields[f], modelWhere, 0, kLargestRate);
                        }
                }
                return read.emplace(model, use).first->second;
            };
            for (int k = 0; k < specs; ++k) {
                b.SetKikakuIndex(k);
                if (b.GetKikakuKey(1) == -99) continue;
                RccbListRecord r;
                r.NetugenSystemNo.SetInt(sys);
                r.BunruiCode.SetText(code);
                auto key = [&](auto& field, int part) {
                    try {
                        field.SetInt(b.GetKikakuKey(part));
                    } catch (const VrkError&) {
                        Fail(RuntimeError::Overflow,
                             At("RCCBLIST.WK") + " " + code + " " + std::to_string(b.GetKikakuKey(part)));
                    }
                };
                key(r.FloorID, 1);
                key(r.SlotNo, 3);
                key(r.KeitouID, 4);
                key(r.ShituNo, 5);
                int slot = 0;
                for (int e = 0; e < b.GetSuuryouCount(); ++e) {
                    b.SetSuuryouIndex(e);
                    const double units = b.GetSuuryou();
                    if (units <= 0) continue;
                    const ModelUse& use = useOf(int(b.GetSuuryouKey()));
                    if (!use.Listed) continue;
                    uses[0] = uses[0] || use.Electric;
                    uses[1] = uses[1] || use.Gas;
                    uses[2] = uses[2] || use.Oil;
                    if (!use.Electric && !use.Gas && !use.Oil) continue;
                    // An open tower evaporates its make-up water, and so does a
                    // water loop's tower of either kind.
                    if (code == "010000" || (code == "010001" && loop)) uses[3] = true;
                    if (slot >= RccbListRecord::KikakuCount)
                        Fail(RuntimeError::OutOfRange, At("RCCBLIST.WK") + " " + code + " 規格数");
                    RccbKikaku& entry = r.Kikaku[slot++];
                    entry.KikakuID.SetInt(b.GetSuuryouKey());
                    try {
                        entry.Suuryou.SetInt(CLng(units));
                    } catch (const VrkError&) {
                        throw VrkError("イニシャルコストの計算結果が記録できる桁を超えています。\nプラン" +
                                       std::to_string(data_.CurrentPlan) + " " + name + " の台数: " + NumberText(units) +
                                       "\n台数を確かめてから、この計算をやり直してください。");
                    }
                }
                if (slot == 0) continue;
                if (listed_) {
                    // As the file would hold it.
                    recordfield::ScrubControlBytes(reinterpret_cast<char*>(&r), sizeof r);
                    listed_->push_back(r);
                } else {
                    PutNextRccbListRec(files_.RccbList, r);
                }
            }
        } catch (const dao::Error& e) {
            Fail(e.what(), where);
        }
    }

    data_.SecchiMensekiSum += area;
    if (files_.CostJyoP == 0) return;
    CostJyoukenPlanRecord c;
    GetCostJyoPRec(files_.CostJyoP, 1, c);
    for (int j = 0; j < 4; ++j) c.EnergyFLG[sys - 1][j].SetText(uses[std::size_t(j)] ? "1" : "0");
    // A tie takes the cooling figure.
    const double e = power[0] >= power[1] ? power[0] : power[1];
    const double g = gas[0] >= gas[1] ? gas[0] : gas[1];
    // Summed from the plan's start (ResetCostJyoP), so a rerun never adds to an earlier run's figure.
    const double base = c.KeiyakuDenryokuBase.Value() + Fix(e + 0.5);
    auto put = [&](auto& field, double value, const char* what) {
        try {
            field.SetNumber(value, "0");
        } catch (const VrkError&) {
            Fail(RuntimeError::Overflow, At("COSTJYOP.WK") + " " + what + " " + NumberText(value));
        }
    };
    put(c.KeiyakuDenryokuBase, base, "契約電力");
    put(c.Keiyaku[sys - 1].GasSyouhiryou, Fix(g + 0.5), "ガス消費量");
    PutCostJyoPRec(files_.CostJyoP, 1, c);
}

void InitialResultWriter::ResetCostJyoP()
{
    CostJyoukenPlanRecord c;
    GetCostJyoPRec(files_.CostJyoP, 1, c);
    for (auto& system : c.EnergyFLG)
        for (auto& flag : system) flag.SetText("0");
    for (auto& keiyaku : c.Keiyaku) keiyaku.GasSyouhiryou.SetInt(0);
    c.KeiyakuDenryokuBase.SetInt(0);
    PutCostJyoPRec(files_.CostJyoP, 1, c);
}

void InitialResultWriter::AddSyukikiText(const std::string& code, const InitialUchiwakeRecord& line)
{
    if (files_.Syukikic == 0) return;
    if (code.compare(0, 2, "00") != 0 && code.compare(0, 2, "02") != 0) return;
    std::string text = Trim(line.BunruiName.Text()) + line.Suuryou.Text() + Trim(line.SuuryouTani.Text()) + "\r\n";
    for (int16_t item = 1; item <= 5; ++item) {
        const std::string spec = Trim(GetBuzaiSpecItemText(tables_.BuzaiShiyou, tables_.BuzaiKikaku, item));
        if (spec.empty()) break;
        text += "  " + spec + "\r\n";
    }
    const std::string sjis = cp932::ToSjis(text);
    PutNextRecordBytes(files_.Syukikic, sjis.data(), sjis.size());
}

std::array<double, 8> LumpSumRates(const clsCalcKeisuu& keisuu)
{
    return {0,
            keisuu.GetValue(501),
            keisuu.GetValue(502),
            keisuu.GetValue(503),
            keisuu.GetValue(504),
            keisuu.GetValue(505),
            keisuu.GetValue(506),
            keisuu.GetValue(507)};
}

namespace {

// A lump-sum line at index `at` of the block, when its amount is not 0
// (the insulation line also at 0) and the block has room.
void AddLump(std::vector<LumpSum>& out, int& at, double& sum, const char* name, double x, bool evenZero,
             const char* life)
{
    const double amount = ToThousands(x);
    if ((amount == 0 && !evenZero) || at >= cr::UchiwakeLines) return;
    out.push_back({name, amount, life});
    ++at;
    sum += amount;
}

}  // namespace

std::vector<LumpSum> TypeLumpSums(int t, int& at, double& sum, double hoon, double haikan,
                                  const std::array<double, 8>& c)
{
    std::vector<LumpSum> out;
    if (hoon > 0) AddLump(out, at, sum, "保温塗装工事", hoon, true, "-1");
    if (t == 1) {
        AddLump(out, at, sum, "搬入据付費", c[1] * sum / 100, false, "-1");
    } else if (t == 2 || t == 6 || t == 7) {
        AddLump(out, at, sum, "弁類", c[2] * haikan / 100, false, "-1");
        AddLump(out, at, sum, "スリーブ入れ", c[3] * haikan / 100, false, "-1");
        AddLump(out, at, sum, "配管付属品", c[4] * haikan / 100, false, "-1");
    } else if (t == 3) {
        AddLump(out, at, sum, "ダクト付属品", c[5] * haikan / 100, false, "-1");
    }
    return out;
}

std::vector<LumpSum> TotalLumpSums(int t, int& at, double& sum, double total, const std::array<double, 8>& c)
{
    std::vector<LumpSum> out;
    if (t == 4) AddLump(out, at, sum, "自動制御設備工事", c[6] * total / 100, false, "15");
    if (t == 5) AddLump(out, at, sum, "電気設備工事", c[7] * total / 100, false, "15");
    return out;
}

void AddLumpSumLines(std::vector<PricedLine>& lines, const double* hoon, const double* haikan,
                     const std::array<double, 8>& rates, const std::function<bool(int)>& named)
{
    std::array<double, cr::KoujiTypes> sums{};
    std::array<int, cr::KoujiTypes> used{};
    for (const PricedLine& l : lines)
        if (!l.Lump && l.Type >= 1 && l.Type <= cr::KoujiTypes) {
            sums[std::size_t(l.Type - 1)] += l.Amount;
            ++used[std::size_t(l.Type - 1)];
        }
    const auto add = [&](int t, const std::vector<LumpSum>& lumps) {
        for (const LumpSum& l : lumps) lines.push_back({l.Name, "式", 1, l.Amount, t, true});
    };
    double total = 0;
    for (int t = 1; t <= cr::KoujiTypes; ++t) {
        if (!named(t)) continue;
        add(t, TypeLumpSums(t, used[std::size_t(t - 1)], sums[std::size_t(t - 1)], hoon[t - 1], haikan[t - 1], rates));
        total += sums[std::size_t(t - 1)];
    }
    for (int t = 1; t <= cr::KoujiTypes; ++t)
        if (named(t)) add(t, TotalLumpSums(t, used[std::size_t(t - 1)], sums[std::size_t(t - 1)], total, rates));
}

void InitialResultWriter::CalcKoujiGoukei()
{
    const int systems = data_.NetugenSystem[1].NetugenSystemKubunID.Int() != 0 ? 2 : 1;
    const std::array<double, 8> c = LumpSumRates(keisuu_);
    for (int s = 1; s <= systems; ++s) {
        data_.CurrentSystem = int16_t(s);
        double total = 0;
        std::array<int, cr::KoujiTypes> counts{};
        const double* hoon = data_.HoonTosouKingaku[std::size_t(s - 1)].data();
        const double* haikan = data_.HaikanKingaku[std::size_t(s - 1)].data();

        // The lump-sum lines from index `at` of type t's block.
        auto write = [&](int t, int at, const std::vector<LumpSum>& lumps) {
            for (const LumpSum& l : lumps) {
                InitialUchiwakeRecord line;
                line.BunruiName.SetText(l.Name);
                line.Suuryou.SetRightText("1");
                line.SuuryouTani.SetText("式");
                Put(line.Tanka, l.Amount, t, l.Name.c_str());
                line.HoonTosouHi.SetRightText("0");
                line.TekkyoHi.SetRightText("0");
                line.SyuuzenHi.SetRightText("0");
                line.KoushinNensuu.SetRightText(l.Life);
                PutInitialUchiwakeRec(files_.Initial, cr::InitialUchiwake(t, s, at++), line);
            }
        };
        auto store = [&](InitialKoujiRecord& r, int t, double sum) {
            Put(r.Kingaku[s - 1], sum, t, "金額");
            Put(r.GoukeiKingaku, r.Kingaku[0].Value() + r.Kingaku[1].Value(), t, "合計金額");
            PutInitialKoujiRec(files_.Initial, cr::InitialKouji(t), r);
        };

        for (int t = 1; t <= cr::KoujiTypes; ++t) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(files_.Initial, cr::InitialKouji(t), r);
            if (s == 1) r.KoujiName.SetText(KoujiName(t));
            if (RTrim(r.KoujiName.Text()).empty()) {
                // A type named blank is a type left out: the lines priced under
                // it would stand under no type, and every reader would refuse
                // the estimate. Refused here, before anything is written.
                InitialUchiwakeRecord first;
                GetInitialUchiwakeRec(files_.Initial, cr::InitialUchiwake(t, s, 0), first);
                if (!first.BunruiName.IsBlank()) throw VrkError(BlankKoujiNameText(t, RTrim(first.BunruiName.Text()), missing_.count(t) > 0));
                continue;
            }
            double sum = 0;
            int at = 0;
            for (; at < cr::UchiwakeLines; ++at) {
                InitialUchiwakeRecord line;
                GetInitialUchiwakeRec(files_.Initial, cr::InitialUchiwake(t, s, at), line);
                if (line.BunruiName.IsBlank()) break;
                sum += line.Tanka.Value() * line.Suuryou.Value();
            }
            const int from = at;
            write(t, from, TypeLumpSums(t, at, sum, hoon[t - 1], haikan[t - 1], c));
            counts[std::size_t(t - 1)] = at;
            store(r, t, sum);
            total += sum;
        }

        for (int t = 1; t <= cr::KoujiTypes; ++t) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(files_.Initial, cr::InitialKouji(t), r);
            if (RTrim(r.KoujiName.Text()).empty()) continue;
            double sum = r.Kingaku[s - 1].Value();
            int at = counts[std::size_t(t - 1)];
            const int from = at;
            write(t, from, TotalLumpSums(t, at, sum, total, c));
            store(r, t, sum);
        }
    }
}
