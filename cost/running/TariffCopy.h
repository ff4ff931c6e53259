#pragma once
// The project's tariff set "ENERGYRY.WK$" filled from the tariff masters.
// Each copy replaces its energy's records whole: the master rows packed from
// the first record of their range in the tariff order (TariffOrder.h), the
// rest of the range blank, written to the range's end (the file ends where
// a group ends: shorter, it has lost records). A supplier or district the master does not hold
// gives a blank header and blank lists. The master is read whole before a
// record is written, so a failure (an unreadable master, a value wider than
// its field, named in the VrkError) leaves the tariff set as it was.
#include "cost/initial/WholeInputs.h"

#include <string>
#include <vector>

// What a copy did. changed: some record's bytes changed (the caller then
// marks the running cost stale). leftOut: one message per master table that
// held more rows than the range reserves; the first rows in the tariff order
// were kept.
struct TariffCopyResult {
    bool changed = false;
    std::vector<std::string> leftOut;
};

// Records 1 to 11: the supplier and its contracts.
TariffCopyResult CopyDenkiRyoukin(int denkiGaisyaID);
// Records 12 to 222: the supplier with the district's calorific value, its
// contract kinds in ID order, and for the j-th kind the brackets of both
// periods in block j, whatever the kind's ID.
TariffCopyResult CopyGasRyoukin(int gasGaisyaID, int gasChikuID);
// Records 223 to 225: the oil kinds.
TariffCopyResult CopyAburaRyoukin();
// Records 226 to 255: the water base-charge kinds and volume brackets.
TariffCopyResult CopyMizuRyoukin();

// Whether the project's tariff set holds, for each energy in use, other
// records than a copy from the master would write now: the chosen
// electricity supplier, the gas supplier and district, the oil kinds and the
// water kinds and brackets. Either the master was edited since the copy was
// made, or the tariff dialog changed the copy. The copy is kept as it is; the
// window says so and offers the copy functions above as the one step to take
// the master's. Nothing is written; no tariff set yet differs in nothing.
struct TariffCopyDifference {
    bool denki = false;
    bool gas = false;
    bool abura = false;
    bool mizu = false;
    bool Any() const { return denki || gas || abura || mizu; }
};
// The energies the plans use, beside electricity, which every plan uses.
struct TariffEnergies {
    bool gas = false;
    bool abura = false;
    bool mizu = false;
};
TariffCopyDifference CompareTariffCopy(int denkiGaisyaID, int gasGaisyaID, int gasChikuID, TariffEnergies used);
// The word that says it, naming the energies by the tariff dialog's pages;
// empty when nothing differs.
std::string TariffDifferenceWord(const TariffCopyDifference& difference);
// The button that takes the master's tariffs: kTakeMasterTariffs (WholeInputs.h).
// What taking them puts in place of the figures `shown` holds (the tariff
// set's bytes as they stand, or as the tariff dialog would write them), for
// the energies `which` names: a line a row, each figure that changes with
// the master's after it ("電気 契約 業務用電力: 夏季 17.50 → 17.40"), in the
// tariff dialog's words. Reads the master; writes nothing.
std::vector<std::string> TariffMasterChanges(const std::string& shown, int denkiGaisyaID, int gasGaisyaID,
                                             int gasChikuID, const TariffCopyDifference& which);
// The question asked before the master's tariffs are taken, naming those figures.
std::string TakeMasterQuestion(const std::vector<std::string>& changes);

// The tariff set's path, WorkDir & "ENERGYRY.WK$".
std::string EnergyRyoPath();
// A run that prices from the tariff set: VrkError naming the file and the
// step that makes it again (the running-cost window copies the chosen
// tariffs when it opens on a project without one) when it is missing.
// Read as blanks, every contract would look unknown.
void RequireTariffSet();
