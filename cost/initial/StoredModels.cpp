#include "cost/initial/StoredModels.h"

#include "platform/dao_reads.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/LostModels.h"
#include "calc/capacity/UnitPlace.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

namespace cr = CostResultRecords;

template <class Record>
void PutRecordAt(std::string& bytes, int32_t n, const Record& r)
{
    std::memcpy(bytes.data() + std::size_t(n - 1) * sizeof(Record), &r, sizeof r);
}

std::string PlanFile(const char* base, int plan) { return App().WorkDir + GetPlanFileName(base, plan); }

constexpr std::size_t kMaxLines = 20;

std::string LinesText(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kMaxLines; ++i) text += "\r\n" + lines[i];
    if (lines.size() > kMaxLines) text += "\r\nほか" + std::to_string(lines.size() - kMaxLines) + "件";
    return text;
}

}  // namespace

namespace {

// The choices re-pointed and the units whose model is lost, each plan's
// rows, records and the master's kinds read once.
void FindStoredModels(std::vector<RepointedModel>* repointed, std::vector<LostModel>* lost,
                      std::set<int64_t>* unitKinds = nullptr)
{
    std::vector<std::vector<StoredChoice>> rows(3);
    // A project without chosen models needs no master to be opened.
    bool any = false;
    for (int plan = 1; plan <= 3; ++plan)
        if (ExistsPlan(plan)) {
            rows[std::size_t(plan - 1)] = ReadStoredChoices(plan);
            for (const StoredChoice& c : rows[std::size_t(plan - 1)]) any = any || c.KikakuNo > 0;
        }
    if (!any) return;
    dao::Database master = OpenChosenModelsMaster();
    CatalogueKinds kinds(master);
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const std::vector<ChosenModel> models = ReadChosenModels(plan, kinds);
        if (unitKinds)
            for (const StoredChoice& c : rows[std::size_t(plan - 1)])
                if (const int64_t idl = kinds.Of(c.Code).BuzaiIDL; idl != 0) unitKinds->insert(idl);
        if (lost)
            for (LostModel& m : FindLostModels(plan, rows[std::size_t(plan - 1)], models, kinds, master))
                lost->push_back(std::move(m));
        if (!repointed) continue;
        const UnitPlaces places(plan);
        for (const StoredChoice& c : rows[std::size_t(plan - 1)]) {
            const ChoiceCheck check = CheckChoice(c, models, kinds);
            if (check.State != ChoiceState::Repointed && check.State != ChoiceState::Unidentified) continue;
            // A model chosen that the master holds nowhere is lost, not
            // re-pointed: nothing can bring it back (FindLostModels).
            if (check.State == ChoiceState::Repointed && check.Found == 0 &&
                (check.Record->Known == Evidence::Whole || check.Record->Known == Evidence::Estimate))
                continue;
            const CatalogueKind& kind = kinds.Of(c.Code);
            const auto [recorded, now] = ModelTexts(*check.Record, kind, c.KikakuNo);
            repointed->push_back({plan, c.File, c.Record, c.Netugen, c.Code, kind.Name,
                                  places.Of(c.Netugen, c.FloorID, c.KeitouID, c.ShituNo), c.KikakuNo, recorded, now,
                                  check.Found, kind.Count(), check.Record->Known, c.Suuryou,
                                  check.Record->EstimateUnits});
        }
    }
}

}  // namespace

std::vector<RepointedModel> FindRepointedModels()
{
    std::vector<RepointedModel> out;
    FindStoredModels(&out, nullptr);
    return out;
}

namespace {

// A row stored at the marker of a gone model: no number the user chose.
bool AtGoneMarker(const RepointedModel& m) { return IsGoneMarker(m.Stored, m.ListSize); }

// What the stored choice names now, as the windows show a model ("75kW");
// never its place in the list.
std::string PositionText(const RepointedModel& m)
{
    if (AtGoneMarker(m)) return "マスターになかった機種";
    return m.Now.empty() ? std::string("一覧にない機種") : m.Now;
}

// " 100kW を指しています", or "一覧にない機種を指しています".
std::string PointsAt(const RepointedModel& m)
{
    return m.Now.empty() ? std::string("一覧にない機種を指しています") : " " + m.Now + " を指しています";
}

// Whether the master still lists the recorded model.
std::string WhereNowText(const RepointedModel& m)
{
    return m.Recorded + (m.Found > 0 ? " はマスターにあります" : " はマスターにありません");
}

// A gone model kept uncalculated that the master lists again: what the
// project recorded, and that it is listed again.
std::string CameBackText(const RepointedModel& m, const std::string& whose)
{
    return whose + m.Recorded + " はマスターになかったため、計算しない機器として残していました。いまはマスターにあります";
}

// "75kW × 2台": a model with its units; the model alone where they are not known.
std::string WithUnits(const std::string& model, double units)
{
    if (units <= 0) return model;
    return model + " × " + NumberText(units) + "台";
}

// The estimate's model of a row picked since, by its figure alone.
std::string EstimateModel(const RepointedModel& m) { return m.Recorded.substr(0, m.Recorded.find(" (")); }

}  // namespace

