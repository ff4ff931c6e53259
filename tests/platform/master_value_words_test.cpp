// The words a master-value refusal leads with: where a value named by its
// table, key and field is mended, as the user sees it. A value the
// maintenance program shows no window for says so; a place the words cannot
// tell (a copy the project holds) keeps the refusal's plain form, for its
// reader to word.
#include "platform/MasterValue.h"

#include <gtest/gtest.h>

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

TEST(MasterValueWords, TheWindowRowAndColumnLeadTheDetails)
{
    const std::string kikaku = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で部材を選び"
                               "「規格設定...」で直してから、この計算をやり直してください。";
    const struct {
        std::string where;
        std::string lead;  // the lines between the first and the details
    } cases[] = {
        {MasterRow("BuzaiKikaku", "BunruiCode 000100, BuzaiIDL 111, KikakuID 4", "空冷ヒートポンプチラー") + " Tanka1",
         "「部材規格」 空冷ヒートポンプチラー No.4 の「複合単価」\n" + kikaku},
        {"プラン1 ﾒｲﾝ " + MasterRow("BuzaiKikaku", "BuzaiIDL 111, KikakuID 2") + " Kikaku3",
         "「部材規格」 No.2 の「規格の 3 列目」\n" + kikaku},
        {MasterRow("CalcKeisuu", "ID 501", "ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額)") + " Value",
         "「各種計算係数」 ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額) の「設定値」\n"
         "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「各種計算係数」で直してから、"
         "この計算をやり直してください。"},
        {MasterRow("KisyouChikuMeisai", "ChikuID 3, Tuki 8") + " NissyouRitu",
         "「地区明細」 8 月 の「日照率」\nマスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で"
         "地区を選び「地区明細...」で直してから、この計算をやり直してください。"},
        {MasterRow("NouryokuTokusei", "NouryokuTokuseiID 1") + " ReibouNouryoku3",
         "マスターメンテナンスでは直せない値です。正しいマスターを入れ直してから、この計算をやり直してください。"},
        // Neither a master row the words know nor one they can read: the plain form.
        {MasterRow("DenkiRyoukin", "DenkiGaisyaID 1") + " KihonRyoukin", ""},
        {"プラン1 メイン ENERGYRY.WK$ 電気料金 (高圧小口) KihonRyoukin", ""},
        {MasterRow("BuzaiKikaku", "BuzaiIDL 111, KikakuID 4") + " KikakuX", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(Refusal(c.where),
                  std::string(kBadMasterValue) + "\n" + (c.lead.empty() ? "" : c.lead + "\n") + c.where + " 値 Null");
    }
}

// The plan and system a run was at go in front of the details; the words stay.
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
        EXPECT_EQ(text.rfind(std::string(kBadMasterValue) + "\n「部材」 空冷ヒートポンプチラー の「ﾒｲﾝ ｴﾈﾙｷﾞｰ」\n", 0), 0u) << text;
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
