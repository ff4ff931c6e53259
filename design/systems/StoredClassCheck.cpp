/*
 * Offers to bring the combination classes stored in the plans into line with the catalogue, and
 * applies the change as a whole or not at all. AskStoredClassDifferences finds the differences and
 * asks; on yes, AdoptCatalogueClasses keeps the files' bytes, writes the new classes, lets the
 * grid model load and save each affected plan, and clears one stage flag. If a step fails after
 * the bytes are kept, they are put back and the exception travels on to the caller.
 */
#include "design/systems/StoredClassCheck.h"

#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/systems/SystemSenteiModel.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr const char* kCaption = "熱源システム";

std::vector<int> PlansOf(const std::vector<StoredClassDifference>& differences)
{
    // A plan whose main and sub both differ occurs twice in the differences but must be handled
    // once: plans 2, 1, 2 give 1, 2.
    std::vector<int> plans;
    for (const StoredClassDifference& d : differences)
        if (std::find(plans.begin(), plans.end(), d.Plan) == plans.end()) plans.push_back(d.Plan);
    std::sort(plans.begin(), plans.end());
    return plans;
}

// The bytes of the files a change may touch, put back when it fails half-way.
class FilesKept {
public:
    void Keep(const std::string& name)
    {
        const std::string path = App().WorkDir + name;
        // Left empty for a file that does not exist yet, which tells Restore to remove it if the
        // change created it.
        std::optional<std::string> bytes;
        if (fileio::Exists(path)) bytes = fileio::ReadAll(path);
        files_.push_back({path, std::move(bytes)});
    }
    void Restore() const
    {
        CloseAllWorkFiles();
        for (const auto& [path, bytes] : files_) {
            if (bytes)
                fileio::ReplaceFile(path, *bytes);
            else if (fileio::Exists(path))
                fileio::Remove(path);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> files_;
};

}  // namespace

int StageForClassChange(const std::vector<StoredClassDifference>& differences)
{
    // Either side of a change counts: 1 to 3 and 3 to 6 both give stage 4, while 2 to 3 gives 5.
    // One such difference is enough for all plans.
    for (const StoredClassDifference& d : differences)
        for (int k : {d.Stored, d.Catalogue})
            if (k == 1 || k == 6) return 4;
    return 5;
}

std::string StoredClassQuestion(const std::vector<StoredClassDifference>& differences)
{
    std::string text = "次の熱源システムの組合せ区分が、現在のマスターと異なります。\r\n";
    text += StoredClassLines(differences);
    // The stage named here follows from the classes alone; adopting them may end in an earlier one
    // when a plan's own data has gone stale.
    text += "\r\n\r\n物件の区分のままでは、「" + StageStepName(StageForClassChange(differences)) +
            "」以降の結果 (配管・ドレン・イニシャルコストなど) は以前の区分で計算されます。\r\n"
            "マスターの区分に合わせますか?\r\n\r\n"
            "はい: 区分をマスターに合わせます。空調系統と室の設定は、新しい区分で使えるものをそのまま残し、"
            "やり直しが必要な計算をお知らせします。\r\n"
            "いいえ: 物件は変更しません。計算結果は以前の区分のままです。";
    return text;
}

int AdoptCatalogueClasses(const std::vector<StoredClassDifference>& differences)
{
    const std::vector<int> plans = PlansOf(differences);
    FilesKept kept;
    kept.Keep(kHeaderWorkFile);
    kept.Keep("HEIMENZ1.WK$");
    for (int p : plans)
        for (const char* name : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ3.WK", "HEIMENZ4.WK", "SYUKIKI.WK"})
            kept.Keep(GetPlanFileName(name, p));
    try {
        for (int p : plans) {
            // The handle lives only for this pass of the loop, so it is gone before the model
            // loads the same files.
            WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), false, NetugenSystemRecord::Length);
            for (const StoredClassDifference& d : differences) {
                if (d.Plan != p) continue;
                NetugenSystemRecord r;
                // The record is read first so that only its class changes and its other fields are
                // written back as they were.
                GetNetugenSystemRec(f, d.System, r);
                r.NetugenSystemKubunID.SetInt(d.Catalogue);
                PutNetugenSystemRec(f, d.System, r);
            }
        }
        // Loaded under the new class, the window's rules decide what stays.
        // (On the heap: clang 14 fails on this model as a local.)
        const auto model = std::make_unique<SystemSenteiModel>();
        model->LoadPlans();
        // The stage can only move earlier: starting at 5, plans answering 3 and -1 give 3, since a
        // negative answer means nothing to lower.
        int stage = StageForClassChange(differences);
        for (int p : plans) {
            const int s = model->StaleStageOf(p);
            if (s >= 0 && s < stage) stage = s;
        }
        for (int p : plans) model->SavePlan(p);
        // Done last, so the flag is cleared only once every plan has been saved.
        UpdateHeader([stage](BukkenHeaderRecord& h) { h.StageFlag(stage).SetText("0"); });
        return stage;
    } catch (...) {
        kept.Restore();
        throw;
    }
}

bool AskStoredClassDifferences()
{
    try {
        const std::vector<StoredClassDifference> differences = FindStoredClassDifferences();
        if (differences.empty()) return false;
        // No is the default button, so a hasty Enter leaves the project as it is.
        if (MsgBox(StoredClassQuestion(differences), vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                   kCaption) != vb::vbYes)
            return false;
        int stage = -1;
        {
            // The inner block ends the busy cursor before the closing message waits for the user.
            BusyCursor busy;
            stage = AdoptCatalogueClasses(differences);
        }
        MsgBox("組合せ区分をマスターに合わせました。\r\n「" + StageStepName(stage) + "」から計算をやり直してください。",
               vb::vbInformation, kCaption);
        return true;
    } catch (const VrkError& e) {
        // The message can say the project is unchanged because the search comes before the first
        // write, and AdoptCatalogueClasses restores the files before passing an error on.
        // Exceptions other than VrkError are not caught here.
        MsgBox(std::string(e.what()) + "\r\n物件は変更していません。", vb::vbCritical, kCaption);
        return false;
    }
}
