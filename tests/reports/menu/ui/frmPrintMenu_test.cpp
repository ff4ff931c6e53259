// The print menu window on the builder's cost project: the boxes and their
// keys, the texts kept at closing, the runs through the shared progress
// dialog with its stop, and a print run without a printer that writes one
// PDF, read back with poppler-utils.
#include "reports/menu/frmPrintMenu.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "reports/menu/frmPrintOption.h"
#include "reports/menu/frmPrintPreview.h"
#include "reports/qt/QtTextMetrics.h"

#include "core/MainWindowServices.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/profile.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/menu/ReportPrinterQt.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/clsPrintKuucyouFukaGraph.h"
#include "reports/print/frmPrintDlg.h"
#include "tests/reports/menu/MenuFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

// Drives the print menu window through clicks, keys and input-method commits, with the main window
// replaced by a log and the message boxes by scripted answers. The base fixture prepares a project
// whose file name also names the PDF and the text folder; one derived fixture swaps in fake kinds
// to test the stop, the other prints the real kinds and reads the PDF through external programs. A
// box or dialog opens inside the click that causes it, so its answer or callback must be set up
// before that click. Closing the window, or starting a run or preview, moves the typed texts into
// the header work file, which the tests then read.
class FakeMain : public MainWindowServices {
public:
    // A run shows up here as "menus off" followed by "menus on"; an empty log means that no run
    // began.
    std::vector<std::string> log;
    void SetDoingMenuEnabled(bool enabled) override { log.push_back(enabled ? "menus on" : "menus off"); }
    bool SaveBukkenFile() override { return true; }
    void RefreshMenu() override {}
};

class PrintMenuTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().CostProject();
        Build().BukkenName("テスト物件 本社ビル");
        App().BukkenDir = Root().string() + "/";
        // The output names come from this one: 本社ビル.vrk leads to 本社ビル.pdf for printing and to the
        // folder 本社ビル/ for the text files.
        App().CurrentBukkenFile = App().BukkenDir + "本社ビル.vrk";
        // Registered by address, so TearDown has to take it back before the fixture and its main_
        // are gone.
        SetMainServices(&main_);
    }
    void TearDown() override
    {
        SetMainServices(nullptr);
        // The settings are shared by the whole process. Without the reset, the top margin of 30
        // from the options test would reach the tests that follow.
        modPrinter::Settings() = {};
        ProjectFixture::TearDown();
    }

    std::string IniText()
    {
        std::ifstream in(App().IniFile);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    FakeMain main_;
};

TEST_F(PrintMenuTest, OpensWithNothingTickedAndThePlanBoxesOfTheExistingPlans)
{
    frmPrintMenu w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("印刷"));
    for (QCheckBox* box : w.chkPrintItem) EXPECT_FALSE(box->isChecked());
    for (QPushButton* b : {w.cmdPrint, w.cmdPreview, w.cmdTextOut}) EXPECT_FALSE(b->isEnabled());
    // A row belongs to one report kind and an index to one plan: index 1 is plan 2, which the cost
    // project does not have.
    for (const auto* row : {&w.chkPlan1, &w.chkPlan2, &w.chkPlan3}) {
        EXPECT_TRUE((*row)[0]->isEnabled());
        EXPECT_FALSE((*row)[1]->isEnabled());
        EXPECT_TRUE((*row)[2]->isEnabled());
    }
    EXPECT_TRUE(w.optKeishiki[0]->isChecked());
    EXPECT_EQ(w.cmbDate->currentIndex(), 0);
    EXPECT_FALSE(w.txtDate[0]->isEnabled());
    EXPECT_EQ(w.txtPlanName[0]->text(), QStringLiteral("プラン１"));
    // With a printer installed the label depends on the machine, so it is checked only without
    // one.
    if (!reportprinter::HasPrinter()) {
        EXPECT_EQ(w.lblPrinterName->text().toStdString(), "PDF: " + App().BukkenDir + "本社ビル.pdf");
    }

    // Ticking a kind that has plan boxes ticks its existing plans as well; the missing plan 2
    // stays unticked.
    ClickWidget(w.chkPrintItem[5]);
    EXPECT_TRUE(w.chkPlan1[0]->isChecked());
    EXPECT_FALSE(w.chkPlan1[1]->isChecked());
    EXPECT_TRUE(w.chkPlan1[2]->isChecked());
    EXPECT_TRUE(w.cmdPrint->isEnabled() && w.cmdPreview->isEnabled() && w.cmdTextOut->isEnabled());
    // It works the other way too: once the last plan of the kind is unticked, the kind itself goes
    // off and the run buttons with it.
    ClickWidget(w.chkPlan1[0]);
    ClickWidget(w.chkPlan1[2]);
    EXPECT_FALSE(w.chkPrintItem[5]->isChecked());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    ClickButton(&w, QStringLiteral("全設定"));
    for (QCheckBox* box : w.chkPrintItem) EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(w.chkPlan3[2]->isChecked());
    // Setting everything still leaves out a plan that does not exist.
    EXPECT_FALSE(w.chkPlan3[1]->isChecked());
    CloseWindow(&w);
}

