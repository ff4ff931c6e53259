#pragma once
// The route network of one floor that the piping and duct phases lay their
// runs along: from a start room a straight trunk runs in one of four axis
// directions through the rooms it serves, and each served room is reached by
// a branch at right angles to the trunk. Routes are found by key, direction
// groups by direction, trunk lines by category code, all in the order they
// were first needed; branches in registration order until CalcKeiro puts the
// farthest first.
//
// Coordinates are plan millimetres; sums and differences are taken in 64 bits
// so that rooms near the coordinate limits do not overflow.
#include "core/PlanGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class InitialWorkData;

namespace initialcost {

// Direction from the start room: towards smaller Y, larger X, larger Y, smaller X.
enum Houkou : int16_t { HoukouUp = 0, HoukouRight = 1, HoukouDown = 2, HoukouLeft = 3 };

struct BunkiRecord {
    int16_t ShituIndex = 0;  // the served room's position in the floor's rooms
    int32_t BunkiX = 0, BunkiY = 0;
    bool Kousa = false;  // the trunk itself crosses the room
    double BunkiRyou = 0;
};

struct KansenRecord {
    std::string BunruiCode;
    int32_t KitenX = 0, KitenY = 0;
    std::vector<BunkiRecord> Bunki;
};

struct KeiroHoukouRecord {
    int16_t HoukouCode = 0;
    std::vector<KansenRecord> Kansen;
};

struct KeiroRecord {
    std::string KeiroKey;
    int16_t KitenShitu = 0;  // the start room of the route's first registration
    std::vector<KeiroHoukouRecord> Houkou;
};

struct KeiroList {
    std::vector<KeiroRecord> Keiro;
    void Clear() { Keiro.clear(); }
};

// A number in at least two digits ("03", "12").
std::string TwoDigits(int n);
// The key of the route of the system in slot `slot` of floor index `floor`.
inline std::string KeiroKey(int floor, int slot) { return TwoDigits(floor) + TwoDigits(slot); }

// The direction of room `to` seen from room `from`: along the larger offset,
// vertical on equal offsets and for the same centre.
int16_t KeiroHoukou(PlanPoint from, PlanPoint to);

// Registers room `shitu` of floor `floor` on the route `key` starting in
// room `kiten`, once on the trunk of each non-empty code. A negative start
// room registers nothing. A floor or room outside the model fails.
void AddKeiro(const InitialWorkData& data, const std::string& key, int floor, int kiten, int shitu, double ryou,
              const std::string& code1, const std::string& code2, KeiroList& list);

// Fixes every trunk's start point and every branch point of the floor's
// network and orders each trunk's branches farthest first.
void CalcKeiro(const InitialWorkData& data, int floor, KeiroList& list);

// Distance from the trunk's start along and across its axis.
int64_t AlongTrunk(int16_t houkou, const KansenRecord& trunk, int32_t x, int32_t y);
int64_t AcrossTrunk(int16_t houkou, const KansenRecord& trunk, int32_t x, int32_t y);

}  // namespace initialcost
