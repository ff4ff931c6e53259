// The records of what each run read of the master come last in a finished
// project file, and they are results, never the project: a file cut at any
// line of them, with a bit flipped anywhere in them, with one of them blanked,
// doubled or under another run's name, opens with every section before
// them as it was. Each record kept is the run's own, byte for byte; the
// runs whose record is lost are named once, with the run that makes it
// again, and no value is called changed but the one the keeper changed,
// with the figures a kept record holds. On three of the users' projects,
// each run through from the menu's windows first.
#include "core/MasterReads.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileMaster.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Read by the estimate alone: its record names it.
constexpr const char* kKeeperChange = "UPDATE KoujiType SET KoujiName = '配管工事' WHERE KoujiID = 2";
constexpr const char* kChangedLine = "「工事区分」 配管工事 の「名称」: ";

struct Section {
    int Stage = 0;
    std::size_t Begin = 0, End = 0;  // its name line to the end of its terminator line
};

class DamagedReadsTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The user's project run through from the menu's windows and saved: its bytes.
    std::string Finished()
    {
        OpenFieldProject(GetParam());
        for (const char* item : {"D11", "D14", "D21", "D23"}) {
            ScriptedMessages prompts([](const std::string&) {});
            std::unique_ptr<QWidget> made(FindWorkForm(item)());
            auto* w = dynamic_cast<frmCalcWindow*>(made.get());
            EXPECT_NE(w, nullptr) << item;
            if (!w) break;
            ShowWindow(w);
            EXPECT_TRUE(w->cmdKeisanDo_Click()) << item;
            CloseWindow(w);
        }
        const std::string path = App().CurrentBukkenFile;
        ScriptedMessages any([](const std::string&) {});
        EXPECT_TRUE(main->CloseBukkenFile());
        return ReadBytes(path);
    }
    // The file's record sections, in file order.
    static std::vector<Section> Sections(const std::string& bytes)
    {
        std::vector<Section> sections;
        for (int stage = 3; stage <= 6; ++stage) {
            Section s;
            s.Stage = stage;
            s.Begin = bytes.find("\r\n" + MasterReadsFile(stage) + "\r\n");
            if (s.Begin == std::string::npos) continue;
            s.Begin += 2;
            s.End = bytes.find("\r\n\x0C\r\n", s.Begin) + 5;
            sections.push_back(s);
        }
        return sections;
    }
    // What opening `bytes` gives: the work files, what the open said of the
    // records, what the judge says of the master.
    struct Opened {
        bool Read = false;
        std::map<std::string, std::string> Files;
        std::string Notice, Changed;
    };
    Opened Open(const std::string& bytes)
    {
        const std::string path = (Root() / "damaged.vrk").string();
        WriteBytes(path, bytes);
        WorkFileList list;
        InitWorkFileList(list, 0);
        Opened o;
        ScriptedMessages refused([](const std::string&) {});
        o.Read = ReadBukkenFile(path, list, o.Notice);
        if (o.Read) {
            // The project's own files read whole now and then; else known by their sizes (a
            // walk that stopped short leaves them short or missing), the records always whole.
            if (++opens_ % 50 == 1) {
                o.Files = vrktest::WorkFolderBytes();
            } else {
                for (const auto& e : fs::directory_iterator(App().WorkDir))
                    if (e.is_regular_file())
                        o.Files[e.path().filename().string()] = std::to_string(e.file_size()) + " bytes";
                for (auto& [name, content] : o.Files)
                    if (name.rfind("MREAD", 0) == 0) content = ReadBytes(App().WorkDir + name);
            }
            // The judge reads only the records: asked once for each set of them kept.
            std::string kept;
            for (const auto& [name, content] : o.Files)
                if (name.rfind("MREAD", 0) == 0) kept += name + ":" + std::to_string(content.size()) + ":" + content;
            auto judged = judged_.find(kept);
            if (judged == judged_.end()) {
                dao::Database master = OpenMaster();
                judged = judged_.emplace(kept, MasterReadsChangedText(master, ChangedMasterReads(master, 7))).first;
            }
            o.Changed = judged->second;
        }
        EXPECT_TRUE(DeleteWorkFiles(list));
        return o;
    }
    // The open of damaged bytes against the whole file's: every other file as
    // it was, each record kept the run's own, the lost ones named, and no
    // value called changed but the keeper's, named wherever the estimate's record is kept.
    void Check(const std::string& bytes, const Opened& whole, const std::string& what)
    {
        SCOPED_TRACE(what);
        const Opened o = Open(bytes);
        ASSERT_TRUE(o.Read);
        std::vector<int> lost;
        for (const auto& [name, content] : whole.Files) {
            const int stage = name.rfind("MREAD", 0) == 0 ? name[5] - '0' : 0;
            const auto found = o.Files.find(name);
            if (stage != 0 && found == o.Files.end()) {
                lost.push_back(stage);
                continue;
            }
            ASSERT_NE(found, o.Files.end()) << name;
            if (stage != 0 || found->second.find(" bytes") == std::string::npos)
                EXPECT_EQ(found->second, content) << name;
            else
                EXPECT_EQ(found->second, std::to_string(content.size()) + " bytes") << name;
        }
        EXPECT_EQ(o.Files.size() + lost.size(), whole.Files.size());
        EXPECT_EQ(o.Notice, LostMasterReadsText(lost));
        const bool estimateKept = std::find(lost.begin(), lost.end(), 5) == lost.end();
        EXPECT_EQ(o.Changed.find(kChangedLine) != std::string::npos, estimateKept) << o.Changed;
        std::size_t at = 0, lines = 0;
        while ((at = o.Changed.find("、いまのマスターでは ", at)) != std::string::npos) {
            ++lines;
            ++at;
        }
        EXPECT_EQ(lines, estimateKept ? 1u : 0u) << o.Changed;
        if (estimateKept) {
            EXPECT_NE(o.Changed.find("では 配管設備工事、いまのマスターでは 配管工事"), std::string::npos) << o.Changed;
        }
    }
    std::map<std::string, std::string> judged_;
    int opens_ = 0;
};

