#pragma once
// A master keeper's steps in the maintenance program's own windows, as a
// refusal's words tell them: the program opened on the master the main
// program reads, the window reached from its menu, the row and column found
// as the window shows them, the value typed or picked, the program closed.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterCalcKeisuuOther.h"
#include "master/base/frmMasterFukaPattern.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/equipment/frmMasterBuzaiRendou.h"
#include "master/equipment/frmMasterHideOptBuzaiBunruiAdd.h"
#include "master/equipment/frmMasterHideOptNetugenSystemBuzai.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace keeper {

// The maintenance program as its user opens it on the project's master:
// `step` takes the step in the window of `menuItem`, and the program is
// closed. `said` (when given) receives what its status line said meanwhile.
// A window of the "/V" menu is reached with the program started so.
inline void InMaintenance(const char* menuItem, const std::function<void(QWidget* editor)>& step,
                          std::vector<std::string>* said = nullptr)
{
    WritePrivateProfileString("Main", "MasterDir", App().MasterDir, App().IniFile);
    vrkm::ClearMasterEditors();
    vrkm::RegisterMasterEditor("mnuMasterBuzai", [](QWidget*) { return new vrkm::frmMasterBuzai; });
    vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new vrkm::frmMasterKisyouchiku; });
    vrkm::RegisterMasterEditor("mnuMasterFukaPattern", [](QWidget*) { return new vrkm::frmMasterFukaPattern; });
    vrkm::RegisterMasterEditor("mnuMasterCalcKeisuuOther", [](QWidget*) { return new vrkm::frmMasterCalcKeisuuOther; });
    vrkm::RegisterMasterEditor("mnuMasterHideOptNSB",
                               [](QWidget*) { return new vrkm::frmMasterHideOptNetugenSystemBuzai; });
    {
        ScriptedPrompts prompts;
        vrkm::frmMain main(std::string(menuItem).find("HideOpt") != std::string::npos ? "/V" : "");
        main.resize(1200, 800);
        ShowWindow(&main);
        main.FirstActivation();
        main.ShowEditor(menuItem);
        EXPECT_NE(main.EditorWindow(menuItem), nullptr) << menuItem;
        if (main.EditorWindow(menuItem)) step(main.EditorWindow(menuItem)->widget());
        if (said) {
            said->clear();
            for (const auto& s : prompts.StatusMessages())
                if (!s.text.empty()) said->push_back(s.text);
        }
        EXPECT_TRUE(CloseWindow(&main));
    }
    vrkm::ClearMasterEditors();
}

// 「部材」 → the kind's row → 「規格設定...」 → the model's row (its first
// figure) → the column headed `caption` → each of `values` typed in turn,
// `answers[i]` given to a question the commit of values[i] asks (0: none is
// to be asked). What each commit asked ("" none), and the cell's text after
// it.
struct TypedSpecification {
    std::string asked, shown;
};
// The row of 「部材」 that lists the kind; 0 where none does.
inline int KindRow(vrkm::frmMasterBuzai* kinds, int32_t kind)
{
    int row = 0;
    for (int r = 1; r <= kinds->Session()->KindCount(); ++r)
        if (kinds->Session()->Kind(r).BuzaiIDL == kind) row = r;
    return row;
}

// 「部材」 opened, then `step` on the window and the kind's row in it.
inline void InKinds(int32_t kind, const std::function<void(vrkm::frmMasterBuzai*, int)>& step,
                    std::vector<std::string>* said = nullptr)
{
    InMaintenance(
        "mnuMasterBuzai",
        [&](QWidget* editor) {
            auto* kinds = qobject_cast<vrkm::frmMasterBuzai*>(editor);
            ASSERT_NE(kinds, nullptr);
            const int row = KindRow(kinds, kind);
            ASSERT_GT(row, 0) << kind;
            step(kinds, row);
        },
        said);
}

