// The maintenance program's number cells and boxes, typed as a keeper types
// them: a number past a cell's range is refused whole, never stored as the
// digits typed before the refused key, in every window (each opened from its
// menu item, and the windows those open), nor as the keys around the key that
// took it past the range; the master keeps its bytes. Then the keeper's
// session: -500, 150, 99999 and 193 typed, and the keys typed on after the
// one past the range (-500.0, 193.5, 1423.7 for 142.37, 150.5, 15.5),
// refused, and a value in range typed after each stored exactly as typed.
#include "master/base/KisyouchikuModel.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterCalcKeisuuOther.h"
#include "master/base/frmMasterHekitaiType.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "master/base/frmMasterShituyouto.h"
#include "master/base/ShituyoutoModel.h"
#include "master/equipment/BuzaiModel.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/tariffs/DenkiModel.h"
#include "master/tariffs/frmMasterEnergyDenki.h"
#include "base/ByteLength.h"
#include "platform/KeyRefusal.h"
#include "platform/ScriptedMessages.h"
#include "platform/profile.h"
#include "platform/qt/PasteFilter.h"
#include "platform/qt/vaSpread.h"
#include "programs/VrkM/Editors.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/NumberEntrySweep.h"
#include "tests/support/NumberEntryWindows.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using vrkm::KisyouchikuMeisaiModel;
using vrkm::KisyouchikuModel;

// Runs `action` on the modal window the next statement opens, then closes it.
void InModal(std::set<std::string>& opened, const char* name, std::function<void(QWidget*)> action)
{
    WhenModalShown([&opened, name, action](QWidget* dialog) {
        SCOPED_TRACE(name);
        opened.insert(name);
        ShowWindow(dialog);
        action(dialog);
        dialog->close();
    });
}

class VrkMNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        RegisterMasterEditors();
    }
    // The program started, the function run in it, the program ended.
    void Session(const std::function<void(vrkm::frmMain&)>& run)
    {
        vrkm::frmMain main("");
        main.resize(1200, 800);
        ShowWindow(&main);
        main.FirstActivation();
        run(main);
        EXPECT_TRUE(CloseWindow(&main));
    }
    static QWidget* Editor(vrkm::frmMain& main, const char* item)
    {
        main.ShowEditor(item);
        QMdiSubWindow* sub = main.EditorWindow(item);
        if (!sub) ADD_FAILURE() << item << " did not open";
        ProcessEvents();
        return sub ? sub->widget() : nullptr;
    }

    MasterFolder folder;
};

// Typed into the cell: the keys, then the key that ends the edit.
struct Typed {
    const char* keys;
    Qt::Key end;
};

// Types each into the cell; the cell keeps its text, stays the active cell and says the range.
void TypeRefused(vaSpread* g, int col, int row, std::initializer_list<Typed> typed, const std::string& range,
                 ScriptedMessages& said)
{
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string(t.keys) + (t.end == Qt::Key_Tab ? " Tab" : " Enter"));
        const std::string before = g->GetText(col, row);
        ClickCell(g, col, row);
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, QString::fromLatin1(t.keys));
        EXPECT_EQ(g->EditText(), t.keys) << "every key shown";
        const std::size_t count = said.StatusMessages().size();
        PressKey(g, t.end);
        EXPECT_EQ(g->GetText(col, row), before);
        EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(col, row));
        ASSERT_GT(said.StatusMessages().size(), count);
        EXPECT_EQ(said.StatusMessages().back().text, range);
    }
}

void TypeEntered(vaSpread* g, int col, int row, const char* keys)
{
    ClickCell(g, col, row);
    if (g->EditMode()) g->SetEditMode(false);
    TypeInto(g, QString::fromLatin1(keys));
    PressKey(g, Qt::Key_Return);
}

