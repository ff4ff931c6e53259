/*
 * Implements a spreadsheet grid counted from 1 on a table widget counted from 0, with row or
 * column 0 for headings and -1 for a whole range. Settings are looked up in the cell, then its
 * column, then the sheet; the delegate paints from them and hands editor events back. Keys, pastes
 * and clicks lead to StartEdit or StartComboEdit, typed characters pass FilterKeyPress, and
 * EndEdit or CommitCombo stores the result before it signals. Signal handlers may end the edit,
 * move the cell or destroy the grid, so state is checked again after many of them.
 */
#include "platform/qt/vaSpread.h"

#include "base/ByteLength.h"
#include "base/cp932.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/EntryCommit.h"
#include "platform/qt/KeyMap.h"
#include "platform/KeyRefusal.h"
#include "platform/qt/PasteFilter.h"
#include "platform/qt/ScrollThumbStyle.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

using namespace spread;

namespace {

// The editor's property holding the cell's text as the edit began.
constexpr const char* kTextBeforeEdit = "vrkTextBeforeEdit";
// The editor's text as the program last gave it: what the user changed is judged.
constexpr const char* kTextGiven = "vrkTextGiven";

// The cell's own text into its editor whole: the limit cuts what is typed,
// never a stored text longer than the cell takes (a 300 in a two-digit
// column would otherwise become 30 as the edit begins).
void SetEditorText(QLineEdit* e, const QString& text)
{
    // The validator comes off while the text goes in and is put back for the typing that follows.
    // The text is recorded as given, so that a commit can tell the user's changes from the
    // program's.
    const QValidator* limit = e->validator();
    e->setValidator(nullptr);
    e->setText(text);
    e->setValidator(limit);
    e->setProperty(kTextGiven, text);
}
// Set on the editor when its grouping number box took a comma typed or pasted.
constexpr const char* kGroupingEdit = "vrkGroupingEdit";

// Keys for the settings of a cell, used in the items as well as in the column and sheet maps. A
// role without a valid value in the item means that the column decides.
enum Role : int {
    RoleType = Qt::UserRole + 1,
    RoleLock,
    RoleMaxLen,
    RoleAlign,
    RoleBack,
    RoleFore,
    RoleBold,
    RoleComboList,
    RoleCurSel,
    RoleButtonText,
    RolePicture,
    RoleBorderLeft,  // then right, top, bottom; each a QVariantList {style, colour}
    // Four numbers are taken by the borders, left at +0 to bottom at +3, so the next role starts
    // at +4.
    RoleComboEditable = RoleBorderLeft + 4,
};

// A value other than left, right or top is taken as the bottom, so one side is passed at a time,
// not a combination of sides.
int BorderRole(int side)
{
    switch (side) {
    case BorderLeft: return RoleBorderLeft;
    case BorderRight: return RoleBorderLeft + 1;
    case BorderTop: return RoleBorderLeft + 2;
    default: return RoleBorderLeft + 3;
    }
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Header texts come with CR LF line breaks.
QString Lines(const std::string& s)
{
    // The pair is replaced first; the other order would turn one CR LF into two line breaks.
    QString q = Q(s);
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

// The editor of a combo cell. It reports the closing of its list, which QComboBox has no signal
// for, so that the grid can end the edit also when nothing was chosen.
class SpreadComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called after each closing of the list. EndEdit clears it before it hides the list itself, or
    // that closing would queue another end of the edit.
    std::function<void()> onHidden;
    void showPopup() override
    {
        QComboBox::showPopup();
        // The list is as wide as the cell: a code kept after the padded name stays out of sight.
        QWidget* popup = view()->window();
        // Done after the base class has shown the list, since that call sizes and places the popup
        // and would undo an earlier change.
        popup->resize(width(), popup->height());
        popup->move(mapToGlobal(QPoint(0, height())));
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (onHidden) onHidden();
    }
};

// Paints the corner cell (0, 0) as a heading with its text.
class CornerPainter : public QObject {
public:
    // Keeps a pointer to the grid's text instead of a copy, so a changed corner text shows at the
    // next paint. The filter belongs to the corner button and goes with it.
    CornerPainter(QAbstractButton* corner, const QString* text) : QObject(corner), text_(text) {}
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QWidget*>(object);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        opt.rect = corner->rect();
        opt.text = *text_;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        // Drawn enabled although clicks on it do nothing.
        opt.state |= QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
        opt.palette.setCurrentColorGroup(QPalette::Active);
        QPainter p(corner);
        corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
        // The event counts as handled, which keeps the button from painting its own empty face
        // over the heading.
        return true;
    }

private:
    const QString* text_;
};

}  // namespace

// Draws the cells by their type and routes the editor's events to the grid.
class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(vaSpread* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The model counts from 0 and the grid from 1; the lookups below take grid numbers.
        int col = index.column() + 1, row = index.row() + 1;
        QFont font = grid_->font();
        font.setBold(grid_->CellValue(col, row, RoleBold).toBool());
        // A combo cell gets one of two editors. StartEdit raises the flag just while it opens the
        // editor, so typing gives a line edit and StartComboEdit, which leaves it down, gives the
        // drop-down list.
        if (grid_->CellTypeAt(col, row) == spread::CellType::ComboBox && !grid_->lineEditOnCombo_) {
            auto* combo = new SpreadComboBox(parent);
            combo->setFont(font);
            // Plain rows, cut at the right edge like the cell itself.
            combo->setItemDelegate(new QStyledItemDelegate(combo));
            combo->view()->setTextElideMode(Qt::ElideNone);
            combo->setFrame(false);
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFont(font);
        edit->setFrame(false);
        int limit = grid_->CellValue(col, row, RoleMaxLen).toInt();
        SetMaxByteLength(edit, limit);
        edit->setAlignment(Alignment(col, row) | Qt::AlignVCenter);
        return edit;
    }
    // Both are empty on purpose: StartEdit fills the editor and EndEdit stores its text. Qt's own
    // transfer would write to the cell past the filter, the refusal checks and the change signals.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    // The base class is not asked, so its own handling of Enter, Tab and Escape in an editor does
    // not run; EditorEvent decides on those keys.
    bool eventFilter(QObject* object, QEvent* event) override { return grid_->EditorEvent(object, event); }

    Qt::Alignment Alignment(int col, int row) const
    {
        QVariant a = grid_->CellValue(col, row, RoleAlign);
        switch (static_cast<HAlign>(a.toInt())) {
        case HAlign::Right: return Qt::AlignRight;
        case HAlign::Center: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
        }
    }

    // Works in layers: background, content by type, borders, then the frame of the active cell.
    // Borders must follow the background, which would cover the pixel line they share with the
    // cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int col = index.column() + 1, row = index.row() + 1;
        spread::CellType type = grid_->CellTypeAt(col, row);
        QRect r = option.rect;
        p->save();
        // Background.
        QColor back = grid_->CellValue(col, row, RoleBack).value<QColor>();
        if (grid_->LockedAt(col, row) && grid_->lockBackColor_.isValid()) back = grid_->lockBackColor_;
        if (!back.isValid()) back = option.palette.color(QPalette::Base);
        bool selected = option.state & QStyle::State_Selected;
        // In row mode the whole active row looks selected although the table's selection holds
        // nothing.
        if (grid_->operationMode_ == OperationModeRow && row == grid_->activeRow_) selected = true;
        if (selected) back = option.palette.color(QPalette::Highlight);
        p->fillRect(r, back);
        QColor fore = grid_->CellValue(col, row, RoleFore).value<QColor>();
        if (!fore.isValid()) fore = option.palette.color(QPalette::Text);
        if (selected) fore = option.palette.color(QPalette::HighlightedText);
        QFont font = option.font;
        font.setBold(grid_->CellValue(col, row, RoleBold).toBool());
        p->setFont(font);
        p->setPen(fore);
        QRect text = r.adjusted(2, 0, -2, 0);
        QStyle* style = grid_->style();
        switch (type) {
        case spread::CellType::Button: {
            QStyleOptionButton b;
            b.rect = r.adjusted(1, 1, -1, -1);
            b.text = grid_->CellValue(col, row, RoleButtonText).toString();
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            // Drawn sunken from the press until the release, while pressed_ holds this cell.
            if (grid_->pressed_ == QPoint(col, row)) b.state |= QStyle::State_Sunken;
            b.palette = option.palette;
            b.fontMetrics = QFontMetrics(font);
            style->drawControl(QStyle::CE_PushButton, &b, p, grid_);
            break;
        }
        case spread::CellType::CheckBox: {
            QStyleOptionButton b;
            int size = style->pixelMetric(QStyle::PM_IndicatorWidth);
            // Centred in the cell by the style's own indicator size, so nothing stretches in a
            // wide column.
            b.rect = QRect(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
            b.state = QStyle::State_Enabled |
                      (grid_->GetText(col, row) == "1" ? QStyle::State_On : QStyle::State_Off);
            b.palette = option.palette;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, grid_);
            break;
        }
        case spread::CellType::Picture: {
            QPixmap pix = grid_->CellValue(col, row, RolePicture).value<QPixmap>();
            if (!pix.isNull()) {
                // Scaled to the cell in both directions with its proportions kept: a 100 by 50
                // picture in a 40 by 40 cell becomes 40 by 20 and is moved down by 10.
                QPixmap scaled = pix.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p->drawPixmap(r.x() + (r.width() - scaled.width()) / 2, r.y() + (r.height() - scaled.height()) / 2,
                              scaled);
            }
            break;
        }
        case spread::CellType::ComboBox: {
            // The arrow is at most 16 pixels wide, and no wider than a low row is high.
            int w = std::min(r.height(), 16);
            QRect button(r.right() - w + 1, r.y(), w, r.height());
            // The text is laid out over the full cell but clipped before the arrow, so a long
            // entry is cut there. The arrow's width is kept free on a locked cell too, which shows
            // no arrow.
            p->setClipRect(text.adjusted(0, 0, -w, 0));
            p->drawText(text, Alignment(col, row) | Qt::AlignVCenter, index.data().toString());
            p->setClipping(false);
            if (!grid_->LockedAt(col, row)) {
                QStyleOptionButton b;
                b.rect = button.adjusted(0, 1, -1, -1);
                b.state = QStyle::State_Enabled | QStyle::State_Raised;
                b.palette = option.palette;
                style->drawControl(QStyle::CE_PushButtonBevel, &b, p, grid_);
                QStyleOption arrow;
                arrow.rect = button.adjusted(3, 3, -4, -3);
                arrow.state = QStyle::State_Enabled;
                arrow.palette = option.palette;
                style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, p, grid_);
            }
            break;
        }
        default:
            p->setClipRect(text);
            p->drawText(text, Alignment(col, row) | Qt::AlignVCenter, index.data().toString());
            p->setClipping(false);
            break;
        }
        DrawBorders(p, col, row, r);
        // Left out while the editor is open, since the editor covers the cell and shows the focus
        // by its caret.
        if (grid_->hasFocus_ && grid_->operationMode_ == OperationModeNormal && !grid_->editing_ &&
            col == grid_->activeCol_ && row == grid_->activeRow_) {
            QPen pen(option.palette.color(QPalette::WindowText), 2);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(1, 1, -1, -1));
        }
        // Gives back the pen, font and clipping, which would otherwise carry over into the next
        // cell.
        p->restore();
    }

