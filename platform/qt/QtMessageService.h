#pragma once
// The message service of the programs: Qt message boxes with the system's
// Japanese buttons, the input box and the common dialogs. The status bar and
// the busy pointer go to hooks the main window sets.
#include "platform/MessageService.h"

#include <QMessageBox>

#include <functional>
#include <memory>

class QScrollArea;
class QWidget;

class QtMessageService : public MessageService {
public:
    using StatusHook = std::function<void(const std::string& text, int style, bool blink)>;
    using BusyHook = std::function<void(bool busy)>;

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void SetStatusMessage(const std::string& text, int style, bool blink) override;
    std::string StatusText() const override { return statusText_; }
    // Shows the wait pointer while the count is above 0, and tells the hook.
    void SetBusy(bool busy) override;
    std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> FolderDialog(const std::string& title, const std::string& initialDir,
                                            WindowHandle owner) override;
    std::optional<long> ColorDialog(long initialColor, WindowHandle owner) override;
    std::optional<FontChoice> FontDialog(const FontChoice& initial, WindowHandle owner) override;
    std::optional<std::string> PrinterSetupDialog(const std::string& currentPrinter, WindowHandle owner) override;

    void SetStatusHook(StatusHook hook) { statusHook_ = std::move(hook); }
    void SetBusyHook(BusyHook hook) { busyHook_ = std::move(hook); }

private:
    StatusHook statusHook_;
    std::string statusText_;
    BusyHook busyHook_;
    int busy_ = 0;
};

// The message box MsgBox shows, built but not run: the buttons of the style in
// the system's order with their Japanese texts, its sign and default button.
// Escape answers only where the system lets it (OK, Cancel).
class VrkMessageBox : public QMessageBox {
    Q_OBJECT
public:
    VrkMessageBox(const std::string& prompt, int style, const std::string& title, QWidget* parent = nullptr);
    // The vb::MsgBoxResult of the button clicked (of the default button before).
    int Answer() const;
    // The button that answers with this vb::MsgBoxResult, or null.
    QAbstractButton* ButtonFor(int result) const;

    // Makes the box fit the screen it is shown on, its buttons in view: a
    // text too long for it scrolls in a part of the box that fits, and the
    // box is moved inside the screen's work area. Done as it is shown.
    void FitToScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<std::pair<QAbstractButton*, int>> answers_;
    QScrollArea* scroll_ = nullptr;  // the text's, once it did not fit
    int defaultAnswer_ = vb::vbOK;
    bool escapeAnswers_ = false;
};

// Qt's name-filter list from "text|pattern|text|pattern".
QStringList FileDialogNameFilters(const std::string& filter);

// Conversions between the system's colour values (red in the low byte) and QColor.
QColor ColorFromValue(long value);
long ValueFromColor(const QColor& color);

// The dialog owner: the given window, else the active window.
QWidget* OwnerWidget(WindowHandle owner);