TEST_F(PrintMenuTest, EnterTogglesAPageBoxAndAnyKeyAPlanBox)
{
    frmPrintMenu w;
    ShowWindow(&w);
    QCheckBox* page = w.chkPrintItem[1];
    page->setFocus();
    PressKey(page, Qt::Key_A);
    EXPECT_FALSE(page->isChecked());
    PressKey(page, Qt::Key_Return);
    EXPECT_TRUE(page->isChecked());
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    // Qt gives the keypad's Enter a key code of its own, so it is tested apart from Return.
    PressKey(page, Qt::Key_Enter);
    EXPECT_FALSE(page->isChecked());

    QCheckBox* plan = w.chkPlan2[2];
    plan->setFocus();
    // Space is the key a check box toggles on by itself. If the window's own key handling added a
    // second toggle, the two would cancel out and the box would look untouched.
    for (int key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Return, Qt::Key_F5}) {
        const bool before = plan->isChecked();
        PressKey(plan, key);
        EXPECT_NE(plan->isChecked(), before) << key;
        // This is the only plan ticked in its row, so the box of kind 7 has to follow it both
        // ways.
        EXPECT_EQ(w.chkPrintItem[7]->isChecked(), plan->isChecked()) << key;
    }
    CloseWindow(&w);
}

TEST_F(PrintMenuTest, TextBoxesDropLineBreaksAndDateBoxesTakeDigits)
{
    frmPrintMenu w;
    ShowWindow(&w);
    w.txtCompany->setFocus();
    w.txtCompany->clear();
    TypeInto(w.txtCompany, QStringLiteral("設計"));
    // Return must leave nothing in the text: the two typed parts join into one word.
    PressKey(w.txtCompany, Qt::Key_Return);
    TypeInto(w.txtCompany, QStringLiteral("部"));
    EXPECT_EQ(w.txtCompany->text(), QStringLiteral("設計部"));

    w.cmbDate->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it.
    emit w.cmbDate->activated(1);
    ASSERT_TRUE(w.txtDate[0]->isEnabled());
    w.txtDate[0]->setFocus();
    w.txtDate[0]->clear();
    TypeInto(w.txtDate[0], QStringLiteral("2a0-0６6"));
    EXPECT_EQ(w.txtDate[0]->text(), QStringLiteral("2")) << "what follows a refused key is refused with it";
    // Removes the 2 that was accepted, so the next text starts in an empty box.
    PressKey(w.txtDate[0], Qt::Key_Backspace);
    // The third character is a full-width zero; the box takes it and shows an ordinary 0.
    TypeInto(w.txtDate[0], QStringLiteral("20０6"));
    EXPECT_EQ(w.txtDate[0]->text(), QStringLiteral("2006"));

    // These are 41 half-width kana, and the last one has to be dropped. Each takes one byte in
    // CP932 but three in UTF-8, so a limit of 40 counted in UTF-8 bytes would already stop after
    // 13.
    const QString kana40 = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙ");
    w.txtTeisyutusaki->setFocus();
    w.txtTeisyutusaki->clear();
    TypeInto(w.txtTeisyutusaki, kana40);
    EXPECT_EQ(w.txtTeisyutusaki->text(), kana40.left(40));
    CloseWindow(&w);
}

