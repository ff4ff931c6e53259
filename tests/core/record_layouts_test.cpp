/*
 * Checks that fixed-length work-file records keep their byte layout, their record numbers and
 * their text form. The first tests need no file: they measure field addresses, compare
 * record-number formulas with known results, and drive the field setters through padding, cutting
 * and rounding. The later ones write records into a temporary directory owned by the WorkRecords
 * fixture and compare what comes back. A file is opened with its record length, and it is closed
 * before its raw bytes or size are examined.
 */
#include "core/modFileBukken.h"
#include "base/ByteLength.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes the distance between two addresses, so it also reaches nested members and array elements.
// The field must belong to the record passed with it; offsets count from 0.
template <class Record, class FieldT>
std::ptrdiff_t Offset(const Record& record, const FieldT& field)
{
    return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&record);
}

// Binary mode keeps line-end and control bytes as stored. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class WorkRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-layout-XXXXXX").string();
        // mkdtemp fills in the name inside pattern, so dir_ is taken from it only after success.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Comes before the removal, so a test that stopped at a failed ASSERT leaves no work file
        // open for the next one.
        CloseAllWorkFiles();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// Offsets that other subsystems address directly; a shifted field shows here.
TEST(RecordLayouts, FieldOffsets)
{
    // Empty records are enough, as only their addresses are used.
    TatemonoGaiyouRecord tg;
    TatemonoFloorRecord tf;
    KuucyouSystemRecord ks;
    KeitouRecord kt;
    ShituRecord sr;
    HeimenzuFloorRecord hf;
    CalcKeisuuRecord ck;
    CostJyoukenRecord cj;
    GasGaisyaRecord gg;
    Maxfuka1Record m1;
    Maxfuka2Record m2;
    RccbListRecord rl;
    CostJyoukenPlanRecord cp;
    EnergyNenkanRecord en;
    EnergyTukiRecord et;
    NenfukaRecord nf;
    SougouPRecord sp;
    SougouKoumokuRecord sk;
    BukkenHeaderRecord bh;
    // Expected values written as sums show the stride. Soil is entry 5 of 18 bytes from offset 94,
    // so it starts at 184 and its K is 11 bytes further. Shaft (20,9) is number 20 * 10 + 9 = 209
    // at 3 bytes each, so 12 + 627 = 639. Heating hours for m=11 skip one row of twelve 5-byte
    // months and then eleven more months: 42 + 60 + 55.
    struct Case {
        const char* what;
        std::ptrdiff_t offset, expected;
    } cases[] = {
        {"header DrawWidth", Offset(bh, bh.DrawWidth), 184},
        {"header PlanName 3", Offset(bh, bh.PlanName[2]), 175},
        {"header StageFlag6", Offset(bh, bh.StageFlag6), 196},
        {"December air-conditioning flag", Offset(tg, tg.KuucyouFLG[11]), 93},
        {"soil entry", Offset(tg, tg.Hekitai[tatemono::kHekitaiDojou]), 94 + 18 * 5},
        {"soil K", Offset(tg, tg.Hekitai[tatemono::kHekitaiDojou].K), 94 + 90 + 11},
        {"DojouName", Offset(tg, tg.DojouName), 202},
        {"window ratio 3", Offset(tf, tf.GlassMensekiRitu[3]), 119},
        {"glass K", Offset(tf, tf.Glass.K), 45},
        {"humidifier method", Offset(ks, ks.KashitukiHoushiki), 36},
        {"outdoor-air unit position", Offset(ks, ks.GaicyoukiSecchi.SecchiFloorID), 34},
        {"outdoor-air provider", Offset(kt, kt.GaikiSyoriKeitouID), 26},
        {"piping 2", Offset(kt, kt.HaikanKeitou2), 41},
        {"courtyard wall o=2", Offset(sr.KuucyouShitu, sr.KuucyouShitu.HekiNagasa[1][2]), 10 + 24 + 12},
        {"underground flag", Offset(sr, sr.KuucyouShitu.ChikahekiFLG), 45 + 67},
        {"machine room (1,1)", Offset(hf, hf.KikaishituNo[1][1]), 9},
        {"shaft (20,9)", Offset(hf, hf.ShaftNo[20][9]), 12 + 600 + 27},
        {"coefficient 415", Offset(ck, ck.Value[14]), 126},
        {"cost rate type 10", Offset(cj, cj.KoujiKakeritu[9]), 7 + 30},
        {"full-load hours heating m=11", Offset(cj, cj.ZenfukaUntenJikan[1][11]), 42 + 60 + 55},
        {"gas district value", Offset(gg, gg.GasChiku), 20},
        {"room heating peak hour", Offset(m1, m1.ReiDan[1].SaidaiJikoku), 108},
        {"cooling Goukei 13:00", Offset(m2, m2.ReiDan[0].Jikoku[13].Goukei), 725},
        {"heating peak hour", Offset(m2, m2.ReiDan[1].SaidaiJikoku), 2546},
        {"RCCB model 99 units", Offset(rl, rl.Kikaku[99].Suuryou), 19 + 8 * 99},
        {"sub gas contract", Offset(cp, cp.Keiyaku[1].GasKeiyakuIndex), 22},
        {"sub water flag", Offset(cp, cp.EnergyFLG[1][3]), 7},
        {"annual charge", Offset(en, en.NenkanRyoukinGoukei), 220},
        {"hours (d=1, e=1)", Offset(et, et.UntenJikan[1][1]), 194 + 5 * 3},
        {"secondary hours", Offset(et, et.NijigawaUntenJikan), 214},
        {"heating load December", Offset(nf, nf.ReiDan[1].Tuki[11]), 96 + 88},
        {"comparison cell (1,3) rating", Offset(sp, sp.Seinou[1][3].Hyouka), 39 * 7 + 38},
        {"energy cost", Offset(sp, sp.EnergyHi), 337},
        {"item 3 detail 1", Offset(sk, sk.Koumoku[3].SyousaiName[1]), 150 + 30},
    };
    for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.what;
}

