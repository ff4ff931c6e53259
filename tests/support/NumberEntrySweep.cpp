#include "tests/support/NumberEntrySweep.h"

#include "base/NumberText.h"
#include "platform/KeyRefusal.h"
#include "platform/qt/PasteFilter.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr const char* kSentinel = "(sweep)";
constexpr int kRows = 30;  // rows looked at in each column

bool InGrid(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const vaSpread*>(p)) return true;
    return false;
}

// How the keys arrive.
enum class How { Typed, Pasted, InputMethod };

// Keys typed on a cell or box ("\b" is Backspace), the word the commit must say.
struct Keys {
    std::string what;
    QString keys;
    How how;
    std::string word;
};

// Nines one digit longer than the whole part of `limit`: past it, however the keys go on.
QString PastDigits(double limit)
{
    const int digits = int(NumberText(std::floor(std::fabs(limit))).size());
    return QString(digits + 1, QLatin1Char('9'));
}

QString FullWidth(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c.isDigit()) out += QChar(0xFF10 + c.digitValue());
        else if (c == QLatin1Char('.')) out += QChar(0xFF0E);
        else if (c == QLatin1Char('-')) out += QChar(0xFF0D);
        else out += c;
    }
    return out;
}

// The key sequences after the key that takes the number past the rule's
// range (the last nine): each must be refused whole at the commit.
std::vector<Keys> SequencesPast(const NumberRule& rule)
{
    const std::string range = RuleRangeWord(rule);
    const QString past = PastDigits(rule.maximum);
    const bool point = rule.format.find('.') != std::string::npos;
    std::vector<Keys> seqs = {
        {"digits", past + "5", How::Typed, range},
        {"\".\"", past + ".5", How::Typed, range},  // refused where the cell takes no point, and the 5 after it
        {"Backspace", past + "55\b", How::Typed, range},
        {"paste", past + (point ? ".5" : "5"), How::Pasted, range},
        {"input method", FullWidth(past + (point ? ".5" : "5")), How::InputMethod, range},
    };
    if (rule.minimum < 0 && rule.format.find('-') != std::string::npos)
        seqs.push_back({"\"-\"", "-" + PastDigits(rule.minimum) + (point ? ".5" : "5"), How::Typed, range});
    else
        seqs.push_back({"\"-\"", past + "-5", How::Typed, range});
    if (point) {
        const std::size_t at = rule.format.find('.');
        const std::size_t held = std::min(rule.format.find_first_not_of("#0", at + 1), rule.format.size()) - at - 1;
        seqs.push_back({"decimals", "0." + QString(int(held) + 1, QLatin1Char('1')), How::Typed,
                        "この欄には小数点以下 " + std::to_string(held) + " 桁までの数を入力できます。"});
    }
    return seqs;
}

// Keys whose first is refused on a cell or box showing its value (a minus
// where the range has none, a point where the form has none, a letter, a
// paste of either): the commit after them enters nothing and stays.
std::vector<Keys> SequencesRefusedFirst(const NumberRule& rule)
{
    std::vector<Keys> seqs;
    const bool point = rule.format.find('.') != std::string::npos;
    if (rule.minimum >= 0 || rule.format.find('-') == std::string::npos)
        seqs.push_back({"first \"-\"", point ? "-5.0" : "-5", How::Typed, {}});
    if (!point) seqs.push_back({"first \".\"", ".5", How::Typed, {}});
    seqs.push_back({"first letter", "x5", How::Typed, {}});
    seqs.push_back({"pasted letter", "x5", How::Pasted, {}});
    return seqs;
}