// The same in a box: it keeps its text, keeps the focus and says the range.
void TypeRefused(QLineEdit* box, std::initializer_list<Typed> typed, const std::string& range, ScriptedMessages& said)
{
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string(t.keys) + (t.end == Qt::Key_Tab ? " Tab" : " Enter"));
        box->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        const QString before = box->text();
        box->selectAll();
        TypeInto(box, QString::fromLatin1(t.keys));
        EXPECT_EQ(box->text(), QString::fromLatin1(t.keys)) << "every key shown";
        const std::size_t count = said.StatusMessages().size();
        PressKey(box, t.end);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(QApplication::focusWidget(), box);
        ASSERT_GT(said.StatusMessages().size(), count);
        EXPECT_EQ(said.StatusMessages().back().text, range);
    }
}

void TypeEntered(QLineEdit* box, const char* keys)
{
    box->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    box->selectAll();
    TypeInto(box, QString::fromLatin1(keys));
    PressKey(box, Qt::Key_Tab);
}

}  // namespace

TEST_F(VrkMNumbers, EveryCellAndBoxRefusesANumberPastItsRangeWhole)
{
    ScriptedMessages anyPrompt([](const std::string&) {});
    const std::string bytes = MasterFolder::Bytes(folder.Master());
    const auto dump = [this] {
        std::map<std::string, std::vector<std::string>> d;
        for (const std::string& t : SqlRows(folder.Master(), "SELECT name FROM sqlite_master WHERE type = 'table'"))
            d[t] = SqlRows(folder.Master(), "SELECT * FROM \"" + t + "\"");
        return d;
    };
    const auto tablesBefore = dump();
    std::set<std::string> opened;
    std::vector<NumberEntryMet> met;
    const auto sweep = [&met](QWidget* window, const std::string& name,
                              const std::vector<NumberEntryExit>& exits = std::vector<NumberEntryExit>{}) {
        for (NumberEntryMet& m : TypePastEveryRange(window, exits)) met.push_back({name + " " + m.name, m.word});
    };
    // An editor's way out besides its close box: the main menu (its end of the program within).
    const auto quitMenu = [](vrkm::frmMain& main) {
        QMenuBar* bar = main.menuBar();
        return std::vector<NumberEntryExit>{{"the quit menu", [bar] {
                                                 ClickAsUser(bar, bar->actionGeometry(bar->actions().front()).center());
                                                 if (QWidget* popup = QApplication::activePopupWidget()) {
                                                     ADD_FAILURE() << "the menu opened over a number past the range";
                                                     popup->close();
                                                 }
                                             }}};
    };
    Session([&](vrkm::frmMain& main) {
        for (const char* item : {"mnuMasterShituYouto", "mnuMasterFukaPattern", "mnuMasterZenfukaUntenjikan",
                                 "mnuMasterHekitai", "mnuMasterCalcKeisuuOther", "mnuMasterKisyouChiku",
                                 "mnuMasterBuzai", "mnuMasterEnergyDenki", "mnuMasterEnergyGas", "mnuMasterEnergyOil",
                                 "mnuMasterEnergyWater"}) {
            SCOPED_TRACE(item);
            QWidget* editor = Editor(main, item);
            ASSERT_NE(editor, nullptr);
            opened.insert(item);
            sweep(editor, item, quitMenu(main));
            if (std::string(item) == "mnuMasterKisyouChiku") {
                auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(editor);
                ASSERT_NE(climate, nullptr);
                ClickCell(climate->Grid(), 1, 2);
                InModal(opened, "frmMasterKisyouchikuMeisai", [&](QWidget* d) { sweep(d, "地区明細"); });
                ClickButton(editor, QStringLiteral("地区明細..."));
            }
            if (std::string(item) == "mnuMasterHekitai") {
                auto* walls = qobject_cast<vrkm::frmMasterHekitaiType*>(editor);
                ASSERT_NE(walls, nullptr);
                walls->Tabs()->setCurrentIndex(1);
                ClickCell(walls->Grid(), 1, 2);
                InModal(opened, "frmMasterHekitaiTypeKouseiZairyou", [&](QWidget* d) { sweep(d, "構成材料"); });
                ClickButton(editor, QStringLiteral("構成材料..."));
            }
            if (std::string(item) == "mnuMasterBuzai") {
                auto* kinds = qobject_cast<vrkm::frmMasterBuzai*>(editor);
                ASSERT_NE(kinds, nullptr);
                ClickCell(kinds->Grid(), 1, 1);
                ClickButton(kinds, QStringLiteral("規格設定..."));
                vrkm::frmMasterBuzaiKikaku* kikaku = kinds->KikakuEditor();
                ASSERT_NE(kikaku, nullptr);
                opened.insert("frmMasterBuzaiKikaku");
                sweep(kikaku, "規格設定");
                InModal(opened, "frmMasterBuzaiShiyouFormat", [&](QWidget* d) { sweep(d, "仕様設定"); });
                ClickButton(kikaku, QStringLiteral("仕様設定..."));
                InModal(opened, "frmMasterBuzaiRendou", [&](QWidget* d) { sweep(d, "資材設定"); });
                ClickButton(kikaku, QStringLiteral("資材設定..."));
                ClickButton(kikaku, QStringLiteral("閉じる"));
                ProcessEvents();
            }
            editor->parentWidget()->close();
            ProcessEvents();
        }
    });
    std::cout << NumberEntryTable(met);
    for (const vrktest::NumberEntryWindow& w : vrktest::NumberEntryWindows())
        if (std::string(w.program) == "VrkM") {
            EXPECT_TRUE(opened.count(w.opener)) << w.source << " not opened";
        }
    EXPECT_GE(met.size(), 40u) << "cells and boxes met";
    EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == bytes) << "a number nobody typed reached the master";
    const auto tablesAfter = dump();
    for (const auto& [t, rows] : tablesAfter) {
        std::multiset<std::string> a(tablesBefore.at(t).begin(), tablesBefore.at(t).end()), b(rows.begin(), rows.end());
        for (const std::string& r : a)
            if (!b.count(r)) ADD_FAILURE() << t << " lost " << r;
        for (const std::string& r : b)
            if (!a.count(r)) ADD_FAILURE() << t << " gained " << r;
        if (a == b && tablesBefore.at(t) != rows) ADD_FAILURE() << t << " reordered";
    }
}

