#include "cost/compare/frmHikakuhyou.h"

#include "base/VrkError.h"
#include "calc/frame/ResultFrame.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/SystemZuQuery.h"
#include "core/UnchargedModeLoads.h"
#include "cost/compare/CostViewPanelsQt.h"
#include "cost/compare/HikakuSystemNames.h"
#include "cost/compare/frmHikakuGraph.h"
#include "cost/compare/frmHikakuTokuchoubun.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/InitialCostView.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/DrawSystemZu.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using Model = HikakuKoumokuModel;

constexpr int kToolBarTwips = 495;
constexpr int kPlanColTwips = 2644;  // a plan's column in the systems and figures grids
constexpr int kRatingTwips = 600;
constexpr int kUnchargedRows = 8;  // of the note under the figures shown at once; more scroll
const QColor kLockColor(0xFF, 0xFF, 0xE1);  // &HE1FFFF
const char* const kCloseWithoutSaving = "保存せずに閉じますか?";

frmHikakuhyou::SystemZuDialog& InstalledSystemZuDialog()
{
    static frmHikakuhyou::SystemZuDialog dialog;
    return dialog;
}

int RoundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The grid shows all its rows and columns, without scroll bars.
void FixShape(vaSpread* grid, int rows)
{
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetAutoSize(true);
    grid->SetVisibleRows(rows);
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "\t" : "") + items[i];
    return text;
}

// A figure's text fitted to its cell: the blanks that line figures up give
// way, one at a time, to the marks beside it ((不完全), ※), so that no mark
// is cut.
std::string FittedFigure(std::string text, const std::function<bool(const std::string&)>& fits)
{
    while (!fits(text)) {
        const std::size_t run = text.find("  ");
        if (run == std::string::npos) break;
        text.erase(run, 1);
    }
    return text;
}

}  // namespace

void frmHikakuhyou::SetSystemZuDialog(SystemZuDialog dialog)
{
    InstalledSystemZuDialog() = std::move(dialog);
}

QImage frmHikakuhyou::FitDiagram(const QImage& source, QSize cell, const QColor& background)
{
    QImage target(cell, QImage::Format_RGB32);
    target.fill(background);
    if (source.isNull() || cell.isEmpty()) return target;
    const double w0 = cell.width(), h0 = cell.height(), w1 = source.width(), h1 = source.height();
    QRect place;
    if (h0 / h1 < w0 / w1) {
        const int width = RoundEven(h0 / h1 * w1);
        place = QRect(RoundEven((w0 - width) / 2), 0, width, cell.height());
    } else {
        const int height = RoundEven(w0 / w1 * h1);
        place = QRect(0, RoundEven((h0 - height) / 2), cell.width(), height);
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(place, source);
    return target;
}

frmHikakuhyou::frmHikakuhyou(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmHikakuhyou"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    pnlToolBar_ = bar.panel;
    linToolBar_ = bar.line;
    cmdClose = bar.cmdClose;
    bar.cmbPlan->hide();  // every plan is a column

    // The commands come before 閉じる in the menu and after it in the tool bar.
    mnuFileSystemZu = new QAction(Q("システム図(&S)..."), mnuFile);
    mnuFileBikou = new QAction(Q("備考(&N)..."), mnuFile);
    mnuFileGraph = new QAction(Q("グラフ(&G)..."), mnuFile);
    mnuFileSystemZu->setObjectName(QStringLiteral("mnuFileSystemZu"));
    mnuFileBikou->setObjectName(QStringLiteral("mnuFileBikou"));
    mnuFileGraph->setObjectName(QStringLiteral("mnuFileGraph"));
    mnuFile->insertActions(mnuFileClose, {mnuFileSystemZu, mnuFileBikou, mnuFileGraph});
    mnuFile->insertSeparator(mnuFileClose);
    const struct {
        QPushButton** button;
        const char* text;
        const char* name;
        int left;
    } buttons[] = {{&cmdSystemZu, "ｼｽﾃﾑ図...", "cmdSystemZu", 960},
                   {&cmdBikou, "備考...", "cmdBikou", 1980},
                   {&cmdGraph, "ｸﾞﾗﾌ...", "cmdGraph", 2820}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(Q(b.text), pnlToolBar_);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setGeometry(TwipsRect(b.left, 60, b.left == 960 ? 975 : 795, 375));
        (*b.button)->setFocusPolicy(Qt::NoFocus);
    }
    connect(cmdClose, &QPushButton::clicked, this, &frmHikakuhyou::CloseWindow);
    connect(mnuFileClose, &QAction::triggered, this, &frmHikakuhyou::CloseWindow);
    connect(cmdSystemZu, &QPushButton::clicked, this, &frmHikakuhyou::SystemZuCommand);
    connect(mnuFileSystemZu, &QAction::triggered, this, &frmHikakuhyou::SystemZuCommand);
    connect(cmdBikou, &QPushButton::clicked, this, &frmHikakuhyou::BikouCommand);
    connect(mnuFileBikou, &QAction::triggered, this, &frmHikakuhyou::BikouCommand);
    connect(cmdGraph, &QPushButton::clicked, this, &frmHikakuhyou::GraphCommand);
    connect(mnuFileGraph, &QAction::triggered, this, &frmHikakuhyou::GraphCommand);

    BuildGrids(bar.client);

    BusyCursor busy;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) planBits_ |= 1 << (p - 1);
    rules_ = HikakuFocusRules(planBits_);
    // A plan whose systems are lost is named, never left out of the table.
    if (const std::string lost = LostPlanSystemsText(); !lost.empty()) {
        refused_ = true;
        MsgBox(lost, vb::vbCritical, kCaption);
        SetCommandEnabled();
        return;
    }
    if (planBits_ == 0) {
        refused_ = true;
        MsgBox(ResultFrame::NoPlanText(), vb::vbExclamation, kCaption);
        SetCommandEnabled();
        return;
    }
    // Without an estimate the table has no figures: said as the estimate's window says it.
    if (const std::string none = InitialCostView::NoEstimateText(planBits_); !none.empty()) {
        refused_ = true;
        MsgBox(none, vb::vbExclamation, kCaption);
        SetCommandEnabled();
        return;
    }
    LoadData();
    SetCommandEnabled();
}

