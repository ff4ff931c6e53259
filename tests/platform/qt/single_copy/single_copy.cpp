// A program that starts as the programs do: arguments lockFolder name [argument...].
// The copy that gets the lock prints "first" and then the arguments the next
// start hands it ("got a|b"); a later start prints "handed" once the running
// copy has taken its arguments.
#include "platform/qt/SingleInstance.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) return 2;
    arguments.removeFirst();
    const std::string folder = arguments.takeFirst().toStdString();
    SingleInstance instance(arguments.takeFirst(), folder);
    if (!instance.TryLock()) {
        const bool handed = instance.ActivateRunning(arguments);
        std::printf("%s\n", handed ? "handed" : "lost");
        return handed ? 0 : 1;
    }
    if (!instance.Listen()) return 3;
    std::printf("first\n");
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [](const QStringList& handed) {
        std::printf("got %s\n", handed.join(QLatin1Char('|')).toUtf8().constData());
        QCoreApplication::exit(0);
    });
    // Ends a first copy that nobody asks; the test then fails on its output.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(4); });
    return app.exec();
}
