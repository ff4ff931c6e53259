#pragma once
// Picture boxes as images: loading a bitmap file into one, copying with a
// transparent colour, and the colour mode of a surface. The system diagram
// and the reports that print it compose their pictures with these.
#include <QImage>
#include <QRgb>

#include <string>

// Loads the file as a Windows bitmap and paints it at the top-left corner of
// the picture at its own size, cut at the picture's edge; with autoSize the
// picture first takes the bitmap's size. False, and the picture unchanged,
// when the file cannot be read as a bitmap.
bool LoadBitmapFile(QImage& picture, const std::string& path, bool autoSize = false);

// Copies the w × h rectangle of the source at (sx, sy) onto the destination
// at (x, y); where the source pixel has the transparent colour the
// destination keeps its own. Parts outside either image are left out.
void TransparentBlt(QImage& destination, int x, int y, const QImage& source, int sx, int sy, int w, int h,
                    QRgb transparent);

// 1 for a monochrome surface (one bit per pixel), otherwise 2.
int GetColorMode(const QImage& surface);
