#include "reports/qt/ReportSystemZu.h"

#include "core/SystemZuQuery.h"
#include "platform/qt/DrawSystemZu.h"
#include "reports/pages/clsPrintSougouHikakuHyou.h"
#include "reports/qt/ReportReplay.h"

void InstallReportSystemZu()
{
    clsPrintSougouHikakuHyou::SetDiagramSource([](int plan) -> std::shared_ptr<const ReportImage> {
        const std::optional<QImage> image = PlanSystemZu(
            PlanSystemZuFile(plan), [plan] { return PlanSystemZuPictureFiles(plan); }, QColor(Qt::white));
        // A picture that failed, or has no size, leaves the cell empty.
        if (!image || image->isNull()) return nullptr;
        return ToReportImage(*image);
    });
}
