/*
 * Edits a kind's specification lines in a grid backed by model_, with a live sample below. Start
 * opens copy_, begins a transaction and loads the model; from then on OnChange carries each cell
 * into the model, and ShowRow writes the model's view back, so the model and not the grid holds
 * the truth. OkClick saves and sets ok_, and closing runs Finish, which commits or rolls back by
 * that flag. CopyClick opens the second dialog, which lends copy_ to preview other kinds and
 * returns the one picked.
 */
#include "master/equipment/frmMasterBuzaiShiyouFormat.h"

#include "master/base/MasterEditorQt.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrkm {

namespace {

const char* const kCaption = "仕様設定";
constexpr int kSampleColumns = 80;

struct ColumnInfo {
    const char* heading;
    int width;  // twips
    int maxBytes;
};
// Indexed by grid column, hence one more than kCols: element 0 describes the row header. The two
// zero lengths are never applied, as the constructor's loop starts at 1 and leaves the combo
// column before the length is set. Widths are twips, 1440 to the inch, so 495 is about a third of
// an inch.
const ColumnInfo kColumns[ShiyouFormatModel::kCols + 1] = {
    {"No", 495, 0},
    {"指定項目", 2640, 0},
    {"ヘッダー", 2100, ShiyouFormatModel::kHeaderChars},
    {"表示形式", 1800, ShiyouFormatModel::kFormatChars},
    {"フッター", 2100, ShiyouFormatModel::kFutterChars},
    {"余白", 600, ShiyouFormatModel::kSpaceChars},
};

QFont Gothic()
{
    // The sample counts columns, which needs a fixed pitch; the style hint asks for a monospaced
    // substitute where this font is not installed.
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A one-line label of 80 half-width columns; what lies beyond is cut.
QLabel* SampleLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblSample"));
    label->setFont(Gothic());
    // Plain text stops a line that contains tags from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    // Measured with eighty zeros, so in a fixed-pitch font forty full-width characters fill the
    // same line.
    label->setFixedWidth(QFontMetrics(label->font()).horizontalAdvance(QString(kSampleColumns, QLatin1Char('0'))));
    label->setFixedHeight(QFontMetrics(label->font()).height() + 4);
    return label;
}

}  // namespace

frmMasterBuzaiShiyouFormat::frmMasterBuzaiShiyouFormat(QWidget* owner, std::shared_ptr<EquipmentSession> session)
    : QDialog(owner), session_(std::move(session))
{
    setObjectName(QStringLiteral("frmMasterBuzaiShiyouFormat"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("部材："), this));
    lblBuzaiName = new QLabel(this);
    lblBuzaiName->setObjectName(QStringLiteral("lblBuzaiName"));
    top->addWidget(lblBuzaiName, 1);
    layout->addLayout(top);

    ssShiyou = new vaSpread(this);
    ssShiyou->setObjectName(QStringLiteral("ssShiyou"));
    vaSpread* g = ssShiyou;
    g->SetMaxCols(ShiyouFormatModel::kCols);
    g->SetMaxRows(ShiyouFormatModel::kRows);
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetColWidth(0, kColumns[0].width);
    g->SetText(0, 0, kColumns[0].heading);
    for (int col = 1; col <= ShiyouFormatModel::kCols; ++col) {
        g->SetText(col, 0, kColumns[col].heading);
        g->SetColWidth(col, kColumns[col].width);
        // Row -1 addresses the whole column, so the cell settings below need no loop over the
        // rows.
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        if (col == ShiyouFormatModel::ColItem) {
            g->SetCellType(spread::CellType::ComboBox);
            continue;
        }
        g->SetTypeHAlign(col == ShiyouFormatModel::ColSpace ? spread::HAlign::Right : spread::HAlign::Left);
        g->SetTypeMaxEditLen(kColumns[col].maxBytes);
    }
    g->setFont(Gothic());
    g->SetSelectBlockOptions(0);
    g->SetAutoSize(true);
    g->SetVisibleRows(ShiyouFormatModel::kRows);
    layout->addWidget(g);
    connect(g, &vaSpread::Change, this, &frmMasterBuzaiShiyouFormat::OnChange);
    // The model decides whether the target cell may be entered. Only when the move stands is
    // replace mode set for the new cell: on for ColSpace, off for the other columns.
    connect(g, &vaSpread::LeaveCell, this, [this](int, int, int newCol, int newRow, bool* cancel) {
        if (!model_.CanMoveTo(newCol, newRow)) *cancel = true;
        else ssShiyou->SetEditModeReplace(newCol == ShiyouFormatModel::ColSpace);
    });
    // Key filtering concerns the format and margin columns alone. The filter judges a key against
    // the text and selection being edited; when no cell is in edit mode it gets a default
    // TextEditState instead.
    connect(g, &vaSpread::KeyPress, this, [g](int* key) {
        const int col = g->ActiveCol();
        if (col != ShiyouFormatModel::ColFormat && col != ShiyouFormatModel::ColSpace) return;
        TextEditState edit;
        if (g->EditMode()) edit = {g->EditText(), g->EditSelStart(), g->EditSelLength()};
        if (col == ShiyouFormatModel::ColFormat) ShiyouFormatModel::FormatKey(edit, *key);
        else ShiyouFormatModel::SpaceKey(edit, *key);
    });
    // The grid accepts input only while it has the focus; leaving it for a button puts it in read
    // mode until it is entered again.
    connect(g, &vaSpread::GotFocus, this, [g] { g->SetOperationMode(spread::OperationModeNormal); });
    connect(g, &vaSpread::LostFocus, this, [g] { g->SetOperationMode(spread::OperationModeRead); });

    auto* frame = new QGroupBox(QStringLiteral("出力サンプル"), this);
    auto* sample = new QVBoxLayout(frame);
    lblSample = SampleLabel(frame);
    sample->addWidget(lblSample);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    cmdCopy = new QPushButton(QStringLiteral("仕様複写..."), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdDelete = new QPushButton(QStringLiteral("行削除"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    // Without auto-default buttons the dialog has none to press on Enter, so the key cannot
    // trigger a copy, a deletion or OK while the grid is in use.
    for (QPushButton* b : {cmdCopy, cmdDelete, cmdOK, cmdCancel}) b->setAutoDefault(false);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &frmMasterBuzaiShiyouFormat::OkClick);
    // close and not reject: reject is empty in this class, while close reaches closeEvent, where
    // the rollback happens.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ok_ = false;
        close();
    });
    connect(cmdCopy, &QPushButton::clicked, this, &frmMasterBuzaiShiyouFormat::CopyClick);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMasterBuzaiShiyouFormat::DeleteClick);
}

