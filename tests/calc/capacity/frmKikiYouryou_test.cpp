// The capacity windows "熱源機器容量" (F15) and "空調機能力" (F16) offscreen
// on the capacity engine's fixture project.
#include "base/FileErrorText.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"

#include "YouryouFixture.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QImage>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace {

using youryoutest::Row;

class KikiYouryouWindowTest : public youryoutest::YouryouFixture {};

TEST_F(KikiYouryouWindowTest, HeatSourcePageShowsEditsAndSavesOnClose)
{
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000},
             {.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    {
        frmNetugenYouryouSettei w;
        ShowWindow(&w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("熱源機器容量"));
        ASSERT_EQ(w.cmbList->count(), 1);
        EXPECT_EQ(w.cmbList->objectName(), QStringLiteral("cmbNetugen"));
        vaSpread* g = w.Grid();
        EXPECT_EQ(g->objectName(), QStringLiteral("ssNetugen"));
        ASSERT_EQ(g->MaxRows(), 3);
        EXPECT_EQ(g->GetText(2, 1), "冷凍機");
        EXPECT_EQ(g->GetText(2, 2), "  〃");
        EXPECT_EQ(g->GetText(2, 3), "建物合計");
        EXPECT_EQ(g->GetText(5, 3), "4");
        EXPECT_EQ(g->ComboCurSel(3, 1), 1);
        EXPECT_TRUE(g->LockedAt(4, 1));
        EXPECT_FALSE(g->LockedAt(5, 1));
        EXPECT_TRUE(g->LockedAt(3, 3));
        EXPECT_FALSE(w.Note()->isVisible());

        // "." and "-" do nothing; a count past 99 999 is refused whole at Enter.
        TypeIntoCell(g, 5, 1, QStringLiteral("3.-"));
        EXPECT_EQ(g->EditText(), "3");
        PressKey(g, Qt::Key_Escape);
        g->SetActiveCell(3, 1);
        TypeIntoCell(g, 5, 1, QStringLiteral("999999"));
        EXPECT_EQ(g->EditText(), "999999");
        PressKey(g, Qt::Key_Return);
        EXPECT_FALSE(g->EditMode());
        EXPECT_NE(g->GetText(5, 1), "999999");
        EXPECT_NE(g->GetText(5, 1), "99999");
        g->SetActiveCell(3, 1);
        TypeIntoCell(g, 5, 1, QStringLiteral("3"));
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(5, 1), "3");
        EXPECT_EQ(g->GetText(6, 1), "300.00");
        EXPECT_EQ(g->GetText(5, 3), "5");
        EXPECT_EQ(std::pair(g->ActiveCol(), g->ActiveRow()), std::pair(3, 2)) << "Enter moves to the next model";
        EXPECT_TRUE(CloseWindow(&w));
    }
    const std::string rec = ReadFile(WorkPath("NETUYOU.WK1")).substr(40, 40);
    EXPECT_EQ(rec.substr(14, 5), "    3");
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$"))[195], '0');
}

