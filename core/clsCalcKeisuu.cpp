/*
 * Keeps the project's calculation coefficients in a table of groups and items, backed by a work
 * file of fixed-width text fields. Load takes formats, limits and first values from the master,
 * then replaces the values with those of the work file, or creates that file through Save when
 * there is none. A field in use that is blank or outside its limits is marked Unusable: GetValue
 * refuses it, Save writes its stored bytes back, and SetText or SetValue clears the mark. An ID is
 * the group times 100 plus the item counted from 1, and each group is one record.
 */
#include "core/clsCalcKeisuu.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "base/cp932.h"
#include "core/CalcKeisuuPages.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace {

// 30 fields of 9 bytes make a record of 270 bytes, so a file with all 7 groups has 1890.
constexpr long kRecordLength = clsCalcKeisuu::ItemCount * clsCalcKeisuu::FieldWidth;

std::string WorkFilePath() { return App().WorkDir + "CALCKEIS.WK$"; }

// A coefficient's text as its format shows it ("6,000" with "#,##0") must
// read back as the same number, so thousands separators are skipped.
double ReadNumber(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return Val(digits);
}

// Whether a stored field holds a number as a format writes one (blank is none).
bool IsStoredNumber(std::string_view field)
{
    // The number must use up all that is left after separators and padding go: "    6,000" is read
    // as 6000 and passes, while "12a" stops at the letter and fails.
    std::string digits;
    for (char c : field)
        if (c != ',' && c != ' ' && c != '\0') digits += c;
    if (digits.empty()) return false;
    char* end = nullptr;
    std::strtod(digits.c_str(), &end);
    return end == digits.c_str() + digits.size();
}

bool IsBlankField(std::string_view field)
{
    // The length 2 is given because a plain literal would end at the NUL and leave it out of the
    // set.
    return field.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

}  // namespace

clsCalcKeisuu::clsCalcKeisuu() { Load(); }

void clsCalcKeisuu::LoadMaster()
{
    // The figures computed on are the project's copy: the master's give
    // their formats and ranges, and a new project's first copy.
    const dao::UnrecordedReads copy;
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("CalcKeisuu");
    for (; !rs.Eof(); rs.MoveNext()) {
        const int64_t id = rs.Get("ID").ToLong();
        const int64_t group = id / 100;
        const int64_t item = id % 100 - 1;
        // IDs from 700 up are passed over, but a bad item in a known group stops the load: 200
        // gives item -1 and 131 gives item 30.
        if (group >= GroupCount) continue;
        if (group < 0 || item < 0 || item >= ItemCount) throw VrkError(RuntimeError::OutOfRange);
        CalcKeisuuItem& entry = table_[group][item];
        // Every run reads its coefficients through here: a blank or a text is
        // named, never taken as 0. An empty format marks an item not in use.
        const std::string where = MasterRow("CalcKeisuu", "ID " + std::to_string(id), CalcKeisuuCaption(int(id)));
        entry.Format = MasterText(rs, "Format", where, MasterBlank::Fails);
        // An item without a format may leave its numbers blank, and they read as 0; this is why
        // Format is read first.
        const MasterBlank blank = entry.Format.empty() ? MasterBlank::IsZero : MasterBlank::Fails;
        // The limits are read before the value because the range check below needs both.
        entry.MinValue = MasterSignedNumber(rs, "MinValue", where, blank);
        entry.MaxValue = MasterSignedNumber(rs, "MaxValue", where, blank);
        // A value outside its own range is one the editor could never have
        // given it: named, never used.
        entry.Value = entry.Format.empty()
                          ? MasterSignedNumber(rs, "Value", where, blank)
                          : MasterNumberWithin(rs, "Value", where, entry.MinValue, entry.MaxValue, blank);
    }
    rs.Close();
    db.Close();
}

int clsCalcKeisuu::GetGroup(int id) { return id / 100; }

// Items count from 1 in the ID and from 0 in the table: 305 is group 3, index 4.
int clsCalcKeisuu::GetItem(int id) { return id % 100 - 1; }

const clsCalcKeisuu::CalcKeisuuItem& clsCalcKeisuu::Item(int id) const
{
    int group = GetGroup(id);
    int item = GetItem(id);
    // Both parts need the test: ID 0 gives the valid group 0 but item -1.
    if (group < 0 || group >= GroupCount || item < 0 || item >= ItemCount) throw VrkError(RuntimeError::OutOfRange);
    return table_[group][item];
}

clsCalcKeisuu::CalcKeisuuItem& clsCalcKeisuu::Item(int id)
{
    // Casting const away is valid because this overload runs only on an object that is not const;
    // both overloads so share one range check.
    return const_cast<CalcKeisuuItem&>(static_cast<const clsCalcKeisuu*>(this)->Item(id));
}

double clsCalcKeisuu::GetValue(int id) const
{
    const CalcKeisuuItem& item = Item(id);
    // The separate exception type lets a caller tell an unusable value from an ID out of range,
    // which Item raises as a plain VrkError.
    if (item.Unusable) throw UnusableCoefficientError(UnusableText(id));
    return item.Value;
}

