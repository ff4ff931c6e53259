// A figure refused as it is committed, by every way out of its entry: a grid
// cell, a grid's editable drop-down, a text box of a work window and a box of
// a dialog, each holding 22 with 24 its largest figure, typed 25. The entry
// keeps 22 every time. A key, a button, a menu, the close box or another
// window's item that acts on the window stops there: the range said, the
// action undone, the focus in the entry, and the next figure typed lands
// there. A click onto another cell or box goes where it was made, saying
// the figure refused and the value kept, and the next figure lands there.
#include "core/modUtilitiesSettings.h"
#include "platform/KeyRefusal.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/EntryCommit.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const std::string kRange = "この欄には 24 までの数を入力できます。";
const std::string kLeft = "「25」は入力できません。この欄には 24 までの数を入力できます。22 のままです。";

void NumberBox(QLineEdit* box)
{
    TextBoxEvents events;
    events.KeyPress = [box](int& key) { NumericKeyPress(EditStateOf(box), key, "##", 24, 0); };
    InstallTextBoxEvents(box, std::move(events));
}

// The program's main window with its quit menu, a work window in its work
// area (a grid of number cells, its third column editable drop-downs; two
// boxes; 計算実行 and 閉じる), the menu window beside it, and a dialog with
// two boxes and OK.
class WaysOut : public ::testing::Test {
public:
    void SetUp() override
    {
        main = std::make_unique<QMainWindow>();
        main->resize(900, 600);
        QMenu* file = main->menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        QObject::connect(file->addAction(QStringLiteral("終了(&X)")), &QAction::triggered, main.get(), &QWidget::close);
        fileMenu = file;
        auto* area = new QMdiArea(main.get());
        main->setCentralWidget(area);
        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        grid = new vaSpread(form);
        grid->SetMaxCols(3);
        grid->SetMaxRows(3);
        grid->SetCol(-1), grid->SetRow(-1);
        grid->SetTypeHAlign(spread::HAlign::Right);
        for (int row = 1; row <= 3; ++row) {
            grid->SetCellType(3, row, spread::CellType::ComboBox);
            grid->SetRow(row), grid->SetCol(3);
            grid->SetTypeComboBoxList("10\t22\t24");
            grid->SetTypeComboBoxEditable(true);
        }
        QObject::connect(grid, &vaSpread::KeyPress, grid, [this](int* key) {
            NumericKeyPress({grid->EditText(), grid->EditSelStart(), grid->EditSelLength()}, *key, "##", 24, 0);
        });
        box = new QLineEdit(form);
        other = new QLineEdit(form);
        NumberBox(box);
        NumberBox(other);
        run = new QPushButton(QStringLiteral("計算実行"), form);
        close = new QPushButton(QStringLiteral("閉じる"), form);
        QObject::connect(run, &QPushButton::clicked, form, [this] { ++runs; });
        for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(box), static_cast<QWidget*>(other),
                           static_cast<QWidget*>(run), static_cast<QWidget*>(close)})
            layout->addWidget(w);
        sub = area->addSubWindow(form);
        QObject::connect(close, &QPushButton::clicked, sub, &QWidget::close);
        sub->resize(500, 400);
        // Another work window open beside it, reached with Ctrl+Tab.
        otherForm = new QWidget;
        auto* otherLayout = new QVBoxLayout(otherForm);
        otherFormBox = new QLineEdit(otherForm);
        NumberBox(otherFormBox);
        otherLayout->addWidget(otherFormBox);
        otherSub = area->addSubWindow(otherForm);
        otherSub->resize(300, 200);
        this->area = area;

        menuWindow = new QWidget(main.get(), Qt::Tool);
        auto* menuLayout = new QVBoxLayout(menuWindow);
        tree = new QTreeWidget(menuWindow);
        tree->setHeaderHidden(true);
        tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("熱源システム")}));
        menuLayout->addWidget(tree);
        // As the menu window's items do: what is typed in the work window first.
        QObject::connect(tree, &QTreeWidget::itemPressed, tree, [this] {
            if (!EntryStopsAction(form)) sub->close();
        });

        dialog = std::make_unique<QDialog>(main.get());
        auto* d = new QVBoxLayout(dialog.get());
        dialogBox = new QLineEdit(dialog.get());
        dialogOther = new QLineEdit(dialog.get());
        ok = new QPushButton(QStringLiteral("OK"), dialog.get());
        QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
        NumberBox(dialogBox);
        NumberBox(dialogOther);
        for (QWidget* w : {static_cast<QWidget*>(dialogBox), static_cast<QWidget*>(dialogOther), static_cast<QWidget*>(ok)})
            d->addWidget(w);
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // Every entry as it was, the work window (or the dialog) shown and active.
    void Reset(bool inDialog)
    {
        dialog->hide();
        otherSub->show();
        sub->show();
        area->setActiveSubWindow(sub);
        ShowWindow(main.get());
        menuWindow->show();
        menuWindow->move(main->geometry().right() + 10, main->y());
        ShowWindow(main.get());
        for (int row = 1; row <= 3; ++row) {
            grid->SetText(1, row, "22");
            grid->SetText(2, row, "10");
            grid->SetText(3, row, "22");
        }
        box->setText(QStringLiteral("22"));
        other->setText(QStringLiteral("10"));
        dialogBox->setText(QStringLiteral("22"));
        dialogOther->setText(QStringLiteral("10"));
        runs = 0;
        if (inDialog) ShowWindow(dialog.get());
    }

    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<QDialog> dialog;
    QMenu* fileMenu = nullptr;
    QWidget* form = nullptr;
    QMdiSubWindow* sub = nullptr;
    QMdiArea* area = nullptr;
    QWidget* otherForm = nullptr;
    QLineEdit* otherFormBox = nullptr;
    QMdiSubWindow* otherSub = nullptr;
    vaSpread* grid = nullptr;
    QLineEdit *box = nullptr, *other = nullptr, *dialogBox = nullptr, *dialogOther = nullptr;
    QPushButton *run = nullptr, *close = nullptr, *ok = nullptr;
    QWidget* menuWindow = nullptr;
    QTreeWidget* tree = nullptr;
    int runs = 0;
};

}  // namespace