frmHikakuhyou::~frmHikakuhyou() = default;

void frmHikakuhyou::BuildGrids(QWidget* client)
{
    const QFont mono = VrkFont("ＭＳ ゴシック", 9);

    // Systems: three plan columns, six name rows and the diagram row.
    vaSpread* s = ssSystem = new vaSpread(client);
    s->setObjectName(QStringLiteral("ssSystem"));
    s->setFont(mono);
    s->SetMaxCols(3);
    s->SetMaxRows(kDiagramRow);
    s->SetColHidden(0, true);
    s->SetRowHeight(0, 300);
    s->SetRowHeight(-1, 240);
    s->SetRowHeight(kDiagramRow, 2352);
    for (int c = 1; c <= 3; ++c) {
        s->SetColWidth(c, kPlanColTwips);
        s->SetText(c, 0, ResultPlanText(c));
    }
    s->SetCol(1), s->SetCol2(3), s->SetRow(1), s->SetRow2(kDiagramRow - 1), s->SetBlockMode(true);
    s->SetCellType(spread::CellType::StaticText);
    s->SetBackColor(palette().color(QPalette::Button));
    s->SetBlockMode(false);
    for (int c = 1; c <= 3; ++c) s->SetCellType(c, kDiagramRow, spread::CellType::Picture);
    s->SetLockBackColor(kLockColor);
    s->SetOperationMode(spread::OperationModeRead);
    FixShape(s, kDiagramRow);
    s->move(Px(3780), Py(600));
    s->SetActiveCell(1, kDiagramRow);

    // Comparison items: heading, sub-heading, then entry and rating of each
    // plan; the hidden ninth column keeps the sub-heading paths.
    vaSpread* g = ssSeinou = new vaSpread(client);
    g->setObjectName(QStringLiteral("ssSeinou"));
    g->setFont(mono);
    g->SetMaxCols(Model::Cols);
    g->SetMaxRows(Model::Rows);
    g->SetColHidden(0, true);
    g->SetRowHidden(0, true);
    g->SetRowHeight(-1, 240);
    g->SetColWidth(1, 1200);
    g->SetColWidth(2, 2100);
    for (int p = 1; p <= 3; ++p) {
        g->SetColWidth(2 * p + 1, kPlanColTwips - kRatingTwips);
        g->SetColWidth(2 * p + 2, kRatingTwips);
    }
    g->SetColHidden(Model::kPathCol, true);
    g->SetCol(1), g->SetCol2(Model::Cols - 1), g->SetRow(-1), g->SetRow2(-1), g->SetBlockMode(true);
    g->SetCellType(spread::CellType::ComboBox);
    g->SetBlockMode(false);
    for (int r = 2; r <= Model::Rows; r += 2) g->SetCellType(1, r, spread::CellType::StaticText);
    // An entry is a choice from its list or a text of the user's own.
    for (int p = 1; p <= 3; ++p) {
        g->SetCol(2 * p + 1), g->SetRow(-1);
        g->SetTypeComboBoxEditable(true);
        g->SetTypeMaxEditLen(Model::kEntryBytes);
    }
    g->SetLockBackColor(kLockColor);
    g->SetOperationMode(spread::OperationModeRead);
    FixShape(g, Model::Rows);
    g->move(Px(480), std::max(Py(4680), s->y() + s->height() + Py(60)));

    // Figures and the overall rating.
    vaSpread* h = ssHyouka = new vaSpread(client);
    h->setObjectName(QStringLiteral("ssHyouka"));
    h->setFont(mono);
    h->SetMaxCols(3);
    h->SetMaxRows(Model::kHyoukaRows);
    h->SetColHidden(0, true);
    h->SetRowHidden(0, true);
    h->SetRowHeight(-1, 240);
    for (int c = 1; c <= 3; ++c) h->SetColWidth(c, kPlanColTwips);
    h->SetCol(1), h->SetCol2(3), h->SetRow(1), h->SetRow2(Model::kHyoukaRows - 1), h->SetBlockMode(true);
    h->SetCellType(spread::CellType::StaticText);
    h->SetBlockMode(false);
    for (int c = 1; c <= 3; ++c) h->SetCellType(c, Model::kOverallRow, spread::CellType::ComboBox);
    h->SetLockBackColor(kLockColor);
    h->SetOperationMode(spread::OperationModeRead);
    FixShape(h, Model::kHyoukaRows);
    h->move(Px(3780), std::max(Py(6600), g->y() + g->height() + Py(60)));
    lblUncharged = UnchargedNoteLabel(client);
    PlaceUnchargedNote(lblUncharged,
                       QRect(Px(120), h->y() + h->height() + Py(120), h->x() + h->width() - Px(120),
                             kUnchargedRows * h->rowHeight(1)),
                       kUnchargedRows);

    // Heading panels on the grids' rows.
    const int left = Px(120), sysLeft = GridColLeft(s, 1);
    HeadingPanel(client, "項目", QRect(left, s->y(), sysLeft - left, GridRowTop(s, 1) - s->y()))
        ->setObjectName(QStringLiteral("pnlTitle0"));
    const int groupWidth = Px(1560);
    const char* systemTitles[] = {" 冷房熱源", " 暖房熱源", " 空調機"};
    for (int sub = 0; sub < 2; ++sub) {
        HeadingPanel(client, sub == 0 ? "メインシステム" : "サブシステム",
                     GridRows(s, 3 * sub + 1, 3 * sub + 3, left, groupWidth));
        for (int k = 0; k < 3; ++k)
            HeadingPanel(client, systemTitles[k],
                         GridRows(s, 3 * sub + k + 1, 3 * sub + k + 1, left + groupWidth, sysLeft - left - groupWidth),
                         Qt::AlignLeft | Qt::AlignVCenter);
    }
    HeadingPanel(client, "メインシステム図", GridRows(s, kDiagramRow, kDiagramRow, left, sysLeft - left));
    HeadingPanel(client, "シ\nス\nテ\nム\n性\n能", GridRows(g, 1, Model::Rows, left, g->x() - left))
        ->setObjectName(QStringLiteral("pnlTitle10"));
    const char* figureTitles[] = {"イニシャルコスト", "ランニングコスト", "年間経常費", "機械室面積", "総合評価"};
    for (int r = 1; r <= Model::kHyoukaRows; ++r)
        HeadingPanel(client, figureTitles[r - 1], GridRows(h, r, r, left, GridColLeft(h, 1) - left));

    ConnectGrid(s, HikakuGrid::System);
    ConnectGrid(g, HikakuGrid::Seinou);
    ConnectGrid(h, HikakuGrid::Hyouka);
    connect(s, &vaSpread::DblClick, this, [this](int, int) {
        const auto a = rules_.KeyDown(HikakuGrid::System, HikakuFocusRules::Enter,
                                      {ssSystem->ActiveCol(), ssSystem->ActiveRow()});
        if (a.command == HikakuCommand::SystemZu) SystemZuCommand();
    });
    connect(g, &vaSpread::Change, this, [this](int col, int row) {
        const int index = ssSeinou->ComboCurSel(col, row);
        if (index >= 0)
            model_->Choose(col, row, index);
        else
            model_->Type(col, row, ssSeinou->GetText(col, row));
        ShowSeinou();
    });
    connect(h, &vaSpread::Change, this, [this](int col, int row) {
        if (row == Model::kOverallRow) model_->ChooseOverall(col, ssHyouka->ComboCurSel(col, row));
    });
}

