#include "reports/qt/PaperFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

void Put16(QByteArray& b, quint32 v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

void Put32(QByteArray& b, quint32 v)
{
    Put16(b, v >> 16);
    Put16(b, v & 0xFFFF);
}

// Every character the face maps, with its glyph, in character order. One
// character at a time: a string would let Qt merge some of them.
std::vector<std::pair<char32_t, quint32>> CharacterMap(const QRawFont& raw)
{
    std::vector<std::pair<char32_t, quint32>> map;
    // Planes 0 to 2 hold every character a CJK face maps.
    for (char32_t c = 1; c < 0x30000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString one = QString::fromUcs4(&c, 1);
        quint32 glyph = 0;
        int glyphs = 1;
        if (raw.glyphIndexesForChars(one.constData(), int(one.size()), &glyph, &glyphs) && glyphs == 1 && glyph != 0)
            map.emplace_back(c, glyph);
    }
    return map;
}

// A cmap table of one format-12 subtable, for Unicode and for Windows UCS-4.
QByteArray CmapTable(const std::vector<std::pair<char32_t, quint32>>& map)
{
    std::vector<std::array<quint32, 3>> groups;  // first, last character, first glyph
    for (const auto& [c, g] : map) {
        if (!groups.empty()) {
            auto& last = groups.back();
            if (last[1] + 1 == c && last[2] + (c - last[0]) == g) {
                last[1] = c;
                continue;
            }
        }
        groups.push_back({quint32(c), quint32(c), g});
    }
    QByteArray table;
    Put16(table, 0);   // version
    Put16(table, 2);   // subtables
    Put16(table, 0);   // Unicode
    Put16(table, 4);   // full repertoire
    Put32(table, 20);  // offset of the one subtable
    Put16(table, 3);   // Windows
    Put16(table, 10);  // UCS-4
    Put32(table, 20);
    Put16(table, 12);
    Put16(table, 0);
    Put32(table, quint32(16 + 12 * groups.size()));
    Put32(table, 0);  // language
    Put32(table, quint32(groups.size()));
    for (const auto& g : groups)
        for (quint32 v : g) Put32(table, v);
    return table;
}

// A name table that gives the face its own family.
QByteArray NameTable(const QString& family)
{
    QString postscript = family;
    postscript.remove(QLatin1Char(' '));
    const std::pair<int, QString> names[] = {{1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postscript}};
    QByteArray table, strings;
    Put16(table, 0);
    Put16(table, quint32(std::size(names)));
    Put16(table, quint32(6 + 12 * std::size(names)));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar ch : text) Put16(utf16, ch.unicode());
        Put16(table, 3);       // Windows
        Put16(table, 1);       // Unicode BMP
        Put16(table, 0x409);   // English
        Put16(table, quint32(id));
        Put16(table, quint32(utf16.size()));
        Put16(table, quint32(strings.size()));
        strings += utf16;
    }
    return table + strings;
}

}  // namespace

bool IsLookAlike(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF)     // CJK radicals supplement, Kangxi radicals
           || c == 0x2027                   // hyphenation point, drawn as ・
           || (c >= 0xF900 && c <= 0xFAFF)  // CJK compatibility ideographs
           || (c >= 0x2F800 && c <= 0x2FA1F);
}

QByteArray FaceWithoutLookAlikes(const QRawFont& raw, const QString& family)
{
    const std::vector<std::pair<char32_t, quint32>> all = CharacterMap(raw);
    if (all.empty()) return {};
    // A look-alike keeps its place when no ordinary character has its glyph
    // (a compatibility ideograph of its own shape, as 﨑).
    std::set<quint32> ordinary;
    for (const auto& [c, g] : all)
        if (!IsLookAlike(c)) ordinary.insert(g);
    std::vector<std::pair<char32_t, quint32>> kept;
    for (const auto& entry : all)
        if (!IsLookAlike(entry.first) || !ordinary.count(entry.second)) kept.push_back(entry);

    static const char* const kTags[] = {"BASE", "CFF ", "CFF2", "GDEF", "GPOS", "GSUB", "OS/2", "VORG", "cmap",
                                        "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx", "kern", "loca",
                                        "maxp", "name", "post", "prep", "vhea", "vmtx"};
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char* t : kTags) {
        const QByteArray tag(t, 4);
        QByteArray data = tag == "cmap" ? CmapTable(kept) : tag == "name" ? NameTable(family) : raw.fontTable(t);
        if (!data.isEmpty()) tables.emplace_back(tag, std::move(data));
    }
    const bool cff = std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t.first == "CFF "; });
    const bool outlines =
        cff || std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t.first == "glyf"; });
    if (!outlines) return {};

    // The table directory, tables in tag order, each on a four-byte boundary.
    QByteArray file;
    const auto n = quint32(tables.size());
    quint32 power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    Put32(file, cff ? 0x4F54544F : 0x00010000);
    Put16(file, n);
    Put16(file, 16 * power);
    Put16(file, log2);
    Put16(file, 16 * n - 16 * power);
    quint32 offset = 12 + 16 * n;
    for (const auto& [tag, data] : tables) {
        file += tag;
        Put32(file, 0);  // checksums are not looked at by the font engines
        Put32(file, offset);
        Put32(file, quint32(data.size()));
        offset += (quint32(data.size()) + 3) & ~3u;
    }
    for (const auto& entry : tables) {
        file += entry.second;
        while (file.size() % 4) file.append('\0');
    }
    return file;
}

QFont PaperFont(const QFont& font)
{
    // One loaded face for each face the program draws with, for the process's
    // life; a page draws thousands of texts in a few fonts.
    static QHash<QString, QFont> known;
    const auto same = known.constFind(font.key());
    if (same != known.constEnd()) return *same;
    static QHash<QString, QString> loaded;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) {
        known.insert(font.key(), font);
        return font;
    }
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
    auto found = loaded.find(key);
    if (found == loaded.end()) {
        QString family;
        const QString name = QStringLiteral("Vrk Paper %1").arg(loaded.size() + 1);
        const int id = QFontDatabase::addApplicationFontFromData(FaceWithoutLookAlikes(raw, name));
        if (id >= 0) family = QFontDatabase::applicationFontFamilies(id).value(0);
        found = loaded.insert(key, family);
    }
    QFont paper = font;
    if (!found->isEmpty()) {
        paper.setFamilies({*found});
        paper.setStyleName(QString());
    }
    known.insert(font.key(), paper);
    return paper;
}
