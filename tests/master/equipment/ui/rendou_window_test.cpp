// "資材設定" from the specification editor over a working copy of the sample
// master: adding a linked material, typing its quantity and sizes, deleting
// one, and a kind without classes.
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/equipment/frmMasterBuzaiRendou.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

using namespace vrkm;

namespace {

// Exercises the linked-material dialog from the kind editor down: OpenKikaku selects a kind and
// opens its specification editor, whose button starts the modal dialog, which in turn opens a
// modal pick list. Handlers for the modal windows are set before the click that opens them and do
// their checks while that click is still running. Results are compared as text dumps of the link
// table in the working copy, taken with Links. Shot saves a picture of a window when VRK_SHOT_DIR
// is set and otherwise does nothing.
void Shot(QWidget* window, const char* name)
{
    if (const char* dir = std::getenv("VRK_SHOT_DIR")) {
        ProcessEvents();
        window->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

std::vector<std::string> Texts(const QListWidget* list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

// Members are destroyed in reverse order, so the editor goes first, while the prompts and the
// folder it may still need exist.
class RendouWindow : public ::testing::Test {
protected:
    // No main form runs here to make the working copy, so the fixture does. copy_file throws if
    // the target already exists, so this has to be the first thing to create it.
    void SetUp() override { std::filesystem::copy_file(folder.Master(), folder.Copy()); }

    // The specification editor of a kind, from the kind editor.
    frmMasterBuzaiKikaku* OpenKikaku(int32_t kind)
    {
        editor = std::make_unique<frmMasterBuzai>();
        EXPECT_TRUE(editor->LoadEditor());
        editor->resize(1200, 800);
        ShowWindow(editor.get());
        // Session rows and grid rows both count from 1 and run in step, so the row found in the
        // session is the one clicked. If the kind is not listed nothing is clicked, and the button
        // acts on the row already selected.
        for (int row = 1; row <= editor->Session()->KindCount(); ++row)
            if (editor->Session()->Kind(row).BuzaiIDL == kind) ClickCell(editor->Grid(), 1, row);
        ClickButton(editor.get(), "規格設定...");
        ProcessEvents();
        return editor->KikakuEditor();
    }
    // Returns one line per record with its fields closed by "|", or an empty string when no record
    // matches.
    std::string Links(const std::string& where) const
    {
        return DumpTable(folder.Copy(), "BuzaiBunruiRendouShizai", where);
    }

    MasterFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMasterBuzai> editor;
};

TEST_F(RendouWindow, AddALinkedMaterialWithQuantityAndSizes)
{
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(101);
    ASSERT_NE(kikaku, nullptr);
    // An ASSERT inside the handler leaves only the handler, and a dialog that never opens runs no
    // handler at all. The flag lets the test fail in both cases.
    bool shown = false;
    WhenModalShown([&](QWidget* w) {
        auto* d = qobject_cast<frmMasterBuzaiRendou*>(w);
        ASSERT_NE(d, nullptr);
        ShowWindow(d);  // active, so focus moves raise their events
        shown = true;
        EXPECT_EQ(d->ClassShown(), "000000");
        EXPECT_EQ(Texts(d->lstRendouShizai),
                  (std::vector<std::string>{"冷水配管", "冷却水配管", "ガス配管", "防振架台"}));
        EXPECT_EQ(d->LinkedShown(), "040000");
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("10.0"));
        EXPECT_EQ(d->lblTani->text(), QStringLiteral("m"));
        vaSpread* g = d->ssRendouShizaiData;
        // The grid has one row for each of the kind's six specifications, counted from 1; column 5
        // holds the size.
        EXPECT_EQ(g->MaxRows(), 6);
        EXPECT_EQ(g->GetText(1, 1), "176");
        EXPECT_EQ(g->GetText(5, 1), "100.0");
        EXPECT_TRUE(d->cmdRendouShizaiDel->isEnabled());
        // The pick list: every class with a kind but the one linked to, in
        // tree order: the pipes, joints, ducts, outlets and dampers among
        // the machines, and the pads under them (a link the master holds).
        WhenModalShown([](QWidget* pick) {
            auto* p = qobject_cast<frmMasterBuzaiBunruiList*>(pick);
            ASSERT_NE(p, nullptr);
            const std::vector<std::string> listed = Texts(p->lstBuzaiBunrui);
            const std::vector<std::string> pipes{"冷水配管", "温水配管", "冷温水配管", "冷却水配管", "冷媒配管",
                                                 "ガス配管", "油配管", "熱源水配管", "ドレン配管", "蒸気配管",
                                                 "伸縮継手", "フレキシブル継手", "給気ダクト", "給気ダクト(保温なし)",
                                                 "還気ダクト", "外気ダクト", "外気ダクト(保温なし)", "排気ダクト(熱交換)",
                                                 "外気取入ダクト", "排気ダクト", "天井扇排気ダクト", "給気吹出口",
                                                 "外気吹出口", "還気吸込口", "排気吸込口", "風量調整ダンパー"};
            std::vector<std::string> inOrder;
            // Keeps the pick list's own order and drops the names not in pipes, so the one
            // comparison finds a missing, a repeated and a misplaced entry. Classes already
            // linked, such as 冷水配管, are expected here too.
            for (const std::string& t : listed)
                if (std::find(pipes.begin(), pipes.end(), t) != pipes.end()) inOrder.push_back(t);
            EXPECT_EQ(inOrder, pipes);
            for (const char* other : {"防振架台", "機器基礎", "吸収式冷温水機(油)", "冷温水ポンプ"})
                EXPECT_NE(std::find(listed.begin(), listed.end(), other), listed.end()) << other;
            EXPECT_EQ(std::find(listed.begin(), listed.end(), "吸収式冷温水機(ガス)"), listed.end()) << "the class itself";
            // Equal limits mean that the width of the window is fixed.
            EXPECT_EQ(p->minimumWidth(), p->maximumWidth());
            p->lstBuzaiBunrui->setCurrentRow(int(std::find(listed.begin(), listed.end(), "冷媒配管") - listed.begin()));
            ClickWidget(p->cmdAdd);
        });
        ClickWidget(d->cmdRendouShizaiAdd);
        EXPECT_EQ(d->lstRendouShizai->currentItem()->text(), QStringLiteral("冷媒配管"));
        EXPECT_EQ(d->LinkedShown(), "040004");
        // Just added: the quantity 0.0, not the one shown before; empty sizes.
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("0.0"));
        EXPECT_EQ(g->GetText(5, 1), "");
        Shot(d, "45-rendou");

        // The quantity: every key goes in, and a quantity past 9999.9 is refused
        // whole at Enter, never the 1234.5 around the fifth whole digit.
        d->txtSuryo->setFocus();
        ProcessEvents();
        // Selecting everything makes the typed keys replace the 0.0 instead of adding to it.
        d->txtSuryo->selectAll();
        TypeInto(d->txtSuryo, QStringLiteral("12345"));
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("12345"));
        TypeInto(d->txtSuryo, QStringLiteral(".567"));
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("12345.567"));
        PressKey(d->txtSuryo, Qt::Key_Return);
        // The refused number gives way to the quantity held before, 0.0.
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("0.0"));
        // A decimal past the one the quantity holds is refused, and the number with it: never 1.2.
        d->txtSuryo->selectAll();
        TypeInto(d->txtSuryo, QStringLiteral("1.26"));
        PressKey(d->txtSuryo, Qt::Key_Return);  // Enter is not typed
        EXPECT_NE(d->txtSuryo->text(), QStringLiteral("1.2"));
        d->txtSuryo->selectAll();
        TypeInto(d->txtSuryo, QStringLiteral("1.3"));
        PressKey(d->txtSuryo, Qt::Key_Return);
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("1.3"));
        // Leaving the field must not change a quantity that Enter has already accepted. The event
        // is sent directly, so its effect is there when sendEvent returns.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d->txtSuryo, &out);
        EXPECT_EQ(d->txtSuryo->text(), QStringLiteral("1.3"));
        // No Return follows this entry, yet the final dump expects 25.0 for row 1: moving on to
        // another cell is enough to keep it.
        TypeIntoCell(g, 5, 1, QStringLiteral("25"));
        TypeIntoCell(g, 5, 2, QStringLiteral("32.25"));
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(5, 2), "");  // never 32.2 nor 32.3
        TypeIntoCell(g, 5, 2, QStringLiteral("32.3"));
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(5, 2), "32.3");
        ClickWidget(d->cmdClose);
    });
    // The click returns after the dialog has closed, so everything in the handler is done before
    // the table is read.
    ClickWidget(kikaku->ShizaiButton());
    EXPECT_TRUE(shown);
    // Record 0 of a link holds the quantity and records 1 to 6 the sizes of the six
    // specifications. Sizes left empty are stored as 0.0.
    EXPECT_EQ(Links("BunruiCode = '000000' AND RendouBunruiCode = '040004'"),
              "000000|0|040004|1.3|\n000000|1|040004|25.0|\n000000|2|040004|32.3|\n000000|3|040004|0.0|\n"
              "000000|4|040004|0.0|\n000000|5|040004|0.0|\n000000|6|040004|0.0|\n");
}

