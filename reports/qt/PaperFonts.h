#pragma once
// Fonts for text that goes onto paper or into a PDF. A PDF's text is read
// back through a map from glyph to character that Qt builds from the font's
// character map, taking the lowest character of a glyph: in the CJK faces 月
// shares its glyph with the Kangxi radical ⽉ (U+2F49) and ・ with ‧
// (U+2027), so a PDF could not be searched for 月 or 工事. The paper font is
// the same face, loaded once more with a character map that leaves out those
// look-alikes whose glyph an ordinary character already has.
#include <QByteArray>
#include <QFont>

class QRawFont;

// The font to draw `font` with on paper: the same face, size and style.
QFont PaperFont(const QFont& font);

// The face of `raw` as an OpenType file under the family name `family`, its
// character map without the look-alikes; empty when the face gives no tables.
QByteArray FaceWithoutLookAlikes(const QRawFont& raw, const QString& family);

// Radicals, compatibility ideographs and the hyphenation point, which a CJK
// face draws with the glyph of an ordinary character.
bool IsLookAlike(char32_t c);