// 「部材」 → the kind's row → 「規格設定...」, then `step` on the open
// specification editor (its grid's rows as the window shows them).
inline void InSpecifications(int32_t kind, const std::function<void(vrkm::frmMasterBuzaiKikaku*)>& step,
                             std::vector<std::string>* said = nullptr)
{
    InKinds(
        kind,
        [&](vrkm::frmMasterBuzai* kinds, int row) {
            ClickCell(kinds->Grid(), 1, row);
            ClickButton(kinds, QStringLiteral("規格設定..."));
            ASSERT_NE(kinds->KikakuEditor(), nullptr);
            step(kinds->KikakuEditor());
        },
        said);
}

// The row of 部材規格 whose first figure is `model`; 0 where none is.
inline int SpecificationRow(vaSpread* g, const std::string& model)
{
    for (int r = 1; r <= 100; ++r)
        if (g->GetText(1, r) == model) return r;
    return 0;
}

// 「部材規格」 → the model's row → 「行削除」 → 「はい」: what the question asked.
inline std::string DeleteSpecification(int32_t kind, const std::string& model)
{
    std::string asked;
    InSpecifications(kind, [&](vrkm::frmMasterBuzaiKikaku* kikaku) {
        vaSpread* g = kikaku->Grid();
        const int row = SpecificationRow(g, model);
        ASSERT_GT(row, 0) << model;
        ClickCell(g, 1, row);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbYes);
        ClickButton(kikaku, QStringLiteral("行削除"));
        asked = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts()[0].prompt;
    });
    return asked;
}

// A model typed into 部材規格 as a keeper puts one back: 「行挿入」 above the
// row whose first figure is `above` (the first empty row where empty), then
// each cell in column order, Enter after each; nothing is to be asked.
inline void PutBackSpecification(int32_t kind, const std::string& above, const std::vector<std::string>& cells)
{
    InSpecifications(kind, [&](vrkm::frmMasterBuzaiKikaku* kikaku) {
        vaSpread* g = kikaku->Grid();
        int row = above.empty() ? 0 : SpecificationRow(g, above);
        if (row > 0) {
            ClickCell(g, 1, row);
            ClickButton(kikaku, QStringLiteral("行挿入"));
        } else {
            row = SpecificationRow(g, "");
        }
        ASSERT_GT(row, 0);
        ScriptedPrompts none;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].empty()) continue;
            TypeIntoCell(g, int(c) + 1, row, QString::fromStdString(cells[c]));
            PressKey(g, Qt::Key_Return);
        }
        EXPECT_TRUE(none.ShownPrompts().empty()) << none.ShownPrompts()[0].prompt;
    });
}

// 「部材規格」 → 「資材設定...」 → the class `className` → `step` on the dialog, then 閉じる.
inline void InLinks(int32_t kind, const std::string& className,
                    const std::function<void(vrkm::frmMasterBuzaiRendou*)>& step)
{
    InSpecifications(kind, [&](vrkm::frmMasterBuzaiKikaku* kikaku) {
        bool shown = false;
        WhenModalShown([&](QWidget* w) {
            auto* d = qobject_cast<vrkm::frmMasterBuzaiRendou*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            ShowWindow(d);
            const int at = d->cmbCalcBunrui->findText(QString::fromStdString(className));
            ASSERT_GE(at, 0) << className;
            if (d->cmbCalcBunrui->currentIndex() != at) {
                d->cmbCalcBunrui->setCurrentIndex(at);
                emit d->cmbCalcBunrui->activated(at);
                ProcessEvents();
            }
            step(d);
            ClickWidget(d->cmdClose);
        });
        ClickWidget(kikaku->ShizaiButton());
        EXPECT_TRUE(shown);
    });
}

