// The file manager and the folder settings as the main window's File menu opens them.
#include "core/modUtilities.h"
#include "core/ProjectFile.h"
#include "shell/ShellDialogs.h"
#include "shell/frmFileManageDlg.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

// Runs frmMain with the file manager and folder settings dialogs installed, so each test goes from
// a menu action through a modal dialog to the application state and the files on disk.
class FileMenuOfMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the window exists, so a menu action finds its dialog from the start.
        InstallFileManageDialogs();
        main = std::make_unique<frmMain>();
        main->FirstActivation();
    }
    void TearDown() override
    {
        // The window goes first. The dialog hooks are emptied afterwards, so they do not carry
        // over into the next test.
        main.reset();
        SetFileManagerDialog({});
        SetEnvDialog({});
    }

    ShellFolder folder;
    std::unique_ptr<frmMain> main;
};

TEST_F(FileMenuOfMain, NewFileOpensAndARenameShowsInTheMainWindow)
{
    // trigger() returns only after the modal dialog closes, so the handler must be registered
    // beforehand. The same holds inside it: the handler for the information dialog is set before
    // the click that opens that dialog.
    WhenModalShown([](QWidget* manager) {
        ProcessEvents();
        WhenModalShown([](QWidget* info) {
            info->findChild<QLineEdit*>("txtTitle")->setText(QString::fromUtf8("本社ビル"));
            ClickButton(info, "OK");
        });
        ClickButton(manager, "新規作成...");
    });
    main->MenuItem("mnuFileManage")->trigger();
    EXPECT_EQ(App().CurrentBukkenFile, folder.Project("0001.vrk"));
    EXPECT_TRUE(IsBukkenOpen());
    EXPECT_TRUE(main->BukkenNameText().contains(QString::fromUtf8("本社ビル")));

    // The open project is marked, and renaming it moves the open project.
    WhenModalShown([](QWidget* shown) {
        ProcessEvents();
        auto* manager = static_cast<frmFileManageDlg*>(shown);
        ASSERT_EQ(manager->lvwBukken->topLevelItemCount(), 1);
        EXPECT_EQ(manager->lvwBukken->topLevelItem(0)->text(4), QString::fromUtf8("編集中"));
        EXPECT_TRUE(FindButton(manager, "ﾌｧｲﾙを閉じる")->isEnabled());
        WhenModalShown([](QWidget* info) {
            info->findChild<QLineEdit*>("txtFileTitle")->setText(QStringLiteral("Honsha"));
            ClickButton(info, "OK");
        });
        ClickButton(manager, "ﾌｧｲﾙ情報...");
        // The list shows the new name while the manager is still open. Leaving through the cancel
        // button afterwards does not undo the rename.
        EXPECT_EQ(manager->lvwBukken->topLevelItem(0)->text(0), QStringLiteral("Honsha.vrk"));
        ClickButton(manager, "ｷｬﾝｾﾙ");
    });
    main->MenuItem("mnuFileManage")->trigger();
    EXPECT_EQ(App().CurrentBukkenFile, folder.Project("Honsha.vrk"));
    EXPECT_TRUE(fs::exists(folder.Project("Honsha.vrk")));
    EXPECT_FALSE(fs::exists(folder.Project("0001.vrk")));
    EXPECT_TRUE(main->ProjectWindow()->windowTitle().endsWith(QStringLiteral(" - Honsha")));
}

TEST_F(FileMenuOfMain, FolderSettingsOpenFromTheMenu)
{
    // The path is typed without a closing slash; the setting gains one, both in App() and in the
    // stored profile.
    const std::string other = folder.Folder("master") + "pictures";
    fs::create_directories(other);
    WhenModalShown([&](QWidget* env) {
        env->findChild<QLineEdit*>("txtDirName2")->setText(QString::fromStdString(other));
        ClickButton(env, "OK");
    });
    main->MenuItem("mnuFileSetEnv")->trigger();
    EXPECT_EQ(App().PictureDir, other + "/");
    EXPECT_EQ(ShellFolder::ReadSetting("Main", "PictureDir"), other + "/");
}

}  // namespace