// A count typed key by key on the cell, as a user types: a refused first key
// refuses the digits typed on after it (".5" is not 5, "-3" not 3), with a
// word; a count written with its grouping comma is the number it shows.
TEST_F(KikiYouryouWindowTest, ACountTypedKeyByKeyIsTheNumberTypedOrKeepsTheOldOne)
{
    struct Case {
        const char* typed;
        const char* stored;  // the record's count field
        const char* word;    // part of the status line's word; empty: none
    } cases[] = {
        {".5", "    2", "整数で入力してください"},
        {"-3", "    2", "マイナス (-) は入力できません"},
        {"a5", "    2", "数字と桁区切りのコンマ (,) だけ"},
        {"1,000", " 1000", ""},
        {"1,00", "    2", "3桁ごと"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove(WorkPath("NETUYOU.WK1"));
        Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
        ScriptedPrompts prompts;
        {
            frmNetugenYouryouSettei w;
            ShowWindow(&w);
            vaSpread* g = w.Grid();
            ClickCell(g, 5, 1);
            TypeInto(g, QString::fromUtf8(c.typed));
            PressKey(g, Qt::Key_Return);
            if (*c.word) {
                ASSERT_FALSE(prompts.StatusMessages().empty());
                EXPECT_NE(prompts.StatusMessages().back().text.find(c.word), std::string::npos)
                    << prompts.StatusMessages().back().text;
            }
            EXPECT_TRUE(CloseWindow(&w));
        }
        EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK1")).substr(40 + 14, 5), c.stored);
    }
}

TEST_F(KikiYouryouWindowTest, AnUnusedSubSystemsPageKeepsItsHeadingsAndSaysWhy)
{
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
    frmNetugenYouryouSettei w;
    ShowWindow(&w);
    EXPECT_FALSE(w.Notice()->isVisible());
    w.optNetugen[1]->click();
    EXPECT_EQ(w.cmbList->count(), 0);
    vaSpread* g = w.Grid();
    EXPECT_EQ(g->MaxRows(), 0);
    EXPECT_EQ(g->GetText(3, 0), "冷却能力\r\n(定格)\r\n[kW]");
    EXPECT_TRUE(w.Notice()->isVisible());
    EXPECT_EQ(w.Notice()->text().toStdString(), kNoRoomUsesTheSystem);
    EXPECT_GE(w.Notice()->width(), QFontMetrics(w.Notice()->font()).horizontalAdvance(w.Notice()->text()));
    w.optNetugen[0]->click();
    EXPECT_FALSE(w.Notice()->isVisible());
    EXPECT_TRUE(CloseWindow(&w));
}

TEST_F(KikiYouryouWindowTest, AirHandlerQuestionForAQuantityOffTheDividedRooms)
{
    const int room = Room(3);
    Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    9",
             .cool = 31400},
            {.code = "020200", .kubun = 3, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    3"}});
    frmKuuchoukiNouryokuSettei w;
    ShowWindow(&w);
    ASSERT_EQ(w.cmbList->count(), 2);
    vaSpread* g = w.Grid();
    EXPECT_EQ(g->GetText(0, 0), "フロア");
    EXPECT_EQ(g->GetText(2, 0), "室名");
    EXPECT_EQ(g->GetRowItemData(1), 3);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("数量が分割室数の倍数ではありません。よろしいですか?\r\n\r\n数量: 9 → 10\r\n分割室数: 3", vb::vbNo);
    TypeIntoCell(g, 5, 1, QStringLiteral("10"));
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(5, 1), "9");
    // Moving down onto the total row stays put.
    g->SetActiveCell(3, 1);
    g->setFocus();
    PressKey(g, Qt::Key_Down);
    EXPECT_EQ(std::pair(g->ActiveCol(), g->ActiveRow()), std::pair(3, 1));
    // The second group is "0202": the note shows.
    w.cmbList->setCurrentIndex(1);
    emit w.cmbList->activated(1);
    ProcessEvents();
    EXPECT_TRUE(w.Note()->isVisible());
    EXPECT_EQ(w.Note()->text(), QStringLiteral("※ 表示されている負荷に潜熱は含まれていません。"));
}

TEST_F(KikiYouryouWindowTest, AFailedSaveOnCloseKeepsTheWindowUnlessClosingWithoutSaving)
{
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
    frmNetugenYouryouSettei w;
    ShowWindow(&w);
    vaSpread* g = w.Grid();
    TypeIntoCell(g, 5, 1, QStringLiteral("3"));
    PressKey(g, Qt::Key_Return);
    ASSERT_EQ(g->GetText(5, 1), "3");
    // The file is held where a folder stands in its way.
    std::filesystem::rename(WorkPath("NETUYOU.WK1"), WorkPath("held"));
    std::filesystem::create_directory(WorkPath("NETUYOU.WK1"));
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        prompts.AnswerMsgBox("保存せずに閉じますか?", vb::vbNo);
        EXPECT_FALSE(CloseWindow(&w));
    }
    EXPECT_EQ(g->GetText(5, 1), "3") << "the edit stays on screen";
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        prompts.AnswerMsgBox("保存せずに閉じますか?", vb::vbYes);
        EXPECT_TRUE(CloseWindow(&w));
    }
    std::filesystem::remove(WorkPath("NETUYOU.WK1"));
}

