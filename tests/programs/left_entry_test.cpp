// The users' Niigata office, a figure typed past its range and then left as
// users leave it. A click onto another cell or box goes there: the figure
// refused is said with the value kept, and what is typed next lands in the
// cell or box clicked, never in the one refused. An item of the menu window
// stops there, with the range said and the focus back in the entry; a figure
// in range goes with it. The tariff dialog's OK writes what its boxes show,
// judges the bands as the maintenance program's tariff editors do, and names
// every plan a cleared price serves.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/records/SettingsRecords.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/frmCalcRunningCost.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"
#include "tests/support/MainProgramFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <functional>
#include <string>

namespace {

namespace R = EnergyRyoRecords;

class LeftEntryTest : public vrktest::MainProgramFixture {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        OpenFieldProject("niigata-office.vrk");
        ShowWindow(main.get());
        main->ProjectWindow()->show();
    }
    frmProject* Menu() const { return main->ProjectWindow(); }
    // The menu window's item, clicked as a user clicks it.
    void ClickMenuItem(const char* caption)
    {
        QTreeWidget* tree = Menu()->Tree();
        tree->expandAll();
        const auto items = tree->findItems(QString::fromUtf8(caption), Qt::MatchContains | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty()) << caption;
        tree->scrollToItem(items.front());
        ClickInOtherWindowAsUser(tree->viewport(), tree->visualItemRect(items.front()).center());
    }
    // The row of the grid whose column reads `text` (trimmed); 0 when none.
    static int RowOf(vaSpread* g, int col, const std::string& text)
    {
        for (int row = 1; row <= g->MaxRows(); ++row)
            if (Trim(g->GetText(col, row)) == text) return row;
        return 0;
    }
    // The column whose heading holds `text`; 0 when none.
    static int ColOf(vaSpread* g, const std::string& text)
    {
        for (int col = 1; col <= g->MaxCols(); ++col)
            if (g->GetText(col, 0).find(text) != std::string::npos) return col;
        return 0;
    }
    // A cell reached and typed over as a user types.
    static void TypeOver(vaSpread* g, int col, int row, const char* keys)
    {
        ClickCellAsUser(g, col, row);
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, QString::fromLatin1(keys));
    }
    static void TypeOver(QLineEdit* box, const char* keys)
    {
        ClickAsUser(box);
        box->selectAll();
        TypeInto(box, QString::fromLatin1(keys));
    }
    static bool HasFocus(QWidget* entry)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus == entry || entry->isAncestorOf(focus);
    }
};

}  // namespace