private:
    void DrawBorders(QPainter* p, int col, int row, const QRect& r) const
    {
        for (int side : {BorderLeft, BorderRight, BorderTop, BorderBottom}) {
            QVariantList b = grid_->CellValue(col, row, BorderRole(side)).toList();
            // A side without a border setting yields an empty list and is skipped, as is one set
            // to no border.
            if (b.size() != 2 || static_cast<BorderStyle>(b[0].toInt()) == BorderStyle::None) continue;
            QPen pen(b[1].value<QColor>(), 1,
                     static_cast<BorderStyle>(b[0].toInt()) == BorderStyle::Dot ? Qt::DotLine : Qt::SolidLine);
            p->setPen(pen);
            // The grid line sits on the right and bottom edge of a cell and is
            // drawn after the cells, so those borders also take the cell's own
            // last pixel line to stay visible.
            switch (side) {
            case BorderLeft: p->drawLine(r.left() - 1, r.top() - 1, r.left() - 1, r.bottom() + 1); break;
            case BorderRight:
                p->drawLine(r.right() + 1, r.top() - 1, r.right() + 1, r.bottom() + 1);
                p->drawLine(r.right(), r.top() - 1, r.right(), r.bottom() + 1);
                break;
            case BorderTop: p->drawLine(r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1); break;
            default:
                p->drawLine(r.left() - 1, r.bottom() + 1, r.right() + 1, r.bottom() + 1);
                p->drawLine(r.left() - 1, r.bottom(), r.right() + 1, r.bottom());
                break;
            }
        }
    }

    vaSpread* grid_;
};

// ---------------------------------------------------------------- construction

vaSpread::vaSpread(QWidget* parent) : QTableWidget(parent), delegate_(new SpreadDelegate(this))
{
    // Editing, Tab and selection are taken out of Qt's hands first: with no edit triggers and no
    // selection mode, an edit opens or a block is selected just where the code here asks for it.
    setItemDelegate(delegate_);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    // Rows scroll whole and columns by the pixel. SetLeftCol relies on the second, as it gives the
    // horizontal scroll bar a pixel position.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_InputMethodEnabled);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A heading wider than its column breaks at a blank rather than being cut.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    // Without this the style's minimum would keep a column or row of size 0 visible.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    gridColor_ = QColor(192, 192, 192);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(gridColor_.name()));
    twips_ = dialogunits::ScreenTwips(parent);
    defaultRowTwips_ = twips_.TwipsY(17);
    defaultColTwips_ = twips_.TwipsX(64);
    headerRowTwips_ = defaultRowTwips_;
    headerColTwips_ = twips_.TwipsX(40);
    verticalHeader()->setDefaultSectionSize(RowPx(defaultRowTwips_));
    horizontalHeader()->setDefaultSectionSize(TwipsToPixelsX(defaultColTwips_));
    // Entry 0 is a placeholder so that the column number itself is the index; the width of the
    // heading column is kept in headerColTwips_.
    columnSettings_.resize(1);
    colTwips_.resize(1);
    UpdateShape();
    // The corner button is a direct child of the table and has no accessor, so it is found by its
    // class. It is disabled, so a click on it does not select the whole table.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->setEnabled(false);
        corner->installEventFilter(new CornerPainter(corner, &cornerText_));
    }
    // Watched for the whole application, because the focus moves between the grid and its editors
    // without leaving the grid, which the widget's own focus events cannot tell.
    connect(qApp, &QApplication::focusChanged, this, &vaSpread::OnFocusChanged);
    // The four functions tell the entry code how to settle a running edit, how to give the focus
    // back, what to do once the grid has been left for good, and whether a point is on a cell
    // where a press just goes.
    RegisterEntry(this, {[this] { return SettleForAction(); }, [this] { setFocus(Qt::OtherFocusReason); },
                         [this] {
                             // Left after all: what leaving it does.
                             if (hasFocus_ && !Owns(QApplication::focusWidget())) LeaveGrid(InputRefusedCount());
                         },
                         [this](const QPoint& global) {
                             // A cell, but a button or check cell, which acts.
                             int col, row;
                             // A point on a heading or on empty ground gives -1 and so counts as
                             // no cell.
                             CellAt(viewport()->mapFromGlobal(global), &col, &row);
                             return col > 0 && !ActsOnPress(col, row);
                         }});
    UseReadableScrollThumb(horizontalScrollBar());
    UseReadableScrollThumb(verticalScrollBar());
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit TopLeftChange(LeftCol(), TopRow()); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { emit TopLeftChange(LeftCol(), TopRow()); });
}

vaSpread::~vaSpread()
{
    // The focus can still move while the base class takes the children down, when this class's
    // members are already gone.
    disconnect(qApp, &QApplication::focusChanged, this, &vaSpread::OnFocusChanged);
}

int vaSpread::TwipsToPixelsX(int twips) const
{
    return twips_.PxX(twips);
}

int vaSpread::TwipsToPixelsY(int twips) const
{
    return twips_.PxY(twips);
}

// ---------------------------------------------------------------- shape

void vaSpread::SetMaxCols(int cols)
{
    // A negative count becomes 0. The edit ends before the columns change, since its cell may be
    // among those removed.
    cols = std::max(0, cols);
    if (editing_) EndEdit(true);
    int old = columnCount();
    setColumnCount(cols);
    columnSettings_.resize(cols + 1);
    colTwips_.resize(cols + 1, 0);
    // Just the added columns get the sheet's settings and the default width: from 5 to 8 columns
    // these are 6, 7 and 8, and the first five keep their own.
    for (int c = old + 1; c <= cols; ++c) {
        columnSettings_[c] = sheetSettings_;
        colTwips_[c] = defaultColTwips_;
        setColumnWidth(c - 1, TwipsToPixelsX(defaultColTwips_));
    }
    // The active column stays at 1 or more even when no column is left, so code that uses it must
    // still ask ValidData.
    if (activeCol_ > std::max(1, cols)) SetCurrent(std::max(1, cols), activeRow_);
    UpdateShape();
}

void vaSpread::SetMaxRows(int rows)
{
    rows = std::max(0, rows);
    if (editing_) EndEdit(true);
    int old = rowCount();
    setRowCount(rows);
    // Item data and heights are kept beside the table and must have one entry per row. New rows
    // start with item data 0 and height 0, which stands for the default height.
    rowData_.resize(rows, 0);
    rowTwips_.resize(rows, 0);
    for (int r = old; r < rows; ++r) setRowHeight(r, RowPx(defaultRowTwips_));
    if (activeRow_ > std::max(1, rows)) SetCurrent(activeCol_, std::max(1, rows));
    UpdateShape();
}

int vaSpread::ColWidth(int col) const
{
    if (col == 0) return headerColTwips_;
    // A column outside the sheet answers with the default width, the one it would get if it were
    // added.
    if (col < 1 || col > MaxCols()) return defaultColTwips_;
    return colTwips_[col];
}

// Column 0 is the row headings and -1 sets the default along with the present columns; other
// numbers outside the sheet change nothing. Negative widths become 0.
void vaSpread::SetColWidth(int col, int twips)
{
    twips = std::max(0, twips);
    if (col == 0) {
        headerColTwips_ = twips;
    } else if (col == -1) {
        defaultColTwips_ = twips;
        // Each of these calls updates the shape itself, hence the return that skips the update
        // below.
        for (int c = 1; c <= MaxCols(); ++c) SetColWidth(c, twips);
        return;
    } else if (col >= 1 && col <= MaxCols()) {
        colTwips_[col] = twips;
        setColumnWidth(col - 1, TwipsToPixelsX(twips));
    }
    UpdateShape();
}

int vaSpread::RowHeight(int row) const
{
    if (row == 0) return headerRowTwips_;
    // A stored 0 means that the row follows the default height.
    if (row < 1 || row > MaxRows() || rowTwips_[row - 1] == 0) return defaultRowTwips_;
    return rowTwips_[row - 1];
}

void vaSpread::SetRowHeight(int row, int twips)
{
    twips = std::max(0, twips);
    if (row == 0) {
        headerRowTwips_ = twips;
    } else if (row == -1) {
        defaultRowTwips_ = twips;
        verticalHeader()->setDefaultSectionSize(RowPx(twips));
        for (int r = 1; r <= MaxRows(); ++r) {
            // Reset to 0 and not to the new height, so the rows go on following the default.
            rowTwips_[r - 1] = 0;
            setRowHeight(r - 1, RowPx(twips));
        }
    } else if (row >= 1 && row <= MaxRows()) {
        rowTwips_[row - 1] = twips;
        setRowHeight(row - 1, RowPx(twips));
    }
    UpdateShape();
}

int vaSpread::RowPixels(int row) const
{
    return RowPx(RowHeight(row));
}

int vaSpread::RowPx(int twips) const
{
    // A designed height too low for the font here grows, so that the digits
    // keep clear of the lines; 0 still hides the row.
    return twips > 0 ? std::max(TwipsToPixelsY(twips), dialogunits::LineHeight(font())) : 0;
}

bool vaSpread::ColHidden(int col) const
{
    if (col == 0) return headerColHidden_;
    return col >= 1 && col <= MaxCols() && isColumnHidden(col - 1);
}

void vaSpread::SetColHidden(int col, bool hidden)
{
    if (col == 0)
        headerColHidden_ = hidden;
    else if (col >= 1 && col <= MaxCols())
        setColumnHidden(col - 1, hidden);
    UpdateShape();
}

bool vaSpread::RowHidden(int row) const
{
    if (row == 0) return headerRowHidden_;
    return row >= 1 && row <= MaxRows() && isRowHidden(row - 1);
}

void vaSpread::SetRowHidden(int row, bool hidden)
{
    if (row == 0)
        headerRowHidden_ = hidden;
    else if (row >= 1 && row <= MaxRows())
        setRowHidden(row - 1, hidden);
    UpdateShape();
}