// Covers a dialog destroyed without having been closed, which must roll back. After a normal close
// inTransaction_ is already false, so clearing ok_ here no longer affects what was committed.
frmMasterBuzaiShiyouFormat::~frmMasterBuzaiShiyouFormat()
{
    ok_ = false;
    Finish();
}

void frmMasterBuzaiShiyouFormat::ShowFor(QWidget* owner, const std::shared_ptr<EquipmentSession>& session)
{
    frmMasterBuzaiShiyouFormat dialog(owner, session);
    if (!dialog.Start()) return;
    CenterForm(&dialog, owner ? owner->window() : nullptr);
    FitFormToWorkArea(&dialog);
    dialog.exec();
}

bool frmMasterBuzaiShiyouFormat::Start()
{
    try {
        // Cleared first, so that a failure further down makes Finish roll back.
        ok_ = false;
        kind_ = session_->SelectedBuzaiIDL();
        lblBuzaiName->setText(QString::fromStdString(session_->SelectedName()));
        copy_.Open(WorkingCopyPath(), true, false);
        dao::BeginTrans();
        // Set only once BeginTrans has returned. If Open or BeginTrans throws, Finish skips the
        // rollback and just closes whatever is open.
        inTransaction_ = true;
        // The session's index counts from 0 and the flag lookup from 1, so index 0 is passed as 1.
        // The item list is set before Load fills the lines.
        model_.SetItemList(copy_, kind_, session_->GetBuzaiSecchiIchiFlg(session_->SelectedIndex() + 1));
        model_.Load(copy_, kind_);
    } catch (const std::exception& e) {
        Finish();
        ShowWorkingCopyError(windowTitle(), "の読込", e);
        return false;
    }
    // Reached only after a full load; the grid is never filled from a half-read model.
    ShowGrid();
    SetSample();
    return true;
}

// Ends the transaction, then closes the copy. It can run more than once, from a failed Start, from
// closeEvent and from the destructor, and each part checks its own state so that a second run
// repeats nothing. Exceptions are shown here and do not leave the method, which matters because
// the destructor calls it.
void frmMasterBuzaiShiyouFormat::Finish()
{
    try {
        if (inTransaction_) {
            // Dropped before the commit or rollback, so that one that throws is not tried again by
            // the next call.
            inTransaction_ = false;
            if (ok_) dao::CommitTrans();
            else dao::Rollback();
        }
        if (copy_.IsOpen()) copy_.Close();
    } catch (const std::exception& e) {
        ShowWorkingCopyError(windowTitle(), "の保存", e);
    }
}