std::string RepointedModelsQuestion(const std::vector<RepointedModel>& models)
{
    std::vector<std::string> recorded, estimated;
    bool unknownWhy = false, picked = false;
    for (const RepointedModel& m : models) {
        const std::string unit = UnitLine(m.Plan, m.Netugen, m.Name, m.Where) + ": ";
        switch (m.Known) {
        case Evidence::Whole:
            if (AtGoneMarker(m))
                recorded.push_back(unit + CameBackText(m, "選んだ "));
            else
                recorded.push_back(unit + "選んだ " + m.Recorded + " の記録が、いまは" + PointsAt(m) + " (" +
                                   WhereNowText(m) + ")");
            break;
        case Evidence::Estimate:
            // The estimate priced this choice as that model: that much is known.
            if (AtGoneMarker(m))
                estimated.push_back(unit + CameBackText(m, "前回のイニシャルコストの "));
            else
                estimated.push_back(unit + "前回のイニシャルコストは " + m.Recorded + " でしたが、いまは" + PointsAt(m) +
                                    " (" + WhereNowText(m) + ")");
            break;
        case Evidence::Remaining: {
            unknownWhy = true;
            picked = true;
            // Both models with their units: はい gives the first, いいえ keeps the second.
            const std::string before = WithUnits(EstimateModel(m), m.EstimateUnits);
            // The same model by the figures, at a number the estimate never priced.
            if (m.Found == m.Stored)
                estimated.push_back(unit + "前回のイニシャルコストは " + before + " でした。いまの " +
                                    WithUnits(m.Now.substr(0, m.Now.find(" (")), m.Units) +
                                    " も同じ機種ですが、前回のイニシャルコストの後に選ばれたものです");
            else
                estimated.push_back(unit + "前回のイニシャルコストは " + before + " でした。いまは " +
                                    (m.Now.empty() ? PositionText(m) : WithUnits(m.Now, m.Units)) + " です (" +
                                    WhereNowText(m) + ")");
            break;
        }
        case Evidence::Unidentified:
            unknownWhy = true;
            estimated.push_back(
                unit + "いまは " + PositionText(m) + " です (" +
                (m.Recorded.empty() ? std::string("前回のイニシャルコストのどの機種にあたるかわかりません")
                 : m.Recorded.find("・") == std::string::npos
                     ? "前回のイニシャルコストの " + m.Recorded + " にあたるかどうかわかりません"
                     : "前回のイニシャルコストの " + m.Recorded + " のどれにあたるかわかりません") +
                ")");
            break;
        }
    }
    std::string text;
    if (!recorded.empty())
        text += "マスターの機種の並びが変わったため、次の機器に記録された機種の番号は、"
                "プロジェクトで選んだ機種と異なる機種を指しています。" +
                LinesText(recorded);
    if (!estimated.empty()) {
        text += std::string(text.empty() ? "" : "\r\n\r\n") +
                "次の機器は、前回のイニシャルコストで計上した機種と異なる機種を指しています。" + LinesText(estimated);
        if (unknownWhy)
            text += "\r\n(前回のイニシャルコストの後に機種を選び直したのか、マスターの機種の並びが変わったのかは、"
                    "このプロジェクトからはわかりません。)";
    }
    text += "\r\n\r\nはい: ";
    if (!recorded.empty()) text += "選んだ機種に戻します。";
    if (!estimated.empty())
        text += picked ? "前回のイニシャルコストで調べた機器は、前回のイニシャルコストの機種と台数に戻します"
                         "(いまの機種と台数は残りません)。"
                       : "前回のイニシャルコストで調べた機器は、前回のイニシャルコストの機種に戻します。";
    if (std::any_of(models.begin(), models.end(), [](const RepointedModel& m) { return m.Found == 0; }))
        text += "マスターにない機種は、そのまま残します。";
    if (std::any_of(models.begin(), models.end(), [](const RepointedModel& m) { return m.Known == Evidence::Unidentified; }))
        text += "どの機種かわからない機器は、そのまま残します。";
    text += "\r\nいいえ: 何も変更しません。いまの機種と台数のまま残します。"
            "\r\nこれらの機器は、戻すか「熱源機器容量」または「空調機能力」で機種を選ぶまで、"
            "イニシャルコストとランニングコストを計算しません (いまの機種を選べば、その機種で計算します)。";
    text += "\r\n\r\n" + std::string(recorded.empty() ? "前回のイニシャルコストの機種"
                                      : estimated.empty() ? "選んだ機種"
                                                          : "選んだ機種と前回のイニシャルコストの機種") +
            "に戻しますか?";
    return text;
}