// F01's 1F 階高 450.5 or 地上階数 150 then 熱源システム, D11's 全熱交換器効率
// 暖房 11.5 then 建物概要, F16's 数量 1.5 then 建物概要: each stops in its
// window, the figure before kept, the range said, the focus in the entry.
// Typed in range, the item goes on and the figure is stored.
TEST_F(LeftEntryTest, AMenuWindowItemStopsOverAFigurePastTheRange)
{
    ScriptedMessages anyBox([](const std::string&) {});
    RunLoadsAndCapacities();
    struct Case {
        const char* item;
        const char* keys;
        const char* next;  // the menu window's item clicked
        // The entry in the window, and what it shows.
        std::function<QWidget*(QWidget* form)> entry;
        std::function<std::string(QWidget* entry)> shown;
    };
    const auto cell = [](const char* colCaption, int fixedCol, const char* rowCaption, int rowCol) {
        return [=](QWidget* form) -> QWidget* {
            vaSpread* g = form->findChild<vaSpread*>();
            for (vaSpread* each : form->findChildren<vaSpread*>())
                if ((rowCaption && RowOf(each, rowCol, rowCaption)) || (colCaption && ColOf(each, colCaption))) g = each;
            const int col = colCaption ? ColOf(g, colCaption) : fixedCol;
            const int row = rowCaption ? RowOf(g, rowCol, rowCaption) : 1;
            EXPECT_GT(col, 0);
            EXPECT_GT(row, 0);
            TypeOver(g, col, row, "");
            g->setProperty("vrkCase", QPoint(col, row));
            return g;
        };
    };
    const auto cellText = [](QWidget* e) {
        auto* g = static_cast<vaSpread*>(e);
        const QPoint at = g->property("vrkCase").toPoint();
        return g->GetText(at.x(), at.y());
    };
    const Case cases[] = {
        {"F01", "450.5", "熱源システム", cell(nullptr, 2, "1～  1階", 1), cellText},
        {"F01", "150", "熱源システム",
         [](QWidget* form) -> QWidget* { return static_cast<frmTatemonoGaiyou*>(form)->txtKaisuu[0]; },
         [](QWidget* e) { return static_cast<QLineEdit*>(e)->text().toStdString(); }},
        {"D11", "11.5", "建物概要", cell(nullptr, 3, "全熱交換器効率", 1), cellText},
        {"F16", "1.5", "建物概要", cell("数量", 0, nullptr, 0), cellText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.keys + " then " + c.next);
        QWidget* form = OpenedWorkForm(c.item);
        ASSERT_NE(form, nullptr);
        QWidget* entry = c.entry(form);
        const std::string before = c.shown(entry);
        if (auto* box = qobject_cast<QLineEdit*>(entry)) TypeOver(box, c.keys);
        else TypeInto(entry, QString::fromLatin1(c.keys));
        TellInputRefused("");
        ClickMenuItem(c.next);
        ProcessEvents();
        EXPECT_EQ(Menu()->CurrentFormIDS().toStdString(), c.item) << "the menu's item went on";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(c.shown(entry), before);
        EXPECT_EQ(LastInputRefusedWord().rfind("この欄には", 0), 0u) << LastInputRefusedWord();
        EXPECT_TRUE(HasFocus(entry)) << "the focus is not back in the entry";
        ASSERT_TRUE(Menu()->UnloadWorkForm());
    }
    // In range, typed the same way: stored, and the item goes on.
    auto* f01 = static_cast<frmTatemonoGaiyou*>(OpenedWorkForm("F01"));
    ASSERT_NE(f01, nullptr);
    vaSpread* floors = f01->ssUnionFloor;
    const int first = RowOf(floors, 1, "1～  1階");
    TypeOver(floors, 2, first, "4.5");
    ClickMenuItem("熱源システム");
    ProcessEvents();
    EXPECT_EQ(Menu()->CurrentFormIDS().toStdString(), "F02");
    ASSERT_TRUE(Menu()->UnloadWorkForm());
    f01 = static_cast<frmTatemonoGaiyou*>(OpenedWorkForm("F01"));
    ASSERT_NE(f01, nullptr);
    EXPECT_EQ(f01->ssUnionFloor->GetText(2, first), "4.5");
}

