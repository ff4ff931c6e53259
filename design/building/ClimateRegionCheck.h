#pragma once
#include <string>
#include <vector>

// A check of a project just opened: the climate region and the building use
// it stores, where the master it is opened with lacks them or holds another
// region or use at their number, are named at once, by the project's stored
// name and number and the master's name; an earlier project's region, taken
// by its number, is said by its number and the master's name until the
// project is saved with its record. Nothing is changed.
// Shows the notices; false always (nothing changed). So are the floor rows
// that keep a holiday pattern the master lacks.
bool TellMissingClimateRegion();
// "建物概要のフロアに、マスターにない休日の行があります。" and the rows, each
// "フロア 2行目 (2～3階): 休日 (99)", with what becomes of them.
std::string UnlistedHolidayText(const std::vector<std::string>& rows);
// Before the project is saved: its region recorded as the master holds it
// where the master holds it as the project's (an earlier project's record
// made, a rename or a corrected climate followed). Shows nothing; a master
// that cannot be read leaves the record as it is.
void RecordProjectsClimateRegion();
