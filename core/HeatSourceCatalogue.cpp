#include "core/HeatSourceCatalogue.h"

#include "base/NumberText.h"
#include "core/modFileMaster.h"
#include "base/ByteLength.h"
#include "core/modUtilities.h"
#include "core/modVrkUtilities.h"
#include "platform/dao.h"

#include <utility>

namespace {

int16_t Integer(const dao::Value& v)
{
    return v.IsNull() ? 0 : static_cast<int16_t>(v.ToLong());
}

std::string Text(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

std::string Family(std::string_view code)
{
    return LeftWide(code, 2);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The master, open for one look-up.
class Master {
public:
    Master() : db_(OpenMaster()) {}
    ~Master()
    {
        try {
            db_.Close();
        } catch (...) {
        }
    }
    dao::Recordset Table(const std::string& name, const std::string& index)
    {
        dao::Recordset rs = db_.OpenTable(name);
        rs.SetIndex(index);
        return rs;
    }
    dao::Database& Db() { return db_; }

private:
    dao::Database db_;
};

SourceTypeItem TypeItem(const dao::Recordset& rs)
{
    return {Integer(rs["NetugenSystemID"]), Text(rs["NetugenSystemName"]), Text(rs["BunruiCode"])};
}

}  // namespace

std::vector<SourceTypeItem> HeatSourceCatalogue::CoolingTypes(CoolingList list) const
{
    std::vector<SourceTypeItem> items;
    Master m;
    dao::Recordset types = m.Table("NetugenSystem", "Order");
    dao::Recordset pairs = m.Table("NetugenSystemData", "MainKey");
    if (types.Eof()) return items;
    for (types.MoveFirst(); !types.Eof(); types.MoveNext()) {
        SourceTypeItem t = TypeItem(types);
        pairs.Seek(">=", {t.NetugenSystemID, 0});
        if (pairs.NoMatch() || Integer(pairs["NetugenSystemID1"]) != t.NetugenSystemID) continue;
        if (list != CoolingList::Main && StartsWith(t.BunruiCode, "0011")) continue;
        if (list == CoolingList::SubCombined &&
            (Integer(pairs["NetugenSystemKubunID"]) != 1 || StartsWith(t.BunruiCode, "0007")))
            continue;
        items.push_back(std::move(t));
    }
    return items;
}

std::vector<SourceTypeItem> HeatSourceCatalogue::HeatingTypes(int16_t coolingType) const
{
    std::vector<SourceTypeItem> items;
    if (coolingType < 0) return items;
    Master m;
    dao::Recordset types = m.Table("NetugenSystem", "Order");
    dao::Recordset pairs = m.Table("NetugenSystemData", "MainKey");
    if (types.Eof()) return items;
    for (types.MoveFirst(); !types.Eof(); types.MoveNext()) {
        SourceTypeItem t = TypeItem(types);
        pairs.Seek("=", {coolingType, t.NetugenSystemID});
        if (!pairs.NoMatch()) items.push_back(std::move(t));
    }
    return items;
}

std::vector<SourceEnergyItem> HeatSourceCatalogue::Energies(int16_t type) const
{
    std::vector<SourceEnergyItem> items;
    Master m;
    dao::Recordset types = m.Table("NetugenSystem", "MainKey");
    types.Seek("=", {type});
    if (types.NoMatch()) return items;
    const std::string prefix = Family(Text(types["BunruiCode"]));
    if (prefix.empty()) return items;

    dao::Recordset classes = m.Table("BuzaiBunrui", "MainKey");
    dao::Recordset kinds = m.Table("Buzai", "MainKey");
    dao::Recordset energies = m.Table("EnergyType", "MainKey");
    classes.Seek(">", {prefix});
    for (bool found = !classes.NoMatch(); found && !classes.Eof(); classes.MoveNext()) {
        const std::string code = Text(classes["BunruiCode"]);
        if (Family(code) != prefix) break;
        const dao::Value kind = classes["BuzaiIDL"];
        if (kind.IsNull()) continue;
        kinds.Seek("=", {kind});
        if (kinds.NoMatch()) continue;
        const dao::Value energy = kinds["MainEnergyID"];
        if (energy.IsNull()) continue;
        energies.Seek("=", {energy});
        if (energies.NoMatch()) continue;
        items.push_back({Integer(energy), Text(energies["EnergyName"]), code});
    }
    return items;
}

std::optional<int16_t> HeatSourceCatalogue::PairClass(int16_t coolingType, int16_t heatingType) const
{
    Master m;
    dao::Recordset pairs = m.Table("NetugenSystemData", "MainKey");
    pairs.Seek("=", {coolingType, heatingType});
    if (pairs.NoMatch()) return std::nullopt;
    return Integer(pairs["NetugenSystemKubunID"]);
}

std::vector<std::string> HeatSourceCatalogue::PairComponents(const SourcePair& p) const
{
    std::vector<std::string> codes;
    Master m;
    dao::Recordset rs = m.Table("NetugenSystemBuzai", "MainKey");
    rs.Seek(">=", {p.CoolingType, p.CoolingEnergy, p.HeatingType, p.HeatingEnergy, ""});
    for (bool found = !rs.NoMatch(); found && !rs.Eof(); rs.MoveNext()) {
        if (Integer(rs["NetugenSystemID1"]) != p.CoolingType || Integer(rs["NetugenEnergyID1"]) != p.CoolingEnergy ||
            Integer(rs["NetugenSystemID2"]) != p.HeatingType || Integer(rs["NetugenEnergyID2"]) != p.HeatingEnergy)
            break;
        codes.push_back(Text(rs["BunruiCode"]));
    }
    return codes;
}

int16_t HeatSourceCatalogue::GetSecchiIchiBit(const std::string& bunruiCode) const
{
    if (bunruiCode.empty()) return 0;
    Master m;
    dao::Recordset classes = m.Table("BuzaiBunrui", "MainKey");
    classes.Seek("=", {bunruiCode});
    if (classes.NoMatch()) return 0;
    const dao::Value kind = classes["BuzaiIDL"];
    if (kind.IsNull() || kind.ToLong() == 0) return 0;
    dao::Recordset kinds = m.Table("Buzai", "MainKey");
    kinds.Seek("=", {kind});
    if (kinds.NoMatch()) return 0;
    return Integer(kinds["SecchiIchi"]);
}

std::string HeatSourceCatalogue::TypeName(int16_t type) const
{
    Master m;
    dao::Recordset types = m.Table("NetugenSystem", "MainKey");
    types.Seek("=", {type});
    return types.NoMatch() ? std::string() : Text(types["NetugenSystemName"]);
}

EquipmentGroups HeatSourceCatalogue::GetEquipmentGroups(const SourcePair& pair) const
{
    return SortEquipmentGroups(PairComponents(pair));
}

std::string HeatSourceCatalogue::GetBunruiOptions(const std::string& prefix, bool subClasses,
                                                  std::vector<BunruiOption>* entries) const
{
    Master m;
    dao::Recordset classes = m.Table("BuzaiBunrui", "MainKey");
    classes.Seek("=", {prefix});
    const bool familyRow = !classes.NoMatch();
    classes.Seek(">=", {prefix});
    if (classes.NoMatch() || Text(classes["BunruiCode"]).rfind(prefix, 0) != 0) return {};
    const std::string name = Text(classes["BunruiNameShort"]);
    if (!subClasses || !familyRow || !entries) return name;
    for (; !classes.Eof(); classes.MoveNext()) {
        const std::string code = Trim(Text(classes["BunruiCode"]));
        if (Family(code) > prefix) break;
        if (code.size() <= prefix.size()) continue;
        BunruiOption o;
        o.Name = Text(classes["BunruiNameShort"]);
        o.Code = FormatNumber(Val(MidB(code, 5, 2)) + 1, "00");
        o.Entry = MakeComboEntry(o.Name, 40, 51, o.Code);
        entries->push_back(std::move(o));
    }
    return name;
}

int EquipmentGroupOf(const std::string& code)
{
    const std::string f = Family(code);
    for (const char* p : {"0200", "0203", "0204", "0208"})
        if (f == p) return kGroupKuucyouki;
    for (const char* p : {"0202", "0205", "0206", "0207", "0209"})
        if (f == p) return kGroupBunsanki;
    if (f == "0201") return kGroupGaicyouki;
    if (f == "0301") return kGroupZennetu;
    return -1;
}

EquipmentGroups SortEquipmentGroups(const std::vector<std::string>& codes)
{
    EquipmentGroups groups;
    for (const std::string& code : codes) {
        const int g = EquipmentGroupOf(code);
        if (g >= 0 && groups[g].empty()) groups[g] = code;
    }
    return groups;
}

PairOptions ReadPairOptions(const std::vector<std::string>& codes, int16_t pairClass)
{
    PairOptions o;
    for (const std::string& code : codes) {
        const std::string f = Family(code);
        if (code == "050000") o.ChikunetuSouType = 1;
        else if (code == "050001") o.ChikunetuSouType = 2;
        else if (f == "0007" || f == "0010") o.KoriChikunetu = true;
        else if (f == "0100") {
            if (o.TowerCode.empty()) o.TowerCode = code;
        } else if (f == "0101" || f == "0102" || f == "0103") {
            if (pairClass == 1) o.TwoPumpKanou = true;
        } else {
            const int g = EquipmentGroupOf(code);
            if (g == kGroupKuucyouki || g == kGroupBunsanki) o.BuzaiBunruiCode[g] = code;
        }
    }
    return o;
}
