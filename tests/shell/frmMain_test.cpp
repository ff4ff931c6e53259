/*
 * Checks what the main window shows without a project: menu captions and states, the smallest
 * size, the lock on the menus during a run, the status line with its blinking sign, and the
 * version windows. Each test creates a ShellFolder before any window, so that the folder is there
 * for the window's whole life. Menus are compared as whole lists of text, so a changed order,
 * caption or separator fails as well as a changed state. Blinking is stepped by calling the
 * timer's handler directly, without waiting for real time.
 */
#include "platform/qt/frmAbout.h"
#include "shell/frmCredit.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "platform/qt/modStatusSign.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives UTF-8 text, which compares with the Japanese literals and prints readably when a test
// fails.
std::string Text(const QString& s)
{
    return s.toStdString();
}

// "caption|on" / "caption|off" per item, "-" for a separator.
std::vector<std::string> Items(QMenu* menu)
{
    std::vector<std::string> items;
    // Separators are actions too, so they are sorted out before caption and state are read.
    for (QAction* action : menu->actions())
        items.push_back(action->isSeparator() ? "-" : Text(action->text()) + (action->isEnabled() ? "|on" : "|off"));
    return items;
}

TEST(frmMain, TitleMenusAndTheirStatesAtStart)
{
    shelltest::ShellFolder folder;
    frmMain main;
    EXPECT_EQ(Text(main.windowTitle()), "Tellavo");

    std::vector<std::string> tops;
    for (QAction* action : main.menuBar()->actions()) tops.push_back(Text(action->text()));
    EXPECT_EQ(tops, (std::vector<std::string>{"ファイル(&F)", "表示(&V)", "設計条件(&D)", "システム検討(&S)",
                                              "コスト確認(&C)", "ヘルプ(&H)"}));

    // File management, settings and exit work without a project; printing needs one and starts
    // off.
    EXPECT_EQ(Items(main.TopMenu("mnuFile")),
              (std::vector<std::string>{"ファイル管理(&M)...|on", "-", "印刷(&P)...|off", "-", "環境設定(&E)...|on", "-",
                                        "Tellavoの終了(&X)|on"}));
    EXPECT_EQ(Items(main.TopMenu("mnuView")), (std::vector<std::string>{"メニューウィンドウ(&M)|on"}));
    EXPECT_EQ(Items(main.TopMenu("mnuSekkei")),
              (std::vector<std::string>{"建物概要(&O)|off", "熱源システム(&H)|off", "空調システム(&A)|off", "-",
                                        "各階平面図(&D)|off", "室設定内容確認(&Z)|off", "-", "配管系統(&P)|off"}));
    EXPECT_EQ(Items(main.TopMenu("mnuSysKen")),
              (std::vector<std::string>{"熱負荷計算(&L)...|off", "熱負荷確認(&O)|off", "システム併用形態(&S)|off", "-",
                                        "機器容量計算(&C)...|off", "熱源機器容量(&H)|off", "空調機能力(&A)|off"}));
    EXPECT_EQ(Items(main.TopMenu("mnuCost")),
              (std::vector<std::string>{"イニシャルコスト計算(&C)...|off", "イニシャルコスト(&I)|off", "-",
                                        "ランニングコスト計算(&R)...|off", "エネルギーコスト(&E)|off",
                                        "維持管理費(&U)|off", "-", "総合比較表(&T)|off"}));
    EXPECT_EQ(Items(main.TopMenu("mnuHelp")), (std::vector<std::string>{"バージョン情報(&A)|on"}));
}

TEST(frmMain, CannotBeMadeSmallerThan800By600)
{
    shelltest::ShellFolder folder;
    frmMain main;
    EXPECT_EQ(main.minimumSize(), QSize(800, 600));
    // Qt raises a resize below the minimum to the minimum, so the request for 300 by 200 must
    // still leave at least 800 by 600.
    main.resize(300, 200);
    EXPECT_GE(main.width(), 800);
    EXPECT_GE(main.height(), 600);
}

// The lock works on the actions of the top menus, not on the items inside them. Each item thus
// keeps its own state, and unlocking cannot switch on something that was off before the run.
TEST(frmMain, DoingMenuDisablesTopMenusMenuWindowAndCloseButKeepsItemStates)
{
    shelltest::ShellFolder folder;
    frmMain main;
    main.FirstActivation();
    // Set before the lock, to show below that unlocking leaves it off while mnuFileManage is still
    // on.
    main.MenuItem("mnuFileSetEnv")->setEnabled(false);  // a state of its own
    main.SetDoingMenuEnabled(false);
    for (const char* name : {"mnuFile", "mnuView", "mnuSekkei", "mnuSysKen", "mnuCost", "mnuHelp"})
        EXPECT_FALSE(main.TopMenu(name)->menuAction()->isEnabled()) << name;
    EXPECT_FALSE(main.ProjectWindow()->isEnabled());
    main.show();
    EXPECT_FALSE(main.close()) << "no close while a run has the menus";

    main.SetDoingMenuEnabled(true);
    for (const char* name : {"mnuFile", "mnuView", "mnuSekkei", "mnuSysKen", "mnuCost", "mnuHelp"})
        EXPECT_TRUE(main.TopMenu(name)->menuAction()->isEnabled()) << name;
    EXPECT_TRUE(main.ProjectWindow()->isEnabled());
    EXPECT_FALSE(main.MenuItem("mnuFileSetEnv")->isEnabled());
    EXPECT_TRUE(main.MenuItem("mnuFileManage")->isEnabled());
    EXPECT_FALSE(main.MenuItem("mnuSekkeiTatemono")->isEnabled());
}

