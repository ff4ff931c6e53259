/*
 * Lets the user set one air-conditioned room, with the fields common to all plans in its widgets
 * and the per-plan system choices in model_. Load must succeed before the dialog is shown.
 * BeginShowing opens the editor's current plan through PlanChanged, which stores the plan being
 * left, reads the new one and refills the system list. A change of system runs SystemChanged,
 * which rebuilds the type and outdoor-air lists around the choices remembered in wantType_,
 * wantTypeN_ and wantAir_. HideDialog stores the last plan and, after OK, reports what a move to
 * another system could not keep.
 */
#include "design/plans/frmSetKuucyoushitu.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modUtilitiesSettings.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/plans/PlanEditorServices.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <functional>

using dialogunits::Px;
using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

// Rows 1 and 2 are on show. Hidden rows 3 and 4 hold the usual figures and rows 5 and 6 those for
// underground walls; CopyVisibleRows brings one pair up.
constexpr int kGridRows = 6;

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int width = 900)
{
    auto* l = new QLabel(Q(text), parent);
    l->setGeometry(TwipsRect(left, top, width, 240));
    return l;
}

QComboBox* MakeList(QWidget* parent, const char* name, int left, int top, int width, bool fixedPitch)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(TwipsRect(left, top, width, 300));
    if (fixedPitch) c->setFont(VrkFont("ＭＳ ゴシック", 9));
    return c;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int left, int top, int width, int height, int bytes)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(TwipsRect(left, top, width, height));
    t->setFont(VrkFont("ＭＳ ゴシック", 9));
    SetMaxByteLength(t, bytes);
    return t;
}

// The blue value labels of the area and of the four check boxes.
QLabel* MakeValue(QWidget* parent, const char* name, int left, int top)
{
    auto* l = MakeLabel(parent, "-", left, top, 840);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: blue"));
    return l;
}

// A box the caller may set grey; a click goes between checked and not.
class TwoStateCheck : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A grey box is not Checked, so its first click checks it; after that a click cannot bring
    // grey back, as Qt's own three-state cycle would.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// A number box: digits up to the maximum; the focus selects the whole text.
void NumberBox(QLineEdit* box, double maximum, std::function<void()> lostFocus = {})
{
    TextBoxEvents events;
    events.KeyPress = [box, maximum](int& key) { NumericKeyPress(EditStateOf(box), key, "##", maximum, 0); };
    events.GotFocus = [box] { box->selectAll(); };
    events.LostFocus = std::move(lostFocus);
    InstallTextBoxEvents(box, std::move(events));
}

}  // namespace

