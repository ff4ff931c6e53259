// The four tariff windows on the offscreen platform: what they show, how the
// user moves and types in them, a copy held by another program, and a whole
// session of the maintenance program whose edits, and nothing else, reach
// the master.
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/tariffs/frmMasterEnergyAbura.h"
#include "master/tariffs/frmMasterEnergyDenki.h"
#include "master/tariffs/frmMasterEnergyGasu.h"
#include "master/tariffs/frmMasterEnergyYousui.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using vrkm::frmMasterEnergyAbura;
using vrkm::frmMasterEnergyDenki;
using vrkm::frmMasterEnergyGasu;
using vrkm::frmMasterEnergyYousui;
using vrkm::YousuiModel;

namespace {

std::string Text(const QString& text)
{
    return text.toStdString();
}

// A picture of the window when VRK_SHOT_DIR names a folder (run by hand under Xvfb).
void Shot(QWidget* window, const char* name)
{
    if (const char* dir = std::getenv("VRK_SHOT_DIR")) {
        ProcessEvents();
        window->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

// Types into a box and leaves it with Enter, as the user does.
void TypeIntoBox(QLineEdit* box, const QString& text)
{
    box->setFocus();
    ProcessEvents();
    box->selectAll();
    TypeInto(box, text);
    PressKey(box, Qt::Key_Return);
    ProcessEvents();
}

class TariffWindowTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(folder.Master(), folder.Copy()); }

    template <typename Editor>
    std::unique_ptr<Editor> Open()
    {
        auto editor = std::make_unique<Editor>();
        EXPECT_TRUE(editor->LoadEditor());
        editor->resize(1400, 900);
        ShowWindow(editor.get());
        return editor;
    }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

}  // namespace

TEST_F(TariffWindowTest, ElectricityBoxesModesAndAHeldCopy)
{
    auto editor = Open<frmMasterEnergyDenki>();
    vaSpread* s = editor->SupplierGrid();
    vaSpread* b = editor->BandGrid();
    for (int col = 2; col <= 9; ++col) EXPECT_TRUE(s->ColHidden(col)) << col;
    EXPECT_EQ(Text(editor->Box(0)->text()), "7");
    EXPECT_EQ(Text(editor->SeasonLabel(0)->text()), "夏季");
    EXPECT_TRUE(editor->Box(2)->isVisible());
    EXPECT_EQ(b->GetText(4, 1), "18.50");

    // Summer changed to 7 to 8: the other season follows.
    TypeIntoBox(editor->Box(1), "8");
    EXPECT_EQ(Text(editor->Box(2)->text()), "9");
    EXPECT_EQ(s->GetText(3, 1), "8");
    // 13 cannot be typed into a month box: refused whole, the 8 stays (never 1).
    TypeIntoBox(editor->Box(1), "13");
    EXPECT_EQ(Text(editor->Box(1)->text()), "8");
    TypeIntoBox(editor->Box(1), "1");
    EXPECT_EQ(Text(editor->Box(1)->text()), "1");
    EXPECT_EQ(Text(editor->Box(2)->text()), "2");

    ClickCell(s, 1, 2);  // the whole-year supplier
    EXPECT_EQ(Text(editor->SeasonLabel(0)->text()), "通年");
    EXPECT_FALSE(editor->Box(2)->isVisible());
    EXPECT_TRUE(b->LockedAt(5, 1));
    EXPECT_EQ(b->GetText(5, 1), "－     ");
    TypeIntoCell(b, 3, 1, "2000");
    PressKey(b, Qt::Key_Return);
    EXPECT_EQ(b->GetText(3, 1), "2,000");

    // Another program holds the copy: the bands cannot be stored, so the
    // selection stays with its edits.
    {
        DatabaseHeldElsewhere vrk(folder.Copy(), true, false);
        ASSERT_TRUE(vrk.Holding());
        prompts.AnswerMsgBox("電気料金の保存でエラーが発生しました。", vb::vbOK);
        ClickCell(s, 1, 1);
        EXPECT_EQ(s->ActiveRow(), 2);
        EXPECT_EQ(b->GetText(3, 1), "2,000");
    }
    ClickCell(s, 1, 1);
    EXPECT_EQ(s->ActiveRow(), 1);
    EXPECT_EQ(Text(editor->SeasonLabel(0)->text()), "夏季");
    ClickCell(s, 1, 2);
    EXPECT_EQ(b->GetText(3, 1), "2,000");
    Shot(editor.get(), "denki");
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(DumpTable(folder.Copy(), "DenkiGaisya", "DenkiGaisyaID = 1"), "1|サンプル電力|7|1|2|6|22|8|0.25|0.2|\n");
}

TEST_F(TariffWindowTest, GasHeadingFollowsTheUnitAndTheFrameTheNames)
{
    auto editor = Open<frmMasterEnergyGasu>();
    vaSpread* t = editor->BlockGrid();
    EXPECT_EQ(t->GetText(2, 0), "使用量 [m3/月] 以下");
    EXPECT_EQ(Text(editor->PeriodOption(0)->text()), "その他期料金");
    EXPECT_TRUE(editor->PeriodOption(1)->isVisible());
    EXPECT_TRUE(editor->RateFrame()->isEnabled());
    ClickCell(editor->ContractGrid(), 1, 3);
    EXPECT_EQ(t->GetText(2, 0), "使用量 [m3/年] 以下");
    EXPECT_EQ(t->GetText(4, 1), "850");
    editor->UnitList()->setCurrentIndex(2);
    EXPECT_EQ(t->GetText(2, 0), "使用量 [m3/期間] 以下");
    ClickCell(editor->RegionGrid(), 1, 4);  // an unnamed region
    EXPECT_FALSE(editor->RateFrame()->isEnabled());
    ClickCell(editor->RegionGrid(), 1, 1);
    editor->PeriodOption(1)->setChecked(true);
    EXPECT_EQ(editor->Model().Loaded().p, 2);
    // A block's figures are entered after its name.
    ClickCell(t, 3, 2);
    EXPECT_EQ(t->ActiveCol(), 3);
    ClickCell(t, 3, 3);
    EXPECT_EQ(t->ActiveCol(), 1);
    Shot(editor.get(), "gasu");
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(DumpTable(folder.Copy(), "GasKeiyaku", "GasKeiyakuID = 3"),
              "1|NULL|3|大口契約|年間使用量が10万m3以上の場合|3|2|\n");
}

// The keeper's gas bands: a stray double click in an empty row and a figure
// typed there make a band named by the figure with no volume; neither a move
// to another period nor the close stores it, nor a band brought below the
// one above it, each refused with the band, its row and its volume. Stored
// as left, the next sitting shows the bands in the rows the keeper left
// them, so a correction meant for a band lands on it.
TEST_F(TariffWindowTest, GasBandsAreStoredOnlyRisingAndComeBackInTheRowsLeft)
{
    auto editor = Open<frmMasterEnergyGasu>();
    vaSpread* t = editor->BlockGrid();
    const std::string stored = DumpTable(folder.Copy(), "GasRyoukin");
    ASSERT_EQ(t->GetText(1, 2), "B");
    DoubleClickCell(t, 5, 8);
    EXPECT_EQ(std::make_pair(t->ActiveCol(), t->ActiveRow()), std::make_pair(1, 8));
    TypeInto(t, "122.30");
    PressKey(t, Qt::Key_Return);
    ASSERT_EQ(t->GetText(1, 8), "122.30");
    const char* const noVolume = "「ガス」の契約種類「一般契約」の他期の料金の区分「122.30」(8 行目) の使用量が 0 です。";
    prompts.AnswerMsgBox(noVolume, vb::vbOK);
    editor->PeriodOption(1)->setChecked(true);
    EXPECT_EQ(editor->Model().Loaded().p, 1) << "moved on over a band of no volume";
    prompts.AnswerMsgBox(noVolume, vb::vbOK);
    EXPECT_FALSE(CloseWindow(editor.get()));
    EXPECT_EQ(DumpTable(folder.Copy(), "GasRyoukin"), stored);
    // Cleared, it is no band; B's volume below A's is refused in turn.
    ClickCell(t, 1, 8);
    PressKey(t, Qt::Key_F2);
    PressKey(t, Qt::Key_A, Qt::ControlModifier);
    PressKey(t, Qt::Key_Backspace);
    PressKey(t, Qt::Key_Return);
    EXPECT_EQ(t->GetText(1, 8), "");
    TypeIntoCell(t, 2, 2, "15");
    PressKey(t, Qt::Key_Return);
    prompts.AnswerMsgBox("「ガス」の契約種類「一般契約」の他期の料金の区分「B」(2 行目) の使用量 15 が、上の区分「A」の 20 より大きくありません。", vb::vbOK);
    EXPECT_FALSE(CloseWindow(editor.get()));
    TypeIntoCell(t, 2, 2, "90");
    PressKey(t, Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(editor.get()));
    // The next sitting: the rows as left, B in its row with the volume typed.
    auto again = Open<frmMasterEnergyGasu>();
    vaSpread* u = again->BlockGrid();
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(u->GetText(1, row), std::string(1, char('A' + row - 1))) << row;
    EXPECT_EQ(u->GetText(2, 2), "90");
    EXPECT_EQ(u->GetText(1, 7), "");
    EXPECT_TRUE(CloseWindow(again.get()));
}

TEST_F(TariffWindowTest, OilPricesAndWaterGridsTakeTurns)
{
    {
        auto oil = Open<frmMasterEnergyAbura>();
        vaSpread* g = oil->Grid();
        TypeIntoCell(g, 3, 1, "1234");
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(3, 1), "1,234");
        const std::string price = g->GetText(2, 1);
        TypeIntoCell(g, 2, 1, "12.3.4");  // a second "." is refused, and the "4" typed on with it: never 12.3
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(2, 1), price);
        TypeIntoCell(g, 2, 1, "12.3");
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(2, 1), "12.30000");
        Shot(oil.get(), "abura");
        EXPECT_TRUE(CloseWindow(oil.get()));
        EXPECT_EQ(DumpTable(folder.Copy(), "AburaRyoukin", "AburaTypeID = 1"), "1|灯油|12.3|1234.0|\n");
    }
    ExecSql(folder.Copy(), "INSERT INTO MizuKihonRyoukin VALUES (8, 'A', 1, 1), (9, 'B', 1, 1), (10, 'C', 1, 1), "
                           "(11, 'D', 1, 1), (12, 'E', 1, 1), (13, 'F', 1, 1), (14, 'G', 1, 1), (15, 'H', 1, 1);");
    auto water = Open<frmMasterEnergyYousui>();
    vaSpread* k = water->Grid(YousuiModel::Kihon);
    vaSpread* j = water->Grid(YousuiModel::Jyuuryou);
    EXPECT_EQ(Text(water->findChild<QLabel*>("SSPanel6")->text()), " 使用水量   [m3/月]");
    EXPECT_EQ(Text(water->findChild<QLabel*>("SSPanel9")->text()), "従量料金[円/m3･月]");
    EXPECT_EQ(k->RowHeight(0), 0);
    ClickCell(j, 2, 9);  // rows fill in order: on to the first unfilled row
    EXPECT_EQ(j->ActiveRow(), 4);
    EXPECT_EQ(j->ActiveCol(), 1);
    // Enter on the last cell passes to the other grid.
    ClickCell(k, 3, 15);
    PressKey(k, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), j);
    EXPECT_EQ(j->ActiveRow(), 1);
    EXPECT_EQ(j->ActiveCol(), 1);
    TypeIntoCell(j, 1, 4, "50");
    PressKey(j, Qt::Key_Return);
    TypeIntoCell(j, 2, 4, "12345");  // the fifth digit would exceed 9999: refused whole
    PressKey(j, Qt::Key_Return);
    EXPECT_EQ(j->GetText(2, 4), "");
    TypeIntoCell(j, 2, 4, "1234");
    PressKey(j, Qt::Key_Return);
    EXPECT_EQ(j->GetText(2, 4), "1,234");
    Shot(water.get(), "yousui");
    // A bracket below the one above would come back in another row: the close refuses it.
    prompts.AnswerMsgBox("「水」の従量料金の 4 行目の使用水量 50 m3 が、上の行 (3 行目) の 999,999 m3 より大きくありません。"
                         "\r\n区分は使用水量の小さい順に、上の区分より大きい使用水量で入力してください。使わない区分は使用水量を"
                         "消してください。",
                         vb::vbOK);
    EXPECT_FALSE(CloseWindow(water.get()));
    EXPECT_EQ(DumpTable(folder.Copy(), "MizuJyuuryouRyoukin", "ShiyouryouKukaku < 100"), "");
    // In order, it is taken.
    TypeIntoCell(j, 1, 3, "20");
    PressKey(j, Qt::Key_Return);
    TypeIntoCell(j, 1, 1, "10");
    PressKey(j, Qt::Key_Return);
    TypeIntoCell(j, 1, 2, "15");
    PressKey(j, Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(water.get()));
    // The sewage charge was never typed: blank, not 0.
    EXPECT_EQ(DumpTable(folder.Copy(), "MizuJyuuryouRyoukin", "ShiyouryouKukaku <= 50"),
              "10.0|250.0|150.0|\n15.0|330.0|220.0|\n20.0|400.0|280.0|\n50.0|1234.0|NULL|\n");
}

