/*
 * Brings an unpacked project in an older file format up to date, one version step at a time.
 * CheckVersion tells whether a version is accepted and supplies the question to ask before
 * converting. VersionUp reads the version from the header work file, runs the matching entry of
 * kSteps on the work files in place, then writes the new version to the header, and repeats until
 * no entry matches. The version on disk is what carries the progress from one step to the next.
 */
#include "core/clsVersionUpBFile.h"

#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/ProjectFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <initializer_list>
#include <string_view>

namespace {

// Older formats that can still be converted, oldest first; there never was a 3.00.0006.
constexpr std::string_view kOlderVersions[] = {
    "3.00.0002", "3.00.0003", "3.00.0004", "3.00.0005", "3.00.0007",
    "3.00.0008", "3.00.0009", "3.00.0010", "3.20.0001",
};

constexpr const char* kConvertQuestion =
    "ファイルフォーマットが古いので最新バージョンにコンバートします。\r\n"
    "よろしいですか?\r\n"
    "\r\n"
    "(完全にコンバートできませんので、複写等のバックアップをしてから行ってください。)\r\n";

constexpr const char* kNoticeWalls =
    "コンバートを行ったため、次の項目の確認が必要です。\r\n"
    "\r\n"
    "・建物概要のガラス、外壁、内壁等の壁体\r\n"
    "  （コンバート困難のためクリアしました）\r\n"
    "\r\n"
    "・各計算の係数\r\n"
    "  （マスター値で初期化しました）";

constexpr const char* kNoticeTariffs =
    "コンバートを行ったため、次の項目の確認が必要です。\r\n"
    "\r\n"
    "・建物概要のガラス、外壁、内壁等の壁体\r\n"
    "  （再設定してください）\r\n"
    "\r\n"
    "・エネルギー料金\r\n"
    "  （マスター値で初期化しました）\r\n"
    "\r\n"
    "・各計算の係数\r\n"
    "  （マスター値で初期化しました）";

std::string WorkPath(const std::string& name)
{
    return App().WorkDir + name;
}

void DeleteWorkFile(const std::string& name)
{
    // A file already absent is as good as deleted; any other failure stops the conversion.
    if (::unlink(WorkPath(name).c_str()) != 0 && errno != ENOENT)
        RaiseFileError(errno);
}

void DeletePlanFiles(const std::string& base)
{
    for (int plan = 1; plan <= 3; ++plan) DeleteWorkFile(GetPlanFileName(base, plan));
}

// For steps that only reset stage flags and raise the version.
void NoChange(std::string&) {}
void DeleteCostConditions(std::string&) { DeletePlanFiles("COSTJYOP.WK"); }
// clsCalcKeisuu makes this file again from the master values the next time it loads.
void DeleteCoefficients(std::string&) { DeleteWorkFile("CALCKEIS.WK$"); }

void DeleteCostFiles(std::string&)
{
    DeleteWorkFile("CALCKEIS.WK$");
    DeleteWorkFile("ENERGYRY.WK$");
    DeletePlanFiles("COSTJYOP.WK");
}

// Declared ahead because kSteps refers to them before their definitions.
void ConvertCategoryCodes(std::string&);
void ConvertBuildingAndSources(std::string& notice);

void DeleteCoefficientsAndTariffs(std::string& notice)
{
    DeleteWorkFile("CALCKEIS.WK$");
    DeleteWorkFile("ENERGYRY.WK$");
    // When the step from 3.00.0010 ran earlier in the same conversion, its notice is kept; this
    // one is for a project that starts at 3.20.0001.
    if (notice.empty()) notice = kNoticeTariffs;
}

// One conversion: from is matched with the project's version, convert changes the work files and
// may set the notice, and staleFlags lists the stage flags to set back to "0".
struct Step {
    std::string_view from;
    std::string_view to;
    void (*convert)(std::string& notice);
    std::initializer_list<int> staleFlags;
};

// Each to must be the from of another entry or the final version, and must differ from its own
// from, or VersionUp would stop early or never end. Every version in kOlderVersions needs an entry
// here, since one without would be accepted and then left unconverted.
const Step kSteps[] = {
    {"3.00.0002", "3.00.0003", NoChange, {3}},
    {"3.00.0003", "3.00.0004", DeleteCostConditions, {3}},
    {"3.00.0004", "3.00.0005", NoChange, {1, 3}},
    {"3.00.0005", "3.00.0007", ConvertCategoryCodes, {}},
    {"3.00.0007", "3.00.0008", DeleteCoefficients, {3}},
    {"3.00.0008", "3.00.0009", NoChange, {4}},
    {"3.00.0009", "3.00.0010", DeleteCostFiles, {5}},
    {"3.00.0010", "3.20.0001", ConvertBuildingAndSources, {0}},
    {"3.20.0001", "3.30.0001", DeleteCoefficientsAndTariffs, {0, 3, 4, 5, 6}},
};

// The version of the unpacked project, as its first nine characters. Blanks
// are trimmed first, as the version check does, so a version it accepted with
// a leading blank is converted too.
std::string WorkVersion()
{
    BukkenHeaderRecord header;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), header);
    return Trim(header.FileVersion.Text()).substr(0, 9);
}

