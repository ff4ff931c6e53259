// Columns and lists widened to the texts they show, in the fonts in use: a
// grid's list cells whole also in the active cell's editor, a list view's
// columns, a list box's longest entry; nothing ever narrowed.
#include "platform/qt/GridFit.h"

#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The editor the grid opened on its active list cell.
QComboBox* ShownEditor(vaSpread& grid)
{
    for (QComboBox* combo : grid.findChildren<QComboBox*>())
        if (combo->isVisible()) return combo;
    return nullptr;
}

// What the user met: a model "376" under the arrow of the active cell,
// marks beside it, a unit type or a system cut short.
TEST(GridFit, ListCellsShowEveryEntryWholeInTheCellAndInTheActiveCellsEditor)
{
    const std::vector<std::vector<std::string>> lists = {
        {"(なし)", "90.00        90      95", "355.00       355     376"},
        {"", "△", "○", "◎"},
        {"天井カセット形", "天井埋込ダクト形", "壁掛形"},
        {"[ 101] 1階事務室系統 ﾒｲﾝ 空調機", "[ 104] 1階会議室ﾏﾙﾁ ｻﾌﾞ ﾏﾙﾁ室内機"},
    };
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック"}) {
        for (const auto& entries : lists) {
            SCOPED_TRACE(std::string(face) + " " + entries.back());
            vaSpread grid;
            grid.setFont(VrkFont(face, 9));
            grid.SetMaxCols(1);
            grid.SetMaxRows(1);
            grid.SetColWidth(1, 300);  // a design width far too narrow
            grid.SetCellType(1, 1, spread::CellType::ComboBox);
            std::string list;
            for (const std::string& e : entries) list += (list.empty() ? "" : "\t") + e;
            grid.SetCol(1), grid.SetRow(1);
            grid.SetTypeComboBoxList(list);
            gridfit::WidenToText(grid, {1});
            grid.resize(grid.columnWidth(0) + 200, 120);
            ShowWindow(&grid);

            // Drawn: every entry beside the small arrow.
            const QFontMetrics metrics(grid.font());
            for (const std::string& e : entries)
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(e)) + 16 + 2, grid.columnWidth(0)) << e;
            // Active: the editor's own arrow and margins leave every entry whole.
            for (int i = 0; i < int(entries.size()); ++i) {
                grid.SetComboCurSel(1, 1, i);
                ClickCell(&grid, 1, 1);
                QComboBox* editor = ShownEditor(grid);
                ASSERT_NE(editor, nullptr);
                editor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                EXPECT_LE(editor->sizeHint().width(), editor->width()) << entries[std::size_t(i)];
                PressKey(&grid, Qt::Key_Escape);
                PressKey(&grid, Qt::Key_Escape);
            }
            // A second fit never narrows.
            const int width = grid.ColWidth(1);
            grid.SetTypeComboBoxList("1");
            gridfit::WidenToText(grid, {1});
            EXPECT_EQ(grid.ColWidth(1), width);
        }
    }
}

TEST(GridFit, ListViewColumnsAndListBoxesWidenToTheirWidestEntryOnly)
{
    // A file and its copy, told apart by their whole names.
    QTreeWidget files;
    files.setColumnCount(2);
    files.setHeaderLabels({QStringLiteral("ﾌｧｲﾙ名"), QStringLiteral("物件名")});
    for (const char* name : {"sapporo.vrk", "sapporo(2).vrk"}) {
        auto* item = new QTreeWidgetItem(&files);
        item->setText(0, QString::fromUtf8(name));
        item->setText(1, QStringLiteral("札幌"));
    }
    files.header()->setStretchLastSection(false);
    files.setColumnWidth(0, 40);
    files.setColumnWidth(1, 400);
    gridfit::WidenToText(files, {0, 1});
    const QFontMetrics metrics(files.font());
    EXPECT_GE(files.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("sapporo(2).vrk")));
    EXPECT_EQ(files.columnWidth(1), 400) << "never narrowed";

    QComboBox box;
    box.setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    for (const char* e : {"ｍ＝ｓ÷(0.05×ｓ＋2500)", "人員を直接入力"}) box.addItem(QString::fromUtf8(e));
    box.resize(60, 20);
    gridfit::WidenToEntries(box, 100);
    EXPECT_EQ(box.width(), 100) << "not past the room given";
    gridfit::WidenToEntries(box);
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EXPECT_GE(box.width(), box.sizeHint().width());
    EXPECT_GT(box.width(), 100);
    const int wide = box.width();
    box.clear();
    box.addItem(QStringLiteral("1"));
    gridfit::WidenToEntries(box);
    EXPECT_EQ(box.width(), wide) << "never narrowed";
}

}  // namespace