frmSetKuucyoushitu::frmSetKuucyoushitu(PlanEditorServices& editor, QWidget* owner)
    : frmRoomDialog(owner, "frmSetKuucyoushitu", kCaption, 7290, 6750), editor_(editor)
{
    cmdOk = MakeButton("cmdOk", "OK", 5820, 180, 1335, 375);
    cmdOk->setDefault(true);
    cmdCancel = MakeButton("cmdCancel", "ｷｬﾝｾﾙ", 5820, 660, 1335, 375);

    auto* frame = new QGroupBox(Q("空調条件"), this);
    frame->setGeometry(TwipsRect(120, 60, 5535, 3915));
    MakeLabel(frame, "室用途:", 120, 270, 660);
    cmbShituYouto = MakeList(frame, "cmbShituYouto", 780, 240, 1935, true);
    MakeLabel(frame, "室名:", 120, 690, 660);
    txtShituName = MakeBox(frame, "txtShituName", 780, 660, 1935, 285, 20);
    MakeLabel(frame, "分割室数:", 3000, 690, 1000);
    txtShituCount = MakeBox(frame, "txtShituCount", 4020, 660, 375, 270, 2);
    MakeLabel(frame, "休日:", 120, 1110, 660);
    cmbKyuujitu = MakeList(frame, "cmbKyuujitu", 780, 1080, 1935, false);
    MakeLabel(frame, "運転時間:", 3000, 1110, 1000);
    txtUntenJikan[0] = MakeBox(frame, "txtUntenJikan0", 4020, 1080, 375, 270, 2);
    MakeLabel(frame, "～", 4440, 1110, 240);
    txtUntenJikan[1] = MakeBox(frame, "txtUntenJikan1", 4680, 1080, 375, 270, 2);
    MakeLabel(frame, "時", 5100, 1110, 240);
    MakeLabel(frame, "床面積[㎡]:", 120, 1620, 1000);
    lblMenseki = MakeValue(frame, "lblMenseki", 1140, 1620);

    auto* walls = new QGroupBox(Q("壁体面積[㎡]:"), frame);
    walls->setGeometry(TwipsRect(120, 1980, 5295, 1815));
    MakeGrid();
    ssHekitaiMenseki->setParent(walls);
    ssHekitaiMenseki->setGeometry(TwipsRect(180, 240, 4035, 810));
    MakeChecks(walls);

    tabPlan = new QTabBar(this);
    tabPlan->setObjectName(QStringLiteral("tabPlan"));
    tabPlan->setGeometry(TwipsRect(120, 4140, 5535, 360));
    tabPlan->setDrawBase(false);
    auto* page = page_ = new QFrame(this);
    page->setFrameShape(QFrame::StyledPanel);
    page->setGeometry(TwipsRect(120, 4500, 5535, 1755));
    // This frame is a sibling of page_, not its child, so it must be made after it: later siblings
    // lie on top, and a page made last would cover the lists.
    auto* units = units_ = new QGroupBox(Q("空調機"), this);
    units->setGeometry(TwipsRect(240, 4560, 5295, 1515));
    lblKuucyou[0] = MakeLabel(units, "空調系統:", 120, 270, 1100);
    cmbKuucyoukiKeitou = MakeList(units, "cmbKuucyoukiKeitou", 1260, 240, 3855, true);
    cmbKuucyoukiKeitou->setPlaceholderText(Q("(未設定)"));
    lblKuucyou[1] = MakeLabel(units, "空調機形式:", 120, 690, 1100);
    cmbKeishiki = MakeList(units, "cmbKeishiki", 1260, 660, 1935, true);
    lblGaicyou = MakeLabel(units, "外調系統:", 120, 1110, 1100);
    cmbGaicyoukiKeitou = MakeList(units, "cmbGaicyoukiKeitou", 1260, 1080, 3855, true);
    // Runs once the widgets are placed, because it shifts what it finds below the grid; one added
    // later would keep its unshifted position.
    FitGridToFont(frame, walls);

    connect(cmbShituYouto, &QComboBox::currentIndexChanged, this, [this] { ShituYoutoChanged(); });
    // PlanChanged gives the editor the new plan number before it reads the plan. When the read
    // fails, the tab and the editor's number must both return to shown_, whose choices the lists
    // still hold. The signal is blocked so that going back does not start another change.
    connect(tabPlan, &QTabBar::currentChanged, this, [this](int index) {
        const int plan = PlanOfTab(tabPlan, index);
        if (plan == 0) return;
        try {
            PlanChanged(plan);
        } catch (const VrkError& e) {
            ShowError(e.what());
            const QSignalBlocker block(tabPlan);
            tabPlan->setCurrentIndex(TabOfPlan(tabPlan, shown_));
            editor_.SetCurrentPlanNum(static_cast<int16_t>(shown_));
        }
    });
    connect(cmbKuucyoukiKeitou, &QComboBox::currentIndexChanged, this, [this] { SystemChanged(); });
    // The user's own picks are what a change of system keeps.
    connect(cmbKeishiki, &QComboBox::activated, this, [this](int index) {
        // Only a distributed unit's type is the room's own.
        const int system = cmbKuucyoukiKeitou->currentIndex();
        if (index < 0 || system < 0 || static_cast<size_t>(system) >= model_.Systems().size() ||
            model_.Systems()[static_cast<size_t>(system)].KuucyoukiKubun != 2)
            return;
        wantType_ = cmbKeishiki->itemText(index).toStdString();
        // Types count from 1: a pick at index 2 is kept as number 3.
        wantTypeN_ = index + 1;
    });
    // activated comes from the user's picks and not from code, so refilling the list in
    // SystemChanged leaves wantAir_ as it is.
    connect(cmbGaicyoukiKeitou, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) wantAir_ = cmbGaicyoukiKeitou->itemData(index).toInt();
    });
    NumberBox(txtShituCount, 99);
    for (QLineEdit* box : txtUntenJikan)
        NumberBox(box, 24, [box] {
            box->setText(Q(KuucyoushituModel::NormaliseHour(box->text().toStdString())));
        });
    CaretAtEndOnFocus(txtShituName);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // A number still being typed is judged as leaving its box judges it.
        SettledText(txtShituCount);
        for (QLineEdit* box : txtUntenJikan) SettledText(box);
        // Set before HideDialog, which reads it to decide whether to report the choices not kept.
        ReturnValue = true;
        HideDialog();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRoomDialog::reject);
}