// Header sizes, and the grid's own size when it follows its rows or columns.
void vaSpread::UpdateShape()
{
    // Called after each change of sizes, headings or hidden state here. The heading sizes must
    // come first, as the grid's own height and width are summed from them.
    int headerHeight = RowPx(headerRowTwips_);
    if (headerHeight > 0) {
        // A heading of several lines shows them all, however low the design.
        int lines = 1;
        for (int c = 0; c < columnCount(); ++c)
            if (const QTableWidgetItem* h = horizontalHeaderItem(c)) lines = std::max(lines, int(h->text().count('\n')) + 1);
        // Three lines at a line spacing of 12 need 3 * 12 + 6 = 42 pixels; a design height above
        // that stays.
        if (lines > 1) headerHeight = std::max(headerHeight, lines * QFontMetrics(font()).lineSpacing() + 6);
    }
    horizontalHeader()->setFixedHeight(headerHeight);
    horizontalHeader()->setVisible(headerHeight > 0 && !headerRowHidden_);
    int headerWidth = TwipsToPixelsX(headerColTwips_);
    verticalHeader()->setFixedWidth(headerWidth);
    verticalHeader()->setVisible(headerWidth > 0 && !headerColHidden_);
    int frame = 2 * frameWidth();
    if (visibleRows_ > 0) {
        int h = frame + (headerRowHidden_ ? 0 : headerHeight);
        // Hidden rows are passed over without being counted. With fewer rows than visibleRows_ the
        // grid shrinks to those there are.
        for (int r = 1, shown = 0; r <= MaxRows() && shown < visibleRows_; ++r)
            if (!RowHidden(r)) {
                h += RowPixels(r);
                ++shown;
            }
        setFixedHeight(h);
    }
    // The width is the frame, the row headings and the columns that show, so nothing is left to
    // scroll sideways.
    if (autoSize_) {
        int w = frame + (headerColHidden_ ? 0 : headerWidth);
        for (int c = 1; c <= MaxCols(); ++c)
            if (!ColHidden(c)) w += columnWidth(c - 1);
        int shownRows = 0;
        for (int r = 1; r <= MaxRows(); ++r)
            if (!RowHidden(r)) ++shownRows;
        // Room for the vertical scroll bar when it shows.
        const Qt::ScrollBarPolicy bar = verticalScrollBarPolicy();
        // The visible rows are compared because the grid's height was fixed to them above: more
        // shown rows than that bring up the bar, which would cover part of the last column.
        if (bar == Qt::ScrollBarAlwaysOn ||
            (bar == Qt::ScrollBarAsNeeded && visibleRows_ > 0 && shownRows > visibleRows_))
            w += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        setFixedWidth(w);
    }
}

void vaSpread::SetVisibleRows(int rows)
{
    visibleRows_ = std::max(0, rows);
    UpdateShape();
}

// Counts with the height of row 1 for the rows in general. At 200 pixels with 22 for frame and
// heading and 17 per row, (200 - 22) / 17 gives 10. The answer is at least 1, and a hidden height
// of 0 cannot divide.
int vaSpread::RowsThatFit(int heightPx) const
{
    const int chrome = 2 * frameWidth() + (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    const int rowPx = std::max(1, RowPixels(1));
    return std::max(1, (heightPx - chrome) / rowPx);
}

void vaSpread::SetAutoSize(bool on)
{
    autoSize_ = on;
    if (!on) {
        // A fixed width sets both limits, so both are released or the grid would stay at its last
        // width.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    UpdateShape();
}

void vaSpread::SetReDraw(bool on)
{
    setUpdatesEnabled(on);
    // Changes made while updates were off are painted now, at once.
    if (on) viewport()->update();
}

int vaSpread::TopRow() const
{
    // No row at the top edge, as in an empty grid, is reported as row 1.
    int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void vaSpread::SetTopRow(int row)
{
    // The active column goes along in the index because scrollTo also brings a column into view;
    // column 1 would scroll the grid back to the left.
    if (row >= 1 && row <= MaxRows()) scrollTo(model()->index(row - 1, std::max(0, activeCol_ - 1)), PositionAtTop);
}

int vaSpread::LeftCol() const
{
    int c = columnAt(0);
    return c < 0 ? 1 : c + 1;
}

void vaSpread::SetLeftCol(int col)
{
    // The position in the viewport plus the present offset is the column's place from the left
    // end: at offset 100 a column seen at 60 needs the value 160.
    if (col >= 1 && col <= MaxCols()) horizontalScrollBar()->setValue(columnViewportPosition(col - 1) +
                                                                       horizontalOffset());
}

QRect vaSpread::CellRect(int col, int row) const
{
    if (!ValidData(col, row)) return {};
    QRect r = visualRect(model()->index(row - 1, col - 1));
    // The view measures inside the viewport; moving by its position gives coordinates of the grid,
    // headings included.
    return r.translated(viewport()->pos());
}

// ---------------------------------------------------------------- storage

bool vaSpread::ValidData(int col, int row) const
{
    return col >= 1 && col <= MaxCols() && row >= 1 && row <= MaxRows();
}

// Creates the item on first use, so cells without text or settings cost nothing. Col and row must
// be valid: the table takes ownership of the item at that place.
QTableWidgetItem* vaSpread::Item(int col, int row)
{
    QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row - 1, col - 1, it);
    }
    return it;
}

const QTableWidgetItem* vaSpread::ItemAt(int col, int row) const
{
    return ValidData(col, row) ? item(row - 1, col - 1) : nullptr;
}

// The first valid value wins: cell, column, sheet. With the column's back colour blue and one
// cell's red, that cell is red and the rest of the column blue. For a place outside the data
// columns the sheet answers.
QVariant vaSpread::CellValue(int col, int row, int role) const
{
    if (const QTableWidgetItem* it = ItemAt(col, row)) {
        QVariant v = it->data(role);
        if (v.isValid()) return v;
    }
    if (col >= 1 && col <= MaxCols()) return columnSettings_[col].value(role);
    return sheetSettings_.value(role);
}

void vaSpread::SetCellValue(int col, int row, int role, const QVariant& value)
{
    if (ValidData(col, row)) Item(col, row)->setData(role, value);
}

// Applies a setting to what col_ and row_ address, up to col2_ and row2_ in block mode. The
// corners may come in either order: from column 3, row 2 to column 1, row 4 covers columns 1 to 3
// in rows 2 to 4.
void vaSpread::SetAddressed(int role, const QVariant& value)
{
    int c1 = col_, r1 = row_, c2 = blockMode_ ? col2_ : col_, r2 = blockMode_ ? row2_ : row_;
    auto wholeColumns = [&](int from, int to) {
        for (int c = std::max(1, from); c <= std::min(MaxCols(), to); ++c) {
            columnSettings_[c][role] = value;
            // The cells' own values are removed, or they would hide the new setting of their
            // column. Columns are stored once and not per cell, so rows added later have the
            // setting too.
            for (int r = 1; r <= MaxRows(); ++r)
                if (QTableWidgetItem* it = item(r - 1, c - 1)) it->setData(role, QVariant());
        }
    };
    if (c1 == -1 && r1 == -1) {
        // The sheet's value is also written into the present columns, which have copies of their
        // own and are asked first; the sheet entry then serves columns added later.
        sheetSettings_[role] = value;
        wholeColumns(1, MaxCols());
    } else if (r1 == -1) {
        wholeColumns(std::min(c1, c2), std::max(c1, c2));
    } else {
        // A row without a column has no settings store of its own, so its cells are set one by
        // one.
        if (c1 == -1) {
            c1 = 1;
            c2 = MaxCols();
        }
        for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
            for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) SetCellValue(c, r, role, value);
    }
    viewport()->update();
}

std::string vaSpread::GetText(int col, int row) const
{
    if (col == 0 && row == 0) return cornerText_.toStdString();
    if (row == 0 && col >= 1 && col <= MaxCols()) {
        const QTableWidgetItem* h = horizontalHeaderItem(col - 1);
        // Line breaks leave as CR LF, the way SetText takes them; inside the heading they are
        // single LFs.
        return h ? h->text().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString() : std::string();
    }
    if (col == 0 && row >= 1 && row <= MaxRows()) {
        const QTableWidgetItem* h = verticalHeaderItem(row - 1);
        return h ? h->text().toStdString() : std::string();
    }
    const QTableWidgetItem* it = ItemAt(col, row);
    return it ? it->text().toStdString() : std::string();
}

// Column and row 0 pick a heading, other places outside the sheet are ignored. No signal is sent:
// Change stands for what the user did, and EndEdit sends it itself.
void vaSpread::SetText(int col, int row, const std::string& text)
{
    if (col == 0 && row == 0) {
        cornerText_ = Lines(text);
        update();
        return;
    }
    if (row == 0 && col >= 1 && col <= MaxCols()) {
        auto* h = horizontalHeaderItem(col - 1);
        if (!h) {
            h = new QTableWidgetItem;
            setHorizontalHeaderItem(col - 1, h);
        }
        h->setText(Lines(text));
        // A heading with more lines may need a higher heading row.
        UpdateShape();
        return;
    }
    if (col == 0 && row >= 1 && row <= MaxRows()) {
        auto* h = verticalHeaderItem(row - 1);
        if (!h) {
            h = new QTableWidgetItem;
            setVerticalHeaderItem(row - 1, h);
        }
        h->setText(Q(text));
        return;
    }
    if (!ValidData(col, row)) return;
    QString value = Q(text);
    if (editing_ && col == activeCol_ && row == activeRow_) {
        // The program rewrites the cell being edited: the edit starts from the new text.
        editOriginal_ = value;
        if (QLineEdit* e = LineEditor()) SetEditorText(e, value);
    }
    QTableWidgetItem* it = Item(col, row);
    it->setText(value);
    if (CellTypeAt(col, row) == spread::CellType::ComboBox) {
        // The selection follows the text: the first entry equal to it is chosen, and for a text
        // outside the list the index is -1 while the text stays in the cell.
        int index = -1;
        std::vector<std::string> items = ComboItems(col, row);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) {
                index = static_cast<int>(i);
                break;
            }
        it->setData(RoleCurSel, index);
    }
}

QString vaSpread::DisplayText(int col, int row) const
{
    const QTableWidgetItem* it = ItemAt(col, row);
    return it ? it->text() : QString();
}

int32_t vaSpread::GetRowItemData(int row) const
{
    return row >= 1 && row <= MaxRows() ? rowData_[row - 1] : 0;
}

void vaSpread::SetRowItemData(int row, int32_t value)
{
    if (row >= 1 && row <= MaxRows()) rowData_[row - 1] = value;
}

// ---------------------------------------------------------------- cell settings

spread::CellType vaSpread::CellTypeAt(int col, int row) const
{
    QVariant v = CellValue(col, row, RoleType);
    // A cell whose type was set nowhere is a plain text cell.
    return v.isValid() ? static_cast<spread::CellType>(v.toInt()) : spread::CellType::Edit;
}

bool vaSpread::LockedAt(int col, int row) const
{
    return CellValue(col, row, RoleLock).toBool();
}

// Sets this one cell whatever the current address is; the overload without a place follows col_,
// row_ and the block.
void vaSpread::SetCellType(int col, int row, spread::CellType type)
{
    SetCellValue(col, row, RoleType, static_cast<int>(type));
    viewport()->update();
}

void vaSpread::SetLock(int col, int row, bool locked)
{
    SetCellValue(col, row, RoleLock, locked);
    viewport()->update();
}

void vaSpread::SetCellType(spread::CellType type)
{
    SetAddressed(RoleType, static_cast<int>(type));
}

void vaSpread::SetLock(bool locked)
{
    SetAddressed(RoleLock, locked);
}

void vaSpread::SetTypeMaxEditLen(int bytes)
{
    SetAddressed(RoleMaxLen, std::max(0, bytes));
}

int vaSpread::TypeMaxEditLen() const
{
    return CellValue(col_, row_, RoleMaxLen).toInt();
}

void vaSpread::SetTypeHAlign(HAlign align)
{
    SetAddressed(RoleAlign, static_cast<int>(align));
}

void vaSpread::SetBackColor(const QColor& color)
{
    SetAddressed(RoleBack, color);
}

void vaSpread::SetForeColor(const QColor& color)
{
    SetAddressed(RoleFore, color);
}

void vaSpread::SetFontBold(bool bold)
{
    SetAddressed(RoleBold, bold);
}

