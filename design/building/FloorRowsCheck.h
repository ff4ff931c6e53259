#pragma once
// A check of a project just opened: floor rows whose storeys the building
// does not have (past its storey counts, or held by another row), as an
// earlier release could store them, are named at once with the step that
// mends them. Nothing is changed.
// Shows the notice when there are such rows; false always (nothing changed).
bool TellFloorRowsPastBuilding();
