#include "platform/qt/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString UniqueName(const char* what)
{
    return QStringLiteral("VrkTest-%1-%2").arg(what).arg(getpid());
}

TEST(SingleInstance, ALaterStartAsksTheRunningCopyToShowItselfAndEnds)
{
    const QString name = UniqueName("run");
    SingleInstance running(name);
    SingleInstance later(name);
    EXPECT_FALSE(running.ActivateRunning(200)) << "nobody runs yet";
    ASSERT_TRUE(running.Listen());

    int raised = 0;
    QEventLoop loop;
    QObject::connect(&running, &SingleInstance::activationRequested, &loop, [&] {
        ++raised;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // a guard, not a wait: the request ends the loop
    EXPECT_TRUE(later.ActivateRunning());
    loop.exec();
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, ASocketLeftByAKilledCopyDoesNotBlockTheNextStart)
{
    const QString name = UniqueName("stale");
    SingleInstance probe(name);
    QFile stale(QDir::tempPath() + QLatin1Char('/') + probe.ServerName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance next(name);
    EXPECT_FALSE(next.ActivateRunning(200));
    EXPECT_TRUE(next.Listen());
}

}  // namespace
