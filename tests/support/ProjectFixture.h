#pragma once
// The shared project fixture: a project's work folder and master in a
// temporary folder, and a builder that writes work-file records into it.
//
//   class MyTest : public vrktest::ProjectFixture {};
//   TEST_F(MyTest, Something) {
//       UseSampleMaster();               // or MakeMaster("INSERT …")
//       Build().SmallProject();          // the standard project below
//       Build().Room(2, 0, 0, "倉庫");   // … plus whatever the test needs
//   }
//
// The builder writes at once, one small function a record kind; rows it
// appends (floor rows, rooms, systems) go after those already there. Extend
// it with further small functions as new work files need them, and extend
// SmallProject only in ways that keep the earlier tests' files as they are.
//
// SmallProject: HEADER.WK$ with stage flags "1100000"; TATEMONO.WK$ with
// 5 storeys above and 1 below ground and the floor rows, in record order,
// B1F (FloorID 4), 1F (1), 2F (2) and 3～5F (3), under the implicit roof RF;
// for plan 1 a main system of air-cooled heat-pump chillers (SYSTEM.WK1
// records 1 and 3: AC unit "0200" indoor on each floor, fan-coil units
// "0202"), its systems in KEITOU.WK1 (AC unit kind 1 with ID 1 in groups 4,
// 1, 2, 3, piping 1, sequence 1 to 4; fan-coil kind 2 with ID 2 in the same
// groups, piping 1; in group 1 also an outdoor-air system, kind 3, ID 3,
// piping 2), rooms in HEIMENZ1.WK$, their assignments in HEIMENZ3.WK1 and
// shaft cells in HEIMENZ4.WK1 (see SmallProject for each).
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace vrktest {

// A system of a plan named by its floor group and ID.
struct KeitouRef {
    int Group = 0;
    int ID = 0;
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
        Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, n), r);
        if (ordinal) *ordinal = n;
        return *this;
    }

    // ---- per plan ----
    ProjectBuilder& NetugenSystem(int plan, int system, const NetugenSystemRecord& r)
    {
        Write(PlanFile("SYSTEM.WK", plan), system, r);
        return *this;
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

    // The standard small project (see the top of this file).
    ProjectBuilder& SmallProject()
    {
        Header().Building(5, 1).Floor(4, -1, -1).Floor(1, 1, 1).Floor(2, 2, 2).Floor(3, 3, 5);

        NetugenSystemRecord main;
        for (NetugenSource& s : main.Source) {
            s.NetugenSystemID.SetInt(1);
            s.NetugenEnergyID.SetInt(1);
            s.Secchi.SecchiIchiID1.SetInt(1);
            s.Secchi.SecchiIchiID2.SetInt(1);
            s.Secchi.SecchiFloorID.SetInt(0);
            s.BunruiCode.SetText("000100");
        }
        main.NetugenSystemKubunID.SetInt(1);
        for (auto* f : {&main.ChikunetusouTypeID, &main.MizuNetukoukanki, &main.ReikyakutouType, &main.PumpHoushiki,
                        &main.PumpSeigyo, &main.SubRiyouKeitai, &main.ChikunetuReiDanKubun})
            f->SetInt(0);
        main.ReikyakuSecchi.SecchiIchiID1.SetInt(0);
        main.ReikyakuSecchi.SecchiIchiID2.SetInt(0);
        main.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        main.HeiyouRitu.SetInt(0);
        for (auto& h : main.HeiyouJikan) h.SetInt(0);
        NetugenSystem(1, SystemRecords::NetugenMain, main);

        KuucyouSystemRecord ac;
        ac.KuucyoukiCode.SetText("0200");
        ac.KuucyoukiSecchi.SecchiIchiID1.SetInt(2);
        ac.KuucyoukiSecchi.SecchiIchiID2.SetInt(2);
        ac.KuucyoukiSecchi.SecchiFloorID.SetInt(0);
        ac.DuctHoushiki.SetInt(1);
        ac.VavSeigyo.SetInt(0);
        ac.BunsankiCode.SetText("0202");
        ac.BunsankiToritukeKeishiki.SetInt(1);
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
    std::map<int, int> rooms_;
    std::map<std::pair<int, int>, int> keitou_;
};

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vrk-project-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::create_directories(root_ / "master");
        saved_ = App();
        App().WorkDir = (root_ / "work").string() + "/";
        App().MasterDir = (root_ / "master").string() + "/";
        App().IniFile = (root_ / "Vrk.ini").string();
    }
    void TearDown() override
    {
        CloseAllWorkFiles();
        App() = saved_;
        std::filesystem::remove_all(root_);
    }

    ProjectBuilder& Build() { return builder_; }

    std::string MasterPath() const { return App().MasterDir + "Vrk33.mdb"; }
    // The temporary folder holding "work", "master" and "Vrk.ini".
    const std::filesystem::path& Root() const { return root_; }
    std::string WorkPath(const std::string& name) const { return App().WorkDir + name; }

    // A copy of the sample master built from data/master.
    void UseSampleMaster()
    {
        const std::string sample = std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb";
        ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
        std::filesystem::copy_file(sample, MasterPath(), std::filesystem::copy_options::overwrite_existing);
    }
    // A master of the schema, the identity row and the given statements.
    void MakeMaster(const std::string& rows)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterPath().c_str(), &db), SQLITE_OK);
        Exec(db, "PRAGMA synchronous = OFF;");
        Exec(db, ReadFile(std::string(VRK_SOURCE_DIR) + "/data/master/schema.sql"));
        Exec(db, ReadFile(std::string(VRK_SOURCE_DIR) + "/data/master/00_information.sql"));
        Exec(db, rows);
        sqlite3_close(db);
    }

    template <class Record>
    static Record Read(const std::string& name, int32_t n)
    {
        return ProjectBuilder::Read<Record>(name, n);
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Record n (from 1) of a file of records of length L; empty past the end.
    static std::string RecordOf(const std::string& path, int n, std::size_t length)
    {
        const std::string bytes = ReadFile(path);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        if (at + length > bytes.size()) return {};
        return bytes.substr(at, length);
    }

private:
    static void Exec(sqlite3* db, const std::string& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }

    std::filesystem::path root_;
    ProgramState saved_;
    ProjectBuilder builder_;
};

}  // namespace vrktest
