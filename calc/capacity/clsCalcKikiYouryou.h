#pragma once
// The equipment capacity engine: for every plan, from the committed heat-load
// results, the heat-source units of the main and the sub heat-source system,
// the air-conditioning and outdoor-air units of their systems and the
// distributed units of their rooms, chosen from the master catalogue and
// written as rows of the plan's "NETUYOU.WK" and "KUUYOU.WK" temporaries.
// One instance per run; FixResultFiles commits or discards the temporaries.
#include "calc/capacity/KikakuSelection.h"
#include "calc/frame/CalcRun.h"
#include "calc/heatload/NetuFukaInput.h"
#include "calc/frame/ResultCommit.h"
#include "calc/loads/ShituReader.h"
#include "core/SteadyReads.h"
#include "core/StoredClasses.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dao {
class Database;
class Recordset;
}  // namespace dao
class clsCalcKeisuu;
class ShituStoreyRecords;
class CatalogueKinds;
class UserChoices;
struct UserRow;
struct UnitNeed;
enum class YouryouKind;

class clsCalcKikiYouryou : public CalcEngine {
public:
    static constexpr const char* kTitle = "【機器容量計算】";
    static constexpr const char* kCaption = "機器容量計算";
    static constexpr const char* kNetuyou = "NETUYOU.WK";
    static constexpr const char* kKuuyou = "KUUYOU.WK";
    static constexpr const char* kNoPlan = "熱源システム選定でプランが設定されていません。";
    static constexpr const char* kSetCombination =
        "「システム併用形態」でメインの負担率と運転時間帯を設定してから、機器容量計算を行ってください。";
    // Where the share and hours are set, for every word on a share the runs cannot use.
    static constexpr const char* kCombinationStep =
        "メインの負担率と運転時間帯は「システム併用形態」で設定します (負担率 0 % のメインシステムには熱源機器を選定しません)。";
    static constexpr const char* kUnusedSystems = "どの室にも使われていないため、機器を選定していないシステムがあります。";

    // A floor group of the run: its rooms (once per run), their assignments
    // in the plan (once per plan) and the systems of the heat-source system
    // being sized.
    struct FloorEntry {
        int16_t FloorID = 0;
        int16_t FloorFrom = 0;
        int16_t FloorTo = 0;
        std::vector<KeitouData> Keitou;
        std::vector<ShituData> Shitu;
        std::vector<ShituKeitouData> ShituPlan;
    };

    // Takes the plans that exist now; stage: the flags a commit sets.
    explicit clsCalcKikiYouryou(CalcStage stage = {4, 5}, ResultFileOps* ops = nullptr);
    ~clsCalcKikiYouryou() override;

    // 1 + 5 for every defined heat-source system of the existing plans.
    int16_t GetGaugeCount() override;
    // The run; True when every existing plan was sized. Errors raise (the
    // run frame shows them); a run without any plan fails with kNoPlan.
    bool CalcKikiYouryou(CalcProgress& dialog, int16_t maximum, int16_t& position);
    bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) override
    {
        return CalcKikiYouryou(progress, maximum, position);
    }
    bool FixResultFiles(bool ok) override;

    // The outdoor-air path flags of a room whose own system is (sF, sK) and
    // whose outdoor air goes to (oF, oK); on the current system lists.
    int32_t GetGaikiKeiro(int sF, int sK, int oF, int oK) const;

    // The floor list of the run, roof group first (after a run or ReadFloors).
    const std::vector<FloorEntry>& Floors() const { return floors_; }

