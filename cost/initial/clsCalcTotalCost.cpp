#include "cost/initial/clsCalcTotalCost.h"

#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/StageSteps.h"
#include "core/CalcProgress.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/NumberFields.h"
#include "cost/initial/CostFinance.h"
#include "cost/initial/WholeInputs.h"
#include "platform/MessageService.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using CostResultRecords::InitialKouji;
using CostResultRecords::InitialUchiwake;

constexpr const char* kInitial = "INITIAL.WK";
constexpr const char* kSougouP = "SOUGOUP.WK";

std::string Work(const std::string& name) { return App().WorkDir + name; }

// Writes a figure of the plan's record and gives back what the field then
// holds, so that every later step reads the text just written. The general
// text may lose decimals to fit; a whole part wider than the field fails.
class FigureWriter {
public:
    explicit FigureWriter(int plan) : plan_(plan) {}

    template <std::size_t N>
    double operator()(Field<N>& field, const char* name, double value, std::string_view format = {}) const
    {
        // Named as the annual costs' page heads the figure.
        if (!std::isfinite(value) || !field.FitNumber(value, format))
            throw VrkError("年間経常費の計算結果が記録できる桁を超えています。\nプラン" + std::to_string(plan_) + " の" +
                           name + ": " + (format.empty() ? NumberText(value) : FormatNumber(value, format)) +
                           "\nイニシャルコストと維持管理費の入力を確かめてから、この計算をやり直してください。");
        return field.Value();
    }

private:
    int plan_;
};

template <class Record>
Record RecordAt(const std::string& bytes, int32_t recordNo)
{
    Record r;
    std::memcpy(&r, bytes.data() + std::size_t(recordNo - 1) * sizeof(Record), sizeof(Record));
    return r;
}

}  // namespace

bool clsCalcTotalCost::IsInitialWhole(const std::string& bytes)
{
    namespace C = CostResultRecords;
    constexpr std::size_t length = sizeof(InitialKoujiRecord);
    static_assert(sizeof(InitialUchiwakeRecord) == length);
    const std::size_t last = std::size_t(C::InitialUchiwake(C::KoujiTypes, 2, C::UchiwakeLines - 1));
    // A cut inside a record or records past the last line are no file a run
    // wrote; nor is one ending in a blank record, as a blank record is never
    // written past the end.
    if (bytes.empty() || bytes.size() % length != 0 || bytes.size() / length > last) return false;
    const int32_t records = int32_t(bytes.size() / length);
    if (recordfield::IsBlank(bytes.data() + bytes.size() - length, length)) return false;

    // A record past the end reads blank, as the program reads it.
    auto blank = [&](int32_t n) {
        return n > records || recordfield::IsBlank(bytes.data() + std::size_t(n - 1) * length, length);
    };
    // The amounts of a block's lines; whole is cleared by a line that is not.
    // Lines left blank (the editor's empty rows) count nothing.
    bool whole = true;
    auto blockSum = [&](int type, int system, bool& anyLine) {
        double sum = 0;
        for (int line = 0; line < C::UchiwakeLines; ++line) {
            const int32_t n = C::InitialUchiwake(type, system, line);
            if (blank(n)) continue;
            const auto u = RecordAt<InitialUchiwakeRecord>(bytes, n);
            // The breakdown editor leaves the quantity and the price of a
            // line not yet priced blank; the other figures it always writes.
            if (u.BunruiName.IsBlank() || !AreNumberFields(u.Suuryou, u.Tanka) ||
                !AreFilledNumbers(u.HoonTosouHi, u.TekkyoHi, u.SyuuzenHi, u.KoushinNensuu))
                whole = false;
            anyLine = true;
            sum += u.Tanka.Value() * u.Suuryou.Value();
        }
        return sum;
    };
    auto agrees = [](double a, double b) { return std::fabs(a - b) <= 0.5; };

    bool anyType = false;
    for (int t = 1; t <= C::KoujiTypes; ++t) {
        bool lines[2] = {false, false};
        const double sums[2] = {blockSum(t, 1, lines[0]), blockSum(t, 2, lines[1])};
        if (!whole) return false;
        if (blank(t)) {
            // A type the run left out has no lines either.
            if (lines[0] || lines[1]) return false;
            continue;
        }
        anyType = true;
        const auto k = RecordAt<InitialKoujiRecord>(bytes, t);
        // The sub system's amount stays blank in a plan without one.
        const bool noSub = k.Kingaku[1].IsBlank() && !lines[1];
        if (!AreFilledNumbers(k.Kingaku[0], k.GoukeiKingaku) || (!noSub && !AreFilledNumbers(k.Kingaku[1])))
            return false;
        if (!agrees(k.Kingaku[0].Value(), sums[0]) || !agrees(k.Kingaku[1].Value(), sums[1]) ||
            !agrees(k.Kingaku[0].Value() + k.Kingaku[1].Value(), k.GoukeiKingaku.Value()))
            return false;
    }
    return anyType;
}

