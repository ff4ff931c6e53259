#include "cost/initial/StoredModels.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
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

// A model past every kind's list: what a choice whose model is gone is stored as.
constexpr int kPastTheList = 99;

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

std::vector<RepointedModel> FindRepointedModels()
{
    std::vector<RepointedModel> out;
    // A project without chosen models needs no master to be opened.
    bool any = false;
    for (int plan = 1; plan <= 3 && !any; ++plan)
        if (ExistsPlan(plan))
            for (const StoredChoice& c : ReadStoredChoices(plan)) any = any || c.KikakuNo > 0;
    if (!any) return out;
    dao::Database master = OpenChosenModelsMaster();
    CatalogueKinds kinds(master);
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const std::vector<ChosenModel> models = ReadChosenModels(plan, kinds);
        const UnitPlaces places(plan);
        for (const StoredChoice& c : ReadStoredChoices(plan)) {
            const ChoiceCheck check = CheckChoice(c, models, kinds);
            if (check.State != ChoiceState::Repointed) continue;
            const CatalogueKind& kind = kinds.Of(c.Code);
            const auto [recorded, now] = ModelTexts(*check.Record, kind, c.KikakuNo);
            out.push_back({plan, c.File, c.Record, c.Netugen, c.Code, kind.Name,
                           places.Of(c.Netugen, c.FloorID, c.KeitouID, c.ShituNo), c.KikakuNo, recorded, now,
                           check.Found, kind.Count()});
        }
    }
    return out;
}

std::string RepointedModelsQuestion(const std::vector<RepointedModel>& models)
{
    std::string text = "マスターの機種の並びが変わったため、次の機器に記録された機種の番号は、"
                       "プロジェクトで選んだ機種と異なる機種を指しています。";
    for (std::size_t i = 0; i < models.size() && i < kMaxLines; ++i) {
        const RepointedModel& m = models[i];
        text += "\r\n" + UnitLine(m.Plan, m.Netugen, m.Name, m.Where) + ": No." + std::to_string(m.Stored) + " が " + m.Recorded + " から " + m.Now + " に変わっています (" +
                m.Recorded + (m.Found > 0 ? " は No." + std::to_string(m.Found) : std::string(" はマスターにありません")) +
                ")";
    }
    if (models.size() > kMaxLines) text += "\r\nほか" + std::to_string(models.size() - kMaxLines) + "件";
    text += "\r\n\r\nはい: 選んだ機種に戻します。マスターにない機種は一覧にない機種として残し、"
            "イニシャルコストとランニングコストを計算し直すようにします。"
            "\r\nいいえ: 何も変更しません。戻すまでイニシャルコストとランニングコストは計算しません。"
            "\r\n\r\n選んだ機種に戻しますか?";
    return text;
}

bool BringBackModels(const std::vector<RepointedModel>& models)
{
    bool gone = false;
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
            if (m.Plan != plan) continue;
            int to = m.Found;
            if (to == 0) {
                // A kind that long has no number past its list: the choice stays as it is.
                if (m.ListSize >= kPastTheList) continue;
                gone = true;
                to = kPastTheList;
            }
            if (to == m.Stored) continue;
            moved[{m.Netugen, m.Code}][m.Stored] = to;
            for (ChosenModel& c : chosen)
                if (c.File == m.Kind && c.Record == m.Record) c.KikakuNo = to;
            if (m.Kind == YouryouKind::Netuyou) {
                NetuyouKikiRecord r = WorkRecordAt<NetuyouKikiRecord>(netuyou, m.Record);
                r.KikakuNo.SetInt(to);
                PutRecordAt(netuyou, m.Record, r);
            } else {
                KuuyouRecord r = WorkRecordAt<KuuyouRecord>(kuuyou, m.Record);
                r.KikakuNo.SetInt(to);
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
    if (gone)
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.StageFlag(5).SetText("0");
            h.StageFlag(6).SetText("0");
        });
    return gone;
}

namespace {

// The refusal of a run and the units it will not price or charge.
std::string RepointedRefusal(const std::vector<RepointedModel>& repointed)
{
    std::vector<std::string> lines;
    for (const RepointedModel& m : repointed)
        lines.push_back(UnitLine(m.Plan, m.Netugen, m.Name, m.Where) + ": No." + std::to_string(m.Stored) + " " +
                        m.Now + " (" + m.Recorded + ")");
    return kRepointedRefused + LinesText(lines);
}

bool Confirm(const std::string& caption, bool beforeRun)
{
    try {
        const std::vector<RepointedModel> models = FindRepointedModels();
        if (models.empty()) return true;
        if (MsgBox(RepointedModelsQuestion(models), vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                   caption) != vb::vbYes) {
            if (beforeRun) MsgBox(RepointedRefusal(models), vb::vbExclamation, caption);
            return false;
        }
        BringBackModels(models);
        return true;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, caption);
        return false;
    }
}

}  // namespace

bool ConfirmStoredModels(const std::string& caption) { return Confirm(caption, false); }

bool ConfirmStoredModelsBeforeRun(const std::string& caption) { return Confirm(caption, true); }

std::string StoredModelsRefusal(bool charged)
{
    const std::vector<RepointedModel> repointed = FindRepointedModels();
    if (!repointed.empty()) return RepointedRefusal(repointed);
    if (!charged) return {};
    std::vector<std::string> lines;
    dao::Database master = OpenChosenModelsMaster();
    CatalogueKinds kinds(master);
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const std::vector<ChosenModel> models = ReadChosenModels(plan, kinds);
        const UnitPlaces places(plan);
        for (const StoredChoice& c : ReadStoredChoices(plan))
            if (c.Suuryou > 0 && CheckChoice(c, models, kinds).State == ChoiceState::PastTheList)
                lines.push_back(UnitLine(plan, c.Netugen, kinds.Of(c.Code).Name,
                                         places.Of(c.Netugen, c.FloorID, c.KeitouID, c.ShituNo)) +
                                " " + NotListedText(c.KikakuNo));
    }
    return lines.empty() ? std::string() : kNotListedRefused + LinesText(lines);
}
