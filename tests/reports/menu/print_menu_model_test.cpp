// The print menu's model: the coupling of page and plan boxes, the run
// buttons, the report texts in the header and the settings, the choices of
// a run and the export folder.
#include "reports/menu/PrintMenuModel.h"

#include "base/cp932.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/profile.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// std::tm counts years from 1900 and months from 0, so Day(2006, 5, 9) holds 106, 4 and 9. The
// other fields stay zero, and the weekday is not worked out.
std::tm Day(int y, int m, int d)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    return t;
}

using Row = std::array<bool, 3>;

// Gathers the three plan boxes of a row so that one comparison checks them together.
Row PlanRow(const PrintMenuModel& m, int row)
{
    return {m.Plan(row, 0), m.Plan(row, 1), m.Plan(row, 2)};
}

TEST(PrintMenuModelTest, PageBoxesOfThePerPlanKindsTickTheEnabledPlanBoxesOfTheirRow)
{
    for (int row = 0; row < 3; ++row) {
        const int kind = PrintMenuModel::KindOfPlanRow(row);
        PrintMenuModel m;
        // Plan 2 does not exist, so its box is disabled and must stay unticked when the page box
        // ticks the row.
        m.SetPlanExists({true, false, true});
        m.SetPage(kind, true);
        EXPECT_EQ(PlanRow(m, row), (Row{true, false, true})) << kind;
        EXPECT_FALSE(m.PlanEnabled(row, 1));
        // The coupling stays within one row: the boxes of the other two rows must not move.
        for (int other = 0; other < 3; ++other)
            if (other != row) {
                EXPECT_EQ(PlanRow(m, other), (Row{false, false, false})) << kind;
            }
        m.SetPage(kind, false);
        EXPECT_EQ(PlanRow(m, row), (Row{false, false, false})) << kind;
    }
}

TEST(PrintMenuModelTest, PlanBoxesTickTheirPageBoxAndTheLastOneUntickedUnticksIt)
{
    PrintMenuModel m;
    m.SetPlanExists({true, true, true});
    // SetPlan returns true for a box it can tick. For disabled boxes the test without plans
    // expects false.
    EXPECT_TRUE(m.SetPlan(1, 2, true));
    EXPECT_TRUE(m.Page(7));
    // The page box follows without ticking the other plans of the row.
    EXPECT_EQ(PlanRow(m, 1), (Row{false, false, true}));
    // With plans 1 and 3 ticked, unticking plan 3 leaves the page box ticked. Only unticking plan
    // 1 as well empties the row and clears kind 7.
    m.SetPlan(1, 0, true);
    m.SetPlan(1, 2, false);
    EXPECT_TRUE(m.Page(7));
    m.SetPlan(1, 0, false);
    EXPECT_FALSE(m.Page(7));
    // Row 1 belongs to kind 7 alone, so the page boxes of the other per-plan kinds stay clear
    // throughout.
    EXPECT_FALSE(m.Page(5));
    EXPECT_FALSE(m.Page(9));
}

TEST(PrintMenuModelTest, WithoutPlansEveryPlanBoxStaysDisabledAndUnticked)
{
    PrintMenuModel m;
    m.SetPlanExists({false, false, false});
    m.AllSet();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(PlanRow(m, row), (Row{false, false, false}));
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(m.PlanEnabled(row, k));
            EXPECT_FALSE(m.SetPlan(row, k, true));
        }
    }
    // The kinds stay ticked: a run still calls their page classes.
    EXPECT_TRUE(m.Page(5) && m.Page(7) && m.Page(9));
    // The choices hold plans as the numbers 0 and 1, not as bools.
    EXPECT_EQ(m.Choices(Day(2026, 1, 1)).Plans[0], (std::array<int, 3>{0, 0, 0}));
}

TEST(PrintMenuModelTest, AllSetTicksEveryPageBoxAndEveryEnabledPlanBox)
{
    PrintMenuModel m;
    // The existing plans are set before AllSet, because AllSet ticks only the plan boxes that are
    // enabled at that moment.
    m.SetPlanExists({true, false, true});
    m.AllSet();
    for (int kind = 0; kind < 10; ++kind) EXPECT_TRUE(m.Page(kind)) << kind;
    for (int row = 0; row < 3; ++row) EXPECT_EQ(PlanRow(m, row), (Row{true, false, true})) << row;
    const PrintChoices c = m.Choices(Day(2026, 1, 1));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(c.Plans[std::size_t(row)], (std::array<int, 3>{1, 0, 1}));
}

