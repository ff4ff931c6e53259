// Build tool: draws the standard system-diagram pictures that the sample
// master's NetugenSystemZu rows name.
//   mksystemzu <folder>
// Each picture is a 24-bit Windows bitmap of 390 x 330 pixels on a white
// ground, meant to be laid over the others with white transparent: the base
// pictures draw the building section, the ground (yellow, shown in the
// window's own colour) and the plant; the others add piping, ducts and
// exhaust on the same grid. Written to a temporary name and renamed.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <map>

namespace {

constexpr int W = 390, H = 330;
// The section: the roof slab at 70, floors 3F, 2F, 1F down to the ground
// line at 235, the basement down to 290; walls at x 20 and 370.
constexpr int kRoof = 70, kGround = 235, kBottom = 290, kLeft = 20, kRight = 370;
// Each top is kFloorHeight below the one before, and 180 + 55 meets kGround at 235. Section
// repeats 125 and 180 as plain numbers for its floor lines, so a change here has to be made there
// too.
constexpr int kFloorTop[] = {70, 125, 180};  // 3F, 2F, 1F
constexpr int kFloorHeight = 55;
const QColor kLine(0, 0, 0), kWater(0, 80, 200), kAir(0, 140, 60), kExhaust(150, 90, 0), kRefrigerant(160, 0, 160);

// The point (x, y) is the left end of the text's baseline, so the letters stand above y. The font
// is a copy of the painter's own with only its size changed, which keeps the family and the style
// strategy that main set. The new font and pen stay on the painter afterwards.
void Label(QPainter& p, int x, int y, const QString& text, int pixels = 10, const QColor& color = kLine)
{
    QFont font = p.font();
    font.setPixelSize(pixels);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPoint(x, y), text);
}

// The outline takes one pixel more than the rectangle's size: a box at y 38 with height 28 has its
// lower edge at 66, which is where the pipes below it start. The brush is put back to none at the
// end, so circles drawn later stay hollow.
void Box(QPainter& p, const QRect& r, const QString& text, const QColor& fill = QColor(230, 240, 250))
{
    p.setPen(kLine);
    p.setBrush(fill);
    p.drawRect(r);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, text);
    p.setBrush(Qt::NoBrush);
}

// The pen stays on the painter with this width and colour, so a picture that draws a shape
// directly after a line sets its own pen first.
void Line(QPainter& p, const QColor& color, int width, QPoint a, QPoint b)
{
    p.setPen(QPen(color, width));
    p.drawLine(a, b);
}

// The building section shared by every base picture, with its title.
void Section(QPainter& p, const QString& title)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));  // the ground
    // Without a pen a rectangle fills exactly its width and height. The ground starts one pixel
    // outside the section's lines: the left strip covers x 0 to 19, the right one x 371 to 389,
    // and the one below y 291 to 329.
    p.drawRect(0, kGround + 1, kLeft, H - kGround - 1);
    p.drawRect(kRight + 1, kGround + 1, W - kRight - 1, H - kGround - 1);
    p.drawRect(0, kBottom + 1, W, H - kBottom - 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLine, 2));
    p.drawRect(QRect(kLeft, kRoof, kRight - kLeft, kBottom - kRoof));
    p.setPen(QPen(kLine, 1));
    for (int y : {125, 180, kGround}) p.drawLine(kLeft, y, kRight, y);
    // Drawn over the whole width, so the ground line runs on through both margins, while the floor
    // lines above stop at the walls.
    p.drawLine(0, kGround, W, kGround);
    Label(p, 374, kGround - 3, "GL", 9);
    const char* floors[] = {"3F", "2F", "1F", "B1F"};
    // The basement has no entry in kFloorTop, so its name hangs from the ground line: B1F stands
    // at 235 + 12 = 247, as 3F stands at 70 + 12 = 82.
    for (int i = 0; i < 4; ++i) Label(p, 340, (i < 3 ? kFloorTop[i] : kGround) + 12, floors[i], 10);
    Label(p, 340, kRoof - 4, "RF", 10);
    Label(p, 110, 20, title, 13);
}