TEST(RecordLayouts, RecordNumbering)
{
    using namespace HeimenzuRecords;
    struct Case {
        const char* what;
        int32_t record, expected;
    } cases[] = {
        {"first room of floor 3", Shitu(3, 0), 1501},
        {"first text of floor 1", Text(1, 0), 2051},
        {"first general line of floor 1", FreeLine(1, 0), 2551},
        {"last line of floor 0", Line(0, 749), 750},
        {"HEIMENZ4 of the roof", Floor(0), 1},
        {"third system of group 2", SystemRecords::Keitou(2, 2), 23},
        {"MAXFUKA2 of system 2 of group 1", LoadResultRecords::Maxfuka2Keitou(1, 2), 14},
        {"gas kind 3 period 2 bracket 2", EnergyRyoRecords::GasRyoukin(3, 2, 1), 74},
        {"oil at list position 0", EnergyRyoRecords::AburaFirst + 0, 223},
        {"line 3 of type 2, sub", CostResultRecords::InitialUchiwake(2, 2, 3), 164},
        {"last breakdown line", CostResultRecords::InitialUchiwake(10, 2, 49), 1010},
        {"sub system, month slot 11", CostResultRecords::EnergyTuki(1, 11), 26},
        {"main system annual", CostResultRecords::EnergyNenkan(0), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.record, c.expected) << c.what;
}

TEST(RecordFields, TextIsCutWithoutSplittingAndControlBytesBecomeSpaces)
{
    // Width counts bytes in Shift_JIS, where a kanji takes two. Two kanji fill four of the five
    // bytes and the last is padded with a space.
    Field<5> f;
    f.SetText("漢字漢字");
    EXPECT_EQ(f.Bytes(), "\x8a\xbf\x8e\x9a ");  // the third character would be split
    EXPECT_EQ(f.Text(), "漢字 ");
    // Right-aligned text is cut at the same character boundary, but the padding goes in front.
    f.SetRightText("漢字漢");
    EXPECT_EQ(f.Bytes(), " \x8a\xbf\x8e\x9a");
    // Each control byte becomes one space instead of being dropped, so the characters after it
    // keep their position.
    f.SetText("A\r\nB\f");
    EXPECT_EQ(f.Bytes(), "A  B ");
    // The explicit length is needed; otherwise the string would end at the NUL and the case would
    // not be tested.
    f.SetText(std::string("x\0y", 3));
    EXPECT_EQ(f.Bytes(), "x y  ");
    f.SetText("ｱｲｳｴｵｶ");  // half-width katakana: one byte each
    EXPECT_EQ(f.Text(), "ｱｲｳｴｵ");
    f.SetText("");
    EXPECT_TRUE(f.IsBlank());
}

TEST(RecordFields, Numbers)
{
    Field<7> f;
    // The field stores only the formatted text, so reading it back gives the rounded 0.452 and not
    // 0.4515.
    f.SetNumber(0.4515, "0.000");
    EXPECT_EQ(f.Bytes(), "  0.452");
    EXPECT_DOUBLE_EQ(f.Value(), 0.452);
    f.SetInt(-12);
    EXPECT_EQ(f.Bytes(), "    -12");
    EXPECT_EQ(f.Int(), -12);
    f.SetNumber(2.5);
    EXPECT_EQ(f.Bytes(), "    2.5");
    f.Clear();
    EXPECT_EQ(f.Int(), 0);  // blank reads 0
    // A sign without digits reads as 0, like a blank field, and does not throw.
    f.SetRightText("-");
    EXPECT_EQ(f.Int(), 0);

    Field<3> narrow;
    narrow.SetInt(999);
    EXPECT_THROW(narrow.SetInt(1000), VrkError);      // never stored cut short
    // "12.5" needs four bytes, and SetNumber does not give up the decimal that its format asks
    // for. FitNumber is the setter that may.
    EXPECT_THROW(narrow.SetNumber(12.5, "0.0"), VrkError);
    EXPECT_EQ(narrow.Bytes(), "999");                  // and left as it was
}

TEST(RecordFields, FittedNumbersLoseDecimalsNeverIntegerDigits)
{
    struct Case {
        double value;
        std::size_t width;
        const char* format;
        const char* text;  // nullptr: does not fit
    };
    // Decimals are given up until the text fits, then trailing zeros go unless the format asks for
    // them. 1234.5678 needs nine characters, so three decimals remain; 1000.25 would be "1000.3"
    // at one decimal, six characters for a width of 5, so it becomes "1000". The sign takes a
    // place too, which leaves -1234567.25 no room for decimals.
    const Case cases[] = {
        {1234.5678, 8, "", "1234.568"},
        {0.1 + 0.2, 8, "", "0.3"},  // float noise gives way
        {12345678.4, 8, "", "12345678"},
        {99999999.6, 8, "", nullptr},  // rounds up to nine digits
        {123456789, 8, "", nullptr},
        {-1234567.25, 8, "", "-1234567"},
        {744, 5, "0.0", "744.0"},
        {1000.25, 5, "0.0", "1000"},
        {123456, 5, "0.0", nullptr},
        {1800.25, 6, "", "1800.3"},
    };
    for (const Case& c : cases) {
        const auto text = recordfield::FitNumberText(c.value, c.width, c.format);
        if (!c.text) {
            // value_or keeps the failure message from throwing on an empty result.
            EXPECT_FALSE(text) << c.value << " in " << c.width << " gave " << text.value_or("");
        } else {
            EXPECT_EQ(text.value_or("<none>"), c.text) << c.value << " in " << c.width;
        }
    }
    Field<5> f;
    f.SetInt(1);
    EXPECT_TRUE(f.FitNumber(12.345));
    EXPECT_EQ(f.Bytes(), "12.35");
    // Reports a misfit by returning false, where SetInt and SetNumber throw.
    EXPECT_FALSE(f.FitNumber(123456));
    EXPECT_EQ(f.Bytes(), "12.35");  // left as it was
}

TEST_F(WorkRecords, TypedWritersScrubControlBytes)
{
    const std::string path = (dir_ / "KEITOU.WK1").string();
    KeitouRecord k;
    k.KeitouID.SetInt(1);
    // Exactly seven bytes, so the literal's closing NUL is not copied. The setters would already
    // have replaced the control bytes; going round them leaves that work to PutKeitouRec.
    std::memcpy(k.KeitouName.b, "AB\r\nC\x0c\x7f", 7);  // raw bytes, bypassing the setters
    int16_t f = OpenWorkFile(path, false, KeitouRecord::Length);
    EXPECT_TRUE(PutKeitouRec(f, SystemRecords::Keitou(0, 0), k));
    CloseWorkFile(f);
    std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 50u);
    // Two bytes of ID come first, then the name with its four control bytes, 0x7f included, each
    // turned into a space.
    EXPECT_EQ(bytes.substr(0, 9), " 1AB  C  ");
    // The length of 4 puts the NUL into the searched set; without it the literal would end at the
    // form feed.
    EXPECT_EQ(bytes.find_first_of(std::string("\r\n\f\0", 4)), std::string::npos);
}

