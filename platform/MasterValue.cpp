#include "platform/MasterValue.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

MasterUseListener g_useListener = nullptr;
int g_describing = 0;

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The number of `value` of any sign; blank as `blank` says.
bool ReadNumber(const dao::Value& value, MasterBlank blank, double& x)
{
    x = 0;
    if (value.IsNumber()) {
        x = value.ToDouble();
        return std::isfinite(x);
    }
    if (value.IsNull() || IsBlankText(value.ToString())) return blank == MasterBlank::IsZero;
    return IsWholeNumber(value.ToString(), x);
}

}  // namespace

namespace {

// Steps to the maintenance program's windows, as its menus name them.
constexpr const char* kThen = "で直してから、この計算をやり直してください。";
const std::string kProgram = "マスターメンテナンス (VrkM)";
const std::string kMaintenance = kProgram + " の「マスターメンテナンス」メニュー";

struct Column {
    const char* table;
    const char* field;  // a field, or a prefix ending in '*' followed by a number
    const char* window;
    const char* caption;  // for a prefix: %d stands for the number
    const char* path;     // from the menu to the window
};

const Column kColumns[] = {
    {"BuzaiKikaku", "Kikaku*", "部材規格", "規格の %d 列目", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "Tanka1", "部材規格", "複合単価", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "Tanka2", "部材規格", "複合単価 (屋内)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "HoonTosouHi", "部材規格", "保温塗装費", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "TekkyoHi", "部材規格", "撤去費", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "SyuuzenHi", "部材規格", "修繕費", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "SecchiMenseki", "部材規格", "設置面積", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "TeikakuSyuturyoku", "部材規格", "定格出力", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou11", "部材規格", "電気消費量 (冷房熱源)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou12", "部材規格", "電気消費量 (暖房熱源)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou13", "部材規格", "電気消費量 (搬送)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou21", "部材規格", "ガス消費量 (冷房)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou22", "部材規格", "ガス消費量 (暖房)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou31", "部材規格", "油消費量 (冷房)", "「部材」で部材を選び「規格設定...」"},
    {"BuzaiKikaku", "EnergySyouhiryou32", "部材規格", "油消費量 (暖房)", "「部材」で部材を選び「規格設定...」"},
    {"Buzai", "BuzaiName", "部材", "部材名称", "「部材」"},
    {"Buzai", "SuuryouTani", "部材", "数量単位", "「部材」"},
    {"Buzai", "KoushinNensuu", "部材", "更新年数", "「部材」"},
    {"Buzai", "MainEnergyID", "部材", "ﾒｲﾝ ｴﾈﾙｷﾞｰ", "「部材」"},
    {"Buzai", "NouryokuTokuseiID", "部材", "能力特性", "「部材」"},
    {"Buzai", "SecchiIchi", "部材", "設置可能位置", "「部材」"},
    {"Buzai", "TankaKakeritu", "部材", "単価掛率", "「部材」"},
    {"BuzaiShiyou", "ItemID", "仕様設定", "指定項目", "「部材」で部材を選び「規格設定...」の「仕様設定...」"},
    {"BuzaiShiyou", "Header", "仕様設定", "ヘッダー", "「部材」で部材を選び「規格設定...」の「仕様設定...」"},
    {"BuzaiShiyou", "Format", "仕様設定", "表示形式", "「部材」で部材を選び「規格設定...」の「仕様設定...」"},
    {"BuzaiShiyou", "Futter", "仕様設定", "フッター", "「部材」で部材を選び「規格設定...」の「仕様設定...」"},
    {"BuzaiShiyou", "Space", "仕様設定", "余白", "「部材」で部材を選び「規格設定...」の「仕様設定...」"},
    {"BuzaiBunruiRendouShizai", "Value", "資材設定", "数量", "「部材」で部材を選び「規格設定...」の「資材設定...」"},
    {"KisyouChiku", "Ido", "気象地区", "緯度", "「気象地区」"},
    {"KisyouChiku", "Keido", "気象地区", "経度", "「気象地区」"},
    {"KisyouChiku", "SekkeiOndoMinDB1", "気象地区", "夏期設計温度 日最低", "「気象地区」"},
    {"KisyouChiku", "SekkeiOndoMaxDB1", "気象地区", "夏期設計温度 日最高", "「気象地区」"},
    {"KisyouChiku", "SekkeiOndoX1", "気象地区", "夏期設計温度 絶対湿度", "「気象地区」"},
    {"KisyouChiku", "SekkeiOndoMinDB2", "気象地区", "冬期設計温度 日最低", "「気象地区」"},
    {"KisyouChiku", "SekkeiOndoMaxDB2", "気象地区", "冬期設計温度 日最高", "「気象地区」"},
    {"KisyouChiku", "SekkeiOndoX2", "気象地区", "冬期設計温度 絶対湿度", "「気象地区」"},
    {"KisyouChiku", "HendourituID1", "気象地区", "無次元日変動率 冷房", "「気象地区」"},
    {"KisyouChiku", "HendourituID2", "気象地区", "無次元日変動率 暖房", "「気象地区」"},
    {"KisyouChikuMeisai", "TukiHeikinMinDB", "地区明細", "最低気温", "「気象地区」で地区を選び「地区明細...」"},
    {"KisyouChikuMeisai", "TukiHeikinMaxDB", "地区明細", "最高気温", "「気象地区」で地区を選び「地区明細...」"},
    {"KisyouChikuMeisai", "TukiHeikinRH", "地区明細", "相対湿度", "「気象地区」で地区を選び「地区明細...」"},
    {"KisyouChikuMeisai", "KisetuID", "地区明細", "季節", "「気象地区」で地区を選び「地区明細...」"},
    {"KisyouChikuMeisai", "KuucyouFLG", "地区明細", "冷暖房", "「気象地区」で地区を選び「地区明細...」"},
    {"KisyouChikuMeisai", "NissyouRitu", "地区明細", "日照率", "「気象地区」で地区を選び「地区明細...」"},
    {"CalcKeisuu", "Value", "各種計算係数", "設定値", "「各種計算係数」"},
    {"TaikitoukarituKeisuu", "SekkeiPo", "各種計算係数", "大気透過率の係数 Ｐo 設計値", "「各種計算係数」の「日射量計算」"},
    {"TaikitoukarituKeisuu", "HeikinPo", "各種計算係数", "大気透過率の係数 Ｐo 平均値", "「各種計算係数」の「日射量計算」"},
    {"TaikitoukarituKeisuu", "A", "各種計算係数", "大気透過率の係数 ａ", "「各種計算係数」の「日射量計算」"},
    {"FukaPattern", "Jikoku*", "室内発熱負荷パターン", "%d 時", "「室内発熱負荷パターン」"},
    {"FukaPattern", "FukaPatternName", "室内発熱負荷パターン", "名称", "「室内発熱負荷パターン」"},
    // The tariffs, as the windows of 「エネルギー料金」 head their columns.
    {"DenkiGaisya", "Kikan*", "電気料金", "期間 (夏季・他季の月)", "「エネルギー料金」の「電気」"},
    {"DenkiGaisya", "YakanWaribikiJikan*", "電気料金", "夜間割引率の適用時間", "「エネルギー料金」の「電気」"},
    {"DenkiGaisya", "YakanWaribikiRitu*", "電気料金", "夜間割引率", "「エネルギー料金」の「電気」"},
    {"DenkiRyoukin", "TekiyouKeiyakuDenryoku", "電気料金", "適用契約電力", "「エネルギー料金」の「電気」"},
    {"DenkiRyoukin", "KihonRyoukin", "電気料金", "基本料金", "「エネルギー料金」の「電気」"},
    {"DenkiRyoukin", "DenkiRyoukin1", "電気料金", "夏季電気料金", "「エネルギー料金」の「電気」"},
    {"DenkiRyoukin", "DenkiRyoukin2", "電気料金", "他季電気料金", "「エネルギー料金」の「電気」"},
    {"GasGaisya", "Kikan*", "ガス料金", "期間 (その他期・冬期の月)", "「エネルギー料金」の「ガス」"},
    {"GasChiku", "GasChiku", "ガス料金", "地区 [MJ/h]", "「エネルギー料金」の「ガス」"},
    {"GasKeiyaku", "ShiyouryouTaniID*", "ガス料金", "使用量単位", "「エネルギー料金」の「ガス」"},
    {"GasRyoukin", "ShiyouryouKukaku", "ガス料金", "使用量 [m3/月] 以下", "「エネルギー料金」の「ガス」"},
    {"GasRyoukin", "TeigakuKihonRyoukin", "ガス料金", "定額 基本料金", "「エネルギー料金」の「ガス」"},
    {"GasRyoukin", "RyuuryouKihonRyoukin", "ガス料金", "流量 基本料金", "「エネルギー料金」の「ガス」"},
    {"GasRyoukin", "JyuuryouRyoukin", "ガス料金", "従量料金", "「エネルギー料金」の「ガス」"},
    {"AburaRyoukin", "Hatuneturyou", "油料金", "発熱量", "「エネルギー料金」の「油」"},
    {"AburaRyoukin", "Tanka", "油料金", "単価", "「エネルギー料金」の「油」"},
    {"MizuKihonRyoukin", "KihonRyoukin1", "用水料金", "基本料金 (上水道)", "「エネルギー料金」の「水」"},
    {"MizuKihonRyoukin", "KihonRyoukin2", "用水料金", "基本料金 (下水道)", "「エネルギー料金」の「水」"},
    {"MizuJyuuryouRyoukin", "ShiyouryouKukaku", "用水料金", "使用水量", "「エネルギー料金」の「水」"},
    {"MizuJyuuryouRyoukin", "JyuuryouRyoukin1", "用水料金", "従量料金 (上水道)", "「エネルギー料金」の「水」"},
    {"MizuJyuuryouRyoukin", "JyuuryouRyoukin2", "用水料金", "従量料金 (下水道)", "「エネルギー料金」の「水」"},
    // A coefficient's range and format come with the coefficient.
    {"CalcKeisuu", "MinValue", "各種計算係数", "設定値の範囲", "「各種計算係数」"},
    {"CalcKeisuu", "MaxValue", "各種計算係数", "設定値の範囲", "「各種計算係数」"},
    {"CalcKeisuu", "Format", "各種計算係数", "設定値の表示形式", "「各種計算係数」"},
    // Tables the maintenance program shows no window for: what each is, as
    // the windows that choose from it call it.
    {"NouryokuTokusei", "NouryokuTokuseiName", "能力特性", "名称", nullptr},
    {"NouryokuTokusei", "KubunID", "能力特性", "特性の区分", nullptr},
    {"NouryokuTokusei", "ReibouNouryoku*", "能力特性", "冷房能力特性の係数 %d", nullptr},
    {"NouryokuTokusei", "DanbouNouryoku*", "能力特性", "暖房能力特性の係数 %d", nullptr},
    {"NouryokuTokusei", "ReibouNyuuryokuhi*", "能力特性", "冷房入力比特性の係数 %d", nullptr},
    {"NouryokuTokusei", "DanbouNyuuryokuhi*", "能力特性", "暖房入力比特性の係数 %d", nullptr},
    {"NouryokuTokusei", "BubunFukaTokusei*", "能力特性", "部分負荷特性の係数 %d", nullptr},
    {"NouryokuTokusei", "DanbouBubunFukaTokusei*", "能力特性", "暖房部分負荷特性の係数 %d", nullptr},
    // What a characteristic gives at the project's conditions.
    {"NouryokuTokusei", "ReibouNouryoku", "能力特性", "冷房能力特性", nullptr},
    {"NouryokuTokusei", "DanbouNouryoku", "能力特性", "暖房能力特性", nullptr},
    {"NouryokuTokusei", "ReibouNyuuryokuhi", "能力特性", "冷房入力比特性", nullptr},
    {"NouryokuTokusei", "DanbouNyuuryokuhi", "能力特性", "暖房入力比特性", nullptr},
    {"NouryokuTokusei", "BubunFukaTokusei", "能力特性", "部分負荷特性", nullptr},
    {"NouryokuTokusei", "DanbouBubunFukaTokusei", "能力特性", "暖房部分負荷特性", nullptr},
    {"Kyuujitu", "KuucyouNissuu*", "休日", "%d 月の空調日数", nullptr},
    {"Kyuujitu", "NenkanKuucyouNissuu", "休日", "年間空調日数", nullptr},
    {"MujigenNichiHendouritu", "Hendouritu*", "無次元日変動率", "%d 時", nullptr},
    {"SagyouJyoutai", "SagyouJyoutaiName", "作業状態", "名称", nullptr},
    {"SagyouJyoutai", "JintaiHatunetuSH1", "作業状態", "人体発熱 顕熱 (冷房)", nullptr},
    {"SagyouJyoutai", "JintaiHatunetuSH2", "作業状態", "人体発熱 顕熱 (暖房)", nullptr},
    {"SagyouJyoutai", "JintaiHatunetuLH1", "作業状態", "人体発熱 潜熱 (冷房)", nullptr},
    {"SagyouJyoutai", "JintaiHatunetuLH2", "作業状態", "人体発熱 潜熱 (暖房)", nullptr},
    {"DuctSize", "MaruDuctSize", "ダクトサイズ", "丸ダクト径", nullptr},
    {"DuctSize", "Fuuryou", "ダクトサイズ", "風量", nullptr},
    {"Buzai", "KikakuNameID*", "部材", "規格の %d 列目の名称", nullptr},
    {"Buzai", "KikakuTaniID*", "部材", "規格の %d 列目の単位", nullptr},
    {"BuzaiBunrui", "BunruiName", "部材分類", "分類名称", nullptr},
    {"BuzaiBunrui", "BunruiNameShort", "部材分類", "略称", nullptr},
    {"BuzaiBunrui", "BuzaiIDL", "部材分類", "部材", nullptr},
    {"BuzaiBunrui", "ReiDanKubunID", "部材分類", "冷暖区分", nullptr},
    {"BuzaiBunrui", "KoujiID", "部材分類", "工事区分", nullptr},
    {"KoujiType", "KoujiName", "工事区分", "名称", nullptr},
    {"KikakuName", "KikakuName", "規格の名称", "名称", nullptr},
    {"KikakuTani", "KikakuTani", "規格の単位", "単位", nullptr},
    {"EnergyType", "EnergyName", "エネルギーの種類", "名称", nullptr},
    {"NetugenSystemBuzai", "BunruiCode", "熱源システム部材", "部材分類", nullptr},
};

// The tables the maintenance program has no window for, and the group of
// its 「データ取込...」 that brings each from another master; none where no
// group does.
struct NotEdited {
    const char* table;
    const char* group;
};
const NotEdited kNotEdited[] = {
    {"BuzaiBunrui", "部材"},       {"Buzai", "部材"},          {"NouryokuTokusei", nullptr},
    {"Kyuujitu", nullptr},         {"MujigenNichiHendouritu", nullptr}, {"SagyouJyoutai", nullptr},
    {"DuctSize", nullptr},         {"KikakuName", nullptr},    {"KikakuTani", nullptr},
    {"EnergyType", nullptr},       {"KoujiType", nullptr},     {"NetugenSystem", nullptr},
    {"NetugenSystemData", nullptr}, {"NetugenSystemBuzai", nullptr}, {"NetugenSystemZu", nullptr},
};

// The step for a value of a table no window edits.
std::string NotEditedStep(const std::string& table)
{
    // A characteristic no window edits is chosen for each kind in 「部材」: a
    // sound one chosen there cures it, and the firm's master stays its own.
    if (table == "NouryokuTokusei")
        return "この値はマスターメンテナンスでは直せません。" + kMaintenance +
               "の「部材」で、この能力特性を使う部材に正しい能力特性を選び直してから、この計算をやり直してください。";
    for (const NotEdited& n : kNotEdited)
        if (table == n.table && n.group)
            return "この値はマスターメンテナンスの画面では直せません。" + kProgram +
                   " の「ファイル」メニューの「データ取込...」で、この値が正しいマスターから「" + n.group +
                   "」を取り込んでから、この計算をやり直してください。";
    return "この値はマスターメンテナンスでは直せません。お使いのマスターを、プログラムに付いているマスターか、"
           "この値が正しいマスターの控えと入れ替えてから、この計算をやり直してください。";
}

// The value of `name` in a key "A 1, B 2" (empty when absent).
std::string KeyPart(const std::string& key, const std::string& name)
{
    std::size_t at = 0;
    while (at < key.size()) {
        std::size_t end = key.find(", ", at);
        if (end == std::string::npos) end = key.size();
        const std::string part = key.substr(at, end - at);
        if (part.compare(0, name.size() + 1, name + " ") == 0) return part.substr(name.size() + 1);
        at = end + 2;
    }
    return {};
}

// Whether a key part is a developer's "<Identifier> <number>".
bool IsCodePart(const std::string& part)
{
    const std::size_t space = part.find(' ');
    if (space == std::string::npos || space == 0 || space + 1 >= part.size()) return false;
    for (std::size_t i = 0; i < space; ++i)
        if (!std::isalpha(static_cast<unsigned char>(part[i]))) return false;
    return part.find_first_not_of("0123456789", space + 1) == std::string::npos;
}

// The row of a master table as its window shows it: its name, the month or
// hour it stands for, a tariff's supplier, contract and band; never a key,
// a code or a place in a list.
std::string RowText(const std::string& table, const std::string& key, const std::string& name)
{
    std::string row = name;
    auto add = [&row](const std::string& part) {
        if (!part.empty()) row += (row.empty() ? "" : " ") + part;
    };
    if (table == "BuzaiShiyou" && !KeyPart(key, "ShiyouID").empty()) add(KeyPart(key, "ShiyouID") + " 行目");
    if ((table == "KisyouChikuMeisai" || table == "TaikitoukarituKeisuu") && !KeyPart(key, "Tuki").empty())
        add(KeyPart(key, "Tuki") + " 月");
    // A pattern's window lists the patterns by their numbers.
    if (row.empty() && table == "FukaPattern") add(KeyPart(key, "FukaPatternID") + " 行目");
    if (row.empty() && table == "CalcKeisuu") add("ID " + KeyPart(key, "ID"));
    if (row.empty() && table == "MujigenNichiHendouritu")
        add(std::string(KeyPart(key, "ReiDanKubun") == "2" ? "暖房" : "冷房") + " " +
            KeyPart(key, "MujigenNichiHendourituID") + " 番目");
    // A tariff's key holds its supplier, contract and band in the windows' words.
    if (table.find("Ryoukin") != std::string::npos || table.find("Gaisya") != std::string::npos ||
        table == "GasChiku" || table == "GasKeiyaku") {
        std::size_t at = 0;
        while (at < key.size()) {
            std::size_t end = key.find(", ", at);
            if (end == std::string::npos) end = key.size();
            const std::string part = key.substr(at, end - at);
            at = end + 2;
            if (part.rfind("GasChikuID ", 0) == 0) add("地区 " + part.substr(std::string("GasChikuID ").size()));
            else if (part == "期間1") add("その他期料金");
            else if (part == "期間2") add("冬期料金");
            else if (!IsCodePart(part)) add(part);
        }
    }
    return row;
}

// Every table of a master, by what the windows call what it holds.
const std::pair<const char*, const char*> kTableWords[] = {
    {"Information", "マスターの版"},
    {"KisyouChiku", "気象地区"},
    {"KisyouChikuMeisai", "地区明細"},
    {"MujigenNichiHendouritu", "無次元日変動率"},
    {"TaikitoukarituKeisuu", "各種計算係数 (日射量計算)"},
    {"Hekitai", "壁体"},
    {"HekitaiKousei", "壁体の構成材料"},
    {"HekitaiZairyou", "壁体の材料"},
    {"ShituYouto", "室用途"},
    {"SagyouJyoutai", "作業状態"},
    {"FukaPattern", "室内発熱負荷パターン"},
    {"TatemonoYouto", "建物用途"},
    {"ZenfukaSoutouUntenJikan", "全負荷相当運転時間"},
    {"TatemonoKouzou", "建物構造"},
    {"Kyuujitu", "休日"},
    {"CalcKeisuu", "各種計算係数"},
    {"JidouSeigyoCalcItem", "自動制御の計算項目"},
    {"JidouSeigyoCalcItemData1", "自動制御の計算項目"},
    {"JidouSeigyoCalcItemData2", "自動制御の計算項目"},
    {"Buzai", "部材"},
    {"BuzaiKikaku", "部材規格"},
    {"BuzaiBunrui", "部材分類"},
    {"BuzaiBunruiRendouShizai", "資材設定"},
    {"BuzaiShiyou", "仕様設定"},
    {"KikakuName", "規格の名称"},
    {"KikakuTani", "規格の単位"},
    {"EnergyType", "エネルギーの種類"},
    {"NouryokuTokusei", "能力特性"},
    {"NetugenSystem", "熱源システム"},
    {"NetugenSystemData", "熱源システムの組合せ"},
    {"NetugenSystemBuzai", "熱源システム部材"},
    {"NetugenSystemZu", "システム図"},
    {"KoujiType", "工事区分"},
    {"DuctSize", "ダクトサイズ"},
    {"HeaderHaikanSize", "ヘッダー配管サイズ"},
    {"SeihyouNetuKoukankiData", "製氷熱交換器"},
    {"DenkiGaisya", "電気料金"},
    {"DenkiRyoukin", "電気料金"},
    {"GasGaisya", "ガス料金"},
    {"GasChiku", "ガス料金"},
    {"GasKeiyaku", "ガス料金"},
    {"GasRyoukin", "ガス料金"},
    {"AburaRyoukin", "油料金"},
    {"MizuKihonRyoukin", "用水料金"},
    {"MizuJyuuryouRyoukin", "用水料金"},
    {"SystemHikakuKoumoku", "システム比較項目"},
};

}  // namespace