// The keeper's session: the monthly grid, the design temperatures and the
// coordinates of 仙台, 単価掛率 of a kind, 事務室's 人員密度 and the night
// discount rate: past the range, and typed on after the key that took it
// past (".", digits), with Enter and with Tab, nothing reaches the master;
// the values in range typed after them are stored as typed.
TEST_F(VrkMNumbers, ValuesPastTheRangeNeverReachTheMasterAndValuesInRangeDo)
{
    const std::string bytes = MasterFolder::Bytes(folder.Master());
    const std::string temperatures = "この欄には -90 から 60 までの数を入力できます。";
    const auto kinds = [](vrkm::frmMain& main) {
        return qobject_cast<vrkm::frmMasterBuzai*>(Editor(main, "mnuMasterBuzai"))->Grid();
    };
    const int kakeritu = vrkm::BuzaiModel::ColKakeritu;
    for (bool inRange : {false, true}) {
        SCOPED_TRACE(inRange ? "in range" : "past the range");
        ScriptedMessages said([](const std::string&) {});
        Session([&](vrkm::frmMain& main) {
            auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(Editor(main, "mnuMasterKisyouChiku"));
            ASSERT_NE(climate, nullptr);
            vaSpread* g = climate->Grid();
            if (!inRange) {
                TypeRefused(g, 3, 2, {{"193", Qt::Key_Return}, {"193.5", Qt::Key_Tab}, {"1423.7", Qt::Key_Return}},
                            "この欄には 180 までの数を入力できます。", said);
                TypeRefused(g, 7, 2, {{"-500", Qt::Key_Return}, {"-500.0", Qt::Key_Tab}, {"-500.0", Qt::Key_Return}},
                            temperatures, said);
            } else {
                TypeEntered(g, 2, 2, "38.27");
                TypeEntered(g, 3, 2, "140.87");
                TypeEntered(g, 7, 2, "-6.5");
            }
            ClickCell(g, 1, 2);
            WhenModalShown([&](QWidget* dialog) {
                ShowWindow(dialog);
                vaSpread* m = static_cast<vrkm::frmMasterKisyouchikuMeisai*>(dialog)->Grid();
                if (!inRange) {
                    TypeRefused(m, KisyouchikuMeisaiModel::MinDB, 1, {{"-500", Qt::Key_Return}, {"-500.5", Qt::Key_Tab}},
                                temperatures, said);
                    TypeRefused(m, KisyouchikuMeisaiModel::MinDB, 2, {{"-119.5", Qt::Key_Return}}, temperatures, said);
                    TypeRefused(m, KisyouchikuMeisaiModel::RH, 1,
                                {{"150", Qt::Key_Return}, {"150.0", Qt::Key_Tab}, {"150.5", Qt::Key_Return}},
                                "この欄には 100 までの数を入力できます。", said);
                } else {
                    TypeEntered(m, KisyouchikuMeisaiModel::MinDB, 1, "-2.5");
                    TypeEntered(m, KisyouchikuMeisaiModel::RH, 1, "71.5");
                }
                ClickButton(dialog, QStringLiteral("閉じる"));
            });
            ClickButton(climate, QStringLiteral("地区明細..."));
            vaSpread* k = kinds(main);
            if (!inRange)
                TypeRefused(k, kakeritu, 1, {{"99999", Qt::Key_Return}, {"10005", Qt::Key_Tab}},
                            "この欄には 999 までの数を入力できます。", said);
            else
                TypeEntered(k, kakeritu, 1, "110");
            auto* uses = qobject_cast<vrkm::frmMasterShituyouto*>(Editor(main, "mnuMasterShituYouto"));
            ASSERT_NE(uses, nullptr);
            const int density = vrkm::ShituyoutoModel::ColDensity;
            if (!inRange)
                TypeRefused(uses->Grid(), density, 1, {{"15.5", Qt::Key_Return}, {"15.5", Qt::Key_Tab}},
                            "この欄には 9.99 までの数を入力できます。", said);
            else
                TypeEntered(uses->Grid(), density, 1, "0.12");
            auto* power = qobject_cast<vrkm::frmMasterEnergyDenki*>(Editor(main, "mnuMasterEnergyDenki"));
            ASSERT_NE(power, nullptr);
            QLineEdit* night = power->Box(6);
            if (!inRange)
                TypeRefused(night, {{"15.5", Qt::Key_Return}, {"15.5", Qt::Key_Tab}},
                            UpToWord(vrkm::DenkiModel::BoxRule(6).maximum), said);
            else
                TypeEntered(night, "0.3");
        });
        if (!inRange) {
            EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == bytes) << "the master changed";
        }
    }
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT Ido, Keido, SekkeiOndoMinDB2 FROM KisyouChiku WHERE ChikuID = 2"),
              std::vector<std::string>{"38.27|140.87|-6.5"});
    EXPECT_EQ(SqlRows(folder.Master(),
                      "SELECT TukiHeikinMinDB, TukiHeikinRH FROM KisyouChikuMeisai WHERE ChikuID = 2 AND Tuki = 1"),
              std::vector<std::string>{"-2.5|71.5"});
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT TankaKakeritu FROM Buzai ORDER BY BuzaiIDL LIMIT 1"),
              std::vector<std::string>{"110"});
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT JininMitudo FROM ShituYouto WHERE ShituYoutoID = 1"),
              std::vector<std::string>{"0.12"});
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT YakanWaribikiRitu1 FROM DenkiGaisya WHERE DenkiGaisyaID = 1"),
              std::vector<std::string>{"0.3"});
}

