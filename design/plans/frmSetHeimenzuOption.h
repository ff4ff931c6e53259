#pragma once
// The options dialog "オプション": input maximum and grid interval, the 13
// colours with their swatches, and the plan text font. The editor fills it
// from its HeimenzuOption, shows it, and reads it back after OK
// (EditHeimenzuOption does it all). The close box acts as ｷｬﾝｾﾙ.
#include "design/plans/HeimenzuOption.h"

#include "platform/qt/ClickLabel.h"

#include <QDialog>

#include <array>

class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmSetHeimenzuOption : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "オプション";
    static constexpr const char* kDrawWidthMessage = "入力最大値は1～200mの範囲で入力して下さい。";
    static constexpr const char* kGridWidthMessage = "グリッド表示間隔は1～100mの範囲で入力して下さい。";

    explicit frmSetHeimenzuOption(QWidget* owner = nullptr);

    // The editor's fill step and, after OK, its read-back (the header's
    // orientation and the fixed line styles stay as they were).
    void Fill(const HeimenzuOption& option);
    void ReadBack(HeimenzuOption& option) const;
    // The colour dialog preset with the colour; true and the colour chosen
    // unless cancelled.
    bool SelectColor(PlanColor& color);

    bool ReturnValue = false;

    QFrame* fraSize = nullptr;
    QFrame* fraLine = nullptr;
    QFrame* fraShitu = nullptr;
    QFrame* fraText = nullptr;
    QLineEdit* txtDrawWidth = nullptr;
    QLineEdit* txtGridWidth = nullptr;
    QToolButton* updnGridWidth[2] = {};  // 0 up, 1 down
    QPushButton* cmdBackColor = nullptr;
    ColorSwatch* lblBackColor = nullptr;
    QPushButton* cmdGridColor = nullptr;
    ColorSwatch* lblGridColor = nullptr;
    QPushButton* cmdLineColor[3] = {};
    ColorSwatch* lblLineColor[3] = {};
    QPushButton* cmdRefLineColor = nullptr;
    ColorSwatch* lblRefLineColor = nullptr;
    QPushButton* cmdShituColor[5] = {};
    ColorSwatch* lblShituColor[5] = {};
    QPushButton* cmdTextColor[2] = {};
    ColorSwatch* lblTextColor[2] = {};
    QLabel* lblTextFont = nullptr;
    QPushButton* cmdSetFont = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The font the sample shows, by the name the settings keep.
    const PlanTextFont& SampleFont() const { return font_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void StepGridWidth(int step);
    void SetSampleFont(const PlanTextFont& font);
    void ChooseFont();
    void Ok();

    // In the order of the settings keys: background, grid, lines 1-3,
    // reference, rooms 1-5, texts 1-2.
    std::array<ColorSwatch*, 13> swatches_{};
    PlanTextFont font_;
};

// The editor's options command: the dialog filled from the option, centred
// on the owner; after OK the option takes the dialog's values and is saved
// (SaveHeimenzuOption: a header failure raises VrkError and leaves the
// option as it was). True after OK.
bool EditHeimenzuOption(QWidget* owner, HeimenzuOption& option);