// Cells are addressed column first, so SetText(0, 2, ...) writes the heading of row 2. In hidden
// rows 3 and 5, column 5 holds the perimeters that CheckChanged reads.
void frmSetKuucyoushitu::MakeGrid()
{
    auto* s = new vaSpread(this);
    s->setObjectName(QStringLiteral("ssHekitaiMenseki"));
    s->SetMaxCols(5);
    s->SetMaxRows(kGridRows);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->SetColWidth(0, 705);
    for (int c = 1; c <= 5; ++c) s->SetColWidth(c, 645);
    s->SetRowHeight(0, 270);
    for (int r = 1; r <= kGridRows; ++r) s->SetRowHeight(r, 240);
    const char* heads[] = {"種類", "N", "E", "S", "W", "内壁"};
    for (int c = 0; c <= 5; ++c) s->SetText(c, 0, heads[c]);
    s->SetText(0, 1, "壁体");
    s->SetText(0, 2, "ガラス");
    for (int r = 3; r <= kGridRows; ++r) s->SetRowHidden(r, true);
    // A display: nothing typed here is read back.
    s->SetCol(-1);
    s->SetRow(-1);
    s->SetLock(true);
    s->SetOperationMode(spread::OperationModeRead);
    const QColor yellow(255, 255, 225);
    for (int r = 1; r <= kGridRows; ++r) {
        for (int c = 1; c <= 4; ++c) {
            s->SetCol(c);
            s->SetRow(r);
            s->SetBackColor(yellow);
        }
    }
    s->SetCol(5);
    s->SetRow(1);
    s->SetBackColor(yellow);
    s->SetRow(2);
    s->SetBackColor(QColor(225, 225, 225));
    ssHekitaiMenseki = s;
}

void frmSetKuucyoushitu::FitGridToFont(QGroupBox* frame, QGroupBox* walls)
{
    // The grid's rows grow to the font in use: the grid shows its heading and
    // both rows whole, and what lies below it moves down as far.
    vaSpread* g = ssHekitaiMenseki;
    int width = 2 * g->frameWidth() + g->verticalHeader()->width();
    for (int c = 0; c < g->columnCount(); ++c) width += g->columnWidth(c);
    const int height = 2 * g->frameWidth() + g->horizontalHeader()->height() + 2 * g->rowHeight(0);
    const int grow = std::max(0, height - g->height());
    g->resize(std::max(width, g->width()), std::max(height, g->height()));
    if (grow == 0) return;
    // The grid already has its new height, so grow is taken off to find its old lower edge. With
    // top 16 and a height gone from 54 to 60, that is 16 + 60 - 6 = 70, and siblings from 70 down
    // move by 6.
    const int gridBottom = g->geometry().top() + g->height() - grow;
    for (QWidget* w : walls->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != g && w->y() >= gridBottom) w->move(w->x(), w->y() + grow);
    // Taken before the frame grows, so the dialog's children are judged against its old lower
    // edge: the tabs, page and unit frame move down together, while the buttons beside the frame
    // stay.
    const int frameBottom = frame->geometry().bottom();
    walls->resize(walls->width(), walls->height() + grow);
    frame->resize(frame->width(), frame->height() + grow);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != frame && w->y() > frameBottom) w->move(w->x(), w->y() + grow);
    setFixedSize(this->width(), this->height() + grow);
}

