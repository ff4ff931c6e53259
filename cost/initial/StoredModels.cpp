#include "cost/initial/StoredModels.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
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

std::string Text(const dao::Value& v) { return v.IsNull() ? std::string() : v.ToString(); }

template <class Record>
Record RecordAt(const std::string& bytes, int32_t n)
{
    Record r;
    std::memset(static_cast<void*>(&r), ' ', sizeof r);
    const std::size_t at = std::size_t(n - 1) * sizeof(Record);
    if (at + sizeof r <= bytes.size()) std::memcpy(static_cast<void*>(&r), bytes.data() + at, sizeof r);
    return r;
}

template <class Record>
void PutRecordAt(std::string& bytes, int32_t n, const Record& r)
{
    std::memcpy(bytes.data() + std::size_t(n - 1) * sizeof(Record), &r, sizeof r);
}

std::string PlanFile(const char* base, int plan) { return App().WorkDir + GetPlanFileName(base, plan); }

std::string ReadIfThere(const std::string& path) { return fileio::Exists(path) ? fileio::ReadAll(path) : std::string(); }

// One stored choice of NETUYOU or KUUYOU.
struct Choice {
    YouryouKind Kind;
    int32_t Record;
    int Netugen;
    std::string Code;
    int FloorID, KeitouID, ShituNo;
    int KikakuNo;
    double Suuryou;
};

template <class Record>
void ReadChoices(YouryouKind kind, const std::string& bytes, int32_t first, std::vector<Choice>& out)
{
    for (int32_t n = first; std::size_t(n) * sizeof(Record) <= bytes.size(); ++n) {
        const Record r = RecordAt<Record>(bytes, n);
        int shitu = 0;
        if constexpr (requires { r.ShituNo; }) shitu = r.ShituNo.Int();
        out.push_back({kind, n, r.NetugenSystemNo.Int(), Trim(r.BunruiCode.Text()), r.FloorID.Int(), r.KeitouID.Int(),
                       shitu, r.KikakuNo.IsBlank() ? 0 : r.KikakuNo.Int(), r.Suuryou.Value()});
    }
}

// One model of a kind as the initial cost records it on its line.
struct ModelTexts {
    std::string Kikaku1;                  // as stored, trimmed
    decltype(InitialUchiwakeRecord::BuzaiShiyou) Spec;  // the line's field
};

bool SameRating(const ModelTexts& model, const InitialUchiwakeRecord& line)
{
    // The line keeps the rating's last 10 bytes, right-aligned.
    const std::string rating = Trim(line.Kikaku1.Text());
    return model.Kikaku1 == rating ||
           (GetByteLength(model.Kikaku1) > 10 && model.Kikaku1.size() >= rating.size() &&
            model.Kikaku1.compare(model.Kikaku1.size() - rating.size(), rating.size(), rating) == 0);
}

bool Recorded(const ModelTexts& model, const InitialUchiwakeRecord& line)
{
    return SameRating(model, line) && std::memcmp(&model.Spec, &line.BuzaiShiyou, sizeof model.Spec) == 0;
}

struct Kind {
    std::string Name;
    int KoujiID = 0;
    std::vector<ModelTexts> Models;  // position 1 at index 0
};

Kind ReadKind(dao::Recordset& bunrui, dao::Recordset& kikaku, dao::Recordset& shiyou, const std::string& code)
{
    Kind kind;
    bunrui.Seek("=", {dao::Value(code)});
    if (bunrui.NoMatch()) return kind;
    kind.Name = RTrim(Text(bunrui.Get("BunruiName")));
    kind.KoujiID = bunrui.Get("KoujiID").IsNull() ? 0 : int(bunrui.Get("KoujiID").ToLong());
    const dao::Value idlValue = bunrui.Get("BuzaiIDL");
    if (idlValue.IsNull()) return kind;
    const int64_t idl = idlValue.ToLong();
    kikaku.Seek("=", {dao::Value(idl), dao::Value(1)});
    for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == idl; kikaku.MoveNext()) {
        ModelTexts m;
        m.Kikaku1 = Trim(Text(kikaku.Get("Kikaku1")));
        m.Spec.SetText(GetBuzaiSpecText(shiyou, kikaku));
        kind.Models.push_back(std::move(m));
    }
    return kind;
}

