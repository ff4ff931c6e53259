/*
 * Composes pictures in memory: a BMP file is painted into an image, and a rectangle of pixels is
 * copied between images with one colour left out. Both write into the caller's image and may
 * replace it by one of another size or format, so a scan line pointer taken earlier must not be
 * used afterwards.
 */
#include "platform/qt/PictureHelpers.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

bool LoadBitmapFile(QImage& picture, const std::string& path, bool autoSize)
{
    QImageReader reader(QString::fromStdString(path), "BMP");
    reader.setDecideFormatFromContent(false);
    QImage bitmap = reader.read();
    if (bitmap.isNull()) return false;
    // A null picture cannot be painted on, so it takes the bitmap's size even without autoSize.
    if (autoSize || picture.isNull()) {
        const QImage::Format format = picture.isNull() ? QImage::Format_RGB32 : picture.format();
        picture = QImage(bitmap.size(), format);
        picture.fill(Qt::white);
    }
    QPainter p(&picture);
    // Replaces the pixels, alpha included, instead of blending them with the old ones.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, bitmap);
    return true;
}

void TransparentBlt(QImage& destination, int x, int y, const QImage& source, int sx, int sy, int w, int h,
                    QRgb transparent)
{
    if (destination.isNull() || source.isNull()) return;
    // The loop below handles pixels as 32-bit QRgb words, so other formats are converted first.
    if (destination.format() != QImage::Format_RGB32 && destination.format() != QImage::Format_ARGB32)
        destination = destination.convertToFormat(QImage::Format_RGB32);
    const QImage src = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent & RGB_MASK;
    for (int row = 0; row < h; ++row) {
        const int syy = sy + row, dy = y + row;
        if (syy < 0 || syy >= src.height() || dy < 0 || dy >= destination.height()) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(syy));
        QRgb* out = reinterpret_cast<QRgb*>(destination.scanLine(dy));
        for (int col = 0; col < w; ++col) {
            const int sxx = sx + col, dx = x + col;
            if (sxx < 0 || sxx >= src.width() || dx < 0 || dx >= destination.width()) continue;
            // Alpha is ignored in the comparison and written as opaque.
            if ((in[sxx] & RGB_MASK) != key) out[dx] = in[sxx] | 0xFF000000u;
        }
    }
}

int GetColorMode(const QImage& surface)
{
    // A null image has depth 0 and so gives 2.
    return surface.depth() == 1 ? 1 : 2;
}
