#pragma once
// Helpers of the maintenance program that need no window: its title, its
// message boxes and the comparison of the working copy with the master.
#include "master/base/WorkingCopyFiles.h"
#include "platform/MessageService.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vrkm {

// The maintenance program's title: its main window's caption and the title of
// every message box that names none of its own.
inline const char* const kMasterTitle = "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ";

// A message box titled with the maintenance program's title.
inline int MasterMsgBox(const std::string& prompt, int style = vb::vbOKOnly)
{
    return Messages().MsgBox(prompt, style, kMasterTitle);
}

// The system's own text for an error number (no object named in it).
std::string StandardErrorText(int number);

// True when the two database files count as equal: the same nanosecond
// last-write time, size and database header, or else every table of first
// (by exact name) found in second with the same record count, number of
// indexes, primary index name and, in primary-index order, the same values
// (Null equals only Null, numbers compare by value, texts by bytes). Tables
// only in second are not looked at. Any error (a file that cannot be opened
// or read, a table or primary index that second lacks) shows the error's
// standard text in a critical box and counts as a difference.
bool CompareMasterDatabases(const std::string& first, const std::string& second,
                            WorkingCopyFiles& files = RealWorkingCopyFiles());

// Each table's contents of the database file as one number: its rows in
// primary-index order, the values by the comparison's rules above. Two states
// of a file whose numbers for a table differ hold different rows in it.
// Raises dao::Error when the file cannot be read.
using TableDigests = std::map<std::string, uint64_t>;
TableDigests DigestTables(const std::string& path);
// The tables whose contents differ between the two (or that only one has).
std::vector<std::string> ChangedTables(const TableDigests& before, const TableDigests& after);

}  // namespace vrkm

namespace vrkm {

// True when the command line's first word (the text before its first blank,
// after trimming) is "/V" in either case: the master menu then shows its
// three hidden option items.
bool ShowsHiddenOptions(const std::string& commandLine);

}  // namespace vrkm
