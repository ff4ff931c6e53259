/*
 * Runs the window that edits the air-conditioning systems, one grid column per plan, with caption
 * panels beside the grid. The constructor builds the widgets, loads the model and paints the
 * columns from it. Grid events hand each change to the model and then redraw the whole column from
 * it, so the model holds the data and the grid only shows it. Closing the window and opening the
 * diagram both detect changes first and save afterwards. The flag unloaded_ lets a close pass
 * without check or save, after a failed load as well as after a finished save.
 */
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/KeitouSync.h"

#include "base/VrkError.h"
#include "core/modUtilities.h"
#include "core/modUtilitiesSettings.h"
#include "design/systems/SystemGridQt.h"
#include "design/systems/frmSystemZu.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using M = KuuchouHoushikiModel;

constexpr const char* kCaption = "空調システム";
constexpr int kToolBarTwips = 495;
// Caption columns left of the grid, in twips: block label, group, item.
constexpr int kBlockTwips = 300, kGroupTwips = 1650, kItemTwips = 1200, kPlanTwips = 3000, kRowTwips = 300;


// A caption panel: its text, the rows it spans and the caption columns it covers.
struct TitleSpec {
    const char* Text;
    // Both ends of the row and column spans are inclusive, so a panel of one row has the same
    // number twice.
    int FirstRow, LastRow;
    int FirstCol, LastCol;  // 0 block label, 1 group, 2 item
};

std::vector<TitleSpec> Titles()
{
    // The rows of the two block labels are written out as numbers, while the panels below follow
    // kSubOffset; a change to the row layout has to be made in both.
    std::vector<TitleSpec> t = {{"メ\nイ\nン\nシ\nス\nテ\nム", 1, 9, 0, 0}, {"サ\nブ\nシ\nス\nテ\nム", 10, 18, 0, 0}};
    // The same twelve panels are made for the main and the sub block. With offset 0 the 空調機 group
    // spans rows 2 to 5 in the group column, and its four items take one row each in the item
    // column.
    for (int o : {0, M::kSubOffset}) {
        t.push_back({" 熱源システム名称", o + 1, o + 1, 1, 2});
        t.push_back({" 空調機", o + 2, o + 5, 1, 1});
        t.push_back({"種類", o + 2, o + 2, 2, 2});
        t.push_back({"設置場所", o + 3, o + 3, 2, 2});
        t.push_back({"ダクト方式", o + 4, o + 4, 2, 2});
        t.push_back({"ＶＡＶ制御", o + 5, o + 5, 2, 2});
        t.push_back({" 分散型空調機", o + 6, o + 7, 1, 1});
        t.push_back({"種類", o + 6, o + 6, 2, 2});
        t.push_back({"取付型式", o + 7, o + 7, 2, 2});
        t.push_back({" 外調機", o + 8, o + 9, 1, 1});
        t.push_back({"有無", o + 8, o + 8, 2, 2});
        t.push_back({"設置場所", o + 9, o + 9, 2, 2});
    }
    // The humidifier rows stand outside both blocks, so their caption covers the block label and
    // group columns together.
    t.push_back({"加湿器", M::kHumidifierRow, M::kHumidifierSourceRow, 0, 1});
    t.push_back({"方式", M::kHumidifierRow, M::kHumidifierRow, 2, 2});
    t.push_back({"加湿熱源", M::kHumidifierSourceRow, M::kHumidifierSourceRow, 2, 2});
    return t;
}

}  // namespace

frmKuuchouHoushikiSettei::frmKuuchouHoushikiSettei(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmKuuchouHoushikiSettei"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    // The widgets must exist before the load, because even a failed load leaves a window that is
    // shown and then closed.
    BuildWindow();
    resize(Px(11880), Py(8265));
    try {
        model_.LoadPlans();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        // With this set, showEvent passes the failure on to StartWorkWindow and closeEvent accepts
        // without saving, so a model that was not loaded is never written from here.
        unloaded_ = true;
        return;
    }
    vaSpread* g = ssKuuchouHoushiki;
    // Redrawing is off while all columns are filled, so the grid is painted once at the end and
    // not cell by cell.
    g->SetReDraw(false);
    for (int p = 1; p <= M::kPlans; ++p) ShowColumn(p);
    g->SetReDraw(true);
    // Load errors do not stop the window: each gets its own message, and the grid stays usable.
    // The stored notices are joined into a single message, one per line.
    for (const std::string& e : model_.LoadErrors()) MsgBox(e, vb::vbCritical, kCaption);
    if (!model_.StoredNotices().empty()) {
        std::string text;
        for (const std::string& n : model_.StoredNotices()) text += (text.empty() ? "" : "\r\n") + n;
        MsgBox(text, vb::vbExclamation, kCaption);
    }
    if (auto cell = model_.FirstActiveCell()) g->SetActiveCell(cell->first, cell->second);
    // Called directly so that the diagram commands match the active column from the start, whether
    // or not a cell was activated above.
    UpdateSystemZuMenu(g->ActiveCol());
}

