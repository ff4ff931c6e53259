#pragma once
// The master database "Vrk33.mdb": where it is, how it is opened and its identity check.
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <string>

// The master file's name and the identity a master of this system carries.
inline const char* const kMasterFileName = "Vrk33.mdb";
inline const char* const kMasterID = "Vrk";
inline const char* const kMasterVersion = "3.30.0001";

// MasterDir + "Vrk33.mdb".
std::string MasterFilePath();

// The master as its readers open it: MasterFilePath(), exclusively and
// read-only. Failures raise dao::Error.
dao::Database OpenMaster();

// Checks that the master exists and is a master of this system in the current
// version: opens path exclusively and read-only and reads the first record of
// table Information. False with the text to show in message: the missing-file
// message, the foreign-file message (naming programTitle), the old-version
// message, or the database engine's error text. An ID or Version that holds
// no value fails like a wrong one. True with an empty message otherwise.
bool CheckMasterFile(const std::string& path, std::string& message,
                     const std::string& programTitle = kProgramTitle);
