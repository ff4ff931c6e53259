/*
 * Reports left presses on a label through a callback and paints a colour swatch with a style
 * sheet.
 */
#include "platform/qt/ClickLabel.h"

#include "platform/qt/QtMessageService.h"

#include <QMouseEvent>

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && Clicked) Clicked();
}

void ColorSwatch::SetColor(long value)
{
    // Bits above the three colour bytes are dropped.
    color_ = value & 0xFFFFFF;
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid black; }")
                      .arg(ColorFromValue(color_).name()));
}