vaSpread* frmHikakuhyou::Grid(HikakuGrid which) const
{
    switch (which) {
    case HikakuGrid::System: return ssSystem;
    case HikakuGrid::Seinou: return ssSeinou;
    case HikakuGrid::Hyouka: return ssHyouka;
    default: return nullptr;
    }
}

void frmHikakuhyou::ConnectGrid(vaSpread* grid, HikakuGrid which)
{
    connect(grid, &vaSpread::GotFocus, this, [this, grid, which] {
        grid->SetOperationMode(spread::OperationModeNormal);
        const HikakuFocusRules::Cell moved = rules_.GotFocus(which, grid->ActiveCol(), grid->ActiveRow());
        if (moved.col > 0) grid->SetActiveCell(moved.col, moved.row);
        SetCommandEnabled();
    });
    connect(grid, &vaSpread::LostFocus, this, [grid] { grid->SetOperationMode(spread::OperationModeRead); });
    connect(grid, &vaSpread::LeaveCell, this, [this, which](int, int, int newCol, int newRow, bool* cancel) {
        if (!rules_.LeaveCell(which, newCol, newRow)) *cancel = true;
        SetCommandEnabled();
    });
    connect(grid, &vaSpread::KeyDown, this, [this, grid, which](int* keyCode, int shift) {
        if (*keyCode != vbKeyReturn && *keyCode != vbKeyUp && *keyCode != vbKeyDown) return;
        const int col = grid->ActiveCol(), row = grid->ActiveRow();
        const HikakuFocusRules::KeyAction a =
            rules_.KeyDown(which, *keyCode, {col, row, grid->EditMode(), grid->LockedAt(col, row), (shift & vbAltMask) != 0});
        if (a.consume) *keyCode = 0;
        if (a.focus != HikakuGrid::None) {
            vaSpread* target = Grid(a.focus);
            target->SetActiveCell(a.cell.col, a.cell.row);
            target->setFocus();
        }
        switch (a.command) {
        case HikakuCommand::SystemZu: SystemZuCommand(); break;
        case HikakuCommand::Bikou: BikouCommand(); break;
        case HikakuCommand::DropList: grid->OpenComboList(); break;
        case HikakuCommand::Activate:
            // A move like any other: the plan and the commands follow.
            if (rules_.LeaveCell(which, a.cell.col, a.cell.row)) grid->SetActiveCell(a.cell.col, a.cell.row);
            SetCommandEnabled();
            break;
        default: break;
        }
    });
}

