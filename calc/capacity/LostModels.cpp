/*
 * Finds the equipment rows of a plan whose stored model the catalogue no longer holds, and words
 * the notice that tells the user how to put them right. FindLostModels judges each stored choice
 * against the recorded models and the catalogue, and turns the lost ones into LostModel entries
 * with place, count, recorded figures and what the position names now. LostModelsText then needs
 * only those entries: it writes a line for each and ends with the steps that fit the mix of rows.
 * The master is read for captions and units only when a model's figure stands out of line.
 */
#include "calc/capacity/LostModels.h"

#include "base/NumberText.h"
#include "calc/capacity/UnitPlace.h"
#include "core/KindCatalogueNames.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

// The figure of the model at a position that stands out of line, with its
// caption and the figures beside it.
std::string OutOfLineText(const CatalogueModel& model, int64_t buzaiIDL, dao::Database& master,
                          std::map<int64_t, KindLabels>& labels)
{
    // A negative index means no figure is out of line; the empty text then keeps the remark and
    // the typing-error advice out of the notice.
    if (model.OutOfLine < 0) return {};
    auto at = labels.find(buzaiIDL);
    if (at == labels.end()) {
        // When the read fails the blank labels are stored all the same, so the kind is not read
        // again for its next row.
        KindLabels read;
        try {
            read = ReadKindNameAndUnits(master, buzaiIDL);
        } catch (const dao::Error&) {
            // Named by its place in the row.
        }
        at = labels.emplace(buzaiIDL, read).first;
    }
    const std::size_t k = std::size_t(model.OutOfLine);
    const std::string& unit = at->second.Units[k];
    std::string caption = at->second.Captions[k];
    // Columns are counted from 1 for the reader: index 2 without a caption becomes "規格の 3 列目".
    if (caption.empty()) caption = "規格の " + std::to_string(k + 1) + " 列目";
    std::string beside;
    // A neighbour of zero or less is left out, so 50 before and 0 after names only the 50.
    for (const double y : {model.Bound.Before, model.Bound.After})
        if (y > 0) beside += (beside.empty() ? "" : "、") + NumberText(y) + unit;
    return "「" + caption + "」の " + ModelTextFigure(model.Kikaku[k], unit) + " が前後の規格 (" + beside +
           ") から大きく外れています";
}

// The capacity window a unit's model and count are entered in.
const char* WindowOf(YouryouKind kind) { return kind == YouryouKind::Netuyou ? "熱源機器容量" : "空調機能力"; }

}  // namespace

std::vector<LostModel> FindLostModels(int plan, const std::vector<StoredChoice>& rows,
                                      const std::vector<ChosenModel>& models, CatalogueKinds& kinds,
                                      dao::Database& master)
{
    std::vector<LostModel> lost;
    // Shared by all rows of the call, so a kind's labels are read at most once.
    std::map<int64_t, KindLabels> labels;
    std::unique_ptr<UnitPlaces> places;
    for (const StoredChoice& c : rows) {
        // Rows without a model or without units have nothing to lose. The negated test also drops
        // a count that is not a number.
        if (c.KikakuNo <= 0 || !(c.Suuryou > 0)) continue;
        const ChoiceCheck check = CheckChoice(c, models, kinds);
        // A model listed elsewhere is brought back by the open's question; one
        // the evidence cannot tell is asked about there too.
        const bool gone = check.State == ChoiceState::PastTheList ||
                          (check.State == ChoiceState::Repointed && check.Found == 0 && check.Record &&
                           (check.Record->Known == Evidence::Whole || check.Record->Known == Evidence::Estimate));
        if (!gone) continue;
        const CatalogueKind& kind = kinds.Of(c.Code);
        // Built at the first lost row and reused, so a plan without lost models never needs it.
        if (!places) places = std::make_unique<UnitPlaces>(plan);
        LostModel m;
        m.Plan = plan;
        m.Kind = c.File;
        m.Line = UnitLine(plan, c.Netugen, kind.Name.empty() ? c.Code : kind.Name,
                          places->Of(c.Netugen, c.FloorID, c.KeitouID, c.ShituNo));
        m.Units = c.Suuryou;
        if (check.Record) {
            m.Known = check.Record->Known;
            m.Mark = check.Record->Mark;
            if (check.Record->HasFigures()) m.Recorded = ChosenModelText(*check.Record);
        }
        // Positions count from 1, so number 3 reads Models[2]. A number past the list names
        // nothing now: Now and OutOfLine stay empty.
        if (c.KikakuNo <= kind.Count()) {
            const CatalogueModel& now = kind.Models[std::size_t(c.KikakuNo - 1)];
            m.Now = ModelTextFigure(now.Kikaku[0], kind.Unit);
            m.OutOfLine = OutOfLineText(now, kind.BuzaiIDL, master, labels);
        }
        lost.push_back(std::move(m));
    }
    return lost;
}

std::string LostModelsText(const std::vector<LostModel>& lost, const std::string& lead)
{
    std::string text = lead;
    bool byLoads = false, outOfLine = false;
    std::array<bool, 2> entered{};
    for (const LostModel& m : lost) {
        // The mark alone decides which remedy a row calls for. The wording below puts an
        // estimate's evidence first, even for a row the user entered.
        const bool users = m.Mark != UserMark::None;
        // What is known of the model: by whom it was chosen, and its figures.
        const std::string whose = m.Recorded.empty()              ? std::string()
                                  : m.Known == Evidence::Estimate ? std::string("前回のイニシャルコストの ")
                                  : users ? std::string("「") + WindowOf(m.Kind) + "」で入力した "
                                          : std::string("機器容量計算で選んだ ");
        const std::string model = m.Recorded.empty() ? "記録された機種" : m.Recorded;
        text += "\r\n" + m.Line + ": " + whose + model + " × " + NumberText(m.Units) + " は、いまのマスターにありません";
        if (!m.Now.empty()) text += " (機種の番号は、いまは " + m.Now + " を指しています)";
        if (!m.OutOfLine.empty()) text += "。" + m.OutOfLine;
        // The flags gather over all rows because each remedy is said once, after the last line.
        byLoads = byLoads || !users;
        if (users) entered[m.Kind == YouryouKind::Netuyou ? 0 : 1] = true;
        outOfLine = outOfLine || !m.OutOfLine.empty();
    }
    // Ends the last row's line; the break that opens each step then leaves a blank line before it.
    text += "\r\n";
    if (outOfLine)
        text += "\r\nマスターの数値の打ち間違いなら、" + MaintenanceMenu() +
                "の「部材」で部材を選び「規格設定...」で直してください。直せば、選んだ機種と台数のまま計算できます。";
    // Joins the next step to the typing-error advice as its alternative; without that advice the
    // step stands alone.
    const std::string otherwise = outOfLine ? "そうでなければ、" : "";
    const std::string byLoadsStep = "「機器容量計算」から計算をやり直してください (負荷から選んだ機器の機種を選び直します)。";
    if (entered[0] || entered[1]) {
        // The capacity run refuses while a model the user entered is lost:
        // the pick comes first, the run after it.
        const std::string windows = entered[0] && entered[1] ? "「熱源機器容量」または「空調機能力」"
                                    : entered[0]               ? "「熱源機器容量」"
                                                               : "「空調機能力」";
        text += "\r\n" + otherwise + windows +
                "で、入力した機器の機種を選び直してください (入力した機種と台数は、機器容量計算では選び直しません)。";
        if (byLoads) text += "\r\nそのあと" + byLoadsStep;
    } else if (byLoads) {
        text += "\r\n" + otherwise + byLoadsStep;
    }
    return text;
}
