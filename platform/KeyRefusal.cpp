#include "platform/KeyRefusal.h"

#include "base/cp932.h"
#include "platform/MessageService.h"

namespace {

struct RefusedKey {
    TextEditState edit;
    std::string format;
    std::string word;
};

std::optional<RefusedKey>& Last()
{
    static std::optional<RefusedKey> last;
    return last;
}

std::function<void(const std::string&)>& Tip()
{
    static std::function<void(const std::string&)> tip;
    return tip;
}

std::string Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

std::optional<std::string> RefusedKeyRunWord(const TextEditState& edit, std::string_view format)
{
    const std::optional<RefusedKey>& last = Last();
    if (!last || last->format != format || last->edit.Text != edit.Text || last->edit.SelStart != edit.SelStart ||
        last->edit.SelLength != edit.SelLength)
        return std::nullopt;
    return last->word;
}

void RememberRefusedKey(const TextEditState& edit, std::string_view format, const std::string& word)
{
    Last() = RefusedKey{edit, std::string(format), word};
}

void ForgetRefusedKey() { Last().reset(); }

void TellInputRefused(const std::string& word)
{
    if (Tip()) Tip()(word);
    Messages().SetStatusMessage(word, vb::vbExclamation, false);
}

void SetInputRefusedTip(std::function<void(const std::string& word)> tip) { Tip() = std::move(tip); }

bool CodePageHolds(char32_t c)
{
    return c < 0x80 || cp932::ToSjis(Utf8(c)) != "?";
}

std::string CodePageRefusal(char32_t c)
{
    return "「" + Utf8(c) + "」はファイルに保存できない文字のため入力できません。";
}

std::string ByteLimitWord(int bytes)
{
    return "この欄に入るのは半角 " + std::to_string(bytes) + " 文字 (全角 " + std::to_string(bytes / 2) +
           " 文字) までです。";
}