TEST_F(WaysOut, ARefusedFigureStopsWhatActsAndALeavingClickGoesWhereItWasMade)
{
    // The entries: how one is reached and typed, what it holds, how the
    // next figure is committed there; a grid cell is (1, 1) or (3, 1).
    struct Kind {
        const char* name;
        bool inDialog;
        int col;        // the grid's column, 0 for a box
        QLineEdit* WaysOut::*box;
    };
    const Kind kinds[] = {
        {"grid cell", false, 1, nullptr},
        {"editable drop-down cell", false, 3, nullptr},
        {"text box", false, 0, &WaysOut::box},
        {"dialog box", true, 0, &WaysOut::dialogBox},
    };
    // Where a way out leaves the focus: in the entry, or on what was clicked.
    enum class Lands { Entry, OtherCell, OtherBox };
    struct Way {
        const char* name;
        Lands lands;
        std::function<void(WaysOut&, QWidget* entry)> take;
        bool grid = true, box = true, dialog = false;  // the entries it applies to
    };
    const Way ways[] = {
        {"Enter", Lands::Entry, [](WaysOut&, QWidget* e) { PressKey(e, Qt::Key_Return); }, true, true, true},
        {"Tab", Lands::Entry, [](WaysOut&, QWidget* e) { PressKey(e, Qt::Key_Tab); }, true, true, true},
        {"an arrow", Lands::Entry, [](WaysOut&, QWidget* e) { PressKey(e, Qt::Key_Down); }, true, false},
        {"a click on another cell", Lands::OtherCell, [](WaysOut& t, QWidget*) { ClickCellAsUser(t.grid, 2, 2); }},
        {"a click on another box", Lands::OtherBox,
         [](WaysOut& t, QWidget* e) { ClickAsUser(e->window() == t.dialog.get() ? t.dialogOther : t.other); }, true,
         true, true},
        {"OK", Lands::Entry, [](WaysOut& t, QWidget*) { ClickAsUser(t.ok); }, false, false, true},
        {"計算実行", Lands::Entry, [](WaysOut& t, QWidget*) { ClickAsUser(t.run); }},
        {"閉じる", Lands::Entry, [](WaysOut& t, QWidget*) { ClickAsUser(t.close); }},
        {"the close box", Lands::Entry, [](WaysOut&, QWidget* e) { EXPECT_FALSE(CloseAsUser(e->window())); }, true,
         true, true},
        {"the quit menu", Lands::Entry,
         [](WaysOut& t, QWidget*) {
             QMenuBar* bar = t.main->menuBar();
             ClickAsUser(bar, bar->actionGeometry(t.fileMenu->menuAction()).center());
         }},
        {"a menu-window item", Lands::Entry,
         [](WaysOut& t, QWidget*) {
             const QRect item = t.tree->visualItemRect(t.tree->topLevelItem(0));
             ClickInOtherWindowAsUser(t.tree->viewport(), item.center());
         }},
        {"Ctrl+Tab to the other work window", Lands::Entry, [](WaysOut&, QWidget* e) { PressCtrlTab(e); }},
        {"the other work window brought forward", Lands::Entry,
         [](WaysOut& t, QWidget*) { t.area->setActiveSubWindow(t.otherSub); }},
    };
    for (const Kind& kind : kinds)
        for (const Way& way : ways) {
            if (kind.inDialog ? !way.dialog : kind.col ? !way.grid : !way.box) continue;
            SCOPED_TRACE(std::string(kind.name) + ", then " + way.name);
            Reset(kind.inDialog);
            ScriptedMessages said([](const std::string&) {});
            QLineEdit* entryBox = kind.box ? this->*kind.box : nullptr;
            QWidget* entry = entryBox ? static_cast<QWidget*>(entryBox) : grid;
            const auto held = [&] { return entryBox ? entryBox->text().toStdString() : grid->GetText(kind.col, 1); };
            // Reached and typed as a user does.
            if (entryBox) {
                entryBox->setFocus(Qt::MouseFocusReason);
                ProcessEvents();
                entryBox->selectAll();
                TypeInto(entryBox, QStringLiteral("25"));
            } else {
                // A drop-down cell is reached from the keyboard: a click opens its list.
                ClickCellAsUser(grid, kind.col == 3 ? 2 : kind.col, 1);
                if (kind.col == 3) {
                    if (grid->EditMode()) grid->SetEditMode(false);
                    PressKey(grid, Qt::Key_Right);
                }
                TypeInto(grid, QStringLiteral("25"));
            }
            way.take(*this, entry);
            ProcessEvents();

            EXPECT_EQ(held(), "22") << "a figure past the range was stored";
            ASSERT_FALSE(said.StatusMessages().empty()) << "nothing was said";
            EXPECT_EQ(said.StatusMessages().back().text, way.lands == Lands::Entry ? kRange : kLeft);
            EXPECT_EQ(runs, 0) << "計算実行 ran";
            EXPECT_EQ(area->activeSubWindow(), sub) << "another work window came forward";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opened";
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            EXPECT_TRUE(entry->window()->isVisible() && entry->isVisible()) << "the window closed";
            QWidget* focus = QApplication::focusWidget();
            // The next figure, then Tab: it lands where the focus is.
            switch (way.lands) {
            case Lands::Entry:
                ASSERT_TRUE(focus == entry || entry->isAncestorOf(focus)) << "the focus left the entry";
                if (!entryBox) {
                    EXPECT_EQ(std::make_pair(grid->ActiveCol(), grid->ActiveRow()), std::make_pair(kind.col, 1));
                    TypeInto(grid, QStringLiteral("19"));
                } else {
                    entryBox->selectAll();
                    TypeInto(entryBox, QStringLiteral("19"));
                }
                PressKey(entry, Qt::Key_Tab);
                EXPECT_EQ(held(), "19");
                // The range no longer applies once a figure in range is entered.
                EXPECT_EQ(said.StatusText(), "");
                break;
            case Lands::OtherCell:
                ASSERT_TRUE(focus == grid || grid->isAncestorOf(focus)) << "the click did not reach the cell";
                EXPECT_EQ(std::make_pair(grid->ActiveCol(), grid->ActiveRow()), std::make_pair(2, 2));
                TypeInto(grid, QStringLiteral("19"));
                PressKey(grid, Qt::Key_Tab);
                EXPECT_EQ(grid->GetText(2, 2), "19");
                EXPECT_EQ(held(), "22");
                break;
            case Lands::OtherBox: {
                QLineEdit* clicked = kind.inDialog ? dialogOther : other;
                ASSERT_EQ(focus, clicked) << "the click did not reach the box";
                clicked->selectAll();
                TypeInto(clicked, QStringLiteral("19"));
                PressKey(clicked, Qt::Key_Tab);
                EXPECT_EQ(clicked->text(), "19");
                EXPECT_EQ(held(), "22");
                break;
            }
            }
        }
    dialog->hide();
}

