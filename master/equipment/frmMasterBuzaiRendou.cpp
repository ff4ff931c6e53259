/*
 * Edits which materials are linked to a class of equipment, with one quantity per material and one
 * size per specification row. ShowFor reads the classes and runs the dialog; choosing a class
 * fills the material list and grid columns 1 to 4, and choosing a material fills the quantity box
 * and column 5. The members class_ and linked_ name the pair whose values the widgets hold, and a
 * save files the widgets' contents under that pair. The old pair must therefore be saved before
 * either member changes. A second, smaller dialog picks a class and hands it back through
 * AddRendouBuzai.
 */
#include "master/equipment/frmMasterBuzaiRendou.h"

#include "base/NumberText.h"
#include "master/base/MasterEditorQt.h"
#include "master/base/MasterGridCells.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrkm {

namespace {

const char* const kCaption = "資材設定";
constexpr int kCols = 5;
// Shared by the quantity box and grid column 5, so both filter keys by the same rule.
const GridNumberRule kNumber{kRendouNumberMask, kRendouNumberMax, 0, kRendouNumberChars, "0.0"};

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

// Builds the widgets and wires the events but reads no data; the class list stays empty until
// Start. The Qt parents own the widgets, so nothing is deleted by hand.
frmMasterBuzaiRendou::frmMasterBuzaiRendou(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMasterBuzaiRendou"));
    setWindowTitle(Q(kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("機器種類:"), this));
    cmbCalcBunrui = new QComboBox(this);
    cmbCalcBunrui->setObjectName(QStringLiteral("cmbCalcBunrui"));
    cmbCalcBunrui->setMinimumContentsLength(24);
    top->addWidget(cmbCalcBunrui);
    top->addStretch(1);
    layout->addLayout(top);

    auto* fram = new QGroupBox(QStringLiteral("機器周り資材数量"), this);
    fram->setObjectName(QStringLiteral("fram"));
    auto* body = new QGridLayout(fram);
    body->addWidget(new QLabel(QStringLiteral("連動部材:"), fram), 0, 0, Qt::AlignTop);
    lstRendouShizai = new QListWidget(fram);
    lstRendouShizai->setObjectName(QStringLiteral("lstRendouShizai"));
    lstRendouShizai->setFixedSize(dialogunits::Px(2775), dialogunits::Py(1800));
    body->addWidget(lstRendouShizai, 0, 1, 3, 1);
    cmdRendouShizaiAdd = new QPushButton(QStringLiteral("追加..."), fram);
    cmdRendouShizaiAdd->setObjectName(QStringLiteral("cmdRendouShizaiAdd"));
    cmdRendouShizaiDel = new QPushButton(QStringLiteral("削除"), fram);
    cmdRendouShizaiDel->setObjectName(QStringLiteral("cmdRendouShizaiDel"));
    // Off until a material is selected: ChooseLinked turns it on, and an empty list turns it off
    // again.
    cmdRendouShizaiDel->setEnabled(false);
    body->addWidget(cmdRendouShizaiAdd, 0, 2, Qt::AlignTop);
    body->addWidget(cmdRendouShizaiDel, 1, 2, Qt::AlignTop);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(new QLabel(QStringLiteral("機器周り数量:"), fram));
    txtSuryo = new QLineEdit(fram);
    txtSuryo->setObjectName(QStringLiteral("txtSuryo"));
    txtSuryo->setMaxLength(kRendouNumberChars);
    txtSuryo->setAlignment(Qt::AlignRight);
    txtSuryo->setFixedWidth(dialogunits::Px(1050));
    quantity->addWidget(txtSuryo);
    lblTani = new QLabel(QStringLiteral("単位"), fram);
    lblTani->setObjectName(QStringLiteral("lblTani"));
    quantity->addWidget(lblTani);
    quantity->addStretch(1);
    body->addLayout(quantity, 3, 0, 1, 3);
    body->addWidget(new QLabel(QStringLiteral("機器周りｻｲｽﾞ:"), fram), 4, 0, 1, 3);
    ssRendouShizaiData = new vaSpread(fram);
    ssRendouShizaiData->setObjectName(QStringLiteral("ssRendouShizaiData"));
    vaSpread* g = ssRendouShizaiData;
    g->SetMaxCols(kCols);
    g->SetMaxRows(0);
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetText(0, 0, "No");
    g->SetRowHeight(0, 480);  // two text lines
    g->SetColWidth(0, 495);
    for (int col = 1; col <= kCols; ++col) {
        g->SetColWidth(col, 1050);
        // The grid has no rows yet, so the settings are made with row -1, for the column as a
        // whole. Columns 1 to 4 are locked because they show the specification; column 5 holds the
        // sizes to enter.
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetTypeHAlign(spread::HAlign::Right);
        g->SetLock(col < kCols);
    }
    g->SetCol(kCols), g->SetRow(-1), g->SetBlockMode(false);
    g->SetTypeMaxEditLen(kRendouNumberChars);
    g->SetSelectBlockOptions(0);
    g->SetAutoSize(true);
    g->SetVisibleRows(8);
    body->addWidget(g, 5, 0, 1, 3);
    layout->addWidget(fram);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In a QDialog an auto-default button is pressed by Enter, which here has to move on from the
    // quantity box instead.
    for (QPushButton* b : {cmdRendouShizaiAdd, cmdRendouShizaiDel, cmdClose}) b->setAutoDefault(false);

    // activated comes from the user's choice and not from setCurrentIndex, so Start has to call
    // ChooseClass itself. currentRowChanged on the next line also fires for changes made by code,
    // which is why the list is altered under a QSignalBlocker elsewhere.
    connect(cmbCalcBunrui, &QComboBox::activated, this, &frmMasterBuzaiRendou::ChooseClass);
    connect(lstRendouShizai, &QListWidget::currentRowChanged, this, &frmMasterBuzaiRendou::ChooseLinked);
    connect(cmdRendouShizaiAdd, &QPushButton::clicked, this, &frmMasterBuzaiRendou::AddCommand);
    connect(cmdRendouShizaiDel, &QPushButton::clicked, this, [this] {
        // With no current row the index is -1 and the click does nothing.
        const int index = lstRendouShizai->currentRow();
        if (index >= 0)
            DelRendouBuzai(class_, BunruiCodeText(lstRendouShizai->item(index)->data(Qt::UserRole).toInt()));
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // The quantity box: its text selected on entry, Enter moves on, number
    // keys only, its value shown "0.0" when it is left.
    TextBoxEvents events;
    events.KeyDown = [this](int& keyCode, int) {
        if (keyCode == vbKeyReturn) {
            keyCode = 0;
            focusNextChild();
        }
    };
    events.KeyPress = [this](int& key) {
        // The Enter already handled in KeyDown also arrives as a key press and is dropped here, so
        // it never reaches the number filter.
        if (key == vbKeyReturn) key = 0;
        else FilterGridKey(kNumber, EditStateOf(txtSuryo), key);
    };
    events.GotFocus = [this] { txtSuryo->selectAll(); };
    events.LostFocus = [this] { txtSuryo->setText(Q(RendouNumberText(txtSuryo->text().toStdString()))); };
    InstallTextBoxEvents(txtSuryo, std::move(events));

    // The grid: only column 5 takes the active cell and number keys.
    connect(g, &vaSpread::GotFocus, this, [g] {
        // Entering the grid starts at the first size; with no rows there is no cell to activate.
        if (g->MaxRows() > 0) g->SetActiveCell(kCols, 1);
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
    });
    connect(g, &vaSpread::LostFocus, this, [g] { g->SetOperationMode(spread::OperationModeRead); });
    connect(g, &vaSpread::LeaveCell, this, [](int, int, int newCol, int newRow, bool* cancel) {
        // Cancelling the move keeps the active cell in column 5, so a click or arrow key towards
        // columns 1 to 4 has no effect.
        if (newCol != kCols || newRow < 0) *cancel = true;
    });
    connect(g, &vaSpread::KeyPress, this, [g](int* key) {
        if (g->ActiveCol() != kCols) return;
        TextEditState edit;
        // Outside edit mode there is no text or selection to take, so the key is checked against
        // an empty state, as the first character of a new entry.
        if (g->EditMode()) edit = {g->EditText(), g->EditSelStart(), g->EditSelLength()};
        FilterGridKey(kNumber, edit, *key);
    });
    connect(g, &vaSpread::Change, this, [g](int col, int row) {
        if (col == kCols) g->SetText(col, row, RendouNumberText(g->GetText(col, row)));
    });
}

// Runs a step that reads the working copy. Callers take false as a failed read and return without
// using the view they passed in.
bool frmMasterBuzaiRendou::Read(const std::function<void(dao::Database&)>& step)
{
    return RunOnWorkingCopy(Q(kCaption), true, "の読込", step);
}

bool frmMasterBuzaiRendou::Write(const std::function<void(dao::Database&)>& step)
{
    return RunOnWorkingCopy(Q(kCaption), false, "の保存", step);
}

// The order matters: the classes are read first, so a kind without classes ends with the message
// and the editor's rows unwritten. saveSpecs then runs before Start, because LoadCalcBunrui fills
// the grid from the stored specifications and would otherwise miss the editor's latest rows. An
// empty saveSpecs is skipped.
void frmMasterBuzaiRendou::ShowFor(QWidget* owner, int32_t BuzaiIDL, const std::function<bool()>& saveSpecs)
{
    std::vector<RendouClass> classes;
    if (!RunOnWorkingCopy(Q(kCaption), true, "の読込",
                          [&](dao::Database& copy) { classes = ClassesOfKind(copy, BuzaiIDL); }))
        return;
    if (classes.empty()) {
        MsgBox("この部材の資材設定はできません。", vb::vbOKOnly + vb::vbExclamation, "部材規格");
        return;
    }
    if (saveSpecs && !saveSpecs()) return;
    frmMasterBuzaiRendou dialog(owner);
    // Its layout gives its size only when asked; centred by the default size it stood off centre.
    dialog.adjustSize();
    CenterForm(&dialog, owner ? owner->window() : nullptr);
    FitFormToWorkArea(&dialog);
    if (!dialog.Start(classes)) return;
    dialog.exec();
}

bool frmMasterBuzaiRendou::Start(const std::vector<RendouClass>& classes)
{
    // Cleared so that ChooseClass(0) neither saves an earlier pair nor returns early because the
    // first class has the same code as before.
    class_.clear();
    cmbCalcBunrui->clear();
    // The code is kept in the item as a number and turned back into text by BunruiCodeText when it
    // is needed; the material lists do the same.
    for (const RendouClass& c : classes) cmbCalcBunrui->addItem(Q(c.name), QVariant(int(Val(c.code))));
    if (classes.empty()) return true;
    cmbCalcBunrui->setCurrentIndex(0);
    ChooseClass(0);
    return class_ == classes.front().code;
}

// Moving from class A with material X to class B saves the widgets under A and X, sets class_ to B
// and rebuilds the list with linked_ empty. Selecting row 0 then runs ChooseLinked by signal,
// which finds linked_ empty, saves nothing and loads the first material of B.
void frmMasterBuzaiRendou::ChooseClass(int index)
{
    if (index < 0) return;
    const std::string code = BunruiCodeText(cmbCalcBunrui->itemData(index).toInt());
    if (code == class_) return;
    if (!class_.empty() && !linked_.empty()) SaveRendouShizaiData(class_, linked_);
    class_ = code;
    LoadCalcBunrui(code);
    if (lstRendouShizai->count() > 0) lstRendouShizai->setCurrentRow(0);
}

// Runs by signal when the current row changes, and directly from AddRendouBuzai and DelRendouBuzai
// where no signal is certain. The material shown before is saved while linked_ still names it;
// choosing the same one again leaves unsaved entries untouched.
void frmMasterBuzaiRendou::ChooseLinked(int index)
{
    if (index < 0) return;
    cmdRendouShizaiDel->setEnabled(true);
    const std::string code = BunruiCodeText(lstRendouShizai->item(index)->data(Qt::UserRole).toInt());
    if (code == linked_) return;
    if (!linked_.empty()) SaveRendouShizaiData(class_, linked_);
    linked_ = code;
    LoadRendouShizaiData(class_, linked_);
}

// Rebuilds the material list and the specification rows for a class, but selects no material;
// ChooseClass does that afterwards.
void frmMasterBuzaiRendou::LoadCalcBunrui(const std::string& classCode)
{
    // Emptied first, so the values still in the widgets cannot be saved under the new class.
    linked_.clear();
    {
        const QSignalBlocker quiet(lstRendouShizai);
        lstRendouShizai->clear();
    }
    RendouClassView view;
    // The vrkm:: prefix is needed: the member of the same name would hide the free function.
    // LoadRendouShizaiData and SaveRendouShizaiData below need it for the same reason.
    if (!Read([&](dao::Database& copy) { view = vrkm::LoadCalcBunrui(copy, classCode); })) return;
    for (const RendouClass& e : view.linked) {
        auto* item = new QListWidgetItem(Q(e.name));
        item->setData(Qt::UserRole, int(Val(e.code)));
        const QSignalBlocker quiet(lstRendouShizai);
        lstRendouShizai->addItem(item);
    }
    vaSpread* g = ssRendouShizaiData;
    g->SetReDraw(false);
    for (int col = 1; col <= 4; ++col) g->SetText(col, 0, view.captions[size_t(col - 1)]);
    // The row count must be set before a material is loaded, since LoadRendouShizaiData asks for
    // as many sizes as the grid has rows.
    g->SetMaxRows(int(view.specs.size()));
    for (size_t row = 0; row < view.specs.size(); ++row)
        for (int col = 1; col <= 4; ++col) g->SetText(col, int(row) + 1, view.specs[row][size_t(col - 1)]);
    g->SetReDraw(true);
    // With no material there is no row to select and no ChooseLinked, so the load with empty codes
    // is made here to refresh column 5 and disable the inputs.
    if (lstRendouShizai->count() == 0) {
        LoadRendouShizaiData("", "");
        cmdRendouShizaiDel->setEnabled(false);
    }
}

// Fills the quantity, unit and column 5. Grid row n takes sizes[n - 1], so the view must hold at
// least as many sizes as rows; saving sends them back in the same order. Empty codes serve for a
// class without materials.
void frmMasterBuzaiRendou::LoadRendouShizaiData(const std::string& classCode, const std::string& linkedCode)
{
    vaSpread* g = ssRendouShizaiData;
    const int rows = g->MaxRows();
    RendouMaterialView view;
    if (!Read([&](dao::Database& copy) { view = vrkm::LoadRendouShizaiData(copy, classCode, linkedCode, rows); }))
        return;
    g->SetReDraw(false);
    g->DeselectBlock();
    const bool any = lstRendouShizai->count() > 0;
    txtSuryo->setEnabled(any);
    g->setEnabled(any);
    // Without a unit in the view the label keeps its former text; likewise the quantity box keeps
    // its text when linkedCode is empty.
    if (view.hasUnit) lblTani->setText(Q(view.unit));
    g->SetText(kCols, 0, view.caption);
    for (int row = 1; row <= rows; ++row) g->SetText(kCols, row, view.sizes[size_t(row - 1)]);
    if (!linkedCode.empty()) txtSuryo->setText(Q(view.quantity));
    g->SetReDraw(true);
}

void frmMasterBuzaiRendou::SaveRendouShizaiData(const std::string& classCode, const std::string& linkedCode)
{
    // An empty code means that no material is shown, so there is nothing to file the widgets'
    // contents under.
    if (classCode.empty() || linkedCode.empty()) return;
    vaSpread* g = ssRendouShizaiData;
    // Ends an edit in progress, so that the size being typed is in the cell before the column is
    // read.
    if (g->EditMode()) g->SetEditMode(false);
    std::vector<std::string> sizes;
    for (int row = 1; row <= g->MaxRows(); ++row) sizes.push_back(g->GetText(kCols, row));
    // The box may still have the focus, for instance when Esc closes the dialog, so LostFocus may
    // not have rewritten its text yet.
    const std::string quantity = SettledText(txtSuryo).toStdString();
    Write([&](dao::Database& copy) { vrkm::SaveRendouShizaiData(copy, classCode, linkedCode, quantity, sizes); });
}

// Compares codes by number, so "012" and "12" find the same entry; -1 when the code is not listed.
int frmMasterBuzaiRendou::ListIndexOf(const std::string& code) const
{
    const int value = int(Val(code));
    for (int i = lstRendouShizai->count() - 1; i >= 0; --i)
        if (lstRendouShizai->item(i)->data(Qt::UserRole).toInt() == value) return i;
    return -1;
}

// A code already listed is selected and not added twice. Nothing is stored yet: the new material's
// values go to the working copy with the next save, when another one is chosen or the dialog
// closes.
void frmMasterBuzaiRendou::AddRendouBuzai(const std::string& text, const std::string& code)
{
    int index = ListIndexOf(code);
    if (index < 0) {
        auto* item = new QListWidgetItem(Q(text));
        item->setData(Qt::UserRole, int(Val(code)));
        const QSignalBlocker quiet(lstRendouShizai);
        lstRendouShizai->addItem(item);
        index = lstRendouShizai->count() - 1;
    }
    // setCurrentRow sends no signal when the row is already current, so ChooseLinked is called
    // directly in that case.
    if (lstRendouShizai->currentRow() == index) ChooseLinked(index);
    else lstRendouShizai->setCurrentRow(index);
}

void frmMasterBuzaiRendou::DelRendouBuzai(const std::string& classCode, const std::string& linkedCode)
{
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (MsgBox(DeleteQuestion(linkedCode), vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) !=
        vb::vbYes)
        return;
    const int index = ListIndexOf(linkedCode);
    if (index >= 0) {
        {
            // Taking the current item moves the selection, and ChooseLinked must not run halfway
            // through. takeItem hands the item over to the caller, hence the delete.
            const QSignalBlocker quiet(lstRendouShizai);
            delete lstRendouShizai->takeItem(index);
        }
        const int count = lstRendouShizai->count();
        if (count > 0) {
            // The entry that moves up is selected, or the new last one: of three entries, deleting
            // index 0 gives min(0, 1) = 0 and deleting index 2 gives min(2, 1) = 1.
            const int next = std::min(index, count - 1);
            const QSignalBlocker quiet(lstRendouShizai);
            lstRendouShizai->setCurrentRow(next);
        }
        // When the deleted material was the one shown, linked_ still names it here, so this call
        // saves its values once more before loading the next.
        if (count > 0) ChooseLinked(lstRendouShizai->currentRow());
        // Must come after ChooseLinked, whose save would otherwise write values for the material
        // after its records were deleted.
        Write([&](dao::Database& copy) { DeleteRendouShizai(copy, classCode, linkedCode); });
    }
    if (lstRendouShizai->count() == 0) {
        // With the list empty no ChooseLinked has replaced linked_; left as it was, closing the
        // dialog would save the deleted material again.
        linked_.clear();
        LoadRendouShizaiData("", "");
        cmdRendouShizaiDel->setEnabled(false);
    }
}

std::string frmMasterBuzaiRendou::DeleteQuestion(const std::string& linkedCode) const
{
    const int index = ListIndexOf(linkedCode);
    const std::string linked = index >= 0 ? S(lstRendouShizai->item(index)->text()) : linkedCode;
    const std::string owner = S(cmbCalcBunrui->currentText());
    // What goes: the material, its quantity per unit and its size for every specification.
    std::string what = "機器周り数量";
    // The box and the unit belong to the material shown, so the quantity is quoted for that one
    // alone. A quantity of 2.5, the unit m and 12 rows give "機器周り数量 (2.5 m)と、12 つの規格それぞれの機器周りサイズ".
    if (linkedCode == linked_) what += " (" + S(txtSuryo->text()) + (lblTani->text().isEmpty() ? "" : " " + S(lblTani->text())) + ")";
    const int specs = ssRendouShizaiData->MaxRows();
    if (specs > 0) what += "と、" + std::to_string(specs) + " つの規格それぞれの機器周りサイズ";
    return "「" + owner + "」の連動部材「" + linked + "」を削除します。" + what +
           "も削除します。\r\nこの機器種類のすべての規格から外れ、イニシャルコストで計上されなくなります。"
           "元に戻すには「追加...」で「" + linked + "」を加え、数量とサイズを入力し直してください。\r\n\r\n削除しますか？";
}

// The result of exec is not needed: the picker calls AddRendouBuzai itself before it closes.
void frmMasterBuzaiRendou::AddCommand()
{
    std::vector<RendouClass> classes;
    if (!Read([&](dao::Database& copy) { classes = LinkableClasses(copy, class_); })) return;
    frmMasterBuzaiBunruiList pick(this, classes);
    CenterForm(&pick, this);
    FitFormToWorkArea(&pick);
    pick.exec();
}

void frmMasterBuzaiRendou::closeEvent(QCloseEvent* event)
{
    SaveOnClose();
    QDialog::closeEvent(event);
}

void frmMasterBuzaiRendou::reject()
{
    // Esc closes like the close box: the values shown are written.
    SaveOnClose();
    QDialog::reject();
}

void frmMasterBuzaiRendou::SaveOnClose()
{
    // The close box gets here twice, since QDialog::closeEvent calls reject while the dialog is
    // visible; the flag lets the first call save and the second pass. It is not reset, which suits
    // ShowFor making a new dialog each time.
    if (closing_) return;
    closing_ = true;
    SaveRendouShizaiData(class_, linked_);
}

// ---- frmMasterBuzaiBunruiList --------------------------------------------------

frmMasterBuzaiBunruiList::frmMasterBuzaiBunruiList(frmMasterBuzaiRendou* owner, const std::vector<RendouClass>& classes)
    : QDialog(owner), owner_(owner), classes_(classes)
{
    setObjectName(QStringLiteral("frmMasterBuzaiBunruiList"));
    setWindowTitle(QStringLiteral("資材の追加"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner && owner->window()) setWindowIcon(owner->window()->windowIcon());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("資材(&S):"), this);
    layout->addWidget(label);
    lstBuzaiBunrui = new QListWidget(this);
    lstBuzaiBunrui->setObjectName(QStringLiteral("lstBuzaiBunrui"));
    label->setBuddy(lstBuzaiBunrui);
    for (const RendouClass& c : classes_) {
        auto* item = new QListWidgetItem(Q(c.name));
        item->setData(Qt::UserRole, int(Val(c.code)));
        lstBuzaiBunrui->addItem(item);
    }
    // The first class is preselected, so Enter on the default button can add at once.
    if (lstBuzaiBunrui->count() > 0) lstBuzaiBunrui->setCurrentRow(0);
    layout->addWidget(lstBuzaiBunrui, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdAdd = new QPushButton(QStringLiteral("追加(&A)"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMasterBuzaiBunruiList::Add);
    connect(lstBuzaiBunrui, &QListWidget::itemDoubleClicked, this, &frmMasterBuzaiBunruiList::Add);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The design size: the width fixed, the height a minimum.
    const QSize design(dialogunits::Px(4215), dialogunits::Py(4530));
    resize(design);
    setMinimumSize(design);
    setMaximumWidth(design.width());
}

// The material is added while this dialog is still open, so its load and the save of the previous
// one happen before accept. With nothing selected the dialog just closes.
void frmMasterBuzaiBunruiList::Add()
{
    const int index = lstBuzaiBunrui->currentRow();
    if (index >= 0 && owner_) {
        const QListWidgetItem* item = lstBuzaiBunrui->item(index);
        owner_->AddRendouBuzai(item->text().toStdString(), BunruiCodeText(item->data(Qt::UserRole).toInt()));
    }
    accept();
}

}  // namespace vrkm
