#include "platform/KeyRefusal.h"

namespace {

struct RefusedKey {
    TextEditState edit;
    std::string format;
    std::string word;
};

std::optional<RefusedKey>& Last()
{
    static std::optional<RefusedKey> last;
    return last;
}

}  // namespace

std::optional<std::string> RefusedKeyRunWord(const TextEditState& edit, std::string_view format)
{
    const std::optional<RefusedKey>& last = Last();
    if (!last || last->format != format || last->edit.Text != edit.Text || last->edit.SelStart != edit.SelStart ||
        last->edit.SelLength != edit.SelLength)
        return std::nullopt;
    return last->word;
}

void RememberRefusedKey(const TextEditState& edit, std::string_view format, const std::string& word)
{
    Last() = RefusedKey{edit, std::string(format), word};
}

void ForgetRefusedKey() { Last().reset(); }
