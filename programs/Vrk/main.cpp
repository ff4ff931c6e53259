// The main program Vrk.
#include "programs/Vrk/WorkForms.h"
#include "shell/modMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vrk"));
    // Windows, open checks and save steps are registered before VrkMain takes control.
    RegisterWorkForms();
    return VrkMain(app);
}