void frmSetKuucyoushitu::MakeChecks(QGroupBox* frame)
{
    auto make = [frame](const char* name, const char* text, int left, int top) {
        auto* c = new TwoStateCheck(Q(text), frame);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(TwipsRect(left, top, 2000, 270));
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
        return c;
    };
    chkYane = make("chkYane", "屋根[㎡]", 180, 1200);
    lblYane = MakeValue(frame, "lblYane", 2220, 1200);
    chkChikaheki = make("chkChikaheki", "地下壁周長[ｍ]", 2940, 1200);
    chkChikaheki->setGeometry(TwipsRect(2940, 1200, 1640, 270));
    lblChikaheki = MakeValue(frame, "lblChikaheki", 4620, 1200);
    chkPiroty = make("chkPiroty", "床(ﾋﾟﾛﾃｨｰ天井)[㎡]", 180, 1500);
    lblPiroty = MakeValue(frame, "lblPiroty", 2220, 1500);
    chkDomayuka = make("chkDomayuka", "土間床周長[ｍ]", 2940, 1500);
    chkDomayuka->setGeometry(TwipsRect(2940, 1500, 1640, 270));
    lblDomayuka = MakeValue(frame, "lblDomayuka", 4620, 1500);
    for (QCheckBox* c : {chkYane, chkChikaheki, chkPiroty, chkDomayuka}) {
        connect(c, &QCheckBox::stateChanged, this, [this, c] { CheckChanged(c); });
    }
    // Needs the grid, so MakeGrid must run first. Figures put into the hidden rows later come up
    // at the next state change of chkChikaheki.
    CopyVisibleRows(false);
}

bool frmSetKuucyoushitu::Load()
{
    try {
        model_.Load();
    } catch (const VrkError& e) {
        ShowError(e.what());
        return false;
    }
    // Adding to an empty list makes Qt choose its first entry. Unblocked, that would run
    // ShituYoutoChanged and could write a default name and hours into the boxes.
    const QSignalBlocker block(cmbShituYouto);
    cmbKyuujitu->clear();
    for (const NamedID& h : model_.Holidays()) cmbKyuujitu->addItem(Q(h.Name), static_cast<int>(h.ID));
    cmbShituYouto->clear();
    for (const NamedID& u : model_.RoomUses()) cmbShituYouto->addItem(Q(u.Name), static_cast<int>(u.ID));
    cmbShituYouto->setCurrentIndex(-1);
    cmbKyuujitu->setCurrentIndex(-1);
    // With nothing chosen and nothing kept, both IDs read as 0 until a value is selected.
    keptShituYouto_ = keptKyuujitu_ = 0;
    FillPlanTabs(tabPlan);
    loaded_ = true;
    return true;
}

// Writes to the model's record and touches no list, so it belongs before the dialog is shown: the
// lists take the record when the plan is shown, and StorePlanKeitou hands their state back to the
// model when it is left.
void frmSetKuucyoushitu::SetKuucyoukiKeitou(int16_t plan, int16_t floorId, int16_t keitouId, int16_t keishikiId)
{
    KuucyouPlanKeitou& p = model_.PlanKeitou(plan);
    p.KuucyoukiKeitouFloorID = floorId;
    p.KuucyoukiKeitouID = keitouId;
    p.BunsankiKeishikiID = keishikiId;
}