void frmMasterBuzaiShiyouFormat::ShowGrid()
{
    vaSpread* g = ssShiyou;
    // Painting is held back until all rows are written.
    g->SetReDraw(false);
    g->SetCol(ShiyouFormatModel::ColItem), g->SetRow(-1), g->SetBlockMode(false);
    std::string list;
    for (const std::string& e : model_.Entries()) list += (list.empty() ? "" : "\t") + e;
    g->SetTypeComboBoxList(list);
    for (int row = 1; row <= ShiyouFormatModel::kRows; ++row) ShowRow(row);
    g->SetReDraw(true);
}

// Copies one model row into the grid. Callers use it after every change to the model, since the
// grid has no other source for its text.
void frmMasterBuzaiShiyouFormat::ShowRow(int row)
{
    vaSpread* g = ssShiyou;
    g->SetComboCurSel(ShiyouFormatModel::ColItem, row, model_.At(row).entry);
    for (int col = ShiyouFormatModel::ColHeader; col <= ShiyouFormatModel::kCols; ++col)
        g->SetText(col, row, model_.Text(row, col));
    // The lock is worked out anew on each call because the model answers it per row, and a change
    // in the row can change the answer.
    g->SetLock(ShiyouFormatModel::ColFormat, row, model_.Locked(row, ShiyouFormatModel::ColFormat));
}

void frmMasterBuzaiShiyouFormat::SetSample()
{
    // The sample combines the lines being edited with the texts of the session's active row, so it
    // has to be rebuilt after each change to model_.
    lblSample->setText(QString::fromStdString(model_.Sample(session_->ActiveRowTexts())));
}

void frmMasterBuzaiShiyouFormat::OnChange(int col, int row)
{
    // Row 0 is the heading and has no line in the model.
    if (row < 1 || row > ShiyouFormatModel::kRows) return;
    if (col == ShiyouFormatModel::ColItem) {
        const int index = ssShiyou->ComboCurSel(col, row);
        // A negative index means nothing is chosen. The model keeps its entry, and ShowRow below
        // puts that entry back in the cell.
        if (index >= 0) model_.ChooseItem(row, index);
    } else {
        model_.EndEdit(row, col, ssShiyou->GetText(col, row));
    }
    // The whole row is written back, not just the edited cell, so the grid shows what the model
    // made of the input and the format cell's lock follows.
    ShowRow(row);
    SetSample();
}

void frmMasterBuzaiShiyouFormat::OkClick()
{
    // Save writes model_, and typed text gets there only through OnChange, so a cell still being
    // edited is closed first.
    if (ssShiyou->EditMode()) ssShiyou->SetEditMode(false);
    try {
        // Inside the dialog's transaction: a failed save undoes only itself.
        dao::Transaction save;
        model_.Save(copy_, kind_);
        save.Commit();
    } catch (const std::exception& e) {
        // The dialog stays open with ok_ still false: the user can try again, and leaving now
        // rolls back.
        ShowWorkingCopyError(windowTitle(), "の保存", e);
        return;
    }
    // Must precede close, because closeEvent calls Finish at once and Finish reads the flag.
    ok_ = true;
    close();
}

void frmMasterBuzaiShiyouFormat::DeleteClick()
{
    // No is the default button, so a stray Enter deletes nothing.
    if (MsgBox("この行を削除してもよろしいですか？", vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) !=
        vb::vbYes)
        return;
    const int row = ssShiyou->ActiveRow();
    if (row < 1 || row > ShiyouFormatModel::kRows) return;
    model_.DeleteRow(row);
    // All rows are redrawn, whichever of them DeleteRow touched.
    for (int r = 1; r <= ShiyouFormatModel::kRows; ++r) ShowRow(r);
    ssShiyou->SetActiveCell(ShiyouFormatModel::ColItem, row);
    SetSample();
}

