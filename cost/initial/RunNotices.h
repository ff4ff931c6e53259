#pragma once
// What an initial-cost run leaves out without failing (a model beyond a
// block's lines, a category without a construction type, a room or floor left
// without its items …), collected during the run and shown once after the
// results were committed. The engine is created and dropped by the run frame,
// so the caller keeps the collection and hands it to the engine it makes.
#include <string>
#include <vector>

class RunNotices {
public:
    static constexpr const char* kHeading = "計上されていない項目があります。";
    static constexpr int kMaxLines = 20;

    struct Notice {
        int Plan = 0;       // 1..3
        int System = 0;     // 1 main, 2 sub
        std::string Where;  // the construction type, or the floor and room
        std::string What;   // the category's name
    };

    void Add(int plan, int system, const std::string& where, const std::string& what);
    // What the user is to know of how the run priced, though nothing was left out.
    void AddRemark(const std::string& text) { remarks_.push_back(text); }
    void Clear() { notices_.clear(), remarks_.clear(); }
    // Nothing left out (remarks aside): the estimate is complete.
    bool Empty() const { return notices_.empty(); }
    const std::vector<Notice>& Items() const { return notices_; }
    const std::vector<std::string>& Remarks() const { return remarks_; }

    // The message: the heading, then a line per notice ("プラン1 ﾒｲﾝ …"), at
    // most kMaxLines of them, then "ほか" n "件" for the rest; then the remarks.
    std::string MessageText() const;

private:
    std::vector<Notice> notices_;
    std::vector<std::string> remarks_;
};

// Shows the notices and remarks, when there are any, with the exclamation icon under the
// calling window's caption.
void ShowRunNotices(const RunNotices& notices, const std::string& caption);