void Send(QWidget* target, const Keys& k)
{
    switch (k.how) {
    case How::Typed:
        for (QChar c : k.keys) {
            if (c == QLatin1Char('\b')) PressKey(target, Qt::Key_Backspace);
            else TypeInto(target, QString(c));
        }
        break;
    case How::Pasted:
        QApplication::clipboard()->setText(k.keys);
        PressKey(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case How::InputMethod:
        CommitInput(target, k.keys);
        break;
    }
    ProcessEvents();
}

// The ways out of an entry: Enter, Tab, an arrow (a cell's), and a user's
// click on a button of its window (it must not run), on another cell or on
// another box (it must go there).
enum class End { Enter, Tab, Arrow, Button, OtherCell, OtherBox };
const char* EndName(End e)
{
    switch (e) {
    case End::Enter: return "Enter";
    case End::Tab: return "Tab";
    case End::Arrow: return "an arrow";
    case End::Button: return "a click on a button";
    case End::OtherCell: return "a click on another cell";
    case End::OtherBox: return "a click on another box";
    }
    return "";
}
bool Leaves(End e) { return e == End::OtherCell || e == End::OtherBox; }

// The entry's own window: the work-area frame it sits in, or its dialog.
QWidget* OwnWindow(QWidget* entry)
{
    for (QWidget* w = entry->parentWidget(); w && w != entry->window(); w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) return w;
    return entry->window();
}

// A button of the entry's window that takes the focus, OK, 計算実行 or 閉じる
// where it has one; never キャンセル, which drops what is typed. Null when none.
QAbstractButton* ButtonOf(QWidget* entry)
{
    QAbstractButton* any = nullptr;
    for (QAbstractButton* b : OwnWindow(entry)->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::ClickFocus) || entry->isAncestorOf(b))
            continue;
        const QString text = b->text().remove(QLatin1Char('&'));
        if (text.startsWith(QStringLiteral("キャンセル")) || text.startsWith(QStringLiteral("ｷｬﾝｾﾙ"))) continue;
        if (text == QLatin1String("OK") || text == QStringLiteral("計算実行") || text == QStringLiteral("閉じる")) return b;
        if (!any) any = b;
    }
    return any;
}

// Another box of the entry's window the user may click and type in; null when none.
QLineEdit* OtherBoxOf(QWidget* entry)
{
    for (QLineEdit* b : OwnWindow(entry)->findChildren<QLineEdit*>())
        if (b != entry && !InGrid(b) && b->isVisible() && b->isEnabled() && !b->isReadOnly() &&
            (b->focusPolicy() & Qt::ClickFocus))
            return b;
    return nullptr;
}

// A cell of a grid of the entry's window a user may click to type in, in
// view, not the entry's own cell (another row of its grid where it has one).
struct CellAt {
    vaSpread* grid = nullptr;
    int col = 0, row = 0;
};
CellAt OtherCellOf(QWidget* entry, int entryCol, int entryRow)
{
    std::vector<vaSpread*> grids;
    if (auto* own = qobject_cast<vaSpread*>(entry)) grids.push_back(own);
    for (vaSpread* g : OwnWindow(entry)->findChildren<vaSpread*>())
        if (g != entry && g->isVisible() && g->isEnabled()) grids.push_back(g);
    for (vaSpread* g : grids)
        for (int row = 1; row <= std::min(g->MaxRows(), kRows); ++row)
            for (int col = 1; col <= g->MaxCols(); ++col) {
                if (g == entry && row == entryRow) break;
                if (g->ColHidden(col) || g->RowHidden(row) || g->CellTypeAt(col, row) != spread::CellType::Edit ||
                    g->LockedAt(col, row) || (g == entry && col != entryCol))
                    continue;
                if (g->visualRect(g->model()->index(row - 1, col - 1)).isEmpty()) continue;
                return {g, col, row};
            }
    return {};
}

// Whether the window has what the way out clicks.
bool Reachable(QWidget* entry, End end, int col = 0, int row = 0)
{
    switch (end) {
    case End::Button: return ButtonOf(entry) != nullptr;
    case End::OtherBox: return OtherBoxOf(entry) != nullptr;
    case End::OtherCell: return OtherCellOf(entry, col, row).grid != nullptr;
    default: return true;
    }
}

// Takes the way out; false where the window has nothing to click for it.
// A button clicked must not run; another cell or box clicked gets the focus.
bool Commit(QWidget* target, End end, int col = 0, int row = 0)
{
    switch (end) {
    case End::Button: {
        QAbstractButton* other = ButtonOf(target);
        if (!other) return false;
        int clicked = 0;
        const QMetaObject::Connection spy = QObject::connect(other, &QAbstractButton::pressed, [&clicked] { ++clicked; });
        ClickAsUser(other);
        QObject::disconnect(spy);
        EXPECT_EQ(clicked, 0) << other->objectName().toStdString() << " ran on a refused entry";
        EXPECT_NE(QApplication::focusWidget(), other) << "the focus went on";
        return true;
    }
    case End::OtherBox: {
        QLineEdit* other = OtherBoxOf(target);
        if (!other) return false;
        ClickAsUser(other);
        ProcessEvents();
        EXPECT_EQ(QApplication::focusWidget(), other) << "the click did not reach " << other->objectName().toStdString();
        return true;
    }
    case End::OtherCell: {
        const CellAt other = OtherCellOf(target, col, row);
        if (!other.grid) return false;
        ClickCellAsUser(other.grid, other.col, other.row);
        ProcessEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == other.grid || other.grid->isAncestorOf(focus))
            << "the click did not reach " << other.grid->objectName().toStdString();
        if (other.grid == target) {
            EXPECT_NE(std::make_pair(other.grid->ActiveCol(), other.grid->ActiveRow()), std::make_pair(col, row))
                << "the click stayed in the refused cell";
        }
        return true;
    }
    default:
        PressKey(target, end == End::Enter ? Qt::Key_Return : end == End::Tab ? Qt::Key_Tab : Qt::Key_Down);
        ProcessEvents();
        return true;
    }
}

