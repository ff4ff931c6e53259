#include "calc/capacity/KikakuSelection.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/LoadRecords.h"
#include "platform/dao_reads.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <algorithm>
#include <cmath>

namespace {

using modCalcFuka::Fail;

void CheckColumn(int column)
{
    if (column < 1 || column > 5) throw VrkError(RuntimeError::OutOfRange);
}

// The input fields' electricity (0..2), gas (3, 4) and oil (5, 6).
int EnergyOf(int field) { return field < 3 ? 1 : field < 5 ? 2 : 3; }

}  // namespace

bool modCalc::EnergyRunsOn(int mainEnergy, int field)
{
    if (field < 0 || field > 6) throw VrkError(RuntimeError::OutOfRange);
    if (mainEnergy < 0) return true;
    if (mainEnergy == 0) return false;
    const int energy = EnergyOf(field);
    return energy == 1 || energy == mainEnergy;
}

namespace {

constexpr const char* kKikakuFields[5] = {"Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Kikaku5"};

}  // namespace

bool BuzaiKikakuRow::Readable(int column, double& x) const
{
    CheckColumn(column);
    const std::size_t k = std::size_t(column - 1);
    x = 0;
    return !KikakuNull[k] && IsWholeNumber(Kikaku[k], x) && x >= 0 && !Bounds[k].OutOf(x);
}

bool BuzaiKikakuRow::Countable(int column, double& x) const { return Readable(column, x) && x > 0; }

bool BuzaiKikakuRow::OutOfLine(int column) const
{
    CheckColumn(column);
    const std::size_t k = std::size_t(column - 1);
    double x = 0;
    return !KikakuNull[k] && IsWholeNumber(Kikaku[k], x) && Bounds[k].OutOf(x);
}

std::string modCalc::FarBeyondLead()
{
    return "マスターの規格の数値が、同じ部材で前後に並ぶ規格から大きく外れています (前後の規格の大きいほうの " +
           NumberText(kFarBeyondItsKind) + " 倍以上か、小さいほうの " + NumberText(kFarBeyondItsKind) +
           " 分の 1 以下です)。";
}

namespace {

// A model's figure of `field` with its unit, as 部材規格 shows it.
std::string FigureWithUnit(const std::string& field, double x, const std::string& text, const KindLabels& kind)
{
    if (const ModelFigureColumn* c = ModelFigureColumnOf(field)) return ModelFigureText(x, *c);
    const int k = field.size() == 7 && field.rfind("Kikaku", 0) == 0 ? field[6] - '1' : -1;
    return ModelTextFigure(text.empty() ? NumberText(x) : text, k >= 0 && k < 5 ? kind.Units[std::size_t(k)] : "");
}

}  // namespace

void modCalc::FailOutOfLine(const std::string& where, const std::string& field, double x, const FigureBound& bound,
                            const KindLabels& kind, const std::string& text)
{
    const std::string details = where + " " + field + " 値 \"" + (text.empty() ? NumberText(x) : text) + "\"";
    ValueWords words = MasterValueWords(details);
    words.lead = FarBeyondLead();
    const int k = field.size() == 7 && field.rfind("Kikaku", 0) == 0 ? field[6] - '1' : -1;
    if (k >= 0 && k < 5 && !kind.Captions[std::size_t(k)].empty() && !words.caption.empty())
        words.caption = kind.Captions[std::size_t(k)];
    std::string beside;
    for (const double y : {bound.Before, bound.After})
        if (y > 0) beside += (beside.empty() ? "" : "、") + FigureWithUnit(field, y, {}, kind);
    words.shown = FigureWithUnit(field, x, text, kind) + (beside.empty() ? "" : " (前後の規格: " + beside + ")");
    throw MasterValueError(words, details);
}

void modCalc::KindCatalogue::RequireInLine(int model, const std::string& field, double x, const std::string& where) const
{
    if (model < 1) return;
    const std::size_t m = std::size_t(model - 1);
    const FigureBound* bound = nullptr;
    if (field.size() == 7 && field.rfind("Kikaku", 0) == 0) {
        const int k = field[6] - '1';
        if (k >= 0 && k < 5 && m < Bounds.size()) bound = &Bounds[m][std::size_t(k)];
    } else if (const ModelFigureColumn* c = ModelFigureColumnOf(field); c && m < FigureBounds.size()) {
        bound = &FigureBounds[m][std::size_t(c - kModelFigureColumns)];
    }
    if (bound && bound->OutOf(x)) FailOutOfLine(where, field, x, *bound, Labels);
}

void modCalc::FailKikaku(const std::string& where, int column, const std::string& found, const std::string& caption,
                         const std::string& lead)
{
    const std::string details = where + " Kikaku" + std::to_string(column) + " 値 " + found;
    ValueWords words = MasterValueWords(details);
    words.lead = lead;
    if (!caption.empty() && !words.caption.empty()) words.caption = caption;
    throw MasterValueError(words, details);
}

void BuzaiKikakuRow::ConfirmOnce(const dao::RowMark& mark, const char* field, int bit) const
{
    if (Confirmed & (1u << bit)) return;
    if (dao::Confirm(mark, field)) Confirmed = uint16_t(Confirmed | (1u << bit));
}

