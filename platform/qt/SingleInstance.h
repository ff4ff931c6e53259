#pragma once
// One running copy per program and user: a later start asks the running copy
// to raise its main window and ends.
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's name; the server name adds the user, so that two
    // users of one machine each get their own copy.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy answered: it has been asked to raise its window.
    bool ActivateRunning(int timeoutMs = 1000);
    // Becomes the running copy; false when the name cannot be taken.
    bool Listen();

    QString ServerName() const { return serverName_; }

signals:
    // A later start asked this copy to show its main window.
    void activationRequested();

private:
    QString serverName_;
    QLocalServer* server_ = nullptr;
};
