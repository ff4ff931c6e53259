/*
 * Holds the equipment kinds as editable rows between a load from table Buzai and a save back to
 * it. Load fills the two code lists, builds one row per record and hands the session a matching
 * list of kinds, so a row number means the same record in both. Number and list edits stay in the
 * row with a changed mark, names go to the row and the session, and position sets to the session
 * alone. Save finds each record by the session's key and uses the marks to choose which number and
 * list cells to write.
 */
#include "master/equipment/BuzaiModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/MasterRanges.h"

namespace vrkm {

namespace {

// Indexed by box, so entry n names bit 1 << n; in another order stored sets would show under the
// wrong names.
const char* const kPositionNames[SecchiIchiChoice::kBoxes] = {"屋外", "屋内", "屋上", "地上", "地下", "各階", "各室"};
const char* const kNone = "－－";

// The entry for no choice goes in first with code 0, so it is index 0 of either list, even when
// the table is empty.
void LoadEntries(dao::Database& copy, const char* table, const char* idField, const char* nameField,
                 long nameBytes, GridEntries& list)
{
    list.Clear();
    list.Add(kNone, 0, nameBytes);
    dao::Recordset rs = copy.OpenTable(table);
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            list.Add(rs.Get(nameField).ToString(), int(rs.Get(idField).ToLong()), nameBytes);
    rs.Close();
}

}  // namespace

std::string GetSecchiIchiName(int secchiIchi)
{
    std::string names;
    if (secchiIchi < 1) return names;
    // A set of 5 holds bits 1 and 4, boxes 0 and 2, and gives 屋外,屋上.
    for (int box = 0; box < SecchiIchiChoice::kBoxes; ++box)
        if (secchiIchi & SecchiIchiChoice::Bit(box)) names += (names.empty() ? "" : ",") + std::string(kPositionNames[box]);
    return names;
}

void SecchiIchiChoice::Start(int secchiIchi)
{
    bits_ = 0;
    for (int box = 0; box < kBoxes; ++box)
        if (secchiIchi & Bit(box)) SetTicked(box, true);
}

void SecchiIchiChoice::Toggle(int box)
{
    SetTicked(box, !Ticked(box));
}

void SecchiIchiChoice::SetTicked(int box, bool ticked)
{
    if (box < 0 || box >= kBoxes) throw VrkError(RuntimeError::OutOfRange);
    // The bit is added or subtracted, so a box already in the wanted state must be passed over:
    // adding bit 2 twice would give 4, the bit of the next box.
    if (ticked != Ticked(box)) bits_ += ticked ? Bit(box) : -Bit(box);
}

bool SecchiIchiChoice::Ticked(int box) const
{
    return box >= 0 && box < kBoxes && (bits_ & Bit(box)) != 0;
}

const GridNumberRule& BuzaiModel::Rule(int col)
{
    // Two digits, as the column takes them: a third is refused with the range, never cut.
    static const GridNumberRule nensuu{"##", 99, 0, 2, "#0"};
    // The price multiplier the runs take (core/MasterRanges.h).
    static const GridNumberRule kakeritu{"###", kMostTankaKakeritu, 0, 3, "##0"};
    if (col == ColNensuu) return nensuu;
    if (col == ColKakeritu) return kakeritu;
    throw VrkError(RuntimeError::OutOfRange);
}

int BuzaiModel::MaxEditLen(int col)
{
    switch (col) {
    case ColName: return int(kNameBytes);
    case ColTani: return int(kTaniBytes);
    case ColNensuu:
    case ColKakeritu: return Rule(col).maxChars;
    default: return 0;
    }
}

BuzaiModel::Row& BuzaiModel::At(int row)
{
    return const_cast<Row&>(static_cast<const BuzaiModel*>(this)->At(row));
}

const BuzaiModel::Row& BuzaiModel::At(int row) const
{
    if (row < 1 || row > Rows()) throw VrkError(RuntimeError::OutOfRange);
    return rows_[size_t(row - 1)];
}

const GridEntries& BuzaiModel::List(int col) const
{
    if (col == ColEnergy) return energies_;
    if (col == ColTokusei) return tokusei_;
    throw VrkError(RuntimeError::OutOfRange);
}

const GridChoice& BuzaiModel::ChoiceAt(int row, int col) const
{
    if (col == ColEnergy) return At(row).energy;
    if (col == ColTokusei) return At(row).tokusei;
    throw VrkError(RuntimeError::OutOfRange);
}

std::string BuzaiModel::Text(int row, int col) const
{
    const Row& r = At(row);
    switch (col) {
    case ColName: return r.name;
    case ColTani: return r.tani;
    case ColNensuu: return r.nensuu.text;
    case ColEnergy:
    case ColTokusei: {
        const int selected = ChoiceAt(row, col).selected;
        return selected < 0 ? std::string() : List(col).entries[size_t(selected)];
    }
    // The row holds no copy of the set; asking the session each time shows an edit at once.
    case ColSecchi: return GetSecchiIchiName(session_.GetBuzaiSecchiIchiFlg(row));
    case ColKakeritu: return r.kakeritu.text;
    default: throw VrkError(RuntimeError::OutOfRange);
    }
}

int BuzaiModel::Selected(int row, int col) const
{
    return ChoiceAt(row, col).selected;
}

long BuzaiModel::KeptCode(int row, int col) const
{
    return ChoiceAt(row, col).Kept();
}

int BuzaiModel::Code(int row, int col) const
{
    const int selected = ChoiceAt(row, col).selected;
    if (selected < 0) return 0;
    const long nameBytes = col == ColEnergy ? kEnergyBytes : kTokuseiBytes;
    // The entry's text carries the code behind the name: for the energy list 10 + 11 gives byte
    // 21, and the ten bytes from there are turned into the number. The width used here must be the
    // one Load passed to LoadEntries for the same list.
    return int(Val(MidB(List(col).entries[size_t(selected)], nameBytes + 11, 10)));
}

void BuzaiModel::EndEdit(int row, int col, const std::string& text)
{
    Row& r = At(row);
    switch (col) {
    case ColName: {
        // Trimmed again because the cut to 40 bytes can leave a blank at the new end.
        const std::string name = Trim(CutByteLength(Trim(text), kNameBytes));
        if (name.empty()) return;  // a kind keeps its name
        r.name = name;
        session_.SetName(row, name);
        return;
    }
    case ColTani: r.tani = Trim(CutByteLength(Trim(text), kTaniBytes)); return;
    case ColNensuu: {
        double value = 0;
        // A figure the rule refuses leaves the cell as it was.
        if (GridValueWithin(Rule(col), text, value)) r.nensuu.Take(value, Rule(col).format);
        return;
    }
    case ColKakeritu:
        if (Trim(text).empty()) {
            // A blank factor does not go through the rule: the text stays blank while the value
            // becomes 100.
            r.kakeritu.changed = true;
            r.kakeritu.text.clear();
            r.kakeritu.value = dao::Value(kDefaultKakeritu);
        } else if (double value = 0; GridValueWithin(Rule(col), text, value)) {
            r.kakeritu.Take(value, Rule(col).format);
        }
        return;
    default: return;
    }
}

void BuzaiModel::Select(int row, int col, int index)
{
    const GridEntries& list = List(col);
    if (index < 0 || index >= int(list.entries.size())) throw VrkError(RuntimeError::OutOfRange);
    GridChoice& choice = const_cast<GridChoice&>(ChoiceAt(row, col));
    choice.selected = index;
    choice.code = dao::Value(list.codes[size_t(index)]);
    // Without this mark Save would leave the old code in the record.
    choice.changed = true;
}

void BuzaiModel::SetSecchiIchi(int row, int secchiIchi)
{
    session_.SetSecchiIchi(row, secchiIchi);
}

void BuzaiModel::Load(dao::Database& copy)
{
    // The lists come first because each row's codes are looked up in them below.
    LoadEntries(copy, "EnergyType", "EnergyID", "EnergyName", kEnergyBytes, energies_);
    LoadEntries(copy, "NouryokuTokusei", "NouryokuTokuseiID", "NouryokuTokuseiName", kTokuseiBytes, tokusei_);

    rows_.clear();
    std::vector<EquipmentKind> kinds;
    dao::Recordset rs = copy.OpenTable("Buzai");
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            Row r;
            r.name = Trim(rs.Get("BuzaiName").ToString());
            r.tani = Trim(rs.Get("SuuryouTani").ToString());
            r.nensuu.Show(rs.Get("KoushinNensuu"), "");
            r.energy.code = rs.Get("MainEnergyID");
            r.energy.selected = energies_.IndexOf(r.energy.code);
            r.tokusei.code = rs.Get("NouryokuTokuseiID");
            r.tokusei.selected = tokusei_.IndexOf(r.tokusei.code);
            r.kakeritu.Show(rs.Get("TankaKakeritu"), "##0");
            const dao::Value secchi = rs.Get("SecchiIchi");
            // Filled in step with rows_, so kind n and row n are one record; the name is copied
            // before the row is moved away. A null position set counts as 0.
            kinds.push_back({int32_t(rs.Get("BuzaiIDL").ToLong()), r.name, secchi.IsNull() ? 0 : int(secchi.ToLong())});
            rows_.push_back(std::move(r));
        }
    rs.Close();
    session_.SetKinds(std::move(kinds));
}

