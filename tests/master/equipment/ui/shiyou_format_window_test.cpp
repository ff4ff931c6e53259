// "仕様設定" from the specification editor over a working copy of the sample
// master: the sample of the active row, a new item, OK writing the lines, and
// a copy from another kind undone by ｷｬﾝｾﾙ.
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/equipment/frmMasterBuzaiShiyouFormat.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace vrkm;

namespace {

// Tests the 仕様設定 dialog by clicking through real windows over a copied master. OpenKikaku walks
// from the kind list to the specification editor; RunDialog then opens the dialog and runs a
// test's steps inside it. The steps are armed before the click, because the click returns only
// after the modal dialog has closed. What the dialog stored is then read from the copy as text and
// compared with a dump taken beforehand.
void Shot(QWidget* window, const char* name)
{
    if (const char* dir = std::getenv("VRK_SHOT_DIR")) {
        ProcessEvents();
        window->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

class ShiyouFormatWindow : public ::testing::Test {
protected:
    // copy_file throws when the target exists, so each test needs a folder without a copy.
    void SetUp() override { std::filesystem::copy_file(folder.Master(), folder.Copy()); }

    frmMasterBuzaiKikaku* OpenKikaku(int32_t kind)
    {
        editor = std::make_unique<frmMasterBuzai>();
        // A fatal ASSERT does not compile in a function that returns a value, so a failed load is
        // recorded here and callers check the returned pointer.
        EXPECT_TRUE(editor->LoadEditor());
        editor->resize(1200, 800);
        ShowWindow(editor.get());
        // Rows count from 1 and the kind is searched by its ID. Without a match nothing is clicked
        // and the row already active stays.
        for (int row = 1; row <= editor->Session()->KindCount(); ++row)
            if (editor->Session()->Kind(row).BuzaiIDL == kind) ClickCell(editor->Grid(), 1, row);
        ClickButton(editor.get(), "規格設定...");
        ProcessEvents();
        return editor->KikakuEditor();
    }
    std::string Lines(int32_t kind) const
    {
        return DumpTable(folder.Copy(), "BuzaiShiyou", "BuzaiIDL = " + std::to_string(kind));
    }
    // Runs the dialog with `work`, from the editor's button.
    void RunDialog(frmMasterBuzaiKikaku* kikaku, std::function<void(frmMasterBuzaiShiyouFormat*)> work)
    {
        // Stays false if the dialog never opens or has another type; otherwise the expectations in
        // `work` would be skipped without a failure.
        bool shown = false;
        WhenModalShown([&](QWidget* w) {
            auto* d = qobject_cast<frmMasterBuzaiShiyouFormat*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            work(d);
        });
        // `work` has to close the dialog by OK or ｷｬﾝｾﾙ, or this click does not return.
        ClickWidget(kikaku->ShiyouFormatButton());
        EXPECT_TRUE(shown);
    }

    MasterFolder folder;
    ScriptedPrompts prompts;
    // Declared last and so destroyed first: the window goes while the prompts and the folder still
    // exist.
    std::unique_ptr<frmMasterBuzai> editor;
};

TEST_F(ShiyouFormatWindow, ANewItemIsWrittenAtOK)
{
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(101);
    ASSERT_NE(kikaku, nullptr);
    const std::string before = Lines(101);
    RunDialog(kikaku, [&](frmMasterBuzaiShiyouFormat* d) {
        EXPECT_EQ(d->lblBuzaiName->text(), QStringLiteral("吸収式冷温水機(ガス)"));
        // The sample of the specification editor's active row 1 (176, 144).
        EXPECT_EQ(d->lblSample->text(), QStringLiteral("冷凍能力   176.0kW 加熱能力   144.0kW"));
        vaSpread* g = d->ssShiyou;
        EXPECT_EQ(g->GetText(2, 1), "冷凍能力");
        // Row 3 must be free, or the choice below would replace an item instead of adding one.
        EXPECT_EQ(d->Model().ItemID(3), ShiyouFormatModel::kNoItem);
        // The grid's own choice of an entry, as its list reports it.
        g->SetActiveCell(1, 3);
        // EntryOf turns item ID 19 into its place in the list; the two numbers need not agree.
        g->SetComboCurSel(1, 3, d->Model().EntryOf(19));
        emit g->Change(1, 3);
        EXPECT_EQ(g->GetText(2, 3), "定格出力");
        EXPECT_EQ(g->GetText(3, 3), "##0.00");
        // The new item has no unit: its name and 176 in ##0.00, "176.00", follow the last kW
        // without a space.
        EXPECT_EQ(d->lblSample->text(), QStringLiteral("冷凍能力   176.0kW 加熱能力   144.0kW定格出力176.00"));
        Shot(d, "45-shiyou-format");
        ClickWidget(d->cmdOK);
    });
    EXPECT_EQ(Lines(101), before + "101|3|19|定格出力|##0.00||0|\n");
}

TEST_F(ShiyouFormatWindow, ACopyIsUndoneByCancelAndKeptByOK)
{
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(101);
    ASSERT_NE(kikaku, nullptr);
    const std::string before = Lines(101);
    // Cancel runs first because it must find the table as in `before`; after an OK the copied
    // lines would already be stored.
    for (bool ok : {false, true}) {
        RunDialog(kikaku, [&](frmMasterBuzaiShiyouFormat* d) {
            WhenModalShown([](QWidget* w) {
                auto* pick = qobject_cast<frmMasterBuzaiShiyouCopy*>(w);
                ASSERT_NE(pick, nullptr);
                EXPECT_EQ(pick->minimumWidth(), pick->maximumWidth());
                for (int i = 0; i < pick->lstBuzai->count(); ++i)
                    if (pick->lstBuzai->item(i)->data(Qt::UserRole).toInt() == 111) pick->lstBuzai->setCurrentRow(i);
                // The stored fields as they stand.
                EXPECT_EQ(pick->lblSample->text(), QStringLiteral("冷却能力##,##0.0kW 加熱能力##,##0.0kW"));
                ClickWidget(pick->cmdOK);
            });
            ClickWidget(d->cmdCopy);
            // The copied lines show in the grid at once, in both rounds; only the button clicked
            // next decides whether they are stored.
            EXPECT_EQ(d->ssShiyou->GetText(2, 1), "冷却能力");
            ClickWidget(ok ? d->cmdOK : d->cmdCancel);
        });
        // OK replaces the lines of 101 with the fields of 111, but under the key 101.
        EXPECT_EQ(Lines(101), ok ? "101|1|1|冷却能力|##,##0.0|kW|1|\n101|2|2|加熱能力|##,##0.0|kW|0|\n" : before) << ok;
    }
}

TEST_F(ShiyouFormatWindow, RowDeletionAsksFirst)
{
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(214);
    ASSERT_NE(kikaku, nullptr);
    RunDialog(kikaku, [&](frmMasterBuzaiShiyouFormat* d) {
        ClickCell(d->ssShiyou, 1, 2);
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbNo);
        ClickWidget(d->cmdDelete);
        EXPECT_EQ(d->Model().ItemID(2), 2);
        prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbYes);
        ClickWidget(d->cmdDelete);
        // The row below has moved up into row 2, which is still the active row after both
        // questions.
        EXPECT_EQ(d->Model().ItemID(2), 4);  // the head, Kikaku4
        EXPECT_EQ(d->Model().ItemID(5), ShiyouFormatModel::kNoItem);
        EXPECT_EQ(prompts.ShownPrompts().back().title, "仕様設定");
        ClickWidget(d->cmdCancel);
    });
}

}  // namespace
