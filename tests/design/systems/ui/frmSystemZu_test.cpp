// The system diagram window on the shared project fixture, the sample master
// and the pictures the build draws.
#include "design/systems/frmSystemZu.h"

#include "core/modGlobal.h"
#include "platform/qt/DrawSystemZu.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Checks the diagram window against real files in the work folder. The plan list comes from the
// SYSTEM.WK files; for the chosen plan the window shows the bitmap SYSTEMZU.WKn if there is one,
// and otherwise a standard diagram drawn with the master. Paste and file open write that bitmap,
// and reset deletes it. Each successful change also sets an edit flag for its plan, so the tests
// compare three things: the file, the shown picture and the flag.
const QRgb kRed = qRgb(255, 0, 0);

class SystemZuWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        Build().SmallProject();
        // The clipboard outlives a single test, so a picture left by an earlier one would enable
        // Paste here.
        QApplication::clipboard()->clear();
    }
    std::string DiagramFile(int plan) const { return WorkPath("SYSTEMZU.WK" + std::to_string(plan)); }
    static QImage Filled(int w, int h, QRgb color)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
    static QImage Stored(const std::string& path)
    {
        QImage image(QString::fromStdString(path), "BMP");
        return image;
    }
    // In a BMP the 14-byte file header is followed by the info header, whose bit count sits at
    // offset 14, so byte 28 of the file holds its low byte. The size test comes first to keep that
    // index in range.
    static bool IsBmp24(const std::string& bytes) { return bytes.size() > 30 && bytes.substr(0, 2) == "BM" && bytes[28] == 24; }
    // The standard diagram of plan 1 as a window without a stored diagram shows it.
    static QImage StandardDiagram()
    {
        // Only gives the standard diagram while SYSTEMZU.WK1 does not exist, so call it before
        // storing one. The image is returned by value and outlives this window.
        frmSystemZu w;
        w.SelectPlan(1);
        return w.Picture();
    }
    // The menu entries are enabled or disabled when the menu is about to show. Emitting the signal
    // runs that update without opening a popup, and it must be repeated after the clipboard or the
    // stored file changes.
    static void OpenEditMenu(frmSystemZu& w) { emit w.mnuEdit->aboutToShow(); }
};

TEST_F(SystemZuWindowTest, Plan1ShowsItsStandardDiagram)
{
    ScriptedPrompts prompts;
    // Must precede the window, which has its plan list filled once constructed. With no
    // SYSTEM.WK2, list index 1 stands for plan 3, so index and plan number differ.
    std::filesystem::copy_file(WorkPath("SYSTEM.WK1"), WorkPath("SYSTEM.WK3"));
    frmSystemZu w;
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("システム図"));
    ASSERT_EQ(w.cmbPlan->count(), 2);
    EXPECT_EQ(w.cmbPlan->itemText(0), QString::fromUtf8("プラン１"));
    EXPECT_EQ(w.cmbPlan->itemText(1), QString::fromUtf8("プラン３"));
    EXPECT_EQ(w.cmbPlan->currentIndex(), -1);
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[1]->isEnabled()) << "with nothing chosen, next chooses the first entry";
    const QImage blank = w.Picture();

    w.cmdArrow[1]->click();  // from no entry to the first
    EXPECT_EQ(w.cmbPlan->currentIndex(), 0);
    const QImage& picture = w.Picture();
    ASSERT_EQ(picture.size(), QSize(390, 330));
    EXPECT_NE(picture, blank);
    // RGB_MASK drops the alpha byte, so only the colour is compared: 0xFFFFFFFF and 0x00FFFFFF
    // both count as white.
    EXPECT_EQ(picture.pixel(5, 5) & RGB_MASK, 0xFFFFFFu & RGB_MASK);
    EXPECT_EQ(picture.pixel(5, 320), w.palette().color(QPalette::Window).rgb()) << "yellow ground shows the window";
    // The arrows stop at the ends of the list: at index 0 of two entries only next works, at index
    // 1 only previous.
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[1]->isEnabled());

    w.cmdArrow[1]->click();
    EXPECT_EQ(w.cmbPlan->currentIndex(), 1);
    EXPECT_TRUE(w.cmdArrow[0]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    EXPECT_EQ(w.Picture(), picture) << "plan 3 has the same systems";

    w.SelectPlan(2);  // no such plan: the choice stays
    EXPECT_EQ(w.cmbPlan->currentIndex(), 1);

    // Enter in the closed plan list drops it down.
    ShowWindow(&w);
    w.cmbPlan->setFocus();
    PressKey(w.cmbPlan, Qt::Key_Return);
    EXPECT_TRUE(w.cmbPlan->view()->isVisible());
    w.cmbPlan->hidePopup();
    // Browsing the plans is not an edit, so no flag may be set.
    for (int plan : {1, 2, 3}) EXPECT_FALSE(w.EditFLG(plan));
}