// ---- a whole session through the main window -----------------------------------

class TariffSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterEnergyDenki", [](QWidget*) { return new frmMasterEnergyDenki; });
        vrkm::RegisterMasterEditor("mnuMasterEnergyGas", [](QWidget*) { return new frmMasterEnergyGasu; });
        vrkm::RegisterMasterEditor("mnuMasterEnergyOil", [](QWidget*) { return new frmMasterEnergyAbura; });
        vrkm::RegisterMasterEditor("mnuMasterEnergyWater", [](QWidget*) { return new frmMasterEnergyYousui; });
    }
    void TearDown() override { vrkm::ClearMasterEditors(); }

    template <typename Editor>
    Editor* Show(vrkm::frmMain& main, const char* item)
    {
        main.ShowEditor(item);
        QMdiSubWindow* frame = main.EditorWindow(item);
        return frame ? qobject_cast<Editor*>(frame->widget()) : nullptr;
    }
    std::string Everything(const std::string& path) const
    {
        std::string out;
        for (const char* table : {"DenkiGaisya", "DenkiRyoukin", "GasGaisya", "GasChiku", "GasKeiyaku", "GasRyoukin",
                                  "AburaRyoukin", "MizuKihonRyoukin", "MizuJyuuryouRyoukin", "CalcKeisuu",
                                  "KisyouChiku", "ShituYouto"})
            out += std::string(table) + "\n" + DumpTable(path, table);
        return out;
    }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

