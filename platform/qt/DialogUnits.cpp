#include "platform/qt/DialogUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace dialogunits {

namespace {

int Divide(int twips, int perPixel)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / (perPixel > 0 ? perPixel : 15)));
}

int Multiply(int pixels, int perPixel)
{
    return pixels * (perPixel > 0 ? perPixel : 15);
}

int PerPixel(double dotsPerInch)
{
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

}  // namespace dialogunits