// A figure in range typed and left for the menu window's item is stored as
// leaving it stores it, and the item goes on.
TEST_F(WaysOut, AFigureInRangeGoesWithTheMenuWindowsItem)
{
    Reset(false);
    int left = 0;
    QObject::connect(grid, &vaSpread::LostFocus, grid, [&left] { ++left; });
    ClickCellAsUser(grid, 1, 1);
    TypeInto(grid, QStringLiteral("19"));
    ClickInOtherWindowAsUser(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
    ProcessEvents();
    EXPECT_EQ(grid->GetText(1, 1), "19");
    EXPECT_EQ(left, 1) << "what leaving the grid does";
    EXPECT_FALSE(sub->isVisible());
}

// The word of a refused entry names the figure as the user typed it, keys
// refused on the way included, never the digits they left: "2.5" in a box
// of whole numbers, "-3" where no figure goes below 0, "25" past the range.
TEST_F(WaysOut, TheWordNamesTheWholeFigureTyped)
{
    struct Figure {
        const char* typed;
        const char* why;
    };
    const Figure figures[] = {
        {"2.5", "この欄には小数点"},
        {"-3", "この欄には"},
        {"25", "この欄には 24 までの数を入力できます。"},
    };
    for (const char* entryKind : {"grid cell", "text box", "dialog box"})
        for (const Figure& f : figures) {
            SCOPED_TRACE(std::string(entryKind) + " typed " + f.typed);
            const bool inDialog = std::string(entryKind) == "dialog box";
            const bool inGrid = std::string(entryKind) == "grid cell";
            Reset(inDialog);
            ScriptedMessages said([](const std::string&) {});
            QLineEdit* typedBox = inDialog ? dialogBox : box;
            if (inGrid) {
                ClickCellAsUser(grid, 1, 1);
                TypeInto(grid, QString::fromUtf8(f.typed));
                ClickCellAsUser(grid, 2, 2);
            } else {
                typedBox->setFocus(Qt::MouseFocusReason);
                ProcessEvents();
                typedBox->selectAll();
                TypeInto(typedBox, QString::fromUtf8(f.typed));
                ClickAsUser(inDialog ? dialogOther : other);
            }
            ProcessEvents();
            EXPECT_EQ(inGrid ? grid->GetText(1, 1) : typedBox->text().toStdString(), "22");
            ASSERT_FALSE(said.StatusMessages().empty());
            const std::string word = said.StatusMessages().back().text;
            EXPECT_EQ(word.rfind(std::string("「") + f.typed + "」は入力できません。" + f.why, 0), 0u) << word;
            EXPECT_EQ(word.substr(word.size() - std::string("22 のままです。").size()), "22 のままです。") << word;
        }
    dialog->hide();
}

// A word of a refused entry goes from the status bar once its entry is
// committed or left with nothing refused, and stays while it applies.
TEST_F(WaysOut, TheWordLeavesTheStatusBarOnceItNoLongerApplies)
{
    struct Way {
        const char* name;
        std::function<void(WaysOut&)> after;  // after 25 was refused by Enter
        bool stays;
    };
    const Way ways[] = {
        {"nothing more", [](WaysOut&) {}, true},
        {"Escape", [](WaysOut& t) { PressKey(t.box, Qt::Key_Escape); }, true},
        {"a figure in range and Enter",
         [](WaysOut& t) {
             t.box->selectAll();
             TypeInto(t.box, QStringLiteral("19"));
             PressKey(t.box, Qt::Key_Return);
         },
         false},
        {"a click onto another box", [](WaysOut& t) { ClickAsUser(t.other); }, false},
        {"計算実行", [](WaysOut& t) { ClickAsUser(t.run); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Reset(false);
        ScriptedMessages said([](const std::string&) {});
        box->setFocus(Qt::MouseFocusReason);
        ProcessEvents();
        box->selectAll();
        TypeInto(box, QStringLiteral("25"));
        PressKey(box, Qt::Key_Return);
        ASSERT_EQ(said.StatusText(), kRange);
        way.after(*this);
        ProcessEvents();
        EXPECT_EQ(said.StatusText(), way.stays ? kRange : "");
    }
    // The word of an entry left refused stays while the box clicked is typed
    // in, and goes once that box's figure is entered.
    Reset(false);
    ScriptedMessages said([](const std::string&) {});
    ClickCellAsUser(grid, 1, 1);
    TypeInto(grid, QStringLiteral("25"));
    ClickAsUser(other);
    ProcessEvents();
    EXPECT_EQ(said.StatusText(), kLeft);
    other->selectAll();
    TypeInto(other, QStringLiteral("12"));
    EXPECT_EQ(said.StatusText(), kLeft);
    PressKey(other, Qt::Key_Return);
    EXPECT_EQ(said.StatusText(), "");
}
