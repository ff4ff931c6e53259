// A number box whose digit was refused, as a dialog holds one: the digits
// before the refused key never become its value, however the box is left.
#include "core/modUtilitiesSettings.h"
#include "platform/KeyCodes.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/TextBoxKeys.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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

TEST_F(NumberBox, EnterTabOrLeavingAfterARefusedDigitKeepsTheValueAndSaysTheRange)
{
    const std::string range = "この欄には -90 から 60 までの数を入力できます。";
    for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(end);
        ScriptedMessages messages([](const std::string&) {});
        Type("-500");
        ASSERT_EQ(temperature->text(), "-50") << "the 0 past -90 refused as typed";
        const std::size_t said = messages.StatusMessages().size();
        PressKey(temperature, end);
        ProcessEvents();
        EXPECT_EQ(temperature->text(), "-5.5");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), temperature);
        ASSERT_GT(messages.StatusMessages().size(), said);
        EXPECT_EQ(messages.StatusMessages().back().text, range);
    }
    // Left with the mouse, or read by a command the focus never left for.
    Type("150");
    other->setFocus(Qt::MouseFocusReason);
    ProcessEvents();
    EXPECT_EQ(temperature->text(), "-5.5");
    Type("-999");
    EXPECT_EQ(SettledText(temperature), "-5.5");
    // Edited on, the text is entered as it stands; a value in range typed after it is the value.
    Type("-500");
    PressKey(temperature, Qt::Key_Backspace);
    EXPECT_EQ(temperature->text(), "-5");
    PressKey(temperature, Qt::Key_Tab);
    EXPECT_EQ(temperature->text(), "-5");
    Type("-500");
    PressKey(temperature, Qt::Key_Return);
    Type("-45.5");
    PressKey(temperature, Qt::Key_Return);
    PressKey(temperature, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(temperature->text(), "-45.5");
    EXPECT_NE(QApplication::focusWidget(), temperature) << "Tab then moves on";
}
