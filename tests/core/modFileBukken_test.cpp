#include "core/modFileBukken.h"
#include "base/ByteLength.h"
#include "tests/support/DescriptorsHeldElsewhere.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class WorkFileStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        CloseAllWorkFiles();
        fs::remove_all(dir_);
    }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Records 'A', 'B', 'C' ... of length L, then a partial record of extra bytes.
    static std::string Records(int count, std::size_t length, std::size_t extra = 0)
    {
        std::string s;
        for (int i = 0; i < count; ++i) s.append(length, static_cast<char>('A' + i));
        s.append(extra, 'z');
        return s;
    }
    // Puts the file's times back to a fixed past moment so a later write shows.
    static void AgeFile(const std::string& path)
    {
        timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    static int64_t ModifiedNs(const std::string& path)
    {
        struct stat st{};
        stat(path.c_str(), &st);
        return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }

    fs::path dir_;
};

constexpr std::size_t L = 20;

TEST_F(WorkFileStore, ReadsWholeRecordsAndBlanksBeyondTheEnd)
{
    const std::string path = Path("T.WK$");
    for (std::size_t extra : {std::size_t{0}, L / 2}) {
        SCOPED_TRACE(extra);
        WriteFile(path, Records(4, L, extra));
        int16_t f = OpenWorkFile(path, true, L);
        std::string buf(L, '?');
        for (int n = 1; n <= 4; ++n) {
            GetRecordBytes(f, n, buf);
            EXPECT_EQ(buf, std::string(L, static_cast<char>('A' + n - 1)));
            EXPECT_FALSE(WorkFileEOF(f));
        }
        GetRecordBytes(f, 5, buf);  // partly present or missing: blank
        EXPECT_EQ(buf, std::string(L, ' '));
        EXPECT_TRUE(WorkFileEOF(f));
        GetRecordBytes(f, 2, buf);
        EXPECT_FALSE(WorkFileEOF(f));
        CloseWorkFile(f);
    }
}

// A file open to read is read in blocks: every record reads as it lies,
// those across a block's end too, in any order and one after the other; a
// result replaced by renaming meanwhile leaves the open file as it was.
TEST_F(WorkFileStore, ARecordReadsAsItLiesWhereverItFallsOnTheBlocks)
{
    const std::string path = Path("B.WK$");
    constexpr std::size_t kLength = 130;  // no divisor of a block
    constexpr int kCount = 1200;          // past two blocks of 64 KiB
    std::string bytes;
    for (int n = 0; n < kCount; ++n)
        for (std::size_t i = 0; i < kLength; ++i) bytes += char(0x21 + (n * 7 + int(i)) % 90);
    bytes += "partial";
    WriteFile(path, bytes);
    int16_t f = OpenWorkFile(path, true, long(kLength));
    fileio::ReplaceFile(path, std::string(bytes.size(), 'x'));
    std::string buf(kLength, '?');
    for (int n : {kCount, 1, 505, 504, 1009, 1008, 2}) {
        SCOPED_TRACE(n);
        GetRecordBytes(f, n, buf);
        EXPECT_EQ(buf, bytes.substr(std::size_t(n - 1) * kLength, kLength));
        EXPECT_FALSE(WorkFileEOF(f));
    }
    RecordPosition(f, long(kLength), 1);
    for (int n = 1; n <= kCount; ++n) {
        GetNextRecordBytes(f, buf.data(), kLength);
        ASSERT_EQ(buf, bytes.substr(std::size_t(n - 1) * kLength, kLength)) << n;
    }
    GetNextRecordBytes(f, buf.data(), kLength);  // the partial record: blank
    EXPECT_EQ(buf, std::string(kLength, ' '));
    EXPECT_TRUE(WorkFileEOF(f));
    CloseWorkFile(f);
}

