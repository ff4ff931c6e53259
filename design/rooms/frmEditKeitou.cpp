#include "design/rooms/frmEditKeitou.h"

#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/rooms/frmEditShituYouto.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/plans/PlanEditorServices.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/vaSpread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <memory>

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

const char* const kCaption = "系統の編集";
const char* const kSection = "KeitouEdit";
const char* const kDeleteQuestion = "この行を削除します。よろしいですか?";

std::string RoomLines(const std::vector<std::string>& rooms)
{
    std::string text;
    for (const std::string& r : rooms) text += "\r\n    " + r;
    return text;
}

// Rooms whose system a save took away are told once, since their room
// settings now wait for a choice.
void TellUnsetRooms(const std::vector<std::string>& rooms)
{
    if (rooms.empty()) return;
    MsgBox("次の室が指していた系統番号を新しい系統に付けたため、その室の系統の設定を解除しました。" + RoomLines(rooms),
           vb::vbInformation, kCaption);
}
constexpr int kGridLeft = 120;  // twips
constexpr int kGridTop = 600;
const QColor kLockColor(255, 255, 225);
const QColor kProviderColor(0, 255, 255);

struct ColumnLook {
    const char* heading;
    int width;  // twips
};
const ColumnLook kColumns[frmEditKeitou::kCols + 1] = {
    {"系統No", 735},    {"系統名", 1905},   {"熱源 区分", 705}, {"空調機", 705},
    {"外気処理先", 1485}, {"空調区分", 1005}, {"加湿器", 705},    {"外気 冷房", 705},
    {"配管 方式", 705},  {"機械室 No", 705}, {"ｼｬﾌﾄ No", 705},   {"", 705},
};

std::string TabList(const std::vector<std::string>& entries)
{
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "\t" : "") + entries[i];
    return out;
}

}  // namespace

frmEditKeitou::frmEditKeitou(PlanEditorServices& editor, QWidget* owner)
    : QDialog(owner), editor_(editor), model_(editor)
{
    BusyCursor busy;
    Build();
    if (owner) setWindowIcon(owner->window()->windowIcon());
    Place(owner);
    try {
        model_.LoadFloors();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        loadFailed_ = true;
        return;
    }
    LoadPlans();
    int index = -1;
    for (size_t i = 0; i < plans_.size(); ++i)
        if (plans_[i] == editor_.CurrentPlanNum()) index = static_cast<int>(i);
    if (index < 0 && !plans_.empty()) index = 0;
    if (index >= 0) PlanChosen(index);
    if (model_.LoadedPlan() == 0) loadFailed_ = true;
}

