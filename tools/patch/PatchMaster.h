#pragma once
// The master patch: sets the corrections of the direct and of the sky solar
// radiation data (calculation coefficients 706 and 707) of the master
// "Vrk33.mdb" to 100 %. Plain C++; the program VrkDU332 reports the outcome.
#include <string>

struct PatchResult {
    bool ok = true;
    int number = 0;           // the engine's error number on failure
    std::string description;  // the engine's error text on failure
};

// The caption of the failure message.
inline const char* const kPatchTitle = "VrkUp332";

// Finds the master folder through key MasterDir of section [Main] in
// appPath + "Vrk.ini" (appPath when the file, the section or the key is
// missing), opens MasterDir + "Vrk33.mdb" exclusively for writing and stores
// 100 in Value of records 706 and 707 of CalcKeisuu, each on its own; a
// missing record is skipped. Any failure closes what was opened and is
// returned; an update made before it stays. The settings are never written.
// Sets the program state's AppPath, IniFile and MasterDir as it reads them.
PatchResult PatchMaster(const std::string& appPath);

// The failure as shown: the description directly followed by "(number)".
std::string PatchFailureText(const PatchResult& result);

// Shows the failure in a message box with the critical sign and OK, titled
// kPatchTitle, through the installed message service.
void ShowPatchFailure(const PatchResult& result);