void frmHikakuhyou::LoadData()
{
    try {
        model_ = std::make_unique<HikakuKoumokuModel>(HikakuKoumokuModel::ReadItems(), planBits_);
        model_->LoadFiles();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        refused_ = true;
        return;
    }
    if (!model_->HeadingsNotice().empty()) MsgBox(model_->HeadingsNotice(), vb::vbExclamation, kCaption);
    // Headings an earlier release never made: the master's offered, written only on yes.
    if (model_->HeadingsMissing() &&
        MsgBox(HikakuKoumokuModel::kOfferHeadings, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kCaption) ==
            vb::vbYes) {
        try {
            model_->OfferMasterHeadings();
        } catch (const std::exception& e) {
            MsgBox(e.what(), vb::vbExclamation, kCaption);
        }
    }
    for (vaSpread* grid : {ssSystem, ssSeinou, ssHyouka}) grid->SetReDraw(false);
    ShowSystemNames();
    ShowSeinou();
    FitRatingColumns();
    ShowHyouka();
    for (int p = 1; p <= 3; ++p) {
        ssSystem->SetLock(p, kDiagramRow, !(planBits_ >> (p - 1) & 1));
        // A plan priced or charged without a unit is marked over its column.
        ssSystem->SetText(p, 0, ResultPlanText(p) + (model_->Incomplete(p) ? std::string(" ") + kIncompleteTag : ""));
    }
    for (vaSpread* grid : {ssSystem, ssSeinou, ssHyouka}) grid->SetReDraw(true);
    // What the incomplete plans leave out, then what the plans' running
    // costs leave out by the day's mode.
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (planBits_ >> (p - 1) & 1) plans.push_back(p);
    std::vector<std::string> note = IncompleteNote(plans, true);
    for (std::string& row : RunningCostNote(plans, true)) note.push_back(std::move(row));
    SetUnchargedNote(lblUncharged, note);
}

