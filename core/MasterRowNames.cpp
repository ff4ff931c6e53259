/*
 * Builds the words that identify one master row: its table, its key written out field by field,
 * and a name for it where one can be found. Where gets the key's field names from KeyFields, which
 * keeps them per table, and passes them with the values to NameOf. NameOf tries the two constant
 * tables first, then the tables that need a rule of their own, reading fields through Text. Text
 * and KeyFields turn a standard exception into an empty result, so a failed lookup there costs the
 * name or the field names, not the whole wording.
 */
#include "core/MasterRowNames.h"

#include "base/ByteLength.h"
#include "core/CalcKeisuuPages.h"
#include "core/KindCatalogueNames.h"
#include "platform/MasterValue.h"

#include <cstdlib>

namespace {

// A key's value as a key text writes it: a whole figure as its digits.
std::string KeyValueText(const dao::Value& v)
{
    if (v.IsReal()) {
        // A real holding a whole number loses its decimals: 3.0 becomes "3", while 2.5 differs
        // from its truncated value and keeps its own text.
        const double x = v.ToDouble();
        if (x == static_cast<double>(static_cast<long long>(x))) return std::to_string(static_cast<long long>(x));
    }
    return Trim(v.ToString());
}

// The field that names a row of each table that has one.
struct NameField {
    const char* table;
    const char* field;
};
constexpr NameField kNameFields[] = {
    {"KisyouChiku", "ChikuName"},         {"Buzai", "BuzaiName"},
    {"BuzaiBunrui", "BunruiName"},        {"NouryokuTokusei", "NouryokuTokuseiName"},
    {"SagyouJyoutai", "SagyouJyoutaiName"}, {"Kyuujitu", "KyuujituName"},
    {"FukaPattern", "FukaPatternName"},   {"TatemonoYouto", "TatemonoYoutoName"},
    {"KoujiType", "KoujiName"},           {"NetugenSystem", "NetugenSystemName"},
    {"KikakuName", "KikakuName"},         {"KikakuTani", "KikakuTani"},
    {"EnergyType", "EnergyName"},         {"ShituYouto", "ShituYoutoName"},
    {"Hekitai", "HekitaiName"},           {"HekitaiZairyou", "Name"},
};

// Rows named by the row they belong to: the table, its field holding the
// other's key, and the other table and its name.
struct OwnerName {
    const char* table;
    const char* keyField;
    const char* owner;
    const char* ownerName;
};
constexpr OwnerName kOwnerNames[] = {
    {"KisyouChikuMeisai", "ChikuID", "KisyouChiku", "ChikuName"},
    {"ZenfukaSoutouUntenJikan", "TatemonoYoutoID", "TatemonoYouto", "TatemonoYoutoName"},
    {"BuzaiShiyou", "BuzaiIDL", "Buzai", "BuzaiName"},
};

}  // namespace

std::vector<std::string> MasterRowNames::KeyFields(const std::string& table)
{
    auto found = keyFields_.find(table);
    if (found != keyFields_.end()) return found->second;
    std::vector<std::string> fields;
    try {
        for (const dao::IndexInfo& index : master_.Indexes(table))
            if (index.Name == "MainKey") fields = index.Fields;
    } catch (const std::exception&) {
        fields.clear();  // a table the master lacks: named by its key's values alone
    }
    // An empty list is kept too, so a table that has no MainKey index or whose lookup threw is not
    // asked again.
    return keyFields_.emplace(table, fields).first->second;
}

std::string MasterRowNames::Text(const std::string& table, const std::vector<dao::Value>& key,
                                 const std::string& field)
{
    try {
        dao::Recordset rs = master_.OpenTable(table);
        rs.SetIndex("MainKey");
        // Seek matches the values to the index by position, so key must follow the order of
        // MainKey's fields.
        rs.Seek("=", key);
        if (rs.NoMatch()) return {};
        const dao::Value v = rs.Get(field);
        return v.IsNull() ? std::string() : Trim(v.ToString());
    } catch (const std::exception&) {
        return {};
    }
}

