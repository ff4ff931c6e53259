#pragma once
// One running copy per program and user. The copy that holds an exclusive
// advisory lock on "<name>.lock" in the lock folder runs and listens; a later
// start finds the lock held, hands its arguments to the running copy (which
// raises its main window) and ends. The lock goes with the process, however it
// ends, so a killed copy never blocks the next start.
#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's name; the server name adds the user, so that two
    // users of one machine each get their own copy. lockFolder (ending with
    // "/"): where the lock file lives; it is made when missing.
    SingleInstance(const QString& name, const std::string& lockFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock; false when another copy holds it.
    bool TryLock();
    // Becomes the running copy: listens for later starts. Only the holder of
    // the lock calls it, so a socket file found in the way is stale.
    bool Listen();
    // Asks the running copy to raise its window, handing it the arguments;
    // true when it took them. A copy that holds the lock but is not yet
    // listening is waited for up to timeoutMs.
    bool ActivateRunning(const QStringList& arguments = {}, int timeoutMs = 5000);

    QString ServerName() const { return serverName_; }
    std::string LockPath() const { return lockPath_; }

signals:
    // A later start asked this copy to show its main window.
    void activationRequested(const QStringList& arguments);

private:
    QString serverName_;
    std::string lockPath_;
    int lockFd_ = -1;
    bool unguarded_ = false;
    QLocalServer* server_ = nullptr;
};
