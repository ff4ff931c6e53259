/*
 * Reads and updates single settings in an INI text file. Nothing is cached between calls: a lookup
 * loads the file again through ReadIni, finds its line by index with FindSection and FindKey, and
 * splits it with KeyOf. Both getters share LookUp, then shape its text into a cut string or a
 * clamped integer. The setter changes or inserts one line in the loaded IniText and hands the
 * whole of it to WriteWhole, so comments and unknown lines pass through as text.
 */
#include "platform/profile.h"

#include "base/FileIO.h"

#include <exception>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace {

const std::string_view kBom = "\xEF\xBB\xBF";

// The lines are held without their ends; bom and eol are what WriteWhole needs to put the mark and
// the line ends back.
struct IniText {
    bool bom = false;
    std::string eol = "\n";
    std::vector<std::string> lines;
};

std::string_view TrimBlanks(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z fold, so the bytes of a multi-byte UTF-8 character must match exactly.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool ReadIni(const std::string& fileName, IniText& ini)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    std::string_view rest = text;
    if (rest.substr(0, kBom.size()) == kBom) {
        ini.bom = true;
        rest.remove_prefix(kBom.size());
    }
    // The first line end decides the style of the whole file: for "a\r\nb\n" eol becomes "\r\n",
    // and WriteWhole then ends both lines that way.
    bool eolKnown = false;
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            if (!eolKnown) ini.eol = "\r\n";
        }
        if (nl != std::string_view::npos) eolKnown = true;
        ini.lines.emplace_back(line);
        // The last line had no line end. A text that does end in one empties rest instead, so no
        // extra blank line is stored.
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return true;
}

// The section name of a "[Name]" line.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    // Without a ']' close is npos and the rest of the line is the name, so "[Main" reads as Main.
    // Text after the first ']' is ignored.
    size_t close = t.find(']');
    return TrimBlanks(t.substr(0, close));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line)
{
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
    // The first '=' splits the line: "Path = a=b" gives the key Path and the value "a=b". Both
    // views point into the given line, so they hold only while it is unchanged.
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimBlanks(t.substr(0, eq)), TrimBlanks(t.substr(eq + 1))};
}

// Index of the first "[section]" line, or -1.
long FindSection(const IniText& ini, std::string_view section)
{
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        auto name = SectionOf(ini.lines[i]);
        if (name && SameName(*name, section)) return static_cast<long>(i);
    }
    return -1;
}

// Index of the key's line within the section starting at header, or -1;
// lastContent receives the last non-blank line of the section.
long FindKey(const IniText& ini, long header, std::string_view key, long* lastContent = nullptr)
{
    long last = header;
    for (size_t i = header + 1; i < ini.lines.size(); ++i) {
        if (SectionOf(ini.lines[i])) break;
        if (!TrimBlanks(ini.lines[i]).empty()) last = static_cast<long>(i);
        auto kl = KeyOf(ini.lines[i]);
        if (kl && SameName(kl->key, key)) return static_cast<long>(i);
    }
    // Set only when the key is absent, for an insertion after the section's last text and ahead of
    // the blank lines before the next section. A section without text gives header itself.
    if (lastContent) *lastContent = last;
    return -1;
}

std::optional<std::string> LookUp(std::string_view section, std::string_view key, const std::string& fileName)
{
    IniText ini;
    if (!ReadIni(fileName, ini)) return std::nullopt;
    long header = FindSection(ini, section);
    if (header < 0) return std::nullopt;
    long at = FindKey(ini, header, key);
    if (at < 0) return std::nullopt;
    std::string_view value = KeyOf(ini.lines[at])->value;
    // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
    // survive, since KeyOf trimmed only outside them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Cut to at most n bytes without leaving part of a UTF-8 character.
std::string CutUtf8(std::string_view s, size_t n)
{
    // Past this test s[n] is in range. The loop steps back while s[n] is a continuation byte, so
    // the cut falls before a whole character: "aé" has three bytes, and n = 2 steps back to 1 and
    // leaves "a".
    if (s.size() <= n) return std::string(s);
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool WriteWhole(const std::string& fileName, const IniText& ini)
{
    std::string text;
    if (ini.bom) text += kBom;
    for (const std::string& line : ini.lines) {
        text += line;
        // Each line gets an end, so a last line that had none gains one.
        text += ini.eol;
    }
    try {
        fileio::ReplaceFile(fileName, text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::string& fileName)
{
    // Zero must leave here: bufferSize - 1 below would wrap to the largest size_t and cut nothing.
    if (bufferSize == 0) return {};
    std::optional<std::string> found = LookUp(section, key, fileName);
    if (!found) {
        size_t e = defaultValue.find_last_not_of(" \t");
        found = std::string(e == std::string_view::npos ? std::string_view() : defaultValue.substr(0, e + 1));
    }
    return CutUtf8(*found, bufferSize - 1);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& fileName)
{
    std::optional<std::string> found = LookUp(section, key, fileName);
    if (!found || found->empty()) return defaultValue;
    std::string_view s = *found;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        // Stops before further digits could overflow v; the clamps below settle the result. With a
        // 32-bit int, 2147483648 itself passes, because with a minus sign it is the smallest int,
        // while 9999999999 stops here and becomes 2147483647.
        if (v > std::numeric_limits<int>::max() + 1LL) break;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& fileName)
{
    // A line break would let a value smuggle further keys into the file.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    std::string_view name = TrimBlanks(key);
    // Refuses names that could not be read back: KeyOf splits at the first '=' and skips lines
    // that start with '[', ';' or '#', and SectionOf ends a name at the first ']'.
    if (name.empty() || name.find('=') != std::string_view::npos || name.front() == '[' || name.front() == ';' ||
        name.front() == '#' || TrimBlanks(section).empty() || section.find(']') != std::string_view::npos) {
        return false;
    }

    IniText ini;
    ReadIni(fileName, ini);
    const std::string line = std::string(name) + "=" + std::string(value);
    long header = FindSection(ini, section);
    if (header < 0) {
        // A blank line parts the new section from the text before it, unless the file has no lines
        // or already ends in a blank one.
        if (!ini.lines.empty() && !TrimBlanks(ini.lines.back()).empty()) ini.lines.emplace_back();
        std::string title = "[";
        title.append(TrimBlanks(section));
        title += ']';
        ini.lines.push_back(title);
        ini.lines.push_back(line);
    } else {
        long lastContent = header;
        long at = FindKey(ini, header, name, &lastContent);
        if (at >= 0) {
            // The key keeps the spelling it has in the file. stored points into the line being
            // replaced, so the new text is built in full before the assignment.
            std::string_view stored = KeyOf(ini.lines[at])->key;
            std::string replaced = std::string(stored) + "=" + std::string(value);
            // An identical line needs no write. "Size = 5" set to 5 becomes "Size=5", which
            // differs and is written.
            if (replaced == ini.lines[at]) return true;
            ini.lines[at] = replaced;
        } else {
            ini.lines.insert(ini.lines.begin() + lastContent + 1, line);
        }
    }
    return WriteWhole(fileName, ini);
}