TEST_F(PrintMenuTest, ClosingKeepsTheTextsInTheHeaderAndTheDefaultsInTheSettings)
{
    {
        // The block ends the window's life before the files are read and before a second window
        // opens on the same header.
        frmPrintMenu w;
        ShowWindow(&w);
        w.txtCompany->setText(QStringLiteral("設計部"));
        w.txtPlanName[1]->setText(QStringLiteral("比較案"));
        w.cmbDate->setCurrentIndex(1);
        emit w.cmbDate->activated(1);
        w.txtDate[0]->setText(QStringLiteral("2006"));
        w.txtDate[1]->setText(QStringLiteral("4"));
        w.txtDate[2]->setText(QStringLiteral("1"));
        EXPECT_TRUE(CloseWindow(&w));
    }
    // The names nobody edited, plans 1 and 3, are written as well as the edited ones.
    const std::string ini = IniText();
    for (const char* line : {"[PrintMenu]", "PrintCompanyName=設計部", "PrintPlanName1=プラン１",
                             "PrintPlanName2=比較案", "PrintPlanName3=プラン３", "Window="})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    BukkenHeaderRecord h;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
    // The field counts CP932 bytes: three kanji take 6, and 34 spaces fill it up to 40.
    EXPECT_EQ(h.Sakuseisya.Text(), "設計部" + std::string(34, ' '));
    EXPECT_EQ(h.DateMode.Text(), "1");
    // Month and day are two characters wide and padded on the right: "2006", "4 " and "1 ".
    EXPECT_EQ(h.DateYear.Text() + h.DateMonth.Text() + h.DateDay.Text(), "20064 1 ");

    // A header that cannot be written is told once and the window still closes.
    std::filesystem::remove(WorkPath(kHeaderWorkFile));
    // A folder under the header's name makes both reading and writing it fail.
    std::filesystem::create_directory(WorkPath(kHeaderWorkFile));
    ScriptedPrompts prompts;
    // Scripted before the window is built, because the first message comes from loading the
    // header.
    prompts.AnswerMsgBox("", vb::vbOK);
    frmPrintMenu w;
    ShowWindow(&w);
    // An edit gives the closing something to write, and so a reason to fail.
    w.txtTeisyutusaki->setText(QStringLiteral("施主様"));
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_EQ(prompts.ShownPrompts().size(), 2u);  // at loading and at closing
}

