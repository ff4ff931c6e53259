// How the building overview takes input as a user meets it: Tab, pasting,
// text limits, list cells, focus after dialogs and on an incomplete close.
#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/records/TatemonoRecords.h"
#include "design/building/FloorRange.h"
#include "platform/qt/TextBoxKeys.h"
#include "tests/design/building/ui/OverviewDriver.h"
#include "tests/design/building/ui/UiFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QMouseEvent>
#include <QStyleOptionComboBox>

namespace {

class OverviewInput : public UiFixture, public OverviewDriver {
protected:
    void Open()
    {
        owned = std::make_unique<frmTatemonoGaiyou>();
        w = owned.get();
        ShowWindow(w);
    }
    // Pastes the text with Ctrl+V into what has the focus under the widget.
    static void Paste(QWidget* target, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        PressKey(target, Qt::Key_V, Qt::ControlModifier);
    }
    // The line editor of the grid cell being edited, or null.
    static QLineEdit* CellEditor(vaSpread* grid)
    {
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    static void Click(QWidget* target, QPoint pos)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        }
    }

    ScriptedPrompts prompts;
    std::unique_ptr<frmTatemonoGaiyou> owned;
};

}  // namespace

TEST_F(OverviewInput, TabAndShiftTabMoveBetweenNumberBoxesAndThroughTheRangeDialog)
{
    Open();
    w->txtKaisuu[0]->setFocus();
    TypeInto(w->txtKaisuu[0], "4");
    PressKey(w, Qt::Key_Tab);
    TypeInto(w, "2");
    EXPECT_EQ(Text(w->txtKaisuu[0]->text()), "4");
    EXPECT_EQ(Text(w->txtKaisuu[1]->text()), "2");
    EXPECT_TRUE(w->txtKaisuu[1]->hasFocus());
    PressKey(w, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w->txtKaisuu[0]->hasFocus());

    bool moved = false;
    WhenModalShown([&moved](QWidget* shown) {
        auto* dlg = qobject_cast<frmFloorDlg*>(shown);
        ASSERT_NE(dlg, nullptr);
        dlg->txtFloor[0]->setFocus();
        dlg->txtFloor[0]->selectAll();
        TypeInto(dlg->txtFloor[0], "1");
        PressKey(dlg->txtFloor[0], Qt::Key_Tab);
        moved = dlg->focusWidget() == dlg->txtFloor[1] && Text(dlg->txtFloor[0]->text()) == "1";
        ClickButton(dlg, QString::fromUtf8("ｷｬﾝｾﾙ"));
    });
    DoubleClickCell(Floor(), colFloor, 1);
    Activate();
    EXPECT_TRUE(moved) << "Tab leaves the first storey for the last";
}

