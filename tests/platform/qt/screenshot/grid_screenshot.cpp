// Shows a floor table on the grid with Japanese text and its holiday list open,
// then saves a picture of the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/grid_screenshot out.png
#include "core/modUtilities.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace spread;

int main(int argc, char** argv)
{
    // Checked before QApplication is made, so the usage line appears even without a display.
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QWidget window;
    window.setWindowTitle(QStringLiteral("建物概要"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("フロア設定:")));
    auto* grid = new vaSpread(&window);
    layout->addWidget(grid);

    grid->SetMaxCols(6);
    grid->SetMaxRows(8);
    const char* headers[] = {"フロア", "階高\r\n[m]", "天井高\r\n[m]", "休日", "外壁\r\n記号", "外壁\r\nＫ"};
    const int widths[] = {945, 525, 525, 1365, 705, 705};
    grid->SetRowHeight(0, 480);
    grid->SetColWidth(0, 345);
    grid->SetText(0, 0, "No");
    for (int c = 1; c <= 6; ++c) {
        grid->SetText(c, 0, headers[c - 1]);
        // Integer arithmetic, rounded down: 945 * 3 / 2 gives 1417. The "No" column keeps its 345.
        grid->SetColWidth(c, widths[c - 1] * 3 / 2);
    }
    grid->SetLockBackColor(QColor(255, 255, 192));
    for (int c : {1, 5}) {
        grid->SetCol(c);
        // SetCol and SetRow choose the cells the next setter acts on; row -1 takes the whole
        // column.
        grid->SetRow(-1);
        grid->SetLock(true);
    }
    grid->SetCol(4);
    grid->SetRow(-1);
    grid->SetCellType(CellType::ComboBox);
    std::string list;
    for (const char* name : {"土日祝休み", "日祝休み", "年中無休", "土曜半日"}) {
        if (!list.empty()) list += "\t";
        // The number paired with a name comes from the length of the list so far, in bytes: 0 % 7
        // + 1 = 1 for the first.
        list += MakeComboEntry(name, std::to_string(list.size() % 7 + 1));
    }
    grid->SetTypeComboBoxList(list);
    const char* floors[][5] = {{"  5～  6階", "3.8", "2.6", "RC-1", "2.150"},
                               {"  2～  4階", "3.6", "2.6", "RC-1", "2.150"},
                               {"  1～  1階", "4.5", "3.0", "ALC-2", "1.870"},
                               {" -1～ -1階", "4.0", "2.8", "地下壁", "3.010"}};
    for (int r = 1; r <= 4; ++r) {
        grid->SetText(1, r, floors[r - 1][0]);
        grid->SetText(2, r, floors[r - 1][1]);
        grid->SetText(3, r, floors[r - 1][2]);
        grid->SetComboCurSel(4, r, r % 2);
        grid->SetText(5, r, floors[r - 1][3]);
        grid->SetText(6, r, floors[r - 1][4]);
        grid->SetRowItemData(r, r);
    }
    for (int c = 2; c <= 6; ++c) {
        if (c == 4) continue;
        grid->SetCol(c);
        grid->SetRow(-1);
        grid->SetTypeHAlign(HAlign::Right);
    }
    grid->SetVisibleRows(8);
    grid->SetAutoSize(true);
    window.show();
    window.activateWindow();
    grid->setFocus();
    // Cell (4, 3) is in the combo box column, and OpenComboList acts on the active cell, so this
    // comes first.
    grid->SetActiveCell(4, 3);
    grid->OpenComboList();

    QString file = QString::fromLocal8Bit(argv[1]);
    // Stays 1 unless the picture is saved with the list open.
    int status = 1;
    // Grab once the list has opened and been painted.
    std::function<void(int)> grabWhenOpen = [&](int tries) {
        // Looks again every 50 ms, up to 40 times or about 2 seconds, then grabs anyway; the
        // status then tells that the list was not open.
        if (!grid->ComboListOpen() && tries > 0) {
            // tries is copied because the parameter is gone when the timer fires; grabWhenOpen
            // itself lives in main until exec() returns.
            QTimer::singleShot(50, [&, tries] { grabWhenOpen(tries - 1); });
            return;
        }
        QTimer::singleShot(200, [&] {
            // Takes the whole screen and not just the window, so that a list reaching past the
            // window is in the picture. The 160 extra pixels below make room for it, cut to the
            // screen's edge.
            QPixmap shot = window.screen()->grabWindow(0);
            QRect area = window.frameGeometry().adjusted(-10, -10, 10, 160).intersected(shot.rect());
            status = shot.copy(area).save(file) && grid->ComboListOpen() ? 0 : 1;
            app.quit();
        });
    };
    QTimer::singleShot(0, [&] { grabWhenOpen(40); });
    app.exec();
    return status;
}