bool BringBackModels(const std::vector<RepointedModel>& models)
{
    bool reset = false;
    dao::Database master = OpenChosenModelsMaster();
    CatalogueKinds kinds(master);
    for (int plan = 1; plan <= 3; ++plan) {
        if (std::none_of(models.begin(), models.end(), [plan](const RepointedModel& m) { return m.Plan == plan; }))
            continue;
        // Read before the rows move: a plan recorded only by its initial-cost
        // lines is recognised by the positions as they stand.
        std::vector<ChosenModel> chosen = ReadChosenModels(plan, kinds);
        std::string netuyou = ReadWorkFileIfThere(PlanFile("NETUYOU.WK", plan));
        std::string kuuyou = ReadWorkFileIfThere(PlanFile("KUUYOU.WK", plan));
        std::string rccb = ReadWorkFileIfThere(PlanFile("RCCBLIST.WK", plan));
        const std::string netuyouBefore = netuyou, kuuyouBefore = kuuyou, rccbBefore = rccb;
        // Old position to the chosen one, per system and category, applied at once.
        std::map<std::pair<int, std::string>, std::map<int, int>> moved;
        for (const RepointedModel& m : models) {
            // A row whose model the evidence does not tell stays for the user to pick.
            if (m.Plan != plan || m.Known == Evidence::Unidentified) continue;
            // A model the master holds nowhere stays as it is, for the user to pick.
            const int to = m.Found;
            if (to == 0) continue;
            // The record then holds the model the user said yes to at its
            // position; a row picked since the estimate goes back to the
            // estimate's units of it too, where they are known, as the
            // estimate priced the row: not the count picked with another model.
            int units = 0;
            bool picked = false;
            for (ChosenModel& c : chosen)
                if (c.File == m.Kind && c.Record == m.Record) {
                    c.KikakuNo = to;
                    if (c.Known == Evidence::Remaining) {
                        picked = true;
                        units = c.EstimateUnits;
                        c.Known = Evidence::Estimate;
                        c.EstimateUnits = 0;
                    }
                }
            // The estimate no longer matches such a row's: it is to be made again.
            reset = reset || picked;
            if (to == m.Stored && units == 0) continue;
            // The estimate's list of energy users holds the estimate's
            // positions: those of a row picked since are not its own.
            if (!picked) moved[{m.Netugen, m.Code}][m.Stored] = to;
            auto put = [&](auto& r) {
                r.KikakuNo.SetInt(to);
                if (units > 0) r.Suuryou.SetInt(units);
            };
            if (m.Kind == YouryouKind::Netuyou) {
                NetuyouKikiRecord r = WorkRecordAt<NetuyouKikiRecord>(netuyou, m.Record);
                put(r);
                PutRecordAt(netuyou, m.Record, r);
            } else {
                KuuyouRecord r = WorkRecordAt<KuuyouRecord>(kuuyou, m.Record);
                put(r);
                PutRecordAt(kuuyou, m.Record, r);
            }
        }
        for (int32_t n = 1; std::size_t(n) * sizeof(RccbListRecord) <= rccb.size(); ++n) {
            RccbListRecord r = WorkRecordAt<RccbListRecord>(rccb, n);
            const auto it = moved.find({r.NetugenSystemNo.Int(), Trim(r.BunruiCode.Text())});
            if (it == moved.end()) continue;
            for (RccbKikaku& k : r.Kikaku) {
                if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
                const auto to = it->second.find(k.KikakuID.Int());
                if (to != it->second.end()) k.KikakuID.SetInt(to->second);
            }
            PutRecordAt(rccb, n, r);
        }
        if (netuyou != netuyouBefore) fileio::ReplaceFile(PlanFile("NETUYOU.WK", plan), netuyou);
        if (kuuyou != kuuyouBefore) fileio::ReplaceFile(PlanFile("KUUYOU.WK", plan), kuuyou);
        if (rccb != rccbBefore) fileio::ReplaceFile(PlanFile("RCCBLIST.WK", plan), rccb);
        WriteChosenModels(ChosenModelsPath(plan), chosen);
    }
    if (reset)
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.StageFlag(5).SetText("0");
            h.StageFlag(6).SetText("0");
        });
    return reset;
}