TEST_F(OverviewInput, TabWalksTheTableCellsAndThenLeavesTheTable)
{
    Open();
    ClickCell(Walls(), 1, 5);
    PressKey(Walls(), Qt::Key_Tab);
    EXPECT_EQ(Walls()->ActiveCol(), 2);
    PressKey(Walls(), Qt::Key_Tab);
    EXPECT_EQ(Walls()->ActiveCol(), 1);
    EXPECT_EQ(Walls()->ActiveRow(), 6);
    PressKey(Walls(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Walls()->ActiveRow(), 5);
    EXPECT_EQ(Walls()->ActiveCol(), 2);
    PressKey(Walls(), Qt::Key_Tab);
    PressKey(Walls(), Qt::Key_Tab);
    EXPECT_TRUE(Walls()->hasFocus()) << "the last cell is one Tab away";
    PressKey(Walls(), Qt::Key_Tab);
    EXPECT_TRUE(Floor()->hasFocus()) << "past the last cell the focus goes on";
}

// A paste goes through the key filter whole: one character the box cannot
// take refuses it with a word and leaves the box as it was, so that what
// stands around that character never joins into another number.
TEST_F(OverviewInput, APasteGoesThroughTheKeyFilter)
{
    Open();
    struct Case {
        QLineEdit* box;
        const char* pasted;
        const char* kept;  // null: refused, the box as it was
    } cases[] = {
        {w->txtKaisuu[0], "-500", nullptr},
        {w->txtKaisuu[0], "12a3", nullptr},
        {w->txtKaisuu[0], "４２", "42"},  // full-width digits read as half-width
        {w->txtKaisuu[1], "-5", nullptr},
        {w->txtNobeMenseki, "12a3", nullptr},
        {w->txtNobeMenseki, "1,234,567", "1,234,567"},  // over the maximum: in whole, refused at the commit
        {w->txtNobeMenseki, "1,234", "1,234"},      // the commas in their places
        {w->txtNobeMenseki, "12,34", nullptr},
        {w->txtNobeMenseki, "850.75", nullptr},
        {w->txtNobeMenseki, "８５０", "850"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        c.box->setText("7");
        c.box->setFocus();
        c.box->selectAll();
        const std::size_t told = prompts.StatusMessages().size();
        Paste(c.box, QString::fromUtf8(c.pasted));
        EXPECT_EQ(Text(c.box->text()), c.kept ? c.kept : "7");
        EXPECT_EQ(prompts.StatusMessages().size(), told + (c.kept ? 0 : 1)) << "a refusal is told once";
    }

    // The context menu's paste item likewise.
    QApplication::clipboard()->setText("-500");
    w->txtKaisuu[0]->setFocus();
    w->txtKaisuu[0]->clear();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text().contains(QLatin1String("Ctrl+V"))) a->trigger();
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), w->txtKaisuu[0]->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w->txtKaisuu[0], &menuEvent);
    EXPECT_EQ(Text(w->txtKaisuu[0]->text()), "");

    // Into cells being edited: the column's filter and maximum hold too.
    Storeys("3");
    EnterRange(1, "1", "3");
    struct CellCase {
        int col;
        const char* pasted;
        const char* kept;  // null: refused, the cell as it was
    } cells[] = {{colKaidaka, "-77abc", nullptr},
                 {colMadoRitu, "999", "999"},  // past the range: in whole, refused at the commit
                 {colGaihekiK, "1.2.3", nullptr},
                 {colMadoRitu, "４５", "45"}};
    for (const CellCase& c : cells) {
        SCOPED_TRACE(c.pasted);
        ClickCell(Floor(), c.col, 1);
        Floor()->SetEditMode(true);
        QLineEdit* editor = CellEditor(Floor());
        ASSERT_NE(editor, nullptr);
        const std::string before = Text(editor->text());
        editor->selectAll();
        Paste(Floor(), QString::fromUtf8(c.pasted));
        EXPECT_EQ(Text(editor->text()), c.kept ? c.kept : before);
        PressKey(Floor(), Qt::Key_Escape);
    }
}

