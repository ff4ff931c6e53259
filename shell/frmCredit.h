#pragma once
// The splash window shown while the main window loads.
#include <QWidget>

class QLabel;

class frmCredit : public QWidget {
    Q_OBJECT
public:
    frmCredit();
    ~frmCredit() override;

    QString VersionText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_ = nullptr;
};
