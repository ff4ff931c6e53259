/*
 * Checks that one copy of a program runs and that later starts hand it their arguments. The
 * running copy calls TryLock, then Listen, and gets activationRequested from its event loop; a
 * start that fails to lock calls ActivateRunning instead. The first two tests play the copies
 * inside this process, the last one races two real processes of single_copy. Each test uses its
 * own lock folder and name.
 */
#include "platform/qt/SingleInstance.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// The process id keeps test runs going on at the same time apart, since the server's name also
// stands for a file in the common temporary folder.
QString UniqueName(const char* what)
{
    return QStringLiteral("VrkTest-%1-%2").arg(what).arg(getpid());
}

std::string Folder(const QTemporaryDir& dir) { return dir.path().toStdString() + "/"; }

TEST(SingleInstance, ALaterStartHandsItsArgumentsToTheRunningCopyAndEnds)
{
    QTemporaryDir dir;
    const QString name = UniqueName("run");
    SingleInstance running(name, Folder(dir));
    SingleInstance later(name, Folder(dir));
    EXPECT_FALSE(running.ActivateRunning({}, 100)) << "nobody runs yet";
    ASSERT_TRUE(running.TryLock());
    ASSERT_TRUE(running.Listen());
    EXPECT_FALSE(later.TryLock()) << "the lock is held";
    EXPECT_FALSE(later.Listen()) << "only the holder of the lock listens";

    QStringList received;
    int raised = 0;
    QObject::connect(&running, &SingleInstance::activationRequested, [&](const QStringList& arguments) {
        ++raised;
        received = arguments;
    });
    // The request is served by the running copy's event loop; the later copy
    // waits for its answer in another thread, as it would in its own process.
    bool handed = false;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // Made inside the thread, because a QObject belongs to the thread that creates it. The
        // tab, line feed and "%" below must arrive unchanged.
        SingleInstance other(name, Folder(dir));
        handed = other.ActivateRunning({QStringLiteral("物件 1.vrk"), QStringLiteral("a\tb\nc%")});
    }));
    // The signal comes from the other thread and is queued to this one, so an end before exec() is
    // not missed.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a guard, not a wait: the thread's end ends the loop
    thread->start();
    loop.exec();
    // handed is written by the thread and may be read only after this.
    thread->wait();
    EXPECT_TRUE(handed);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(received, (QStringList{QStringLiteral("物件 1.vrk"), QStringLiteral("a\tb\nc%")}));
}

TEST(SingleInstance, ASocketOrLockFileLeftByAKilledCopyDoesNotBlockTheNextStart)
{
    QTemporaryDir dir;
    const QString name = UniqueName("stale");
    SingleInstance probe(name, Folder(dir));
    // A plain file at the socket's path stands for what a killed copy leaves; Listen has to get
    // past it, as a socket cannot be bound to an existing path.
    QFile stale(QDir::tempPath() + QLatin1Char('/') + probe.ServerName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QFile lock(QString::fromStdString(probe.LockPath()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    SingleInstance next(name, Folder(dir));
    // The lock file's mere existence must not count as a held lock.
    EXPECT_TRUE(next.TryLock());
    EXPECT_TRUE(next.Listen());
}

TEST(SingleInstance, OfTwoSimultaneousStartsOneRunsAndGetsTheOthersArguments)
{
    const QString program = QStringLiteral(VRK_BINARY_DIR "/tests/single_copy");
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new name each round, so nothing left by one round can decide the next.
        const QString name = UniqueName("twice") + QString::number(round);
        QProcess a, b;
        a.start(program, {folder, name, QStringLiteral("A"), QString::number(round)});
        b.start(program, {folder, name, QStringLiteral("B"), QString::number(round)});
        ASSERT_TRUE(a.waitForFinished(30000) && b.waitForFinished(30000));
        const QString outA = QString::fromUtf8(a.readAllStandardOutput());
        const QString outB = QString::fromUtf8(b.readAllStandardOutput());
        // Either process may win, so the roles are read from the output. If a wins round 7, it
        // must have got "B|7".
        const bool aFirst = outA.startsWith(QLatin1String("first"));
        const QString& first = aFirst ? outA : outB;
        const QString& second = aFirst ? outB : outA;
        const QString secondArgs = QStringLiteral("%1|%2").arg(aFirst ? "B" : "A").arg(round);
        EXPECT_EQ(first, QStringLiteral("first\ngot %1\n").arg(secondArgs));
        EXPECT_EQ(second, QStringLiteral("handed\n"));
        // The program's own codes run from 0 to 4, so a sum of 0 means both ended with 0.
        EXPECT_EQ(a.exitCode() + b.exitCode(), 0);
        if (HasFailure()) break;
    }
}

}  // namespace
