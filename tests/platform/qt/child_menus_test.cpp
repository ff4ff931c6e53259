// The shared pieces every window inherits: child menus in the main window's
// menu bar, and Qt's own texts in Japanese.
#include "platform/qt/ChildMenus.h"
#include "platform/qt/QtTranslations.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads the bar from first menu to last and marks a greyed one, so one list comparison checks
// order, texts and enabled state: a disabled "編集(&E)" reads "編集(&E)|off".
QStringList Tops(QMenuBar* bar)
{
    QStringList texts;
    for (QAction* a : bar->actions()) texts << a->text() + (a->isEnabled() ? "" : "|off");
    return texts;
}

TEST(ChildMenus, StandInTheMainMenuBarWhileTheirWindowIsCurrent)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
    main.menuBar()->addMenu(QString::fromUtf8("表示(&V)"));
    // Declared after main, so it is destroyed first, while the bar and the area it was given still
    // exist.
    MdiChildMenus menus(main.menuBar(), area);
    ShowWindow(&main);

    auto* work = new QWidget;
    // Half-width here, full-width in the main window's own File menu: the two titles differ, so
    // the comparisons below tell whose menu stands in the bar.
    auto* file = new QMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"), work);
    file->addAction(QString::fromUtf8("閉じる(&C)"));
    auto* edit = new QMenu(QString::fromUtf8("編集(&E)"), work);
    SetChildMenus(work, {file, edit});
    EXPECT_EQ(ChildMenusOf(work).size(), 2);
    QMdiSubWindow* sub = area->addSubWindow(work);
    sub->show();
    area->setActiveSubWindow(sub);
    ProcessEvents();
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)"})) << "no second File menu";
    EXPECT_EQ(menus.ShownChild(), work);

    // Another window active (the menu window, a dialog): the child stays current.
    QWidget other;
    ShowWindow(&other);
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)"}));
    ShowWindow(&main);

    // A long run greys them, also when they come back later.
    menus.SetEnabled(false);
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)|off", "編集(&E)|off"}));
    sub->hide();
    // Asked for explicitly, so the check does not rest on hide() alone updating the bar.
    menus.Refresh();
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ファイル(&F)", "表示(&V)"}));
    EXPECT_TRUE(file->menuAction()->isEnabled()) << "left as the window made it";
    sub->show();
    menus.Refresh();
    // Greyed again without a second SetEnabled(false): the setting outlives the menus' absence
    // from the bar.
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ﾌｧｲﾙ(&F)|off", "編集(&E)|off"}));
    menus.SetEnabled(true);

    // The window goes: the main window's own menus come back.
    delete sub;
    // Deleting the subwindow took work with it, and file and edit as work's children; from here
    // those pointers dangle, so only the bar and ShownChild() are read.
    ProcessEvents();
    menus.Refresh();
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ファイル(&F)", "表示(&V)"}));
    EXPECT_EQ(menus.ShownChild(), nullptr);
}

// Merging, the main window's menus stay: a child menu with the same access
// key shares the main window's (the child's items first), the others follow
// the first menu.
TEST(ChildMenus, MergedIntoTheMainMenusWhenAsked)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    QMenu* mainFile = main.menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
    mainFile->addAction(QString::fromUtf8("データ取込(I)..."));
    mainFile->addAction(QString::fromUtf8("終了(&X)"));
    main.menuBar()->addMenu(QString::fromUtf8("マスター(&M)"));
    MdiChildMenus menus(main.menuBar(), area, true);
    ShowWindow(&main);

    auto* work = new QWidget;
    auto* file = new QMenu(QString::fromUtf8("ファイル(&F)"), work);
    file->addAction(QString::fromUtf8("閉じる(&C)"));
    auto* edit = new QMenu(QString::fromUtf8("編集(&E)"), work);
    SetChildMenus(work, {file, edit});
    QMdiSubWindow* sub = area->addSubWindow(work);
    sub->show();
    area->setActiveSubWindow(sub);
    ProcessEvents();
    // Both File menus have the key F and become one; E matches no main menu, so 編集 goes in after
    // the first and マスター moves from second to third.
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ファイル(&F)", "編集(&E)", "マスター(&M)"}));
    QStringList items;
    // Separators have no text worth comparing, so they are written as "-": one child item, the
    // separator and two main items make four.
    for (QAction* a : main.menuBar()->actions().at(0)->menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"閉じる(&C)", "-", "データ取込(I)...", "終了(&X)"}));
    EXPECT_EQ(file->actions().size(), 1) << "the child's own menu is left as it was";

    delete sub;
    ProcessEvents();
    menus.Refresh();
    EXPECT_EQ(Tops(main.menuBar()), (QStringList{"ファイル(&F)", "マスター(&M)"}));
    // The child's File menu has the same title, so only the pointer shows that the main window's
    // own menu is back.
    EXPECT_EQ(main.menuBar()->actions().at(0)->menu(), mainFile);
}

TEST(QtTranslations, TextBoxMenuAndButtonsInJapanese)
{
    // Held to the end of the test; destroying a QTranslator also removes it from the application.
    // It must exist before the context menu is built, as the texts are translated then.
    std::unique_ptr<QTranslator> translator(InstallQtTranslations(nullptr));
    ASSERT_NE(translator, nullptr) << "Qt's Japanese translations are not installed";
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QString paste;
    // Found by its shortcut, which does not depend on the translation; with no match paste stays
    // empty and the check below fails.
    for (QAction* a : menu->actions())
        if (a->text().contains(QLatin1String("Ctrl+V"))) paste = a->text();
    EXPECT_TRUE(paste.contains(QString::fromUtf8("貼り付け"))) << paste.toStdString();
}

}  // namespace