MasterValueError::MasterValueError(const ValueWords& words, std::string details)
    : VrkError(ValueRefusalText(words, details)), words_(words), details_(std::move(details))
{
}

namespace {

// The plan and system a run was at, as the details begin with them before
// where the value lives; a work file's name and record are the run's own.
std::string PlaceText(const std::string& details)
{
    const std::size_t at = details.find("マスター ");
    if (at == std::string::npos) return {};
    std::string place;
    std::size_t from = 0;
    bool record = false;
    const std::string head = details.substr(0, at);
    while (from < head.size()) {
        std::size_t end = head.find(' ', from);
        if (end == std::string::npos) end = head.size();
        const std::string word = head.substr(from, end - from);
        from = end + 1;
        if (word.empty()) continue;
        if (record) {
            record = false;
            continue;
        }
        if (word == "レコード") {
            record = true;
            continue;
        }
        if (word.find(".WK") != std::string::npos) continue;
        place += (place.empty() ? "" : " ") + word;
    }
    return place;
}

// The value as found, in the words of a window: 空欄 for a blank.
std::string FoundText(const std::string& details)
{
    const std::string mark = " 値 ";
    const std::size_t at = details.rfind(mark);
    if (at == std::string::npos) return {};
    std::string found = details.substr(at + mark.size());
    if (found == "Null") return "空欄";
    if (found.size() >= 2 && found.front() == '"' && found.back() == '"') {
        found = found.substr(1, found.size() - 2);
        if (found.find_first_not_of(" \t") == std::string::npos) return "空欄";
    }
    return found;
}

}  // namespace