frmKuuchouHoushikiSettei::~frmKuuchouHoushikiSettei() = default;

void frmKuuchouHoushikiSettei::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The menus stand in the main window's menu bar while this window is current.
    mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileSystemZu = mnuFile->addAction(Q("システム図(&S)..."));
    mnuFileSystemZu->setObjectName(QStringLiteral("mnuFileSystemZu"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSen"));
    mnuFileClose = mnuFile->addAction(Q("閉じる(&C)"));
    mnuFileClose->setObjectName(QStringLiteral("mnuFileClose"));
    SetChildMenus(this, {mnuFile});

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    layout->addWidget(client_);

    pnlToolBar_ = new QFrame(client_);
    pnlToolBar_->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar_->setGeometry(0, 0, Px(11880), Py(kToolBarTwips));
    cmdClose = new QPushButton(Q("閉じる"), pnlToolBar_);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(120, 60, 735, 375));
    cmdSystemZu = new QPushButton(Q("ｼｽﾃﾑ図..."), pnlToolBar_);
    cmdSystemZu->setObjectName(QStringLiteral("cmdSystemZu"));
    cmdSystemZu->setGeometry(TwipsRect(960, 60, 1095, 375));
    // Without focus of their own, the buttons leave it in the grid when clicked, and the active
    // column still tells which plan is meant.
    for (QPushButton* b : {cmdClose, cmdSystemZu}) b->setFocusPolicy(Qt::NoFocus);
    linToolBar_ = new QFrame(client_);
    linToolBar_->setObjectName(QStringLiteral("linToolBar"));
    linToolBar_->setFrameShape(QFrame::HLine);
    linToolBar_->setFrameShadow(QFrame::Sunken);
    linToolBar_->setGeometry(0, Py(kToolBarTwips), Px(11880), 2);

    // The grid comes first: BuildTitles ends in PlaceTitles, which reads the grid's cell
    // rectangles.
    BuildGrid(client_);
    BuildTitles(client_);

    connect(mnuFileClose, &QAction::triggered, this, &frmKuuchouHoushikiSettei::CloseWindow);
    connect(cmdClose, &QPushButton::clicked, this, &frmKuuchouHoushikiSettei::CloseWindow);
    connect(mnuFileSystemZu, &QAction::triggered, this, &frmKuuchouHoushikiSettei::mnuFileSystemZu_Click);
    connect(cmdSystemZu, &QPushButton::clicked, this, &frmKuuchouHoushikiSettei::mnuFileSystemZu_Click);
}

void frmKuuchouHoushikiSettei::BuildGrid(QWidget* client)
{
    ssKuuchouHoushiki = new vaSpread(client);
    vaSpread* g = ssKuuchouHoushiki;
    g->setObjectName(QStringLiteral("ssKuuchouHoushiki"));
    g->SetMaxCols(M::kPlans);
    g->SetMaxRows(M::kRows);
    g->SetColWidth(0, 0);
    // The grid's own row header is hidden because the caption panels to its left take over that
    // role. Row 0 stays and carries the plan names.
    g->SetColHidden(0, true);
    g->SetRowHeight(0, kRowTwips);
    g->SetRowHeight(-1, kRowTwips);
    const char* plans[] = {"プラン１", "プラン２", "プラン３"};
    for (int p = 1; p <= M::kPlans; ++p) {
        g->SetColWidth(p, kPlanTwips);
        g->SetText(p, 0, plans[p - 1]);
    }
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetSelectBlockOptions(0);
    g->SetEditEnterAction(spread::EnterNone);
    // No scroll bars are needed, since the grid sizes itself to show all its rows. The caption
    // panels are placed by those rows and would have to move with any scrolling.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The left edge is the sum of the margin and the three caption columns, 60 + 300 + 1650 + 1200
    // = 3210 twips, the same value as the last entry of colLeft in PlaceTitles.
    g->move(Px(60 + kBlockTwips + kGroupTwips + kItemTwips), Py(kToolBarTwips + 120));
    g->SetAutoSize(true);
    g->SetVisibleRows(M::kRows);

    connect(g, &vaSpread::Change, this, &frmKuuchouHoushikiSettei::GridChange);
    connect(g, &vaSpread::LeaveCell, this, &frmKuuchouHoushikiSettei::GridLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmKuuchouHoushikiSettei::GridKeyDown);
    connect(g, &vaSpread::DblClick, this, &frmKuuchouHoushikiSettei::ChoosePosition);
    connect(g, &vaSpread::GotFocus, this, [this] { UpdateSystemZuMenu(ssKuuchouHoushiki->ActiveCol()); });
}

