#pragma once
// A check of a project just opened: the climate region it stores, where the
// master it is opened with lacks it, is named at once, by the project's
// stored name and number. Nothing is changed.
// Shows the notice when the region is missing; false always (nothing changed).
bool TellMissingClimateRegion();
