#include "core/StoredSteamSources.h"

#include "core/HumidifierMethods.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "core/records/SystemRecords.h"

std::vector<std::string> SteamSourcesNotOffered()
{
    std::vector<std::string> lines;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        WorkFileHandle file(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan), true);
        KuucyouSystemRecord scheme;
        GetKuucyouSystemRec(file, SystemRecords::KuucyouMain, scheme);
        if (scheme.KashitukiHoushiki.Int() != kashituki::kJouki) continue;
        NetugenSystemRecord main, sub;
        GetNetugenSystemRec(file, SystemRecords::NetugenMain, main);
        GetNetugenSystemRec(file, SystemRecords::NetugenSub, sub);
        const int source = scheme.KashitukiNetugen.Int();
        if (!kashituki::SteamSourceOffered(source, main.Source[1].BunruiCode.Text(), sub.Source[1].BunruiCode.Text()))
            lines.push_back(kashituki::SteamSourceNotOffered(plan, source));
    }
    return lines;
}
