#include "base/VrkError.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/NumberKeys.h"
#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk_settings_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedIni = App().IniFile;
        App().IniFile = dir + "/Vrk.ini";
    }
    void TearDown() override
    {
        App().IniFile = savedIni;
        fs::remove_all(dir);
    }
    void WriteIni(const std::string& text) { std::ofstream(App().IniFile, std::ios::binary) << text; }

    std::string dir;
    std::string savedIni;
};

TEST_F(SettingsFile, FoldersEndWithASlash)
{
    WriteIni("[Main]\nBukkenDir=/data/projects\nMasterDir= /opt/master/ \nWorkDir=\n");
    EXPECT_EQ(GetFolderSetting("Main", "BukkenDir", "/app/"), "/data/projects/");
    EXPECT_EQ(GetFolderSetting("Main", "MasterDir", "/app/"), "/opt/master/");
    EXPECT_EQ(GetFolderSetting("Main", "WorkDir", "/app/"), "/app/");
    EXPECT_EQ(GetFolderSetting("Main", "PictureDir", "/app"), "/app/");
    const std::string longFolder = "/" + std::string(300, 'd') + "/";
    WriteIni("[Main]\nBukkenDir=" + longFolder + "\n");
    EXPECT_EQ(GetFolderSetting("Main", "BukkenDir", "/app/"), longFolder);
}

TEST(Paths, NamesTitlesAndTrailingSlash)
{
    EXPECT_EQ(GetFileName("/data/projects/a.vrk"), "a.vrk");
    EXPECT_EQ(GetFileName("a.vrk"), "a.vrk");
    EXPECT_EQ(GetFileName("/data/"), "");
    EXPECT_EQ(GetFileTitle("/x/a.b.c"), "a.b");
    EXPECT_EQ(GetFileTitle("/x/.ini"), "");
    EXPECT_EQ(GetFileTitle("/x.d/name"), "name");
    EXPECT_EQ(RemoveLastBackslash("/"), "/");
    EXPECT_EQ(RemoveLastBackslash("/data/work/"), "/data/work");
    EXPECT_EQ(RemoveLastBackslash("/data/work"), "/data/work");
}

class RecordingMessages : public MessageService {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        this->prompt = prompt;
        this->style = style;
        this->title = title;
        return vb::vbCancel;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string&, int, bool) override {}
    void SetBusy(bool) override {}
    std::string prompt, title;
    int style = -1;
};

TEST(Paths, AccessErrorNamesThePathWithoutItsTrailingSlash)
{
    RecordingMessages messages;
    MessageService* previous = SetMessageService(&messages);
    EXPECT_EQ(ShowAccessError("/data/work/", "Permission denied", "削除"), vb::vbCancel);
    SetMessageService(previous);
    EXPECT_EQ(messages.prompt, "/data/work にアクセスできません。\r\n\r\nPermission denied");
    EXPECT_EQ(messages.style, vb::vbRetryCancel + vb::vbCritical);
    EXPECT_EQ(messages.title, "削除");
}

TEST(Lists, ItemData)
{
    const std::vector<int32_t> data{7, 3, 7};
    EXPECT_EQ(GetListItemData(data, 1), 3);
    EXPECT_EQ(GetListItemData(data, -1), 0);
    EXPECT_EQ(GetListItemData({}, 0), 0);
    EXPECT_EQ(FindItemData(data, 7), 0);
    EXPECT_EQ(FindItemData(data, 9), -1);
}

int Filter(const std::string& text, int selStart, int selLength, char c, const char* format = "###.###",
           double maximum = 24, double minimum = 10)
{
    int key = static_cast<unsigned char>(c);
    NumericKeyPress({text, selStart, selLength}, key, format, maximum, minimum);
    return key;
}

