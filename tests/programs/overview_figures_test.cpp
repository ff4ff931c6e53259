// A figure of the building overview (建物概要) typed by a user in its window
// on the projects users have, every run done before: the storeys above and
// below ground and the floor area. The runs the close leaves undone, taken
// again from their windows, give byte for byte what a run from the start
// gives; the rows of the floor table, not the counts, are the storeys the
// loads are worked on, so the counts alone leave every run standing, and the
// floor area, which the estimate reads, sends the estimate and the running
// cost back. Storeys typed fewer than the floor rows hold keep the window,
// and its project, open until they are typed back: the next project opened
// in the same sitting never finds the window over it.
#include "design/building/frmTatemonoGaiyou.h"
#include "tests/support/MainProgramFixture.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// The results of the runs: not the load listings, nor the records of what each run read of the master.
std::map<std::string, std::string> Results()
{
    std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
    std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos || f.first.rfind("MREAD", 0) == 0; });
    return files;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class OverviewFiguresTest : public vrktest::MainProgramFixture {
protected:
    bool Run(const char* item, std::string& said) { return RunItem(item, said); }
    // The overview's box typed over and left, then the window closed by its button; whether it closed.
    bool TypedInOverview(int box, const std::string& value)
    {
        ScriptedMessages answers([](const std::string&) {});
        auto* f01 = static_cast<frmTatemonoGaiyou*>(OpenedWorkForm("F01"));
        if (!f01) return false;
        QLineEdit* boxes[] = {f01->txtKaisuu[0], f01->txtKaisuu[1], f01->txtNobeMenseki};
        TypeAndLeave(boxes[box], QString::fromStdString(value));
        return ClosedByItsButton();
    }
};

TEST_F(OverviewFiguresTest, TheRunsLeftUndoneGiveWhatARunFromTheStartGives)
{
    struct Case {
        const char* project;
        int box;  // 0 storeys above ground, 1 below, 2 the floor area
        const char* value;
        const char* again;  // the first run the close leaves undone (null: none)
    };
    const Case cases[] = {
        {"sendai-school-5f.vrk", 0, "6", nullptr},
        {"fukuoka-hotel.vrk", 0, "20", nullptr},
        {"niigata-office.vrk", 1, "3", nullptr},
        {"sendai-school-3f.vrk", 2, "2000", "D21"},
        {"niigata-office.vrk", 2, "9999", "D21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " box " + std::to_string(c.box) + " = " + c.value);
        OpenFieldProject(c.project);
        ASSERT_TRUE(EachRunFrom("D11", [&](const char* item, std::string& said) { return Run(item, said); }));
        const auto before = Results();
        ASSERT_TRUE(TypedInOverview(c.box, c.value));
        // The runs the menu offers again, each from its window, in the user's order.
        const std::string flags = vrktest::StageFlags();
        const char* first = flags[3] != '1' ? "D11" : flags[4] != '1' ? "D14" : flags[5] != '1' ? "D21"
                            : flags[6] != '1'                         ? "D23"
                                                                      : nullptr;
        EXPECT_STREQ(first, c.again) << flags;
        if (first) {
            EXPECT_TRUE(EachRunFrom(first, [&](const char* item, std::string& said) { return Run(item, said); }));
        }
        const auto again = Results();
        // The counts alone move no result.
        if (!first) {
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, again), std::vector<std::string>{"TATEMONO.WK$"});
        }
        ASSERT_TRUE(EachRunFrom("D11", [&](const char* item, std::string& said) { return Run(item, said); }));
        EXPECT_EQ(vrktest::ChangedWorkFiles(again, Results()), std::vector<std::string>{});
        CloseProject();
    }
}

TEST_F(OverviewFiguresTest, StoreysBelowTheRowsKeepTheProjectOpenUntilTypedBack)
{
    const std::string first = CopyFieldProject("niigata-office.vrk");
    const std::string saved = Bytes(first);
    OpenProjectFile(first);
    ShowWindow(main.get());
    auto* f01 = static_cast<frmTatemonoGaiyou*>(OpenedWorkForm("F01"));
    ASSERT_NE(f01, nullptr);
    const QString storeys = f01->txtKaisuu[0]->text();
    {
        ScriptedMessages told([](const std::string&) {});
        TypeAndLeave(f01->txtKaisuu[0], "1");
        EXPECT_FALSE(ClosedByItsButton());
        ASSERT_FALSE(told.ShownPrompts().empty());
        EXPECT_NE(told.ShownPrompts().back().prompt.find("地上階数"), std::string::npos) << told.ShownPrompts().back().prompt;
        // Another project cannot be opened over it: the file manager is not offered, and
        // whatever asks the project to close is refused by the window.
        EXPECT_FALSE(main->MenuItem("mnuFileManage")->isEnabled());
        EXPECT_FALSE(main->CloseBukkenFile());
    }
    EXPECT_EQ(App().CurrentBukkenFile, first);
    ASSERT_EQ(CurrentWorkForm().data(), f01);

    // Typed back as the window's words say: it closes, and the next project opens with no window over it.
    {
        ScriptedMessages quiet([](const std::string&) {});
        TypeAndLeave(f01->txtKaisuu[0], storeys);
        ASSERT_TRUE(ClosedByItsButton());
    }
    EXPECT_TRUE(main->MenuItem("mnuFileManage")->isEnabled());
    const std::string second = CopyFieldProject("sendai-school-3f.vrk");
    OpenProjectFile(second);
    EXPECT_EQ(App().CurrentBukkenFile, second);
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_EQ(Bytes(first), saved);
}

}  // namespace