clsCalcTotalCost::clsCalcTotalCost(ResultFileOps* ops) : commit_(kProgressTitle, {6, -1}, ops)
{
    bool exists[3];
    for (int p = 1; p <= 3; ++p) exists[p - 1] = ExistsPlan(p);
    commit_.AddPlanResults(kSougouP, exists);
}

int16_t clsCalcTotalCost::GetGaugeCount() const
{
    int16_t count = 1;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) ++count;
    return count;
}

bool clsCalcTotalCost::FixResultFiles(bool ok) { return commit_.FixResultFiles(ok); }

clsCalcTotalCost::Keisuu clsCalcTotalCost::ReadKeisuu(const clsCalcKeisuu& keisuu)
{
    Keisuu k;
    k.KeisanNensuu = CInt(keisuu.GetValue(601));
    k.Kinri = keisuu.GetValue(604);
    k.JinkenhiTanka = CLng(keisuu.GetValue(603));
    k.KoteiShisanZeiritu = keisuu.GetValue(605);
    k.ToshiKeikakuZeiritu = keisuu.GetValue(606);
    k.SyutokuZeiritu = keisuu.GetValue(607);
    k.Hokenryouritu = keisuu.GetValue(608);
    for (int16_t t = 1; t <= CostResultRecords::KoujiTypes; ++t) k.RateFactor[t] = GetRateFactor(keisuu, t);
    return k;
}

clsCalcTotalCost::InitialSums clsCalcTotalCost::SumInitial(const Keisuu& k, int16_t initialFile)
{
    InitialSums s;
    for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t) {
        InitialKoujiRecord kouji;
        GetInitialKoujiRec(initialFile, InitialKouji(t), kouji);
        const double total = kouji.GoukeiKingaku.Value();
        if (total == 0) continue;
        s.Shoki += total;
        for (int system = 1; system <= 2; ++system) {
            if (kouji.Kingaku[system - 1].Value() == 0) continue;
            for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
                InitialUchiwakeRecord u;
                GetInitialUchiwakeRec(initialFile, InitialUchiwake(t, system, line), u);
                const double q = u.Suuryou.Value();
                const double life = u.KoushinNensuu.Value();
                // Generated lump sums (life -1) carry no capital of their own.
                if (q == 0 || life < 0) continue;
                const double p = k.RateFactor[t] * u.Tanka.Value() + u.HoonTosouHi.Value();
                const double a = modCalc::CalcNenkinGaku(k.KeisanNensuu, k.Kinri, p) +
                                 modCalc::CalcKoushinNenkinGaku(k.KeisanNensuu, k.Kinri, 0, CInt(life), u.TekkyoHi.Value() + p);
                s.Shihon += q * a;
                s.Syuuri += q * u.SyuuzenHi.Value();
            }
        }
    }
    return s;
}

void clsCalcTotalCost::CalcSougou(const Keisuu& k, int plan, int16_t initialFile, int16_t sougouFile)
{
    const InitialSums sums = SumInitial(k, initialFile);
    SougouPRecord r;
    GetSougouPRec(sougouFile, 1, r);
    const FigureWriter put(plan);

    const double shihon = put(r.ShihonHi, "資本費", sums.Shihon);
    const double shoki = put(r.ShokiHiyou, "イニシャルコスト", sums.Shoki);

    const double mode = r.JininMode.Value();
    double jinken = r.JinkenHi.Value();
    if (mode == 0 || mode == 1) {
        if (mode == 0) {
            const double s = r.NobeYukaMenseki.Value();
            const double divisor = 0.05 * s + 2500;
            if (divisor == 0) throw VrkError(RuntimeError::DivisionByZero);
            put(r.Jinin, "必要人員", s / divisor, "0");
        }
        jinken = put(r.JinkenHi, "管理人件費", double(k.JinkenhiTanka) * r.Jinin.Value() * 1000);
    }
    const double syuuri = put(r.SyuuriHi, "維持修理費", sums.Syuuri);
    const double iji = put(r.IjiHi, "維持費", jinken + syuuri);
    const double sozei = put(r.SozeiKouka, "税金",
                             (k.ToshiKeikakuZeiritu + k.KoteiShisanZeiritu + k.SyutokuZeiritu) / 100 * (shoki * 0.7), "0");
    const double hoken = put(r.Hokenryou, "保険料", k.Hokenryouritu / 100 * (shoki * 0.8), "0");
    const double sozeiHoken = put(r.SozeiHokenGoukei, "税金･保険料", hoken + sozei);
    const double ijiKanri = put(r.IjiKanriHi, "維持管理費", sozeiHoken + iji);
    put(r.NenkanGoukei, "年間経常費", r.EnergyHi.Value() + shihon + ijiKanri);
    PutSougouPRec(sougouFile, 1, r);
}