// Shown and closed without an edit, the menu leaves the header as it was:
// the default plan names and the author from the settings are not the
// project's own texts.
TEST_F(PrintMenuTest, ClosingWithoutAnEditLeavesTheHeaderAsItWas)
{
    // Written before the window is built, which takes its default author from the settings.
    WritePrivateProfileString("PrintMenu", "PrintCompanyName", "設計部", App().IniFile);
    // The whole file is compared, so a change in any field would show and not only one in the
    // texts.
    const std::string header = ReadFile(WorkPath(kHeaderWorkFile));
    {
        frmPrintMenu w;
        ShowWindow(&w);
        EXPECT_EQ(w.txtPlanName[0]->text(), QStringLiteral("プラン１"));
        EXPECT_EQ(w.txtCompany->text(), QStringLiteral("設計部"));
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(ReadFile(WorkPath(kHeaderWorkFile)), header);
    // An edit put back as it was is no edit either.
    {
        frmPrintMenu w;
        ShowWindow(&w);
        w.txtPlanName[2]->setText(QStringLiteral("比較案"));
        // The text is set twice but ends as it began, so an edit has to be judged by comparing
        // values, not by whether the box was ever changed.
        w.txtPlanName[2]->setText(QStringLiteral("プラン３"));
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(ReadFile(WorkPath(kHeaderWorkFile)), header);
}

TEST_F(PrintMenuTest, PrinterSetUpOptionsAndPreviewOpenThroughTheirDialogs)
{
    frmPrintMenu w;
    ShowWindow(&w);
    ScriptedPrompts prompts;
    // No printer choice comes back from the dialog, so the label has to stay as it is.
    prompts.AnswerPrinterSetup(std::nullopt);
    const QString label = w.lblPrinterName->text();
    ClickButton(&w, QStringLiteral("ﾌﾟﾘﾝﾀの設定..."));
    EXPECT_EQ(w.lblPrinterName->text(), label);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].kind, ScriptedMessages::Kind::PrinterSetup);

    // The engine takes the options as soon as the dialog has closed.
    WhenModalShown([](QWidget* dialog) {
        // Runs inside the click below: a modal dialog holds that click until it is closed, so the
        // callback is registered first and has to close the dialog itself.
        auto* options = qobject_cast<frmPrintOption*>(dialog);
        ASSERT_NE(options, nullptr);
        options->txtInsatuYoushiYohaku[0]->setText(QStringLiteral("30"));
        ClickButton(options, QStringLiteral("OK"));
    });
    ClickButton(&w, QStringLiteral("ｵﾌﾟｼｮﾝ..."));
    EXPECT_EQ(modPrinter::Settings().MarginTopMM, 30);

    // The preview lists the ticked kinds, after the texts went into the header.
    ClickWidget(w.chkPrintItem[0]);
    ClickWidget(w.chkPrintItem[4]);
    w.txtTeisyutusaki->setText(QStringLiteral("施主"));
    // Starts at 0 so that a preview that never opens fails the count after the click.
    int kinds = 0;
    WhenModalShown([&kinds](QWidget* dialog) {
        auto* preview = qobject_cast<frmPrintPreview*>(dialog);
        ASSERT_NE(preview, nullptr);
        kinds = preview->cmbInsatuTitle->count();
        // The preview opens with an entry already selected, and that entry has a single page.
        EXPECT_EQ(preview->Model().RecordingCount(), 1);
        ClickButton(preview, QStringLiteral("閉じる"));
    });
    ClickButton(&w, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ..."));
    EXPECT_EQ(kinds, 2);
    BukkenHeaderRecord h;
    // The menu window is still open here, so it was the preview click and not the closing that
    // wrote the header.
    ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
    EXPECT_EQ(RTrim(h.Teisyutusaki.Text()), "施主");
    EXPECT_TRUE(w.isEnabled());
    CloseWindow(&w);
}

// ---- runs with the progress dialog ----------------------------------------------

class PrintRunWindowTest : public PrintMenuTest {
protected:
    // Kinds that each print one page; the stop is pressed while kind stopKind draws.
    void UseFakes(frmPrintMenu& w, int stopKind)
    {
        // Replaces the factory of a window that already exists. The lambda refers to both the
        // window and the fixture, so it must not be called after either is gone.
        w.Kinds.Page = [this, &w, stopKind](int kind) -> std::unique_ptr<ReportPage> {
            auto page = std::make_unique<menutest::FakeKind>(kind, std::vector<int>{1}, &log_);
            if (kind == stopKind)
                page->WhileDrawing = [&w] {
                    // The dialog exists during a run only, so it is looked up while the page draws
                    // and not when the factory is set.
                    ASSERT_NE(w.ProgressDialog(), nullptr);
                    ClickWidget(w.ProgressDialog()->cmdStop);
                };
            return page;
        };
    }
    // Kept in the fixture so that it outlives the window and the pages that write to it.
    std::vector<std::string> log_;
};

TEST_F(PrintRunWindowTest, AnsweringNoLetsEveryKindPrintAndYesStartsNoFurtherKind)
{
    struct Case {
        // The reply to the question that the stop button raises.
        int answer;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {vb::vbNo, {"print 0 -1", "print 4 -1", "print 5 -1", "print 8 -1"}},
        {vb::vbYes, {"print 0 -1", "print 4 -1"}},
    };
    for (const Case& c : cases) {
        // Both logs belong to the fixture and would otherwise carry the first case into the
        // second.
        log_.clear();
        main_.log.clear();
        frmPrintMenu w;
        ShowWindow(&w);
        for (int kind : {0, 4, 5, 8}) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
        // Kind 4 draws when the stop is pressed, so it is in the log under either answer; only
        // kinds 5 and 8 depend on the reply.
        UseFakes(w, 4);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("印刷を中止します。", c.answer);
        ClickButton(&w, QStringLiteral("印刷"));
        EXPECT_EQ(log_, c.printed) << c.answer;
        // The main menus come back whether the run was stopped or went through.
        EXPECT_EQ(main_.log, (std::vector<std::string>{"menus off", "menus on"})) << c.answer;
        EXPECT_EQ(w.ProgressDialog(), nullptr);
        EXPECT_TRUE(w.isEnabled());
        CloseWindow(&w);
    }
}

TEST_F(PrintRunWindowTest, TheTextRunAsksAndMakesTheFolder)
{
    frmPrintMenu w;
    ShowWindow(&w);
    ClickWidget(w.chkPrintItem[4]);
    ScriptedPrompts prompts;
    const std::string folder = App().BukkenDir + "本社ビル/";
    prompts.AnswerMsgBox("出力フォルダ: " + folder, vb::vbNo);
    ClickButton(&w, QStringLiteral("ﾃｷｽﾄ出力"));
    // Answering No comes before everything else: no folder is made and no run begins.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(main_.log.empty());
    prompts.AnswerMsgBox("テキストファイルを出力します。", vb::vbYes);
    ClickButton(&w, QStringLiteral("ﾃｷｽﾄ出力"));
    // The name is made of the report's title, the project's name and the extension.
    EXPECT_TRUE(std::filesystem::exists(folder + "イニシャルコスト合計表本社ビル.TXT"));
    EXPECT_EQ(main_.log, (std::vector<std::string>{"menus off", "menus on"}));
    // The status line says, like the calculations, when it ended and where the files went.
    ASSERT_EQ(prompts.StatusMessages().size(), 1u);
    EXPECT_TRUE(std::regex_match(prompts.StatusMessages()[0].text, std::regex("[0-2][0-9]:[0-5][0-9] .*")));
    // The first five characters are the time, as in "09:05", which differs from run to run; the
    // rest is compared exactly.
    EXPECT_EQ(prompts.StatusMessages()[0].text.substr(5), " テキスト出力が完了しました。 出力フォルダ: " + folder);
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "印刷");
    // The second button is No, so pressing Enter without reading does not start the export.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    CloseWindow(&w);
}

// ---- a print run into a PDF ---------------------------------------------------------

class PdfRunTest : public PrintMenuTest {
protected:
    void SetUp() override
    {
        PrintMenuTest::SetUp();
        // A skip inside SetUp also keeps the test body from running.
        if (reportprinter::HasPrinter()) GTEST_SKIP() << "a printer is installed: the run would print on it";
        for (const char* tool : {"/usr/bin/pdfinfo", "/usr/bin/pdftotext", "/usr/bin/pdftoppm"})
            ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
        pdf_ = App().BukkenDir + "本社ビル.pdf";
    }