void frmMasterBuzaiShiyouFormat::CopyClick()
{
    std::vector<EquipmentKind> kinds;
    // A kind cannot be its own source. If no other kind remains, the picker is not opened.
    for (const EquipmentKind& k : session_->Kinds())
        if (k.BuzaiIDL != kind_) kinds.push_back(k);
    if (kinds.empty()) return;
    // The picker reads through the same open connection, so its previews include changes made
    // earlier in this transaction.
    frmMasterBuzaiShiyouCopy pick(this, copy_);
    pick.SetKinds(kinds);
    CenterForm(&pick, this);
    FitFormToWorkArea(&pick);
    pick.exec();
    if (!pick.RetVal) return;
    try {
        // Target first, source second. The copy is written to the database inside the dialog's
        // transaction, so Cancel still undoes it. Load then refills the model from there, and
        // edits made in the grid but not yet saved give way to the copied lines.
        model_.Copy(copy_, kind_, pick.SelectedKind());
        model_.Load(copy_, kind_);
    } catch (const std::exception& e) {
        ShowWorkingCopyError(windowTitle(), "の保存", e);
        return;
    }
    // The combo's item list belongs to kind_, which the copy leaves unchanged, so redrawing the
    // rows is enough.
    for (int row = 1; row <= ShiyouFormatModel::kRows; ++row) ShowRow(row);
    ssShiyou->SetActiveCell(ShiyouFormatModel::ColItem, 1);
    SetSample();
}

// OK, Cancel and the close box all pass through here. The transaction is ended before done lets
// exec return, and done is called directly because reject does nothing in this class.
void frmMasterBuzaiShiyouFormat::closeEvent(QCloseEvent* event)
{
    Finish();
    event->accept();
    done(ok_ ? Accepted : Rejected);
}

// ---- frmMasterBuzaiShiyouCopy ----------------------------------------------------

frmMasterBuzaiShiyouCopy::frmMasterBuzaiShiyouCopy(QWidget* owner, dao::Database& copy) : QDialog(owner), copy_(copy)
{
    setObjectName(QStringLiteral("frmMasterBuzaiShiyouCopy"));
    setWindowTitle(QStringLiteral("仕様複写元の選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner && owner->window()) setWindowIcon(owner->window()->windowIcon());
    auto* layout = new QVBoxLayout(this);
    lstBuzai = new QListWidget(this);
    lstBuzai->setObjectName(QStringLiteral("lstBuzai"));
    lstBuzai->setFont(Gothic());
    layout->addWidget(lstBuzai, 1);
    auto* frame = new QGroupBox(QStringLiteral("出力サンプル"), this);
    auto* sample = new QVBoxLayout(frame);
    lblSample = SampleLabel(frame);
    sample->addWidget(lblSample);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Unlike the format dialog, Enter confirms here, and Esc leaves through the normal reject with
    // RetVal still false.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // CopyClick looks at RetVal and not at exec's result, so both ways of choosing must set it
    // before accept.
    auto choose = [this] {
        RetVal = true;
        accept();
    };
    connect(cmdOK, &QPushButton::clicked, this, choose);
    connect(lstBuzai, &QListWidget::itemDoubleClicked, this, choose);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstBuzai, &QListWidget::currentRowChanged, this, &frmMasterBuzaiShiyouCopy::ShowPreview);
    // The width fixed, the height at least the design's.
    const int width = dialogunits::Px(7815);
    setMinimumSize(width, dialogunits::Py(2940));
    setMaximumWidth(width);
    resize(width, dialogunits::Py(2940));
}

void frmMasterBuzaiShiyouCopy::SetKinds(const std::vector<EquipmentKind>& kinds)
{
    lstBuzai->clear();
    for (const EquipmentKind& k : kinds) {
        auto* item = new QListWidgetItem(QString::fromStdString(k.name));
        // The id travels with the item; SelectedKind and ShowPreview read it back from here and
        // need no copy of the kinds.
        item->setData(Qt::UserRole, int(k.BuzaiIDL));
        lstBuzai->addItem(item);
    }
    // Selecting the first row emits currentRowChanged, which draws the first preview.
    if (lstBuzai->count() > 0) lstBuzai->setCurrentRow(0);
}

int32_t frmMasterBuzaiShiyouCopy::SelectedKind() const
{
    const QListWidgetItem* item = lstBuzai->currentItem();
    // 0 when no row is selected.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void frmMasterBuzaiShiyouCopy::ShowPreview(int index)
{
    // The list reports -1 when it is emptied, and there is then no item to read.
    if (index < 0) return;
    std::string text;
    try {
        text = ShiyouPreview(copy_, lstBuzai->item(index)->data(Qt::UserRole).toInt());
    } catch (const std::exception& e) {
        ShowWorkingCopyError(windowTitle(), "の読込", e);
    }
    // After a failed read the text is still empty, so the label is blanked and does not keep the
    // previous kind's sample.
    lblSample->setText(QString::fromStdString(text));
}

}  // namespace vrkm