TEST_F(TariffSessionTest, EditsAndNothingElseReachTheMaster)
{
    // What the master must hold afterwards: the sample with exactly these changes.
    const std::string expected = folder.Dir() + "expected.mdb";
    std::filesystem::copy_file(folder.Master(), expected);
    ExecSql(expected,
            "UPDATE DenkiRyoukin SET DenkiRyoukin1 = 18.9 WHERE DenkiGaisyaID = 1 AND TekiyouKeiyakuDenryoku = 500;"
            "UPDATE DenkiRyoukin SET TekiyouKeiyakuDenryoku = 5000 WHERE DenkiGaisyaID = 1 AND "
            "TekiyouKeiyakuDenryoku = 99999999;"
            "INSERT INTO DenkiRyoukin VALUES (1, 1, 10000, '臨時', 0, 0, 0);"
            "UPDATE DenkiGaisya SET Kikan12 = 8, Kikan21 = 9 WHERE DenkiGaisyaID = 1;"
            "UPDATE GasKeiyaku SET ShiyouryouTaniID1 = 2 WHERE GasKeiyakuID = 2;"
            "UPDATE GasRyoukin SET JyuuryouRyoukin = 96 WHERE GasChikuID = 2 AND GasKeiyakuID = 2 AND "
            "RyoukinKikanID = 1 AND ShiyouryouKukaku = 4000;"
            "UPDATE AburaRyoukin SET Tanka = 98 WHERE AburaTypeID = 2;"
            "UPDATE MizuJyuuryouRyoukin SET ShiyouryouKukaku = 3000 WHERE ShiyouryouKukaku = 999999;"
            "INSERT INTO MizuJyuuryouRyoukin VALUES (5000, 360, NULL);");  // the sewage charge never typed
    {
        vrkm::frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();
        auto* denki = Show<frmMasterEnergyDenki>(main, "mnuMasterEnergyDenki");
        ASSERT_NE(denki, nullptr);
        vaSpread* b = denki->BandGrid();
        TypeIntoCell(b, 4, 1, "18.9");
        PressKey(b, Qt::Key_Return);
        TypeIntoCell(b, 1, 4, "臨時");
        PressKey(b, Qt::Key_Return);
        EXPECT_EQ(b->GetText(5, 4), "0.00");
        TypeIntoCell(b, 2, 4, "10000");
        PressKey(b, Qt::Key_Return);
        TypeIntoCell(b, 2, 3, "5000");  // the band above it brought below it: bands rise row by row
        PressKey(b, Qt::Key_Return);
        TypeIntoBox(denki->Box(1), "8");

        auto* gasu = Show<frmMasterEnergyGasu>(main, "mnuMasterEnergyGas");
        ASSERT_NE(gasu, nullptr);
        ClickCell(gasu->RegionGrid(), 1, 2);
        ClickCell(gasu->ContractGrid(), 1, 2);
        gasu->UnitList()->setCurrentIndex(1);  // "m3/年"
        TypeIntoCell(gasu->BlockGrid(), 5, 1, "96");
        PressKey(gasu->BlockGrid(), Qt::Key_Return);
        Shot(&main, "gasu-session");

        auto* abura = Show<frmMasterEnergyAbura>(main, "mnuMasterEnergyOil");
        ASSERT_NE(abura, nullptr);
        TypeIntoCell(abura->Grid(), 3, 2, "98");
        PressKey(abura->Grid(), Qt::Key_Return);

        auto* yousui = Show<frmMasterEnergyYousui>(main, "mnuMasterEnergyWater");
        ASSERT_NE(yousui, nullptr);
        vaSpread* j = yousui->Grid(YousuiModel::Jyuuryou);
        TypeIntoCell(j, 1, 4, "5000");
        PressKey(j, Qt::Key_Return);
        TypeIntoCell(j, 1, 3, "3000");
        PressKey(j, Qt::Key_Return);
        TypeIntoCell(j, 2, 4, "360");
        PressKey(j, Qt::Key_Return);
        // The program's end closes, and so stores, every window.
        EXPECT_TRUE(CloseWindow(&main));
    }
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_EQ(Everything(folder.Master()), Everything(expected));
}

