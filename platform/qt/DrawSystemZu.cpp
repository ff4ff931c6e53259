#include "platform/qt/DrawSystemZu.h"

#include "base/FileIO.h"
#include "platform/MessageService.h"
#include "platform/dao.h"
#include "platform/qt/PictureHelpers.h"

#include <algorithm>
#include <new>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255), kYellow = qRgb(255, 255, 0);

// The error's number as the runtime numbered it; 0 when it has none.
int ErrorNumber(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const dao::Error*>(&e)) return d->Number();
    if (const auto* f = dynamic_cast<const WorkFileError*>(&e)) return f->Number();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return 7;
    const std::string text = e.what();
    if (text == RuntimeError::InvalidArgument) return 5;
    if (text == RuntimeError::Overflow) return 6;
    if (text == RuntimeError::OutOfRange) return 9;
    if (text == RuntimeError::DivisionByZero) return 11;
    if (text == RuntimeError::TypeMismatch) return 13;
    if (text == RuntimeError::InvalidUseOfNull) return 94;
    return 0;
}

std::string ErrorText(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "メモリが不足しています。";
    return e.what();
}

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
