/*
 * Sends prompts and status texts to one current service, at first a silent one that answers
 * without asking. Installing a service or a listener hands back the one before, so a caller can
 * restore it afterwards. The service is held by bare pointer and not owned, so it must live until
 * it is replaced.
 */
#include "platform/MessageService.h"

namespace {

// The low three bits pick the button set and bits 8 and 9 the default button: vbYesNo +
// vbDefaultButton2 is 260, giving set 4 and index 1, so vbNo. Sets with fewer buttons repeat their
// last one in the later tables.
int DefaultAnswer(int style)
{
    static const int first[] = {vb::vbOK, vb::vbOK, vb::vbAbort, vb::vbYes, vb::vbYes, vb::vbRetry};
    static const int second[] = {vb::vbOK, vb::vbCancel, vb::vbRetry, vb::vbNo, vb::vbNo, vb::vbCancel};
    static const int third[] = {vb::vbOK, vb::vbCancel, vb::vbIgnore, vb::vbCancel, vb::vbNo, vb::vbCancel};
    int buttons = style & 7;
    if (buttons > 5) buttons = 0;
    int def = (style >> 8) & 3;
    return def == 0 ? first[buttons] : def == 1 ? second[buttons] : third[buttons];
}

ShownTextListener g_shownListener = nullptr;

class SilentService : public MessageService {
public:
    int MsgBox(const std::string& prompt, int style, const std::string&) override
    {
        NoteShownText(prompt);
        return DefaultAnswer(style);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string&, const std::string&) override
    {
        NoteShownText(prompt);
        return std::nullopt;
    }
    void SetStatusMessage(const std::string& text, int, bool) override { NoteShownText(text); }
    void SetBusy(bool) override {}
};

SilentService silent;
MessageService* current = &silent;

}  // namespace

ShownTextListener SetShownTextListener(ShownTextListener listener)
{
    const ShownTextListener before = g_shownListener;
    g_shownListener = listener;
    return before;
}

void NoteShownText(const std::string& text)
{
    if (g_shownListener && !text.empty()) g_shownListener(text);
}

int DefaultMsgBoxAnswer(int style)
{
    return DefaultAnswer(style);
}

MessageService& Messages()
{
    return *current;
}

void ClearStatusMessage(const std::string& ifShowing)
{
    // A service that keeps the base StatusText reports empty text, so nothing is cleared there.
    if (!ifShowing.empty() && Messages().StatusText() == ifShowing) Messages().SetStatusMessage("", 0, false);
}

MessageService* SetMessageService(MessageService* service)
{
    // The silent service is reported as nullptr, which restores it when passed back in.
    MessageService* previous = current == &silent ? nullptr : current;
    current = service ? service : &silent;
    return previous;
}

std::optional<FileDialogResult> MessageService::FileDialog(const FileDialogRequest&)
{
    return std::nullopt;
}

std::optional<std::string> MessageService::FolderDialog(const std::string&, const std::string&, WindowHandle)
{
    return std::nullopt;
}

std::optional<long> MessageService::ColorDialog(long, WindowHandle)
{
    return std::nullopt;
}

std::optional<FontChoice> MessageService::FontDialog(const FontChoice&, WindowHandle)
{
    return std::nullopt;
}

std::optional<std::string> MessageService::PrinterSetupDialog(const std::string&, WindowHandle)
{
    return std::nullopt;
}
