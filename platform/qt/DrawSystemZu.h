#pragma once
// The composition of a plan's standard system diagram. The caller hands over
// how to find the picture files (core/SystemZuQuery.h: SystemZuPictureFiles
// for the plan's records); the diagram window, the comparison table and the
// comparison report page only paint the picture returned.
#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The picture files of the diagram, bottom first; an empty entry is a picture
// that does not exist. May raise (VrkError, dao::Error).
using SystemZuPictureSource = std::function<std::vector<std::string>()>;

// The diagram of the target's size: the pictures laid over a white canvas
// with white transparent (a file that is no bitmap adds nothing), the
// top-left 100 × 30 pixels painted white, then the canvas laid over the
// target's background with yellow transparent. Nothing when there is no
// picture to lay. A failure shows "システム図の描画でエラーが発生しました。"
// with the error's number and text, and gives nothing.
std::optional<QImage> DrawSystemZu(const SystemZuPictureSource& pictures, QSize size, const QColor& background);

// The size of every diagram, in pixels.
inline constexpr int kSystemZuWidth = 390, kSystemZuHeight = 330;

// A plan's diagram as the diagram window, the comparison table and its page
// take it: when ownFile exists, the plan's own bitmap at the bitmap's size
// (nothing when it is no readable bitmap: it still takes the place of the
// standard one); otherwise the standard diagram, 390 × 330 on the background,
// as DrawSystemZu gives it. Callers name the files through core/SystemZuQuery.h
// (PlanSystemZuFile, PlanSystemZuPictureFiles).
std::optional<QImage> PlanSystemZu(const std::string& ownFile, const SystemZuPictureSource& standard,
                                   const QColor& background);