TEST_F(WorkRecords, TatemonoFixtureReadsAndWritesBackIdentically)
{
    const fs::path fixture = fs::path(VRK_SOURCE_DIR) / "tests/core/data/TATEMONO.WK$";
    int16_t in = OpenWorkFile(fixture.string(), true, TatemonoGaiyouRecord::Length);
    TatemonoGaiyouRecord g;
    GetTatemonoGaiyouRec(in, 1, g);
    std::vector<TatemonoFloorRecord> rows;
    // The rows have no stored count. Reading goes on until a floor number reads 0, and the file
    // must end at that same point, so a blank row in the middle would fail here. A fresh row each
    // time keeps old values out of that test.
    for (int r = TatemonoFloorRecord::FirstRecord;; ++r) {
        TatemonoFloorRecord row;
        GetTatemonoFloorRec(in, r, row);
        if (row.FloorFrom.Int() == 0) {
            EXPECT_TRUE(WorkFileEOF(in));
            break;
        }
        rows.push_back(row);
    }
    CloseWorkFile(in);

    EXPECT_EQ(g.ChikuID.Int(), 12);
    EXPECT_EQ(RTrim(g.Syozaichi.Text()), "東京都千代田区");
    EXPECT_EQ(g.NobeMenseki.Int(), 12500);
    EXPECT_EQ(g.MinFloor.Int(), -2);
    EXPECT_EQ(g.KuucyouFLG[11].Text(), "1");
    EXPECT_EQ(g.KuucyouFLG[3].Text(), "0");
    EXPECT_DOUBLE_EQ(g.Hekitai[tatemono::kHekitaiYane].K.Value(), 0.452);
    EXPECT_TRUE(g.Hekitai[tatemono::kHekitaiPiloty].HekitaiID.Int() == 0);
    EXPECT_EQ(RTrim(g.DojouName.Text()), "ローム層");
    // The rows are indexed from here on, so a wrong count has to stop the test.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].FloorID.Int(), 2);
    EXPECT_EQ(rows[0].FloorTo.Int(), 8);
    EXPECT_DOUBLE_EQ(rows[0].GlassSC.Value(), 0.65);
    EXPECT_EQ(RTrim(rows[0].GlassName.Text()), "熱線反射ガラス６ｍｍ");
    EXPECT_EQ(rows[1].FloorFrom.Int(), -2);

    // Every text taken out and put back, then written: the same bytes.
    g.Syozaichi.SetText(g.Syozaichi.Text());
    g.TatemonoKouzouName.SetText(g.TatemonoKouzouName.Text());
    g.DojouName.SetText(RTrim(g.DojouName.Text()));
    g.NobeMenseki.SetNumber(g.NobeMenseki.Value(), "#");
    g.Hekitai[tatemono::kHekitaiYane].K.SetNumber(g.Hekitai[tatemono::kHekitaiYane].K.Value(), "0.000");
    rows[0].GlassName.SetText(rows[0].GlassName.Text());
    rows[1].FloorFrom.SetInt(rows[1].FloorFrom.Int());

    const std::string copy = (dir_ / "TATEMONO.WK$").string();
    int16_t out = OpenWorkFile(copy, false, TatemonoGaiyouRecord::Length);
    EXPECT_TRUE(PutTatemonoGaiyouRec(out, 1, g));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(PutTatemonoFloorRec(out, TatemonoFloorRecord::FirstRecord + static_cast<int>(i), rows[i]));
    // The refusal also matters for the comparison below, since an extra record would make the copy
    // longer than the fixture.
    EXPECT_FALSE(PutTatemonoFloorRec(out, 4, TatemonoFloorRecord{}));  // a blank row is not appended
    CloseWorkFile(out);
    EXPECT_EQ(ReadFile(copy), ReadFile(fixture));
}

