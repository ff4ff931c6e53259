/*
 * Lists one kind of wall, glass or soil construction from the master and hands the selected row
 * back, with its layer rows, as a PickedHekitai. SetStyle comes first, as it fixes the kind, the
 * columns and the rows; SetCurrentHekitai may then put the caller's own setting on top, and SetID
 * selects a row. A selection enables OK and fills the layer list through LoadKouseiZairyou. The
 * getters parse the cell texts, so the formats that fill the cells and the column numbers that
 * read them belong together.
 */
#include "design/building/frmSelHekitaiDlg.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modGlobal.h"
#include "core/modPrinter.h"
#include "base/ByteLength.h"
#include "design/building/HekitaiMaster.h"
#include "platform/MessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

// Item data role on column 0 for a row's key: type 12 is kept as "ID12", the caller's own row as
// "ID0". ID() drops the first two characters, SetID compares the whole key.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr const char* kSection = "HekitaiSelect";
// Three decimals for K, SC, λ and R alike. K() parses the text made with this, so fewer decimals
// here would also make the picked value coarser.
constexpr const char* kKFormat = "##0.000";

struct KindInfo {
    const char* Title;
    const char* Caption;
};

// Kinds 1 to 8: window title and the caption over the type list.
const KindInfo kKinds[8] = {
    {"ガラス選択", "ガラス:"},       {"土壌選択", "土壌:"},   {"外壁選択", "外壁:"},
    {"屋根選択", "屋根:"},           {"内壁選択", "内壁:"},   {"天井・床選択", "天井・床:"},
    {"ﾋﾟﾛﾃｨ天井選択", "ﾋﾟﾛﾃｨ天井:"}, {"土間床選択", "土間床:"},
};

// Centred rules both the heading and the cells under it, through SetColumns and AlignRow.
struct Column {
    const char* Caption;
    bool Centred;
};

// The order is a contract with the getters. 番号 is column 0 and 記号 column 1 for every kind; glass
// and soil put the name in 2 and so K or λ in 3, while the other kinds have K in 2. SetStyle and
// SetCurrentHekitai fill their rows by the same numbers.
std::vector<Column> ColumnsOf(int kind)
{
    std::vector<Column> cols = {{"番号", false}, {"記号", false}};
    if (kind == 1) {
        cols.insert(cols.end(),
                    {{"ガラス名", false}, {"K [W/(m²·K)]", true}, {"ＳＣ", true}, {"種別", true}});
    } else if (kind == 2) {
        cols.insert(cols.end(), {{"土壌名", false}, {"λ [W/(m·K)]", true}});
    } else {
        cols.push_back({"K [W/(m²·K)]", true});
    }
    return cols;
}

