// The position dialog driven through its calling protocol.
#include "design/systems/frmSecchiFloorDlg.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Drives the position dialog the way its callers do. A floor table, a bit mask of permitted
// choices and a current position go in, and an accepted dialog gives back a new position with its
// display text. Two tests go through EditSecchiIchi with a handler that acts inside the modal
// call; the last builds the dialog directly to watch its floor list and OK button.
FloorTable SmallTable()
{
    return {{0, 0, 0}, {4, -1, -1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 5}};
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

TEST(SecchiFloorDlg, OkHandsBackTheChosenPositionAndItsText)
{
    QWidget owner;
    ShowWindow(&owner);
    SecchiPosition p{2, 1, 4};  // indoor on B1F
    std::string text = "unchanged";
    // The handler has to be queued before EditSecchiIchi, which does not return until the dialog
    // is closed.
    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmSecchiFloorDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("設置位置"));
        EXPECT_TRUE(dlg->optKubun[1]->isChecked());
        EXPECT_TRUE(dlg->optFloor[0]->isChecked());
        // The table row {3, 3, 5} spans several floors and gets no entry, while the row with -1
        // appears as B1F.
        EXPECT_EQ(Items(dlg->cmbFloor), QStringList({"RF", "B1F", "1F", "2F"}));
        EXPECT_EQ(dlg->cmbFloor->currentText(), "B1F");
        EXPECT_FALSE(dlg->optFloor[1]->isEnabled());

        // Outdoor drops the basement: the first entry replaces it.
        dlg->optKubun[0]->click();
        EXPECT_EQ(Items(dlg->cmbFloor), QStringList({"RF", "1F", "2F"}));
        EXPECT_EQ(dlg->cmbFloor->currentText(), "RF");
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand. Index 2 of RF, 1F, 2F is 2F, hence floor code 2 in the
        // expected {1, 1, 2}.
        dlg->cmbFloor->setCurrentIndex(2);
        emit dlg->cmbFloor->activated(2);
        ClickButton(dlg, "OK");
    });
    ASSERT_TRUE(EditSecchiIchi(&owner, SmallTable(), 1 | 2 | 4 | 8 | 16, p, text));
    EXPECT_EQ(p, (SecchiPosition{1, 1, 2}));
    EXPECT_EQ(text, "屋外 2F");
}

TEST(SecchiFloorDlg, CancelAndTheCloseBoxLeaveThePosition)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        SecchiPosition p{1, 1, 0};
        std::string text = "屋外 屋上";
        WhenModalShown([closeBox](QWidget* w) {
            auto* dlg = static_cast<frmSecchiFloorDlg*>(w);
            // Alters the dialog first, so that an edit leaking into p or text on either way out
            // would show.
            dlg->optFloor[1]->click();
            if (closeBox) CloseWindow(dlg);
            else ClickButton(dlg, QString::fromUtf8("ｷｬﾝｾﾙ"));
        });
        EXPECT_FALSE(EditSecchiIchi(nullptr, SmallTable(), 1 | 4 | 32, p, text));
        EXPECT_EQ(p, (SecchiPosition{1, 1, 0}));
        EXPECT_EQ(text, "屋外 屋上");
    }
}

TEST(SecchiFloorDlg, DroppingDownAnEmptyListDisablesOk)
{
    // Floors above ground allowed, but the building has only 3～5F.
    frmSecchiFloorDlg dlg({{0, 0, 0}, {1, 3, 5}}, nullptr);
    dlg.SetSecchiIchiBit(2 | 8);
    dlg.SetSecchiIchiID1(2);
    ShowWindow(&dlg);
    EXPECT_TRUE(dlg.optFloor[0]->isEnabled());
    EXPECT_EQ(dlg.cmbFloor->count(), 0);
    // An empty list alone leaves OK enabled; only dropping it down and closing it again turns OK
    // off.
    EXPECT_TRUE(dlg.cmdOK->isEnabled());
    dlg.cmbFloor->showPopup();
    dlg.cmbFloor->hidePopup();
    EXPECT_TRUE(dlg.optFloor[0]->isChecked());
    EXPECT_FALSE(dlg.cmdOK->isEnabled());
    // Qt ignores click() on a disabled button, so the dialog is neither accepted nor closed.
    dlg.cmdOK->click();
    EXPECT_FALSE(dlg.ReturnValue);
    EXPECT_TRUE(dlg.isVisible());
}