void Tower(QPainter& p)
{
    Box(p, QRect(160, 38, 60, 28), "冷却塔", QColor(220, 245, 235));
    // Starts at the tower's lower edge, 38 + 28 = 66, and goes down through all three floors to
    // 250, below the ground line at 235.
    Line(p, kWater, 1, {170, 66}, {170, 250});
    Label(p, 172, 110, "冷却水", 9, kWater);
}

using Drawing = std::function<void(QPainter&)>;

// The table is built at the first call and then kept. main writes one file for each entry and
// takes the file name from the key in lower case, so keys must differ in more than their case. The
// SZ_Kihon entries call Section first; the others leave it out, so that their ground stays white
// and the picture beneath shows through.
const std::map<QString, Drawing>& Pictures()
{
    static const std::map<QString, Drawing> pictures = {
        {"SZ_Kihon_HeatPump",
         [](QPainter& p) {
             Section(p, "空冷ヒートポンプチラー方式");
             Box(p, QRect(120, 38, 90, 28), "空冷HPチラー");
             Box(p, QRect(30, 245, 110, 35), "蓄熱槽", QColor(220, 235, 255));
         }},
        {"SZ_Kihon_Chiller",
         [](QPainter& p) {
             Section(p, "水冷チラー方式(冷房専用)");
             Tower(p);
             Box(p, QRect(30, 245, 110, 35), "冷凍機");
         }},
        {"SZ_Kihon_ChillerBoiler",
         [](QPainter& p) {
             Section(p, "冷凍機＋ボイラ方式");
             Tower(p);
             Box(p, QRect(30, 245, 60, 35), "冷凍機");
             Box(p, QRect(95, 245, 50, 35), "ボイラ", QColor(255, 230, 220));
         }},
        {"SZ_Kihon_Absorption",
         [](QPainter& p) {
             Section(p, "吸収式冷温水機方式");
             Tower(p);
             // Ends at 198 + 32 = 230, inside the first floor (180 to 235); SZ_Kihon_AbsorptionB1
             // puts the same machine at 250 to 282, inside the basement.
             Box(p, QRect(30, 198, 110, 32), "吸収式冷温水機");
             Label(p, 30, 194, "機械室", 9);
         }},
        {"SZ_Kihon_AbsorptionB1",
         [](QPainter& p) {
             Section(p, "吸収式冷温水機方式(地下機械室)");
             Tower(p);
             Box(p, QRect(30, 250, 110, 32), "吸収式冷温水機");
             Label(p, 30, 246, "地下機械室", 9);
         }},
        {"SZ_Kihon_Boiler",
         [](QPainter& p) {
             Section(p, "ボイラ方式(暖房専用)");
             Box(p, QRect(30, 245, 110, 35), "ボイラ", QColor(255, 230, 220));
             // Leaves the boiler's upper edge at 245 and passes the roof slab at 70, ending 30
             // pixels above it.
             Line(p, kExhaust, 2, {60, 245}, {60, 40});
             Label(p, 64, 52, "煙道", 9, kExhaust);
         }},
        {"SZ_Kihon_WaterLoop",
         [](QPainter& p) {
             // The loop from the boiler below to the tower on the roof, a heat
             // pump on every floor taking from it and giving to it, beside the
             // air handler the duct pictures draw.
             Section(p, "水熱源ヒートポンプ方式");
             Box(p, QRect(160, 38, 60, 28), "冷却塔", QColor(220, 245, 235));
             Box(p, QRect(30, 245, 110, 35), "ボイラ", QColor(255, 230, 220));
             Line(p, kWater, 2, {170, 66}, {170, 262});
             // Joins the riser's foot to the boiler's right edge, 30 + 110 = 140.
             Line(p, kWater, 2, {140, 262}, {170, 262});
             Label(p, 174, 110, "熱源水", 9, kWater);
             for (int top : kFloorTop) {
                 Line(p, kWater, 1, {170, top + 38}, {180, top + 38});
                 Box(p, QRect(180, top + 30, 62, 16), "水熱源HP");
                 // The stub ends at x 250, the left edge of the air handlers in the duct pictures.
                 // On 3F it lies at y 108, within the 98 to 116 that the handler takes up in
                 // SZ_Duct_Tanitu and SZ_Duct_FanAnemo.
                 Line(p, kWater, 1, {242, top + 38}, {250, top + 38});
             }
         }},
        {"SZ_Kihon_IceUnit",
         [](QPainter& p) {
             Section(p, "氷蓄熱ユニット方式");
             Box(p, QRect(130, 38, 100, 28), "氷蓄熱ユニット", QColor(220, 240, 255));
             // The riser ends at 225, above the ground line, because its last branch, the one for
             // 1F, leaves at 180 + 16 = 196.
             Line(p, kRefrigerant, 2, {150, 66}, {150, 225});
             Label(p, 154, 110, "冷媒管", 9, kRefrigerant);
             for (int top : kFloorTop) {
                 Line(p, kRefrigerant, 1, {150, top + 16}, {230, top + 16});
                 Box(p, QRect(230, top + 8, 80, 18), "マルチ室内機");
             }
         }},
        {"SZ_Kihon_Multi",
         [](QPainter& p) {
             Section(p, "ビル用マルチ方式");
             Box(p, QRect(130, 38, 100, 28), "室外機", QColor(235, 235, 235));
             Line(p, kRefrigerant, 2, {150, 66}, {150, 225});
             Label(p, 154, 110, "冷媒管", 9, kRefrigerant);
             for (int top : kFloorTop) {
                 Line(p, kRefrigerant, 1, {150, top + 16}, {230, top + 16});
                 Box(p, QRect(230, top + 8, 80, 18), "マルチ室内機");
             }
         }},
        {"SZ_Haikan",
         [](QPainter& p) {
             // Chilled/hot water riser from the plant to every floor's fan-coil units.
             Line(p, kWater, 2, {150, 55}, {150, 262});
             // The riser starts at y 55, within the rooftop chiller of SZ_Kihon_HeatPump (38 to
             // 66), and this foot ends at x 140, the right edge of the basement plant boxes that
             // are 110 wide. Moving either box in a base picture breaks the join.
             Line(p, kWater, 2, {140, 262}, {150, 262});
             Label(p, 112, 150, "冷温水", 9, kWater);
             for (int top : kFloorTop) {
                 // Measured up from the floor line: on 3F the branch lies at 70 + 55 - 12 = 113
                 // and the unit at 105 to 121, four pixels clear of the line at 125.
                 Line(p, kWater, 1, {150, top + kFloorHeight - 12}, {180, top + kFloorHeight - 12});
                 Box(p, QRect(180, top + kFloorHeight - 20, 58, 16), "ファンコイル");
             }
         }},
        {"SZ_Duct_Tanitu",
         [](QPainter& p) {
             for (int top : kFloorTop) {
                 Box(p, QRect(250, top + 28, 44, 18), "空調機", QColor(225, 245, 225));
                 // Rises from the middle of the unit's upper edge, 250 + 22 = 272, to the main
                 // duct near the ceiling. On 3F that is from 98 to 78, and the outlets point down
                 // from 79 to 84.
                 Line(p, kAir, 3, {272, top + 28}, {272, top + 8});
                 Line(p, kAir, 3, {190, top + 8}, {330, top + 8});
                 for (int x : {205, 235, 315}) Line(p, kAir, 1, {x, top + 9}, {x, top + 14});
             }
             Label(p, 198, 96, "単一ダクト", 9, kAir);
         }},
        {"SZ_Duct_Yuka",
         [](QPainter& p) {
             for (int top : kFloorTop) {
                 Box(p, QRect(250, top + 10, 44, 18), "空調機", QColor(225, 245, 225));
                 // The ceiling layout turned over: the unit sits higher, and the duct drops from
                 // its lower edge to a main three pixels above the floor line. On 3F the main lies
                 // at 122 and the outlets point up from 121 to 115.
                 Line(p, kAir, 3, {272, top + 28}, {272, top + kFloorHeight - 3});
                 Line(p, kAir, 3, {190, top + kFloorHeight - 3}, {330, top + kFloorHeight - 3});
                 for (int x : {205, 235, 315}) Line(p, kAir, 1, {x, top + kFloorHeight - 4}, {x, top + kFloorHeight - 10});
             }
             Label(p, 198, 96, "床吹出", 9, kAir);
         }},
        {"SZ_Duct_FanAnemo",
         [](QPainter& p) {
             for (int top : kFloorTop) {
                 Box(p, QRect(250, top + 28, 44, 18), "空調機", QColor(225, 245, 225));
                 Line(p, kAir, 3, {272, top + 28}, {272, top + 8});
                 Line(p, kAir, 3, {190, top + 8}, {330, top + 8});
                 // Line left a pen three pixels wide, which would make the small circles nearly
                 // solid.
                 p.setPen(QPen(kAir, 1));
                 for (int x : {205, 235, 315}) p.drawEllipse(QPoint(x, top + 14), 4, 4);
             }
             Label(p, 198, 96, "ファン付アネモ", 9, kAir);
         }},
        {"SZ_Mizunetu",
         [](QPainter& p) {
             Box(p, QRect(185, 255, 70, 25), "水熱交換器", QColor(220, 235, 255));
             Line(p, kWater, 1, {150, 267}, {185, 267});
         }},
        {"SZ_Haiki_Kakukai",
         [](QPainter& p) {
             for (int top : kFloorTop) {
                 Line(p, kExhaust, 2, {kLeft, top + 10}, {100, top + 10});
                 // Back to a thin pen for the fan, since the duct it sits on was drawn two pixels
                 // wide.
                 p.setPen(QPen(kExhaust, 1));
                 p.drawEllipse(QPoint(34, top + 10), 5, 5);
             }
             Label(p, 40, 122, "排気ファン(各階)", 9, kExhaust);
         }},
        {"SZ_Haiki_Chuuou",
         [](QPainter& p) {
             Line(p, kExhaust, 2, {50, 50}, {50, 190});
             for (int top : kFloorTop) Line(p, kExhaust, 2, {50, top + 10}, {100, top + 10});
             // Drawn after the riser so that its fill covers the top of it; the other way round
             // the line would cross the text.
             Box(p, QRect(32, 40, 40, 20), "排気", QColor(255, 240, 220));
             Label(p, 74, 56, "排気ファン", 9, kExhaust);
         }},
        {"SZ_Zennetu_Kakukai",
         [](QPainter& p) {
             for (int top : kFloorTop) {
                 Box(p, QRect(26, top + 4, 66, 16), "全熱交換器", QColor(255, 245, 215));
                 // Starts at x 8, outside the wall at 20, and ends at the exchanger's left edge,
                 // so the duct is seen to reach the open air.
                 Line(p, kAir, 1, {kLeft - 12, top + 12}, {26, top + 12});
             }
         }},
        {"SZ_Zennetu_Chuuou",
         [](QPainter& p) {
             Box(p, QRect(26, 36, 50, 30), "外調機", QColor(255, 245, 215));
             Label(p, 26, 33, "全熱交換器付", 9);
             Line(p, kAir, 2, {50, 66}, {50, 190});
             for (int top : kFloorTop) Line(p, kAir, 2, {50, top + 12}, {100, top + 12});
         }},
    };
    return pictures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksystemzu <folder>\n");
        return 2;
    }
    // Has to come before the application object, which picks its platform plugin while it is
    // constructed. With "offscreen" the tool runs without a display; the application object itself
    // is still needed for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "mksystemzu: cannot make %s\n", argv[1]);
        return 1;
    }
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setStyleStrategy(QFont::NoAntialias);  // line art: only the picture's own colours
    for (const auto& [name, draw] : Pictures()) {
        QImage image(W, H, QImage::Format_RGB888);
        // A new QImage holds undefined pixels, so the white ground must be laid before anything is
        // drawn.
        image.fill(Qt::white);
        {
            // A fresh painter for each picture keeps pens, brushes and font sizes from carrying
            // over. The inner block ends it before the image is saved.
            QPainter p(&image);
            p.setFont(font);
            draw(p);
        }
        const QString path = folder.filePath(name.toLower() + ".bmp");
        const QString temporary = path + ".tmp";
        // The format is named because the .tmp ending would not tell save which one to use.
        if (!image.save(temporary, "BMP")) {
            std::fprintf(stderr, "mksystemzu: cannot write %s\n", qPrintable(temporary));
            QFile::remove(temporary);
            return 1;
        }
        // QFile::rename does not replace an existing file, so the old picture goes first. The
        // result is not tested: there may be no old picture, and one that cannot be removed makes
        // the rename fail.
        QFile::remove(path);
        if (!QFile::rename(temporary, path)) {
            std::fprintf(stderr, "mksystemzu: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
