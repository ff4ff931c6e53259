/*
 * Shows a tree of classes on the left and, for the class clicked, its kinds in a combo box on the
 * right. Load builds the tree from a flat node list, linking nodes by key, and stores each node's
 * tag in its item. A click passes that tag to LoadBuzaiNameList, which makes its own read of the
 * working copy.
 */
#include "master/equipment/frmMasterHideOptBuzaiBunrui.h"

#include "master/equipment/BuzaiBunruiTree.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QResizeEvent>
#include <QTreeWidget>

namespace vrkm {

using dialogunits::Q;

namespace {

constexpr int kLeft = 120;  // twips
constexpr int kLabelTop = 120;
constexpr int kTreeTop = 360;
constexpr int kTreeWidth = 5400;
// 120 + 5400 + 240 = 5760 twips: the right-hand controls start one gap after the tree.
constexpr int kRightLeft = kLeft + kTreeWidth + 240;
constexpr int kRole = Qt::UserRole;

}  // namespace

frmMasterHideOptBuzaiBunrui::frmMasterHideOptBuzaiBunrui(QWidget* parent) : MasterEditor(Q("Form1"), parent)
{
    setObjectName(QStringLiteral("frmMasterHideOptBuzaiBunrui"));
    SetChildMenus(this, {});  // this window has no menu

    QWidget* body = Body();
    auto* treeLabel = new QLabel(Q("部材分類:"), body);
    treeLabel->setGeometry(dialogunits::TwipsRect(kLeft, kLabelTop, 2000, 240));
    tvwBuzaiBunrui = new QTreeWidget(body);
    tvwBuzaiBunrui->setObjectName(QStringLiteral("tvwBuzaiBunrui"));
    tvwBuzaiBunrui->setHeaderHidden(true);
    tvwBuzaiBunrui->setColumnCount(1);
    connect(tvwBuzaiBunrui, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The root item carries no data, so a click on it passes an empty text.
        if (item) LoadBuzaiNameList(item->data(0, kRole).toString().toStdString());
    });

    auto* nameLabel = new QLabel(Q("部材名称:"), body);
    nameLabel->setGeometry(dialogunits::TwipsRect(kRightLeft, kLabelTop, 2000, 240));
    cmbBuzaiName = new QComboBox(body);
    cmbBuzaiName->setObjectName(QStringLiteral("cmbBuzaiName"));
    cmbBuzaiName->setGeometry(dialogunits::TwipsRect(kRightLeft, kTreeTop, 4800, 300));
    cmbBuzaiName->setMaxVisibleItems(20);
    cmbBuzaiName->setEnabled(false);
    auto* fram = new QGroupBox(Q("部材プロパティ"), body);
    fram->setObjectName(QStringLiteral("fram"));
    fram->setGeometry(dialogunits::TwipsRect(kRightLeft, kTreeTop + 480, 4800, 3600));
    LayoutBody();
}

void frmMasterHideOptBuzaiBunrui::LayoutBody()
{
    const int top = dialogunits::Py(kTreeTop);
    // Down to a bottom margin as wide as the left one.
    const int height = Body()->height() - top - dialogunits::Py(kLeft);
    // The height is what remains of the body, but never under 1500 twips, so a very low window
    // cuts the tree off and does not collapse it.
    tvwBuzaiBunrui->setGeometry(dialogunits::Px(kLeft), top, dialogunits::Px(kTreeWidth),
                                std::max(height, dialogunits::Py(1500)));
}

void frmMasterHideOptBuzaiBunrui::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    LayoutBody();
}

void frmMasterHideOptBuzaiBunrui::Load(dao::Database& copy)
{
    // Read before the tree is cleared, so if the read throws, the old tree is still there.
    const std::vector<BunruiTreeNode> nodes = LoadBuzaiBunruiTree(copy);
    tvwBuzaiBunrui->clear();
    auto* root = new QTreeWidgetItem(QStringList{Q(kBunruiRootText)});
    tvwBuzaiBunrui->addTopLevelItem(root);
    QHash<QString, QTreeWidgetItem*> byKey{{Q(kBunruiRootKey), root}};
    for (const BunruiTreeNode& node : nodes) {
        // A parent is found only if it was inserted earlier, so the node list must name parents
        // before their children. A node whose parent key is not known yet is hung under the root
        // and not lost.
        QTreeWidgetItem* parent = byKey.value(Q(node.parentKey), root);
        auto* item = new QTreeWidgetItem(parent, QStringList{Q(node.text)});
        item->setData(0, kRole, Q(node.tag));
        if (!byKey.contains(Q(node.key))) byKey.insert(Q(node.key), item);  // a repeated path: the first is the parent
    }
    root->setExpanded(true);
    // Only sets the current item; the name list is loaded by itemClicked, which this does not
    // emit.
    tvwBuzaiBunrui->setCurrentItem(root);
}

void frmMasterHideOptBuzaiBunrui::LoadBuzaiNameList(const std::string& ids)
{
    cmbBuzaiName->clear();
    std::vector<BuzaiNameEntry> entries;
    // The qualifier is needed: inside the class the plain name would find this method and not the
    // free function. If the read fails, entries stays empty and the combo is left cleared and
    // disabled.
    RunOnCopy(true, "の読込", [&](dao::Database& copy) { entries = vrkm::LoadBuzaiNameList(copy, ids); });
    for (const BuzaiNameEntry& e : entries) cmbBuzaiName->addItem(Q(e.text), e.id);
    cmbBuzaiName->setEnabled(!entries.empty());
    if (!entries.empty()) cmbBuzaiName->setCurrentIndex(0);
}

}  // namespace vrkm