void vaSpread::SetTypeButtonText(const std::string& text)
{
    SetAddressed(RoleButtonText, Q(text));
}

void vaSpread::SetTypePicture(const QPixmap& picture)
{
    SetAddressed(RolePicture, picture);
}

void vaSpread::SetCellBorder(int sides, BorderStyle style, const QColor& color)
{
    // Sides are bits and can be combined. Each one is stored under a role of its own, so setting
    // the top leaves the others as they were.
    for (int side : {BorderLeft, BorderRight, BorderTop, BorderBottom})
        if (sides & side) SetAddressed(BorderRole(side), QVariantList{static_cast<int>(style), color});
}

void vaSpread::SetLockBackColor(const QColor& color)
{
    lockBackColor_ = color;
    viewport()->update();
}

void vaSpread::SetGridColor(const QColor& color)
{
    gridColor_ = color;
    // The grid lines are drawn by the table from its style sheet, so the sheet is written again;
    // the colour kept here does not reach them.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(color.name()));
}

// ---------------------------------------------------------------- combo cells

std::vector<std::string> vaSpread::ComboItems(int col, int row) const
{
    std::vector<std::string> out;
    for (const QString& s : CellValue(col, row, RoleComboList).toStringList()) out.push_back(s.toStdString());
    return out;
}

void vaSpread::SetTypeComboBoxEditable(bool on)
{
    // An editable combo cell takes typing in a line edit and still opens its list from a click, F4
    // or Alt+Down.
    SetAddressed(RoleComboEditable, on);
}

bool vaSpread::ComboEditableAt(int col, int row) const
{
    return CellTypeAt(col, row) == spread::CellType::ComboBox && CellValue(col, row, RoleComboEditable).toBool();
}

void vaSpread::SetTypeComboBoxList(const std::string& tabSeparated)
{
    // Split would turn an empty text into a list with one blank entry, so that case is made an
    // empty list.
    QStringList items = tabSeparated.empty() ? QStringList() : Q(tabSeparated).split(QLatin1Char('\t'));
    SetAddressed(RoleComboList, items);
}

std::string vaSpread::TypeComboBoxList() const
{
    return CellValue(col_, row_, RoleComboList).toStringList().join(QLatin1Char('\t')).toStdString();
}

void vaSpread::AddComboItem(const std::string& entry)
{
    // For a whole column the entry joins the column's list. Cells with a list of their own keep
    // it, as the lookup finds theirs first.
    if (row_ == -1) {
        if (col_ >= 1 && col_ <= MaxCols()) {
            QStringList items = columnSettings_[col_].value(RoleComboList).toStringList();
            columnSettings_[col_][RoleComboList] = items << Q(entry);
        }
        return;
    }
    // The cell takes its own copy of the list it showed, with the entry added.
    QStringList items = CellValue(col_, row_, RoleComboList).toStringList();
    SetCellValue(col_, row_, RoleComboList, items << Q(entry));
}

// The lists go through SetAddressed, then the same range is walked again for the texts. Cells of
// other types in the range keep their text, and places without an item have nothing to clear.
void vaSpread::ClearComboList()
{
    bool block = blockMode_;
    SetAddressed(RoleComboList, QStringList());
    // Emptied lists leave no selection behind.
    int c1 = col_ == -1 ? 1 : col_, c2 = col_ == -1 ? MaxCols() : (block ? col2_ : col_);
    int r1 = row_ == -1 ? 1 : row_, r2 = row_ == -1 ? MaxRows() : (block ? row2_ : row_);
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
            if (QTableWidgetItem* it = ValidData(c, r) ? item(r - 1, c - 1) : nullptr) {
                if (CellTypeAt(c, r) == spread::CellType::ComboBox) {
                    it->setData(RoleCurSel, -1);
                    it->setText(QString());
                }
            }
}

int vaSpread::TypeComboBoxCount() const
{
    return static_cast<int>(CellValue(col_, row_, RoleComboList).toStringList().size());
}

std::string vaSpread::TypeComboBoxString(int index) const
{
    QStringList items = CellValue(col_, row_, RoleComboList).toStringList();
    return index >= 0 && index < items.size() ? items[index].toStdString() : std::string();
}

int vaSpread::ComboCurSel(int col, int row) const
{
    QVariant v = CellValue(col, row, RoleCurSel);
    // Without a stored index nothing is selected, which is -1 like an index cleared later.
    return v.isValid() ? v.toInt() : -1;
}

void vaSpread::SetComboCurSel(int col, int row, int index)
{
    if (!ValidData(col, row)) return;
    QStringList items = CellValue(col, row, RoleComboList).toStringList();
    // An index outside the list clears the cell's text along with the selection, so that both tell
    // the same.
    if (index < 0 || index >= items.size()) index = -1;
    QTableWidgetItem* it = Item(col, row);
    it->setData(RoleCurSel, index);
    it->setText(index < 0 ? QString() : items[index]);
}

// Opens the list once the present event has been dealt with. By then the grid may be gone, an edit
// begun or the active cell changed, so all of it is checked at that time.
void vaSpread::OpenComboList()
{
    QPointer<vaSpread> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && !self->editing_ && self->CellTypeAt(self->activeCol_, self->activeRow_) == spread::CellType::ComboBox)
                self->StartComboEdit();
        },
        Qt::QueuedConnection);
}

bool vaSpread::ComboListOpen() const
{
    QComboBox* combo = ComboEditor();
    return combo && combo->view()->isVisible();
}

// ---------------------------------------------------------------- block actions

void vaSpread::ClearText(int col, int row, int col2, int row2)
{
    // -1 stands for the whole width or height, and other ranges are cut to the sheet. Types,
    // colours and locks stay.
    if (col == -1) {
        col = 1;
        col2 = MaxCols();
    }
    if (row == -1) {
        row = 1;
        row2 = MaxRows();
    }
    for (int r = std::max(1, std::min(row, row2)); r <= std::min(MaxRows(), std::max(row, row2)); ++r)
        for (int c = std::max(1, std::min(col, col2)); c <= std::min(MaxCols(), std::max(col, col2)); ++c)
            if (QTableWidgetItem* it = item(r - 1, c - 1)) {
                it->setText(QString());
                // The index is reset where the cell has one, so that a combo cell does not keep
                // pointing at an entry it no longer shows.
                if (it->data(RoleCurSel).isValid()) it->setData(RoleCurSel, -1);
            }
}

void vaSpread::CopyRange(int col, int row, int col2, int row2, int destCol, int destRow)
{
    // Ended first, so that the typed text is part of what is copied and no editor sits on a cell
    // that is replaced.
    if (editing_) EndEdit(true);
    // -1 for both columns copies whole rows, for both rows whole columns.
    if (col == -1 && col2 == -1) {
        col = destCol = 1;
        col2 = MaxCols();
    }
    if (row == -1 && row2 == -1) {
        row = destRow = 1;
        row2 = MaxRows();
    }
    int c1 = std::max(1, std::min(col, col2)), c2 = std::min(MaxCols(), std::max(col, col2));
    int r1 = std::max(1, std::min(row, row2)), r2 = std::min(MaxRows(), std::max(row, row2));
    // What was cut off the source at the top or left moves the target by as much: source columns 0
    // to 3 to column 5 copies 1 to 3 to 6 to 8.
    destCol += c1 - std::min(col, col2);
    destRow += r1 - std::min(row, row2);
    if (c1 > c2 || r1 > r2) return;
    // The whole source is cloned before anything is written, so overlapping ranges copy correctly.
    // Clones carry the cell's text and its own settings, but not those it takes from its column.
    std::vector<std::unique_ptr<QTableWidgetItem>> copies;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            const QTableWidgetItem* it = ItemAt(c, r);
            copies.emplace_back(it ? it->clone() : nullptr);
        }
    size_t i = 0;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c, ++i) {
            int dc = destCol + (c - c1), dr = destRow + (r - r1);
            // Cells that fall outside the sheet are skipped and their clones freed with the
            // vector.
            if (!ValidData(dc, dr)) continue;
            // A source place without an item empties the target, including the settings the target
            // cell had of its own.
            if (copies[i])
                setItem(dr - 1, dc - 1, copies[i].release());
            else
                delete takeItem(dr - 1, dc - 1);
        }
}

// Sorts whole rows, with heading, item data, height and hidden state, by the text of one column.
// The active cell keeps its number and so may show another row afterwards.
void vaSpread::SortRows(int row, int row2, int keyCol, bool ascending)
{
    if (editing_) EndEdit(true);
    int r1 = std::max(1, std::min(row, row2)), r2 = std::min(MaxRows(), std::max(row, row2));
    if (r1 >= r2) return;
    std::vector<int> order(r2 - r1 + 1);
    std::iota(order.begin(), order.end(), r1);
    // Indexed by row number, so the comparison can use the numbers in order directly. The keys are
    // code page bytes and compare byte by byte as text: "10" comes before "9".
    std::vector<std::string> keys(MaxRows() + 1);
    for (int r = r1; r <= r2; ++r) keys[r] = cp932::ToSjis(GetText(keyCol, r));
    // Descending swaps the operands instead of reversing the result, so rows with equal keys keep
    // their order both ways.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    int cols = MaxCols();
    std::vector<std::vector<QTableWidgetItem*>> taken;
    std::vector<QTableWidgetItem*> headers;
    std::vector<int32_t> data;
    std::vector<int> heights;
    std::vector<bool> hidden;
    // Everything is taken out before anything is put back: setItem deletes the item it finds in a
    // place, which would lose rows not yet moved.
    for (int r : order) {
        std::vector<QTableWidgetItem*> cells;
        for (int c = 1; c <= cols; ++c) cells.push_back(takeItem(r - 1, c - 1));
        taken.push_back(std::move(cells));
        headers.push_back(takeVerticalHeaderItem(r - 1));
        data.push_back(rowData_[r - 1]);
        heights.push_back(rowTwips_[r - 1]);
        hidden.push_back(isRowHidden(r - 1));
    }
    for (size_t k = 0; k < order.size(); ++k) {
        int r = r1 + static_cast<int>(k);
        for (int c = 1; c <= cols; ++c) setItem(r - 1, c - 1, taken[k][c - 1]);
        setVerticalHeaderItem(r - 1, headers[k]);
        rowData_[r - 1] = data[k];
        rowTwips_[r - 1] = heights[k];
        // Set after the stored height, which RowPixels reads.
        setRowHeight(r - 1, RowPixels(r));
        setRowHidden(r - 1, hidden[k]);
    }
}

// The number of rows stays: the last one falls off the end. With 10 rows, inserting at 3 moves
// rows 3 to 9 to 4 to 10 and drops the old row 10.
void vaSpread::InsertRow(int row)
{
    if (row < 1 || row > MaxRows()) return;
    if (editing_) EndEdit(true);
    insertRow(row - 1);
    removeRow(rowCount() - 1);
    // The two vectors repeat the shift, or item data and heights would belong to the neighbouring
    // row.
    rowData_.insert(rowData_.begin() + (row - 1), 0);
    rowData_.pop_back();
    rowTwips_.insert(rowTwips_.begin() + (row - 1), 0);
    rowTwips_.pop_back();
    setRowHeight(row - 1, RowPixels(row));
    // Qt lets its current index travel with the shifted row; this puts it back on the active
    // cell's number.
    SetCurrent(activeCol_, activeRow_);
}

