#pragma once
// The catalogue side of the initial-cost run: the master tables it holds
// open, the look-up that positions the catalogue on a category, and the
// equipment set of a heat-source system (the categories its kind of system
// is built from, with the categories linked to them whatever the model),
// read into the system's empty bill of materials.
#include "calc/capacity/KikakuSelection.h"
#include "cost/initial/LastEstimate.h"
#include "platform/dao.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CalcProgress;
class clsInitialBuzai;
struct NetugenSystemRecord;
struct KuucyouSystemRecord;

// The master tables of one run, each on its "MainKey" index.
struct InitialMasterTables {
    dao::Recordset NetugenSystemBuzai;
    dao::Recordset BuzaiBunrui;
    dao::Recordset Buzai;
    dao::Recordset BuzaiKikaku;
    dao::Recordset BuzaiBunruiRendouShizai;
    dao::Recordset BuzaiShiyou;
    dao::Recordset DuctSize;
    dao::Recordset KikakuTani;
    dao::Recordset KoujiType;
    dao::Database* Master = nullptr;
    std::map<int64_t, KindLabels> Labels;  // each kind's labels, read once
    LastEstimate Last;                     // the plan's last estimate, as evidence of its models
    std::map<int64_t, modCalc::KindCatalogue> Kinds;  // each kind's models as the windows tell them
    // The inputs each kind's models carry, by kind and main energy: the
    // same kind is priced for every system of every plan.
    std::map<std::pair<int64_t, int>, std::array<bool, 7>> KindInputs;

    // Kind `idl` as a run names and bounds its models, read once.
    const modCalc::KindCatalogue& Kind(int64_t idl);
    // Model `id` (from 1) of kind `idl` as the windows tell it ("空調機 125kW").
    std::string ModelName(int64_t idl, int id);

    // Opens the nine tables of the open master; a failure names the table.
    void Open(dao::Database& master);
};

// True when the category, its material and the material's first model
// exist; the three recordsets then stand on those rows. A category whose
// material is Null counts as missing.
bool SeekBuzai(const std::string& code, dao::Recordset& bunrui, dao::Recordset& buzai, dao::Recordset& kikaku);

// Adds the equipment set of the system's source combination to `buzai`: each
// category of the combination, and the categories linked to it for every
// model (one level), with the catalogue rows of its material. A category
// missing from the catalogue is passed over with its links. A stop ends the
// walk with what was added so far.
void ReadNetugenSystemBuzai(CalcProgress& progress, const NetugenSystemRecord& system, InitialMasterTables& master,
                            clsInitialBuzai& buzai);

// Adds the categories ReadNetugenSystemBuzai adds for `system`, their models
// unread: what a check needs to know which categories the set holds.
void ListNetugenSystemCategories(CalcProgress& progress, const NetugenSystemRecord& system, InitialMasterTables& master,
                                 clsInitialBuzai& buzai);

// Reads the models of category `code`, where SeekBuzai left the recordsets,
// as ReadNetugenSystemBuzai reads them: a catalogue it cannot take raises
// as there.
void ReadCategoryModels(const std::string& code, InitialMasterTables& master);

// The humidifiers of a plan that make their steam apart from the plant
// (蒸気式 単独設置, the plan's scheme `scheme`) take their own equipment from
// the catalogue whatever the pair's set holds: the steam humidifier, the
// generator of either fuel and the steam pipe, each added where `buzai`
// lacks it (a category the catalogue lacks stays out, for the phase to
// name). The set is what the plant is built from; the generator is the
// humidifiers'.
void AddOwnSteamCategories(const KuucyouSystemRecord& scheme, InitialMasterTables& master, clsInitialBuzai& buzai);

// Whether the estimate prices heat-source system `system` at all: every
// defined system, whether or not it has a counted heat-source unit
// (`countedUnits`). Its units left out (none, or no units) leave out what
// only they need, which the estimate names, and its air side stays priced
// and charged, as a multi-split system's indoor units stay without their
// outdoor unit.
bool SystemIsPriced(const NetugenSystemRecord& system, bool countedUnits);
