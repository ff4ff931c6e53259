#include "design/rooms/frmEditShituYouto.h"

#include "base/VrkError.h"
#include "core/modGlobal.h"
#include "design/plans/PlanEditorServices.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QResizeEvent>

#include <memory>

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using Model = ShituYoutoTableModel;

namespace {

const char* const kSection = "ShituYoutoEdit";
constexpr int kGridLeft = 120;  // twips, also the margin right and below
constexpr int kGridTop = 600;
constexpr int kHeadingHeight = 540;

struct ColumnLook {
    const char* heading;
    int width;  // twips
};
const ColumnLook kColumns[Model::kCols + 1] = {
    {"", 0},
    {"室用途名", 1890},
    {"空調運転開始時間", 885},
    {"空調運転終了時間", 885},
    {"夏季室内温度[℃]", 885},
    {"夏季室内湿度[％]", 885},
    {"冬季室内温度[℃]", 885},
    {"冬季室内湿度[％]", 885},
    {"人員密度 [人/㎡]", 885},
    {"作業状態", 2580},
    {"照明発熱 [Ｗ/㎡]", 885},
    {"機器発熱 [Ｗ/㎡]", 885},
    {"外気量  [m3/人]", 885},
    {"負荷パターン", 1485},
};

std::string TabList(const std::vector<std::string>& entries)
{
    std::string out;
    for (const std::string& entry : entries) out += (out.empty() ? "" : "\t") + entry;
    return out;
}

const char* const kSaveAsShown = "室用途のファイルは壊れていました。表示している内容で保存し直しますか?";

}  // namespace

frmEditShituYouto::frmEditShituYouto(PlanEditorServices& editor, QWidget* owner) : QDialog(owner), editor_(editor)
{
    BusyCursor busy;
    Build();
    if (owner) setWindowIcon(owner->window()->windowIcon());
    Place(owner);
    try {
        model_.Load();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        loadFailed_ = true;
        return;
    }
    vaSpread* g = ssShituYouto;
    for (int col : {int(Model::ColActivity), int(Model::ColPattern)}) {
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetTypeComboBoxList(TabList(model_.List(col)));
    }
    ShowRows(1, Model::kRows);
    if (!model_.LoadNotice().empty()) MsgBox(model_.LoadNotice(), vb::vbExclamation, Model::kCaption);
    g->SetActiveCell(1, 1);
    g->SetEditModeReplace(false);
    RefreshButtons(1);
}

void frmEditShituYouto::Build()
{
    setObjectName(QStringLiteral("frmEditShituYouto"));
    setWindowTitle(Q(Model::kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    resize(Px(10875), Py(6750));

    const char* captions[4] = {"閉じる", "削除", "挿入", "複写"};
    const char* names[4] = {"cmdClose", "cmdDelete", "cmdInsert", "cmdCopy"};
    QPushButton** buttons[4] = {&cmdClose, &cmdDelete, &cmdInsert, &cmdCopy};
    const int lefts[4] = {120, 1080, 1920, 2760};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QPushButton(Q(captions[i]), this);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setGeometry(TwipsRect(lefts[i], 120, 735, 375));
        (*buttons[i])->setAutoDefault(false);
    }
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { OnCopy(); });

    ssShituYouto = new vaSpread(this);
    ssShituYouto->setObjectName(QStringLiteral("ssShituYouto"));
    vaSpread* g = ssShituYouto;
    g->SetMaxCols(Model::kCols);
    g->SetMaxRows(Model::kRows);
    g->SetRowHeight(0, kHeadingHeight);
    for (int col = 1; col <= Model::kCols; ++col) {
        g->SetText(col, 0, kColumns[col].heading);
        g->SetColWidth(col, kColumns[col].width);
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        if (Model::IsList(col)) {
            g->SetCellType(spread::CellType::ComboBox);
        } else if (col == Model::ColName) {
            g->SetTypeHAlign(spread::HAlign::Left);
            g->SetTypeMaxEditLen(Model::kNameBytes);
        } else {
            g->SetTypeHAlign(spread::HAlign::Right);
            g->SetTypeMaxEditLen(Model::Rule(col).chars);
        }
    }
    g->move(Px(kGridLeft), Py(kGridTop));
    connect(g, &vaSpread::Change, this, &frmEditShituYouto::OnChange);
    connect(g, &vaSpread::LeaveCell, this, &frmEditShituYouto::OnLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmEditShituYouto::OnKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmEditShituYouto::OnKeyPress);
}

void frmEditShituYouto::Place(QWidget* owner)
{
    LoadFormPlacement(this, App().IniFile, kSection, true);
    // The saved size stays; the position is always centred on the main window.
    CenterForm(this, owner ? owner->window() : nullptr);
    FitFormToWorkArea(this);
}

void frmEditShituYouto::ShowRows(int from, int to)
{
    vaSpread* g = ssShituYouto;
    g->SetReDraw(false);
    for (int row = from; row <= to; ++row) {
        g->SetRowItemData(row, model_.Tag(row));
        for (int col = 1; col <= Model::kCols; ++col) {
            if (Model::IsList(col))
                ShowCellEntryOrKept(*g, col, row, model_.Selected(row, col), KeptValueText(model_.KeptCode(row, col)));
            else
                g->SetText(col, row, model_.Text(row, col));
        }
    }
    g->SetReDraw(true);
}

void frmEditShituYouto::RefreshButtons(int row)
{
    cmdInsert->setEnabled(model_.InsertEnabled());
    cmdCopy->setEnabled(model_.CopyEnabled(row));
}