// The keeper's sequences of a refused key or figure: what is typed next
// lands in the same cell or box, never the next one; a figure refused as
// 閉じる, another box or the program's end commits it stops that action with
// the range said; the range's word covers no box the keeper clicks next.
TEST_F(VrkMNumbers, WhatIsTypedAfterARefusalLandsWhereItWasTypedAndNoActionGoesOnOverIt)
{
    ScriptedMessages said([](const std::string&) {});
    Session([&](vrkm::frmMain& main) {
        auto* uses = qobject_cast<vrkm::frmMasterShituyouto*>(Editor(main, "mnuMasterShituYouto"));
        ASSERT_NE(uses, nullptr);
        vaSpread* g = uses->Grid();
        // 役員室 (row 4), 冬季室内温度 (column 6) then 冬季室内湿度 (7): "-500.0" refused
        // from its minus, Enter stays, "22" Enter goes into the temperature.
        ASSERT_EQ(g->GetText(7, 4), "40");
        ClickCell(g, 6, 4);
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, "-500.0");
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(6, 4));
        TypeInto(g, "23");
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(6, 4), "23");
        EXPECT_EQ(g->GetText(7, 4), "40");
        // A pasted letter, then Tab: the same.
        ClickCell(g, 6, 4);
        if (g->EditMode()) g->SetEditMode(false);
        QApplication::clipboard()->setText(QStringLiteral("x1"));
        PressKey(g, Qt::Key_V, Qt::ControlModifier);
        PressKey(g, Qt::Key_Tab);
        EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(6, 4));
        // 人員密度 15.5, then 閉じる clicked: stopped, the range said, the window open.
        const int density = vrkm::ShituyoutoModel::ColDensity;
        ClickCell(g, density, 4);
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, "15.5");
        ClickAsUser(uses->CloseButton());
        EXPECT_TRUE(uses->isVisible());
        EXPECT_EQ(LastInputRefusedWord(), "この欄には 9.99 までの数を入力できます。");
        EXPECT_EQ(g->GetText(density, 4), "0.06");
        // 15, then the program's end from the window system: stopped too.
        ClickCell(g, density, 4);
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, "15");
        TellInputRefused("");
        EXPECT_FALSE(CloseAsUser(&main));
        EXPECT_TRUE(uses->isVisible());
        EXPECT_EQ(LastInputRefusedWord(), "この欄には 9.99 までの数を入力できます。");

        // A coefficient typed below its minimum: refused by the window, the cursor stays.
        auto* coefficients = qobject_cast<vrkm::frmMasterCalcKeisuuOther*>(Editor(main, "mnuMasterCalcKeisuuOther"));
        ASSERT_NE(coefficients, nullptr);
        vaSpread* c = coefficients->Grid(0);
        const std::string kept = c->GetText(3, 1);
        ClickCell(c, 3, 1);
        if (c->EditMode()) c->SetEditMode(false);
        TypeInto(c, "0.5");
        PressKey(c, Qt::Key_Return);
        EXPECT_EQ(std::make_pair(c->ActiveCol(), c->ActiveRow()), std::make_pair(3, 1));
        EXPECT_EQ(c->GetText(3, 1), kept);

        // 電気料金: the night hours refused, its word beside them covers neither rate box;
        // a click on 他季割引率 reaches it, and what is typed there stays there.
        auto* power = qobject_cast<vrkm::frmMasterEnergyDenki*>(Editor(main, "mnuMasterEnergyDenki"));
        ASSERT_NE(power, nullptr);
        QLineEdit* hours = power->Box(4);
        QLineEdit* other = power->Box(7);
        const QString hoursBefore = hours->text();
        hours->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        hours->selectAll();
        TypeInto(hours, "25");
        PressKey(hours, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), hours);
        QWidget* tip = ShownRefusalTip();
        ASSERT_NE(tip, nullptr);
        for (QLineEdit* box : {power->Box(6), other})
            EXPECT_FALSE(tip->geometry().intersects(QRect(box->mapToGlobal(QPoint(0, 0)), box->size())));
        ClickAsUser(other);
        EXPECT_EQ(QApplication::focusWidget(), other);
        other->selectAll();
        TypeInto(other, "0.1");
        PressKey(other, Qt::Key_Tab);
        EXPECT_EQ(hours->text(), hoursBefore);
        EXPECT_EQ(other->text().toStdString(), "0.100");
    });
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT SekkeiShitunaiDB2, SekkeiShitunaiRH2, JininMitudo FROM ShituYouto WHERE "
                                       "ShituYoutoID = 4"),
              std::vector<std::string>{"23.0|40.0|0.06"});
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT YakanWaribikiJikan1, YakanWaribikiRitu2 FROM DenkiGaisya WHERE DenkiGaisyaID = 1"),
              std::vector<std::string>{"22|0.1"});
}

