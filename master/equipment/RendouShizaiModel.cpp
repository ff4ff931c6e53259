/*
 * Reads and writes the links between an equipment class and its material classes, with one number
 * per link and KikakuID. LoadCalcBunrui gathers what belongs to the class itself,
 * LoadRendouShizaiData the numbers of one linked material, and the save and delete functions
 * change the records of one such pair. The functions share no state beyond the database passed in.
 * The number of specifications ties them together: the count LoadCalcBunrui finds is the natural
 * `specs` for loading and the length of `sizes` for saving.
 */
#include "master/equipment/RendouShizaiModel.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modVrkUtilities.h"
#include "platform/dao.h"

#include <cstdio>

namespace vrkm {

namespace {

const char* const kTable = "BuzaiBunruiRendouShizai";

dao::Recordset Keyed(dao::Database& copy, const char* table, const char* index = "MainKey")
{
    dao::Recordset rs = copy.OpenTable(table);
    rs.SetIndex(index);
    return rs;
}

long IdOf(const dao::Recordset& rs, const std::string& field)
{
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0 : long(v.ToLong());
}

bool HasKind(const dao::Value& v)
{
    return !v.IsNull() && !(v.IsText() && v.ToString().empty()) && v.ToDouble() != 0;
}

}  // namespace

std::string BunruiCodeText(int32_t value)
{
    // The range check keeps the result at exactly six digits, which fit the buffer with their
    // terminator: 10203 becomes "010203", while 1000000 throws.
    if (value < 0 || value > 999999) throw VrkError(RuntimeError::Overflow);
    char text[8];
    std::snprintf(text, sizeof text, "%06d", int(value));
    return text;
}

// Either part can be missing on its own: an ID without a record adds nothing, so the caption may
// be empty or may start with the line break before the unit.
std::string KikakuCaption(dao::Database& copy, long kikakuNameID, long kikakuTaniID)
{
    std::string caption;
    dao::Recordset names = Keyed(copy, "KikakuName");
    names.Seek("=", {dao::Value(kikakuNameID)});
    if (!names.NoMatch()) caption = names.Get("KikakuName").ToString();
    dao::Recordset units = Keyed(copy, "KikakuTani");
    units.Seek("=", {dao::Value(kikakuTaniID)});
    if (!units.NoMatch()) caption += "\n[" + units.Get("KikakuTani").ToString() + "]";
    return caption;
}

std::vector<RendouClass> ClassesOfKind(dao::Database& copy, int32_t BuzaiIDL)
{
    std::vector<RendouClass> classes;
    dao::Recordset rs = Keyed(copy, "BuzaiBunrui");
    if (rs.RecordCount() == 0) return classes;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const dao::Value kind = rs.Get("BuzaiIDL");
        // HasKind comes first, so the conversion to a number only meets a field that holds a kind.
        // The code is rebuilt through its number, which pads a shorter stored code to six digits.
        if (HasKind(kind) && kind.ToLong() == BuzaiIDL)
            classes.push_back({BunruiCodeText(int32_t(Val(rs.Get("BunruiCode").ToString()))), rs.Get("BunruiName").ToString()});
    }
    return classes;
}

std::vector<RendouClass> LinkableClasses(dao::Database& copy, const std::string& classCode)
{
    std::vector<RendouClass> classes;
    dao::Recordset rs = Keyed(copy, "BuzaiBunrui", "Path");
    if (rs.RecordCount() == 0) return classes;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const std::string code = BunruiCodeText(int32_t(Val(rs.Get("BunruiCode").ToString())));
        // The comparison uses the padded code, so `classCode` has to be in six-digit form for the
        // class to be left out of its own list.
        if (HasKind(rs.Get("BuzaiIDL")) && code != classCode) classes.push_back({code, rs.Get("BunruiName").ToString()});
    }
    return classes;
}

RendouClassView LoadCalcBunrui(dao::Database& copy, const std::string& classCode)
{
    RendouClassView view;
    dao::Recordset classes = Keyed(copy, "BuzaiBunrui");
    dao::Recordset links = Keyed(copy, kTable);
    // Only the KikakuID 0 records are read. Each linked material has one of them beside its size
    // records, so it is listed once however many specifications there are. The walk ends at the
    // first record of another class or with a KikakuID other than 0.
    links.Seek(">=", {dao::Value(classCode), dao::Value(0)});
    for (; !links.NoMatch() && !links.Eof(); links.MoveNext()) {
        if (links.Get("BunruiCode").ToString() != classCode || links.Get("KikakuID").ToLong() != 0) break;
        const std::string linked = links.Get("RendouBunruiCode").ToString();
        classes.Seek("=", {dao::Value(linked)});
        if (!classes.NoMatch())
            view.linked.push_back({BunruiCodeText(int32_t(Val(linked))), classes.Get("BunruiName").ToString()});
    }
    classes.Seek("=", {dao::Value(classCode)});
    if (classes.NoMatch()) return view;
    const dao::Value kindValue = classes.Get("BuzaiIDL");
    // A null kind is looked up as 0; without a record for it in Buzai the captions stay empty.
    const long kind = kindValue.IsNull() ? 0 : long(kindValue.ToLong());
    dao::Recordset kinds = Keyed(copy, "Buzai");
    kinds.Seek("=", {dao::Value(kind)});
    if (!kinds.NoMatch())
        for (int n = 1; n <= 4; ++n)
            view.captions[size_t(n - 1)] = KikakuCaption(copy, IdOf(kinds, "KikakuNameID" + std::to_string(n)),
                                                         IdOf(kinds, "KikakuTaniID" + std::to_string(n)));
    dao::Recordset specs = Keyed(copy, "BuzaiKikaku");
    // Only the first key field is given, so the walk starts at the kind's first specification and
    // ends where the kind changes. The order found here is the order of `view.specs`.
    specs.Seek(">=", {dao::Value(kind)});
    for (; !specs.NoMatch() && !specs.Eof(); specs.MoveNext()) {
        if (specs.Get("BuzaiIDL").ToLong() != kind) break;
        std::array<std::string, 4> values;
        for (int n = 1; n <= 4; ++n) values[size_t(n - 1)] = specs.Get("Kikaku" + std::to_string(n)).ToString();
        view.specs.push_back(values);
    }
    return view;
}

