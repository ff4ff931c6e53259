#pragma once
// A plan's air-conditioning systems ("KEITOU.WK" + plan) kept in step with its
// heat-source systems: the systems of one heat-source system (1 main, 2 sub)
// and one equipment kind (1 AC unit, 2 distributed unit, 3 outdoor-air unit,
// 4 total-heat exchanger) are deleted with every room's assignment to them,
// or created on the given floor or on every floor. Each routine opens and
// closes the work files it needs; a record-store failure passes up as
// VrkError. Neither touches the project header.
#include "design/systems/SecchiPosition.h"

#include <cstdint>
#include <string>
#include <vector>

// Deletes those systems from every floor group of the table (the later
// systems of a group move up and keep their IDs) and clears the rooms'
// assignments to them and their shaft cells on every floor. systemFile is the
// plan's open SYSTEM file, which the deletion does not change.
// unset: where given, the rooms the deletion leaves without their systems
// are added to it (NoteRoomsOfKeitou).
void SyncHeimenzuSystem(const FloorTable& table, int16_t systemFile, int plan, int16_t system, int16_t kind,
                        std::vector<std::string>* unset = nullptr);

// The air-conditioned rooms on the table's floors whose AC-unit or
// outdoor-air system is system `id` of floor group `floorId`, as a window's
// close names the rooms a change takes off their systems ("プラン1 1F: 事務室"),
// each added to `out` once. rooms: HEIMENZ1, assignments: the plan's HEIMENZ3.
// What a window's close says of those rooms, after what changed (`cause`,
// "熱源システムが変わった"): their list, the heat loads undone and the step.
std::string UnsetRoomsText(const std::string& cause, const std::vector<std::string>& rooms);
void NoteRoomsOfKeitou(const FloorTable& table, int16_t rooms, int16_t assignments, int plan, int16_t floorId,
                       int16_t id, std::vector<std::string>& out);

// Adds one system of the kind to the given floor's group (positionKind 1),
// or to every floor group but the roof's. Each takes the smallest free ID of
// its group; piping -1 asks for the smallest piping number 1 to 210 the heat-
// source system's systems on the table's floors do not use, sequence -1 for
// 1. A sequence above 0 counts up with every system written; a full group
// gets none and does not advance it.
// humidifier: the plan humidifies, so that the new systems of an air-
// conditioning or outdoor-air unit (kinds 1 and 3) start with one.
void SyncKeitouSystem(const FloorTable& table, int plan, int16_t system, int16_t kind, int16_t positionKind,
                      int16_t floorId, int16_t piping, int16_t sequence, bool humidifier = false);

// The plan's AC-unit and outdoor-air-unit systems (kinds 1 and 3) without a
// humidifier get one, on every floor group of the table: the plan has just
// begun to humidify, so none of them had a humidifier of its own choice.
// Nothing is written when none changes.
void GiveKeitouHumidifiers(const FloorTable& table, int plan);

// The smallest piping number 1 to 210 that the plan's systems of the heat-
// source system use on none of the 21 floor groups (0 when all are used),
// and 1, the first sequence number.
void NewHaikanKeitouNo(int plan, int16_t system, int16_t& number, int16_t& sequence);
