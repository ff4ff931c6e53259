#pragma once
// Message boxes, input boxes and the status-bar message, as plain C++ so that
// every layer can ask the user; the windows install the Qt implementation and
// tests install a scripted one.
#include <optional>
#include <string>

namespace vb {
// Button sets, signs and default buttons of a message box; combine by adding.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
}  // namespace vb

// The program title that message boxes without a title of their own bear.
inline const char* const kProgramTitle = "Tellavo";

class MessageService {
public:
    virtual ~MessageService() = default;
    // Returns a vb::MsgBoxResult. An empty title means the program title.
    virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
    // The text entered, or nothing when cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // Panel 1 of the main window's status bar: style 0 shows the text alone and
    // stops blinking; 16, 32, 48 or 64 adds the sign picture. Empty text clears it.
    virtual void SetStatusMessage(const std::string& text, int style, bool blink) = 0;
    // The hourglass pointer for long operations (nested calls are counted).
    virtual void SetBusy(bool busy) = 0;
};

// The service in use. Without one installed, message boxes answer with their
// default button and the status bar does nothing (a program without windows).
MessageService& Messages();
// Installs a service (nullptr restores the default); returns the previous one.
MessageService* SetMessageService(MessageService* service);

inline int MsgBox(const std::string& prompt, int style = vb::vbOKOnly, const std::string& title = {})
{
    return Messages().MsgBox(prompt, style, title);
}

// Busy pointer for the lifetime of a scope.
class BusyCursor {
public:
    BusyCursor() { Messages().SetBusy(true); }
    ~BusyCursor() { Messages().SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
