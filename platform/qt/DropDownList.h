#pragma once
// A drop-down list that reports when it drops its list down. Dropping the
// list down chooses nothing: with no entry chosen (a stored value the list
// lacks) the first entry is only highlighted, and the list closed without a
// choice (Escape, a click elsewhere) leaves the box as it was.
#include <QComboBox>

#include <functional>

class VrkDropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> DropDown;
    void showPopup() override;
};
