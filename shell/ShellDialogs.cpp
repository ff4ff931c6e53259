/*
 * Holds one replaceable callback per dialog in a function-local static; until its setter has run,
 * the getter returns an empty std::function, which throws if called.
 */
#include "shell/ShellDialogs.h"

namespace {
FileManagerDialog& FileManager()
{
    static FileManagerDialog dialog;
    return dialog;
}
EnvDialog& Env()
{
    static EnvDialog dialog;
    return dialog;
}
}  // namespace

void SetFileManagerDialog(FileManagerDialog dialog)
{
    FileManager() = std::move(dialog);
}

const FileManagerDialog& GetFileManagerDialog()
{
    return FileManager();
}

void SetEnvDialog(EnvDialog dialog)
{
    Env() = std::move(dialog);
}

const EnvDialog& GetEnvDialog()
{
    return Env();
}