// The plan on show is stored when its tab is left or in HideDialog; until then this does not give
// the user's latest picks.
void frmSetKuucyoushitu::GetKuucyoukiKeitou(int16_t plan, int16_t& floorId, int16_t& keitouId, int16_t& keishikiId)
{
    const KuucyouPlanKeitou& p = model_.PlanKeitou(plan);
    floorId = p.KuucyoukiKeitouFloorID;
    keitouId = p.KuucyoukiKeitouID;
    keishikiId = p.BunsankiKeishikiID;
}

void frmSetKuucyoushitu::SetGaicyoukiKeitou(int16_t plan, int16_t floorId, int16_t keitouId)
{
    KuucyouPlanKeitou& p = model_.PlanKeitou(plan);
    p.GaicyoukiKeitouFloorID = floorId;
    p.GaicyoukiKeitouID = keitouId;
}

void frmSetKuucyoushitu::GetGaicyoukiKeitou(int16_t plan, int16_t& floorId, int16_t& keitouId)
{
    const KuucyouPlanKeitou& p = model_.PlanKeitou(plan);
    floorId = p.GaicyoukiKeitouFloorID;
    keitouId = p.GaicyoukiKeitouID;
}

namespace {

// Chooses the entry of `id`; a stored value the list lacks stays shown by its
// number and is what the box reads until the user picks an entry.
void SelectKept(QComboBox* box, int16_t id, int16_t& kept)
{
    const int index = box->findData(static_cast<int>(id));
    // If 12 is stored and no entry has it, findData gives -1 and kept becomes 12, which ReadKept
    // answers while no entry is chosen. A found entry sets kept to 0, and its own data is read
    // instead.
    kept = index < 0 ? id : int16_t(0);
    ShowEntryOrKept(box, index, KeptValueText(id));
}

int16_t ReadKept(const QComboBox* box, int16_t kept)
{
    return static_cast<int16_t>(box->currentIndex() < 0 ? kept : box->currentData().toInt());
}

}  // namespace

void frmSetKuucyoushitu::SelectShituYouto(int16_t id)
{
    SelectKept(cmbShituYouto, id, keptShituYouto_);
}

int16_t frmSetKuucyoushitu::ShituYoutoID() const
{
    return ReadKept(cmbShituYouto, keptShituYouto_);
}

void frmSetKuucyoushitu::SelectKyuujitu(int16_t id)
{
    SelectKept(cmbKyuujitu, id, keptKyuujitu_);
}

int16_t frmSetKuucyoushitu::KyuujituID() const
{
    return ReadKept(cmbKyuujitu, keptKyuujitu_);
}

std::string frmSetKuucyoushitu::ShituName() const
{
    return RTrim(txtShituName->text().toStdString());
}

// A flag other than 1 unchecks the box. The area label and hidden grid rows must be filled first,
// because CheckChanged copies their text at that moment. Of two boxes that exclude each other, the
// one set to 1 last stays checked.
void frmSetKuucyoushitu::SetFlag(QCheckBox* box, int flag)
{
    box->setCheckState(Qt::PartiallyChecked);
    box->setCheckState(flag == 1 ? Qt::Checked : Qt::Unchecked);
}

// Grey counts as 0, the same as unchecked.
int frmSetKuucyoushitu::Flag(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? 1 : 0;
}

// Overwrites the name and both hours when the model answers with defaults, and otherwise leaves
// them. The index signal also comes for changes made in code, so a room's own name and hours have
// to be filled in after its use is selected.
void frmSetKuucyoushitu::ShituYoutoChanged()
{
    const auto defaults = model_.ChooseShituYouto(ShituYoutoID());
    if (!defaults) return;
    txtShituName->setText(Q(defaults->Name));
    txtUntenJikan[0]->setText(Q(defaults->From));
    txtUntenJikan[1]->setText(Q(defaults->To));
}

