// The built program started twice on one folder: the second start hands over
// to the first and ends with 0, touching no file.
#include "tests/support/MasterFolder.h"

#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(VrkMProgram, ASecondStartActivatesTheFirstAndEndsWithZero)
{
    MasterFolder folder;
    // The program in a folder of its own, its settings naming the master folder,
    // and its instance socket and lock in private folders.
    const fs::path root = fs::path(folder.Dir()) / "run";
    fs::create_directories(root / "app");
    fs::create_directories(root / "tmp");
    fs::copy_file(fs::path(VRK_BINARY_DIR) / "bin" / "VrkM", root / "app" / "VrkM");
    std::ofstream(root / "app" / "Vrk.ini") << "[Main]\nMasterDir=" << folder.Dir() << "\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), QString::fromStdString((root / "tmp").string()));
    // The single-copy lock too, away from any copy the user runs.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString((root / "cache").string()));
    const QString program = QString::fromStdString((root / "app" / "VrkM").string());
    const std::string before = MasterFolder::Bytes(folder.Master());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // Ready once its instance socket answers.
    const QString socket = QString::fromStdString((root / "tmp" / ("VrkM-" + std::to_string(getuid()))).string());
    bool listening = false;
    while (!listening) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        listening = probe.waitForConnected(50);
        if (!listening) {
            ASSERT_FALSE(first.waitForFinished(20)) << "the first program ended";
        }
    }

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {QStringLiteral("/V")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);

    first.kill();
    first.waitForFinished();
}