TEST_F(SystemZuWindowTest, PasteStoresTheClipboardPictureCutOrPadded)
{
    ScriptedPrompts prompts;
    frmSystemZu w;
    w.SelectPlan(1);
    OpenEditMenu(w);
    EXPECT_FALSE(w.mnuEditPaste->isEnabled()) << "no picture on the clipboard";
    EXPECT_FALSE(w.mnuEditMasterInit->isEnabled()) << "no stored diagram";
    EXPECT_TRUE(w.mnuEditCopy->isEnabled());

    // Larger than the 390 x 330 diagram in both directions, so the surplus is cut and even the
    // last pixel (389, 329) is red.
    QApplication::clipboard()->setImage(Filled(500, 400, kRed));
    OpenEditMenu(w);
    ASSERT_TRUE(w.mnuEditPaste->isEnabled());
    w.mnuEditPaste->trigger();
    QImage stored = Stored(DiagramFile(1));
    ASSERT_EQ(stored.size(), QSize(390, 330));
    EXPECT_EQ(stored.pixel(389, 329) & RGB_MASK, kRed & RGB_MASK);
    EXPECT_TRUE(IsBmp24(ReadFile(DiagramFile(1))));
    EXPECT_TRUE(w.EditFLG(1));
    EXPECT_FALSE(w.EditFLG(2));
    EXPECT_EQ(w.Picture().pixel(200, 200) & RGB_MASK, kRed & RGB_MASK);

    // A small picture keeps its size and sits at the top left: red ends at x = 99, and x = 100 is
    // already padding. Scaling it up would have made that pixel red too.
    QApplication::clipboard()->setImage(Filled(100, 50, kRed));
    w.mnuEditPaste->trigger();
    stored = Stored(DiagramFile(1));
    ASSERT_EQ(stored.size(), QSize(390, 330));
    EXPECT_EQ(stored.pixel(99, 49) & RGB_MASK, kRed & RGB_MASK);
    EXPECT_EQ(stored.pixel(100, 49), w.palette().color(QPalette::Window).rgb()) << "padded with the background";

    // Copy hands the shown diagram to the clipboard.
    QApplication::clipboard()->clear();
    w.mnuEditCopy->trigger();
    // QImage equality also requires the same pixel format, and the clipboard may hand back another
    // one, hence the conversion.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w.Picture());

    // A later window shows the stored diagram; the close box only hides it.
    frmSystemZu again;
    again.SelectPlan(1);
    EXPECT_EQ(again.Picture(), stored.convertToFormat(QImage::Format_RGB32));
    ShowWindow(&again);
    EXPECT_TRUE(CloseWindow(&again));
    EXPECT_FALSE(again.isVisible());
    // The flag belongs to the window object and records its own edits; a stored file made through
    // another window does not set it.
    EXPECT_FALSE(again.EditFLG(1));
}

TEST_F(SystemZuWindowTest, ResetAskedNoChangesNothingYesReturnsToTheStandardDiagram)
{
    // Taken before the red bitmap is written, since afterwards a new window would show that bitmap
    // instead.
    const QImage standard = StandardDiagram();
    ASSERT_TRUE(Filled(390, 330, kRed).save(QString::fromStdString(DiagramFile(1)), "BMP"));
    ScriptedPrompts prompts;
    frmSystemZu w;
    w.SelectPlan(1);
    EXPECT_EQ(w.Picture().pixel(10, 10) & RGB_MASK, kRed & RGB_MASK);
    OpenEditMenu(w);
    ASSERT_TRUE(w.mnuEditMasterInit->isEnabled());

    prompts.AnswerMsgBox("システム図をマスターデータで初期化します。", vb::vbNo);
    w.mnuEditMasterInit->trigger();
    EXPECT_TRUE(fs::exists(DiagramFile(1)));
    EXPECT_FALSE(w.EditFLG(1));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    // The second button, No, is the default, so pressing Enter by habit does not discard the
    // stored diagram.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "システム図");

    prompts.AnswerMsgBox("システム図をマスターデータで初期化します。", vb::vbYes);
    w.mnuEditMasterInit->trigger();
    EXPECT_FALSE(fs::exists(DiagramFile(1)));
    EXPECT_TRUE(w.EditFLG(1));
    EXPECT_EQ(w.Picture(), standard);
}

