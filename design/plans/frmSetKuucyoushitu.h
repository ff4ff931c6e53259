#pragma once
// The air-conditioned room dialog "空調室の設定": the room's use, name, count,
// holidays, hours and construction flags beside its areas, and per plan its
// system, unit type and outdoor-air system. The editor fills it, shows it
// with Run and reads it back; the dialog writes no file.
#include "design/plans/KuucyoushituModel.h"
#include "design/plans/frmRoomDialog.h"

#include <array>

class PlanEditorServices;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class vaSpread;

class frmSetKuucyoushitu : public frmRoomDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "空調室の設定";
    explicit frmSetKuucyoushitu(PlanEditorServices& editor, QWidget* owner = nullptr);

    // Loading: holidays, floors and room uses. A failure is shown here and
    // false answered; the editor then deletes the dialog.
    bool Load();

    // The per-plan choices (plans 1 to 3; others raise VrkError).
    void SetKuucyoukiKeitou(int16_t plan, int16_t floorId, int16_t keitouId, int16_t keishikiId);
    void GetKuucyoukiKeitou(int16_t plan, int16_t& floorId, int16_t& keitouId, int16_t& keishikiId);
    void SetGaicyoukiKeitou(int16_t plan, int16_t floorId, int16_t keitouId);
    void GetGaicyoukiKeitou(int16_t plan, int16_t& floorId, int16_t& keitouId);

    // The caller's filling and reading of the room's settings.
    void SelectShituYouto(int16_t id);
    int16_t ShituYoutoID() const;
    void SelectKyuujitu(int16_t id);
    int16_t KyuujituID() const;
    std::string ShituName() const;
    // A box goes grey first, so its change handling always runs.
    static void SetFlag(QCheckBox* box, int flag);
    static int Flag(const QCheckBox* box);

    QComboBox* cmbShituYouto = nullptr;
    QLineEdit* txtShituName = nullptr;
    QLineEdit* txtShituCount = nullptr;
    QComboBox* cmbKyuujitu = nullptr;
    std::array<QLineEdit*, 2> txtUntenJikan{};
    QLabel* lblMenseki = nullptr;
    vaSpread* ssHekitaiMenseki = nullptr;
    QCheckBox *chkYane = nullptr, *chkChikaheki = nullptr, *chkPiroty = nullptr, *chkDomayuka = nullptr;
    QLabel *lblYane = nullptr, *lblChikaheki = nullptr, *lblPiroty = nullptr, *lblDomayuka = nullptr;
    QTabBar* tabPlan = nullptr;
    QComboBox* cmbKuucyoukiKeitou = nullptr;
    QComboBox* cmbKeishiki = nullptr;
    QComboBox* cmbGaicyoukiKeitou = nullptr;
    std::array<QLabel*, 2> lblKuucyou{};
    QLabel* lblGaicyou = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    const KuucyoushituModel& Model() const { return model_; }

protected:
    void BeginShowing() override;
    void HideDialog() override;

private:
    // A stored use or holiday pattern the lists lack, read until an entry is picked.
    int16_t keptShituYouto_ = 0, keptKyuujitu_ = 0;
    void MakeGrid();
    void MakeChecks(QGroupBox* frame);
    void FitGridToFont(QGroupBox* frame, QGroupBox* walls);
    void ShituYoutoChanged();
    void CheckChanged(QCheckBox* box);
    void CopyVisibleRows(bool underground);
    void PlanChanged(int plan);
    void FillSystems();
    void FitList(QComboBox* box);
    void SystemChanged();
    void ShowPlanKeitou(int plan);
    void StorePlanKeitou(int plan);

    PlanEditorServices& editor_;
    KuucyoushituModel model_;
    QFrame* page_ = nullptr;      // the plan's page under its tab
    QGroupBox* units_ = nullptr;  // its frame of lists
    bool loaded_ = false;
    int shown_ = 0;
    // What the room has, carried over a change of its system: its unit
    // type by name (and number as stored) and its outdoor-air system's codes.
    std::string wantType_;
    int wantTypeN_ = 0;
    int32_t wantAir_ = 0;
    // Each plan's choices as the dialog first showed them, and what a move
    // to another system could not keep of them, named at OK.
    struct Shown {
        int32_t System = 0, Air = 0;
        std::string Type, AirText;
        bool Distributed = false;
    };
    std::map<int, Shown> shownAt_;
    std::map<int, std::string> notKept_;
    Shown Showing() const;
};