// The gas absorber's 防振架台: the question says what goes; deleted, the
// pick list offers the class again, and typed back as it was the records are
// those of before.
TEST_F(RendouWindow, DeleteSaysWhatGoesAndTheLinkIsMadeAgainAsItWas)
{
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(101);
    ASSERT_NE(kikaku, nullptr);
    const std::string before = Links("BunruiCode = '000000' AND RendouBunruiCode = '060000'");
    // Without this the comparison at the end could pass by matching an empty string with another.
    ASSERT_NE(before, "");
    WhenModalShown([&](QWidget* w) {
        auto* d = qobject_cast<frmMasterBuzaiRendou*>(w);
        ASSERT_NE(d, nullptr);
        // Row 3 is 防振架台, the last of the four links.
        d->lstRendouShizai->setCurrentRow(3);
        // Read before the deletion, since it is needed twice afterwards: to check the question's
        // wording and to type the same quantity back.
        const std::string quantity = d->txtSuryo->text().toStdString();
        prompts.AnswerMsgBox("を削除します。", vb::vbNo);
        ClickWidget(d->cmdRendouShizaiDel);
        EXPECT_EQ(d->lstRendouShizai->count(), 4);
        const std::string asked = prompts.ShownPrompts().back().prompt;
        // rfind from position 0 can match only at the start, so a result of 0 means that the
        // question begins with this text, quantity included.
        EXPECT_EQ(asked.rfind("「吸収式冷温水機(ガス)」の連動部材「防振架台」を削除します。機器周り数量 (" + quantity, 0), 0u)
            << asked;
        EXPECT_NE(asked.find("と、6 つの規格それぞれの機器周りサイズも削除します。"), std::string::npos) << asked;
        EXPECT_NE(asked.find("「追加...」で「防振架台」を加え"), std::string::npos) << asked;
        prompts.AnswerMsgBox("を削除します。", vb::vbYes);
        ClickWidget(d->cmdRendouShizaiDel);
        // The last entry went: the new last one is selected and shown.
        EXPECT_EQ(Texts(d->lstRendouShizai), (std::vector<std::string>{"冷水配管", "冷却水配管", "ガス配管"}));
        EXPECT_EQ(d->LinkedShown(), "040005");
        // The records are gone while the dialog is still open; the deletion does not wait for it
        // to close.
        EXPECT_EQ(Links("BunruiCode = '000000' AND RendouBunruiCode = '060000'"), "");
        EXPECT_EQ(prompts.ShownPrompts().back().title, "資材設定");

        // Made again as the question says.
        WhenModalShown([](QWidget* pick) {
            auto* p = qobject_cast<frmMasterBuzaiBunruiList*>(pick);
            ASSERT_NE(p, nullptr);
            const std::vector<std::string> listed = Texts(p->lstBuzaiBunrui);
            const auto at = std::find(listed.begin(), listed.end(), "防振架台");
            ASSERT_NE(at, listed.end());
            p->lstBuzaiBunrui->setCurrentRow(int(at - listed.begin()));
            ClickWidget(p->cmdAdd);
        });
        ClickWidget(d->cmdRendouShizaiAdd);
        EXPECT_EQ(d->LinkedShown(), "060000");
        d->txtSuryo->setFocus();
        d->txtSuryo->selectAll();
        TypeInto(d->txtSuryo, QString::fromStdString(quantity));
        PressKey(d->txtSuryo, Qt::Key_Return);
        vaSpread* g = d->ssRendouShizaiData;
        // The new link starts with empty sizes, so all six are typed in, row 1 taking sizes[0].
        // They have to equal the sample master's values, or the dump will differ from before.
        const char* sizes[] = {"3.2", "4.8", "6.3", "9.5", "12.7", "15.8"};
        for (int row = 1; row <= 6; ++row) {
            TypeIntoCell(g, 5, row, QString::fromUtf8(sizes[row - 1]));
            PressKey(g, Qt::Key_Return);
        }
        d->close();
    });
    ClickWidget(kikaku->ShizaiButton());
    // Deleting and linking again leads back to exactly the same records, quantity and sizes
    // included.
    EXPECT_EQ(Links("BunruiCode = '000000' AND RendouBunruiCode = '060000'"), before);
    // Another class linked to the same material keeps its records, so the deletion was limited to
    // the class shown.
    EXPECT_NE(Links("BunruiCode = '000001' AND RendouBunruiCode = '060000'"), "");
}

TEST_F(RendouWindow, AKindWithoutClassesOpensNoDialog)
{
    // Takes kind 701 away from every class that had it. It has to run before OpenKikaku, so that
    // the editors load the changed table.
    ExecSql(folder.Copy(), "UPDATE BuzaiBunrui SET BuzaiIDL = NULL WHERE BuzaiIDL = 701");
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(701);
    ASSERT_NE(kikaku, nullptr);
    // No modal handler is set because only the message is expected; its title, checked below, is
    // the specification editor's and not the dialog's "資材設定".
    prompts.AnswerMsgBox("この部材の資材設定はできません。", vb::vbOK);
    ClickWidget(kikaku->ShizaiButton());
    EXPECT_EQ(prompts.ShownPrompts().back().title, "部材規格");
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbOKOnly + vb::vbExclamation);
}

}  // namespace
