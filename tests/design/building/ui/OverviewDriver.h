#pragma once
// Driving the building overview window in tests.
#include "design/building/frmFloorDlg.h"
#include "design/building/frmSelHekitaiDlg.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <array>
#include <string>

inline std::string Text(const QString& s)
{
    return s.toStdString();
}

// Drives the building overview as the engineer does: dialogs answered as
// they open, cells typed over, lists picked from.
class OverviewDriver {
public:
    // The offscreen platform has no window manager to give the window back
    // its activation after a dialog or a drop-down list closed.
    void Activate()
    {
        ProcessEvents();
        QWidget* top = w->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        ProcessEvents();
    }
    void HidePopup(QComboBox* combo)
    {
        combo->hidePopup();
        Activate();
    }
    vaSpread* Floor() const { return w->ssUnionFloor; }
    vaSpread* Walls() const { return w->ssHekitai; }

    // The building's storeys above and below ground, typed before its floor
    // rows: a row past them is refused.
    void Storeys(const QString& above, const QString& below = {})
    {
        w->txtKaisuu[0]->setText(above);
        w->txtKaisuu[1]->setText(below);
    }
    // The floor-range dialog on a row, answered with the two storeys typed in.
    void EnterRange(int row, const QString& first, const QString& last)
    {
        WhenModalShown([first, last](QWidget* shown) {
            auto* dlg = qobject_cast<frmFloorDlg*>(shown);
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < 2; ++i) {
                dlg->txtFloor[i]->setFocus();
                dlg->txtFloor[i]->selectAll();
                TypeInto(dlg->txtFloor[i], i == 0 ? first : last);
            }
            dlg->cmdOk->click();
            // A range refused leaves the dialog open: the test goes on, its word unscripted.
            if (dlg->isVisible()) dlg->cmdCancel->click();
        });
        DoubleClickCell(Floor(), colFloor, row);
        Activate();
    }
    // The picker opened by a double click, answered with a type (or Cancel for -1).
    static void AnswerPicker(int id, std::string* title = nullptr, QStringList* symbols = nullptr)
    {
        WhenModalShown([id, title, symbols](QWidget* shown) {
            auto* dlg = qobject_cast<frmSelHekitaiDlg*>(shown);
            ASSERT_NE(dlg, nullptr);
            if (title) *title = Text(dlg->windowTitle());
            if (symbols)
                for (int i = 0; i < dlg->lvwHekitai->topLevelItemCount(); ++i)
                    *symbols << dlg->lvwHekitai->topLevelItem(i)->text(1);
            if (id < 0) {
                ClickButton(dlg, QString::fromUtf8("ｷｬﾝｾﾙ"));
                return;
            }
            dlg->SetID(static_cast<int16_t>(id));
            ClickButton(dlg, QStringLiteral("OK"));
        });
    }
    void Pick(vaSpread* grid, int col, int row)
    {
        DoubleClickCell(grid, col, row);
        Activate();
    }
    void PickByEnter(vaSpread* grid)
    {
        PressKey(grid, Qt::Key_Return);
        Activate();
    }
    void PickHoliday(int row, int index)
    {
        PickComboEntry(Floor(), colKyuujitu, row, index);
        Activate();
    }
    // Types over the cell's text (typing alone adds to it) and presses Enter.
    void TypeCell(vaSpread* grid, int col, int row, const QString& text)
    {
        ClickCell(grid, col, row);
        grid->SetEditMode(true);
        for (QLineEdit* editor : grid->findChildren<QLineEdit*>())
            if (editor->isVisible()) editor->selectAll();
        TypeInto(grid, text);
        PressKey(grid, Qt::Key_Return);
    }
    // A row ready for the completeness check: range, heights, holiday, outer wall.
    void FillFloor(int row, const QString& first, const QString& last)
    {
        EnterRange(row, first, last);
        TypeCell(Floor(), colKaidaka, row, "3.8");
        TypeCell(Floor(), colTenjouDaka, row, "2.7");
        PickHoliday(row, 0);
        AnswerPicker(2);
        Pick(Floor(), colGaihekiKigou, row);
    }
    void FillBuilding()
    {
        w->cmbKisyouChiku->setCurrentIndex(2);
        w->cmbTatemonoYouto->setCurrentIndex(0);
        w->cmbTatemonoKouzou->setCurrentIndex(0);
        w->txtNobeMenseki->setText("1,200");
        for (int row = 1; row <= kHekitaiRows; ++row) {
            AnswerPicker(1);
            Pick(Walls(), 1, row);
        }
    }
    std::array<std::string, 4> Captions() const
    {
        return {Text(w->pnlTitle[11]->text()), Text(w->pnlTitle[12]->text()), Text(w->pnlTitle[13]->text()),
                Text(w->pnlTitle[14]->text())};
    }

    frmTatemonoGaiyou* w = nullptr;
};