// What a newcomer met: a list naming groups with their codes, model cells
// cut short, a click refused after Enter, and a grid taking edits without
// the focus.
TEST_F(KikiYouryouWindowTest, WholeModelsNoCodesAClickAfterEnterAndReadOnlyWithoutTheFocus)
{
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000},
             {.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
    frmNetugenYouryouSettei w;
    ShowWindow(&w);
    ASSERT_EQ(w.cmbList->count(), 1);
    const QString group = w.cmbList->itemText(0);
    EXPECT_FALSE(group.isEmpty());
    EXPECT_EQ(group, group.trimmed());
    EXPECT_FALSE(group.contains(QStringLiteral("0002"))) << group.toStdString();

    vaSpread* g = w.Grid();
    // Every model entry fits its cell beside the arrow, in the grid's font.
    const QFontMetrics metrics(g->font());
    for (int r = 1; r <= 2; ++r) {
        const std::vector<std::string> models = g->ComboItems(3, r);
        ASSERT_GT(models.size(), 1u);
        for (const std::string& m : models) {
            const QString shown = QString::fromStdString(m).trimmed();
            EXPECT_LE(metrics.horizontalAdvance(shown) + 16 + 4, g->columnWidth(2)) << m;
        }
    }
    // Wide enough for its widened columns, not cut at the design width.
    int columns = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) columns += g->columnWidth(c);
    EXPECT_GE(g->width(), std::min(columns, g->parentWidget()->width() - 32));

    // Without the focus the grid takes no edit.
    w.cmbList->setFocus();
    ProcessEvents();
    EXPECT_EQ(g->OperationMode(), spread::OperationModeRead);
    g->setFocus();
    ProcessEvents();
    EXPECT_EQ(g->OperationMode(), spread::OperationModeNormal);

    // Enter in a quantity moves to the next row's model; a click then goes where it points.
    TypeIntoCell(g, 5, 1, QStringLiteral("3"));
    PressKey(g, Qt::Key_Return);
    ASSERT_EQ(std::pair(g->ActiveCol(), g->ActiveRow()), std::pair(3, 2));
    ClickCell(g, 5, 1);
    EXPECT_EQ(std::pair(g->ActiveCol(), g->ActiveRow()), std::pair(5, 1));
    // Enter on a model opens its list; a click afterwards still moves.
    g->SetActiveCell(3, 2);
    PressKey(g, Qt::Key_Return);
    ProcessEvents();
    if (QWidget* popup = OpenComboPopup(g)) popup->close();
    ClickCell(g, 5, 2);
    EXPECT_EQ(std::pair(g->ActiveCol(), g->ActiveRow()), std::pair(5, 2));
    EXPECT_TRUE(CloseWindow(&w));
}

}  // namespace

namespace {

TEST_F(KikiYouryouWindowTest, ADamagedAirHandlerFileIsNamedAndNeitherItNorTheStageIsWritten)
{
    const int room = Room(1);
    Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    2",
             .cool = 31400},
            {.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    3",
             .cool = 31400}});
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("1"); });
    const std::string whole = ReadFile(WorkPath("KUUYOU.WK1"));
    ASSERT_EQ(whole.size(), 80u);
    auto garble = [&](std::size_t at, const char* bytes) { return std::string(whole).replace(at, std::strlen(bytes), bytes); };
    const struct {
        const char* what;
        std::string bytes;
        bool edit;  // a quantity typed before the close
    } cases[] = {
        {"a model number garbled", garble(14, "x1"), false},
        {"a quantity garbled", garble(16, "  ?2 "), true},
        {"a load garbled", garble(40 + 21, "31#00"), true},
        {"cut inside the second row", whole.substr(0, 60), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(WorkPath("KUUYOU.WK1"), c.bytes);
        const std::string header = ReadFile(WorkPath("HEADER.WK$"));
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(WorkPath("KUUYOU.WK1") + "\r\n\r\nファイルが壊れているため", vb::vbOK);
        {
            frmKuuchoukiNouryokuSettei w;
            ShowWindow(&w);
            ASSERT_EQ(w.cmbList->count(), 1);
            if (c.edit) {
                TypeIntoCell(w.Grid(), 5, 1, QStringLiteral("4"));
                PressKey(w.Grid(), Qt::Key_Return);
            }
            EXPECT_TRUE(CloseWindow(&w));
        }
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << "told once";
        EXPECT_EQ(ReadFile(WorkPath("KUUYOU.WK1")), c.bytes);
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
        EXPECT_EQ(header[195], '1');
    }
}

// Whether the grid draws any red text in the cell.
bool RedInCell(vaSpread* g, int col, int row)
{
    const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
    const QImage image = g->viewport()->grab().toImage();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) return true;
        }
    return false;
}