void vaSpread::DeleteRow(int row)
{
    if (row < 1 || row > MaxRows()) return;
    if (editing_) EndEdit(true);
    // The rows below move up and an empty one joins the end, so the number of rows stays as it is.
    // Its item data is 0 and its height the default.
    removeRow(row - 1);
    insertRow(rowCount());
    rowData_.erase(rowData_.begin() + (row - 1));
    rowData_.push_back(0);
    rowTwips_.erase(rowTwips_.begin() + (row - 1));
    rowTwips_.push_back(0);
    setRowHeight(rowCount() - 1, RowPixels(rowCount()));
    SetCurrent(activeCol_, activeRow_);
}

void vaSpread::SelectBlock(int col, int row, int col2, int row2)
{
    if (col == -1) {
        col = 1;
        col2 = MaxCols();
    }
    if (row == -1) {
        row = 1;
        row2 = MaxRows();
    }
    // Just one block is selected at a time. A range wholly outside the sheet leaves none selected.
    clearSelection();
    int c1 = std::max(1, std::min(col, col2)), c2 = std::min(MaxCols(), std::max(col, col2));
    int r1 = std::max(1, std::min(row, row2)), r2 = std::min(MaxRows(), std::max(row, row2));
    if (c1 > c2 || r1 > r2) return;
    setRangeSelected(QTableWidgetSelectionRange(r1 - 1, c1 - 1, r2 - 1, c2 - 1), true);
}

void vaSpread::DeselectBlock()
{
    clearSelection();
}

bool vaSpread::IsBlockSelected() const
{
    return !selectedRanges().isEmpty();
}

int vaSpread::SelBlockCol() const
{
    // The first range is the block; -1 says that there is none.
    return IsBlockSelected() ? selectedRanges().front().leftColumn() + 1 : -1;
}

int vaSpread::SelBlockRow() const
{
    return IsBlockSelected() ? selectedRanges().front().topRow() + 1 : -1;
}

int vaSpread::SelBlockCol2() const
{
    return IsBlockSelected() ? selectedRanges().front().rightColumn() + 1 : -1;
}

int vaSpread::SelBlockRow2() const
{
    return IsBlockSelected() ? selectedRanges().front().bottomRow() + 1 : -1;
}

// ---------------------------------------------------------------- modes

void vaSpread::SetOperationMode(int mode)
{
    // Other modes do not edit, so a running entry is stored before the change.
    if (editing_ && mode != OperationModeNormal) EndEdit(true);
    operationMode_ = mode;
    // A mode change allows every kind of block again, so options that should differ are to be set
    // after the mode.
    SetSelectBlockOptions(SelectBlockColumns | SelectBlockRows | SelectBlockBlocks | SelectBlockAll);
    viewport()->update();
}

void vaSpread::SetSelectBlockOptions(int options)
{
    selectBlockOptions_ = options;
}

// Does nothing when the mode already is as asked. Opening may fail without notice on a locked cell
// or one that takes no editing, so a caller that must know asks the mode afterwards.
void vaSpread::SetEditMode(bool on)
{
    if (on == editing_) return;
    if (!on) {
        EndEdit(true);
    } else if (CellTypeAt(activeCol_, activeRow_) == spread::CellType::ComboBox) {
        if (CanEdit(activeCol_, activeRow_)) StartComboEdit();
    } else {
        StartEdit(EditEntry::Caret);
    }
}

// Null when no editor is open and also when it is the drop-down list; the caller tests this
// instead of the cell's type, as a combo cell may have either editor.
QLineEdit* vaSpread::LineEditor() const
{
    return qobject_cast<QLineEdit*>(editor_.data());
}

QComboBox* vaSpread::ComboEditor() const
{
    return qobject_cast<QComboBox*>(editor_.data());
}

std::string vaSpread::EditText() const
{
    if (QLineEdit* e = LineEditor()) return e->text().toStdString();
    // With no text editor open, the stored text of the active cell stands in.
    return GetText(activeCol_, activeRow_);
}

int vaSpread::EditSelStart() const
{
    QLineEdit* e = LineEditor();
    if (!e) return 0;
    // Without a selection the start is the caret's position, with a length of 0.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int vaSpread::EditSelLength() const
{
    QLineEdit* e = LineEditor();
    return e && e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
}

std::string vaSpread::EditSelText() const
{
    QLineEdit* e = LineEditor();
    return e ? e->selectedText().toStdString() : std::string();
}

// ---------------------------------------------------------------- editing

bool vaSpread::CanEdit(int col, int row) const
{
    // Asked before each edit: the cell must exist, be unlocked, be a text or combo cell, and the
    // grid be in normal mode.
    if (!ValidData(col, row) || operationMode_ != OperationModeNormal) return false;
    if (LockedAt(col, row)) return false;
    spread::CellType type = CellTypeAt(col, row);
    return type == spread::CellType::Edit || type == spread::CellType::ComboBox;
}

// CanEdit admits combo cells that just offer their list; this tells whether characters may be
// typed, which a combo cell allows when it is editable.
bool vaSpread::TakesTyping(int col, int row) const
{
    return CellTypeAt(col, row) == spread::CellType::Edit || ComboEditableAt(col, row);
}

bool vaSpread::TypingReplaces(int col, int row) const
{
    // Right-aligned text cells are treated like replace mode: a click on the active one selects
    // its whole text, so the next key replaces it.
    if (editModeReplace_) return true;
    return CellTypeAt(col, row) == spread::CellType::Edit &&
           static_cast<HAlign>(CellValue(col, row, RoleAlign).toInt()) == HAlign::Right;
}

// Opens a line edit on the active cell and applies a first text, if given. The handler of
// EditModeChanged runs in the middle, with the editor open and filled, so what depends on the
// final text comes after it.
void vaSpread::StartEdit(EditEntry how, const QString& firstText)
{
    if (editing_ || !CanEdit(activeCol_, activeRow_) || !TakesTyping(activeCol_, activeRow_)) return;
    const int col = activeCol_, row = activeRow_;
    const bool replaces = TypingReplaces(col, row);
    // A key typed on a cell not being edited takes the cell's place, in
    // every kind of column; the old text is edited only from F2, a double
    // click or a click on the active cell of an append-mode column.
    const bool cleared = how == EditEntry::Typing;
    QTableWidgetItem* it = Item(col, row);
    editOriginal_ = it->text();
    // The cell is brought into view before the editor is placed on it.
    scrollToItem(it);
    lineEditOnCombo_ = true;
    openPersistentEditor(it);
    lineEditOnCombo_ = false;
    // The view owns the editor it made; it is fetched back here because openPersistentEditor does
    // not return it.
    editor_ = indexWidget(indexFromItem(it));
    QLineEdit* e = LineEditor();
    if (!e) return;
    // The cell's text before the program may give the editor another form of it.
    e->setProperty(kTextBeforeEdit, editOriginal_);
    // Set before the text and the focus: EditorEvent and OnFocusChanged both go by it.
    editing_ = true;
    selectedOnEntry_ = false;
    // For typing the editor begins empty while editOriginal_ keeps the old text, which a cancelled
    // or refused edit falls back on.
    SetEditorText(e, cleared ? QString() : editOriginal_);
    e->end(false);
    e->setFocus();
    viewport()->update();
    // A handler that ends the edit as it begins (a cell that takes no
    // typing) must not store the emptied text.
    typingPending_ = cleared;
    emit EditModeChanged(col, row, 1, false);
    typingPending_ = false;
    // The handler may have ended the edit or replaced the editor, so the pointer is fetched again.
    if (!editing_ || !(e = LineEditor())) return;
    if (how == EditEntry::Click && replaces) {
        // Selected after the handlers, which may rewrite the text for editing.
        e->selectAll();
        selectedOnEntry_ = true;
    }
    if (firstText.isEmpty()) return;
    // The first key or paste takes the same filter as later ones, after the handler has prepared
    // the editor.
    InsertFiltered(e, firstText, [this](int& code) { return FilterKeyPress(&code); });
    // A first key the filter refused must not leave the cell emptied: the
    // edit is dropped and the cell keeps its text.
    if (cleared && editing_ && (e = LineEditor()) && e->text().isEmpty()) {
        EndEdit(false);
        firstKeyRefused_ = true;
    }
}

// Opens the drop-down list as the cell's editor. It ends in one of two ways, both by way of the
// event loop: CommitCombo for a chosen entry or EndEdit(false) for a list closed without one.
void vaSpread::StartComboEdit()
{
    if (editing_ || !CanEdit(activeCol_, activeRow_)) return;
    QTableWidgetItem* it = Item(activeCol_, activeRow_);
    editOriginal_ = it->text();
    scrollToItem(it);
    openPersistentEditor(it);
    editor_ = indexWidget(indexFromItem(it));
    // The cast relies on lineEditOnCombo_ being down here, in which case the delegate makes this
    // class for combo cells.
    auto* combo = static_cast<SpreadComboBox*>(ComboEditor());
    if (!combo) return;
    editing_ = true;
    combo->addItems(CellValue(activeCol_, activeRow_, RoleComboList).toStringList());
    // A stored value the list lacks stays shown in the open box.
    combo->setPlaceholderText(editOriginal_);
    combo->setCurrentIndex(ComboCurSel(activeCol_, activeRow_));
    // -1 means that nothing is chosen yet; the entry's index replaces it when one is activated.
    pendingCombo_ = -1;
    // The list is still closing when it reports: end the edit once it is closed.
    QPointer<vaSpread> self(this);
    // Both the choice and the closing of the list queue this. The first to run ends the edit and
    // the second finds editing_ false; and as it runs later, a choice reported after the closing
    // still counts.
    auto finish = [self] {
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (!self || !self->editing_ || !self->ComboEditor()) return;
                if (self->pendingCombo_ >= 0)
                    self->CommitCombo(self->pendingCombo_);
                else
                    self->EndEdit(false);
            },
            Qt::QueuedConnection);
    };
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [self, finish](int index) {
        if (self) self->pendingCombo_ = index;
        finish();
    });
    combo->onHidden = finish;
    // The signal goes out before the list opens, so a handler can still change something before
    // the list covers the cells below.
    combo->setFocus();
    emit EditModeChanged(activeCol_, activeRow_, 1, false);
    combo->showPopup();
}

void vaSpread::CommitCombo(int index)
{
    if (!editing_ || !ComboEditor()) return;
    int col = activeCol_, row = activeRow_;
    int old = ComboCurSel(col, row);
    // Cleared before the focus moves, so that the focus change does not end this edit a second
    // time. The editor is closed and forgotten before the signals, whose handlers may start
    // another edit.
    editing_ = false;
    setFocus();
    closePersistentEditor(Item(col, row));
    editor_ = nullptr;
    // Choosing the entry that was selected before ends the edit without a Change.
    bool changed = index != old;
    if (changed) SetComboCurSel(col, row, index);
    viewport()->update();
    emit EditModeChanged(col, row, 0, changed);
    if (changed) emit Change(col, row);
}