std::string ValueRefusalText(const ValueWords& words, const std::string& details)
{
    std::string text = words.lead.empty() ? words.whose + "の値が空欄か不正です。" : words.lead;
    const std::string step = StepFromEarliestRun(words.step, words.readFrom);
    if (words.caption.empty()) {
        // A value no window shows: where it lives, for whoever mends the master.
        if (!step.empty()) text += "\n" + step;
        return text + "\n" + details;
    }
    text += "\n「" + words.window + "」";
    if (!words.row.empty()) text += " " + words.row;
    text += " の「" + words.caption + "」";
    if (const std::string found = words.shown.empty() ? FoundText(details) : words.shown; !found.empty())
        text += ": " + found;
    if (!step.empty()) text += "\n" + step;
    if (const std::string place = PlaceText(details); !place.empty()) text += "\n" + place;
    return text;
}

namespace {

// What the runs read of the master, by the earliest run that reads it: the
// heat loads (3) the climate, the day's profiles, the transmittance of the
// design days, the load patterns and the bodies' heat; the capacities (4)
// the catalogue's kinds and figures and the characteristics' capacities,
// by which models are chosen; the estimate (5) the prices and what goes
// with the units; the running cost (6) the tariffs and what only the year's
// hours take. The first row that matches decides. The coefficients' ranges
// are read by each run for its own coefficients (the figures computed on
// are the project's): none is listed, and the run refusing one redoes itself.
struct FirstReader {
    const char* table;
    const char* field;  // "" every field of the table; a prefix ending in '*'
    int stage;
};
const FirstReader kFirstReaders[] = {
    {"KisyouChiku", "", 3},
    {"MujigenNichiHendouritu", "", 3},
    {"TaikitoukarituKeisuu", "HeikinPo", 6},
    {"TaikitoukarituKeisuu", "", 3},
    {"FukaPattern", "", 3},
    {"SagyouJyoutai", "", 3},
    {"Kyuujitu", "", 6},
    {"NouryokuTokusei", "ReibouNouryoku*", 4},
    {"NouryokuTokusei", "DanbouNouryoku*", 4},
    {"NouryokuTokusei", "NouryokuTokuseiName", 4},
    {"NouryokuTokusei", "KubunID", 4},
    {"NouryokuTokusei", "", 6},
    {"BuzaiBunrui", "BuzaiIDL", 4},
    {"BuzaiBunrui", "ReiDanKubunID", 4},
    {"BuzaiBunrui", "", 5},
    {"Buzai", "BuzaiName", 4},
    {"Buzai", "NouryokuTokuseiID", 4},
    {"Buzai", "SecchiIchi", 4},
    {"Buzai", "", 5},
    {"BuzaiKikaku", "Kikaku*", 4},
    {"BuzaiKikaku", "EnergySyouhiryou12", 4},
    {"BuzaiKikaku", "", 5},
    {"BuzaiShiyou", "", 5},
    {"BuzaiBunruiRendouShizai", "", 5},
    {"DuctSize", "", 5},
    {"KoujiType", "", 5},
    {"DenkiGaisya", "", 6},
    {"DenkiRyoukin", "", 6},
    {"GasGaisya", "", 6},
    {"GasChiku", "", 6},
    {"GasKeiyaku", "", 6},
    {"GasRyoukin", "", 6},
    {"AburaRyoukin", "", 6},
    {"MizuKihonRyoukin", "", 6},
    {"MizuJyuuryouRyoukin", "", 6},
};

bool FieldMatches(const std::string& pattern, const std::string& field)
{
    if (pattern.empty()) return true;
    if (pattern.back() == '*') return field.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return field == pattern;
}

// The run under way on this thread.
struct RunUnderWay {
    int Stage = -1;
    std::string (*Name)(int) = nullptr;
};
thread_local RunUnderWay g_run;
// The kinds the capacity run chooses, while a run says (CapacityRunKinds).
thread_local const std::set<int64_t>* g_capacityKinds = nullptr;

constexpr std::string_view kThisRunAgain = "この計算をやり直してください。";

}  // namespace

