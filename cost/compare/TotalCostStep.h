#pragma once
// The closing step of the maintenance-cost editor: the annual-cost totals of
// every existing plan recomputed on the live "SOUGOUP.WK" files, without a
// progress dialog. Errors are shown by the totals calculation itself
// (titled "合計計算"); the window closes all the same.
void UpdateTotalCost();
