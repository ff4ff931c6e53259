#include "tests/support/UserTextScan.h"

#include "base/VrkError.h"
#include "platform/MessageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace vrktest {

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names a developer knows a value by: the master's tables and fields, the
// work records' fields. Short ones ("ID", "A") are no words of their own.
const std::set<std::string>& DevelopersNames()
{
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        const std::filesystem::path source = VRK_SOURCE_DIR;
        const std::string schema = ReadText(source / "data" / "master" / "schema.sql");
        // A table, and every field of it: the quoted names outside the index lines.
        std::istringstream lines(schema);
        const std::regex quoted("\"([A-Za-z_][A-Za-z0-9_]*)\"");
        for (std::string line; std::getline(lines, line);) {
            if (line.find("INDEX") != std::string::npos || line.rfind("--", 0) == 0) continue;
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
                out.insert((*it)[1].str());
        }
        const std::regex field(R"((?:Field<\d+>|[A-Z][A-Za-z0-9_]+)\s+([A-Z][A-Za-z0-9_]+)(?:\[[^\]]*\])?;)");
        for (const auto& entry : std::filesystem::directory_iterator(source / "core" / "records")) {
            const std::string text = ReadText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it)
                out.insert((*it)[1].str());
        }
        for (auto it = out.begin(); it != out.end();) it = it->size() < 3 ? out.erase(it) : std::next(it);
        // Fields that are also the windows' own words.
        for (const char* word : {"Filler", "Version"}) out.erase(word);
        return out;
    }();
    return names;
}

struct Pattern {
    std::regex re;
    const char* what;
};

const std::vector<Pattern>& Patterns()
{
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> out;
        // A work or temporary file by its name alone: TATEMONO.WK$, INITIAL.WK1, ENERGY.TM1,
        // SOUGOU.BK$. A whole path is where the user finds the file, and may end in one.
        out.push_back({std::regex(R"((^|[^/\\A-Za-z0-9_~])[A-Za-z0-9_~]+\.(WK|TM|BK)[0-9$]?(?![A-Za-z0-9]))"),
                       "a work file's name"});
        out.push_back({std::regex(R"(レコード\s*(番号\s*)?[0-9])"), "a record number"});
        out.push_back({std::regex(R"((^|[^A-Za-z])No\.\s*[0-9])"), "a place in the catalogue"});
        return out;
    }();
    return patterns;
}

// The original runtime's and the database's own texts.
const std::vector<std::string>& RuntimeTexts()
{
    static const std::vector<std::string> texts = {
        RuntimeError::InvalidArgument, RuntimeError::Overflow,     RuntimeError::DivisionByZero,
        RuntimeError::OutOfRange,      RuntimeError::TypeMismatch, RuntimeError::InvalidUseOfNull,
        "カレント レコードがありません",  "へのデータ型の変換エラー",     "データベース エンジンのエラー",
        "インデックスまたは主キー",        "BeginTrans",                  "の数値がオーバーフローしました",
    };
    return texts;
}

void OnShown(const std::string& text) { ScanUserText(text); }

std::vector<std::string>& Injected()
{
    static std::vector<std::string> texts;
    return texts;
}

}  // namespace

std::vector<std::string> DevelopersWords(const std::string& text)
{
    std::vector<std::string> found;
    const std::set<std::string>& names = DevelopersNames();
    const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    for (std::sregex_iterator it(text.begin(), text.end(), identifier), end; it != end; ++it)
        if (names.count(it->str())) found.push_back(it->str());
    for (const Pattern& p : Patterns())
        for (std::sregex_iterator it(text.begin(), text.end(), p.re), end; it != end; ++it)
            found.push_back(std::string(p.what) + " \"" + it->str() + "\"");
    for (const std::string& t : RuntimeTexts())
        if (text.find(t) != std::string::npos &&
            std::find(Injected().begin(), Injected().end(), t) == Injected().end())
            found.push_back(t);
    return found;
}

void ScanUserText(const std::string& text)
{
    const std::vector<std::string> words = DevelopersWords(text);
    if (words.empty()) return;
    std::string list;
    for (const std::string& w : words) list += (list.empty() ? "" : ", ") + w;
    ADD_FAILURE() << "A text a user reads holds developers' words (" << list << "):\n" << text;
}

void InstallUserTextScan() { SetShownTextListener(&OnShown); }

InjectedFault::InjectedFault(std::vector<std::string> texts) : before_(Injected())
{
    Injected().insert(Injected().end(), texts.begin(), texts.end());
}

InjectedFault::~InjectedFault() { Injected() = before_; }

}  // namespace vrktest