TEST_F(OverviewInput, FreeTextsStopAtTheirRecordFields)
{
    Open();
    w->txtSyozaichi->setFocus();
    CommitInput(w->txtSyozaichi, QString::fromUtf8("東京都千代田区丸の内一丁目"));
    EXPECT_EQ(Text(w->txtSyozaichi->text()), "東京都千代田区丸の内") << "20 bytes";
    TypeInto(w->txtSyozaichi, "X");
    EXPECT_EQ(Text(w->txtSyozaichi->text()), "東京都千代田区丸の内");
    w->txtTatemonoKouzou->setFocus();
    w->txtTatemonoKouzou->selectAll();
    Paste(w->txtTatemonoKouzou, QString::fromUtf8("鉄骨鉄筋コンクリート造の建物"));
    EXPECT_EQ(Text(w->txtTatemonoKouzou->text()), "鉄骨鉄筋コンクリート");
    w->txtTatemonoYouto->setFocus();
    TypeInto(w->txtTatemonoYouto, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(Text(w->txtTatemonoYouto->text()), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(OverviewInput, TheHolidayListOpensOnAClickAndASecondClickChooses)
{
    Open();
    Storeys("3");
    EnterRange(1, "1", "3");
    Floor()->SetComboCurSel(colKyuujitu, 1, -1);
    ClickCell(Floor(), colKyuujitu, 1);
    auto* view = qobject_cast<QAbstractItemView*>(OpenComboPopup(Floor()));
    ASSERT_NE(view, nullptr) << "the release leaves the list open";
    ASSERT_GE(view->model()->rowCount(), 2);
    Click(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
    ProcessEvents();
    EXPECT_EQ(OpenComboPopup(Floor()), nullptr);
    EXPECT_EQ(Floor()->ComboCurSel(colKyuujitu, 1), 1);
    EXPECT_EQ(w->Model().Floor(1).Kyuujitu, 1);
}

TEST_F(OverviewInput, KeysGoBackToTheCellAfterTheRangeDialog)
{
    Open();
    Storeys("3");
    QWidget other;  // the menu window, say, which the window system may activate
    other.show();
    WhenModalShown([&other](QWidget* shown) {
        auto* dlg = qobject_cast<frmFloorDlg*>(shown);
        ASSERT_NE(dlg, nullptr);
        dlg->txtFloor[0]->setText("1");
        dlg->txtFloor[1]->setText("2");
        QApplication::setActiveWindow(&other);
        dlg->cmdOk->click();
    });
    DoubleClickCell(Floor(), colFloor, 1);
    ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), w->window());
    EXPECT_EQ(QApplication::focusWidget(), Floor());
    EXPECT_EQ(Floor()->ActiveCol(), colKaidaka);
    TypeInto(QApplication::focusWidget(), "4");
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Floor()->GetText(colKaidaka, 1), "4.0");
}

TEST_F(OverviewInput, AStoreyHeightOutOfRangeKeepsTheOverviewIncompleteAndStayingGoesThere)
{
    Open();
    Storeys("3");
    FillBuilding();
    FillFloor(1, "1", "3");
    EXPECT_TRUE(CloseWindow(w));
    EXPECT_EQ(frmTatemonoGaiyou::EntryOKFlg(), 1);
    auto f = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord);
    f.Kaidaka.SetRightText("-77");
    Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord, f);

    // The window says the building file holds what no overview writes, and shows it.
    prompts.AnswerMsgBox("建物概要のファイルが壊れているため読み込めません。フロア 1行目の値が読めません。", vb::vbOK);
    Open();
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbNo);
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_TRUE(Floor()->hasFocus());
    EXPECT_EQ(Floor()->ActiveCol(), colKaidaka);
    EXPECT_EQ(Floor()->ActiveRow(), 1);
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbYes);
    // Nothing typed over the damaged file: it is kept as stored unless the user says otherwise.
    prompts.AnswerMsgBox("建物概要のファイルには、読めない値か入っていない値がありました。表示している内容で保存し直しますか?", vb::vbNo);
    const std::string stored = fileio::ReadAll(App().WorkDir + "TATEMONO.WK$");
    EXPECT_TRUE(CloseWindow(w));
    EXPECT_EQ(frmTatemonoGaiyou::EntryOKFlg(), 0);
    EXPECT_TRUE(fileio::ReadAll(App().WorkDir + "TATEMONO.WK$") == stored);
}

