#pragma once
// The Windows faces the program names map to the Noto CJK faces installed here.
#include <QFont>

#include <string>

// Makes "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝" and "ＭＳ Ｐ明朝" resolve to
// Noto Sans Mono CJK JP, Noto Sans CJK JP and Noto Serif CJK JP. Call once after
// the QApplication exists.
void InstallFontSubstitutions();

// A font by its Windows face name, size in points, bold and italic.
QFont VrkFont(const std::string& faceName, double points, bool bold = false, bool italic = false);
