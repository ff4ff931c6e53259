#include "calc/capacity/ChosenModels.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/NumberFields.h"
#include "platform/MasterValue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

namespace {

namespace cr = CostResultRecords;

std::string Text(const dao::Value& v) { return v.IsNull() ? std::string() : v.ToString(); }

// A code of the catalogue as a whole number; 0 where none can be read. What
// is recorded here gives no verdict on a value: the run that needs it names it.
int64_t CodeOrZero(const dao::Value& v)
{
    double x = 0;
    if (v.IsNumber()) return v.ToLong();
    return IsWholeNumber(v.ToString(), x) && x == std::trunc(x) ? int64_t(x) : 0;
}

std::string PlanPath(const char* base, int plan) { return App().WorkDir + GetPlanFileName(base, plan); }

// A text as a record's field of N bytes gives it back, trimmed.
template <std::size_t N>
std::string AsField(const std::string& text)
{
    Field<N> f;
    f.SetText(text);
    return Trim(f.Text());
}

// FNV-1a: the format only needs to be told apart from an edited one.
std::string Signature(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    char out[9];
    std::snprintf(out, sizeof out, "%08X", h);
    return out;
}

template <class Record>
void ReadRows(YouryouKind kind, const std::string& bytes, int32_t first, std::vector<StoredChoice>& out)
{
    for (int32_t n = first; std::size_t(n) * sizeof(Record) <= bytes.size(); ++n) {
        const Record r = WorkRecordAt<Record>(bytes, n);
        StoredChoice c;
        c.File = kind;
        c.Record = n;
        c.Netugen = r.NetugenSystemNo.Int();
        c.Code = Trim(r.BunruiCode.Text());
        c.FloorID = r.FloorID.Int();
        c.KeitouID = r.KeitouID.Int();
        if constexpr (requires { r.ShituNo; }) c.ShituNo = r.ShituNo.Int();
        c.KikakuNo = r.KikakuNo.IsBlank() ? 0 : r.KikakuNo.Int();
        c.Suuryou = r.Suuryou.Value();
        out.push_back(std::move(c));
    }
}

// Figures are compared as numbers where both are ("180" is "180.0": the
// maintenance program stores what is typed); a figure the record lacks
// tells no difference.
bool SameFigure(const std::string& recorded, const std::string& now)
{
    if (recorded.empty() || recorded == now) return true;
    double a = 0, b = 0;
    return IsWholeNumber(recorded, a) && IsWholeNumber(now, b) && a == b;
}

// The initial cost's line keeps the rating's last 10 bytes, right-aligned.
bool SameRating(const std::string& kikaku1, const std::string& rating)
{
    return SameFigure(rating, kikaku1) ||
           (GetByteLength(kikaku1) > 10 && kikaku1.size() >= rating.size() &&
            kikaku1.compare(kikaku1.size() - rating.size(), rating.size(), rating) == 0);
}

// The numbers a specification text prints, in order.
std::vector<double> FiguresOf(const std::string& text)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
        double value = 0;
        if (IsWholeNumber(text.substr(i, end - i), value)) out.push_back(value);
        i = end;
    }
    return out;
}

// What a specification prints around its figures: its headings and units.
std::string Layout(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        if (!std::isdigit(c) && c != '.' && c != ' ') out += char(c);
    return out;
}