void BuzaiKikakuRow::NoteUse(int column) const
{
    // Only the figures a result takes count as read: those a walk compared
    // to choose among the kind's models decide which model it took, and
    // that model is kept by its figures.
    ConfirmOnce(Mark, kKikakuFields[std::size_t(column - 1)], column - 1);
    if (MasterUseHeard()) NoteMasterUse(Where + " Kikaku" + std::to_string(column));
}

void BuzaiKikakuRow::NoteTaken(int column) const
{
    NoteUse(column);
    ConfirmOnce(Mark, "KikakuID", kKikakuIdBit);
}

void BuzaiKikakuRow::NoteListEnd() const { dao::ConfirmListEnd(Mark); }

void BuzaiKikakuRow::FailColumn(int column) const
{
    const std::size_t k = std::size_t(column - 1);
    // A figure typed out of line with the kind is said to be so, with the
    // figures beside it, never called blank.
    double x = 0;
    if (OutOfLine(column) && IsWholeNumber(Kikaku[k], x)) {
        KindLabels kind;
        kind.Captions = Captions;
        kind.Units = Units;
        modCalc::FailOutOfLine(Where, "Kikaku" + std::to_string(column), x, Bounds[k], kind, Trim(Kikaku[k]));
    }
    modCalc::FailKikaku(Where, column, KikakuNull[k] ? MasterValueText(dao::Value()) : "\"" + Kikaku[k] + "\"",
                        Captions[k]);
}

double BuzaiKikakuRow::Value(int column) const
{
    double x = 0;
    NoteUse(column);
    if (Readable(column, x)) return x;
    FailColumn(column);
}

double BuzaiKikakuRow::Capacity(int column) const
{
    double x = 0;
    NoteUse(column);
    if (Countable(column, x)) return x;
    FailColumn(column);
}

double BuzaiKikakuRow::Input(int field, bool mayBeNone) const
{
    if (field < 0 || field > 6) throw VrkError(RuntimeError::OutOfRange);
    // Which inputs are due follows from the kind's main energy.
    if (KindRead) ConfirmOnce(KindEnergy, "MainEnergyID", kKindEnergyBit);
    // An input the kind runs on none of is no figure the run takes.
    if (KindRead && !InputUsed[std::size_t(field)]) return 0;
    ConfirmOnce(Mark, kInputFields[field], kInputBit + field);
    if (MasterUseHeard()) NoteMasterUse(Where + " " + kInputFields[field]);
    for (const auto& [name, found] : Unusable)
        if (name == kInputFields[field]) FailMasterValue(Where + " " + name, found);
    // A figure out of line with the kind's other models is no input to charge.
    if (const FigureBound& bound = InputBounds[std::size_t(field)]; bound.OutOf(Figure(field))) {
        KindLabels kind;
        kind.Captions = Captions;
        kind.Units = Units;
        modCalc::FailOutOfLine(Where, kInputFields[field], Figure(field), bound, kind);
    }
    // Where the kind runs on that energy, a model without the figure runs on
    // none: no gas or oil in that mode, no electricity at all (one of its
    // electricity inputs may stand for the others).
    if (KindRead && !mayBeNone && !(Figure(field) > 0)) {
        bool none = true;
        if (field < 3)
            for (int e = 0; e < 3; ++e) none = none && !(InputUsed[std::size_t(e)] && Figure(e) > 0);
        if (none) FailMasterValue(Where + " " + kInputFields[field], InputFound[std::size_t(field)]);
    }
    return Figure(field);
}

void BuzaiKikakuRow::SetFigure(int field, double x)
{
    if (field == 2)
        EnergySyouhiryou13 = x;
    else
        EnergySyouhiryou[std::size_t(field < 2 ? 0 : (field - 1) / 2)][std::size_t(field < 2 ? field : (field - 1) % 2)] = x;
}

double BuzaiKikakuRow::Figure(int field) const
{
    if (field < 0 || field > 6) throw VrkError(RuntimeError::OutOfRange);
    ConfirmOnce(Mark, kInputFields[field], kInputBit + field);
    if (field == 2) return EnergySyouhiryou13;
    return EnergySyouhiryou[std::size_t(field < 2 ? 0 : (field - 1) / 2)][std::size_t(field < 2 ? field : (field - 1) % 2)];
}

bool BuzaiKikakuRow::Rated(int column) const
{
    CheckColumn(column);
    return Kikaku[std::size_t(column - 1)].find_first_not_of(" \t") != std::string::npos;
}