// chkYane and chkChikaheki exclude each other, as do chkPiroty and chkDomayuka. Checking one
// unchecks its partner, and if that changes the partner's state this method runs again for it;
// there on is false, so it resets the label, unchecks nothing more and the calls end.
void frmSetKuucyoushitu::CheckChanged(QCheckBox* box)
{
    const bool on = box->checkState() == Qt::Checked;
    const auto perimeter = [this](int row) { return Val(ssHekitaiMenseki->GetText(5, row)); };
    if (box == chkYane) {
        lblYane->setText(on ? lblMenseki->text() : QStringLiteral("-"));
        if (on) chkChikaheki->setCheckState(Qt::Unchecked);
    } else if (box == chkPiroty) {
        lblPiroty->setText(on ? lblMenseki->text() : QStringLiteral("-"));
        if (on) chkDomayuka->setCheckState(Qt::Unchecked);
    } else if (box == chkDomayuka) {
        // Adds the perimeters of both hidden row pairs: 12.5 in row 3 and 3 in row 5 show as 15.5.
        // The underground wall takes row 3 alone.
        lblDomayuka->setText(on ? Q(FormatNumber(perimeter(3) + perimeter(5), "0.0")) : QStringLiteral("-"));
        if (on) chkPiroty->setCheckState(Qt::Unchecked);
    } else if (box == chkChikaheki) {
        lblChikaheki->setText(on ? Q(ssHekitaiMenseki->GetText(5, 3)) : QStringLiteral("-"));
        CopyVisibleRows(on);
        if (on) chkYane->setCheckState(Qt::Unchecked);
    }
}

void frmSetKuucyoushitu::CopyVisibleRows(bool underground)
{
    // Underground walls leave only the courtyard-facing walls above ground.
    const int from = underground ? 5 : 3;
    // Offset 0 is the wall and 1 the glass, so with underground walls rows 5 and 6 go to rows 1
    // and 2. Column 5 is not copied.
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c <= 4; ++c) ssHekitaiMenseki->SetText(c, r + 1, ssHekitaiMenseki->GetText(c, from + r));
}

void frmSetKuucyoushitu::BeginShowing()
{
    if (!loaded_) throw VrkError(RuntimeError::InvalidArgument);
    // With 0, PlanChanged neither returns early for the plan shown last time nor stores the old
    // list positions over choices set since then.
    shown_ = 0;
    shownAt_.clear();
    notKept_.clear();
    const int plan = editor_.CurrentPlanNum();
    {
        // Blocked so that the plan is read once, by the call below, and a failed read reaches the
        // caller as an exception instead of the tab handler's message.
        const QSignalBlocker block(tabPlan);
        tabPlan->setCurrentIndex(TabOfPlan(tabPlan, plan));
    }
    PlanChanged(plan);
    cmbShituYouto->setFocus();
}

void frmSetKuucyoushitu::PlanChanged(int plan)
{
    editor_.SetCurrentPlanNum(static_cast<int16_t>(plan));
    if (plan == shown_) return;
    // The plan being left is stored first, while model_.Systems() still matches the list's
    // positions; ReadPlan then brings in the new plan's systems. shown_ moves on only after that
    // read, so the tab handler can return to the old plan.
    if (shown_ != 0) StorePlanKeitou(shown_);
    model_.ReadPlan(plan, editor_.CurrentFloorID());
    shown_ = plan;
    FillSystems();
    ShowPlanKeitou(plan);
}

void frmSetKuucyoushitu::FillSystems()
{
    const QSignalBlocker block(cmbKuucyoukiKeitou);
    cmbKuucyoukiKeitou->clear();
    // Names only: the codes of an entry are in its key.
    for (const KeitouListEntry& e : model_.Systems()) cmbKuucyoukiKeitou->addItem(Q(RTrim(e.Label)), e.Key());
    FitList(cmbKuucyoukiKeitou);
    const bool any = !model_.Systems().empty();
    // Nothing is chosen until the plan's choice is shown: the list would
    // otherwise stand on its first entry.
    cmbKuucyoukiKeitou->setCurrentIndex(-1);
    // A plan without a chosen system gets no SystemChanged, so the previous plan's entries have to
    // be emptied here.
    cmbKeishiki->clear();
    cmbGaicyoukiKeitou->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{cmbKuucyoukiKeitou, cmbKeishiki, cmbGaicyoukiKeitou,
                                                      lblKuucyou[0], lblKuucyou[1], lblGaicyou})
        w->setEnabled(any);
}

