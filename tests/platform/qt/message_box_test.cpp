/*
 * Checks the Qt message service by driving real modal windows and, where no window is needed, by
 * calling its box class, conversions and busy pointer directly. A modal call blocks until its
 * window is answered, so a test first registers a callback with WhenModalShown; the MsgBox,
 * InputBox or FileDialog call after it opens the window, the callback inspects and ends it, and
 * the call returns the answer. What the callback reads goes into locals of the test, which are
 * compared once the call is back. Tests that go through MsgBox or Messages() need a QtServiceScope
 * alive for as long as they ask.
 */
#include "platform/qt/QtMessageService.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Installs the Qt service for one test.
struct QtServiceScope {
    QtMessageService service;
    // Must stay below service: members are initialised in this order, and the address handed over
    // has to be that of a constructed service. The destructor puts the earlier service back before
    // this one is destroyed.
    MessageService* previous = SetMessageService(&service);
    ~QtServiceScope() { SetMessageService(previous); }
};

// Keeps the order of buttons() and the "&" marks, so a comparison with a list checks order and
// access keys too.
QStringList ButtonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    return texts;
}

}  // namespace

TEST(QtMessageService, ShowsTheSystemButtonsAndAnswersTheOneClicked)
{
    QtServiceScope scope;
    QStringList texts;
    QString title, prompt, defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // A failed ASSERT leaves only this callback, not the test around it.
        ASSERT_NE(box, nullptr);
        texts = ButtonTexts(box);
        title = box->windowTitle();
        prompt = box->text();
        icon = box->icon();
        defaultText = box->defaultButton()->text();
        // The button is named without its access key: "いいえ" finds "いいえ(&N)".
        ClickButton(box, "いいえ");
    });
    // The style is one sum of button set, sign and default button. The CR LF of the prompt arrives
    // in the box as a plain LF.
    int answer = MsgBox("この行を削除します。\r\nよろしいですか?",
                        vb::vbYesNoCancel + vb::vbExclamation + vb::vbDefaultButton2, "建物概要");
    EXPECT_EQ(answer, vb::vbNo);
    EXPECT_EQ(texts, (QStringList{"はい(&Y)", "いいえ(&N)", "キャンセル"}));
    EXPECT_EQ(title, "建物概要");
    EXPECT_EQ(prompt, "この行を削除します。\nよろしいですか?");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(defaultText, "いいえ(&N)");
}

TEST(QtMessageService, ButtonSetsSignsAndDefaults)
{
    struct Case {
        int style;
        QStringList buttons;
        QMessageBox::Icon icon;
        int enterAnswer;
    };
    // A style without a default flag expects its first button as the default, so vbRetryCancel
    // gives vbRetry; vbDefaultButton3 on Abort/Retry/Ignore gives vbIgnore.
    const Case cases[] = {
        {vb::vbOKOnly, {"OK"}, QMessageBox::NoIcon, vb::vbOK},
        {vb::vbOKCancel + vb::vbQuestion, {"OK", "キャンセル"}, QMessageBox::Question, vb::vbOK},
        {vb::vbAbortRetryIgnore + vb::vbCritical + vb::vbDefaultButton3, {"中止(&A)", "再試行(&R)", "無視(&I)"},
         QMessageBox::Critical, vb::vbIgnore},
        {vb::vbYesNo + vb::vbInformation + vb::vbDefaultButton2, {"はい(&Y)", "いいえ(&N)"},
         QMessageBox::Information, vb::vbNo},
        {vb::vbRetryCancel + vb::vbCritical, {"再試行(&R)", "キャンセル"}, QMessageBox::Critical, vb::vbRetry},
    };
    for (const Case& c : cases) {
        // The box is built but not executed, so neither a callback nor an installed service is
        // needed.
        VrkMessageBox box("本文", c.style, "");
        EXPECT_EQ(ButtonTexts(&box), c.buttons) << c.style;
        EXPECT_EQ(box.icon(), c.icon) << c.style;
        EXPECT_EQ(box.windowTitle(), "Tellavo");
        // ButtonFor leads from the answer back to its button; being the default button stands for
        // what Enter would give, without a key pressed.
        EXPECT_EQ(box.ButtonFor(c.enterAnswer), box.defaultButton()) << c.style;
    }
}

