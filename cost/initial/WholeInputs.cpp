#include "cost/initial/WholeInputs.h"

#include "base/FileIO.h"
#include "base/VrkError.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/NumberFields.h"
#include "cost/initial/clsCalcTotalCost.h"

#include <array>
#include <cstring>
#include <set>

#include <sys/stat.h>

namespace {

const char* FileName(WholeInput file)
{
    switch (file) {
    case WholeInput::Netuyou: return "NETUYOU.WK";
    case WholeInput::Kuuyou: return "KUUYOU.WK";
    case WholeInput::Initial: return "INITIAL.WK";
    case WholeInput::RccbList: break;
    }
    return "RCCBLIST.WK";
}

// The bytes of a regular file; false for a folder, a FIFO or
// a link in its place, which is no file a run wrote.
bool ReadRegular(const std::string& path, std::string& bytes)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    WorkFileHandle file(path, true);  // not being written
    bytes = fileio::ReadAll(path);
    return true;
}

// The heat-source systems (0 main, 1 sub) of a whole NETUYOU with a unit
// chosen: the estimate lists each such unit among the energy users.
std::array<bool, 2> SystemsWithUnits(int plan)
{
    std::array<bool, 2> with{};
    if (!NotWholeInput(WholeInput::Netuyou, plan).empty()) return with;
    std::string bytes;
    if (!ReadRegular(App().WorkDir + GetPlanFileName("NETUYOU.WK", plan), bytes)) return with;
    constexpr std::size_t length = sizeof(NetuyouKikiRecord);
    for (std::size_t at = std::size_t(LoadResultRecords::NetuyouKikiFirst - 1) * length; at + length <= bytes.size();
         at += length) {
        NetuyouKikiRecord r;
        std::memcpy(&r, bytes.data() + at, length);
        const int netugen = r.NetugenSystemNo.Int();
        if ((netugen == 1 || netugen == 2) && r.KikakuNo.Value() > 0 && r.Suuryou.Value() > 0)
            with[std::size_t(netugen - 1)] = true;
    }
    return with;
}

}  // namespace

bool IsRccbListWhole(const std::string& bytes)
{
    constexpr std::size_t length = sizeof(RccbListRecord);
    if (bytes.size() % length != 0) return false;
    std::set<std::string> holders;
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        RccbListRecord r;
        std::memcpy(&r, bytes.data() + at, length);
        if (!AreFilledNumbers(r.NetugenSystemNo, r.FloorID, r.SlotNo, r.KeitouID, r.ShituNo) || r.BunruiCode.IsBlank())
            return false;
        // A holder's floor is -1 for a unit of the whole system.
        const int netugen = r.NetugenSystemNo.Int();
        if (netugen < 1 || netugen > 2) return false;
        // The models written, then blank entries only.
        int models = 0;
        bool ended = false;
        for (const RccbKikaku& k : r.Kikaku) {
            if (ended || (k.KikakuID.IsBlank() && k.Suuryou.IsBlank())) {
                if (!k.KikakuID.IsBlank() || !k.Suuryou.IsBlank()) return false;
                ended = true;
                continue;
            }
            if (!AreFilledNumbers(k.KikakuID, k.Suuryou) || k.KikakuID.Value() < 1 || k.Suuryou.Value() < 0)
                return false;
            ++models;
        }
        if (models == 0) return false;
        // System, category and holder: the first 16 bytes.
        if (!holders.insert(std::string(reinterpret_cast<const char*>(&r), 16)).second) return false;
    }
    return true;
}

std::string NotWholeInput(WholeInput file, int plan)
{
    if (file == WholeInput::Netuyou) return UnreadableYouryouFile(YouryouKind::Netuyou, plan);
    if (file == WholeInput::Kuuyou) return UnreadableYouryouFile(YouryouKind::Kuuyou, plan);
    const std::string path = App().WorkDir + GetPlanFileName(FileName(file), plan);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    try {
        std::string bytes;
        if (!ReadRegular(path, bytes)) return path;
        if (file == WholeInput::Initial) return clsCalcTotalCost::IsInitialWhole(bytes) ? std::string() : path;
        if (!IsRccbListWhole(bytes)) return path;
        // A system with units chosen and no energy user listed would be charged nothing.
        const std::array<bool, 2> units = SystemsWithUnits(plan);
        std::array<bool, 2> listed{};
        for (std::size_t at = 0; at < bytes.size(); at += sizeof(RccbListRecord))
            listed[std::size_t(bytes[at] == '2')] = true;
        for (std::size_t i = 0; i < 2; ++i)
            if (units[i] && !listed[i]) return path;
    } catch (const std::exception&) {
        return path;
    }
    return {};
}

std::string NotWholeInputText(WholeInput file, const std::string& path)
{
    const bool capacity = file == WholeInput::Netuyou || file == WholeInput::Kuuyou;
    return path + "\r\n\r\nファイルが壊れているため読み込めません。「" + StageStepName(capacity ? 4 : 5) +
           "」から計算をやり直してください。";
}

namespace {

void RequireWholeInput(WholeInput file, int plan)
{
    const std::string path = NotWholeInput(file, plan);
    if (!path.empty()) throw VrkError(NotWholeInputText(file, path));
}

}  // namespace

void RequireWholeInputs(std::initializer_list<WholeInput> files)
{
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        for (WholeInput file : files) RequireWholeInput(file, plan);
    }
}

void RequireWholeInputNamed(const std::string& name, int plan)
{
    for (WholeInput file : {WholeInput::Netuyou, WholeInput::Kuuyou, WholeInput::Initial, WholeInput::RccbList})
        if (name == FileName(file)) RequireWholeInput(file, plan);
}
