#pragma once
// What the plan editor's room-setting tool puts into the four room dialogs
// before they are shown and what it stores in the room after OK, without
// the dialogs: the windows copy these contents into their controls and back.
// Plain C++.
#include "design/plans/PlanEditorModel.h"
#include "design/plans/ShituHekiNagasa.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class PlanCanvas;
class clsHeimenzuDrawObject;

// The floor row of the floor shown, as the room dialogs use it; the roof
// (FloorID 0) and a FloorID without a row give zeros.
struct ShituFloorRow {
    int16_t FloorID = 0;
    int16_t FloorFrom = 0;
    double Kaidaka = 0;     // storey height m
    double TenjouDaka = 0;  // ceiling height m
    int16_t KyuujituID = 0;
    std::array<double, 4> GlassMensekiRitu{};  // window % of the wall, per compass column
};
ShituFloorRow ReadShituFloorRow(int16_t floorId);

// The texts of the wall grid "ssHekitaiMenseki" of the air-conditioned room dialog.
struct HekitaiGridTexts {
    std::array<std::string, 4> Labels;                 // row 0, columns 1 to 4
    std::array<std::array<std::string, 4>, 2> Net;     // [g][c - 1]: row 2g + 3
    std::array<std::array<std::string, 4>, 2> Glass;   // [g][c - 1]: row 2g + 4
    std::string Shikiri;                               // column 7, row 1
    std::string GaihekiTotal, NakaniwaTotal;           // last column, rows 3 and 5
};
// Compass column c shows plan orientation c - 1 - (houiId - 1) / 2 (mod 4):
// the drawing's up is the compass direction houiId (1 N … 8 NW).
HekitaiGridTexts BuildHekitaiGrid(const ShituHekiNagasa& walls, const ShituFloorRow& row, int houiId);

// The contents of the air-conditioned room dialog, both ways.
struct KuucyoushituDlgData {
    int16_t ShituYoutoID = 0;
    // A new room: the dialog keeps the name and hours it shows (or its room
    // use proposes them); the editor sets neither.
    bool KeepNameAndHours = false;
    std::string ShituName;
    std::array<std::string, 2> UntenJikan;
    std::string ShituCount;
    int16_t KyuujituID = 0;
    std::string Menseki;  // "0.0"
    HekitaiGridTexts Grid;
    int Yane = 0, Piroty = 0, Domayuka = 0, Chikaheki = 0;
    bool ChikahekiEnabled = false, DomayukaEnabled = false;
    // Plans 1 to 3; empty for a plan that does not exist.
    std::array<std::optional<ShituKeitouDefault>, 3> Plans;
};

// The dialog's contents for the room: its own detail for an air-conditioned
// room, else a new room's (the use selected last, else 1; count 1; the
// floor row's holidays; flags "0"; each existing plan's default systems).
KuucyoushituDlgData LoadKuucyoushituDlg(const clsHeimenzuDrawObject& plan, const PlanEditorModel& editor,
                                        int16_t slot, const ShituFloorRow& row, int16_t selectedUse);
// The room becomes an air-conditioned room with the dialog's name, shown
// area and detail; the wall lengths stay blank until the floor is written.
void SaveKuucyoushituDlg(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int16_t slot,
                         const KuucyoushituDlgData& data);

// A machine room (1) or shaft (2): its own number and name, or the lowest
// free number with "機械室(n)" / "ｼｬﾌﾄ(n)".
struct NumberedShitu {
    int16_t TypeID = 0;
    std::string Name;
};
NumberedShitu LoadNumberedShituDlg(const clsHeimenzuDrawObject& plan, int16_t slot, int16_t ownType);
void SaveNumberedShituDlg(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int16_t slot, int16_t ownType,
                          const NumberedShitu& data);

// An atrium (3) or courtyard (4): the room's own name when it is already of
// that type, else "吹抜" / "中庭".
std::string LoadOtherShituName(const clsHeimenzuDrawObject& plan, int16_t slot, int16_t type);
void SaveOtherShituDlg(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int16_t slot, int16_t type,
                       const std::string& name);

// The dialogs the room-setting tool opens; each answers true after OK,
// having stored the room (through the Save functions above).
class ShituDialogHost {
public:
    virtual ~ShituDialogHost() = default;
    virtual bool EditKuucyoushitu(int16_t slot) = 0;
    virtual bool EditKikaishitu(int16_t slot) = 0;
    virtual bool EditShaft(int16_t slot) = 0;
    virtual bool EditOtherShitu(int16_t slot, int16_t type) = 0;
};
