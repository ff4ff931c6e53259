#include "platform/MessageService.h"

namespace {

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

class SilentService : public MessageService {
public:
    int MsgBox(const std::string&, int style, const std::string&) override { return DefaultAnswer(style); }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string&, int, bool) override {}
    void SetBusy(bool) override {}
};

SilentService silent;
MessageService* current = &silent;

}  // namespace

int DefaultMsgBoxAnswer(int style)
{
    return DefaultAnswer(style);
}

MessageService& Messages()
{
    return *current;
}

MessageService* SetMessageService(MessageService* service)
{
    MessageService* previous = current == &silent ? nullptr : current;
    current = service ? service : &silent;
    return previous;
}

void MessageService::InputRefused(const std::string& word) { SetStatusMessage(word, vb::vbExclamation, false); }

std::string CodePageRefusal(char32_t c)
{
    std::string utf8;
    if (c < 0x80) utf8 += static_cast<char>(c);
    else if (c < 0x800) utf8 += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        utf8 += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    else
        utf8 += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                 static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    return "「" + utf8 + "」はファイルに保存できない文字のため入力できません。";
}

std::string ByteLimitWord(int bytes)
{
    return "この欄に入るのは半角 " + std::to_string(bytes) + " 文字 (全角 " + std::to_string(bytes / 2) +
           " 文字) までです。";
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