// The system or room a choice serves, as its window names it.
std::string Served(const Choice& c, int plan)
{
    if (c.ShituNo > 0) {
        const std::string rooms = ReadIfThere(App().WorkDir + "HEIMENZ1.WK$");
        for (int s = 0; s < HeimenzuRecords::RoomsPerFloor; ++s) {
            const ShituRecord room = RecordAt<ShituRecord>(rooms, HeimenzuRecords::Shitu(c.FloorID, s));
            if (room.ShituNo.Int() == 0) break;
            if (room.ShituNo.Int() == c.ShituNo) return RTrim(room.ShituName.Text());
        }
        return {};
    }
    if (c.KeitouID <= 0) return {};
    const std::string systems = ReadIfThere(PlanFile("KEITOU.WK", plan));
    for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
        const KeitouRecord r = RecordAt<KeitouRecord>(systems, SystemRecords::Keitou(c.FloorID, k));
        if (r.KeitouID.Int() == 0 || r.NetugenSystemNo.Int() == 0) break;
        if (r.NetugenSystemNo.Int() == c.Netugen && r.KeitouID.Int() == c.KeitouID)
            return RTrim(LeftB(r.KeitouName.Text(), 20));
    }
    return {};
}

void FindInPlan(int plan, dao::Recordset& bunrui, dao::Recordset& kikaku, dao::Recordset& shiyou,
                std::vector<RepointedModel>& out)
{
    const std::string initial = ReadIfThere(PlanFile("INITIAL.WK", plan));
    if (initial.empty()) return;
    std::vector<Choice> choices;
    ReadChoices<NetuyouKikiRecord>(YouryouKind::Netuyou, ReadIfThere(PlanFile("NETUYOU.WK", plan)),
                                   LoadResultRecords::NetuyouKikiFirst, choices);
    ReadChoices<KuuyouRecord>(YouryouKind::Kuuyou, ReadIfThere(PlanFile("KUUYOU.WK", plan)),
                              LoadResultRecords::KuuyouFirst, choices);

    // The positions the initial cost priced, per heat-source system and category.
    std::map<std::pair<int, std::string>, std::set<int>> priced;
    for (const Choice& c : choices)
        if ((c.Netugen == 1 || c.Netugen == 2) && c.Suuryou > 0 && c.KikakuNo > 0)
            priced[{c.Netugen, c.Code}].insert(c.KikakuNo);

    for (const auto& [key, positions] : priced) {
        const auto& [netugen, code] = key;
        const Kind kind = ReadKind(bunrui, kikaku, shiyou, code);
        if (kind.Name.empty() || kind.KoujiID < 1 || kind.KoujiID > cr::KoujiTypes) continue;
        // The category's lines in its block: one run, a line per position in
        // ascending order; anything else cannot be told apart and is left alone.
        std::vector<InitialUchiwakeRecord> lines;
        int runs = 0;
        bool inRun = false;
        for (int l = 0; l < cr::UchiwakeLines; ++l) {
            const InitialUchiwakeRecord line =
                RecordAt<InitialUchiwakeRecord>(initial, cr::InitialUchiwake(kind.KoujiID, netugen, l));
            const bool ours = RTrim(line.BunruiName.Text()) == kind.Name;
            if (ours && !inRun) ++runs;
            inRun = ours;
            if (ours) lines.push_back(line);
        }
        if (runs != 1 || lines.size() != positions.size()) continue;
        std::size_t i = 0;
        for (int stored : positions) {
            const InitialUchiwakeRecord& line = lines[i++];
            const int count = int(kind.Models.size());
            if (stored <= count && Recorded(kind.Models[std::size_t(stored - 1)], line)) continue;
            int found = 0;
            for (int j = 0; j < count && found == 0; ++j)
                if (Recorded(kind.Models[std::size_t(j)], line)) found = j + 1;
            // Only the text differing, the rating the same and the model nowhere
            // else: an edited breakdown line or a reworded specification, not
            // another model.
            if (found == 0 && stored <= count && SameRating(kind.Models[std::size_t(stored - 1)], line)) continue;
            const std::string unit = Trim(line.KikakuTani.Text());
            const std::string now =
                stored <= count ? kind.Models[std::size_t(stored - 1)].Kikaku1 + unit : NotListedText(stored);
            for (const Choice& c : choices) {
                if (c.Netugen != netugen || c.Code != code || c.KikakuNo != stored) continue;
                out.push_back({plan, c.Kind, c.Record, netugen, code, kind.Name, Served(c, plan), stored,
                               Trim(line.Kikaku1.Text()) + unit, now, found, count});
            }
        }
    }
}

}  // namespace