void frmEditKeitou::Build()
{
    setObjectName(QStringLiteral("frmEditKeitou"));
    setWindowTitle(Q(kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    resize(Px(8550), Py(3570));

    const char* captions[5] = {"閉じる", "削除", "挿入", "複写", "追加"};
    const char* names[5] = {"cmdClose", "cmdDelete", "cmdInsert", "cmdCopy", "cmdAdd"};
    QPushButton** buttons[5] = {&cmdClose, &cmdDelete, &cmdInsert, &cmdCopy, &cmdAdd};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QPushButton(Q(captions[i]), this);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setGeometry(TwipsRect(120 + i * 840, 120, 735, 375));
        (*buttons[i])->setAutoDefault(false);
    }
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { RunCommand([this](int r) { return model_.Insert(r); }); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { RunCommand([this](int r) { return model_.Copy(r); }); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { RunCommand([this](int r) { return model_.Add(r); }); });

    cmbPlan = new QComboBox(this);
    cmbPlan->setObjectName(QStringLiteral("cmbPlan"));
    cmbPlan->setGeometry(TwipsRect(6240, 135, 1395, 345));
    connect(cmbPlan, &QComboBox::activated, this, &frmEditKeitou::PlanChosen);
    for (int i = 0; i < 2; ++i) {
        cmdArrow[i] = new QPushButton(this);
        cmdArrow[i]->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        cmdArrow[i]->setGeometry(TwipsRect(7680 + i * 330, 120, 315, 375));
        cmdArrow[i]->setAutoDefault(false);
        connect(cmdArrow[i], &QPushButton::clicked, this, [this, i] {
            const int index = cmbPlan->currentIndex();
            const int next = i == 0 ? index - 1 : index + 1;
            if (index < 0 || next < 0 || next >= cmbPlan->count()) return;
            cmbPlan->setCurrentIndex(next);
            PlanChosen(next);
        });
    }

    ssKeitou = new vaSpread(this);
    ssKeitou->setObjectName(QStringLiteral("ssKeitou"));
    vaSpread* g = ssKeitou;
    g->SetMaxCols(kCols);
    g->SetMaxRows(0);
    g->SetRowHeight(0, 480);
    g->SetLockBackColor(kLockColor);
    g->SetText(0, 0, kColumns[0].heading);
    g->SetColWidth(0, kColumns[0].width);
    for (int col = 1; col <= kCols; ++col) {
        g->SetText(col, 0, kColumns[col].heading);
        g->SetColWidth(col, kColumns[col].width);
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        if (col == ColName) {
            g->SetTypeHAlign(spread::HAlign::Left);
            g->SetTypeMaxEditLen(20);
        } else if (col == ColMachineRoom || col == ColShaft) {
            g->SetTypeHAlign(spread::HAlign::Right);
            g->SetTypeMaxEditLen(3);
        } else if (col < ColMachineRoom) {
            g->SetCellType(spread::CellType::ComboBox);
        }
    }
    for (int col : {int(ColReidan), int(ColHaikan), kCols}) g->SetColHidden(col, true);
    g->move(Px(kGridLeft), Py(kGridTop));
    g->SetAutoSize(true);
    connect(g, &vaSpread::Change, this, &frmEditKeitou::OnChange);
    connect(g, &vaSpread::LeaveCell, this, &frmEditKeitou::OnLeaveCell);
    connect(g, &vaSpread::KeyDown, this, &frmEditKeitou::OnKeyDown);
}

void frmEditKeitou::Place(QWidget* owner)
{
    LoadFormPlacement(this, App().IniFile, kSection, true);
    // The saved size stays; the position is always centred on the main window.
    CenterForm(this, owner ? owner->window() : nullptr);
    FitFormToWorkArea(this);
}

void frmEditKeitou::LoadPlans()
{
    static const char* const kDigits[3] = {"１", "２", "３"};
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        plans_.push_back(p);
        cmbPlan->addItem(Q(std::string("プラン") + kDigits[p - 1]));
    }
}

void frmEditKeitou::PlanChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(plans_.size())) return;
    const int plan = plans_[static_cast<size_t>(index)];
    editor_.SetCurrentPlanNum(static_cast<int16_t>(plan));
    if (model_.LoadedPlan() == plan) return;
    BusyCursor busy;
    const int loaded = model_.LoadedPlan();
    auto back = [&] {
        // The table shown stays, and the plan list and the editor with it.
        for (size_t i = 0; i < plans_.size(); ++i)
            if (plans_[i] == loaded) cmbPlan->setCurrentIndex(static_cast<int>(i));
        if (loaded != 0) editor_.SetCurrentPlanNum(static_cast<int16_t>(loaded));
    };
    int top = 0;
    try {
        TellUnsetRooms(model_.Save());
        top = model_.Load(plan, editor_.CurrentFloorID());
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        back();
        return;
    }
    cmbPlan->setCurrentIndex(index);
    ShowTable();
    vaSpread* g = ssKeitou;
    const int n = model_.RowCount(), v = g->VisibleRows();
    if (v > 0 && n > v) g->SetTopRow(std::min(top + 1, n - v + 1));
    else g->SetTopRow(1);
    g->SetActiveCell(ColName, top + 1);
    RefreshArrows();
    RefreshButtons(top + 1);
}

void frmEditKeitou::RefreshArrows()
{
    if (cmdArrow[0]->icon().isNull()) {
        cmdArrow[0]->setIcon(PlanArrowIcon(false));
        cmdArrow[1]->setIcon(PlanArrowIcon(true));
    }
    const int index = cmbPlan->currentIndex();
    cmdArrow[0]->setEnabled(index > 0);
    cmdArrow[1]->setEnabled(index >= 0 && index < cmbPlan->count() - 1);
}

void frmEditKeitou::RefreshButtons(int row)
{
    const KeitouButtons b = model_.Buttons(row - 1);
    QPushButton* buttons[4] = {cmdDelete, cmdInsert, cmdCopy, cmdAdd};
    const bool states[4] = {b.Delete, b.Insert, b.Copy, b.Add};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isEnabled() != states[i]) buttons[i]->setEnabled(states[i]);
}

void frmEditKeitou::ShowTable()
{
    vaSpread* g = ssKeitou;
    const bool redraw = g->ReDraw();
    g->SetReDraw(false);
    if (g->MaxRows() != model_.RowCount()) g->SetMaxRows(model_.RowCount());
    for (int r = 1; r <= model_.RowCount(); ++r) ShowRow(r);
    // The columns as wide as their texts in the font in use; the dialog wide enough for the grid.
    gridfit::WidenToText(*g, {0, ColName, ColHeatSource, ColUnit, ColProvider, ColKashituki, ColReibou, ColMachineRoom,
                              ColShaft});
    WideEnoughForGrid();
    g->SetReDraw(redraw);
}