TEST_P(DamagedReadsTest, EverySectionBeforeTheRecordsOpensAndOnlyTheLostAreNamed)
{
    const std::string bytes = Finished();
    const std::vector<Section> sections = Sections(bytes);
    ASSERT_EQ(sections.size(), 4u);
    // What a stage keeping no record of its own is judged by: every field its run read.
    for (const Section& s : sections) {
        std::string table;
        for (std::size_t at = bytes.find("\r\n", s.Begin); at < s.End; at = bytes.find("\r\n", at + 2)) {
            const std::string line = bytes.substr(at + 2, bytes.find("\r\n", at + 2) - at - 2);
            if (line.rfind("T T", 0) == 0) table = line.substr(3);
            if (line.rfind("F ", 0) != 0) continue;
            for (std::size_t f = line.find(" T"); f != std::string::npos; f = line.find(" T", f + 1)) {
                const std::string field = line.substr(f + 2, line.find(' ', f + 1) - f - 2);
                // Where a model stood when read, or how many its kind listed then: not a field of it.
                if (field == "Place" || field == "Listed") continue;
                EXPECT_TRUE(ReadByTheRun(s.Stage, table, field)) << s.Stage << " " << table << "." << field;
            }
        }
    }
    Sql(kKeeperChange);
    const Opened whole = Open(bytes);
    ASSERT_TRUE(whole.Read);
    ASSERT_EQ(whole.Notice, "");
    ASSERT_NE(whole.Changed.find(kChangedLine), std::string::npos) << whole.Changed;

    // Cut at every line boundary of the records.
    const std::size_t first = sections.front().Begin;
    int cuts = 0;
    for (std::size_t at = first; at <= bytes.size(); at = bytes.find("\r\n", at) + 2) {
        Check(bytes.substr(0, at), whole, "cut at " + std::to_string(at));
        ++cuts;
        if (at == bytes.size() || bytes.find("\r\n", at) == std::string::npos) break;
    }
    // A bit flipped in every line of the records, each at another place of its line.
    int flips = 0;
    for (std::size_t line = first; line < bytes.size(); ++flips) {
        const std::size_t end = std::min(bytes.find("\r\n", line) + 2, bytes.size());
        const std::size_t at = line + std::size_t(flips) * 7919 % (end - line);
        std::string flipped = bytes;
        flipped[at] = char(flipped[at] ^ (1 << (flips % 8)));
        Check(flipped, whole, "bit flipped at " + std::to_string(at));
        line = end;
    }
    // Each record blanked where it stands, doubled, and in place of the next under its name.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        const std::size_t body = bytes.find("\r\n", bytes.find("\r\n", s.Begin) + 2) + 2;
        std::string blank = bytes;
        for (std::size_t b = body; b + 5 < s.End; ++b)
            if (blank[b] != '\r' && blank[b] != '\n') blank[b] = ' ';
        Check(blank, whole, "record of stage " + std::to_string(s.Stage) + " blanked");
        const std::string section = bytes.substr(s.Begin, s.End - s.Begin);
        Check(bytes.substr(0, s.End) + section + bytes.substr(s.End), whole,
              "record of stage " + std::to_string(s.Stage) + " doubled");
        if (i + 1 < sections.size()) {
            std::string renamed = section;
            renamed.replace(0, MasterReadsFile(s.Stage).size(), MasterReadsFile(sections[i + 1].Stage));
            const Section& next = sections[i + 1];
            Check(bytes.substr(0, next.Begin) + renamed + bytes.substr(next.End), whole,
                  "record of stage " + std::to_string(s.Stage) + " under the next one's name");
        }
    }
    // As a user meets it: the file cut where the records begin, opened from
    // the file manager, named once; saved at the close, it opens silent.
    {
        const std::string path = (Root() / "projects" / "cut.vrk").string();
        WriteBytes(path, bytes.substr(0, first));
        const auto opened = [&] {
            const std::string text = OpenProjectFile(path);
            CloseProject();
            return text;
        };
        EXPECT_EQ(opened(), LostMasterReadsText({3, 4, 5, 6}) + "\n");
        EXPECT_EQ(opened(), "");
    }
    std::cout << GetParam() << ": " << cuts << " cuts and " << flips << " flips over " << bytes.size() - first
              << " bytes of records, in a file of " << bytes.size() << " bytes\n";
}

INSTANTIATE_TEST_SUITE_P(Users, DamagedReadsTest,
                         ::testing::Values("sendai-school-5f.vrk", "fukuoka-hotel.vrk", "niigata-office.vrk"),
                         vrktest::ProjectParamName);

}  // namespace