TEST_F(OverviewInput, FieldsShowTheirLongestEntriesWholeAndRowsClearTheirDigits)
{
    Open();
    auto editRoom = [](QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
    };
    for (QComboBox* c : {static_cast<QComboBox*>(w->cmbKisyouChiku), static_cast<QComboBox*>(w->cmbTatemonoYouto),
                         static_cast<QComboBox*>(w->cmbTatemonoKouzou), static_cast<QComboBox*>(w->cmbHoui)}) {
        for (int i = 0; i < c->count(); ++i)
            EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)), editRoom(c))
                << Text(c->objectName()) << " " << Text(c->itemText(i));
    }
    for (QLineEdit* t : {w->txtSyozaichi, w->txtTatemonoYouto, w->txtTatemonoKouzou}) {
        t->setText(QString::fromUtf8("鉄骨鉄筋コンクリート"));
        EXPECT_LE(QFontMetrics(t->font()).horizontalAdvance(t->text()), t->contentsRect().width() - 4)
            << Text(t->objectName());
    }
    w->txtNobeMenseki->setText("999,999");
    EXPECT_LE(QFontMetrics(w->txtNobeMenseki->font()).horizontalAdvance("999,999"),
              w->txtNobeMenseki->contentsRect().width() - 4);

    // The frame grew: the floor table and its headings keep clear of it and of each other.
    const QWidget* frame = w->findChild<QWidget*>(QStringLiteral("framTatemonoJouken"));
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(frame->geometry().right(), Floor()->x());
    EXPECT_EQ(w->pnlTitle[0]->x(), Floor()->x());
    for (vaSpread* g : {Floor(), Walls()})
        EXPECT_GE(g->rowHeight(0), QFontMetrics(g->font()).height() + 2) << Text(g->objectName());
}

// The close question names what is unfinished: the first field the
// completeness check stops at, a floor row with its range and column.
TEST_F(OverviewInput, TheCloseQuestionNamesTheUnfinishedField)
{
    Open();
    Storeys("3");
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?\r\n\r\n気象地区", vb::vbNo);
    EXPECT_FALSE(CloseWindow(w));
    FillBuilding();
    EnterRange(1, "1", "3");
    TypeCell(Floor(), colKaidaka, 1, "3.8");
    TypeCell(Floor(), colTenjouDaka, 1, "2.7");
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?\r\n\r\nフロア 1行目 (1～  3階) 休日",
                         vb::vbNo);
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(Floor()->ActiveCol(), colKyuujitu);
    PickHoliday(1, 0);
    AnswerPicker(2);
    Pick(Floor(), colGaihekiKigou, 1);
    w->txtNobeMenseki->setText("");
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?\r\n\r\n延床面積", vb::vbYes);
    EXPECT_TRUE(CloseWindow(w));
}