void frmKuuchouHoushikiSettei::BuildTitles(QWidget* client)
{
    const std::vector<TitleSpec> titles = Titles();
    // The second bound keeps the loop inside the fixed pnlTitle array. PlaceTitles walks the same
    // list with the same bounds, so index i means the same panel in both.
    for (std::size_t i = 0; i < titles.size() && i < pnlTitle.size(); ++i) {
        auto* panel = new QLabel(Q(titles[i].Text), client);
        panel->setObjectName(QStringLiteral("pnlTitle%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        // Block labels and the humidifier caption stand centred, the others from the left.
        const bool centred = titles[i].FirstCol == 0;
        panel->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The filter lets a click on a caption put the focus back into the grid; see eventFilter.
        panel->installEventFilter(this);
        pnlTitle[i] = panel;
    }
    PlaceTitles();
}

// The panels follow the grid's rows.
void frmKuuchouHoushikiSettei::PlaceTitles()
{
    const std::vector<TitleSpec> titles = Titles();
    vaSpread* g = ssKuuchouHoushiki;
    // Left edges of the three caption columns plus the right edge of the last one, which is why
    // LastCol + 1 is a valid index below. A panel over columns 1 and 2 runs from 360 to 3210
    // twips.
    const int colLeft[4] = {Px(60), Px(60 + kBlockTwips), Px(60 + kBlockTwips + kGroupTwips),
                            Px(60 + kBlockTwips + kGroupTwips + kItemTwips)};
    for (std::size_t i = 0; i < titles.size() && i < pnlTitle.size(); ++i) {
        const TitleSpec& t = titles[i];
        const QRect first = g->CellRect(1, t.FirstRow), last = g->CellRect(1, t.LastRow);
        // Cell rectangles are relative to the grid and the panels are its siblings, so the grid's
        // own y is added.
        const int top = g->y() + first.top(), bottom = g->y() + last.bottom();
        // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 in the
        // height.
        pnlTitle[i]->setGeometry(colLeft[t.FirstCol], top, colLeft[t.LastCol + 1] - colLeft[t.FirstCol], bottom - top + 1);
    }
}

void frmKuuchouHoushikiSettei::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaceTitles();
    // A load that failed closes the window again at once.
    StartWorkWindow(this, unloaded_);
}

void frmKuuchouHoushikiSettei::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window keeps its layout as it was; the next resize places everything again.
    if (isMinimized()) return;
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
    PlaceTitles();
}

bool frmKuuchouHoushikiSettei::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // Presses, releases and double clicks on a caption panel all move the focus to the grid. The
    // event is not consumed, it goes on to the base class.
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) &&
        std::find(pnlTitle.begin(), pnlTitle.end(), watched) != pnlTitle.end())
        ssKuuchouHoushiki->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

// ---- showing the model ----

void frmKuuchouHoushikiSettei::ShowCell(int plan, int row)
{
    ShowSenteiCell(ssKuuchouHoushiki, plan, row, model_.Cell(plan, row));
}

void frmKuuchouHoushikiSettei::ShowColumn(int plan)
{
    for (int row = 1; row <= M::kRows; ++row) ShowCell(plan, row);
}

// ---- events ----

