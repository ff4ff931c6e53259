/*
 * Rewrites UTF-8 text in half-width forms, one code point at a time. NarrowText asks Decode for
 * each code point and its length, then shifts it, looks it up in kKana or copies its bytes as they
 * were. Decode gives a length of at least 1 even for malformed input, so the loop ends and such
 * bytes pass through unchanged.
 */
#include "core/NarrowText.h"

#include <cstdint>

namespace {

// U+309B to U+30FC in half-width form; empty where there is none.
constexpr const char* kKana[] = {
    "ﾞ", "ﾟ", "", "", "",                                                  // 309B-309F
    "",                                                                    // 30A0
    "ｧ", "ｱ", "ｨ", "ｲ", "ｩ", "ｳ", "ｪ", "ｴ", "ｫ", "ｵ",                     // 30A1-30AA
    "ｶ", "ｶﾞ", "ｷ", "ｷﾞ", "ｸ", "ｸﾞ", "ｹ", "ｹﾞ", "ｺ", "ｺﾞ",                // 30AB-30B4
    "ｻ", "ｻﾞ", "ｼ", "ｼﾞ", "ｽ", "ｽﾞ", "ｾ", "ｾﾞ", "ｿ", "ｿﾞ",                // 30B5-30BE
    "ﾀ", "ﾀﾞ", "ﾁ", "ﾁﾞ", "ｯ", "ﾂ", "ﾂﾞ", "ﾃ", "ﾃﾞ", "ﾄ", "ﾄﾞ",           // 30BF-30C9
    "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ",                                               // 30CA-30CE
    "ﾊ", "ﾊﾞ", "ﾊﾟ", "ﾋ", "ﾋﾞ", "ﾋﾟ", "ﾌ", "ﾌﾞ", "ﾌﾟ", "ﾍ", "ﾍﾞ", "ﾍﾟ",    // 30CF-30DA
    "ﾎ", "ﾎﾞ", "ﾎﾟ",                                                       // 30DB-30DD
    "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ",                                               // 30DE-30E2
    "ｬ", "ﾔ", "ｭ", "ﾕ", "ｮ", "ﾖ",                                          // 30E3-30E8
    "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ",                                               // 30E9-30ED
    "", "ﾜ", "", "", "ｦ", "ﾝ", "ｳﾞ", "", "",                               // 30EE-30F6
    "", "", "", "", "･", "ｰ",                                              // 30F7-30FC
};
// NarrowText indexes by c - 0x309B, so a lost or extra entry would shift the kana after it; 98 are
// needed.
static_assert(sizeof(kKana) / sizeof(kKana[0]) == 0x30FC - 0x309B + 1);

// The code point at text[i] and its length in bytes; a malformed byte counts alone.
char32_t Decode(std::string_view text, size_t i, size_t& len)
{
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
        len = 1;
        return 0xFFFD;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(text[i + k]);
        // Only the lead byte is used up, so a valid character starting at this byte is still
        // decoded.
        if ((t & 0xC0) != 0x80) {
            len = 1;
            return 0xFFFD;
        }
        // E3 82 AC builds up 0x3, 0xC2, 0x30AC (ガ).
        c = (c << 6) | (t & 0x3F);
    }
    len = n;
    return c;
}

}  // namespace

std::string NarrowText(std::string_view utf8)
{
    std::string out;
    // A starting size only: ガ takes 3 bytes, ｶﾞ takes 6.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        const char32_t c = Decode(utf8, i, len);
        if (c >= 0xFF01 && c <= 0xFF5E) {
            // U+FF21 (Ａ) becomes 0x41 (A).
            out += static_cast<char>(c - 0xFF01 + 0x21);
        } else if (c == 0x3000) {
            out += ' ';
        } else if (c >= 0x309B && c <= 0x30FC && *kKana[c - 0x309B]) {
            out += kKana[c - 0x309B];
        } else {
            out.append(utf8, i, len);
        }
        i += len;
    }
    return out;
}
