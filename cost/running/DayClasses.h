#pragma once
// The days a calculation day stands for, split by the day counts of the
// rooms, by the annual heat-load method. Rooms with fewer days are taken as
// open on some of the days of rooms with more (the counts nested), so the
// day falls into classes: the class of count T holds the days on which the
// rooms of T or more days are open. Each holder (an AC system, a piping
// group, a heat-source system, and an equipment entry through its holder)
// carries in a class the loads and hours of its rooms open then, and stands
// for the days of its own classes: with rooms of counts t1 > t2 > … it
// stands for ti − t(i+1) days in the class of count ti, and for none in a
// class whose count is not one of its own (the rooms it has open there are
// those of its next own class above, whose days that class already holds).
// So each room is carried on its own days by every holder above it, and a
// holder whose rooms keep one count stands in one class for that count, as
// when the day was not split. A room with no day that day (count 0) is open
// only in the class of count 0, which stands for no days.
//
// The run works a day class by class: DayClassPatterns writes each class's
// patterns over the model's (the hours of the open rooms, the days of the
// class in UntenNissuu of the day) and puts the run's own back.
#include "cost/running/RunningCostModel.h"

#include <array>
#include <cstddef>
#include <vector>

class DayClassPatterns {
public:
    // Keeps the patterns of the model's existing plans as the run read them.
    explicit DayClassPatterns(RunningCostModel& model);
    ~DayClassPatterns();
    DayClassPatterns(const DayClassPatterns&) = delete;
    DayClassPatterns& operator=(const DayClassPatterns&) = delete;

    // The classes of calculation day l: the rooms' counts, rounded to whole
    // days as the holders take them, ascending, each once. Only rooms that a
    // system of an existing plan serves count.
    std::vector<int> Counts(int l) const;
    // Whether room j of floor row f is open in the class of `count` on day l.
    bool RoomOpen(std::size_t f, std::size_t j, int l, int count) const;
    // Every existing plan's holders and entries get their patterns of the
    // class of `count` on day l.
    void Apply(int l, int count);
    // The run's own patterns back.
    void Restore();

private:
    struct Saved;
    RunningCostModel& model_;
    // [floor row][room]: the room's whole days of each calculation day, -1
    // where no system of an existing plan serves it; its hours.
    std::vector<std::vector<std::array<int, 24>>> days_;
    std::vector<std::vector<std::array<bool, 24>>> hours_;
    std::vector<Saved> saved_;
    bool applied_ = false;
};

// The days a holder whose rooms keep the counts `counts` (each once, any
// order) stands for in the class of `count`.
double DayClassDays(const std::vector<int>& counts, int count);
