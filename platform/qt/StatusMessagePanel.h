#pragma once
// Panel 1 of a main window's status bar: a message with, for a message-box
// style other than 0, a sign picture that can blink every 300 ms. Vrk and
// VrkM show their messages the same way.
#include <QString>
#include <QWidget>

#include <string>

class QLabel;
class QTimer;

class StatusMessagePanel : public QWidget {
    Q_OBJECT
public:
    explicit StatusMessagePanel(QWidget* parent = nullptr);

    void SetMessage(const std::string& text, int style, bool blink);
    // One tick of the blink timer: the sign and the blank picture take turns.
    void Tick();

    QString Text() const;
    // "1" blank shown, "2" sign shown, empty without a sign.
    QString Marker() const { return marker_; }
    int PictureShown() const { return pictureShown_; }
    bool IsBlinking() const;

private:
    void ShowPicture(int image);

    QLabel* picture_ = nullptr;
    QLabel* text_ = nullptr;
    QTimer* timer_ = nullptr;
    // 1 blank, 2 the sign; both 0 without a sign.
    int images_[2] = {0, 0};
    QString marker_;
    int pictureShown_ = 0;
};