TEST_F(WorkFileStore, WritesOnlyWhatChangesAndNeverAppendsABlankRecord)
{
    const std::string path = Path("T.WK$");
    const std::string blank(L, ' ');
    const std::string x(L, 'x');

    // Blank record beyond the end: nothing written, not even an extension.
    WriteFile(path, Records(4, L));
    int16_t f = OpenWorkFile(path, false, L);
    EXPECT_FALSE(PutRecordBytes(f, 10, blank));
    EXPECT_EQ(fs::file_size(path), 4 * L);

    // Non-blank beyond the end: the gap becomes spaces.
    EXPECT_TRUE(PutRecordBytes(f, 10, x));
    CloseWorkFile(f);
    EXPECT_EQ(ReadFile(path), Records(4, L) + std::string(5 * L, ' ') + x);

    // A partly present last record is overwritten by the gap's spaces.
    WriteFile(path, Records(4, L, L / 2));
    f = OpenWorkFile(path, false, L);
    EXPECT_TRUE(PutRecordBytes(f, 6, x));
    CloseWorkFile(f);
    EXPECT_EQ(ReadFile(path), Records(4, L) + blank + x);

    // The same image again: no write, file time unchanged.
    AgeFile(path);
    int64_t before = ModifiedNs(path);
    f = OpenWorkFile(path, false, L);
    EXPECT_FALSE(PutRecordBytes(f, 6, x));
    EXPECT_FALSE(PutRecordBytes(f, 2, std::string(L, 'B')));
    CloseWorkFile(f);
    EXPECT_EQ(ModifiedNs(path), before);

    // Spaces over a stored record are written and the record stays.
    f = OpenWorkFile(path, false, L);
    EXPECT_TRUE(PutRecordBytes(f, 6, blank));
    CloseWorkFile(f);
    EXPECT_EQ(ReadFile(path), Records(4, L) + blank + blank);
    EXPECT_NE(ModifiedNs(path), before);
}

// A new file filled through one handle: each record added past the end,
// a gap, a record rewritten, and reads between, as the file then holds.
TEST_F(WorkFileStore, RecordsAddedThroughOneHandleReadBackAsWritten)
{
    const std::string path = Path("N.WK$");
    const std::string blank(L, ' ');
    int16_t f = OpenWorkFile(path, false, L);
    std::string got(L, '?');
    GetRecordBytes(f, 1, got);
    EXPECT_TRUE(WorkFileEOF(f));
    EXPECT_EQ(got, blank);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(PutRecordBytes(f, n, std::string(L, char('A' + n - 1))));
        GetRecordBytes(f, n, got);
        EXPECT_FALSE(WorkFileEOF(f));
        EXPECT_EQ(got, std::string(L, char('A' + n - 1)));
    }
    EXPECT_TRUE(PutRecordBytes(f, 8, std::string(L, 'x')));
    GetRecordBytes(f, 7, got);
    EXPECT_FALSE(WorkFileEOF(f));
    EXPECT_EQ(got, blank);
    GetRecordBytes(f, 9, got);
    EXPECT_TRUE(WorkFileEOF(f));
    EXPECT_TRUE(PutRecordBytes(f, 3, std::string(L, 'y')));
    EXPECT_FALSE(PutRecordBytes(f, 12, blank));
    CloseWorkFile(f);
    EXPECT_EQ(ReadFile(path), Records(2, L) + std::string(L, 'y') + Records(5, L).substr(3 * L) + blank + blank +
                                  std::string(L, 'x'));
}

TEST_F(WorkFileStore, MissingFiles)
{
    const std::string path = Path("HEIMENZ1.WK$");
    int16_t f = OpenWorkFile(path, true, L);
    std::string buf(L, '?');
    GetRecordBytes(f, 1, buf);
    EXPECT_EQ(buf, std::string(L, ' '));
    EXPECT_TRUE(WorkFileEOF(f));
    EXPECT_THROW(PutRecordBytes(f, 1, std::string(L, 'x')), WorkFileError);
    CloseWorkFile(f);
    EXPECT_FALSE(fs::exists(path));  // a read-only open creates nothing

    f = OpenWorkFile(path, false, L);
    EXPECT_FALSE(PutRecordBytes(f, 1, std::string(L, ' ')));
    CloseWorkFile(f);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);

    try {
        OpenWorkFile(Path("no-such-folder/X.WK$"), false, L);
        FAIL();
    } catch (const WorkFileError& e) {
        EXPECT_EQ(e.Number(), 76);
    }
}