TEST(QtMessageService, EscapeAnswersCancelButNeverYesNo)
{
    QtServiceScope scope;
    bool stillOpen = false;
    WhenModalShown([&](QWidget* w) {
        PressKey(w, Qt::Key_Escape);
        // Read before the click, which ends the box in any case.
        stillOpen = w->isVisible();
        ClickButton(w, "はい");
    });
    EXPECT_EQ(MsgBox("続けますか?", vb::vbYesNo), vb::vbYes);
    EXPECT_TRUE(stillOpen);

    // With a Cancel button in the set, Escape alone ends the call, so no click follows.
    WhenModalShown([&](QWidget* w) { PressKey(w, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("保存しますか?", vb::vbYesNoCancel), vb::vbCancel);
}

TEST(QtMessageService, InputBoxGivesTheTextOrNothing)
{
    QtServiceScope scope;
    WhenModalShown([&](QWidget* w) {
        TypeInto(w, "南棟");
        ClickButton(w, "OK");
    });
    // The proposed text is selected, so typing replaces it.
    EXPECT_EQ(Messages().InputBox("名前", "", "北"), std::optional<std::string>("南棟"));
    // Cancel gives nullopt and not the proposed "北", so a caller can tell it from an accepted
    // text.
    WhenModalShown([&](QWidget* w) { ClickButton(w, "キャンセル"); });
    EXPECT_EQ(Messages().InputBox("名前", "", "北"), std::nullopt);
}

TEST(QtMessageService, FileFilterAndColourConversions)
{
    // Description and pattern alternate between the bars. Each pattern is added in brackets even
    // where the description already shows one, and "*.*" becomes "*".
    EXPECT_EQ(FileDialogNameFilters("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|すべてのﾌｧｲﾙ(*.*)|*.*"),
              (QStringList{"ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp) (*.bmp)", "すべてのﾌｧｲﾙ(*.*) (*)"}));
    // Red is the lowest byte of the value and blue the highest: 0x0000FF is red, 0xFF0000 blue.
    // The grey reads the same both ways and could not show a swap.
    EXPECT_EQ(ColorFromValue(0xC0C0C0), QColor(192, 192, 192));
    EXPECT_EQ(ColorFromValue(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ValueFromColor(QColor(0, 0, 255)), 0xFF0000);
}

TEST(QtMessageService, BusyPointerIsCountedAndToldToTheHook)
{
    QtMessageService service;
    std::vector<bool> told;
    service.SetBusyHook([&](bool busy) { told.push_back(busy); });
    // The count runs 1, 2, 1, 0. Only the first step up and the last step down reach the hook,
    // hence one true and one false.
    service.SetBusy(true);
    service.SetBusy(true);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    service.SetBusy(false);
    service.SetBusy(false);
    service.SetBusy(false);  // one too many is ignored
    // Qt stacks override cursors, so null means that each one set has also been taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(QtMessageService, FileDialogReturnsTheChosenFileAndFilter)
{
    QtServiceScope scope;
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/系統図.bmp");
    // The request carries FileMustExist, so the file has to be there before it is chosen.
    QFile(path).open(QIODevice::WriteOnly);
    QString title;
    QStringList filters;
    WhenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // Entry 1 of the list is the second filter; the result counts from 1 and so reports 2,
        // although the request began with 1.
        dialog->selectNameFilter(filters.value(1));
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual and
        // still runs the file dialog's own.
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogRequest request;
    request.title = "ｼｽﾃﾑ図の読み込み";
    request.filter = "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|すべてのﾌｧｲﾙ(*.*)|*.*";
    request.filterIndex = 1;
    request.initDir = dir.path().toStdString();
    request.flags = ofn::FileMustExist;
    std::optional<FileDialogResult> result = Messages().FileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->fileName, path.toStdString());
    EXPECT_EQ(result->filterIndex, 2);
    EXPECT_EQ(title, "ｼｽﾃﾑ図の読み込み");
    EXPECT_EQ(filters.size(), 2);

    WhenModalShown([&](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(Messages().FileDialog(request));
}

// A box fits the screen it is shown on, its buttons in view: a text taller
// than the screen scrolls in a part of the box that fits, and the button
// clicked answers; a short text is shown whole, with no scroll bar. The
// box is placed within the screen even where its owner stands at an edge.
TEST(QtMessageService, ABoxFitsTheScreenItsButtonsInViewAndALongTextScrolls)
{
    QtServiceScope scope;
    QWidget owner;
    owner.resize(400, 200);
    ShowWindow(&owner);
    const QRect screen = owner.screen()->availableGeometry();
    // Leaves about half of the 400 x 200 owner beyond the right and bottom edges, so a box merely
    // centred on it could reach off the screen.
    owner.move(screen.right() - 200, screen.bottom() - 100);
    std::string longText;
    for (int i = 1; i <= 120; ++i)
        longText += "病室 " + std::to_string(i) + " 階: 日中モードで賄えない負荷があります。\r\n";
    for (const std::string& text : {longText, std::string("この行を削除します。")}) {
        SCOPED_TRACE(text.size());
        bool scrolls = false, whole = false, buttonsInView = false;
        WhenModalShown([&](QWidget* w) {
            // Lets pending layout and move events run before any geometry is read.
            ProcessEvents();
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            whole = screen.contains(box->frameGeometry());
            buttonsInView = true;
            for (QAbstractButton* b : box->buttons())
                buttonsInView = buttonsInView && b->isVisible() &&
                                screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            auto* scroll = box->findChild<QAbstractScrollArea*>();
            // A maximum above 0 means the content is taller than its view. A box without a scroll
            // area, or with one that fits, counts as not scrolling.
            scrolls = scroll && scroll->verticalScrollBar()->maximum() > 0;
            ClickButton(box, "いいえ");
        });
        EXPECT_EQ(MsgBox(text, vb::vbYesNo + vb::vbExclamation, "ランニングコスト計算"), vb::vbNo);
        EXPECT_TRUE(whole) << "the box reaches past the screen";
        EXPECT_TRUE(buttonsInView);
        EXPECT_EQ(scrolls, text == longText);
    }
}