// F01's 1F 階高 450.5 then a click on its 天井高 and 3.0; 地下階数 15 then a
// click on 延床面積 and 3200; D23's 金利 25.5 then a click on 固定資産税率 and
// 3.50: each figure lands in the cell or box clicked, the one refused keeps
// its value with the word, and the project stores only what was typed for
// each.
TEST_F(LeftEntryTest, AClickAfterAFigurePastTheRangeLandsTheNextFigureWhereItWasMade)
{
    ScriptedMessages anyBox([](const std::string&) {});
    auto* f01 = static_cast<frmTatemonoGaiyou*>(OpenedWorkForm("F01"));
    ASSERT_NE(f01, nullptr);
    vaSpread* floors = f01->ssUnionFloor;
    const int first = RowOf(floors, 1, "1～  1階");
    ASSERT_GT(first, 0);
    const std::string storey = floors->GetText(2, first);
    TypeOver(floors, 2, first, "450.5");
    ClickCellAsUser(floors, 3, first);
    EXPECT_EQ(LastInputRefusedWord(), "「450.5」は入力できません。この欄には 99.9 までの数を入力できます。" + storey +
                                          " のままです。");
    if (floors->EditMode()) floors->SetEditMode(false);
    TypeInto(floors, "3.0");
    PressKey(floors, Qt::Key_Return);
    EXPECT_EQ(floors->GetText(2, first), storey);
    EXPECT_EQ(floors->GetText(3, first), "3.0");

    QLineEdit* below = f01->txtKaisuu[1];
    const QString basements = below->text();
    TypeOver(below, "15");
    ClickAsUser(f01->txtNobeMenseki);
    EXPECT_EQ(QApplication::focusWidget(), f01->txtNobeMenseki);
    EXPECT_EQ(below->text(), basements);
    f01->txtNobeMenseki->selectAll();
    TypeInto(f01->txtNobeMenseki, "3200");
    PressKey(f01->txtNobeMenseki, Qt::Key_Tab);
    EXPECT_EQ(below->text(), basements);
    ASSERT_TRUE(ClosedByItsButton());
    f01 = static_cast<frmTatemonoGaiyou*>(OpenedWorkForm("F01"));
    ASSERT_NE(f01, nullptr);
    EXPECT_EQ(f01->ssUnionFloor->GetText(2, first), storey);
    EXPECT_EQ(f01->ssUnionFloor->GetText(3, first), "3.0");
    EXPECT_EQ(f01->txtKaisuu[1]->text(), basements);
    EXPECT_EQ(f01->txtNobeMenseki->text().remove(QLatin1Char(',')), "3200");
    ASSERT_TRUE(ClosedByItsButton());

    auto* d23 = static_cast<frmCalcRunningCost*>(OpenedWorkForm("D23"));
    ASSERT_NE(d23, nullptr);
    vaSpread* k = d23->ssCalcKeisuu;
    const int rate = RowOf(k, 1, "金利"), tax = RowOf(k, 1, "固定資産税率");
    ASSERT_GT(rate, 0);
    ASSERT_GT(tax, 0);
    const std::string interest = k->GetText(2, rate);
    TypeOver(k, 2, rate, "25.5");
    ClickCellAsUser(k, 2, tax);
    EXPECT_EQ(std::make_pair(k->ActiveCol(), k->ActiveRow()), std::make_pair(2, tax));
    if (k->EditMode()) k->SetEditMode(false);
    TypeInto(k, "3.50");
    PressKey(k, Qt::Key_Return);
    EXPECT_EQ(k->GetText(2, rate), interest);
    EXPECT_EQ(Val(k->GetText(2, tax)), 3.5);
    ASSERT_TRUE(ClosedByItsButton());
    d23 = static_cast<frmCalcRunningCost*>(OpenedWorkForm("D23"));
    ASSERT_NE(d23, nullptr);
    EXPECT_EQ(d23->ssCalcKeisuu->GetText(2, rate), interest);
    EXPECT_EQ(Val(d23->ssCalcKeisuu->GetText(2, tax)), 3.5);
}