int EarliestRunReading(const std::string& table, const std::string& key, const std::string& field)
{
    // The heat loads take the ground's temperature from January's and July's
    // mean minimum; every other month of the region is the year's.
    if (table == "KisyouChikuMeisai") {
        const std::string month = KeyPart(key, "Tuki");
        return field == "TukiHeikinMinDB" && (month == "1" || month == "7") ? 3 : 6;
    }
    for (const FirstReader& r : kFirstReaders)
        if (table == r.table && FieldMatches(r.field, field)) {
            // A model of a kind the capacity run chooses none of is first taken by the estimate.
            if (r.stage == 4 && table == "BuzaiKikaku" && g_capacityKinds) {
                const std::string kind = KeyPart(key, "BuzaiIDL");
                if (!kind.empty() && !g_capacityKinds->count(std::atoll(kind.c_str()))) return 5;
            }
            return r.stage;
        }
    return -1;
}

CapacityRunKinds::CapacityRunKinds(std::set<int64_t> kinds) : kinds_(std::move(kinds)), outer_(g_capacityKinds)
{
    g_capacityKinds = &kinds_;
}

CapacityRunKinds::~CapacityRunKinds() { g_capacityKinds = outer_; }

RunReadingMaster::RunReadingMaster(int stage, std::string (*runName)(int))
    : outerStage_(g_run.Stage), outerName_(g_run.Name)
{
    g_run = {stage, runName};
}

