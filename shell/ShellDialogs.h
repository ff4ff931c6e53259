#pragma once
// The dialogs the main menu opens that belong to the project-file manager's
// part of the shell. Until they are installed the commands do nothing.
#include <QWidget>

#include <functional>
#include <string>

// What the project-file manager returns: 0 cancelled, 1 a new project file
// was created, 2 an existing file was chosen; OpenFile is that file.
struct FileManagerAnswer {
    int ReturnValue = 0;
    std::string OpenFile;
};
// Shows the manager modally over owner, starting on openFile.
using FileManagerDialog = std::function<FileManagerAnswer(QWidget* owner, const std::string& openFile)>;
void SetFileManagerDialog(FileManagerDialog dialog);
const FileManagerDialog& GetFileManagerDialog();

// Shows the folder settings modally over owner (a fresh dialog each time).
using EnvDialog = std::function<void(QWidget* owner)>;
void SetEnvDialog(EnvDialog dialog);
const EnvDialog& GetEnvDialog();