void FinishStep(const Step& step)
{
    // Flags and version go out in one header update, after the step's files are done.
    UpdateHeader([&](BukkenHeaderRecord& header) {
        for (int flag : step.staleFlags) header.StageFlag(flag).SetText("0");
        header.FileVersion.SetText(step.to);
    });
}

// ---- 3.00.0005: the equipment categories were renumbered ----

void ConvertSourceCategory(NetugenSource& source)
{
    // The tests below look at the new code. There the prefix 0005 can only come from 000401,
    // because the old 0005 codes have just become 0006. A source with code 000512 and type 7 so
    // ends as 000612 and type 8.
    const std::string code = clsVersionUpBFile().ConvertBunruiCode(source.BunruiCode.Text());
    source.BunruiCode.SetText(code);
    const int type = static_cast<int>(source.NetugenSystemID.Value());
    // The old category 000401 became heat-source type 7; the types from 7 on moved up one.
    if (code.rfind("0005", 0) == 0)
        source.NetugenSystemID.SetInt(7);
    else if (type >= 7)
        source.NetugenSystemID.SetInt(type + 1);
}

template <class Record>
void ConvertCategory(Record& record)
{
    record.BunruiCode.SetText(clsVersionUpBFile().ConvertBunruiCode(record.BunruiCode.Text()));
}

// Runs convert(file) on the work file when it exists, opened for read and write.
template <class Convert>
void WithWorkFile(const std::string& name, Convert convert)
{
    const std::string path = WorkPath(name);
    // Not every project has a file for each plan; a missing one is skipped and not created.
    if (::access(path.c_str(), F_OK) != 0) return;
    const int16_t file = OpenWorkFile(path, false);
    try {
        convert(file);
    } catch (...) {
        // The file is a bare number that nothing closes by itself, so it is closed here before the
        // error goes on.
        CloseWorkFile(file);
        throw;
    }
    CloseWorkFile(file);
}

// Every whole record from the first, each written back to its own place.
template <class Record>
void ConvertRecordsFrom(int16_t file, int32_t first)
{
    Record record;
    for (int32_t n = first;; ++n) {
        GetRecord(file, n, record);
        // The end shows only after a read has run past it. Testing before the write keeps a
        // partial record from being written back at full length, which would make the file grow
        // and the loop go on.
        if (WorkFileEOF(file)) return;
        ConvertCategory(record);
        PutRecord(file, n, record);
    }
}

void ConvertCategoryCodes(std::string&)
{
    for (int plan = 1; plan <= 3; ++plan) {
        WithWorkFile(GetPlanFileName("SYSTEM.WK", plan), [](int16_t file) {
            for (int32_t n = 1; n <= 2; ++n) {
                NetugenSystemRecord record;
                GetNetugenSystemRec(file, n, record);
                for (auto& source : record.Source) ConvertSourceCategory(source);
                PutNetugenSystemRec(file, n, record);
            }
        });
        // Starts at record 2, so record 1 of this file stays as it is, while the list below is
        // converted from its first record.
        WithWorkFile(GetPlanFileName("NETUYOU.WK", plan),
                     [](int16_t file) { ConvertRecordsFrom<NetuyouKikiRecord>(file, 2); });
        WithWorkFile(GetPlanFileName("RCCBLIST.WK", plan),
                     [](int16_t file) { ConvertRecordsFrom<RccbListRecord>(file, 1); });
    }
}