TEST_F(WorkRecords, RccbListInSequence)
{
    const std::string path = (dir_ / "RCCBLIST.WK1").string();
    int16_t f = OpenWorkFile(path, false, RccbListRecord::Length);
    for (int i = 1; i <= 3; ++i) {
        RccbListRecord r;
        r.NetugenSystemNo.SetInt(1);
        // Set as text, because a number would lose the leading zeros of the code.
        r.BunruiCode.SetText("000101");
        r.Kikaku[0].KikakuID.SetInt(i);
        r.Kikaku[0].Suuryou.SetInt(i * 2);
        // Takes no record number: each call writes after the one before, so three calls give three
        // records of 816 bytes.
        PutNextRccbListRec(f, r);
    }
    CloseWorkFile(f);
    EXPECT_EQ(fs::file_size(path), 3u * 816);

    f = OpenWorkFile(path, true, RccbListRecord::Length);
    // Record numbers start at 1, so the next read returns the second record and the list below
    // holds 2 and 3 without 1.
    RecordPosition(f, RccbListRecord::Length, 2);
    std::vector<int> models;
    for (;;) {
        RccbListRecord r;
        GetNextRccbListRec(f, r);
        // The end shows only after a read has gone past the last record. It is therefore tested
        // after the read and before the push, or a blank record would add a 0 to the list.
        if (WorkFileEOF(f)) break;
        models.push_back(r.Kikaku[0].KikakuID.Int());
        // Only entry 0 was filled, so the next ID is blank and reads 0, which is how a reader
        // finds the end of a shorter list.
        EXPECT_EQ(r.Kikaku[1].KikakuID.Int(), 0);  // the list of models ends here
    }
    CloseWorkFile(f);
    EXPECT_EQ(models, (std::vector<int>{2, 3}));
}

}  // namespace
