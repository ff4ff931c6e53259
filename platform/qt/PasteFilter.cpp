#include "platform/qt/PasteFilter.h"

#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

void PasteFrom(QLineEdit* box, QClipboard::Mode mode, const CharFilter& filter, const TextReader& reader)
{
    if (box->isReadOnly()) return;
    InsertFiltered(box, QApplication::clipboard()->text(mode), filter, reader);
}

// The tip that tells a refusal beside the entry: a window of its own that
// takes no input (a press on it reaches what lies under it), placed where it
// covers nothing the user may click next. It fades as Qt's tips do: after a
// while, or with the next key or press.
class RefusalTip : public QLabel {
public:
    static RefusalTip& Get()
    {
        static RefusalTip* tip = new RefusalTip;
        return *tip;
    }

    // Kept through keys: the word of an entry left for another box, while
    // the user types there.
    void Show(QWidget* entry, const QString& word, bool keepThroughKeys = false)
    {
        keepThroughKeys_ = keepThroughKeys;
        setText(word);
        adjustSize();
        const std::optional<QPoint> at = ClearPlace(entry, size());
        if (!at) {
            hide();  // no place clear of the window's controls: the status bar keeps the word
            return;
        }
        move(*at);
        show();
        raise();
        fade_.start(std::max(10000, int(word.size()) * 100));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (isVisible() && !keepThroughKeys_) hide();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (isVisible()) hide();
            break;
        default: break;
        }
        return false;
    }

private:
    RefusalTip() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
    {
        setObjectName(QStringLiteral("vrkRefusalTip"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        fade_.setSingleShot(true);
        connect(&fade_, &QTimer::timeout, this, &QWidget::hide);
        qApp->installEventFilter(this);
    }

    // What a press may reach in the entry's window: boxes, buttons, lists,
    // grids, tabs and menus, each where it shows.
    static QList<QRect> Clickable(QWidget* window)
    {
        QList<QRect> out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            const bool clickable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                   qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                                   qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w) ||
                                   qobject_cast<QMenuBar*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                                   qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
            if (clickable) out.append(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
        }
        return out;
    }

    // Below the entry, above it, then beside, above and below its window; each
    // kept on the screen and clear of whatever a press may reach. A cell's
    // tip keeps clear of its whole grid.
    static std::optional<QPoint> ClearPlace(QWidget* entry, QSize size)
    {
        QWidget* around = entry;
        for (QWidget* w = entry; w; w = w->parentWidget())
            if (qobject_cast<QAbstractItemView*>(w)) around = w;
        const QRect entryRect(around->mapToGlobal(QPoint(0, 0)), around->size());
        QWidget* window = entry->window();
        const QRect frame = window->frameGeometry();
        const QList<QRect> clickable = Clickable(window);
        const QPoint candidates[] = {
            {entryRect.left(), entryRect.bottom() + 3},
            {entryRect.left(), entryRect.top() - size.height() - 3},
            {frame.right() + 3, entryRect.top()},
            {frame.left() - size.width() - 3, entryRect.top()},
            {entryRect.left(), frame.top() - size.height() - 3},
            {entryRect.left(), frame.bottom() + 3},
        };
        const QRect screen = entry->screen() ? entry->screen()->availableGeometry() : QRect();
        for (QPoint at : candidates) {
            if (screen.isValid()) {
                at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
                if (at.y() < screen.top() || at.y() + size.height() > screen.bottom() + 1) continue;
            }
            const QRect r(at, size);
            bool clear = !r.intersects(entryRect);
            for (const QRect& c : clickable) clear = clear && !r.intersects(c);
            if (clear) return at;
        }
        return std::nullopt;
    }

    QTimer fade_;
    bool keepThroughKeys_ = false;
};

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
        RefusalTip::Get().hide();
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
        // Shown anew after the key that ends the entry hid it, so that it stays after Enter or Tab.
        RefusalTip::Get().Show(box, QString::fromStdString(word).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    });
    SetInputRefusalPassedHook([](const std::string& word) {
        RefusalTip& tip = RefusalTip::Get();
        if (tip.isVisible() && tip.text() == QString::fromStdString(word).replace(QLatin1String("\r\n"), QLatin1String("\n")))
            tip.hide();
    });
    return true;
}();

}  // namespace

void ShowRefusalTipBeside(QWidget* entry, const std::string& word, bool keepThroughKeys)
{
    if (!entry) return;
    RefusalTip::Get().Show(entry, QString::fromStdString(word).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                           keepThroughKeys);
}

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

QWidget* ShownRefusalTip()
{
    QWidget& tip = RefusalTip::Get();
    return tip.isVisible() ? &tip : nullptr;
}
