#pragma once
// The window frame of the result review windows: tool bar with "閉じる", the
// plan combo and its arrows, the main/sub buttons, the list combo and its
// arrows, the keyboard flow and closing. A window derives from it, builds
// its content on Content() and supplies the list, the page fill and (the
// capacity windows) the page save; ResultFrame decides when each runs.
#include "calc/frame/ResultFrame.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QToolButton;

struct ResultFrameConfig {
    ResultFrameKind Kind = ResultFrameKind::Review;
    const char* Caption = "";
    const char* ResultFile = "";   // "MAXFUKA2.WK" …
    const char* ListName = "";     // the list combo's object name
    const char* ListTitle = nullptr;  // the label before the list combo, when any
    bool KeepEntry = false;           // the list is the same for every plan and system
};

class frmResultFrame : public QWidget {
    Q_OBJECT
public:
    ~frmResultFrame() override;

    const ResultFrame& Frame() const { return frame_; }

    QPushButton* cmdClose = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 4> cmdArrow = {};
    std::array<QRadioButton*, 2> optNetugen = {};
    QComboBox* cmbList = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileClose = nullptr;

protected:
    explicit frmResultFrame(const ResultFrameConfig& config, QWidget* parent = nullptr);

    // The content's part: the entries of the list for the frame's selection,
    // the page of the current entry, and the save of a page left.
    virtual std::vector<std::string> ListEntries() = 0;
    virtual void FillPage() = 0;
    virtual void SavePage(int /*plan*/, int /*netugen*/, int /*index*/) {}
    // Where the focus goes once a choice is made.
    virtual QWidget* FocusTarget();

    // The derived window calls this last in its constructor: the opening
    // checks and the first page.
    void OpenFrame();
    // The same on the given plans (bit p - 1 for plan p), opening on `start`.
    void OpenFrame(int planBits, const ResultFrame::Start& start);
    // The parent of the content's controls, below the tool bar.
    QWidget* Content() const { return client_; }
    int ListIndex() const;
    // The caption, also the title of the window's messages.
    const char* Caption() const { return config_.Caption; }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFrame();
    void Sync();
    void CloseWindow();
    // Runs a selector change; a content failure is shown, the window stays.
    template <class Action>
    void Run(Action action);

    ResultFrameConfig config_;
    ResultFrame frame_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    QFrame* framNetugenSyurui_ = nullptr;
    std::array<QWidget*, 2> views_ = {};  // the drop-down lists of cmbPlan and cmbList
    bool listDropped_ = false;
    bool optionMouseDown_ = false;
    bool unloaded_ = false;
};