TEST_F(TariffWindowTest, AHeldCopyLosesNothing)
{
    const std::string before = DumpTable(folder.Copy(), "DenkiGaisya") + DumpTable(folder.Copy(), "GasRyoukin");
    {
        // A load that fails closes the window unwritten.
        DatabaseHeldElsewhere vrk(folder.Copy(), true, false);
        ASSERT_TRUE(vrk.Holding());
        prompts.AnswerMsgBox("電気料金の読込でエラーが発生しました。", vb::vbOK);
        frmMasterEnergyDenki denki;
        EXPECT_FALSE(denki.LoadEditor());
    }
    auto gasu = Open<frmMasterEnergyGasu>();
    vaSpread* t = gasu->BlockGrid();
    TypeIntoCell(t, 5, 1, "150");
    PressKey(t, Qt::Key_Return);
    {
        // The blocks cannot be stored: the region stays with its edits.
        DatabaseHeldElsewhere vrk(folder.Copy(), true, false);
        ASSERT_TRUE(vrk.Holding());
        prompts.AnswerMsgBox("ガス料金の保存でエラーが発生しました。", vb::vbOK);
        ClickCell(gasu->RegionGrid(), 1, 2);
        EXPECT_EQ(gasu->Model().Loaded().c, 1);
        EXPECT_EQ(t->GetText(5, 1), "150.00");
    }
    EXPECT_EQ(DumpTable(folder.Copy(), "DenkiGaisya") + DumpTable(folder.Copy(), "GasRyoukin"), before);
    EXPECT_TRUE(CloseWindow(gasu.get()));
    EXPECT_EQ(DumpTable(folder.Copy(), "GasRyoukin", "GasChikuID = 1 AND GasKeiyakuID = 1 AND RyoukinKikanID = 1 "
                                                     "AND ShiyouryouKukaku = 20"),
              "1|1|1|1|20|A|759.0|0.0|150.0|\n");
}