namespace modCalc {

KindLabels ReadKindLabels(dao::Database& db, int64_t buzaiIDL)
{
    // What the windows call the kind: for words, and for the models' names.
    const dao::ProvisionalReads naming(dao::ProvisionalReads::Walk::Never);
    KindLabels kind;
    const std::string where = MasterRow("Buzai", "BuzaiIDL " + std::to_string(buzaiIDL));
    try {
        kind = ReadKindNameAndUnits(db, buzaiIDL);
        dao::Recordset buzai = db.OpenTable("Buzai");
        buzai.SetIndex("MainKey");
        buzai.Seek("=", {dao::Value(buzaiIDL)});
        if (!buzai.NoMatch()) {
            kind.MainEnergy = MainEnergyOf(buzai);
            kind.MainEnergyRow = buzai.Mark();
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
    return kind;
}

KindCatalogue ReadKindCatalogue(dao::Database& db, int64_t buzaiIDL)
{
    // Names and bounds the kind's models: nothing a result is computed on.
    const dao::ProvisionalReads naming(dao::ProvisionalReads::Walk::Never);
    KindCatalogue kind;
    kind.Labels = ReadKindLabels(db, buzaiIDL);
    std::vector<std::array<std::string, 5>> texts;
    try {
        ReadModels(db, buzaiIDL, texts, &kind.Figures);
    } catch (const dao::Error& e) {
        Fail(e.what(), MasterRow("BuzaiKikaku", "BuzaiIDL " + std::to_string(buzaiIDL)));
    }
    kind.Names = ModelNames(kind.Labels, texts);
    kind.Bounds = FigureBounds(texts);
    kind.FigureBounds.resize(texts.size());
    std::vector<double> column(texts.size());
    for (int c = 0; c < kModelFigureCount; ++c) {
        for (std::size_t i = 0; i < texts.size(); ++i) column[i] = kind.Figures[i][std::size_t(c)];
        const std::vector<FigureBound> bounds = ColumnBounds(column);
        for (std::size_t i = 0; i < texts.size(); ++i) kind.FigureBounds[i][std::size_t(c)] = bounds[i];
    }
    return kind;
}

bool MayRunWithout(const std::string& bunruiCode) { return bunruiCode.compare(0, 4, "0301") == 0; }

void FailWithCaptions(const MasterValueError& e, const std::array<std::string, 5>& captions)
{
    const std::string& details = e.Details();
    const std::size_t value = details.rfind(" 値 ");
    const std::size_t at = value == std::string::npos ? value : details.rfind(" Kikaku", value);
    if (at != std::string::npos && at + 8 == value) {
        const int column = details[at + 7] - '0';
        if (column >= 1 && column <= 5 && !captions[std::size_t(column - 1)].empty()) {
            ValueWords words = e.Words();
            if (!words.caption.empty()) words.caption = captions[std::size_t(column - 1)];
            throw MasterValueError(words, details);
        }
    }
    throw e;
}

bool ChargedByTransport(const std::string& bunruiCode, bool airSideUnit)
{
    const std::string family = bunruiCode.substr(0, std::min<std::size_t>(4, bunruiCode.size()));
    for (const char* f : {"0201", "0301", "0302", "0304"})
        if (family == f) return true;
    for (const char* c : {"010100", "010200", "010300", "010303", "010304", "010305", "010400"})
        if (bunruiCode == c) return true;
    return airSideUnit;
}

std::array<bool, 7> ChargedInputs(const std::string& bunruiCode, bool airSideUnit, int mainEnergy,
                                  const std::vector<int>& sourceModes)
{
    std::array<bool, 7> charged{};
    if (ChargedByTransport(bunruiCode, airSideUnit)) charged[2] = true;
    if (mainEnergy >= 1 && mainEnergy <= 3)
        for (int m : sourceModes)
            if (m == 0 || m == 1) charged[std::size_t(mainEnergy == 1 ? m : 2 * mainEnergy - 1 + m)] = true;
    return charged;
}

bool ReadBuzaiKikaku(dao::Recordset& kikaku, int32_t buzaiIDL, BuzaiKikakuTable& table, const std::string& what,
                     const KindLabels& kind)
{
    table.Rows.clear();
    const std::string where = (what.empty() ? "" : what + ", ") + "BuzaiIDL " + std::to_string(buzaiIDL);
    try {
        kikaku.SetIndex("MainKey");
        // Every figure of every model is read here, into slots by their
        // place; a run takes a few, each kept by its figures, so the walk
        // that fills the slots counts for nothing.
        const dao::ProvisionalReads whole(dao::ProvisionalReads::Walk::Never);
        kikaku.Seek("<", {dao::Value(int64_t(buzaiIDL) + 1)});
        int n = 0;
        if (!kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL)
            n = int(kikaku.Get("KikakuID").ToLong());
        if (n <= 0) return false;
        table.Rows.resize(std::size_t(n));
        std::vector<std::array<bool, 7>> blanks(static_cast<std::size_t>(n));
        kikaku.Seek("=", {dao::Value(int64_t(buzaiIDL)), dao::Value(1)});
        for (int i = 0; i < n; ++i) {
            // The models are read one after another: each must carry its own number.
            if (kikaku.NoMatch() || kikaku.Eof() || kikaku.Get("BuzaiIDL").ToLong() != buzaiIDL ||
                kikaku.Get("KikakuID").ToLong() != i + 1)
                throw VrkError("マスターの「部材規格」 " + (kind.Name.empty() ? "" : kind.Name + " ") +
                               "の機種が 1 番目から順に並んでいません。\nマスターメンテナンス (VrkM) の「ファイル」"
                               "メニューの「データ取込...」で、正しいマスターから「部材」を取り込んでから、"
                               "この計算をやり直してください。");
            BuzaiKikakuRow& r = table.Rows[std::size_t(i)];
            r.KindRead = true;
            r.Mark = kikaku.Mark();
            r.KindEnergy = kind.MainEnergyRow;
            r.Confirmed = 0;  // marked anew: nothing of it counts as read yet
            for (int k = 0; k < 5; ++k) {
                const dao::Value v = kikaku.Get("Kikaku" + std::to_string(k + 1));
                r.Kikaku[std::size_t(k)] = v.ToString();
                r.KikakuNull[std::size_t(k)] = v.IsNull();
            }
            // Read as stored: a model nobody chose never stops a run. What is
            // blank where due or unusable is kept, for a run that asks for it.
            auto figure = [&](const char* field, bool blankDue, double limit, double& x) {
                const dao::Value v = kikaku.Get(field);
                x = 0;
                const bool blank = v.IsNull() || (!v.IsNumber() && v.ToString().find_first_not_of(" \t") == std::string::npos);
                const bool read = blank ? !blankDue
                                        : (v.IsNumber() ? (x = v.ToDouble(), std::isfinite(x)) : IsWholeNumber(v.ToString(), x)) &&
                                              x >= 0 && x <= limit;
                if (read) return;
                x = 0;
                r.Unusable.emplace_back(field, MasterValueText(v));
            };
            double x = 0;
            figure("Tanka1", true, kLargestPrice, x);
            r.Tanka1 = int32_t(std::lround(x));
            figure("Tanka2", false, kLargestPrice, x);
            r.Tanka2 = int32_t(std::lround(x));
            figure("TeikakuSyuturyoku", true, kLargestRate, r.TeikakuSyuturyoku);
            for (int f = 0; f < 7; ++f) {
                const dao::Value v = kikaku.Get(kInputFields[f]);
                figure(kInputFields[f], false, kLargestRate, x);
                r.SetFigure(f, x);
                r.InputFound[std::size_t(f)] = MasterValueText(v);
                if (v.IsNull() || (!v.IsNumber() && v.ToString().find_first_not_of(" \t") == std::string::npos))
                    blanks[std::size_t(i)][std::size_t(f)] = true;
            }
            kikaku.MoveNext();
        }
        // A blank input is due where the kind uses that energy.
        const std::array<bool, 7> used = KindInputs(table.Rows, kind.MainEnergy);
        std::vector<std::array<std::string, 5>> texts;
        for (const BuzaiKikakuRow& r : table.Rows) texts.push_back(r.Kikaku);
        const std::vector<std::string> names = ModelNames(kind, texts);
        const std::vector<std::array<FigureBound, 5>> bounds = FigureBounds(texts);
        std::array<std::vector<FigureBound>, 7> inputBounds;
        for (int f = 0; f < 7; ++f) {
            std::vector<double> figures;
            // As read: bounding a figure is no use of it.
            for (const BuzaiKikakuRow& r : table.Rows)
                figures.push_back(f == 2 ? r.EnergySyouhiryou13
                                         : r.EnergySyouhiryou[std::size_t(f < 2 ? 0 : (f - 1) / 2)]
                                                             [std::size_t(f < 2 ? f : (f - 1) % 2)]);
            inputBounds[std::size_t(f)] = ColumnBounds(figures);
        }
        for (int i = 0; i < n; ++i) {
            BuzaiKikakuRow& r = table.Rows[std::size_t(i)];
            r.InputUsed = used;
            r.Bounds = bounds[std::size_t(i)];
            for (int f = 0; f < 7; ++f) r.InputBounds[std::size_t(f)] = inputBounds[std::size_t(f)][std::size_t(i)];
            r.Captions = kind.Captions;
            r.Units = kind.Units;
            r.Where = MasterRow("BuzaiKikaku", where + ", KikakuID " + std::to_string(i + 1), names[std::size_t(i)]);
            for (int f = 0; f < 7; ++f)
                if (blanks[std::size_t(i)][std::size_t(f)] && used[std::size_t(f)])
                    r.Unusable.emplace_back(kInputFields[f], "Null");
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), MasterRow("BuzaiKikaku", where));
    }
    return true;
}

std::array<bool, 7> KindInputs(const std::vector<BuzaiKikakuRow>& rows, int mainEnergy)
{
    std::array<bool, 7> used{};
    for (const BuzaiKikakuRow& r : rows)
        for (int f = 0; f < 7; ++f)
            if (EnergyRunsOn(mainEnergy, f) && r.Figure(f) > 0) used[std::size_t(f)] = true;
    return used;
}

bool RunsOnEnergy(const dao::Recordset& kikaku, int mainEnergy)
{
    for (int f = 0; f < 7; ++f) {
        if (!EnergyRunsOn(mainEnergy, f)) continue;
        const dao::Value v = kikaku.Get(kInputFields[f]);
        double x = 0;
        if (v.IsNumber() ? (x = v.ToDouble()) > 0 : (!v.IsNull() && IsWholeNumber(v.ToString(), x) && x > 0))
            return true;
    }
    return false;
}

int MainEnergyOf(const dao::Recordset& buzai)
{
    const dao::Value e = buzai.Get("MainEnergyID");
    double x = 0;
    const bool read = e.IsNumber() ? (x = e.ToDouble(), true) : (!e.IsNull() && IsWholeNumber(e.ToString(), x));
    return read && x >= 0 && x <= 3 && x == std::trunc(x) ? int(x) : -1;
}

std::array<bool, 7> KindInputs(dao::Recordset& kikaku, int64_t buzaiIDL, int mainEnergy)
{
    std::array<bool, 7> used{};
    kikaku.SetIndex("MainKey");
    kikaku.Seek("=", {dao::Value(buzaiIDL)});
    for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL; kikaku.MoveNext())
        for (int f = 0; f < 7; ++f) {
            if (!EnergyRunsOn(mainEnergy, f)) continue;
            const dao::Value v = kikaku.Get(kInputFields[f]);
            double x = 0;
            if (v.IsNumber() ? (x = v.ToDouble()) > 0 : (!v.IsNull() && IsWholeNumber(v.ToString(), x) && x > 0))
                used[std::size_t(f)] = true;
        }
    return used;
}

namespace {

// Heating's own part-load curve: none where the master has no such columns
// (a master of an earlier release) or leaves all three Null; a curve
// entered in part is refused by name like any other blank.
std::optional<std::array<double, 3>> ReadDanbouBubunFuka(const dao::Recordset& rs, const std::string& where)
{
    constexpr const char* kField = "DanbouBubunFukaTokusei";
    bool held = false;
    for (int i = 0; i < rs.FieldCount() && !held; ++i) held = rs.Field(i).Name == std::string(kField) + "1";
    if (!held) return std::nullopt;
    bool allNull = true;
    for (int k = 1; k <= 3; ++k) allNull = allNull && rs.Get(kField + std::to_string(k)).IsNull();
    if (allNull) return std::nullopt;
    std::array<double, 3> c{};
    for (int k = 0; k < 3; ++k) c[std::size_t(k)] = MasterSignedNumber(rs, kField + std::to_string(k + 1), where);
    return c;
}

}  // namespace

NouryokuTokusei ReadNouryokuTokuseiRow(const dao::Recordset& rs, const std::string& row, bool inputCurves)
{
    NouryokuTokusei t;
    t.Name = [&] {
        const dao::UnrecordedReads naming;  // for words: a characteristic renamed is the same one
        return Trim(MasterText(rs, "NouryokuTokuseiName", row, MasterBlank::IsEmpty));
    }();
    // Named as the 部材 window's list of characteristics shows it.
    const std::string where = t.Name.empty() || row.find("「") != std::string::npos ? row : row + " 「" + t.Name + "」";
    try {
        // A KubunID that names no variable keeps the constant term alone; a blank is no choice.
        t.KubunID = int16_t(MasterWhole(rs, "KubunID", where, 0, 32767));
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            t.Reibou[std::size_t(k)] = MasterSignedNumber(rs, "ReibouNouryoku" + n, where);
            t.Danbou[std::size_t(k)] = MasterSignedNumber(rs, "DanbouNouryoku" + n, where);
            if (!inputCurves) continue;
            t.Nyuuryokuhi[0][std::size_t(k)] = MasterSignedNumber(rs, "ReibouNyuuryokuhi" + n, where);
            t.Nyuuryokuhi[1][std::size_t(k)] = MasterSignedNumber(rs, "DanbouNyuuryokuhi" + n, where);
            t.BubunFuka[std::size_t(k)] = MasterSignedNumber(rs, "BubunFukaTokusei" + n, where);
        }
        if (inputCurves) t.DanbouBubunFuka = ReadDanbouBubunFuka(rs, where);
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
    return t;
}

NouryokuTokusei ReadNouryokuTokusei(dao::Database& db, int id)
{
    const std::string where = MasterRow("NouryokuTokusei", "NouryokuTokuseiID " + std::to_string(id));
    try {
        dao::Recordset rs = db.OpenTable("NouryokuTokusei");
        rs.SetIndex("MainKey");
        rs.Seek("=", {dao::Value(id)});
        // The kind names a characteristic the master lacks: named as a blank one is.
        if (rs.NoMatch()) FailMasterValue(where + " NouryokuTokuseiName", "Null");
        return ReadNouryokuTokuseiRow(rs, where, false);
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
}

double NouryokuHoseiKeisuu(const NouryokuTokusei& t, int mode, double xReal, int xInteger)
{
    double x = 0;
    if (t.KubunID == 1)
        x = xReal;
    else if (t.KubunID == 2 || t.KubunID == 3)
        x = xInteger;
    const std::array<double, 3>& c = mode == 1 ? t.Reibou : t.Danbou;
    return c[0] * x * x + c[1] * x + c[2];
}

namespace {

// A ratio to the rating a characteristic gives: above 0 and at most ten times the rating.
constexpr double kMostRatio = 10;
bool SoundRatio(double f) { return f > 0 && f <= kMostRatio; }

double Quadratic(const std::array<double, 3>& c, double x) { return c[0] * x * x + c[1] * x + c[2]; }

constexpr const char* kAgain = "この計算をやり直してください。";

std::string ConditionText(int kubun, double x)
{
    return (kubun == 1 ? "外気温 " : "冷却水温 ") + NumberText(x) + " ℃";
}

// curve: the field prefix; what: "暖房能力" and the like; coefficients: the curve.
void CheckRatio(const NouryokuTokusei& t, int id, const char* curve, const char* what, int mode,
                const std::array<double, 3>& coefficients, double f, double x)
{
    if (SoundRatio(f)) return;
    const std::string row = MasterRow("NouryokuTokusei", "NouryokuTokuseiID " + std::to_string(id), t.Name);
    const std::string name = "能力特性「" + Trim(t.Name) + "」";
    const std::string ratio = "定格の " + NumberText(f) + " 倍";
    const bool conditioned = mode >= 0 && t.KubunID >= 1 && t.KubunID <= 3;
    const double rating = conditioned ? TokuseiRatingCondition(t.KubunID, mode) : 0;
    // Where the characteristic is kept, as the kind editor lists it.
    ValueWords words = MasterValueWords(row + " " + curve);
    const std::string found = NumberText(f) + " 倍 (" + (conditioned ? ConditionText(t.KubunID, x) : "条件 " + NumberText(x)) + ")";
    if (conditioned && SoundRatio(Quadratic(coefficients, rating)) && x != rating) {
        // The characteristic holds at its rating: the condition is past what it covers.
        words.lead = name + "は " + ConditionText(t.KubunID, x) + " では" + what + "が" + ratio +
                     "になり、この特性で計算できる条件を超えています。";
        words.step = t.KubunID == 1 ? ClimateStep("この物件の気象地区の設計温度と「地区明細...」の気温") : WaterStep();
        throw TokuseiConditionError(words, row + " " + curve + " 値 " + found, t.KubunID);
    }
    // The characteristic itself gives no capacity where it must: a sound one is chosen for the kinds that use it.
    words.lead = name + "は " + (conditioned ? ConditionText(t.KubunID, x) + " で" : std::string()) + what + "が" +
                 ratio + "になり、使えません。";
    words.step = MaintenanceMenu() + "の「部材」で、" + name + "を使う部材に正しい能力特性を選び直してから、" + kAgain;
    throw MasterValueError(words, row + " " + curve + " 値 " + found);
}

}  // namespace

std::string ClimateStep(const std::string& what)
{
    return MaintenanceMenu() + "の「気象地区」で、" + what + "を確かめて直してから、" + kAgain;
}

std::string WaterStep()
{
    return std::string("「機器容量計算」の計算条件で「冷却塔出口水温」を確かめて直してから、") + kAgain;
}

double TokuseiRatingCondition(int kubun, int mode)
{
    if (kubun == 1) return mode == 1 ? 7 : 35;
    if (kubun == 2 || kubun == 3) return 32;
    return 0;
}

void CheckCapacityRatio(const NouryokuTokusei& t, int id, int mode, double f, double x)
{
    // Capacity modes: 1 cooling, 2 heating; the rating's mode 0 cooling, 1 heating.
    CheckRatio(t, id, mode == 1 ? "ReibouNouryoku" : "DanbouNouryoku", mode == 1 ? "冷房能力" : "暖房能力",
               mode == 1 ? 0 : 1, mode == 1 ? t.Reibou : t.Danbou, f, x);
}

void CheckInputRatio(const NouryokuTokusei& t, int id, int mode, double f, double x)
{
    CheckRatio(t, id, mode == 0 ? "ReibouNyuuryokuhi" : "DanbouNyuuryokuhi", mode == 0 ? "冷房の入力比" : "暖房の入力比",
               mode, t.Nyuuryokuhi[std::size_t(mode == 0 ? 0 : 1)], f, x);
}

void NameTokuseiCondition(const TokuseiConditionError& e, const std::string& window, const std::string& row,
                          const std::string& caption, const std::string& found, const std::string& step, int readFrom)
{
    ValueWords words = e.Words();
    words.window = window;
    words.row = row;
    words.caption = caption;
    words.step = step;
    words.readFrom = readFrom;
    throw MasterValueError(words, e.Details() + " 値 " + found);
}

void CheckPartLoadRatio(const NouryokuTokusei& t, int id, int mode, double f, double x)
{
    const bool heating = mode == 1 && t.DanbouBubunFuka;
    CheckRatio(t, id, heating ? "DanbouBubunFukaTokusei" : "BubunFukaTokusei",
               heating ? "暖房の部分負荷の入力比" : "部分負荷の入力比", -1, t.BubunFukaOf(mode), f, x);}

double GetNouryokuHoseiKeisuu(dao::Database& db, int mode, int id, double xReal, int xInteger)
{
    if (id == 0) return 1;
    return NouryokuHoseiKeisuu(ReadNouryokuTokusei(db, id), mode, xReal, xInteger);
}

namespace {

// The first model of rows[0, end) whose figure in `column` meets, or -1. A
// model whose figure cannot be counted on (blank, 0, negative, no number,
// far beyond its kind) is passed over where the project's results show it
// chose another (Passable) and the figure is no number far beyond the kind
// (such a number would meet: PassedOver), and where a later model that can
// be counted on does not meet: a catalogue runs from small to large, so it
// could not either. Otherwise it could be the one chosen, and is named: the first
// such model when a later one meets, else `pending` (what follows is for
// the caller to choose).
template <class Meets>
int FirstMeeting(const std::vector<BuzaiKikakuRow>& rows, int column, int end, Meets meets, int& pending)
{
    pending = -1;
    for (int i = 0; i < end; ++i) {
        const BuzaiKikakuRow& r = rows[std::size_t(i)];
        double x = 0;
        if (!r.Countable(column, x)) {
            if (!r.PassedOver(column) && pending < 0) pending = i;
            continue;
        }
        if (meets(x)) {
            if (pending >= 0) rows[std::size_t(pending)].Capacity(column);
            // The models it stopped among are the list the choice took: one
            // taken out of it or added to it is a choice made on another list.
            for (int j = 0; j < i; ++j) rows[std::size_t(j)].NoteUse(column);
            r.NoteTaken(column);
            return i;
        }
        pending = -1;
    }
    for (int j = 0; j < end; ++j) rows[std::size_t(j)].NoteUse(column);
    return -1;
}

// The last model a choice may fall back on: the last that can be counted
// on or that is not passed over (the latter fails when it is read).
int LastOffered(const std::vector<BuzaiKikakuRow>& rows, int column)
{
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        double x = 0;
        if (rows[std::size_t(i)].Countable(column, x) || !rows[std::size_t(i)].PassedOver(column)) {
            rows[std::size_t(i)].NoteTaken(column);
            return i;
        }
    }
    return int(rows.size()) - 1;
}

// The units of capacity `cmax` (× f) load L needs, never fewer than `minimum`.
int32_t UnitsOfLargest(double cmax, double f, double load, int32_t minimum)
{
    if (cmax == 0 || cmax * f == 0) return 99999;
    // A count beyond the field is kept, so that writing it fails instead of cutting it.
    const double h = load / (cmax * f);
    const double m = std::floor(h);
    double c = m;
    if (m < minimum)
        c = minimum;
    else if (h > m || m == 0)
        c = m + 1;
    return c >= 2147483647.0 ? 2147483647 : int32_t(c);
}

}  // namespace

void SelectKikakuDaisuu(const std::vector<BuzaiKikakuRow>& rows, int column, double f, double load, int32_t minimum,
                        int16_t& model, int32_t& count)
{
    CheckColumn(column);
    if (load == 0) {
        model = 0;
        count = 0;
        return;
    }
    const int u = int(rows.size()) - 1;
    // The count on the largest model, or on the largest that can be counted
    // on where the last cannot: that decides nothing when the count is the
    // fewest there is, else it could be the one the load needs.
    int top = u;
    double cmax = 0;
    while (top >= 0 && !rows[std::size_t(top)].Countable(column, cmax)) --top;
    // No model that can be counted on: the one the project would have is named.
    if (top < 0 && u >= 0) rows[std::size_t(LastOffered(rows, column))].Capacity(column);
    count = UnitsOfLargest(cmax, f, load, minimum);
    // More units than the fewest: the largest model's figure decided how many.
    if (top >= 0 && count < 99999 && count != UnitsOfLargest(1e300, 1, load, minimum)) rows[std::size_t(top)].NoteUse(column);
    if (top < u && !rows[std::size_t(u)].PassedOver(column) &&
        (top < 0 || count >= 99999 || count != UnitsOfLargest(1e300, 1, load, minimum)))
        rows[std::size_t(u)].Capacity(column);
    if (count >= 99999) {
        model = int16_t(LastOffered(rows, column) + 1);
        return;
    }
    int pending = -1;
    const int i =
        FirstMeeting(rows, column, u + 1, [&](double c) { return c * f * double(count) >= load; }, pending);
    if (i >= 0) {
        model = int16_t(i + 1);
        return;
    }
    if (pending >= 0) rows[std::size_t(pending)].Capacity(column);
    model = int16_t(LastOffered(rows, column) + 1);
}

double UnitsToMeet(double load, double c, int32_t minimum)
{
    double n = std::max({1.0, double(minimum), std::ceil(load / c)});
    while (n > 1 && n > minimum && (n - 1) * c >= load) --n;
    while (n * c < load && n < 2147483647.0) ++n;
    return n;
}

void SelectKikakuDaisuuBoth(const std::vector<BuzaiKikakuRow>& rows, double fCool, double cooling, double fHeat,
                            double heating, int32_t minimum, int16_t& model, int32_t& count, int heatingColumn)
{
    CheckColumn(heatingColumn);
    // A kind rated for heating: one of its models carries a heating figure.
    bool rated = false;
    for (const BuzaiKikakuRow& r : rows) {
        double h = 0;
        rated = rated || r.Countable(heatingColumn, h);
    }
    if (heating <= 0 || cooling == 0 || !rated) {
        SelectKikakuDaisuu(rows, 1, fCool, cooling, minimum, model, count);
        return;
    }
    // Count and model together: the fewest units of one model that meet both
    // loads, then the smallest model at that count. The count the cooling
    // load gives can leave every model just short of the heating load where
    // one unit more of a smaller model meets both.
    double best = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BuzaiKikakuRow& r = rows[i];
        double c = 0, h = 0;
        if (!r.Countable(1, c) || !r.Countable(heatingColumn, h)) continue;
        c *= fCool;
        h *= fHeat;
        if (c <= 0 || h <= 0) continue;
        const double n = std::max(UnitsToMeet(cooling, c, minimum), UnitsToMeet(heating, h, minimum));
        if (best == 0 || n < best) {
            best = n;
            model = int16_t(i + 1);
        }
    }
    // A model without a figure on one rating (a heating rating blank or 0 in
    // a kind rated for heating) meets that load with no unit: passed over
    // where even its other rating needs more units than the one chosen.
    const double fewest = std::max(1.0, double(minimum));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BuzaiKikakuRow& r = rows[i];
        double c = 0, h = 0;
        const bool hasCooling = r.Countable(1, c), hasHeating = r.Countable(heatingColumn, h);
        if ((hasCooling && hasHeating) || (r.PassedOver(1) && r.PassedOver(heatingColumn))) continue;
        const double n = std::max(hasCooling && c * fCool > 0 ? UnitsToMeet(cooling, c * fCool, minimum) : fewest,
                                  hasHeating && h * fHeat > 0 ? UnitsToMeet(heating, h * fHeat, minimum) : fewest);
        if (best == 0 || n < best || (n == best && int(i) + 1 < model)) r.Capacity(hasCooling ? heatingColumn : 1);
    }
    if (best > 0) {
        // Every model compared decided the one taken: a model added to the
        // kind, or one taken out of it, is a choice made on another list.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            double c = 0, h = 0;
            if (rows[i].Countable(1, c) && rows[i].Countable(heatingColumn, h)) {
                rows[i].NoteUse(1);
                rows[i].NoteUse(heatingColumn);
            }
        }
        rows[std::size_t(model - 1)].NoteTaken(1);
        // It compared the list to its end: a model added after it is taken
        // where it needs fewer units, which it cannot below the fewest.
        if (best > fewest) rows.back().NoteListEnd();
    }
    if (best == 0) {
        // No model rated both ways: the last one, on the cooling count.
        SelectKikakuDaisuu(rows, 1, fCool, cooling, minimum, model, count);
        model = int16_t(LastOffered(rows, 1) + 1);
    } else {
        count = best >= 2147483647.0 ? 2147483647 : int32_t(best);
    }
}

