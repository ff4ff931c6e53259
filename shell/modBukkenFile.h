#pragma once
// Opening, saving and closing the current project. The project lives in the
// work files of WorkDir while it is open; it is packed back into its project
// file, without asking, whenever the work files changed since they were last
// unpacked or packed. The change shows in the work-file signature remembered
// in the settings. The main window calls these and refreshes its menus.
#include "core/ProjectFile.h"

#include <string>

namespace modBukkenFile {

// Per group (0 the common files and the header, 1 to 3 the plans): the newest
// file time to the nanosecond, the number of non-empty files and their total
// size, joined by ", ". Requires the header work file.
std::string GetWorkFileDateTime(const WorkFileList& list);

// True when a project is open and its signature differs from the one remembered.
bool IsWorkFileChanged(const WorkFileList& list);

// [Main] LastBukkenFile and WorkBukkenFileDateTime.
void ReadLastBukkenKeys(std::string& lastFile, std::string& signature);
void WriteWorkBukkenFileDateTime(const std::string& signature);
void WriteLastBukkenFile(const std::string& path);

// Packs a changed project into CurrentBukkenFile; True when nothing needed
// packing or the pack succeeded. A failure is reported here. A save the
// user asks for (`asked`) runs the save steps first, changed or not.
bool SaveBukkenFile(const WorkFileList& list, bool asked = true);

// Saves, deletes the work files and remembers the file as LastBukkenFile.
// False (the project stays open) when the save or the deletion failed. True,
// touching nothing, when another copy holds WorkDir (this copy never used it).
// With no project of this copy open, work files found in WorkDir (a folder
// that appeared after start-up) are dealt with as DeleteLeftWorkFiles does;
// False when they had to stay.
bool CloseBukkenFile(const WorkFileList& list);

// Holds WorkDir for this copy before anything is unpacked, recovered or
// deleted there. A folder missing at start-up was left unguarded; it is held
// from its first use. False, after telling the user, when another copy holds it.
bool HoldWorkFolder();

// Unpacks the chosen file (returnValue 1 a new file, 2 an existing one) into
// the emptied WorkDir and makes it the current project; work files another
// run left there are dealt with first, as DeleteLeftWorkFiles does. False,
// after telling the user, when it could not be read, another copy holds
// WorkDir or left work files had to stay. notice receives the conversion
// notice of an older file, to be shown once the menus are refreshed.
bool OpenBukkenFile(const std::string& path, int returnValue, const WorkFileList& list, std::string& notice);

// Work files left in WorkDir by an earlier run, once a calculation a kill
// interrupted is finished (RecoverWorkFolder). When they hold work that was
// never packed (their signature differs from the remembered one) they are
// first packed into a new project file in BukkenDir, and the user is told its
// name; then they are deleted. When that file cannot be written they stay
// where they are and the user is told where. Returns the path of that file, or "".
std::string DeleteLeftWorkFiles(const WorkFileList& list);

// The lines telling the user that the work files stay in WorkDir.
std::string LeftWorkFilesText();

// Whether two paths name the same project file.
bool IsSameBukkenFile(const std::string& a, const std::string& b);

}  // namespace modBukkenFile