RunReadingMaster::~RunReadingMaster() { g_run = {outerStage_, outerName_}; }

std::string StepFromEarliestRun(const std::string& step, int readFrom)
{
    if (!g_run.Name || readFrom < 0 || readFrom >= g_run.Stage) return step;
    if (step.size() < kThisRunAgain.size() ||
        step.compare(step.size() - kThisRunAgain.size(), kThisRunAgain.size(), kThisRunAgain) != 0)
        return step;
    const std::string name = g_run.Name(readFrom);
    if (name.empty()) return step;
    return step.substr(0, step.size() - kThisRunAgain.size()) + "「" + name + "」から計算をやり直してください。";
}

std::string MaintenanceMenu() { return kMaintenance; }

std::string MaintenanceStep(const std::string& path) { return kMaintenance + "の" + path + kThen; }

namespace {
ValueWords WordsOf(const std::string& where, std::string& table, std::string& key, std::string& field);
}  // namespace

ValueWords MasterValueWords(const std::string& where)
{
    std::string table, key, field;
    ValueWords words = WordsOf(where, table, key, field);
    if (!table.empty()) words.readFrom = EarliestRunReading(table, key, field);
    return words;
}

namespace {

ValueWords WordsOf(const std::string& where, std::string& tableOut, std::string& keyOut, std::string& fieldOut)
{
    ValueWords words;
    const std::string mark = "マスター ";
    const std::size_t at = where.find(mark);
    if (at == std::string::npos) return words;
    const std::size_t open = where.find(" (", at);
    const std::size_t close = open == std::string::npos ? open : where.find(')', open);
    if (close == std::string::npos) return words;
    const std::string table = where.substr(at + mark.size(), open - at - mark.size());
    const std::string key = where.substr(open + 2, close - open - 2);
    std::string rest = where.substr(close + 1);
    std::string name;
    if (rest.compare(0, std::string(" 「").size(), " 「") == 0) {
        const std::size_t end = rest.find("」");
        if (end != std::string::npos) {
            name = rest.substr(std::string(" 「").size(), end - std::string(" 「").size());
            rest = rest.substr(end + std::string("」").size());
        }
    }
    if (rest.empty() || rest[0] != ' ') return words;
    const std::string field = rest.substr(1, rest.find(' ', 1) == std::string::npos ? std::string::npos : rest.find(' ', 1) - 1);
    tableOut = table;
    keyOut = key;
    fieldOut = field;
    for (const Column& c : kColumns) {
        if (table != c.table) continue;
        std::string caption = c.caption;
        const std::string pattern = c.field;
        if (pattern.back() == '*') {
            const std::string prefix = pattern.substr(0, pattern.size() - 1);
            if (field.compare(0, prefix.size(), prefix) != 0 || field.size() == prefix.size()) continue;
            const std::string number = field.substr(prefix.size());
            if (number.find_first_not_of("0123456789") != std::string::npos) continue;
            if (const std::size_t mark = caption.find("%d"); mark != std::string::npos) caption.replace(mark, 2, number);
        } else if (field != pattern) {
            continue;
        }
        words.window = c.window;
        words.row = RowText(table, key, name);
        words.caption = caption;
        words.step = c.path ? MaintenanceStep(c.path) : NotEditedStep(table);
        return words;
    }
    // A column no caption is kept for: its table's window and the row, never its name.
    for (const Column& c : kColumns)
        if (table == c.table) {
            words.window = c.window;
            words.row = RowText(table, key, name);
            words.caption = "値";
            words.step = c.path ? MaintenanceStep(c.path) : NotEditedStep(table);
            return words;
        }
    words.window = "マスター";
    words.row = RowText(table, key, name);
    words.caption = "値";
    words.step = NotEditedStep(table);
    return words;
}

}  // namespace

