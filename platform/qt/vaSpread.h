#pragma once
// The spreadsheet grid every table window sits on. Rows and columns count from
// 1; row 0 is the header row and column 0 the row-header column (their texts
// are set like any cell's). Cell settings are made either on one cell
// (SetXxx(col, row, ...)) or, in the grid's own manner, on the block addressed
// by Col, Row, Col2 and Row2, where -1 for the row means whole columns and -1
// for the column whole rows. Settings on whole columns are also taken by rows
// added or inserted later.
//
// Events, as signals: LeaveCell (before the active cell moves; a cancel keeps
// it), Change (a cell's text edited by the user, when the edit ends; never for
// texts the program sets), EditModeChanged, KeyDown and KeyPress (the key can be
// changed or dropped by setting it to 0), DblClick, ButtonClicked, MouseUp,
// RightClick, GotFocus and LostFocus. Moving the active cell with SetActiveCell
// or ActivateCell raises no LeaveCell.
#include "platform/qt/DialogUnits.h"

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>

#include <functional>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class SpreadDelegate;

namespace spread {

enum class CellType { Edit, ComboBox, Button, CheckBox, StaticText, Picture };
enum class HAlign { Left, Right, Center };
// OperationMode values.
enum OperationMode : int { OperationModeNormal = 0, OperationModeRead = 1, OperationModeRow = 2 };
// SelectBlockOptions bits: what the user may select with the mouse.
enum SelectBlock : int { SelectBlockColumns = 1, SelectBlockRows = 2, SelectBlockBlocks = 4, SelectBlockAll = 8 };
// Where Enter moves the active cell.
enum EditEnterAction : int { EnterNone = 0, EnterUp = 1, EnterDown = 2, EnterLeft = 3, EnterRight = 4, EnterNext = 5 };
// Cell border sides, to combine.
enum BorderSide : int { BorderLeft = 1, BorderRight = 2, BorderTop = 4, BorderBottom = 8, BorderOutline = 15 };
enum class BorderStyle { None, Solid, Dot };
}  // namespace spread

class vaSpread : public QTableWidget {
    Q_OBJECT
public:
    explicit vaSpread(QWidget* parent = nullptr);
    ~vaSpread() override;