TEST_F(SystemZuWindowTest, AnyPictureFileIsStoredAsABitmapAndOtherFilesAreRefused)
{
    ScriptedPrompts prompts;
    frmSystemZu w;
    w.SelectPlan(1);

    const std::string text = (Root() / "notes.txt").string();
    WriteFile(text, "not a picture");
    // The file dialog also lets through names other than *.bmp, so the content decides: a file
    // that does not load as a picture gives the message and leaves file and flag alone.
    prompts.AnswerOpenFile(text).AnswerMsgBox("ピクチャが不正です。", vb::vbOK);
    w.mnuFileOpen->trigger();
    EXPECT_EQ(prompts.LastFileRequest().title, "ｼｽﾃﾑ図の読み込み");
    EXPECT_EQ(prompts.LastFileRequest().filter, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|すべてのﾌｧｲﾙ(*.*)|*.*");
    EXPECT_EQ(prompts.LastFileRequest().flags, 2103300);
    EXPECT_FALSE(fs::exists(DiagramFile(1)));
    EXPECT_FALSE(w.EditFLG(1));

    const std::string png = (Root() / "diagram.png").string();
    // Neither a BMP nor of diagram size: it has to be converted to 24 bits and padded, with (199,
    // 99) the last pixel of the original.
    ASSERT_TRUE(Filled(200, 100, kRed).save(QString::fromStdString(png), "PNG"));
    prompts.AnswerOpenFile(png);
    w.mnuFileOpen->trigger();
    ASSERT_TRUE(IsBmp24(ReadFile(DiagramFile(1))));
    const QImage stored = Stored(DiagramFile(1));
    EXPECT_EQ(stored.size(), QSize(390, 330));
    EXPECT_EQ(stored.pixel(199, 99) & RGB_MASK, kRed & RGB_MASK);
    EXPECT_TRUE(w.EditFLG(1));

    prompts.AnswerOpenFile(std::nullopt);  // cancelled: nothing happens
    w.mnuFileOpen->trigger();
}

TEST_F(SystemZuWindowTest, AFailedWriteIsReportedAndLeavesTheFlag)
{
    fs::create_directory(DiagramFile(1));  // nothing can be renamed over a folder
    ScriptedPrompts prompts;
    frmSystemZu w;
    w.SelectPlan(1);
    QApplication::clipboard()->setImage(Filled(50, 50, kRed));
    prompts.AnswerMsgBox("SYSTEMZU.WK1 にアクセスできません。", vb::vbOK);
    w.mnuEditPaste->trigger();
    // The flag is set only after the file is in place, so a failed write does not count as an
    // edit.
    EXPECT_FALSE(w.EditFLG(1));
    EXPECT_TRUE(fs::is_directory(DiagramFile(1)));
    // The point (10, 40) lies inside the 50 x 50 picture and would be red if the window had shown
    // the paste despite the failure.
    EXPECT_NE(w.Picture().pixel(10, 40) & RGB_MASK, kRed & RGB_MASK);
    // The new bitmap is written under a temporary name and then renamed, so a failed rename must
    // also clean up the temporary.
    for (const auto& e : fs::directory_iterator(App().WorkDir))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << "temporary left behind";
}

TEST_F(SystemZuWindowTest, WithNoPlanTheWindowClosesAtOnce)
{
    fs::remove(WorkPath("SYSTEM.WK1"));
    frmSystemZu w;
    EXPECT_EQ(w.cmbPlan->count(), 0);
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    bool guard = false;
    // exec() blocks until the window closes by itself. Should it not, this timer rejects it after
    // five seconds, and guard turns the hang into a failed check.
    QTimer::singleShot(5000, &w, [&] {
        guard = true;
        w.reject();
    });
    w.exec();
    EXPECT_FALSE(guard);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SystemZuWindowTest, AMasterRowNamingAPathReadsNothingOutsidePictureDir)
{
    fs::remove(MasterPath());
    // Replaces the sample master with one whose diagram row names pictures by path. From
    // pictures/, '../x' leads to x.Bmp in the root and 'sub/x' to a file in a subfolder.
    MakeMaster("INSERT INTO NetugenSystemZu VALUES (1, 1, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, "
               "-99, -99, -99, '../x', 'sub/x', '', '', '', '', '', '', '', '');");
    fs::create_directories(Root() / "pictures" / "sub");
    App().PictureDir = (Root() / "pictures").string() + "/";
    // Both files exist and are solid red, so a white pixel shows that the names were refused, not
    // that the pictures were missing.
    ASSERT_TRUE(Filled(390, 330, kRed).save(QString::fromStdString((Root() / "x.Bmp").string()), "BMP"));
    ASSERT_TRUE(Filled(390, 330, kRed).save(QString::fromStdString((Root() / "pictures" / "sub" / "x.Bmp").string()), "BMP"));
    ScriptedPrompts prompts;
    frmSystemZu w;
    w.SelectPlan(1);
    EXPECT_EQ(w.Picture().pixel(200, 200) & RGB_MASK, 0xFFFFFFu) << "a blank diagram, nothing from outside";
}

}  // namespace