// A price cleared as a user clears it (F2, Ctrl+A, BackSpace, Enter) shows
// and stores blank in every tariff editor, never 0, however often the
// editor is opened and closed afterwards: the run refuses it by name.
TEST_F(TariffWindowTest, AClearedPriceStaysBlankInEveryEditor)
{
    const auto clear = [](vaSpread* g, int col, int row) {
        ClickCell(g, col, row);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        PressKey(g, Qt::Key_Backspace);
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(col, row), "");
    };
    for (int session = 0; session < 2; ++session) {
        // The second session only opens, moves through and closes each editor.
        SCOPED_TRACE(session == 0 ? "cleared" : "opened and closed again");
        {
            auto gasu = Open<frmMasterEnergyGasu>();
            ClickCell(gasu->ContractGrid(), 1, 2);  // 空調用契約
            gasu->PeriodOption(1)->setChecked(true);  // 冬期
            ProcessEvents();
            vaSpread* t = gasu->BlockGrid();
            ASSERT_EQ(t->GetText(1, 2), "B");
            if (session == 0) clear(t, 5, 2);
            EXPECT_EQ(t->GetText(5, 2), "");
            gasu->PeriodOption(0)->setChecked(true);  // a move stores the blocks
            ProcessEvents();
            EXPECT_TRUE(CloseWindow(gasu.get()));
        }
        {
            auto denki = Open<frmMasterEnergyDenki>();
            if (session == 0) clear(denki->BandGrid(), 3, 1);
            EXPECT_TRUE(CloseWindow(denki.get()));
        }
        {
            auto oil = Open<frmMasterEnergyAbura>();
            if (session == 0) clear(oil->Grid(), 3, 2);
            EXPECT_TRUE(CloseWindow(oil.get()));
        }
        {
            auto water = Open<frmMasterEnergyYousui>();
            if (session == 0) {
                clear(water->Grid(YousuiModel::Kihon), 2, 1);
                clear(water->Grid(YousuiModel::Jyuuryou), 3, 2);
            }
            EXPECT_TRUE(CloseWindow(water.get()));
        }
        EXPECT_EQ(DumpTable(folder.Copy(), "GasRyoukin",
                            "GasChikuID = 1 AND GasKeiyakuID = 2 AND RyoukinKikanID = 2 AND KubunName = 'B'"),
                  "1|1|2|2|99999999|B|33000.0|0.0|NULL|\n");
        EXPECT_EQ(DumpTable(folder.Copy(), "DenkiRyoukin", "DenkiGaisyaID = 1 AND TekiyouKeiyakuDenryoku = 500"),
                  "1|1|500|高圧小口|NULL|18.5|17.4|\n");
        EXPECT_EQ(DumpTable(folder.Copy(), "AburaRyoukin", "AburaTypeID = 2"), "2|Ａ重油|39.0|NULL|\n");
        EXPECT_EQ(DumpTable(folder.Copy(), "MizuKihonRyoukin", "KihonRyoukinID = 1"), "1|口径13mm|NULL|960.0|\n");
        EXPECT_EQ(DumpTable(folder.Copy(), "MizuJyuuryouRyoukin", "ShiyouryouKukaku = 1000"), "1000.0|330.0|NULL|\n");
    }
}
