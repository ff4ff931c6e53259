/*
 * Runs InitNewBukken against a master made for the test, the sample master or none, with a
 * StatusRecorder standing in as message service. Where the run succeeds, SHITUYOU.WK$ (60 bytes
 * per room use) and SOUGOU.WK$ (one record of 210) are compared by byte offset. The recorder shows
 * whether status text and busy pointer were put back.
 */
#include "core/modFileBukkenInit.h"
#include "base/VrkError.h"
#include "platform/MessageService.h"
#include "base/cp932.h"
#include "tests/core/project_fixture.h"

#include <gtest/gtest.h>

namespace {

// Records the status texts and the busy pointer's depth.
class StatusRecorder : public MessageService {
public:
    // Must be built before the call it observes; the former service is kept for the destructor to
    // restore.
    StatusRecorder() { previous_ = SetMessageService(this); }
    ~StatusRecorder() override { SetMessageService(previous_); }
    int MsgBox(const std::string&, int, const std::string&) override { return vb::vbOK; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string& text, int, bool) override { texts.push_back(text); }
    void SetBusy(bool busy) override { depth += busy ? 1 : -1; }

    std::vector<std::string> texts;
    int depth = 0;

private:
    MessageService* previous_ = nullptr;
};

class InitNewBukkenTest : public ProjectFixture {
protected:
    std::string Shituyou(int n) const { return RecordOf(WorkPath("SHITUYOU.WK$"), n, 60); }
    std::string Sougou() const { return RecordOf(WorkPath("SOUGOU.WK$"), 1, 210); }
    static std::string Sjis(const std::string& record, size_t offset, size_t width)
    {
        return record.substr(offset, width);
    }
};

TEST_F(InitNewBukkenTest, CopiesRoomUsesInKeyOrderAndTheComparisonHeadings)
{
    // Keys go in as 9, 2, 5, so the order 2, 5, 9 expected in the file cannot come from insertion.
    MakeMaster(R"sql(
INSERT INTO "ShituYouto" VALUES
  (9, '会議室', 8, 18, 26, 50, 22, 40, 0.5, 1, 20, 5, 25, 1),
  (2, '事務室', 8, 18, 26, 50, 22, 40, 0.1, 3, 20, 15, 25, 2),
  (5, 'とても長い名前の室用途ですから切れます', NULL, 18, 26.5, 50, 22, 40, 0.15, 3, 20, 15, 25, 2);
INSERT INTO "SystemHikakuKoumoku" VALUES
  (1000000, '001000000', '経済性'),
  (1001000, '001001000', 'イニシャルコスト'),
  (1002000, '001002000', 'ランニングコスト'),
  (1001001, '001001001', '他案より安価'),
  (2000000, '002000000', '省エネ性'),
  (2001000, '002001000', 'エネルギー消費量'),
  (2003000, '002003000', '三番目は使わない'),
  (3001000, '003001000', '見出しのない項目'),
  (3002000, '003002000', '見出しのない項目');
)sql");
    StatusRecorder messages;
    InitNewBukken();

    EXPECT_EQ(ReadFile(WorkPath("SHITUYOU.WK$")).size(), 3u * 60);
    const std::string office = Shituyou(1);
    // Widths are Shift_JIS bytes: number 3, name 20 (事務室 takes 6, hence 14 spaces), six figures of
    // 2, then 4, 2, 3, 3, 3, 2 and 8 spaces, 60 in all.
    EXPECT_EQ(office, cp932::ToSjis("  2" "事務室" + std::string(14, ' ') + " 8" "18" "26" "50" "22" "40" "0.10" " 3" " 20" " 15" " 25" " 2") +
                          std::string(8, ' '));
    EXPECT_EQ(Shituyou(2).substr(0, 3), "  5");
    // Ten double-byte characters fill the 20 bytes; the rest of the name is cut.
    EXPECT_EQ(Shituyou(2).substr(3, 20), cp932::ToSjis("とても長い名前の室用"));
    EXPECT_EQ(Shituyou(2).substr(23, 6), "  1826");  // a Null hour stays blank; 26.5 keeps "26"
    EXPECT_EQ(Shituyou(2).substr(35, 4), "0.15");
    EXPECT_EQ(Shituyou(3).substr(0, 3), "  9");

    const std::string s = Sougou();
    ASSERT_EQ(s.size(), 210u);
    // A heading takes 50 bytes, 10 for its name and 20 for each of two items: 2,000,000 starts at
    // 50, 2,001,000 at 60, 2,002,000 at 80. Row 1,001,001 has no place.
    EXPECT_EQ(s.substr(0, 10), cp932::ToSjis("経済性    "));
    EXPECT_EQ(s.substr(10, 20), cp932::ToSjis("イニシャルコスト    "));
    EXPECT_EQ(s.substr(30, 20), cp932::ToSjis("ランニングコスト    "));
    EXPECT_EQ(s.substr(50, 10), cp932::ToSjis("省エネ性  "));
    EXPECT_EQ(s.substr(60, 20), cp932::ToSjis("エネルギー消費量    "));
    EXPECT_EQ(s.substr(80, 20), std::string(20, ' '));   // no row 2,002,000
    // Items 3,001,000 and 3,002,000 exist but stay out, as their heading row 3,000,000 does not.
    EXPECT_EQ(s.substr(100, 100), std::string(100, ' '));  // no heading 3, no heading 4
    EXPECT_EQ(s.substr(200, 10), "1         ");

    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.front(), "新規作成しています。");
    EXPECT_EQ(messages.texts.back(), "");
    EXPECT_EQ(messages.depth, 0);
}

TEST_F(InitNewBukkenTest, EmptyMasterTablesGiveNoRoomUsesAndOnlyTheFlag)
{
    MakeMaster("");
    StatusRecorder messages;
    InitNewBukken();
    EXPECT_EQ(ReadFile(WorkPath("SHITUYOU.WK$")), "");
    EXPECT_EQ(Sougou(), std::string(200, ' ') + "1" + std::string(9, ' '));
}

TEST_F(InitNewBukkenTest, SampleMasterFillsANewProject)
{
    UseSampleMaster();
    StatusRecorder messages;
    InitNewBukken();
    const std::string uses = ReadFile(WorkPath("SHITUYOU.WK$"));
    ASSERT_GE(uses.size(), 60u * 5);
    EXPECT_EQ(uses.size() % 60, 0u);
    int previous = 0;
    for (size_t at = 0; at < uses.size(); at += 60) {
        int id = std::stoi(uses.substr(at, 3));
        // Strictly greater, so a repeated number fails as well as a wrong order.
        EXPECT_GT(id, previous);
        previous = id;
    }
    const std::string s = Sougou();
    EXPECT_EQ(s.substr(0, 10), cp932::ToSjis("経済性    "));
    EXPECT_EQ(s.substr(10, 20), cp932::ToSjis("イニシャルコスト    "));
    EXPECT_EQ(s[200], '1');
}

TEST_F(InitNewBukkenTest, MissingMasterIsAnErrorAndClearsTheStatus)
{
    // No master is made here; status and busy depth must be restored on the exception's way out
    // too.
    StatusRecorder messages;
    EXPECT_THROW(InitNewBukken(), VrkError);
    EXPECT_EQ(messages.texts.back(), "");
    EXPECT_EQ(messages.depth, 0);
}

}  // namespace
