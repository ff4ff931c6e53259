#pragma once
// A message service for tests: answers the prompts a test scripted, in their
// order, and reports every prompt nobody scripted and every answer left unused.
// Plain C++, so tests of every layer can use it (tests/support/ScriptedPrompts.h
// reports to GoogleTest).
#include "platform/MessageService.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScriptedMessages : public MessageService {
public:
    enum class Kind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Color, Font, PrinterSetup };

    // A prompt as it was shown. For dialogs the prompt is the dialog's title.
    struct Shown {
        Kind kind;
        std::string prompt;
        int style = 0;
        std::string title;  // the title shown: the program title when none was given
    };
    struct Status {
        std::string text;
        int style = 0;
        bool blink = false;
    };
    using FailureHandler = std::function<void(const std::string& what)>;

    // Installs itself until destroyed. Without a handler a failure is printed
    // and ends the program, so that it can never pass unseen.
    explicit ScriptedMessages(FailureHandler onFailure = {});
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // The answers, in the order the prompts are to come. A message or input box
    // matches when its prompt contains `promptPart` (empty: any prompt).
    ScriptedMessages& AnswerMsgBox(std::string promptPart, int answer);
    ScriptedMessages& AnswerInputBox(std::string promptPart, std::optional<std::string> answer);
    ScriptedMessages& AnswerOpenFile(std::optional<std::string> path, int filterIndex = 1);
    ScriptedMessages& AnswerSaveFile(std::optional<std::string> path, int filterIndex = 1);
    ScriptedMessages& AnswerFolder(std::optional<std::string> folder);
    ScriptedMessages& AnswerColor(std::optional<long> color);
    ScriptedMessages& AnswerFont(std::optional<FontChoice> font);
    ScriptedMessages& AnswerPrinterSetup(std::optional<std::string> printer);

    const std::vector<Shown>& ShownPrompts() const { return shown_; }
    const std::vector<Status>& StatusMessages() const { return status_; }
    // The request of the last file dialog shown.
    const FileDialogRequest& LastFileRequest() const { return lastFileRequest_; }
    int BusyDepth() const { return busy_; }
    std::size_t Unanswered() const { return answers_.size() - next_; }

    // Reports the answers not used so far and forgets them.
    void Verify();

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void SetStatusMessage(const std::string& text, int style, bool blink) override;
    std::string StatusText() const override { return status_.empty() ? std::string() : status_.back().text; }
    void SetBusy(bool busy) override;
    std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> FolderDialog(const std::string& title, const std::string& initialDir,
                                            WindowHandle owner) override;
    std::optional<long> ColorDialog(long initialColor, WindowHandle owner) override;
    std::optional<FontChoice> FontDialog(const FontChoice& initial, WindowHandle owner) override;
    std::optional<std::string> PrinterSetupDialog(const std::string& currentPrinter, WindowHandle owner) override;

private:
    struct Answer {
        Kind kind;
        std::string promptPart;
        int button = 0;
        std::optional<std::string> text;
        std::optional<long> color;
        std::optional<FontChoice> font;
        int filterIndex = 1;
    };
    ScriptedMessages& Add(Answer answer);
    // The next answer when it is for this prompt; otherwise reports the prompt.
    const Answer* Take(Kind kind, const std::string& prompt);
    void Fail(const std::string& what);

    FailureHandler onFailure_;
    MessageService* previous_ = nullptr;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<Shown> shown_;
    std::vector<Status> status_;
    FileDialogRequest lastFileRequest_;
    int busy_ = 0;
};

const char* KindName(ScriptedMessages::Kind kind);