bool clsCalcKeisuu::IsUnusable(int id) const { return Item(id).Unusable; }

// Stored holds the raw Shift-JIS field with its padding, so it is converted and trimmed for
// display. It is empty while the table comes from the master alone.
std::string clsCalcKeisuu::StoredText(int id) const { return Trim(cp932::FromSjis(Item(id).Stored)); }

// Builds the message in two halves: what is wrong (blank, or the stored text with the allowed
// range), then what to do, which depends on whether some window edits this coefficient.
std::string clsCalcKeisuu::UnusableText(int id) const
{
    const CalcKeisuuItem& item = Item(id);
    const std::string stored = StoredText(id);
    const std::string range = FormatNumber(item.MinValue, item.Format) + "～" + FormatNumber(item.MaxValue, item.Format);
    std::string text = "計算係数 " + CalcWindowCoefficientWord(id) +
                       (stored.empty() ? std::string(" が空欄です。")
                                       : " に保存されている値「" + stored + "」は " + range + " の範囲の数値ではありません。") +
                       "\r\n" + WorkFilePath() + "\r\n\r\n";
    const std::string window = CalcWindowOfCoefficient(id);
    if (window.empty()) return text + "マスターの値を確かめてください。";
    return text + "「" + window + "」を開くと、範囲内の値にして示します。値を確かめて、「" + window +
           "」から計算をやり直してください。";
}

// An unusable value is shown already moved to the nearest limit: with limits 0 to 100, a stored
// 150 shows as 100. Value itself stays 150, and GetValue goes on refusing it, until SetText or
// SetValue is called.
std::string clsCalcKeisuu::GetText(int id) const { return ClampText(id, NumberText(Item(id).Value)); }

std::string clsCalcKeisuu::GetMinText(int id) const { return NumberText(Item(id).MinValue); }

std::string clsCalcKeisuu::GetMaxText(int id) const { return NumberText(Item(id).MaxValue); }

std::string clsCalcKeisuu::GetFormat(int id) const { return Item(id).Format; }

std::string clsCalcKeisuu::ClampText(int id, std::string_view text) const
{
    const CalcKeisuuItem& item = Item(id);
    double v = ReadNumber(text);
    if (v < item.MinValue) v = item.MinValue;
    else if (v > item.MaxValue) v = item.MaxValue;
    return FormatNumber(v, item.Format);
}

bool clsCalcKeisuu::WithinLimits(int id, std::string_view text) const
{
    const CalcKeisuuItem& item = Item(id);
    const double v = ReadNumber(text);
    return v >= item.MinValue && v <= item.MaxValue;
}

void clsCalcKeisuu::SetText(int id, std::string_view text)
{
    // Nothing is checked against the limits here; a caller that needs them kept uses ClampText or
    // WithinLimits first.
    Item(id).Value = ReadNumber(text);
    Item(id).Unusable = false;
}

void clsCalcKeisuu::SetValue(int id, double value)
{
    Item(id).Value = value;
    Item(id).Unusable = false;
}

std::string clsCalcKeisuu::FieldBytes(int id) const
{
    const CalcKeisuuItem& item = Item(id);
    // Converted before it is measured, because FieldWidth counts bytes of the file and not
    // characters.
    return cp932::ToSjis(FormatNumber(item.Value, item.Format));
}

bool clsCalcKeisuu::Save()
{
    // Refuse before writing anything: a cut value would read back as another number.
    for (int g = 0; g < GroupCount; ++g) {
        for (int k = 0; k < ItemCount; ++k) {
            // The reverse of GetGroup and GetItem: g 2 and k 4 give 205.
            const int id = g * 100 + k + 1;
            // Neither kind is formatted below, so neither can overflow its field.
            if (table_[g][k].Format.empty() || table_[g][k].Unusable) continue;
            std::string bytes = FieldBytes(id);
            if (bytes.size() > static_cast<size_t>(FieldWidth)) {
                throw VrkError("計算係数 " + std::to_string(id) + " の値 " + cp932::FromSjis(bytes) + " は " +
                               std::to_string(FieldWidth) + " 桁を超えるため保存できません。");
            }
        }
    }

    bool changed = false;
    try {
        if (!fileio::IsRegularOrMissing(WorkFilePath())) throw VrkError(NotWholeFileText(WorkFilePath()));
        WorkFileHandle file(WorkFilePath(), false, kRecordLength);
        std::string stored(kRecordLength, ' ');
        for (int g = 0; g < GroupCount; ++g) {
            GetRecordBytes(file.No(), g + 1, stored);
            // Starting from the record as read lets the fields of items without a format pass
            // through unchanged.
            std::string image = stored;
            for (int k = 0; k < ItemCount; ++k) {
                if (table_[g][k].Format.empty()) continue;
                // A value that could not be used stays as it is stored: only
                // the window that edits it brings it within its limits.
                if (table_[g][k].Unusable) {
                    // Stored is exactly FieldWidth bytes whenever Unusable is set, since Load sets
                    // both from the same field; another length would shift every field after it.
                    image.replace(static_cast<size_t>(k) * FieldWidth, FieldWidth, table_[g][k].Stored);
                    continue;
                }
                std::string bytes = FieldBytes(g * 100 + k + 1);
                // Right-aligns the text: "6,000" gets 4 blanks in front. The subtraction cannot
                // wrap below zero because the first pass refused longer texts.
                std::string field(FieldWidth - bytes.size(), ' ');
                field += bytes;
                image.replace(static_cast<size_t>(k) * FieldWidth, FieldWidth, field);
            }
            // Bytes are compared, not numbers, so a stored "6000" rewritten as "6,000" counts as a
            // change.
            if (image != stored) changed = true;
            PutRecordBytes(file.No(), g + 1, image);
        }
    } catch (const WorkFileError& e) {
        // Written before every run: a full disk or a folder gone must say where.
        throw VrkError(TextNamingFile(e, WorkFilePath()));
    }
    return changed;
}