// A heating capacity below its load shows in red on its row and on the
// building total; a row that covers, and a cooling cell, stay plain.
TEST_F(KikiYouryouWindowTest, AHeatingCapacityShortOfItsLoadIsMarked)
{
    Build().Floor(2, 2, 4).Keitou(1, 1, 1, 1, 1).Keitou(1, 2, 1, 1, 1);
    Netuyou({{.code = "000100", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 1", .cool = 90000, .heat = 150000},
             {.code = "000100", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 2", .cool = 90000, .heat = 160000}});
    frmNetugenYouryouSettei w;
    ShowWindow(&w);
    w.resize(1400, 800);  // every column in view
    ProcessEvents();
    vaSpread* g = w.Grid();
    ASSERT_EQ(g->MaxRows(), 3);
    // Row 1: 100 kW for 150 kW. Row 2 covers its 160 kW with 200 kW; the total
    // over the storeys, 100 + 3 × 200 = 700 kW for 150 + 3 × 160 = 630 kW, covers.
    EXPECT_EQ(g->GetText(8, 1), "100.00");
    EXPECT_TRUE(RedInCell(g, 8, 1));
    EXPECT_EQ(g->GetText(8, 2), "200.00");
    EXPECT_FALSE(RedInCell(g, 8, 2));
    EXPECT_FALSE(RedInCell(g, 6, 1));
    EXPECT_EQ(g->GetText(8, 3), "700.00");
    EXPECT_FALSE(RedInCell(g, 8, 3));

    // Row 2 without a model ("(なし)"): it and the building fall short.
    PickComboEntry(g, 3, 2, 0);
    EXPECT_EQ(g->GetText(8, 3), "100.00");
    EXPECT_TRUE(RedInCell(g, 8, 3));
    EXPECT_TRUE(CloseWindow(&w));
}

}  // namespace

namespace {

// Every shape of NETUYOU and KUUYOU that is not a whole file is named with
// its path, once, and nothing is written: neither the file nor the header's
// stage flag. A folder or a FIFO in the file's place is named the same way
// and never read; so is a row for a floor the plan lacks.
TEST_F(KikiYouryouWindowTest, EveryShapeOfADamagedCapacityFileIsNamedWithItsFile)
{
    KuucyouSystemRecord scheme;
    scheme.BunsankiCode.SetText("020400");
    Build().KuucyouSystem(1, 1, scheme);
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000},
             {.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
    const int room = Room(1);
    // The room on a distributed-unit system of the main, with its loads: the run gives it a row.
    Build().Keitou(1, 1, 1, 1, 2).RoomPlan(1, 1, room - 1, {1, 1}, 1);
    RoomLoads(1, room, {{{31400, 31400, 0, 0}, {0, 0, 0, 0}}});
    Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    2",
             .cool = 31400},
            {.code = "020300", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    1",
             .cool = 4000}});
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("1"); });
    for (const char* file : {"NETUYOU.WK1", "KUUYOU.WK1"}) {
        const bool f15 = std::string(file) == "NETUYOU.WK1";
        const std::string path = WorkPath(file);
        const std::string whole = ReadFile(path);
        // The first row's model number: "-1" in it.
        const std::size_t row1 = f15 ? 40 : 0, kikaku = f15 ? 12 : 14;
        std::string minusOne = whole;
        minusOne.replace(row1 + kikaku, 2, "-1");
        std::string floor19 = whole.substr(row1, 40);
        floor19.replace(8, 2, "19");
        const struct {
            const char* what;
            std::string bytes;
            int special;  // 1 a folder, 2 a FIFO in the file's place
        } cases[] = {
            {"empty", "", 0},
            {"all blanks", std::string(whole.size(), ' '), 0},
            {"doubled", whole + whole, 0},
            {"a -1 record", minusOne, 0},
            {"a folder in its place", "", 1},
            {"a FIFO in its place", "", 2},
            {"a row for a floor the plan lacks", whole + floor19, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.what);
            std::filesystem::remove(path);
            if (c.special == 1) std::filesystem::create_directory(path);
            else if (c.special == 2) ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            else WriteFile(path, c.bytes);
            const std::string header = ReadFile(WorkPath("HEADER.WK$"));
            ScriptedPrompts prompts;
            // A folder or FIFO in the file's place is named with its folder.
            prompts.AnswerMsgBox(c.special != 0 ? NotRegularFileText(path) + "そのあと「機器容量計算」から計算をやり直してください。" +
                                                      "\r\n\r\nこの画面で変更した内容は保存しません。"
                                                : path + "\r\n\r\n" + kYouryouUnreadable,
                                 vb::vbOK);
            {
                std::unique_ptr<frmKikiYouryou> w;
                if (f15) w = std::make_unique<frmNetugenYouryouSettei>();
                else w = std::make_unique<frmKuuchoukiNouryokuSettei>();
                ShowWindow(w.get());
                if (w->cmbList->count() > 0) {
                    TypeIntoCell(w->Grid(), 5, 1, QStringLiteral("4"));
                    PressKey(w->Grid(), Qt::Key_Return);
                }
                EXPECT_TRUE(CloseWindow(w.get()));
            }
            EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << "told once, naming the file";
            EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
            if (c.special == 0) {
                EXPECT_EQ(ReadFile(path), c.bytes);
            }
        }
        std::filesystem::remove(path);
        WriteFile(path, whole);
    }
}

