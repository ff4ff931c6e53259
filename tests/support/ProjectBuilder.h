#pragma once
// The shared project builder: writes work-file records into App().WorkDir.
// Used by the tests through ProjectFixture.h and by the benchmarks, which
// have no test framework. See ProjectFixture.h for the standard projects.
#include "core/ClimateRegion.h"
#include "core/HeatSourceCatalogue.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/dao.h"
#include "base/cp932.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrktest {

// A system of a plan named by its floor group and ID.
struct KeitouRef {
    int Group = 0;
    int ID = 0;
};

// 24 hourly values.
using Hours = std::array<int32_t, 24>;

// `value` in the hours from..to, 0 in the others.
inline Hours Flat(int32_t value, int from = 0, int to = 23)
{
    Hours h{};
    for (int i = from; i <= to; ++i) h[std::size_t(i)] = value;
    return h;
}

// A NETUYOU or KUUYOU row as the capacity calculation writes it (texts as
// stored where the tests need odd ones).
struct EquipmentRow {
    int netugen = 1;
    std::string code;
    int kubun = 1, floorId = 0, keitouId = 0, shituNo = 0;
    std::string kikaku = " 1";
    std::string suuryou = "    1";
    int cool = 0, heat = 0;
};

template <class Record>
Record MakeEquipmentRecord(const EquipmentRow& r)
{
    Record rec;
    rec.NetugenSystemNo.SetInt(r.netugen);
    rec.BunruiCode.SetText(r.code);
    rec.ReiDanKubunID.SetInt(r.kubun);
    rec.FloorID.SetInt(r.floorId);
    rec.KeitouID.SetInt(r.keitouId);
    if constexpr (requires { rec.ShituNo; }) rec.ShituNo.SetInt(r.shituNo);
    rec.KikakuNo.SetText(r.kikaku);
    rec.Suuryou.SetText(r.suuryou);
    rec.Fuka[0].SetInt(r.cool);
    rec.Fuka[1].SetInt(r.heat);
    return rec;
}

// One month of a system's energy figures (ProjectBuilder::EnergyResults):
// electricity kWh of the primary side by day and night and of the secondary
// side, gas m³, oil L, supply water and sewage m³, and the operating hours
// [0 cooling, 1 heating][0 day, 1 night] and of the secondary side.
struct EnergyMonth {
    double denki[3] = {};
    double gas = 0, abura = 0;
    double mizu[2] = {};
    double hours[2][2] = {};
    double nijiHours = 0;
};

