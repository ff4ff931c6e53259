#pragma once
// "配管系統" (F06): for each plan and its main or sub heat source, the
// air-conditioning systems of every floor in a grid and, beside it, the
// picture of how they are piped to the heat source. Two commands change the
// piping: 熱源に接続 and ＰＳで分岐. Saves the piping when it closes.
#include "design/rooms/HaikanKeitouModel.h"
#include "design/rooms/HaikanPicture.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class vaSpread;

// Paints the drawing operations into an image kept between repaints.
void PaintHaikanPicture(QImage& pixmap, const std::vector<HaikanDrawOp>& ops, const QColor& background,
                        const QColor& buttonFace);

class HaikanPictureBox : public QWidget {
public:
    explicit HaikanPictureBox(QWidget* parent) : QWidget(parent) {}
    QImage Pixmap;  // kept between repaints

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmHaikanKeitou : public QWidget {
    Q_OBJECT
public:
    explicit frmHaikanKeitou(QWidget* parent = nullptr);

    HaikanKeitouModel& Model() { return model_; }
    const HaikanPicture& Picture() const { return picture_; }
    static constexpr const char* kPrompt = "［ＰＳで分岐］－ どの系統に接続しますか?";

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdBunkiNetu = nullptr;
    QPushButton* cmdBunkiPS = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 2> cmdArrow{};
    std::array<QRadioButton*, 2> optNetugen{};
    std::array<QLabel*, 7> pnlTitle{};
    std::vector<QLabel*> pnlFloor;  // floor index f at f - 1
    HaikanPictureBox* picKeitou = nullptr;
    vaSpread* ssKeitou = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuEditBunkiNetu = nullptr;
    QAction* mnuEditBunkiPS = nullptr;

    // Sizes grid and picture to the window's height; redraws unless the rows that fit are unchanged.
    void SetLinePictureSize(int preVisibleRows);
    void RedrawPicture(bool afterCommand = false);
    void RefreshCommands(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildKeitouGrid();
    void ChoosePlan(int index);
    void ChooseNetugen(int s);
    void RefreshArrows();
    void Command(const HaikanKeitouModel::Outcome& outcome, int row);
    void CancelBunki();
    void ShowHighlight();
    void CloseWindow();

    HaikanKeitouModel model_;
    HaikanPictureGeometry geo_;
    HaikanPicture picture_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    int shownPlan_ = -1, shownNetugen_ = -1;
    int highlighted_ = 0;
    bool firstActivate_ = true, closeOnActivate_ = false, pictureResizing_ = false, unloaded_ = false;
};