// An old cost line's specification against the model's today: each figure
// both print (the heating capacity after the rating) must agree. A format
// edited since lays the figures out otherwise: they cannot be paired, and
// only the rating tells the model.
bool SameFigures(const std::string& recorded, const std::string& now)
{
    if (Layout(recorded) != Layout(now)) return true;
    const std::vector<double> a = FiguresOf(recorded), b = FiguresOf(now);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The choices of a plan costed before records were kept, as its last
// initial-cost lines priced them (current or not: they are the only
// evidence there is): per system and category one run of lines, a line per
// position in ascending order; a category whose lines cannot be told apart
// stays unrecorded.
std::vector<ChosenModel> FromInitialLines(int plan, CatalogueKinds& kinds)
{
    std::vector<ChosenModel> out;
    const std::string initial = ReadWorkFileIfThere(PlanPath("INITIAL.WK", plan));
    if (initial.empty()) return out;
    const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
    std::map<std::pair<int, std::string>, std::set<int>> priced;
    for (const StoredChoice& c : rows)
        if ((c.Netugen == 1 || c.Netugen == 2) && c.Suuryou > 0 && c.KikakuNo > 0)
            priced[{c.Netugen, c.Code}].insert(c.KikakuNo);
    for (const auto& [key, positions] : priced) {
        const auto& [netugen, code] = key;
        const CatalogueKind& kind = kinds.Of(code);
        if (!kind.Listed || kind.Name.empty() || kind.KoujiID < 1 || kind.KoujiID > cr::KoujiTypes) continue;
        std::vector<InitialUchiwakeRecord> lines;
        int runs = 0;
        bool inRun = false;
        for (int l = 0; l < cr::UchiwakeLines; ++l) {
            const InitialUchiwakeRecord line =
                WorkRecordAt<InitialUchiwakeRecord>(initial, cr::InitialUchiwake(kind.KoujiID, netugen, l));
            const bool ours = RTrim(line.BunruiName.Text()) == kind.Name;
            if (ours && !inRun) ++runs;
            inRun = ours;
            if (ours) lines.push_back(line);
        }
        if (runs != 1 || lines.size() != positions.size()) continue;
        std::size_t i = 0;
        for (int position : positions) {
            const InitialUchiwakeRecord& line = lines[i++];
            for (const StoredChoice& c : rows) {
                if (c.Netugen != netugen || c.Code != code || c.KikakuNo != position) continue;
                ChosenModel m;
                m.File = c.File;
                m.Record = c.Record;
                m.Netugen = netugen;
                m.Code = code;
                m.KikakuNo = position;
                m.Kikaku[0] = Trim(line.Kikaku1.Text());
                m.Whole = false;
                m.Unit = Trim(line.KikakuTani.Text());
                // Its figures (the heating capacity too) are compared one by one.
                m.Spec = Trim(line.BuzaiShiyou.Text());
                out.push_back(std::move(m));
            }
        }
    }
    return out;
}

// A row with a model of which nothing is known: its record lacks every
// figure, so no model at its position differs from it.
ChosenModel Unknown(const StoredChoice& row)
{
    ChosenModel m;
    m.File = row.File;
    m.Record = row.Record;
    m.Netugen = row.Netugen;
    m.Code = row.Code;
    m.KikakuNo = row.KikakuNo;
    m.Whole = false;
    return m;
}

// What a row with a model is recorded as: the model its position names, or
// nothing known where the kind's list does not reach it.
ChosenModel RecordFor(const StoredChoice& row, CatalogueKinds& kinds)
{
    const CatalogueKind& kind = kinds.Of(row.Code);
    return row.KikakuNo <= kind.Count() ? ChoiceOf(row, kind) : Unknown(row);
}

bool HasRecord(const std::vector<ChosenModel>& models, const StoredChoice& row)
{
    return std::any_of(models.begin(), models.end(),
                       [&](const ChosenModel& m) { return m.File == row.File && m.Record == row.Record; });
}

// Every row with a model has a record: those `models` lacks are added as nothing known.
void AddUnknownRows(std::vector<ChosenModel>& models, const std::vector<StoredChoice>& rows)
{
    for (const StoredChoice& row : rows)
        if (row.KikakuNo > 0 && !HasRecord(models, row)) models.push_back(Unknown(row));
}

// The record is required once the capacity run that writes it is complete
// and a row names a model.
bool RecordRequired(const std::vector<StoredChoice>& rows)
{
    if (std::none_of(rows.begin(), rows.end(), [](const StoredChoice& c) { return c.KikakuNo > 0; })) return false;
    const std::string headerPath = App().WorkDir + kHeaderWorkFile;
    if (!fileio::Exists(headerPath)) return false;
    BukkenHeaderRecord header;
    ReadHeaderFile(headerPath, header);
    return header.StageFlag(4).Text() == "1";
}

// A record as the writer makes it: every key figure a number in range.
bool IsWholeRecord(const ChosenModelRecord& r)
{
    if (!AreFilledNumbers(r.File, r.RecordNo, r.NetugenSystemNo, r.KikakuNo, r.Whole) || r.BunruiCode.IsBlank())
        return false;
    const int file = r.File.Int(), netugen = r.NetugenSystemNo.Int(), whole = r.Whole.Int();
    return (file == 1 || file == 2) && r.RecordNo.Int() >= 1 && netugen >= 0 && netugen <= 2 &&
           r.KikakuNo.Int() >= 1 && (whole == 0 || whole == 1);
}

[[noreturn]] void MasterFailed(const dao::Error& e)
{
    throw VrkError(MasterFilePath() + " にアクセスできません。\r\n\r\n" + e.what());
}

}  // namespace

