/*
 * Stands in for the real message service while an instance lives: a prompt method records what was
 * shown, asks Take for the next scripted answer and turns it into the return value. Answers form
 * one queue for all kinds of prompt, read through next_, so a script lists them in the exact order
 * of the prompts. A prompt that does not fit the head of the queue goes to Fail and, if the
 * handler returns, ends as cancelled or with the default button. Verify reports what is left, at
 * the latest in the destructor. Status and busy changes are recorded but need no answer.
 */
#include "platform/ScriptedMessages.h"

#include <cstdio>
#include <cstdlib>

const char* KindName(ScriptedMessages::Kind kind)
{
    switch (kind) {
    case ScriptedMessages::Kind::MsgBox: return "message box";
    case ScriptedMessages::Kind::InputBox: return "input box";
    case ScriptedMessages::Kind::OpenFile: return "open-file dialog";
    case ScriptedMessages::Kind::SaveFile: return "save-file dialog";
    case ScriptedMessages::Kind::Folder: return "folder dialog";
    case ScriptedMessages::Kind::Color: return "colour dialog";
    case ScriptedMessages::Kind::Font: return "font dialog";
    case ScriptedMessages::Kind::PrinterSetup: return "printer set-up dialog";
    }
    return "prompt";
}

ScriptedMessages::ScriptedMessages(FailureHandler onFailure) : onFailure_(std::move(onFailure))
{
    // The service in place before is kept for the destructor to put back, so nested instances must
    // be destroyed in reverse order of creation.
    previous_ = SetMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    SetMessageService(previous_);
    Verify();
}

void ScriptedMessages::Fail(const std::string& what)
{
    if (onFailure_) {
        onFailure_(what);
        return;
    }
    std::fprintf(stderr, "ScriptedMessages: %s\n", what.c_str());
    std::abort();
}

void ScriptedMessages::Verify()
{
    // next_ moves on after each report, so a second call, such as the one from the destructor,
    // does not repeat a leftover already reported.
    for (; next_ < answers_.size(); ++next_) {
        const Answer& a = answers_[next_];
        std::string what = std::string("a scripted ") + KindName(a.kind) + " was never shown";
        if (!a.promptPart.empty()) what += ": \"" + a.promptPart + "\"";
        Fail(what);
    }
}