TEST(PrintMenuModelTest, TheRunButtonsAreEnabledExactlyWhenSomePageBoxIsTicked)
{
    PrintMenuModel m;
    m.SetPlanExists({true, true, true});
    EXPECT_FALSE(m.RunEnabled());
    for (int kind = 0; kind < 10; ++kind) {
        m.SetPage(kind, true);
        EXPECT_TRUE(m.RunEnabled()) << kind;
        m.SetPage(kind, false);
        EXPECT_FALSE(m.RunEnabled()) << kind;
    }
    // A plan box alone is enough to enable the buttons, because it ticks its page box. Unticking
    // it clears the page box and disables them again.
    m.SetPlan(2, 1, true);
    EXPECT_TRUE(m.RunEnabled());
    m.SetPlan(2, 1, false);
    EXPECT_FALSE(m.RunEnabled());
}

TEST(PrintMenuModelTest, TheSystemDateShowsTodayAndTheEditedDateKeepsTheBoxes)
{
    PrintMenuModel m;
    m.DateTexts = {"1999", "12", "31"};
    // Entering the edited mode ignores the day passed in and leaves the texts alone.
    m.SetDateMode(1, Day(2006, 5, 9));
    EXPECT_TRUE(m.DateEnabled());
    EXPECT_EQ(m.DateTexts, (std::array<std::string, 3>{"1999", "12", "31"}));
    // The system mode overwrites the boxes, so 1999/12/31 is gone for good. Switching back to the
    // edited mode below keeps 2006/5/9 and does not take 2007/1/1.
    m.SetDateMode(0, Day(2006, 5, 9));
    EXPECT_FALSE(m.DateEnabled());
    EXPECT_EQ(m.DateTexts, (std::array<std::string, 3>{"2006", "5", "9"}));
    m.SetDateMode(1, Day(2007, 1, 1));
    EXPECT_EQ(m.DateTexts, (std::array<std::string, 3>{"2006", "5", "9"}));
}

TEST(PrintMenuModelTest, AnEditedDateMustNameADayOfTheCalendar)
{
    struct Case {
        std::array<std::string, 3> texts;
        // The index of the first box at fault, 0 for the year, 1 for the month and 2 for the day,
        // or -1 for a valid date.
        int bad;
    };
    // February 29 is accepted in 2000, which is divisible by 400, and refused in 1900, which is
    // divisible by 100 only. A day too large for its month is charged to the day box, so 2026/2/30
    // gives 2, while month 13 gives 1.
    const Case cases[] = {
        {{"2026", "3", "15"}, -1}, {{"2024", "2", "29"}, -1}, {{"2000", "2", "29"}, -1},
        {{"2026", "12", "31"}, -1}, {{"2026", "2", "30"}, 2},  {{"2025", "2", "29"}, 2},
        {{"1900", "2", "29"}, 2},   {{"2026", "4", "31"}, 2},  {{"2026", "4", "0"}, 2},
        {{"2026", "13", "1"}, 1},   {{"2026", "0", "1"}, 1},   {{"0", "1", "1"}, 0},
        {{"", "1", "1"}, 0},        {{"2026", "", "1"}, 1},    {{"2026", "1", ""}, 2},
    };
    for (const Case& c : cases) {
        PrintMenuModel m;
        m.SetDateMode(1, Day(2006, 5, 9));
        m.DateTexts = c.texts;
        EXPECT_EQ(m.BadDateBox(), c.bad) << c.texts[0] << "/" << c.texts[1] << "/" << c.texts[2];
        // Today's date is never refused, whatever the boxes held.
        m.SetDateMode(0, Day(2006, 5, 9));
        EXPECT_EQ(m.BadDateBox(), -1);
    }
}

class PrintMenuHeaderTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header("1111111").BukkenName("本社ビル");
    }

    // Reads the header work file back into a record and returns a copy of its image, so tests can
    // compare fields by byte position.
    std::string HeaderBytes()
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
        return std::string(RecordImage(h));
    }

    // Replaces the whole settings file. The temporary stream closes at the end of the statement,
    // so the text is on disk before a model reads it.
    void Ini(const std::string& text)
    {
        std::ofstream(App().IniFile) << text;
    }
};

