#pragma once
// A commit's file operations that fail the k-th rename, flush, header read or
// write, or journal write with a disk error (k 0: none fails); `calls`
// counts them, so that a test first counts a commit's steps and then fails
// each in turn.
#include "base/FileIO.h"
#include "calc/frame/ResultCommit.h"

#include <string>

namespace vrktest {

class FailingResultOps : public ResultFileOps {
public:
    explicit FailingResultOps(int failAt) : failAt_(failAt) {}
    int calls = 0;
    void Rename(const std::string& from, const std::string& to) override
    {
        Step();
        ResultFileOps::Rename(from, to);
    }
    void Flush(const std::string& path) override
    {
        Step();
        ResultFileOps::Flush(path);
    }
    void ReadHeader(BukkenHeaderRecord& header) override
    {
        Step();
        ResultFileOps::ReadHeader(header);
    }
    void WriteHeader(const BukkenHeaderRecord& header) override
    {
        Step();
        ResultFileOps::WriteHeader(header);
    }
    void WriteFile(const std::string& path, const std::string& bytes) override
    {
        Step();
        ResultFileOps::WriteFile(path, bytes);
    }

private:
    void Step()
    {
        if (++calls == failAt_) throw WorkFileError(57, "デバイス I/O エラーです。");
    }
    int failAt_;
};

}  // namespace vrktest
