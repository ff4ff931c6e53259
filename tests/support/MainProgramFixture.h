#pragma once
// The main program's window over a project fixture on the sample master, its
// work windows and the checks of an opened project registered as at
// start-up, its folders in the fixture's root: for tests that open project
// files through the file manager as a user does.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/frame/frmCalcWindow.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "platform/qt/vaSpread.h"
#include "programs/Vrk/WorkForms.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowRuns.h"
#include "tests/support/WorkFolderState.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vrktest {

class MainProgramFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        WriteFolderSettings(Root());
        ClearWorkForms();
        RegisterWorkForms();
        main = std::make_unique<frmMain>();
        main->FirstActivation();
    }
    void TearDown() override
    {
        main.reset();
        SetFileManagerDialog({});
        ClearWorkForms();
        ClearProjectOpenChecks();
        ProjectFixture::TearDown();
    }

    // One of the users' projects (tests/data/projects/field), copied into the
    // projects folder under `as` (its own name where empty); the copy's path.
    std::string CopyFieldProject(const std::string& file, const std::string& as = "")
    {
        const std::string path = (Root() / "projects" / (as.empty() ? file : as)).string();
        std::filesystem::create_directories(Root() / "projects");
        std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + file, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // A project file opened as the file manager opens it; what the open
    // said, each box's text ended by a line break.
    std::string OpenProjectFile(const std::string& path)
    {
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        std::string text;
        for (const auto& p : said.ShownPrompts()) text += p.prompt + "\n";
        return text;
    }
    void OpenFieldProject(const std::string& file)
    {
        const std::string path = CopyFieldProject(file);
        OpenProjectFile(path);
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    // The open project closed, whatever is asked answered with its default.
    void CloseProject()
    {
        ScriptedMessages any([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    // The menu's run `item` from its own window (RunFromWindowSaying):
    // whether it committed, what it said, the work files it changed.
    std::tuple<bool, std::string, std::vector<std::string>> RunItemSaying(const char* item)
    {
        std::unique_ptr<QWidget> made(FindWorkForm(item)());
        auto* w = dynamic_cast<frmCalcWindow*>(made.get());
        if (!w) {
            ADD_FAILURE() << item << " opens no run's window";
            return {false, {}, {}};
        }
        made.release();
        return RunFromWindowSaying([w] { return w; });
    }
    // The same: whether it committed; `said`, every box it showed.
    bool RunItem(const char* item, std::string& said)
    {
        bool committed = false;
        std::tie(committed, said, std::ignore) = RunItemSaying(item);
        return committed;
    }
    // The project the test built in the work folder, saved as `file` in the
    // projects folder and opened as the file manager opens it.
    void OpenBuiltProject(const std::string& file)
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        std::filesystem::create_directories(Root() / "projects");
        const std::string path = (Root() / "projects" / file).string();
        ASSERT_TRUE(WriteBukkenFile(path, list));
        ASSERT_TRUE(DeleteWorkFiles(list));
        OpenProjectFile(path);
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    // A run's window shown and its run started as a user starts it, after
    // `before` on the window; the boxes it showed, one text a box. `done`:
    // whether the run is to end done.
    std::vector<std::string> RunFromWindow(frmCalcWindow& w, bool done = true,
                                           const std::function<void(frmCalcWindow&)>& before = {})
    {
        ScriptedMessages anyBox([](const std::string&) {});
        ShowWindow(&w);
        if (before) before(w);
        EXPECT_EQ(w.cmdKeisanDo_Click(), done);
        CloseWindow(&w);
        std::vector<std::string> said;
        for (const auto& p : anyBox.ShownPrompts()) said.push_back(p.prompt);
        return said;
    }

    // The heat loads and then the capacities, each from its window; what
    // the capacity run showed, one text. `factor`: 室内顕熱割増係数 typed
    // into the heat loads' window first ("" leaves it as it is).
    std::string RunLoadsAndCapacities(const std::string& factor = "")
    {
        frmCalcNetuFuka loads;
        RunFromWindow(loads, true, [&](frmCalcWindow& w) {
            if (factor.empty()) return;
            for (int col : {2, 3}) {
                TypeIntoCell(w.ssCalcKeisuu, col, 1, QString::fromStdString(factor));
                PressKey(w.ssCalcKeisuu, Qt::Key_Return);
            }
        });
        frmCalcKikiYouryou capacities;
        std::string said;
        for (const std::string& box : RunFromWindow(capacities)) said += box + "\n";
        return said;
    }

    // The work folder as it stands, copied into `name` below the folder the
    // environment variable `env` names (nothing where it is not set): to
    // print with tests/report_pdf and look at.
    void KeepWorkFolder(const char* env, const std::string& name) const
    {
        const char* runs = std::getenv(env);
        if (!runs) return;
        const std::filesystem::path to = std::filesystem::path(runs) / name;
        std::filesystem::create_directories(to);
        std::filesystem::copy(App().WorkDir, to,
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    }

    // The heat loads, the capacities, the estimate and the running cost by
    // `method` (1 annual loads, 2 full-load hours), each from its window as
    // a user runs it: what the running cost said, every box one text.
    std::string RunToTheRunningCost(int method)
    {
        ScriptedMessages said([](const std::string&) {});
        for (const auto& make : std::vector<std::function<frmCalcWindow*()>>{
                 [] { return new frmCalcNetuFuka; }, [] { return new frmCalcKikiYouryou; },
                 [] { return new frmCalcInitialCost; }})
            EXPECT_TRUE(vrktest::RunFromWindow(make));
        const std::size_t before = said.ShownPrompts().size();
        EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcRunningCost; }, [method](frmCalcWindow& w) {
            static_cast<frmCalcRunningCost&>(w).optEnergyCostCalcType[method - 1]->click();
        }));
        std::string told;
        for (std::size_t i = before; i < said.ShownPrompts().size(); ++i) told += said.ShownPrompts()[i].prompt;
        return told;
    }

    // The item's work window as the project window's menu opens it, shown;
    // null where the menu does not offer it.
    QWidget* OpenedWorkForm(const char* item)
    {
        main->ProjectWindow()->ShowWorkForm(item);
        QApplication::processEvents();
        QWidget* form = CurrentWorkForm().data();
        if (form) ShowWindow(form);
        return form;
    }
    // The open work window closed by its 閉じる button, as a user closes it;
    // whether it closed.
    bool ClosedByItsButton()
    {
        QWidget* form = CurrentWorkForm().data();
        if (!form) {
            ADD_FAILURE() << "no work window is open";
            return false;
        }
        ClickButton(form, "閉じる");
        QApplication::processEvents();
        return CurrentWorkForm().isNull();
    }
    // The project's region changed in 建物概要, as a user changes it.
    void ChangeRegion(const char* region)
    {
        ScriptedMessages quiet([](const std::string&) {});
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        const int at = f01.cmbKisyouChiku->findText(QString::fromUtf8(region));
        ASSERT_GE(at, 0) << region;
        f01.cmbKisyouChiku->setCurrentIndex(at);
        EXPECT_TRUE(CloseWindow(&f01));
    }

    std::unique_ptr<frmMain> main;
};

}  // namespace vrktest
