#pragma once
// The main program's dialogs that hold drop-downs, each made as the window
// that owns it makes it, by class name (the openers of the drop-down table).
// Apart from the tests that open them: their headers cannot all stand in one
// file with the cost runs'.
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class PlanEditorServices;

std::map<std::string, std::function<QWidget*()>> VrkDropDownDialogs(QWidget* owner, PlanEditorServices& editor);
