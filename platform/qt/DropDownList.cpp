#include "platform/qt/DropDownList.h"

#include <QAbstractItemView>

void VrkDropDownList::showPopup()
{
    if (DropDown) DropDown();
    QComboBox::showPopup();
    if (currentIndex() < 0 && count() > 0) view()->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
}