// Sets the column count as well as the captions, because setHeaderLabels does not take surplus
// columns away when the list goes from glass (6) to a wall kind (3).
void SetColumns(QTreeWidget* list, const std::vector<Column>& cols)
{
    QStringList captions;
    for (const Column& c : cols) captions << QString::fromUtf8(c.Caption);
    list->setColumnCount(static_cast<int>(cols.size()));
    list->setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(cols.size()); ++i)
        list->headerItem()->setTextAlignment(i, cols[i].Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

// A tree widget keeps the alignment in each item, so a new row needs this call to match its
// headings.
void AlignRow(QTreeWidgetItem* item, const std::vector<Column>& cols)
{
    for (int i = 0; i < static_cast<int>(cols.size()); ++i)
        item->setTextAlignment(i, cols[i].Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

// Sizes every column to its caption and contents; an empty list stays as it is.
void AutoSizeColumns(QTreeWidget* list)
{
    if (list->topLevelItemCount() == 0) return;
    for (int i = 0; i < list->columnCount(); ++i) list->resizeColumnToContents(i);
}

// Both lists are flat: no room for expanders, one whole row selected at a time. The list belongs
// to parent, which deletes it.
QTreeWidget* NewList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setFont(VrkFont("ＭＳ ゴシック", 9));
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    return list;
}

// ID 7 becomes "[007]". The padding makes text order equal number order up to 999 when the list is
// sorted by this column, and puts the digits where KouseiZairyouID cuts them out.
std::string Bracketed(double id)
{
    std::string text = "[";
    text += FormatNumber(id, "000");
    text += ']';
    return text;
}

// A layer value: an empty cell for 0 where the list shows none.
std::string LayerValue(double value, const char* format, bool showZero)
{
    return value == 0 && !showZero ? std::string() : FormatFixed(value, format);
}

}  // namespace

// Writes the six texts in the order LoadKouseiZairyou reads them by index, from z[0] for the
// material ID to z[5] for R. A construction without layers gives an empty table.
std::vector<KouseiZairyouText> LayerTable(const HekitaiData& hekitai)
{
    std::vector<KouseiZairyouText> table;
    for (const KouseiZairyouData& z : hekitai.KouseiZairyou)
        table.push_back({NumberText(z.ZairyouID), z.ZairyouName, NumberText(z.D), NumberText(z.Lambda),
                         NumberText(z.CRho), NumberText(z.R)});
    return table;
}

// Builds the window at its design size, given in twips. The places set here also serve as margins
// later: resizeEvent takes the x of lvwHekitai as the margin at the right and the bottom.
frmSelHekitaiDlg::frmSelHekitaiDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelHekitaiDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setSizeGripEnabled(true);
    resize(Px(7605), Py(4425));

    lblHekitai = new QLabel(this);
    lblHekitai->setObjectName(QStringLiteral("lblHekitai"));
    lblHekitai->move(Px(60), Py(60));
    lvwHekitai = NewList(this, "lvwHekitai");
    lvwHekitai->setGeometry(Px(60), Py(300), Px(3255), Py(3555));
    lblKousei = new QLabel(QString::fromUtf8("構成材料:"), this);
    lblKousei->setObjectName(QStringLiteral("lblKousei"));
    lblKousei->move(Px(3420), Py(60));
    lvwKousei = NewList(this, "lvwKousei");
    lvwKousei->setGeometry(Px(3360), Py(300), Px(4155), Py(3555));
    SetColumns(lvwKousei, {{"番号", false},
                           {"材料名", false},
                           {"厚さ[mm]", true},
                           {"熱伝導率λ", true},
                           {"容積比熱Cρ", true},
                           {"熱抵抗Ｒ", true}});
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(Px(120), Py(3960), Px(4440), Py(375));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(4680), Py(3960), Px(1335), Py(375));
    cmdOK->setDefault(true);
    // Stays off until Selected finds a selected row.
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(6120), Py(3960), Px(1335), Py(375));
    // Focused, Cancel answers Enter itself rather than passing it to OK.
    cmdCancel->setAutoDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelHekitaiDlg::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwHekitai, &QTreeWidget::itemSelectionChanged, this, &frmSelHekitaiDlg::Selected);
    connect(lvwHekitai, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item && cmdOK->isEnabled()) Ok();
    });
    lvwHekitai->header()->setSectionsClickable(true);
    // Sorting is done by SortBy and not by the list's own sorting, so the rows stand in the order
    // they were read, with a "[***]" row on top, until a heading is clicked.
    connect(lvwHekitai->header(), &QHeaderView::sectionClicked, this, &frmSelHekitaiDlg::SortBy);

    LoadFormPlacement(this, App().IniFile, kSection, true);
}

frmSelHekitaiDlg::~frmSelHekitaiDlg()
{
    // Done here rather than in Ok, so the placement is kept after Cancel and the close box too.
    SaveFormPlacement(this, App().IniFile, kSection);
}