    // Kinds 0, 1, 4 and 5 with plans 1 and 3 ticked.
    void Tick(frmPrintMenu& w)
    {
        for (int kind : {0, 1, 4, 5}) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
        // Ticking kind 5 has to bring its plans with it, since they are not clicked here.
        ASSERT_TRUE(w.chkPlan1[0]->isChecked() && w.chkPlan1[2]->isChecked());
    }

    // Returns -1 when pdfinfo reports no page count, for instance because there is no file, so
    // that a comparison fails instead of throwing.
    int PdfPages()
    {
        const ProgramRun run = RunProgram("/usr/bin/pdfinfo", {pdf_}, Root().string(), Root());
        std::smatch m;
        if (!std::regex_search(run.out, m, std::regex("Pages: +([0-9]+)"))) return -1;
        return std::stoi(m[1].str());
    }

    // pdftotext sets spaces and line breaks by the layout of the page, so both are taken out.
    // Whatever is searched for in the result must be written without them.
    std::string PdfText()
    {
        const std::string txt = (Root() / "out.txt").string();
        RunProgram("/usr/bin/pdftotext", {pdf_, txt}, Root().string(), Root());
        std::ifstream in(txt);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Working byte by byte does not damage the Japanese text: in UTF-8 these two values never
        // occur inside a longer character.
        text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch == ' ' || ch == '\n'; }),
                   text.end());
        return text;
    }

    // The pages the preview shows of the ticked kinds (an entry may be several).
    int PreviewPages(const frmPrintMenu& w, std::size_t* kinds = nullptr)
    {
        QtTextMetrics metrics;
        // Reads the ticks as they are now, so the window must still be open and unchanged since
        // the run it is compared with.
        PrintPreviewModel preview(w.Model().Choices(ReportToday()), A4PageMetrics(), metrics, &CreatePageKind);
        // The optional result counts the kinds the preview lists, whatever number of pages they
        // have.
        if (kinds) *kinds = preview.Kinds().size();
        int shown = 0;
        for (int k = 0; k < static_cast<int>(preview.Kinds().size()); ++k) {
            preview.SelectTitle(k);
            // The entries belong to the selected title, so their number is read again after each
            // SelectTitle.
            for (int e = 0; e < static_cast<int>(preview.Entries().size()); ++e) {
                preview.SelectPage(e);
                // Adds pages, not entries: an entry that draws three pages counts as three.
                shown += preview.RecordingCount();
            }
        }
        return shown;
    }

    // The page list's entries of the kinds, as the preview would list them.
    std::size_t Entries(const frmPrintMenu& w, std::initializer_list<int> kinds)
    {
        std::size_t n = 0;
        for (int kind : kinds) {
            std::unique_ptr<ReportPage> page = CreatePageKind(kind);
            // Fills the list that all kinds share. It is emptied after each kind, or the entries
            // of one would be counted again with the next.
            page->GetPageList(w.Model().Choices(ReportToday()));
            n += modPrinter::PageList().size();
            modPrinter::PageList().clear();
        }
        return n;
    }

    std::string pdf_;
};

TEST_F(PdfRunTest, KindsPrintIntoOnePdfInKindOrder)
{
    frmPrintMenu w;
    ShowWindow(&w);
    Tick(w);
    ScriptedPrompts prompts;
    ClickButton(&w, QStringLiteral("印刷"));
    ASSERT_TRUE(std::filesystem::exists(pdf_));
    const std::size_t entries = Entries(w, {0, 1, 4, 5});
    // In these kinds each entry prints as one page, so the two counts agree; with other kinds the
    // file can hold more pages than the list has entries.
    EXPECT_EQ(PdfPages(), static_cast<int>(entries));
    // The equality above would also hold if the list and the file both came out short.
    EXPECT_GE(entries, 5u);
    const std::string text = PdfText();
    // Each search begins where the previous title was found, so a title that comes too early in
    // the file is not accepted.
    std::size_t at = 0;
    for (const char* title : {"Tellavo計算書", "建物概要", "イニシャルコスト合計表", "イニシャルコスト内訳書"}) {
        const std::size_t found = text.find(title, at);
        EXPECT_NE(found, std::string::npos) << title;
        if (found != std::string::npos) at = found;
    }
    // Only when the variable is set are the first three pages also saved as images; no check
    // depends on them.
    if (const char* shots = std::getenv("VRK_SHOTS")) {
        const std::string stem = std::string(shots) + "/75-pdf-page";
        RunProgram("/usr/bin/pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "3", pdf_, stem}, Root().string(),
                   Root());
    }
    CloseWindow(&w);
}