class ProjectBuilder {
public:
    // ---- common files ----
    ProjectBuilder& Header(const std::string& stageFlags = "1100000")
    {
        BukkenHeaderRecord h;
        h.Magic.SetText(kBukkenMagic);
        h.FileVersion.SetText(kBukkenFileVersion);
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) h.StageFlag(i).SetText(stageFlags.substr(i, 1));
        WriteHeaderFile(Work("HEADER.WK$"), h);
        return *this;
    }
    // The stage flags of the header written by Header, the rest kept: as the
    // runs leave them once their results are written.
    ProjectBuilder& Stages(const std::string& stageFlags)
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(Work("HEADER.WK$"), h);
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) h.StageFlag(i).SetText(stageFlags.substr(i, 1));
        WriteHeaderFile(Work("HEADER.WK$"), h);
        return *this;
    }
    // The project title in HEADER.WK$ (written by Header first).
    ProjectBuilder& BukkenName(const std::string& name)
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(Work("HEADER.WK$"), h);
        h.BukkenName.SetText(name);
        WriteHeaderFile(Work("HEADER.WK$"), h);
        return *this;
    }
    // TATEMONO.WK$ record 1.
    ProjectBuilder& Building(int above, int below)
    {
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.ChijouKaisuu.SetInt(above);
        r.ChikaKaisuu.SetInt(below);
        Write("TATEMONO.WK$", 1, r);
        return *this;
    }
    // The next floor row of TATEMONO.WK$ (records 2 to 21).
    ProjectBuilder& Floor(int floorId, int from, int to)
    {
        TatemonoFloorRecord r;
        r.FloorID.SetInt(floorId);
        r.FloorFrom.SetInt(from);
        r.FloorTo.SetInt(to);
        r.Kaidaka.SetNumber(from < 0 ? 4.5 : 4.0, "0.0");
        r.TenjouDaka.SetNumber(2.7, "0.0");
        r.KyuujituID.SetInt(1);
        Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + floorRows_++, r);
        // The lowest and highest storeys of the rows, as the building overview saves them.
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        const bool first = floorRows_ == 1 || (g.MinFloor.Int() == 0 && g.MaxFloor.Int() == 0);
        g.MinFloor.SetInt(first ? std::min(from, to) : std::min({g.MinFloor.Int(), from, to}));
        g.MaxFloor.SetInt(first ? std::max(from, to) : std::max({g.MaxFloor.Int(), from, to}));
        Write("TATEMONO.WK$", 1, g);
        return *this;
    }
    // The next room of the floor in HEIMENZ1.WK$ (type -1 unset, 0 air-
    // conditioned, 1 machine room, 2 shaft …); its ordinal from 0 in ordinal.
    ProjectBuilder& Room(int floorId, int type, int typeId, const std::string& name, int* ordinal = nullptr)
    {
        const int n = rooms_[floorId]++;
        ShituRecord r;
        r.ShituNo.SetInt(n + 1);
        r.ShituType.SetInt(type);
        r.TypeID.SetInt(typeId);
        r.ShituName.SetText(name);
        r.Menseki.SetNumber(100.0, "0.0");
        // An air-conditioned room as the floor plans write one: its walls
        // (none yet), holiday pattern and ticks set.
        if (type == 0) {
            KuucyouShituCommon& c = r.KuucyouShitu;
            for (auto& g : c.HekiNagasa)
                for (auto& w : g) w.SetNumber(0, "0.0");
            c.ShikiriNagasa.SetNumber(0, "0.0");
            c.KyuujituID.SetInt(0);
            for (auto* tick : {&c.YaneFLG, &c.PirotyFLG, &c.DomayukaFLG, &c.ChikahekiFLG}) tick->SetInt(0);
        }
        Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, n), r);
        if (ordinal) *ordinal = n;
        return *this;
    }

    // TATEMONO.WK$ record 1: the building use and its name.
    ProjectBuilder& BuildingUse(int youtoId, const std::string& name)
    {
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.TatemonoYoutoID.SetInt(youtoId);
        r.TatemonoYoutoName.SetText(name);
        Write("TATEMONO.WK$", 1, r);
        return *this;
    }
    // The overview's entries a user completes it with: the building use,
    // the total floor area, the structure 鉄筋コンクリート造 and the ceiling/floor
    // and pilotis constructions F-1 and P-1 with their layers.
    ProjectBuilder& CompleteOverview(int youtoId, const std::string& youto, int area)
    {
        BuildingUse(youtoId, youto);
        BuildingWall(tatemono::kHekitaiTenjouYuka, 1, 2.2, "F-1").CeilingFloorLayers();
        BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
        Layer(0, 7, 25, 0.028, 45, 0.893);
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.NobeMenseki.SetInt(area);
        r.TatemonoKouzouID.SetInt(1);
        r.TatemonoKouzouName.SetText("鉄筋コンクリート造");
        Write("TATEMONO.WK$", 1, r);
        return *this;
    }
    // TATEMONO.WK$ record 1: climate region, orientation of the plans and the
    // building-wide entry (tatemono::kHekitai...) with its coefficient K.
    // The region is recorded as the overview records the one it is chosen
    // in (its name and climate from the master in use): a project made in
    // this release. An earlier release's project clears it (NoRegionRecord).
    ProjectBuilder& Site(int chikuId, int houiId)
    {
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.ChikuID.SetInt(chikuId);
        r.HouiID.SetInt(houiId);
        Write("TATEMONO.WK$", 1, r);
        TatemonoChikuRecord region;
        ClearRecord(region);
        try {
            if (std::filesystem::exists(MasterFilePath())) {
                dao::Database master = OpenMaster();
                MakeClimateRegionRecord(master, chikuId, region);
            }
        } catch (const std::exception&) {
            // No master yet: the project records nothing, as an earlier release's.
        }
        PadFloorRows();
        Write("TATEMONO.WK$", TatemonoChikuRecord::RecordNo, region);
        return *this;
    }
    // The floor rows the file does not reach yet, blank as the overview writes them,
    // so that the region's record past them leaves no gap.
    void PadFloorRows()
    {
        const auto records = int32_t(std::filesystem::file_size(Work("TATEMONO.WK$")) / TatemonoFloorRecord::Length);
        TatemonoFloorRecord blank;
        ClearRecord(blank);
        for (int32_t n = records + 1; n < TatemonoChikuRecord::RecordNo; ++n) Write("TATEMONO.WK$", n, blank);
    }
    // An earlier release's project: its region's number alone.
    ProjectBuilder& NoRegionRecord()
    {
        TatemonoChikuRecord region;
        ClearRecord(region);
        PadFloorRows();
        Write("TATEMONO.WK$", TatemonoChikuRecord::RecordNo, region);
        return *this;
    }
    ProjectBuilder& BuildingWall(int entry, int hekitaiId, double k, std::string_view kigou = {})
    {
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.Hekitai[entry].HekitaiID.SetInt(hekitaiId);
        if (!kigou.empty()) r.Hekitai[entry].HekitaiKigou.SetText(kigou);
        r.Hekitai[entry].K.SetNumber(k, "0.000");
        Write("TATEMONO.WK$", 1, r);
        return *this;
    }
    // Heights, outer wall and glass of floor row `row` (0 = record 2).
    ProjectBuilder& FloorWalls(int row, double kaidaka, double tenjou, double gaihekiK, double glassK, double sc,
                               int glassType, const std::array<int, 4>& glassPercent)
    {
        const int n = TatemonoFloorRecord::FirstRecord + row;
        TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", n);
        r.Kaidaka.SetNumber(kaidaka, "0.0");
        r.TenjouDaka.SetNumber(tenjou, "0.0");
        r.Gaiheki.HekitaiID.SetInt(1);
        r.Gaiheki.K.SetNumber(gaihekiK, "0.000");
        r.Glass.HekitaiID.SetInt(1);
        r.Glass.K.SetNumber(glassK, "0.000");
        r.GlassSC.SetNumber(sc, "0.00");
        r.GlassTypeID.SetInt(glassType);
        for (int i = 0; i < 4; ++i) r.GlassMensekiRitu[i].SetInt(glassPercent[i]);
        Write("TATEMONO.WK$", n, r);
        return *this;
    }
    // The next layer record of HEKITAIK.WK$: owner 0 building-wide, else a FloorID.
    ProjectBuilder& Layer(int owner, int kind, double d, double lambda, double crho, double r)
    {
        HekitaiKouseiRecord rec;
        rec.FloorID.SetInt(owner);
        rec.HekitaiTypeID.SetInt(kind);
        rec.ZairyouID.SetInt(1);
        rec.D.SetNumber(d, "0.0");
        rec.Lambda.SetNumber(lambda, "0.000");
        rec.CRho.SetNumber(crho, "0.00");
        rec.R.SetNumber(r, "0.000");
        Write("HEKITAIK.WK$", ++layers_, rec);
        return *this;
    }
    // A room use in SHITUYOU.WK$, record `n`.
    ProjectBuilder& ShituYouto(int n, int id, int db1, int rh1, int db2, int rh2, double mitudo, int sagyou,
                               int syoumei, int kiki, int gaiki, int pattern)
    {
        ShituYoutoRecord r;
        r.ShituYoutoID.SetInt(id);
        r.SekkeiShitunaiDB1.SetInt(db1);
        r.SekkeiShitunaiRH1.SetInt(rh1);
        r.SekkeiShitunaiDB2.SetInt(db2);
        r.SekkeiShitunaiRH2.SetInt(rh2);
        r.JininMitudo.SetNumber(mitudo, "0.00");
        r.JininSagyouJyoutaiID.SetInt(sagyou);
        r.SyoumeiHatunetu.SetInt(syoumei);
        r.KikiHatunetu.SetInt(kiki);
        r.GaikiRyou.SetInt(gaiki);
        r.FukaPatternID.SetInt(pattern);
        Write("SHITUYOU.WK$", n, r);
        return *this;
    }
    // A whole room use in SHITUYOU.WK$, record `n`: the name, the hours 8 to
    // 18 and an office's values (26 ℃ 50 %, 22 ℃ 40 %, 0.15 persons/m², desk
    // work, 20 and 25 W/m², 25 m³/h per person, the office pattern).
    ProjectBuilder& NamedShituYouto(int n, int id, const std::string& name)
    {
        ShituYouto(n, id, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1);
        return NameAndHours(n, name, 8, 18);
    }
    // Room use `n` named, run from `from` to `to` h.
    ProjectBuilder& NameAndHours(int n, const std::string& name, int from, int to)
    {
        return EditShituYouto(n, [&](ShituYoutoRecord& r) {
            r.ShituYoutoName.SetText(name);
            r.UntenJikan1.SetInt(from);
            r.UntenJikan2.SetInt(to);
        });
    }
    // Changes record `n` of SHITUYOU.WK$.
    template <class Edit>
    ProjectBuilder& EditShituYouto(int n, Edit edit)
    {
        auto r = Read<ShituYoutoRecord>("SHITUYOU.WK$", n);
        edit(r);
        Write("SHITUYOU.WK$", n, r);
        return *this;
    }
    // The outline of room `ordinal` of the floor: one wall line per edge, the
    // room on the lines' first side, edge k starting at corner k.
    ProjectBuilder& Outline(int floorId, int ordinal, const std::vector<std::pair<int, int>>& corners)
    {
        ShituRecord room = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, ordinal));
        room.EdgeCount.SetInt(int(corners.size()));
        Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, ordinal), room);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const auto& a = corners[k];
            const auto& b = corners[(k + 1) % corners.size()];
            HeimenzuLineRecord r;
            const int line = lines_[floorId]++;
            r.LineNo.SetInt(line + 1);
            r.LineType.SetInt(0);
            r.X1.SetInt(a.first);
            r.Y1.SetInt(a.second);
            r.X2.SetInt(b.first);
            r.Y2.SetInt(b.second);
            r.ShituNo1.SetInt(room.ShituNo.Int());
            r.EdgeNo1.SetInt(int(k));
            r.ShituNo2.SetInt(0);
            r.EdgeNo2.SetInt(0);
            Write("HEIMENZ2.WK$", HeimenzuRecords::Line(floorId, line), r);
        }
        return *this;
    }
    // Changes the stored record of room `ordinal` of the floor.
    template <class Edit>
    ProjectBuilder& EditRoom(int floorId, int ordinal, Edit edit)
    {
        ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, ordinal));
        edit(r);
        Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, ordinal), r);
        return *this;
    }

    // The plan-independent settings of room `ordinal` of the floor: its use,
    // holiday pattern and hours, standing for one room.
    ProjectBuilder& RoomCommon(int floorId, int ordinal, int useId, int kyuujituId, int from, int to)
    {
        return EditRoom(floorId, ordinal, [&](ShituRecord& r) {
            KuucyouShituCommon& c = r.KuucyouShitu;
            c.ShituYoutoID.SetInt(useId);
            c.ShituCount.SetInt(1);
            c.KyuujituID.SetInt(kyuujituId);
            c.UntenJikan[0].SetInt(from);
            c.UntenJikan[1].SetInt(to);
        });
    }

    // ---- per plan ----
    // A defined main runs as far as its scheme's record, as the heat-source
    // window writes them together (blank where the scheme has no unit yet).
    // The record is written as that window writes it (HeatSourceWritten).
    ProjectBuilder& NetugenSystem(int plan, int system, const NetugenSystemRecord& r)
    {
        Write(PlanFile("SYSTEM.WK", plan), system, HeatSourceWritten(r));
        if (system == SystemRecords::NetugenMain && r.NetugenSystemKubunID.Int() > 0) {
            const std::string path = Work(PlanFile("SYSTEM.WK", plan));
            const auto size = std::filesystem::file_size(path);
            if (size < 3 * 50) std::filesystem::resize_file(path, 3 * 50), PadWithBlanks(path, size);
        }
        return *this;
    }
    // What the heat-source window writes of a system it sets: each source's
    // type (0 for none), and for a type its energy and that energy's class
    // from the master (where one is open); a fixture gives only what it
    // needs of them.
    static NetugenSystemRecord HeatSourceWritten(NetugenSystemRecord r)
    {
        const bool defined = r.NetugenSystemKubunID.Int() > 0;
        for (NetugenSource& s : r.Source) {
            if (s.NetugenSystemID.IsBlank()) {
                if (defined) s.NetugenSystemID.SetInt(0);
                continue;
            }
            if (s.NetugenSystemID.Int() <= 0 || !s.BunruiCode.IsBlank()) continue;
            std::vector<SourceEnergyItem> energies;
            try {
                energies = HeatSourceCatalogue().Energies(static_cast<int16_t>(s.NetugenSystemID.Int()));
            } catch (const std::exception&) {
                continue;  // no master open: written as given
            }
            auto e = std::find_if(energies.begin(), energies.end(),
                                  [&](const SourceEnergyItem& i) { return i.EnergyID == s.NetugenEnergyID.Int(); });
            if (s.NetugenEnergyID.IsBlank()) e = energies.begin();
            if (e == energies.end()) continue;  // the master gives it no class: the checks name it
            s.NetugenEnergyID.SetInt(e->EnergyID);
            s.BunruiCode.SetText(e->BunruiCode);
        }
        return r;
    }
    // The bytes from `from` on made blanks (a file grown by resize_file holds NULs there).
    static void PadWithBlanks(const std::string& path, std::uintmax_t from)
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(from));
        const auto size = std::filesystem::file_size(path);
        f << std::string(std::size_t(size - from), ' ');
    }
    ProjectBuilder& KuucyouSystem(int plan, int system, const KuucyouSystemRecord& r)
    {
        Write(PlanFile("SYSTEM.WK", plan), system + 2, r);
        return *this;
    }
    // The next system of the floor group in KEITOU.WK<plan>.
    ProjectBuilder& Keitou(int plan, int group, int id, int system, int kind, int piping = 0, int sequence = 0)
    {
        const int k = keitou_[{plan, group}]++;
        KeitouRecord r;
        r.KeitouID.SetInt(id);
        r.NetugenSystemNo.SetInt(system);
        r.KuucyoukiKubun.SetInt(kind);
        r.ReidanKubun.SetInt(3);
        r.KikaishituNo.SetInt(0);
        r.ShaftNo.SetInt(0);
        r.HaikanKeitou1.SetInt(piping);
        r.HaikanKeitou2.SetInt(sequence);
        Write(PlanFile("KEITOU.WK", plan), SystemRecords::Keitou(group, k), r);
        return *this;
    }
    // HEIMENZ3.WK<plan> of room `ordinal` of the floor: its system with unit
    // type, and its outdoor-air system.
    ProjectBuilder& RoomPlan(int plan, int floorId, int ordinal, KeitouRef unit, int unitType, KeitouRef outdoor = {})
    {
        KuucyouShituPlan r;
        r.KuucyoukiKeitouFloorID.SetInt(unit.Group);
        r.KuucyoukiKeitouID.SetInt(unit.ID);
        r.BunsankiKeishikiID.SetInt(unitType);
        r.GaicyoukiKeitouFloorID.SetInt(outdoor.Group);
        r.GaicyoukiKeitouID.SetInt(outdoor.ID);
        Write(PlanFile("HEIMENZ3.WK", plan), HeimenzuRecords::Shitu(floorId, ordinal), r);
        return *this;
    }
    // HEIMENZ4.WK<plan>: on the floor, the system is led through shaft `shaftNo`.
    ProjectBuilder& ShaftCell(int plan, int floorId, KeitouRef system, int shaftNo)
    {
        const std::string file = PlanFile("HEIMENZ4.WK", plan);
        HeimenzuFloorRecord r = Read<HeimenzuFloorRecord>(file, HeimenzuRecords::Floor(floorId));
        r.ShaftNo[system.Group][system.ID - 1].SetInt(shaftNo);
        Write(file, HeimenzuRecords::Floor(floorId), r);
        return *this;
    }

    // The sample master's roof R-1, partition IW-1, slab D-1 and soil S-1 in
    // TATEMONO.WK$ record 1 (no ceiling or pilotis construction).
    ProjectBuilder& BuildingWalls()
    {
        BuildingWall(tatemono::kHekitaiYane, 1, 0.623, "R-1").BuildingWall(tatemono::kHekitaiNaiheki, 1, 2.057, "IW-1");
        BuildingWall(tatemono::kHekitaiDomayuka, 1, 2.487, "D-1").BuildingWall(tatemono::kHekitaiDojou, 1, 1.0, "S-1");
        return *this;
    }
    // The layers of outer wall W-2 of floor row `owner`, outside inwards.
    ProjectBuilder& OuterWallLayers(int owner)
    {
        Layer(owner, 3, 8, 1.3, 2017, 0.006).Layer(owner, 3, 20, 1.5, 1595, 0.013);
        Layer(owner, 3, 150, 1.6, 2013, 0.094).Layer(owner, 3, 25, 0.034, 47, 0.735);
        Layer(owner, 3, 0, 0, 0, 0.150).Layer(owner, 3, 12.5, 0.22, 854, 0.057);
        return *this;
    }
    // The building-wide layers of R-1 (outside inwards), IW-1 and D-1.
    ProjectBuilder& BuildingLayers()
    {
        Layer(0, 4, 60, 1.6, 2013, 0.038).Layer(0, 4, 25, 0.028, 45, 0.893).Layer(0, 4, 10, 0.11, 920, 0.091);
        Layer(0, 4, 20, 1.5, 1595, 0.013).Layer(0, 4, 150, 1.6, 2013, 0.094).Layer(0, 4, 0, 0, 0, 0.090);
        Layer(0, 4, 12, 0.064, 251, 0.188).Layer(0, 4, 9.5, 0.22, 854, 0.043);
        Layer(0, 5, 12.5, 0.22, 854, 0.057).Layer(0, 5, 0, 0, 0, 0.150).Layer(0, 5, 12.5, 0.22, 854, 0.057);
        Layer(0, 8, 3, 0.19, 1950, 0.016).Layer(0, 8, 30, 1.5, 1595, 0.020).Layer(0, 8, 150, 1.6, 2013, 0.094);
        Layer(0, 8, 100, 0.62, 1520, 0.161);
        return *this;
    }
    // The building-wide layers of the floor slab between storeys (finish,
    // concrete, ceiling void, board), upper side first.
    // The overview names the construction by its symbol, F-1, as it does
    // every construction it holds layers of; its K is left as it stands.
    ProjectBuilder& CeilingFloorLayers()
    {
        Layer(0, 6, 3, 0.19, 1950, 0.016).Layer(0, 6, 150, 1.6, 2013, 0.094);
        Layer(0, 6, 0, 0, 0, 0.090).Layer(0, 6, 9.5, 0.22, 854, 0.043);
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.Hekitai[tatemono::kHekitaiTenjouYuka].HekitaiKigou.SetText("F-1");
        Write("TATEMONO.WK$", 1, r);
        return *this;
    }
    // Changes the stored system in slot `slot` (from 0) of the group.
    template <class Edit>
    ProjectBuilder& EditKeitou(int plan, int group, int slot, Edit edit)
    {
        KeitouRecord r = Read<KeitouRecord>(PlanFile("KEITOU.WK", plan), SystemRecords::Keitou(group, slot));
        edit(r);
        Write(PlanFile("KEITOU.WK", plan), SystemRecords::Keitou(group, slot), r);
        return *this;
    }
    // HEIMENZ4.WK<plan>: on the floor, heat source s (0 main, 1 sub), source
    // h (0 cooling, 1 heating) stands in machine room `number`.
    ProjectBuilder& MachineRoomCell(int plan, int floorId, int s, int h, int number)
    {
        const std::string file = PlanFile("HEIMENZ4.WK", plan);
        HeimenzuFloorRecord r = Read<HeimenzuFloorRecord>(file, HeimenzuRecords::Floor(floorId));
        r.KikaishituNo[s][h].SetInt(number);
        Write(file, HeimenzuRecords::Floor(floorId), r);
        return *this;
    }
    // SYSTEM.WK<plan> records 2 and 4: a standalone multi-split sub system
    // whose scheme has the AC unit "020000", the multi indoor units "020500"
    // (default type 2), the outdoor-air unit "020100" and the total heat
    // exchanger "030100".
    ProjectBuilder& SubSystem(int plan)
    {
        NetugenSystemRecord sub;
        for (NetugenSource& s : sub.Source) SetSource(s, 6, 1, {1, 1, 0}, "001100");
        sub.NetugenSystemKubunID.SetInt(3);
        sub.SubRiyouKeitai.SetInt(0);
        NetugenSystem(plan, SystemRecords::NetugenSub, sub);
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("020000");
        ac.BunsankiCode.SetText("020500");
        ac.BunsankiToritukeKeishiki.SetInt(2);
        ac.GaicyoukiCode.SetText("020100");
        ac.ZennetuKoukankiCode.SetText("030100");
        KuucyouSystem(plan, 2, ac);
        return *this;
    }

    // SYSTEM.WK<plan> records 1 and 3: a main system of combination 1 whose
    // scheme has all four units (AC unit "020000", multi indoor units "020500",
    // outdoor-air unit "020100", total heat exchanger "030100") and a humidifier.
    ProjectBuilder& FullSchemeMain(int plan)
    {
        NetugenSystemRecord main;
        main.NetugenSystemKubunID.SetInt(1);
        main.SubRiyouKeitai.SetInt(0);
        NetugenSystem(plan, SystemRecords::NetugenMain, main);
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("020000");
        ac.BunsankiCode.SetText("020500");
        ac.GaicyoukiCode.SetText("020100");
        ac.ZennetuKoukankiCode.SetText("030100");
        ac.KashitukiHoushiki.SetInt(1);
        return KuucyouSystem(plan, 1, ac);
    }

    // SmallProject and what the plan editor's windows need besides: plan 1's
    // sub system (SubSystem); on the roof (group 0) an AC unit of the sub,
    // ID 1; on 1F machine room 1 holding the units of systems (1, 1) and
    // (1, 3) and the main system's cooling source (HEIMENZ4.WK1 cell (0, 0)).
    ProjectBuilder& PlanEditorProject()
    {
        SmallProject().SubSystem(1).Keitou(1, 0, 1, 2, 1);
        for (int slot : {0, 2}) EditKeitou(1, 1, slot, [](KeitouRecord& r) { r.KikaishituNo.SetInt(1); });
        return MachineRoomCell(1, 1, 0, 0, 1);
    }
    // Floor rows 1F (FloorID 1), 2～4F (2) and 5F (3) of a five-storey office
    // with plan 1 an air-cooled chiller: on 1F a per-floor AC unit (1, 1) and
    // two fan-coil systems (1, 2) and (1, 3); one fan-coil system on 2～4F
    // (2, 1) and on 5F, numbered 2 (3, 2); an outdoor-air unit on the roof
    // (0, 1). Room uses 1 事務室, 5 会議室, 6 休憩室. No rooms.
    ProjectBuilder& FloorCopyProject()
    {
        Header().Building(5, 0).Floor(1, 1, 1).Floor(2, 2, 4).Floor(3, 5, 5);
        NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("0200");
        ac.BunsankiCode.SetText("0202");
        ac.BunsankiToritukeKeishiki.SetInt(1);
        KuucyouSystem(1, 1, ac);
        Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 1, 2).Keitou(1, 1, 3, 1, 2);
        Keitou(1, 2, 1, 1, 2).Keitou(1, 3, 2, 1, 2).Keitou(1, 0, 1, 1, 3);
        return NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 5, "会議室").NamedShituYouto(3, 6, "休憩室");
    }
    // Plan 3 beside the project's plan 1, with one system on 1F.
    ProjectBuilder& ThirdPlan()
    {
        SubSystem(3);
        return Keitou(3, 1, 1, 2, 1);
    }

    // Where a system's outdoor air is treated, and whether it humidifies.
    ProjectBuilder& KeitouAir(int plan, int group, int slot, int gaicyouFloorId, int gaicyouKeitouId, bool kashituki)
    {
        return EditKeitou(plan, group, slot, [&](KeitouRecord& r) {
            r.GaikiSyoriFloorID.SetInt(gaicyouFloorId);
            r.GaikiSyoriKeitouID.SetInt(gaicyouKeitouId);
            r.Kashituki.SetInt(kashituki ? 1 : 0);
        });
    }

    // How the outdoor air of every room of a plan of GridProject is treated.
    enum class GridAir {
        None,           // the room's AC unit takes it
        OutdoorUnit,    // the floor's outdoor-air unit (kind 3, on the sub heat source)
        RoomExchanger,  // the room's own total heat exchanger
        UnitExchanger,  // the AC unit's own total heat exchanger
    };
    struct GridOptions {
        int Floors = 1;          // floor rows, FloorID and storey 1..Floors
        int Cols = 1, Rows = 1;  // rooms of a floor: 5 m squares sharing their walls
        int Plans = 1;           // plans 1..Plans
        std::array<GridAir, 3> Air{GridAir::None, GridAir::None, GridAir::None};  // by plan
        // Above 0: on every floor that many AC-unit systems (IDs 1..n, the
        // first half on the main heat source, the rest on the sub), each in
        // the floor's machine room and shaft (two rooms after the grid) on a
        // piping code of its own, the rooms spread over them in turn; the
        // outdoor-air paths of Air are not used then.
        int Systems = 0;
    };
    static constexpr int kGridPitch = 5000;  // mm

    // A project of floor rows of rooms laid out in a grid, every room an
    // office of use 1 (8 to 18 h) with its outer walls on the grid's edges,
    // the roof over the top floor and a slab under the first; in every plan
    // a main heat source (an air-cooled heat-pump chiller) and a sub one, on
    // every floor an AC unit (ID 1, kind 1, main, with humidifier) and an
    // outdoor-air unit (ID 2, kind 3, sub, with humidifier), the
    // humidifiers of the scheme vaporising (code 2); the rooms on the AC
    // unit, their outdoor air as Air says.
    ProjectBuilder& GridProject(const GridOptions& o)
    {
        Header().Building(o.Floors, 0).Site(3, 1);
        for (int f = 1; f <= o.Floors; ++f)
            Floor(f, f, f).FloorWalls(f - 1, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0});
        BuildingWalls();
        for (int f = 1; f <= o.Floors; ++f) OuterWallLayers(f);
        BuildingLayers();
        ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1);

        for (int f = 1; f <= o.Floors; ++f) {
            for (int r = 0; r < o.Rows; ++r)
                for (int c = 0; c < o.Cols; ++c)
                    GridRoom(f, "室" + std::to_string(r * o.Cols + c + 1),
                             {r == 0, c == o.Cols - 1, r == o.Rows - 1, c == 0}, f == o.Floors, f == 1);
            if (o.Systems > 0) Room(f, 1, 1, "機械室").Room(f, 2, 1, "PS");
            GridLines(f, o, [&](int r, int c) { return r * o.Cols + c + 1; });
        }

        for (int plan = 1; plan <= o.Plans; ++plan) {
            NetugenSystemRecord source;
            for (NetugenSource& src : source.Source) {
                src.NetugenSystemID.SetInt(1);
                src.NetugenEnergyID.SetInt(1);
                src.BunruiCode.SetText("000100");
            }
            source.NetugenSystemKubunID.SetInt(1);
            NetugenSystem(plan, SystemRecords::NetugenMain, source);
            NetugenSystem(plan, SystemRecords::NetugenMain + 1, source);
            KuucyouSystemRecord ac;
            ac.KuucyoukiCode.SetText("0200");
            ac.GaicyoukiCode.SetText("0201");
            ac.KashitukiHoushiki.SetInt(2);
            KuucyouSystem(plan, 1, ac);
            const GridAir air = o.Air[std::size_t(plan - 1)];
            // The sub's scheme holds the units of the sub's systems the rooms
            // use, as the scheme window writes it with them.
            // Without systems of their own the floors have the sub's
            // outdoor-air system (below), so its scheme holds that unit.
            if (o.Systems != 1) {
                KuucyouSystemRecord sub;
                if (o.Systems > 1) sub.KuucyoukiCode.SetText("0200");
                if (o.Systems == 0 || air == GridAir::OutdoorUnit) sub.GaicyoukiCode.SetText("0201");
                KuucyouSystem(plan, 2, sub);
            }
            if (o.Systems > 0) {
                for (int f = 1; f <= o.Floors; ++f) {
                    for (int k = 1; k <= o.Systems; ++k) {
                        Keitou(plan, f, k, k <= (o.Systems + 1) / 2 ? 1 : 2, 1, k, 1);
                        EditKeitou(plan, f, k - 1, [](KeitouRecord& r) {
                            r.KikaishituNo.SetInt(1);
                            r.ShaftNo.SetInt(1);
                            r.Kashituki.SetInt(1);
                        });
                        ShaftCell(plan, f, {f, k}, 1);
                    }
                    for (int n = 0; n < o.Rows * o.Cols; ++n) RoomPlan(plan, f, n, {f, n % o.Systems + 1}, 1);
                }
                continue;
            }
            for (int f = 1; f <= o.Floors; ++f) {
                Keitou(plan, f, 1, 1, 1).Keitou(plan, f, 2, 2, 3);
                if (air == GridAir::UnitExchanger)
                    KeitouAir(plan, f, 0, 0, -1, true);
                else
                    KeitouAir(plan, f, 0, 0, 0, true);
                KeitouAir(plan, f, 1, 0, 0, true);
                const KeitouRef outdoor = air == GridAir::OutdoorUnit     ? KeitouRef{f, 2}
                                          : air == GridAir::RoomExchanger ? KeitouRef{0, -1}
                                                                          : KeitouRef{};
                for (int n = 0; n < o.Rows * o.Cols; ++n) RoomPlan(plan, f, n, {f, 1}, 1, outdoor);
            }
        }
        return *this;
    }

    // An office's settings: use 1 for one room, holiday pattern 1, 8 to 18 h, no wall yet.
    static void Office(KuucyouShituCommon& c)
    {
        c.ShituYoutoID.SetInt(1);
        c.ShituCount.SetInt(1);
        c.KyuujituID.SetInt(1);
        c.UntenJikan[0].SetInt(8);
        c.UntenJikan[1].SetInt(18);
        for (auto& g : c.HekiNagasa)
            for (auto& w : g) w.SetNumber(0, "0.0");
    }
    // The next room of the floor: a 25 m² office of GridProject's grid (use
    // 1, 8 to 18 h, holiday pattern 1), 5 m of outer wall on each of its
    // edges (top, right, bottom, left) `outer` marks, no partition; a roof
    // and a slab on ground as said.
    // `width` × `height` mm where the cell is not a 5 m square.
    ProjectBuilder& GridRoom(int floorId, const std::string& name, const std::array<bool, 4>& outer, bool roof,
                             bool slab, int width = kGridPitch, int height = kGridPitch)
    {
        int n = 0;
        Room(floorId, 0, 1, name, &n);
        return EditRoom(floorId, n, [&](ShituRecord& rec) {
            rec.Menseki.SetNumber(double(width) * height / 1e6, "0.0");
            rec.EdgeCount.SetInt(4);
            KuucyouShituCommon& k = rec.KuucyouShitu;
            Office(k);
            for (int q = 0; q < 4; ++q)
                if (outer[std::size_t(q)]) k.HekiNagasa[0][q].SetNumber((q % 2 ? height : width) / 1000.0, "0.0");
            k.ShikiriNagasa.SetNumber(0, "0.0");
            k.YaneFLG.SetInt(roof ? 1 : 0);
            k.PirotyFLG.SetInt(0);
            k.DomayukaFLG.SetInt(slab ? 1 : 0);
            k.ChikahekiFLG.SetInt(0);
        });
    }
    // The wall lines of the floor's grid between its cells' rooms; `room(r,
    // c)` the room number of cell (r, c) inside the grid, 0 where the cell
    // holds none. Room (r, c) runs clockwise from its top-left corner: edges
    // 0 top, 1 right, 2 bottom, 3 left; a shared line starts one room's edge
    // (side 0) and ends at the start of its neighbour's (side 1).
    ProjectBuilder& GridLines(int floorId, const GridOptions& o, const std::function<int(int, int)>& room)
    {
        std::vector<int> xs, ys;
        for (int c = 0; c <= o.Cols; ++c) xs.push_back(c * kGridPitch);
        for (int r = 0; r <= o.Rows; ++r) ys.push_back(r * kGridPitch);
        return GridLines(floorId, xs, ys, room);
    }
    // The same on a grid whose lines stand at `xs` (west to east) and `ys` (north to south), mm.
    ProjectBuilder& GridLines(int floorId, const std::vector<int>& xs, const std::vector<int>& ys,
                              const std::function<int(int, int)>& room)
    {
        const int cols = int(xs.size()) - 1, rows = int(ys.size()) - 1;
        const auto at = [&](int r, int c) { return r < 0 || c < 0 || r >= rows || c >= cols ? 0 : room(r, c); };
        for (int j = 0; j <= rows; ++j)
            for (int c = 0; c < cols; ++c)
                if (at(j, c) || at(j - 1, c))
                    GridLine(floorId, {xs[c], ys[j]}, {xs[c + 1], ys[j]}, at(j, c), 0, at(j - 1, c), 2);
        for (int i = 0; i <= cols; ++i)
            for (int r = 0; r < rows; ++r)
                if (at(r, i - 1) || at(r, i))
                    GridLine(floorId, {xs[i], ys[r]}, {xs[i], ys[r + 1]}, at(r, i - 1), 1, at(r, i), 3);
        return *this;
    }

    // A floor row of GridStoreysProject: its storeys and the cells of the
    // grid its plan holds, k = columns × row + column (0 top left); none: a
    // row whose plan is not drawn yet. The grid is 2 × 2 cells of 5 m unless
    // its lines are given (a storey set back, rooms of another size).
    struct GridStoreys {
        int From = 1, To = 1;
        std::vector<int> Cells{0, 1, 2, 3};
        // Its systems' place among those of their heat source on the piping
        // (a row the overview made by copying another stands after them: 1).
        int PipingMember = 0;
        // The grid's lines, mm: west to east, north to south.
        std::vector<int> Xs{0, kGridPitch, 2 * kGridPitch}, Ys{0, kGridPitch, 2 * kGridPitch};
    };
    // The FloorIDs of GridStoreysProject's rows in their stored order.
    using RowOrder = std::vector<int>;
    // The school of the floor-row tests in any shape of storeys (penthouses,
    // pilotis, basements, setbacks): GridProject's 2 × 2 grid of 5 m
    // classrooms in two plans, each row with its own AC unit and outdoor-air
    // unit; one floor row per entry, FloorID 1, 2, … in the order given,
    // stored in `order` (the overview's table order: a row it made by
    // copying another stands last), else top down. A row's plan
    // holds the cells given, cell k named 室(k + 1), with outer walls on the
    // edges no other cell of the row shares. Ticked as a user draws the
    // building, cell by cell: the roof where the rooms of the storey drawn
    // next above take less than half the cell; where those of the storey
    // drawn next below do, the slab under storey 1, a basement or the lowest
    // storey drawn, a pilotis under a higher storey; underground walls
    // around a storey below ground. A row
    // without rooms is no storey drawn. The overview entered whole (use, area, structure,
    // every construction with its symbol, the storey counts and extent).
    ProjectBuilder& GridStoreysProject(const std::vector<GridStoreys>& rows, const RowOrder& order = {})
    {
        GridOptions o;
        o.Floors = int(rows.size());
        o.Cols = 2;
        o.Rows = 2;
        o.Plans = 2;
        o.Air = {GridAir::OutdoorUnit, GridAir::OutdoorUnit};
        GridProject(o);
        BuildingWall(tatemono::kHekitaiYane, 1, 0.623, "R-1").BuildingWall(tatemono::kHekitaiNaiheki, 1, 2.057, "IW-1");
        BuildingWall(tatemono::kHekitaiDomayuka, 1, 2.487, "D-1").BuildingWall(tatemono::kHekitaiDojou, 1, 1.0, "S-1");
        CompleteOverview(6, "学校", 300);

        // Each row's plan laid anew with its cells.
        const auto cols = [&](std::size_t row) { return int(rows[row].Xs.size()) - 1; };
        const auto has = [&](std::size_t row, int r, int c) {
            const std::vector<int>& cells = rows[row].Cells;
            return r >= 0 && c >= 0 && r < int(rows[row].Ys.size()) - 1 && c < cols(row) &&
                   std::count(cells.begin(), cells.end(), cols(row) * r + c) > 0;
        };
        // How much of cell (r, c) of the row the cells of another row take, 0 to 1.
        const auto covered = [&](std::size_t row, int r, int c, int other) {
            if (other < 0) return 0.0;
            const GridStoreys& a = rows[row];
            const GridStoreys& b = rows[std::size_t(other)];
            double shared = 0;
            for (int k : b.Cells) {
                const int br = k / cols(std::size_t(other)), bc = k % cols(std::size_t(other));
                const double w = std::min(a.Xs[c + 1], b.Xs[bc + 1]) - std::max(a.Xs[c], b.Xs[bc]);
                const double h = std::min(a.Ys[r + 1], b.Ys[br + 1]) - std::max(a.Ys[r], b.Ys[br]);
                if (w > 0 && h > 0) shared += w * h;
            }
            return shared / (double(a.Xs[c + 1] - a.Xs[c]) * (a.Ys[r + 1] - a.Ys[r]));
        };
        // The row drawn next above (+1) or below (-1) the row: the nearest holding rooms.
        const auto next = [&](std::size_t row, int way) {
            int found = -1;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].Cells.empty() || i == row) continue;
                const bool beyond = way > 0 ? rows[i].From > rows[row].To : rows[i].To < rows[row].From;
                const bool nearer = found < 0 || (way > 0 ? rows[i].From < rows[std::size_t(found)].From
                                                          : rows[i].To > rows[std::size_t(found)].To);
                if (beyond && nearer) found = int(i);
            }
            return found;
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int f = int(i) + 1;
            for (int n = 0; n < rooms_[f]; ++n) {
                Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(f, n), ShituRecord{});
                for (int plan = 1; plan <= o.Plans; ++plan)
                    Write(PlanFile("HEIMENZ3.WK", plan), HeimenzuRecords::Shitu(f, n), KuucyouShituPlan{});
            }
            for (int k = 0; k < lines_[f]; ++k) Write("HEIMENZ2.WK$", HeimenzuRecords::Line(f, k), HeimenzuLineRecord{});
            for (int plan = 1; plan <= o.Plans; ++plan)
                for (int slot : {0, 1})
                    EditKeitou(plan, f, slot, [&](KeitouRecord& r) { r.HaikanKeitou2.SetInt(rows[i].PipingMember); });
            rooms_[f] = lines_[f] = 0;
            const int above = next(i, 1), below = next(i, -1);
            std::map<int, int> number;
            const GridStoreys& row = rows[i];
            for (int k = 0; k < cols(i) * (int(row.Ys.size()) - 1); ++k) {
                const int r = k / cols(i), c = k % cols(i);
                if (!has(i, r, c)) continue;
                number[k] = int(number.size()) + 1;
                // Covered where the storey drawn above (or below) takes half the room or more.
                const bool roof = covered(i, r, c, above) < 0.5;
                const bool open = covered(i, r, c, below) < 0.5;
                const bool ground = rows[i].From <= 1 || below < 0;
                const bool slab = open && ground;
                GridRoom(f, "室" + std::to_string(k + 1),
                         {!has(i, r - 1, c), !has(i, r, c + 1), !has(i, r + 1, c), !has(i, r, c - 1)}, roof, slab,
                         row.Xs[c + 1] - row.Xs[c], row.Ys[r + 1] - row.Ys[r]);
                EditRoom(f, number[k] - 1, [&](ShituRecord& rec) {
                    rec.KuucyouShitu.PirotyFLG.SetInt(open && !ground ? 1 : 0);
                    rec.KuucyouShitu.ChikahekiFLG.SetInt(rows[i].To < 0 && !roof ? 1 : 0);
                });
                for (int plan = 1; plan <= o.Plans; ++plan) RoomPlan(plan, f, number[k] - 1, {f, 1}, 1, {f, 2});
            }
            GridLines(f, row.Xs, row.Ys,
                      [&](int r, int c) { return number.count(cols(i) * r + c) ? number[cols(i) * r + c] : 0; });
        }
        // The rows' storeys, top down.
        std::vector<TatemonoFloorRecord> stored;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + int(i));
            r.FloorFrom.SetInt(rows[i].From);
            r.FloorTo.SetInt(rows[i].To);
            stored.push_back(r);
        }
        std::stable_sort(stored.begin(), stored.end(), [&](const TatemonoFloorRecord& a, const TatemonoFloorRecord& b) {
            if (order.empty()) return a.FloorFrom.Int() > b.FloorFrom.Int();
            return std::find(order.begin(), order.end(), a.FloorID.Int()) < std::find(order.begin(), order.end(), b.FloorID.Int());
        });
        for (std::size_t i = 0; i < stored.size(); ++i) Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + int(i), stored[i]);
        int top = 0, bottom = 0;
        for (const GridStoreys& r : rows) {
            top = std::max(top, r.To);
            bottom = std::min(bottom, r.From);
        }
        return Building(top, -bottom).StoreyExtent();
    }

    // The three-storey office of the cost chain: GridProject's three floors
    // of 4 x 5 offices of 25 m² (1,500 m² air-conditioned, every room on the
    // floor's AC unit of the main heat source, the floors' layers), all
    // months air-conditioned; plan 1 an air-cooled heat-pump chiller main
    // and, run together with it, a gas absorption chiller-heater sub (pair 3,
    // 2, 3, 2, indoors on 1F) with an open cooling tower on the roof. The
    // main takes `mainShare` % of the load from 8 to 18 h, as the main/sub
    // combination window stores it.
    ProjectBuilder& OfficeProject(int mainShare = 50)
    {
        GridOptions o;
        o.Floors = 3;
        o.Cols = 5;
        o.Rows = 4;
        GridProject(o).CeilingFloorLayers().KuucyouMonths("111111111111");
        NetugenSystemRecord main = AirCooledChiller();
        main.SubRiyouKeitai.SetInt(1);
        main.HeiyouRitu.SetInt(mainShare);
        main.HeiyouJikan[0].SetInt(8);
        main.HeiyouJikan[1].SetInt(18);
        NetugenSystem(1, SystemRecords::NetugenMain, main);
        NetugenSystemRecord sub = IndoorGasAbsorber();
        sub.SubRiyouKeitai.SetInt(1);
        sub.HeiyouRitu.SetInt(100 - mainShare);
        sub.HeiyouJikan[0].SetInt(18);
        sub.HeiyouJikan[1].SetInt(8);
        return NetugenSystem(1, SystemRecords::NetugenSub, sub);
    }

    // One source of a heat-source system: its type, energy, place (its two
    // position codes and floor) and category.
    static void SetSource(NetugenSource& s, int type, int energy, const std::array<int, 3>& place,
                          const std::string& code)
    {
        s.NetugenSystemID.SetInt(type);
        s.NetugenEnergyID.SetInt(energy);
        s.Secchi.SecchiIchiID1.SetInt(place[0]);
        s.Secchi.SecchiIchiID2.SetInt(place[1]);
        s.Secchi.SecchiFloorID.SetInt(place[2]);
        s.BunruiCode.SetText(code);
    }

    // A standalone heat-source system of air-cooled heat-pump chillers
    // "000100" (pair 1, 1, 1, 1) outdoors on the roof, type 1, one-pump,
    // without storage.
    static NetugenSystemRecord AirCooledChiller()
    {
        NetugenSystemRecord r;
        for (NetugenSource& s : r.Source) SetSource(s, 1, 1, {1, 1, 0}, "000100");
        r.NetugenSystemKubunID.SetInt(1);
        for (auto* f : {&r.ChikunetusouTypeID, &r.MizuNetukoukanki, &r.ReikyakutouType, &r.PumpHoushiki,
                        &r.PumpSeigyo, &r.SubRiyouKeitai, &r.ChikunetuReiDanKubun})
            f->SetInt(0);
        r.ReikyakuSecchi.SecchiIchiID1.SetInt(0);
        r.ReikyakuSecchi.SecchiIchiID2.SetInt(0);
        r.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        r.HeiyouRitu.SetInt(0);
        for (auto& h : r.HeiyouJikan) h.SetInt(0);
        return r;
    }

    // AirCooledChiller with a water chiller "000200" for cooling and the gas
    // steam boiler "005100" (type 4, energy 2) for heating.
    static NetugenSystemRecord WaterChillerWithGasBoiler()
    {
        NetugenSystemRecord r = AirCooledChiller();
        r.Source[0].NetugenSystemID.SetInt(2);
        r.Source[0].BunruiCode.SetText("000200");
        r.Source[1].NetugenSystemID.SetInt(4);
        r.Source[1].NetugenEnergyID.SetInt(2);
        r.Source[1].BunruiCode.SetText("005100");
        return r;
    }

    // A water chiller "000200" alone (pair 2, 1, 0, 0) indoors on 1F with an
    // open cooling tower on the roof: nothing heats.
    static NetugenSystemRecord IndoorWaterChillerAlone()
    {
        NetugenSystemRecord r = IndoorGasAbsorber();
        SetSource(r.Source[0], 2, 1, {2, 1, 1}, "000200");
        SetSource(r.Source[1], 0, 0, {0, 0, 0}, "");
        return r;
    }

    // The scheme of a plan's air side: air handlers `unit` indoors on 1F with
    // a single duct, distributed units `bunsanki`, outdoor-air units
    // `outdoor` in 1F's machine room; no humidifier (an empty code: none).
    static KuucyouSystemRecord AirSideScheme(const std::string& unit, const std::string& bunsanki,
                                             const std::string& outdoor)
    {
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText(unit);
        ac.KuucyoukiSecchi.SecchiIchiID1.SetInt(unit.empty() ? 0 : 2);
        ac.KuucyoukiSecchi.SecchiIchiID2.SetInt(unit.empty() ? 0 : 2);
        ac.KuucyoukiSecchi.SecchiFloorID.SetInt(0);
        ac.DuctHoushiki.SetInt(unit.empty() ? 0 : 1);
        ac.VavSeigyo.SetInt(0);
        ac.BunsankiCode.SetText(bunsanki);
        ac.BunsankiToritukeKeishiki.SetInt(1);
        ac.GaicyoukiCode.SetText(outdoor);
        ac.GaicyoukiSecchi.SecchiIchiID1.SetInt(outdoor.empty() ? 0 : 2);
        ac.GaicyoukiSecchi.SecchiIchiID2.SetInt(outdoor.empty() ? 0 : 1);
        ac.GaicyoukiSecchi.SecchiFloorID.SetInt(outdoor.empty() ? 0 : 1);
        ac.KashitukiHoushiki.SetInt(0);
        ac.KashitukiNetugen.SetInt(0);
        return ac;
    }

    // A gas absorption chiller-heater "000000" (pair 3, 2, 3, 2) indoors on
    // 1F with an open cooling tower on the roof; otherwise AirCooledChiller.
    static NetugenSystemRecord IndoorGasAbsorber()
    {
        NetugenSystemRecord absorption = AirCooledChiller();
        for (NetugenSource& s : absorption.Source) SetSource(s, 3, 2, {2, 1, 1}, "000000");
        return OpenTowerOnTheRoof(absorption);
    }
    // The source's open cooling tower, on the roof.
    static NetugenSystemRecord OpenTowerOnTheRoof(NetugenSystemRecord r)
    {
        r.ReikyakutouType.SetInt(1);
        r.ReikyakuSecchi.SecchiIchiID1.SetInt(1);
        r.ReikyakuSecchi.SecchiIchiID2.SetInt(1);
        r.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        return r;
    }

    // The standard small project (see the top of this file).
    ProjectBuilder& SmallProject()
    {
        Header().Building(5, 1).Floor(4, -1, -1).Floor(1, 1, 1).Floor(2, 2, 2).Floor(3, 3, 5);

        NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());

        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("0200");
        ac.KuucyoukiSecchi.SecchiIchiID1.SetInt(2);
        ac.KuucyoukiSecchi.SecchiIchiID2.SetInt(2);
        ac.KuucyoukiSecchi.SecchiFloorID.SetInt(0);
        ac.DuctHoushiki.SetInt(1);
        ac.VavSeigyo.SetInt(0);
        ac.BunsankiCode.SetText("0202");
        ac.BunsankiToritukeKeishiki.SetInt(1);
        ac.GaicyoukiCode.SetText("0201");  // the outdoor-air unit (1,3) the offices take their air from
        KuucyouSystem(1, 1, ac);

        int sequence = 1;
        for (int group : {4, 1, 2, 3}) Keitou(1, group, 1, 1, 1, 1, sequence++);
        sequence = 1;
        for (int group : {4, 1, 2, 3}) Keitou(1, group, 2, 1, 2, 1, sequence++);
        Keitou(1, 1, 3, 1, 3, 2, 1);

        // 1F: two offices on systems (1,1) and (1,2), both with outdoor air
        // from (1,3); a machine room and a shaft. 2F: an office on (1,1).
        // B1F: a store on (4,1). Shafts on 1F and 2F carry (1,1) and (1,2).
        Room(1, 0, 0, "事務室A").Room(1, 0, 0, "事務室B").Room(1, 1, 1, "機械室").Room(1, 2, 1, "PS");
        Room(2, 0, 0, "事務室C").Room(4, 0, 0, "倉庫");
        RoomPlan(1, 1, 0, {1, 1}, 1, {1, 3});
        RoomPlan(1, 1, 1, {1, 2}, 2, {1, 3});
        RoomPlan(1, 2, 0, {1, 1}, 1);
        RoomPlan(1, 4, 0, {4, 1}, 1);
        for (int floor : {1, 2}) ShaftCell(1, floor, {1, 1}, 1).ShaftCell(1, floor, {1, 2}, 1);
        return *this;
    }

    // The hand-worked one-room project (the heat-load tests' reference): the
    // sample master's region 3 (Tokyo), plans facing north (HouiID 1); one
    // floor row, FloorID 1, storey 1, height 3.5 m, ceiling 2.6 m, outer wall
    // W-2 (K 0.827), glass G-1 (K 5.9, SC 0.95, clear) at 40 % on the south;
    // roof R-1, partition IW-1, slab D-1 and soil S-1 with the sample's
    // layers, no ceiling or pilotis construction; room use 1 (事務室) in
    // SHITUYOU.WK$; one 10 m x 10 m office, 8 to 18 h, exterior walls 10 m
    // south and west, 10 m of partition, roof and slab on grade; plan 1 with
    // an air-cooled heat-pump chiller as main heat source and the room on AC
    // unit (1, 1), kind 1, without outdoor-air system.
    ProjectBuilder& OneRoomProject()
    {
        Header().Building(1, 0).Site(3, 1).Floor(1, 1, 1).FloorWalls(0, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0});
        BuildingWalls();
        OuterWallLayers(1).BuildingLayers();
        ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1);

        Room(1, 0, 1, "事務室");
        OfficeRoom(1, 0, {10, 10, 10}, {true, true, false});
        Outline(1, 0, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
        OneRoomPlan1();
        Keitou(1, 1, 1, 1, 1, 1, 1);
        RoomPlan(1, 1, 0, {1, 1}, 1);
        return *this;
    }
    // Room `ordinal` of the floor as OneRoomProject's office: use 1 for one
    // room, holiday pattern 1, 8-18 h; metres of outer wall south and west
    // and of partition; roof, slab-on-ground and underground-wall ticks.
    ProjectBuilder& OfficeRoom(int floorId, int ordinal, const std::array<double, 3>& walls,
                               const std::array<bool, 3>& ticks)
    {
        return EditRoom(floorId, ordinal, [&](ShituRecord& r) {
            KuucyouShituCommon& c = r.KuucyouShitu;
            Office(c);
            c.HekiNagasa[0][2].SetNumber(walls[0], "0.0");
            c.HekiNagasa[0][3].SetNumber(walls[1], "0.0");
            c.ShikiriNagasa.SetNumber(walls[2], "0.0");
            c.YaneFLG.SetInt(ticks[0] ? 1 : 0);
            c.PirotyFLG.SetInt(0);
            c.DomayukaFLG.SetInt(ticks[1] ? 1 : 0);
            c.ChikahekiFLG.SetInt(ticks[2] ? 1 : 0);
        });
    }
    // OneRoomProject's plan 1: an air-cooled heat-pump chiller "000100"
    // main, the air side of air handlers "0200" and fan-coil units "0202".
    ProjectBuilder& OneRoomPlan1()
    {
        NetugenSystemRecord main;
        for (NetugenSource& src : main.Source) {
            src.NetugenSystemID.SetInt(1);
            src.NetugenEnergyID.SetInt(1);
            src.BunruiCode.SetText("000100");
        }
        main.NetugenSystemKubunID.SetInt(1);
        NetugenSystem(1, SystemRecords::NetugenMain, main);
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("0200");
        ac.BunsankiCode.SetText("0202");
        return KuucyouSystem(1, 1, ac);
    }

    // The hand-worked initial-cost project (the initial-cost tests' own; the
    // running-cost tests have theirs): 3 storeys on two floor rows, 1F
    // (FloorID 1) and 2～3F (FloorID 2, two storeys), 4.0 m high, 1200 m² in
    // all, region 3; room use 1 an office (25 m³/h per person at 0.15 per m²).
    // On each floor row, in slot order: 機械室 (machine room 1, 6 × 5 m), PS
    // (shaft 1, 2 × 2 m), 事務室A (office, 20 × 10 m) on the air handler of
    // system ID 1 and 事務室B (office, 20 × 10 m) on the fan-coil units of
    // system ID 2; ShituNo = slot + 1. Plan 1's main system: an air-cooled
    // heat-pump chiller "000100" (source pair 1, 1, 1, 1) outdoors on the
    // roof, one-pump, the air handlers "020000" indoors on each floor with a
    // single duct and electrode humidifiers, the fan-coil units "020200";
    // systems 1 and 2 of each floor in machine room 1 and shaft 1, both on
    // piping code 1. Loads: the main system 200 kW cooling and 150 kW heating
    // from 8 to 17 h; each air handler 60/40 kW, each fan-coil system 30/20 kW;
    // each office 20 kW cooling and 15 kW heating. Capacity results: the
    // chiller model 5 × 1 (and its zero copy row); air handler model 4 × 1 on
    // 1F and model 5 × 1 on 2～3F; 8 fan-coil units of model 3 in each 事務室B.
    ProjectBuilder& InitialCostProject()
    {
        Header("1111100").Building(3, 0).Site(3, 1).Floor(1, 1, 1).Floor(2, 2, 3);
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.NobeMenseki.SetInt(1200);
        g.MinFloor.SetInt(1);
        g.MaxFloor.SetInt(3);
        Write("TATEMONO.WK$", 1, g);
        ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1);

        struct Layout {
            int type, typeId;
            const char* name;
            double area;
            std::vector<std::pair<int, int>> corners;
        };
        const Layout rooms[] = {
            {1, 1, "機械室", 30, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}},
            {2, 1, "PS", 4, {{6000, 0}, {8000, 0}, {8000, 2000}, {6000, 2000}}},
            {0, 1, "事務室A", 200, {{0, 10000}, {20000, 10000}, {20000, 20000}, {0, 20000}}},
            {0, 2, "事務室B", 200, {{20000, 10000}, {40000, 10000}, {40000, 20000}, {20000, 20000}}},
        };
        for (int f : {1, 2}) {
            for (const Layout& l : rooms) {
                int n = 0;
                Room(f, l.type, l.typeId, l.name, &n);
                EditRoom(f, n, [&](ShituRecord& r) { r.Menseki.SetNumber(l.area, "0.0"); });
                Outline(f, n, l.corners);
                if (l.type == 0) RoomCommon(f, n, 1, 1, 8, 18);
            }
            RoomPlan(1, f, 2, {f, 1}, 1);
            RoomPlan(1, f, 3, {f, 2}, 1);
            Keitou(1, f, 1, 1, 1, 1, 1).Keitou(1, f, 2, 1, 2, 1, 2);
            for (int slot : {0, 1})
                EditKeitou(1, f, slot, [&](KeitouRecord& r) {
                    r.KikaishituNo.SetInt(1);
                    r.ShaftNo.SetInt(1);
                    r.Kashituki.SetInt(slot == 0 ? 1 : 0);
                });
            ShaftCell(1, f, {f, 1}, 1).ShaftCell(1, f, {f, 2}, 1);
        }

        NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("020000");
        ac.KuucyoukiSecchi.SecchiIchiID1.SetInt(2);
        ac.KuucyoukiSecchi.SecchiIchiID2.SetInt(2);
        ac.KuucyoukiSecchi.SecchiFloorID.SetInt(0);
        ac.DuctHoushiki.SetInt(1);
        ac.VavSeigyo.SetInt(0);
        ac.BunsankiCode.SetText("020200");
        ac.BunsankiToritukeKeishiki.SetInt(1);
        ac.KashitukiHoushiki.SetInt(1);
        ac.KashitukiNetugen.SetInt(0);
        KuucyouSystem(1, 1, ac);

        Totals(1, LoadResultRecords::NetugenMain, Flat(200000, 8, 17), Flat(150000, 8, 17));
        for (int f : {1, 2}) {
            Totals(1, LoadResultRecords::Maxfuka2Keitou(f, 1), Flat(60000, 8, 17), Flat(40000, 8, 17));
            Totals(1, LoadResultRecords::Maxfuka2Keitou(f, 2), Flat(30000, 8, 17), Flat(20000, 8, 17));
            for (int shituNo : {3, 4}) RoomLoads(f, shituNo, {{{16000, 20000, 3000, 4000}, {12000, 15000, 2000, 3000}}});
        }
        NetuyouStorage(1, 0, 0, 0, 0);
        NetuyouRows(1, {{.code = "000100", .kubun = 3, .kikaku = " 5", .suuryou = "    1", .cool = 200000, .heat = 150000},
                        {.code = "000100", .kubun = 3, .kikaku = " 0", .suuryou = "    0", .cool = 200000, .heat = 150000}});
        KuuyouRows(1, {{.code = "020000", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 4", .cool = 60000, .heat = 40000},
                       {.code = "020000", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 5", .cool = 60000, .heat = 40000},
                       {.code = "020200", .kubun = 3, .floorId = 1, .shituNo = 4, .kikaku = " 3", .suuryou = "    8",
                        .cool = 20000, .heat = 15000},
                       {.code = "020200", .kubun = 3, .floorId = 2, .shituNo = 4, .kikaku = " 3", .suuryou = "    8",
                        .cool = 20000, .heat = 15000}});
        return *this;
    }

    // The five-storey office (the storey-count, capacity and distributed-unit
    // piping tests' own): region 3 (Tokyo), plans facing north, building use
    // 1 (事務所), 30 × 20 m, 3000 m² in all, storeys 4.0 m high with 2.7 m
    // ceilings, outer wall W-2, glass G-1 at 30/20/40/20 % (N/E/S/W), the
    // sample's roof, partition, slab and soil layers. Floor rows in record
    // order 1F (FloorID 1), 2～4F (2, three storeys) and 5F (3). Every row
    // has, in slot order (ShituNo = slot + 1; x east, y south, mm):
    //   事務室 (office, use 1, 8-18 h) 0-20000 × 0-20000, 400 m²: outer walls
    //     20 m north, south and west, 20 m of partition;
    //   会議室 (meeting room, use 2: 0.5 persons/m²) 20000-30000 × 0-10000,
    //     100 m²: outer walls 10 m north and east, 20 m of partition;
    //   機械室 (machine room 1) 20000-30000 × 10000-18000, 80 m²;
    //   PS (shaft 1) 20000-30000 × 18000-20000, 20 m².
    // 1F's rooms lie on the ground slab, 5F's under the roof.
    // Plan 1, air-cooled heat-pump chiller "000100" outdoors on the roof; the
    // scheme: air handlers "020000" indoors, fan-coil units "020200" (type
    // 1), outdoor-air units "020100". Systems: the roof's 屋上外調機 (0, 1),
    // kind 3, through shaft 1; 1F's 空調機 (1, 1), kind 1 in machine room 1,
    // and FCU (1, 2), kind 2; 5F's (3, 1) and (3, 2) likewise; 2～4F has no
    // system of its own, as after a floor copy of 1F: its office is on (1, 1),
    // its meeting room on (1, 2). Offices on the air handler of their row
    // group, meeting rooms on the fan-coil units, every room's outdoor air
    // on (0, 1).
    // Plan 2, a gas absorption chiller-heater "000000" in 1F's machine room 1
    // with an open cooling tower on the roof; the air side as plan 1 but
    // every row with its own air handler (g, 1) and fan-coil system (g, 2)
    // and no outdoor-air unit: every room on a system of its own row.
    // Plan 3, multi-split outdoor units "001100" on the roof (a heat source
    // sized per system); indoor units "020500" (ceiling cassette, type 1)
    // and outdoor-air units "020100". Each row's マルチ (g, 1), kind 2,
    // through shaft 1; outdoor-air units 外調機 (1, 2), kind 3 in 1F's
    // machine room 1, for the rooms of 1F and 2～4F, and (3, 2) for 5F's.
    // All systems on the main heat source, piping code 1; HEIMENZ4 leads
    // every system serving a floor through that floor's shaft 1.
    // `ids`: the FloorIDs of the rows 1F, 2～4F and 5F, stored bottom up;
    // or, `asEntered`, top down as the building overview stores them.
    ProjectBuilder& FiveStoreyOfficeProject(const std::array<int, 3>& ids = {1, 2, 3}, bool asEntered = false)
    {
        // Row 1 (1F), 2 (2～4F) or 3 (5F) by its FloorID; 0, the roof, is none.
        const auto id = [ids](int row) { return row == 0 ? 0 : ids[std::size_t(row - 1)]; };
        Header("1110000").Building(5, 0).Site(3, 1).BuildingUse(1, "事務所");
        if (asEntered)
            Floor(id(3), 5, 5).Floor(id(2), 2, 4).Floor(id(1), 1, 1);
        else
            Floor(id(1), 1, 1).Floor(id(2), 2, 4).Floor(id(3), 5, 5);
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.NobeMenseki.SetInt(3000);
        g.MinFloor.SetInt(1);
        g.MaxFloor.SetInt(5);
        Write("TATEMONO.WK$", 1, g);
        for (int row = 0; row < 3; ++row) FloorWalls(row, 4.0, 2.7, 0.827, 5.9, 0.95, 1, {30, 20, 40, 20});
        BuildingWalls();
        for (int f : {1, 2, 3}) OuterWallLayers(id(f));
        BuildingLayers();
        NamedShituYouto(1, 1, "事務室");
        NamedShituYouto(2, 2, "会議室");
        EditShituYouto(2, [](ShituYoutoRecord& r) { r.JininMitudo.SetNumber(0.5, "0.00"); });

        struct Layout {
            int type, typeId;
            const char* name;
            double area;
            std::vector<std::pair<int, int>> corners;
            std::array<double, 4> walls;  // outer walls N, E, S, W (m)
            double partition;
        };
        const Layout rooms[] = {
            {0, 1, "事務室", 400, {{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}}, {20, 0, 20, 20}, 20},
            {0, 2, "会議室", 100, {{20000, 0}, {30000, 0}, {30000, 10000}, {20000, 10000}}, {10, 10, 0, 0}, 20},
            {1, 1, "機械室", 80, {{20000, 10000}, {30000, 10000}, {30000, 18000}, {20000, 18000}}, {}, 0},
            {2, 1, "PS", 20, {{20000, 18000}, {30000, 18000}, {30000, 20000}, {20000, 20000}}, {}, 0},
        };
        for (int f : {1, 2, 3}) {
            for (const Layout& l : rooms) {
                int n = 0;
                Room(id(f), l.type, l.typeId, l.name, &n);
                EditRoom(id(f), n, [&](ShituRecord& r) { r.Menseki.SetNumber(l.area, "0.0"); });
                Outline(id(f), n, l.corners);
                if (l.type != 0) continue;
                RoomCommon(id(f), n, l.typeId, 1, 8, 18);
                EditRoom(id(f), n, [&](ShituRecord& r) {
                    KuucyouShituCommon& c = r.KuucyouShitu;
                    for (auto& side : c.HekiNagasa)
                        for (auto& w : side) w.SetNumber(0, "0.0");
                    for (int o = 0; o < 4; ++o) c.HekiNagasa[0][o].SetNumber(l.walls[std::size_t(o)], "0.0");
                    c.ShikiriNagasa.SetNumber(l.partition, "0.0");
                    c.YaneFLG.SetInt(f == 3 ? 1 : 0);
                    c.PirotyFLG.SetInt(0);
                    c.DomayukaFLG.SetInt(f == 1 ? 1 : 0);
                    c.ChikahekiFLG.SetInt(0);
                });
            }
        }

        auto name = [&](int plan, int group, int slot, const std::string& text) {
            EditKeitou(plan, id(group), slot, [&](KeitouRecord& r) { r.KeitouName.SetText(text); });
        };
        auto place = [&](int plan, int group, int slot, int machineRoom) {
            EditKeitou(plan, id(group), slot, [&](KeitouRecord& r) {
                r.KikaishituNo.SetInt(machineRoom);
                r.ShaftNo.SetInt(1);
            });
        };
        const auto airSide = AirSideScheme;

        // Plan 1: the rows 1F and 5F have their systems, 2～4F uses 1F's.
        NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());
        KuucyouSystem(1, 1, airSide("020000", "020200", "020100"));
        Keitou(1, 0, 1, 1, 3, 1, 1);
        name(1, 0, 0, "屋上外調機");
        place(1, 0, 0, 0);
        for (int group : {1, 3}) {
            const std::string label = group == 1 ? "基準階" : "5F";
            Keitou(1, id(group), 1, 1, 1, 1, group == 1 ? 2 : 4).Keitou(1, id(group), 2, 1, 2, 1, group == 1 ? 3 : 5);
            name(1, group, 0, "空調機 " + label);
            name(1, group, 1, "FCU " + label);
            place(1, group, 0, 1);
            place(1, group, 1, 0);
        }
        for (int f : {1, 2, 3}) {
            const int group = f == 3 ? 3 : 1;
            RoomPlan(1, id(f), 0, {id(group), 1}, 1, {0, 1});
            RoomPlan(1, id(f), 1, {id(group), 2}, 1, {0, 1});
            ShaftCell(1, id(f), {id(group), 1}, 1).ShaftCell(1, id(f), {id(group), 2}, 1).ShaftCell(1, id(f), {0, 1}, 1);
        }

        // Plan 2: every row its own systems.
        NetugenSystem(2, SystemRecords::NetugenMain, IndoorGasAbsorber());
        KuucyouSystem(2, 1, airSide("020000", "020200", ""));
        MachineRoomCell(2, id(1), 0, 0, 1).MachineRoomCell(2, id(1), 0, 1, 1);
        for (int f : {1, 2, 3}) {
            const std::string label = f == 1 ? "1F" : f == 2 ? "2～4F" : "5F";
            Keitou(2, id(f), 1, 1, 1, 1, 2 * f - 1).Keitou(2, id(f), 2, 1, 2, 1, 2 * f);
            name(2, f, 0, "空調機 " + label);
            name(2, f, 1, "FCU " + label);
            place(2, f, 0, 1);
            place(2, f, 1, 0);
            RoomPlan(2, id(f), 0, {id(f), 1}, 1);
            RoomPlan(2, id(f), 1, {id(f), 2}, 1);
            ShaftCell(2, id(f), {id(f), 1}, 1).ShaftCell(2, id(f), {id(f), 2}, 1);
        }

        // Plan 3: multi-split units on every row, outdoor-air units on 1F and 5F.
        NetugenSystemRecord multi = AirCooledChiller();
        for (NetugenSource& s : multi.Source) {
            s.NetugenSystemID.SetInt(6);
            s.NetugenEnergyID.SetInt(1);
            s.BunruiCode.SetText("001100");
        }
        multi.NetugenSystemKubunID.SetInt(3);
        NetugenSystem(3, SystemRecords::NetugenMain, multi);
        KuucyouSystem(3, 1, airSide("", "020500", "020100"));
        for (int f : {1, 2, 3}) {
            const std::string label = f == 1 ? "1F" : f == 2 ? "2～4F" : "5F";
            Keitou(3, id(f), 1, 1, 2, 1, 2 * f - 1);
            name(3, f, 0, "マルチ " + label);
            place(3, f, 0, 0);
            if (f != 2) {
                Keitou(3, id(f), 2, 1, 3, 1, 2 * f);
                name(3, f, 1, "外調機 " + label);
                place(3, f, 1, 1);
            }
            const int outdoor = f == 3 ? 3 : 1;
            RoomPlan(3, id(f), 0, {id(f), 1}, 1, {id(outdoor), 2});
            RoomPlan(3, id(f), 1, {id(f), 1}, 1, {id(outdoor), 2});
            ShaftCell(3, id(f), {id(f), 1}, 1).ShaftCell(3, id(f), {id(outdoor), 2}, 1);
        }
        return *this;
    }

    // FiveStoreyOfficeProject with plan 2's gas absorber replaced by a water
    // chiller alone (IndoorWaterChillerAlone) in the same machine room.
    ProjectBuilder& FiveStoreyOfficeChillerAlonePlan2()
    {
        NetugenSystem(2, SystemRecords::NetugenMain, IndoorWaterChillerAlone());
        return MachineRoomCell(2, 1, 0, 1, 0);
    }

    // Every air-conditioned room of floor row `floorId` on holiday pattern
    // `kyuujituId`, as the room settings set it.
    ProjectBuilder& RowKyuujitu(int floorId, int kyuujituId)
    {
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            const ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, slot));
            if (r.ShituNo.IsBlank() || r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() != 0) continue;
            EditRoom(floorId, slot, [&](ShituRecord& x) { x.KuucyouShitu.KyuujituID.SetInt(kyuujituId); });
        }
        return *this;
    }
    // The floor ID of the row of storeys `from` to `to`; 0 where none is.
    static int RowOfStoreys(int from, int to)
    {
        for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
            const TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + i);
            if (r.FloorFrom.IsBlank() || r.FloorFrom.Int() == 0) break;
            if (r.FloorFrom.Int() == from && r.FloorTo.Int() == to) return r.FloorID.Int();
        }
        return 0;
    }
    // FiveStoreyOfficeProject with its rows' rooms on holiday patterns of
    // their own: 1F, 2～4F and 5F on `patterns` (the sample's 3 年中無休, 2
    // 日祝日休, 1 土日祝日休 by default), each plant carrying all three.
    ProjectBuilder& FiveStoreyOfficeOwnDays(const std::array<int, 3>& patterns = {3, 2, 1})
    {
        for (int row = 1; row <= 3; ++row) RowKyuujitu(row, patterns[std::size_t(row - 1)]);
        return *this;
    }

    // FiveStoreyOfficeProject's plan 1 as if entered row by row: 2～4F gets
    // an air handler (2, 1) in its machine room 1 and a fan-coil system
    // (2, 2) of its own, like 1F's, and its office and meeting room move onto
    // them (outdoor air still on the roof unit); 1F's systems no longer pass
    // through its shaft.
    ProjectBuilder& FiveStoreyOfficeOwnRowPlan1()
    {
        Keitou(1, 2, 1, 1, 1, 1, 6).Keitou(1, 2, 2, 1, 2, 1, 7);
        EditKeitou(1, 2, 0, [](KeitouRecord& r) {
            r.KeitouName.SetText("空調機 2～4F");
            r.KikaishituNo.SetInt(1);
            r.ShaftNo.SetInt(1);
        });
        EditKeitou(1, 2, 1, [](KeitouRecord& r) {
            r.KeitouName.SetText("FCU 2～4F");
            r.ShaftNo.SetInt(1);
        });
        RoomPlan(1, 2, 0, {2, 1}, 1, {0, 1});
        RoomPlan(1, 2, 1, {2, 2}, 1, {0, 1});
        ShaftCell(1, 2, {1, 1}, 0).ShaftCell(1, 2, {1, 2}, 0);
        ShaftCell(1, 2, {2, 1}, 1).ShaftCell(1, 2, {2, 2}, 1);
        return *this;
    }

    // A floor row of StoreyRowsProject: its storeys and its office's ticks.
    struct StoreyRow {
        int from, to;
        bool roof = false, slab = false, underground = false;
        bool pilotis = false;  // a floor over outdoor air
    };
    // A small office building of the floor rows given, bottom up (FloorID
    // 1, 2, … in that order), for the storey counts of the totals: region 3,
    // every row 4.0 m high with 2.7 m ceilings, outer wall W-2 and glass G-1 at
    // 0/0/30/20 % (N/E/S/W), the sample's roof, partition, slab and soil,
    // the floor slab between storeys of CeilingFloorLayers. Each
    // row holds one office 事務室 (use 1 as OneRoomProject's, 8-18 h, holiday
    // pattern 1), 20 × 10 m: 20 m of outer wall south, 10 m west, 30 m of
    // partition, ticked for roof, slab on ground and underground walls as its
    // row says; a row with pilotis gets the pilotis ceiling P-1 (K 0.9,
    // 150 mm concrete under 25 mm of insulation). Plan 1: an air-cooled
    // heat-pump chiller "000100" main; each row its own air handler (row, 1)
    // serving its office.
    ProjectBuilder& StoreyRowsProject(const std::vector<StoreyRow>& rows)
    {
        int above = 0, below = 0;
        for (const StoreyRow& r : rows)
            for (int f = r.from; f <= r.to; ++f) (f < 0 ? below : above) += 1;
        Header("1100000").Building(above, below).Site(3, 1);
        for (std::size_t i = 0; i < rows.size(); ++i) Floor(int(i) + 1, rows[i].from, rows[i].to);
        for (std::size_t i = 0; i < rows.size(); ++i) FloorWalls(int(i), 4.0, 2.7, 0.827, 5.9, 0.95, 1, {0, 0, 30, 20});
        BuildingWalls();
        for (std::size_t i = 0; i < rows.size(); ++i) OuterWallLayers(int(i) + 1);
        BuildingLayers().CeilingFloorLayers();
        if (std::any_of(rows.begin(), rows.end(), [](const StoreyRow& r) { return r.pilotis; })) {
            BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
            Layer(0, 7, 25, 0.028, 45, 0.893);
        }
        ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1);

        OneRoomPlan1();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int id = int(i) + 1;
            Room(id, 0, 1, "事務室");
            EditRoom(id, 0, [](ShituRecord& r) { r.Menseki.SetNumber(200, "0.0"); });
            OfficeRoom(id, 0, {20, 10, 30}, {rows[i].roof, rows[i].slab, rows[i].underground});
            if (rows[i].pilotis) EditRoom(id, 0, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(1); });
            Outline(id, 0, {{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}});
            Keitou(1, id, 1, 1, 1, 1, id);
            RoomPlan(1, id, 0, {id, 1}, 1);
        }
        return *this;
    }

    // StoreyRowsProject's plan 1 with an outdoor-air unit 屋上外調機 (0, 1),
    // kind 3 on the roof, treating the outdoor air of the office of each of
    // the `rows` rows; the scheme's outdoor-air units "020100".
    ProjectBuilder& StoreyRowsRoofOutdoorAir(int rows)
    {
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>(PlanFile("SYSTEM.WK", 1), 3);
        ac.GaicyoukiCode.SetText("020100");
        KuucyouSystem(1, 1, ac);
        Keitou(1, 0, 1, 1, 3, 1, rows + 1);
        EditKeitou(1, 0, 0, [](KeitouRecord& r) { r.KeitouName.SetText("屋上外調機"); });
        for (int id = 1; id <= rows; ++id) RoomPlan(1, id, 0, {id, 1}, 1, {0, 1});
        return *this;
    }

    // The lowest and highest storey of the stored floor rows, as the
    // overview's save stores them (the estimate's risers run between them).
    ProjectBuilder& StoreyExtent()
    {
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        int lowest = 99, highest = -9;
        for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
            const auto r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + i);
            if (r.FloorID.Int() == 0) break;
            lowest = std::min({lowest, r.FloorFrom.Int(), r.FloorTo.Int()});
            highest = std::max({highest, r.FloorFrom.Int(), r.FloorTo.Int()});
        }
        g.MinFloor.SetInt(lowest);
        g.MaxFloor.SetInt(highest);
        Write("TATEMONO.WK$", 1, g);
        return *this;
    }

    // StoreyRowsProject's plan 1 with its water side laid out, for the pipes
    // and pumps: on each of the `rows` rows, beside the office, a machine
    // room 機械室 (machine room 1, ShituNo 2, 20000-26000 × 0-5000) and a
    // shaft PS (shaft 1, ShituNo 3, 26000-28000 × 8000-10000), 10.5 m apart
    // centre to centre; each row's air handler stands in its machine room
    // and reaches the shaft; the building's lowest and highest storey are
    // stored as the overview stores them; the main heat source is a gas
    // absorption chiller-heater (IndoorGasAbsorber) in the machine room of
    // floor row `plantFloorId`, with the open tower on the roof.
    ProjectBuilder& StoreyRowsPlantRooms(int rows, int plantFloorId = 1)
    {
        StoreyExtent();
        NetugenSystemRecord plant = IndoorGasAbsorber();
        for (NetugenSource& s : plant.Source) s.Secchi.SecchiFloorID.SetInt(plantFloorId);
        NetugenSystem(1, SystemRecords::NetugenMain, plant);
        for (int id = 1; id <= rows; ++id) {
            int n = 0;
            Room(id, 1, 1, "機械室", &n);
            Outline(id, n, {{20000, 0}, {26000, 0}, {26000, 5000}, {20000, 5000}});
            EditRoom(id, n, [](ShituRecord& r) { r.Menseki.SetNumber(30, "0.0"); });
            Room(id, 2, 1, "PS", &n);
            Outline(id, n, {{26000, 8000}, {28000, 8000}, {28000, 10000}, {26000, 10000}});
            EditRoom(id, n, [](ShituRecord& r) { r.Menseki.SetNumber(4, "0.0"); });
            EditKeitou(1, id, 0, [](KeitouRecord& r) {
                r.KikaishituNo.SetInt(1);
                r.ShaftNo.SetInt(1);
            });
            ShaftCell(1, id, {id, 1}, 1);
        }
        return MachineRoomCell(1, plantFloorId, 0, 0, 2).MachineRoomCell(1, plantFloorId, 0, 1, 2);
    }

    // StoreyRowsPlantRooms with every row's office on fan-coil units (type
    // 1) of a system FCU (1, 2) of the first row, reached on every row
    // through its shaft; the rows' air handlers serve nothing.
    ProjectBuilder& StoreyRowsOnFirstRowUnits(int rows)
    {
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>(PlanFile("SYSTEM.WK", 1), 3);
        ac.BunsankiCode.SetText("020200");
        ac.BunsankiToritukeKeishiki.SetInt(1);
        KuucyouSystem(1, 1, ac);
        Keitou(1, 1, 2, 1, 2, 1, rows + 1);
        EditKeitou(1, 1, 1, [](KeitouRecord& r) {
            r.KeitouName.SetText("FCU");
            r.ShaftNo.SetInt(1);
        });
        for (int id = 1; id <= rows; ++id) RoomPlan(1, id, 0, {1, 2}, 1).ShaftCell(1, id, {1, 2}, 1);
        return *this;
    }

    // StoreyRowsPlantRooms with every row's office on the first row's air
    // handler (1, 1), reached on every row through its shaft; the other
    // rows' air handlers serve nothing.
    ProjectBuilder& StoreyRowsOnFirstRowAirHandler(int rows)
    {
        for (int id = 1; id <= rows; ++id) RoomPlan(1, id, 0, {1, 1}, 1).ShaftCell(1, id, {1, 1}, 1);
        return *this;
    }

    // StoreyRowsProject with a round-the-clock 電算室 beside each row's
    // office, 10 × 10 m east of it with no outer wall, roof or slab (use 2:
    // 24 ℃ 50 % and 22 ℃ 50 %, 0.05 persons/m², 25 W/m² of light and
    // 300 W/m² of equipment, 0 to 24 h every day of the year), on the row's
    // air handler (row, 1). Plan 1's heat source: multi-split outdoor units
    // "001100", each row's system on outdoor units of its own, listed as the
    // estimate lists them (RCCBLIST: two of the 85 kW model on each
    // (row, 1)), electricity on the first contract.
    ProjectBuilder& StoreyRowsRoundTheClock(int rows)
    {
        ShituYouto(2, 2, 24, 50, 22, 50, 0.05, 3, 25, 300, 25, 3);
        NameAndHours(2, "電算室", 0, 24);
        std::vector<RccbRow> units;
        for (int id = 1; id <= rows; ++id) {
            int n = 0;
            Room(id, 0, 2, "電算室", &n);
            EditRoom(id, n, [](ShituRecord& r) { r.Menseki.SetNumber(100, "0.0"); });
            Outline(id, n, {{20000, 0}, {30000, 0}, {30000, 10000}, {20000, 10000}});
            RoomCommon(id, n, 2, 3, 0, 24);
            EditRoom(id, n, [](ShituRecord& r) {
                KuucyouShituCommon& c = r.KuucyouShitu;
                for (auto& side : c.HekiNagasa)
                    for (auto& w : side) w.SetNumber(0, "0.0");
                c.ShikiriNagasa.SetNumber(20, "0.0");
                c.YaneFLG.SetInt(0);
                c.PirotyFLG.SetInt(0);
                c.DomayukaFLG.SetInt(0);
                c.ChikahekiFLG.SetInt(0);
            });
            RoomPlan(1, id, n, {id, 1}, 1);
            units.push_back({.code = "001100", .floorIndex = id, .keitouId = 1, .models = {{8, 2}}});
        }
        NetugenSystemRecord multi = AirCooledChiller();
        for (NetugenSource& src : multi.Source) {
            src.NetugenSystemID.SetInt(6);
            src.BunruiCode.SetText("001100");
        }
        multi.NetugenSystemKubunID.SetInt(3);
        NetugenSystem(1, SystemRecords::NetugenMain, multi);
        CostJyoukenPlan(1, {"1000", "0000"}, {0, 0}, {0, 0}, 100, 1);
        return RccbList(1, units);
    }

    // An air-conditioned room of PlantRowProject: its name, use (its record
    // in SHITUYOU.WK$), holiday pattern, hours and width along the row (m).
    struct PlantRoom {
        std::string name;
        int use = 1, kyuujitu = 1, from = 8, to = 18;
        double width = 10;
    };
    // A one-storey building of region `chikuId` for the plant as it runs by
    // the hour, all months air-conditioned: the rooms given side by side
    // from west to east, 10 m deep, with outer wall W-2 and 30 % glass on the
    // north and south (and on the west of the first), under the roof and on
    // a slab on ground, then 機械室 (machine room 1, 8 × 10 m) and PS (shaft
    // 1, 2 × 10 m); the room uses are the caller's. In plans 1 to `plans`
    // the scheme of air handlers "020000" alone, every room on an air
    // handler of its own, (1, k) for the k-th room, in machine room 1 and
    // shaft 1 on the main heat source (piping code 1); the heat sources are
    // the caller's.
    ProjectBuilder& PlantRowProject(int chikuId, const std::vector<PlantRoom>& rooms, int plans)
    {
        Header("1110000").Building(1, 0).Site(chikuId, 1).Floor(1, 1, 1);
        FloorWalls(0, 4.0, 2.7, 0.827, 5.9, 0.95, 1, {30, 0, 30, 0});
        BuildingWalls().OuterWallLayers(1).BuildingLayers().CeilingFloorLayers();
        KuucyouMonths("111111111111");
        double x = 0;
        std::vector<int> ordinals;
        for (std::size_t k = 0; k < rooms.size(); ++k) {
            const PlantRoom& p = rooms[k];
            int n = 0;
            Room(1, 0, p.use, p.name, &n);
            ordinals.push_back(n);
            const int x0 = int(x * 1000), x1 = int((x + p.width) * 1000);
            Outline(1, n, {{x0, 0}, {x1, 0}, {x1, 10000}, {x0, 10000}});
            RoomCommon(1, n, p.use, p.kyuujitu, p.from, p.to);
            EditRoom(1, n, [&](ShituRecord& r) {
                r.Menseki.SetNumber(p.width * 10, "0.0");
                KuucyouShituCommon& c = r.KuucyouShitu;
                for (auto& side : c.HekiNagasa)
                    for (auto& w : side) w.SetNumber(0, "0.0");
                c.HekiNagasa[0][0].SetNumber(p.width, "0.0");
                c.HekiNagasa[0][2].SetNumber(p.width, "0.0");
                if (k == 0) c.HekiNagasa[0][3].SetNumber(10, "0.0");
                c.ShikiriNagasa.SetNumber(10, "0.0");
                c.YaneFLG.SetInt(1);
                c.PirotyFLG.SetInt(0);
                c.DomayukaFLG.SetInt(1);
                c.ChikahekiFLG.SetInt(0);
            });
            x += p.width;
        }
        const int x0 = int(x * 1000);
        int machine = 0, shaft = 0;
        Room(1, 1, 1, "機械室", &machine).Room(1, 2, 1, "PS", &shaft);
        EditRoom(1, machine, [](ShituRecord& r) { r.Menseki.SetNumber(80, "0.0"); });
        EditRoom(1, shaft, [](ShituRecord& r) { r.Menseki.SetNumber(20, "0.0"); });
        Outline(1, machine, {{x0, 0}, {x0 + 8000, 0}, {x0 + 8000, 10000}, {x0, 10000}});
        Outline(1, shaft, {{x0 + 8000, 0}, {x0 + 10000, 0}, {x0 + 10000, 10000}, {x0 + 8000, 10000}});
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.NobeMenseki.SetInt(int(x * 10 + 100));
        g.MinFloor.SetInt(1);
        g.MaxFloor.SetInt(1);
        Write("TATEMONO.WK$", 1, g);

        for (int plan = 1; plan <= plans; ++plan) {
            KuucyouSystem(plan, 1, AirSideScheme("020000", "", ""));
            for (std::size_t k = 0; k < rooms.size(); ++k) {
                const int id = int(k) + 1;
                Keitou(plan, 1, id, 1, 1, 1, id);
                EditKeitou(plan, 1, int(k), [&](KeitouRecord& r) {
                    r.KeitouName.SetText("空調機 " + rooms[k].name);
                    r.KikaishituNo.SetInt(1);
                    r.ShaftNo.SetInt(1);
                });
                RoomPlan(plan, 1, ordinals[k], {1, id}, 1);
                ShaftCell(plan, 1, {1, id}, 1);
            }
        }
        return *this;
    }
    // `source` as plan's main heat source, its units in 1F's machine room 1.
    ProjectBuilder& PlantInMachineRoom(int plan, NetugenSystemRecord source)
    {
        for (NetugenSource& s : source.Source) {
            s.Secchi.SecchiIchiID1.SetInt(2);
            s.Secchi.SecchiIchiID2.SetInt(1);
            s.Secchi.SecchiFloorID.SetInt(1);
        }
        NetugenSystem(plan, SystemRecords::NetugenMain, source);
        return MachineRoomCell(plan, 1, 0, 0, 1).MachineRoomCell(plan, 1, 0, 1, 1);
    }

    // A clinic in Naha (region 7) on PlantRowProject: 診察室 (use 1: 26 ℃
    // 50 % and 23 ℃ 45 %, 0.2 persons/m², 25 and 20 W/m², 30 m³/h per
    // person, the outpatient pattern, 9 to 18 h, holiday pattern 1) of
    // 30 × 10 m. Plans 1 and 2: a water chiller "000200" with a gas steam
    // boiler "005100" (pair 2, 1, 4, 2) in the machine room and an open
    // tower on the roof; plan 2 also with the pair's ice tank for cooling.
    // The sample's smallest chiller (176 kW) exceeds the clinic's cooling
    // peak, so plan 2's tank stores nothing.
    ProjectBuilder& NahaClinicProject()
    {
        ClinicRoom(7, 2);
        return ChillerWithAndWithoutIceTank();
    }
    // The Naha clinic's room and plan 1 in Sapporo (region 1), whose winter
    // air the air handler humidifies: no humidifier chosen yet.
    ProjectBuilder& SapporoClinicProject()
    {
        ClinicRoom(1, 1);
        ChillerWithGasBoiler();
        return *this;
    }
    // The Sapporo clinic with two plans: plan 1 as SapporoClinicProject's,
    // plan 2 the same chiller with an oil-fired steam boiler "005101" (pair
    // 2, 1, 4, 3): a project that burns gas in one plan and oil in the other.
    ProjectBuilder& SapporoClinicGasAndOilProject()
    {
        ClinicRoom(1, 2);
        NetugenSystemRecord oil = ChillerWithGasBoiler();
        oil.Source[1].NetugenEnergyID.SetInt(3);
        oil.Source[1].BunruiCode.SetText("005101");
        return PlantInMachineRoom(2, oil);
    }
    // A small hospital in Sapporo (region 1) on PlantRowProject: 病室 (use 2:
    // 24 ℃ 50 % and 22 ℃ 45 %, 0.1 persons/m², 10 and 5 W/m², 40 m³/h per
    // person, the all-day pattern, 0 to 24 h every day of the year) of 30 ×
    // 10 m and the clinic's 診察室 (use 1, 9 to 18 h, holiday pattern 1) of
    // 20 × 10 m, each on an air handler of its own. Plan 1: a water chiller
    // with a gas steam boiler (ChillerWithGasBoiler); plan 2 the same with an
    // oil steam boiler "005101" (pair 2, 1, 4, 3).
    ProjectBuilder& SapporoHospitalProject()
    {
        SapporoHospitalRooms(2);
        NetugenSystemRecord oil = ChillerWithGasBoiler();
        oil.Source[1].NetugenEnergyID.SetInt(3);
        oil.Source[1].BunruiCode.SetText("005101");
        return PlantInMachineRoom(2, oil);
    }
    // A hospital in Nagoya (region 4) on PlantRowProject: the Sapporo
    // hospital's 病室 (use 2, round the clock) of 60 × 10 m and 診察室 (use 1,
    // 9 to 18 h) of 40 × 10 m, each on an air handler of its own. Plan 1 an
    // air-cooled heat-pump chiller on the roof (AirCooledChiller), plan 2 a
    // gas absorption chiller-heater in the machine room with an open tower
    // on the roof (IndoorGasAbsorber): units an engineer types in F15.
    ProjectBuilder& NagoyaHospitalProject()
    {
        ShituYouto(1, 1, 26, 50, 23, 45, 0.20, 3, 25, 20, 30, 8);
        NameAndHours(1, "診察室", 9, 18);
        ShituYouto(2, 2, 24, 50, 22, 45, 0.10, 3, 10, 5, 40, 3);
        NameAndHours(2, "病室", 0, 24);
        PlantRowProject(4, {{"病室", 2, 3, 0, 24, 60}, {"診察室", 1, 1, 9, 18, 40}}, 2);
        NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());
        return PlantInMachineRoom(2, IndoorGasAbsorber());
    }
    // The hospital's rooms (SapporoHospitalProject) on PlantRowProject with
    // `plans` plans, the heat sources the caller's.
    ProjectBuilder& SapporoHospitalRooms(int plans)
    {
        ShituYouto(1, 1, 26, 50, 23, 45, 0.20, 3, 25, 20, 30, 8);
        NameAndHours(1, "診察室", 9, 18);
        ShituYouto(2, 2, 24, 50, 22, 45, 0.10, 3, 10, 5, 40, 3);
        NameAndHours(2, "病室", 0, 24);
        return PlantRowProject(1, {{"病室", 2, 3, 0, 24, 30}, {"診察室", 1, 1, 9, 18, 20}}, plans);
    }
    // A hotel in Sapporo (region 1) on PlantRowProject with `plans` plans,
    // every room open every day (holiday pattern 3): 客室 (use 1: 24 ℃ 50 %
    // and 22 ℃ 45 %, 0.05 persons/m², 10 and 5 W/m², 30 m³/h per person, the
    // all-day pattern, 0 to 24 h) of 40 × 10 m, ロビー (use 2: 26 ℃ 50 % and
    // 22 ℃ 40 %, 0.20 persons/m², 20 and 5 W/m², 25 m³/h per person, the
    // all-day pattern, 0 to 24 h) of 15 × 10 m and レストラン (use 3: 26 ℃ 50 %
    // and 22 ℃ 40 %, 0.50 persons/m², 25 and 30 W/m², 30 m³/h per person, the
    // office pattern, 7 to 22 h) of 15 × 10 m; the heat sources the caller's.
    ProjectBuilder& SapporoHotelRooms(int plans)
    {
        ShituYouto(1, 1, 24, 50, 22, 45, 0.05, 3, 10, 5, 30, 3);
        NameAndHours(1, "客室", 0, 24);
        ShituYouto(2, 2, 26, 50, 22, 40, 0.20, 3, 20, 5, 25, 3);
        NameAndHours(2, "ロビー", 0, 24);
        ShituYouto(3, 3, 26, 50, 22, 40, 0.50, 3, 25, 30, 30, 1);
        NameAndHours(3, "レストラン", 7, 22);
        return PlantRowProject(1, {{"客室", 1, 3, 0, 24, 40}, {"ロビー", 2, 3, 0, 24, 15}, {"レストラン", 3, 3, 7, 22, 15}},
                               plans);
    }
    // The one floor row of a PlantRowProject stretched to nine storeys,
    // 1～9F, the building and its floor area with it.
    ProjectBuilder& NineStoreys()
    {
        TatemonoFloorRecord row = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord);
        row.FloorTo.SetInt(9);
        Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord, row);
        Building(9, 0);
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.MaxFloor.SetInt(9);
        g.NobeMenseki.SetInt(g.NobeMenseki.Int() * 9);
        Write("TATEMONO.WK$", 1, g);
        return *this;
    }
    // The hotel's rooms (SapporoHotelRooms) on one floor row of nine
    // storeys, 1～9F, plan 1 a water chiller "000200" with an oil-fired
    // steam boiler "005101" (pair 2, 1, 4, 3) in the machine room and an
    // open tower on the roof.
    ProjectBuilder& SapporoNineStoreyHotel()
    {
        SapporoHotelRooms(1);
        NineStoreys();
        NetugenSystemRecord oil = ChillerWithGasBoiler();
        oil.Source[1].NetugenEnergyID.SetInt(3);
        oil.Source[1].BunruiCode.SetText("005101");
        return PlantInMachineRoom(1, oil);
    }
    // Water-source heat pumps of each system "001200" with a gas steam
    // boiler "005100" keeping the loop warm in the machine room (pair 7, 1,
    // 4, 2, class 6), an open tower on the roof taking its heat away.
    static NetugenSystemRecord WaterLoopPlant()
    {
        NetugenSystemRecord r = AirCooledChiller();
        SetSource(r.Source[0], 7, 1, {2, 2, 0}, "001200");
        SetSource(r.Source[1], 4, 2, {2, 1, 1}, "005100");
        r.NetugenSystemKubunID.SetInt(6);
        return OpenTowerOnTheRoof(r);
    }
    // An office in Naha (region 7) on PlantRowProject, its building use
    // 事務所 (1): 事務室 (use 1, an office as NamedShituYouto's, 8 to 18 h,
    // holiday pattern 1) of 40 × 10 m and 会議室 (use 2, the same, 9 to 17 h)
    // of 15 × 10 m, each on an air handler of its own. Plan 1 a water chiller
    // with a gas steam boiler (ChillerWithGasBoiler), plan 2 water-source
    // heat pumps on a loop (WaterLoopPlant), plan 3 an air-cooled heat-pump
    // chiller on the roof.
    ProjectBuilder& NahaOfficeProject()
    {
        NamedShituYouto(1, 1, "事務室");
        NamedShituYouto(2, 2, "会議室");
        NameAndHours(2, "会議室", 9, 17);
        PlantRowProject(7, {{"事務室", 1, 1, 8, 18, 40}, {"会議室", 2, 1, 9, 17, 15}}, 3);
        BuildingUse(1, "事務所");
        ChillerWithGasBoiler();
        PlantInMachineRoom(2, WaterLoopPlant());
        return NetugenSystem(3, SystemRecords::NetugenMain, AirCooledChiller());
    }

    // Plans 1 to 3 of a PlantRowProject on the three kinds of plant: plan 1
    // a water chiller with a gas steam boiler (ChillerWithGasBoiler), plan 2
    // a gas absorption chiller-heater in the machine room with an open tower
    // on the roof, plan 3 an air-cooled heat-pump chiller on the roof.
    ProjectBuilder& ThreePlants()
    {
        ChillerWithGasBoiler();
        PlantInMachineRoom(2, IndoorGasAbsorber());
        return NetugenSystem(3, SystemRecords::NetugenMain, AirCooledChiller());
    }
    // The clinic's room on PlantRowProject in region `chikuId` with `plans`
    // plans.
    ProjectBuilder& ClinicRoom(int chikuId, int plans)
    {
        ShituYouto(1, 1, 26, 50, 23, 45, 0.20, 3, 25, 20, 30, 8);
        NameAndHours(1, "診察室", 9, 18);
        return PlantRowProject(chikuId, {{"診察室", 1, 1, 9, 18, 30}}, plans);
    }
    // The hotel's rooms (SapporoHotelRooms) with a round-the-clock 電気室
    // (use 4: 24 ℃ 50 % and 22 ℃ 50 %, 0.01 persons/m², 10 W/m² of light
    // and 150 W/m² of equipment, 0 to 24 h every day) of 10 × 10 m beside the
    // restaurant, on one floor row of nine storeys, 1～9F; plan 1 an
    // air-cooled heat-pump chiller on the roof, one machine for both modes.
    ProjectBuilder& SapporoHotelWithElectricRooms()
    {
        SapporoHotelElectricRoomRows(1);
        return NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());
    }
    // The rooms of SapporoHotelWithElectricRooms on one floor row of nine
    // storeys, 1～9F, in `plans` plans, each room on an air handler of its
    // own (PlantRowProject); the heat sources the caller's.
    ProjectBuilder& SapporoHotelElectricRoomRows(int plans)
    {
        ShituYouto(1, 1, 24, 50, 22, 45, 0.05, 3, 10, 5, 30, 3);
        NameAndHours(1, "客室", 0, 24);
        ShituYouto(2, 2, 26, 50, 22, 40, 0.20, 3, 20, 5, 25, 3);
        NameAndHours(2, "ロビー", 0, 24);
        ShituYouto(3, 3, 26, 50, 22, 40, 0.50, 3, 25, 30, 30, 1);
        NameAndHours(3, "レストラン", 7, 22);
        ShituYouto(4, 4, 24, 50, 22, 50, 0.01, 3, 10, 150, 25, 3);
        NameAndHours(4, "電気室", 0, 24);
        PlantRowProject(1,
                        {{"客室", 1, 3, 0, 24, 40},
                         {"ロビー", 2, 3, 0, 24, 15},
                         {"レストラン", 3, 3, 7, 22, 15},
                         {"電気室", 4, 3, 0, 24, 10}},
                        plans);
        return NineStoreys();
    }
    // The hotel's rooms (SapporoHotelElectricRoomRows) taking their outdoor
    // air through a total heat exchanger on the roof, [RF01] 大型全熱交
    // ("030100", kind 4, on the main), each plan's rooms on one system of
    // distributed units of 1～9F, type 1 (天井カセット形): plan 1 fan coils
    // "020200" on an air-cooled heat-pump chiller on the roof (one machine
    // for both modes), plan 2 multi-split indoor units "020500" under
    // outdoor units "001100" of their own.
    ProjectBuilder& SapporoHotelWithHeatRecovery()
    {
        SapporoHotelElectricRoomRows(2);
        const int rooms = 4;
        for (int plan = 1; plan <= 2; ++plan) {
            KuucyouSystemRecord scheme = AirSideScheme(plan == 1 ? "020000" : "", plan == 1 ? "020200" : "020500", "");
            scheme.ZennetuKoukankiCode.SetText("030100");
            KuucyouSystem(plan, 1, scheme);
            // The room's own air handlers give way to one system of distributed units.
            EditKeitou(plan, 1, 0, [plan](KeitouRecord& r) {
                r.KuucyoukiKubun.SetInt(2);
                r.KeitouName.SetText(plan == 1 ? "FCU 1～9F" : "マルチ 1～9F");
                r.KikaishituNo.SetInt(0);
            });
            for (int k = 1; k < rooms; ++k) {
                EditKeitou(plan, 1, k, [](KeitouRecord& r) { ClearRecord(r); });
                ShaftCell(plan, 1, {1, k + 1}, 0);
            }
            keitou_[{plan, 1}] = 1;  // the row's next system goes after the one left
            Keitou(plan, 0, 1, 1, 4);
            EditKeitou(plan, 0, 0, [](KeitouRecord& r) { r.KeitouName.SetText("全熱交 RF"); });
            for (int k = 0; k < rooms; ++k) RoomPlan(plan, 1, k, {1, 1}, 1, {0, 1});
        }
        NetugenSystem(1, SystemRecords::NetugenMain, AirCooledChiller());
        NetugenSystemRecord multi = AirCooledChiller();
        for (NetugenSource& src : multi.Source) {
            src.NetugenSystemID.SetInt(6);
            src.BunruiCode.SetText("001100");
        }
        multi.NetugenSystemKubunID.SetInt(3);
        return NetugenSystem(2, SystemRecords::NetugenMain, multi);
    }
    // Plan 1 of PlantRowProject: a water chiller "000200" with a gas steam
    // boiler "005100" (pair 2, 1, 4, 2) in the machine room and an open
    // tower on the roof, whose record it returns.
    NetugenSystemRecord ChillerWithGasBoiler()
    {
        const NetugenSystemRecord source = OpenTowerOnTheRoof(WaterChillerWithGasBoiler());
        PlantInMachineRoom(1, source);
        return source;
    }
    // Plans 1 and 2 of PlantRowProject: plan 1 as ChillerWithGasBoiler's;
    // plan 2 also with the pair's ice tank for cooling.
    ProjectBuilder& ChillerWithAndWithoutIceTank()
    {
        NetugenSystemRecord source = ChillerWithGasBoiler();
        source.ChikunetusouTypeID.SetInt(2);
        source.ChikunetuReiDanKubun.SetInt(1);
        return PlantInMachineRoom(2, source);
    }

    // A school in Sendai (region 2) on PlantRowProject: four classrooms 教室
    // (use 1: 26 ℃ 50 % and 22 ℃ 40 %, 0.5 pupils/m² at light work, 20 and
    // 5 W/m², 25 m³/h per pupil, the office pattern, 8 to 16 h, holiday
    // pattern 1) of 50 × 10 m each. Plans 1 and 2 as the Naha clinic's
    // (ChillerWithAndWithoutIceTank); plan 2's chiller, chosen on the tank's
    // peak cut, is well below the cooling peak, and the tank stores.
    ProjectBuilder& SendaiSchoolProject()
    {
        ShituYouto(1, 1, 26, 50, 22, 40, 0.50, 3, 20, 5, 25, 1);
        NameAndHours(1, "教室", 8, 16);
        std::vector<PlantRoom> rooms;
        for (int k = 1; k <= 4; ++k) rooms.push_back({"教室" + std::to_string(k), 1, 1, 8, 16, 50});
        PlantRowProject(2, rooms, 2);
        return ChillerWithAndWithoutIceTank();
    }

    // A building in Nagoya (region 4) with one round-the-clock room on the
    // central plant, on PlantRowProject: 事務室 (use 1, an office as
    // NamedShituYouto's, 8 to 18 h, holiday pattern 1) of 30 × 10 m and
    // 電算室 (use 2: 24 ℃ 50 % and 22 ℃ 50 %, 0.05 persons/m², 25 W/m² of
    // light and 300 W/m² of equipment, the all-day pattern, 0 to 24 h every
    // day of the year) of 6 × 10 m. Plan 1: a gas absorption chiller-heater
    // "000000" in the machine room with an open tower on the roof, whose
    // smallest model (176 kW) meets the computer room's night load below
    // its start limit; plan 2: an air-cooled heat-pump chiller on the roof.
    ProjectBuilder& NightLoadProject() { return NightLoadPlans(2); }
    // NightLoadProject with `plans` plans, those past 2 on the rooms' air
    // handlers without their heat sources.
    ProjectBuilder& NightLoadPlans(int plans)
    {
        NamedShituYouto(1, 1, "事務室");
        ShituYouto(2, 2, 24, 50, 22, 50, 0.05, 3, 25, 300, 25, 3);
        NameAndHours(2, "電算室", 0, 24);
        PlantRowProject(4, {{"事務室", 1, 1, 8, 18, 30}, {"電算室", 2, 3, 0, 24, 6}}, plans);
        PlantInMachineRoom(1, IndoorGasAbsorber());
        return NetugenSystem(2, SystemRecords::NetugenMain, AirCooledChiller());
    }
    // NightLoadProject with a plan 3 whose computer room has units of its
    // own: the office on the gas absorber of the main (as plan 1), the
    // computer room's system (1, 2) on a multi-split sub (SubSystem) with
    // indoor units (kind 2, type 2) under outdoor units of its own.
    ProjectBuilder& NightLoadOwnUnitsProject()
    {
        NightLoadPlans(3).PlantInMachineRoom(3, IndoorGasAbsorber()).SubSystem(3);
        // The master's class of a multi-split sub.
        NetugenSystemRecord sub = Read<NetugenSystemRecord>(PlanFile("SYSTEM.WK", 3), SystemRecords::NetugenSub);
        sub.NetugenSystemKubunID.SetInt(5);
        NetugenSystem(3, SystemRecords::NetugenSub, sub);
        EditKeitou(3, 1, 1, [](KeitouRecord& r) {
            r.NetugenSystemNo.SetInt(2);
            r.KuucyoukiKubun.SetInt(2);
            r.KikaishituNo.SetInt(0);
        });
        return RoomPlan(3, 1, 1, {1, 2}, 2);
    }

    // The construction-type rates of COSTJYO.WK$ in percent, types 1 to 10
    // (-1 leaves a rate blank); the record's other fields are kept.
    ProjectBuilder& KoujiKakeritu(const std::array<int, 10>& rates)
    {
        CostJyoukenRecord r = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
        for (std::size_t t = 0; t < rates.size(); ++t) {
            if (rates[t] < 0)
                r.KoujiKakeritu[t].Clear();
            else
                r.KoujiKakeritu[t].SetInt(rates[t]);
        }
        Write("COSTJYO.WK$", 1, r);
        return *this;
    }

    // The next line of the floor in HEIMENZ2.WK$ between two rooms (0 none):
    // edge e0 of room r0 starts at its start, edge e1 of room r1 at its end.
    ProjectBuilder& GridLine(int floorId, std::pair<int, int> a, std::pair<int, int> b, int r0, int e0, int r1, int e1)
    {
        HeimenzuLineRecord r;
        const int line = lines_[floorId]++;
        r.LineNo.SetInt(line + 1);
        r.LineType.SetInt(0);
        r.X1.SetInt(a.first);
        r.Y1.SetInt(a.second);
        r.X2.SetInt(b.first);
        r.Y2.SetInt(b.second);
        r.ShituNo1.SetInt(r0);
        r.EdgeNo1.SetInt(r0 ? e0 : 0);
        r.ShituNo2.SetInt(r1);
        r.EdgeNo2.SetInt(r1 ? e1 : 0);
        Write("HEIMENZ2.WK$", HeimenzuRecords::Line(floorId, line), r);
        return *this;
    }

    // ---- heat-load and capacity results ----
    // A MAXFUKA2 record: Goukei by hour for each season, the peak the first
    // largest hour; `outdoor` the outdoor-air totals at every hour.
    ProjectBuilder& Totals(int plan, int32_t rec, const Hours& cooling, const Hours& heating, int32_t outdoor = 0,
                           double water = 0)
    {
        Maxfuka2Record r;
        const Hours* seasons[2] = {&cooling, &heating};
        for (int s = 0; s < 2; ++s) {
            int peak = 0;
            for (int h = 0; h < 24; ++h) {
                FukaValues& v = r.ReiDan[s].Jikoku[h];
                v.Goukei.SetInt((*seasons[s])[std::size_t(h)]);
                v.GaikiGoukei.SetInt(outdoor);
                v.KashituRyou.SetNumber(water, "0.0");
                if ((*seasons[s])[std::size_t(h)] > (*seasons[s])[std::size_t(peak)]) peak = h;
            }
            r.ReiDan[s].SaidaiJikoku.SetInt(peak);
        }
        Write(PlanFile("MAXFUKA2.WK", plan), rec, r);
        return *this;
    }
    // A room's MAXFUKA1 record: per season room sensible, room total, outdoor
    // sensible, outdoor total; the peak at 14 h.
    ProjectBuilder& RoomLoads(int floorId, int shituNo, const std::array<std::array<int32_t, 4>, 2>& v)
    {
        Maxfuka1Record r;
        for (int s = 0; s < 2; ++s) {
            FukaValues& f = r.ReiDan[s].Fuka;
            f.ShitunaiKennetu.SetInt(v[s][0]);
            f.ShitunaiGoukei.SetInt(v[s][1]);
            f.GaikiKennetu.SetInt(v[s][2]);
            f.GaikiGoukei.SetInt(v[s][3]);
            f.Goukei.SetInt(v[s][1] + v[s][3]);
            f.KashituRyou.SetNumber(0, "0.0");
            r.ReiDan[s].SaidaiJikoku.SetInt(14);
        }
        Write("MAXFUKA1.WK$", HeimenzuRecords::RoomsPerFloor * floorId + shituNo, r);
        return *this;
    }
    // NETUYOU.WK<plan> record 1: the thermal-storage figures.
    ProjectBuilder& NetuyouStorage(int plan, int volume, int volume2, double stored, double tank)
    {
        NetuyouChikunetuRecord r;
        r.ChikunetusouYouryou.SetInt(volume);
        r.ChikunetusouYouryou2.SetInt(volume2);
        r.ChikunetuRyou.SetNumber(stored, "0");
        r.ChikunetusouNetsuryou.SetNumber(tank, "0");
        Write(PlanFile("NETUYOU.WK", plan), LoadResultRecords::NetuyouChikunetu, r);
        return *this;
    }
    // NETUYOU.WK<plan> from record 2 and KUUYOU.WK<plan> from record 1.
    // Each also writes the plan's record of chosen models for the rows of
    // both files as they then stand (ChosenModelsOfRows).
    ProjectBuilder& NetuyouRows(int plan, const std::vector<EquipmentRow>& rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            Write(PlanFile("NETUYOU.WK", plan), int32_t(i) + LoadResultRecords::NetuyouKikiFirst,
                  MakeEquipmentRecord<NetuyouKikiRecord>(rows[i]));
        return ChosenModelsOfRows(plan);
    }
    ProjectBuilder& KuuyouRows(int plan, const std::vector<EquipmentRow>& rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            Write(PlanFile("KUUYOU.WK", plan), int32_t(i) + LoadResultRecords::KuuyouFirst,
                  MakeEquipmentRecord<KuuyouRecord>(rows[i]));
        return ChosenModelsOfRows(plan);
    }
    // SENTEI.WK<plan>: a record for every row of NETUYOU and KUUYOU with a
    // model, as a project whose capacity run is complete keeps them. Rows
    // written here were chosen by no run, so their records hold no figures:
    // nothing is known of the model, and no model at the position differs.
    ProjectBuilder& ChosenModelsOfRows(int plan)
    {
        const std::string name = PlanFile("SENTEI.WK", plan);
        std::filesystem::remove(Work(name));
        int32_t n = 0;
        auto record = [&](const std::string& file, int kind, int32_t first, auto row) {
            if (!std::filesystem::exists(Work(file))) return;
            const auto size = std::filesystem::file_size(Work(file));
            for (int32_t r = first; std::uintmax_t(r) * sizeof row <= size; ++r) {
                row = Read<decltype(row)>(file, r);
                if (row.KikakuNo.IsBlank() || row.KikakuNo.Int() <= 0) continue;
                ChosenModelRecord c;
                ClearRecord(c);
                c.File.SetInt(kind);
                c.RecordNo.SetInt(r);
                c.NetugenSystemNo.SetInt(row.NetugenSystemNo.Int());
                c.BunruiCode.SetText(row.BunruiCode.Text());
                c.KikakuNo.SetInt(row.KikakuNo.Int());
                c.Whole.SetInt(0);
                Write(name, ++n, c);
            }
        };
        record(PlanFile("NETUYOU.WK", plan), 1, LoadResultRecords::NetuyouKikiFirst, NetuyouKikiRecord{});
        record(PlanFile("KUUYOU.WK", plan), 2, LoadResultRecords::KuuyouFirst, KuuyouRecord{});
        return *this;
    }

    // ---- running-cost inputs ----
    // COSTJYO.WK$ record 1: the method (1 annual loads, 2 full-load hours)
    // and the full-load hours [month][0 cooling, 1 heating] (the supply
    // choices are CostJyouken's).
    ProjectBuilder& CostHouhou(int calcHouhou, const std::array<std::array<double, 2>, 12>& hours = {})
    {
        CostJyoukenRecord r = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
        r.CalcHouhou.SetInt(calcHouhou);
        for (int m = 0; m < 12; ++m)
            for (int k = 0; k < 2; ++k) r.ZenfukaUntenJikan[k][m].SetNumber(hours[std::size_t(m)][std::size_t(k)], "0.0");
        Write("COSTJYO.WK$", 1, r);
        return *this;
    }
    // TATEMONO.WK$ record 1: the air-conditioned months, "1" or "0" for January to December.
    ProjectBuilder& KuucyouMonths(const std::string& flags)
    {
        TatemonoGaiyouRecord r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        for (int m = 0; m < 12; ++m) r.KuucyouFLG[m].SetText(flags.substr(std::size_t(m), 1));
        Write("TATEMONO.WK$", 1, r);
        return *this;
    }
    // One record of RCCBLIST.WK<plan> as the initial cost writes it: the
    // holder (floor position with a room number, a system ID or a piping
    // slot; none of them: the heat-source system) and its models.
    struct RccbRow {
        int netugen = 1;
        std::string code;
        int floorIndex = 0, slot = 0, keitouId = 0, shituNo = 0;
        std::vector<std::pair<int, int>> models;  // KikakuID, units
    };
    ProjectBuilder& RccbList(int plan, const std::vector<RccbRow>& rows)
    {
        const std::string file = PlanFile("RCCBLIST.WK", plan);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RccbRow& row = rows[i];
            RccbListRecord r;
            r.NetugenSystemNo.SetInt(row.netugen);
            r.BunruiCode.SetText(row.code);
            r.FloorID.SetInt(row.floorIndex);
            r.SlotNo.SetInt(row.slot);
            r.KeitouID.SetInt(row.keitouId);
            r.ShituNo.SetInt(row.shituNo);
            for (std::size_t k = 0; k < row.models.size(); ++k) {
                r.Kikaku[k].KikakuID.SetInt(row.models[k].first);
                r.Kikaku[k].Suuryou.SetInt(row.models[k].second);
            }
            Write(file, int32_t(i) + 1, r);
        }
        return *this;
    }

    // The hand-worked running-cost project (the running-cost tests' own; the
    // initial-cost tests have theirs): region 3 (Tokyo), building use 1
    // (事務所), every month air-conditioned, 2000 m² on two floor rows, 1F
    // (FloorID 1) and 2～4F (FloorID 2, three storeys); on each row 事務室A
    // (ShituNo 1) on the air handler of system 1 and 事務室B (ShituNo 2) on
    // the fan-coil units of system 2, 250 m² each, room use 1, holiday
    // pattern 1, open 8 to 18; both systems on the main heat source, piping
    // code 1. Plan 1: main an air-cooled heat-pump chiller "000100", AC units
    // "020000" and fan-coil units "020200"; sub a gas absorption
    // chiller-heater "000000" used together with the main, each taking 50 %
    // all day, of 360 kW cooling and 320 kW heating. COSTJYO: the full-
    // load-hours method with the master's 事務所 hours, electricity supplier 1,
    // gas supplier 1 district 1, oil 1, water base charge 2. COSTJYOP.WK1: main electricity, sub
    // electricity, gas and water; contract base 150 kW, contract 1, gas
    // kind 1 on the sub at 28 m³/h. RCCBLIST.WK1 (models 90 and 91, which the
    // tests add to their copy of the master): 2 chillers, 2 primary pumps
    // "010300", the air handler of each row, 10 fan-coil units in each
    // 事務室B; on the sub the absorption unit, an open tower "010000" and a
    // cooling-only pump "010100" (model 91). NETUYOU and KUUYOU hold the
    // units of that list; INITIAL one lump sum of 40 million yen of
    // 機器設備工事, SOUGOUP the floor areas the estimate writes (2000 m²).
    ProjectBuilder& RunningCostProject()
    {
        Header("1111110").Building(4, 0).Site(3, 1).BuildingUse(1, "事務所").Floor(1, 1, 1).Floor(2, 2, 4);
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.NobeMenseki.SetInt(2000);
        Write("TATEMONO.WK$", 1, g);
        KuucyouMonths("111111111111");
        ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1);
        // The annual loads always count storage: every wall needs its layers.
        OuterWallLayers(1).OuterWallLayers(2).BuildingLayers().CeilingFloorLayers();
        for (int f : {1, 2}) {
            int n = 0;
            Room(f, 0, 1, "事務室A", &n);
            EditRoom(f, n, [](ShituRecord& r) { r.Menseki.SetNumber(250, "0.0"); });
            Outline(f, n, {{0, 0}, {20000, 0}, {20000, 12500}, {0, 12500}});
            RoomCommon(f, n, 1, 1, 8, 18);
            Room(f, 0, 2, "事務室B", &n);
            EditRoom(f, n, [](ShituRecord& r) { r.Menseki.SetNumber(250, "0.0"); });
            Outline(f, n, {{20000, 0}, {40000, 0}, {40000, 12500}, {20000, 12500}});
            RoomCommon(f, n, 1, 1, 8, 18);
            Keitou(1, f, 1, 1, 1, 1, 1).Keitou(1, f, 2, 1, 2, 1, 2);
            RoomPlan(1, f, 0, {f, 1}, 1);
            RoomPlan(1, f, 1, {f, 2}, 1);
        }
        NetugenSystemRecord main = AirCooledChiller();
        main.SubRiyouKeitai.SetInt(1);
        main.HeiyouRitu.SetInt(50);
        NetugenSystem(1, SystemRecords::NetugenMain, main);
        NetugenSystemRecord sub = AirCooledChiller();
        sub.HeiyouRitu.SetInt(50);
        for (NetugenSource& s : sub.Source) {
            s.NetugenSystemID.SetInt(2);
            s.NetugenEnergyID.SetInt(2);
            s.BunruiCode.SetText("000000");
        }
        sub.NetugenSystemKubunID.SetInt(2);
        sub.ReikyakutouType.SetInt(1);
        sub.SubRiyouKeitai.SetInt(1);
        NetugenSystem(1, SystemRecords::NetugenSub, sub);
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("020000");
        ac.BunsankiCode.SetText("020200");
        KuucyouSystem(1, 1, ac);
        // The units of the list below as the capacities hold them (on the
        // sample's first models: the list's own are the tests' additions).
        NetuyouStorage(1, 0, 0, 0, 0);
        NetuyouRows(1, {{.code = "000100", .kubun = 3, .suuryou = "    2"},
                        {.code = "000100", .kubun = 3, .kikaku = " 0", .suuryou = "    0"},
                        {.netugen = 2, .code = "000000", .kubun = 3},
                        {.netugen = 2, .code = "000000", .kubun = 3, .kikaku = " 0", .suuryou = "    0"}});
        KuuyouRows(1, {{.code = "020000", .kubun = 3, .floorId = 1, .keitouId = 1},
                       {.code = "020000", .kubun = 3, .floorId = 2, .keitouId = 1},
                       {.code = "020200", .kubun = 3, .floorId = 1, .shituNo = 2, .suuryou = "   10"},
                       {.code = "020200", .kubun = 3, .floorId = 2, .shituNo = 2, .suuryou = "   10"}});
        // The main heat source's design loads, 360 kW cooling and 320 kW
        // heating, shared half and half all day, and each system's part of
        // them, as the heat-load run writes a record for every system a room
        // is served by.
        Totals(1, LoadResultRecords::NetugenMain, Flat(360000, 8, 17), Flat(320000, 8, 17));
        for (int f : {1, 2})
            for (int k : {1, 2}) Totals(1, LoadResultRecords::Maxfuka2Keitou(f, k), Flat(90000, 8, 17), Flat(80000, 8, 17));

        // The master's 事務所 hours.
        CostJyouken(1, 1, 1, 1, 2);
        CostHouhou(2, {{{0.0, 112.5}, {0.0, 99.0}, {7.0, 63.0}, {21.0, 18.0}, {56.0, 0.0}, {105.0, 0.0},
                        {154.0, 0.0}, {168.0, 0.0}, {119.0, 0.0}, {56.0, 4.5}, {14.0, 40.5}, {0.0, 112.5}}});
        CostJyoukenPlan(1, {"1000", "1101"}, {0, 28}, {0, 1}, 150, 1);
        RccbList(1, {{.netugen = 1, .code = "000100", .models = {{90, 2}}},
                     {.netugen = 1, .code = "010300", .models = {{90, 2}}},
                     {.netugen = 1, .code = "020000", .floorIndex = 1, .keitouId = 1, .models = {{90, 1}}},
                     {.netugen = 1, .code = "020000", .floorIndex = 2, .keitouId = 1, .models = {{91, 1}}},
                     {.netugen = 1, .code = "020200", .floorIndex = 1, .shituNo = 2, .models = {{90, 10}}},
                     {.netugen = 1, .code = "020200", .floorIndex = 2, .shituNo = 2, .models = {{90, 10}}},
                     {.netugen = 2, .code = "000000", .models = {{90, 1}}},
                     {.netugen = 2, .code = "010000", .models = {{90, 1}}},
                     {.netugen = 2, .code = "010100", .models = {{91, 1}}}});
        // The estimate the list goes with, and the floor areas it writes into the totals.
        InitialKoujiWithLumps(1, 1, "機器設備工事", 40000000, 0);
        return EditSougouP(1, [](SougouPRecord& r) {
            r.NobeYukaMenseki.SetInt(2000);
            r.SecchiMenseki.SetInt(0);
        });
    }

    // ---- initial-cost results: INITIAL.WK<plan> and SOUGOUP.WK<plan> ----

    // A breakdown line as the initial-cost run stores it (amounts in yen).
    struct UchiwakeLine {
        UchiwakeLine(std::string n, int64_t q, int64_t price, int64_t insulation, int64_t removal, int64_t repair,
                     int years, std::string unit = {})
            : name(std::move(n)), suuryou(q), tanka(price), hoon(insulation), tekkyo(removal), syuuzen(repair),
              life(years), tani(std::move(unit))
        {
        }
        std::string name;
        int64_t suuryou = 0;
        int64_t tanka = 0, hoon = 0, tekkyo = 0, syuuzen = 0;
        int life = 0;  // -1 on generated lump sums
        std::string tani;
    };
    // The lines of one block (system 1 main, 2 sub) from line 0 on.
    ProjectBuilder& InitialLines(int plan, int type, int system, const std::vector<UchiwakeLine>& lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const UchiwakeLine& l = lines[i];
            InitialUchiwakeRecord r;
            r.BunruiName.SetText(l.name);
            r.Suuryou.SetInt(l.suuryou);
            r.SuuryouTani.SetText(l.tani.empty() ? (l.life < 0 ? "式" : "台") : l.tani);
            r.Tanka.SetInt(l.tanka);
            r.HoonTosouHi.SetInt(l.hoon);
            r.TekkyoHi.SetInt(l.tekkyo);
            r.SyuuzenHi.SetInt(l.syuuzen);
            r.KoushinNensuu.SetInt(l.life);
            Write(PlanFile("INITIAL.WK", plan), CostResultRecords::InitialUchiwake(type, system, int(i)), r);
        }
        return *this;
    }
    // ---- cost results ----
    // COSTJYO.WK$ record 1: the suppliers (master IDs), the gas district,
    // the oil kind and the water base-charge kind.
    ProjectBuilder& CostJyouken(int denkiGaisya, int gasGaisya, int gasChiku, int abura, int mizuKihon)
    {
        CostJyoukenRecord r = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
        r.DenkiGaisyaIndex.SetInt(denkiGaisya);
        r.GasGaisyaIndex.SetInt(gasGaisya);
        r.GasChikuIndex.SetInt(gasChiku);
        r.AburaIndex.SetInt(abura);
        r.MizuKihonIndex.SetInt(mizuKihon);
        r.CalcHouhou.SetInt(1);
        Write("COSTJYO.WK$", 1, r);
        return *this;
    }
    // COSTJYOP.WK<plan> record 1: per system the energies used (electricity,
    // gas, oil, water as "1"/"0", e.g. "1101"), the gas flow and gas
    // contract; the contract demand's base and the electricity contract.
    ProjectBuilder& CostJyoukenPlan(int plan, const std::array<std::string, 2>& energies,
                                    const std::array<double, 2>& gasFlow, const std::array<int, 2>& gasKeiyaku,
                                    double demandBase, int denkiKeiyaku)
    {
        CostJyoukenPlanRecord r;
        for (int g = 0; g < 2; ++g) {
            for (int j = 0; j < 4; ++j) r.EnergyFLG[g][j].SetText(energies[std::size_t(g)].substr(std::size_t(j), 1));
            r.Keiyaku[g].GasSyouhiryou.SetNumber(gasFlow[std::size_t(g)]);
            r.Keiyaku[g].GasKeiyakuIndex.SetInt(gasKeiyaku[std::size_t(g)]);
        }
        r.KeiyakuDenryokuBase.SetNumber(demandBase);
        r.KeiyakuRitu.SetInt(100);
        r.DenkiKeiyakuIndex.SetInt(denkiKeiyaku);
        Write(PlanFile("COSTJYOP.WK", plan), 1, r);
        return *this;
    }
    // ENERGYRY.WK$ as copied from the sample master's サンプル電力 (summer
    // July to September, the other season October to June), サンプルガス
    // (the other period April to November, winter December to March, district
    // 1 at 45 MJ/m³), their contracts with their bands, the oil kinds and the
    // water base charges and bands.
    ProjectBuilder& SampleTariffs()
    {
        namespace R = EnergyRyoRecords;
        DenkiGaisyaRecord denki;
        denki.DenkiGaisyaName.SetText("サンプル電力");
        denki.Kikan11.SetInt(7), denki.Kikan12.SetInt(9), denki.Kikan21.SetInt(10), denki.Kikan22.SetInt(6);
        denki.YakanWaribikiJikan1.SetInt(22), denki.YakanWaribikiJikan2.SetInt(8);
        denki.YakanWaribikiRitu1.SetNumber(0.25, "0.000"), denki.YakanWaribikiRitu2.SetNumber(0.2, "0.000");
        Write("ENERGYRY.WK$", R::DenkiGaisya, denki);
        const struct {
            const char* name;
            double upTo, kihon, summer, other;
        } contracts[] = {{"高圧小口", 500, 1800, 18.5, 17.4},
                         {"高圧大口", 2000, 1950, 17.6, 16.5},
                         {"特別高圧", 99999999, 1900, 16.8, 15.7}};
        for (int i = 0; i < 3; ++i) {
            DenkiKeiyakuRecord k;
            k.DenkiKeiyakuName.SetText(contracts[i].name);
            k.TekiyouKeiyakuDenryoku.SetNumber(contracts[i].upTo);
            k.KihonRyoukin.SetNumber(contracts[i].kihon);
            k.DenkiRyoukin1.SetNumber(contracts[i].summer, "0.00");
            k.DenkiRyoukin2.SetNumber(contracts[i].other, "0.00");
            Write("ENERGYRY.WK$", R::DenkiKeiyakuFirst + i, k);
        }
        GasGaisyaRecord gas;
        gas.GasGaisyaName.SetText("サンプルガス");
        gas.GasChiku.SetNumber(45);
        gas.Kikan11.SetInt(4), gas.Kikan12.SetInt(11), gas.Kikan21.SetInt(12), gas.Kikan22.SetInt(3);
        Write("ENERGYRY.WK$", R::GasGaisya, gas);
        const char* gasKinds[] = {"一般契約", "空調用契約", "大口契約"};
        for (int i = 0; i < 3; ++i) {
            GasKeiyakuRecord k;
            k.GasKeiyakuName.SetText(gasKinds[i]);
            k.ShiyouryouTaniID1.SetInt(1), k.ShiyouryouTaniID2.SetInt(1);
            Write("ENERGYRY.WK$", R::GasKeiyakuFirst + i, k);
        }
        const struct {
            const char* name;
            int heat, price;
        } oils[] = {{"灯油", 37, 110}, {"Ａ重油", 39, 95}, {"Ｃ重油", 41, 85}};
        for (int i = 0; i < 3; ++i) {
            AburaRyoukinRecord o;
            o.AburaName.SetText(oils[i].name);
            o.Hatuneturyou.SetInt(oils[i].heat);
            o.Tanka.SetInt(oils[i].price);
            Write("ENERGYRY.WK$", R::AburaFirst + i, o);
        }
        const struct {
            const char* name;
            int supply, sewage;
        } water[] = {{"口径13mm", 1600, 960}, {"口径20mm", 2300, 960}, {"口径25mm", 3400, 960}};
        for (int i = 0; i < 3; ++i) {
            MizuKihonRecord w;
            w.KihonRyoukinName.SetText(water[i].name);
            w.KihonRyoukin[0].SetInt(water[i].supply);
            w.KihonRyoukin[1].SetInt(water[i].sewage);
            Write("ENERGYRY.WK$", R::MizuKihonFirst + i, w);
        }
        // The bands the kinds and the water are charged by, district 1's as
        // the copy writes them: upper bound, fixed and flow base charges,
        // volume charge.
        const struct {
            int kind, period;
            const char* name;
            double upTo, teigaku, ryuuryou, jyuuryou;
        } bands[] = {{1, 1, "A", 20, 759, 0, 145.31},      {1, 1, "B", 80, 1056, 0, 130.46},
                     {1, 1, "C", 200, 1232, 0, 128.26},    {1, 1, "D", 500, 1892, 0, 124.96},
                     {1, 1, "E", 800, 6292, 0, 116.16},    {1, 1, "F", 99999999, 12452, 0, 108.46},
                     {1, 2, "A", 20, 759, 0, 145.31},      {1, 2, "B", 80, 1056, 0, 130.46},
                     {1, 2, "C", 200, 1232, 0, 128.26},    {1, 2, "D", 500, 1892, 0, 124.96},
                     {1, 2, "E", 800, 6292, 0, 116.16},    {1, 2, "F", 99999999, 12452, 0, 108.46},
                     {2, 1, "A", 4000, 12000, 0, 95.00},   {2, 1, "B", 99999999, 33000, 0, 89.75},
                     {2, 2, "A", 2000, 12000, 0, 118.50},  {2, 2, "B", 99999999, 33000, 0, 112.30},
                     {3, 1, "A", 300000, 25000, 850, 85.40}, {3, 1, "B", 99999999, 25000, 780, 80.20},
                     {3, 2, "A", 300000, 25000, 850, 95.60}, {3, 2, "B", 99999999, 25000, 780, 89.90}};
        int next[4][3] = {};
        for (const auto& b : bands) {
            GasRyoukinRecord r;
            r.KubunName.SetText(b.name);
            r.ShiyouryouKukaku.SetNumber(b.upTo);
            r.TeigakuKihonRyoukin.SetNumber(b.teigaku, "0");
            r.RyuuryouKihonRyoukin.SetNumber(b.ryuuryou, "0");
            r.JyuuryouRyoukin.SetNumber(b.jyuuryou, "0.00");
            Write("ENERGYRY.WK$", R::GasRyoukin(b.kind, b.period, next[b.kind][b.period]++), r);
        }
        const struct {
            const char* upTo;
            int supply, sewage;
        } volume[] = {{"100", 250, 150}, {"1000", 330, 220}, {"999999", 400, 280}};
        for (int i = 0; i < 3; ++i) {
            MizuJyuuryouRecord w;
            w.ShiyouryouKukaku.SetText(volume[i].upTo);
            w.JyuuryouRyoukin[0].SetInt(volume[i].supply);
            w.JyuuryouRyoukin[1].SetInt(volume[i].sewage);
            Write("ENERGYRY.WK$", R::MizuJyuuryouFirst + i, w);
        }
        // The blank rows to the water's end, as the copies write them.
        WorkFileHandle f(Work("ENERGYRY.WK$"), false);
        ExtendWithBlankRecords(f, R::MizuJyuuryouFirst + R::MizuJyuuryouCount - 1, 100);
        return *this;
    }

    // What the day's mode left uncharged, after ENERGY.WK<plan>'s months, as
    // the running cost writes it: the count with the method (1 annual
    // loads, 2 full-load hours; by default 2 where a loop is so marked, else
    // 1) and the marks of the main and the sub system where it is a water
    // loop charged by full-load hours (`fullLoadLoops`) or by either method
    // (`loops`), then a record a line, each {mode 1 cooling or 2 heating,
    // heat-source system, holder, kWh left, kWh of the year, days}.
    struct UnchargedLine {
        int Kubun, Netugen;
        std::string Holder;
        double Kwh, TotalKwh, Days;
    };
    ProjectBuilder& UnchargedLines(int plan, const std::vector<UnchargedLine>& lines,
                                   std::array<bool, 2> fullLoadLoops = {false, false}, int method = 0,
                                   std::array<bool, 2> loops = {false, false})
    {
        namespace C = CostResultRecords;
        const std::string file = PlanFile("ENERGY.WK", plan);
        // Any lines of before go: the file ends with the months.
        std::filesystem::resize_file(Work(file), std::uintmax_t(C::EnergyMikeijouHead - 1) * EnergyMikeijouRecord::Length);
        EnergyMikeijouHeadRecord head;
        head.Kensuu.SetNumber(double(lines.size()), "0");
        if (method == 0) method = fullLoadLoops[0] || fullLoadLoops[1] ? 2 : 1;
        head.CalcHouhou.SetText(method == 2 ? "2" : "1");
        for (std::size_t g = 0; g < 2; ++g) {
            if (fullLoadLoops[g]) head.ZenfukaLoop[g].SetText("1");
            if (fullLoadLoops[g] || loops[g]) head.WaterLoop[g].SetText("1");
        }
        Write(file, C::EnergyMikeijouHead, head);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EnergyMikeijouRecord r;
            r.ReiDanKubun.SetNumber(lines[i].Kubun, "0");
            r.NetugenSystemNo.SetNumber(lines[i].Netugen, "0");
            r.Holder.SetText(lines[i].Holder);
            r.MikeijouFuka.SetNumber(lines[i].Kwh, "0.000");
            r.NenkanFuka.SetNumber(lines[i].TotalKwh, "0.000");
            r.Nissuu.SetNumber(lines[i].Days, "0.0");
            Write(file, C::EnergyMikeijou(int(i)), r);
        }
        return *this;
    }
    // ENERGY.WK<plan> of system N (0 main, 1 sub): the twelve months as given
    // and the annual record summed from them, with the seasons of
    // SampleTariffs (electricity summer 7-9, gas winter 12-3) and flat unit
    // prices (the views show the charges, they do not price): electricity
    // 18.50/17.40 yen/kWh by day, 25 %/20 % off at night, base 1800 yen/kW a
    // month; gas 128.26 yen/m³ with a base of 1232 yen a month in use; oil
    // 110 yen/L; water 250/150 yen/m³ with bases of 1600/960 yen a month.
    ProjectBuilder& EnergyResults(int plan, int system, double keiyakuDenryoku, double gasFlow,
                                  const std::array<EnergyMonth, 12>& months)
    {
        namespace C = CostResultRecords;
        const std::string file = PlanFile("ENERGY.WK", plan);
        auto yen = [](double x) { return std::floor(x + 0.5); };
        EnergyNenkanRecord y;
        double denki[2][2] = {}, denkiYen[2][2] = {}, gas[2] = {}, gasYen[2] = {}, abura = 0, aburaYen = 0;
        double mizu[2] = {}, mizuYen[2] = {}, base = 0;
        for (int m = 0; m < 12; ++m) {
            const EnergyMonth& e = months[std::size_t(m)];
            const bool summer = m >= 6 && m <= 8;
            const int s = summer ? 0 : 1;
            const double day = summer ? 18.5 : 17.4, night = day * (summer ? 0.75 : 0.8);
            EnergyTukiRecord t;
            double total = 0;
            const double kinds[3] = {yen(e.denki[0] * day), yen(e.denki[1] * night), yen(e.denki[2] * day)};
            const double kihon = keiyakuDenryoku > 0 ? 1800 * keiyakuDenryoku : 0;
            for (int k = 0; k < 3; ++k) {
                t.DenkiShiyouryou[k].SetNumber(e.denki[k]);
                t.DenkiRyoukin[k].SetNumber(kinds[k]);
            }
            t.DenkiShiyouryouGoukei.SetNumber(e.denki[0] + e.denki[1] + e.denki[2]);
            t.DenkiRyoukinGoukei.SetNumber(kinds[0] + kinds[1] + kinds[2] + kihon);
            total += kinds[0] + kinds[1] + kinds[2] + kihon;
            base += kihon;
            denki[s][0] += e.denki[0] + e.denki[2], denki[s][1] += e.denki[1];
            denkiYen[s][0] += kinds[0] + kinds[2], denkiYen[s][1] += kinds[1];
            const int g = m >= 3 && m <= 10 ? 0 : 1;
            const double gasBase = e.gas > 0 ? 1232 : 0, gasVolume = yen(e.gas * 128.26);
            t.GasShiyouryou.SetNumber(e.gas);
            t.TeigakuKihonRyoukin.SetNumber(gasBase);
            t.RyuuryouKihonRyoukin.SetNumber(0);
            t.JyuuryouRyoukin.SetNumber(gasVolume);
            t.GasRyoukinGoukei.SetNumber(gasBase + gasVolume);
            gas[g] += e.gas, gasYen[g] += gasBase + gasVolume;
            total += gasBase + gasVolume;
            t.AburaShiyouryou.SetNumber(e.abura);
            t.AburaRyoukin.SetNumber(e.abura * 110);
            abura += e.abura, aburaYen += e.abura * 110;
            total += e.abura * 110;
            const double price[2] = {250, 150}, waterBase[2] = {1600, 960};
            double water = 0;
            for (int w = 0; w < 2; ++w) {
                t.MizuShiyouryou[w].SetNumber(e.mizu[w]);
                t.MizuRyoukin[w].SetNumber(e.mizu[w] * price[w]);
                water += e.mizu[w] * price[w];
                mizu[w] += e.mizu[w];
                mizuYen[w] += e.mizu[w] * price[w] + (e.mizu[w] > 0 ? waterBase[w] : 0);
                total += e.mizu[w] > 0 ? waterBase[w] : 0;
            }
            t.MizuRyoukinGoukei.SetNumber(water);
            total += water;
            t.TukiRyoukinGoukei.SetNumber(total);
            for (int mode = 0; mode < 2; ++mode)
                for (int period = 0; period < 2; ++period)
                    t.UntenJikan[mode][period].SetNumber(e.hours[mode][period], "0.0");
            t.NijigawaUntenJikan.SetNumber(e.nijiHours, "0.0");
            Write(file, C::EnergyTuki(system, m), t);
        }
        y.KeiyakuDenryoku.SetNumber(keiyakuDenryoku);
        for (int k = 0; k < 2; ++k) {
            y.DenkiShiyouryouKikan1[k].SetNumber(denki[0][k]);
            y.DenkiShiyouryouKikan2[k].SetNumber(denki[1][k]);
            y.DenkiRyoukinKikan1[k].SetNumber(denkiYen[0][k]);
            y.DenkiRyoukinKikan2[k].SetNumber(denkiYen[1][k]);
        }
        const double denkiYenAll = denkiYen[0][0] + denkiYen[0][1] + denkiYen[1][0] + denkiYen[1][1] + base;
        y.DenkiShiyouryouGoukei.SetNumber(denki[0][0] + denki[0][1] + denki[1][0] + denki[1][1]);
        y.DenkiRyoukinGoukei.SetNumber(denkiYenAll);
        y.GasSaidaiRyuuryou.SetNumber(gasFlow);
        for (int g = 0; g < 2; ++g) {
            y.GasShiyouryou[g].SetNumber(gas[g]);
            y.GasRyoukin[g].SetNumber(gasYen[g]);
            y.MizuShiyouryou[g].SetNumber(mizu[g]);
            y.MizuRyoukin[g].SetNumber(mizuYen[g]);
        }
        y.GasShiyouryouGoukei.SetNumber(gas[0] + gas[1]);
        y.GasRyoukinGoukei.SetNumber(gasYen[0] + gasYen[1]);
        y.AburaShiyouryou.SetNumber(abura);
        y.AburaRyoukin.SetNumber(aburaYen);
        y.MizuRyoukinGoukei.SetNumber(mizuYen[0] + mizuYen[1]);
        y.NenkanRyoukinGoukei.SetNumber(denkiYenAll + gasYen[0] + gasYen[1] + aburaYen + mizuYen[0] + mizuYen[1]);
        Write(file, C::EnergyNenkan(system), y);
        return *this;
    }
    // ENERGY.WK<plan> of system N (0 main, 1 sub) as a run writes it around
    // the figures a test gives: `fill` sets month m's (0-11) figures, a
    // month's charge and hours left blank are 0, its electricity the sum of
    // its kinds, and the year is the sum of
    // its months (its electricity in the other season, its gas in period
    // 2, its water charge as supply water's), with the contract demand. The
    // other system's records, not written yet, are a year and months of 0.
    ProjectBuilder& EnergyMonths(int plan, int system, double keiyakuDenryoku,
                                 const std::function<void(EnergyTukiRecord&, int)>& fill)
    {
        namespace C = CostResultRecords;
        const std::string file = PlanFile("ENERGY.WK", plan);
        EnergyNenkanRecord y;
        double sum[12] = {};
        enum { Charge, DenkiQty, DenkiDay, DenkiNight, DenkiCharge, GasQty, GasCharge, AburaQty, AburaCharge, Mizu0, Mizu1, MizuCharge };
        for (int m = 0; m < 12; ++m) {
            EnergyTukiRecord t;
            fill(t, m);
            if (t.TukiRyoukinGoukei.IsBlank()) t.TukiRyoukinGoukei.SetInt(0);
            if (t.DenkiShiyouryouGoukei.IsBlank() &&
                !(t.DenkiShiyouryou[0].IsBlank() && t.DenkiShiyouryou[1].IsBlank() && t.DenkiShiyouryou[2].IsBlank()))
                t.DenkiShiyouryouGoukei.SetNumber(t.DenkiShiyouryou[0].Value() + t.DenkiShiyouryou[1].Value() +
                                                  t.DenkiShiyouryou[2].Value());
            for (auto& mode : t.UntenJikan)
                for (auto& hours : mode)
                    if (hours.IsBlank()) hours.SetNumber(0, "0.0");
            if (t.NijigawaUntenJikan.IsBlank()) t.NijigawaUntenJikan.SetNumber(0, "0.0");
            Write(file, C::EnergyTuki(system, m), t);
            const double part[12] = {t.TukiRyoukinGoukei.Value(), t.DenkiShiyouryouGoukei.Value(),
                                     t.DenkiShiyouryou[0].Value() + t.DenkiShiyouryou[2].Value(),
                                     t.DenkiShiyouryou[1].Value(), t.DenkiRyoukinGoukei.Value(), t.GasShiyouryou.Value(),
                                     t.GasRyoukinGoukei.Value(), t.AburaShiyouryou.Value(), t.AburaRyoukin.Value(),
                                     t.MizuShiyouryou[0].Value(), t.MizuShiyouryou[1].Value(), t.MizuRyoukinGoukei.Value()};
            for (int k = 0; k < 12; ++k) sum[k] += part[k];
        }
        y.KeiyakuDenryoku.SetNumber(keiyakuDenryoku);
        y.DenkiShiyouryouKikan1[0].SetInt(0), y.DenkiShiyouryouKikan1[1].SetInt(0);
        y.DenkiShiyouryouKikan2[0].SetNumber(sum[DenkiQty] - sum[DenkiNight]);
        y.DenkiShiyouryouKikan2[1].SetNumber(sum[DenkiNight]);
        y.DenkiShiyouryouGoukei.SetNumber(sum[DenkiQty]);
        y.DenkiRyoukinKikan1[0].SetInt(0), y.DenkiRyoukinKikan1[1].SetInt(0);
        y.DenkiRyoukinKikan2[0].SetNumber(sum[DenkiCharge]), y.DenkiRyoukinKikan2[1].SetInt(0);
        y.DenkiRyoukinGoukei.SetNumber(sum[DenkiCharge]);
        y.GasSaidaiRyuuryou.SetInt(0);
        y.GasShiyouryou[0].SetInt(0), y.GasShiyouryou[1].SetNumber(sum[GasQty]);
        y.GasShiyouryouGoukei.SetNumber(sum[GasQty]);
        y.GasRyoukin[0].SetInt(0), y.GasRyoukin[1].SetNumber(sum[GasCharge]);
        y.GasRyoukinGoukei.SetNumber(sum[GasCharge]);
        y.AburaShiyouryou.SetNumber(sum[AburaQty]), y.AburaRyoukin.SetNumber(sum[AburaCharge]);
        y.MizuShiyouryou[0].SetNumber(sum[Mizu0]), y.MizuShiyouryou[1].SetNumber(sum[Mizu1]);
        y.MizuRyoukin[0].SetNumber(sum[MizuCharge]), y.MizuRyoukin[1].SetInt(0);
        y.MizuRyoukinGoukei.SetNumber(sum[MizuCharge]);
        y.NenkanRyoukinGoukei.SetNumber(sum[Charge]);
        Write(file, C::EnergyNenkan(system), y);
        const int other = 1 - system;
        if (Read<EnergyNenkanRecord>(file, C::EnergyNenkan(other)).KeiyakuDenryoku.IsBlank())
            EnergyMonths(plan, other, keiyakuDenryoku, [](EnergyTukiRecord&, int) {});
        return *this;
    }
    // The same around a year a test gives: its blank totals the sums of
    // their parts, its other blank figures 0, and the year in January (the
    // other months 0), so that its months add up to it.
    ProjectBuilder& EnergyYear(int plan, int system, EnergyNenkanRecord y)
    {
        auto blankAs = [](auto& field, double value) {
            if (field.IsBlank()) field.SetNumber(value);
        };
        blankAs(y.DenkiShiyouryouGoukei, y.DenkiShiyouryouKikan1[0].Value() + y.DenkiShiyouryouKikan1[1].Value() +
                                             y.DenkiShiyouryouKikan2[0].Value() + y.DenkiShiyouryouKikan2[1].Value());
        blankAs(y.DenkiRyoukinGoukei, y.DenkiRyoukinKikan1[0].Value() + y.DenkiRyoukinKikan1[1].Value() +
                                          y.DenkiRyoukinKikan2[0].Value() + y.DenkiRyoukinKikan2[1].Value());
        blankAs(y.GasShiyouryouGoukei, y.GasShiyouryou[0].Value() + y.GasShiyouryou[1].Value());
        blankAs(y.GasRyoukinGoukei, y.GasRyoukin[0].Value() + y.GasRyoukin[1].Value());
        blankAs(y.MizuRyoukinGoukei, y.MizuRyoukin[0].Value() + y.MizuRyoukin[1].Value());
        blankAs(y.NenkanRyoukinGoukei, y.DenkiRyoukinGoukei.Value() + y.GasRyoukinGoukei.Value() +
                                           y.AburaRyoukin.Value() + y.MizuRyoukinGoukei.Value());
        for (auto* f : {&y.KeiyakuDenryoku, &y.GasSaidaiRyuuryou}) blankAs(*f, 0);
        for (auto* f : {&y.DenkiShiyouryouKikan1[0], &y.DenkiShiyouryouKikan1[1], &y.DenkiShiyouryouKikan2[0],
                        &y.DenkiShiyouryouKikan2[1], &y.GasShiyouryou[0], &y.GasShiyouryou[1], &y.AburaShiyouryou,
                        &y.MizuShiyouryou[0], &y.MizuShiyouryou[1]})
            blankAs(*f, 0);
        for (auto* f : {&y.DenkiRyoukinKikan1[0], &y.DenkiRyoukinKikan1[1], &y.DenkiRyoukinKikan2[0],
                        &y.DenkiRyoukinKikan2[1], &y.GasRyoukin[0], &y.GasRyoukin[1], &y.AburaRyoukin,
                        &y.MizuRyoukin[0], &y.MizuRyoukin[1]})
            blankAs(*f, 0);
        EnergyMonths(plan, system, y.KeiyakuDenryoku.Value(), [&](EnergyTukiRecord& t, int m) {
            if (m != 0) return;
            t.TukiRyoukinGoukei.SetNumber(y.NenkanRyoukinGoukei.Value());
            t.DenkiShiyouryouGoukei.SetNumber(y.DenkiShiyouryouGoukei.Value());
            t.DenkiShiyouryou[0].SetNumber(y.DenkiShiyouryouGoukei.Value());
            t.DenkiRyoukinGoukei.SetNumber(y.DenkiRyoukinGoukei.Value());
            t.GasShiyouryou.SetNumber(y.GasShiyouryouGoukei.Value());
            t.JyuuryouRyoukin.SetNumber(y.GasRyoukinGoukei.Value());
            t.GasRyoukinGoukei.SetNumber(y.GasRyoukinGoukei.Value());
            t.AburaShiyouryou.SetNumber(y.AburaShiyouryou.Value());
            t.AburaRyoukin.SetNumber(y.AburaRyoukin.Value());
            t.MizuShiyouryou[0].SetNumber(y.MizuShiyouryou[0].Value());
            t.MizuShiyouryou[1].SetNumber(y.MizuShiyouryou[1].Value());
            t.MizuRyoukinGoukei.SetNumber(y.MizuRyoukinGoukei.Value());
        });
        Write(PlanFile("ENERGY.WK", plan), CostResultRecords::EnergyNenkan(system), y);
        return *this;
    }
    // INITIAL.WK<plan> record `type` (1-10): the construction type's totals.
    ProjectBuilder& InitialKouji(int plan, int type, const std::string& name, double main, double sub)
    {
        InitialKoujiRecord r;
        r.KoujiName.SetText(name);
        r.Kingaku[0].SetNumber(main);
        r.Kingaku[1].SetNumber(sub);
        r.GoukeiKingaku.SetNumber(main + sub);
        Write(PlanFile("INITIAL.WK", plan), CostResultRecords::InitialKouji(type), r);
        return *this;
    }
    // INITIAL.WK<plan> totals of a construction type with lines that add up
    // to them, as a whole estimate holds: one lump sum a system (no capital,
    // no repair), line 0 of a system without an amount left blank.
    ProjectBuilder& InitialKoujiWithLumps(int plan, int type, const std::string& name, double main, double sub)
    {
        InitialKouji(plan, type, name, main, sub);
        for (int system = 1; system <= 2; ++system) {
            const double amount = system == 1 ? main : sub;
            if (amount != 0)
                InitialUchiwake(plan, type, system, 0, "工事一式", 1, amount, 0, -1);
            else
                Write(PlanFile("INITIAL.WK", plan), CostResultRecords::InitialUchiwake(type, system, 0),
                      InitialUchiwakeRecord{});
        }
        return *this;
    }
    // A priced breakdown line of INITIAL.WK<plan>.
    ProjectBuilder& InitialUchiwake(int plan, int type, int system, int line, const std::string& name, int units,
                                    double tanka, double syuuzenHi, int koushinNensuu)
    {
        InitialUchiwakeRecord r;
        r.BunruiName.SetText(name);
        r.Suuryou.SetInt(units);
        r.SuuryouTani.SetText("台");
        r.Tanka.SetNumber(tanka);
        r.HoonTosouHi.SetInt(0);
        r.TekkyoHi.SetInt(0);
        r.SyuuzenHi.SetNumber(syuuzenHi);
        r.KoushinNensuu.SetInt(koushinNensuu);
        Write(PlanFile("INITIAL.WK", plan), CostResultRecords::InitialUchiwake(type, system, line), r);
        return *this;
    }
    // Changes SOUGOUP.WK<plan> record 1.
    template <class Edit>
    ProjectBuilder& EditSougouP(int plan, Edit edit)
    {
        SougouPRecord r = Read<SougouPRecord>(PlanFile("SOUGOUP.WK", plan), 1);
        edit(r);
        Write(PlanFile("SOUGOUP.WK", plan), 1, r);
        return *this;
    }
    // The hand-worked initial-cost project's estimate of a plan, main system
    // only (sample-master rates 5 %, 10 + 2 + 5 % and 10 % in the lump sums),
    // and its SOUGOUP record as the run leaves it: 1200 m², no energy cost yet.
    //   1 機器設備工事   13 566 000: chiller 8 000 000 (life 15), 2 air handlers
    //                    1 500 000 (15), 16 fan-coil units 120 000 (7), 搬入据付費 646 000
    //   2 配管設備工事    1 075 000: 120 m pipe 8 000 + insulation 2 000 (30), 弁類, スリーブ入れ
    //   3 ダクト設備工事  1 980 000: 300 m² duct 6 000 + 1 500 (life 0: 15 years), ダクト付属品
    //   4 自動制御設備工事 1 330 000, 5 電気設備工事 831 000: lump sums only
    ProjectBuilder& InitialCostResults(int plan)
    {
        InitialKouji(plan, 1, "機器設備工事", 13566000, 0);
        InitialLines(plan, 1, 1,
                     {{"空冷ヒートポンプチラー", 1, 8000000, 0, 200000, 80000, 15},
                      {"空調機", 2, 1500000, 0, 50000, 15000, 15},
                      {"ファンコイルユニット", 16, 120000, 0, 5000, 1000, 7},
                      {"搬入据付費", 1, 646000, 0, 0, 0, -1}});
        InitialKouji(plan, 2, "配管設備工事", 1075000, 0);
        InitialLines(plan, 2, 1,
                     {{"冷温水配管", 120, 8000, 2000, 500, 50, 30, "m"},
                      {"弁類", 1, 96000, 0, 0, 0, -1},
                      {"スリーブ入れ", 1, 19000, 0, 0, 0, -1}});
        InitialKouji(plan, 3, "ダクト設備工事", 1980000, 0);
        InitialLines(plan, 3, 1,
                     {{"ダクト", 300, 6000, 1500, 300, 30, 0, "m2"}, {"ダクト付属品", 1, 180000, 0, 0, 0, -1}});
        InitialKouji(plan, 4, "自動制御設備工事", 1330000, 0);
        InitialLines(plan, 4, 1, {{"自動制御設備工事", 1, 1330000, 0, 0, 0, -1}});
        InitialKouji(plan, 5, "電気設備工事", 831000, 0);
        InitialLines(plan, 5, 1, {{"電気設備工事", 1, 831000, 0, 0, 0, -1}});
        return EditSougouP(plan, [](SougouPRecord& r) {
            r.NobeYukaMenseki.SetInt(1200);
            r.SecchiMenseki.SetInt(30);
        });
    }
    // The annual-cost totals of SOUGOUP.WK<plan> as the totals calculation
    // leaves them in staff mode 0 with the sample coefficients (603: 6000
    // thousand yen a person; 605-607: 6.1 % taxes on 70 % of lm, 608: 0.1 %
    // insurance on 80 %): building area s, machine-room area, initial cost
    // lm, capital cost, repair cost and the plan's energy cost.
    ProjectBuilder& SougouTotals(int plan, int s, int secchi, double lm, double shihon, double syuuri, double energy)
    {
        return EditSougouP(plan, [&](SougouPRecord& r) {
            const double jinin = std::floor(s / (0.05 * s + 2500) + 0.5), jinken = 6000 * jinin * 1000;
            const double zei = std::floor(6.1 / 100 * lm * 0.7 + 0.5), hoken = std::floor(0.1 / 100 * lm * 0.8 + 0.5);
            r.NobeYukaMenseki.SetInt(s);
            r.SecchiMenseki.SetInt(secchi);
            r.ShokiHiyou.SetNumber(lm);
            r.ShihonHi.SetNumber(shihon);
            r.EnergyHi.SetNumber(energy);
            r.JininMode.SetInt(0);
            r.Jinin.SetNumber(jinin);
            r.JinkenHi.SetNumber(jinken);
            r.SyuuriHi.SetNumber(syuuri);
            r.IjiHi.SetNumber(jinken + syuuri);
            r.SozeiKouka.SetNumber(zei);
            r.Hokenryou.SetNumber(hoken);
            r.SozeiHokenGoukei.SetNumber(zei + hoken);
            r.IjiKanriHi.SetNumber(jinken + syuuri + zei + hoken);
            r.NenkanGoukei.SetNumber(shihon + energy + jinken + syuuri + zei + hoken);
        });
    }
    // NENFUKA.WK<plan> record system + 1: the monthly loads in kWh.
    ProjectBuilder& Nenfuka(int plan, int system, const std::array<int, 12>& cooling, const std::array<int, 12>& heating)
    {
        NenfukaRecord r;
        for (int m = 0; m < 12; ++m) {
            r.ReiDan[0].Tuki[m].SetInt(cooling[std::size_t(m)]);
            r.ReiDan[1].Tuki[m].SetInt(heating[std::size_t(m)]);
        }
        Write(PlanFile("NENFUKA.WK", plan), system + 1, r);
        return *this;
    }
    // A raw text work file ("TOKUCYOU.WK1" …): Shift-JIS, lines joined by CR LF.
    ProjectBuilder& RawText(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
        std::ofstream(Work(name), std::ios::binary) << cp932::ToSjis(text);
        return *this;
    }

    // SOUGOU.WK$ record 1: the four comparison headings, each with its two
    // detail headings, as {heading, detail 1, detail 2}.
    ProjectBuilder& ComparisonItems(const std::array<std::array<std::string, 3>, 4>& items)
    {
        SougouKoumokuRecord r;
        for (std::size_t k = 0; k < 4; ++k) {
            r.Koumoku[k].KoumokuName.SetText(items[k][0]);
            r.Koumoku[k].SyousaiName[0].SetText(items[k][1]);
            r.Koumoku[k].SyousaiName[1].SetText(items[k][2]);
        }
        r.KoumokuFLG.SetText("1");
        Write("SOUGOU.WK$", 1, r);
        return *this;
    }
    // The comparison headings a new project takes from the sample master.
    ProjectBuilder& SampleComparisonItems()
    {
        return ComparisonItems({{{"経済性", "イニシャルコスト", "ランニングコスト"},
                                 {"省エネ性", "エネルギー消費量", "ＣＯ２排出量"},
                                 {"保守管理性", "保守点検の容易さ", "運転操作性"},
                                 {"快適性", "温湿度制御性", "騒音・振動"}}});
    }
    // A plan's comparison entry of heading k, detail row g, with its rating
    // as stored ("1" to "3" for △ ○ ◎, blank for none).
    ProjectBuilder& ComparisonEntry(int plan, int k, int g, const std::string& text, const std::string& rating)
    {
        return EditSougouP(plan, [&](SougouPRecord& r) {
            r.Seinou[g][k].Text.SetText(text);
            r.Seinou[g][k].Hyouka.SetText(rating);
        });
    }

    // The cost project: SmallProject with plan 1's sub system and plan 3
    // (ThirdPlan, plus a main system of its own), costed with SampleTariffs.
    // Plan 1: main (contract demand 120 kW, 高圧小口) on electricity, gas
    // (一般契約, 35 m³/h, heating months), oil (灯油, January and February) and
    // water; sub on electricity and gas (空調用契約, 12.5 m³/h) in the gas
    // other period only, so its winter gas is 0. Plan 3: main on electricity
    // only (80 kW, 高圧大口), no gas, oil or water; its sub has all figures 0.
    // July's main cooling hours of plan 1 read "123.5", its off-season hours
    // "0.0". INITIAL, SOUGOUP (s = 10000 m², staff mode 0), NENFUKA and the
    // memo texts of both plans; plan 2 has no files at all. The comparison
    // headings blank, as a new project on a master without them has them.
    ProjectBuilder& CostProject()
    {
        SmallProject().SubSystem(1).ThirdPlan();
        NetugenSystem(3, SystemRecords::NetugenMain, AirCooledChiller());
        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("0200");
        ac.BunsankiCode.SetText("0202");
        KuucyouSystem(3, 1, ac);
        SampleTariffs().CostJyouken(1, 1, 1, 1, 1);
        // The comparison headings a new project has, from a master without any.
        if (!std::filesystem::exists(Work("SOUGOU.WK$"))) ComparisonItems({});
        CostJyoukenPlan(1, {"1111", "1100"}, {35, 12.5}, {1, 2}, 120, 1);
        CostJyoukenPlan(3, {"1000", "1000"}, {0, 0}, {0, 0}, 80, 2);
        // The heat-load run's records of both plans, every load 0: the heat
        // sources' totals and each system's (a test gives the loads it reads).
        for (int plan : {1, 3}) {
            Totals(plan, LoadResultRecords::NetugenMain, Hours{}, Hours{});
            Totals(plan, LoadResultRecords::NetugenSub, Hours{}, Hours{});
        }
        for (int group : {4, 1, 2, 3})
            for (int keitou : {1, 2}) Totals(1, LoadResultRecords::Maxfuka2Keitou(group, keitou), Hours{}, Hours{});
        Totals(1, LoadResultRecords::Maxfuka2Keitou(1, 3), Hours{}, Hours{});

        // Month slots 0 (January) to 11 (December).
        const int dayKwh[12] = {3000, 2800, 2100, 1500, 2500, 5200, 7100, 7400, 5600, 1800, 2200, 3100};
        const int nightKwh[12] = {900, 850, 600, 300, 400, 1300, 1800, 1900, 1400, 350, 600, 950};
        const int secondKwh[12] = {1200, 1150, 1100, 1000, 1050, 1400, 1600, 1650, 1450, 1000, 1050, 1250};
        std::array<EnergyMonth, 12> main1{}, sub1{}, main3{}, zero{};
        for (int m = 0; m < 12; ++m) {
            EnergyMonth& e = main1[std::size_t(m)];
            e.denki[0] = dayKwh[m], e.denki[1] = nightKwh[m], e.denki[2] = secondKwh[m];
            const bool cooling = m >= 5 && m <= 8, heating = m <= 2 || m >= 10;
            e.hours[0][0] = cooling ? 200 + 10 * m : 0, e.hours[0][1] = cooling ? 60 : 0;
            e.hours[1][0] = heating ? 180 : 0, e.hours[1][1] = heating ? 50 : 0;
            e.nijiHours = 220;
            e.gas = heating ? 1500 + 100 * (m % 3) : (m == 3 ? 400 : 0);
            e.abura = m <= 1 ? 600 : 0;
            e.mizu[0] = cooling ? 250 : 40, e.mizu[1] = cooling ? 120 : 40;
            EnergyMonth& s = sub1[std::size_t(m)];
            s.denki[0] = cooling ? 900 : 0, s.denki[2] = cooling ? 300 : 0;
            s.hours[0][0] = cooling ? 150 : 0;
            s.gas = cooling ? 2000 : 0;
            EnergyMonth& t = main3[std::size_t(m)];
            t.denki[0] = dayKwh[m] + 1000, t.denki[1] = nightKwh[m] * 2, t.denki[2] = secondKwh[m];
            t.hours[0][0] = cooling ? 220 : 0, t.hours[1][0] = heating ? 190 : 0;
            t.nijiHours = 220;
        }
        main1[6].hours[0][0] = 123.5;
        EnergyResults(1, 0, 120, 35, main1).EnergyResults(1, 1, 0, 12.5, sub1);
        EnergyResults(3, 0, 80, 0, main3).EnergyResults(3, 1, 0, 0, zero);

        const char* kouji[] = {"熱源機器設備工事", "空調機器設備工事", "配管設備工事", "自動制御設備工事"};
        const double plan1[4][2] = {{120e6, 30e6}, {50e6, 10e6}, {25e6, 5e6}, {10e6, 0}};
        const double plan3[4][2] = {{100e6, 20e6}, {40e6, 5e6}, {15e6, 0}, {0, 0}};
        for (int t = 0; t < 4; ++t) {
            InitialKouji(1, t + 1, kouji[t], plan1[t][0], plan1[t][1]);
            if (plan3[t][0] + plan3[t][1] > 0) InitialKouji(3, t + 1, kouji[t], plan3[t][0], plan3[t][1]);
        }
        InitialUchiwake(1, 1, 1, 0, "空冷ヒートポンプチラー", 2, 60e6, 1225000, 15);
        InitialUchiwake(3, 1, 1, 0, "空冷ヒートポンプチラー", 1, 100e6, 1800000, 15);
        // Every block's lines add up to its amount, as a run writes them: the
        // rest of each as a lump sum, which carries no capital or repair.
        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 2; ++s) {
                const double rest1 = plan1[t][s] - (t == 0 && s == 0 ? 120e6 : 0);
                const double rest3 = plan3[t][s] - (t == 0 && s == 0 ? 100e6 : 0);
                if (rest1 > 0) InitialUchiwake(1, t + 1, s + 1, 0, "工事一式", 1, rest1, 0, -1);
                if (rest3 > 0) InitialUchiwake(3, t + 1, s + 1, 0, "工事一式", 1, rest3, 0, -1);
            }
        auto energyHi = [](int plan) {
            double sum = 0;
            for (int n = 0; n < 2; ++n)
                sum += Read<EnergyNenkanRecord>(PlanFile("ENERGY.WK", plan), n + 1).NenkanRyoukinGoukei.Value();
            return sum;
        };
        SougouTotals(1, 10000, 350, 250e6, 19456000, 2450000, energyHi(1));
        SougouTotals(3, 10000, 280, 180e6, 14008000, 1800000, energyHi(3));

        const std::array<int, 12> cool1{0, 0, 0, 1200, 8500, 21000, 36000, 39000, 24000, 6000, 0, 0};
        const std::array<int, 12> heat1{32000, 29000, 18000, 4000, 0, 0, 0, 0, 0, 0, 9000, 26000};
        const std::array<int, 12> cool2{0, 0, 0, 0, 2000, 6000, 9000, 9500, 6500, 0, 0, 0};
        Nenfuka(1, 0, cool1, heat1).Nenfuka(1, 1, cool2, {});
        Nenfuka(3, 0, cool1, heat1).Nenfuka(3, 1, {}, {});

        RawText("TOKUCYOU.WK1", {"サブにガス吸収式を併用し、", "夏期の電力ピークを抑える。"});
        RawText("TOKUCYOU.WK3", {"電気のみで構成する。"});
        for (const char* name : {"SYUKIKIC.WK1", "SYUKIKI.WK1"})
            RawText(name, {"空冷ヒートポンプチラー 2台", "ガス吸収冷温水機 1台"});
        for (const char* name : {"SYUKIKIC.WK3", "SYUKIKI.WK3"}) RawText(name, {"空冷ヒートポンプチラー 1台"});
        return *this;
    }

    // ---- reading and writing records ----
    static std::string Work(const std::string& name) { return App().WorkDir + name; }
    static std::string PlanFile(const std::string& name, int plan) { return name + std::to_string(plan); }

    template <class Record>
    static Record Read(const std::string& name, int32_t n)
    {
        WorkFileHandle f(Work(name), true);
        Record r;
        GetRecord(f, n, r);
        return r;
    }
    template <class Record>
    static void Write(const std::string& name, int32_t n, const Record& r)
    {
        WorkFileHandle f(Work(name), false);
        PutRecord(f, n, r);
    }

private:
    int floorRows_ = 0;
    int layers_ = 0;
    std::map<int, int> rooms_;
    std::map<int, int> lines_;
    std::map<std::pair<int, int>, int> keitou_;
};

}  // namespace vrktest
