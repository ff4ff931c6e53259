// The class tree and kind list of the "/V" class view, and the class list of
// a heat-source combination, on copies of the sample master.
#include "base/VrkError.h"
#include "master/equipment/BuzaiBunruiTree.h"
#include "master/equipment/NetugenSystemBuzaiModel.h"
#include "platform/dao.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vrkm;

namespace {

// Reduces entries to their display texts, so that order and content can be compared as plain
// strings.
std::vector<std::string> Texts(const std::vector<BunruiEntry>& entries)
{
    std::vector<std::string> out;
    for (const BunruiEntry& e : entries) out.push_back(e.text);
    return out;
}

// The same four IDs as in the rows inserted below and in the WHERE clause of the count of other
// rows; change them together.
const NetugenCombination kHeatPump{1, 1, 1, 1};

}  // namespace

TEST(BuzaiIDLs, ItemsSplitAtSemicolonsAndCommas)
{
    // A comma separates just as a semicolon does, so "1,234" is two IDs and not a grouped number.
    // Blank items vanish, while an item without leading digits or too large for 32 bits becomes 0.
    // Trailing letters are dropped: "3x" gives 3.
    struct Case {
        std::string text;
        std::vector<int32_t> ids;
    } cases[] = {
        {"12;99;15", {12, 99, 15}}, {"12,15", {12, 15}}, {"1,234", {1, 234}}, {"12;", {12}},
        {" 7 ; ;8", {7, 8}},        {"abc", {0}},         {"", {}},          {"3x;-4", {3, -4}},
        {"99999999999", {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitBuzaiIDLs(c.text), c.ids) << c.text;
}

TEST(BuzaiBunruiTree, ClassesStandUnderTheirParentsAndOrphansUnderTheRoot)
{
    // The parent is sought by the path less its last two digits. No 02 is given, so 0207 goes to
    // the root K, yet 020701 still finds 0207. An empty path yields the bare key K.
    const std::vector<BunruiTreeNode> nodes = BuildBuzaiBunruiTree(
        {{"01", "top", "1;2"}, {"0101", "child", ""}, {"010101", "grandchild", ""}, {"0207", "orphan", ""},
         {"020701", "orphan's child", "5"}, {"", "no path", ""}});
    std::vector<std::string> lines;
    for (const BunruiTreeNode& n : nodes) lines.push_back(n.parentKey + ">" + n.key + " " + n.text + " [" + n.tag + "]");
    EXPECT_EQ(lines, (std::vector<std::string>{"K>K01 top [1;2]", "K01>K0101 child []", "K0101>K010101 grandchild []",
                                               "K>K0207 orphan []", "K0207>K020701 orphan's child [5]",
                                               "K>K no path []"}));

    // The sample: each family's classes below it, the families below the root.
    MasterFolder folder;
    dao::Database db(folder.Master(), true, true);
    const std::vector<BunruiTreeNode> sample = LoadBuzaiBunruiTree(db);
    ASSERT_FALSE(sample.empty());
    int families = 0;
    for (const BunruiTreeNode& n : sample) {
        // Five characters are K plus a four-digit path, a family. Longer keys must hang under the
        // family their first five characters name.
        if (n.key.size() == 5) {
            ++families;
            EXPECT_EQ(n.parentKey, "K") << n.key;
        } else {
            EXPECT_EQ(n.parentKey, n.key.substr(0, 5)) << n.key;
        }
    }
    EXPECT_GT(families, 5);
    // The multi-split indoor family lists its three kinds, separated by commas.
    const auto indoor = std::find_if(sample.begin(), sample.end(), [](const BunruiTreeNode& n) { return n.key == "K0205"; });
    ASSERT_NE(indoor, sample.end());
    // The node's tag goes in unchanged: it is the class's ID list as text, which the kind list
    // splits itself.
    const std::vector<BuzaiNameEntry> kinds = LoadBuzaiNameList(db, indoor->tag);
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[2].text, "3,マルチ室内機壁掛形");
}

TEST(BuzaiBunruiTree, KindListNumbersTheKindsFound)
{
    MasterFolder folder;
    SqlExec(folder.Master(), "INSERT INTO Buzai (BuzaiIDL, BuzaiName) VALUES (12, 'kind twelve'), (15, 'kind fifteen')");
    dao::Database db(folder.Master(), true, true);
    // Kind 99 has no row, so it is skipped without leaving a gap: 15 stands third in the text but
    // is numbered 2. The number is only a position; the ID travels separately.
    const std::vector<BuzaiNameEntry> list = LoadBuzaiNameList(db, "12;99;15");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, "1,kind twelve");
    EXPECT_EQ(list[0].id, 12);
    EXPECT_EQ(list[1].text, "2,kind fifteen");
    EXPECT_EQ(list[1].id, 15);
    EXPECT_TRUE(LoadBuzaiNameList(db, "").empty());
    // "x" reads as 0, and neither 0 nor 99 is found, so the list is empty and nothing is thrown.
    EXPECT_TRUE(LoadBuzaiNameList(db, "x;99").empty());
}