// Ends the edit and returns true when nothing was refused; callers move on just then. The order is
// fixed: judge and read the editor, close it, store the text, report refusals, then signal. After
// the signals the grid itself may be gone, which returns false so that the caller stops.
bool vaSpread::EndEdit(bool commit)
{
    if (!editing_) return true;
    // Refusals are counted by a running number, so a difference between two readings shows that
    // one was reported in between, also from a signal handler.
    const unsigned toldBefore = InputRefusedCount();
    int col = activeCol_, row = activeRow_;
    // The old text is the outcome unless the commit is accepted below, so cancel and refusal need
    // no branch of their own.
    QString text = editOriginal_;
    QString before = editOriginal_;
    const bool grouping = editor_ && editor_->property(kGroupingEdit).toBool();
    // A number past the cell's range or not of its form, or whose digit was
    // refused, is not entered: the cell keeps what it held, and says why.
    std::string refused;
    if (QLineEdit* e = LineEditor()) {
        if (commit && !typingPending_) refused = CommitRefusal();
        if (commit && !typingPending_ && refused.empty()) text = e->text();
        if (const QVariant v = e->property(kTextBeforeEdit); v.isValid()) before = v.toString();
    }
    typingPending_ = false;
    // Read now for the refusal note, since the editor is closed further down.
    const QString typed = LineEditor() ? TypedFigure(LineEditor()) : QString();
    bool editorHadFocus = editor_ && editor_->hasFocus();
    editing_ = false;
    // The grid takes the focus before the editor goes; otherwise Qt would pass it on to some other
    // widget and the grid would count as left.
    if (editorHadFocus) setFocus();
    if (QComboBox* combo = ComboEditor()) {
        // The callback is removed first, or hiding the list would queue another end for an edit
        // that is already over.
        static_cast<SpreadComboBox*>(combo)->onHidden = nullptr;
        combo->hidePopup();
    }
    closePersistentEditor(Item(col, row));
    editor_ = nullptr;
    // Commas the user put in a grouping number box are read as the number shown only in their places.
    if (commit && text != editOriginal_ && grouping) {
        // Checked on the text that would be stored, before SetText sees it. A refusal puts the old
        // text back, which makes the edit count as unchanged.
        const std::string word = GroupingRefusal(text.toStdString(), false);
        if (!word.empty()) {
            TellInputRefused(word);
            NoteRefusedFigure(this, text.toStdString(), editOriginal_.toStdString());
            text = editOriginal_;
        }
    }
    // Compared with editOriginal_, which SetText moves along during the edit: a text the program
    // put in and the user left alone is no change.
    bool changed = commit && text != editOriginal_;
    if (changed) SetText(col, row, text.toStdString());  // a combo's typed text selects its entry
    // An edit cancelled, refused or left as it was shows the cell as it was
    // before, also when the program gave the editor another form of it (a
    // number without its separators).
    else if (before != editOriginal_ && ValidData(col, row) && CellTypeAt(col, row) == spread::CellType::Edit)
        Item(col, row)->setText(before);
    viewport()->update();
    // Told after the editor has closed and the cell shows its value again, so the note can name
    // both the typed figure and the value kept.
    if (!refused.empty()) {
        TellInputRefused(refused);
        NoteRefusedFigure(this, typed.toStdString(), GetText(col, row));
    }
    // A window that refuses what was entered as it takes it (a figure below
    // its range) says so: the edit was not entered as typed either.
    const unsigned told = InputRefusedCount();
    QPointer<vaSpread> self(this);
    emit EditModeChanged(col, row, 0, changed);
    if (self && changed) emit Change(col, row);
    if (!self) return false;
    if (InputRefusedCount() != told && ValidData(col, row))
        NoteRefusedFigure(this, text.toStdString(), GetText(col, row));
    const bool taken = refused.empty() && InputRefusedCount() == told;
    // Committed with nothing refused: an earlier word no longer applies.
    if (commit && InputRefusedCount() == toldBefore) InputRefusalPassed(this);
    return taken;
}

// Called before an action uses the grid's values. True means that an entry was refused and the
// action should not go on. Without an open editor, a first key refused earlier counts in the same
// way.
bool vaSpread::SettleForAction()
{
    const bool refused = editing_ ? !EndEdit(true) : TellPendingRefusal();
    // Left for another window, whose action on this one commits it: what leaving it does.
    if (!refused && away_) {
        // Cleared before leaving, so that leaving happens once although the focus went away some
        // time ago.
        away_ = false;
        if (hasFocus_) LeaveGrid(InputRefusedCount());
    }
    if (!refused) InputRefusalPassed(this);
    return refused;
}

// Reports a refusal that is waiting, and once: word and figure are copied and the state is reset
// before anything else is called. The refused run ends too, so the next key is judged afresh.
bool vaSpread::TellPendingRefusal()
{
    if (!pendingRefusal_) return false;
    const std::string word = *pendingRefusal_;
    const std::string typed = pendingFigure_.toStdString();
    pendingRefusal_.reset();
    refusedRun_.reset();
    TellInputRefused(word);
    if (ValidData(activeCol_, activeRow_)) NoteRefusedFigure(this, typed, GetText(activeCol_, activeRow_));
    return true;
}

void vaSpread::SetCommitCheck(std::function<std::string(int, int, const std::string&)> check)
{
    commitCheck_ = std::move(check);
}

// Returns the word for why the editor's text may not be stored, or an empty text when it may.
// Nothing is closed or changed, so EditorEvent can ask before a key is passed on and EndEdit asks
// again.
std::string vaSpread::CommitRefusal()
{
    QLineEdit* e = LineEditor();
    if (!e || !editing_) return {};
    const QString given = e->property(kTextGiven).toString();
    std::string word = CommitRefusedWord(e, given, [this, e] {
        // Backspace at the start: a key that changes nothing, for the filter's rule.
        const int at = e->cursorPosition();
        // The caret goes to the start so that the probe has nothing to delete, and returns to its
        // place afterwards. The selection is dropped for good.
        e->deselect();
        e->setCursorPosition(0);
        int key = vbKeyBack;
        emit KeyPress(&key);
        e->setCursorPosition(at);
    });
    // The grid's own check comes second and judges just texts the user changed: a stored value
    // outside the range does not hold the user in the cell.
    if (word.empty() && commitCheck_ && e->text() != given)
        word = commitCheck_(activeCol_, activeRow_, e->text().toStdString());
    return word;
}

void vaSpread::CaretToEnd()
{
    selectedOnEntry_ = false;
    if (QLineEdit* e = LineEditor()) e->end(false);
}

// Offers one character to the handlers, which refuse it by setting the code to 0 or exchange it
// for another. False means refused; on true, *code is the character to insert.
bool vaSpread::FilterKeyPress(int* code)
{
    const int given = *code;
    // Cleared before the signal, so the note read below comes from this key and not from an
    // earlier one.
    ForgetNumberBoxNote();
    emit KeyPress(code);
    if ((NumberBoxNoted() & kCommaTaken) && editor_) editor_->setProperty(kGroupingEdit, true);
    // A character the handlers let through must also exist in the code page.
    const bool taken = *code != 0 && KeepToCodePage(*code);
    NoteJudgedKey(LineEditor(), given, taken);
    return taken;
}

// Handles a character on a cell that has no editor. Typing "-3" where "-" is refused: the "-"
// starts a run and leaves the cell as it was, and the "3" is then refused with it.
void vaSpread::TypeOnCell(const QString& text)
{
    const char32_t given = text.isEmpty() ? 0 : text.toUcs4().value(0);
    // The run holds while the cell and its text are the same; a move, or a text set meanwhile by
    // the program, ends it. Codes below 32 are control keys and not part of a figure.
    if (refusedRun_ && given >= 32 && refusedRun_->col == activeCol_ && refusedRun_->row == activeRow_ &&
        refusedRun_->text == Item(activeCol_, activeRow_)->text()) {
        TellInputRefused(LastInputRefusedWord());
        pendingRefusal_ = LastInputRefusedWord();
        // The figure grows with each refused key, so the later report names the whole of what was
        // typed.
        pendingFigure_ += text;
        return;
    }
    refusedRun_.reset();
    firstKeyRefused_ = false;
    StartEdit(EditEntry::Typing, text);
    // The figure typed onto the cell starts with its refused first key.
    pendingFigure_ = firstKeyRefused_ && !editing_ ? text : QString();
    // As in a text box: the keys typed on after a refused "." or "-" never
    // start an edit of their own ("-3" as 3, ".5" as 5).
    if (firstKeyRefused_ && !editing_ && given >= 32 && !IsDigitKey(int(given)) && ValidData(activeCol_, activeRow_))
        refusedRun_ = RefusedRun{activeCol_, activeRow_, Item(activeCol_, activeRow_)->text()};
    NotePendingRefusal();
}

// Keeps the word of a refusal that left no editor open, so that the next key, press or action can
// report it. An open edit has its own checks and clears what was waiting.
void vaSpread::NotePendingRefusal()
{
    // A first key or a paste refused: the cell is where the next keys go.
    if (firstKeyRefused_ && !editing_) pendingRefusal_ = LastInputRefusedWord();
    else if (editing_) pendingRefusal_.reset();
    firstKeyRefused_ = false;
}

namespace {

// The editor as a typed key other than a digit was refused, kept on the
// editor (a new one for each edit): a key typed on there is refused with it,
// so that the digits after a refused "." never join those before it.
constexpr const char* kRefusedRun = "vrkRefusedRun";

// A picture of text, caret and selection to compare later. The null characters keep the parts
// apart, so "1" with the caret at 23 differs from "12" at 3.
QString EditorState(const QLineEdit* e)
{
    return e->text() + QChar(0) + QString::number(e->cursorPosition()) + QChar(0) +
           QString::number(e->selectionStart()) + QChar(0) + QString::number(e->selectionLength());
}

// A typed key through the cell's filter, refused with the run it continues.
bool FilterTyped(QLineEdit* e, int* code, const std::function<bool(int*)>& filter)
{
    const int given = *code;
    const QString state = e ? EditorState(e) : QString();
    // The same state as at the refusal means that nothing was edited or moved in between, so the
    // key belongs to the refused run. Otherwise "1.5" with a refused "." would be entered as 15.
    if (e && given >= 32 && !state.isEmpty() && e->property(kRefusedRun).toString() == state) {
        *code = 0;
        TellInputRefused(LastInputRefusedWord());
        NoteJudgedKey(e, given, false);
        return false;
    }
    const bool taken = filter(code);
    // The state from before the key is stored when it is refused and is not a digit. A refused
    // digit, or a key taken, starts no run.
    if (e && given >= 32) e->setProperty(kRefusedRun, !taken && !IsDigitKey(given) ? state : QString());
    return taken;
}

}  // namespace