    // ---- Shape
    int MaxCols() const { return columnCount(); }
    void SetMaxCols(int cols);
    int MaxRows() const { return rowCount(); }
    void SetMaxRows(int rows);
    // Widths and heights in twips; column 0 is the row-header column, row 0 the
    // header row (height 0 hides it).
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);  // row -1: every row, present and future
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);

    // ---- Addressing and text
    int Col() const { return col_; }
    void SetCol(int col) { col_ = col; }
    int Row() const { return row_; }
    void SetRow(int row) { row_ = row; }
    int Col2() const { return col2_; }
    void SetCol2(int col) { col2_ = col; }
    int Row2() const { return row2_; }
    void SetRow2(int row) { row2_ = row; }
    // The text of the addressed cell (Col, Row).
    std::string Text() const { return GetText(col_, row_); }
    void SetText(const std::string& text) { SetText(col_, row_, text); }
    std::string GetText(int col, int row) const;
    // A combo cell takes the entry with this text as its selection; a check
    // cell reads "1" when checked and "0" when not.
    void SetText(int col, int row, const std::string& text);

    int ActiveCol() const { return activeCol_; }
    int ActiveRow() const { return activeRow_; }
    // Makes the cell active without a LeaveCell (ends an edit in progress first).
    void SetActiveCell(int col, int row);
    // Makes the addressed cell (Col, Row) active.
    void ActivateCell() { SetActiveCell(col_, row_); }
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    int VisibleRows() const { return visibleRows_; }
    // Sizes the grid's height to show this many rows (0: leave the height alone).
    void SetVisibleRows(int rows);
    // How many whole rows of row 1's height a grid this many pixels high shows
    // below its heading row (at least 1).
    int RowsThatFit(int heightPx) const;
    bool AutoSize() const { return autoSize_; }
    // On: the grid's width follows its visible columns.
    void SetAutoSize(bool on);
    bool ReDraw() const { return updatesEnabled(); }
    void SetReDraw(bool on);

    // A 32-bit value kept with each row; it moves with the row.
    int32_t GetRowItemData(int row) const;
    void SetRowItemData(int row, int32_t value);

    // ---- Cell settings on the addressed cell (Col, Row), or with BlockMode on
    // the block (Col, Row, Col2, Row2)
    bool BlockMode() const { return blockMode_; }
    void SetBlockMode(bool on) { blockMode_ = on; }
    void SetCellType(spread::CellType type);
    spread::CellType CellType() const { return CellTypeAt(col_, row_); }
    void SetLock(bool locked);
    bool Lock() const { return LockedAt(col_, row_); }
    // The longest text that can be typed, in Shift-JIS bytes (0: no limit).
    void SetTypeMaxEditLen(int bytes);
    int TypeMaxEditLen() const;
    void SetTypeHAlign(spread::HAlign align);
    void SetBackColor(const QColor& color);  // invalid: the grid's own
    void SetForeColor(const QColor& color);
    void SetFontBold(bool bold);
    void SetTypeButtonText(const std::string& text);
    void SetTypePicture(const QPixmap& picture);
    // Draws (or with BorderStyle::None removes) lines along the given sides of
    // every cell addressed.
    void SetCellBorder(int sides, spread::BorderStyle style, const QColor& color = Qt::black);

    // ---- Block actions (corners given; -1 for both rows: whole columns, for
    // both columns: whole rows)
    // Clears the texts of the block (combo selections included), keeping settings.
    void ClearText(int col, int row, int col2, int row2);
    // Copies texts, selections and cell settings of the block to the same-shaped
    // block whose top-left cell is (destCol, destRow). Row values stay.
    void CopyRange(int col, int row, int col2, int row2, int destCol, int destRow);
    // Sorts rows row..row2 by the text of column keyCol (by Shift-JIS bytes);
    // every column moves with its row, and so do the row values.
    void SortRows(int row, int row2, int keyCol, bool ascending = true);

    // Per-cell settings by position.
    spread::CellType CellTypeAt(int col, int row) const;
    bool LockedAt(int col, int row) const;
    void SetCellType(int col, int row, spread::CellType type);
    void SetLock(int col, int row, bool locked);

    QColor LockBackColor() const { return lockBackColor_; }
    // Locked cells are drawn on this colour (invalid: like the others).
    void SetLockBackColor(const QColor& color);
    QColor GridColor() const { return gridColor_; }
    void SetGridColor(const QColor& color);

    // ---- Combo cells (the addressed cell, or block for the list)
    // The list as one text with the entries separated by tabs.
    void SetTypeComboBoxList(const std::string& tabSeparated);
    std::string TypeComboBoxList() const;
    void AddComboItem(const std::string& entry);
    void ClearComboList();
    int TypeComboBoxCount() const;
    std::string TypeComboBoxString(int index) const;
    // The selected entry (-1: none); setting it sets the cell's text.
    // An editable combo cell also takes typed text (up to TypeMaxEditLen
    // bytes) besides a choice from its list; a typed text equal to an entry
    // selects it.
    void SetTypeComboBoxEditable(bool on);
    bool ComboEditableAt(int col, int row) const;
    int TypeComboBoxCurSel() const { return ComboCurSel(col_, row_); }
    void SetTypeComboBoxCurSel(int index) { SetComboCurSel(col_, row_, index); }
    int ComboCurSel(int col, int row) const;
    void SetComboCurSel(int col, int row, int index);
    std::vector<std::string> ComboItems(int col, int row) const;
    // Opens the active combo cell's list (as Alt+Down does); after pending events.
    void OpenComboList();
    bool ComboListOpen() const;

    // ---- Modes
    int OperationMode() const { return operationMode_; }
    // Also puts SelectBlockOptions back to all.
    void SetOperationMode(int mode);
    int SelectBlockOptions() const { return selectBlockOptions_; }
    void SetSelectBlockOptions(int options);
    int EditEnterAction() const { return editEnterAction_; }
    void SetEditEnterAction(int action) { editEnterAction_ = action; }
    // A key typed on a cell that is not being edited replaces its text, in
    // every kind of column. This mode decides a click on the active cell:
    // on, or in a number cell (an edit cell aligned to the right), the click
    // selects the text so that the next key replaces it; off, the caret goes
    // to its end. F2 or a double click edits the text at its end, with
    // nothing selected; Ctrl+V pastes as if typed; a first key the KeyPress
    // filter refuses leaves the cell as it was, and so do the keys typed on
    // after it (a refused digit excepted), as in a text box. A number cell's
    // edit is judged whole as it ends: a number past the cell's range or not
    // of its form (or one of whose digits a window's filter refused) is never
    // entered, nor the digits around the key that took it past: Enter, Tab or
    // leaving the cell keeps the cell's text and tells the range.
    bool EditModeReplace() const { return editModeReplace_; }
    void SetEditModeReplace(bool on) { editModeReplace_ = on; }
    bool EditMode() const { return editing_; }
    // True starts editing the active cell; false ends the edit (as the user would).
    void SetEditMode(bool on);

    // The cell being edited, for key filters.
    std::string EditText() const;
    // While Change is raised: the text the cell showed before the edit, for a
    // window that refuses what was entered whole.
    std::string TextBeforeEdit() const { return editOriginal_.toStdString(); }
    int EditSelStart() const;  // in characters
    int EditSelLength() const;
    std::string EditSelText() const;

    // ---- Block selection
    void SelectBlock(int col, int row, int col2, int row2);
    void DeselectBlock();
    bool IsBlockSelected() const;
    int SelBlockCol() const;
    int SelBlockRow() const;
    int SelBlockCol2() const;
    int SelBlockRow2() const;

    // ---- Rows: both keep MaxRows. Insert pushes the last row out; delete adds
    // a blank row at the end. Texts, settings, heights and row values move.
    void InsertRow(int row);
    void DeleteRow(int row);

    // A window's own judgement of a cell's whole text as an edit ends, on top
    // of the number rule its key filter notes (a figure past the field a sum
    // of it goes to): the word refuses the edit as a number past the range is
    // refused (the cell keeps its value and stays); empty takes it.
    void SetCommitCheck(std::function<std::string(int col, int row, const std::string& text)> check);

    // Pixel helpers for laying out windows around the grid.
    int TwipsToPixelsX(int twips) const;
    int TwipsToPixelsY(int twips) const;
    // The cell's rectangle in the grid's coordinates (for placing dialogs).
    QRect CellRect(int col, int row) const;

