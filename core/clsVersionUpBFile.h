#pragma once
// Brings the work files of a project written by an earlier release up to the
// current format, one release step at a time.
#include <string>

class clsVersionUpBFile {
public:
    // True when a project file of this version can be opened. For an older
    // known version the notice holds the question to ask before converting;
    // for the current version it is empty. Unknown versions, older or newer,
    // are refused with an empty notice.
    bool CheckVersion(const std::string& version, std::string& notice) const;

    // Converts the work files in WorkDir to the current format. The notice
    // receives what the engineer must check afterwards, or stays empty when
    // nothing needed converting. A failed file operation is raised.
    bool VersionUp(std::string& notice) const;

    // The equipment category code of the new numbering.
    std::string ConvertBunruiCode(const std::string& code) const;
};
