/*
 * Turns four Windows Japanese faces into Noto CJK faces from one table, used twice: registered
 * with Qt for lookups by name, and applied directly as VrkFont builds a font.
 */
#include "platform/qt/VrkFonts.h"

namespace {

struct Substitution {
    const char* windowsFace;
    const char* face;
};

const Substitution kFaces[] = {
    {"ＭＳ ゴシック", "Noto Sans Mono CJK JP"},
    {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"},
    {"ＭＳ 明朝", "Noto Serif CJK JP"},
    {"ＭＳ Ｐ明朝", "Noto Serif CJK JP"},
};

}  // namespace

void InstallFontSubstitutions()
{
    for (const Substitution& s : kFaces) {
        QFont::insertSubstitution(QString::fromUtf8(s.windowsFace), QString::fromUtf8(s.face));
        // Vertical-writing faces carry "@" in front of the name.
        QFont::insertSubstitution(QStringLiteral("@") + QString::fromUtf8(s.windowsFace), QString::fromUtf8(s.face));
    }
}

QFont VrkFont(const std::string& faceName, double points, bool bold, bool italic)
{
    QString family = QString::fromStdString(faceName);
    // After a match the family is a Noto name, which equals no entry in the table, so the
    // remaining turns change nothing.
    for (const Substitution& s : kFaces)
        if (family == QString::fromUtf8(s.windowsFace) || family == QStringLiteral("@") + QString::fromUtf8(s.windowsFace))
            family = QString::fromUtf8(s.face);
    QFont font(family);
    // Zero or negative points leave Qt's default size.
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