std::string ReadWorkFileIfThere(const std::string& path)
{
    return fileio::Exists(path) ? fileio::ReadAll(path) : std::string();
}

CatalogueKinds::CatalogueKinds(dao::Database& master)
{
    try {
        bunrui_ = master.OpenTable("BuzaiBunrui");
        buzai_ = master.OpenTable("Buzai");
        kikaku_ = master.OpenTable("BuzaiKikaku");
        shiyou_ = master.OpenTable("BuzaiShiyou");
        tani_ = master.OpenTable("KikakuTani");
        for (dao::Recordset* t : {&bunrui_, &buzai_, &kikaku_, &shiyou_, &tani_}) t->SetIndex("MainKey");
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
}

const CatalogueKind& CatalogueKinds::Of(const std::string& code)
{
    auto at = kinds_.find(code);
    if (at == kinds_.end()) at = kinds_.emplace(code, Read(code)).first;
    return at->second;
}

CatalogueKind CatalogueKinds::Read(const std::string& code)
{
    CatalogueKind kind;
    try {
        bunrui_.Seek("=", {dao::Value(code)});
        if (bunrui_.NoMatch()) return kind;
        kind.Listed = true;
        kind.Name = RTrim(Text(bunrui_.Get("BunruiName")));
        kind.KoujiID = int(CodeOrZero(bunrui_.Get("KoujiID")));
        const dao::Value idlValue = bunrui_.Get("BuzaiIDL");
        if (idlValue.IsNull()) return kind;
        const int64_t idl = idlValue.ToLong();
        buzai_.Seek("=", {dao::Value(idl)});
        if (!buzai_.NoMatch() && CodeOrZero(buzai_.Get("KikakuTaniID1")) != 0) {
            tani_.Seek("=", {dao::Value(CodeOrZero(buzai_.Get("KikakuTaniID1")))});
            if (!tani_.NoMatch()) kind.Unit = Trim(Text(tani_.Get("KikakuTani")));
        }
        std::string format;
        for (int line = 1; line <= 5; ++line) {
            shiyou_.Seek("=", {dao::Value(idl), dao::Value(line)});
            if (shiyou_.NoMatch()) continue;
            format += std::to_string(line) + "\t" + Text(shiyou_.Get("ItemID")) + "\t" + Text(shiyou_.Get("Header")) +
                      "\t" + Text(shiyou_.Get("Format")) + "\t" + Text(shiyou_.Get("Futter")) + "\t" +
                      Text(shiyou_.Get("Space")) + "\n";
        }
        kind.Format = format.empty() ? std::string() : Signature(format);
        kikaku_.Seek("=", {dao::Value(idl), dao::Value(1)});
        for (; !kikaku_.NoMatch() && !kikaku_.Eof() && kikaku_.Get("BuzaiIDL").ToLong() == idl; kikaku_.MoveNext()) {
            CatalogueModel m;
            for (int k = 0; k < 5; ++k)
                m.Kikaku[std::size_t(k)] = AsField<20>(Trim(Text(kikaku_.Get("Kikaku" + std::to_string(k + 1)))));
            // A capacity the runs would refuse (blank, 0, text, negative) gives
            // no verdict here: the run then names the value itself.
            double capacity = 0.0;
            m.Readable = IsWholeNumber(m.Kikaku[0], capacity) && capacity > 0.0;
            try {
                m.Spec = AsField<80>(GetBuzaiSpecText(shiyou_, kikaku_));
            } catch (const VrkError&) {  // the master's own errors too
                m.Readable = false;
            }
            kind.Models.push_back(std::move(m));
        }
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
    return kind;
}

std::vector<StoredChoice> ReadStoredChoices(const std::string& netuyou, const std::string& kuuyou)
{
    std::vector<StoredChoice> out;
    ReadRows<NetuyouKikiRecord>(YouryouKind::Netuyou, netuyou, LoadResultRecords::NetuyouKikiFirst, out);
    ReadRows<KuuyouRecord>(YouryouKind::Kuuyou, kuuyou, LoadResultRecords::KuuyouFirst, out);
    return out;
}

std::vector<StoredChoice> ReadStoredChoices(int plan)
{
    return ReadStoredChoices(ReadWorkFileIfThere(PlanPath("NETUYOU.WK", plan)), ReadWorkFileIfThere(PlanPath("KUUYOU.WK", plan)));
}

ChosenModel ChoiceOf(const StoredChoice& row, const CatalogueKind& kind)
{
    ChosenModel m = Unknown(row);
    m.Whole = true;
    const CatalogueModel& model = kind.Models.at(std::size_t(row.KikakuNo - 1));
    m.Kikaku = model.Kikaku;
    m.Unit = kind.Unit;
    m.Format = kind.Format;
    m.Spec = model.Spec;
    return m;
}

bool IsChosenModel(const ChosenModel& chosen, const CatalogueKind& kind, const CatalogueModel& model)
{
    if (!chosen.Whole) return SameRating(model.Kikaku[0], chosen.Kikaku[0]) && SameFigures(chosen.Spec, model.Spec);
    for (std::size_t k = 0; k < chosen.Kikaku.size(); ++k)
        if (!SameFigure(chosen.Kikaku[k], model.Kikaku[k])) return false;
    // A text the format wrote differently says nothing about the model.
    return chosen.Spec.empty() || chosen.Format.empty() || chosen.Format != kind.Format || chosen.Spec == model.Spec;
}

std::string ChosenModelText(const ChosenModel& chosen) { return chosen.Kikaku[0] + chosen.Unit; }

std::pair<std::string, std::string> ModelTexts(const ChosenModel& chosen, const CatalogueKind& kind, int position)
{
    const CatalogueModel& now = kind.Models.at(std::size_t(position - 1));
    const std::string unit = chosen.Unit.empty() ? kind.Unit : chosen.Unit;
    std::pair<std::string, std::string> texts{chosen.Kikaku[0] + unit, now.Kikaku[0] + unit};
    if (!SameRating(now.Kikaku[0], chosen.Kikaku[0])) return texts;
    if (!chosen.Whole) {
        // An old cost line's figures: as its specification printed them.
        if (!chosen.Spec.empty()) {
            texts.first += " (" + chosen.Spec + ")";
            texts.second += " (" + now.Spec + ")";
        }
        return texts;
    }
    auto figures = [](const std::array<std::string, 5>& k) {
        std::string text;
        for (std::size_t i = 1; i < k.size(); ++i)
            if (!k[i].empty()) text += (text.empty() ? "" : "・") + k[i];
        return text.empty() ? text : " (" + text + ")";
    };
    texts.first += figures(chosen.Kikaku);
    texts.second += figures(now.Kikaku);
    return texts;
}

std::string ChosenModelsPath(int plan) { return PlanPath(kChosenModelsFile, plan); }

std::string ChosenModelsNotWholeText(const std::string& path)
{
    return path + "\r\n\r\nファイルが壊れているため読み込めません。「" + StageStepName(4) +
           "」から計算をやり直してください。";
}

namespace {

// The plan's records into `out`; false when they are not whole. `there`:
// whether the file is there at all (the caller then has no records).
bool ReadRecords(int plan, const std::vector<StoredChoice>& rows, std::vector<ChosenModel>& out, bool& there)
{
    out.clear();
    const std::string path = ChosenModelsPath(plan);
    struct stat st {};
    there = ::lstat(path.c_str(), &st) == 0;
    if (!there) return !RecordRequired(rows);
    // A folder, a FIFO or a link in its place is no record a run wrote.
    if (!S_ISREG(st.st_mode)) return false;
    std::string bytes;
    try {
        bytes = fileio::ReadAll(path);
    } catch (const std::exception&) {
        return false;
    }
    if (bytes.size() % sizeof(ChosenModelRecord) != 0) return false;
    std::set<std::pair<int, int32_t>> keys;
    for (int32_t n = 1; std::size_t(n) * sizeof(ChosenModelRecord) <= bytes.size(); ++n) {
        const ChosenModelRecord r = WorkRecordAt<ChosenModelRecord>(bytes, n);
        if (!IsWholeRecord(r) || !keys.insert({r.File.Int(), r.RecordNo.Int()}).second) return false;
        ChosenModel m;
        m.File = r.File.Int() == 1 ? YouryouKind::Netuyou : YouryouKind::Kuuyou;
        m.Record = r.RecordNo.Int();
        m.Netugen = r.NetugenSystemNo.Int();
        m.Code = Trim(r.BunruiCode.Text());
        m.KikakuNo = r.KikakuNo.Int();
        for (int k = 0; k < 5; ++k) m.Kikaku[std::size_t(k)] = Trim(r.Kikaku[k].Text());
        m.Whole = r.Whole.Int() == 1;
        m.Unit = Trim(r.Tani.Text());
        m.Format = Trim(r.Format.Text());
        m.Spec = Trim(r.Spec.Text());
        out.push_back(std::move(m));
    }
    // A row with a model and no record has lost it: its position could
    // name any model unchecked. Rows of a capacity file not whole are that
    // file's reader's to name.
    if (!UnreadableYouryouFile(YouryouKind::Netuyou, plan).empty() ||
        !UnreadableYouryouFile(YouryouKind::Kuuyou, plan).empty())
        return true;
    return std::all_of(rows.begin(), rows.end(),
                       [&](const StoredChoice& row) { return row.KikakuNo <= 0 || HasRecord(out, row); });
}

}  // namespace

std::string UnreadableChosenModels(int plan)
{
    std::vector<ChosenModel> models;
    bool there = false;
    return ReadRecords(plan, ReadStoredChoices(plan), models, there) ? std::string() : ChosenModelsPath(plan);
}

std::vector<ChosenModel> ReadChosenModels(int plan, CatalogueKinds& kinds)
{
    const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
    std::vector<ChosenModel> out;
    bool there = false;
    if (!ReadRecords(plan, rows, out, there)) throw VrkError(ChosenModelsNotWholeText(ChosenModelsPath(plan)));
    if (!there) {
        out = FromInitialLines(plan, kinds);
        AddUnknownRows(out, rows);
    }
    return out;
}

bool BlankUncarriableChosenModels()
{
    bool blanked = false;
    for (int plan = 1; plan <= 3; ++plan) {
        const std::string path = ChosenModelsPath(plan);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::string bytes = fileio::ReadAll(path);
        // A whole record never holds one: what is blanked tells nothing.
        if (bytes.find("\r\n") == std::string::npos || UnreadableChosenModels(plan).empty()) continue;
        fileio::ReplaceFile(path, std::string(bytes.size(), ' '));
        blanked = true;
    }
    return blanked;
}

bool RecordOldChoices()
{
    bool made = false;
    std::optional<dao::Database> master;
    std::optional<CatalogueKinds> kinds;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const std::string path = ChosenModelsPath(plan);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) continue;
        const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
        if (std::none_of(rows.begin(), rows.end(), [](const StoredChoice& c) { return c.KikakuNo > 0; })) continue;
        if (!kinds) {
            master.emplace(OpenChosenModelsMaster());
            kinds.emplace(*master);
        }
        std::vector<ChosenModel> models = FromInitialLines(plan, *kinds);
        AddUnknownRows(models, rows);
        WriteChosenModels(path, models);
        made = true;
    }
    return made;
}

