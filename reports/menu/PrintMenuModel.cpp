/*
 * Holds the state of the print menu and carries it between the project header, the settings file
 * and the PrintChoices of a run. Page boxes and plan boxes change each other through SetPage and
 * SetPlan, with coupling_ stopping the echo. LoadHeaderTexts fills the texts and then takes a key
 * of them, against which later edits are detected. The folder functions at the end keep no state
 * and serve the text output.
 */
#include "reports/menu/PrintMenuModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/profile.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kPlanDigits[3] = {"１", "２", "３"};

// The settings' texts come into an 80-byte buffer, 79 bytes of text.
constexpr std::size_t kSettingBuffer = 80;

std::string Setting(const std::string& iniFile, const std::string& key, const std::string& defaultValue)
{
    // The cut comes before the trim, so blanks that the cut leaves at the end go as well.
    return RTrim(CutByteLength(
        GetPrivateProfileString(kPrintMenuSection, key, defaultValue, kSettingBuffer, iniFile),
        static_cast<long>(kSettingBuffer - 1)));
}

}  // namespace

int PrintMenuModel::KindOfPlanRow(int row)
{
    return row >= 0 && row < 3 ? 5 + 2 * row : -1;
}

int PrintMenuModel::PlanRowOfKind(int kind)
{
    // The kinds are tested first because the integer division would also take 6 to row 0.
    return kind == 5 || kind == 7 || kind == 9 ? (kind - 5) / 2 : -1;
}

void PrintMenuModel::SetPlanExists(const std::array<bool, 3>& exists)
{
    planExists_ = exists;
}

bool PrintMenuModel::Page(int kind) const
{
    return kind >= 0 && kind < kKinds && pages_[std::size_t(kind)];
}

bool PrintMenuModel::Plan(int row, int k) const
{
    return row >= 0 && row < 3 && k >= 0 && k < 3 && plans_[std::size_t(row)][std::size_t(k)];
}

bool PrintMenuModel::PlanEnabled(int row, int k) const
{
    // A plan exists for all three rows or for none, so the row is checked for its range alone.
    return row >= 0 && row < 3 && k >= 0 && k < 3 && planExists_[std::size_t(k)];
}

void PrintMenuModel::SetPage(int kind, bool checked)
{
    // A box that already has the value ends here and its plan row stays untouched: a page ticked
    // through one plan keeps just that plan when it is ticked again.
    if (kind < 0 || kind >= kKinds || pages_[std::size_t(kind)] == checked) return;
    pages_[std::size_t(kind)] = checked;
    const int row = PlanRowOfKind(kind);
    // With coupling_ set the call comes from SetPlan. Going on would spread the one clicked plan
    // box over its whole row.
    if (row < 0 || coupling_) return;
    coupling_ = true;
    for (int k = 0; k < 3; ++k)
        if (PlanEnabled(row, k)) plans_[std::size_t(row)][std::size_t(k)] = checked;
    coupling_ = false;
}

bool PrintMenuModel::SetPlan(int row, int k, bool checked)
{
    // Tests the range too, so the indexing below relies on it.
    if (!PlanEnabled(row, k)) return false;
    auto& box = plans_[std::size_t(row)][std::size_t(k)];
    if (box == checked) return true;
    box = checked;
    if (coupling_) return true;
    coupling_ = true;
    const auto& r = plans_[std::size_t(row)];
    // When the last ticked box of row 1 is cleared, page box 7 is cleared; while another box stays
    // ticked, SetPage finds the value unchanged and returns.
    SetPage(KindOfPlanRow(row), r[0] || r[1] || r[2]);
    coupling_ = false;
    return true;
}

void PrintMenuModel::AllSet()
{
    for (int kind = 0; kind < kKinds; ++kind) SetPage(kind, true);
}

bool PrintMenuModel::RunEnabled() const
{
    for (bool page : pages_)
        if (page) return true;
    return false;
}

void PrintMenuModel::SetDateMode(int mode, const std::tm& today)
{
    // Any mode but 1 counts as 0. Mode 1 leaves DateTexts alone, so the boxes start from what they
    // last showed. In mode 0 tm_year 126 and tm_mon 0 give "2026" and "1".
    dateMode_ = mode == 1 ? 1 : 0;
    if (dateMode_ == 0)
        DateTexts = {std::to_string(today.tm_year + 1900), std::to_string(today.tm_mon + 1),
                     std::to_string(today.tm_mday)};
}

int PrintMenuModel::BadDateBox() const
{
    if (dateMode_ != 1) return -1;
    // Digits only, as the boxes take them; a blank box names no date either.
    int value[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string t = Trim(DateTexts[std::size_t(i)]);
        // The limit of four digits also keeps std::stoi within range; the first box that fails is
        // the one reported.
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return i;
        value[i] = std::stoi(t);
    }
    // Year and month are checked before the day because DaysInMonth needs a real month. 2026, 4,
    // 31 passes both, and 31 > 30 gives box 2.
    if (value[0] < 1) return 0;
    if (value[1] < 1 || value[1] > 12) return 1;
    return value[2] < 1 || value[2] > DaysInMonth(value[0], value[1]) ? 2 : -1;
}

