#pragma once
// The construction picker: one glass, soil, outer wall, roof, inner wall,
// ceiling/floor, pilotis ceiling or slab-on-ground type from the master, with
// its layers. Only types whose K is not 0 are offered. The caller may show
// its present setting as a first row "[***]" (SetCurrentHekitai), which ID 0
// then means. Every value handed back is read from the text the lists show,
// so it carries the display's precision.
#include "design/building/HekitaiData.h"
#include "design/building/TatemonoGaiyouModel.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// One layer as texts: material ID, name, D, λ, cρ, R.
using KouseiZairyouText = std::array<std::string, 6>;

// The layer table SetCurrentHekitai takes, from a kept construction.
std::vector<KouseiZairyouText> LayerTable(const HekitaiData& hekitai);

class frmSelHekitaiDlg : public QDialog {
    Q_OBJECT
public:
    // Loads the window: icon, full-row lists, the placement kept under "HekitaiSelect".
    explicit frmSelHekitaiDlg(QWidget* parent = nullptr);
    // Unloading keeps the placement.
    ~frmSelHekitaiDlg() override;

    // -1 (True) after OK, 0 after Cancel or the close box.
    int16_t ReturnValue = 0;

    // The kind (Hekitai.HekitaiTypeID) listed; a new kind rebuilds the list.
    int16_t Style() const { return style_; }
    void SetStyle(int16_t kind);
    // The selected type's ID; 0 for the current-value row. Setting selects that
    // type (or the first row when there is none) as a click would.
    int16_t ID() const;
    void SetID(int16_t id);
    std::string Kigou() const;
    double K() const;  // the soil's conductivity for kind 2
    double SC() const;
    int16_t TypeID() const;  // glass: 1 transparent, 2 reflective; else 0
    std::string HekitaiName() const;  // glass and soil only

    int16_t KouseiZairyouCount() const;
    int16_t KouseiZairyouIndex() const { return kouseiIndex_; }
    void SetKouseiZairyouIndex(int16_t index) { kouseiIndex_ = index; }
    int16_t KouseiZairyouID() const;
    std::string KouseiZairyouName() const;
    double KouseiZairyouD() const;
    double KouseiZairyouLambda() const;
    double KouseiZairyouCRho() const;
    double KouseiZairyouR() const;

    // Shows the caller's present construction as the first row "[***]".
    void SetCurrentHekitai(const std::string& kigou, const std::string& name, double k, double sc, int16_t typeID,
                           const std::vector<KouseiZairyouText>& layers, int16_t count);

    // Everything the caller takes after OK, read through the members above.
    PickedHekitai Picked();

    QTreeWidget* lvwHekitai = nullptr;
    QTreeWidget* lvwKousei = nullptr;
    QLabel* lblHekitai = nullptr;
    QLabel* lblKousei = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Selected();
    void LoadKouseiZairyou(int16_t id);
    void AddKouseiRow(int16_t id, const std::string& name, double d, double lambda, double crho, double r);
    void SortBy(int column);
    int KColumn() const;
    std::string SelectedText(int column) const;
    std::string LayerText(int column) const;
    void Ok();

    int16_t style_ = 0;
    int16_t loadedHekitaiID_ = -1;
    int16_t kouseiIndex_ = 0;
    std::vector<KouseiZairyouText> currentKouseiZairyou_;
    int16_t currentKouseiZairyouCount_ = 0;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
