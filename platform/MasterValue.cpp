#include "platform/MasterValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

bool IsWholeNumber(const std::string& text, double& out)
{
    const std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    const std::string t = text.substr(b, text.find_last_not_of(" \t") - b + 1);
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && errno != ERANGE && std::isfinite(out);
}

void FailMasterValue(const std::string& where, const std::string& found)
{
    FailMasterValue(where + " 値 " + found);
}

std::string MasterValueText(const dao::Value& value)
{
    if (value.IsNull()) return "Null";
    return "\"" + value.ToString() + "\"";
}

double MasterNumber(const dao::Value& value, const std::string& where, MasterBlank blank)
{
    double x = 0;
    if (value.IsNumber()) {
        x = value.ToDouble();
        if (std::isfinite(x) && x >= 0) return x;
    } else if (value.IsNull() || IsBlankText(value.ToString())) {
        if (blank == MasterBlank::IsZero) return 0;
    } else if (IsWholeNumber(value.ToString(), x) && x >= 0) {
        return x;
    }
    FailMasterValue(where, MasterValueText(value));
}

double MasterNumber(const dao::Recordset& rs, const std::string& field, const std::string& where, MasterBlank blank)
{
    return MasterNumber(rs.Get(field), where + " " + field, blank);
}

double MasterNumberText(const std::string& text, const std::string& where)
{
    double x = 0;
    if (IsWholeNumber(text, x) && x >= 0) return x;
    FailMasterValue(where, "\"" + text + "\"");
}