// Rebuilds the type list for another kind; the kind already shown returns at once and keeps its
// rows and selection. Since the rebuild clears the list, a "[***]" row has to be added after this
// call.
void frmSelHekitaiDlg::SetStyle(int16_t kind)
{
    if (kind == style_) return;
    BusyCursor busy;
    style_ = kind;
    lvwHekitai->clear();
    const std::vector<Column> cols = ColumnsOf(kind);
    SetColumns(lvwHekitai, cols);
    // No column counts as sorted any more, so the first click on a heading sorts upwards, even on
    // the heading clicked last before.
    sortColumn_ = -1;
    // The table starts at 0, so kind 1 reads entry 0. A kind outside 1 to 8 leaves the title and
    // the caption as they were.
    if (kind >= 1 && kind <= 8) {
        setWindowTitle(QString::fromUtf8(kKinds[kind - 1].Title));
        lblHekitai->setText(QString::fromUtf8(kKinds[kind - 1].Caption));
        lblHekitai->adjustSize();
    }
    const bool layers = kind != 1 && kind != 2;
    lblKousei->setVisible(layers);
    lvwKousei->setVisible(layers);

    // Declared outside the try: when the read throws it stays empty, the loop below adds nothing,
    // and the dialog can still show a "[***]" row or be cancelled.
    std::vector<HekitaiType> types;
    try {
        types = ReadHekitaiTypes(kind);
    } catch (const VrkError& e) {
        // An empty list keeps OK disabled.
        MsgBox(e.what(), vb::vbExclamation, windowTitle().toStdString());
    }
    for (const HekitaiType& t : types) {
        auto* item = new QTreeWidgetItem(lvwHekitai);
        item->setData(0, kKeyRole, QStringLiteral("ID%1").arg(t.HekitaiID));
        item->setText(0, Q(Bracketed(t.HekitaiID)));
        item->setText(1, Q(t.HekitaiKigou));
        if (kind == 1) {
            item->setText(2, Q(t.HekitaiName));
            item->setText(3, Q(FormatFixed(t.K, kKFormat)));
            item->setText(4, Q(FormatFixed(t.SC, kKFormat)));
            // A kind the master leaves out is shown as none: it is what the pick hands on.
            item->setText(5, QString::fromUtf8(t.TypeID == 2 ? "反射ｶﾞﾗｽ" : t.TypeID == 1 ? "透明ｶﾞﾗｽ" : ""));
        } else if (kind == 2) {
            item->setText(2, Q(t.HekitaiName));
            item->setText(3, Q(FormatFixed(t.K, kKFormat)));
        } else {
            item->setText(2, Q(FormatFixed(t.K, kKFormat)));
        }
        AlignRow(item, cols);
    }
    AutoSizeColumns(lvwHekitai);
}

// 0 stands both for no selection and for the caller's own row. "ID12" without its first two
// characters gives 12. Being current is not enough, because a tree can have a current item that is
// not selected.
int16_t frmSelHekitaiDlg::ID() const
{
    const QTreeWidgetItem* item = lvwHekitai->currentItem();
    if (!item || !item->isSelected()) return 0;
    return CInt(Val(item->data(0, kKeyRole).toString().mid(2).toStdString()));
}

// Selects the row with this key, or the first row when none has it. SetID(0) thus finds the
// "[***]" row if SetCurrentHekitai added one, and otherwise opens on the first listed type. An
// empty list selects nothing.
void frmSelHekitaiDlg::SetID(int16_t id)
{
    const QString key = QStringLiteral("ID%1").arg(id);
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < lvwHekitai->topLevelItemCount() && !found; ++i)
        if (lvwHekitai->topLevelItem(i)->data(0, kKeyRole).toString() == key) found = lvwHekitai->topLevelItem(i);
    if (!found && lvwHekitai->topLevelItemCount() > 0) found = lvwHekitai->topLevelItem(0);
    if (found) {
        lvwHekitai->setCurrentItem(found);
        found->setSelected(true);
        lvwHekitai->scrollToItem(found);
    }
    // Called outright because setting a row that is already selected sends no signal, nor does an
    // empty list. Running twice costs little, as LoadKouseiZairyou returns for an ID it has just
    // loaded.
    Selected();
}

std::string frmSelHekitaiDlg::SelectedText(int column) const
{
    const QTreeWidgetItem* item = lvwHekitai->currentItem();
    if (!item || !item->isSelected()) return {};
    return item->text(column).toStdString();
}

int frmSelHekitaiDlg::KColumn() const
{
    return style_ == 1 || style_ == 2 ? 3 : 2;
}

std::string frmSelHekitaiDlg::Kigou() const
{
    return SelectedText(1);
}

double frmSelHekitaiDlg::K() const
{
    return Val(SelectedText(KColumn()));
}

// Column 4 exists for glass only; the other kinds have no SC and give 0.
double frmSelHekitaiDlg::SC() const
{
    return style_ == 1 ? Val(SelectedText(4)) : 0.0;
}

// Goes by the cell's wording, so the text compared here must stay the same, half-width kana
// included, as the one SetStyle and SetCurrentHekitai write.
int16_t frmSelHekitaiDlg::TypeID() const
{
    if (style_ != 1) return 0;
    return SelectedText(5) == "透明ｶﾞﾗｽ" ? 1 : 2;
}

std::string frmSelHekitaiDlg::HekitaiName() const
{
    return style_ == 1 || style_ == 2 ? SelectedText(2) : std::string();
}

