// "テキストファイル出力" on the offscreen platform over a working copy of the
// sample master: the question, the progress dialog while the list is
// written, the box unticked afterwards, and a stop that keeps it ticked.
#include "master/equipment/frmMasterTextOutMenu.h"
#include "reports/print/frmPrintDlg.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using vrkm::frmMasterTextOutMenu;

namespace {

// Runs the text export from its menu window and checks the file it leaves in the folder. Answers
// to the questions are queued first, then the button is clicked, and the whole export happens
// within that click. To look at the progress dialog or stop it midway, DuringExport starts a poll
// beforehand that runs from the event loop during the export. The tick of the item afterwards
// tells a finished export from a stopped one.
const char* const kQuestion = "上記のフォルダにテキストファイルを出力します。";

// A picture when VRK_SHOT_DIR names a folder (run by hand under Xvfb).
void Shot(QWidget* window, const char* name, bool wholeScreen = false)
{
    if (const char* dir = std::getenv("VRK_SHOT_DIR")) {
        ProcessEvents();
        // grab() draws one window alone; the screen picture also shows what lies behind the
        // progress dialog.
        const QPixmap picture = wholeScreen ? QGuiApplication::primaryScreen()->grabWindow(0) : window->grab();
        picture.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

class TextOutMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(folder.Master(), folder.Copy());
        main.setWindowTitle(QStringLiteral("Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ"));
        main.resize(900, 600);
        ShowWindow(&main);
    }
    // No separator is added, so Dir() has to end with one.
    std::string List() const { return folder.Dir() + "部材規格一覧.TXT"; }

    // Runs `during` once, inside the export, when the list's title shows.
    void DuringExport(frmMasterTextOutMenu& menu, std::function<void(frmPrintDlg&)> during)
    {
        // Shared, and captured by the function itself, so that it still exists when the timer
        // fires after this method has returned.
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&menu, during, poll] {
            frmPrintDlg* dialog = menu.ProgressDialog();
            // The dialog is null before the export starts and may still show another title, so
            // both are tested before `during` runs.
            if (dialog && dialog->MessageTitle() == "部材規格一覧") {
                during(*dialog);
                return;
            }
            // Asks again at the next turn of the event loop; this works only while the export lets
            // events through.
            QTimer::singleShot(0, *poll);
        };
        QTimer::singleShot(0, *poll);
    }

    MasterFolder folder;
    QMainWindow main;
};

TEST_F(TextOutMenu, WritesTheListAndUnticksTheItem)
{
    frmMasterTextOutMenu menu(&main);
    ShowWindow(&menu);
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("テキストファイル出力"));
    EXPECT_TRUE(menu.chkTextOut(0)->isChecked());
    EXPECT_TRUE(menu.cmdTextOut->isEnabled());
    Shot(&menu, "45-textout-menu");

    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(kQuestion, vb::vbNo);
    ClickWidget(menu.cmdTextOut);
    EXPECT_FALSE(folder.Exists(List()));
    // The answer was queued under the question alone, but the full prompt puts the folder and an
    // empty line before it.
    EXPECT_EQ(prompts.ShownPrompts().at(0).prompt, folder.Dir() + "\r\n\r\n" + kQuestion);
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "テキストファイル出力");

    prompts.AnswerMsgBox(kQuestion, vb::vbYes);
    // Proves that the poll met the dialog; without it the checks inside could be skipped
    // unnoticed.
    bool seen = false;
    DuringExport(menu, [&](frmPrintDlg& dialog) {
        seen = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("テキスト出力"));
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(dialog.isVisible());
        // The menu is hidden during the export and has to be back once the click returns.
        EXPECT_FALSE(menu.isVisible());
        Shot(&dialog, "45-textout-progress", true);
    });
    ClickWidget(menu.cmdTextOut);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.ProgressDialog(), nullptr);
    EXPECT_FALSE(menu.chkTextOut(0)->isChecked());
    // With its only ticked item cleared the button has nothing to write; ticking the box again
    // enables it.
    EXPECT_FALSE(menu.cmdTextOut->isEnabled());
    // The sample catalogue: its first line is the name of its first kind.
    const std::string list = MasterFolder::Bytes(List());
    EXPECT_GT(list.size(), 1000u);
    EXPECT_EQ(list.substr(list.size() - 2), "\r\n");

    menu.chkTextOut(0)->setChecked(true);
    EXPECT_TRUE(menu.cmdTextOut->isEnabled());
}

TEST_F(TextOutMenu, AStopKeepsTheItemTicked)
{
    frmMasterTextOutMenu menu(&main);
    ShowWindow(&menu);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(kQuestion, vb::vbYes);
    // Two questions come in this order: one to start, one when cmdStop is clicked during the
    // export.
    prompts.AnswerMsgBox("テキスト出力を中止します。", vb::vbYes);
    DuringExport(menu, [](frmPrintDlg& dialog) { ClickWidget(dialog.cmdStop); });
    ClickWidget(menu.cmdTextOut);
    EXPECT_TRUE(menu.chkTextOut(0)->isChecked());
    EXPECT_TRUE(menu.isVisible());
    // Stopped before the first kind: one empty line.
    EXPECT_EQ(MasterFolder::Bytes(List()), "\r\n");
}

TEST_F(TextOutMenu, TheMainMenuShowsOneWindow)
{
    frmMasterTextOutMenu* first = frmMasterTextOutMenu::Instance(&main);
    EXPECT_EQ(frmMasterTextOutMenu::Instance(&main), first);
    // Deleting the window must also make Instance forget it, or the next call would hand out a
    // dead pointer. The new window is known by its ticked box, as its address may be the same.
    delete first;
    frmMasterTextOutMenu* second = frmMasterTextOutMenu::Instance(&main);
    EXPECT_TRUE(second->chkTextOut(0)->isChecked());
    delete second;
}

}  // namespace
