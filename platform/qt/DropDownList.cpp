#include "platform/qt/DropDownList.h"

#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

void VrkDropDownList::showPopup()
{
    if (DropDown) DropDown();
    QComboBox::showPopup();
}

namespace {

// The keys that move within a list.
bool IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// The list of the drop-down opened with nothing chosen, until the user moves in it.
class DropDownGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show: Opened(watched); break;
        case QEvent::Hide:
            if (open_ && watched == open_->view()->window()) Forget();
            break;
        case QEvent::KeyPress: return Key(watched, static_cast<QKeyEvent*>(event));
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            if (open_ && !moved_ && InList(watched) &&
                (event->type() == QEvent::MouseButtonPress || QCursor::pos() != cursorAtOpen_))
                moved_ = true;
            break;
        default: break;
        }
        return false;
    }

private:
    void Opened(QObject* watched)
    {
        auto* popup = qobject_cast<QWidget*>(watched);
        auto* combo = popup ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr;
        if (!combo || combo->view()->window() != popup) return;
        if (combo->currentIndex() >= 0) {
            Forget();
            return;
        }
        open_ = combo;
        moved_ = false;
        cursorAtOpen_ = QCursor::pos();
        ClearCurrent();
        // The list puts its first entry under the cursor as it takes the focus: taken back.
        QPointer<QComboBox> which(combo);
        QTimer::singleShot(0, this, [this, which] {
            if (which && which == open_ && !moved_) ClearCurrent();
        });
    }

    bool Key(QObject* watched, QKeyEvent* key)
    {
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !open_) return ClosedKey(combo, key);
        if (!open_ || moved_ || !InList(watched)) return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Nothing chosen: closed as Escape closes it.
            QPointer<QComboBox> combo(open_);
            Forget();
            combo->hidePopup();
            return true;
        }
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
            return false;
        default:
            // A move from no entry is a move from above the first one: the
            // list's own would take the first entry for every key.
            if (IsMoveKey(key->key())) return MoveFromTop(key->key());
            ClearCurrent();
            moved_ = true;
            return false;
        }
    }

    // A move key on a closed box over a value its list lacks would store the
    // entry it reaches at once: the list drops down there instead, and only
    // Enter over it stores it.
    bool ClosedKey(QComboBox* combo, QKeyEvent* key)
    {
        if (combo->currentIndex() >= 0 || combo->count() == 0 || combo->isEditable() || !combo->isEnabled())
            return false;
        if (!IsMoveKey(key->key()) || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) return false;
        // Nothing is above the top.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp) return true;
        combo->showPopup();
        if (open_ != combo) return true;
        MoveFromTop(key->key());
        return true;
    }

    // The entry a move key reaches from above the first one: Down and Home
    // the first, PageDown a page on, End the last; Up and PageUp none (the
    // list stays with nothing chosen, and Enter still chooses nothing).
    bool MoveFromTop(int key)
    {
        QAbstractItemView* view = open_->view();
        QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        const int rows = model ? model->rowCount(root) : 0;
        const auto usable = [&](int row) {
            const QModelIndex i = model->index(row, open_->modelColumn(), root);
            return i.isValid() && (model->flags(i) & Qt::ItemIsEnabled) && (model->flags(i) & Qt::ItemIsSelectable);
        };
        int row = -1;
        if (key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_PageDown) {
            for (int r = 0; r < rows && row < 0; ++r)
                if (usable(r)) row = r;
            if (key == Qt::Key_PageDown && row >= 0) {
                // A page below the top: as many entries as the list shows at once.
                const QRect first = view->visualRect(model->index(row, open_->modelColumn(), root));
                const int page = first.height() > 0 ? std::max(1, view->viewport()->height() / first.height()) : 1;
                for (int r = row, steps = 0; r < rows && steps < page; ++r)
                    if (usable(r)) row = r, ++steps;
            }
        } else if (key == Qt::Key_End) {
            for (int r = rows - 1; r >= 0 && row < 0; --r)
                if (usable(r)) row = r;
        }
        if (row < 0) return true;  // nothing above the top: no move
        const QModelIndex target = model->index(row, open_->modelColumn(), root);
        view->setCurrentIndex(target);
        view->scrollTo(target);
        moved_ = true;
        return true;
    }

    bool InList(QObject* watched) const
    {
        QAbstractItemView* view = open_->view();
        return watched == view || watched == view->viewport() || watched == view->window();
    }

    void ClearCurrent()
    {
        if (!open_) return;
        QAbstractItemView* view = open_->view();
        if (QItemSelectionModel* selection = view->selectionModel()) {
            selection->clearSelection();
            selection->clearCurrentIndex();
        }
    }

    void Forget()
    {
        open_ = nullptr;
        moved_ = false;
    }

    QPointer<QComboBox> open_;
    bool moved_ = false;
    QPoint cursorAtOpen_;
};

}  // namespace

void InstallDropDownGuard()
{
    static DropDownGuard* guard = nullptr;
    if (guard || !qApp) return;
    guard = new DropDownGuard(qApp);
    qApp->installEventFilter(guard);
}

std::string KeptValueText(long number, const std::string& name)
{
    if (number == 0 && name.empty()) return {};
    return (name.empty() ? std::string() : name + " ") + "(" + std::to_string(number) + ") 一覧にありません";
}

void ShowEntryOrKept(QComboBox* box, int index, const std::string& kept)
{
    box->setPlaceholderText(index < 0 ? QString::fromStdString(kept) : QString());
    box->setCurrentIndex(index);
}

void ShowCellEntryOrKept(vaSpread& grid, int col, int row, int index, const std::string& kept)
{
    grid.SetComboCurSel(col, row, index);
    // Words no entry has: the cell shows them with no entry chosen.
    if (grid.ComboCurSel(col, row) < 0 && !kept.empty()) grid.SetText(col, row, kept);
}
