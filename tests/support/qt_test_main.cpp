#include "platform/qt/DropDownList.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/UserTextScan.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Every window test runs with a scripted message service that has no answers:
// a message box a test did not script fails that test instead of waiting for a
// click. A test scripts its prompts with a ScriptedPrompts of its own.
class StrictMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { prompts_ = std::make_unique<ScriptedPrompts>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { prompts_.reset(); }
    std::unique_ptr<ScriptedPrompts> prompts_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    InstallDropDownGuard();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StrictMessages);
    // Every box, input box and status word a test makes a window show is in the windows' words.
    vrktest::InstallUserTextScan();
    return RUN_ALL_TESTS();
}