ScriptedMessages& ScriptedMessages::Add(Answer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

ScriptedMessages& ScriptedMessages::AnswerMsgBox(std::string promptPart, int answer)
{
    return Add({Kind::MsgBox, std::move(promptPart), answer, {}, {}, {}, 1});
}

ScriptedMessages& ScriptedMessages::AnswerInputBox(std::string promptPart, std::optional<std::string> answer)
{
    // An empty optional scripts a cancelled box, which differs from an answer of empty text; the
    // dialogs below follow the same rule.
    return Add({Kind::InputBox, std::move(promptPart), 0, std::move(answer), {}, {}, 1});
}

ScriptedMessages& ScriptedMessages::AnswerOpenFile(std::optional<std::string> path, int filterIndex)
{
    return Add({Kind::OpenFile, {}, 0, std::move(path), {}, {}, filterIndex});
}

ScriptedMessages& ScriptedMessages::AnswerSaveFile(std::optional<std::string> path, int filterIndex)
{
    return Add({Kind::SaveFile, {}, 0, std::move(path), {}, {}, filterIndex});
}

ScriptedMessages& ScriptedMessages::AnswerFolder(std::optional<std::string> folder)
{
    return Add({Kind::Folder, {}, 0, std::move(folder), {}, {}, 1});
}

ScriptedMessages& ScriptedMessages::AnswerColor(std::optional<long> color)
{
    return Add({Kind::Color, {}, 0, {}, color, {}, 1});
}

ScriptedMessages& ScriptedMessages::AnswerFont(std::optional<FontChoice> font)
{
    return Add({Kind::Font, {}, 0, {}, {}, std::move(font), 1});
}

ScriptedMessages& ScriptedMessages::AnswerPrinterSetup(std::optional<std::string> printer)
{
    return Add({Kind::PrinterSetup, {}, 0, std::move(printer), {}, {}, 1});
}

const ScriptedMessages::Answer* ScriptedMessages::Take(Kind kind, const std::string& prompt)
{
    if (next_ < answers_.size()) {
        const Answer& a = answers_[next_];
        // An empty promptPart is found at position 0 of any prompt, so such an answer is matched
        // by its kind alone.
        if (a.kind == kind && prompt.find(a.promptPart) != std::string::npos) {
            ++next_;
            // The pointer goes into answers_ and holds only until the next Add, which may move the
            // elements.
            return &a;
        }
    }
    // next_ stays put on a mismatch, so the same answer is offered again to the next prompt.
    std::string what = std::string("unscripted ") + KindName(kind) + ": \"" + prompt + "\"";
    if (next_ < answers_.size()) {
        const Answer& a = answers_[next_];
        what += std::string(" (the script expected a ") + KindName(a.kind);
        if (!a.promptPart.empty()) what += " with \"" + a.promptPart + "\"";
        what += ")";
    }
    Fail(what);
    return nullptr;
}

int ScriptedMessages::MsgBox(const std::string& prompt, int style, const std::string& title)
{
    NoteShownText(prompt);
    // Recorded before Take, so that ShownPrompts also lists a prompt that turns out to be
    // unscripted.
    shown_.push_back({Kind::MsgBox, prompt, style, title.empty() ? kProgramTitle : title});
    const Answer* a = Take(Kind::MsgBox, prompt);
    return a ? a->button : DefaultMsgBoxAnswer(style);
}

std::optional<std::string> ScriptedMessages::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string&)
{
    NoteShownText(prompt);
    shown_.push_back({Kind::InputBox, prompt, 0, title.empty() ? kProgramTitle : title});
    const Answer* a = Take(Kind::InputBox, prompt);
    return a ? a->text : std::nullopt;
}

void ScriptedMessages::SetStatusMessage(const std::string& text, int style, bool blink)
{
    NoteShownText(text);
    status_.push_back({text, style, blink});
}

void ScriptedMessages::SetBusy(bool busy)
{
    // Counts nested calls: true, true, false leaves a depth of 1, and balanced calls end at 0.
    busy_ += busy ? 1 : -1;
}

std::optional<FileDialogResult> ScriptedMessages::FileDialog(const FileDialogRequest& request)
{
    Kind kind = request.save ? Kind::SaveFile : Kind::OpenFile;
    lastFileRequest_ = request;
    shown_.push_back({kind, request.title, 0, request.title});
    const Answer* a = Take(kind, request.title);
    if (!a || !a->text) return std::nullopt;
    // The path and filter index come from the script, while the flags are handed back just as the
    // caller asked for them.
    return FileDialogResult{*a->text, a->filterIndex, request.flags};
}

std::optional<std::string> ScriptedMessages::FolderDialog(const std::string& title, const std::string&,
                                                          WindowHandle)
{
    shown_.push_back({Kind::Folder, title, 0, title});
    const Answer* a = Take(Kind::Folder, title);
    return a ? a->text : std::nullopt;
}

std::optional<long> ScriptedMessages::ColorDialog(long, WindowHandle)
{
    shown_.push_back({Kind::Color, {}, 0, {}});
    const Answer* a = Take(Kind::Color, {});
    return a ? a->color : std::nullopt;
}

std::optional<FontChoice> ScriptedMessages::FontDialog(const FontChoice&, WindowHandle)
{
    shown_.push_back({Kind::Font, {}, 0, {}});
    const Answer* a = Take(Kind::Font, {});
    return a ? a->font : std::nullopt;
}

std::optional<std::string> ScriptedMessages::PrinterSetupDialog(const std::string&, WindowHandle)
{
    shown_.push_back({Kind::PrinterSetup, {}, 0, {}});
    const Answer* a = Take(Kind::PrinterSetup, {});
    return a ? a->text : std::nullopt;
}
