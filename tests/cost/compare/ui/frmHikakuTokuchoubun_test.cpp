// The memo dialog offscreen on the cost project (plans 1 and 3).
#include "cost/compare/frmHikakuTokuchoubun.h"

#include "base/FileIO.h"
#include "base/cp932.h"
#include "platform/MessageService.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <filesystem>
#include <map>

namespace {

// Drives the memo dialog on a cost project that SetUp builds anew for each test, and judges it by
// the files it leaves in the work directory. Bytes returns a stored file raw, so line ends and
// encoding count in a comparison. Times maps each file name to its write time, so a file
// rewritten, added or removed makes two snapshots differ.
class HikakuTokuchoubunTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().CostProject();
    }
    static std::string Bytes(const std::string& name) { return fileio::ReadAll(App().WorkDir + name); }
    static std::map<std::string, std::filesystem::file_time_type> Times()
    {
        std::map<std::string, std::filesystem::file_time_type> t;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            t[e.path().filename().string()] = e.last_write_time();
        return t;
    }
};

TEST_F(HikakuTokuchoubunTest, AnEditSurvivesASwitchAndOnlyOkWritesIt)
{
    const std::string plan3 = Bytes("TOKUCYOU.WK3");
    const auto before = Times();
    // Cancel comes first: the second pass expects the original memo again, which it would not find
    // once OK had stored the addition.
    for (bool ok : {false, true}) {
        frmHikakuTokuchoubun d;
        EXPECT_EQ(d.windowTitle().toStdString(), "備考");
        EXPECT_TRUE(d.cmdInit->isHidden());
        d.SelectPlan(1);
        ASSERT_EQ(d.ShownPlan(), 1);
        EXPECT_EQ(d.txtMemo->toPlainText().toStdString(), "サブにガス吸収式を併用し、\n夏期の電力ピークを抑える。");
        d.txtMemo->moveCursor(QTextCursor::End);
        d.txtMemo->insertPlainText("\n追記");
        // One step forward from plan 1 lands on 3, as the project has no plan 2; the step back
        // proves the edit is held while another plan shows.
        d.cmdArrow[1]->click();
        EXPECT_EQ(d.ShownPlan(), 3);
        d.cmdArrow[0]->click();
        EXPECT_TRUE(d.txtMemo->toPlainText().endsWith(QString::fromUtf8("\n追記")));
        (ok ? d.cmdOk : d.cmdCancel)->click();
        if (!ok) {
            EXPECT_EQ(Times(), before);
        }
    }
    // The editor's bare \n is stored as CR LF in CP932, with no line end after the last line.
    EXPECT_EQ(Bytes("TOKUCYOU.WK1"),
              cp932::ToSjis("サブにガス吸収式を併用し、\r\n夏期の電力ピークを抑える。\r\n追記"));
    EXPECT_EQ(Bytes("TOKUCYOU.WK3"), plan3);
}

TEST_F(HikakuTokuchoubunTest, TheMarkerSitsUnderLineSixUntilItScrollsAway)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 20; ++i) lines.push_back(std::to_string(i));
    Build().RawText("TOKUCYOU.WK1", lines);
    frmHikakuTokuchoubun d;
    d.SelectPlan(1);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.picLine->isVisible());
    const int under6 = d.picLine->y();
    // The scroll bar counts lines: at 2 the sixth line is fourth from the top, at 6 it has just
    // left the view. The forced repaint brings the marker up to date before it is checked.
    d.txtMemo->verticalScrollBar()->setValue(2);
    d.txtMemo->viewport()->repaint();
    EXPECT_TRUE(d.picLine->isVisible());
    EXPECT_LT(d.picLine->y(), under6);
    d.txtMemo->verticalScrollBar()->setValue(6);
    // setValue clamps to the maximum, so a dialog too tall to scroll six lines stops here instead
    // of failing on the marker.
    ASSERT_EQ(d.txtMemo->verticalScrollBar()->value(), 6);
    d.txtMemo->viewport()->repaint();
    EXPECT_FALSE(d.picLine->isVisible());
}

TEST_F(HikakuTokuchoubunTest, MainEquipmentResetsFromTheCalculationOnYes)
{
    Build().RawText("SYUKIKI.WK1", {"手で直した仕様"});
    // No is tried first, while the hand-written text is still in the file for Yes to replace.
    for (int answer : {vb::vbNo, vb::vbYes}) {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("最新の計算結果で初期化します。", answer);
        frmHikakuTokuchoubun d;
        d.SetDialogMode(0);
        EXPECT_FALSE(d.cmdInit->isHidden());
        d.SelectPlan(1);
        d.cmdInit->click();
        d.cmdOk->click();
        EXPECT_EQ(Bytes("SYUKIKI.WK1"), answer == vb::vbYes ? Bytes("SYUKIKIC.WK1") : cp932::ToSjis("手で直した仕様"));
    }
}

}  // namespace
