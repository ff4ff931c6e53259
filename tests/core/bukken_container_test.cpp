/*
 * Checks the code that packs a project's work files into one project file and unpacks them again.
 * A typical test writes work files into a temporary work folder, packs them with WriteBukkenFile,
 * empties the folder, unpacks with ReadBukkenFile and compares bytes. The work folder is found
 * through the global App().WorkDir, so the fixture swaps it before a test and puts it back
 * afterwards. Message boxes are answered from a script, so an answer has to be queued before the
 * call that shows the box. The remaining tests feed damaged files, links, pipes and folders
 * without write permission, and check that a refusal changes nothing.
 */
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/MasterReads.h"
#include "core/ProjectFile.h"
#include "core/WorkFiles.h"
#include "base/cp932.h"
#include "tests/core/ActingPrompts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

// A file that is missing gives an empty string, the same as a file of no bytes. Tests that must
// tell the two apart look at the folder listing or at file_size as well.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole contents. The unnamed stream is closed at the end of the statement, so the
// bytes can be read by the call that follows. Binary mode and the string's own length let NUL, CR
// and LF through unchanged.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Sjis(const char* utf8)
{
    return cp932::ToSjis(utf8);
}

// The header of the example project in tests/core/data.
BukkenHeaderRecord ExampleHeader()
{
    // These values end up in the first 256 bytes of a packed project, which one test compares with
    // the stored example file. Changing a field here means the data files must change with it.
    BukkenHeaderRecord h;
    h.Magic.SetText("Vrk BFile");
    h.FileVersion.SetText("3.30.0001");
    h.BukkenName.SetText("サンプル物件");
    h.CreateDate.SetText("2024/04/01");
    h.StageFlag0.SetText("1");
    h.StageFlag1.SetText("1");
    h.StageFlag2.SetText("1");
    for (int i = 3; i < 7; ++i) h.StageFlag(i).SetText("0");
    return h;
}

// Gives a test its own temporary folder with work/ for the work files and projects/ for packed
// files. GoogleTest builds a new fixture for each test, so the recorded boxes and status texts
// start empty, but within one test they add up; later checks therefore remember a count first and
// index from there.
class ProjectContainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-bukken-XXXXXX").string();
        // mkdtemp overwrites the six X's in the string it is given with the name it chose, which
        // is why the pattern is a writable local and is read back into root_ afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "projects");
        savedWorkDir_ = App().WorkDir;
        // WorkDir is shared by the whole process. The old value has to be saved before this line,
        // because TearDown restores it for the tests that run next.
        App().WorkDir = (root_ / "work").string() + "/";
        InitWorkFileList(list_, 0);
    }
    void TearDown() override
    {
        // Work files are closed while WorkDir still points at this test's folder, before the
        // folder itself is deleted.
        CloseAllWorkFiles();
        App().WorkDir = savedWorkDir_;
        fs::remove_all(root_);
    }

    fs::path Work(const std::string& name) const { return root_ / "work" / name; }
    std::string Project(const std::string& name) const { return (root_ / "projects" / name).string(); }

    void WriteHeader(const BukkenHeaderRecord& header) const
    {
        WriteFile(Work(kHeaderWorkFile), std::string(RecordImage(header)));
    }
    // Record files from (record number, text) pairs, each padded to the record length.
    void WriteRecords(const std::string& name, int recLen, const std::vector<std::pair<int, std::string>>& records) const
    {
        std::string image;
        for (const auto& [n, text] : records) {
            // Record numbers start at 1, so record n begins at byte (n - 1) * recLen. The image
            // grows with spaces, which turns skipped numbers into blank records: with length 50
            // and records 1 and 3 it becomes 150 bytes, of which 50 to 99 are blank. Since it only
            // grows, the pairs may come in any order.
            if (image.size() < static_cast<std::size_t>(n) * recLen) image.resize(n * recLen, ' ');
            image.replace((n - 1) * recLen, recLen, PadByteLengthBytes(text, recLen));
        }
        WriteFile(Work(name), image);
    }
    static std::string PadByteLengthBytes(const std::string& bytes, int n)
    {
        // Counts bytes, not characters, and cuts what is too long, so a two-byte character at the
        // end may be split. The tests build their expected record contents with it too.
        std::string s = bytes.substr(0, n);
        s.resize(n, ' ');
        return s;
    }

    std::set<std::string> WorkFiles() const
    {
        std::set<std::string> names;
        // The listing includes names that begin with a dot, and the set makes the comparison
        // independent of directory order.
        for (const auto& e : fs::directory_iterator(root_ / "work")) names.insert(e.path().filename().string());
        return names;
    }
    std::set<std::string> ProjectFolder() const
    {
        std::set<std::string> names;
        // Dot names are listed here too. That matters because a save's temporary is called
        // something like .p.vrk.~Ab12Cd, and comparing the whole set shows whether one was left
        // behind.
        for (const auto& e : fs::directory_iterator(root_ / "projects")) names.insert(e.path().filename().string());
        return names;
    }
    void ClearWork() const
    {
        // Takes the header work file away too, so whatever a test finds here after an open was put
        // there by the unpacking.
        for (const auto& e : fs::directory_iterator(root_ / "work")) fs::remove(e.path());
    }

    fs::path root_;
    std::string savedWorkDir_;
    WorkFileList list_;
    ActingPrompts messages_;
};

const fs::path kExample = fs::path(VRK_SOURCE_DIR) / "tests/core/data/bukken_example.vrk";
// The same project as an earlier build packed it: its empty work files have no section.
const fs::path kEarlierExample = fs::path(VRK_SOURCE_DIR) / "tests/core/data/bukken_example_earlier.vrk";

// The building record of the example: its text once trailing spaces are gone.
std::string ExampleBuildingText()
{
    return Sjis((" 1" + PadByteLength("東京都千代田区", 20) + " 3事務所").c_str());
}

}  // namespace

