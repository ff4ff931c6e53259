/*
 * Hands out one static QPointer, which Qt nulls when the window is destroyed.
 */
#include "shell/ShellState.h"

QPointer<QWidget>& CurrentWorkForm()
{
    static QPointer<QWidget> form;
    return form;
}
