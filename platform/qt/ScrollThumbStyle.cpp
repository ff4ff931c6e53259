/*
 * Paints a scroll bar in two passes: the base style draws it without the thumb, then a raised
 * darker block goes where that style places the thumb. The bars given to UseReadableScrollThumb
 * share one style object.
 */
#include "platform/qt/ScrollThumbStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

namespace {

class ScrollThumbStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider))
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The arrows and the groove as the toolkit draws them, then the thumb.
        QStyleOptionSlider rest = *bar;
        rest.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
        const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        // A disabled bar, or one with nothing to scroll, shows no thumb.
        if (thumb.isEmpty() || !(bar->state & State_Enabled) || bar->minimum == bar->maximum) return;
        const bool pressed = bar->activeSubControls & SC_ScrollBarSlider && bar->state & State_Sunken;
        const QColor face = bar->palette.color(QPalette::Button).darker(pressed ? 140 : 125);
        painter->save();
        qDrawShadePanel(painter, thumb, bar->palette, false, 1, nullptr);
        // Inset by one pixel so that the raised edge stays visible.
        painter->fillRect(thumb.adjusted(1, 1, -1, -1), face);
        painter->restore();
    }
};

ScrollThumbStyle* Style()
{
    // One for the program, gone with the application.
    static QPointer<ScrollThumbStyle> style;
    if (!style) {
        style = new ScrollThumbStyle;
        // A widget does not own the style set on it, so the application does. When it deletes the
        // style, the QPointer turns null and a later call would make a new one.
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void UseReadableScrollThumb(QScrollBar* bar)
{
    if (bar) bar->setStyle(Style());
}
