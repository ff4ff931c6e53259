// A number box as a dialog holds one: a number typed past its range never
// becomes its value, nor one made of the keys around the key past the range.
#include "core/modUtilitiesSettings.h"
#include "platform/KeyCodes.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/TextBoxKeys.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A month's minimum temperature and a second box, with the dialog's default button.
class NumberBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&dialog);
        temperature = new QLineEdit(QStringLiteral("-5.5"), &dialog);
        other = new QLineEdit(QStringLiteral("3"), &dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        for (QWidget* w : {static_cast<QWidget*>(temperature), static_cast<QWidget*>(other), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        TextBoxEvents events;
        // As the windows' boxes do: Enter is theirs, the rest meets the number filter.
        events.KeyPress = [this](int& key) {
            if (key == vbKeyReturn) {
                key = 0;
                return;
            }
            NumericKeyPress(EditStateOf(temperature), key, "-##.#", 60, -90);
        };
        InstallTextBoxEvents(temperature, events);
        ShowWindow(&dialog);
    }
    // Focus on the box, its text selected, the keys typed.
    void Type(const char* keys)
    {
        temperature->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        temperature->selectAll();
        TypeInto(temperature, QString::fromLatin1(keys));
    }

    QDialog dialog;
    QLineEdit* temperature = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* ok = nullptr;
};

}  // namespace

// Typed past the range and on after the key that took it there (digits, ".",
// Backspace, a paste, full-width digits through the input method): the box
// shows every key, and Enter, Tab, Shift+Tab, leaving it, a command reading
// it or its window closing refuses the whole number, keeps the value and
// says the range.
TEST_F(NumberBox, ANumberPastTheRangeIsRefusedWholeHoweverItIsCommitted)
{
    const std::string range = "この欄には -90 から 60 までの数を入力できます。";
    struct Entry {
        const char* what;
        std::function<void()> keys;
        QString shown;  // the box shows every key typed
    };
    const Entry entries[] = {
        {"digits", [this] { Type("-5005"); }, "-5005"},
        {"\".\"", [this] { Type("-500.5"); }, "-500.5"},
        {"a point the box does not hold after it", [this] { Type("-500.0.5"); }, "-500.0"},
        {"Backspace", [this] {
             Type("-5005");
             PressKey(temperature, Qt::Key_Backspace);
         }, "-500"},
        {"paste", [this] {
             Type("");
             QApplication::clipboard()->setText(QStringLiteral("-500.5"));
             PressKey(temperature, Qt::Key_V, Qt::ControlModifier);
         }, "-500.5"},
        {"input method", [this] {
             Type("");
             CommitInput(temperature, QStringLiteral("－５００．５"));
         }, "-500.5"},
        {"a second decimal", [this] { Type("-5.55"); }, "-5.55"},
    };
    for (const Entry& entry : entries)
        for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(std::string(entry.what) + " then " + std::to_string(end));
            ScriptedMessages messages([](const std::string&) {});
            entry.keys();
            EXPECT_EQ(temperature->text(), entry.shown) << "no key dropped";
            const std::size_t said = messages.StatusMessages().size();
            PressKey(temperature, end);
            ProcessEvents();
            EXPECT_EQ(temperature->text(), "-5.5");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), temperature);
            ASSERT_GT(messages.StatusMessages().size(), said);
            EXPECT_EQ(messages.StatusMessages().back().text,
                      std::string(entry.what) == "a second decimal" ? "この欄には小数点以下 1 桁までの数を入力できます。" : range);
        }
    // Left with the mouse, read by a command the focus never left for, or the window closed.
    Type("150.5");
    other->setFocus(Qt::MouseFocusReason);
    ProcessEvents();
    EXPECT_EQ(temperature->text(), "-5.5");
    Type("-999.5");
    EXPECT_EQ(SettledText(temperature), "-5.5");
    Type("-500.5");
    dialog.close();
    EXPECT_EQ(temperature->text(), "-5.5");
    ShowWindow(&dialog);
    // Edited back into range, the text is entered as it stands; a value in range is the value.
    Type("-500");
    PressKey(temperature, Qt::Key_Backspace);
    EXPECT_EQ(temperature->text(), "-50");
    PressKey(temperature, Qt::Key_Tab);
    EXPECT_EQ(temperature->text(), "-50");
    Type("-500");
    PressKey(temperature, Qt::Key_Return);
    Type("-45.5");
    PressKey(temperature, Qt::Key_Return);
    PressKey(temperature, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(temperature->text(), "-45.5");
    EXPECT_NE(QApplication::focusWidget(), temperature) << "Tab then moves on";
}

// A box with a character limit of its own: the limit never drops a digit
// unseen (a number past it is judged whole at the commit), and the first key
// replaces the selection as in any box.
TEST(NumberBoxLimit, AKeyPastTheLimitIsKeptForTheCommit)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* share = new QLineEdit(QStringLiteral("50"), &dialog);
    auto* other = new QLineEdit(&dialog);
    layout->addWidget(share);
    layout->addWidget(other);
    share->setMaxLength(3);
    TextBoxEvents events;
    events.KeyPress = [share](int& key) { NumericKeyPress(EditStateOf(share), key, "###", 100, 0); };
    InstallTextBoxEvents(share, events);
    ShowWindow(&dialog);
    ScriptedMessages messages([](const std::string&) {});
    share->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    share->selectAll();
    TypeInto(share, QStringLiteral("1000"));
    EXPECT_EQ(share->text(), "1000") << "the selection replaced, no digit dropped";
    PressKey(share, Qt::Key_Tab);
    EXPECT_EQ(share->text(), "50");
    EXPECT_EQ(messages.StatusMessages().back().text, "この欄には 100 までの数を入力できます。");
    share->selectAll();
    TypeInto(share, QStringLiteral("100"));
    PressKey(share, Qt::Key_Tab);
    EXPECT_EQ(share->text(), "100");
    EXPECT_EQ(QApplication::focusWidget(), other);
}

// What the program puts in a box is the value a refusal keeps; a paste the box
// refuses after typed keys puts back only what was typed, which the commit still judges.
TEST_F(NumberBox, TheValueKeptIsTheProgramsAndARefusedPasteKeepsTheTypingJudged)
{
    ScriptedMessages messages([](const std::string&) {});
    temperature->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    temperature->setText(QStringLiteral("-7.5"));  // the window shows another value while it has the focus
    Type("-500");
    PressKey(temperature, Qt::Key_Return);
    EXPECT_EQ(temperature->text(), "-7.5");
    Type("150");
    QApplication::clipboard()->setText(QStringLiteral("5a"));
    PressKey(temperature, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(temperature->text(), "150");
    PressKey(temperature, Qt::Key_Tab);
    EXPECT_EQ(temperature->text(), "-7.5");
    EXPECT_EQ(messages.StatusMessages().back().text, "この欄には -90 から 60 までの数を入力できます。");
}