// ---- 3.00.0010: walls and glass moved to their own entries ----

// The 3.00.0010 building record: its first 150 bytes, then what the wider
// record had added as spaces.
struct OldWallK {
    Field<2> ID;
    Field<8> Kigou;
    Field<6> K;
};
// 2 + 8 + 6 bytes; three of them fill bytes 78 to 125 of the building record.
VRK_RECORD_LAYOUT(OldWallK, 16);

struct OldTatemonoGaiyouRecord {
    Field<78> Head;          // 0   ChikuID to HouiID, as they are now
    OldWallK Walls[3];       // 78  roof, inner wall, soil
    Field<16> Floors;        // 126 MinFloor, MaxFloor, KuucyouFLG, as they are now
    Field<1> Unused1;        // 142
    Field<7> Unused2;        // 143
    Field<110> Rest;         // 150
};
// 78 + 48 + 16 + 1 + 7 + 110 = 260. The floor record below has the same length, and both kinds lie
// in TATEMONO.WK$.
VRK_RECORD_LAYOUT(OldTatemonoGaiyouRecord, 260);

struct OldTatemonoFloorRecord {
    Field<6> Head;           // 0   FloorID, FloorFrom, FloorTo
    Field<4> Kaidaka;        // 6
    Field<2> KyuujituID;     // 10
    Field<10> Unused1;       // 12
    Field<6> GaihekiK;       // 22
    Field<10> Unused2;       // 28
    Field<6> GlassK;         // 38
    Field<6> GlassSC;        // 44
    Field<12> MensekiRitu;   // 50
    Field<1> Unused3;        // 62
    Field<1> GlassTypeID;    // 63
    Field<196> Rest;         // 64
};
VRK_RECORD_LAYOUT(OldTatemonoFloorRecord, 260);

// A 6-byte value into a 7-byte right-aligned field.
template <std::size_t N>
void Widen(Field<N + 1>& to, const Field<N>& from)
{
    char bytes[N + 1];
    // The extra blank goes in front, so the digits stay at the right edge and the number is
    // unchanged. The template accepts only a target exactly one byte wider than the source.
    bytes[0] = ' ';
    std::memcpy(bytes + 1, from.b, N);
    to.SetBytes(std::string_view(bytes, N + 1));
}

TatemonoGaiyouRecord ConvertBuilding(const OldTatemonoGaiyouRecord& old)
{
    TatemonoGaiyouRecord record;
    // Cleared first, because the old record fills only some of the fields and the rest must not
    // hold stray bytes.
    ClearRecord(record);
    std::memcpy(reinterpret_cast<char*>(&record), old.Head.b, sizeof old.Head.b);
    // Copies 16 bytes across three neighbouring fields starting at MinFloor, so these must stay
    // adjacent and in this order in the current record.
    std::memcpy(record.MinFloor.b, old.Floors.b, sizeof old.Floors.b);
    // Only K is carried over. ID and Kigou of the old walls are dropped, and the notice asks the
    // user to check the walls.
    Widen(record.Hekitai[tatemono::kHekitaiYane].K, old.Walls[0].K);
    Widen(record.Hekitai[tatemono::kHekitaiNaiheki].K, old.Walls[1].K);
    Widen(record.Hekitai[tatemono::kHekitaiDojou].K, old.Walls[2].K);
    return record;
}

TatemonoFloorRecord ConvertFloor(const OldTatemonoFloorRecord& old)
{
    TatemonoFloorRecord record;
    ClearRecord(record);
    std::memcpy(reinterpret_cast<char*>(&record), old.Head.b, sizeof old.Head.b);
    record.Kaidaka.SetBytes(old.Kaidaka.Bytes());
    // The old layout names no TenjouDaka, so it starts with the same value as Kaidaka.
    record.TenjouDaka.SetBytes(old.Kaidaka.Bytes());
    record.KyuujituID.SetBytes(old.KyuujituID.Bytes());
    Widen(record.Gaiheki.K, old.GaihekiK);
    Widen(record.Glass.K, old.GlassK);
    Widen(record.GlassSC, old.GlassSC);
    record.GlassTypeID.SetBytes(old.GlassTypeID.Bytes());
    // The 12 bytes are copied as they stand over the whole group of ratios.
    std::memcpy(record.GlassMensekiRitu, old.MensekiRitu.b, sizeof old.MensekiRitu.b);
    return record;
}