// D23's 料金単価: 適用時間 from 25, a click on its other hour and 7, Tab;
// 夏季割引率 15, a click on 他季割引率 and 0.35, Tab: OK writes what the boxes
// show. Band A of 空調用契約 brought to 0 is refused at OK naming the band,
// the contract and the period; a water band below the one above names no
// column the page lacks; a price every plan is charged names each plan. A
// refused OK writes nothing. While the dialog is open, D23's own word is gone
// from the status line.
TEST_F(LeftEntryTest, TheTariffDialogsOkWritesWhatItsBoxesShowAndJudgesItsBands)
{
    ScriptedMessages anyBox([](const std::string&) {});
    auto* d23 = static_cast<frmCalcRunningCost*>(OpenedWorkForm("D23"));
    ASSERT_NE(d23, nullptr);
    ClickCellAsUser(d23->ssEnergyGas, 1, 1);
    ASSERT_FALSE(Messages().StatusText().empty()) << "the gas grid's word";
    std::string copy;
    const auto inDialog = [&](const std::function<void(frmEnergyRyoukin*)>& act) {
        WhenModalShown([&, act](QWidget* shown) {
            auto* d = qobject_cast<frmEnergyRyoukin*>(shown);
            ASSERT_NE(d, nullptr);
            ShowWindow(d);
            EXPECT_EQ(Messages().StatusText(), "") << "D23's word stays over the dialog";
            copy = ReadFile(EnergyRyoPath());
            act(d);
            if (d->isVisible()) d->cmdCancel->click();
        });
        ClickAsUser(d23->cmdEnergyRyoukin);
        ProcessEvents();
    };

    inDialog([&](frmEnergyRyoukin* d) {
        QLineEdit* from = d->txtDenkiChikunetuWaribikiJikan[0];
        QLineEdit* to = d->txtDenkiChikunetuWaribikiJikan[1];
        QLineEdit* summer = d->txtDenkiChikunetuWaribikiritu[0];
        QLineEdit* other = d->txtDenkiChikunetuWaribikiritu[1];
        const QString start = from->text(), summerRate = summer->text();
        TypeOver(from, "25");
        ClickAsUser(to);
        EXPECT_EQ(from->text(), start);
        to->selectAll();
        TypeInto(to, "7");
        PressKey(to, Qt::Key_Tab);
        TypeOver(summer, "15");
        ClickAsUser(other);
        EXPECT_EQ(summer->text(), summerRate);
        other->selectAll();
        TypeInto(other, "0.35");
        PressKey(other, Qt::Key_Tab);
        ClickAsUser(d->cmdOk);
        EXPECT_FALSE(d->isVisible()) << "OK did not close";
        const auto written = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", R::DenkiGaisya);
        EXPECT_EQ(Trim(written.YakanWaribikiJikan1.Text()), start.toStdString());
        EXPECT_EQ(Trim(written.YakanWaribikiJikan2.Text()), "7");
        EXPECT_EQ(Trim(written.YakanWaribikiRitu1.Text()), summerRate.toStdString());
        EXPECT_EQ(Trim(written.YakanWaribikiRitu2.Text()), "0.350");
    });

    // Each refusal as the dialog says it at OK; nothing written.
    const auto refusedAtOk = [&](frmEnergyRyoukin* d, const std::string& word) {
        ScriptedMessages said([](const std::string&) {});
        ClickAsUser(d->cmdOk);
        EXPECT_TRUE(d->isVisible()) << "OK went on";
        EXPECT_TRUE(ReadFile(EnergyRyoPath()) == copy) << "a refused OK wrote";
        if (said.ShownPrompts().size() != 1u) {
            ADD_FAILURE() << said.ShownPrompts().size() << " boxes shown";
            return std::string();
        }
        const std::string shown = said.ShownPrompts()[0].prompt;
        EXPECT_EQ(shown.substr(0, word.size()), word) << shown;
        return shown;
    };
    inDialog([&](frmEnergyRyoukin* d) {
        d->tabEnergy->setCurrentIndex(1);
        ProcessEvents();
        const int kind = d->cmbGasKeiyakuSyurui->findText(QStringLiteral("空調用契約"));
        ASSERT_GE(kind, 0);
        d->cmbGasKeiyakuSyurui->setCurrentIndex(kind);
        ProcessEvents();
        vaSpread* g = d->ssGasRyoukin;
        ASSERT_EQ(g->GetText(1, 1), "A");
        TypeOver(g, 2, 1, "0");
        PressKey(g, Qt::Key_Return);
        refusedAtOk(d, "「ガス」の契約種類「空調用契約」の他期の料金の区分「A」(1 行目) の使用量が 0 です。");
    });
    inDialog([&](frmEnergyRyoukin* d) {
        d->tabEnergy->setCurrentIndex(d->tabEnergy->count() - 1);
        ProcessEvents();
        vaSpread* j = d->ssMizuJyuuryouRyoukin;
        const std::string above = j->GetText(1, 1);
        ASSERT_FALSE(above.empty());
        TypeOver(j, 1, 2, "1");
        PressKey(j, Qt::Key_Return);
        const std::string said = refusedAtOk(d, "「水」の従量料金の 2 行目の使用量 1 m3 が、上の行 (1 行目) の ");
        EXPECT_EQ(said.find("区分名"), std::string::npos) << "a column the page lacks: " << said;
    });
    inDialog([&](frmEnergyRyoukin* d) {
        vaSpread* g = d->ssDenkiRyoukin;
        ClickCellAsUser(g, 3, 1);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        PressKey(g, Qt::Key_Backspace);
        PressKey(g, Qt::Key_Return);
        const std::string said = refusedAtOk(d, "「電気」の契約「" + Trim(g->GetText(1, 1)) + "」の基本料金が空欄です。");
        EXPECT_NE(said.find("プラン1、プラン2、プラン3の契約です。"), std::string::npos) << said;
    });
}