void WriteChosenModels(const std::string& path, const std::vector<ChosenModel>& models)
{
    std::string bytes;
    for (const ChosenModel& m : models) {
        ChosenModelRecord r;
        ClearRecord(r);
        r.File.SetInt(m.File == YouryouKind::Netuyou ? 1 : 2);
        r.RecordNo.SetInt(m.Record);
        r.NetugenSystemNo.SetInt(m.Netugen);
        r.BunruiCode.SetText(m.Code);
        r.KikakuNo.SetInt(m.KikakuNo);
        for (int k = 0; k < 5; ++k) r.Kikaku[k].SetText(m.Kikaku[std::size_t(k)]);
        r.Whole.SetInt(m.Whole ? 1 : 0);
        r.Tani.SetText(m.Unit);
        r.Format.SetText(m.Format);
        r.Spec.SetText(m.Spec);
        bytes.append(RecordImage(r));
    }
    fileio::ReplaceFile(path, bytes);
}

const ChosenModel* RecordOf(const std::vector<ChosenModel>& models, const StoredChoice& row)
{
    for (const ChosenModel& m : models)
        if (m.File == row.File && m.Record == row.Record)
            return m.Netugen == row.Netugen && m.Code == row.Code && m.KikakuNo == row.KikakuNo ? &m : nullptr;
    return nullptr;
}

