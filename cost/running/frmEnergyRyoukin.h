#pragma once
// "エネルギー料金単価": the project's tariff set on four pages (electricity,
// gas, oil, water), edited in place and written back on OK. The window only
// shows EnergyRyoukinModel and hands the user's edits over to it.
#include "cost/running/EnergyRyoukinModel.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class vaSpread;

class frmEnergyRyoukin : public QDialog {
    Q_OBJECT
public:
    explicit frmEnergyRyoukin(QWidget* owner = nullptr);
    ~frmEnergyRyoukin() override;

    // Fills the pages from the tariff set and places the dialog; a set that
    // cannot be read is told and false returned (the caller then does not
    // show the dialog).
    bool Open();
    // Removes the tab of an energy no plan uses (kinds 2 to 4), for good:
    // its page is not saved.
    void EnergyTabVisible(int kind, bool visible);
    // The word that the tariff set differs from the master's tariffs of the
    // chosen supplier and district, with the button that ends the dialog
    // unsaved (kTakeMaster) for the caller to take the master's once the user
    // said yes to a question naming every figure that goes (`changes` gives
    // them for the bytes OK would write); nothing shown for an empty word.
    using MasterChanges = std::function<std::vector<std::string>(const std::string& bytes)>;
    void ShowMasterDifference(const std::string& word, MasterChanges changes);
    static constexpr int kTakeMaster = 2;

    // The project's choices the tariffs must keep priceable at OK (the
    // running-cost window's selections as they stand).
    void SetChoices(const TariffChoices& choices) { model_.SetChoices(choices); }

    const EnergyRyoukinModel& Model() const { return model_; }
    // Whether OK wrote a change to the tariff set.
    bool Stored() const { return stored_; }

    QTabBar* tabEnergy = nullptr;
    std::array<QFrame*, 4> framEnergy{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblTariffMaster = nullptr;
    QPushButton* cmdTariffMaster = nullptr;

    // Electricity.
    QLabel* lblDenkiGaisya = nullptr;
    std::array<QLabel*, 3> lblDenkiKikanKaki{};  // "夏季:", "月～", "月"
    std::array<QLabel*, 3> lblDenkiKikanTaki{};
    std::array<QLineEdit*, 2> txtDenkiKikanKaki{};
    std::array<QLineEdit*, 2> txtDenkiKikanTaki{};
    std::array<QLineEdit*, 2> txtDenkiChikunetuWaribikiJikan{};
    std::array<QLineEdit*, 2> txtDenkiChikunetuWaribikiritu{};
    QLabel* lblDenkiChikunetuWaribikirituKaki = nullptr;
    QLabel* lblDenkiChikunetuWaribikirituTaki = nullptr;
    QLabel* pnlDenkiRyoukinKaki = nullptr;
    QLabel* pnlDenkiRyoukinTaki = nullptr;
    vaSpread* ssDenkiRyoukin = nullptr;

    // Gas.
    QLabel* lblGasGaisya = nullptr;
    QLabel* lblGasChiku = nullptr;
    QComboBox* cmbGasKeiyakuSyurui = nullptr;
    std::array<QLabel*, 3> lblGasKikanKaki{};
    std::array<QLabel*, 3> lblGasKikanTaki{};
    std::array<QLineEdit*, 2> txtGasKikanKaki{};
    std::array<QLineEdit*, 2> txtGasKikanTaki{};
    QPlainTextEdit* txtTekiyouJyouken = nullptr;
    std::array<QRadioButton*, 2> optGasRyoukinKikan{};
    QComboBox* cmbGasShiyouryouTani = nullptr;
    vaSpread* ssGasRyoukin = nullptr;

    // Oil and water.
    vaSpread* ssAburaRyoukin = nullptr;
    vaSpread* ssMizuKihonRyoukin = nullptr;
    vaSpread* ssMizuJyuuryouRyoukin = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The model's grid a window grid shows.
    TariffGrid& GridOf(const vaSpread* grid);
    void BuildDenkiPage(QFrame* page);
    void BuildGasPage(QFrame* page);
    void BuildAburaPage(QFrame* page);
    void BuildMizuPage(QFrame* page);
    // The month, hour and rate boxes: key filter, select-all on entry and
    // what leaving them does; box is 0-3 for months, 4-5 hours, 6-7 rates.
    void InstallBox(QLineEdit* box, bool gas, int box_index);
    void LeaveBox(bool gas, int box_index);
    // What leaving a box does with the text it shows (atFocus: what it held).
    // rowLeft false: a month box left for the other box of its row.
    void TakeBox(bool gas, int box_index, const std::string& text, const std::string& atFocus, bool rowLeft = true);
    QLineEdit* BoxOf(bool gas, int box_index) const;
    // The model's text of a box.
    std::string HeldText(bool gas, int box_index) const;
    void ConnectGrid(vaSpread* grid);
    void ShowGrid(vaSpread* grid);
    void ShowRow(vaSpread* grid, int row);
    // typingRow (0 or 1): the row of month boxes being typed, whose texts and
    // state stay as they are; -1 none.
    void ShowDenki(int typingRow = -1);
    void ShowGas(int typingRow = -1);
    void ShowGasGrid();
    void OnTabChanged(int index);
    void OnGasKind(int index);
    void OnGasPeriod(int period);
    void OnGasUnit(int index);
    // Ends what is being typed (a box, a cell) as leaving it would.
    void EndEdits();
    // The months the period boxes show (-1 for a box disabled), for OK to
    // tell whether settling the box being typed changes them.
    std::vector<double> ShownPeriods() const;
    void Ok();
    // 「マスターの料金にする」: asks, naming what goes; いいえ keeps everything.
    void TakeMaster();

    QWidget* owner_ = nullptr;
    EnergyRyoukinModel model_;
    bool activateFlg_ = false;
    int currentPage_ = 0;  // the frame in front, 0-3
    QLineEdit* focusedBox_ = nullptr;
    bool focusedGas_ = false;
    int focusedIndex_ = -1;
    std::string atFocus_;  // the focused box's text when it got the focus
    bool showing_ = false;  // the program is setting texts: no handler runs
    bool stored_ = false;
    MasterChanges masterChanges_;
    QWidget* periodsMovedFor_ = nullptr;  // where the focus went as leaving a box moved the periods shown
};