// A plan whose capacity file is missing once the capacity run made it (as
// another build's save left a file that run wrote empty) is named when the
// plan is chosen, and nothing is written or made.
TEST_F(KikiYouryouWindowTest, APlansCapacityFileMissingOnceMadeIsNamedAndNothingIsMade)
{
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000},
             {.code = "000200", .kikaku = " 0", .suuryou = "    0", .cool = 150000}});
    Build().NetugenSystem(3, 1, Source("000100", "000100"));
    const std::string path = WorkPath("NETUYOU.WK3");
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(path + "\r\n\r\n" + kYouryouMissing, vb::vbOK);
    {
        frmNetugenYouryouSettei w;
        ShowWindow(&w);
        ASSERT_EQ(w.cmbPlan->count(), 2);
        w.cmbPlan->setCurrentIndex(1);
        emit w.cmbPlan->activated(1);
        ProcessEvents();
        EXPECT_EQ(w.cmbList->count(), 0);
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
}

// Both windows on a model the catalogue no longer lists: the cell says so,
// stepping through the pages, the cursor on the row and closing write nothing.
TEST_F(KikiYouryouWindowTest, AModelNoLongerListedIsShownAndALookWritesNothing)
{
    Netuyou({{.code = "000300", .kubun = 3, .kikaku = " 5", .suuryou = "    2", .cool = 150000, .heat = 90000},
             {.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000}});
    Kuuyou({{.code = "020300", .kubun = 3, .keitouId = 1, .kikaku = " 9", .suuryou = "    3", .cool = 15000,
             .heat = 9000},
            {.code = "020400", .kubun = 3, .keitouId = 1, .kikaku = " 1", .suuryou = "    1", .cool = 5000}});
    Build().Keitou(1, 0, 1, 1, 1);  // the system the rows serve
    Build().Header("1111111");
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {{"NETUYOU.WK1", "(一覧にない機種)"}, {"KUUYOU.WK1", "(一覧にない機種)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFile(WorkPath(c.file));
        const std::string header = ReadFile(WorkPath("HEADER.WK$"));
        {
            std::unique_ptr<frmKikiYouryou> w;
            if (std::string(c.file) == "NETUYOU.WK1")
                w = std::make_unique<frmNetugenYouryouSettei>();
            else
                w = std::make_unique<frmKuuchoukiNouryokuSettei>();
            ShowWindow(w.get());
            ASSERT_EQ(w->cmbList->count(), 2);
            vaSpread* g = w->Grid();
            EXPECT_EQ(g->GetText(3, 1), c.shown);
            EXPECT_TRUE(g->LockedAt(5, 1));
            g->setFocus();
            g->SetActiveCell(3, 1);
            PressKey(g, Qt::Key_Down);
            w->cmdArrow[3]->click();
            w->cmdArrow[2]->click();
            EXPECT_EQ(g->GetText(3, 1), c.shown);
            EXPECT_TRUE(CloseWindow(w.get()));
        }
        EXPECT_EQ(ReadFile(WorkPath(c.file)), bytes);
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
    }
}

}  // namespace

// A page opens with its names in view, however narrow the window was while
// the page was filled: the model cell the page starts on is no reason to
// scroll the system or room names away.
TEST_F(KikiYouryouWindowTest, APageOpensWithItsNamesInView)
{
    Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = Room(3), .kikaku = " 1", .suuryou = "    1",
             .cool = 31400}});
    frmKuuchoukiNouryokuSettei w;
    w.resize(300, 400);
    vaSpread* g = w.Grid();
    ShowWindow(&w);
    ASSERT_GT(g->MaxRows(), 0);
    EXPECT_EQ(std::pair(g->ActiveCol(), g->ActiveRow()), std::pair(3, 1));
    for (const QSize size : {QSize(300, 400), QSize(900, 600)}) {
        w.resize(size);
        ProcessEvents();
        EXPECT_EQ(g->horizontalScrollBar()->value(), 0) << size.width();
        EXPECT_LE(g->LeftCol(), 2) << "the names column first";
    }
    // The user's own scrolling stays.
    w.resize(300, 400);
    ProcessEvents();
    g->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = g->horizontalScrollBar()->value();
    EXPECT_GT(scrolled, 0);
    w.resize(320, 400);
    ProcessEvents();
    EXPECT_EQ(g->horizontalScrollBar()->value(), scrolled);
}
