/*
 * Shows the model's monthly hours in a two-column grid with a total row, and passes edits, reset
 * and save on to that model. Open has to succeed before the dialog is shown, because the
 * constructor lays out the controls but loads no hours. From then on each edit goes grid to model
 * and back to grid, so the cells show what the model holds. Failures arrive as VrkError and end in
 * a message box, leaving the dialog open if it is already up.
 */
#include "cost/running/frmZenfukaSoutouUntenJikan.h"

#include "base/VrkError.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/vaSpread.h"

#include <QLabel>
#include <QPushButton>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using Model = ZenfukaUntenJikanModel;

constexpr int kMargin = 120;  // twips
constexpr int kHeadingHeight = 480;
constexpr int kRowHeight = 255;
constexpr int kButtonWidth = 1095, kButtonHeight = 375;

}  // namespace

frmZenfukaSoutouUntenJikan::frmZenfukaSoutouUntenJikan(QWidget* owner) : QDialog(owner), owner_(owner)
{
    setObjectName(QStringLiteral("frmZenfukaSoutouUntenJikan"));
    setWindowTitle(Q(Model::kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);

    auto* label = new QLabel(Q("建物用途:"), this);
    label->setObjectName(QStringLiteral("lbl0"));
    label->move(Px(kMargin), Py(kMargin));
    lblTatemonoYoutoName = new QLabel(this);
    lblTatemonoYoutoName->setObjectName(QStringLiteral("lblTatemonoYoutoName"));
    lblTatemonoYoutoName->setGeometry(TwipsRect(kMargin + 900, kMargin, 2400, 240));

    vaSpread* g = ssUntenJikan = new vaSpread(this);
    g->setObjectName(QStringLiteral("ssUntenJikan"));
    g->SetMaxCols(2);
    // Model rows count from 0 and kTotalRow is the last of them, so the grid, whose row 0 is the
    // heading, needs kTotalRow + 1 rows.
    g->SetMaxRows(Model::kTotalRow + 1);
    g->SetText(1, 0, "冷房時間\n[h/月]");
    g->SetText(2, 0, "暖房時間\n[h/月]");
    for (int m = 1; m <= Model::kMonths; ++m) g->SetText(0, m, std::to_string(m) + "月");
    g->SetText(0, Model::kTotalRow + 1, "計");
    g->SetColWidth(0, 600);
    g->SetColWidth(1, 1300);
    g->SetColWidth(2, 1300);
    g->SetRowHeight(-1, kRowHeight);
    g->SetRowHeight(0, kHeadingHeight);
    // Row -1 stands for all rows, so the alignment and length limit below reach both hour columns
    // in one go; block mode must be switched off again before single cells are addressed.
    g->SetCol(1), g->SetCol2(2), g->SetRow(-1), g->SetRow2(-1), g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetTypeMaxEditLen(5);
    g->SetBlockMode(false);
    g->SetLockBackColor(QColor(255, 255, 225));
    // The totals come from the model, so their cells are locked against typing.
    for (int col = 1; col <= 2; ++col) g->SetLock(col, Model::kTotalRow + 1, true);
    g->SetAutoSize(true);
    g->SetVisibleRows(Model::kTotalRow + 1);
    g->move(Px(kMargin), Py(kMargin + 360));
    connect(g, &vaSpread::Change, this, &frmZenfukaSoutouUntenJikan::OnChange);
    connect(g, &vaSpread::KeyPress, this, &frmZenfukaSoutouUntenJikan::OnKeyPress);

    // The buttons and the dialog size are derived from the grid's final size, so this must stay
    // after the grid has been sized and moved.
    const int buttonsTop = g->y() + g->height() + Py(kMargin);
    const int right = g->x() + g->width();
    cmdInit = new QPushButton(Q("初期値"), this);
    cmdInit->setObjectName(QStringLiteral("cmdInit"));
    cmdOk = new QPushButton(Q("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    int x = Px(kMargin);
    for (QPushButton* b : {cmdInit, cmdOk, cmdCancel}) {
        b->setFixedSize(Px(kButtonWidth), Py(kButtonHeight));
        b->setAutoDefault(true);
    }
    cmdInit->move(x, buttonsTop);
    cmdCancel->move(right - cmdCancel->width(), buttonsTop);
    cmdOk->move(cmdCancel->x() - Px(kMargin) - cmdOk->width(), buttonsTop);
    connect(cmdInit, &QPushButton::clicked, this, &frmZenfukaSoutouUntenJikan::Init);
    connect(cmdOk, &QPushButton::clicked, this, &frmZenfukaSoutouUntenJikan::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(right + Px(kMargin), buttonsTop + cmdOk->height() + Py(kMargin));
}

bool frmZenfukaSoutouUntenJikan::Open()
{
    try {
        model_.Load();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        return false;
    }
    // Reached only after a successful load; a failed one returns with the name and cells still
    // unfilled.
    lblTatemonoYoutoName->setText(Q(model_.youtoName));
    ShowCells();
    CenterForm(this, owner_ ? owner_->window() : nullptr);
    FitFormToWorkArea(this);
    return true;
}

void frmZenfukaSoutouUntenJikan::ShowCells()
{
    vaSpread* g = ssUntenJikan;
    // Redrawing is held back while every cell is rewritten, and must be turned on again at the
    // end.
    g->SetReDraw(false);
    for (int row = 0; row <= Model::kTotalRow; ++row)
        for (int col = 0; col < 2; ++col) g->SetText(col + 1, row + 1, model_.Cell(row, col));
    g->SetReDraw(true);
}

void frmZenfukaSoutouUntenJikan::OnChange(int col, int row)
{
    // Headings and the total row are not input. Grid positions are one higher than the model's:
    // column 2, row 3 (heating, March) becomes SetCell(2, 1, ...).
    if (col < 1 || col > 2 || row < 1 || row > Model::kMonths) return;
    model_.SetCell(row - 1, col - 1, ssUntenJikan->GetText(col, row));
    // All cells are refilled, not just the edited one, since a changed month also affects its
    // total.
    ShowCells();
}

void frmZenfukaSoutouUntenJikan::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssUntenJikan;
    // The model judges the key against the text being edited and its selection; setting the code
    // to 0 discards the key.
    if (!Model::KeyAccepted({g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii)) *keyAscii = 0;
}

void frmZenfukaSoutouUntenJikan::Init()
{
    // "No" is the default button, so a stray Enter keeps the hours, as does any answer other than
    // "Yes".
    if (MsgBox(Model::kResetQuestion, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, Model::kCaption) !=
        vb::vbYes)
        return;
    try {
        model_.ResetToMaster();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        return;
    }
    ShowCells();
}

void frmZenfukaSoutouUntenJikan::Ok()
{
    try {
        model_.Save();
    } catch (const VrkError& e) {
        // The dialog stays with its edits.
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        return;
    }
    // Reached only when Save did not throw, so an accepted result means the hours were saved.
    accept();
}
