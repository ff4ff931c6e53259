#pragma once
// Runs a built program as a user would start it and collects what it left:
// its exit status and the text it wrote to standard output and error. The
// child gets no display, so a program that would show a box writes instead.
#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int exitStatus = -1;  // -1 when the program could not be started or did not exit normally
    std::string out;
    std::string err;
};

// Starts program with the arguments in workingDirectory (no display, offscreen
// Qt) and waits for it to end. The output goes through files in scratchFolder.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingDirectory, const std::filesystem::path& scratchFolder)
{
    const std::string outPath = (scratchFolder / "run.out").string();
    const std::string errPath = (scratchFolder / "run.err").string();
    ProgramRun run;
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    if (fileio::Exists(outPath)) run.out = fileio::ReadAll(outPath);
    if (fileio::Exists(errPath)) run.err = fileio::ReadAll(errPath);
    fileio::Remove(outPath);
    fileio::Remove(errPath);
    return run;
}