signals:
    void LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void Change(int col, int row);
    void EditModeChanged(int col, int row, int mode, bool changeMade);
    void KeyDown(int* keyCode, int shift);
    void KeyPress(int* keyAscii);
    void DblClick(int col, int row);
    void ButtonClicked(int col, int row, int buttonDown);
    void MouseUp(int button, int shift, QPoint globalPos);
    void RightClick(int col, int row, QPoint globalPos);
    void TopLeftChange(int newLeft, int newTop);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    friend class SpreadDelegate;
    using Settings = QMap<int, QVariant>;

    // Editing. An edit begins by typing or pasting on the cell, by a click on
    // the active cell, or at the caret (F2, a double click, the program).
    enum class EditEntry { Typing, Click, Caret };
    bool CanEdit(int col, int row) const;
    // Whether a click on the active cell selects its text for replacing: in
    // replace mode, and always in a number cell (an edit cell aligned to the right).
    bool TypingReplaces(int col, int row) const;
    // Whether typing on the cell edits its text (edit cells, editable combos).
    bool TakesTyping(int col, int row) const;
    void StartEdit(EditEntry how, const QString& firstText = QString());
    void StartComboEdit();
    // False when the edit was not entered: its number refused whole (past the
    // range, not of the cell's form, a digit refused), the word said, or
    // refused by the window as it took it (a word told as it was entered).
    bool EndEdit(bool commit);
    // The active cell committed by an action elsewhere (a press, a button's
    // keys, the window closing); true when it refused, the word said.
    bool SettleForAction();
    // A first key or a paste refused on the cell, the cell as it was: the
    // next key that ends or moves (Enter, Tab, an arrow, a press elsewhere)
    // says the word again and stays, once.
    bool TellPendingRefusal();
    void NotePendingRefusal();
    // Why the text being edited would be refused if the edit ended now; empty
    // when it would be entered.
    std::string CommitRefusal();
    // F2's way: the caret at the end, nothing selected.
    void CaretToEnd();
    void CommitCombo(int index);
    bool EditorEvent(QObject* editor, QEvent* event);
    bool FilterKeyPress(int* code);
    QString FilterText(const QString& text);
    // Text typed or committed by an input method on a cell not being edited:
    // it starts the edit, or is refused as the run of a refused first key
    // continues (the cell keeps its text, as a text box does).
    void TypeOnCell(const QString& text);
    void OnFocusChanged(QWidget* old, QWidget* now);
    // The focus has left the grid: LeaveCell and LostFocus. A refusal told by
    // their handlers (told: the count before) takes back the press that left.
    void LeaveGrid(unsigned told);
    bool Owns(const QWidget* w) const;
    QLineEdit* LineEditor() const;
    QComboBox* ComboEditor() const;

    // Navigation.
    // A click (byClick) onto another cell goes there after a refused edit.
    bool Navigate(int col, int row, bool byClick = false);
    // A button or check cell that a press acts on.
    bool ActsOnPress(int col, int row) const;
    bool MoveBy(int dcol, int drow);
    bool MoveByEnter();
    // Tab: the next cell, row by row; past the last one the next control.
    void TabMove(bool next);
    bool MoveToEdge(int dcol, int drow);
    void SetCurrent(int col, int row);
    void ToggleOrPress(int col, int row);
    void CellAt(const QPoint& pos, int* col, int* row) const;

    // Storage: texts and per-cell settings live in the items (roles), settings
    // of whole columns in columnSettings_.
    QTableWidgetItem* Item(int col, int row);
    const QTableWidgetItem* ItemAt(int col, int row) const;
    QVariant CellValue(int col, int row, int role) const;
    void SetCellValue(int col, int row, int role, const QVariant& value);
    // Sets a setting on the addressed cell, block, columns or rows.
    void SetAddressed(int role, const QVariant& value);
    bool ValidData(int col, int row) const;
    void UpdateShape();
    QString DisplayText(int col, int row) const;
    int RowPixels(int row) const;
    int RowPx(int twips) const;

    SpreadDelegate* delegate_;
    int col_ = 1, row_ = 1, col2_ = 1, row2_ = 1;
    bool blockMode_ = false;
    int activeCol_ = 1, activeRow_ = 1;
    int operationMode_ = spread::OperationModeNormal;
    int selectBlockOptions_ = spread::SelectBlockColumns | spread::SelectBlockRows | spread::SelectBlockBlocks |
                              spread::SelectBlockAll;
    int editEnterAction_ = spread::EnterDown;
    bool editModeReplace_ = false;
    bool editing_ = false;
    bool lineEditOnCombo_ = false;  // the editor being made for an editable combo takes text
    bool selectedOnEntry_ = false;  // a click selected the text so that typing replaces it
    bool typingPending_ = false;    // the edit began for a typed key not yet in the emptied editor
    bool hasFocus_ = false;
    bool away_ = false;  // the focus went to another window, the cell as typed
    bool dragging_ = false;
    bool autoSize_ = false;
    bool headerRowHidden_ = false;
    bool headerColHidden_ = false;
    int visibleRows_ = 0;
    int pendingCombo_ = -1;
    int headerRowTwips_;
    int headerColTwips_;
    dialogunits::TwipsScale twips_;  // of the window that made the grid
    int defaultRowTwips_;
    int defaultColTwips_;
    QPoint anchor_;
    QString editOriginal_;
    bool firstKeyRefused_ = false;  // the first key of the edit just begun was refused, the edit dropped
    // The cell (col, row, text) on which a typed first key other than a digit
    // was refused; keys typed on there are refused with it until a key that
    // edits or moves, a click or the focus leaving ends the run.
    struct RefusedRun {
        int col = 0, row = 0;
        QString text;
    };
    std::optional<RefusedRun> refusedRun_;
    std::optional<std::string> pendingRefusal_;  // the word of a refused first key or paste
    QString pendingFigure_;                      // the keys of a refused first key's run, as typed
    QString cornerText_;
    QPointer<QWidget> editor_;
    QPoint pressed_{-1, -1};
    QPoint comboPress_{-1, -1};  // a combo cell pressed, to open on the release
    QColor lockBackColor_;
    QColor gridColor_;
    std::vector<int32_t> rowData_;
    std::vector<int> rowTwips_;  // 0: the default height
    std::vector<int> colTwips_;  // index 0 unused
    std::vector<Settings> columnSettings_;  // index 0 unused
    Settings sheetSettings_;
    std::function<std::string(int, int, const std::string&)> commitCheck_;
};
