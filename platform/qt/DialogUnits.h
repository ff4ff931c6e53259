#pragma once
// Windows are laid out in twips (1/1440 inch) as designed; this is the one
// conversion to pixels and back, with one rounding rule (nearest, halves
// away from zero), and the program texts as Qt strings.
#include <QRect>
#include <QString>

#include <string>

class QFont;
class QWidget;

namespace dialogunits {

inline QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Twips per pixel across and down; 15 at 96 dots an inch.
struct TwipsScale {
    int X = 15;
    int Y = 15;

    int PxX(int twips) const;
    int PxY(int twips) const;
    int TwipsX(int pixels) const;
    int TwipsY(int pixels) const;
    // A rectangle given in twips, in pixels.
    QRect Rect(int left, int top, int width, int height) const;
};

// The scale of the screen the widget is on (the primary screen for none or
// before it is shown).
TwipsScale ScreenTwips(const QWidget* widget = nullptr);

// At the scale of the primary screen, which windows are laid out with.
int Px(int twips);  // across
int Py(int twips);  // down
int TwipsX(int pixels);
QRect TwipsRect(int left, int top, int width, int height);

// Sizes from the font, where a design size in twips is too small for the
// fonts here: the width a control needs to show the text whole in its own
// font (with the frame, margins and a combo box's arrow as its style draws
// them), and the height of a text line or grid row whose glyphs keep clear
// of the lines above and below.
int FitWidth(const QWidget* control, const QString& text);
int LineHeight(const QFont& font);

}  // namespace dialogunits
