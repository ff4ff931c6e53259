/*
 * Converts between UTF-8 and CP932 through tables that GetTables fills from iconv on first use.
 * Bytes that decode to nothing travel as private-use code points counted from kRawBase, and the
 * encode table turns them back, so stray bytes survive the way through UTF-8. Characters without a
 * CP932 form become "?". CharByteWidth reads the same encode table as ToSjis, so the widths it
 * reports match the bytes ToSjis writes.
 */
#include "base/cp932.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace cp932 {
namespace {

constexpr char32_t kRawBase = 0xF700;  // private-use home of undecodable bytes

// Lookup tables built once from iconv, so conversion is a table walk.
struct Tables {
    std::vector<char32_t> decode2;  // (lead << 8 | trail) -> code point, 0 when invalid
    std::vector<uint16_t> encode;   // code point (BMP) -> CP932 (1 or 2 bytes), 0 when none
    std::array<char32_t, 256> decode1{};
};

char32_t IconvDecode(iconv_t cd, const char* in, size_t n)
{
    char buf[8];
    char* inp = const_cast<char*>(in);
    char* outp = buf;
    size_t inLeft = n, outLeft = sizeof buf;
    // This call clears any state that an earlier, possibly failed, conversion left in the shared
    // descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Only input used up entirely and giving exactly one UTF-32 unit counts as decoded.
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof buf - outLeft != 4)
        return 0;
    char32_t c;
    std::memcpy(&c, buf, 4);
    return c;
}

uint16_t IconvEncode(iconv_t cd, char32_t c)
{
    // Passing the integer's own bytes as UTF-32LE relies on a little-endian machine, as does the
    // memcpy in IconvDecode.
    char* inp = reinterpret_cast<char*>(&c);
    unsigned char buf[8];
    char* outp = reinterpret_cast<char*>(buf);
    size_t inLeft = 4, outLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return 0;
    size_t n = sizeof buf - outLeft;
    if (n == 1) return buf[0];
    // The first byte goes high: 0x82 0xA0 is stored as 0x82A0, and a value above 0xFF thereby
    // marks a double-byte character.
    if (n == 2) return static_cast<uint16_t>(buf[0] << 8 | buf[1]);
    return 0;
}

Tables BuildTables()
{
    iconv_t dec = iconv_open("UTF-32LE", "CP932");
    iconv_t enc = iconv_open("CP932", "UTF-32LE");
    if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("CP932 の変換表を用意できません。");
    Tables t;
    t.decode2.assign(0x10000, 0);
    t.encode.assign(0x10000, 0);
    for (int b = 0; b < 256; ++b) {
        if (IsLeadByte(static_cast<unsigned char>(b))) continue;
        char ch = static_cast<char>(b);
        char32_t c = IconvDecode(dec, &ch, 1);
        // Byte 0 really decodes to 0, which is also IconvDecode's failure value, so it must be
        // kept apart from undecodable bytes.
        if (b == 0)
            c = 0;
        else if (c == 0)
            c = kRawBase + b;
        t.decode1[b] = c;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char32_t c = IconvDecode(dec, pair, 2);
            if (c == 0 || c > 0xFFFF) continue;
            t.decode2[lead << 8 | trail] = c;
            // Several CP932 codes can decode to one character, so iconv is asked for its preferred
            // code instead of storing the pair at hand.
            if (t.encode[c] == 0) t.encode[c] = IconvEncode(enc, c);
        }
    }
    for (int b = 0; b < 256; ++b) {
        char32_t c = t.decode1[b];
        if (c < 0x10000 && t.encode[c] == 0) t.encode[c] = static_cast<uint16_t>(b);
    }
    // Done last so that it overrides earlier entries in this range: each raw code point must give
    // back its own byte, lead bytes included.
    for (int b = 0; b < 256; ++b) t.encode[kRawBase + b] = static_cast<uint16_t>(b);
    iconv_close(dec);
    iconv_close(enc);
    return t;
}

const Tables& GetTables()
{
    // The language runs this initialisation once, even when several threads arrive together.
    static const Tables tables = BuildTables();
    return tables;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes take 4, 6 and 6 bits: U+3042 becomes E3 81 82.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at s[pos]; a malformed sequence counts as one
// byte that maps to no CP932 character.
char32_t NextUtf8(std::string_view s, size_t pos, size_t* len)
{
    auto b = static_cast<unsigned char>(s[pos]);
    // The high bits of the first byte give the length; 0 marks a continuation byte or an
    // impossible start.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || pos + n > s.size()) {
        *len = 1;
        return 0xFFFD;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int i = 1; i < n; ++i) {
        auto cb = static_cast<unsigned char>(s[pos + i]);
        if ((cb & 0xC0) != 0x80) {
            *len = 1;
            return 0xFFFD;
        }
        c = c << 6 | (cb & 0x3F);
    }
    *len = n;
    return c;
}

}  // namespace

bool IsLeadByte(unsigned char b)
{
    // The gap from 0xA0 to 0xDF holds the half-width katakana, which are single bytes.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::string ToSjis(std::string_view utf8)
{
    const Tables& t = GetTables();
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        size_t len;
        char32_t c = NextUtf8(utf8, i, &len);
        i += len;
        // The table covers the BMP only, so code points beyond it must not index it and become
        // "?".
        uint16_t code = c < 0x10000 ? t.encode[c] : 0;
        if (code == 0) {
            out += '?';
        } else if (code > 0xFF) {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else {
            out += static_cast<char>(code);
        }
    }
    return out;
}

std::string FromSjis(std::string_view sjis)
{
    const Tables& t = GetTables();
    std::string out;
    // A double-byte character usually takes three bytes in UTF-8, hence half as much again.
    out.reserve(sjis.size() + sjis.size() / 2);
    for (size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<unsigned char>(sjis[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        if (IsLeadByte(b) && i + 1 < sjis.size()) {
            char32_t c = t.decode2[b << 8 | static_cast<unsigned char>(sjis[i + 1])];
            if (c != 0) {
                AppendUtf8(out, c);
                ++i;
                continue;
            }
        }
        // A lead byte without a valid partner is kept alone, 0x81 as U+F781, and the byte after it
        // is then read afresh.
        AppendUtf8(out, IsLeadByte(b) ? kRawBase + b : t.decode1[b]);
    }
    return out;
}

// Walks the bytes as FromSjis does and fails where that would produce a raw code point, an
// unpaired lead byte included.
bool Decodes(std::string_view sjis)
{
    const Tables& t = GetTables();
    auto raw = [](char32_t c) { return c >= kRawBase && c < kRawBase + 0x100; };
    for (size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<unsigned char>(sjis[i]);
        if (b < 0x80) continue;
        if (IsLeadByte(b) && i + 1 < sjis.size()) {
            const char32_t c = t.decode2[b << 8 | static_cast<unsigned char>(sjis[i + 1])];
            if (c != 0) {
                // A pair landing in the raw range would be encoded back as one byte, so it counts
                // as undecodable.
                if (raw(c)) return false;
                ++i;
                continue;
            }
        }
        if (IsLeadByte(b) || raw(t.decode1[b])) return false;
    }
    return true;
}

int CharByteWidth(std::string_view utf8, size_t pos, size_t* len)
{
    auto b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x80) {
        *len = 1;
        return 1;
    }
    char32_t c = NextUtf8(utf8, pos, len);
    uint16_t code = c < 0x10000 ? GetTables().encode[c] : 0;
    // Unmappable characters and malformed bytes are one column wide, matching the single "?" they
    // become.
    return code > 0xFF ? 2 : 1;
}

}  // namespace cp932