void ConvertBuildingAndSources(std::string& notice)
{
    WithWorkFile("TATEMONO.WK$", [](int16_t file) {
        OldTatemonoGaiyouRecord oldBuilding;
        GetRecord(file, 1, oldBuilding);
        // The old record is read completely before the new one is written over it in the same
        // place, here and for each floor below.
        PutTatemonoGaiyouRec(file, 1, ConvertBuilding(oldBuilding));
        for (int32_t n = TatemonoFloorRecord::FirstRecord;
             n < TatemonoFloorRecord::FirstRecord + TatemonoFloorRecord::MaxRows; ++n) {
            OldTatemonoFloorRecord oldFloor;
            GetRecord(file, n, oldFloor);
            PutTatemonoFloorRec(file, n, ConvertFloor(oldFloor));
        }
    });
    for (int plan = 1; plan <= 3; ++plan) {
        WithWorkFile(GetPlanFileName("SYSTEM.WK", plan), [](int16_t file) {
            for (int32_t n = 1; n <= 2; ++n) {
                NetugenSystemRecord record;
                GetNetugenSystemRec(file, n, record);
                // One heat source for cooling and heating is now stored in both halves.
                if (record.Source[0].NetugenSystemID.Value() == record.Source[1].NetugenSystemID.Value())
                    record.Source[1] = record.Source[0];
                PutNetugenSystemRec(file, n, record);
            }
        });
    }
    DeleteWorkFile("CALCKEIS.WK$");
    // Set without looking at what was there, unlike the step from 3.20.0001, which gives way to
    // this notice.
    notice = kNoticeWalls;
}

}  // namespace

// An accepted version returns true either way; an empty notice means it is current, a filled one
// that the user must be asked first. The whole trimmed text must match, whereas WorkVersion looks
// at nine characters only.
bool clsVersionUpBFile::CheckVersion(const std::string& version, std::string& notice) const
{
    notice.clear();
    const std::string v = Trim(version);
    if (v == kBukkenFileVersion) return true;
    if (std::find(std::begin(kOlderVersions), std::end(kOlderVersions), v) == std::end(kOlderVersions)) return false;
    notice = kConvertQuestion;
    return true;
}

bool clsVersionUpBFile::VersionUp(std::string& notice) const
{
    notice.clear();
    for (;;) {
        const std::string version = WorkVersion();
        const auto step = std::find_if(std::begin(kSteps), std::end(kSteps),
                                       [&](const Step& s) { return s.from == version; });
        // Also reached by a version no entry knows, so refusing those is left to CheckVersion. A
        // project at 3.00.0009 comes here after three steps: 3.00.0010, 3.20.0001 and 3.30.0001.
        if (step == std::end(kSteps)) return true;
        // Runs before FinishStep, so a step that throws leaves the header at the old version.
        step->convert(notice);
        FinishStep(*step);
    }
}

std::string clsVersionUpBFile::ConvertBunruiCode(const std::string& code) const
{
    // Tested before the table, whose prefixes do not include 0004; other 0004 codes are returned
    // unchanged.
    if (Trim(code) == "000401") return "000500";
    static constexpr std::string_view kRenumbered[][2] = {
        {"0005", "0006"}, {"0006", "0007"}, {"0007", "0008"}, {"0008", "0009"}, {"0009", "0010"},
    };
    // Returns at the first match, so a code moves up once: 000512 becomes 000612 and does not go
    // on to 000712. Codes shorter than four characters match nothing.
    for (const auto& [from, to] : kRenumbered)
        if (code.size() >= 4 && std::string_view(code).substr(0, 4) == from) return std::string(to) + code.substr(4);
    return code;
}
