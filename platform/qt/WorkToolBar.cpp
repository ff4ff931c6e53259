/*
 * Builds the frame of a work window and returns plain pointers to its parts, which the widget tree
 * under the window owns and deletes. The window must not have a layout yet, as one is installed
 * here. No signals are connected, the plan list stays empty and the line gets no geometry, so
 * those are open when the function returns.
 */
#include "platform/qt/WorkToolBar.h"

#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogunits;

WorkToolBar BuildWorkToolBar(QWidget* window, int toolBarTwips)
{
    WorkToolBar t;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The menu stands in the main window's menu bar while the window is current.
    t.mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), window);
    t.mnuFile->setObjectName(QStringLiteral("mnuFile"));
    t.mnuFileClose = t.mnuFile->addAction(Q("閉じる(&C)"));
    t.mnuFileClose->setObjectName(QStringLiteral("mnuFileClose"));
    SetChildMenus(window, {t.mnuFile});

    t.client = new QWidget(window);
    t.client->setObjectName(QStringLiteral("client"));
    layout->addWidget(t.client);

    t.panel = new QFrame(t.client);
    t.panel->setObjectName(QStringLiteral("pnlToolBar"));
    // Twips become pixels separately across and down.
    t.panel->setGeometry(0, 0, Px(12000), Py(toolBarTwips));
    t.cmdClose = new QPushButton(Q("閉じる"), t.panel);
    t.cmdClose->setObjectName(QStringLiteral("cmdClose"));
    t.cmdClose->setGeometry(TwipsRect(120, 60, 735, 375));
    // Without focus, a click on the button does not first pull the focus out of a field being
    // edited.
    t.cmdClose->setFocusPolicy(Qt::NoFocus);
    t.cmbPlan = new QComboBox(t.panel);
    t.cmbPlan->setObjectName(QStringLiteral("cmbPlan"));
    t.cmbPlan->setGeometry(TwipsRect(9720, 120, 1095, 300));

    t.line = new QFrame(t.client);
    t.line->setObjectName(QStringLiteral("linToolBar"));
    t.line->setFrameShape(QFrame::HLine);
    t.line->setFrameShadow(QFrame::Sunken);
    return t;
}