TEST(WorkFileList, OrderGroupsAndRecordLengths)
{
    WorkFileList all;
    InitWorkFileList(all, 0);
    // Plan 0 asks for the full list: 10 project files at 0 to 9, 17 names in three plans at 10 to
    // 60, SENTEI in three plans at 61 to 63, and four MREAD files at 64 to 67, together 10 + 51 +
    // 3 + 4 = 68. The order matters beyond this test, since the packed sections follow it.
    ASSERT_EQ(all.size(), 68u);
    EXPECT_EQ(all[0].FileName, "TATEMONO.WK$");
    EXPECT_EQ(all[0].RecLen, 260);
    EXPECT_EQ(all[9].FileName, "SOUGOU.WK$");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(all[i].Group, 0) << i;
    EXPECT_EQ(all[10].FileName, "SYSTEM.WK1");
    EXPECT_EQ(all[11].FileName, "SYSTEM.WK2");
    EXPECT_EQ(all[12].FileName, "SYSTEM.WK3");
    EXPECT_EQ(all[13].FileName, "KEITOU.WK1");
    EXPECT_EQ(all[13].Group, 1);
    EXPECT_EQ(all[60].FileName, "SYSTEMZU.WK3");
    // Length 0 marks a raw file, packed as one block of bytes with its length instead of numbered
    // records.
    EXPECT_EQ(all[60].RecLen, 0);
    EXPECT_EQ(all[60].Group, 3);
    // The record of the models the project chose comes after the older files.
    EXPECT_EQ(all[63].FileName, "SENTEI.WK3");
    EXPECT_EQ(all[63].RecLen, 220);
    EXPECT_EQ(all[63].Group, 3);
    // What each run read of the master, after every file of the earlier releases.
    for (int stage = 3; stage <= 6; ++stage) {
        // Stage 3 falls on index 64 and stage 6 on 67, the last entry.
        EXPECT_EQ(all[std::size_t(61 + stage)].FileName, "MREAD" + std::to_string(stage) + ".WK$");
        EXPECT_EQ(all[std::size_t(61 + stage)].RecLen, 0);
        EXPECT_EQ(all[std::size_t(61 + stage)].Group, 0);
    }

    WorkFileList one, other;
    InitWorkFileList(one, 2);
    InitWorkFileList(other, 3);
    ASSERT_EQ(one.size(), 18u);
    EXPECT_EQ(one.front().FileName, "SYSTEM.WK2");
    EXPECT_EQ(one[16].FileName, "SYSTEMZU.WK2");
    EXPECT_EQ(one.back().FileName, "SENTEI.WK2");
    for (std::size_t i = 0; i < one.size(); ++i) {
        // A list made for one plan holds that plan's files and none of group 0.
        EXPECT_EQ(one[i].Group, 2);
        // Lists of two plans line up name by name.
        EXPECT_EQ(one[i].FileName.substr(0, one[i].FileName.size() - 1),
                  other[i].FileName.substr(0, other[i].FileName.size() - 1));
        EXPECT_EQ(one[i].RecLen, other[i].RecLen);
    }
    const std::pair<std::string, int> lengths[] = {
        {"HEIMENZ4.WK2", 642}, {"MAXFUKA2.WK2", 2548}, {"RCCBLIST.WK2", 816}, {"SOUGOUP.WK2", 460}, {"TOKUCYOU.WK2", 0}};
    for (const auto& [name, length] : lengths) {
        auto it = std::find_if(one.begin(), one.end(), [&](const WorkFileEntry& e) { return e.FileName == name; });
        // Has to be an ASSERT: the next line dereferences the iterator, which must not happen when
        // the name was not found.
        ASSERT_NE(it, one.end()) << name;
        EXPECT_EQ(it->RecLen, length) << name;
    }

    // Refilling replaces what the list held.
    InitWorkFileList(one, 0);
    // A fill that appended would give 18 + 68 = 86 here.
    EXPECT_EQ(one.size(), 68u);

    // The plan digit is added for a positive plan; 0 and -1 return the name as it came.
    EXPECT_EQ(GetPlanFileName("INITIAL.WK", 3), "INITIAL.WK3");
    EXPECT_EQ(GetPlanFileName("INITIAL.WK", 0), "INITIAL.WK");
    EXPECT_EQ(GetPlanFileName("INITIAL.WK", -1), "INITIAL.WK");
}

TEST_F(ProjectContainer, OpenProjectAndPlansAreTheirFiles)
{
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_FALSE(ExistsPlan(2));
    WriteHeader(ExampleHeader());
    WriteFile(Work("SYSTEM.WK2"), "");
    // No call announced the project: writing the header work file is enough for it to count as
    // open. In the same way SYSTEM.WK2 makes plan 2 exist even with no bytes in it.
    EXPECT_TRUE(IsBukkenOpen());
    EXPECT_TRUE(ExistsPlan(2));
    EXPECT_FALSE(ExistsPlan(1));

    WriteFile(Work("notes.txt"), "kept");
    EXPECT_TRUE(DeleteWorkFiles(list_));
    // The header work file went with the listed ones, which is why the project counts as closed
    // below, while a file that is not a work file stays.
    EXPECT_EQ(WorkFiles(), std::set<std::string>{"notes.txt"});
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_EQ(messages_.BusyDepth(), 0);
}

