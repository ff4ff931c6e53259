#include "core/modUtilities.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A small input window: a grid, an OK button that asks before it saves, and a
// close that is refused until the table is saved.
class SampleWindow : public QWidget {
public:
    SampleWindow()
    {
        auto* layout = new QVBoxLayout(this);
        grid = new vaSpread(this);
        grid->SetMaxCols(2);
        grid->SetMaxRows(3);
        grid->SetCol(2);
        grid->SetRow(-1);
        grid->SetCellType(spread::CellType::ComboBox);
        grid->SetTypeComboBoxList(MakeComboEntry("電気", "E") + "\t" + MakeComboEntry("ガス", "G"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(grid);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            saved = MsgBox("保存しますか?", vb::vbYesNo + vb::vbQuestion, "設定") == vb::vbYes;
        });
    }
    vaSpread* grid;
    bool saved = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!saved) event->ignore();
    }
};

}  // namespace

TEST(WindowDriver, TypesPicksClicksAndCloses)
{
    SampleWindow window;
    ShowWindow(&window);
    TypeIntoCell(window.grid, 1, 1, "北側");
    PressKey(window.grid, Qt::Key_Return);
    PickComboEntry(window.grid, 2, 1, 1);
    EXPECT_EQ(window.grid->GetText(1, 1), "北側");
    EXPECT_EQ(GetComboCode(window.grid->GetText(2, 1)), "G");

    EXPECT_FALSE(CloseWindow(&window));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("保存しますか?", vb::vbYes);
    ClickButton(&window, "OK");
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "設定");
    EXPECT_TRUE(CloseWindow(&window));
}

TEST(WindowDriver, AMessageNobodyScriptedFailsTheWindowTest)
{
    // Window tests run with a scripted service that has no answers.
    SampleWindow window;
    ShowWindow(&window);
    EXPECT_NONFATAL_FAILURE(ClickButton(&window, "OK"), "unscripted message box: \"保存しますか?\"");
    EXPECT_TRUE(window.saved);  // answered with its default button, Yes
}