int16_t SelectKikaku(const std::vector<BuzaiKikakuRow>& rows, int column, double f, double load)
{
    CheckColumn(column);
    if (load == 0) return 1;
    const int u = int(rows.size()) - 1;
    if (u - 1 < 0) return 1;
    int pending = -1;
    const int i = FirstMeeting(rows, column, u, [&](double c) { return c * f >= load; }, pending);
    if (i >= 0) return int16_t(i + 1);
    if (pending >= 0) rows[std::size_t(pending)].Capacity(column);
    // The last model, taken for a load no other meets, is read as any model
    // reached: a figure far beyond its kind (a keeper's 999,999 m3/h grille)
    // is named, never priced unread.
    const int last = LastOffered(rows, column);
    double x = 0;
    if (last >= 0 && !rows[std::size_t(last)].Countable(column, x)) rows[std::size_t(last)].Capacity(column);
    return int16_t(last + 1);
}

int16_t SelectKikakuByJouken(const std::vector<BuzaiKikakuRow>& rows, const std::vector<KikakuJouken>& conditions)
{
    for (const KikakuJouken& c : conditions) CheckColumn(c.Column);
    const int u = int(rows.size()) - 1;
    for (int i = 0; i <= u; ++i) {
        const BuzaiKikakuRow& r = rows[std::size_t(i)];
        // The figures are no series here (a pump's size and motor): a model
        // with a figure that cannot be read is passed over only where one it
        // has already fails, or where the project's results show another chosen.
        int unread = 0;
        bool pass = true;
        for (const KikakuJouken& c : conditions) {
            double x = 0;
            if (!r.Countable(c.Column, x)) {
                if (unread == 0) unread = c.Column;
            } else if (!(x >= c.Threshold)) {
                pass = false;
                break;
            }
        }
        if (!pass || (unread != 0 && r.PassedOver(unread))) continue;
        if (unread != 0) r.Capacity(unread);
        for (const KikakuJouken& c : conditions) r.NoteUse(c.Column);
        return int16_t(i + 1);
    }
    int result = u;
    if (!conditions.empty()) {
        const int k = conditions[0].Column;
        for (int r = 0; r <= u; ++r) {
            double vr = 0;
            if (!rows[std::size_t(r)].Countable(k, vr) || !(vr >= conditions[0].Threshold)) continue;
            for (int h = r + 1; h <= u; ++h) {
                double vh = 0;
                if (rows[std::size_t(h)].Countable(k, vh) && vh >= vr) {
                    result = h - 1;
                    break;
                }
            }
        }
    }
    if (!conditions.empty() && result >= 0) rows[std::size_t(result)].NoteUse(conditions[0].Column);
    return int16_t(result + 1);
}

}  // namespace modCalc