std::vector<RepointedModel> FindRepointedModels()
{
    std::vector<RepointedModel> out;
    const std::string headerPath = App().WorkDir + kHeaderWorkFile;
    if (!fileio::Exists(headerPath)) return out;
    BukkenHeaderRecord header;
    ReadHeaderFile(headerPath, header);
    // Only current initial-cost lines record the choices as they stand.
    if (header.StageFlag(4).Text() != "1" || header.StageFlag(5).Text() != "1") return out;
    try {
        dao::Database db = OpenMaster();
        dao::Recordset bunrui = db.OpenTable("BuzaiBunrui");
        dao::Recordset kikaku = db.OpenTable("BuzaiKikaku");
        dao::Recordset shiyou = db.OpenTable("BuzaiShiyou");
        for (dao::Recordset* t : {&bunrui, &kikaku, &shiyou}) t->SetIndex("MainKey");
        for (int plan = 1; plan <= 3; ++plan)
            if (ExistsPlan(plan)) FindInPlan(plan, bunrui, kikaku, shiyou, out);
    } catch (const dao::Error& e) {
        throw VrkError(MasterFilePath() + " にアクセスできません。\r\n\r\n" + e.what());
    }
    return out;
}

std::string RepointedModelsQuestion(const std::vector<RepointedModel>& models)
{
    std::string text = "マスターの機種の並びが変わったため、次の機器に記録された機種の番号は、"
                       "プロジェクトで選んだ機種と異なる機種を指しています。";
    constexpr std::size_t kMaxLines = 20;
    for (std::size_t i = 0; i < models.size() && i < kMaxLines; ++i) {
        const RepointedModel& m = models[i];
        text += "\r\nプラン" + std::to_string(m.Plan) + " " + (m.Netugen == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " + m.Name;
        if (!m.Where.empty()) text += " " + m.Where;
        text += ": No." + std::to_string(m.Stored) + " が " + m.Recorded + " から " + m.Now + " に変わっています (" +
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
    for (int plan = 1; plan <= 3; ++plan) {
        std::string netuyou = ReadIfThere(PlanFile("NETUYOU.WK", plan));
        std::string kuuyou = ReadIfThere(PlanFile("KUUYOU.WK", plan));
        std::string rccb = ReadIfThere(PlanFile("RCCBLIST.WK", plan));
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
            if (m.Kind == YouryouKind::Netuyou) {
                NetuyouKikiRecord r = RecordAt<NetuyouKikiRecord>(netuyou, m.Record);
                r.KikakuNo.SetInt(to);
                PutRecordAt(netuyou, m.Record, r);
            } else {
                KuuyouRecord r = RecordAt<KuuyouRecord>(kuuyou, m.Record);
                r.KikakuNo.SetInt(to);
                PutRecordAt(kuuyou, m.Record, r);
            }
        }
        for (int32_t n = 1; std::size_t(n) * sizeof(RccbListRecord) <= rccb.size(); ++n) {
            RccbListRecord r = RecordAt<RccbListRecord>(rccb, n);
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
    }
    if (gone)
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.StageFlag(5).SetText("0");
            h.StageFlag(6).SetText("0");
        });
    return gone;
}

bool ConfirmStoredModels(const std::string& caption)
{
    try {
        const std::vector<RepointedModel> models = FindRepointedModels();
        if (models.empty()) return true;
        if (MsgBox(RepointedModelsQuestion(models), vb::vbYesNo | vb::vbExclamation, caption) != vb::vbYes)
            return false;
        BringBackModels(models);
        return true;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, caption);
        return false;
    }
}