bool IsWholeNumber(const std::string& text, double& out)
{
    const std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    const std::string_view t(text.data() + b, text.find_last_not_of(" \t") - b + 1);
    // Written as the master's editors show a figure: a sign, digits and at
    // most one point. An exponent ("1e2") is no catalogue figure: a model of
    // " 1e2" would be sized as 100 while every list shows "1e2".
    std::size_t digits = 0, points = 0, decimals = 0;
    uint64_t whole = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (points) ++decimals;
            if (digits <= 15) whole = whole * 10 + uint64_t(c - '0');
        } else if (c == '.') {
            ++points;
        } else if (!((c == '+' || c == '-') && i == 0)) {
            return false;
        }
    }
    if (digits == 0 || points > 1) return false;
    // Every figure is read once per model and walk, so the common ones are
    // read without the library: up to 15 digits the digits and the power of
    // ten are exact doubles, and their quotient is the nearest double, as
    // strtod gives.
    if (digits <= 15) {
        static constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double x = double(whole) / kTens[decimals];
        out = t[0] == '-' ? -x : x;
        return true;
    }
    const std::string copy(t);
    char* end = nullptr;
    errno = 0;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && errno != ERANGE && std::isfinite(out);
}

void NoteMasterUse(const std::string& where)
{
    if (g_useListener && g_describing == 0) g_useListener(where);
}

