#include "platform/qt/DrawSystemZu.h"

#include "base/FileIO.h"
#include "platform/MessageService.h"
#include "platform/RuntimeErrorNumber.h"
#include "platform/qt/PictureHelpers.h"

#include <algorithm>
#include <new>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255), kYellow = qRgb(255, 255, 0);

QImage Compose(const std::vector<std::string>& files, QSize size, const QColor& background)
{
    QImage canvas(size, QImage::Format_RGB32);
    if (canvas.isNull()) throw std::bad_alloc();
    canvas.fill(Qt::white);
    for (const std::string& file : files) {
        if (file.empty()) continue;
        QImage part;  // takes the bitmap's own size
        if (!LoadBitmapFile(part, file, true)) continue;
        TransparentBlt(canvas, 0, 0, part, 0, 0, part.width(), part.height(), kWhite);
    }
    for (int y = 0; y < std::min(30, canvas.height()); ++y)
        for (int x = 0; x < std::min(100, canvas.width()); ++x) canvas.setPixel(x, y, kWhite);

    QImage target(size, QImage::Format_RGB32);
    if (target.isNull()) throw std::bad_alloc();
    target.fill(background);
    TransparentBlt(target, 0, 0, canvas, 0, 0, canvas.width(), canvas.height(), kYellow);
    return target;
}

}  // namespace

std::optional<QImage> DrawSystemZu(const SystemZuPictureSource& pictures, QSize size, const QColor& background)
{
    try {
        const std::vector<std::string> files = pictures();
        if (files.empty()) return std::nullopt;
        return Compose(files, size, background);
    } catch (const std::exception& e) {
        // A half-drawn diagram is never handed on: the report would print it.
        const int number = ErrorNumber(e);
        MsgBox("システム図の描画でエラーが発生しました。\r\n" + std::to_string(number) + ":" + ErrorText(e),
               vb::vbExclamation | vb::vbOKOnly);
        return std::nullopt;
    }
}

std::optional<QImage> PlanSystemZu(const std::string& ownFile, const SystemZuPictureSource& standard,
                                   const QColor& background)
{
    if (!ownFile.empty() && fileio::Exists(ownFile)) {
        QImage own;
        if (!LoadBitmapFile(own, ownFile, true)) return std::nullopt;
        return own;
    }
    return DrawSystemZu(standard, QSize(kSystemZuWidth, kSystemZuHeight), background);
}
