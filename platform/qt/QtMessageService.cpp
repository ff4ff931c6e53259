/*
 * Runs modal Qt dialogs and turns their outcome into plain values: vb result numbers, strings, or
 * nullopt when the user backs out. MsgBox builds a VrkMessageBox, runs it and then reads Answer(),
 * which looks up the clicked button in the list of button and result pairs the constructor filled.
 * OwnerWidget picks the parent window for the dialogs. The service itself keeps the last status
 * text and a busy count, and passes changes on to the hooks where these are set.
 */
#include "platform/qt/QtMessageService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Message texts come with CR LF line breaks.
QString PlainLines(const std::string& text)
{
    QString s = Q(text);
    // The pairs go first: with the lone CR replaced first, "a\r\nb" would end up with two line
    // breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

struct ButtonSpec {
    const char* text;
    int result;
};

const char* const kYes = "はい(&Y)";
const char* const kNo = "いいえ(&N)";
const char* const kCancel = "キャンセル";
const char* const kAbort = "中止(&A)";
const char* const kRetry = "再試行(&R)";
const char* const kIgnore = "無視(&I)";
const char* const kOk = "OK";

// The low three bits of the style choose the button set, and a value without a case gets OK alone.
// The order in each list matters twice: it is the order on the screen, and the default button is
// chosen by its position in it.
std::vector<ButtonSpec> ButtonsOf(int style)
{
    switch (style & 7) {
    case vb::vbOKCancel: return {{kOk, vb::vbOK}, {kCancel, vb::vbCancel}};
    case vb::vbAbortRetryIgnore: return {{kAbort, vb::vbAbort}, {kRetry, vb::vbRetry}, {kIgnore, vb::vbIgnore}};
    case vb::vbYesNoCancel: return {{kYes, vb::vbYes}, {kNo, vb::vbNo}, {kCancel, vb::vbCancel}};
    case vb::vbYesNo: return {{kYes, vb::vbYes}, {kNo, vb::vbNo}};
    case vb::vbRetryCancel: return {{kRetry, vb::vbRetry}, {kCancel, vb::vbCancel}};
    default: return {{kOk, vb::vbOK}};
    }
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0x70) {
    case vb::vbCritical: return QMessageBox::Critical;
    case vb::vbQuestion: return QMessageBox::Question;
    case vb::vbExclamation: return QMessageBox::Warning;
    case vb::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// "*.*" means every file to the user; on Linux a name need not have a dot.
QString PatternList(QString patterns)
{
    // Qt wants the patterns of one filter separated by blanks: "*.txt; *.*" becomes "*.txt *".
    QStringList out;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

// The handle must stand for a QWidget, as the cast checks nothing at run time. An open modal
// dialog comes before the active window, so that a box raised from a dialog belongs to that
// dialog. The result is null when no window is active, and the dialog then has no parent.
QWidget* OwnerWidget(WindowHandle owner)
{
    if (owner) return static_cast<QWidget*>(owner);
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

VrkMessageBox::VrkMessageBox(const std::string& prompt, int style, const std::string& title, QWidget* parent)
    : QMessageBox(parent)
{
    setWindowTitle(title.empty() ? QString::fromUtf8(kProgramTitle) : Q(title));
    // Left to itself, Qt guesses the format, and a prompt with angle brackets could be shown as
    // rich text.
    setTextFormat(Qt::PlainText);
    setText(PlainLines(prompt));
    setIcon(IconOf(style));
    // One role for all keeps the system's left-to-right order on every desktop.
    std::vector<ButtonSpec> specs = ButtonsOf(style);
    for (const ButtonSpec& spec : specs) {
        QPushButton* b = addButton(QString::fromUtf8(spec.text), QMessageBox::ActionRole);
        // The index in answers_ is the button's position, which the default choice below relies
        // on.
        answers_.emplace_back(b, spec.result);
    }
    // Bits 8 and 9 hold the default button counted from 0: 0x100 gives 1, the second button. A
    // position past the last button, such as 1 in a box with OK alone, falls back to the first.
    size_t def = static_cast<size_t>((style >> 8) & 3);
    if (def >= answers_.size()) def = 0;
    setDefaultButton(static_cast<QPushButton*>(answers_[def].first));
    defaultAnswer_ = answers_[def].second;
    int buttons = style & 7;
    // Yes/No and Abort/Retry/Ignore have no button that means backing out, so these boxes must be
    // answered by a button. The flag also steers Answer(), keyPressEvent() and closeEvent().
    escapeAnswers_ = buttons != vb::vbYesNo && buttons != vb::vbAbortRetryIgnore;
    if (escapeAnswers_) {
        QAbstractButton* cancel = ButtonFor(vb::vbCancel);
        // Without a Cancel button the set is OK alone, so Escape counts as OK.
        setEscapeButton(cancel ? cancel : answers_.front().first);
    } else {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
}

QAbstractButton* VrkMessageBox::ButtonFor(int result) const
{
    for (const auto& [button, answer] : answers_)
        if (answer == result) return button;
    return nullptr;
}

// Without a recorded click, a box that Escape may answer yields Cancel, or its first button if it
// has no Cancel; the other boxes yield the default button's answer.
int VrkMessageBox::Answer() const
{
    QAbstractButton* clicked = clickedButton();
    for (const auto& [button, answer] : answers_)
        if (button == clicked) return answer;
    if (escapeAnswers_) {
        QAbstractButton* cancel = ButtonFor(vb::vbCancel);
        return cancel ? vb::vbCancel : answers_.front().second;
    }
    return defaultAnswer_;
}

// Swallows Escape where it is no answer; accepting the event also keeps it from travelling on to
// the parent. Other keys go to QMessageBox.
void VrkMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !escapeAnswers_) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void VrkMessageBox::closeEvent(QCloseEvent* event)
{
    // Refuses a close request, for instance from the window manager, while no button has been
    // clicked. After a click the closing goes through.
    if (!escapeAnswers_ && !clickedButton()) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

void VrkMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);  // sizes the box to its text
    FitToScreen();
}

// Works on the size the box has once shown. A box that is too tall gets its label moved into a
// scroll area, then the whole window is shifted into the work area. The scroll_ test makes the
// rebuilding happen once, even if the box is shown again.
void VrkMessageBox::FitToScreen()
{
    QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry();
    // The window system's frame: a title bar at least, where it has not said yet.
    const int frameHeight = std::max(frameGeometry().height() - height(), 2 * fontMetrics().height());
    const int frameWidth = std::max(frameGeometry().width() - width(), 8);
    // Height left for the box without its frame: a work area of 768 and a frame of 30 leave 738.
    const int room = area.height() - frameHeight;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // The name is the one QMessageBox gives its text label. If label or grid is not found, the box
    // keeps its size and is only moved.
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (height() > room && !scroll_ && grid && label && grid->indexOf(label) >= 0) {
        // The text scrolls in what the screen leaves beside the sign and the buttons.
        int row = 0, col = 0, rows = 1, cols = 1;
        // The cell must be read before the label leaves the grid, as the scroll area takes over
        // the same place.
        grid->getItemPosition(grid->indexOf(label), &row, &col, &rows, &cols);
        const int rest = height() - label->height();
        const int textWidth = label->width();
        grid->removeWidget(label);
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("vrkMessageText"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll_->setWidgetResizable(true);
        scroll_->setWidget(label);
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        // With room 738, a box 1000 high and a label 900 high, rest is 100 and the text gets 638,
        // so the box ends at 738. Three lines are the least, even if the box then stays taller
        // than the room.
        const int textHeight = std::max(3 * fontMetrics().height(), room - rest);
        // The scroll bar's width is added, so the text keeps its width and wraps as before; hence
        // no horizontal bar is needed.
        scroll_->setFixedSize(textWidth + bar, textHeight);
        grid->addWidget(scroll_, row, col, rows, cols);
        scroll_->show();
        setFixedSize(width() + bar, rest + textHeight);
    }
    // Whole on the screen: moved in where it reaches past an edge.
    const QSize whole(width() + frameWidth, height() + frameHeight);
    QPoint at = frameGeometry().topLeft();
    // right() is the last pixel inside, hence the + 1: in an area 0 to 1919 a window 400 wide
    // starts at 1520 at most. The outer max wins when the window is larger than the area, which
    // keeps the left and top edges in view.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - whole.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - whole.height())));
    if (at != frameGeometry().topLeft()) move(at);
}

int QtMessageService::MsgBox(const std::string& prompt, int style, const std::string& title)
{
    NoteShownText(prompt);
    VrkMessageBox box(prompt, style, title, OwnerWidget(nullptr));
    // The pointer must not stay an hourglass while the user is asked.
    bool busy = busy_ > 0;
    // Override cursors form a stack: the arrow lies over the wait pointer, and taking it off
    // brings the wait pointer back.
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    return box.Answer();
}

std::optional<std::string> QtMessageService::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText)
{
    NoteShownText(prompt);
    QInputDialog dialog(OwnerWidget(nullptr));
    dialog.setWindowTitle(title.empty() ? QString::fromUtf8(kProgramTitle) : Q(title));
    dialog.setLabelText(PlainLines(prompt));
    dialog.setTextValue(Q(defaultText));
    dialog.setOkButtonText(QString::fromUtf8(kOk));
    dialog.setCancelButtonText(QString::fromUtf8(kCancel));
    // Cancel gives nullopt, while OK on an empty field gives an empty string; callers can tell the
    // two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtMessageService::SetStatusMessage(const std::string& text, int style, bool blink)
{
    NoteShownText(text);
    // Stored before the hook runs, so a hook that asks StatusText() gets the new text.
    statusText_ = text;
    if (statusHook_) statusHook_(text, style, blink);
}

// Calls nest: after true, true, false the pointer still waits, and the second false ends it.
// Pointer and hook act only on the steps between 0 and 1, and a surplus false is ignored, so the
// cursor stack stays balanced.
void QtMessageService::SetBusy(bool busy)
{
    if (busy) {
        if (busy_++ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (busyHook_) busyHook_(true);
        }
    } else if (busy_ > 0) {
        if (--busy_ == 0) {
            QApplication::restoreOverrideCursor();
            if (busyHook_) busyHook_(false);
        }
    }
}

// "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All (*)". A last text without a pattern is
// dropped, and an empty filter gives an empty list.
QStringList FileDialogNameFilters(const std::string& filter)
{
    QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + PatternList(parts[i + 1]) + QLatin1Char(')');
    return out;
}

std::optional<FileDialogResult> QtMessageService::FileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(OwnerWidget(request.owner));
    if (!request.title.empty()) dialog.setWindowTitle(Q(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode((request.flags & ofn::FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (request.save && !(request.flags & ofn::OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The pattern stays part of the display text, as the callers wrote it.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList filters = FileDialogNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Filter numbers count from 1; with three filters, 0 or 5 selects the first.
        int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
    // An explicit start folder wins over the folder in the proposed name. A bare name has the path
    // ".", which is not taken as a wish for a folder.
    QFileInfo proposed(Q(request.fileName));
    if (!request.initDir.empty())
        dialog.setDirectory(Q(request.initDir));
    else if (!request.fileName.empty() && proposed.path() != QLatin1String("."))
        dialog.setDirectory(proposed.path());
    if (!request.fileName.empty()) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogResult result;
    result.fileName = dialog.selectedFiles().front().toStdString();
    result.filterIndex = filters.isEmpty() ? 0 : 1;
    // With the details hidden, the selected filter may come back without its pattern.
    QString selected = dialog.selectedNameFilter();
    // Finds the filter's number again by the full text or by the text before " (". With the
    // bracket in the comparison, "Text" does not match "Text files (*.txt)".
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" ("))) {
            result.filterIndex = i + 1;
            break;
        }
    result.flags = request.flags;
    return result;
}

std::optional<std::string> QtMessageService::FolderDialog(const std::string& title, const std::string& initialDir,
                                                          WindowHandle owner)
{
    QString dir = QFileDialog::getExistingDirectory(OwnerWidget(owner), Q(title), Q(initialDir));
    if (dir.isEmpty()) return std::nullopt;
    std::string folder = dir.toStdString();
    // Callers get the folder with a closing slash, ready for a file name; the root "/" stays as it
    // is.
    if (folder.back() != '/') folder += '/';
    return folder;
}

// 0x8040FF gives red 0xFF, green 0x40 and blue 0x80; higher bits are ignored.
QColor ColorFromValue(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

long ValueFromColor(const QColor& color)
{
    return long(color.red()) | (long(color.green()) << 8) | (long(color.blue()) << 16);
}

std::optional<long> QtMessageService::ColorDialog(long initialColor, WindowHandle owner)
{
    QColor chosen = QColorDialog::getColor(ColorFromValue(initialColor), OwnerWidget(owner));
    // Cancelling is reported as an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return ValueFromColor(chosen);
}

std::optional<FontChoice> QtMessageService::FontDialog(const FontChoice& initial, WindowHandle owner)
{
    QFont font(Q(initial.name));
    // Qt accepts only point sizes above 0; otherwise the font keeps its default size.
    if (initial.size > 0) font.setPointSizeF(initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, font, OwnerWidget(owner));
    if (!ok) return std::nullopt;
    return FontChoice{chosen.family().toStdString(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

std::optional<std::string> QtMessageService::PrinterSetupDialog(const std::string& currentPrinter,
                                                                WindowHandle owner)
{
    // Carries the choice in and out of the dialog; only the printer's name is returned, other
    // settings go with this object.
    QPrinter printer;
    if (!currentPrinter.empty()) printer.setPrinterName(Q(currentPrinter));
    QPrintDialog dialog(&printer, OwnerWidget(owner));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return printer.printerName().toStdString();
}
