#pragma once
// "イニシャルコスト内訳": the breakdown lines of one plan, construction type and
// heat-source system, edited in a grid with the block's subtotal under it.
// It opens only from the initial-cost view (F22), on the view's plan and
// cell, and hands the selection back when it closes. The frame stores the
// block on screen whenever plan, system or type change and on closing; the
// block itself is InitialUchiwakeBlock.
#include "calc/frame/frmResultFrame.h"
#include "cost/initial/InitialCostViewHost.h"
#include "cost/initial/InitialUchiwakeBlock.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class vaSpread;

class frmInitialCostUchiwake : public frmResultFrame {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "イニシャルコスト内訳";
    static constexpr const char* kDeleteQuestion = "この行を削除します。よろしいですか?";

    explicit frmInitialCostUchiwake(InitialCostViewHost& view, QWidget* parent = nullptr);
    // Makes and shows the editor for the view, in the view's document area
    // when it has one; null when it does not open. Deleted once closed.
    static QWidget* ShowFor(InitialCostViewHost& view);
    ~frmInitialCostUchiwake() override;

    const InitialUchiwakeBlock& Block() const { return block_; }
    // The row delete and insert act on.
    int CurrentRow() const { return currentRow_; }

    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdInsert = nullptr;
    QLabel* lblTani = nullptr;
    vaSpread* ssInitialCostUchiwake = nullptr;
    vaSpread* ssGoukei = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditInsert = nullptr;

protected:
    std::vector<std::string> ListEntries() override;
    void FillPage() override;
    void SavePage(int plan, int netugen, int index) override;
    QWidget* FocusTarget() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildContent();
    void BuildGrid();
    void BuildGoukei();
    // The grid and the subtotal from the block.
    void ShowBlock();
    void ShowRow(int row);
    void ShowGoukei();
    void SetEditMenu(int row);
    void SetCurrentRow(int row);
    void DeleteCommand();
    void InsertCommand();
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnEditMode(int col, int row, int mode, bool changeMade);
    void OnKeyDown(int* keyCode, int shift);
    void OnKeyPress(int* keyAscii);
    void Layout();

    InitialCostViewHost& view_;
    InitialUchiwakeBlock block_;
    int currentRow_ = 1;
    bool handedBack_ = false;
};
