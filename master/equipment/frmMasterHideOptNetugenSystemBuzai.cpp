/*
 * Edits the list of classes assigned to a combination of four choices: system and energy for
 * cooling, system and energy for heating. Choosing in any of the four combo boxes reloads model_
 * for the new combination, and ShowList redraws the list from it. Adding and deleting change only
 * model_; the working copy is written when SaveNetugenSystemBuzai runs. List rows and
 * model_.Entries() must stay in the same order, because the commands use the row number as an
 * index into the entries.
 */
#include "master/equipment/frmMasterHideOptNetugenSystemBuzai.h"

#include "master/base/frmMain.h"
#include "master/equipment/frmMasterHideOptBuzaiBunruiAdd.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vrkm {

using dialogunits::Q;

namespace {

constexpr int kLeft = 120;  // twips
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 4200;
constexpr int kFrameHeight = 1200;
// 120 + 1200 + 360 = 1680 twips; the last 360 leave room for the list's label, which sits 270
// above it.
constexpr int kListTop = kFrameTop + kFrameHeight + 360;
constexpr int kListWidth = 5400;
constexpr int kListHeight = 4800;
constexpr int kButtonLeft = kLeft + kListWidth + 240;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;

void Fill(QComboBox* list, const std::vector<IdNameEntry>& entries)
{
    list->clear();
    // Adding to an empty combo box makes its first entry current, so after a fill Combination has
    // a value unless the list had no entries.
    for (const IdNameEntry& e : entries) list->addItem(Q(e.name), e.id);
}

}  // namespace

frmMasterHideOptNetugenSystemBuzai::frmMasterHideOptNetugenSystemBuzai(QWidget* parent)
    : MasterEditor(Q("熱源システム部材"), parent)
{
    setObjectName(QStringLiteral("frmMasterHideOptNetugenSystemBuzai"));
    QWidget* body = Body();
    const char* frames[] = {"冷房熱源システム", "暖房熱源システム"};
    for (int i = 0; i < 2; ++i) {
        auto* fram = new QGroupBox(Q(frames[i]), body);
        fram->setObjectName(QStringLiteral("fram%1").arg(i));
        // The second frame starts at 120 + 4200 + 240 = 4560 twips.
        fram->setGeometry(dialogunits::TwipsRect(kLeft + i * (kFrameWidth + 240), kFrameTop, kFrameWidth, kFrameHeight));
        auto* systemLabel = new QLabel(Q("ｼｽﾃﾑ:"), fram);
        systemLabel->setGeometry(dialogunits::TwipsRect(120, 330, 900, 300));
        cmbNetugenSystem[i] = new QComboBox(fram);
        cmbNetugenSystem[i]->setObjectName(QStringLiteral("cmbNetugenSystem%1").arg(i));
        cmbNetugenSystem[i]->setGeometry(dialogunits::TwipsRect(1080, 300, 2940, 330));
        auto* energyLabel = new QLabel(Q("ｴﾈﾙｷﾞｰ:"), fram);
        energyLabel->setGeometry(dialogunits::TwipsRect(120, 750, 900, 300));
        cmbNetugenEnergy[i] = new QComboBox(fram);
        cmbNetugenEnergy[i]->setObjectName(QStringLiteral("cmbNetugenEnergy%1").arg(i));
        cmbNetugenEnergy[i]->setGeometry(dialogunits::TwipsRect(1080, 720, 2940, 330));
        // activated is emitted for a choice by the user and not for changes made by code, so
        // filling the boxes in Load does not start a reload for each of them.
        for (QComboBox* list : {cmbNetugenSystem[i], cmbNetugenEnergy[i]})
            connect(list, &QComboBox::activated, this, [this] { LoadNetugenSystemBuzai(); });
    }

    auto* listLabel = new QLabel(Q("部材分類(&B):"), body);
    listLabel->setGeometry(dialogunits::TwipsRect(kLeft, kListTop - 270, 3000, 240));
    lstNetugenSystemBuzai = new QListWidget(body);
    lstNetugenSystemBuzai->setObjectName(QStringLiteral("lstNetugenSystemBuzai"));
    lstNetugenSystemBuzai->setGeometry(dialogunits::TwipsRect(kLeft, kListTop, kListWidth, kListHeight));
    lstNetugenSystemBuzai->installEventFilter(this);
    listLabel->setBuddy(lstNetugenSystemBuzai);

    // The row number sets the height in steps of 495 twips. Row 2 is left free, so the button in
    // row 3 stands apart at 1680 + 1485 = 3165.
    auto button = [&](const char* name, const char* caption, int row) {
        auto* b = new QPushButton(Q(caption), body);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(
            dialogunits::TwipsRect(kButtonLeft, kListTop + row * (kButtonHeight + 120), kButtonWidth, kButtonHeight));
        return b;
    };
    cmdNetugenSystemBuzaiAdd = button("cmdNetugenSystemBuzaiAdd", "追加(&A)...", 0);
    cmdNetugenSystemBuzaiDel = button("cmdNetugenSystemBuzaiDel", "削除(&R)", 1);
    cmdWrite = button("cmdWrite", "登録", 3);
    connect(cmdNetugenSystemBuzaiAdd, &QPushButton::clicked, this, &frmMasterHideOptNetugenSystemBuzai::AddCommand);
    connect(cmdNetugenSystemBuzaiDel, &QPushButton::clicked, this,
            &frmMasterHideOptNetugenSystemBuzai::DeleteCommand);
    connect(cmdWrite, &QPushButton::clicked, this, &frmMasterHideOptNetugenSystemBuzai::SaveNetugenSystemBuzai);
}

