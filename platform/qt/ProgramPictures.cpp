/*
 * Draws the program's icon, status bar signs, menu tree images and plan arrows with QPainter when
 * asked, without loading picture files. Each picture starts as a transparent pixmap, gets its
 * shapes painted in order, later ones over earlier ones, and is returned by value; nothing is kept
 * between calls. An unlisted number still gives a picture: a blank sign, a green sheet or a black
 * left arrow. QPixmap needs the application object to exist first.
 */
#include "platform/qt/ProgramPictures.h"

#include "platform/qt/modStatusSign.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Canvas(int w, int h)
{
    QPixmap pixmap(w, h);
    // A new pixmap's pixels are undefined until filled; what no shape covers would otherwise show
    // garbage.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap DrawIcon(int size)
{
    QPixmap pixmap = Canvas(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Lengths are fractions of the size, so one drawing serves 16 to 64 pixels.
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.15, s * 0.15);
    // A building with a warm and a cool stripe: heat source and air conditioning.
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawRect(QRectF(s * 0.22, s * 0.28, s * 0.56, s * 0.56));
    p.setBrush(QColor(0xe0, 0x40, 0x30));
    p.drawRect(QRectF(s * 0.22, s * 0.16, s * 0.56, s * 0.10));
    p.setBrush(QColor(0x30, 0x90, 0xe0));
    // The bars start at 0.36, 0.51 and 0.66 of the height; the last ends at 0.73, inside the
    // building, which ends at 0.84.
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(s * 0.30, s * (0.36 + 0.15 * i), s * 0.40, s * 0.07));
    return pixmap;
}

// Drawn for a 16 × 16 canvas; the painter's pen, brush and font stay changed afterwards.
void Bubble(QPainter& p, QColor text, const QString& letter)
{
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 4, 4);
    path.moveTo(4, 11);
    path.lineTo(3, 15.5);
    path.lineTo(8, 11);
    // Merges body and tail into one outline; otherwise the body's lower edge would be drawn across
    // the tail.
    p.drawPath(path.simplified());
    p.setPen(text);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 16, 12), Qt::AlignCenter, letter);
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn for itself, so that QIcon need not scale one picture for these sizes.
    for (int size : {16, 32, 48}) icon.addPixmap(DrawIcon(size));
    return icon;
}

QPixmap LogoPicture()
{
    QPixmap pixmap = Canvas(64, 64);
    QPainter p(&pixmap);
    p.drawPixmap(0, 0, DrawIcon(64));
    return pixmap;
}

QPixmap StatusBarPicture(int resource)
{
    QPixmap pixmap = Canvas(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (resource) {
    case kPictureError:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        // The disc was drawn without a pen; the cross needs one to show at all.
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case kPictureQuestion:
        Bubble(p, QColor(0x10, 0x30, 0xc0), QStringLiteral("?"));
        break;
    // The braces keep the array in this case: a jump to a later label past its initialisation
    // would not compile.
    case kPictureWarning: {
        p.setPen(QColor(0x60, 0x50, 0x00));
        p.setBrush(QColor(0xff, 0xd8, 0x00));
        const QPointF triangle[] = {{8, 0.5}, {15.5, 15}, {0.5, 15}};
        p.drawPolygon(triangle, 3);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.8));
        break;
    }
    case kPictureInformation:
        Bubble(p, QColor(0x10, 0x30, 0xc0), QStringLiteral("i"));
        break;
    default:  // blank
        break;
    }
    return pixmap;
}

QIcon MenuTreeImage(int image)
{
    if (image == 1) return QIcon(DrawIcon(16));
    QPixmap pixmap = Canvas(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (image == 2) {
        p.setPen(QColor(0x80, 0x60, 0x10));
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        return QIcon(pixmap);
    }
    // A sheet: green when available, with a red marker when it is the open
    // item, grey when not available.
    const QColor edge = image == 6 ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x30, 0x60, 0x30);
    const QColor fill = image == 6 ? QColor(0xe8, 0xe8, 0xe8) : QColor(0xd8, 0xf4, 0xd0);
    p.setPen(edge);
    p.setBrush(fill);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    // Painted last, since the marker reaches to x = 5 and overlaps the sheet, which begins at 3.5.
    if (image == 5) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe0, 0x30, 0x20));
        const QPointF arrow[] = {{0, 4}, {5, 8}, {0, 12}};
        p.drawPolygon(arrow, 3);
    }
    return QIcon(pixmap);
}

QPixmap PlanArrowPicture(int resource)
{
    QPixmap pixmap = Canvas(7, 11);
    QPainter p(&pixmap);
    // 1001 is left and black, 1002 right and black, 1003 left and grey, 1004 right and grey.
    const bool right = resource == 1002 || resource == 1004;
    const bool grey = resource == 1003 || resource == 1004;
    // A solid triangle pixel by pixel, so that it stays crisp at this size.
    p.setPen(grey ? QColor(0x80, 0x80, 0x80) : Qt::black);
    for (int col = 0; col < 6; ++col) {
        const int x = right ? col : 5 - col;
        // Column 0 is the base, 11 pixels high (half = 5), and column 5 the tip, one pixel high.
        // The left arrow mirrors only x, so its tip falls at x = 0.
        const int half = 5 - col;
        p.drawLine(x, 5 - half, x, 5 + half);
    }
    if (grey) {
        // The engraved look of a disabled picture: a white shadow below right.
        p.setPen(Qt::white);
        for (int col = 0; col < 6; ++col) {
            // The triangle takes x 0 to 5; the shift by one uses the canvas's seventh column.
            const int x = (right ? col : 5 - col) + 1;
            p.drawPoint(x, 5 + (5 - col));
        }
    }
    return pixmap;
}

QIcon PlanArrowIcon(bool next)
{
    QIcon icon;
    icon.addPixmap(PlanArrowPicture(next ? 1002 : 1001), QIcon::Normal);
    // With a picture of its own for the disabled state, Qt shows this one instead of greying the
    // normal arrow itself.
    icon.addPixmap(PlanArrowPicture(next ? 1004 : 1003), QIcon::Disabled);
    return icon;
}