void PrintMenuModel::LoadHeaderTexts(const std::string& iniFile, const std::tm& today)
{
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    Addressee = RTrim(header.Teisyutusaki.Text());
    Author = RTrim(header.Sakuseisya.Text());
    if (Author.empty()) Author = Setting(iniFile, "PrintCompanyName", "");
    const int mode = static_cast<int>(Val(header.DateMode.Text()));
    // Must come before the header's date is taken over: in mode 0 it fills in today, in mode 1 it
    // leaves the texts for the next step to set.
    SetDateMode(mode, today);
    if (mode != 0)
        DateTexts = {RTrim(header.DateYear.Text()), RTrim(header.DateMonth.Text()), RTrim(header.DateDay.Text())};
    for (int n = 0; n < 3; ++n) {
        std::string name = RTrim(header.PlanName[n].Text());
        // A blank name falls back to the setting, then to the built-in name: for n = 0 the key is
        // "PrintPlanName1" and the last resort "プラン１".
        if (name.empty())
            name = Setting(iniFile, "PrintPlanName" + std::to_string(n + 1), std::string("プラン") + kPlanDigits[n]);
        PlanNames[std::size_t(n)] = name;
    }
    // Taken last, so that names filled in from the settings do not count as edits.
    loadedTexts_ = HeaderTextsKey();
}

std::string PrintMenuModel::HeaderTextsKey() const
{
    // The line breaks keep the fields apart: "ab" and "c" give another key than "a" and "bc".
    // Ticks and Percent are not part of it.
    std::string key = Addressee + '\n' + Author + '\n' + std::to_string(dateMode_);
    for (const std::string& t : DateTexts) key += '\n' + t;
    for (const std::string& t : PlanNames) key += '\n' + t;
    return key;
}

void PrintMenuModel::PutHeaderTexts(BukkenHeaderRecord& header) const
{
    header.Teisyutusaki.SetText(Addressee);
    header.Sakuseisya.SetText(Author);
    header.DateMode.SetRightText(std::to_string(dateMode_));
    if (dateMode_ != 0) {
        header.DateYear.SetText(RTrim(DateTexts[0]));
        header.DateMonth.SetText(RTrim(DateTexts[1]));
        header.DateDay.SetText(RTrim(DateTexts[2]));
    } else {
        // In mode 0 no date is stored; the next load puts that day's date into the boxes.
        header.DateYear.Clear();
        header.DateMonth.Clear();
        header.DateDay.Clear();
    }
    for (int n = 0; n < 3; ++n) header.PlanName[n].SetText(PlanNames[std::size_t(n)]);
}

bool PrintMenuModel::SaveHeaderTexts() const
{
    return UpdateHeader([this](BukkenHeaderRecord& header) { PutHeaderTexts(header); });
}

void PrintMenuModel::SaveMenuSettings(const std::string& iniFile) const
{
    // The same keys that LoadHeaderTexts reads for fields left blank in a header.
    WritePrivateProfileString(kPrintMenuSection, "PrintCompanyName", RTrim(Author), iniFile);
    for (int n = 0; n < 3; ++n)
        WritePrivateProfileString(kPrintMenuSection, "PrintPlanName" + std::to_string(n + 1),
                                  RTrim(PlanNames[std::size_t(n)]), iniFile);
}

PrintChoices PrintMenuModel::Choices(const std::tm& today, const std::string& caption) const
{
    PrintChoices c;
    for (int kind = 0; kind < kKinds; ++kind) c.Kinds[std::size_t(kind)] = pages_[std::size_t(kind)];
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) c.Plans[std::size_t(row)][std::size_t(k)] = Plan(row, k) ? 1 : 0;
    c.Percent = Percent;
    c.DateMode = dateMode_;
    c.DateTexts = DateTexts;
    c.Today = today;
    c.Author = Author;
    c.Addressee = Addressee;
    c.Caption = caption;
    return c;
}

std::string TextOutFolder()
{
    // No separator is put after BukkenDir, so it has to end with one itself.
    return App().BukkenDir + GetFileTitle(App().CurrentBukkenFile) + "/";
}

std::string TextOutQuestion(const std::string& folder)
{
    return "テキストファイルを出力します。\r\n\r\n出力フォルダ: " + folder;
}

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    // With the error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool MakeFolder(const std::string& path)
{
    std::string p = path;
    // The closing slash lets the loop reach the last level: "a/b" becomes "a/b/" and is made as
    // "a/", then "a/b/".
    if (p.empty() || p.back() != '/') p += '/';
    // Level by level from the top; the root (the empty part before a leading
    // "/") always exists.
    std::string prefix;
    std::size_t start = 0;
    for (std::size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', start)) {
        prefix += p.substr(start, slash - start) + "/";
        start = slash + 1;
        if (prefix == "/" || FolderExists(prefix)) continue;
        std::error_code ec;
        // Levels made before the one that fails are left in place.
        if (!std::filesystem::create_directory(prefix, ec) || ec) return false;
    }
    return true;
}
