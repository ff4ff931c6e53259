/*
 * Exercises the conversion of older project files to format 3.30.0001. Two plain tests call the
 * version check and the category renumbering directly. The fixture tests build old work files in a
 * temporary folder, pack them into one project file, empty the folder and open the file through
 * ReadBukkenFile, then compare the unpacked work files byte by byte. The header has to be written
 * before packing, because its bytes are copied into the packed file. All fixture tests share
 * App().WorkDir, which is redirected before each test and put back afterwards.
 */
#include "core/clsVersionUpBFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "tests/core/ActingPrompts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

const std::string kQuestion =
    "ファイルフォーマットが古いので最新バージョンにコンバートします。\r\nよろしいですか?\r\n\r\n"
    "(完全にコンバートできませんので、複写等のバックアップをしてから行ってください。)\r\n";

// Expected when the conversion starts at one of the 3.00 versions, even though such a file also
// passes through the later step that gives kNoticeB when started from 3.20.0001. The notices are
// therefore not added together.
const std::string kNoticeA =
    "コンバートを行ったため、次の項目の確認が必要です。\r\n\r\n"
    "・建物概要のガラス、外壁、内壁等の壁体\r\n  （コンバート困難のためクリアしました）\r\n\r\n"
    "・各計算の係数\r\n  （マスター値で初期化しました）";

// Expected for a file that starts at 3.20.0001. Unlike kNoticeA it asks for the walls to be set
// again instead of saying they were cleared, and it adds the energy charges.
const std::string kNoticeB =
    "コンバートを行ったため、次の項目の確認が必要です。\r\n\r\n"
    "・建物概要のガラス、外壁、内壁等の壁体\r\n  （再設定してください）\r\n\r\n"
    "・エネルギー料金\r\n  （マスター値で初期化しました）\r\n\r\n"
    "・各計算の係数\r\n  （マスター値で初期化しました）";

// Reads in binary so that offsets match the bytes on disk. A file that cannot be opened yields an
// empty string, not an error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next step opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes a fixed-length field or record: longer input is cut, shorter input is filled with blanks.
// Padded("OUT-W", 8) gives the name and three blanks. Lengths are bytes, not characters.
std::string Padded(const std::string& bytes, std::size_t length)
{
    std::string s = bytes.substr(0, length);
    s.resize(length, ' ');
    return s;
}

class VersionConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the string must be writable, and it
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "vrk-version-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "work");
        savedWorkDir_ = App().WorkDir;
        // The slash at the end is needed because file names are appended directly to WorkDir.
        App().WorkDir = (root_ / "work").string() + "/";
        InitWorkFileList(list_, 0);
    }
    void TearDown() override
    {
        // Work files are closed before their folder is deleted, and WorkDir is restored so that
        // later tests do not point at a removed folder.
        CloseAllWorkFiles();
        App().WorkDir = savedWorkDir_;
        fs::remove_all(root_);
    }

    fs::path Work(const std::string& name) const { return root_ / "work" / name; }

    // A project of the given version with every stage flag done.
    void WriteHeader(const std::string& version) const
    {
        BukkenHeaderRecord h;
        h.Magic.SetText("Vrk BFile");
        h.FileVersion.SetText(version);
        h.BukkenName.SetText("旧版の物件");
        // With all seven flags at "1", every flag a conversion resets stands out as "0" in
        // Flags().
        for (int i = 0; i < 7; ++i) h.StageFlag(i).SetText("1");
        WriteFile(Work(kHeaderWorkFile), std::string(RecordImage(h)));
    }
    // Reads the header from disk on each call, so it shows what a conversion has just written.
    BukkenHeaderRecord Header() const
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(Work(kHeaderWorkFile).string(), h);
        return h;
    }
    // Joins the flags in index order: in "0110000" flags 1 and 2 are still set, while 0 and 3 to 6
    // were reset.
    std::string Flags() const
    {
        const auto h = Header();
        std::string flags;
        for (int i = 0; i < 7; ++i) flags += h.StageFlag(i).Text();
        return flags;
    }
    // Packs the work files into a project file and empties WorkDir, as a file
    // written by an earlier release would reach the program: its header as
    // that release wrote it (this program saves its own version only).
    std::string PackAndClear() const
    {
        const std::string path = (root_ / "old.vrk").string();
        EXPECT_TRUE(WriteBukkenFile(path, list_));
        std::string file = ReadFile(path);
        // The header occupies the first 256 bytes. Its replacement must be equally long or all
        // following data would shift, and it must be read before the loop below deletes the work
        // file.
        file.replace(0, 256, ReadFile(Work(kHeaderWorkFile)));
        WriteFile(path, file);
        for (const auto& e : fs::directory_iterator(root_ / "work")) fs::remove(e.path());
        return path;
    }

    fs::path root_;
    std::string savedWorkDir_;
    WorkFileList list_;
    ActingPrompts messages_;
};

}  // namespace

