// The words of a master-value refusal: where a value named by its table,
// key and field is mended, as the user sees it, the value as found, the
// step, and the plan and system the run was at; nothing meant for whoever
// maintains the program (table, key, field, work file, a model's place in
// the list). A value the maintenance program shows no window for is named by
// what the windows call the thing, with the master to put back as the step; a
// place the words cannot tell (a copy the project holds) keeps the refusal's
// plain form, for its reader to word.
#include "platform/MasterValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string Refusal(const std::string& where)
{
    try {
        FailMasterValue(where, "Null");
    } catch (const MasterValueError& e) {
        return e.what();
    }
    return "(read)";
}

TEST(MasterValueWords, TheWindowRowColumnAndValueLeadAndTheDetailsStayWithTheRun)
{
    const std::string kikaku = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で部材を選び"
                               "「規格設定...」で直してから、この計算をやり直してください。";
    const struct {
        std::string where;
        std::string shown;  // after the first line
    } cases[] = {
        {MasterRow("BuzaiKikaku", "BunruiCode 000100, BuzaiIDL 111, KikakuID 4", "空冷ヒートポンプチラー 180kW") +
             " Tanka1",
         "「部材規格」 空冷ヒートポンプチラー 180kW の「複合単価」: 空欄\n" + kikaku},
        // A reader that knew the model by its place alone: never named by it.
        {"プラン1 ﾒｲﾝ INITIAL.WK1 " + MasterRow("BuzaiKikaku", "BuzaiIDL 111, KikakuID 2") + " Kikaku3",
         "「部材規格」 の「規格の 3 列目」: 空欄\n" + kikaku + "\nプラン1 ﾒｲﾝ"},
        {"プラン2 ｻﾌﾞ RCCBLIST.WK2 レコード 3 " + MasterRow("CalcKeisuu", "ID 501", "ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額)") +
             " Value",
         "「各種計算係数」 ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額) の「設定値」: 空欄\n"
         "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「各種計算係数」で直してから、"
         "この計算をやり直してください。\nプラン2 ｻﾌﾞ"},
        {MasterRow("KisyouChikuMeisai", "ChikuID 3, Tuki 8") + " NissyouRitu",
         "「地区明細」 8 月 の「日照率」: 空欄\nマスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で"
         "地区を選び「地区明細...」で直してから、この計算をやり直してください。"},
        // No window edits a characteristic: what it is, and the kinds' choice of a sound one, never a master replaced.
        {MasterRow("NouryokuTokusei", "NouryokuTokuseiID 1", "空冷ヒートポンプ") + " ReibouNouryoku3",
         "「能力特性」 空冷ヒートポンプ の「冷房能力特性の係数 3」: 空欄\n"
         "この値はマスターメンテナンスでは直せません。マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの"
         "「部材」で、この能力特性を使う部材に正しい能力特性を選び直してから、この計算をやり直してください。"},
        // A table no window edits and no group brings in: the master to put back.
        {MasterRow("SagyouJyoutai", "SagyouJyoutaiID 3", "事務作業") + " JintaiHatunetuSH1",
         "「作業状態」 事務作業 の「人体発熱 顕熱 (冷房)」: 空欄\n"
         "この値はマスターメンテナンスでは直せません。お使いのマスターを、プログラムに付いているマスターか、"
         "この値が正しいマスターの控えと入れ替えてから、この計算をやり直してください。"},
        // The group 「データ取込...」 brings it in from another master.
        {MasterRow("BuzaiBunrui", "BunruiCode 000100") + " KoujiID",
         "「部材分類」 の「工事区分」: 空欄\nこの値はマスターメンテナンスの画面では直せません。マスターメンテナンス (VrkM) "
         "の「ファイル」メニューの「データ取込...」で、この値が正しいマスターから「部材」を取り込んでから、"
         "この計算をやり直してください。"},
        // A tariff by its supplier, contract and band, never by their codes.
        {MasterRow("DenkiRyoukin", "DenkiGaisyaID 1, 契約 業務用電力, 適用 500 kW") + " KihonRyoukin",
         "「電気料金」 契約 業務用電力 適用 500 kW の「基本料金」: 空欄\nマスターメンテナンス (VrkM) の"
         "「マスターメンテナンス」メニューの「エネルギー料金」の「電気」で直してから、この計算をやり直してください。"},
        {"プラン1 メイン ENERGYRY.WK$ 電気料金 (高圧小口) KihonRyoukin",
         "プラン1 メイン ENERGYRY.WK$ 電気料金 (高圧小口) KihonRyoukin 値 Null"},
        // A column no caption is kept for: the window and the row, never the column's name.
        {MasterRow("BuzaiKikaku", "BuzaiIDL 111, KikakuID 4") + " KikakuX", "「部材規格」 の「値」: 空欄\n" + kikaku},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(Refusal(c.where), std::string(kBadMasterValue) + "\n" + c.shown);
    }
}

