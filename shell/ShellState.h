#pragma once
// Program-wide state of the shell beside App(): the open work window.
#include <QPointer>
#include <QWidget>

// The open work window (one at most); null when none is open.
QPointer<QWidget>& CurrentWorkForm();