// Types an edited date into the three boxes, as a user does.
void TypeDate(frmPrintMenu& w, const std::array<const char*, 3>& date)
{
    w.cmbDate->setCurrentIndex(1);
    emit w.cmbDate->activated(1);
    for (std::size_t i = 0; i < 3; ++i) {
        w.txtDate[i]->setFocus();
        // Selected first so that the typing replaces the old content instead of adding to it.
        w.txtDate[i]->selectAll();
        TypeInto(w.txtDate[i], QString::fromUtf8(date[i]));
    }
}

TEST_F(PdfRunTest, ATypedDateOutlivesClicksOnTheBoxesAndPrintsInTheHeaders)
{
    frmPrintMenu w;
    ShowWindow(&w);
    TypeDate(w, {"2026", "3", "15"});
    // Every kind of box redraws the menu: a page box, a plan box, 全設定,
    // and the page boxes that untick what this test leaves out.
    ClickWidget(w.chkPrintItem[1]);
    ClickWidget(w.chkPlan1[0]);
    ClickButton(&w, QStringLiteral("全設定"));
    // All ten kinds are ticked at this point, so each click unticks one and only kinds 0 and 1 are
    // left to print.
    for (int kind = 2; kind <= 9; ++kind) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
    EXPECT_EQ(w.txtDate[0]->text(), QStringLiteral("2026"));
    EXPECT_EQ(w.txtDate[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(w.txtDate[2]->text(), QStringLiteral("15"));
    ScriptedPrompts prompts;
    ClickButton(&w, QStringLiteral("印刷"));

    BukkenHeaderRecord h;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
    // The mode "1" is followed by "2026", "3 " and "15", each padded to the width of its field.
    EXPECT_EQ(h.DateMode.Text() + h.DateYear.Text() + h.DateMonth.Text() + h.DateDay.Text(), "120263 15");
    const std::string text = PdfText();
    // The cover writes the year in the Japanese era: 2026 is year 8 of Reiwa, which began with
    // 2019 as year 1.
    EXPECT_NE(text.find("令和8年3月15日"), std::string::npos) << "the cover";
    EXPECT_NE(text.find("2026/3/15"), std::string::npos) << "the page header";
    // The typed date has to replace today's date everywhere, not stand beside it.
    EXPECT_EQ(text.find(FormatDate(ReportToday())), std::string::npos);
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " 印刷が完了しました。 PDF: " + pdf_);
    CloseWindow(&w);
}

TEST_F(PdfRunTest, ADateThatDoesNotExistIsRefusedBeforeAnythingIsPrintedOrWritten)
{
    frmPrintMenu w;
    ShowWindow(&w);
    for (int kind : {0, 1, 4}) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
    // Each number is possible by itself; only together do they fail, as February 2026 has 28 days.
    TypeDate(w, {"2026", "2", "30"});
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("日付が正しくありません。", vb::vbOK);
    ClickButton(&w, QStringLiteral("印刷"));
    // The text run makes the same check by its own button, so it needs a second answer.
    prompts.AnswerMsgBox("日付が正しくありません。", vb::vbOK);
    ClickButton(&w, QStringLiteral("ﾃｷｽﾄ出力"));
    EXPECT_FALSE(std::filesystem::exists(pdf_));
    EXPECT_FALSE(std::filesystem::exists(App().BukkenDir + "本社ビル/"));
    // The date is checked before the menus are switched off.
    EXPECT_TRUE(main_.log.empty()) << "no run started";
    EXPECT_TRUE(prompts.StatusMessages().empty());
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "印刷");
    EXPECT_EQ(QApplication::focusWidget(), w.txtDate[2]) << "the day is the fault";
    EXPECT_EQ(w.txtDate[2]->text(), QStringLiteral("30")) << "nothing typed is lost";

    // Mended, it prints.
    w.txtDate[2]->setText(QStringLiteral("28"));
    ClickButton(&w, QStringLiteral("印刷"));
    EXPECT_TRUE(std::filesystem::exists(pdf_));
    // The same window prints after the correction, so the refusal left nothing behind that blocks
    // a later run.
    EXPECT_NE(PdfText().find("2026/2/28"), std::string::npos);
    CloseWindow(&w);
}