// The keeper's faults of a click after a figure past the range, as they
// were met: 電気料金's night hours from 25, a click on 他季割引率, 19 and Tab
// (19 is no share: refused there, never the hours' start); ホテル客室's 外気量
// 250, a click on its 照明発熱, 35 and Enter. Each click goes where it was
// made and says the figure refused and the value kept; what is typed next
// lands in the cell or box clicked, or is refused there; the master holds
// only what was typed for its own cell.
TEST_F(VrkMNumbers, AClickAfterAFigurePastTheRangeGoesWhereItWasMadeAndTheNextFigureLandsThere)
{
    ScriptedMessages said([](const std::string&) {});
    Session([&](vrkm::frmMain& main) {
        auto* power = qobject_cast<vrkm::frmMasterEnergyDenki*>(Editor(main, "mnuMasterEnergyDenki"));
        ASSERT_NE(power, nullptr);
        QLineEdit* hours = power->Box(4);
        QLineEdit* other = power->Box(7);
        ASSERT_EQ(hours->text(), "22");
        hours->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        hours->selectAll();
        TypeInto(hours, "25");
        ClickAsUser(other);
        EXPECT_EQ(QApplication::focusWidget(), other);
        EXPECT_EQ(hours->text(), "22");
        EXPECT_EQ(LastInputRefusedWord(), "「25」は入力できません。この欄には 24 までの数を入力できます。22 のままです。");
        const QString rate = other->text();
        TypeInto(other, "19");
        PressKey(other, Qt::Key_Tab);
        EXPECT_EQ(other->text(), rate) << "19 is no share";
        EXPECT_EQ(hours->text(), "22");
        other->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        other->selectAll();
        TypeInto(other, "0.15");
        PressKey(other, Qt::Key_Tab);

        auto* uses = qobject_cast<vrkm::frmMasterShituyouto*>(Editor(main, "mnuMasterShituYouto"));
        ASSERT_NE(uses, nullptr);
        vaSpread* g = uses->Grid();
        ASSERT_EQ(g->GetText(1, 9), "ホテル客室");
        ASSERT_EQ(g->GetText(12, 9), "25");
        ClickCellAsUser(g, 12, 9);
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, "250");
        ClickCellAsUser(g, 10, 9);
        EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(10, 9));
        EXPECT_EQ(LastInputRefusedWord(), "「250」は入力できません。この欄には 99 までの数を入力できます。25 のままです。");
        if (g->EditMode()) g->SetEditMode(false);
        TypeInto(g, "35");
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(12, 9), "25");
        EXPECT_EQ(g->GetText(10, 9), "35");
    });
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT YakanWaribikiJikan1, YakanWaribikiRitu2 FROM DenkiGaisya WHERE DenkiGaisyaID = 1"),
              std::vector<std::string>{"22|0.15"});
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT SyoumeiHatunetu, GaikiRyou FROM ShituYouto WHERE ShituYoutoID = 9"),
              std::vector<std::string>{"35.0|25.0"});
}

