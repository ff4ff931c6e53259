#pragma once
// Naming the file behind a file error: the runtime's texts say what went
// wrong but not where, and on a full disk the user has to know which folder
// to clear.
#include "base/FileIO.h"

#include <string>

// The lines that follow a file error's text to say which file and folder.
std::string FileAndFolderText(const std::string& path);
// The error's text with the file and its folder named, unless it names them already.
std::string TextNamingFile(const WorkFileError& error, const std::string& path);
// The error again with that text.
[[noreturn]] void RaiseNamingFile(const WorkFileError& error, const std::string& path);

// What is said of a folder, a FIFO or a device in a file's place: the
// runtime's text of error 75 with the file and its folder, and that the
// thing is to be moved away: no run remakes the file in its place. A caller
// whose step follows the move appends it.
std::string NotRegularFileText(const std::string& path);

// Runs op; a full disk met on the way names the file it could not write and its folder.
template <class Op>
decltype(auto) NamingFileWhenFull(const std::string& path, Op&& op)
{
    try {
        return op();
    } catch (const WorkFileError& error) {
        if (error.Number() != FileErrorNumber::DiskFull) throw;
        RaiseNamingFile(error, path);
    }
}
