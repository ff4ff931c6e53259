#pragma once
// Set-up of a project the file manager has just created: its own copies of
// the master's room uses ("SHITUYOU.WK$") and comparison-table headings
// (record 1 of "SOUGOU.WK$"). Errors of the master or the work files reach
// the caller; what was written before the failure stays.
void InitNewBukken();

struct SougouKoumokuRecord;
// The comparison-table headings a new project gets from the master (heading
// group i the item of ID (i + 1) x 1000000, its sub-headings those of
// (i + 1) x 1000000 + (k + 1) x 1000, up to the first missing), with the
// flag that they are the project's own. For a project an earlier release
// made without them, offered where they are first needed.
SougouKoumokuRecord MasterSougouKoumoku();