int16_t frmSelHekitaiDlg::KouseiZairyouCount() const
{
    return static_cast<int16_t>(lvwKousei->topLevelItemCount());
}

// Reads the row kouseiIndex_ points to, counted from 0. topLevelItem gives null outside the list,
// and the throw keeps an index left from a longer layer list from passing for a value.
std::string frmSelHekitaiDlg::LayerText(int column) const
{
    const QTreeWidgetItem* item = lvwKousei->topLevelItem(kouseiIndex_);
    if (!item) throw VrkError(RuntimeError::OutOfRange);
    return item->text(column).toStdString();
}

int16_t frmSelHekitaiDlg::KouseiZairyouID() const
{
    // "[012]" holds its digits in bytes 2 to 4, so this gives 12.
    return CInt(Val(MidB(LayerText(0), 2, 3)));
}

std::string frmSelHekitaiDlg::KouseiZairyouName() const
{
    return LayerText(1);
}

// Carries the one decimal of the cell: a layer of 12.34 mm is handed on as 12.3.
double frmSelHekitaiDlg::KouseiZairyouD() const
{
    return Val(LayerText(2));
}

double frmSelHekitaiDlg::KouseiZairyouLambda() const
{
    return Val(LayerText(3));
}

double frmSelHekitaiDlg::KouseiZairyouCRho() const
{
    return Val(LayerText(4));
}

double frmSelHekitaiDlg::KouseiZairyouR() const
{
    return Val(LayerText(5));
}

// Adds the caller's construction as a row with the key of ID 0. It needs the columns of SetStyle,
// and each call adds one more row, so it is meant once per filled list and before SetID.
void frmSelHekitaiDlg::SetCurrentHekitai(const std::string& kigou, const std::string& name, double k, double sc,
                                         int16_t typeID, const std::vector<KouseiZairyouText>& layers, int16_t count)
{
    const std::vector<Column> cols = ColumnsOf(style_);
    // Made without a parent, since a list given as parent would append the row at the end instead
    // of taking it at the top.
    auto* item = new QTreeWidgetItem;
    lvwHekitai->insertTopLevelItem(0, item);
    item->setData(0, kKeyRole, QStringLiteral("ID0"));
    item->setText(0, QStringLiteral("[***]"));
    item->setText(1, Q(kigou));
    if (style_ == 1) {
        item->setText(2, Q(name));
        item->setText(3, Q(FormatFixed(k, kKFormat)));
        item->setText(4, Q(FormatFixed(sc, kKFormat)));
        item->setText(5, QString::fromUtf8(typeID == 2 ? "反射ｶﾞﾗｽ" : "透明ｶﾞﾗｽ"));
    } else if (style_ == 2) {
        item->setText(2, Q(name));
        item->setText(3, Q(FormatFixed(k, kKFormat)));
    } else {
        item->setText(2, Q(FormatFixed(k, kKFormat)));
    }
    AlignRow(item, cols);
    // sortItems sorts once and does not place later rows, so a sort in force is repeated with the
    // new row in it.
    if (sortColumn_ >= 0) lvwHekitai->sortItems(sortColumn_, sortOrder_);
    // The count and the table may disagree (glass keeps a count but no
    // layers): only the lines that exist are used.
    currentKouseiZairyouCount_ = count;
    // With 3 lines, a count of 5 keeps 3, a count of 2 keeps the first 2, and a negative count
    // keeps none.
    currentKouseiZairyou_.assign(layers.begin(),
                                 layers.begin() + std::min<size_t>(layers.size(), std::max<int>(count, 0)));
    lblMessage->setText(QString::fromUtf8("※[***]=設定値"));
}

// Runs on each change of selection and from SetID. Without a selection only OK is switched off;
// the layer list keeps its rows.
void frmSelHekitaiDlg::Selected()
{
    const QTreeWidgetItem* item = lvwHekitai->currentItem();
    const bool selected = item && item->isSelected();
    cmdOK->setEnabled(selected);
    if (selected) LoadKouseiZairyou(ID());
}

