#include "core/clsVersionUpBFile.h"

#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/modVrkBukkenUtilities.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string_view>

namespace {

// Older formats that can still be converted, oldest first; there never was a 3.00.0006.
constexpr std::string_view kOlderVersions[] = {
    "3.20.0001",
};

constexpr const char* kConvertQuestion =
    "ファイルフォーマットが古いので最新バージョンにコンバートします。\r\n"
    "よろしいですか?\r\n"
    "\r\n"
    "(完全にコンバートできませんので、複写等のバックアップをしてから行ってください。)\r\n";

constexpr const char* kNoticeWalls =
    "コンバートを行ったため、次の項目の確認が必要です。\r\n"
    "\r\n"
    "・建物概要のガラス、外壁、内壁等の壁体\r\n"
    "  （コンバート困難のためクリアしました）\r\n"
    "\r\n"
    "・各計算の係数\r\n"
    "  （マスター値で初期化しました）";

constexpr const char* kNoticeTariffs =
    "コンバートを行ったため、次の項目の確認が必要です。\r\n"
    "\r\n"
    "・建物概要のガラス、外壁、内壁等の壁体\r\n"
    "  （再設定してください）\r\n"
    "\r\n"
    "・エネルギー料金\r\n"
    "  （マスター値で初期化しました）\r\n"
    "\r\n"
    "・各計算の係数\r\n"
    "  （マスター値で初期化しました）";

std::string WorkPath(const std::string& name)
{
    return App().WorkDir + name;
}

void DeleteWorkFile(const std::string& name)
{
    if (::unlink(WorkPath(name).c_str()) != 0 && errno != ENOENT)
        RaiseFileError(errno);
}

void DeletePlanFiles(const std::string& base)
{
    for (int plan = 1; plan <= 3; ++plan) DeleteWorkFile(GetPlanFileName(base, plan));
}

void NoChange(std::string&) {}
void DeleteCostConditions(std::string&) { DeletePlanFiles("COSTJYOP.WK"); }
void DeleteCoefficients(std::string&) { DeleteWorkFile("CALCKEIS.WK$"); }

void DeleteCostFiles(std::string&)
{
    DeleteWorkFile("CALCKEIS.WK$");
    DeleteWorkFile("ENERGYRY.WK$");
    DeletePlanFiles("COSTJYOP.WK");
}

void ConvertCategoryCodes(std::string&);
void ConvertBuildingAndSources(std::string& notice);

void DeleteCoefficientsAndTariffs(std::string& notice)
{
    DeleteWorkFile("CALCKEIS.WK$");
    DeleteWorkFile("ENERGYRY.WK$");
    if (notice.empty()) notice = kNoticeTariffs;
}

struct Step {
    std::string_view from;
    std::string_view to;
    void (*convert)(std::string& notice);
    std::initializer_list<int> staleFlags;
};

const Step kSteps[] = {
    {"3.00.0002", "3.00.0003", NoChange, {3}},
    {"3.00.0003", "3.00.0004", DeleteCostConditions, {3}},
    {"3.00.0004", "3.00.0005", NoChange, {1, 3}},
    {"3.00.0005", "3.00.0007", ConvertCategoryCodes, {}},
    {"3.00.0007", "3.00.0008", DeleteCoefficients, {3}},
    {"3.00.0008", "3.00.0009", NoChange, {4}},
    {"3.00.0009", "3.00.0010", DeleteCostFiles, {5}},
    {"3.00.0010", "3.20.0001", ConvertBuildingAndSources, {0}},
    {"3.20.0001", "3.30.0001", DeleteCoefficientsAndTariffs, {0, 3, 4, 5, 6}},
};

// The version of the unpacked project, as its first nine characters.
std::string WorkVersion()
{
    BukkenHeaderRecord header;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), header);
    return Trim(header.FileVersion.Text().substr(0, 9));
}

void FinishStep(const Step& step)
{
    BukkenHeaderRecord header;
    ReadHeaderFile(WorkPath(kHeaderWorkFile), header);
    for (int flag : step.staleFlags) header.StageFlag(flag).SetText("0");
    header.FileVersion.SetText(step.to);
    WriteHeaderFile(WorkPath(kHeaderWorkFile), header);
}

void ConvertCategoryCodes(std::string&)
{
}

void ConvertBuildingAndSources(std::string& notice)
{
    DeleteWorkFile("CALCKEIS.WK$");
    notice = kNoticeWalls;
}

}  // namespace

bool clsVersionUpBFile::CheckVersion(const std::string& version, std::string& notice) const
{
    notice.clear();
    const std::string v = Trim(version);
    if (v == kBukkenFileVersion) return true;
    if (std::find(std::begin(kOlderVersions), std::end(kOlderVersions), v) == std::end(kOlderVersions)) return false;
    notice = kConvertQuestion;
    return true;
}

bool clsVersionUpBFile::VersionUp(std::string& notice) const
{
    notice.clear();
    for (;;) {
        const std::string version = WorkVersion();
        const auto step = std::find_if(std::begin(kSteps), std::end(kSteps),
                                       [&](const Step& s) { return s.from == version; });
        if (step == std::end(kSteps)) return true;
        step->convert(notice);
        FinishStep(*step);
    }
}

std::string clsVersionUpBFile::ConvertBunruiCode(const std::string& code) const
{
    if (Trim(code) == "000401") return "000500";
    static constexpr std::string_view kRenumbered[][2] = {
        {"0005", "0006"}, {"0006", "0007"}, {"0007", "0008"}, {"0008", "0009"}, {"0009", "0010"},
    };
    for (const auto& [from, to] : kRenumbered)
        if (code.size() >= 4 && std::string_view(code).substr(0, 4) == from) return std::string(to) + code.substr(4);
    return code;
}