// What a click onto another cell or box said as it left the entry: the value
// kept, with the range (or the refused key's word), never nothing.
void ExpectLeftSaid(const std::string& said, const Keys& k, const std::string& kept, const std::string& atKey,
                    const std::string& name)
{
    EXPECT_NE(said, kSentinel) << name << ": the click said nothing";
    EXPECT_NE(said.find((kept.empty() ? std::string("空欄") : kept) + " のままです。"), std::string::npos)
        << name << ": the value kept is not said: " << said;
    // The figure as typed, the keys refused on the way included.
    const std::string typed = "「" + k.keys.toStdString() + "」は入力できません。";
    EXPECT_EQ(said.rfind(typed, 0), 0u) << name << ": the figure typed is not named: " << said;
    if (!k.word.empty() && said.find(atKey) == std::string::npos) {
        EXPECT_NE(said.find(k.word), std::string::npos) << name << ": the range is not said: " << said;
    }
}

// The window's frame as the user closes it: the work-area frame the entry
// sits in, or its own window.
QWidget* FrameOf(QWidget* entry)
{
    for (QWidget* w = entry->parentWidget(); w && w != entry->window(); w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) return w;
    return entry->window();
}

// The entry's window closed by the window system's close box (the program's
// main window for a work window), and each way out the test names, with a
// number past the range typed: each is stopped, the entry keeps its value,
// the range is said and the focus is back in the entry. Once per window.
bool exitsTried = false;
const std::vector<NumberEntryExit>* exitsNamed = nullptr;
void ExitsWithPastRange(QWidget* entry, const std::function<void()>& type, const std::function<std::string()> shown,
                        const std::string& range, const std::string& name)
{
    if (exitsTried) return;
    exitsTried = true;
    std::vector<NumberEntryExit> exits = {
        {"its close box", [entry] { EXPECT_FALSE(CloseAsUser(entry->window())) << "the window closed"; }}};
    if (exitsNamed) exits.insert(exits.end(), exitsNamed->begin(), exitsNamed->end());
    QWidget* frame = FrameOf(entry);
    for (const NumberEntryExit& exit : exits) {
        SCOPED_TRACE(exit.name + " on " + name);
        const std::string before = shown();
        type();
        TellInputRefused(kSentinel);
        exit.take();
        ProcessEvents();
        EXPECT_TRUE(frame->isVisible()) << name << ": the window went over a number past the range";
        EXPECT_EQ(shown(), before) << name;
        EXPECT_EQ(LastInputRefusedWord(), range) << name;
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == entry || entry->isAncestorOf(focus)) << name << ": the focus is not back in it";
    }
}

// The range's word beside the entry covers nothing a press may reach in its
// window: no box, button, list, grid (the entry's own grid included) or tab.
void ExpectTipClear(QWidget* entry, const std::string& name)
{
    const QWidget* tip = ShownRefusalTip();
    if (!tip) return;  // no place clear of the window's controls: the status bar keeps the word
    const QRect shown = tip->geometry();
    for (QWidget* w : entry->window()->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        const bool clickable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                               qobject_cast<QTabBar*>(w);
        if (clickable && shown.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) {
            ADD_FAILURE() << name << ": the range's word covers " << w->metaObject()->className() << " "
                          << w->objectName().toStdString();
            return;
        }
    }
}

// What the commit said: a word told at it, the range or the word of a key
// the window's own filter refused as typed (a sum past the field it is kept in).
void ExpectSaid(const std::string& said, const Keys& k, const std::string& atKey, const std::string& name)
{
    EXPECT_NE(said, kSentinel) << name << ": the commit said nothing";
    if (said != kSentinel && said != atKey && !k.word.empty()) {
        EXPECT_EQ(said, k.word) << name << ": the commit did not say the range";
    }
}

// The rule the cell's or box's filter judges by, asked with a key that changes nothing.
std::optional<NumberRule> RuleOf(const std::function<void()>& backspace)
{
    ForgetNumberBoxNote();
    backspace();
    if (const NumberRule* rule = NotedNumberRule()) return *rule;
    return std::nullopt;
}