bool MasterUseHeard() { return g_useListener && g_describing == 0; }

CatalogueDescription::CatalogueDescription() { ++g_describing; }
CatalogueDescription::~CatalogueDescription() { --g_describing; }

MasterUseListener SetMasterUseListener(MasterUseListener listener)
{
    const MasterUseListener before = g_useListener;
    g_useListener = listener;
    return before;
}

void FailMasterValue(const std::string& where, const std::string& found)
{
    FailMasterValue(where + " 値 " + found);
}

void FailMasterValue(const std::string& where)
{
    throw MasterValueError(MasterValueWords(where), where);
}

void FailMasterValueAt(const MasterValueError& e, const std::string& place)
{
    if (e.Details().rfind("プラン", 0) == 0) throw e;
    throw MasterValueError(e.Words(), place + " " + e.Details());
}

std::string MasterValueText(const dao::Value& value)
{
    if (value.IsNull()) return "Null";
    return "\"" + value.ToString() + "\"";
}

std::string MasterRow(const std::string& table, const std::string& key, const std::string& name)
{
    return "マスター " + table + " (" + key + ")" + (name.empty() ? "" : " 「" + name + "」");
}

double MasterNumber(const dao::Value& value, const std::string& where, MasterBlank blank)
{
    NoteMasterUse(where);
    double x = 0;
    if (ReadNumber(value, blank, x) && x >= 0) return x;
    FailMasterValue(where, MasterValueText(value));
}