TEST(NetugenSystemBuzaiModel, LoadsSortedAndRegistersOnlyItsCombination)
{
    MasterFolder folder;
    // A code the classes lack, and a family's code of four characters.
    SqlExec(folder.Master(), "INSERT INTO NetugenSystemBuzai VALUES (1, 1, 1, 1, '990000'), (1, 1, 1, 1, '0001')");
    const std::string others = "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE NOT (NetugenSystemID1 = 1 AND "
                               "NetugenEnergyID1 = 1 AND NetugenSystemID2 = 1 AND NetugenEnergyID2 = 1)";
    // Counted before any save and compared at the end, to show that neither save touched another
    // combination's rows.
    const std::vector<std::string> otherCount = SqlRows(folder.Master(), others);
    NetugenSystemBuzaiModel model;
    {
        // The block ends this read-only connection before a writable one is opened for the save;
        // the model keeps its entries in between.
        dao::Database db(folder.Master(), true, true);
        EXPECT_EQ(LoadNetugenSystemList(db).front().name, "なし");
        EXPECT_EQ(LoadEnergyTypeList(db).front().name, "電気");
        model.Load(db, kHeatPump);
    }
    const std::vector<std::string> texts = Texts(model.Entries());
    // The count includes the two rows inserted above.
    ASSERT_EQ(texts.size(), 40u);
    // The four-character code sorts ahead of 000100 because the blank after it is lower than a
    // digit. 990000 has no class to name it, so its text is the code alone.
    EXPECT_EQ(texts.front(), "0001 空冷ヒートポンプチラー");
    EXPECT_EQ(texts[1], "000100 空冷ヒートポンプチラー");
    EXPECT_EQ(texts.back(), "990000");
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));

    // Stored codes go back as they were, whatever their length.
    {
        dao::Database db(folder.Master(), true, false);
        model.Save(db, kHeatPump);
    }
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT BunruiCode FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 1 AND "
                                       "NetugenSystemID2 = 1 AND BunruiCode IN ('990000', '0001') ORDER BY 1"),
              (std::vector<std::string>{"0001", "990000"}));

    // An empty list deletes the combination's rows, no others.
    model.Clear();
    {
        dao::Database db(folder.Master(), true, false);
        model.Save(db, kHeatPump);
        // A fresh model, so that the empty list is read from the table and is not the cleared one
        // still in memory.
        NetugenSystemBuzaiModel none;
        none.Load(db, kHeatPump);
        EXPECT_TRUE(none.Entries().empty());
    }
    EXPECT_EQ(SqlRows(folder.Master(), others), otherCount);
}

TEST(NetugenSystemBuzaiModel, AddOffersUnlistedSixDigitClassesAndRemoveSelectsTheNext)
{
    MasterFolder folder;
    // Read-only is enough: Add and Remove change only the model's list, and nothing is saved here.
    dao::Database db(folder.Master(), true, true);
    NetugenSystemBuzaiModel model;
    model.Load(db, {6, 1, 6, 1});
    const std::size_t listed = 26;  // its units, outdoor air, exchanger, ducts, fans, steam humidifiers and pipes
    ASSERT_EQ(model.Entries().size(), listed);
    // Candidates depend on what the model lists now, so the load has to come first.
    const std::vector<BunruiEntry> offered = model.AddCandidates(db);
    for (const BunruiEntry& e : offered) {
        EXPECT_EQ(e.code.size(), 6u) << e.code;
        // The loop's own "listed" hides the count of that name; the count is meant again after the
        // loop.
        for (const BunruiEntry& listed : model.Entries()) EXPECT_NE(e.value, listed.value) << e.code;
    }
    const std::vector<std::string> all = SqlRows(folder.Master(), "SELECT COUNT(*) FROM BuzaiBunrui WHERE length(BunruiCode) = 6");
    // Offered and listed classes together make up all six-digit ones, which holds only while each
    // listed code is itself a six-digit class.
    EXPECT_EQ(std::to_string(offered.size() + listed), all.at(0));

    // Handed over last first, so the sorted result must come from Add and not from the order of
    // the arguments.
    model.Add({offered.back(), offered.front()});
    const std::vector<std::string> texts = Texts(model.Entries());
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    EXPECT_EQ(texts.front(), offered.front().text);
    EXPECT_EQ(texts.back(), offered.back().text);

    // With two added there are 28 entries and the last index is 27. Removing it returns 26,
    // removing index 1 leaves 26 entries, and index 27 is then out of range and throws.
    const int last = int(listed) + 1;
    EXPECT_EQ(model.Remove(last), last - 1);  // the last: the new last
    EXPECT_EQ(model.Remove(1), 1);            // a middle one: the one now there
    EXPECT_THROW(model.Remove(last), VrkError);
    while (model.Entries().size() > 1) model.Remove(0);
    // Removing the only entry leaves nothing to select, which is reported as -1.
    EXPECT_EQ(model.Remove(0), -1);
    EXPECT_EQ(NetugenSystemBuzaiModel::DeleteQuestion(offered.front()),
              "[" + offered.front().text + "]\r\n\r\n上記の部材分類を削除します。");
}
