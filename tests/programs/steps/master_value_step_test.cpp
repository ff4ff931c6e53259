// A catalogue value a run of the office uses, spoilt in the master: the run's
// window refuses it by the model's kind and figures, the column and the
// value, and sends the user to the maintenance program's 「部材」 →
// 「規格設定...」. That step taken as the user takes it (the kind's row, the
// button, the model's row, the column headed as the words say, the value
// typed, the program closed), the window's run and the runs after it give
// the bytes the master whole gave.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/modGlobal.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "platform/MasterValue.h"
#include "platform/ScriptedMessages.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QComboBox>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class MasterValueStepTest : public vrktest::ProjectFixture {
protected:
    // The window's run as the user starts it; the one prompt it showed, if any.
    template <class Window>
    bool RunWindow(std::string& shown)
    {
        ScriptedMessages prompts([](const std::string&) {});
        Window w;
        ShowWindow(&w);
        const bool ok = w.cmdKeisanDo_Click();
        shown = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts()[0].prompt;
        w.close();
        return ok;
    }
    bool RunStage(int stage, std::string& shown)
    {
        switch (stage) {
        case 0: return RunWindow<frmCalcNetuFuka>(shown);
        case 1: return RunWindow<frmCalcKikiYouryou>(shown);
        default: return RunWindow<frmCalcInitialCost>(shown);
        }
    }

    std::string Value(const std::string& sql)
    {
        std::string value;
        sqlite3* db = nullptr;
        sqlite3_open(MasterPath().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    // 「部材」 → the kind's row → 「規格設定...」 → the model's row (its first
    // figure) → the column headed `caption` → `value` typed; the program closed.
    void MendInMaintenance(int32_t kind, const std::string& model, const std::string& caption, const std::string& value)
    {
        WritePrivateProfileString("Main", "MasterDir", App().MasterDir, App().IniFile);
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterBuzai", [](QWidget*) { return new vrkm::frmMasterBuzai; });
        {
            ScriptedPrompts prompts;
            vrkm::frmMain main("");
            main.resize(1200, 800);
            ShowWindow(&main);
            main.FirstActivation();
            main.ShowEditor("mnuMasterBuzai");
            auto* kinds = qobject_cast<vrkm::frmMasterBuzai*>(main.EditorWindow("mnuMasterBuzai")->widget());
            ASSERT_NE(kinds, nullptr);
            int kindRow = 0;
            for (int row = 1; row <= kinds->Session()->KindCount(); ++row)
                if (kinds->Session()->Kind(row).BuzaiIDL == kind) kindRow = row;
            ASSERT_GT(kindRow, 0);
            ClickCell(kinds->Grid(), 1, kindRow);
            ClickButton(kinds, QStringLiteral("規格設定..."));
            vrkm::frmMasterBuzaiKikaku* kikaku = kinds->KikakuEditor();
            ASSERT_NE(kikaku, nullptr);
            vaSpread* g = kikaku->Grid();
            int row = 0, col = 0;
            for (int r = 1; r <= 100 && !row; ++r)
                if (g->GetText(1, r) == model) row = r;
            // The words put the header's lines on one: "電気消費量 (搬送)".
            for (int c = 1; c < 40 && !col; ++c) {
                std::string header = g->GetText(c, 0);
                for (std::size_t at; (at = header.find("\r\n")) != std::string::npos;) header.replace(at, 2, " ");
                if (header.rfind(caption, 0) == 0) col = c;
            }
            ASSERT_GT(row, 0) << model;
            ASSERT_GT(col, 0) << caption;
            TypeIntoCell(g, col, row, QString::fromStdString(value));
            PressKey(g, Qt::Key_Return);
            EXPECT_TRUE(CloseWindow(&main));
        }
        vrkm::ClearMasterEditors();
    }
};

TEST_F(MasterValueStepTest, TheRefusalsStepTakenInTheMaintenanceProgramCuresIt)
{
    UseSampleMaster();
    Build().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    std::string shown;
    for (int stage = 0; stage < 3; ++stage) ASSERT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    const auto whole = vrktest::WorkFolderBytes();
    const std::string master = ReadFile(MasterPath());
    const std::string step = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で部材を選び"
                             "「規格設定...」で直してから、この計算をやり直してください。\nプラン1 ﾒｲﾝ";
    const struct {
        int stage;        // the run that uses the value: 1 the capacity, 2 the estimate
        int32_t kind;     // BuzaiIDL
        int model;        // KikakuID
        const char* field;
        const char* spoilt;
        const char* figure;   // the model's first figure as the grid shows it
        const char* caption;  // the column as the words and the grid head it
        const char* words;    // the model and value as the refusal names them
    } cases[] = {
        // The office's air handlers: a fan's input of 0 is no fan.
        {2, 301, 5, "EnergySyouhiryou13", "0", "75", "電気消費量 (搬送)", "空調機 75kW の「電気消費量 (搬送)」: 0"},
        // The office's chiller, chosen on both ratings: its heating capacity cleared.
        {1, 111, 3, "Kikaku2", "NULL", "118", "加熱能力", "空冷ヒートポンプチラー 118kW の「加熱能力」: 空欄"},
        // Its cooling capacity far beyond any chiller's.
        {1, 111, 3, "Kikaku1", "'1000000000000'", "1000000000000", "冷凍能力",
         "空冷ヒートポンプチラー 1000000000000kW の「冷凍能力」: 1000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        WriteFile(MasterPath(), master);
        const std::string where =
            " FROM BuzaiKikaku WHERE BuzaiIDL = " + std::to_string(c.kind) + " AND KikakuID = " + std::to_string(c.model);
        const std::string was = Value(std::string("SELECT ") + c.field + where);
        ASSERT_FALSE(was.empty());
        Sql(std::string("UPDATE BuzaiKikaku SET ") + c.field + " = " + c.spoilt + where.substr(std::string(" FROM BuzaiKikaku").size()));
        const auto before = vrktest::WorkFolderBytes();
        EXPECT_FALSE(RunStage(c.stage, shown));
        EXPECT_EQ(shown, std::string(kBadMasterValue) + "\n「部材規格」 " + c.words + "\n" + step);
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});

        MendInMaintenance(c.kind, c.figure, c.caption, was);
        EXPECT_EQ(Value(std::string("SELECT ") + c.field + where), was);
        for (int stage = c.stage; stage < 3; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
        EXPECT_EQ(vrktest::ChangedWorkFiles(whole, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
}

}  // namespace