double MasterNumber(const dao::Recordset& rs, const std::string& field, const std::string& where, MasterBlank blank)
{
    return MasterNumber(rs.Get(field), where + " " + field, blank);
}

double MasterSignedNumber(const dao::Value& value, const std::string& where, MasterBlank blank)
{
    NoteMasterUse(where);
    double x = 0;
    if (ReadNumber(value, blank, x)) return x;
    FailMasterValue(where, MasterValueText(value));
}

double MasterSignedNumber(const dao::Recordset& rs, const std::string& field, const std::string& where,
                          MasterBlank blank)
{
    return MasterSignedNumber(rs.Get(field), where + " " + field, blank);
}

double MasterNumberWithin(const dao::Value& value, const std::string& where, double low, double high,
                          MasterBlank blank)
{
    NoteMasterUse(where);
    double x = 0;
    if (ReadNumber(value, blank, x) && x >= low && x <= high) return x;
    FailMasterValue(where, MasterValueText(value));
}

double MasterNumberWithin(const dao::Recordset& rs, const std::string& field, const std::string& where, double low,
                          double high, MasterBlank blank)
{
    return MasterNumberWithin(rs.Get(field), where + " " + field, low, high, blank);
}

int MasterWhole(const dao::Recordset& rs, const std::string& field, const std::string& where, int low, int high,
                MasterBlank blank)
{
    const dao::Value value = rs.Get(field);
    NoteMasterUse(where + " " + field);
    double x = 0;
    if (ReadNumber(value, blank, x) && x == std::trunc(x) && x >= low && x <= high) return int(x);
    FailMasterValue(where + " " + field, MasterValueText(value));
}

std::string MasterText(const dao::Recordset& rs, const std::string& field, const std::string& where, MasterBlank blank)
{
    const dao::Value value = rs.Get(field);
    NoteMasterUse(where + " " + field);
    if (value.IsNull() && blank == MasterBlank::Fails) FailMasterValue(where + " " + field, MasterValueText(value));
    return value.ToString();
}

double MasterNumberText(const std::string& text, const std::string& where)
{
    NoteMasterUse(where);
    double x = 0;
    if (IsWholeNumber(text, x) && x >= 0) return x;
    FailMasterValue(where, "\"" + text + "\"");
}

double MasterCapacityText(const std::string& text, const std::string& where)
{
    NoteMasterUse(where);
    double x = 0;
    if (IsWholeNumber(text, x) && x > 0) return x;
    FailMasterValue(where, "\"" + text + "\"");
}

std::string MasterTableWords(const std::string& table)
{
    for (const auto& [name, words] : kTableWords)
        if (table == name) return std::string("「") + words + "」";
    return "「マスターの表」";
}

std::string MasterErrorWords(const std::string& text)
{
    // The engine's own words for a row that is not there, or a failure it does not name.
    for (const auto& [engine, words] : {std::pair<std::string, std::string>{"カレント レコードがありません。",
                                                                            "マスターに、読み込む記録がありません。"},
                                        {"データベース エンジンのエラーです。", "マスターのファイルを読み書きできません。"}})
        if (const std::size_t at = text.find(engine); at != std::string::npos)
            return MasterErrorWords(text.substr(0, at) + words + text.substr(at + engine.size()));
    // The database's words name a table or a field between quotes.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const bool table = text.compare(at, std::string("テーブル '").size(), "テーブル '") == 0;
        const bool field = text.compare(at, std::string("フィールド '").size(), "フィールド '") == 0;
        if (!table && !field) {
            out += text[at++];
            continue;
        }
        const std::size_t open = text.find('\'', at);
        const std::size_t close = text.find('\'', open + 1);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        out += table ? "マスターの" + MasterTableWords(name) + "の表" : std::string("値の欄");
        at = close + 1;
        // "テーブル 'X' が": the space the quotes stood apart by goes with them.
        if (at < text.size() && text[at] == ' ') ++at;
    }
    return out;
}
