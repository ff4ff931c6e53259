#pragma once
// The message service of the main program: message boxes, input boxes and the
// busy pointer come from the dialog service it wraps; status messages go to
// the main window's status bar.
#include "platform/MessageService.h"

class ShellMessageService : public MessageService {
public:
    explicit ShellMessageService(MessageService& dialogs) : m_dialogs(dialogs) {}

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void SetStatusMessage(const std::string& text, int style, bool blink) override;
    void SetBusy(bool busy) override;

private:
    MessageService& m_dialogs;
};
