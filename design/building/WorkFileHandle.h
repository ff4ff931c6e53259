#pragma once
// A work file opened for the length of a scope, closed again on every path.
#include "core/modFileBukken.h"

#include <string>

class WorkFileHandle {
public:
    WorkFileHandle(const std::string& path, bool readOnly) : no_(OpenWorkFile(path, readOnly)) {}
    ~WorkFileHandle()
    {
        try {
            CloseWorkFile(no_);
        } catch (...) {
        }
    }
    WorkFileHandle(const WorkFileHandle&) = delete;
    WorkFileHandle& operator=(const WorkFileHandle&) = delete;

    int16_t No() const { return no_; }
    operator int16_t() const { return no_; }

private:
    int16_t no_;
};