TEST(KeyFilters, NumericKeyPressTable)
{
    // Every digit goes in, past the range too: the whole text is judged at the commit.
    EXPECT_EQ(Filter("2", 1, 0, '5'), '5');
    EXPECT_EQ(Filter("2", 1, 0, '4'), '4');
    EXPECT_EQ(Filter("25", 0, 2, '3'), '3');
    EXPECT_EQ(Filter("2", 0, 0, '9'), '9');
    EXPECT_EQ(Filter("1.234", 5, 0, '5'), '5');  // a decimal the format does not hold, too
    EXPECT_EQ(Filter("", 0, 0, '5'), '5');

    EXPECT_EQ(Filter("1.5", 3, 0, '.'), 0);
    EXPECT_EQ(Filter("1.5", 1, 2, '.'), '.');  // ".5" selected
    EXPECT_EQ(Filter("1", 1, 0, '.', "###"), 0);
    EXPECT_EQ(Filter("99", 2, 0, '.', "###.#", 10), '.');

    EXPECT_EQ(Filter("", 0, 0, '-', "-##", 60, -90), '-');
    EXPECT_EQ(Filter("12", 0, 1, '-', "-##", 60, -90), '-');
    EXPECT_EQ(Filter("12", 0, 0, '-', "-##", 60, -90), 0);
    EXPECT_EQ(Filter("12", 1, 1, '-', "-##", 60, -90), 0);
    EXPECT_EQ(Filter("", 0, 0, '-', "##"), 0);
    EXPECT_EQ(Filter("", 0, 0, '-', "-##", 60, 0), 0);  // a range without negatives

    EXPECT_EQ(Filter("12", 2, 0, 8), 8);
    EXPECT_EQ(Filter("12", 2, 0, 27), 27);
    EXPECT_EQ(Filter("12", 2, 0, 'a'), 0);
    EXPECT_EQ(Filter("12", 2, 0, ' '), 0);
}