// The linked material `linked` of the class deleted in 資材設定, answering
// 「はい」: what the question asked.
inline std::string DeleteLink(int32_t kind, const std::string& className, const std::string& linked)
{
    std::string asked;
    InLinks(kind, className, [&](vrkm::frmMasterBuzaiRendou* d) {
        const auto items = d->lstRendouShizai->findItems(QString::fromStdString(linked), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << linked;
        d->lstRendouShizai->setCurrentItem(items[0]);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("を削除します。", vb::vbYes);
        ClickWidget(d->cmdRendouShizaiDel);
        asked = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts()[0].prompt;
    });
    return asked;
}

// 資材設定 → 「追加...」 → `linked` picked → its quantity and one size for
// each specification typed: a link made (again) as a keeper makes it.
inline void AddLink(int32_t kind, const std::string& className, const std::string& linked, const std::string& quantity,
                    const std::vector<std::string>& sizes)
{
    InLinks(kind, className, [&](vrkm::frmMasterBuzaiRendou* d) {
        bool picked = false;
        WhenModalShown([&](QWidget* w) {
            auto* p = qobject_cast<vrkm::frmMasterBuzaiBunruiList*>(w);
            ASSERT_NE(p, nullptr);
            const auto items = p->lstBuzaiBunrui->findItems(QString::fromStdString(linked), Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty()) << linked << " is not offered";
            p->lstBuzaiBunrui->setCurrentItem(items[0]);
            picked = true;
            ClickWidget(p->cmdAdd);
        });
        ClickWidget(d->cmdRendouShizaiAdd);
        ASSERT_TRUE(picked);
        d->txtSuryo->setFocus();
        d->txtSuryo->selectAll();
        TypeInto(d->txtSuryo, QString::fromStdString(quantity));
        PressKey(d->txtSuryo, Qt::Key_Return);
        for (std::size_t r = 0; r < sizes.size(); ++r) {
            TypeIntoCell(d->ssRendouShizaiData, 5, int(r) + 1, QString::fromStdString(sizes[r]));
            PressKey(d->ssRendouShizaiData, Qt::Key_Return);
        }
    });
}

inline std::vector<TypedSpecification> TypeSpecification(int32_t kind, const std::string& model,
                                                         const std::string& caption,
                                                         const std::vector<std::string>& values,
                                                         const std::vector<int>& answers)
{
    std::vector<TypedSpecification> typed;
    InSpecifications(kind, [&](vrkm::frmMasterBuzaiKikaku* kikaku) {
        vaSpread* g = kikaku->Grid();
        const int row = SpecificationRow(g, model);
        int col = 0;
        // The words put the header's lines on one: "電気消費量 (搬送)".
        for (int c = 1; c < 40 && !col; ++c) {
            std::string header = g->GetText(c, 0);
            for (std::size_t at; (at = header.find("\r\n")) != std::string::npos;) header.replace(at, 2, " ");
            if (header.rfind(caption, 0) == 0) col = c;
        }
        ASSERT_GT(row, 0) << model;
        ASSERT_GT(col, 0) << caption;
        for (std::size_t i = 0; i < values.size(); ++i) {
            ScriptedPrompts asked;
            if (answers.at(i) != 0) asked.AnswerMsgBox("", answers[i]);
            TypeIntoCell(g, col, row, QString::fromStdString(values[i]));
            PressKey(g, Qt::Key_Return);
            typed.push_back({asked.ShownPrompts().empty() ? "" : asked.ShownPrompts()[0].prompt, g->GetText(col, row)});
            if (!asked.ShownPrompts().empty()) {
                EXPECT_EQ(asked.ShownPrompts()[0].title, "部材規格");
                EXPECT_EQ(asked.ShownPrompts()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
            }
        }
    });
    return typed;
}

inline void MendSpecification(int32_t kind, const std::string& model, const std::string& caption,
                              const std::string& value)
{
    // A mend types a figure in line with its kind: nothing is asked.
    for (const TypedSpecification& t : TypeSpecification(kind, model, caption, {value}, {0}))
        EXPECT_EQ(t.asked, "") << value;
}

// 「部材」 → the kind's row → the column headed `caption`, then `mend` on that cell.
inline void InKindCell(int32_t kind, const std::string& caption, const std::function<void(vaSpread*, int, int)>& mend,
                       std::vector<std::string>* said = nullptr)
{
    InKinds(
        kind,
        [&](vrkm::frmMasterBuzai* kinds, int row) {
            int col = 0;
            vaSpread* g = kinds->Grid();
            for (int c = 1; c < 20 && !col; ++c)
                if (g->GetText(c, 0).rfind(caption, 0) == 0) col = c;
            ASSERT_GT(col, 0) << caption;
            mend(g, col, row);
        },
        said);
}

// 「部材」 → the kind's row → the column headed `caption` → `value` typed.
inline void MendKind(int32_t kind, const std::string& caption, const std::string& value,
                     std::vector<std::string>* said = nullptr)
{
    InKindCell(
        kind, caption,
        [&](vaSpread* g, int col, int row) {
            TypeIntoCell(g, col, row, QString::fromStdString(value));
            PressKey(g, Qt::Key_Return);
        },
        said);
}

// 「部材」 → the kind's row → the list column headed `caption` → the entry beginning with `entry` picked.
inline void MendKindChoice(int32_t kind, const std::string& caption, const std::string& entry)
{
    InKindCell(kind, caption, [&](vaSpread* g, int col, int row) {
        const std::vector<std::string> items = g->ComboItems(col, row);
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&](const std::string& item) { return item.rfind(entry, 0) == 0; });
        ASSERT_NE(at, items.end()) << entry;
        PickComboEntry(g, col, row, int(at - items.begin()));
    });
}

