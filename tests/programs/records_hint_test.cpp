// Where a project file's records of what the runs read begin, the header
// says (RecordsAt): a hint only. A user's project run through and saved, its
// pointer damaged (pointing at the first section, into the plans' files,
// garbled, past the end) or left as an earlier release's save carries it
// after the sections grew and the records were dropped, and one of its own
// sections before the records cut or flipped: the open refuses it whole, as
// it refuses the same damage under a sound pointer, and the file is byte for
// byte as it was. The pointer damaged alone opens every section; an earlier
// release's project still opens. Opened from the file manager as a user
// opens it, on two of the users' projects.
#include "core/ProjectFile.h"
#include "core/WorkFiles.h"
#include "core/records/BukkenHeaderRecord.h"
#include "cost/initial/WholeInputs.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WindowRuns.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Where a section begins: its name's line.
std::size_t SectionAt(const std::string& bytes, const std::string& name)
{
    const std::size_t at = bytes.find("\r\n" + name + "\r\n");
    return at == std::string::npos ? at : at + 2;
}

std::string WithPointer(std::string bytes, const std::string& ten)
{
    bytes.replace(offsetof(BukkenHeaderRecord, RecordsAt), 10, ten);
    return bytes;
}

std::string Pointer(std::size_t at)
{
    std::string text = std::to_string(at);
    return std::string(10 - text.size(), '0') + text;
}

class RecordsHintTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The user's project run through from the menu's windows and saved: its bytes.
    std::string Finished()
    {
        OpenFieldProject(GetParam());
        for (const char* item : {"D11", "D14", "D21", "D23"}) {
            std::string said;
            EXPECT_TRUE(RunItem(item, said)) << item << ": " << said;
        }
        const std::string path = App().CurrentBukkenFile;
        CloseProject();
        return ReadFile(path);
    }
    // `bytes` as a project file opened from the file manager, a refusal
    // answered as its box offers; whether it opened, what it said, and
    // the work folder it left.
    struct Opened {
        bool Open = false;
        std::string Said;
        std::map<std::string, std::string> Files;
    };
    Opened Open(const std::string& bytes)
    {
        const std::string path = (Root() / "projects" / "damaged.vrk").string();
        fs::create_directories(Root() / "projects");
        WriteFile(path, bytes);
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        Opened o;
        {
            ScriptedMessages said([](const std::string&) {});
            main->FileManage();
            for (const auto& p : said.ShownPrompts()) o.Said += p.prompt + "\n";
            shown = said.ShownPrompts();
        }
        o.Open = App().CurrentBukkenFile == path;
        o.Files = vrktest::WorkFolderBytes();
        EXPECT_EQ(ReadFile(path), bytes) << "the open leaves the file as it was";
        if (o.Open) CloseProject();
        return o;
    }
};

