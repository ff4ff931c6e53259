#include "core/SystemZuQuery.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/dao.h"

#include <dirent.h>

#include <filesystem>
#include <memory>

namespace {

struct Position {
    int ID1 = 0, ID2 = 0, Floor = 0;  // Floor: the stored FloorID
    bool IsSet() const { return ID1 != 0 || ID2 != 0 || Floor != 0; }
};

Position Read(const SecchiIchi& s)
{
    return {s.SecchiIchiID1.Int(), s.SecchiIchiID2.Int(), s.SecchiFloorID.Int()};
}

// The sign of the storey the floor row of that FloorID starts at; the roof
// (FloorID 0) and an ID without a row count as 0.
int FloorSign(const std::vector<FloorListEntry>& floors, int floorId)
{
    if (floorId == 0) return 0;
    for (const FloorListEntry& f : floors) {
        if (f.Record.FloorID.Int() != floorId) continue;
        const int storey = f.Record.FloorFrom.Int();
        return storey > 0 ? 1 : storey < 0 ? -1 : 0;
    }
    return 0;
}

bool IsBlankCode(const auto& field) { return Trim(field.Text()).empty(); }

class Builder {
public:
    explicit Builder(const std::vector<FloorListEntry>& floors) : floors_(floors) {}

    // " AND (column = ? OR column = -99)"
    void Piece(const std::string& column, int value)
    {
        q_.Sql += " AND (" + column + " = ? OR " + column + " = -99)";
        q_.Parameters.push_back(value);
    }
    // The floor piece of a position unless it stands on each floor.
    void FloorPiece(const std::string& column, const Position& p)
    {
        if (p.ID2 != 2) Piece(column, FloorSign(floors_, p.Floor));
    }
    void FullPosition(const std::string& prefix, const std::string& floorColumn, const Position& p)
    {
        if (p.ID1 != 0) Piece(prefix + "ID1", p.ID1);
        if (p.ID2 != 0) Piece(prefix + "ID2", p.ID2);
        FloorPiece(floorColumn, p);
    }
    // A unit's position without its outdoor/indoor part; ID3 is the floor.
    void UnitPosition(const std::string& prefix, const Position& p)
    {
        if (p.ID2 != 0) Piece(prefix + "ID2", p.ID2);
        FloorPiece(prefix + "ID3", p);
    }
    SystemZuQuery& Query() { return q_; }

private:
    const std::vector<FloorListEntry>& floors_;
    SystemZuQuery q_;
};

}  // namespace

SystemZuQuery BuildSystemZuQuery(const NetugenSystemRecord& netugen, const KuucyouSystemRecord& kuucyou,
                                 const std::vector<FloorListEntry>& floors)
{
    Builder b(floors);
    SystemZuQuery& q = b.Query();
    q.Sql = "SELECT * FROM NetugenSystemZu WHERE (NetugenSystemID1 = ? AND NetugenSystemID2 = ?)";
    q.Parameters = {netugen.Source[0].NetugenSystemID.Int(), netugen.Source[1].NetugenSystemID.Int()};
    b.Piece("ChikunetusouTypeID", netugen.ChikunetusouTypeID.Int());

    // The heating source's position decides; the cooling source's only when
    // the heating one is not set at all.
    const Position heating = Read(netugen.Source[1].Secchi), cooling = Read(netugen.Source[0].Secchi);
    if (heating.IsSet())
        b.FullPosition("NetugenSecchiIchi", "NetugenSecchiFloor", heating);
    else if (cooling.IsSet())
        b.FullPosition("NetugenSecchiIchi", "NetugenSecchiFloor", cooling);
    b.FullPosition("ReikyakuSecchiIchi", "ReikyakuSecchiFloor", Read(netugen.ReikyakuSecchi));

    b.Piece("KuucyoukiFLG", IsBlankCode(kuucyou.KuucyoukiCode) ? 0 : 1);
    b.Piece("BunsankiFLG", IsBlankCode(kuucyou.BunsankiCode) ? 0 : 1);
    b.UnitPosition("KuucyoukiSecchiIchi", Read(kuucyou.KuucyoukiSecchi));
    const bool gaicyouki = !IsBlankCode(kuucyou.GaicyoukiCode);
    b.Piece("GaicyoukiFLG", gaicyouki ? 1 : 0);
    if (gaicyouki) b.UnitPosition("GaicyoukiSecchiIchi", Read(kuucyou.GaicyoukiSecchi));

    // The first fitting row is the first stored, whatever plan the engine makes.
    q.Sql += " ORDER BY rowid";
    return q;
}