RendouMaterialView LoadRendouShizaiData(dao::Database& copy, const std::string& classCode,
                                        const std::string& linkedCode, int specs)
{
    RendouMaterialView view;
    // A negative count gives no sizes, and the loop over the records below then does not run
    // either, so the quantity stays "0.0".
    view.sizes.assign(size_t(std::max(specs, 0)), std::string());
    view.quantity = "0.0";
    dao::Recordset classes = Keyed(copy, "BuzaiBunrui");
    classes.Seek("=", {dao::Value(linkedCode)});
    // With no linked class to show, hasUnit is set while the unit stays empty, which blanks the
    // label. A class that exists but whose kind has no record leaves hasUnit false instead.
    if (linkedCode.empty() || classes.NoMatch()) {
        view.hasUnit = true;
    } else {
        const dao::Value kindValue = classes.Get("BuzaiIDL");
        dao::Recordset kinds = Keyed(copy, "Buzai");
        kinds.Seek("=", {dao::Value(kindValue.IsNull() ? 0L : long(kindValue.ToLong()))});
        if (!kinds.NoMatch()) {
            view.hasUnit = true;
            view.unit = kinds.Get("SuuryouTani").ToString();
            view.caption = KikakuCaption(copy, IdOf(kinds, "KikakuNameID1"), IdOf(kinds, "KikakuTaniID1"));
        }
    }
    if (linkedCode.empty()) return view;
    dao::Recordset links = Keyed(copy, kTable);
    // Key 0 holds the quantity and key k the size at index k - 1: with three specifications, keys
    // 0 to 3 are read and key 3 fills sizes[2]. A missing record keeps the default set above.
    for (int k = 0; k <= specs; ++k) {
        links.Seek("=", {dao::Value(classCode), dao::Value(k), dao::Value(linkedCode)});
        if (links.NoMatch()) continue;
        const dao::Value v = links.Get("Value");
        const std::string text = FormatNumber(v.IsNull() ? 0.0 : v.ToDouble(), "0.0");
        if (k == 0)
            view.quantity = text;
        else
            view.sizes[size_t(k - 1)] = text;
    }
    return view;
}

void SaveRendouShizaiData(dao::Database& copy, const std::string& classCode, const std::string& linkedCode,
                          const std::string& quantity, const std::vector<std::string>& sizes)
{
    if (classCode.empty() || linkedCode.empty()) return;
    dao::Recordset links = Keyed(copy, kTable);
    // Runs once more than there are sizes, because key 0 takes the quantity: two sizes write the
    // keys 0, 1 and 2. Records beyond the given sizes are left untouched.
    for (size_t k = 0; k <= sizes.size(); ++k) {
        const double value = Val(k == 0 ? quantity : sizes[k - 1]);
        links.Seek("=", {dao::Value(classCode), dao::Value(long(k)), dao::Value(linkedCode)});
        if (links.NoMatch()) {
            links.AddNew();
            links.Set("BunruiCode", dao::Value(classCode));
            links.Set("KikakuID", dao::Value(long(k)));
            links.Set("RendouBunruiCode", dao::Value(linkedCode));
        } else {
            links.Edit();
        }
        // An existing record gets only a new value; its three key fields were matched by the Seek.
        links.Set("Value", dao::Value(value));
        links.Update();
    }
}

void DeleteRendouShizai(dao::Database& copy, const std::string& classCode, const std::string& linkedCode)
{
    dao::Recordset links = Keyed(copy, kTable);
    // The linked code is the last key field, after KikakuID, so one material's records are
    // scattered among those of the class. The whole class is walked and only the matching records
    // are deleted.
    links.Seek(">=", {dao::Value(classCode)});
    for (; !links.NoMatch() && !links.Eof(); links.MoveNext()) {
        if (links.Get("BunruiCode").ToString() != classCode) break;
        if (links.Get("RendouBunruiCode").ToString() == linkedCode) links.Delete();
    }
}

std::string RendouNumberText(const std::string& text)
{
    // Passing through the number drops whatever follows it and fixes one decimal: "12abc" becomes
    // "12.0" and an empty text "0.0".
    return FormatNumber(Val(text), "0.0");
}

}  // namespace vrkm