TEST_P(RecordsHintTest, AProjectSectionNotWholeIsRefusedWhereverThePointerPoints)
{
    const std::string bytes = Finished();
    const std::size_t records = SectionAt(bytes, "MREAD3.WK$");
    const std::size_t plans = SectionAt(bytes, "SYSTEM.WK1");
    // The section damaged: the models the capacity run chose for plan 1, the
    // last of the project's own before the records.
    const std::size_t chosen = SectionAt(bytes, "SENTEI.WK1");
    ASSERT_NE(records, std::string::npos);
    ASSERT_NE(chosen, std::string::npos);
    ASSERT_EQ(bytes.substr(offsetof(BukkenHeaderRecord, RecordsAt), 10), Pointer(records)) << "saved with its pointer";
    ASSERT_LT(plans, chosen);

    // An earlier release's save: the records it does not list dropped, the
    // header carried as it was, the sections grown since (a longer note of
    // plan 1's features) so that the pointer now stands before the section.
    std::string earlier = bytes.substr(0, records);
    {
        const std::string grown(records - chosen + 1000, 'x');
        const std::size_t notes = SectionAt(earlier, "TOKUCYOU.WK1");
        if (notes == std::string::npos) {
            earlier.insert(chosen, "TOKUCYOU.WK1\r\n" + std::to_string(grown.size()) + "\r\n" + grown + "\r\n\x0C\r\n");
        } else {
            const std::size_t length = notes + std::string("TOKUCYOU.WK1\r\n").size();
            const std::size_t end = earlier.find("\r\n", length);
            const std::size_t old = std::stoul(earlier.substr(length, end - length));
            earlier.replace(length, end - length, std::to_string(old + grown.size()));
            earlier.insert(earlier.find("\r\n", length) + 2 + old, grown);
        }
    }

    struct PointerCase {
        const char* name;
        std::string ten;
    };
    const PointerCase pointers[] = {
        {"sound", Pointer(records)},
        {"at the first section", Pointer(BukkenHeaderRecord::Length + 5)},
        {"among the plans' files", Pointer(plans)},
        {"garbled", "00x1234567"},
        {"past the end", "9999999999"},
    };
    // Damage to a section: at its first record's line, or at its terminator.
    struct DamageCase {
        const char* name;
        std::string (*make)(const std::string&, std::size_t, std::size_t);
    };
    const DamageCase damages[] = {
        {"cut inside it", [](const std::string& b, std::size_t at, std::size_t) { return b.substr(0, at + 3); }},
        {"a record number flipped",
         [](const std::string& b, std::size_t at, std::size_t) {
             std::string f = b;
             f[at + 2] = char(f[at + 2] ^ 0x40);
             return f;
         }},
        {"its terminator flipped",
         [](const std::string& b, std::size_t, std::size_t end) {
             std::string f = b;
             f[end] = char(f[end] ^ 0x01);
             return f;
         }},
    };
    const auto damaged = [](const DamageCase& d, const std::string& b) {
        const std::size_t at = SectionAt(b, "SENTEI.WK1");
        const std::size_t line = b.find("\r\n", at) + 2;
        return d.make(b, line, b.find("\r\n\x0C\r\n", at) + 2);
    };
    const std::string named = "「プラン1 の機器の選定」";

    const Opened whole = Open(bytes);
    ASSERT_TRUE(whole.Open) << whole.Said;
    ASSERT_EQ(whole.Said, "");
    int refused = 0, opened = 1;
    for (const PointerCase& p : pointers) {
        SCOPED_TRACE(std::string("pointer ") + p.name);
        // The pointer alone: every section opens as it was, nothing is said.
        const Opened alone = Open(WithPointer(bytes, p.ten));
        EXPECT_TRUE(alone.Open) << alone.Said;
        EXPECT_EQ(alone.Said, "");
        EXPECT_EQ(vrktest::ChangedWorkFiles(whole.Files, alone.Files), std::vector<std::string>{});
        ++opened;
        for (const DamageCase& d : damages) {
            SCOPED_TRACE(d.name);
            const Opened o = Open(WithPointer(damaged(d, bytes), p.ten));
            EXPECT_FALSE(o.Open);
            if (std::string(GetParam()).rfind("sendai", 0) == 0 && p.ten == Pointer(plans) && std::string(d.name) == "a record number flipped")
                vrktest::ShotsOfBoxes(shown, "pointer-refused");
            EXPECT_NE(o.Said.find(named), std::string::npos) << o.Said;
            EXPECT_EQ(o.Said.find("すべて読み込みました"), std::string::npos) << o.Said;
            EXPECT_EQ(o.Files.count(kHeaderWorkFile), 0u) << "nothing of it kept";
            ++refused;
        }
    }

    // The earlier release's save: every section opened whole, the runs whose
    // record it dropped named; the section damaged past the pointer refused.
    ASSERT_GT(SectionAt(earlier, "SENTEI.WK1"), records) << "the pointer stands before the section now";
    const Opened saved = Open(earlier);
    EXPECT_TRUE(saved.Open) << saved.Said;
    EXPECT_EQ(saved.Files.count("SENTEI.WK1"), 1u);
    ++opened;
    for (const DamageCase& d : damages) {
        SCOPED_TRACE(std::string("earlier release's save, ") + d.name);
        const Opened o = Open(damaged(d, earlier));
        EXPECT_FALSE(o.Open);
        EXPECT_NE(o.Said.find(named), std::string::npos) << o.Said;
        ++refused;
    }
    std::cout << GetParam() << ": " << opened << " opened, " << refused << " refused, over a file of " << bytes.size()
              << " bytes\n";
}

INSTANTIATE_TEST_SUITE_P(Users, RecordsHintTest, ::testing::Values("sendai-school-5f.vrk", "niigata-office.vrk"),
                         vrktest::ProjectParamName);

