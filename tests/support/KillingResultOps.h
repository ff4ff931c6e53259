#pragma once
// A commit's file operations that stop the process for good (SIGKILL) before
// the operation numbered killAt (from 1), as a power cut or a killed program
// would; `calls` counts them. Run in a child process (fork) to leave a work
// folder as the kill leaves it.
#include "calc/frame/ResultCommit.h"

#include <signal.h>
#include <unistd.h>

#include <string>

namespace vrktest {

class KillingResultOps : public ResultFileOps {
public:
    explicit KillingResultOps(int killAt) : killAt_(killAt) {}
    int calls = 0;
    void Remove(const std::string& path) override { Step(), ResultFileOps::Remove(path); }
    void Rename(const std::string& from, const std::string& to) override { Step(), ResultFileOps::Rename(from, to); }
    void Flush(const std::string& path) override { Step(), ResultFileOps::Flush(path); }
    void WriteHeader(const BukkenHeaderRecord& header) override { Step(), ResultFileOps::WriteHeader(header); }
    void WriteFile(const std::string& path, const std::string& bytes) override
    {
        Step(), ResultFileOps::WriteFile(path, bytes);
    }

private:
    void Step()
    {
        if (++calls == killAt_) ::kill(::getpid(), SIGKILL);
    }
    int killAt_;
};

}  // namespace vrktest