ChoiceCheck CheckChoice(const StoredChoice& row, const std::vector<ChosenModel>& models, CatalogueKinds& kinds)
{
    ChoiceCheck check;
    if (row.KikakuNo <= 0) return check;
    const CatalogueKind& kind = kinds.Of(row.Code);
    if (!kind.Listed) return check;
    check.Record = RecordOf(models, row);
    if (row.KikakuNo > kind.Count()) {
        check.State = ChoiceState::PastTheList;
        return check;
    }
    if (!check.Record || !kind.Models[std::size_t(row.KikakuNo - 1)].Readable) return check;
    if (IsChosenModel(*check.Record, kind, kind.Models[std::size_t(row.KikakuNo - 1)])) {
        check.State = ChoiceState::AsChosen;
        return check;
    }
    check.State = ChoiceState::Repointed;
    for (int j = 0; j < kind.Count() && check.Found == 0; ++j)
        if (IsChosenModel(*check.Record, kind, kind.Models[std::size_t(j)])) check.Found = j + 1;
    return check;
}

void RecordChoices(const std::string& netuyouPath, const std::string& kuuyouPath, const std::string& to,
                   CatalogueKinds& kinds)
{
    std::vector<ChosenModel> models;
    for (const StoredChoice& row : ReadStoredChoices(ReadWorkFileIfThere(netuyouPath), ReadWorkFileIfThere(kuuyouPath))) {
        if (row.KikakuNo > 0) models.push_back(RecordFor(row, kinds));
    }
    WriteChosenModels(to, models);
}

