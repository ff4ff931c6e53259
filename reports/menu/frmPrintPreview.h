#pragma once
// "印刷プレビュー": the ticked kinds and the entries of the chosen kind, the
// current page on a white sheet with the printer's unprintable border, fitted
// or enlarged 1.2 or 2.4 times with scroll bars, and paging across pages,
// entries and kinds. Each entry is rendered once when chosen; zooming,
// scrolling and paging within it only replay what was recorded.
#include "reports/menu/PreviewGeometry.h"
#include "reports/menu/PrintPreviewModel.h"
#include "reports/qt/QtTextMetrics.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;

// Draws the view: the dark ground, the white sheet in its black frame and the
// page replayed on it at the sheet's scale.
void PaintPreview(QPainter& painter, const QSize& view, const PageRecording* page, const PreviewSheet& sheet);

class PreviewView;

class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    // The kinds ticked in choices; page objects from factory (null: the registered kinds).
    frmPrintPreview(const PrintChoices& choices, PrintPreviewModel::PageFactory factory, QWidget* owner = nullptr);
    ~frmPrintPreview() override;

    PrintPreviewModel& Model() { return *model_; }
    int ZoomLevel() const { return zoom_; }
    PreviewSheet Sheet() const;

    void cmdViewScale_Click();
    void cmdChangePage_Click(int index);

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdViewScale = nullptr;
    QComboBox* cmbInsatuTitle = nullptr;
    QComboBox* cmbInsatuPage = nullptr;
    std::array<QPushButton*, 2> cmdChangePage = {};
    QWidget* picPreview = nullptr;  // the view the page is played into
    QScrollBar* scrlPreviewX = nullptr;
    QScrollBar* scrlPreviewY = nullptr;
    QLabel* picDest = nullptr;
    QLabel* picTemp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    friend class PreviewView;
    void FillTitleList();
    void TitleChosen(int pos, bool byUser);
    void PageChosen(int pos, bool byUser);
    void ShowPageList();
    void ArrangeControls();
    void DrawPreview();
    void RefreshPageButtons();

    std::unique_ptr<QtTextMetrics> metrics_;
    std::unique_ptr<PrintPreviewModel> model_;
    int zoom_ = 0;
    bool suppressScrollRedraw_ = false;
    bool firstActivate_ = true;
    bool released_ = false;
};