void frmKuuchouHoushikiSettei::GridChange(int col, int row)
{
    // A change in a cell the model does not let the user edit is dropped before it reaches Choose.
    if (!model_.CanEdit(col, row)) return;
    try {
        model_.Choose(col, row, ssKuuchouHoushiki->ComboCurSel(col, row));
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    // Runs after a failure too: the combo already shows the user's new selection, and redrawing
    // from the model brings back what the model really holds. The whole column is drawn because a
    // choice may affect other rows.
    ShowColumn(col);
}

void frmKuuchouHoushikiSettei::GridLeaveCell(int, int row, int newCol, int newRow, bool* cancel)
{
    // The model decides where the cursor may go. No value keeps the cell active, the requested row
    // lets the grid move by itself, and another row cancels the grid's move and activates that row
    // instead.
    const std::optional<int> target = M::LeaveCellRow(row, newCol, newRow);
    if (!target) {
        *cancel = true;
        return;
    }
    if (*target != newRow) {
        *cancel = true;
        ssKuuchouHoushiki->SetActiveCell(newCol, *target);
    }
    UpdateSystemZuMenu(newCol);
}

void frmKuuchouHoushikiSettei::GridKeyDown(int* keyCode, int shift)
{
    // Shift+Space is dealt with first, and when it was cancelled nothing else here looks at the
    // key.
    if (CancelShiftSpace(*keyCode, shift)) return;
    if (*keyCode == vbKeyReturn) {
        vaSpread* g = ssKuuchouHoushiki;
        // On a position row Enter opens the chooser as a double click does. The key code is set to
        // 0 first so that the grid does not act on Enter as well.
        if (M::IsPositionRow(g->ActiveRow())) {
            *keyCode = 0;
            ChoosePosition(g->ActiveCol(), g->ActiveRow());
        }
    }
}

void frmKuuchouHoushikiSettei::ChoosePosition(int col, int row)
{
    DialogSecchiChooser dialog(window(), model_.Floors());
    try {
        // False means that nothing was stored, so the column needs no redraw. After an error the
        // code goes on to ShowColumn, which shows the model's state again.
        if (!model_.EditPosition(col, row, dialog)) return;
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    ShowColumn(col);
}

void frmKuuchouHoushikiSettei::UpdateSystemZuMenu(int col)
{
    // The column number is the plan number. The menu entry and the button start the same command,
    // so they are switched together.
    const bool on = model_.SystemZuEnabled(col);
    mnuFileSystemZu->setEnabled(on);
    cmdSystemZu->setEnabled(on);
}

void frmKuuchouHoushikiSettei::mnuFileSystemZu_Click()
{
    {
        // The inner block ends the busy cursor before the message about rooms and the dialog
        // appear.
        BusyCursor busy;
        // An open cell editor is closed before the model is compared and saved, as in closeEvent.
        if (ssKuuchouHoushiki->EditMode()) ssKuuchouHoushiki->SetEditMode(false);
        try {
            model_.DetectSystemChanges();
            // Saved before the dialog opens, because the diagram window's plan list is built from
            // the plans found on disk. If saving fails, the dialog is not opened.
            model_.SavePlans();
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, kCaption);
            return;
        }
    }
    TellUnsetRooms();
    frmSystemZu dlg(window());
    dlg.SelectPlan(ssKuuchouHoushiki->ActiveCol());
    dlg.exec();
}

// ---- closing ----

bool frmKuuchouHoushikiSettei::CheckEntry()
{
    const bool complete = !model_.FindIncomplete().has_value();
    // Looking writes nothing but the step flag, and that only to complete a
    // step a change elsewhere reset.
    if (model_.Edited()) M::SetEntryOKFlg(complete ? 1 : 0);
    // A plan that could not be read was not looked at.
    else if (complete && model_.LoadErrors().empty() && M::EntryOKFlg() != 1) M::SetEntryOKFlg(1);
    if (complete) return true;
    // The second button, No, is the default, so a hasty Enter keeps the window open.
    return MsgBox("確定できないデータがあります。\r\n再編集せずに終了しますか?",
                  vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) == vb::vbYes;
}

void frmKuuchouHoushikiSettei::TellUnsetRooms()
{
    // The list comes from the model's last save, so both callers ask for it only after SavePlans.
    if (model_.UnsetRooms().empty()) return;
    MsgBox(UnsetRoomsText("空調システムが変わった", model_.UnsetRooms()), vb::vbInformation, kCaption);
}

void frmKuuchouHoushikiSettei::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmKuuchouHoushikiSettei::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    if (ssKuuchouHoushiki->EditMode()) ssKuuchouHoushiki->SetEditMode(false);
    try {
        // Answering No to the question about incomplete data ends here: nothing is saved and the
        // window stays.
        if (!CheckEntry()) {
            event->ignore();
            return;
        }
        {
            BusyCursor busy;
            // Changes are detected while the stored plans are still as they were before this save;
            // keep this order.
            model_.DetectSystemChanges();
            model_.SavePlans();
        }
        // Said as the change is made, not runs later.
        TellUnsetRooms();
    } catch (const VrkError& e) {
        // The grid keeps every edit: nothing is lost by staying.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        event->ignore();
        return;
    }
    // From here a further close event is accepted at once, without asking or saving a second time.
    unloaded_ = true;
    event->accept();
}