std::string MasterRowNames::NameOf(const std::string& table, const std::vector<std::string>& fields,
                                   const std::vector<dao::Value>& key)
{
    // Pairs names and values by position and points into key; a null pointer means the key has no
    // such field, which differs from a field holding a database null.
    const auto part = [&](const char* field) -> const dao::Value* {
        for (std::size_t i = 0; i < fields.size() && i < key.size(); ++i)
            if (fields[i] == field) return &key[i];
        return nullptr;
    };
    for (const NameField& n : kNameFields)
        if (table == n.table) return Text(table, key, n.field);
    for (const OwnerName& o : kOwnerNames)
        if (table == o.table) {
            // The owner is sought by this one value, so its MainKey has to be a single field: a
            // BuzaiShiyou row with BuzaiIDL 12 takes the BuzaiName of Buzai 12.
            const dao::Value* owner = part(o.keyField);
            return owner ? Text(o.owner, {*owner}, o.ownerName) : std::string();
        }
    if (table == "BuzaiKikaku") {
        const dao::Value* kind = part("BuzaiIDL");
        const dao::Value* model = part("KikakuID");
        if (!kind || !model || kind->IsNull() || model->IsNull()) return {};
        return ModelNameOf(master_, kind->ToLong(), int(model->ToLong()));
    }
    if (table == "BuzaiBunruiRendouShizai") {
        // A linked material as 資材設定 lists it: the class, the model where
        // the row is one model's size (0: the quantity for every model), the material.
        const dao::Value* code = part("BunruiCode");
        const dao::Value* model = part("KikakuID");
        const dao::Value* linked = part("RendouBunruiCode");
        if (!code || code->IsNull()) return {};
        // A class without a name shows its code instead, so the phrase keeps its parts.
        const auto className = [&](const dao::Value& c) {
            const std::string name = Text("BuzaiBunrui", {c}, "BunruiName");
            return name.empty() ? KeyValueText(c) : name;
        };
        std::string name = className(*code);
        if (model && model->IsNumber() && model->ToLong() > 0) {
            // The kind that ModelNameOf needs is taken from the class row.
            const std::string kind = Text("BuzaiBunrui", {*code}, "BuzaiIDL");
            std::string modelName;
            if (!kind.empty()) modelName = ModelNameOf(master_, std::atoll(kind.c_str()), int(model->ToLong()));
            // Cuts the model name after its first space, so "AB 100" leaves "100"; with no space,
            // npos + 1 wraps to 0 and the whole name stays. Without a model name, model 3 reads "3
            // 番目の規格".
            name += " " + (modelName.empty() ? KeyValueText(*model) + " 番目の規格" : modelName.substr(modelName.find(' ') + 1));
        }
        if (linked && !linked->IsNull()) name += " の " + className(*linked);
        return name;
    }
    if (table == "NetugenSystemBuzai") {
        // A category of a heat-source combination, as its editor shows it:
        // the cooling and the heating system with their energies, then the category.
        const dao::Value* code = part("BunruiCode");
        if (!code || code->IsNull()) return {};
        // Gives one season's half, such as "冷房 A (B)"; the brackets go when the energy has no
        // name, and the half is empty when the key lacks either field.
        const auto side = [&](const char* season, const char* systemField, const char* energyField) {
            const dao::Value* system = part(systemField);
            const dao::Value* energy = part(energyField);
            if (!system || !energy) return std::string();
            std::string name = Text("NetugenSystem", {*system}, "NetugenSystemName");
            if (name.empty()) name = KeyValueText(*system);
            const std::string energyName = Text("EnergyType", {*energy}, "EnergyName");
            return std::string(season) + " " + name + (energyName.empty() ? "" : " (" + energyName + ")");
        };
        std::string category = Text("BuzaiBunrui", {*code}, "BunruiName");
        if (category.empty()) category = KeyValueText(*code);
        return side("冷房", "NetugenSystemID1", "NetugenEnergyID1") + "、" +
               side("暖房", "NetugenSystemID2", "NetugenEnergyID2") + " の " + category;
    }
    if (table == "DuctSize") {
        // The size is its own name: 150 reads "150mm".
        const dao::Value* size = part("MaruDuctSize");
        return size ? KeyValueText(*size) + "mm" : std::string();
    }
    if (table == "CalcKeisuu") {
        const dao::Value* id = part("ID");
        return id ? CalcKeisuuCaption(int(id->ToLong())) : std::string();
    }
    return {};
}

std::string MasterRowNames::Where(const std::string& table, const std::vector<dao::Value>& key)
{
    const std::vector<std::string> fields = KeyFields(table);
    std::string keyText;
    // Values past the known field names are labelled "Key": with the field ChikuID alone and the
    // values 3 and 7, the text is "ChikuID 3, Key 7".
    for (std::size_t i = 0; i < key.size(); ++i)
        keyText += (keyText.empty() ? "" : ", ") + (i < fields.size() ? fields[i] : std::string("Key")) + " " +
                   KeyValueText(key[i]);
    return MasterRow(table, keyText, NameOf(table, fields, key));
}