TEST_F(PrintMenuHeaderTest, SavingWritesTheReportFieldsAloneAsTheModeSays)
{
    struct Case {
        int mode;
        std::string bytes;  // bytes 70 to 182
    };
    // Both texts are filled up to 40 bytes: 12 + 28 for the addressee and 9 + 31 for the author,
    // whose two trailing blanks count as text.
    const std::string pad40a = "ACME Trading" + std::string(28, ' ');
    const std::string pad40b = "T. Sato  " + std::string(31, ' ');
    // Three names of 8 bytes each. The leading blanks of the third are kept.
    const std::string names = "Plan A  " "B       " "  C     ";
    // The parts add up to 40 + 40 + 1 + 8 + 24 = 113 bytes. The date takes 4 + 2 + 2 bytes in mode
    // 1 and is 8 blanks in mode 0.
    const Case cases[] = {
        {0, pad40a + pad40b + "0" + std::string(8, ' ') + names},
        {1, pad40a + pad40b + "1" + "2006" + "5 " + "9 " + names},
    };
    for (const Case& c : cases) {
        // Read again for each case, since the save of the first case has already changed the file.
        const std::string before = HeaderBytes();
        PrintMenuModel m;
        m.Addressee = "ACME Trading";
        m.Author = "T. Sato  ";  // kept untrimmed
        // The mode comes before the texts because mode 0 fills the boxes with the day passed in.
        // With the texts set afterwards, the blank date expected in mode 0 can come only from the
        // mode, not from empty boxes.
        m.SetDateMode(c.mode, Day(2026, 12, 14));
        m.DateTexts = {"2006 ", "5", "9  "};
        m.PlanNames = {"Plan A", "B", "  C"};
        EXPECT_TRUE(m.SaveHeaderTexts());
        const std::string after = HeaderBytes();
        EXPECT_EQ(after.substr(70, 113), c.bytes) << c.mode;
        // Bytes 0 to 69 and those from 183 on lie outside the report fields, and a save must not
        // touch them.
        EXPECT_EQ(after.substr(0, 70), before.substr(0, 70)) << c.mode;
        EXPECT_EQ(after.substr(183), before.substr(183)) << c.mode;
    }
}

TEST_F(PrintMenuHeaderTest, TextsAreCutByWholeCharactersAndAnUnchangedSaveLeavesTheFileAlone)
{
    PrintMenuModel m;
    m.Addressee = std::string(39, 'x') + "株式会社";  // the full-width 株 would straddle byte 40
    m.PlanNames = {"標準案あいう", "比較案", "全電化"};  // 12 bytes into 8
    m.SaveHeaderTexts();
    BukkenHeaderRecord h;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
    // The character that does not fit is dropped whole, and a blank fills byte 40.
    EXPECT_EQ(h.Teisyutusaki.Bytes(), std::string(39, 'x') + " ");
    // The field holds Shift-JIS while the literal is converted from the source text. Four
    // characters of two bytes fill the 8 bytes exactly.
    EXPECT_EQ(h.PlanName[0].Bytes(), cp932::ToSjis("標準案あ"));

    PrintMenuModel again;
    // Loading first gives the model the texts the file already holds, so the save that follows has
    // nothing to change.
    again.LoadHeaderTexts(App().IniFile, Day(2026, 12, 14));
    // The write time shows whether the file was written at all, which equal bytes alone would not
    // tell.
    const auto time = std::filesystem::last_write_time(WorkPath(kHeaderWorkFile));
    const std::string bytes = HeaderBytes();
    EXPECT_FALSE(again.SaveHeaderTexts());
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath(kHeaderWorkFile)), time);
    EXPECT_EQ(HeaderBytes(), bytes);
}

TEST_F(PrintMenuHeaderTest, BlankHeaderTextsShowTheSettingsOrTheBuiltInPlanNames)
{
    // Forty half-width characters take one byte each in code page 932 but three each in UTF-8. A
    // limit counted in UTF-8 bytes would cut this text.
    const std::string katakana40 = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘ";
    Ini("[PrintMenu]\nPrintCompanyName=" + katakana40 + "\nPrintPlanName2=比較案\nPrintPlanName3=\n");
    PrintMenuModel m;
    m.LoadHeaderTexts(App().IniFile, Day(2006, 5, 9));
    EXPECT_EQ(m.Author, katakana40);
    // A missing key gives the built-in name; an empty one counts as the value.
    EXPECT_EQ(m.PlanNames, (std::array<std::string, 3>{"プラン１", "比較案", ""}));
    EXPECT_EQ(m.DateMode(), 0);
    EXPECT_EQ(m.DateTexts, (std::array<std::string, 3>{"2006", "5", "9"}));

    // Texts in the header win over the settings written above. The date fields are left blank on
    // purpose, with only the mode set.
    UpdateHeader([](BukkenHeaderRecord& h) {
        h.Sakuseisya.SetText("設計部");
        h.Teisyutusaki.SetText("施主様  ");
        h.PlanName[0].SetText("標準案");
        h.DateMode.SetText("1");
    });
    PrintMenuModel fromHeader;
    fromHeader.LoadHeaderTexts(App().IniFile, Day(2006, 5, 9));
    EXPECT_EQ(fromHeader.Author, "設計部");
    // The trailing blanks stored with the addressee are gone after loading.
    EXPECT_EQ(fromHeader.Addressee, "施主様");
    EXPECT_EQ(fromHeader.PlanNames[0], "標準案");
    // The edited date with blank fields: three empty boxes that can be edited.
    EXPECT_EQ(fromHeader.DateMode(), 1);
    EXPECT_TRUE(fromHeader.DateEnabled());
    EXPECT_EQ(fromHeader.DateTexts, (std::array<std::string, 3>{"", "", ""}));
}

