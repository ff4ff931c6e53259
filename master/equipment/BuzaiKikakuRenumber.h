#pragma once
// A specification's number (BuzaiKikaku.KikakuID) is also a key of the linked
// materials of every class of its kind (BuzaiBunruiRendouShizai: KikakuID 0
// lists a class's materials, n holds the sizes for specification n). These
// keep the two tables in step when a specification is deleted and when the
// specification editor saves its rows under new numbers. Each runs on the
// open working copy; the caller holds the transaction.
#include "platform/dao.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vrkm {

// The class codes whose BuzaiIDL is the kind, in key order.
std::vector<std::string> KindClasses(dao::Database& copy, int32_t buzaiIDL);

// Deletes specification k of the kind and moves every later one, and the
// linked materials of every class of the kind numbered above k, one number
// down. False, and nothing changed, when the kind has no specification k.
bool DeleteBuzaiKikaku(dao::Database& copy, int32_t buzaiIDL, int kikakuID);

// One grid row of the specification editor at its save: the tag it had
// (0 empty, -1 new, n stored as specification n) and the number the save
// gave it (0 for an empty row, else 1, 2, 3 ... in row order).
struct RenumberRow {
    int tag = 0;
    int number = 0;
};

// After the rows were written under their new numbers: moves the linked
// materials of every renumbered specification to its new number, gives each
// new specification copies of its classes' KikakuID 0 records with the
// quantity 0, then removes the kind's specifications and link records above
// the last number (up to 100). Every row's tag becomes its number.
void RenumberRendouShizai(dao::Database& copy, int32_t buzaiIDL, std::vector<RenumberRow>& rows);

// Begins a new record in the recordset holding every field of its current
// record; the caller changes fields and stores it.
void CopyRecord(dao::Recordset& rs);

}  // namespace vrkm
