/*
 * Shows a status text beside a small sign that can blink. SetMessage fills two picture slots,
 * blank and sign, and shows the second; while the timer runs, Tick swaps them, and marker_
 * remembers which one is up.
 */
#include "platform/qt/StatusMessagePanel.h"

#include "platform/qt/ProgramPictures.h"
#include "platform/qt/modStatusSign.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

StatusMessagePanel::StatusMessagePanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    picture_ = new QLabel(this);
    picture_->setFixedSize(16, 16);
    text_ = new QLabel(this);
    layout->addWidget(picture_);
    layout->addWidget(text_, 1);

    timer_ = new QTimer(this);
    // Milliseconds per swap, so a full blink takes 600.
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &StatusMessagePanel::Tick);
}

void StatusMessagePanel::ShowPicture(int image)
{
    // Slots count from 1; another number, such as the 0 for a message without a sign, clears the
    // picture.
    const int resource = image >= 1 && image <= 2 ? images_[image - 1] : 0;
    pictureShown_ = resource;
    picture_->setPixmap(resource ? StatusBarPicture(resource) : QPixmap());
}

void StatusMessagePanel::SetMessage(const std::string& text, int style, bool blink)
{
    text_->setText(QString::fromStdString(text));
    if (style != 0) {
        images_[0] = kPictureBlank;
        images_[1] = StatusSignPicture(style);
        ShowPicture(2);
        marker_ = QStringLiteral("2");
        if (blink)
            timer_->start();
        else
            timer_->stop();
    } else {
        timer_->stop();
        images_[0] = images_[1] = 0;
        ShowPicture(0);
        marker_.clear();
    }
    // Paints at once, so the message appears even if the caller works on without returning to the
    // event loop.
    repaint();
}

void StatusMessagePanel::Tick()
{
    const bool blankShown = marker_ == QLatin1String("1");
    ShowPicture(blankShown ? 2 : 1);
    marker_ = blankShown ? QStringLiteral("2") : QStringLiteral("1");
}

QString StatusMessagePanel::Text() const { return text_->text(); }

bool StatusMessagePanel::IsBlinking() const { return timer_->isActive(); }
