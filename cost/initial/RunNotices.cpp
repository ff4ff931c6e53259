/*
 * Joins a run's notices and remarks into one text and shows it in a single message box.
 */
#include "cost/initial/RunNotices.h"

#include "platform/MessageService.h"

void RunNotices::Add(int plan, int system, const std::string& where, const std::string& what)
{
    notices_.push_back({plan, system, where, what});
}

std::string RunNotices::MessageText() const
{
    std::string remarks;
    for (const std::string& r : remarks_) remarks += (remarks.empty() ? "" : "\r\n\r\n") + r;
    // Remarks alone go out without the heading, which announces omitted items.
    if (notices_.empty()) return remarks;
    std::string text = kHeading;
    const int shown = int(notices_.size()) < kMaxLines ? int(notices_.size()) : kMaxLines;
    for (int i = 0; i < shown; ++i) {
        const Notice& n = notices_[std::size_t(i)];
        // Any System value but 2 gets the main label.
        text += "\r\nプラン" + std::to_string(n.Plan) + " " + (n.System == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " + n.Where + " " +
                n.What;
    }
    // With 23 notices, 20 are listed above and the other 3 only counted here.
    if (int(notices_.size()) > shown) text += "\r\nほか" + std::to_string(notices_.size() - std::size_t(shown)) + "件";
    if (!remarks.empty()) text += "\r\n\r\n" + remarks;
    return text;
}

void ShowRunNotices(const RunNotices& notices, const std::string& caption)
{
    // Empty() ignores remarks, so they need their own test.
    if (!notices.Empty() || !notices.Remarks().empty()) MsgBox(notices.MessageText(), vb::vbExclamation, caption);
}
