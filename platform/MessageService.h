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

// The owner window of a dialog (a QWidget* on the window side; null: the active window).
using WindowHandle = void*;

// Flags of the open and save file dialogs, as the callers combine them.
namespace ofn {
constexpr long ReadOnly = 0x1;
constexpr long OverwritePrompt = 0x2;
constexpr long HideReadOnly = 0x4;
constexpr long NoChangeDir = 0x8;
constexpr long PathMustExist = 0x800;
constexpr long FileMustExist = 0x1000;
constexpr long CreatePrompt = 0x2000;
constexpr long LongNames = 0x200000;
}  // namespace ofn

struct FileDialogRequest {
    bool save = false;
    WindowHandle owner = nullptr;
    std::string title;       // empty: the dialog's own caption
    std::string filter;      // "text|pattern|text|pattern"; empty: every file
    int filterIndex = 0;     // 1-based pair shown first (0: the first)
    std::string initDir;     // empty: none
    std::string defaultExt;  // appended when the user types no extension; empty: none
    std::string fileName;    // the proposed name, possibly with its folder
    long flags = 0;
};

struct FileDialogResult {
    std::string fileName;  // the chosen path
    int filterIndex = 1;   // the pair selected when the dialog closed
    long flags = 0;
};

struct FontChoice {
    std::string name;
    double size = 9;
    bool bold = false;
    bool italic = false;
};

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
    // The text the status bar shows now (empty: none, or not known).
    virtual std::string StatusText() const { return {}; }
    // The hourglass pointer for long operations (nested calls are counted).
    virtual void SetBusy(bool busy) = 0;

    // Common dialogs; nothing means cancelled (or no windows to ask with).
    virtual std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request);
    // A folder ending with "/".
    virtual std::optional<std::string> FolderDialog(const std::string& title, const std::string& initialDir,
                                                    WindowHandle owner = nullptr);
    // Colours are the system's colour values: red in the low byte, blue in the third.
    virtual std::optional<long> ColorDialog(long initialColor, WindowHandle owner = nullptr);
    virtual std::optional<FontChoice> FontDialog(const FontChoice& initial, WindowHandle owner = nullptr);
    // The print set-up dialog; the printer name chosen.
    virtual std::optional<std::string> PrinterSetupDialog(const std::string& currentPrinter,
                                                          WindowHandle owner = nullptr);
};

// The service in use. Without one installed, message boxes answer with their
// default button and the status bar does nothing (a program without windows).
MessageService& Messages();
// Installs a service (nullptr restores the default); returns the previous one.
MessageService* SetMessageService(MessageService* service);

// Clears the status bar when it still shows this text: a word whose window
// closed or whose moment passed, never a later one.
void ClearStatusMessage(const std::string& ifShowing);

// The button a message box of this style answers with when Enter is pressed at once.
int DefaultMsgBoxAnswer(int style);

// A text the user reads (a box's or input box's prompt, the status bar's
// word), told by every service as it shows it to the one listener a test may
// install; nothing listens otherwise.
using ShownTextListener = void (*)(const std::string& text);
// Installs `listener` (nullptr: none) and gives the one it replaces.
ShownTextListener SetShownTextListener(ShownTextListener listener);
void NoteShownText(const std::string& text);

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
