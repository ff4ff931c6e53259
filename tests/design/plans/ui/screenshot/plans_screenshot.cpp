// Shows the options dialog filled with the default settings and the drawing
// tool palette in room-setting mode, and saves a picture of each
// (<prefix>-option.png, <prefix>-palette.png). Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/plans_screenshot /tmp/25
#include "core/modGlobal.h"
#include "design/plans/PlanEditorServices.h"
#include "design/plans/frmSetHeimenzuOption.h"
#include "design/plans/frmToolSakuzu.h"
#include "platform/qt/VrkFonts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// An editor that only keeps what the palette sets.
class StillEditor : public PlanEditorServices {
public:
    int16_t CurrentPlanNum() const override { return 1; }
    void SetCurrentPlanNum(int16_t) override {}
    int16_t CurrentFloorID() const override { return 1; }
    void DeleteKeitou(int16_t, int16_t, int16_t) override {}
    bool IsUsedShituYouto(int16_t) override { return false; }
    int16_t GetMinTypeID(int16_t, int16_t) override { return 0; }
    void EditObjectDelete() override {}
    int16_t EditObjectClass() const override { return mode_; }
    void SetEditObjectClass(int16_t mode) override { mode_ = mode; }
    void SetEditObjectType(int16_t) override {}
    int16_t ScaleIndex() const override { return scale_; }
    void SetScaleIndex(int16_t step) override { scale_ = step; }
    void SetZoomInEnabled(bool) override {}
    void SetZoomOutEnabled(bool) override {}

private:
    int16_t mode_ = 0, scale_ = 0;
};

QRect Around(const QWidget& w)
{
    return w.frameGeometry().adjusted(-16, -16, 16, 16);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: plans_screenshot <prefix>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    // The palette keeps its place in a settings file of its own here.
    App().IniFile = (QDir::tempPath() + QStringLiteral("/plans_screenshot.ini")).toStdString();
    const QString prefix = QString::fromLocal8Bit(argv[1]);

    HeimenzuOption option;
    frmSetHeimenzuOption dlg;
    dlg.Fill(option);
    dlg.move(120, 60);
    dlg.show();

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Tellavo"));
    owner.setGeometry(700, 60, 400, 500);
    StillEditor editor;
    frmToolSakuzu tool(&owner, editor);
    ApplyOptionToTool(option, tool);
    tool.ClickShitu(0);
    tool.SetDeleteEnabled(true);
    tool.DrawScaleClick(0, true);
    tool.lblGridWidth->setText(QStringLiteral("5"));
    tool.lblKenchiKankaku->setText(QStringLiteral("0.5"));
    owner.show();
    tool.move(760, 100);
    tool.show();

    QTimer::singleShot(500, [&] {
        QScreen* screen = QApplication::primaryScreen();
        screen->grabWindow(0).copy(Around(dlg)).save(prefix + QStringLiteral("-option.png"));
        screen->grabWindow(0).copy(Around(tool)).save(prefix + QStringLiteral("-palette.png"));
        tool.Unload();
        app.quit();
    });
    return app.exec();
}