// A folder or a FIFO in a work file's place is refused either way, naming it:
// the runtime's text alone does not say which file.
TEST_F(WorkFileStore, AFolderOrFifoInAWorkFilesPlaceIsNamed)
{
    const std::string folder = Path("KEITOU.WK1"), fifo = Path("NETUYOU.WK1");
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {folder, fifo})
        for (bool readOnly : {true, false}) {
            SCOPED_TRACE(path + (readOnly ? " read-only" : " read-write"));
            try {
                OpenWorkFile(path, readOnly, L);
                ADD_FAILURE() << "opened";
            } catch (const WorkFileError& e) {
                EXPECT_EQ(e.Number(), 75);
                EXPECT_EQ(std::string(e.what()),
                          "パス名が無効です。\r\n\r\nファイル: " + path + "\r\nフォルダー: " + dir_.string() + "/");
            }
        }
}

TEST_F(WorkFileStore, RecordPositionFollowsReadsAndWrites)
{
    const std::string path = Path("NETUYOU.WK1");
    WriteFile(path, Records(9, L));
    int16_t f = OpenWorkFile(path, false, L);
    std::string buf(L, ' ');
    GetRecordBytes(f, 7, buf);
    EXPECT_EQ(RecordPosition(f, L), 8);
    PutRecordBytes(f, 3, std::string(L, 'q'));
    EXPECT_EQ(RecordPosition(f, L), 4);
    EXPECT_EQ(RecordPosition(f, L, 2), 2);
    EXPECT_EQ(RecordPosition(f, L), 2);

    // Appending rows at the position the store reports.
    RecordPosition(f, L, 10);
    for (char c : {'r', 's'}) PutRecordBytes(f, RecordPosition(f, L), std::string(L, c));
    CloseWorkFile(f);
    EXPECT_EQ(ReadFile(path).substr(9 * L), std::string(L, 'r') + std::string(L, 's'));
}

TEST_F(WorkFileStore, SequentialRecords)
{
    const std::string path = Path("RCCBLIST.WK1");
    int16_t f = OpenWorkFile(path, false, L);
    for (char c : {'a', 'b', 'c'}) {
        std::string rec(L, c);
        PutNextRecordBytes(f, rec.data(), L);
    }
    CloseWorkFile(f);
    f = OpenWorkFile(path, true, L);
    std::string got;
    std::string buf(L, ' ');
    for (;;) {
        GetNextRecordBytes(f, buf.data(), L);
        if (WorkFileEOF(f)) break;
        got += buf[0];
    }
    CloseWorkFile(f);
    EXPECT_EQ(got, "abc");
}

TEST_F(WorkFileStore, BadFileNumbersRecordNumbersAndSharing)
{
    const std::string path = Path("T.WK$");
    WriteFile(path, Records(2, L));
    auto number = [](auto&& action) {
        try {
            action();
        } catch (const WorkFileError& e) {
            return e.Number();
        }
        return 0;
    };
    std::string buf(L, ' ');
    EXPECT_EQ(number([&] { GetRecordBytes(99, 1, buf); }), 52);
    EXPECT_EQ(number([&] { CloseWorkFile(99); }), 52);

    int16_t reader1 = OpenWorkFile(path, true, L);
    int16_t reader2 = OpenWorkFile(path, true, L);  // readers share
    EXPECT_NE(reader1, reader2);
    EXPECT_EQ(number([&] { GetRecordBytes(reader1, 0, buf); }), 63);
    EXPECT_EQ(number([&] { OpenWorkFile(path, false, L); }), 70);  // no writer while read
    CloseWorkFile(reader1);
    CloseWorkFile(reader2);

    int16_t writer = OpenWorkFile(path, false, L);
    EXPECT_EQ(number([&] { OpenWorkFile(path, true, L); }), 70);  // nobody while written
    CloseWorkFile(writer);
    EXPECT_EQ(number([&] { CloseWorkFile(writer); }), 52);
}

// A closed work file is free again at once, also while a copy of its
// descriptor lives on elsewhere: the next open here must not find it held.
TEST_F(WorkFileStore, AClosedFileIsFreeAtOnceWhileACopyOfItsDescriptorLivesOn)
{
    const std::string written = Path("W.WK$"), read = Path("R.WK$");
    WriteFile(read, Records(1, L));
    int16_t writer = OpenWorkFile(written, false, L);
    int16_t reader = OpenWorkFile(read, true, L);
    DescriptorsHeldElsewhere copies;
    ASSERT_TRUE(copies.Holding());
    CloseWorkFile(writer);
    CloseWorkFile(reader);
    EXPECT_NO_THROW(CloseWorkFile(OpenWorkFile(written, true, L)));
    EXPECT_NO_THROW(CloseWorkFile(OpenWorkFile(read, false, L)));

    OpenWorkFile(written, false, L);
    DescriptorsHeldElsewhere more;
    ASSERT_TRUE(more.Holding());
    CloseAllWorkFiles();
    EXPECT_NO_THROW(CloseWorkFile(OpenWorkFile(written, false, L)));
}