// Two editors open: 気象地区 in front with 仙台's 緯度 typed 95. Ctrl+Tab
// to 電気料金 and the menu's item for it each stop there: 気象地区 stays in
// front, 緯度 keeps its figure, the range is said and the next figure lands
// in it. In 電気料金, the range said of the night hours 25 leaves the status
// bar once 11 is entered.
TEST_F(VrkMNumbers, EveryWayToAnotherEditorStopsOnARefusedFigure)
{
    ScriptedMessages said([](const std::string&) {});
    Session([&](vrkm::frmMain& main) {
        auto* power = qobject_cast<vrkm::frmMasterEnergyDenki*>(Editor(main, "mnuMasterEnergyDenki"));
        auto* regions = qobject_cast<vrkm::frmMasterKisyouchiku*>(Editor(main, "mnuMasterKisyouChiku"));
        ASSERT_NE(power, nullptr);
        ASSERT_NE(regions, nullptr);
        QMdiSubWindow* front = main.EditorWindow("mnuMasterKisyouChiku");
        vaSpread* g = regions->Grid();
        int sendai = 0;
        for (int row = 1; row <= g->MaxRows() && !sendai; ++row)
            if (Trim(g->GetText(1, row)) == "仙台") sendai = row;
        ASSERT_GT(sendai, 0);
        const std::string latitude = g->GetText(2, sendai);
        const std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"Ctrl+Tab", [&] { PressCtrlTab(g); }},
            {"the menu's item", [&] { main.MenuItem(QStringLiteral("mnuMasterEnergyDenki"))->trigger(); }},
        };
        for (const auto& [way, take] : ways) {
            SCOPED_TRACE(way);
            ClickCellAsUser(g, 2, sendai);
            if (g->EditMode()) g->SetEditMode(false);
            TypeInto(g, "95");
            take();
            ProcessEvents();
            EXPECT_EQ(front->mdiArea()->activeSubWindow(), front) << "another editor came forward";
            EXPECT_EQ(g->GetText(2, sendai), latitude);
            EXPECT_EQ(said.StatusText().rfind("この欄には", 0), 0u) << said.StatusText();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == g || g->isAncestorOf(focus)) << "the focus is not back in 緯度";
            EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(2, sendai));
        }
        // In range, Ctrl+Tab goes on to the other editor, the figure entered.
        TypeInto(g, "38.5");
        PressCtrlTab(g);
        EXPECT_EQ(g->GetText(2, sendai), "38.50");
        EXPECT_EQ(front->mdiArea()->activeSubWindow(), main.EditorWindow("mnuMasterEnergyDenki"));

        QLineEdit* hours = power->Box(4);
        hours->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        hours->selectAll();
        TypeInto(hours, "25");
        PressKey(hours, Qt::Key_Return);
        EXPECT_EQ(said.StatusText(), "この欄には 24 までの数を入力できます。");
        hours->selectAll();
        TypeInto(hours, "11");
        PressKey(hours, Qt::Key_Return);
        EXPECT_EQ(said.StatusText(), "") << "the range stays after 11 was entered";
        EXPECT_EQ(hours->text(), "11");
    });
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT Ido, YakanWaribikiJikan1 FROM KisyouChiku, DenkiGaisya WHERE "
                                       "ChikuName = '仙台' AND DenkiGaisyaID = 1"),
              std::vector<std::string>{"38.5|11"});
}

TEST(VrkMNumberEntryWindows, EverySourceFilteringNumbersHasItsRow)
{
    std::set<std::string> rows;
    for (const vrktest::NumberEntryWindow& w : vrktest::NumberEntryWindows()) rows.insert(w.source);
    EXPECT_EQ(vrktest::FilesFilteringNumbers(VRK_SOURCE_DIR), rows);
}
