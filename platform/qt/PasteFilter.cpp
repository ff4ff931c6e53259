#include "platform/qt/PasteFilter.h"

#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

void PasteFrom(QLineEdit* box, QClipboard::Mode mode, const CharFilter& filter, const TextReader& reader)
{
    if (box->isReadOnly()) return;
    InsertFiltered(box, QApplication::clipboard()->text(mode), filter, reader);
}

// The tip Qt shows (its label is a window of its own), or null.
QWidget* ShownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
    return nullptr;
}

// Places the tip beside the box where it covers no button of the box's
// window: a tip over a button hides it and takes the click meant for it.
// Below the box first, then above it, then right and left of the window.
void PlaceTipClearOfButtons(QWidget* box)
{
    QWidget* tip = ShownTip();
    if (!tip) return;
    QWidget* window = box->window();
    QList<QRect> buttons;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible()) buttons.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
    const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect frame = window->frameGeometry();
    const QSize size = tip->size();
    // Below the box, above it, beside the window, above and below the window;
    // each kept on the screen.
    const QPoint candidates[] = {
        {boxRect.left(), boxRect.bottom() + 3},
        {boxRect.left(), boxRect.top() - size.height() - 3},
        {frame.right() + 3, boxRect.top()},
        {frame.left() - size.width() - 3, boxRect.top()},
        {boxRect.left(), frame.top() - size.height() - 3},
        {boxRect.left(), frame.bottom() + 3},
    };
    const QRect screen = box->screen() ? box->screen()->availableGeometry() : QRect();
    for (QPoint at : candidates) {
        if (screen.isValid()) {
            at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
            if (at.y() < screen.top() || at.y() + size.height() > screen.bottom() + 1) continue;
        }
        const QRect r(at, size);
        bool clear = true;
        for (const QRect& b : buttons) clear = clear && !r.intersects(b);
        if (!clear) continue;
        tip->move(at);
        return;
    }
}

// The status bar's refusal word belongs to the window it was told in: it
// goes when that window closes, unless a later word took its place.
class RefusalWordOwner : public QObject {
public:
    void Tell(QWidget* window, const std::string& word)
    {
        if (window != window_) {
            if (window_) window_->removeEventFilter(this);
            window_ = window;
            if (window) {
                window->installEventFilter(this);
                // Gone without being hidden: the pointer is already null then.
                connect(window, &QObject::destroyed, this, [this] {
                    if (!window_) Clear();
                });
            }
        }
        word_ = word;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) Clear();
        return false;
    }

private:
    void Clear()
    {
        ClearStatusMessage(word_);
        word_.clear();
        QToolTip::hideText();
        if (window_) window_->removeEventFilter(this);
        window_ = nullptr;
    }

    QPointer<QWidget> window_;
    std::string word_;
};

// The window a refusal word belongs to: a work window in the main window's
// work area closes while the main window stays, so the word goes with the
// work window's frame, not with the main window.
QWidget* WordWindow(QWidget* box)
{
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame;
    return box->window();
}

// The word of a refused key beside the box being typed in, where the eye is;
// the status bar keeps it after the tip fades, while its window is open.
[[maybe_unused]] const bool kRefusalTip = [] {
    SetInputRefusedTip([](const std::string& word) {
        QApplication::beep();
        QWidget* box = QApplication::focusWidget();
        if (!box) return;
        static RefusalWordOwner* owner = new RefusalWordOwner;
        owner->Tell(WordWindow(box), word);
        // A tip still showing (the same word, told a moment ago) is about to
        // fade with the key that ends the entry: the word is shown anew, so
        // that it stays after Enter or Tab.
        if (QWidget* shown = ShownTip()) shown->hide();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                           QString::fromStdString(word).replace(QLatin1String("\r\n"), QLatin1String("\n")), box);
        PlaceTipClearOfButtons(box);
    });
    return true;
}();

}  // namespace

bool KeepToCodePage(int& code)
{
    if (code <= 0 || CodePageHolds(static_cast<char32_t>(code))) return code != 0;
    TellInputRefused(CodePageRefusal(static_cast<char32_t>(code)));
    code = 0;
    return false;
}

void InsertFiltered(QLineEdit* box, const QString& given, const CharFilter& filter, const TextReader& reader)
{
    const QString text = reader ? reader(given) : given;
    ForgetNumberBoxNote();
    QPointer<QLineEdit> guard(box);
    const QString before = box->text();
    const int selStart = box->hasSelectedText() ? box->selectionStart() : -1;
    const int selLength = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    const int cursor = box->cursorPosition();
    bool commaTaken = false;
    for (char32_t c : text.toUcs4()) {
        if (c < 32 || c == 127) continue;
        int code = static_cast<int>(c);
        const bool taken = filter(code) && code != 0;
        commaTaken = commaTaken || (NumberBoxNoted() & kCommaTaken);
        if (!guard) return;
        if (!taken) {
            // One refused character refuses the whole text: dropping it would
            // join what stands around it into another value ("850.75" into
            // 85075). The filter has said why.
            if (box->text() != before) box->setText(before);
            if (selStart >= 0) box->setSelection(selStart, selLength);
            else box->setCursorPosition(cursor);
            return;
        }
        const char32_t accepted = static_cast<char32_t>(code);
        const bool replacing = box->hasSelectedText();
        const QString was = box->text();
        const bool number = NumberBoxNoted() != kNoNumberBox;
        box->insert(QString::fromUcs4(&accepted, 1));
        if (!replacing && box->text() == was) {
            // The box's own limit took nothing more: a text is cut there, as the
            // box has said; a number cut would be another number, so it is refused whole.
            if (number) {
                box->setText(before);
                if (selStart >= 0) box->setSelection(selStart, selLength);
                else box->setCursorPosition(cursor);
            }
            return;
        }
    }
    // A pasted number stands whole: its grouping commas in their places.
    if (commaTaken) {
        const std::string word = GroupingRefusal(box->text().toStdString(), false);
        if (!word.empty()) {
            TellInputRefused(word);
            box->setText(before);
            if (selStart >= 0) box->setSelection(selStart, selLength);
            else box->setCursorPosition(cursor);
        }
    }
}

bool RoutePasteEvent(QLineEdit* box, QEvent* event, const CharFilter& filter, const TextReader& reader)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste)) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The box takes the keys itself, before any menu shortcut.
            event->accept();
            return true;
        }
        PasteFrom(box, QClipboard::Clipboard, filter, reader);
        return true;
    }
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        // The box's own paste item: named from Qt 6.5 on, known by its text before.
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste") && action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, box,
                             [box, filter, reader] { PasteFrom(box, QClipboard::Clipboard, filter, reader); });
        }
        menu->exec(e->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        PasteFrom(box, QClipboard::Selection, filter, reader);
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!e->mimeData()->hasText() || box->isReadOnly()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        InsertFiltered(box, e->mimeData()->text(), filter, reader);
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    default: return false;
    }
}