// The plan and system a run was at go in front of the details once, and end the words.
TEST(MasterValueWords, ThePlaceJoinsTheDetailsOnce)
{
    const std::string where = MasterRow("Buzai", "BunruiCode 000100, BuzaiIDL 111", "空冷ヒートポンプチラー") + " MainEnergyID";
    try {
        try {
            FailMasterValue(where, "\"0\"");
        } catch (const MasterValueError& e) {
            FailMasterValueAt(e, "プラン2 ｻﾌﾞ");
        }
    } catch (const MasterValueError& e) {
        EXPECT_EQ(e.Details(), "プラン2 ｻﾌﾞ " + where + " 値 \"0\"");
        EXPECT_EQ(e.Words().caption, "ﾒｲﾝ ｴﾈﾙｷﾞｰ");
        const std::string text = e.what();
        EXPECT_EQ(text.rfind(std::string(kBadMasterValue) + "\n「部材」 空冷ヒートポンプチラー の「ﾒｲﾝ ｴﾈﾙｷﾞｰ」: 0\n", 0), 0u)
            << text;
        EXPECT_EQ(text.substr(text.rfind('\n')), "\nプラン2 ｻﾌﾞ") << text;
        try {
            FailMasterValueAt(e, "プラン3 ﾒｲﾝ");
        } catch (const MasterValueError& again) {
            EXPECT_EQ(again.Details(), e.Details());
        }
    }
}

}  // namespace

// A figure is read as the master's editors show it: a sign, digits and at
// most one point, between blanks. An exponent, a second point, separators
// or words are no figure (a model of " 1e2" would be sized as 100 kW while
// every list shows "1e2").
TEST(MasterValueWords, AFigureIsPlainDecimalDigits)
{
    const struct {
        const char* text;
        bool figure;
        double value;
    } cases[] = {
        {"100", true, 100},   {" 100 ", true, 100}, {"1.5", true, 1.5},  {"-5", true, -5},
        {"0.25", true, 0.25}, {" 1e2", false, 0},   {"1E2", false, 0},   {"1e-5", false, 0},
        {"1.2.3", false, 0},  {"1,000", false, 0},  {"5-", false, 0},    {".", false, 0},
        {"+", false, 0},      {"inf", false, 0},    {"0x10", false, 0},  {"１００", false, 0},
        {"10 0", false, 0},   {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(IsWholeNumber(c.text, value), c.figure);
        if (c.figure) {
            EXPECT_EQ(value, c.value);
        }
    }
    EXPECT_THROW(MasterCapacityText(" 1e2", MasterRow("BuzaiKikaku", "BuzaiIDL 111, KikakuID 3") + " Kikaku1"),
                 MasterValueError);
}

// Any figure of that shape reads as the C library reads it, to the last bit
// and the sign of a zero: long, short, with leading zeros and blanks.
TEST(MasterValueWords, AFigureReadsAsTheLibraryReadsIt)
{
    std::mt19937 random(20261218);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 200000; ++round) {
        std::string digits;
        const int length = 1 + pick(pick(4) == 0 ? 24 : 17);
        for (int i = 0; i < length; ++i) digits += char('0' + (pick(3) == 0 ? 0 : pick(10)));
        if (pick(3) != 0) digits.insert(std::size_t(pick(length + 1)), ".");
        const std::string figure = std::string(pick(4) == 0 ? "-" : pick(8) == 0 ? "+" : "") + digits;
        const std::string text = std::string(std::size_t(pick(3)), ' ') + figure + std::string(std::size_t(pick(3)), ' ');
        SCOPED_TRACE(text);
        char* end = nullptr;
        const double expected = std::strtod(figure.c_str(), &end);
        const bool whole = end == figure.c_str() + figure.size() && figure.find_first_of("0123456789") != std::string::npos;
        double value = -1;
        ASSERT_EQ(IsWholeNumber(text, value), whole);
        if (whole) {
            ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " " << expected;
        }
    }
}
