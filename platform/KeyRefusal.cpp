#include "platform/KeyRefusal.h"

#include "base/cp932.h"
#include "platform/MessageService.h"

namespace {

std::string& LastWord()
{
    static std::string word;
    return word;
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

void TellInputRefused(const std::string& word)
{
    LastWord() = word;
    if (Tip()) Tip()(word);
    Messages().SetStatusMessage(word, vb::vbExclamation, false);
}

void SetInputRefusedTip(std::function<void(const std::string& word)> tip) { Tip() = std::move(tip); }

const std::string& LastInputRefusedWord() { return LastWord(); }

bool IsDigitKey(int key)
{
    return (key >= '0' && key <= '9') || (key >= 0xFF10 && key <= 0xFF19);
}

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