// A list shows its longest entry whole. The plan's frames stand below the
// buttons, so they may grow for it as far as the dialog's edge.
void frmSetKuucyoushitu::FitList(QComboBox* box)
{
    const int margin = Px(120);
    // The page a margin inside the dialog, the frame inside the page, the list inside the frame.
    gridfit::WidenToEntries(*box, width() - 3 * margin - units_->x() - box->x());
    // At the widest, in twips, the system list at 1260 gets 7290 - 360 - 240 - 1260 = 5430. grow
    // is then 1260 + 5430 + 120 - 5295 = 1515, and the page ends at 120 + 5535 + 1515 = 7170, one
    // margin inside the dialog. Shorter entries later do not narrow the frames again.
    const int grow = box->x() + box->width() + margin - units_->width();
    if (grow <= 0) return;
    for (QWidget* w : std::initializer_list<QWidget*>{tabPlan, page_, units_})
        w->resize(w->width() + grow, w->height());
}

void frmSetKuucyoushitu::SystemChanged()
{
    const int index = cmbKuucyoukiKeitou->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= model_.Systems().size()) return;
    const KeitouListEntry& system = model_.Systems()[static_cast<size_t>(index)];
    // The room keeps its type and outdoor-air system where the system offers them.
    KuucyoushituModel::Keishiki types = model_.KeishikiFor(system, -1);
    if (const int at = KeptTypePosition(types.Items, wantType_, wantTypeN_); at >= 0) types.Selected = at;
    cmbKeishiki->clear();
    for (size_t i = 0; i < types.Items.size(); ++i) cmbKeishiki->addItem(Q(types.Items[i]), static_cast<int>(i + 1));
    FitList(cmbKeishiki);
    cmbKeishiki->setEnabled(!types.Items.empty());
    cmbKeishiki->setCurrentIndex(types.Selected);
    // Passing through a system that is not distributed leaves the wanted type alone, so going back
    // can find it again. A distributed system lacking the type replaces it with the one selected
    // there.
    if (types.Selected >= 0 && system.KuucyoukiKubun == 2) {
        // Looks the number up without a name. If it already leads to the selected type it stays as
        // stored; otherwise it becomes the position plus 1, such as 3 for position 2.
        const bool same = KeptTypePosition(types.Items, {}, wantTypeN_) == types.Selected;
        wantType_ = types.Items[static_cast<size_t>(types.Selected)];
        if (!same) wantTypeN_ = types.Selected + 1;
    }

    const GaicyoukiChoices air = model_.GaicyoukiFor(system);
    cmbGaicyoukiKeitou->clear();
    for (const KeitouListEntry& e : air.Items)
        cmbGaicyoukiKeitou->addItem(Q(RTrim(e.Label)), e.Key());
    FitList(cmbGaicyoukiKeitou);
    const int kept = KeptOutdoorPosition(air, wantAir_);
    // An outdoor-air system not offered here gives way to the first entry, but wantAir_ is not
    // changed, so a later system that offers it gets it back.
    cmbGaicyoukiKeitou->setCurrentIndex(air.Items.empty() ? -1 : kept >= 0 ? kept : 0);
    cmbGaicyoukiKeitou->setEnabled(!air.Locked);
}