// ---- project header ----

TEST_F(WorkFileStore, HeaderStageFlagsLieAt190To196)
{
    BukkenHeaderRecord h;
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) h.StageFlag(i).SetText(std::to_string(i));
    h.Magic.SetText(kBukkenMagic);
    std::string_view image = RecordImage(h);
    EXPECT_EQ(image.substr(190, 7), "0123456");
    EXPECT_EQ(image.substr(0, 10), "Vrk BFile ");
    EXPECT_THROW(h.StageFlag(7), VrkError);
    EXPECT_THROW(h.StageFlag(-1), VrkError);
}

TEST_F(WorkFileStore, HeaderFileReadWrite)
{
    const std::string path = Path("HEADER.WK$");
    BukkenHeaderRecord h;
    h.Magic.SetText(kBukkenMagic);
    h.FileVersion.SetText(kBukkenFileVersion);
    h.BukkenName.SetText("テスト物件");
    h.DrawWidth.SetInt(100);
    h.GridWidth.SetInt(5);
    h.StageFlag3.SetText("1");
    EXPECT_TRUE(WriteHeaderFile(path, h));
    EXPECT_EQ(fs::file_size(path), 256u);

    AgeFile(path);
    int64_t before = ModifiedNs(path);
    EXPECT_FALSE(WriteHeaderFile(path, h));
    EXPECT_EQ(ModifiedNs(path), before);

    BukkenHeaderRecord back;
    ReadHeaderFile(path, back);
    EXPECT_EQ(RecordImage(back), RecordImage(h));
    EXPECT_EQ(Trim(back.BukkenName.Text()), "テスト物件");
    EXPECT_EQ(back.DrawWidth.Bytes(), "100");
    EXPECT_EQ(back.GridWidth.Bytes(), "  5");
    EXPECT_EQ(back.StageFlag(3).Text(), "1");

    // A short file is a blank header, which is not a project file.
    WriteFile(path, std::string(100, 'V'));
    ReadHeaderFile(path, back);
    EXPECT_TRUE(IsBlankRecord(back));
    EXPECT_FALSE(CheckBFileHeader(back.Magic.Text()));

    // A blank header is not written to an empty file.
    EXPECT_FALSE(WriteHeaderFile(Path("EMPTY.WK$"), BukkenHeaderRecord{}));
    EXPECT_EQ(fs::file_size(Path("EMPTY.WK$")), 0u);
}

TEST_F(WorkFileStore, HeaderErrorsReachTheCaller)
{
    BukkenHeaderRecord h;
    h.Magic.SetText(kBukkenMagic);
    try {
        WriteHeaderFile(Path("missing/HEADER.WK$"), h);
        FAIL();
    } catch (const WorkFileError& e) {
        EXPECT_EQ(e.Number(), 76);
    }
    const std::string path = Path("HEADER.WK$");
    ASSERT_TRUE(WriteHeaderFile(path, h));
    int16_t holder = OpenWorkFile(path, false, 256);
    try {
        ReadHeaderFile(path, h);
        FAIL();
    } catch (const WorkFileError& e) {
        EXPECT_EQ(e.Number(), 70);
    }
    CloseWorkFile(holder);
    ReadHeaderFile(path, h);  // nothing was left open by the failures
    EXPECT_TRUE(WriteHeaderFile(path, BukkenHeaderRecord{}));
}

TEST(CheckBFileHeader, AcceptsBothMagicsTrimmedAndCaseSensitive)
{
    struct Case {
        const char* magic;
        bool ok;
    } cases[] = {
        {"Vrk BFile ", true}, {" Vrk BFile", true}, {"XolWIN BF ", true}, {"vrk bfile ", false},
        {"Vrk BFil  ", false}, {"          ", false}, {"Vrk\tBFile", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckBFileHeader(c.magic), c.ok) << c.magic;
}

}  // namespace
