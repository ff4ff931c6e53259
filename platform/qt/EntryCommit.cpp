#include "platform/qt/EntryCommit.h"

#include "platform/KeyRefusal.h"
#include "platform/qt/PasteFilter.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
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

    void NoteFigure(QWidget* entry, const std::string& refused, const std::string& kept)
    {
        figure_ = {entry, refused, kept, LastInputRefusedWord()};
    }

    void SayLeft(QWidget* entry) { SayLeftWord(entry); }

    // The entry of another window's action: see EntryStopsAction.
    bool StopsAction(QWidget* window)
    {
        QWidget* entry = window ? EntryOf(window->focusWidget()) : nullptr;
        if (!entry || !Settle(entry)) return false;
        armed_ = nullptr;
        QWidget* top = entry->window();
        top->raise();
        top->activateWindow();
        if (entries_.value(entry).refocus) entries_.value(entry).refocus();
        const std::string word = LastInputRefusedWord();
        // Beside the entry once its window is in front again.
        QTimer::singleShot(0, this, [entry = QPointer<QWidget>(entry), word] {
            if (entry && entry->isVisible()) ShowRefusalTipBeside(entry, word, false);
        });
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (watched->isWidgetType()) {
                lastFocusOut_ = static_cast<QFocusEvent*>(event)->reason();
                // What the entry says as it commits on leaving tells whether it refused.
                if (QWidget* entry = EntryOf(static_cast<QWidget*>(watched))) {
                    leftEntry_ = entry;
                    leftCount_ = InputRefusedCount();
                }
            }
            return false;
        case QEvent::FocusIn:
            // The work area of a window whose entry may be typed in.
            if (watched->isWidgetType())
                for (QWidget* w = static_cast<QWidget*>(watched); w && !w->isWindow(); w = w->parentWidget())
                    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                        if (QMdiArea* area = sub->mdiArea()) Watch(area);
                        break;
                    }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return watched->isWidgetType() && Press(static_cast<QWidget*>(watched), event);
        case QEvent::KeyPress: return watched->isWidgetType() && SwitchKey(static_cast<QWidget*>(watched), event);
        case QEvent::KeyRelease:
            // The keys that switch are over once Control is let go (after the work area's own handling of it).
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control && stoppedIn_)
                QTimer::singleShot(0, this, [this] { stoppedIn_ = nullptr; });
            return false;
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
    EntryGuard() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        // A word belongs to the entry the user is in as it is told: the one
        // that refused, or the one a click went on to as it left another.
        SetInputRefusalOwner(
            [this] {
                // Told as the entry is left (the focus already on a button): the entry left.
                QWidget* entry = EntryOf(QApplication::focusWidget());
                wordOwner_ = entry ? entry : leftEntry_.data();
            },
            [this](const void* entry) {
                return !wordOwner_ || static_cast<const QWidget*>(wordOwner_.data()) == entry;
            });
    }

    // Ctrl+Tab (or Ctrl+Shift+Tab, Ctrl+F6) in a window of a work area: the
    // entry being typed there is committed first, and where it refuses, the
    // keys switch nothing (the work area's own handling of Control is undone
    // as its window comes forward).
    bool SwitchKey(QWidget* target, QEvent* event)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier)) return false;
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_F6) return false;
        stoppedIn_ = nullptr;
        QMdiSubWindow* sub = nullptr;
        for (QWidget* w = target; w && !sub; w = w->isWindow() ? nullptr : w->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(w);
        QWidget* entry = sub ? EntryOf(QApplication::focusWidget()) : nullptr;
        if (!entry || !sub->isAncestorOf(entry) || !Settle(entry)) return false;
        stoppedIn_ = sub;
        stoppedEntry_ = entry;
        if (entries_.value(entry).refocus) entries_.value(entry).refocus();
        ShowInputRefusedTipAgain();
        event->accept();
        return true;
    }

    // A work area whose windows the user switches between (Ctrl+Tab, a menu
    // item that brings another window forward): leaving a window is a way
    // out of its entry like any other.
    void Watch(QMdiArea* area)
    {
        if (areas_.contains(area)) return;
        areas_.insert(area, area->activeSubWindow());
        connect(area, &QObject::destroyed, this, [this, area] { areas_.remove(area); });
        connect(area, &QMdiArea::subWindowActivated, this, [this, area](QMdiSubWindow* now) {
            if (!now) return;  // the program's window lost the activation: nothing was left
            const QPointer<QMdiSubWindow> was = areas_.value(area);
            areas_[area] = now;
            if (!was || was == now || !was->isVisible() || reverting_) return;
            // The entry the user left there refused its figure as the focus left
            // it, or as the keys that switch were pressed: the switch stops, as a
            // button or an exit does.
            QWidget* entry = stoppedIn_ == was ? stoppedEntry_.data() : leftEntry_.data();
            bool stopped = stoppedIn_ == was || InputRefusedCount() != leftCount_;
            stoppedIn_ = nullptr;
            if (!entry || !was->isAncestorOf(entry)) return;
            // An entry the switch left as typed (a cell still being edited) is judged now.
            if (!stopped) stopped = Settle(entry);
            if (!stopped) return;
            std::string word = LastInputRefusedWord();
            reverting_ = true;
            area->setActiveSubWindow(was);
            reverting_ = false;
            areas_[area] = was;
            // An entry the switch left as typed is judged as an action judges it.
            if (Settle(entry)) word = LastInputRefusedWord();
            if (entries_.value(entry).refocus) entries_.value(entry).refocus();
            TellInputRefused(word);
            QTimer::singleShot(0, this, [entry = QPointer<QWidget>(entry), word] {
                if (entry && entry->isVisible()) ShowRefusalTipBeside(entry, word, false);
            });
        });
    }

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
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (QPointer<QWidget> entry = armed_) {
            armed_ = nullptr;
            // Onto another cell or box: the entry has its value back, and the
            // press goes where it was made.
            if (entry && !Inside(entry, target) && ReachesBox(target, at)) {
                SayLeftWord(entry);
                if (entries_.value(entry).gone) entries_.value(entry).gone();
                return false;
            }
            Eat(target, event);
            if (entry && entries_.value(entry).refocus) {
                entries_.value(entry).refocus();
                ShowInputRefusedTipAgain();
            }
            return true;
        }
        QWidget* entry = EntryOf(target->window()->focusWidget());
        if (!entry || Inside(entry, target) || Passive(target) || Cancels(target)) return false;
        if (ReachesBox(target, at)) {
            if (Settle(entry)) SayLeftWord(entry);
            return false;
        }
        if (!Settle(entry)) return false;
        Eat(target, event);
        return true;
    }

    // Whether a press there reaches a cell or box that takes typing (of a
    // registered entry, a text box, a drop-down), not a button, tab or list.
    bool ReachesBox(QWidget* target, const QPoint& at) const
    {
        for (QWidget* w = target; w; w = w->parentWidget()) {
            if (entries_.contains(w)) {
                const EntryCommit& c = entries_[w];
                return !c.boxAt || c.boxAt(at);
            }
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
                return true;
            if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly();
            if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
            if (w->isWindow()) break;
        }
        return false;
    }

    // The word of an entry a press onto another cell or box left refused:
    // the figure refused and the value kept, in the window and beside the entry.
    void SayLeftWord(QWidget* entry)
    {
        const std::string word = figure_.entry == entry
                                     ? LeftRefusalWord(figure_.refused, figure_.why, figure_.kept)
                                     : LastInputRefusedWord();
        TellInputRefused(word);
        // Beside the entry left, once the press has gone where it was made.
        QTimer::singleShot(0, this, [entry = QPointer<QWidget>(entry), word] {
            if (entry && entry->isVisible()) ShowRefusalTipBeside(entry, word, true);
        });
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

    // The figure an entry refused last, the value it kept and why.
    struct Figure {
        QPointer<QWidget> entry;
        std::string refused, kept, why;
    };

    QHash<QWidget*, EntryCommit> entries_;
    QHash<QMdiArea*, QPointer<QMdiSubWindow>> areas_;  // each watched area's window in front
    QPointer<QWidget> leftEntry_;  // the entry the focus left last
    QPointer<QWidget> wordOwner_;  // the entry the word told last belongs to
    QPointer<QMdiSubWindow> stoppedIn_;  // the window whose entry stopped the keys that switch
    QPointer<QWidget> stoppedEntry_;
    unsigned leftCount_ = 0;       // the words told before it was left
    bool reverting_ = false;
    Figure figure_;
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

void NoteRefusedFigure(QWidget* entry, const std::string& refused, const std::string& kept)
{
    if (entry && qApp) EntryGuard::Get().NoteFigure(entry, refused, kept);
}

void SayEntryLeft(QWidget* entry)
{
    if (entry && qApp) EntryGuard::Get().SayLeft(entry);
}

bool FocusLeftForAnotherWindow(const QWidget* entry, Qt::FocusReason reason)
{
    // A dialog the program opens over the entry's window comes with the
    // action that opened it: that commit stands.
    if (!entry || reason != Qt::ActiveWindowFocusReason || QApplication::activeModalWidget()) return false;
    const QWidget* now = QApplication::focusWidget();
    return !now || now->window() != entry->window();
}

bool EntryStopsAction(QWidget* window)
{
    return qApp && EntryGuard::Get().StopsAction(window);
}

Qt::FocusReason LastFocusOutReason()
{
    return qApp ? EntryGuard::Get().LastFocusOut() : Qt::OtherFocusReason;
}