void clsCalcKeisuu::Load()
{
    // Formats and marks of an earlier load must not survive for items the master no longer lists.
    table_ = {};
    LoadMaster();
    if (!std::filesystem::exists(WorkFilePath())) {
        // The table already holds the master values, so there is nothing to read back.
        Save();
        return;
    }
    // Tested before any field is read, so a damaged file is refused whole and not taken as a set
    // of unusable values.
    if (const std::string path = NotWholeFile(); !path.empty()) throw VrkError(NotWholeFileText(path));
    WorkFileHandle file(WorkFilePath(), true, kRecordLength);
    std::string record(kRecordLength, ' ');
    for (int g = 0; g < GroupCount; ++g) {
        GetRecordBytes(file.No(), g + 1, record);
        for (int k = 0; k < ItemCount; ++k) {
            CalcKeisuuItem& item = table_[g][k];
            const std::string_view field = std::string_view(record).substr(static_cast<size_t>(k) * FieldWidth, FieldWidth);
            item.Stored = std::string(field);
            // Set even for a field that turns out unusable; only the mark below keeps GetValue
            // from returning it.
            item.Value = ReadNumber(field);
            // Blank, or outside the limits the editors hold a typed value to
            // (a limit as its format writes it is within them).
            if (!item.Format.empty()) {
                // Formatting can round a limit outwards: a maximum of 0.666 shown with two
                // decimals is 0.67, and the stored "0.67" must still pass. The wider of the exact
                // and the formatted limit is used at each end.
                const double low = std::min(item.MinValue, ReadNumber(FormatNumber(item.MinValue, item.Format)));
                const double high = std::max(item.MaxValue, ReadNumber(FormatNumber(item.MaxValue, item.Format)));
                item.Unusable = !IsStoredNumber(field) || item.Value < low || item.Value > high;
            }
        }
    }
}

std::string clsCalcKeisuu::NotWholeFile()
{
    const std::string path = WorkFilePath();
    struct stat st {};
    // No file is not a fault here: Load then creates it.
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return path;
    std::string bytes;
    try {
        WorkFileHandle file(path, true);
        bytes = fileio::ReadAll(path);
    } catch (const std::exception&) {
        // A file that cannot be opened or read is reported by its path like a damaged one, so the
        // caller handles one kind of result.
        return path;
    }
    // Whole records of groups 0 on; a group not written reads blank and is
    // named by the value a run needs of it.
    if (bytes.empty() || bytes.size() % kRecordLength != 0 ||
        bytes.size() > std::size_t(GroupCount) * std::size_t(kRecordLength))
        return path;
    // Record numbers start at 1, so offset 540 is record 3, which is group 2.
    for (std::size_t at = 0; at < bytes.size(); at += kRecordLength)
        if (!IsWholeRecord(int32_t(at / kRecordLength) + 1, std::string_view(bytes).substr(at, kRecordLength)))
            return path;
    return {};
}

bool clsCalcKeisuu::IsWholeRecord(int32_t n, std::string_view record)
{
    if (n < 1 || n > GroupCount) return false;
    for (std::size_t at = 0; at < record.size(); at += FieldWidth) {
        const std::string_view field = record.substr(at, FieldWidth);
        // Blank fields and numbers outside their limits pass here. Load marks those one by one, so
        // a single bad value does not condemn the whole file.
        if (!IsBlankField(field) && !IsStoredNumber(field)) return false;
    }
    return true;
}

std::string clsCalcKeisuu::NotWholeFileText(const std::string& path)
{
    // Moving the file away is enough, since the next Load finds none and writes a new one from the
    // master.
    const std::string step = "計算係数はマスターの値で作り直されます。各計算の画面で係数を確かめ、「熱負荷計算」から計算をやり直してください。";
    if (!fileio::IsRegularOrMissing(path)) return NotRegularFileText(path) + "移動すると、" + step;
    return path + "\r\n\r\n計算係数のファイルが壊れているため読み込めません。このファイルを別の場所へ移動すると、" + step;
}