// 「室内発熱負荷パターン」 → the pattern's row, the hour's column → `value` typed.
inline void MendPattern(int pattern, int hour, const std::string& value, std::vector<std::string>* said = nullptr)
{
    InMaintenance(
        "mnuMasterFukaPattern",
        [&](QWidget* editor) {
            auto* patterns = qobject_cast<vrkm::frmMasterFukaPattern*>(editor);
            ASSERT_NE(patterns, nullptr);
            // Tenths are whole: typed as the column takes them ("5", never "5.0", whose point it refuses).
            std::string whole = value;
            if (whole.size() > 2 && whole.compare(whole.size() - 2, 2, ".0") == 0) whole.resize(whole.size() - 2);
            TypeIntoCell(patterns->Grid(), hour + 1, pattern, QString::fromStdString(whole));
            PressKey(patterns->Grid(), Qt::Key_Return);
        },
        said);
}

// 「各種計算係数」 → the page 「日射量計算」 → the month's row, column `col` → `value` typed.
inline void MendTransmittance(int month, int col, const std::string& value, std::vector<std::string>* said = nullptr)
{
    InMaintenance(
        "mnuMasterCalcKeisuuOther",
        [&](QWidget* editor) {
            auto* keisuu = qobject_cast<vrkm::frmMasterCalcKeisuuOther*>(editor);
            ASSERT_NE(keisuu, nullptr);
            keisuu->ShowPage(kCalcKeisuuPages - 1);
            TypeIntoCell(keisuu->MonthGrid(), col, month, QString::fromStdString(value));
            PressKey(keisuu->MonthGrid(), Qt::Key_Return);
        },
        said);
}

// The climate editor's row whose name starts with `region`; 0 where none does.
inline int RegionRow(vrkm::frmMasterKisyouchiku* climate, const std::string& region)
{
    for (int r = 1; r <= climate->Grid()->MaxRows(); ++r)
        if (climate->Grid()->GetText(1, r).rfind(region, 0) == 0) return r;
    return 0;
}

// 「気象地区」 → the region's row → 「地区明細...」 → the month's row, the
// column of the monthly maximum → `value` typed → 閉じる.
inline void MendMonth(const std::string& region, int month, const std::string& value,
                      std::vector<std::string>* said = nullptr)
{
    InMaintenance(
        "mnuMasterKisyouChiku",
        [&](QWidget* editor) {
            auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(editor);
            ASSERT_NE(climate, nullptr);
            const int row = RegionRow(climate, region);
            ASSERT_GT(row, 0) << region;
            ClickCell(climate->Grid(), 1, row);
            bool shown = false;
            WhenModalShown([&](QWidget* dialog) {
                shown = true;
                vaSpread* m = static_cast<vrkm::frmMasterKisyouchikuMeisai*>(dialog)->Grid();
                TypeIntoCell(m, 2, month, QString::fromStdString(value));  // 最高気温
                PressKey(m, Qt::Key_Return);
                ClickButton(dialog, QStringLiteral("閉じる"));
            });
            ClickButton(climate, QStringLiteral("地区明細..."));
            EXPECT_TRUE(shown);
        },
        said);
}