void SweepCell(vaSpread* g, int col, int row, const NumberRule& rule, const std::string& name, bool whole,
               std::vector<NumberEntryMet>& met)
{
    const std::string before = g->GetText(col, row);
    std::vector<Keys> seqs = SequencesPast(rule);
    if (!whole) seqs.resize(2);  // a later row of a column met whole: digits, and "." after them
    else
        for (Keys& k : SequencesRefusedFirst(rule)) seqs.push_back(std::move(k));
    for (const Keys& k : seqs) {
        for (End end : {End::Enter, End::Tab, End::Arrow, End::Button, End::OtherCell, End::OtherBox}) {
            if (end != End::Enter && !whole) break;
            if (end == End::Tab && k.word.empty()) continue;  // a refused first key: Tab stays as Enter does
            // A click elsewhere: a figure past the range, and a refused key.
            // A click elsewhere: a figure past the range, a point refused amid it, a refused first key.
            if (Leaves(end) && k.what != "digits" && k.what != "\".\"" && k.what != "first letter") continue;
            if (!Reachable(g, end, col, row)) continue;
            SCOPED_TRACE(k.what + " (" + k.keys.toStdString() + ") then " + EndName(end));
            g->setFocus(Qt::TabFocusReason);
            ClickCell(g, col, row);
            if (g->EditMode()) g->SetEditMode(false);
            TellInputRefused(kSentinel);
            Send(g, k);
            const std::string atKey = LastInputRefusedWord();
            TellInputRefused(kSentinel);
            if (!Commit(g, end, col, row)) continue;
            EXPECT_FALSE(g->EditMode()) << name;
            EXPECT_EQ(g->GetText(col, row), before) << name << ": a number nobody meant was entered";
            if (Leaves(end)) {
                ExpectLeftSaid(LastInputRefusedWord(), k, before, atKey, name);
            } else {
                EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(col, row)) << name << ": moved on";
                EXPECT_TRUE(g->hasFocus()) << name << ": the focus went on";
                ExpectSaid(LastInputRefusedWord(), k, atKey, name);
            }
            ExpectTipClear(g, name);
        }
    }
    if (whole)
        ExitsWithPastRange(
            g,
            [&] {
                g->setFocus(Qt::TabFocusReason);
                ClickCell(g, col, row);
                if (g->EditMode()) g->SetEditMode(false);
                TypeInto(g, PastDigits(rule.maximum));
            },
            [&] { return g->GetText(col, row); }, RuleRangeWord(rule), name);
    g->setFocus(Qt::TabFocusReason);
    met.push_back({name, RuleRangeWord(rule)});
}

// True when the cell was a number cell and swept.
bool SweepGridCell(vaSpread* g, const std::string& grid, int col, int row, bool whole, std::vector<NumberEntryMet>& met)
{
    g->setFocus(Qt::TabFocusReason);
    // Brought into view, as the user scrolls to it.
    const QModelIndex index = g->model()->index(row - 1, col - 1);
    g->scrollTo(index);
    if (g->visualRect(index).isEmpty()) return false;
    ClickCell(g, col, row);
    ProcessEvents();
    if (g->ActiveCol() != col || g->ActiveRow() != row) return false;  // a cell the window moves away from
    if (!g->EditMode()) g->SetEditMode(true);
    if (!g->EditMode()) return false;
    const std::optional<NumberRule> rule = RuleOf([g] {
        int key = 8;
        emit g->KeyPress(&key);
    });
    g->SetEditMode(false);
    if (!rule) return false;
    const std::string name = grid + " (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    SCOPED_TRACE(name);
    SweepCell(g, col, row, *rule, name, whole, met);
    return true;
}

void SweepGrid(vaSpread* g, std::vector<NumberEntryMet>& met)
{
    const std::string grid = g->objectName().toStdString();
    const auto enterable = [g](int col, int row) {
        return !g->RowHidden(row) && g->CellTypeAt(col, row) == spread::CellType::Edit && !g->LockedAt(col, row);
    };
    // A grid some windows open for editing only while it has the focus.
    g->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    // The first row of each column; a grid of a few number columns (the
    // coefficients' lists) holds a range in each row, so each row of it.
    std::vector<int> numberCols;
    for (int col = 1; col <= g->MaxCols(); ++col) {
        if (g->ColHidden(col) || g->OperationMode() != spread::OperationModeNormal) continue;
        for (int row = 1; row <= std::min(g->MaxRows(), kRows); ++row) {
            if (!enterable(col, row)) continue;
            if (SweepGridCell(g, grid, col, row, true, met)) numberCols.push_back(col);
            break;
        }
    }
    if (numberCols.empty() || numberCols.size() > 3) return;
    for (int col : numberCols) {
        bool first = true;
        for (int row = 1; row <= std::min(g->MaxRows(), kRows); ++row) {
            if (!enterable(col, row)) continue;
            if (first) {
                first = false;  // met above
                continue;
            }
            SweepGridCell(g, grid, col, row, false, met);
        }
    }
}