namespace {

enum class How { Typed, Pasted, Committed };

const char* HowName(How how)
{
    return how == How::Typed ? "typed" : how == How::Pasted ? "pasted" : "committed";
}

// Puts the text into the box over its whole text, as the user does it.
void Enter(QLineEdit* box, How how, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (how == How::Typed) {
        TypeInto(box, text);
    } else if (how == How::Pasted) {
        QApplication::clipboard()->setText(text);
        PressKey(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        CommitInput(box, text);
    }
}

// What the user was told while entering: the words of refused keys and cuts.
std::string Told(const ScriptedPrompts& prompts, std::size_t from)
{
    std::string told;
    for (std::size_t i = from; i < prompts.StatusMessages().size(); ++i) told += prompts.StatusMessages()[i].text;
    return told;
}

}  // namespace

// Typed, pasted and input-method text never turns into another value
// unseen: a storey is read as the storey its writer meant or refused with a
// word, a number with a character the box cannot take is refused with a word
// before its digits join, a text past its field is cut with a word, and a
// character the work file's code page cannot hold is refused with a word.
// Each case is entered in the real window and read back from what is stored.
TEST_F(OverviewInput, TypedPastedAndCommittedTextIsStoredAsMeantOrRefusedWithAWord)
{
    struct StoreyCase {
        How how;
        const char* text;
        int storey;        // the row's storeys after OK; 0: no range stored
        const char* word;  // part of what the user is told; empty: nothing
    } storeys[] = {
        {How::Typed, "2", 2, ""},
        {How::Typed, "１", 1, ""},
        {How::Typed, "－２", -2, ""},
        {How::Committed, "１", 1, ""},
        {How::Committed, "－１", -1, ""},
        {How::Committed, "Ｂ１", -1, ""},
        {How::Committed, "地下1", -1, ""},
        {How::Pasted, "地下２階", -2, ""},
        {How::Pasted, "B3", -3, ""},
        {How::Committed, "3階", 3, ""},
        // A number past what the box takes is refused whole, never entered as the digits before the refused key.
        {How::Typed, "1.5", 0, "整数で入力してください"},  // the "5" typed on is refused with the "."
        {How::Pasted, "1.5", 0, "整数で入力してください"},
        {How::Typed, "99", 0, "60 までの数"},
        {How::Pasted, "99", 0, "60 までの数"},
        {How::Typed, "B1", 0, "マイナスを付けて入力してください"},
        {How::Committed, "地下", 0, "マイナスを付けて入力してください"},
        {How::Committed, "地下10階", 0, "-9 から 60 までの数"},
    };
    for (const StoreyCase& c : storeys) {
        SCOPED_TRACE(std::string(HowName(c.how)) + " " + c.text);
        Open();
        Storeys("9", "9");  // every storey read here stands in the building
        const std::size_t from = prompts.StatusMessages().size();
        std::string atOk;
        WhenModalShown([&](QWidget* shown) {
            auto* dlg = qobject_cast<frmFloorDlg*>(shown);
            ASSERT_NE(dlg, nullptr);
            Enter(dlg->txtFloor[0], c.how, QString::fromUtf8(c.text));
            if (c.storey == 0 && !SettledText(dlg->txtFloor[0]).isEmpty())
                prompts.AnswerMsgBox(frmFloorDlg::kStoreyRangeText, vb::vbOK);
            dlg->cmdOk->click();
            atOk = Told(prompts, from);
            if (dlg->isVisible()) dlg->cmdCancel->click();
        });
        DoubleClickCell(Floor(), colFloor, 1);
        Activate();
        EXPECT_EQ(Floor()->GetText(colFloor, 1), c.storey ? FloorRangeText(c.storey, c.storey) : "");
        if (*c.word) {
            const std::string shown = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts().back().prompt;
            EXPECT_NE((atOk + shown).find(c.word), std::string::npos) << atOk << shown;
        } else {
            EXPECT_EQ(atOk, "");
        }
        prompts.Verify();
    }

    struct FieldCase {
        QLineEdit* frmTatemonoGaiyou::*box;
        How how;
        std::string text;
        const char* stored;  // the record's field, trimmed
        const char* word;
    } fields[] = {
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Typed, "850.75", "1200", "整数で入力してください"},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Typed, "１２３４", "1234", ""},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Committed, "１２３４．５", "1200", "整数で入力してください"},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Pasted, "999,999,999", "1200", "999999 までの数"},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Pasted, "9999999", "1200", "999999 までの数"},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Pasted, "850", "850", ""},
        // The area is shown grouped: "1,000" is the number it shows, typed or
        // pasted; a comma out of place is refused with a word.
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Typed, "1,000", "1000", ""},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Pasted, "12,500", "12500", ""},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Typed, "1,00", "1200", "3桁ごと"},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Typed, "1,0000", "1200", "3桁ごと"},
        {&frmTatemonoGaiyou::txtNobeMenseki, How::Typed, ".5", "1200", "整数で入力してください"},
        {&frmTatemonoGaiyou::txtSyozaichi, How::Committed, "札幌市中央区", "札幌市中央区", ""},
        {&frmTatemonoGaiyou::txtSyozaichi, How::Pasted, std::string(1000, 'x'), "xxxxxxxxxxxxxxxxxxxx",
         "半角 20 文字 (全角 10 文字) まで"},
        {&frmTatemonoGaiyou::txtSyozaichi, How::Committed, "東京都千代田区丸の内一丁目", "東京都千代田区丸の内",
         "半角 20 文字 (全角 10 文字) まで"},
        {&frmTatemonoGaiyou::txtSyozaichi, How::Typed, "髙橋ビル", "髙橋ビル", ""},  // CP932 holds it
        // Refused whole: the text stored before stays.
        {&frmTatemonoGaiyou::txtSyozaichi, How::Pasted, "Seoul 서울", "髙橋ビル", "「서」はファイルに保存できない文字"},
    };
    for (const FieldCase& c : fields) {
        SCOPED_TRACE(std::string(HowName(c.how)) + " " + c.text.substr(0, 40));
        Open();
        FillBuilding();
        Storeys("3");
        FillFloor(1, "1", "1");
        const std::size_t from = prompts.StatusMessages().size();
        Enter(w->*c.box, c.how, QString::fromStdString(c.text));
        // A comma left out of place is told as the close reads the box.
        EXPECT_TRUE(CloseWindow(w));
        const std::string told = Told(prompts, from);
        if (*c.word) EXPECT_NE(told.find(c.word), std::string::npos) << told;
        else EXPECT_EQ(told, "");
        const auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        const std::string stored =
            c.box == &frmTatemonoGaiyou::txtNobeMenseki ? std::to_string(r.NobeMenseki.Int()) : RTrim(r.Syozaichi.Text());
        EXPECT_EQ(stored, c.stored);
    }
}