// A byte of a section inverted where it is no value its writers write (a
// record line's end, a figure, a text made undecodable, a coefficient) is
// refused whole at the open, in one box naming the part of the project,
// and nothing of it is kept; where it is one a window could have written
// (a blank of a room's name made a half-width kana), or the heat loads'
// results, the project opens and no run names a file by its path.
TEST_P(RecordsHintTest, AByteOfAFieldInvertedIsRefusedWholeOrReadAsWritten)
{
    const std::string bytes = Finished();
    // The first byte of a section's records, past the record number, in a
    // field of the kind (any record with no layout: kind ignored) that holds `want`.
    const auto fieldByte = [&](const std::string& section, Holds kind, bool (*want)(char)) -> std::size_t {
        WorkFile file = WorkFile::Header;
        int plan = 0;
        const bool known = WorkFileOfPath(App().WorkDir + section, file, plan);
        std::size_t line = bytes.find("\r\n", SectionAt(bytes, section)) + 2;
        for (; bytes.compare(line, 3, "\x0C\r\n") != 0; line = bytes.find("\r\n", line) + 2) {
            const std::size_t end = bytes.find("\r\n", line);
            const RecordValues* layout = known ? LayoutOfRecord(file, std::stoi(bytes.substr(line, 6))) : nullptr;
            for (std::size_t at = line + 6; at < end; ++at) {
                const std::size_t in = at - line - 6;
                const bool ofKind = !layout || std::any_of(layout->Fields.begin(), layout->Fields.end(), [&](const FieldValues& f) {
                    return f.What == kind && in >= f.At && in < f.At + f.Width;
                });
                if (ofKind && want(bytes[at])) return at;
            }
        }
        return std::string::npos;
    };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto blank = [](char c) { return c == ' '; };
    struct Case {
        const char* what;
        std::size_t at;
        char to;       // the byte put there; 0: the byte inverted
        const char* refusal;  // nullptr: opened
    };
    const std::size_t firstLine = bytes.find("\r\n", SectionAt(bytes, "HEIMENZ2.WK$")) + 2;
    const Case cases[] = {
        {"a floor plan's line end", bytes.find("\r\n", firstLine) + 1, 0, "「各階平面図」 に不正な行があります。"},
        {"a room's figure", fieldByte("HEIMENZ1.WK$", Holds::Figure, digit), 0,
         "「各階平面図」 が、ウィンドウの書く内容になっていません。"},
        {"a room's name made undecodable", fieldByte("HEIMENZ1.WK$", Holds::Text, blank), '\x80',
         "「各階平面図」 が、ウィンドウの書く内容になっていません。"},
        {"a system's figure", fieldByte("KEITOU.WK1", Holds::Number, digit), 0,
         "「プラン1 の空調系統」 が、ウィンドウの書く内容になっていません。"},
        {"a coefficient's blank", fieldByte("CALCKEIS.WK$", Holds::Number, blank), 0,
         "「計算係数」 が、ウィンドウの書く内容になっていません。"},
        {"a system section's name", SectionAt(bytes, "KEITOU.WK1"), 0, "不正なファイル名があります。"},
        {"a blank of a room's name made a half-width kana", fieldByte("HEIMENZ1.WK$", Holds::Text, blank), 0, nullptr},
        {"a heat load's figure", fieldByte("MAXFUKA1.WK$", Holds::Number, digit), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.at, std::string::npos);
        std::string damaged = bytes;
        damaged[c.at] = c.to ? c.to : char(~damaged[c.at]);
        const Opened o = Open(damaged);
        if (c.refusal) {
            EXPECT_FALSE(o.Open);
            ASSERT_EQ(shown.size(), 1u) << "one box, with the cause: " << o.Said;
            EXPECT_NE(o.Said.find(c.refusal), std::string::npos) << o.Said;
            EXPECT_EQ(o.Files.count(kHeaderWorkFile), 0u) << "nothing of it kept";
            continue;
        }
        EXPECT_TRUE(o.Open) << o.Said;
        EXPECT_EQ(o.Said.find(App().WorkDir), std::string::npos) << o.Said;
        // Opened again as the close left it, each run takes it without naming a file of the work folder.
        const std::string again = OpenProjectFile((Root() / "projects" / "damaged.vrk").string());
        EXPECT_EQ(again.find(App().WorkDir), std::string::npos) << again;
        for (const char* item : {"D11", "D14", "D21", "D23"}) {
            std::string said;
            EXPECT_TRUE(RunItem(item, said)) << item << ": " << said;
            EXPECT_EQ(said.find(App().WorkDir), std::string::npos) << item << ": " << said;
        }
        CloseProject();
    }
}

