/*
 * Gives the shared capacity window its air-handler settings: the page kind, result file, control
 * names and latent-heat note; the base class does the rest.
 */
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"

frmKuuchoukiNouryokuSettei::frmKuuchoukiNouryokuSettei(QWidget* parent)
    : frmKikiYouryou({{ResultFrameKind::Capacity, "空調機能力", "KUUYOU.WK", "cmbKuuchouki", nullptr},
                      YouryouKind::Kuuyou,
                      "ssKuuchouki",
                      "lblBunsankiMsg",
                      "※ 表示されている負荷に潜熱は含まれていません。"},
                     parent)
{
    setObjectName(QStringLiteral("frmKuuchoukiNouryokuSettei"));
}