void frmHikakuhyou::ShowSystemNames()
{
    HikakuSystemTexts texts;
    try {
        texts = ReadHikakuSystemTexts(planBits_);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    for (int p = 1; p <= 3; ++p) {
        if (!(planBits_ >> (p - 1) & 1)) continue;
        for (int r = 1; r <= 6; ++r) ssSystem->SetText(p, r, texts[std::size_t(p - 1)][std::size_t(r - 1)]);
        ShowSystemZu(p);
    }
}

void frmHikakuhyou::ShowSystemZu(int plan)
{
    const QColor background = ssSystem->palette().color(QPalette::Base);
    const std::optional<QImage> source =
        PlanSystemZu(PlanSystemZuFile(plan), [plan] { return PlanSystemZuPictureFiles(plan); }, background);
    const QSize cell(ssSystem->columnWidth(plan - 1), ssSystem->rowHeight(kDiagramRow - 1));
    QImage& shown = diagrams_[std::size_t(plan - 1)];
    shown = FitDiagram(source ? *source : QImage(), cell, background);
    ++draws_[std::size_t(plan - 1)];
    ssSystem->SetCol(plan), ssSystem->SetRow(kDiagramRow);
    ssSystem->SetTypePicture(QPixmap::fromImage(shown));
    ssSystem->viewport()->update();
}

// The marks show whole beside their arrows, also in the active cell's
// editor. The room comes from the plan's entry column, so that a plan's
// columns stay in line with the grids above and below.
void frmHikakuhyou::FitRatingColumns()
{
    vaSpread* g = ssSeinou;
    const int planPx = ssSystem->TwipsToPixelsX(kPlanColTwips);
    for (int p = 1; p <= 3; ++p) {
        const int rating = 2 * p + 2, entry = 2 * p + 1;
        gridfit::WidenToText(*g, {rating});
        // Whole pixels: the two columns together as wide as the plan's column above.
        int twips = g->ColWidth(entry);
        while (twips > 0 && g->TwipsToPixelsX(twips) + g->TwipsToPixelsX(g->ColWidth(rating)) > planPx) --twips;
        g->SetColWidth(entry, twips);
    }
}

void frmHikakuhyou::ShowSeinou()
{
    vaSpread* g = ssSeinou;
    const bool redraw = g->ReDraw();
    g->SetReDraw(false);
    for (int r = 1; r <= Model::Rows; ++r)
        for (int c = 1; c <= Model::Cols; ++c) {
            const Model::Cell& cell = model_->At(c, r);
            if (g->CellTypeAt(c, r) == spread::CellType::ComboBox) {
                g->SetCol(c), g->SetRow(r);
                g->SetTypeComboBoxList(Joined(cell.List));
            }
            g->SetText(c, r, cell.Text);
            g->SetLock(c, r, cell.Locked);
        }
    g->SetReDraw(redraw);
}

void frmHikakuhyou::ShowHyouka()
{
    vaSpread* h = ssHyouka;
    for (int p = 1; p <= 3; ++p) {
        // The energy cost and the annual total beside the note that says
        // their method's limits, as the printed table marks them.
        const bool limits = model_->PlanOpen(p) && HasRunningCostLimits(p);
        for (int r = 1; r < Model::kOverallRow; ++r) {
            std::string text = model_->Figure(r, p);
            if (limits && (r == 2 || r == 3) && !text.empty()) text += std::string(" ") + kUnchargedModeMark;
            // The cell's margins as the grid draws them, and the grid line.
            const QFontMetrics metrics(h->font());
            const int room = h->TwipsToPixelsX(h->ColWidth(p)) - (2 + 2 + 1);
            h->SetText(p, r, FittedFigure(text, [&](const std::string& t) {
                           QString drawn = QString::fromStdString(t);
                           while (drawn.endsWith(QLatin1Char(' '))) drawn.chop(1);
                           return metrics.horizontalAdvance(drawn) <= room;
                       }));
        }
        h->SetCol(p), h->SetRow(Model::kOverallRow);
        h->SetTypeComboBoxList(Joined(Model::OverallEntries()));
        h->SetComboCurSel(p, Model::kOverallRow, model_->Overall(p));
        h->SetLock(p, Model::kOverallRow, !model_->PlanOpen(p));
    }
}

void frmHikakuhyou::SetCommandEnabled()
{
    const bool on = !refused_ && rules_.CommandsEnabled();
    for (QPushButton* b : {cmdSystemZu, cmdBikou, cmdGraph}) b->setEnabled(on);
    for (QAction* a : {mnuFileSystemZu, mnuFileBikou, mnuFileGraph}) a->setEnabled(on);
}

void frmHikakuhyou::SystemZuCommand()
{
    if (!mnuFileSystemZu->isEnabled() || !InstalledSystemZuDialog()) return;
    std::array<bool, 3> changed{};
    {
        BusyCursor busy;
        changed = InstalledSystemZuDialog()(this, ssSystem->ActiveCol());
    }
    // Only the changed diagrams are drawn again; the names stay as loaded.
    for (int p = 1; p <= 3; ++p)
        if ((planBits_ >> (p - 1) & 1) && changed[std::size_t(p - 1)]) ShowSystemZu(p);
}

void frmHikakuhyou::BikouCommand()
{
    if (!mnuFileBikou->isEnabled()) return;
    frmHikakuTokuchoubun dialog(this);
    dialog.SetDialogMode(MemoTexts::kRemarks);
    dialog.SelectPlan(ssHyouka->ActiveCol());
    if (dialog.cmbPlan->currentIndex() < 0 && dialog.cmbPlan->count() > 0) dialog.cmbPlan->setCurrentIndex(0);
    dialog.exec();
}

void frmHikakuhyou::GraphCommand()
{
    if (!mnuFileGraph->isEnabled()) return;
    frmHikakuGraph dialog(this);
    dialog.exec();
}

void frmHikakuhyou::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A refused window closes at its first showing.
    StartWorkWindow(this, refused_);
}

void frmHikakuhyou::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    pnlToolBar_->setGeometry(0, 0, width(), Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), width(), 2);
}

void frmHikakuhyou::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmHikakuhyou::closeEvent(QCloseEvent* event)
{
    if (closed_ || refused_ || !model_) {
        closed_ = true;
        event->accept();
        return;
    }
    if (ssSeinou->EditMode()) ssSeinou->SetEditMode(false);
    try {
        BusyCursor busy;
        model_->Save();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        if (MsgBox(kCloseWithoutSaving, vb::vbYesNo | vb::vbQuestion, kCaption) != vb::vbYes) {
            event->ignore();
            return;
        }
    }
    closed_ = true;
    event->accept();
}
