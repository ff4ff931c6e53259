#pragma once
// "総合比較表": the plans side by side with their systems and main diagram,
// the comparison items with each plan's entries and ratings, the cost
// figures and the overall rating. A thin window over HikakuKoumokuModel
// (items, entries, ratings, saving) and HikakuFocusRules (focus and keys);
// it opens the diagram dialog, the remarks and the cost graph.
#include "cost/compare/HikakuFocusRules.h"
#include "cost/compare/HikakuKoumokuModel.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class vaSpread;

class frmHikakuhyou : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "総合比較表";
    static constexpr int kDiagramRow = 7;

    explicit frmHikakuhyou(QWidget* parent = nullptr);
    ~frmHikakuhyou() override;

    // No plan, or the master or the headings could not be read: the message
    // has been shown and the window stores nothing.
    bool Refused() const { return refused_; }
    const HikakuKoumokuModel& Model() const { return *model_; }
    int CurrentPlan() const { return rules_.CurrentPlan(); }
    // The diagram cell of the plan as last drawn, and how often it was drawn.
    const QImage& Diagram(int plan) const { return diagrams_[std::size_t(plan - 1)]; }
    int DiagramDraws(int plan) const { return draws_[std::size_t(plan - 1)]; }

    // The source picture fitted whole into a cell of the size, centred along
    // the free side on the background (pixel sizes rounded halves to even).
    static QImage FitDiagram(const QImage& source, QSize cell, const QColor& background);

    // The system diagram dialog belongs to the design layer; the program
    // installs how it runs: shown modally on the plan, it returns for each
    // plan whether its diagram was changed.
    using SystemZuDialog = std::function<std::array<bool, 3>(QWidget* owner, int plan)>;
    static void SetSystemZuDialog(SystemZuDialog dialog);

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSystemZu = nullptr;
    QPushButton* cmdBikou = nullptr;
    QPushButton* cmdGraph = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileSystemZu = nullptr;
    QAction* mnuFileBikou = nullptr;
    QAction* mnuFileGraph = nullptr;
    QAction* mnuFileClose = nullptr;
    vaSpread* ssSystem = nullptr;
    vaSpread* ssSeinou = nullptr;
    vaSpread* ssHyouka = nullptr;
    QLabel* lblUncharged = nullptr;  // under the figures: what the day's mode left uncharged, plan by plan

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildGrids(QWidget* client);
    void ConnectGrid(vaSpread* grid, HikakuGrid which);
    void LoadData();
    void ShowSystemNames();
    void ShowSystemZu(int plan);
    void ShowSeinou();
    void FitRatingColumns();
    void ShowHyouka();
    void SetCommandEnabled();
    void SystemZuCommand();
    void BikouCommand();
    void GraphCommand();
    void CloseWindow();
    vaSpread* Grid(HikakuGrid which) const;

    std::unique_ptr<HikakuKoumokuModel> model_;
    HikakuFocusRules rules_{0};
    int planBits_ = 0;
    bool refused_ = false;
    bool closed_ = false;
    std::array<QImage, 3> diagrams_;
    std::array<int, 3> draws_{};
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
};