void frmMasterHideOptNetugenSystemBuzai::Load(dao::Database& copy)
{
    const std::vector<IdNameEntry> systems = LoadNetugenSystemList(copy);
    const std::vector<IdNameEntry> energies = LoadEnergyTypeList(copy);
    for (int i = 0; i < 2; ++i) {
        Fill(cmbNetugenSystem[i], systems);
        Fill(cmbNetugenEnergy[i], energies);
    }
    // The first entry of each list; the list of classes follows the four.
    model_.Clear();
    // Reads through the connection Load was given. With an empty combo box there is no
    // combination, and the list stays empty.
    if (const std::optional<NetugenCombination> c = Combination()) model_.Load(copy, *c);
    ShowList(-1);
}

std::optional<NetugenCombination> frmMasterHideOptNetugenSystemBuzai::Combination() const
{
    NetugenCombination c{};
    // This order is the meaning of the four ids for the model's Load and Save: cooling system,
    // cooling energy, heating system, heating energy.
    const QComboBox* lists[4] = {cmbNetugenSystem[0], cmbNetugenEnergy[0], cmbNetugenSystem[1], cmbNetugenEnergy[1]};
    for (int i = 0; i < 4; ++i) {
        // One box without a choice makes the whole combination unusable, so callers get nothing
        // and not a partly filled key.
        if (lists[i]->currentIndex() < 0) return std::nullopt;
        c[size_t(i)] = lists[i]->currentData().toInt();
    }
    return c;
}

// Rebuilds the list from model_ and selects the given row; -1 leaves nothing selected.
void frmMasterHideOptNetugenSystemBuzai::ShowList(int select)
{
    lstNetugenSystemBuzai->clear();
    for (const BunruiEntry& e : model_.Entries()) {
        auto* item = new QListWidgetItem(Q(e.text), lstNetugenSystemBuzai);
        item->setData(Qt::UserRole, e.value);
    }
    lstNetugenSystemBuzai->setCurrentRow(select);
}

// Replaces the list with the stored classes of the combination now chosen. Additions and deletions
// that were not saved are dropped with the old model.
void frmMasterHideOptNetugenSystemBuzai::LoadNetugenSystemBuzai()
{
    model_.Clear();
    if (const std::optional<NetugenCombination> c = Combination()) {
        // Loaded into a separate model, so a read that breaks off halfway leaves nothing of itself
        // in model_.
        NetugenSystemBuzaiModel loaded;
        if (!RunOnCopy(true, "の読込", [&](dao::Database& copy) { loaded.Load(copy, *c); })) {
            // An empty list left in its place would empty the combination at "登録".
            ShowList(-1);
            CloseEditor();
            return;
        }
        model_ = loaded;
    }
    ShowList(-1);
}

void frmMasterHideOptNetugenSystemBuzai::SaveNetugenSystemBuzai()
{
    const std::optional<NetugenCombination> c = Combination();
    // Without a full combination there is no key to save under.
    if (!c) return;
    // The first argument is false for this write; the reads in this class pass true.
    RunOnCopy(false, "の保存", [&](dao::Database& copy) { model_.Save(copy, *c); });
}

void frmMasterHideOptNetugenSystemBuzai::AddCommand()
{
    QWidget* owner = MainForm() ? static_cast<QWidget*>(MainForm()) : window();
    frmMasterHideOptBuzaiBunruiAdd dialog(owner);
    CenterForm(&dialog, owner);
    FitFormToWorkArea(&dialog);
    std::vector<BunruiEntry> offered;
    // The candidates come from model_ as it stands, unsaved changes included. If they cannot be
    // read, the dialog is not shown.
    if (!RunOnCopy(true, "の読込", [&](dao::Database& copy) { offered = model_.AddCandidates(copy); })) return;
    dialog.SetEntries(offered);
    dialog.exec();
    if (!dialog.ReturnValue) return;
    const std::vector<BunruiEntry> chosen = dialog.Ticked();
    // OK with nothing ticked leaves the list and its selection alone.
    if (chosen.empty()) return;
    const int keep = lstNetugenSystemBuzai->currentRow();
    // The selection is remembered by text, since Add may move entries. It has to be read before
    // Add, while the row number still fits.
    const std::string selected = keep >= 0 ? model_.Entries()[size_t(keep)].text : std::string();
    model_.Add(chosen);
    int select = -1;
    // If the entry selected at row 1 stands at row 2 after the addition, row 2 is selected. With
    // nothing selected before, select stays -1.
    for (size_t i = 0; i < model_.Entries().size(); ++i)
        if (!selected.empty() && model_.Entries()[i].text == selected) select = int(i);
    ShowList(select);
}

void frmMasterHideOptNetugenSystemBuzai::DeleteCommand()
{
    const int row = lstNetugenSystemBuzai->currentRow();
    // Also reached by the Delete key, which can be pressed with no row selected.
    if (row < 0 || row >= int(model_.Entries().size())) return;
    const int answer =
        Messages().MsgBox(NetugenSystemBuzaiModel::DeleteQuestion(model_.Entries()[size_t(row)]),
                          vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, windowTitle().toStdString());
    if (answer != vb::vbYes) return;
    // Remove returns the row to select afterwards, so the list is redrawn with its result.
    ShowList(model_.Remove(row));
}

bool frmMasterHideOptNetugenSystemBuzai::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key on the list takes the same path as the button, question included, and is
    // consumed here.
    if (watched == lstNetugenSystemBuzai && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteCommand();
        return true;
    }
    return MasterEditor::eventFilter(watched, event);
}

}  // namespace vrkm