// Rows the building has not, or storeys another row holds, are refused in
// the floor-range dialog as they are entered: the word says why, the dialog
// stays open and the row keeps what it had. The step the word names, taken,
// lets the row in.
TEST_F(OverviewInput, RowsPastTheBuildingOrOverAnotherRowAreRefusedAsTheyAreEntered)
{
    Open();
    w->txtKaisuu[0]->setFocus();
    TypeInto(w->txtKaisuu[0], "3");
    EnterRange(1, "1", "1");
    EnterRange(2, "2", "2");
    const struct {
        const char* name;
        int row;
        const char *first, *last;
        const char* said;
    } cases[] = {
        {"24F", 3, "24", "24", "24～24階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。"},
        {"9F", 3, "9", "9", "9～9階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。"},
        {"B1", 3, "-1", "-1", "-1～-1階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。"},
        {"2F again", 3, "2", "2", "2～2階 は 2行目のフロア 2～2階 と重なっています。"},
        {"2F widened over 1F", 2, "1", "2", "1～2階 は 1行目のフロア 1～1階 と重なっています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string range = Floor()->GetText(colFloor, c.row);
        const int value = Floor()->GetRowItemData(c.row);
        const std::size_t asked = prompts.ShownPrompts().size();
        prompts.AnswerMsgBox(c.said, vb::vbOK);
        bool stayedOpen = false;
        WhenModalShown([&](QWidget* shown) {
            auto* dlg = qobject_cast<frmFloorDlg*>(shown);
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < 2; ++i) {
                dlg->txtFloor[i]->setFocus();
                dlg->txtFloor[i]->selectAll();
                TypeInto(dlg->txtFloor[i], QString::fromUtf8(i == 0 ? c.first : c.last));
            }
            dlg->cmdOk->click();
            stayedOpen = dlg->isVisible() && dlg->ReturnValue == 0;
            ClickButton(dlg, QString::fromUtf8("ｷｬﾝｾﾙ"));
        });
        DoubleClickCell(Floor(), colFloor, c.row);
        Activate();
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(prompts.ShownPrompts().size(), asked + 1);
        const auto& word = prompts.ShownPrompts().back();
        EXPECT_EQ(word.prompt.substr(0, word.prompt.find("\r\n")), c.said);
        EXPECT_EQ(word.style, vb::vbExclamation);
        EXPECT_EQ(word.title, "フロア入力");
        EXPECT_EQ(Floor()->GetText(colFloor, c.row), range);
        EXPECT_EQ(Floor()->GetRowItemData(c.row), value);
    }
    // The word's step: a basement storey counted first, then the row goes in.
    w->txtKaisuu[1]->setFocus();
    TypeInto(w->txtKaisuu[1], "1");
    EnterRange(3, "-1", "-1");
    EXPECT_EQ(Floor()->GetText(colFloor, 3), " -1～ -1階");
    EXPECT_EQ(Floor()->GetRowItemData(3), -1);
}