bool clsCalcTotalCost::CalcTotalCost(CalcProgress* dialog, int16_t gaugeMax, int16_t& gaugePos)
{
    const bool progress = gaugeMax > 0 && dialog;
    try {
        if (progress) {
            dialog->SetMessageTitle(kProgressTitle);
            dialog->SetMessage("処理中");
            dialog->DrawGauge(gaugeMax, gaugePos);
            if (dialog->StopStatus()) return false;
        }
        const Keisuu k = ReadKeisuu(clsCalcKeisuu());

        bool result = false;
        std::string unreadable;  // plans left as they were, told once at the end
        for (int plan = 1; plan <= 3; ++plan) {
            if (progress && dialog->StopStatus()) return false;
            if (!ExistsPlan(plan)) continue;
            const std::string initialName = GetPlanFileName(kInitial, plan);
            const std::string sougouName = GetPlanFileName(kSougouP, plan);
            if (!fileio::Exists(Work(initialName))) {
                // The view's closing leaves a plan without an estimate alone;
                // the running-cost run cannot do without it.
                if (!progress) continue;
                throw VrkError(MissingResultFileText(Work(initialName), ResultFileStage(kInitial)));
            }
            std::string current = Work(initialName);  // the file a failure names
            // A folder or FIFO in the estimate's place is never opened.
            if (!fileio::IsRegularOrMissing(current)) {
                if (progress) throw VrkError(NotRegularFileText(current));
                unreadable += (unreadable.empty() ? "" : "\r\n\r\n") + NotRegularFileText(current);
                continue;
            }
            try {
                WorkFileHandle initial(current, true);
                // Totals from an estimate that cannot be read whole would
                // replace good figures with zeros: that plan's record stays.
                if (!IsInitialWhole(fileio::ReadAll(current))) {
                    // Of an estimate not done it is stale, not damaged.
                    const int stage = ResultFileStage(kInitial);
                    const std::string text = IsStageStanding(stage)
                                                 ? current + "\r\n\r\n" + kInitialDamagedText
                                                 : NotDoneStageText(stage) + "このプランの年間コストは更新していません。";
                    if (progress) throw VrkError(text);
                    unreadable += (unreadable.empty() ? "" : "\r\n\r\n") + text;
                    continue;
                }
                std::string sougouPath = Work(sougouName);
                if (!progress) {
                    // The view's closing writes only into a plan's totals it
                    // can read whole, and makes none: from blanks it would
                    // write the energy cost and the staff as 0.
                    const std::string damaged = NotWholeInput(WholeInput::SougouP, plan);
                    if (!damaged.empty()) {
                        unreadable += (unreadable.empty() ? "" : "\r\n\r\n") +
                                      NotWholeInputText(WholeInput::SougouP, damaged);
                        continue;
                    }
                    if (!fileio::Exists(sougouPath)) continue;
                }
                if (progress) {
                    sougouPath = ResultCommit::TemporaryPath(sougouName);
                    // The running-cost run starts the temporary; should it not
                    // have, the plan's other figures are carried over.
                    current = sougouPath;
                    if (!fileio::Exists(sougouPath) && fileio::Exists(Work(sougouName)))
                        fileio::ReplaceFile(sougouPath, fileio::ReadAll(Work(sougouName)));
                }
                current = sougouPath;
                WorkFileHandle sougou(sougouPath, false);
                if (progress) dialog->DrawGauge(gaugeMax, gaugePos);
                current.clear();
                CalcSougou(k, plan, initial, sougou);
            } catch (const WorkFileError& e) {
                throw VrkError(std::string(e.what()) + "\n" + (current.empty() ? Work(initialName) : current));
            }
            result = true;
        }
        if (!unreadable.empty()) MsgBox(unreadable, vb::vbExclamation, kTitle);
        return result;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbCritical, kTitle);
        if (dialog) dialog->NoteRefused();
        return false;
    }
}