// A byte inverted in the running cost's conditions (the project's, plan 1's
// contract record) or its tariff copy: the open refuses it, in one box
// naming the conditions as the windows call them and with the file left as
// it was, exactly where the runs' readers refuse the work file holding it,
// asked of the unpacked work folder; where they take it, the project opens
// and the runs that read the conditions name no file by its path.
TEST_P(RecordsHintTest, AByteOfTheRunningCostsConditionsInvertedIsRefusedWhereTheRunsReadersRefuseIt)
{
    const std::string bytes = Finished();
    struct Section {
        const char* name;
        WholeInput file;
        int plan;
        std::size_t length;  // of its records
        std::size_t stride;  // every byte of its records' text, or every stride-th
        const char* words;
    };
    const Section sections[] = {
        {"COSTJYO.WK$", WholeInput::CostJyo, 0, 180, 1, "「ランニングコストの計算条件」"},
        {"COSTJYOP.WK1", WholeInput::CostJyoP, 1, 40, 1, "「プラン1 のランニングコストの計算条件」"},
        {"ENERGYRY.WK$", WholeInput::EnergyRy, 0, 100, 29, "「エネルギー料金単価」"},
    };
    struct Flip {
        const Section* section;
        std::size_t at;          // in the project file
        std::size_t workAt;      // in the work file
        bool refused = false;    // by the runs' readers
    };
    std::vector<Flip> flips;
    for (const Section& s : sections) {
        const std::size_t at = SectionAt(bytes, s.name);
        ASSERT_NE(at, std::string::npos) << s.name;
        std::size_t n = 0;
        for (std::size_t line = bytes.find("\r\n", at) + 2; bytes.compare(line, 3, "\x0C\r\n") != 0;
             line = bytes.find("\r\n", line) + 2) {
            const std::size_t record = std::stoul(bytes.substr(line, 6));
            for (std::size_t b = line + 6; b < bytes.find("\r\n", line); ++b)
                if (n++ % s.stride == 0) flips.push_back({&s, b, (record - 1) * s.length + (b - line - 6)});
        }
    }
    // The readers' verdicts, each flip put into the sound project's work file.
    OpenProjectFile(CopyFieldProject(GetParam(), "sound.vrk"));
    for (Flip& f : flips) {
        const std::string path = WholeInputPath(f.section->file, f.section->plan);
        const std::string sound = ReadFile(path);
        std::string damaged = sound;
        damaged[f.workAt] = char(~damaged[f.workAt]);
        WriteFile(path, damaged);
        for (const Section& s : sections) f.refused = f.refused || !NotWholeInput(s.file, s.plan).empty();
        WriteFile(path, sound);
    }
    CloseProject();

    std::size_t refused = 0, runs = 0;
    for (const Flip& f : flips) {
        SCOPED_TRACE(std::string(f.section->name) + " byte " + std::to_string(f.workAt));
        std::string damaged = bytes;
        damaged[f.at] = char(~damaged[f.at]);
        const Opened o = Open(damaged);
        ASSERT_EQ(o.Open, !f.refused) << o.Said;
        if (f.refused) {
            ++refused;
            ASSERT_EQ(shown.size(), 1u) << "one box, with the cause: " << o.Said;
            EXPECT_NE(o.Said.find(f.section->words), std::string::npos) << o.Said;
            EXPECT_EQ(o.Files.count(kHeaderWorkFile), 0u) << "nothing of it kept";
            continue;
        }
        EXPECT_EQ(o.Said.find(App().WorkDir), std::string::npos) << o.Said;
        // A few of those taken run on: the estimate and the running cost name no file by its path.
        if (runs++ % 16 != 0) continue;
        OpenProjectFile((Root() / "projects" / "damaged.vrk").string());
        for (const char* item : {"D21", "D23"}) {
            std::string said;
            RunItem(item, said);
            EXPECT_EQ(said.find(App().WorkDir), std::string::npos) << item << ": " << said;
        }
        CloseProject();
    }
    // Both kinds met: the table holds flips of figures and of what no reader judges.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(runs, 0u);
}

// An earlier release's project, which holds no records and no pointer, opens as it did.
class EarlierProjectTest : public vrktest::MainProgramFixture {};

TEST_F(EarlierProjectTest, OpensAsItDid)
{
    const std::string path = (Root() / "projects" / "earlier.vrk").string();
    fs::create_directories(Root() / "projects");
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/sapporo-five-storey-earlier-release.vrk", path);
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    ScriptedMessages said([](const std::string&) {});
    said.AnswerMsgBox("コンバートします", vb::vbYes);
    main->FileManage();
    EXPECT_EQ(App().CurrentBukkenFile, path);
    EXPECT_TRUE(fs::exists(App().WorkDir + "HEIMENZ1.WK$"));
    EXPECT_TRUE(fs::exists(App().WorkDir + "NETUYOU.WK1"));
}

}  // namespace
