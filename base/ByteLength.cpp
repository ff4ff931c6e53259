/*
 * Measures, cuts and patches text by columns, a column being one byte of its CP932 form, while the
 * strings passed around stay UTF-8. LeftB, RightB, MidB and MidBReplace convert to CP932, slice
 * there and convert back, so a slice may halve a double-byte character. CutByteLength and
 * PadByteLength walk the UTF-8 character by character and keep characters whole.
 */
#include "base/ByteLength.h"

#include "base/VrkError.h"
#include "base/cp932.h"

#include <algorithm>

namespace {

void RequireNonNegative(long n)
{
    if (n < 0) throw VrkError(RuntimeError::InvalidArgument);
}

}  // namespace

long GetByteLength(std::string_view text)
{
    long n = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len;
        n += cp932::CharByteWidth(text, i, &len);
        i += len;
    }
    return n;
}

std::string LeftB(std::string_view text, long n)
{
    RequireNonNegative(n);
    std::string s = cp932::ToSjis(text);
    // Handing back the original, not the converted copy, keeps characters that ToSjis would have
    // turned into "?".
    if (static_cast<long>(s.size()) <= n) return std::string(text);
    return cp932::FromSjis(std::string_view(s).substr(0, n));
}

std::string RightB(std::string_view text, long n)
{
    RequireNonNegative(n);
    std::string s = cp932::ToSjis(text);
    if (static_cast<long>(s.size()) <= n) return std::string(text);
    return cp932::FromSjis(std::string_view(s).substr(s.size() - n));
}

std::string MidB(std::string_view text, long start, long length)
{
    if (start < 1) throw VrkError(RuntimeError::InvalidArgument);
    std::string s = cp932::ToSjis(text);
    if (start > static_cast<long>(s.size())) return {};
    size_t count = length < 0 ? std::string::npos : static_cast<size_t>(length);
    return cp932::FromSjis(std::string_view(s).substr(start - 1, count));
}

std::string CutByteLength(std::string_view text, long n)
{
    RequireNonNegative(n);
    long bytes = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t len;
        int w = cp932::CharByteWidth(text, i, &len);
        if (bytes + w > n) break;
        bytes += w;
        i += len;
    }
    if (i == text.size()) return std::string(text);
    std::string out(text.substr(0, i));
    // One column is left over only when a two-byte character straddles the limit: two such
    // characters cut to n = 3 give the first one and a space.
    if (bytes == n - 1) out += ' ';
    return out;
}

std::string PadByteLength(std::string_view text, long n)
{
    std::string out = CutByteLength(text, n);
    long len = GetByteLength(out);
    if (len < n) out.append(n - len, ' ');
    return out;
}

void MidBReplace(std::string& text, long position, std::string_view replacement)
{
    std::string s = cp932::ToSjis(text);
    if (position < 1 || position > static_cast<long>(s.size())) throw VrkError(RuntimeError::InvalidArgument);
    std::string r = cp932::ToSjis(replacement);
    // The replacement stops at the end of the text, so the byte length stays: 5 bytes, position 4
    // and a 3-byte replacement overwrite only 2.
    size_t n = std::min(r.size(), s.size() - position + 1);
    s.replace(position - 1, n, r, 0, n);
    text = cp932::FromSjis(s);
}

std::string RTrim(std::string_view text)
{
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Trim(std::string_view text)
{
    size_t begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : RTrim(text.substr(begin));
}