namespace {

// The refusal of a run and the units it will not price or charge.
std::string RepointedRefusal(const std::vector<RepointedModel>& repointed)
{
    std::vector<std::string> lines;
    for (const RepointedModel& m : repointed) {
        std::string why = m.Recorded;
        if (m.Known == Evidence::Estimate || m.Known == Evidence::Remaining) why = "前回のイニシャルコストは " + m.Recorded;
        if (m.Known == Evidence::Unidentified) why = "前回のイニシャルコストと照合できない機種";
        const std::string unit = UnitLine(m.Plan, m.Netugen, m.Name, m.Where) + ": ";
        if (AtGoneMarker(m)) {
            // Kept as not in the master, by the figures the project recorded.
            lines.push_back(unit + "マスターになかった " + m.Recorded + " (いまはマスターにあります)");
            continue;
        }
        lines.push_back(unit + (m.Now.empty() ? std::string("一覧にない機種") : m.Now) + " (" + why + ")");
    }
    const bool recorded = std::any_of(repointed.begin(), repointed.end(),
                                      [](const RepointedModel& m) { return m.Known == Evidence::Whole; });
    return (recorded ? kRepointedRefused : kEstimateDiffersRefused) + LinesText(lines) + "\r\n\r\n" + kRepointedRemedy;
}

// `lost`, where given, receives the units whose model is lost, read with
// the re-pointed ones (and again after a yes changed the rows).
bool Confirm(const std::string& caption, bool beforeRun, std::vector<LostModel>* lost = nullptr)
{
    try {
        std::vector<RepointedModel> models;
        FindStoredModels(&models, lost);
        if (models.empty()) return true;
        if (MsgBox(RepointedModelsQuestion(models), vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                   caption) == vb::vbYes) {
            BringBackModels(models);
            // What yes could not bring back stays for the user to pick.
            models.clear();
            if (lost) lost->clear();
            FindStoredModels(&models, lost);
            if (models.empty()) return true;
        }
        if (beforeRun) MsgBox(RepointedRefusal(models), vb::vbExclamation, caption);
        return false;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, caption);
        if (lost) lost->clear();
        return false;
    }
}

}  // namespace

bool ConfirmStoredModels(const std::string& caption) { return Confirm(caption, false); }

bool ConfirmStoredModelsBeforeRun(const std::string& caption) { return Confirm(caption, true); }

std::string StoredModelsRefusal(std::set<int64_t>* unitKinds)
{
    // A check of the recorded choices against the master: the runs read the models themselves.
    const dao::UnrecordedReads judging;
    std::vector<RepointedModel> repointed;
    std::vector<LostModel> lost;
    FindStoredModels(&repointed, &lost, unitKinds);
    if (!repointed.empty()) return RepointedRefusal(repointed);
    // A unit whose model is gone is never priced nor charged left out.
    return lost.empty() ? std::string() : LostModelsText(lost, kLostModelsRefused);
}

void ConfirmAndTellStoredModels()
{
    std::vector<LostModel> lost;
    Confirm({}, false, &lost);
    if (!lost.empty()) MsgBox(LostModelsText(lost, kLostModelsNamed), vb::vbExclamation);
}

void TellLostModels()
{
    std::string text;
    try {
        std::vector<LostModel> lost;
        FindStoredModels(nullptr, &lost);
        if (!lost.empty()) text = LostModelsText(lost, kLostModelsNamed);
    } catch (const std::exception&) {
        // A master or record that cannot be read is named by the runs that read it.
        return;
    }
    if (!text.empty()) MsgBox(text, vb::vbExclamation);
}