void SweepBox(QLineEdit* box, std::vector<NumberEntryMet>& met)
{
    const std::string name = box->objectName().toStdString();
    box->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    if (QApplication::focusWidget() != box) return;
    const std::optional<NumberRule> rule = RuleOf([box] {
        box->deselect();
        box->setCursorPosition(0);
        PressKey(box, Qt::Key_Backspace);
    });
    if (!rule) return;
    SCOPED_TRACE(name);
    std::vector<Keys> seqs = SequencesPast(*rule);
    for (Keys& k : SequencesRefusedFirst(*rule)) seqs.push_back(std::move(k));
    for (const Keys& k : seqs) {
        for (End end : {End::Enter, End::Tab, End::Button, End::OtherCell, End::OtherBox}) {
            if (end == End::Tab && k.word.empty()) continue;  // a refused first key: Tab stays as Enter does
            // A click elsewhere: a figure past the range, a point refused amid it, a refused first key.
            if (Leaves(end) && k.what != "digits" && k.what != "\".\"" && k.what != "first letter") continue;
            if (!Reachable(box, end)) continue;
            SCOPED_TRACE(k.what + " (" + k.keys.toStdString() + ") then " + EndName(end));
            box->setFocus(Qt::TabFocusReason);
            ProcessEvents();
            // What the box shows once left untouched (a window may show its value anew as it is left).
            if (end == End::Button) {
                QWidget* other = ButtonOf(box);
                if (!other) continue;
                other->setFocus(Qt::OtherFocusReason);
                ProcessEvents();
            }
            box->setFocus(Qt::TabFocusReason);
            ProcessEvents();
            const QString before = box->text();
            box->selectAll();
            TellInputRefused(kSentinel);
            Send(box, k);
            const std::string atKey = LastInputRefusedWord();
            TellInputRefused(kSentinel);
            if (!Commit(box, end)) continue;
            EXPECT_EQ(box->text(), before) << name << ": a number nobody meant was entered";
            if (Leaves(end)) {
                ExpectLeftSaid(LastInputRefusedWord(), k, before.toStdString(), atKey, name);
            } else {
                EXPECT_EQ(QApplication::focusWidget(), box) << name << ": the focus went on";
                ExpectSaid(LastInputRefusedWord(), k, atKey, name);
            }
            ExpectTipClear(box, name);
        }
    }
    ExitsWithPastRange(
        box,
        [&] {
            box->setFocus(Qt::TabFocusReason);
            ProcessEvents();
            box->selectAll();
            TypeInto(box, PastDigits(rule->maximum));
        },
        [&] { return box->text().toStdString(); }, RuleRangeWord(*rule), name);
    met.push_back({name, RuleRangeWord(*rule)});
}

}  // namespace

std::vector<NumberEntryMet> TypePastEveryRange(QWidget* window, const std::vector<NumberEntryExit>& exits)
{
    std::vector<NumberEntryMet> met;
    exitsTried = false;
    exitsNamed = &exits;
    // Typed into as the user types: its window the active one.
    ShowWindow(window->window());
    const auto sweep = [&](const std::string& page) {
        const std::size_t from = met.size();
        for (vaSpread* g : window->findChildren<vaSpread*>())
            if (g->isVisibleTo(window) && g->isEnabled()) SweepGrid(g, met);
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (!InGrid(box) && box->isVisibleTo(window) && box->isEnabled() && !box->isReadOnly()) SweepBox(box, met);
        for (std::size_t i = from; i < met.size(); ++i) met[i].name = page + met[i].name;
    };
    // A window of pages shows each page's cells in turn.
    QTabBar* tabs = window->findChild<QTabBar*>();
    if (!tabs || !tabs->isVisibleTo(window)) {
        sweep("");
        return met;
    }
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i)) continue;
        tabs->setCurrentIndex(i);
        ProcessEvents();
        sweep(tabs->tabText(i).toStdString() + ": ");
    }
    tabs->setCurrentIndex(shown);
    ProcessEvents();
    return met;
}

std::string NumberEntryTable(const std::vector<NumberEntryMet>& met)
{
    std::string table;
    for (const NumberEntryMet& m : met) table += m.name + ": " + m.word + "\n";
    return table;
}
