#pragma once
// Labels that act on a click: a picture or swatch beside a button that does
// what the button does, and the bordered colour swatch of the settings
// dialogs.
#include <QLabel>

#include <functional>

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Called on a left-button press.
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A small bordered label whose background is a colour value (red in the low byte).
class ColorSwatch : public ClickLabel {
public:
    using ClickLabel::ClickLabel;
    void SetColor(long value);
    long Color() const { return color_; }

private:
    long color_ = 0;
};
