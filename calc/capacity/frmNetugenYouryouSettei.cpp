/*
 * Gives the shared capacity window its heat-source settings: the page kind, result file, control
 * names and peak-cut note; the base class does the rest.
 */
#include "calc/capacity/frmNetugenYouryouSettei.h"

frmNetugenYouryouSettei::frmNetugenYouryouSettei(QWidget* parent)
    : frmKikiYouryou({{ResultFrameKind::Capacity, "熱源機器容量", "NETUYOU.WK", "cmbNetugen", nullptr},
                      YouryouKind::Netuyou,
                      "ssNetugen",
                      "lblChikunetuMsg",
                      "※ 表示されている負荷は蓄熱槽を利用したピークカット値です。"},
                     parent)
{
    setObjectName(QStringLiteral("frmNetugenYouryouSettei"));
}