std::vector<std::string> ChooseSystemZuPictures(const SystemZuColumn& column, const NetugenSystemRecord& netugen,
                                                const KuucyouSystemRecord& kuucyou)
{
    std::vector<std::string> names;
    auto add = [&](const char* name) {
        std::string value = column(name);
        if (!value.empty()) names.push_back(std::move(value));
    };
    // Tested also when the plan has no outdoor-air unit.
    const bool eachFloor = kuucyou.GaicyoukiSecchi.SecchiIchiID2.Int() == 2;
    if (IsBlankCode(kuucyou.ZennetuKoukankiCode))
        add(eachFloor ? "HaikiDuctZuKakukai" : "HaikiDuctZuChuuou");
    else
        add(eachFloor ? "ZennetuKoukankiZuKakukai" : "ZennetuKoukankiZuChuuou");
    add("KihonZu");
    add("HaikanZu");
    switch (kuucyou.DuctHoushiki.Int()) {
    case 0:
    case 1: add("TanituDuctZu"); break;
    case 2: add("YukaFukidasiZu"); break;
    case 3: add("FunTukiAnemoZu"); break;
    default: break;
    }
    if (netugen.MizuNetukoukanki.Int() != 0) add("MizunetuZu");
    return names;
}

std::vector<std::string> FindSystemZuPictures(const NetugenSystemRecord& netugen, const KuucyouSystemRecord& kuucyou,
                                              const std::vector<FloorListEntry>& floors)
{
    const SystemZuQuery q = BuildSystemZuQuery(netugen, kuucyou, floors);
    const std::vector<dao::Value> parameters(q.Parameters.begin(), q.Parameters.end());
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenRecordset(q.Sql, parameters);
    if (rs.Eof()) return {};
    // A column without any value is an error, as trimming it would be.
    std::vector<std::string> names = ChooseSystemZuPictures(
        [&](const char* name) {
            const dao::Value v = rs.Get(name);
            if (v.IsNull()) throw dao::Error(dao::errInvalidUseOfNull, "Null の使い方が不正です。");
            return Trim(v.ToString());
        },
        netugen, kuucyou);
    rs.Close();
    db.Close();
    return names;
}

std::string SystemZuPictureFile(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return {};

    const std::string wanted = name + ".bmp";
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    const std::string exact = folder + name + ".Bmp";
    std::error_code ec;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    // Pictures made on another system may carry any case in their names.
    const std::string key = lower(wanted);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!dir) return {};
    while (const dirent* e = readdir(dir.get())) {
        if (lower(e->d_name) != key) continue;
        const std::string path = folder + e->d_name;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

std::vector<std::string> SystemZuPictureFiles(const NetugenSystemRecord& netugen, const KuucyouSystemRecord& kuucyou)
{
    std::vector<std::string> files;
    for (const std::string& name : FindSystemZuPictures(netugen, kuucyou, ReadFloorList()))
        files.push_back(SystemZuPictureFile(App().PictureDir, name));
    return files;
}

std::string PlanSystemZuFile(int plan)
{
    if (plan < 1 || plan > 3) return {};
    return App().WorkDir + GetPlanFileName("SYSTEMZU.WK", plan);
}

std::vector<std::string> PlanSystemZuPictureFiles(int plan)
{
    NetugenSystemRecord netugen;
    KuucyouSystemRecord kuucyou;
    {
        WorkFileHandle file(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan), true);
        GetNetugenSystemRec(file, SystemRecords::NetugenMain, netugen);
        GetKuucyouSystemRec(file, SystemRecords::KuucyouMain, kuucyou);
    }
    return SystemZuPictureFiles(netugen, kuucyou);
}
