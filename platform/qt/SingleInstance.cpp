#include "platform/qt/SingleInstance.h"

#include "base/FileLock.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

// One request per line: the word, then each argument after a tab, percent-encoded.
const QByteArray kActivate = "activate";
constexpr qint64 kMaxRequest = 64 * 1024;

QByteArray Request(const QStringList& arguments)
{
    QByteArray line = kActivate;
    for (const QString& argument : arguments) line += '\t' + argument.toUtf8().toPercentEncoding();
    return line + '\n';
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const std::string& lockFolder, QObject* parent)
    : QObject(parent), serverName_(QStringLiteral("%1-%2").arg(name).arg(getuid())),
      lockPath_(lockFolder + name.toStdString() + ".lock")
{
}

SingleInstance::~SingleInstance()
{
    if (lockFd_ >= 0) fileio::CloseLocked(lockFd_);
}

bool SingleInstance::TryLock()
{
    if (lockFd_ >= 0 || unguarded_) return true;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(lockPath_).parent_path(), ignored);
    const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder where no lock can be made must not keep the program from
    // starting: it runs unguarded, as the only copy that listens.
    if (fd < 0) {
        unguarded_ = true;
        return true;
    }
    if (fileio::TryLockExclusive(fd) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool SingleInstance::Listen()
{
    if (lockFd_ < 0 && !unguarded_) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // Only the holder of the lock listens: a socket file in the way was
        // left by a copy that was killed.
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            auto drain = [this, peer] {
                // Only our own request is acted on; anything else is dropped.
                while (peer->canReadLine()) {
                    const QByteArray line = peer->readLine(kMaxRequest).chopped(1);
                    QList<QByteArray> parts = line.split('\t');
                    if (parts.takeFirst() != kActivate) continue;
                    QStringList arguments;
                    for (const QByteArray& part : parts)
                        arguments << QString::fromUtf8(QByteArray::fromPercentEncoding(part));
                    peer->write("ok\n");
                    peer->flush();
                    emit activationRequested(arguments);
                }
                if (peer->bytesAvailable() > kMaxRequest) peer->abort();
            };
            connect(peer, &QLocalSocket::readyRead, this, drain);
            drain();
        }
    });
    return true;
}

bool SingleInstance::ActivateRunning(const QStringList& arguments, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            socket.write(Request(arguments));
            // The answer says the request was read, not merely sent.
            while (!socket.canReadLine() && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            }
            const bool taken = socket.canReadLine() && socket.readLine() == "ok\n";
            socket.disconnectFromServer();
            if (taken) return true;
        }
        // The holder of the lock is still starting: not listening yet.
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return false;
}