bool RecordEditedChoices(int plan, YouryouKind file, const std::vector<int32_t>& records,
                         std::vector<ChosenModel> before, CatalogueKinds& kinds)
{
    if (records.empty()) return false;
    const std::set<int32_t> edited(records.begin(), records.end());
    const std::vector<ChosenModel> was = before;
    std::erase_if(before, [&](const ChosenModel& m) { return m.File == file && edited.count(m.Record) > 0; });
    bool another = false;
    for (const StoredChoice& row : ReadStoredChoices(plan)) {
        if (row.File != file || edited.count(row.Record) == 0 || row.KikakuNo <= 0) continue;
        const CatalogueKind& kind = kinds.Of(row.Code);
        if (row.KikakuNo <= kind.Count())
            if (const ChosenModel* old = RecordOf(was, row))
                another = another || !IsChosenModel(*old, kind, kind.Models[std::size_t(row.KikakuNo - 1)]);
        before.push_back(RecordFor(row, kinds));
    }
    WriteChosenModels(ChosenModelsPath(plan), before);
    return another;
}

std::map<int32_t, std::string> RepointedRows(YouryouKind file, int plan, dao::Database& master)
{
    std::map<int32_t, std::string> out;
    CatalogueKinds kinds(master);
    const std::vector<ChosenModel> models = ReadChosenModels(plan, kinds);
    for (const StoredChoice& row : ReadStoredChoices(plan)) {
        if (row.File != file) continue;
        const ChoiceCheck check = CheckChoice(row, models, kinds);
        if (check.State == ChoiceState::Repointed)
            out[row.Record] = ModelTexts(*check.Record, kinds.Of(row.Code), row.KikakuNo).first;
    }
    return out;
}

dao::Database OpenChosenModelsMaster()
{
    try {
        return OpenMaster();
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
}
