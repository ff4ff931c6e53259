/*
 * Starts, closes and places a work window whether it sits in an MDI frame or stands alone, finding
 * the frame through its parent widget. Steps that would disturb a show event in progress are
 * queued to the event loop.
 */
#include "platform/qt/WorkWindow.h"

#include "platform/qt/modWindowPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace {
const char* const kStarted = "vrkWorkWindowStarted";
}

bool StartWorkWindow(QWidget* window, bool closeAtOnce, bool maximizeBox)
{
    // The mark is kept on the window itself, so a second showEvent returns before it touches the
    // frame or queues a close.
    if (window->property(kStarted).toBool()) return false;
    window->setProperty(kStarted, true);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
        frame->setWindowFlags(flags);
        QMetaObject::invokeMethod(frame, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
    }
    // Queued after the maximising, so the frame is shown before it closes.
    if (closeAtOnce)
        QMetaObject::invokeMethod(window, [window] { CloseWorkWindow(window); }, Qt::QueuedConnection);
    return true;
}

void CloseWorkWindow(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void PlaceDialogWorkWindow(QWidget* window, const std::string& iniFile, const std::string& section)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (frame) {
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        frame->show();
    }
    // Centring comes first as the fallback, a saved place then replaces it, and the last step
    // pulls either one inside the area.
    CenterForm(window, area ? static_cast<QWidget*>(area) : nullptr);
    LoadFormPlacement(window, iniFile, section, true);
    if (area) FitFormInParent(window, area);
}
