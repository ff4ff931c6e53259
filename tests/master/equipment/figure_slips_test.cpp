// A keeper's slips typed into 部材規格 over the sample master's whole
// catalogue: every column (the specification texts, the prices, the area,
// the output and the inputs), the first, a middle and the last model of each
// kind whose column carries figures, and the one model of a column only one
// model fills; a digit added, two or three, or one dropped. Each is asked at
// its commit. No change the catalogue itself makes from one model to the
// next (a model's figure typed over with its neighbour's), nor a figure typed
// again as it stands, is asked.
#include "master/equipment/BuzaiKikakuModel.h"
#include "base/NumberText.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace vrkm;

namespace {

namespace fs = std::filesystem;

struct Kind {
    int32_t id = 0;
    int secchiIchi = 0;
};

class FigureSlips : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path sample = fs::path(VRK_BINARY_DIR) / "bin" / "Vrk33.mdb";
        ASSERT_TRUE(fs::exists(sample)) << sample;
        char pattern[] = "/tmp/vrk-figure-slips-XXXXXX";
        folder_ = mkdtemp(pattern);
        path_ = (folder_ / "Vrk33.mdb").string();
        fs::copy_file(sample, path_);
        for (const std::string& row : SqlRows(path_, "SELECT BuzaiIDL, SecchiIchi FROM Buzai WHERE BuzaiIDL IN "
                                                     "(SELECT DISTINCT BuzaiIDL FROM BuzaiKikaku) ORDER BY BuzaiIDL")) {
            const std::size_t bar = row.find('|');
            kinds_.push_back({std::stoi(row.substr(0, bar)),
                              row.substr(bar + 1) == "NULL" ? 0 : std::stoi(row.substr(bar + 1))});
        }
        ASSERT_GE(kinds_.size(), 60u);
    }
    void TearDown() override { fs::remove_all(folder_); }

    BuzaiKikakuModel Loaded(const Kind& kind)
    {
        BuzaiKikakuModel model;
        dao::Database db(path_, true, true);
        model.Load(db, kind.id, kind.secchiIchi);
        return model;
    }
    // The figure a cell shows, 0 where none.
    static double Figure(const BuzaiKikakuModel& model, int row, int col)
    {
        std::string text = model.Text(row, col);
        std::erase(text, ',');
        double x = 0;
        return IsWholeNumber(text, x) && x > 0 ? x : 0;
    }
    // A figure as a keeper types it into the column: whole yen for a price,
    // two decimals at most for a rate; empty where the cell cannot take it.
    static std::string Typed(int col, double x)
    {
        if (BuzaiKikakuModel::IsPrice(col)) {
            const double yen = std::floor(x + 0.5);
            return yen >= 1 && yen <= BuzaiKikakuModel::kMaxPrice ? NumberText(yen) : std::string();
        }
        if (BuzaiKikakuModel::IsRate(col)) {
            const double rate = std::floor(x * 100 + 0.5) / 100;
            return rate > 0 && rate <= BuzaiKikakuModel::kMaxRate ? NumberText(rate) : std::string();
        }
        return NumberText(x);
    }

    fs::path folder_;
    std::string path_;
    std::vector<Kind> kinds_;
};

TEST_F(FigureSlips, EverySlipIsAskedWhereItIsTypedAndNoStepOfTheCatalogue)
{
    int asked = 0, untypeable = 0, steps = 0, only = 0;
    std::vector<std::string> missed, falseAlarms;
    for (const Kind& kind : kinds_) {
        const BuzaiKikakuModel model = Loaded(kind);
        for (int col = 1; col <= BuzaiKikakuModel::kCols; ++col) {
            if (model.Locked(col)) continue;
            std::vector<int> rows;  // the rows whose cell carries a figure
            for (int row = 1; row <= BuzaiKikakuModel::kRows && model.Tag(row) != 0; ++row)
                if (Figure(model, row, col) > 0) rows.push_back(row);
            if (rows.empty()) continue;
            // Each figure typed again, and over with its neighbours': asked nothing.
            for (std::size_t i = 0; i < rows.size(); ++i)
                for (std::size_t j : {i, i - 1, i + 1}) {
                    if (j >= rows.size()) continue;
                    const std::string text = model.Text(rows[j], col);
                    ++steps;
                    if (!model.OutOfLineQuestion(rows[i], col, text).empty())
                        falseAlarms.push_back(std::to_string(kind.id) + " row " + std::to_string(rows[i]) + " col " +
                                              std::to_string(col) + " typed " + text);
                }
            // The first, a middle and the last, or the only one.
            std::vector<int> at{rows.front()};
            if (rows.size() > 2) at.push_back(rows[rows.size() / 2]);
            if (rows.size() > 1) at.push_back(rows.back());
            only += rows.size() == 1;
            for (const int row : at)
                for (const double factor : {10.0, 100.0, 1000.0, 0.1}) {
                    const double held = Figure(model, row, col);
                    const std::string text = Typed(col, held * factor);
                    const double typed = text.empty() ? 0 : std::stod(text);
                    // A figure the cell cannot hold, or a tenth rounded away to less than a slip, is no typing.
                    if (text.empty() || (factor < 1 && typed > held / 10 * (1 + 1e-9))) {
                        ++untypeable;
                        continue;
                    }
                    const std::string question = model.OutOfLineQuestion(row, col, text);
                    if (question.empty()) {
                        missed.push_back(std::to_string(kind.id) + " row " + std::to_string(row) + " col " +
                                         std::to_string(col) + " " + model.Text(row, col) + " typed " + text);
                        continue;
                    }
                    ++asked;
                    // Both figures as the cell shows them.
                    EXPECT_NE(question.find(" は、入力前の "), std::string::npos) << question;
                }
        }
    }
    EXPECT_EQ(missed, std::vector<std::string>{});
    EXPECT_EQ(falseAlarms, std::vector<std::string>{});
    EXPECT_GT(asked, 1000);
    EXPECT_GT(only, 0) << "a column only one model fills";
    std::cout << asked << " slips asked (" << untypeable << " the cells cannot take), " << steps
              << " catalogue figures typed over their own and their neighbours' without a question, " << only
              << " columns one model fills\n";
}

// The one-model column users met: 機器基礎's 据付面積 1 typed 100, its
// price a digit short. Nothing beside them to judge by: the change itself is asked.
TEST_F(FigureSlips, AColumnOneModelFillsIsAskedByTheChange)
{
    const BuzaiKikakuModel model = Loaded({511, 0});
    ASSERT_EQ(model.Text(1, 1), "1");
    const std::string area = model.OutOfLineQuestion(1, 1, "100");
    EXPECT_EQ(area.rfind("据付面積の 100m2 は、入力前の 1m2 の 10 倍以上です。", 0), 0u) << area;
    EXPECT_NE(area.find("入力前の値で計算したプロジェクトは、開いたときにこの変更と計算のやり直しを示します。"),
              std::string::npos)
        << area;
    const std::string price = model.OutOfLineQuestion(1, BuzaiKikakuModel::ColTanka1, "2500");
    EXPECT_EQ(price.rfind("複合単価の 2,500円 は、入力前の 25,000円 の 10 分の 1 以下です。", 0), 0u) << price;
    EXPECT_EQ(model.OutOfLineQuestion(1, BuzaiKikakuModel::ColTanka1, "27000"), "") << "a price revised";
}

}  // namespace