QString vaSpread::FilterText(const QString& text)
{
    QString out;
    // Goes by code points, so a character made of two UTF-16 units is judged once and as a whole.
    for (char32_t c : text.toUcs4()) {
        int code = static_cast<int>(c);
        if (FilterTyped(LineEditor(), &code, [this](int* c) { return FilterKeyPress(c); }))
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    return out;
}

// Sees the editor's events before the editor does. True means handled here, false lets the line
// edit act on it. The drop-down list shares the path up to the key part, where it leaves.
bool vaSpread::EditorEvent(QObject* object, QEvent* event)
{
    if (object != editor_.data() || !editing_) return false;
    if (selectedOnEntry_) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            CaretToEnd();
            return true;
        }
        // The mark that the click selected the text lasts until the next key or press.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) selectedOnEntry_ = false;
    }
    // Pasting is taken over before the keys, since the line edit would insert the clipboard text
    // without asking the filter.
    if (QLineEdit* line = LineEditor();
        line && RoutePasteEvent(line, event, [this](int& code) { return FilterKeyPress(&code); }))
        return true;
    if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        QLineEdit* e = LineEditor();
        // Text still being composed, without a committed part, is left to the editor for display.
        if (im->commitString().isEmpty() || !e) return false;
        // Judged as it goes in, like a paste: a refused character refuses the commit.
        InsertFiltered(e, im->commitString(),
                       [this, e](int& code) { return FilterTyped(e, &code, [this](int* c) { return FilterKeyPress(c); }); });
        return true;
    }
    if (event->type() != QEvent::KeyPress || !LineEditor()) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A number refused as the edit ends enters nothing and moves nowhere:
        // the cell keeps its value, says why and stays.
        if (!CommitRefusal().empty()) {
            EndEdit(true);
            return true;
        }
        break;
    default:
        break;
    }
    int code = KeyCodeOf(e);
    if (code) {
        // A handler may swallow the key by setting the code to 0, or end the edit itself. In both
        // cases the key is used up.
        emit KeyDown(&code, ShiftOf(e->modifiers()));
        if (code == 0 || !editing_) return true;
    }
    switch (e->key()) {
    case Qt::Key_F2:
        // Also after a click selected the whole text: the next key adds.
        CaretToEnd();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Moves after an accepted entry alone. As EndEdit is false for a destroyed grid too, the
        // move does not touch a grid that is gone.
        if (EndEdit(true)) MoveByEnter();
        return true;
    case Qt::Key_Escape: {
        int k = 27;
        // Escape goes through the filter as code 27 first, so a handler can keep the edit open.
        if (FilterKeyPress(&k)) EndEdit(false);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (EndEdit(true)) TabMove(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
        if (EndEdit(true)) MoveBy(0, -1);
        return true;
    case Qt::Key_Down:
        if (EndEdit(true)) MoveBy(0, 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (EndEdit(true))
            MoveBy(0, e->key() == Qt::Key_PageUp ? -std::max(1, visibleRows_) : std::max(1, visibleRows_));
        return true;
    case Qt::Key_Backspace: {
        // A key that edits ends a run of refused keys.
        if (QLineEdit* line = LineEditor()) line->setProperty(kRefusedRun, QString());
        int k = 8;
        // The line edit deletes by itself when the filter lets the key through; a refused one is
        // consumed here.
        return !FilterKeyPress(&k);
    }
    default:
        break;
    }
    // Control and Alt combinations, such as copy or select all, are left to the editor.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    QString typed = e->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        // Arrow keys, Delete and the like may change the caret or the text, which ends a run of
        // refused keys.
        if (QLineEdit* line = LineEditor()) line->setProperty(kRefusedRun, QString());
        return false;
    }
    QString filtered = FilterText(typed);
    // Unchanged text is left to the editor's own insertion. Where the filter changed it, the
    // result is inserted here and the original key is consumed.
    if (filtered == typed) return false;
    if (!filtered.isEmpty())
        if (QLineEdit* line = LineEditor()) line->insert(filtered);
    return true;
}

// ---------------------------------------------------------------- focus

bool vaSpread::Owns(const QWidget* w) const
{
    // Walks up the parents, so the grid itself, its viewport, headings and open editors count as
    // inside.
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

// Turns focus changes of the application into GotFocus and the leaving of the grid. A move between
// the grid and its own editor changes neither, as hasFocus_ stands for the grid as a whole.
void vaSpread::OnFocusChanged(QWidget*, QWidget* now)
{
    if (!now) return;  // another program took the focus; it comes back here
    bool inside = Owns(now);
    if (inside) away_ = false;
    if (inside && !hasFocus_) {
        hasFocus_ = true;
        viewport()->update();
        emit GotFocus();
    } else if (!inside && hasFocus_) {
        // Another window of the program, or another program: the cell stays as typed.
        if (FocusLeftForAnotherWindow(this, LastFocusOutReason())) {
            away_ = true;
            return;
        }
        // Counted before the edit ends, so LeaveGrid can tell whether a refusal came up while
        // leaving.
        const unsigned told = InputRefusedCount();
        QPointer<vaSpread> self(this);
        // A refused key just before a press elsewhere: the press is taken back.
        bool refused = LastFocusOutReason() == Qt::MouseFocusReason && TellPendingRefusal();
        pendingRefusal_.reset();
        refusedRun_.reset();
        // EndEdit stands first in the expression so that it runs even when a refusal is already
        // known.
        if (editing_) refused = !EndEdit(true) || refused;
        if (!self) return;
        // Refused as a press took the focus: the press is taken back and the
        // focus comes back, so the grid was never left (its cell stays).
        if (refused && EntryRefusedAsFocusLeft(this)) return;
        LeaveGrid(told);
    }
}

// Reports the leaving as a LeaveCell to -1, -1 and then LostFocus. The cancel value is not read,
// so a handler cannot hold the focus that way; a refusal it reports brings the focus back instead.
void vaSpread::LeaveGrid(unsigned told)
{
    QPointer<vaSpread> self(this);
    {
        bool cancel = false;
        emit LeaveCell(activeCol_, activeRow_, -1, -1, &cancel);
        if (!self) return;
        // Cleared between the two signals, so a LostFocus handler already finds the grid left.
        hasFocus_ = false;
        viewport()->update();
        emit LostFocus();
        if (self && InputRefusedCount() != told) EntryRefusedAsFocusLeft(this);
        else if (self) InputRefusalPassed(this);
    }
}

bool vaSpread::focusNextPrevChild(bool next)
{
    // Goes past the item view's version straight to the plain widget's, which just moves the focus
    // to the next widget.
    return QWidget::focusNextPrevChild(next);
}

bool vaSpread::event(QEvent* event)
{
    // Tab reaches the key events like any key (a window may take it), not the
    // focus chain first.
    if (event->type() == QEvent::ShortcutOverride && !editing_ &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
        CellTypeAt(activeCol_, activeRow_) == spread::CellType::Edit && CanEdit(activeCol_, activeRow_)) {
        // The cell takes the paste keys before any menu shortcut, as its editor does.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Handed over directly, because QWidget would use Tab to move the focus before
            // keyPressEvent saw it.
            keyPressEvent(key);
            return true;
        }
    }
    return QTableWidget::event(event);
}

// Goes one visible cell on or back and turns into the neighbouring row at the end. In a sheet of 3
// columns, Tab from column 3 of row 2 goes to column 1 of row 3.
void vaSpread::TabMove(bool next)
{
    const int step = next ? 1 : -1;
    // Passes hidden columns in the direction of travel. It may return 0 or MaxCols() + 1, which
    // the callers read as past the edge.
    auto visibleCol = [this, step](int col) {
        while (col >= 1 && col <= MaxCols() && ColHidden(col)) col += step;
        return col;
    };
    int row = activeRow_;
    int col = visibleCol(activeCol_ + step);
    if (col < 1 || col > MaxCols()) {
        // On to the next row's first cell (back: the row above's last).
        row += step;
        while (row >= 1 && row <= MaxRows() && RowHidden(row)) row += step;
        col = visibleCol(next ? 1 : MaxCols());
    }
    if (row >= 1 && row <= MaxRows() && col >= 1 && col <= MaxCols() && Navigate(col, row)) return;
    // Past the last cell, or the move was refused: the focus goes on.
    QWidget::focusNextPrevChild(next);
}

// ---------------------------------------------------------------- navigation

void vaSpread::SetCurrent(int col, int row)
{
    // What was refused belongs to the cell being left, so it is dropped before the numbers change.
    refusedRun_.reset();
    pendingRefusal_.reset();
    // Kept at 1 or more also in an empty sheet. Qt's current index is moved just for a cell that
    // exists, and without touching the selection.
    activeCol_ = std::max(1, col);
    activeRow_ = std::max(1, row);
    if (ValidData(activeCol_, activeRow_)) {
        QModelIndex index = model()->index(activeRow_ - 1, activeCol_ - 1);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
    viewport()->update();
}

// The program's own move: no LeaveCell is sent and no handler can stop it, unlike Navigate. A
// running edit is committed first, and the move goes on even if its text was refused.
void vaSpread::SetActiveCell(int col, int row)
{
    if (!ValidData(col, row)) return;
    if (editing_) EndEdit(true);
    SetCurrent(col, row);
}

// On these cells a press does something, so a refused entry must stop it; elsewhere a press just
// moves.
bool vaSpread::ActsOnPress(int col, int row) const
{
    const spread::CellType type = CellTypeAt(col, row);
    return (type == spread::CellType::Button || type == spread::CellType::CheckBox) && !LockedAt(col, row);
}

// The user's move: ends the edit, asks LeaveCell, then makes the cell current. Returns true when
// the cell was reached or was active already, false when the place is invalid, the entry was
// refused or a handler cancelled.
bool vaSpread::Navigate(int col, int row, bool byClick)
{
    if (!ValidData(col, row)) return false;
    // An entry refused as it ends keeps the cell where it was typed; a click
    // onto another cell goes there, the word naming the figure refused and
    // the value kept, so that the next keys land where the user clicked.
    if (editing_ && !EndEdit(true)) {
        if (!byClick || (col == activeCol_ && row == activeRow_)) return false;
        SayEntryLeft(this);
    }
    // Staying on the cell sends no LeaveCell, but comes after the edit has been ended.
    if (col == activeCol_ && row == activeRow_) return true;
    bool cancel = false;
    emit LeaveCell(activeCol_, activeRow_, col, row, &cancel);
    if (cancel) return false;
    SetCurrent(col, row);
    return true;
}

// Moves by a number of visible cells and stops at the edge. With row 3 hidden, two down from row 2
// is row 5; from the last row but one, a page down goes to the last.
bool vaSpread::MoveBy(int dcol, int drow)
{
    int col = activeCol_, row = activeRow_;
    int step = drow > 0 ? 1 : -1;
    for (int n = std::abs(drow); n > 0; --n) {
        int r = row + step;
        while (r >= 1 && r <= MaxRows() && RowHidden(r)) r += step;
        if (r < 1 || r > MaxRows()) break;
        row = r;
    }
    step = dcol > 0 ? 1 : -1;
    for (int n = std::abs(dcol); n > 0; --n) {
        int c = col + step;
        while (c >= 1 && c <= MaxCols() && ColHidden(c)) c += step;
        if (c < 1 || c > MaxCols()) break;
        col = c;
    }
    // No way to go is false without a signal, which the Enter action uses to change to the next
    // row.
    if (col == activeCol_ && row == activeRow_) return false;
    return Navigate(col, row);
}

// Jumps to the first or last visible column, row or both; a direction of 0 keeps its number. If
// all are hidden, the search stops at the far end.
bool vaSpread::MoveToEdge(int dcol, int drow)
{
    int col = activeCol_, row = activeRow_;
    if (dcol < 0)
        for (col = 1; col < MaxCols() && ColHidden(col); ++col) {}
    if (dcol > 0)
        for (col = MaxCols(); col > 1 && ColHidden(col); --col) {}
    if (drow < 0)
        for (row = 1; row < MaxRows() && RowHidden(row); ++row) {}
    if (drow > 0)
        for (row = MaxRows(); row > 1 && RowHidden(row); --row) {}
    return Navigate(col, row);
}

bool vaSpread::MoveByEnter()
{
    switch (editEnterAction_) {
    case EnterUp: return MoveBy(0, -1);
    case EnterDown: return MoveBy(0, 1);
    case EnterLeft: return MoveBy(-1, 0);
    case EnterRight: return MoveBy(1, 0);
    case EnterNext: {
        // Right first; at the end of the row, or when that move is refused, the first visible cell
        // of the next visible row. After the last row it stays.
        if (MoveBy(1, 0)) return true;
        int row = activeRow_ + 1;
        while (row <= MaxRows() && RowHidden(row)) ++row;
        int col = 1;
        while (col <= MaxCols() && ColHidden(col)) ++col;
        return row <= MaxRows() && Navigate(col, row);
    }
    default: return false;
    }
}

// Handles keys while no editor takes them: first the refusal that is waiting, then the KeyDown
// handlers, then movement, and last the characters that start an edit. An edit's own keys go
// through EditorEvent.
void vaSpread::keyPressEvent(QKeyEvent* event)
{
    // A key that would end the entry or move on, right after a refused key
    // or paste, enters nothing and moves nowhere: the word is said again
    // and the next keys go into this cell.
    if (pendingRefusal_) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            TellPendingRefusal();
            event->accept();
            return;
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
        // These keys give up the refused entry, so no word is said for it any more.
        case Qt::Key_Delete: pendingRefusal_.reset(); break;
        default: break;
        }
    }
    // A key that edits or moves ends a run of refused keys.
    if (event->text().size() != 1 || !event->text().at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        refusedRun_.reset();
    int code = KeyCodeOf(event);
    int shift = ShiftOf(event->modifiers());
    if (code) {
        QPointer<vaSpread> self(this);
        // Handlers get the key before the grid acts on it. Setting the code to 0 stops it, and a
        // handler may also close the window with the grid.
        emit KeyDown(&code, shift);
        if (!self) return;
        if (code == 0) {
            event->accept();
            return;
        }
    }
    event->accept();
    // Read after the handlers, which may have moved to another cell or changed its type.
    spread::CellType type = CellTypeAt(activeCol_, activeRow_);
    bool ctrl = shift & vbCtrlMask;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: MoveByEnter(); return;
    case Qt::Key_Up: MoveBy(0, -1); return;
    case Qt::Key_Down:
        if ((shift & vbAltMask) && type == spread::CellType::ComboBox) {
            if (CanEdit(activeCol_, activeRow_)) StartComboEdit();
            return;
        }
        MoveBy(0, 1);
        return;
    case Qt::Key_Left: MoveBy(-1, 0); return;
    case Qt::Key_Right: MoveBy(1, 0); return;
    // A page is the number of visible rows set by the program, or one row where none was set.
    case Qt::Key_PageUp: MoveBy(0, -std::max(1, visibleRows_)); return;
    case Qt::Key_PageDown: MoveBy(0, std::max(1, visibleRows_)); return;
    case Qt::Key_Home: ctrl ? MoveToEdge(-1, -1) : MoveToEdge(-1, 0); return;
    case Qt::Key_End: ctrl ? MoveToEdge(1, 1) : MoveToEdge(1, 0); return;
    case Qt::Key_F2: StartEdit(EditEntry::Caret); return;
    case Qt::Key_F4:
        if (type == spread::CellType::ComboBox && CanEdit(activeCol_, activeRow_)) StartComboEdit();
        return;
    case Qt::Key_Space:
        if ((type == spread::CellType::Button || type == spread::CellType::CheckBox) && !LockedAt(activeCol_, activeRow_)) {
            ToggleOrPress(activeCol_, activeRow_);
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: TabMove(event->key() == Qt::Key_Tab && !(shift & vbShiftMask)); return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Pasted on the cell as if typed, through the same filter.
        const QString pasted = QApplication::clipboard()->text();
        if (!pasted.isEmpty() && TakesTyping(activeCol_, activeRow_) && CanEdit(activeCol_, activeRow_)) {
            // Cleared first, so that afterwards it tells about this paste alone.
            firstKeyRefused_ = false;
            StartEdit(EditEntry::Typing, pasted);
            pendingFigure_ = firstKeyRefused_ && !editing_ ? pasted : QString();
            NotePendingRefusal();
        }
        return;
    }
    // A shortcut the grid does not know must not start an edit with its letter.
    if (shift & (vbCtrlMask | vbAltMask)) return;
    QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return;
    if (TakesTyping(activeCol_, activeRow_) && CanEdit(activeCol_, activeRow_)) TypeOnCell(typed);
}

void vaSpread::inputMethodEvent(QInputMethodEvent* event)
{
    // Japanese text typed on a cell not yet in edit mode starts the edit.
    if (!editing_ && !event->commitString().isEmpty() && TakesTyping(activeCol_, activeRow_) &&
        CanEdit(activeCol_, activeRow_)) {
        TypeOnCell(event->commitString());
        event->accept();
        return;
    }
    QTableWidget::inputMethodEvent(event);
}

// ---------------------------------------------------------------- mouse

void vaSpread::CellAt(const QPoint& pos, int* col, int* row) const
{
    QModelIndex index = indexAt(pos);
    *col = index.isValid() ? index.column() + 1 : -1;
    *row = index.isValid() ? index.row() + 1 : -1;
}

// A check cell flips between "1" and "0", a text that is neither counting as unchecked, and then
// sends ButtonClicked and Change. A button sends just the click, with 0.
void vaSpread::ToggleOrPress(int col, int row)
{
    if (CellTypeAt(col, row) == spread::CellType::CheckBox) {
        bool checked = GetText(col, row) != "1";
        Item(col, row)->setText(checked ? QStringLiteral("1") : QStringLiteral("0"));
        QPointer<vaSpread> self(this);
        emit ButtonClicked(col, row, checked ? 1 : 0);
        if (self) emit Change(col, row);
    } else {
        emit ButtonClicked(col, row, 0);
    }
}

// Settles what was typed, moves to the cell, and then prepares what the cell's type needs: buttons
// and lists act on the release, a text cell that was active already opens its editor, and other
// cells may start a block.
void vaSpread::mousePressEvent(QMouseEvent* event)
{
    refusedRun_.reset();
    int col, row;
    CellAt(event->position().toPoint(), &col, &row);
    if (event->button() != Qt::LeftButton || col < 0) {
        event->accept();
        return;
    }
    // A press on a button cell right after a refused key stays, as Enter
    // does; on another cell it goes there, the word said again.
    const bool acts = ActsOnPress(col, row);
    if (pendingRefusal_ && (col != activeCol_ || row != activeRow_)) {
        TellPendingRefusal();
        if (acts) {
            event->accept();
            return;
        }
        SayEntryLeft(this);
    }
    pendingRefusal_.reset();
    // Noted before the move, since afterwards the pressed cell is the active one in either case.
    // The first click moves there, the second one edits.
    bool wasActive = col == activeCol_ && row == activeRow_;
    if (!editing_) setFocus(Qt::MouseFocusReason);
    QPointer<vaSpread> self(this);
    // For a button the move does not count as a click, so a refused entry keeps the cell and the
    // button does not act on values that were not accepted.
    if (!Navigate(col, row, !acts) || !self) return;
    if (activeCol_ != col || activeRow_ != row) return;  // the handler moved elsewhere
    // An edit that ended in the move may have left the focus elsewhere.
    if (!editing_ && !hasFocus()) setFocus(Qt::MouseFocusReason);
    spread::CellType type = CellTypeAt(col, row);
    if ((type == spread::CellType::Button || type == spread::CellType::CheckBox) && !LockedAt(col, row)) {
        // Just remembered and drawn sunken; the action follows if the release is on the same cell,
        // so the user can still pull the mouse away.
        pressed_ = QPoint(col, row);
        viewport()->update();
        return;
    }
    if (type == spread::CellType::ComboBox && CanEdit(col, row)) {
        // A click opens the list, on the release: opened now, the release would
        // close it again with nothing chosen. A second click then chooses.
        comboPress_ = QPoint(col, row);
        return;
    }
    if (wasActive && type == spread::CellType::Edit && CanEdit(col, row)) {
        StartEdit(EditEntry::Click);
        return;
    }
    if (selectBlockOptions_ & (SelectBlockBlocks | SelectBlockAll)) {
        // The block begins with the first move of the mouse. A plain click just removes the old
        // one.
        dragging_ = true;
        anchor_ = QPoint(col, row);
        clearSelection();
    }
}

void vaSpread::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) return;
    int col, row;
    CellAt(event->position().toPoint(), &col, &row);
    // Outside the cells the block keeps its last extent.
    if (col < 0) return;
    SelectBlock(anchor_.x(), anchor_.y(), col, row);
}

