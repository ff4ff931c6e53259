#pragma once
// The phase sources of a run: the loads and systems from the plan's open work
// files, the machine rooms from its HEIMENZ4, categories and linked materials
// from the open master tables, the project's coefficients, and the run's
// notices.
#include "calc/heatload/ShituStoreyRecords.h"
#include "cost/initial/PhaseSources.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class clsCalcKeisuu;
struct InitialMasterTables;

namespace initialcost {

class PlanSources : public PhaseSources {
public:
    struct Files {
        int16_t Maxfuka1 = 0;  // MAXFUKA1.WK$
        int16_t Maxfuka2 = 0;  // MAXFUKA2.WK of the plan
        int16_t Keitou = 0;    // KEITOU.WK of the plan
        int16_t Heimenz4 = 0;  // HEIMENZ4.WK of the plan
        int Plan = 1;
        // The loads of the storeys of rooms whose storeys differ, worked
        // out once for the run; none: every room by its record.
        ShituStoreyRecords* Storeys = nullptr;
    };
    using NoticeSink = std::function<void(const std::string& where, const std::string& what)>;

    PlanSources(const InitialWorkData& data, const Files& files, InitialMasterTables& tables,
                const clsCalcKeisuu& keisuu, NoticeSink notice)
        : data_(data), files_(files), tables_(tables), keisuu_(keisuu), notice_(std::move(notice))
    {
    }

    InitialWorkData::FukaPair KeitouFuka(int floorId, int keitouId) override;
    InitialWorkData::FukaPair KeitouStoreyFuka(int floorId, int keitouId) override;
    InitialWorkData::FukaPair ShituFuka(int floorId, int shituNo) override;
    InitialWorkData::FukaPair ShituFuka(int floorId, int shituNo, modCalcFuka::RowStorey at) override;
    bool ShituStoreysDiffer(int floorId, int shituNo) override;
    InitialWorkData::FukaPair NetugenFuka(int system) override;
    bool KeitouData(int floorId, int slot, InitialWorkData::KeitouData& d) override;
    int KikaishituNo(int floorId, int system, int source) override;
    int ShaftNo(int floorId, int systemFloorId, int keitouId) override;
    int32_t MaruDuctSize(int32_t volume) override;
    bool BunruiExists(const std::string& code) override;
    std::string BunruiName(const std::string& code) override;
    bool RendouValue(const std::string& code, int kikakuId, const std::string& rendouCode, double& value) override;
    double Keisuu(int id) override;
    void Notice(const std::string& where, const std::string& what) override;

private:
    std::string PlanFile(const char* base) const;
    // The parts of a room whose storeys differ; null where they load alike.
    const std::vector<ShituStoreyRecords::Part>* StoreyParts(int floorId, int shituNo);

    const InitialWorkData& data_;
    Files files_;
    InitialMasterTables& tables_;
    const clsCalcKeisuu& keisuu_;
    NoticeSink notice_;
    // The duct found for each volume asked: a building asks the same
    // volumes over and over, and the table does not change during a run.
    std::unordered_map<int32_t, int32_t> maruDuctSizes_;
};

}  // namespace initialcost