TEST(VersionCheck, OnlyKnownVersionsAreAccepted)
{
    const clsVersionUpBFile v;
    struct Case {
        const char* version;
        bool accepted;
        bool asks;
    };
    // The accepted versions are a list, not a range: 3.00.0006 is refused although 3.00.0005 is
    // accepted. Blanks around a version do not matter, and the current version passes without a
    // question.
    const Case cases[] = {
        {"3.30.0001", true, false}, {"3.30.0001 ", true, false}, {" 3.30.0001 ", true, false},
        {"3.00.0002", true, true},  {"3.00.0005", true, true},   {"3.00.0010 ", true, true},
        {"3.20.0001", true, true},  {"3.30.0002", false, false}, {"3.40.0000", false, false},
        {"2.99.9999", false, false}, {"3.00.0001", false, false}, {"3.00.0006", false, false},
        {"3.10.0000", false, false}, {"", false, false},          {"3.2", false, false},
    };
    for (const auto& c : cases) {
        // The old text proves that the check overwrites the notice in every case, including
        // refusals.
        std::string notice = "stale";
        EXPECT_EQ(v.CheckVersion(c.version, notice), c.accepted) << c.version;
        EXPECT_EQ(notice, c.asks ? kQuestion : "") << c.version;
    }
}

TEST(VersionCheck, CategoryCodesOfTheNewNumbering)
{
    const clsVersionUpBFile v;
    // The third and fourth digits go up by one for groups 05 to 09, so 000512 becomes 000612 and
    // 000901 becomes 001001. Group 10 stays. In group 04 just 000401 moves, to 000500, while
    // 000400 and 000402 stay. Four digits are enough for the shift, three are not.
    const std::pair<const char*, const char*> cases[] = {
        {"000401", "000500"}, {" 000401 ", "000500"}, {"000512", "000612"}, {"000601", "000701"},
        {"000799", "000899"}, {"000801", "000901"}, {"000901", "001001"}, {"001001", "001001"},
        {"000400", "000400"}, {"000402", "000402"}, {"      ", "      "}, {"0005", "0006"},
        {"000", "000"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(v.ConvertBunruiCode(from), to) << from;
}

// Each known version runs the rest of the chain through the open of its project file.
TEST_F(VersionConversion, EveryOlderVersionReachesTheCurrentFormat)
{
    struct Case {
        const char* version;
        const char* flags;         // after the conversion, from "1111111"
        bool costConditionsGone;   // COSTJYOP of every plan
        bool tariffsGone;          // CALCKEIS.WK$ and ENERGYRY.WK$
        const std::string* notice;
    };
    const std::string none;
    // The older the start, the more is reset. Up to 3.00.0004 flag 1 is lost as well, and up to
    // 3.00.0009 the cost conditions of the plans are deleted. The current version passes through
    // with its files and flags untouched.
    const Case cases[] = {
        {"3.00.0002", "0010000", true, true, &kNoticeA}, {"3.00.0003", "0010000", true, true, &kNoticeA},
        {"3.00.0004", "0010000", true, true, &kNoticeA}, {"3.00.0005", "0110000", true, true, &kNoticeA},
        {"3.00.0007", "0110000", true, true, &kNoticeA}, {"3.00.0008", "0110000", true, true, &kNoticeA},
        {"3.00.0009", "0110000", true, true, &kNoticeA}, {"3.00.0010", "0110000", false, true, &kNoticeA},
        {"3.20.0001", "0110000", false, true, &kNoticeB}, {"3.30.0001", "1111111", false, false, &none},
        {" 3.00.0002", "0010000", true, true, &kNoticeA},  // accepted with a blank, so converted too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        WriteHeader(c.version);
        for (const char* name : {"CALCKEIS.WK$", "ENERGYRY.WK$", "COSTJYOP.WK1", "COSTJYOP.WK3", "SOUGOU.WK$"})
            WriteFile(Work(name), Padded("1", 300));
        // The running cost's conditions as its window writes them: the supplier and the method chosen.
        WriteFile(Work("COSTJYO.WK$"), Padded(Padded(" 1", 40) + " 1", 180));
        const std::string path = PackAndClear();

        std::string message;
        ASSERT_TRUE(ReadBukkenFile(path, list_, message));
        EXPECT_EQ(message, *c.notice);
        // The version field is ten characters wide, so the nine-character version comes back with
        // one blank.
        EXPECT_EQ(Header().FileVersion.Text(), "3.30.0001 ");
        // The name has five characters of three bytes each in UTF-8, hence 15; the rest of the
        // field is padding.
        EXPECT_EQ(Header().BukkenName.Text().substr(0, 15), "旧版の物件");
        EXPECT_EQ(Flags(), c.flags);
        EXPECT_EQ(fs::exists(Work("COSTJYOP.WK1")), !c.costConditionsGone);
        EXPECT_EQ(fs::exists(Work("COSTJYOP.WK3")), !c.costConditionsGone);
        EXPECT_EQ(fs::exists(Work("CALCKEIS.WK$")), !c.tariffsGone);
        EXPECT_EQ(fs::exists(Work("ENERGYRY.WK$")), !c.tariffsGone);
        // This file must survive every conversion, which shows that the deletions above are
        // selective.
        EXPECT_TRUE(fs::exists(Work("SOUGOU.WK$")));
        EXPECT_EQ(messages_.Boxes(), 0u);
        // The next case needs an empty folder, or files left by this one would be packed with it.
        CloseAllWorkFiles();
        for (const auto& e : fs::directory_iterator(root_ / "work")) fs::remove(e.path());
    }
}

TEST_F(VersionConversion, VersionsOutsideTheChainAreRefusedAndLeaveNothing)
{
    for (const char* version : {"3.00.0006", "3.10.0000", "3.30.0002"}) {
        WriteHeader(version);
        const std::string path = PackAndClear();
        std::string message = "stale";
        EXPECT_FALSE(ReadBukkenFile(path, list_, message)) << version;
        EXPECT_EQ(message, "");
        EXPECT_TRUE(fs::is_empty(root_ / "work"));
        EXPECT_EQ(messages_.Boxes(), 0u);
    }
    // Called on its own, a version without a step is left as it is.
    WriteHeader("3.10.0000");
    // Here the header lies unpacked in the work folder and VersionUp runs without the version
    // check, so an unknown version counts as success with nothing changed.
    std::string notice = "stale";
    EXPECT_TRUE(clsVersionUpBFile().VersionUp(notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Header().FileVersion.Text(), "3.10.0000 ");
    EXPECT_EQ(Flags(), "1111111");
}

TEST_F(VersionConversion, CategoryStepRenumbersCodesAndHeatSourceTypes)
{
    WriteHeader("3.00.0005");
    // Builds one 13-byte heat source: type in two bytes aligned right, energy, location, three
    // blanks, then the six-digit code.
    auto source = [](const char* type, const char* energy, const char* code) {
        NetugenSource s;
        s.NetugenSystemID.SetRightText(type);
        s.NetugenEnergyID.SetRightText(energy);
        s.Secchi.SecchiIchiID1.SetText("1");
        s.BunruiCode.SetText(code);
        return s;
    };
    NetugenSystemRecord main, sub;
    ClearRecord(main);
    ClearRecord(sub);
    main.Source[0] = source("3", "1", "000401");   // becomes type 7
    main.Source[1] = source("7", "2", "000512");   // type 7 moves to 8
    main.NetugenSystemKubunID.SetInt(4);
    sub.Source[0] = source("12", "1", "000901");   // 12 moves to 13
    sub.Source[1] = source("6", "3", "001001");    // unchanged
    {
        const int16_t f = OpenWorkFile(Work("SYSTEM.WK2").string(), false);
        PutNetugenSystemRec(f, 1, main);
        PutNetugenSystemRec(f, 2, sub);
        CloseWorkFile(f);
    }
    // NETUYOU record 1 holds storage figures, not a category; its rows start at 2.
    const std::string storage = Padded("000512000512", 40);
    // The category code follows a one-digit prefix in each 40-byte row, so 1000512 becomes
    // 1000612. The storage record carries similar digits on purpose and must come back unchanged.
    WriteFile(Work("NETUYOU.WK1"), storage + Padded("1000512", 40) + Padded("2000401", 40) + "20005");
    WriteFile(Work("RCCBLIST.WK3"), Padded("1000801 3", 816) + Padded("2000700", 816));
    const std::string path = PackAndClear();

    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    const std::string system = ReadFile(Work("SYSTEM.WK2"));
    // Each record is 50 bytes with its two sources at 0 and 13, so record 2 begins at 50. Type and
    // code are renumbered independently: energy and location stay as they were.
    EXPECT_EQ(system.substr(0, 26), " 711   000500" " 821   000612");
    EXPECT_EQ(system.substr(50, 26), "1311   001001" " 631   001001");
    EXPECT_EQ(system.substr(26, 2), " 4");
    // A partial last record is not a record: it is dropped by the pack.
    EXPECT_EQ(ReadFile(Work("NETUYOU.WK1")), storage + Padded("1000612", 40) + Padded("2000500", 40));
    EXPECT_EQ(ReadFile(Work("RCCBLIST.WK3")), Padded("1000901 3", 816) + Padded("2000800", 816));
}

TEST_F(VersionConversion, BuildingStepMovesTheOldLayoutAndCopiesSharedHeatSources)
{
    WriteHeader("3.00.0010");
    // Old building record: 78 bytes kept, three walls of (2, 8, 6), 16 bytes kept, 8 dropped.
    const std::string head = Padded(" 1Tokyo", 22) + Padded(" 3Office", 22) + " 5 1" + "  1200" + Padded(" 2RC", 22) + " 5";
    // These size checks guard the hand-made layouts; one miscounted blank would move every later
    // field.
    ASSERT_EQ(head.size(), 78u);
    const std::string walls = " 1" + Padded("ROOF-A", 8) + " 0.512" + " 2" + Padded("WALL-B", 8) + " 2.100" + " 3" +
                              Padded("SOIL-C", 8) + " 1.000";
    ASSERT_EQ(walls.size(), 48u);
    const std::string floors = "-1 5011111111110";
    const std::string building = head + walls + floors + "9" + "XXXXXXX";
    ASSERT_EQ(building.size(), 150u);
    // Old floor record.
    const std::string floor = " 1 1 5" "3.50" " 2" " 4" + Padded("OUT-W", 8) + " 3.120" " 5GLASS-1 " " 5.800" " 0.650" " 30 40 50 60" "Z" "2";
    ASSERT_EQ(floor.size(), 64u);
    WriteFile(Work("TATEMONO.WK$"), Padded(building, 260) + Padded(floor, 260) + Padded(" 2-1-1", 260));

    NetugenSystemRecord shared, apart;
    ClearRecord(shared);
    ClearRecord(apart);
    // Both sources of this record have type 2 but different codes. The conversion is expected to
    // overwrite the second with a copy of the first, whereas the record with types 1 and 3 stays
    // as it is.
    shared.Source[0].NetugenSystemID.SetInt(2);
    shared.Source[0].BunruiCode.SetText("000201");
    shared.Source[1].NetugenSystemID.SetRightText(" 2");
    shared.Source[1].BunruiCode.SetText("000202");
    apart.Source[0].NetugenSystemID.SetInt(1);
    apart.Source[1].NetugenSystemID.SetInt(3);
    apart.Source[1].BunruiCode.SetText("000301");
    {
        const int16_t f = OpenWorkFile(Work("SYSTEM.WK1").string(), false);
        PutNetugenSystemRec(f, 1, shared);
        PutNetugenSystemRec(f, 2, apart);
        CloseWorkFile(f);
        const int16_t g = OpenWorkFile(Work("SYSTEM.WK3").string(), false);
        PutNetugenSystemRec(g, 1, apart);  // record 2 blank: stays absent
        CloseWorkFile(g);
    }
    WriteFile(Work("CALCKEIS.WK$"), Padded("1", 270));
    const std::string path = PackAndClear();

    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(message, kNoticeA);

    const std::string tatemono = ReadFile(Work("TATEMONO.WK$"));
    ASSERT_EQ(tatemono.size(), 3 * 260u);
    const std::string blankWall(18, ' ');
    // Each wall grows from 16 to 18 bytes: its number and name are blanked and the value widens
    // from six to seven characters. Three blank walls are inserted before the soil wall, which
    // moves from third to sixth place.
    std::string expected = head + floors;  // 0-77 and 78-93
    expected += std::string(11, ' ') + "  0.512";  // roof
    expected += std::string(11, ' ') + "  2.100";  // inner wall
    expected += blankWall + blankWall + blankWall;
    expected += std::string(11, ' ') + "  1.000";  // soil
    EXPECT_EQ(tatemono.substr(0, 260), Padded(expected, 260));

    // The height 3.50 is written twice, wall and glass keep just their values, the last byte "2"
    // moves ahead of the four numbers, and the "Z" is dropped.
    std::string floorRow = " 1 1 5" "3.50" "3.50" " 2";
    floorRow += std::string(11, ' ') + "  3.120";  // outer wall
    floorRow += std::string(11, ' ') + "  5.800";  // glass
    floorRow += std::string(50, ' ') + "  0.650" + "2" + " 30 40 50 60";
    EXPECT_EQ(tatemono.substr(260, 260), Padded(floorRow, 260));
    // A row with only its head keeps it; everything else of it is blank.
    EXPECT_EQ(tatemono.substr(520, 260), Padded(" 2-1-1", 260));

    const std::string system = ReadFile(Work("SYSTEM.WK1"));
    EXPECT_EQ(system.substr(13, 13), system.substr(0, 13));
    EXPECT_EQ(system.substr(0, 13), " 2     000201");
    EXPECT_EQ(system.substr(50, 50), std::string(RecordImage(apart)));
    EXPECT_EQ(ReadFile(Work("SYSTEM.WK3")), std::string(RecordImage(apart)));
    EXPECT_FALSE(fs::exists(Work("CALCKEIS.WK$")));
    EXPECT_EQ(Flags(), "0110000");  // flag 0 by this step, 3 to 6 by the next
}

// A conversion that fails part-way is never resumed on half-converted files.
TEST_F(VersionConversion, AFailedConversionIsRetriedFromTheProjectFile)
{
    WriteHeader("3.00.0010");
    WriteFile(Work("TATEMONO.WK$"), Padded("", 260) + Padded(" 1 1 53.50 2", 260));
    // Packed before the blocking folder is created, since PackAndClear cannot remove a folder that
    // has contents.
    const std::string path = PackAndClear();
    // A folder where the step to 3.20.0001 deletes CALCKEIS.WK$ makes that delete
    // fail after the building record was converted and before the version moved on;
    // converting the converted record again would shift its fields.
    fs::create_directories(Work("CALCKEIS.WK$") / "inside");
    // The obstacle disappears while the error box is open, so the retry can succeed. Both this
    // action and the answer must be registered before the file is opened.
    messages_.WhileNextBox([&] { fs::remove_all(Work("CALCKEIS.WK$")); });
    messages_.AnswerMsgBox("", vb::vbRetry);

    std::string message;
    ASSERT_TRUE(ReadBukkenFile(path, list_, message));
    ASSERT_EQ(messages_.Boxes(), 1u);
    EXPECT_EQ(messages_.Box(0).title, "old.vrkの読込");
    EXPECT_EQ(message, kNoticeA);
    // One inserted 3.50 means a single pass: the retry began again from the packed record, not
    // from the converted one.
    EXPECT_EQ(ReadFile(Work("TATEMONO.WK$")).substr(260), Padded(" 1 1 53.503.50 2", 260));  // converted once
    EXPECT_EQ(Header().FileVersion.Text(), "3.30.0001 ");

    // Cancel instead leaves no work files.
    for (const auto& e : fs::directory_iterator(root_ / "work")) fs::remove_all(e.path());
    fs::create_directories(Work("CALCKEIS.WK$") / "inside");
    // The folder is removed here too, so that the final check for an empty work folder concerns
    // what the cancelled open left behind.
    messages_.WhileNextBox([&] { fs::remove_all(Work("CALCKEIS.WK$")); });
    messages_.AnswerMsgBox("", vb::vbCancel);
    EXPECT_FALSE(ReadBukkenFile(path, list_, message));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(fs::is_empty(root_ / "work"));
}
