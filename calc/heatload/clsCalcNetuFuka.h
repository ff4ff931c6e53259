#pragma once
// The maximum heat-load engine: every air-conditioned room on the cooling and
// the heating design day, its peak record and listing section, its share in
// every plan's system totals, then per plan the heat-source totals and the
// system and heat-source listings. One instance per run; it writes only
// temporaries, which FixResultFiles commits or discards.
#include "calc/frame/CalcRun.h"
#include "calc/heatload/LoadListing.h"
#include "calc/heatload/NetuFukaInput.h"
#include "calc/frame/ResultCommit.h"
#include "core/ProjectFile.h"
#include "core/SteadyReads.h"
#include "core/modFileBukken.h"
#include "core/records/TatemonoRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dao {
class Database;
}
class clsCalcKeisuu;

class clsCalcNetuFuka : public CalcEngine {
public:
    static constexpr const char* kTitle = "【最大熱負荷計算】";
    static constexpr const char* kRowsWithoutRooms =
        "次の階には空調室がありません。これらの階の熱負荷は計算に含まれていません。";
    static constexpr const char* kRowsWithoutRoomsRemedy =
        "空調する階であれば、「各階平面図」で室を作図するか、他の階の平面図を複写してください。";
    static constexpr const char* kMaxfuka1 = "MAXFUKA1.WK$";
    static constexpr const char* kMaxfuka2 = "MAXFUKA2.WK";
    // The building file, whose climate-region record keeps the design climate the loads were computed on.
    static constexpr const char* kTatemono = "TATEMONO.WK$";
    // The three listings: room, system, heat source.
    static constexpr std::array<const char*, 3> kListings = {kLoadListingFiles[0], kLoadListingFiles[1],
                                                             kLoadListingFiles[2]};
    // The annual-load listings a new result makes stale.
    static constexpr std::array<const char*, 3> kNenkanListings = {kLoadListingFiles[3], kLoadListingFiles[4],
                                                                   kLoadListingFiles[5]};

    // Takes the plans that exist now; stage: the flags a commit sets.
    explicit clsCalcNetuFuka(CalcStage stage = {3, 4}, ResultFileOps* ops = nullptr);
    ~clsCalcNetuFuka() override;

    // The air-conditioned rooms of the floor rows + 2.
    int16_t GetGaugeCount() override;
    // The run; True when every room was calculated and every result written
    // to the temporaries. Errors raise (the run frame shows them).
    bool CalcNetuFuka(CalcProgress& dialog, int16_t maximum, int16_t& position);
    bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) override
    {
        return CalcNetuFuka(progress, maximum, position);
    }
    // Commits or discards; after a commit names the floor rows that hold no
    // air-conditioned room, whose storeys the totals leave out.
    bool FixResultFiles(bool ok) override;

    // ---- the inputs (NetuFukaInput.cpp) ----
    // Fills everything but the system lists from WorkDir's work files, the open
    // master and the project's coefficients. A floor row whose outer wall, roof,
    // inner wall, ceiling, pilotis or slab has K but no layers fails with
    // "構成材料が設定されていない壁体があります。", the floor and the kind, before
    // anything is calculated.
    static void ReadInputData(dao::Database& master, const clsCalcKeisuu& keisuu, NetuFukaInput& input);
    // The room uses of "SHITUYOU.WK$" and the fixed conditions.
    static void ReadShituYoutoData(int houi, FukaCalcJouken& jouken);
    // The layers of one construction kind of `owner` (0 building-wide) from the
    // open "HEKITAIK.WK$": the first consecutive run of its records.
    static std::vector<HekitaiLayer> ReadHekitaiLayers(int16_t hekitaiFile, int owner, int kind);
    // The roof and the floor rows of the open "TATEMONO.WK$" (record 1 in `gaiyou`)
    // with each row's constructions from the open "HEKITAIK.WK$"; shared with the
    // running cost, which reads the building the same way.
    static void ReadFloorRows(int16_t tatemonoFile, int16_t hekitaiFile, const TatemonoGaiyouRecord& gaiyou,
                              std::vector<FloorData>& floors, std::vector<HekitaiSet>& hekitai);
    // Slot 0..9 of the floor group in the open "KEITOU.WK" of a plan; false and
    // the result unchanged when the slot holds no system.
    static bool ReadKeitou(int16_t keitouFile, int floorId, int slot, KeitouData& result);
    // The systems of every floor for every existing plan, from WorkDir.
    static void MakeKeitouList(NetuFukaInput& input);

private:
    int16_t CountSteps();
    bool CalcMaxFuka(CalcProgress& dialog, int16_t maximum, int16_t& position);
    // Every air-conditioned room without a system in some plan, named at
    // once before anything is computed; false when there is one.
    bool CheckShituKeitou(WorkFileHandle& rooms) const;
    // The building file's temporary with the region's record as the master
    // holds it now, committed with the loads, where the record differs.
    void RecordDesignClimate(dao::Database& master);

    ResultCommit commit_;
    // The reads of the run's checks, kept from the count of its steps to
    // their end: each file is judged once a run.
    std::optional<SteadyReads> steady_;
    std::array<bool, kPlanCount> plans_{};
    // The floor rows of the last run without an air-conditioned room, as the
    // run names floors; told once the results are in place.
    std::vector<std::string> rowsWithoutRooms_;
    NetuFukaInput input_;
    // The room, system and heat-source listings while a run writes them.
    std::array<std::optional<LoadListing>, 3> listings_;
};
