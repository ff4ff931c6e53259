/*
 * Rewrites the model's operating patterns so that one calculation day can be worked as several
 * classes of days, and puts them back afterwards. On construction it works out the whole days and
 * hours of the served rooms and copies the patterns of the existing plans. For a class, room hours
 * and day counts are gathered upwards through systems, links, piping groups and heat sources, then
 * written over the model, and equipment entries take theirs from the holders. The saved copies are
 * matched by index, so the model's plans, systems, groups and entries must keep their number and
 * order while the object lives.
 */
#include "cost/running/DayClasses.h"

#include "base/NumberText.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/ShituReader.h"

#include <algorithm>

namespace {

// What a holder gathers of the rooms it serves: the hours of those open in
// the class, and the counts of all of them.
struct Gathered {
    std::array<bool, 24> Hours{};
    // Kept distinct, since the days of a class depend on which counts occur and not on how many
    // rooms share them.
    std::vector<int> Counts;
    void AddCount(int n)
    {
        if (std::find(Counts.begin(), Counts.end(), n) == Counts.end()) Counts.push_back(n);
    }
    void Add(const Gathered& from)
    {
        for (std::size_t h = 0; h < 24; ++h) Hours[h] = Hours[h] || from.Hours[h];
        for (int n : from.Counts) AddCount(n);
    }
};

// Writes the day count of day l alone; the other days in the pattern stay as they are. A holder
// counts as shut when it has served rooms but none gives it an hour in this class. One that
// gathered no room at all gets no hours either, yet is not marked shut.
void Write(const Gathered& g, int l, int count, UntenPattern& into)
{
    into.UntenFLG = g.Hours;
    into.UntenNissuu[std::size_t(l)] = DayClassDays(g.Counts, count);
    into.Shut = !g.Counts.empty() && std::none_of(g.Hours.begin(), g.Hours.end(), [](bool on) { return on; });
}

int HoursOf(const UntenPattern& p) { return int(std::count(p.UntenFLG.begin(), p.UntenFLG.end(), true)); }

}  // namespace

struct DayClassPatterns::Saved {
    std::vector<std::vector<UntenPattern>> Keitou;   // [floor row][system]
    std::array<std::vector<UntenPattern>, 2> Haikan;  // [heat source][piping group]
    std::array<UntenPattern, 2> Netugen;
    std::vector<UntenPattern> Rccb;
    std::vector<double> RccbHours;
};

// With counts 20, 25 and 30, class 20 stands for 20 days, class 25 for 5 and class 30 for 5, which
// add up to the largest count, 30. Class 22 gives 0 because no room has that count.
double DayClassDays(const std::vector<int>& counts, int count)
{
    if (std::find(counts.begin(), counts.end(), count) == counts.end()) return 0;
    int below = 0;
    for (int n : counts)
        if (n < count) below = std::max(below, n);
    return double(count - below);
}