// D23's 料金単価 as the Niigata office's users met it. Their own figures
// (適用時間 from 7, 夏季割引率 0.220, the first contract's 17.50 and 16.90)
// stored with OK; reopened, 「マスターの料金にする」 stands apart from OK and
// キャンセル and from where OK stood, and asks first, naming each figure with
// the master's that would replace it: いいえ keeps every one, in the dialog
// and in D23. 夏季 6 typed over 7 shows 他季 10 to 5 before the box is left,
// and OK at once writes that; 10 typed first into 7～9 leaves the end to be
// typed as it was. はい at last takes the master's.
TEST_F(LeftEntryTest, TheTariffDialogShowsWhatItWritesAndAsksBeforeTheMastersPricesComeBack)
{
    ScriptedMessages said([](const std::string&) {});
    auto* d23 = static_cast<frmCalcRunningCost*>(OpenedWorkForm("D23"));
    ASSERT_NE(d23, nullptr);
    const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const auto inDialog = [&](const std::function<void(frmEnergyRyoukin*)>& act) {
        WhenModalShown([&, act](QWidget* shown) {
            auto* d = qobject_cast<frmEnergyRyoukin*>(shown);
            ASSERT_NE(d, nullptr);
            ShowWindow(d);
            act(d);
            if (d->isVisible()) d->cmdCancel->click();
        });
        ClickAsUser(d23->cmdEnergyRyoukin);
        ProcessEvents();
    };
    const auto months = [](frmEnergyRyoukin* d) {
        std::string m;
        for (QLineEdit* b : {d->txtDenkiKikanKaki[0], d->txtDenkiKikanKaki[1], d->txtDenkiKikanTaki[0],
                             d->txtDenkiKikanTaki[1]})
            m += b->text().toStdString() + " ";
        return m;
    };
    const auto written = [] {
        const auto r = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", R::DenkiGaisya);
        return Trim(r.Kikan11.Text()) + " " + Trim(r.Kikan12.Text()) + " " + Trim(r.Kikan21.Text()) + " " +
               Trim(r.Kikan22.Text()) + " ";
    };

    // The users' own figures.
    QRect okStood;
    std::string contract;
    inDialog([&](frmEnergyRyoukin* d) {
        okStood = global(d->cmdOk);
        EXPECT_FALSE(d->cmdTariffMaster->isVisible());
        TypeOver(d->txtDenkiChikunetuWaribikiJikan[0], "7");
        TypeOver(d->txtDenkiChikunetuWaribikiritu[0], "0.22");
        vaSpread* g = d->ssDenkiRyoukin;
        contract = Trim(g->GetText(1, 1));
        TypeOver(g, 4, 1, "17.5");
        PressKey(g, Qt::Key_Tab);
        TypeOver(g, 5, 1, "16.9");
        PressKey(g, Qt::Key_Return);
        ClickAsUser(d->cmdOk);
        EXPECT_FALSE(d->isVisible()) << "OK did not close";
    });
    const std::string ours = ReadFile(EnergyRyoPath());
    ASSERT_TRUE(d23->cmdTariffMaster->isVisible());

    // Asked first, in D23 and in the dialog; いいえ keeps every figure.
    const auto expectNamed = [&](const std::string& asked) {
        for (const std::string& figure : {std::string("～8 時 → 22～8 時"), std::string("夏季割引率 0.220 → 0.250"),
                                          "電気 契約 " + contract + ": 夏季 17.50 → ", std::string("他季 16.90 → ")})
            EXPECT_NE(asked.find(figure), std::string::npos) << figure << "\n" << asked;
    };
    said.AnswerMsgBox("マスターの料金にしますか", vb::vbNo);
    ClickAsUser(d23->cmdTariffMaster);
    ASSERT_FALSE(said.ShownPrompts().empty());
    expectNamed(said.ShownPrompts().back().prompt);
    EXPECT_TRUE(ReadFile(EnergyRyoPath()) == ours) << "いいえ in D23 took the master's";
    inDialog([&](frmEnergyRyoukin* d) {
        ASSERT_TRUE(d->cmdTariffMaster->isVisible());
        const QRect master = global(d->cmdTariffMaster);
        for (const QRect& button : {okStood, global(d->cmdOk), global(d->cmdCancel)})
            EXPECT_FALSE(master.intersects(button)) << "「マスターの料金にする」 over OK or キャンセル, or where OK stood";
        said.AnswerMsgBox("マスターの料金にしますか", vb::vbNo);
        ClickAsUser(d->cmdTariffMaster);
        expectNamed(said.ShownPrompts().back().prompt);
        EXPECT_TRUE(d->isVisible()) << "いいえ closed the dialog";
        EXPECT_EQ(d->txtDenkiChikunetuWaribikiritu[0]->text(), "0.220");
        EXPECT_EQ(d->ssDenkiRyoukin->GetText(4, 1), "17.50");
    });
    EXPECT_TRUE(ReadFile(EnergyRyoPath()) == ours) << "いいえ in the dialog took the master's";

    // The other period as it will be written, before the box is left.
    inDialog([&](frmEnergyRyoukin* d) {
        ASSERT_EQ(months(d), "7 9 10 6 ");
        TypeOver(d->txtDenkiKikanKaki[0], "6");
        EXPECT_EQ(months(d), "6 9 10 5 ");
        ClickAsUser(d->cmdOk);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(written(), "6 9 10 5 ");
    // A start typed first: the end about to be typed is not reset.
    inDialog([&](frmEnergyRyoukin* d) {
        TypeOver(d->txtDenkiKikanKaki[0], "10");
        EXPECT_EQ(months(d), "10 9 10 9 ");
        ClickAsUser(d->txtDenkiKikanKaki[1]);
        EXPECT_EQ(d->txtDenkiKikanKaki[1]->text(), "9");
        d->txtDenkiKikanKaki[1]->selectAll();
        TypeInto(d->txtDenkiKikanKaki[1], "12");
        EXPECT_EQ(months(d), "10 12 1 9 ");
        EXPECT_EQ(d->ssDenkiRyoukin->GetText(5, 1), "16.90") << "the other season's price was reset";
        ClickAsUser(d->cmdOk);
    });
    EXPECT_EQ(written(), "10 12 1 9 ");

    // はい: the master's come back.
    inDialog([&](frmEnergyRyoukin* d) {
        said.AnswerMsgBox("マスターの料金にしますか", vb::vbYes);
        ClickAsUser(d->cmdTariffMaster);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(written(), "7 9 10 6 ");
    EXPECT_FALSE(d23->cmdTariffMaster->isVisible());
}