TEST_F(ProjectContainer, PacksTheExampleByteForByteAndUnpacksItBack)
{
    WriteHeader(ExampleHeader());
    WriteRecords("TATEMONO.WK$", 260, {{1, ExampleBuildingText()}});
    const std::string raw = "\r\n\x0C";  // bytes that look like line ends and a terminator
    WriteFile(Work("SYSTEMZU.WK1"), raw);
    // Empty work files keep a section: a record file its name and
    // terminator, a raw file the length 0.
    WriteFile(Work("KEITOU.WK2"), "");
    WriteFile(Work("TOKUCYOU.WK1"), "");

    const std::string path = Project("example.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    const std::string expected = ReadFile(kExample);
    ASSERT_EQ(ReadFile(path), expected);

    // The same bytes composed by hand.
    std::string composed = std::string(RecordImage(ExampleHeader())) + "\r\n\x0C\r\n";
    // A record section is the file name on a line, then one line per record made of a six-digit
    // number and the text without its trailing spaces, then a form feed line as terminator. The
    // 260-byte building record shrinks to its text this way.
    composed += "TATEMONO.WK$\r\n000001" + ExampleBuildingText() + "\r\n\x0C\r\n";
    composed += "KEITOU.WK2\r\n\x0C\r\n";
    composed += "TOKUCYOU.WK1\r\n0\r\n\r\n\x0C\r\n";
    // The raw contents here are themselves CR LF and a form feed, the very bytes that close a
    // section. A reader looking for the terminator would stop too early, so it has to take exactly
    // the 3 bytes the length line promises.
    composed += "SYSTEMZU.WK1\r\n3\r\n" + raw + "\r\n\x0C\r\n";
    EXPECT_EQ(expected, composed);
    // An earlier build wrote the same less the empty files' sections.
    std::string earlier = composed;
    for (const std::string empty : {"KEITOU.WK2\r\n\x0C\r\n", "TOKUCYOU.WK1\r\n0\r\n\r\n\x0C\r\n"})
        earlier.erase(earlier.find(empty), empty.size());
    EXPECT_EQ(ReadFile(kEarlierExample), earlier);

    // Unpacking gives back the work files, the record padded to its length.
    const auto packedFiles = WorkFiles();
    // Taken before the work folder is cleared, as the full 260-byte record that unpacking must
    // rebuild with its padding.
    const std::string building = ReadFile(Work("TATEMONO.WK$"));
    ClearWork();
    // The save above has already recorded status texts, so the open's first text is looked up from
    // this position.
    const std::size_t statusFrom = messages_.StatusMessages().size();
    // Starts with a leftover text to show that a successful open clears the message instead of
    // leaving it alone.
    std::string message = "stale";
    ASSERT_TRUE(ReadBukkenFile(kExample.string(), list_, message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(WorkFiles(), packedFiles);
    EXPECT_EQ(ReadFile(Work(kHeaderWorkFile)), std::string(RecordImage(ExampleHeader())));
    EXPECT_EQ(ReadFile(Work("TATEMONO.WK$")), building);
    EXPECT_EQ(ReadFile(Work("SYSTEMZU.WK1")), raw);
    // file_size throws when the file is missing, so this also proves that the empty file was made;
    // ReadFile would return an empty string either way.
    EXPECT_EQ(fs::file_size(Work("KEITOU.WK2")), 0u);
    EXPECT_EQ(fs::file_size(Work("TOKUCYOU.WK1")), 0u);
    EXPECT_EQ(messages_.Boxes(), 0u);
    EXPECT_EQ(messages_.BusyDepth(), 0);
    EXPECT_EQ(messages_.StatusMessages().at(statusFrom).text, "bukken_example.vrk を開いています。");
    EXPECT_EQ(messages_.StatusMessages().back().text, "");

    // The earlier build's file still opens: the empty files it left out are not there.
    ClearWork();
    ASSERT_TRUE(ReadBukkenFile(kEarlierExample.string(), list_, message));
    auto earlierFiles = packedFiles;
    earlierFiles.erase("KEITOU.WK2");
    earlierFiles.erase("TOKUCYOU.WK1");
    EXPECT_EQ(WorkFiles(), earlierFiles);
    EXPECT_EQ(ReadFile(Work("TATEMONO.WK$")), building);
}

TEST_F(ProjectContainer, RecordSectionsKeepOnlyNonBlankRecords)
{
    WriteHeader(ExampleHeader());
    const std::string first = "001   " + Sjis("系統Ａ");
    const std::string third = " 3  " + Sjis("系統Ｃ") + "  x";
    // Record 2 lies between the two as 50 blanks. It gets no line in the section, and the number
    // 000003 tells the reader where the third record belongs.
    WriteRecords("KEITOU.WK1", 50, {{1, first}, {3, third}});
    WriteRecords("SHITUYOU.WK$", 60, {{2, ""}});  // all blank: name and terminator only
    // A lone CR or LF inside a record is carried as it is.
    WriteRecords("KEITOU.WK3", 50, {{2, "a\rb\nc\r"}});
    const std::string path = Project("p.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));

    const std::string data = ReadFile(path);
    EXPECT_NE(data.find("SHITUYOU.WK$\r\n\x0C\r\nKEITOU.WK1"), std::string::npos);
    // The KEITOU.WK3 record ends in a CR of its own, so its line closes with CR CR LF. The line
    // end is the first CR directly followed by LF, which leaves the earlier CR inside the record.
    // Comparing up to the end of the data also shows that nothing follows the last section.
    EXPECT_EQ(data.substr(data.find("KEITOU.WK1")),
              "KEITOU.WK1\r\n000001" + first + "\r\n000003" + third + "\r\n\x0C\r\n" +
                  "KEITOU.WK3\r\n000002a\rb\nc\r\r\n\x0C\r\n");

    ClearWork();
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    // The gap comes back as 50 spaces between the two records, so record 3 is again at byte 100.
    EXPECT_EQ(ReadFile(Work("KEITOU.WK1")),
              PadByteLengthBytes(first, 50) + std::string(50, ' ') + PadByteLengthBytes(third, 50));
    EXPECT_TRUE(fs::exists(Work("SHITUYOU.WK$")));
    // The file held 120 bytes of blanks before. Blank records are not packed, so it comes back
    // present but with no bytes.
    EXPECT_EQ(fs::file_size(Work("SHITUYOU.WK$")), 0u);
    EXPECT_EQ(ReadFile(Work("KEITOU.WK3")), std::string(50, ' ') + PadByteLengthBytes("a\rb\nc\r", 50));
}

TEST_F(ProjectContainer, EveryByteTheFormatCanCarryComesBackAsItWas)
{
    // Control bytes in the header and lone CR and LF in records (of a file
    // the open does not judge field by field, as it does the design's).
    std::string header(RecordImage(ExampleHeader()));
    // Puts CR LF and a form feed inside the header, the bytes that otherwise end a section. The
    // header is taken by its fixed 256 bytes, so they must not cut it short. Six bytes replace
    // six, which keeps that length.
    header.replace(200, 6, std::string("\x01\r\n\x0C\x1F\x7F", 6));
    WriteFile(Work(kHeaderWorkFile), header);
    // The literal is split because a hex escape takes as many hex digits as follow it: written in
    // one piece, the e of "end" would become part of \x1B.
    const std::string record = "x\ry\nz\x0C\t\x1B" "end";
    // A record made of nothing but a CR or an LF is not blank. Records 2 and 3 must therefore get
    // lines of their own and survive the round trip.
    WriteRecords("SENTEI.WK1", 220, {{1, record}, {2, "\r"}, {3, "\n"}});
    const std::string sentei = ReadFile(Work("SENTEI.WK1"));
    const std::string path = Project("bytes.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));

    ClearWork();
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(ReadFile(Work(kHeaderWorkFile)), header);
    EXPECT_EQ(ReadFile(Work("SENTEI.WK1")), sentei);

    // CR LF inside a record would end its line: the save is refused and the
    // earlier project file stays.
    WriteRecords("KEITOU.WK1", 50, {{1, "a\r\nb"}});
    // The save above worked, so this is a complete project. A refused save must leave exactly
    // these bytes, and no temporary beside them.
    const std::string before = ReadFile(path);
    messages_.AnswerMsgBox("ファイルが壊れています。\r\n「プラン1 の空調系統」 の記録に", vb::vbAbort);
    EXPECT_FALSE(WriteBukkenFile(path, list_));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(ProjectFolder(), std::set<std::string>{"bytes.vrk"});
}

TEST_F(ProjectContainer, AHugeSectionNameIsCutInItsMessage)
{
    const std::string header(RecordImage(ExampleHeader()));
    // About a million bytes (1 << 20 = 1048576), taken from the file and far too long for a
    // message box. The prompt has to stay under 200 bytes whatever name the file contains.
    const std::string name(1 << 20, 'N');
    const std::string path = Project("long.vrk");
    WriteFile(path, header + "\r\n\x0C\r\n" + name + "\r\n000001abc\r\n");  // no terminator
    messages_.AnswerMsgBox("の途中でファイルが終わっています。", vb::vbCancel);
    std::string message;
    EXPECT_FALSE(ReadBukkenFile(path, list_, message));
    ASSERT_EQ(messages_.Boxes(), 1u);
    EXPECT_LT(messages_.Box(0).prompt.size(), 200u);
    // A name no part of a project has is no word of the user's: the part is named by what it holds.
    EXPECT_NE(messages_.Box(0).prompt.find("「プロジェクトの一部」"), std::string::npos);
    // Looks for a run of 64 letters, so a shortened copy of the name would be caught as well as
    // the full one.
    EXPECT_EQ(messages_.Box(0).prompt.find(name.substr(0, 64)), std::string::npos);
}

TEST_F(ProjectContainer, AKilledSavesTemporaryIsGoneAfterTheNextSaveOrOpen)
{
    WriteHeader(ExampleHeader());
    WriteRecords("TATEMONO.WK$", 260, {{1, "building"}});
    const std::string path = Project("p.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    // What a save killed before its rename leaves behind, and a file that only looks alike.
    WriteFile(Project(".p.vrk.~Ab12Cd"), std::string(5000, 'x'));
    // The ending has five characters where a save's temporary has six, as in Ab12Cd. The clean-up
    // must match the whole pattern, or it would delete a file it did not make.
    WriteFile(Project(".p.vrk.~short"), "someone else's");
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    EXPECT_EQ(ProjectFolder(), (std::set<std::string>{"p.vrk", ".p.vrk.~short"}));

    WriteFile(Project(".p.vrk.~Zz9999"), std::string(5000, 'x'));
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(ProjectFolder(), (std::set<std::string>{"p.vrk", ".p.vrk.~short"}));
}

TEST_F(ProjectContainer, ASaveThroughASymbolicLinkUpdatesItsTarget)
{
    fs::create_directories(root_ / "elsewhere");
    const std::string target = (root_ / "elsewhere" / "real.vrk").string();
    WriteFile(target, "old contents");
    const std::string link = Project("link.vrk");
    fs::create_symlink(target, link);
    WriteHeader(ExampleHeader());
    WriteRecords("TATEMONO.WK$", 260, {{1, "new"}});
    ASSERT_TRUE(WriteBukkenFile(link, list_));
    // A save finishes by renaming its temporary into place. Done on the link's own path, that
    // would put a regular file where the link was and leave the target with its old contents.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_NE(ReadFile(target).find("TATEMONO.WK$\r\n000001new"), std::string::npos);
    EXPECT_EQ(ReadFile(link), ReadFile(target));
    // The target is alone in its folder, so no temporary stayed next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "elsewhere"), {}), 1);

    // A link to a file not made yet: the save makes the target.
    const std::string dangling = Project("new.vrk");
    const std::string newTarget = (root_ / "elsewhere" / "made.vrk").string();
    fs::create_symlink(newTarget, dangling);
    ASSERT_TRUE(WriteBukkenFile(dangling, list_));
    EXPECT_TRUE(fs::is_symlink(dangling));
    // Both saves packed the same unchanged work files, so the two targets must be identical.
    EXPECT_EQ(ReadFile(newTarget), ReadFile(target));
}

TEST_F(ProjectContainer, ASaveThroughALinkChainEndingNowhereOrALoopIsRefused)
{
    WriteHeader(ExampleHeader());
    const fs::path a = Project("a.vrk"), b = Project("b.vrk");
    const fs::path nowhere = root_ / "elsewhere" / "missing.vrk";
    // The links of the three cases are a to b to a missing file, a to b and back to a, and a to
    // itself. They differ from the test above, where a single link to a file not made yet is
    // accepted and the save creates it.
    const struct {
        const char* what;
        fs::path aTo, bTo;  // b's link is left out when empty
    } cases[] = {
        {"a chain whose last link points nowhere", b, nowhere},
        {"a loop of two links", b, a},
        {"a link to itself", a, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(root_ / "projects")) fs::remove(e.path());
        // A symbolic link may be made before its target exists, so a can point at b although b's
        // link comes on the next line.
        fs::create_symlink(c.aTo, a);
        if (!c.bTo.empty()) fs::create_symlink(c.bTo, b);
        const auto before = ProjectFolder();
        messages_.AnswerMsgBox(a.string() + "\r\n\r\nリンク先が見つからないか、リンクが循環しているため保存できません。",
                               vb::vbAbort);
        EXPECT_FALSE(WriteBukkenFile(a.string(), list_));
        EXPECT_EQ(ProjectFolder(), before);
        EXPECT_EQ(fs::read_symlink(a), c.aTo);
        if (!c.bTo.empty()) {
            EXPECT_EQ(fs::read_symlink(b), c.bTo);
        }
        // symlink_status does not follow links, so anything created under that name would show up
        // here, even another dangling link.
        EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    }
}

TEST_F(ProjectContainer, AnOpenInAnotherProcessDuringASaveLeavesTheSavesTemporaryAlone)
{
    WriteHeader(ExampleHeader());
    WriteRecords("TATEMONO.WK$", 260, {{1, "old"}});
    const std::string path = Project("p.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    WriteRecords("TATEMONO.WK$", 260, {{1, "new"}});
    const fs::path otherWork = root_ / "other-work";
    fs::create_directories(otherWork);

    // Another copy of the program opens the project while the save holds its
    // finished temporary, about to rename it.
    int status = -1;
    std::size_t filesDuring = 0;
    SetSaveHeldHook([&] {
        filesDuring = ProjectFolder().size();
        const pid_t child = ::fork();
        if (child == 0) {
            // The child opens into a work folder of its own. With the parent's folder it would
            // overwrite the work files of the save still in progress. It ends with _exit so that
            // the copied test program does not go on to run the parent's remaining tests and
            // clean-up.
            App().WorkDir = otherWork.string() + "/";
            std::string message;
            ::_exit(ReadBukkenFile(path, list_, message) ? 0 : 1);
        }
        ::waitpid(child, &status, 0);
    });
    const bool saved = WriteBukkenFile(path, list_);
    // The hook stays set until it is replaced and refers to locals of this test, so it is taken
    // off before anything else can save.
    SetSaveHeldHook(nullptr);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(filesDuring, 2u);  // the project file and the temporary
    // The rename had not happened when the child read the project, so it must get the complete
    // earlier version and no mixture of the two.
    EXPECT_EQ(ReadFile(otherWork / "TATEMONO.WK$"), PadByteLengthBytes("old", 260));
    EXPECT_NE(ReadFile(path).find("TATEMONO.WK$\r\n000001new\r\n"), std::string::npos);
    EXPECT_EQ(ProjectFolder(), std::set<std::string>{"p.vrk"});

    // A save killed while it held its temporary: nobody holds it any more,
    // and the next open removes it.
    const pid_t saver = ::fork();
    if (saver == 0) {
        // SIGKILL gives the process no chance to tidy up, so its temporary stays on disk. Should
        // the hook not run, the child would reach _exit(0) and the WIFSIGNALED check below would
        // fail. The hook is set in the child's memory and does not affect the parent.
        SetSaveHeldHook([] { ::kill(::getpid(), SIGKILL); });
        WriteBukkenFile(path, list_);
        ::_exit(0);
    }
    ::waitpid(saver, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ProjectFolder().size(), 2u);
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(ProjectFolder(), std::set<std::string>{"p.vrk"});
    EXPECT_EQ(ReadFile(Work("TATEMONO.WK$")), PadByteLengthBytes("new", 260));
}

TEST_F(ProjectContainer, LargeRawFileRoundTrips)
{
    WriteHeader(ExampleHeader());
    std::string raw(2500000, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char& c : raw) c = static_cast<char>(random());
    WriteFile(Work("SYSTEMZU.WK3"), raw);
    const std::string path = Project("raw.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    const std::string data = ReadFile(path);
    // The section starts at 261, after the 256-byte header and its 5-byte separator. Its first two
    // lines take 12 + 2 + 7 + 2 = 23 bytes.
    EXPECT_EQ(data.substr(261, 23), "SYSTEMZU.WK3\r\n2500000\r\n");
    // After the raw bytes come a CR LF of 2 bytes and the terminator line of 3.
    EXPECT_EQ(data.size(), 261 + 23 + raw.size() + 2 + 3);

    ClearWork();
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(ReadFile(Work("SYSTEMZU.WK3")), raw);
}

TEST_F(ProjectContainer, HeaderAloneIsANewProject)
{
    const std::string path = Project("new.vrk");
    // Ends straight after the 256 header bytes. The separator is not required when nothing
    // follows, while a header followed by a section without one is refused as damaged in a later
    // test.
    WriteFile(path, std::string(RecordImage(ExampleHeader())));
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(WorkFiles(), std::set<std::string>{kHeaderWorkFile});
}

TEST_F(ProjectContainer, UnknownSectionsArePassedOverAndRecordsGoToTheirOwnNumber)
{
    std::string data = std::string(RecordImage(ExampleHeader())) + "\r\n\x0C\r\n";
    data += "FUTURE.WK$\r\n000001abc\r\n\x0C\r\n";
    // The lines are out of order on purpose. Each record is placed by its number, 3 at byte 100
    // and 1 at byte 0, and record 2, which has no line, is filled with blanks.
    data += "KEITOU.WK1\r\n000003ccc\r\n000001aaa\r\n\x0C\r\n";
    const std::string path = Project("p.vrk");
    WriteFile(path, data);
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(WorkFiles(), (std::set<std::string>{kHeaderWorkFile, "KEITOU.WK1"}));
    EXPECT_EQ(ReadFile(Work("KEITOU.WK1")),
              PadByteLengthBytes("aaa", 50) + std::string(50, ' ') + PadByteLengthBytes("ccc", 50));
}

TEST_F(ProjectContainer, SavingAnOlderSiblingsProjectWritesThisSystemsMagic)
{
    BukkenHeaderRecord header = ExampleHeader();
    header.Magic.SetText("XolWIN BF");
    WriteHeader(header);
    const std::string path = Project("old.vrk");
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    EXPECT_EQ(ReadFile(path).substr(0, 10), "Vrk BFile ");
    // Only the first 10 bytes, the magic, may differ from the header work file; the other 246 are
    // copied unchanged.
    EXPECT_EQ(ReadFile(path).substr(10, 246), std::string(RecordImage(header)).substr(10));
    // The new magic goes into the packed file alone. The header work file keeps the one it had.
    EXPECT_EQ(ReadFile(Work(kHeaderWorkFile)).substr(0, 10), "XolWIN BF ");
}

TEST_F(ProjectContainer, AFullProjectPacksUnpacksAndPacksToTheSameBytes)
{
    WriteHeader(ExampleHeader());
    std::mt19937 random(11);
    // The files the open judges field by field (the design's, the
    // coefficients) get figures and blanks, their fillers blank.
    auto text = [&](int length, bool figures) {
        std::string s;
        while (static_cast<int>(s.size()) < length) {
            switch (random() % (figures ? 2 : 4)) {
            case 0: s += ' '; break;
            case 1: s += static_cast<char>('0' + random() % 10); break;
            case 2: s += Sjis("漢"); break;
            default: s += static_cast<char>('A' + random() % 26); break;
            }
        }
        // The last character added may be a two-byte one that runs a byte over the length. Cutting
        // it leaves half a character at the end, which must come back byte for byte like the rest.
        return s.substr(0, length);
    };
    for (const auto& entry : list_) {
        // A record of what a run read of the master comes back only whole, as its run wrote it.
        if (entry.FileName.rfind("MREAD", 0) == 0) {
            // The stage is the digit at index 5 of the name: MREAD3.WK$ gives 3.
            WriteFile(Work(entry.FileName), MasterReadsText(entry.FileName[5] - '0', {}));
            continue;
        }
        if (entry.RecLen == 0) {
            std::string raw(1000 + random() % 5000, '\0');
            for (char& c : raw) c = static_cast<char>(random());
            WriteFile(Work(entry.FileName), raw);
            continue;
        }
        // The starting value matters when the name is not recognised: the comparisons with
        // CalcKeis and EnergyRy below are then false, and the file is filled as an ordinary one.
        WorkFile kind = WorkFile::Header;
        int plan = 0;
        const bool known = WorkFileOfPath(Work(entry.FileName), kind, plan);
        const bool judged = known && (IsDesignFile(kind) || kind == WorkFile::CalcKeis);
        // The running cost's conditions and tariff copy: one record each, or
        // the copy's lists without gaps, every figure a number.
        const bool costs = known && (kind == WorkFile::CostJyo || kind == WorkFile::CostJyoP || kind == WorkFile::EnergyRy);
        std::vector<std::pair<int, std::string>> records;
        // Stays within the file's own record limit, because a save refuses a file with records
        // beyond it and the whole test would stop there.
        const int count = std::min(MaxWorkFileRecord(entry), kind == WorkFile::CalcKeis ? 7
                                                             : costs && kind != WorkFile::EnergyRy ? 1
                                                                                                   : 40);
        for (int n = 1; n <= count; ++n)
            if (costs)
                records.push_back({n, std::string(std::size_t(entry.RecLen), '0')});
            else if (random() % 5 != 0) {  // leaves blank gaps
                std::string record = text(entry.RecLen, judged);
                if (const RecordValues* layout = judged ? LayoutOfRecord(kind, n) : nullptr)
                    for (const FieldValues& f : layout->Fields)
                        if (f.What == Holds::Blank) record.replace(f.At, f.Width, f.Width, ' ');
                records.push_back({n, record});
            }
        WriteRecords(entry.FileName, entry.RecLen, records);
    }
    std::map<std::string, std::string> before;
    for (const auto& name : WorkFiles()) before[name] = ReadFile(Work(name));

    const std::string first = Project("a.vrk"), second = Project("b.vrk");
    ASSERT_TRUE(WriteBukkenFile(first, list_));
    ClearWork();
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(first, list_, message));
    for (const auto& [name, bytes] : before) {
        std::string back = ReadFile(Work(name));
        // Trailing blank records are not restored (they read as blank
        // anyway), but those of a file written a group at a time, which
        // ends where its group ends.
        std::string trimmed = bytes;
        auto entry = std::find_if(list_.begin(), list_.end(), [&](const WorkFileEntry& e) { return e.FileName == name; });
        if (entry != list_.end() && entry->RecLen > 0) {
            const std::size_t length = static_cast<std::size_t>(entry->RecLen);
            // Drops blank records from the end, one at a time. With length 50 and a blank third
            // record, 150 bytes are searched from byte 100, nothing but spaces is found, and 100
            // bytes remain. The size check comes first so the subtraction cannot wrap around, and
            // it ends the loop when the file was all blank.
            while (trimmed.size() >= length && trimmed.find_first_not_of(' ', trimmed.size() - length) == std::string::npos)
                trimmed.resize(trimmed.size() - length);
            WorkFile kind;
            int plan = 0;
            if (WorkFileOfPath(Work(name), kind, plan))
                trimmed.resize(std::size_t(WrittenExtent(kind, int32_t(trimmed.size() / length))) * length, ' ');
        }
        EXPECT_EQ(back, trimmed) << name;
    }
    ASSERT_TRUE(WriteBukkenFile(second, list_));
    // The unpacked files may be shorter than the ones first packed, since trailing blank records
    // were dropped. Packing them again must still give the same project file.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
}

TEST_F(ProjectContainer, DamagedProjectFilesAreRefusedAndLeaveNothingBehind)
{
    const std::string header = std::string(RecordImage(ExampleHeader()));
    // The truncated cases count on the length of the last section, 25 bytes. Cutting 20 leaves
    // just "SYSTE", a name broken off in the middle; cutting 3 removes exactly the terminator
    // line.
    const std::string good = header + "\r\n\x0C\r\n" + "TATEMONO.WK$\r\n000001abc\r\n\x0C\r\n" +
                             "SYSTEMZU.WK1\r\n3\r\nxyz\r\n\x0C\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool reported;  // false: refused silently as not a project file
    };
    const Case cases[] = {
        {"truncated in a section", good.substr(0, good.size() - 20), true},
        {"truncated before the terminator", good.substr(0, good.size() - 3), true},
        {"no separator", header + "TATEMONO.WK$\r\n\x0C\r\n", true},
        {"record number 999999", header + "\r\n\x0C\r\nKEITOU.WK1\r\n999999abc\r\n\x0C\r\n", true},
        {"record number 0", header + "\r\n\x0C\r\nKEITOU.WK1\r\n000000abc\r\n\x0C\r\n", true},
        {"malformed record line", header + "\r\n\x0C\r\nKEITOU.WK1\r\n12ab56abc\r\n\x0C\r\n", true},
        {"raw length past the end", header + "\r\n\x0C\r\nSYSTEMZU.WK1\r\n99999999\r\nxyz\r\n\x0C\r\n", true},
        {"raw length not a number", header + "\r\n\x0C\r\nSYSTEMZU.WK1\r\n-3\r\nxyz\r\n\x0C\r\n", true},
        {"section named ../x", header + "\r\n\x0C\r\n../x\r\n000001abc\r\n\x0C\r\n", true},
        {"section named with a folder", header + "\r\n\x0C\r\n/tmp/x\r\n3\r\nabc\r\n\x0C\r\n", true},
        {"not a project file", std::string(600, 'Q'), false},
        {"shorter than a header", header.substr(0, 100), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Project("damaged.vrk");
        WriteFile(path, c.bytes);
        // Boxes pile up over the cases, so the count before the call is the index of the box this
        // case shows.
        const std::size_t first = messages_.Boxes();
        // An answer is queued just for the cases that show a box. Otherwise it would be left over
        // for the next case.
        if (c.reported) messages_.AnswerMsgBox("", vb::vbCancel);
        std::string message = "stale";
        EXPECT_FALSE(ReadBukkenFile(path, list_, message));
        EXPECT_EQ(message, "");
        // Several cases break after a good header, and the truncated ones after a complete
        // TATEMONO section too. Even so, none of what could be read may stay in the work folder.
        EXPECT_TRUE(WorkFiles().empty());
        EXPECT_EQ(ProjectFolder(), std::set<std::string>{"damaged.vrk"});
        // This is where the section named ../x would land if its name were simply joined to the
        // work folder.
        EXPECT_FALSE(fs::exists(root_ / "x"));
        EXPECT_EQ(ReadFile(path), c.bytes);
        EXPECT_EQ(messages_.BusyDepth(), 0);
        if (c.reported) {
            ASSERT_EQ(messages_.Boxes(), first + 1);
            EXPECT_EQ(messages_.Box(first).title, "damaged.vrkの読込");
            // The second button is Cancel, so pressing Enter gives up rather than retrying.
            EXPECT_EQ(messages_.Box(first).style, vb::vbRetryCancel + vb::vbExclamation + vb::vbDefaultButton2);
            EXPECT_NE(messages_.Box(first).prompt.find("ファイルが壊れています。"), std::string::npos);
            // The busy pointer has to be off while the box waits for the user, not just once the
            // call returns.
            EXPECT_EQ(messages_.busyAtBox.at(first), 0);
        } else {
            EXPECT_EQ(messages_.Boxes(), first);
        }
    }
}

TEST_F(ProjectContainer, RetryReadsTheProjectFileAfresh)
{
    const std::string header = std::string(RecordImage(ExampleHeader()));
    const std::string path = Project("p.vrk");
    WriteFile(path, header + "\r\n\x0C\r\nKEITOU.WK1\r\n000001abc\r\n");  // cut before its terminator
    // The action runs while the box is up, before Retry is returned. The open succeeds only if the
    // retry reads the file from disk again instead of using the bytes it already had.
    messages_.WhileNextBox([&] { WriteFile(path, header + "\r\n\x0C\r\nKEITOU.WK1\r\n000001abc\r\n\x0C\r\n"); });
    messages_.AnswerMsgBox("ファイルが壊れています。", vb::vbRetry);
    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(messages_.Boxes(), 1u);
    EXPECT_EQ(ReadFile(Work("KEITOU.WK1")), PadByteLengthBytes("abc", 50));
    EXPECT_EQ(messages_.BusyDepth(), 0);
}

TEST_F(ProjectContainer, AFailedSaveLeavesTheEarlierProjectFileUntouched)
{
    const std::string path = Project("p.vrk");
    WriteFile(path, "earlier contents");
    // No header work file: the pack fails before anything is replaced.
    for (int answer : {vb::vbAbort, vb::vbIgnore}) {
        const std::size_t first = messages_.Boxes();
        messages_.AnswerMsgBox("", answer);
        // Ignore ends the save just as Abort does: it returns false after a single box and does
        // not carry on without the header.
        EXPECT_FALSE(WriteBukkenFile(path, list_));
        EXPECT_EQ(ReadFile(path), "earlier contents");
        EXPECT_EQ(ProjectFolder(), std::set<std::string>{"p.vrk"});
        ASSERT_EQ(messages_.Boxes(), first + 1);
        EXPECT_EQ(messages_.Box(first).title, "p.vrkの保存");
        // In an Abort, Retry, Ignore box the second button is Retry, which is therefore the
        // default here, unlike the open's box, where it is Cancel.
        EXPECT_EQ(messages_.Box(first).style, vb::vbAbortRetryIgnore + vb::vbExclamation + vb::vbDefaultButton2);
        EXPECT_EQ(messages_.Box(first).prompt, "ファイルが見つかりません。");
        EXPECT_EQ(messages_.busyAtBox.at(first), 0);
        EXPECT_EQ(messages_.StatusMessages().back().text, "");
    }

    // A project folder that is gone.
    WriteHeader(ExampleHeader());
    // The header work file is in place by now, so the missing folder is the one thing left to
    // report.
    messages_.AnswerMsgBox("パスが見つかりません。", vb::vbAbort);
    EXPECT_FALSE(WriteBukkenFile((root_ / "gone" / "p.vrk").string(), list_));

    // A record beyond its file's limit is refused too, rather than written in
    // a form that could not be read back.
    WriteRecords("TATEMONO.WK$", 260, {{1001, "x"}});
    messages_.AnswerMsgBox("「建物概要」 の記録が、この版の記録の数を超えています。", vb::vbAbort);
    EXPECT_FALSE(WriteBukkenFile(path, list_));
    EXPECT_EQ(ReadFile(path), "earlier contents");

    // Retry after the cause is gone writes the whole project.
    fs::remove(Work("TATEMONO.WK$"));
    // The header is removed once more to bring back the first failure. The action queued below
    // writes it while the box is up, so Retry finds the cause gone.
    fs::remove(Work(kHeaderWorkFile));
    const std::size_t first = messages_.Boxes();
    const std::size_t statusFrom = messages_.StatusMessages().size();
    messages_.WhileNextBox([&] { WriteHeader(ExampleHeader()); });
    messages_.AnswerMsgBox("ファイルが見つかりません。", vb::vbRetry);
    ASSERT_TRUE(WriteBukkenFile(path, list_));
    EXPECT_EQ(messages_.Boxes(), first + 1);
    // The header is the one work file left, so the project is its 256 bytes and the 5-byte
    // separator, with no sections.
    EXPECT_EQ(ReadFile(path), std::string(RecordImage(ExampleHeader())) + "\r\n\x0C\r\n");
    EXPECT_EQ(ProjectFolder(), std::set<std::string>{"p.vrk"});
    EXPECT_EQ(messages_.StatusMessages().at(statusFrom).text, "p.vrk を保存しています。");
    EXPECT_EQ(messages_.BusyDepth(), 0);
}

namespace {

// A save that cannot make its file names the file and the folder (a folder
// that takes no new file, one whose name would be too long there): the
// runtime's "パス名が無効です。" alone says neither. The earlier project file
// stays as it was.
TEST_F(ProjectContainer, ASaveThatCannotBeMadeNamesTheFileAndItsFolder)
{
    WriteHeader(ExampleHeader());
    WriteRecords("TATEMONO.WK$", 260, {{1, "building"}});
    const std::string path = Project("p.vrk");
    WriteFile(path, "earlier contents");
    // Saves to a target that cannot be written and expects exactly one box with the given text. It
    // also checks that p.vrk, which may be a different file from the target, is unchanged and
    // alone in its folder.
    auto saveFails = [&](const std::string& target, const std::string& text) {
        const std::size_t first = messages_.Boxes();
        messages_.AnswerMsgBox("", vb::vbAbort);
        EXPECT_FALSE(WriteBukkenFile(target, list_));
        ASSERT_EQ(messages_.Boxes(), first + 1);
        EXPECT_EQ(messages_.Box(first).prompt, text);
        EXPECT_EQ(ReadFile(path), "earlier contents");
        EXPECT_EQ(ProjectFolder(), std::set<std::string>{"p.vrk"}) << "no temporary left";
    };
    // The temporary beside a file of the longest name a folder allows.
    const std::string longest = Project(std::string(251, 'a') + ".vrk");
    // The name is 251 + 4 = 255 bytes, the usual limit for one name. The temporary adds a leading
    // dot, ".~" and six characters, which makes 264, so it cannot be created although the target's
    // own name would fit. Project("") gives the folder with its closing slash, as the message
    // shows it.
    saveFails(longest, "パス名が無効です。\r\n\r\nファイル: " + longest + "\r\nフォルダー: " + Project(""));
    if (::geteuid() != 0) {  // the superuser writes into any folder
        // Read and search rights stay, so the checks can still list the folder and read p.vrk;
        // without the write right no new file can be made in it.
        fs::permissions(root_ / "projects", fs::perms::owner_read | fs::perms::owner_exec);
        const std::string blocked = Project("new.vrk");
        saveFails(blocked, "パス名が無効です。\r\n\r\nファイル: " + blocked + "\r\nフォルダー: " + Project(""));
        // Write permission has to come back before TearDown, which could not delete the folder's
        // contents without it.
        fs::permissions(root_ / "projects", fs::perms::owner_all);
    }
}

TEST_F(ProjectContainer, OnlyARegularFileIsSavedOverOrOpened)
{
    WriteHeader(ExampleHeader());
    WriteRecords("TATEMONO.WK$", 260, {{1, "building"}});
    const std::string fifo = Project("pipe.vrk"), device = Project("null.vrk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A device node of its own in the test's folder where allowed, else the system's through a link.
    const bool ownDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // Making a device node usually takes special rights, so an ordinary user's run goes through
    // this link. The entry to-null.vrk is then a link to a link that ends at the device.
    if (!ownDevice) fs::create_symlink("/dev/null", device);
    fs::create_symlink(fifo, Project("to-pipe.vrk"));
    fs::create_symlink("null.vrk", Project("to-null.vrk"));
    // Uses lstat so that a link is looked at itself rather than what it points to. The pair of
    // file type and device number would change if a save had renamed a regular file over the pipe,
    // the device or the link.
    auto kind = [](const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return std::pair(st.st_mode & S_IFMT, st.st_rdev);
    };
    for (const std::string& path : {fifo, device, Project("to-pipe.vrk"), Project("to-null.vrk")}) {
        SCOPED_TRACE(path);
        const auto before = kind(path);
        const auto folder = ProjectFolder();
        const std::string work = ReadFile(Work("TATEMONO.WK$"));
        messages_.AnswerMsgBox(path + "\r\n\r\n通常のファイルではないため保存できません。", vb::vbAbort);
        EXPECT_FALSE(WriteBukkenFile(path, list_));
        EXPECT_EQ(kind(path), before) << "nothing replaced";
        EXPECT_EQ(ProjectFolder(), folder) << "no temporary left";
        EXPECT_EQ(ReadFile(Work("TATEMONO.WK$")), work);

        // No wait for a writer that never comes.
        messages_.AnswerMsgBox(path + "\r\n\r\n通常のファイルではないため開くことができません。", vb::vbCancel);
        std::string message;
        EXPECT_FALSE(ReadBukkenFile(path, list_, message));
        EXPECT_EQ(kind(path), before);
        // Writes the work files again, so the next path starts from the same project whatever the
        // refused open did to the work folder.
        WriteHeader(ExampleHeader());
        WriteRecords("TATEMONO.WK$", 260, {{1, "building"}});
    }
    if (!ownDevice) std::printf("no device node could be made here; /dev/null was reached through a link\n");
}

}  // namespace