// The style is a message box style: 16, 32, 48 and 64 choose the sign, and added button values do
// not change it. So 16 + 4 is still the error sign and 48 + 256 the warning sign, while 1, which
// names no sign, gives the information sign.
TEST(StatusMessage, SignPictureByStyle)
{
    shelltest::ShellFolder folder;
    const struct {
        int style;
        int picture;
    } cases[] = {{16, kPictureError},       {32, kPictureQuestion},    {48, kPictureWarning},
                 {64, kPictureInformation}, {1, kPictureInformation},  {16 + 4, kPictureError},
                 {48 + 256, kPictureWarning}};
    frmMain main;
    for (const auto& c : cases) {
        main.SetStatusMessage("hint", c.style, false);
        EXPECT_EQ(main.StatusPictureShown(), c.picture) << c.style;
        // The marker is "2" while the sign is showing and "1" while its place is blank.
        EXPECT_EQ(Text(main.StatusMarker()), "2");
        EXPECT_FALSE(main.IsStatusBlinking());
    }
}

TEST(StatusMessage, BlinkAlternatesWithBlankAndStyleZeroStopsIt)
{
    shelltest::ShellFolder folder;
    frmMain main;
    main.SetStatusMessage("どの系統に接続しますか?", 64, true);
    EXPECT_TRUE(main.IsStatusBlinking());
    EXPECT_EQ(Text(main.StatusText()), "どの系統に接続しますか?");
    EXPECT_EQ(main.StatusPictureShown(), kPictureInformation);
    // One call is one half of the blink: the first tick blanks the sign and the second brings it
    // back.
    main.StatusBarTimerTick();
    EXPECT_EQ(main.StatusPictureShown(), kPictureBlank);
    EXPECT_EQ(Text(main.StatusMarker()), "1");
    main.StatusBarTimerTick();
    EXPECT_EQ(main.StatusPictureShown(), kPictureInformation);
    EXPECT_EQ(Text(main.StatusMarker()), "2");
    // Leaves the sign blank on purpose, so that the next message has to restart the cycle and
    // cannot merely happen to be in the right half.
    main.StatusBarTimerTick();

    // A second sign replaces the first at once and starts again with the sign.
    main.SetStatusMessage("warn", 48, true);
    EXPECT_EQ(main.StatusPictureShown(), kPictureWarning);
    EXPECT_EQ(Text(main.StatusMarker()), "2");

    // Style 0 wins over the blink argument: blinking stops and sign and marker are emptied, but
    // the text is still shown.
    main.SetStatusMessage("保存しています。", 0, true);
    EXPECT_FALSE(main.IsStatusBlinking());
    EXPECT_EQ(main.StatusPictureShown(), 0);
    EXPECT_EQ(Text(main.StatusMarker()), "");
    EXPECT_EQ(Text(main.StatusText()), "保存しています。");
    main.SetStatusMessage("", 0, false);
    EXPECT_EQ(Text(main.StatusText()), "");
}

TEST(frmAbout, TitleVersionAndMemoryLine)
{
    shelltest::ShellFolder folder;
    // Bytes are divided by 1024 and grouped in thousands: 536334336 / 1024 is 523764. The
    // remainder is dropped, so 1023 bytes give 0KB.
    EXPECT_EQ(FormatMemoryLine(536334336), "全物理メモリ: 523,764KB");
    EXPECT_EQ(FormatMemoryLine(1023), "全物理メモリ: 0KB");
    frmMain main;
    frmAbout about(&main);
    EXPECT_EQ(Text(about.AppNameText()), "Tellavo");
    EXPECT_EQ(Text(about.VersionText()), "Version 3.30.0001");
    // Only the start of the line is compared, because the amount depends on the machine running
    // the test.
    EXPECT_EQ(Text(about.MemoryText()).rfind("全物理メモリ: ", 0), 0u);
    frmCredit splash;
    // The splash and the about window must show the same version.
    EXPECT_EQ(splash.VersionText(), about.VersionText());
}

}  // namespace