// Must run while the model still holds the run's own patterns, since what is copied here is what
// gets restored. The model is held by reference and has to outlive this object.
DayClassPatterns::DayClassPatterns(RunningCostModel& model) : model_(model)
{
    days_.resize(model.Plans.size());
    hours_.resize(model.Plans.size());
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const CalcFloorPlans& row = model.Plans[f];
        days_[f].assign(row.Shitu.size(), {});
        hours_[f].assign(row.Shitu.size(), {});
        for (std::size_t j = 0; j < row.Shitu.size(); ++j) {
            const ShituData& room = row.Shitu[j];
            for (int h = 0; h < 24; ++h)
                hours_[f][j][std::size_t(h)] = modCalcFuka::IsUntenJikan(room.UntenJikan[0], room.UntenJikan[1], h);
            // As the holders take them: only rooms a system serves.
            bool served = false;
            for (int p = 0; p < kPlanCount && !served; ++p) {
                if (!model.PlanExists[std::size_t(p)] || j >= row.ShituKeitou[std::size_t(p)].size()) continue;
                const ShituKeitouData& ref = row.ShituKeitou[std::size_t(p)][j];
                for (const auto& [floorId, keitouId] : {std::pair{ref.KuucyoukiKeitouFloorID, ref.KuucyoukiKeitouID},
                                                        std::pair{ref.GaicyoukiKeitouFloorID, ref.GaicyoukiKeitouID}})
                    served = served || FindKeitou(model.Floor, p + 1, FindFloorIndex(model.Floor, floorId), keitouId) >= 0;
            }
            std::array<int, 24>& days = days_[f][j];
            // -1 marks a room that no system serves, which keeps it apart from a served room with
            // 0 days.
            days.fill(-1);
            if (!served) continue;
            const std::string label = model.Floor[f].Label + " " + modCalcFuka::ShituLabel(room);
            for (int l = 0; l < 24; ++l) days[std::size_t(l)] = CInt(model.KuucyouNissuu(room.KyuujituID, l, label));
        }
    }
    // Plans that don't exist keep an empty slot, so that saved_ can be indexed by plan number less
    // one.
    saved_.resize(std::size_t(kPlanCount));
    for (std::size_t p = 0; p < saved_.size(); ++p) {
        if (!model.PlanExists[p]) continue;
        Saved& s = saved_[p];
        for (const CalcFloorPlans& row : model.Plans) {
            s.Keitou.emplace_back();
            for (const CalcKeitou& k : row.Keitou[p]) s.Keitou.back().push_back(k.Pattern);
        }
        for (std::size_t g = 0; g < 2; ++g) {
            for (const CalcHaikanKeitou& h : model.Haikan[p][g]) s.Haikan[g].push_back(h.Pattern);
            s.Netugen[g] = model.Netugen[p][g].Pattern;
        }
        for (const RccbBuzai& e : model.Rccb[p]) {
            s.Rccb.push_back(e.Pattern);
            // Saved separately because the running hours are a field of the entry, outside its
            // pattern.
            s.RccbHours.push_back(e.UntenJikansuu);
        }
    }
}

// Also puts the patterns back when an exception leaves the caller's scope between classes.
DayClassPatterns::~DayClassPatterns() { Restore(); }

// Rooms of 20, 25, 20 and -1 days give the classes 20 and 25.
std::vector<int> DayClassPatterns::Counts(int l) const
{
    std::vector<int> counts;
    for (const auto& row : days_)
        for (const auto& room : row) {
            const int n = room.at(std::size_t(l));
            if (n >= 0 && std::find(counts.begin(), counts.end(), n) == counts.end()) counts.push_back(n);
        }
    std::sort(counts.begin(), counts.end());
    return counts;
}

bool DayClassPatterns::RoomOpen(std::size_t f, std::size_t j, int l, int count) const
{
    // Counts nest: a room of 25 days is open in classes 20 and 25 but not in 30. An unserved
    // room's -1 is below any class that Counts returns.
    return days_.at(f).at(j).at(std::size_t(l)) >= count;
}