private:
    int16_t CountSteps();
    // The current category after SeekBuzai.
    struct Category {
        std::string BunruiCode;
        int16_t ReiDanKubunID = 0;
        int32_t BuzaiIDL = 0;
        int16_t NouryokuTokuseiID = 0;
        int32_t SecchiIchi = 0;
        std::string BuzaiName;
    };
    struct PlanFiles;

    // Combined plans: one whose share was never saved stops the run (raises);
    // a main share of 0 % or hours 0～0 is asked about once. False: stop.
    bool CheckCombinations() const;
    // After a committed run: names the units whose heating capacity falls short.
    void TellHeatingShortfalls() const;
    // What the user left in F15/F16 of the plan before the run, read before it is sized.
    struct PlanChoices;
    void ReadChoices(int plan, CatalogueKinds& kinds);
    void SettleChoices(int plan, const PlanFiles& files, CatalogueKinds& kinds);
    // The rows the user left of the unit about to be written at `record`
    // (`rows` of them, its row and spare), kept while they meet `need` in
    // place of the run's own model and count, the notices named; empty
    // where the run's own choice stands.
    std::vector<UserRow> KeepUsers(YouryouKind file, int32_t record, int i, const std::string& code, int floorId,
                                   int keitouId, int shituNo, int16_t model, int32_t count, const UnitNeed& need,
                                   std::size_t rows, bool* stores = nullptr);
    void ReadKeisanJyouken(dao::Database& master, const clsCalcKeisuu& keisuu);
    void SetShituList();
    void SetShituKeitouList(int16_t heimenz3);
    void SetKeitouList(int16_t keitouFile, int i);
    std::optional<Category> SeekBuzai(const std::string& code);
    bool ReadBuzai(const std::string& code, Category& category, BuzaiKikakuTable& table);
    double Hosei(int season, int id);

    bool CalcPlan(CalcProgress& dialog, int16_t maximum, int16_t& position, int n, PlanFiles& files);
    void CalcChuuouNetugen(int i, const Category& category, PlanFiles& files);
    void CalcKakukaiNetugen(int i, const Category& category, PlanFiles& files);
    void CalcKeitouKuucyouki(int i, const Category& category, int kind, PlanFiles& files);
    void CalcBunsanki(int i, const std::string& code, PlanFiles& files);

    // Whether a room of the plan is served by a system of the current list.
    bool AnyRoomUsesTheSystems() const;
    int FindFloorIndex(int floorId) const;
    int FindKeitou(int entry, int keitouId) const;
    const KeitouData* FindSystem(int floorId, int keitouId) const;

    ResultCommit commit_;
    // The reads of the run's checks, kept from the count of its steps to
    // their end: each file is judged once a run.
    std::optional<SteadyReads> steady_;
    std::array<bool, kPlanCount> plans_{};

    dao::Database* master_ = nullptr;
    dao::Recordset* bunrui_ = nullptr;
    dao::Recordset* buzai_ = nullptr;
    dao::Recordset* kikaku_ = nullptr;
    const clsCalcKeisuu* keisuu_ = nullptr;
    std::map<int, NouryokuTokusei> tokusei_;
    std::map<int64_t, KindLabels> labels_;  // each kind's labels, read once
    // The models the plan's stored rows name, by category: what the project
    // chose when it was last sized. A model whose figure cannot be used is
    // passed over by the choice where the plan was sized and chose others.
    std::map<std::string, std::set<int>> stored_;
    bool sized_ = false;

    std::vector<FloorEntry> floors_;
    std::array<double, 2> sekkeiOndo_{};
    std::string regionName_;  // the project's climate region, as the maintenance program lists it
    int16_t reikyakuOndo_ = 0;
    std::array<double, 2> zennetuKoukanKouritu_{};
    std::array<NetugenSystemRecord, 2> netugen_{};
    std::array<KuucyouSystemRecord, 2> kuucyou_{};
    int32_t kakukaiDanbouNouryoku_ = 0;
    double kakukaiDanbouDenryoku_ = 0;
    int16_t rooms1_ = 0, lines_ = 0, maxfuka1_ = 0;
    ShituStoreyRecords* storeys_ = nullptr;  // the storeys of rooms whose storeys differ, for the run
    std::vector<std::string> unused_;  // standalone sub systems no room uses
    std::vector<std::string> replaced_;  // units whose recorded model the run replaced
    std::vector<std::string> raised_;    // units whose count the user left the loads called more than
    std::vector<std::string> kept_;      // units the user left, kept against the run's own choice
    std::vector<std::string> lost_;      // units the user left whose place the run wrote no unit of theirs for
    std::vector<std::string> leftOut_;   // units the user left out as (なし), kept out
    std::unique_ptr<PlanChoices> choices_;  // of the plan being sized
    std::vector<StoredClassDifference> classes_;  // systems sized on a stored class the master does not give
    std::string sizing_;               // the plan and system being sized, for the master's messages
};