void vaSpread::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    int col, row;
    CellAt(event->position().toPoint(), &col, &row);
    QPointer<vaSpread> self(this);
    // Copied and reset before anything is opened, so that a release counts for one press.
    const QPoint comboPress = comboPress_;
    comboPress_ = QPoint(-1, -1);
    if (event->button() == Qt::LeftButton && comboPress == QPoint(col, row) && !editing_ && activeCol_ == col &&
        activeRow_ == row && CanEdit(col, row))
        StartComboEdit();
    // Columns start at 1, so a positive x means that a button was pressed. It is reset before the
    // handlers run, which may destroy the grid.
    if (event->button() == Qt::LeftButton && pressed_.x() > 0) {
        QPoint pressed = pressed_;
        pressed_ = QPoint(-1, -1);
        viewport()->update();
        if (pressed == QPoint(col, row)) ToggleOrPress(col, row);
        if (!self) return;
    }
    // Buttons are reported as 1 for left, 2 for right and 4 for the others. The right button sends
    // RightClick after it, with -1 for column and row when it was not on a cell.
    int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    QPoint global = event->globalPosition().toPoint();
    emit MouseUp(button, ShiftOf(event->modifiers()), global);
    if (self && event->button() == Qt::RightButton) emit RightClick(col, row, global);
}

// The first press of the pair has already moved here. After the handlers, a text cell with no
// editor opens with the caret; where that first press opened one with the text selected, the caret
// goes to the end instead.
void vaSpread::mouseDoubleClickEvent(QMouseEvent* event)
{
    int col, row;
    CellAt(event->position().toPoint(), &col, &row);
    if (event->button() != Qt::LeftButton || col < 0) return;
    if (col != activeCol_ || row != activeRow_) return;  // the move there was refused
    QPointer<vaSpread> self(this);
    emit DblClick(col, row);
    if (self && !editing_ && col == activeCol_ && row == activeRow_ && hasFocus() &&
        CellTypeAt(col, row) == spread::CellType::Edit && CanEdit(col, row))
        StartEdit(EditEntry::Caret);
    else if (self && editing_ && selectedOnEntry_ && col == activeCol_ && row == activeRow_)
        CaretToEnd();
}