// May be called for one class after another without restoring in between, as hours and the day
// count of l are overwritten each time. After a change of l, though, holders keep the class days
// written for the earlier day until Restore.
void DayClassPatterns::Apply(int l, int count)
{
    // Set before the first write, so that a failure halfway through is still undone by the
    // destructor.
    applied_ = true;
    RunningCostModel& m = model_;
    for (int plan = 1; plan <= kPlanCount; ++plan) {
        const std::size_t p = std::size_t(plan - 1);
        if (!m.PlanExists[p]) continue;
        const Saved& s = saved_[p];
        std::vector<std::vector<Gathered>> keitou(m.Plans.size());
        for (std::size_t f = 0; f < m.Plans.size(); ++f) keitou[f].resize(m.Plans[f].Keitou[p].size());
        // The pointer leads into vectors that were sized above and don't grow, so it stays valid
        // through the gathering.
        const auto find = [&](int floorId, int keitouId) -> Gathered* {
            const int f = FindFloorIndex(m.Floor, floorId);
            const int i = FindKeitou(m.Floor, plan, f, keitouId);
            return i < 0 ? nullptr : &keitou[std::size_t(f)][std::size_t(i)];
        };
        // Rooms to the systems that serve them, as the run's patterns are made.
        for (std::size_t f = 0; f < m.Plans.size(); ++f) {
            const CalcFloorPlans& row = m.Plans[f];
            for (std::size_t j = 0; j < row.Shitu.size() && j < row.ShituKeitou[p].size(); ++j) {
                const ShituKeitouData& ref = row.ShituKeitou[p][j];
                const int n = days_[f][j][std::size_t(l)];
                for (const auto& [floorId, keitouId] : {std::pair{ref.KuucyoukiKeitouFloorID, ref.KuucyoukiKeitouID},
                                                        std::pair{ref.GaicyoukiKeitouFloorID, ref.GaicyoukiKeitouID}}) {
                    Gathered* k = find(floorId, keitouId);
                    if (!k || n < 0) continue;
                    // The count is taken even when the room is closed in this class. A system with
                    // rooms of 20 and 30 days must know of the 20 to stand for 10 days in class
                    // 30. A room naming the same system twice changes nothing, as hours and counts
                    // are merged as sets.
                    k->AddCount(n);
                    if (n < count) continue;
                    for (std::size_t h = 0; h < 24; ++h) k->Hours[h] = k->Hours[h] || hours_[f][j][h];
                }
            }
        }
        // Linked systems in one pass, then piping groups and heat sources.
        for (std::size_t f = 0; f < m.Plans.size(); ++f)
            for (std::size_t i = 0; i < m.Plans[f].Keitou[p].size(); ++i) {
                const CalcKeitou& k = m.Plans[f].Keitou[p][i];
                if (k.SetuzokuKeitouID <= 0) continue;
                // A link hands on what its system has gathered by its turn. With A linked to B and
                // B to C, A's rooms reach C if A comes before B in this walk.
                if (Gathered* to = find(k.SetuzokuFloorID, k.SetuzokuKeitouID)) {
                    const Gathered from = keitou[f][i];
                    to->Add(from);
                }
            }
        std::array<std::vector<Gathered>, 2> haikan;
        std::array<Gathered, 2> netugen;
        for (std::size_t g = 0; g < 2; ++g) haikan[g].resize(m.Haikan[p][g].size());
        for (std::size_t f = 0; f < m.Plans.size(); ++f)
            for (std::size_t i = 0; i < m.Plans[f].Keitou[p].size(); ++i) {
                const CalcKeitou& k = m.Plans[f].Keitou[p][i];
                // Comes after the links, so that a group also sees rooms that reached its systems
                // through one. A heat-source number other than 1 or 2, or an index outside the
                // groups, throws here.
                haikan.at(std::size_t(k.NetugenSystemNo - 1)).at(std::size_t(k.HaikanIndex)).Add(keitou[f][i]);
            }
        for (std::size_t g = 0; g < 2; ++g)
            for (const Gathered& h : haikan[g]) netugen[g].Add(h);
        // Gathered over both heat sources, because one steam generator serves the humidified
        // systems of the whole plan.
        Gathered humidified;
        for (std::size_t f = 0; f < m.Plans.size(); ++f)
            for (std::size_t i = 0; i < m.Plans[f].Keitou[p].size(); ++i) {
                CalcKeitou& k = m.Plans[f].Keitou[p][i];
                // Holders are written before the equipment entries below, which copy their
                // finished patterns.
                Write(keitou[f][i], l, count, k.Pattern);
                if (k.Kashituki && (k.NetugenSystemNo == 1 || k.NetugenSystemNo == 2)) humidified.Add(keitou[f][i]);
            }
        for (std::size_t g = 0; g < 2; ++g) {
            for (std::size_t i = 0; i < haikan[g].size(); ++i) Write(haikan[g][i], l, count, m.Haikan[p][g][i].Pattern);
            Write(netugen[g], l, count, m.Netugen[p][g].Pattern);
        }

        // Each entry its holder's; a room's own days unrounded, as read.
        for (std::size_t x = 0; x < m.Rccb[p].size(); ++x) {
            RccbBuzai& e = m.Rccb[p][x];
            const UntenPattern& run = s.Rccb.at(x);
            // Tested before the holder kind, so such an entry follows the humidified systems
            // whatever kind it carries.
            if (e.OwnSteamSource) {
                // The humidifiers' generator makes the steam of the systems open.
                Write(humidified, l, count, e.Pattern);
            } else if (e.ShozokuKubun == 4) {
                const std::size_t f = std::size_t(e.FloorIndex), j = std::size_t(e.ShozokuIndex);
                const int d = days_.at(f).at(j)[std::size_t(l)];
                // A room that no system serves has no count of its own here, so the entry's saved
                // days are rounded in its place.
                const int n = d >= 0 ? d : CInt(run.UntenNissuu[std::size_t(l)]);
                // Starts from the saved pattern each time, since an earlier class may have cleared
                // the hours.
                e.Pattern = run;
                if (n < count) e.Pattern.UntenFLG = {};
                // A room has one count and so puts all its days in one class. With 20 days it
                // carries them in class 20, runs with 0 days in class 15, and is shut in class 25.
                e.Pattern.UntenNissuu[std::size_t(l)] = n == count ? run.UntenNissuu[std::size_t(l)] : 0;
                e.Pattern.Shut = n < count;
            } else if (e.ShozokuKubun == 3) {
                e.Pattern = m.Plans.at(std::size_t(e.FloorIndex)).Keitou[p].at(std::size_t(e.ShozokuIndex)).Pattern;
            } else if (e.ShozokuKubun == 2) {
                e.Pattern = m.Haikan[p].at(std::size_t(e.NetugenSystemNo - 1)).at(std::size_t(e.ShozokuIndex)).Pattern;
            } else {
                // A sub used together with the main runs in the main's hours.
                const std::size_t g = std::size_t(e.NetugenSystemNo - 1);
                e.Pattern = m.Netugen[p][Val(m.NetugenSystem[p].at(g).SubRiyouKeitai.Text()) != 0 ? 0 : g].Pattern;
            }
            // Counted from the pattern just assigned, so that hours and pattern agree for every
            // kind of entry.
            e.UntenJikansuu = HoursOf(e.Pattern);
        }
    }
}

void DayClassPatterns::Restore()
{
    // Makes a second call, or the destructor after an explicit restore, do nothing, so later
    // changes to the patterns are not overwritten.
    if (!applied_) return;
    applied_ = false;
    RunningCostModel& m = model_;
    for (std::size_t p = 0; p < saved_.size(); ++p) {
        if (!m.PlanExists[p]) continue;
        const Saved& s = saved_[p];
        for (std::size_t f = 0; f < m.Plans.size(); ++f)
            for (std::size_t i = 0; i < m.Plans[f].Keitou[p].size(); ++i) m.Plans[f].Keitou[p][i].Pattern = s.Keitou[f][i];
        for (std::size_t g = 0; g < 2; ++g) {
            for (std::size_t i = 0; i < m.Haikan[p][g].size(); ++i) m.Haikan[p][g][i].Pattern = s.Haikan[g][i];
            m.Netugen[p][g].Pattern = s.Netugen[g];
        }
        for (std::size_t x = 0; x < m.Rccb[p].size(); ++x) {
            m.Rccb[p][x].Pattern = s.Rccb[x];
            m.Rccb[p][x].UntenJikansuu = s.RccbHours[x];
        }
    }
}
