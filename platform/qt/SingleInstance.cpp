#include "platform/qt/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray kActivate = "activate\n";
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), serverName_(QStringLiteral("%1-%2").arg(name).arg(getuid()))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivateRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // A copy that was killed leaves its socket file behind; nobody answered
        // on it a moment ago, so it is stale.
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            auto drain = [this, peer] {
                // Only our own request is acted on; anything else is dropped.
                while (peer->canReadLine())
                    if (peer->readLine(64) == kActivate) emit activationRequested();
                if (peer->bytesAvailable() > 64) peer->abort();
            };
            connect(peer, &QLocalSocket::readyRead, this, drain);
            drain();
        }
    });
    return true;
}
