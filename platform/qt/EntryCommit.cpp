#include "platform/qt/EntryCommit.h"

#include "platform/KeyRefusal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// Watches the whole program's input for the actions that commit the entry
// that has the focus, before they act.
class EntryGuard : public QObject {
public:
    static EntryGuard& Get()
    {
        static EntryGuard* guard = new EntryGuard;
        return *guard;
    }

    void Register(QWidget* entry, EntryCommit commit)
    {
        entries_.insert(entry, std::move(commit));
        connect(entry, &QObject::destroyed, this, [this, entry] { entries_.remove(entry); });
    }

    bool RefusedAsFocusLeft(QWidget* entry)
    {
        if (lastFocusOut_ != Qt::MouseFocusReason || !entries_.contains(entry)) return false;
        // The press that took the focus is delivered right after the focus
        // moved; nothing else is taken back once the events in hand are done.
        armed_ = entry;
        QTimer::singleShot(0, this, [this, left = QPointer<QWidget>(entry)] {
            if (!armed_ || armed_ != left) return;
            armed_ = nullptr;
            if (left && entries_.value(left).gone) entries_.value(left).gone();
        });
        return true;
    }

    Qt::FocusReason LastFocusOut() const { return lastFocusOut_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (watched->isWidgetType()) lastFocusOut_ = static_cast<QFocusEvent*>(event)->reason();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return watched->isWidgetType() && Press(static_cast<QWidget*>(watched), event);
        case QEvent::MouseButtonRelease:
            if (!eating_ || !watched->isWidgetType()) return false;
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) eating_ = false;
            event->accept();
            return true;
        case QEvent::MouseMove: return eating_ && watched->isWidgetType();
        case QEvent::Shortcut: {
            // A button's or a menu's keys.
            QWidget* entry = FocusedEntry();
            if (!entry || Inside(entry, watched)) return false;
            return Settle(entry);
        }
        case QEvent::Close: {
            // The window system's close box of the entry's window (or the
            // program's main window). A window closed by the program follows
            // a press or keys judged above (閉じる, the program's end).
            if (!watched->isWidgetType() || !event->spontaneous()) return false;
            auto* window = static_cast<QWidget*>(watched);
            QWidget* entry = EntryOf(window->focusWidget());
            if (!entry || !(window == entry || window->isAncestorOf(entry))) return false;
            if (!Settle(entry)) return false;
            event->ignore();
            return true;
        }
        default: return false;
        }
    }

private:
    EntryGuard() : QObject(qApp) { qApp->installEventFilter(this); }

    QWidget* EntryOf(QWidget* w) const
    {
        for (; w; w = w->parentWidget()) {
            if (entries_.contains(w)) return w;
            if (w->isWindow()) break;
        }
        return nullptr;
    }
    QWidget* FocusedEntry() const { return EntryOf(QApplication::focusWidget()); }

    static bool Inside(QWidget* entry, QObject* o)
    {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        return w == entry || entry->isAncestorOf(w);
    }

    bool Settle(QWidget* entry)
    {
        if (settling_) return false;
        settling_ = true;
        const bool refused = entries_.value(entry).settle && entries_.value(entry).settle();
        settling_ = false;
        return refused;
    }

    bool Press(QWidget* target, QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonPress) {
            eating_ = false;
            eaten_ = nullptr;
        } else if (target == eaten_) {
            // The second press of a double click on what the first did not reach.
            eating_ = true;
            event->accept();
            return true;
        }
        if (eating_) return true;
        if (QPointer<QWidget> entry = armed_) {
            armed_ = nullptr;
            Eat(target, event);
            if (entry && entries_.value(entry).refocus) {
                entries_.value(entry).refocus();
                ShowInputRefusedTipAgain();
            }
            return true;
        }
        QWidget* entry = EntryOf(target->window()->focusWidget());
        if (!entry || Inside(entry, target) || Passive(target) || Cancels(target)) return false;
        if (!Settle(entry)) return false;
        Eat(target, event);
        return true;
    }

    void Eat(QWidget* target, QEvent* event)
    {
        eating_ = true;
        eaten_ = target;
        event->accept();
    }

    // A dialog's キャンセル drops what is typed: nothing to commit.
    static bool Cancels(QWidget* w)
    {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button) return false;
        const QString text = button->text().remove(QLatin1Char('&'));
        return text.startsWith(QStringLiteral("キャンセル")) || text.startsWith(QStringLiteral("ｷｬﾝｾﾙ"));
    }

    // What a press on commits nothing: an open list or menu, a tip, a scroll bar.
    static bool Passive(QWidget* w)
    {
        const Qt::WindowType type = w->window()->windowType();
        return type == Qt::Popup || type == Qt::ToolTip || qobject_cast<QScrollBar*>(w);
    }

    QHash<QWidget*, EntryCommit> entries_;
    QPointer<QWidget> armed_;   // the entry whose refusal a mouse press took the focus from
    QPointer<QWidget> eaten_;   // the widget whose press was taken back
    bool eating_ = false;       // the press taken back: its moves and release go too
    bool settling_ = false;
    Qt::FocusReason lastFocusOut_ = Qt::OtherFocusReason;
};

}  // namespace

void RegisterEntry(QWidget* entry, EntryCommit commit)
{
    if (entry && qApp) EntryGuard::Get().Register(entry, std::move(commit));
}

bool EntryRefusedAsFocusLeft(QWidget* entry)
{
    return entry && qApp && EntryGuard::Get().RefusedAsFocusLeft(entry);
}

Qt::FocusReason LastFocusOutReason()
{
    return qApp ? EntryGuard::Get().LastFocusOut() : Qt::OtherFocusReason;
}
