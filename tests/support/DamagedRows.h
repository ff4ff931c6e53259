#pragma once
// A result file of fixed-length rows (NETUYOU, KUUYOU, RCCBLIST) in the
// shapes a kill, a full disk, a bad sector or a hand edit leave it, and the
// helper that puts a folder or a FIFO in a file's place.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vrktest {

struct DamagedShape {
    std::string what;
    std::string bytes;
    int special = 0;  // 1 a folder, 2 a FIFO in the file's place
};

// `whole`: the file as a run wrote it, `first` the byte where its rows begin
// (after NETUYOU's storage record), `length` a row's. A row's first byte is
// its heat-source system: the last row's system loses its rows in "a
// system's rows missing". `numberAt`: a number field of a row, given "-1" in
// the first row. `floorAt` and `systemAt`: a row's two-byte floor (group or
// position) and system fields, for the shapes that stay whole records but
// leave out what the plan has or name what it lacks: the rows of the middle
// row's floor dropped, the first row alone, and the last row again for
// floor 19 or system 9 (which no test project has).
inline std::vector<DamagedShape> DamagedRowShapes(const std::string& whole, std::size_t first, std::size_t length,
                                                  std::size_t numberAt, std::size_t floorAt, std::size_t systemAt)
{
    const std::string head = whole.substr(0, first), rows = whole.substr(first);
    std::string garbage(whole.size(), ' ');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = char(0x21 + (i * 37 + 11) % 90);
    std::string repeated = head;
    while (repeated.size() < whole.size()) repeated += rows.substr(0, length);
    // The rows of the last row's system dropped.
    std::string withoutOne = head;
    const char dropped = rows.size() >= length ? rows[rows.size() / length * length - length] : '2';
    for (std::size_t at = 0; at + length <= rows.size(); at += length)
        if (rows[at] != dropped) withoutOne += rows.substr(at, length);
    std::string minusOne = whole;
    minusOne.replace(first + numberAt, 2, "-1");
    const std::size_t count = rows.size() / length;
    std::string floorDropped = head;
    const std::string middleFloor = count ? rows.substr(count / 2 * length + floorAt, 2) : "";
    for (std::size_t at = 0; at + length <= rows.size(); at += length)
        if (rows.compare(at + floorAt, 2, middleFloor) != 0) floorDropped += rows.substr(at, length);
    auto lastAgain = [&](std::size_t field, const char* value) {
        std::string row = count ? rows.substr((count - 1) * length, length) : std::string();
        if (!row.empty()) row.replace(field, 2, value);
        return whole + row;
    };
    std::vector<DamagedShape> shapes = {
        {"empty", ""},
        {"blanks", std::string(whole.size(), ' ')},
        {"garbage", garbage},
        {"a system's rows missing", withoutOne},
        {"every row repeating the first", repeated},
        {"its rows doubled", whole + rows},
        {"cut inside a record", whole.substr(0, whole.size() - length / 2)},
        {"a -1 in a number", minusOne},
        {"-1 only", "-1"},
        {"a folder in its place", "", 1},
        {"a FIFO in its place", "", 2},
        {"a floor's rows dropped", floorDropped},
        {"the first row only", head + rows.substr(0, length)},
        {"a row for a floor the plan lacks", lastAgain(floorAt, "19")},
        {"a row for a system the plan lacks", lastAgain(systemAt, " 9")},
    };
    if (first > 0) shapes.insert(shapes.begin() + 3, DamagedShape{"its header only", head});
    return shapes;
}

// Puts the shape in the file's place.
inline bool PlaceShape(const std::string& path, const DamagedShape& shape)
{
    std::filesystem::remove_all(path);
    if (shape.special == 1) return std::filesystem::create_directory(path);
    if (shape.special == 2) return ::mkfifo(path.c_str(), 0644) == 0;
    std::ofstream out(path, std::ios::binary);
    out << shape.bytes;
    return bool(out);
}

}  // namespace vrktest