void frmEditKeitou::WideEnoughForGrid()
{
    const int needed = ssKeitou->geometry().right() + 1 + Px(kGridLeft);
    if (needed <= width()) return;
    const QScreen* screen = this->screen();
    const int limit = screen ? std::min(needed, screen->availableGeometry().width()) : needed;
    if (limit > width()) resize(limit, height());
}

void frmEditKeitou::ShowRow(int row)
{
    vaSpread* g = ssKeitou;
    const int r = row - 1;
    const KeitouRow& k = model_.Row(r);
    g->SetRowItemData(row, MakeLong(k.FloorID, k.KeitouID));
    g->SetText(0, row, model_.Label(r));
    auto list = [&](int col, const std::vector<std::string>& entries, int selected, bool open) {
        g->SetCol(col), g->SetRow(row), g->SetBlockMode(false);
        g->SetTypeComboBoxList(TabList(entries));
        g->SetComboCurSel(col, row, selected);
        g->SetLock(col, row, !open);
    };
    const bool system = k.IsSystem();
    g->SetText(ColName, row, system ? k.Name : std::string());
    g->SetLock(ColName, row, !system);

    std::vector<std::string> entries;
    int selected = -1;
    if (system) {
        const std::vector<int> sources = model_.HeatSources();
        for (size_t i = 0; i < sources.size(); ++i) {
            entries.push_back(GetMainSubText(int16_t(sources[i])));
            if (sources[i] == k.HeatSource) selected = static_cast<int>(i);
        }
    }
    list(ColHeatSource, entries, selected, system);

    entries.clear(), selected = -1;
    if (system) {
        for (const KeitouTableModel::UnitEntry& e : model_.UnitEntries(k.HeatSource)) {
            if (e.Kind == k.UnitKind()) selected = static_cast<int>(entries.size());
            entries.push_back(RTrim(LeftB(e.Name, 10)));
        }
    }
    list(ColUnit, entries, selected, system && k.Unit.Open);

    entries.clear(), selected = -1;
    if (system && k.ProviderOpen) {
        for (const KeitouProvider& p : k.Providers) {
            if (p.Key == k.Provider) selected = static_cast<int>(entries.size());
            entries.push_back(RTrim(p.Text));
        }
    }
    list(ColProvider, entries, selected, system && k.ProviderOpen);

    const bool has = system;
    list(ColReidan, has ? std::vector<std::string>{"冷房のみ", "暖房のみ", "冷暖房"} : std::vector<std::string>{},
         has ? k.Reidan.Index : -1, has && k.Reidan.Open);
    const std::vector<std::string> yesNo{"なし", "あり"};
    list(ColKashituki,
         !has ? std::vector<std::string>{} : k.KashitukiInherited ? std::vector<std::string>{"(なし)", "(あり)"} : yesNo,
         has ? k.Kashituki.Index : -1, has && k.Kashituki.Open);
    list(ColReibou, has ? yesNo : std::vector<std::string>{}, has ? k.GaikiReibou.Index : -1,
         has && k.GaikiReibou.Open);
    list(ColHaikan, has ? std::vector<std::string>{"  2", "  4"} : std::vector<std::string>{},
         has ? k.Haikan.Index : -1, has && k.Haikan.Open);
    g->SetText(ColMachineRoom, row, system ? k.MachineRoom : std::string());
    g->SetText(ColShaft, row, system ? k.Shaft : std::string());
    for (int col = ColMachineRoom; col <= kCols; ++col) g->SetLock(col, row, true);

    g->SetCol(1), g->SetRow(row), g->SetCol2(3), g->SetRow2(row), g->SetBlockMode(true);
    g->SetBackColor(k.Cyan ? kProviderColor : QColor(255, 255, 255));
    g->SetCol(1), g->SetCol2(kCols), g->SetBlockMode(true);
    g->SetCellBorder(spread::BorderBottom,
                     model_.IsGroupLastRow(r) ? spread::BorderStyle::Solid : spread::BorderStyle::None);
    g->SetBlockMode(false);
}

template <class Command>
void frmEditKeitou::RunCommand(Command command)
{
    vaSpread* g = ssKeitou;
    const int row = g->ActiveRow();
    if (row < 1 || row > model_.RowCount()) return;
    const bool redraw = g->ReDraw();
    g->SetReDraw(false);
    int active = row;
    try {
        active = command(row - 1) + 1;
    } catch (const VrkError& e) {
        g->SetReDraw(redraw);
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return;
    }
    ShowTable();
    g->SetActiveCell(std::max(1, g->ActiveCol()), active);
    g->SetReDraw(redraw);
    RefreshButtons(active);
    g->setFocus();
}

