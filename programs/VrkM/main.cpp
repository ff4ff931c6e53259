// The maintenance program VrkM.
#include "master/base/modMainQt.h"
#include "programs/VrkM/Editors.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VrkM"));
    // The editors must be registered before VrkMMain takes over; its result is the exit code.
    RegisterMasterEditors();
    return vrkm::VrkMMain(app);
}