void BuzaiModel::Save(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("Buzai");
    rs.SetIndex("MainKey");
    for (int row = 1; row <= Rows(); ++row) {
        const Row& r = At(row);
        // The key comes from the session, so its kinds must still be those this model loaded.
        rs.Seek("=", {session_.Kind(row).BuzaiIDL});
        if (rs.NoMatch()) continue;
        rs.Edit();
        rs.Set("BuzaiName", r.name);
        rs.Set("SuuryouTani", r.tani);
        // A cell the user did not edit keeps its stored value.
        if (r.nensuu.changed || r.nensuu.value.IsNull()) rs.Set("KoushinNensuu", r.nensuu.ToWrite());
        // A list cell the user left alone keeps its stored code, empty included.
        if (r.energy.changed) rs.Set("MainEnergyID", Code(row, ColEnergy));
        if (r.tokusei.changed) rs.Set("NouryokuTokuseiID", Code(row, ColTokusei));
        // Written whether edited or not, so a set that was null when loaded is stored as 0.
        rs.Set("SecchiIchi", session_.GetBuzaiSecchiIchiFlg(row));
        // The blank text is tested before the mark, so a factor shown blank is stored as 100 even
        // if the user never touched it.
        if (r.kakeritu.text.empty())
            rs.Set("TankaKakeritu", kDefaultKakeritu);
        else if (r.kakeritu.changed)
            rs.Set("TankaKakeritu", r.kakeritu.ToWrite());
        rs.Update();
    }
    rs.Close();
}

}  // namespace vrkm
