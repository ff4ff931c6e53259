#pragma once
// Set-up of a project the file manager has just created: its own copies of
// the master's room uses ("SHITUYOU.WK$") and comparison-table headings
// (record 1 of "SOUGOU.WK$"). Errors of the master or the work files reach
// the caller; what was written before the failure stays.
void InitNewBukken();
