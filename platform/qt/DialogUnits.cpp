/*
 * Converts between twips, 1440 to the inch, and pixels, and measures the room a text needs in a
 * control. ScreenTwips turns a screen's logical DPI into twips per pixel for each axis, and
 * TwipsScale divides or multiplies by them. The free functions ask for a fresh scale at each call.
 */
#include "platform/qt/DialogUnits.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace dialogunits {

namespace {

int Divide(int twips, int perPixel)
{
    // Rounds to the nearest pixel, halves away from zero: at 15 twips a pixel, 100 gives 7. A
    // scale of zero or less falls back to 15, the value for 96 DPI.
    return static_cast<int>(std::lround(static_cast<double>(twips) / (perPixel > 0 ? perPixel : 15)));
}

int Multiply(int pixels, int perPixel)
{
    return pixels * (perPixel > 0 ? perPixel : 15);
}

int PerPixel(double dotsPerInch)
{
    // Whole twips only: 144 DPI gives 10, and 110 DPI gives 13 for 13.09.
    return dotsPerInch > 0 ? static_cast<int>(std::lround(1440.0 / dotsPerInch)) : 15;
}

}  // namespace

int TwipsScale::PxX(int twips) const
{
    return Divide(twips, X);
}
int TwipsScale::PxY(int twips) const
{
    return Divide(twips, Y);
}
int TwipsScale::TwipsX(int pixels) const
{
    return Multiply(pixels, X);
}
int TwipsScale::TwipsY(int pixels) const
{
    return Multiply(pixels, Y);
}

QRect TwipsScale::Rect(int left, int top, int width, int height) const
{
    // Position and size are rounded separately, so the right edge can be a pixel off its own
    // rounding: at 15, left 7 and width 7 both give 0, though 14 gives 1.
    return QRect(PxX(left), PxY(top), PxX(width), PxY(height));
}

TwipsScale ScreenTwips(const QWidget* widget)
{
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {PerPixel(screen->logicalDotsPerInchX()), PerPixel(screen->logicalDotsPerInchY())};
}

int Px(int twips)
{
    return ScreenTwips().PxX(twips);
}
int Py(int twips)
{
    return ScreenTwips().PxY(twips);
}
int TwipsX(int pixels)
{
    return ScreenTwips().TwipsX(pixels);
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return ScreenTwips().Rect(left, top, width, height);
}

int FitWidth(const QWidget* control, const QString& text)
{
    const QFontMetrics fm(control->font());
    const int advance = fm.horizontalAdvance(text);
    QStyle* style = control->style();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.currentText = text;
        opt.frame = combo->hasFrame();
        // The style adds its frame and arrow around the text size, so the width follows the style
        // in use.
        return style->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(advance, fm.height()), combo).width();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        const QMargins m = edit->textMargins();
        // The box's own text margin (2 a side) and room for the caret.
        const int inner = advance + m.left() + m.right() + 2 * 2 + 1;
        return style->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, fm.height()), edit).width();
    }
    // For other controls only a default frame on each side is added.
    return advance + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
}

int LineHeight(const QFont& font)
{
    // The line spacing and a pixel of air a side.
    return QFontMetrics(font).lineSpacing() + 2;
}

}  // namespace dialogunits
