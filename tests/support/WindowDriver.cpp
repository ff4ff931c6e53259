#include "tests/support/WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString WithoutMnemonic(QString text)
{
    static const QRegularExpression suffix(QStringLiteral("\\(&.\\)$"));
    text.remove(suffix);
    text.remove(QLatin1Char('&'));
    return text;
}

QWidget* FocusUnder(QWidget* target)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == target || target->isAncestorOf(focus))) return focus;
    if (QWidget* own = target->focusWidget()) return own;
    return target;
}

}  // namespace

void ProcessEvents()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void ShowWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ProcessEvents();
}

void WhenModalShown(std::function<void(QWidget* dialog)> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal dialog was shown";
            return;
        }
        action(modal);
    });
}

QAbstractButton* FindButton(QWidget* root, const QString& text)
{
    QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    if (auto* self = qobject_cast<QAbstractButton*>(root)) buttons.prepend(self);
    for (QAbstractButton* b : buttons)
        if (b->text() == text || WithoutMnemonic(b->text()) == text) return b;
    ADD_FAILURE() << "no button \"" << text.toStdString() << "\" in " << root->metaObject()->className();
    return nullptr;
}

void ClickButton(QWidget* root, const QString& text)
{
    if (QAbstractButton* b = FindButton(root, text)) b->click();
}

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape) text = QString(QChar(27));
    else if (key == Qt::Key_Backspace) text = QString(QChar(8));
    else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
    else if (key == Qt::Key_Space) text = QStringLiteral(" ");
    QWidget* w = FocusUnder(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QWidget* after = FocusUnder(target);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(after, &release);
}

void TypeInto(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
        if (c == QLatin1Char(' ')) key = Qt::Key_Space;
        if (c == QLatin1Char('.')) key = Qt::Key_Period;
        if (c == QLatin1Char('-')) key = Qt::Key_Minus;
        QWidget* w = FocusUnder(target);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(FocusUnder(target), &release);
    }
}

void CommitInput(QWidget* target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(FocusUnder(target), &event);
}

bool CloseWindow(QWidget* window)
{
    bool closed = window->close();
    ProcessEvents();
    return closed;
}