// The cell order is the one the layer getters read. D, λ and cρ show an empty cell for 0, while an
// R of 0 shows as "0.000".
void frmSelHekitaiDlg::AddKouseiRow(int16_t id, const std::string& name, double d, double lambda, double crho,
                                    double r)
{
    auto* item = new QTreeWidgetItem(lvwKousei);
    item->setText(0, Q(Bracketed(id)));
    item->setText(1, Q(name));
    item->setText(2, Q(LayerValue(d, "###0.0", false)));
    item->setText(3, Q(LayerValue(lambda, kKFormat, false)));
    item->setText(4, Q(LayerValue(crho, "###0.00", false)));
    item->setText(5, Q(LayerValue(r, kKFormat, true)));
    for (int i = 0; i < 6; ++i) item->setTextAlignment(i, i < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
}

// Fills the layer list from the caller's own layers for ID 0 and from the master for any other.
// loadedHekitaiID_ starts at -1, which is no row's ID, so that 0 too is loaded the first time.
void frmSelHekitaiDlg::LoadKouseiZairyou(int16_t id)
{
    if (id == loadedHekitaiID_) return;
    // Noted before the read, so a type whose layers cannot be read is reported once and not again
    // while it stays selected; its list is then empty.
    loadedHekitaiID_ = id;
    if (id != 0) {
        std::vector<KouseiZairyouData> layers;
        try {
            layers = ReadHekitaiLayers(style_, id);
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbExclamation, windowTitle().toStdString());
        }
        lvwKousei->clear();
        for (const KouseiZairyouData& z : layers) AddKouseiRow(z.ZairyouID, z.ZairyouName, z.D, z.Lambda, z.CRho, z.R);
    } else {
        lvwKousei->clear();
        // The kept texts go through numbers and the same formats as the master's layers, so both
        // kinds of row are handed back with the same precision.
        for (const KouseiZairyouText& z : currentKouseiZairyou_)
            AddKouseiRow(CInt(Val(z[0])), z[1], Val(z[2]), Val(z[3]), Val(z[4]), Val(z[5]));
    }
    AutoSizeColumns(lvwKousei);
}

// A new column sorts upwards, a second click on the same one turns the order round.
void frmSelHekitaiDlg::SortBy(int column)
{
    if (column == sortColumn_)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        sortOrder_ = Qt::AscendingOrder;
    sortColumn_ = column;
    lvwHekitai->sortItems(sortColumn_, sortOrder_);
}

void frmSelHekitaiDlg::Ok()
{
    // Set before the dialog closes, as callers test ReturnValue after exec. Cancel goes straight
    // to reject and leaves the 0.
    ReturnValue = -1;
    accept();
}

// Reads everything from the widgets, so the dialog must still exist. The layer getters take no row
// argument, hence the loop moves kouseiIndex_ along and leaves it on the last layer.
PickedHekitai frmSelHekitaiDlg::Picked()
{
    PickedHekitai p;
    p.Kigou = Kigou();
    p.K = K();
    p.SC = SC();
    p.TypeID = TypeID();
    p.ID = ID();
    p.HekitaiName = HekitaiName();
    const int16_t count = KouseiZairyouCount();
    for (int16_t i = 0; i < count; ++i) {
        SetKouseiZairyouIndex(i);
        p.KouseiZairyou.push_back({KouseiZairyouID(), KouseiZairyouName(), KouseiZairyouD(), KouseiZairyouLambda(),
                                   KouseiZairyouCRho(), KouseiZairyouR()});
    }
    return p;
}

// Lays out the bottom line from the right: Cancel at the margin, OK beside it, and the message in
// what is left. The lists then take the height above that line. Widths and heights are held at 0
// or more for a very small window.
void frmSelHekitaiDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int m = lvwHekitai->x();
    const int w = width();
    const int h = height();
    const int top = h - cmdOK->height() - m;
    cmdOK->move(cmdOK->x(), top);
    cmdCancel->move(w - cmdCancel->width() - m, top);
    cmdOK->move(cmdCancel->x() - cmdOK->width() - Px(120), top);
    lblMessage->setGeometry(lblMessage->x(), top, std::max(0, cmdOK->x() - 2 * lblMessage->x()), cmdOK->height());
    const int listHeight = std::max(0, top - lvwHekitai->y() - m);
    // Without a layer list the type list takes the whole width. Otherwise it keeps its width and
    // the layer list takes up the change.
    if (style_ == 1 || style_ == 2) {
        lvwHekitai->resize(std::max(0, w - 2 * m), listHeight);
    } else {
        lvwHekitai->resize(lvwHekitai->width(), listHeight);
        lvwKousei->resize(std::max(0, w - lvwKousei->x() - m), listHeight);
    }
}
