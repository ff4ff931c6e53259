// The master patch tool VrkDU332: no window, no arguments; silent on success,
// one message on failure.
#include "base/FileIO.h"
#include "platform/MessageService.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "tools/patch/PatchMaster.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

// The folder of the running program, whatever the working directory; empty when unknown.
std::string ProgramFolder()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return fileio::FolderOf(exe.string());
}

// A box nobody can see would never be answered and the tool would not end.
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::string_view(platform) == "offscreen") return false;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string appPath = ProgramFolder();
    PatchResult result = appPath.empty() ? PatchResult{false, 53, "ファイルが見つかりません。"} : PatchMaster(appPath);
    if (result.ok) return 0;

    if (!HasDisplay()) {
        std::cerr << PatchFailureText(result) << '\n';
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VrkDU332"));
    InstallFontSubstitutions();
    QtMessageService messages;
    MessageService* previous = SetMessageService(&messages);
    ShowPatchFailure(result);
    SetMessageService(previous);
    return 1;
}