// The whole text an entry is committed with, judged by the rule its filter
// noted: the figures users typed past a range (after a refused key the
// keys typed on stay in the text), what is no number, and what passes.
TEST(KeyFilters, ACommittedNumberIsJudgedWhole)
{
    const std::string cold = NumberRangeWord(-90, 60);
    struct Case {
        const char* text;
        const char* format;
        double maximum, minimum;
        std::string word;  // empty: taken
    } cases[] = {
        {"-500.0", "-##.#", 60, -90, cold},
        {"-119.5", "-##.#", 60, -90, cold},
        {"-50.0", "-##.#", 60, -90, ""},
        {"-90", "-##.#", 60, -90, ""},
        {"60.1", "-##.#", 60, -90, cold},
        {"193.5", "###.##", 180, 0, "この欄には 180 までの数を入力できます。"},
        {"1423.7", "###.##", 180, 0, "この欄には 180 までの数を入力できます。"},
        {"142.37", "###.##", 180, 0, ""},
        {"142.375", "###.##", 180, 0, "この欄には小数点以下 2 桁までの数を入力できます。"},
        {"150.5", "##.#", 100, 0, "この欄には 100 までの数を入力できます。"},
        {"15.5", "#.###", 9.999, 0, "この欄には 9.999 までの数を入力できます。"},
        {"450.5", "##.##", 99.99, 0, "この欄には 99.99 までの数を入力できます。"},
        {"1,234,567", "###,###", 999999, 0, "この欄には 999999 までの数を入力できます。"},
        {"1,234", "###,###", 999999, 0, ""},
        {"12.", "##.#", 100, 0, ""},
        {".5", "##.#", 100, 0, ""},
        {"-", "-##.#", 60, -90, cold},
        {".", "##.#", 100, 0, "この欄には 100 までの数を入力できます。"},
        {"-.", "-##.#", 60, -90, cold},
        {"1-2", "-##", 60, -90, cold},
        {"-5", "-##", 60, 0, "この欄には 60 までの数を入力できます。"},  // no negatives in the range
        {"5.5", "##", 24, 0, "この欄には小数点 (.) は入力できません。整数で入力してください。"},
        {"", "##", 24, 0, ""},  // a blank is the window's
        {"  12 ", "##", 24, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberEntryRefusal(c.text, {c.format, c.maximum, c.minimum}), c.word) << c.text << " in " << c.format;
}

// A refused key is refused with a word saying what the box takes, so that no
// key vanishes and joins the digits around it into another number; full-width
// digits, minus and point (an input method's) are read as their half-width forms.
TEST(KeyFilters, ARefusedKeyIsToldAndFullWidthFormsAreRead)
{
    struct Case {
        const char* text;
        int selStart, selLength;
        int key;
        const char* format;
        double maximum;
        int after;         // the key as the filter leaves it
        const char* word;  // part of what the user is told; empty: nothing
        double minimum = -90;
    } cases[] = {
        {"850", 3, 0, '.', "#########", 999999, 0, "小数点 (.) は入力できません。整数で入力してください。"},
        {"1", 1, 0, '.', "-##", 60, 0, "整数で入力してください"},
        {"999", 3, 0, ',', "#########", 999999999, 0, "この欄には数字だけを入力できます。"},
        {"1", 1, 0, 'x', "###.##", 999, 0, "数字と小数点 (.) だけ"},
        {"", 0, 0, 0x5730, "-##", 60, 0, "数字とマイナス (-) だけ"},  // "地"
        {"1", 1, 0, 'e', "-##.#", 99, 0, "数字、小数点 (.) とマイナス (-) だけ"},
        {"1.5", 3, 0, '.', "###.##", 999, 0, "小数点 (.) は一つだけ入力できます。"},
        {"", 0, 0, '-', "###", 999, 0, "マイナス (-) は入力できません。"},
        {"", 0, 0, '-', "-##", 60, 0, "マイナス (-) は入力できません。", 0},
        {"12", 1, 0, '-', "-##", 60, 0, "マイナス (-) は数の先頭にだけ入力できます。"},
        // Full-width forms go in half-width, judged like them.
        {"", 0, 0, 0xFF11, "-##", 60, '1', ""},             // "１"
        {"", 0, 0, 0xFF0D, "-##", 60, '-', ""},             // "－"
        {"", 0, 0, 0x2212, "-##", 60, '-', ""},             // the minus sign
        {"", 0, 0, 0x30FC, "-##", 60, '-', ""},             // "ー"
        {"850", 3, 0, 0xFF0E, "#####.##", 99999, '.', ""},  // "．"
        {"", 0, 0, 0xFF0E, "###", 999, 0, "整数で入力してください"},
        // What passes passes without a word; a digit past the range too, for the commit to judge.
        {"2", 1, 0, '4', "##", 24, '4', ""},
        {"9", 1, 0, '9', "-##", 60, '9', ""},
        {"6", 1, 0, 0xFF11, "-##", 60, '1', ""},  // "６１"
        {"12", 2, 0, 8, "##", 24, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + std::to_string(c.key) + " in " + c.format);
        std::vector<std::string> failures;
        ScriptedMessages messages([&](const std::string& what) { failures.push_back(what); });
        int key = c.key;
        NumericKeyPress({c.text, c.selStart, c.selLength}, key, c.format, c.maximum, c.minimum);
        EXPECT_EQ(key, c.after);
        if (*c.word) {
            ASSERT_EQ(messages.StatusMessages().size(), 1u);
            EXPECT_NE(messages.StatusMessages()[0].text.find(c.word), std::string::npos)
                << messages.StatusMessages()[0].text;
            EXPECT_EQ(messages.StatusMessages()[0].style, vb::vbExclamation);
        } else {
            EXPECT_TRUE(messages.StatusMessages().empty());
        }
        EXPECT_TRUE(failures.empty());
    }
    EXPECT_EQ(HalfWidthNumberText("地下１階 －１２．５"), "地下1階 -12.5");
}

// A box that shows grouping commas takes a comma after the digits it groups,
// typed key by key or pasted; one out of place is refused with a word. The
// groups after the last comma are judged when the edit ends, whole.
TEST(KeyFilters, GroupingCommasInTheirPlacesOnly)
{
    const auto typed = [](const std::string& keys, const char* format) {
        std::string text;
        std::string refused;
        for (char c : keys) {
            ScriptedMessages messages([](const std::string&) {});
            int key = static_cast<unsigned char>(c);
            NumericKeyPress({text, int(text.size()), 0}, key, format, 999999999, 0);
            if (key == 0) {
                refused = messages.StatusMessages().at(0).text;
                break;
            }
            text += static_cast<char>(key);
        }
        return refused.empty() ? text : text + " | " + refused;
    };
    const std::string word = "桁区切りのコンマ (,) は、3桁ごとの区切りの位置にだけ入力できます。";
    struct Case {
        const char* keys;
        const char* format;
        std::string kept;  // the text, and what refused the key that stopped it
    } cases[] = {
        {"1,000", "###,###,###", "1,000"},
        {"1,698,000", "###,###,###", "1,698,000"},
        {"12,345.67", "###,###.##", "12,345.67"},
        {",5", "###,###,###", " | " + word},
        {"1,0000", "###,###,###", "1,0000"},  // refused whole as the edit ends
        {"1234,5", "###,###,###", "1234 | " + word},
        {"1,00,000", "###,###,###", "1,00 | " + word},
        {"1,5.2", "###,###.##", "1,5.2"},  // refused whole as the edit ends
        {"1.5,", "###,###.##", "1.5 | " + word},
        {"1,000", "#########", "1 | この欄には数字だけを入力できます。"},  // no grouping shown: no commas
        {"1,a", "###,###", "1, | この欄には数字と桁区切りのコンマ (,) だけを入力できます。"},
    };
    for (const Case& c : cases) EXPECT_EQ(typed(c.keys, c.format), c.kept) << c.keys << " in " << c.format;

    // A text an edit ends with: the last group whole.
    EXPECT_EQ(GroupingRefusal("1,000", false), "");
    EXPECT_EQ(GroupingRefusal("-1,698,000.5", false), "");
    EXPECT_EQ(GroupingRefusal("1500", false), "");
    EXPECT_EQ(GroupingRefusal("1,00", false), word);
    EXPECT_EQ(GroupingRefusal("1,", false), word);
    EXPECT_EQ(GroupingRefusal("1,0000", false), word);
    EXPECT_EQ(GroupingRefusal("1,5.2", false), word);
    EXPECT_EQ(GroupingRefusal("1,00", true), "");  // still being typed

    EXPECT_EQ(GroupingTemplate("######"), "###,###");
    EXPECT_EQ(GroupingTemplate("####.##"), "#,###.##");
    EXPECT_EQ(GroupingTemplate("###"), "###");
}

TEST(KeyFilters, ShiftOrCtrlSpaceIsCancelled)
{
    for (int shift : {1, 2, 3, 5}) {
        int key = 32;
        EXPECT_TRUE(CancelShiftSpace(key, shift));
        EXPECT_EQ(key, 0);
    }
    int key = 32;
    EXPECT_FALSE(CancelShiftSpace(key, 4));  // Alt alone
    EXPECT_EQ(key, 32);
    key = 65;
    EXPECT_FALSE(CancelShiftSpace(key, 1));
}

class FakeClock : public WaitClock {
public:
    int64_t NowMilliseconds() override { return now; }
    void Pause(int64_t ms) override
    {
        pauses.push_back(ms);
        now += ms;
    }
    int64_t now = 0;
    std::vector<int64_t> pauses;
};

TEST(Waiting, WaitsTheTimeOnTheGivenClock)
{
    FakeClock clock;
    clock.now = 0x7FFFFFF0;  // a 32-bit tick counter would wrap during this wait
    WaitTime(400, false, clock);
    EXPECT_EQ(clock.now, 0x7FFFFFF0LL + 400);

    int pumped = 0;
    SetDoEventsHandler([&] { ++pumped; });
    FakeClock yielding;
    WaitTime(25, true, yielding);
    EXPECT_EQ(yielding.now, 25);
    EXPECT_EQ(yielding.pauses, (std::vector<int64_t>{10, 10, 5}));
    EXPECT_GE(pumped, 3);

    pumped = 0;
    FakeClock idle;
    WaitTime(0, true, idle);
    EXPECT_EQ(pumped, 1);  // events run at least once
    EXPECT_TRUE(idle.pauses.empty());
    SetDoEventsHandler(nullptr);
}

TEST(Values, ClampLongMaxAndSwap)
{
    EXPECT_EQ(ClampLong(3e9), 2147483647);
    EXPECT_EQ(ClampLong(-3e9), -2147483647 - 1);
    EXPECT_EQ(ClampLong(2.5), 2);
    EXPECT_EQ(ClampLong(3.5), 4);
    EXPECT_EQ(ClampLong(-2.5), -2);
    EXPECT_THROW(ClampLong(std::nan("")), VrkError);

    struct Tagged {
        int v;
        int tag;
        bool operator>=(const Tagged& o) const { return v >= o.v; }
    };
    EXPECT_EQ(MaxVariant(Tagged{1, 1}, Tagged{1, 2}).tag, 1);  // equal values give the first
    EXPECT_EQ(MaxVariant(2.0, 5.0), 5.0);
    std::string a = "a", b = "b";
    SwapVariant(a, b);
    EXPECT_EQ(a + b, "ba");
}

}  // namespace