// The climate editor's columns a keeper types a design temperature in.
inline constexpr int kWinterDesignMinimum = 7;  // 冬期設計温度 日最低

// 「気象地区」 → the region's row, column `col` → `value` typed.
inline void MendRegion(const std::string& region, int col, const std::string& value)
{
    InMaintenance("mnuMasterKisyouChiku", [&](QWidget* editor) {
        auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(editor);
        ASSERT_NE(climate, nullptr);
        const int row = RegionRow(climate, region);
        ASSERT_GT(row, 0) << region;
        TypeIntoCell(climate->Grid(), col, row, QString::fromStdString(value));
        PressKey(climate->Grid(), Qt::Key_Return);
    });
}

// A combination of 「熱源システム部材」 as its four lists show it: cooling
// system, its energy, heating system, its energy.
using SetLists = std::array<const char*, 4>;

// 「熱源システム部材」 (/V) → the combination chosen → `edit` on its list → 「登録」.
inline void InSet(const SetLists& lists, const std::function<void(vrkm::frmMasterHideOptNetugenSystemBuzai*)>& edit)
{
    InMaintenance("mnuMasterHideOptNSB", [&](QWidget* editor) {
        auto* set = qobject_cast<vrkm::frmMasterHideOptNetugenSystemBuzai*>(editor);
        ASSERT_NE(set, nullptr);
        QComboBox* boxes[4] = {set->SystemList(0), set->EnergyList(0), set->SystemList(1), set->EnergyList(1)};
        for (int i = 0; i < 4; ++i) {
            const int at = boxes[i]->findText(QString::fromUtf8(lists[std::size_t(i)]));
            ASSERT_GE(at, 0) << lists[std::size_t(i)];
            boxes[i]->setCurrentIndex(at);
            emit boxes[i]->activated(at);
            ProcessEvents();
        }
        edit(set);
        ClickButton(set, QStringLiteral("登録"));
    });
}

// The class of `code` taken out of the combination's list, the question answered はい.
inline void TakeOutOfSet(const SetLists& lists, const std::string& code)
{
    InSet(lists, [&](vrkm::frmMasterHideOptNetugenSystemBuzai* set) {
        QListWidget* list = set->ClassList();
        int row = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QString::fromStdString(code + " "))) row = i;
        ASSERT_GE(row, 0) << code;
        list->setCurrentRow(row);
        ScriptedPrompts asked;
        asked.AnswerMsgBox("", vb::vbYes);
        ClickButton(set, QStringLiteral("削除(&R)"));
        EXPECT_EQ(list->count(), int(set->Classes().Entries().size()));
    });
}

// The class of `code` added to the combination's list in 「追加...」.
inline void PutIntoSet(const SetLists& lists, const std::string& code)
{
    InSet(lists, [&](vrkm::frmMasterHideOptNetugenSystemBuzai* set) {
        bool ticked = false;
        WhenModalShown([&](QWidget* d) {
            auto* dialog = static_cast<vrkm::frmMasterHideOptBuzaiBunruiAdd*>(d);
            for (int i = 0; i < dialog->List()->count(); ++i)
                if (dialog->List()->item(i)->text().startsWith(QString::fromStdString(code + " "))) {
                    dialog->List()->item(i)->setCheckState(Qt::Checked);
                    ticked = true;
                }
            ClickButton(dialog, QStringLiteral("OK"));
        });
        ClickButton(set, QStringLiteral("追加(&A)..."));
        EXPECT_TRUE(ticked) << code;
    });
}

}  // namespace keeper