// Clearing the wanted name makes SystemChanged look for the type by its stored number first. The
// closing emplace leaves an entry already in shownAt_, so coming back to a tab does not replace
// the plan's first view. A plan without a system returns before that and records nothing.
void frmSetKuucyoushitu::ShowPlanKeitou(int plan)
{
    const KuucyouPlanKeitou& stored = model_.PlanKeitou(plan);
    wantType_.clear();
    wantTypeN_ = stored.BunsankiKeishikiID;
    wantAir_ = MakeLong(stored.GaicyoukiKeitouFloorID, stored.GaicyoukiKeitouID);
    const KuucyoushituModel::Selection s = model_.ShowPlanKeitou(plan);
    if (s.System < 0) return;
    // Setting an index that is already current sends no signal, so the dependent lists are then
    // filled by a direct call. The type and outdoor-air positions follow after, since
    // SystemChanged rebuilds those lists.
    if (cmbKuucyoukiKeitou->currentIndex() == s.System) SystemChanged();
    else cmbKuucyoukiKeitou->setCurrentIndex(s.System);
    cmbKeishiki->setCurrentIndex(s.Keishiki);
    cmbGaicyoukiKeitou->setCurrentIndex(s.Gaicyouki);
    // As the room stood when the dialog opened on it.
    shownAt_.emplace(plan, Showing());
}

// Keeps keys and texts rather than positions, because the lists are refilled when the system or
// plan changes. A System of 0 means none is chosen, and StorePlanKeitou then compares nothing.
frmSetKuucyoushitu::Shown frmSetKuucyoushitu::Showing() const
{
    Shown s;
    const int system = cmbKuucyoukiKeitou->currentIndex();
    if (system < 0 || static_cast<size_t>(system) >= model_.Systems().size()) return s;
    s.System = model_.Systems()[static_cast<size_t>(system)].Key();
    s.Distributed = model_.Systems()[static_cast<size_t>(system)].KuucyoukiKubun == 2;
    s.Type = cmbKeishiki->currentText().toStdString();
    if (cmbGaicyoukiKeitou->currentIndex() >= 0) {
        s.Air = cmbGaicyoukiKeitou->currentData().toInt();
        s.AirText = cmbGaicyoukiKeitou->currentText().toStdString();
    }
    return s;
}

// Stores the choices, then compares them with the plan's first view if the system has changed. The
// old remark is erased first, so moving back to the first system leaves none. A type changed from
// A to B and an outdoor-air system from X to Y are joined with "、" into one line; types count only
// between two distributed systems.
void frmSetKuucyoushitu::StorePlanKeitou(int plan)
{
    model_.StorePlanKeitou(plan, {cmbKuucyoukiKeitou->currentIndex(), cmbKeishiki->currentIndex(),
                                  cmbGaicyoukiKeitou->currentIndex(), wantTypeN_});
    // What the room, moved to another system, could not keep there.
    notKept_.erase(plan);
    const auto at = shownAt_.find(plan);
    const Shown now = Showing();
    if (at == shownAt_.end() || at->second.System == 0 || now.System == 0 || now.System == at->second.System) return;
    const Shown& was = at->second;
    std::string what;
    const auto add = [&what](const std::string& text) { what += (what.empty() ? "" : "、") + text; };
    if (was.Distributed && now.Distributed && !was.Type.empty() && now.Type != was.Type)
        add("取付型式 " + was.Type + " → " + now.Type);
    if (was.Air != 0 && now.Air != was.Air) add("外調機系統 " + RTrim(was.AirText) + " → " + RTrim(now.AirText));
    if (!what.empty()) notKept_[plan] = MovedRoomsNotKeptText(PlanTabText(plan), {ShituName() + " " + what});
}

void frmSetKuucyoushitu::HideDialog()
{
    // The plan of the tab selected, which is the editor's.
    if (shown_ != 0) StorePlanKeitou(shown_);
    // Collected after the store above, which may add the remark of the plan on show, and displayed
    // once the dialog is hidden. The map gives the remarks in plan order, one to a line.
    std::string said;
    if (ReturnValue)
        for (const auto& [plan, text] : notKept_) said += (said.empty() ? "" : "\r\n") + text;
    notKept_.clear();
    frmRoomDialog::HideDialog();
    if (!said.empty()) MsgBox(said, vb::vbInformation, kCaption);
}
