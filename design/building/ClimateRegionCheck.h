#pragma once
// A check of a project just opened: the climate region and the building use
// it stores, where the master it is opened with lacks them or holds another
// region or use at their number, are named at once, by the project's stored
// name and number and the master's name. Nothing is changed.
// Shows the notices; false always (nothing changed).
bool TellMissingClimateRegion();
