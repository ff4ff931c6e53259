/*
 * Lists classes with a check box each and returns the ticked ones. The caller fills it with
 * SetEntries, runs it, tests ReturnValue and only then asks Ticked. Rows and entries_ share one
 * order, which is how a ticked row is turned back into its entry. The controls have no layout
 * object; resizeEvent places the buttons and gives the list the rest.
 */
#include "master/equipment/frmMasterHideOptBuzaiBunruiAdd.h"

#include "platform/qt/DialogUnits.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

namespace vrkm {

using dialogunits::Q;

namespace {

constexpr int kMargin = 120;  // twips
constexpr int kListLeft = 120;
constexpr int kListTop = 360;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
constexpr int kDesignWidth = 5400;
constexpr int kDesignHeight = 5400;

}  // namespace

frmMasterHideOptBuzaiBunruiAdd::frmMasterHideOptBuzaiBunruiAdd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMasterHideOptBuzaiBunruiAdd"));
    setWindowTitle(Q("部材分類の追加"));
    setSizeGripEnabled(true);

    auto* label = new QLabel(Q("部材分類(&B):"), this);
    label->setGeometry(dialogunits::TwipsRect(kListLeft, kMargin, 3000, 240));
    lstBuzaiBunrui = new QListWidget(this);
    lstBuzaiBunrui->setObjectName(QStringLiteral("lstBuzaiBunrui"));
    lstBuzaiBunrui->setFont(QFont(Q("ＭＳ ゴシック"), 9));
    // The buddy makes the label's Alt+B move the focus to the list.
    label->setBuddy(lstBuzaiBunrui);

    cmdOK = new QPushButton(Q("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ReturnValue = true;
        accept();
    });
    // Cancel, Esc and the close box all leave without a choice.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Hooked to the rejected signal, so one handler serves all the ways of cancelling.
    connect(this, &QDialog::rejected, this, [this] { ReturnValue = false; });

    // Never smaller than designed, never wider.
    design_ = dialogunits::TwipsRect(0, 0, kDesignWidth, kDesignHeight).size();
    resize(design_);
    setMinimumSize(design_);
    setMaximumWidth(design_.width());
}

void frmMasterHideOptBuzaiBunruiAdd::SetEntries(const std::vector<BunruiEntry>& entries)
{
    // Kept because Ticked hands back whole entries, found by row number. The list must therefore
    // not be sorted or changed apart from entries_.
    entries_ = entries;
    lstBuzaiBunrui->clear();
    for (const BunruiEntry& e : entries_) {
        auto* item = new QListWidgetItem(Q(e.text), lstBuzaiBunrui);
        item->setData(Qt::UserRole, e.value);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

std::vector<BunruiEntry> frmMasterHideOptBuzaiBunruiAdd::Ticked() const
{
    std::vector<BunruiEntry> ticked;
    // Stops at the shorter of the two. Ticks on rows 0 and 2 return entries_[0] and entries_[2].
    for (int i = 0; i < lstBuzaiBunrui->count() && i < int(entries_.size()); ++i)
        if (lstBuzaiBunrui->item(i)->checkState() == Qt::Checked) ticked.push_back(entries_[size_t(i)]);
    return ticked;
}

void frmMasterHideOptBuzaiBunruiAdd::showEvent(QShowEvent* event)
{
    // Reset at each showing, so an OK from an earlier run of the same dialog does not count for
    // the next.
    ReturnValue = false;
    QDialog::showEvent(event);
}

void frmMasterHideOptBuzaiBunruiAdd::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int margin = dialogunits::Px(kMargin);
    const int bw = dialogunits::Px(kButtonWidth), bh = dialogunits::Py(kButtonHeight);
    const int buttonTop = height() - dialogunits::Py(kMargin) - bh;
    cmdCancel->setGeometry(width() - margin - bw, buttonTop, bw, bh);
    // Placed from the right edge. At the design width of 5400 twips, Cancel starts at 5400 - 120 -
    // 1095 = 4185 and OK at 5400 - 240 - 2190 = 2970, which leaves a gap of 120 between them.
    cmdOK->setGeometry(width() - 2 * margin - 2 * bw, buttonTop, bw, bh);
    const int left = dialogunits::Px(kListLeft), top = dialogunits::Py(kListTop);
    const int listWidth = width() - 2 * left;
    const int listHeight = buttonTop - dialogunits::Py(kMargin) - top;
    // The list fills the space above the buttons, 5400 - 120 - 375 - 120 - 360 = 4425 twips at the
    // design height. With no room left it keeps its last geometry.
    if (listWidth > 0 && listHeight > 0) lstBuzaiBunrui->setGeometry(left, top, listWidth, listHeight);
}

}  // namespace vrkm