TEST_F(PrintMenuHeaderTest, ClosingWritesTheAuthorAndThePlanNamesAsDefaults)
{
    // The comment line and the foreign section must come through the save unchanged.
    Ini("; kept\n[Main]\nBukkenDir=/tmp/\n");
    PrintMenuModel m;
    m.Author = "設計部  ";
    m.PlanNames = {"標準案", "", "全電化 "};
    m.SaveMenuSettings(App().IniFile);
    std::ifstream in(App().IniFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("; kept\n[Main]\nBukkenDir=/tmp/\n"), std::string::npos) << text;
    // Each text ends in a line feed, so a trailing blank left in a value would fail the search.
    // The empty second name must be written as a key without a value, not left out.
    for (const char* line : {"PrintCompanyName=設計部\n", "PrintPlanName1=標準案\n", "PrintPlanName2=\n",
                             "PrintPlanName3=全電化\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    // The header has no plan names, so these come from the settings. The second one must read back
    // as empty and not turn into a built-in name.
    PrintMenuModel reread;
    reread.LoadHeaderTexts(App().IniFile, Day(2006, 5, 9));
    EXPECT_EQ(reread.PlanNames, (std::array<std::string, 3>{"標準案", "", "全電化"}));
}

TEST_F(PrintMenuHeaderTest, TheChoicesOfARunCarryTheBoxesAndTexts)
{
    PrintMenuModel m;
    m.SetPlanExists({true, true, false});
    m.SetPage(0, true);
    // Kind 7 belongs to plan row 1, so this also ticks the two existing plans there and gives {1,
    // 1, 0}. Kind 0 ticks no plan box, and row 0 stays at zeros.
    m.SetPage(7, true);
    m.Percent = true;
    m.SetDateMode(1, Day(2026, 12, 14));
    m.DateTexts = {"2006", "4", "1"};
    m.Author = "a";
    m.Addressee = "b";
    const PrintChoices c = m.Choices(Day(2026, 12, 14));
    EXPECT_EQ(c.Kinds, (std::array<bool, 10>{true, false, false, false, false, false, false, true, false, false}));
    EXPECT_EQ(c.Plans[1], (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(c.Plans[0], (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(c.Percent);
    // The edited date is used, not the day given to Choices. A month or day of one digit is padded
    // with a blank to two places.
    EXPECT_EQ(ReportDateText(c), "2006/ 4/ 1");
    EXPECT_EQ(c.Author, "a");
    EXPECT_EQ(c.Addressee, "b");
}

TEST_F(PrintMenuHeaderTest, TheExportFolderIsMadeLevelByLevel)
{
    // None of the three levels exists yet, so a single call has to create the parents as well.
    const std::string deep = (Root() / "a" / "b" / "c").string();
    EXPECT_FALSE(FolderExists(deep));
    EXPECT_TRUE(MakeFolder(deep));
    EXPECT_TRUE(FolderExists(deep + "/"));
    EXPECT_TRUE(MakeFolder(deep + "/"));  // an existing folder is fine

    // A file where a level should be: no deeper level is tried.
    std::ofstream(Root() / "file") << "x";
    // A regular file cannot hold a folder, so the call reports failure and leaves nothing behind.
    EXPECT_FALSE(MakeFolder((Root() / "file" / "sub").string()));
    EXPECT_FALSE(std::filesystem::exists(Root() / "file" / "sub"));

    App().BukkenDir = Root().string() + "/";
    App().CurrentBukkenFile = (Root() / "本社ビル.vrk").string();
    // The folder is the project directory plus the file name without its extension, closed with a
    // slash.
    EXPECT_EQ(TextOutFolder(), Root().string() + "/本社ビル/");
}

}  // namespace
