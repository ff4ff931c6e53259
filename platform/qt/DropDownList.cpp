#include "platform/qt/DropDownList.h"

#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

void VrkDropDownList::showPopup()
{
    if (DropDown) DropDown();
    QComboBox::showPopup();
}

namespace {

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
            // A move starts from no entry: Down gives the first.
            ClearCurrent();
            moved_ = true;
            return false;
        }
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