void frmEditKeitou::OnDelete()
{
    vaSpread* g = ssKeitou;
    const int row = g->ActiveRow();
    if (!cmdDelete->isEnabled() || row < 1) return;
    g->SelectBlock(1, row, kCols, row);
    // The rooms that lose the system are named: their settings wait for a new choice.
    std::string question = kDeleteQuestion;
    try {
        const std::vector<std::string> rooms = model_.RoomsOf(row - 1);
        if (!rooms.empty()) question += "\r\n\r\n次の室のこの系統の設定が解除されます。" + RoomLines(rooms);
    } catch (const VrkError& e) {
        g->DeselectBlock();
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return;
    }
    const int answer = MsgBox(question, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption);
    g->DeselectBlock();
    if (answer == vb::vbYes) {
        RunCommand([this](int r) { return model_.Delete(r); });
    } else {
        RefreshButtons(row);
        g->setFocus();
    }
}

// ---- Grid events --------------------------------------------------------------

void frmEditKeitou::OnChange(int col, int row)
{
    if (row < 1 || row > model_.RowCount() || col < 1 || col > kCols) return;
    vaSpread* g = ssKeitou;
    const KeitouRow& k = model_.Row(row - 1);
    const int index = g->ComboCurSel(col, row);
    if (col == ColName) {
        model_.SetName(row - 1, g->GetText(col, row));
        return;
    }
    const bool redraw = g->ReDraw();
    g->SetReDraw(false);
    switch (col) {
    case ColHeatSource: {
        const std::vector<int> sources = model_.HeatSources();
        if (index >= 0 && index < static_cast<int>(sources.size()))
            model_.SetHeatSource(row - 1, sources[static_cast<size_t>(index)]);
        break;
    }
    case ColUnit: {
        const auto units = model_.UnitEntries(k.HeatSource);
        if (index >= 0 && index < static_cast<int>(units.size()))
            model_.SetUnitKind(row - 1, units[static_cast<size_t>(index)].Kind);
        break;
    }
    case ColProvider:
        model_.SetProvider(row - 1, index >= 0 && index < static_cast<int>(k.Providers.size())
                                        ? k.Providers[static_cast<size_t>(index)].Key
                                        : 0);
        break;
    case ColKashituki: model_.SetKashituki(row - 1, std::max(0, index)); break;
    case ColReibou: model_.SetGaikiReibou(row - 1, std::max(0, index)); break;
    default: break;
    }
    ShowTable();
    g->SetReDraw(redraw);
    RefreshButtons(row);
}

void frmEditKeitou::OnLeaveCell(int, int row, int, int newRow, bool*)
{
    if (newRow > 0 && newRow != row) RefreshButtons(newRow);
}

void frmEditKeitou::OnKeyDown(int* keyCode, int)
{
    if (ssKeitou->EditMode()) return;
    if (*keyCode == vbKeyDelete) {
        *keyCode = 0;
        if (cmdDelete->isEnabled()) OnDelete();
    } else if (*keyCode == vbKeyInsert) {
        *keyCode = 0;
        if (cmdInsert->isEnabled()) RunCommand([this](int r) { return model_.Insert(r); });
    }
}

// ---- Closing --------------------------------------------------------------------

void frmEditKeitou::reject()
{
    close();
}

void frmEditKeitou::closeEvent(QCloseEvent* event)
{
    if (unloaded_ || loadFailed_) {
        unloaded_ = true;
        event->accept();
        return;
    }
    if (ssKeitou->EditMode()) ssKeitou->SetEditMode(false);
    try {
        std::vector<std::string> unset;
        {
            BusyCursor busy;
            unset = model_.Save();
        }
        TellUnsetRooms(unset);
    } catch (const VrkError& e) {
        // The window stays open with its edits, so nothing is lost.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        event->ignore();
        return;
    }
    SaveFormPlacement(this, App().IniFile, kSection);
    unloaded_ = true;
    event->accept();
}

void frmEditKeitou::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!ssKeitou) return;
    // As many whole rows as fit; the grid's width and place stay.
    const int h = event->size().height() - Py(kGridTop) - Py(kGridLeft);
    if (h < 0) return;
    ssKeitou->SetVisibleRows(ssKeitou->RowsThatFit(h));
    // Fewer rows may bring the grid's scroll bar.
    WideEnoughForGrid();
}

bool EditKeitou(QWidget* owner, PlanEditorServices& editor)
{
    auto window = std::make_unique<frmEditKeitou>(editor, owner);
    if (window->LoadFailed()) return false;
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
    return true;
}

void InstallPlanTableEditors() { SetPlanTableEditors(EditShituYouto, EditKeitou); }