TEST_F(PdfRunTest, EveryKindOfTheCostProjectPrintsItsPageListIntoTheOneFile)
{
    // The load graph (kind 9) needs the monthly loads, which the cost project lacks.
    frmPrintMenu w;
    ShowWindow(&w);
    // Also ticks the existing plans of the kinds that have them, so both plans of the project are
    // printed.
    for (int kind = 0; kind <= 8; ++kind) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
    ScriptedPrompts prompts;
    ClickButton(&w, QStringLiteral("印刷"));
    // An entry may print as several pages (the energy-cost breakdown, a page
    // a system): the file holds exactly what the preview shows.
    const int shown = PreviewPages(w);
    // Strictly more pages than entries shows that at least one entry really was split, so the
    // comparison below covers that case.
    EXPECT_GT(shown, static_cast<int>(Entries(w, {0, 1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(PdfPages(), shown);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    CloseWindow(&w);
}

TEST_F(PdfRunTest, AStopDuringKind4StartsNoLaterKindAndLeavesNoPartialPage)
{
    frmPrintMenu w;
    ShowWindow(&w);
    Tick(w);
    std::vector<int> started;
    // Notes each kind as its page object is asked for, which shows what the run started even when
    // nothing of it reaches the file.
    w.Kinds.Page = [&w, &started](int kind) {
        started.push_back(kind);
        // A timer of zero only queues the click. It is handled when the run next lets events
        // through, after this factory has returned, and so while kind 4 is under way.
        if (kind == 4)
            QTimer::singleShot(0, w.ProgressDialog()->cmdStop, &QPushButton::click);
        return CreatePageKind(kind);
    };
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("印刷を中止します。", vb::vbYes);
    ClickButton(&w, QStringLiteral("印刷"));
    EXPECT_EQ(started, (std::vector<int>{0, 1, 4}));
    // The stopped run still leaves a readable PDF with the complete pages of the kinds before kind
    // 4.
    EXPECT_EQ(PdfPages(), static_cast<int>(Entries(w, {0, 1})));
    const std::string text = PdfText();
    // The titles of kinds 4 and 5 both start with this word, so one search rules out both.
    EXPECT_EQ(text.find("イニシャルコスト"), std::string::npos);
    EXPECT_EQ(main_.log, (std::vector<std::string>{"menus off", "menus on"}));
    CloseWindow(&w);
}

}  // namespace

// A plan name is refused at its 8 bytes with a word, whether typed or
// committed by an input method, never cut off unseen; a commit that does not
// fit is refused whole (one refused character refuses the text it came in);
// what fits goes into the header whole.
TEST_F(PrintMenuTest, APlanNameIsRefusedAtItsLimitWithAWord)
{
    {
        frmPrintMenu w;
        ShowWindow(&w);
        ScriptedPrompts prompts;
        QLineEdit* box = w.txtPlanName[0];
        box->setFocus();
        box->clear();
        prompts.AnswerMsgBox(frmPrintMenu::kPlanNameLimitText, vb::vbOK);
        // 12 bytes in CP932: 4 for 空冷, 2 for HP and 6 for チラー. The commit arrives as one piece, so
        // none of it stays.
        CommitInput(box, QStringLiteral("空冷HPチラー"));
        // Lets anything the input has queued take place before the messages are counted.
        ProcessEvents();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << "told once for the commit";
        EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbExclamation, vb::vbExclamation);
        EXPECT_EQ(box->text(), QString());

        box->clear();
        prompts.AnswerMsgBox(frmPrintMenu::kPlanNameLimitText, vb::vbOK);
        // Typed key by key, the 9 bytes are refused only at the last one: 吸収式 takes 6, and "(" and
        // "A" bring it to 8, so just the closing bracket is lost.
        TypeInto(box, QStringLiteral("吸収式(A)"));
        ProcessEvents();
        EXPECT_EQ(prompts.ShownPrompts().size(), 2u);
        EXPECT_EQ(box->text(), QStringLiteral("吸収式(A"));

        box->clear();
        TypeInto(box, QStringLiteral("吸収式A"));
        EXPECT_EQ(prompts.ShownPrompts().size(), 2u) << "8 bytes fit without a word";
        EXPECT_TRUE(CloseWindow(&w));
    }
    BukkenHeaderRecord h;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
    // The name takes 7 bytes, and one space fills the field to 8.
    EXPECT_EQ(h.PlanName[0].Text(), "吸収式A ");
}

// Plan names typed, pasted and committed by an input method, as the header
// stores them: a name that fits whole, full-width or not; one past the field
// or with a character the header's code page cannot hold (stored as "?"
// before) refused with a word, the name before it kept.
TEST_F(PrintMenuTest, APlanNameIsStoredAsTypedOrRefusedWithAWord)
{
    // The three ways a text can reach the box; typing arrives key by key, the other two as one
    // piece.
    enum How { Typed, Pasted, Committed };
    // The rows share one header and build on each other: the third stores 髙効率, and the refused
    // rows after it expect that same name, so their order matters. A text that is too long brings
    // up a message box, while a character that cannot be stored is reported in the status text.
    // ＧＨＰ案 fits exactly, with four full-width characters of two bytes each.
    struct Case {
        How how;
        const char* text;
        const char* stored;  // the header's field, trimmed
        const char* msgBox;  // the word in a message box; null: none
        const char* status;  // the word beside the box; null: none
    } cases[] = {
        {Typed, "吸収式A", "吸収式A", nullptr, nullptr},
        {Pasted, "ＧＨＰ案", "ＧＨＰ案", nullptr, nullptr},
        {Committed, "髙効率", "髙効率", nullptr, nullptr},  // CP932 holds it
        {Committed, "空冷HPチラー", "髙効率", frmPrintMenu::kPlanNameLimitText, nullptr},
        {Pasted, "지열 HP", "髙効率", nullptr, "「지」はファイルに保存できない文字のため入力できません。"},
        {Committed, "案😀", "髙効率", nullptr, "はファイルに保存できない文字のため入力できません。"},
        {Typed, "吸収式(A)", "吸収式(A", frmPrintMenu::kPlanNameLimitText, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            frmPrintMenu w;
            // Every row opens a new window, which loads the name the previous row left in the
            // header.
            ShowWindow(&w);
            ScriptedPrompts prompts;
            QLineEdit* box = w.txtPlanName[0];
            box->setFocus();
            // With the old name selected, an accepted text replaces it and a refused one has to
            // leave it in place.
            box->selectAll();
            if (c.msgBox) prompts.AnswerMsgBox(c.msgBox, vb::vbOK);
            const QString text = QString::fromUtf8(c.text);
            if (c.how == Typed) {
                TypeInto(box, text);
            } else if (c.how == Pasted) {
                // Goes through the real clipboard and Ctrl+V, so the paste takes the same path as
                // a user's.
                QApplication::clipboard()->setText(text);
                PressKey(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                CommitInput(box, text);
            }
            ProcessEvents();
            EXPECT_EQ(prompts.ShownPrompts().size(), c.msgBox ? 1u : 0u);
            std::string told;
            for (const auto& m : prompts.StatusMessages()) told += m.text;
            // Only a part is searched for, so a row can leave out the character that the message
            // names.
            if (c.status) EXPECT_NE(told.find(c.status), std::string::npos) << told;
            else EXPECT_EQ(told, "");
            EXPECT_TRUE(CloseWindow(&w));
        }
        BukkenHeaderRecord h;
        // Read after the window has closed, because closing is what writes the name.
        ReadHeaderFile(WorkPath(kHeaderWorkFile), h);
        EXPECT_EQ(RTrim(h.PlanName[0].Text()), c.stored);
    }
}

// The whole report after a running cost by the full-load hours, a method that
// makes no NENFUKA: every kind prints its pages into the file, the load graph
// with its hourly table and the note in place of the monthly one, and no
// message box comes up.
TEST_F(PdfRunTest, TheWholeReportAfterAFullLoadHoursRunPrintsEveryPageWithTheLoadGraphsNote)
{
    // Plans 1 and 3 are the ones the project has. Each gets its totals but loses its monthly load
    // file, NENFUKA.WK1 and NENFUKA.WK3.
    for (int plan : {1, 3}) {
        Build().Totals(plan, 1, vrktest::Hours{}, vrktest::Hours{});
        Build().Totals(plan, 2, vrktest::Hours{}, vrktest::Hours{});
        std::filesystem::remove(WorkPath("NENFUKA.WK" + std::to_string(plan)));
    }
    // The record is read, changed in one field and written back, so the rest of the cost
    // conditions stay as the project set them.
    CostJyoukenRecord jyouken = vrktest::ProjectBuilder::Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
    jyouken.CalcHouhou.SetInt(2);
    vrktest::ProjectBuilder::Write("COSTJYO.WK$", 1, jyouken);

    frmPrintMenu w;
    ShowWindow(&w);
    for (int kind = 0; kind <= 9; ++kind) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
    ScriptedPrompts prompts;
    ClickButton(&w, QStringLiteral("印刷"));
    // The missing monthly loads must not raise a message; the report itself has to mention them.
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    std::size_t kinds = 0;
    const int shown = PreviewPages(w, &kinds);
    // Comparing page counts alone would not notice a kind missing from both the preview and the
    // file.
    EXPECT_EQ(kinds, 10u) << "every kind has its pages";
    EXPECT_EQ(PdfPages(), shown);
    std::string note = clsPrintKuucyouFukaGraph::kNoMonthlyLoads;
    // PdfText() takes the spaces out of the page text, so the note has to lose them too before it
    // can be found.
    note.erase(std::remove(note.begin(), note.end(), ' '), note.end());
    const std::string text = PdfText();
    EXPECT_NE(text.find("空調負荷グラフ"), std::string::npos);
    EXPECT_NE(text.find(note), std::string::npos) << "the monthly note";
    EXPECT_NE(text.find("◇最大負荷時刻別負荷"), std::string::npos);
    CloseWindow(&w);
}