// ---- Grid events --------------------------------------------------------------

void frmEditShituYouto::OnChange(int col, int row)
{
    if (row < 1 || row > Model::kRows || col < 1 || col > Model::kCols) return;
    vaSpread* g = ssShituYouto;
    if (Model::IsList(col)) {
        model_.ChooseEntry(row, col, g->ComboCurSel(col, row));
        g->SetComboCurSel(col, row, model_.Selected(row, col));
        return;
    }
    switch (model_.CellChanged(row, col, g->GetText(col, row))) {
    case Model::Edit::NewUse:
        ShowRows(row, row);
        RefreshButtons(row);
        return;
    case Model::Edit::Refused:
        g->SetText(col, row, model_.Text(row, col));
        MsgBox(Model::kNewUseRefused, vb::vbExclamation, Model::kCaption);
        return;
    case Model::Edit::Kept:
        g->SetText(col, row, model_.Text(row, col));
        return;
    }
}

void frmEditShituYouto::OnLeaveCell(int, int row, int newCol, int newRow, bool* cancel)
{
    if (newCol < 1 || newRow < 1 || newRow > Model::kRows) return;  // the grid loses the focus
    vaSpread* g = ssShituYouto;
    const int col = model_.EnterColumn(newCol, newRow);
    if (col != newCol) {
        *cancel = true;
        g->SetActiveCell(col, newRow);
        g->SetLeftCol(col);
    }
    g->SetEditModeReplace(col != Model::ColName);
    if (newRow != row) RefreshButtons(newRow);
}

void frmEditShituYouto::OnKeyDown(int* keyCode, int)
{
    if (ssShituYouto->EditMode()) return;
    if (*keyCode == vbKeyDelete) {
        *keyCode = 0;
        OnDelete();
    } else if (*keyCode == vbKeyInsert) {
        *keyCode = 0;
        if (cmdInsert->isEnabled()) OnInsert();
    }
}

void frmEditShituYouto::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssShituYouto;
    Model::FilterKey(g->ActiveCol(), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

// ---- Buttons ------------------------------------------------------------------

void frmEditShituYouto::OnCopy()
{
    vaSpread* g = ssShituYouto;
    g->setFocus();
    const int row = g->ActiveRow();
    if (model_.Copy(row) == Model::Copied::NoFreeId) MsgBox(Model::kNewUseRefused, vb::vbExclamation, Model::kCaption);
    ShowRows(1, Model::kRows);
    RefreshButtons(row);
}

void frmEditShituYouto::OnInsert()
{
    vaSpread* g = ssShituYouto;
    g->setFocus();
    const int row = g->ActiveRow();
    if (!model_.Insert(row)) return;
    ShowRows(row, Model::kRows);
    g->SetActiveCell(Model::ColName, row);
    g->SetEditModeReplace(false);
    RefreshButtons(row);
}

void frmEditShituYouto::OnDelete()
{
    vaSpread* g = ssShituYouto;
    g->setFocus();
    const int row = g->ActiveRow();
    g->SelectBlock(1, row, Model::kCols, row);
    bool may = false;
    try {
        may = model_.MayDelete(row, editor_);
    } catch (const VrkError& e) {
        g->DeselectBlock();
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        return;
    }
    if (!may) {
        MsgBox(Model::kUsedByRoom, vb::vbCritical, Model::kCaption);
        g->DeselectBlock();
        return;
    }
    const int answer =
        MsgBox(Model::kDeleteQuestion, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, Model::kCaption);
    g->DeselectBlock();
    if (answer != vb::vbYes) return;
    model_.Delete(row);
    ShowRows(row, Model::kRows);
    // The active cell stays in the row; an empty row is entered at its name.
    g->SetActiveCell(model_.EnterColumn(g->ActiveCol(), row), row);
    g->SetEditModeReplace(g->ActiveCol() != Model::ColName);
    RefreshButtons(row);
}

// ---- Closing --------------------------------------------------------------------

void frmEditShituYouto::closeEvent(QCloseEvent* event)
{
    if (unloaded_ || loadFailed_) {
        unloaded_ = true;
        event->accept();
        return;
    }
    if (ssShituYouto->EditMode()) ssShituYouto->SetEditMode(false);
    // A table stored damaged and not changed here is written as shown only on the user's word.
    if (!model_.LoadNotice().empty() && !model_.Edited() &&
        MsgBox(kSaveAsShown, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, Model::kCaption) != vb::vbYes) {
        SaveFormPlacement(this, App().IniFile, kSection);
        unloaded_ = true;
        event->accept();
        return;
    }
    try {
        BusyCursor busy;
        model_.Save();
    } catch (const VrkError& e) {
        // The window stays open with its edits, so nothing typed is lost.
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        event->ignore();
        return;
    }
    SaveFormPlacement(this, App().IniFile, kSection);
    unloaded_ = true;
    event->accept();
}

void frmEditShituYouto::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!ssShituYouto) return;
    const int margin = Px(kGridLeft);
    const int width = event->size().width() - 2 * margin;
    const int height = event->size().height() - ssShituYouto->y() - Py(kGridLeft);
    ssShituYouto->resize(width >= 0 ? width : ssShituYouto->width(), height >= 0 ? height : ssShituYouto->height());
}

bool EditShituYouto(QWidget* owner, PlanEditorServices& editor)
{
    auto window = std::make_unique<frmEditShituYouto>(editor, owner);
    if (window->LoadFailed()) return false;
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
    return true;
}
