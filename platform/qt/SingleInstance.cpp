#include "platform/qt/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray kActivate = "activate\n";
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_serverName(QStringLiteral("%1-%2").arg(name).arg(getuid()))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivateRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // A copy that was killed leaves its socket file behind; nobody answered
        // on it a moment ago, so it is stale.
        QLocalServer::removeServer(m_serverName);
        if (!m_server->listen(m_serverName)) return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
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
