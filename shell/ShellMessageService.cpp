/*
 * Passes boxes and the busy state on to the wrapped service, which is held by reference and so
 * must outlive this object.
 */
#include "shell/ShellMessageService.h"

#include "shell/frmMain.h"

int ShellMessageService::MsgBox(const std::string& prompt, int style, const std::string& title)
{
    return m_dialogs.MsgBox(prompt, style, title);
}

std::optional<std::string> ShellMessageService::InputBox(const std::string& prompt, const std::string& title,
                                                         const std::string& defaultText)
{
    return m_dialogs.InputBox(prompt, title, defaultText);
}

void ShellMessageService::SetStatusMessage(const std::string& text, int style, bool blink)
{
    // Without a main window the text is dropped, not handed to the wrapped service.
    if (frmMain* main = MainForm()) main->SetStatusMessage(text, style, blink);
}

void ShellMessageService::SetBusy(bool busy)
{
    m_dialogs.SetBusy(busy);
}
