#include "platform/MasterValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The number of `value` of any sign; blank as `blank` says.
bool ReadNumber(const dao::Value& value, MasterBlank blank, double& x)
{
    x = 0;
    if (value.IsNumber()) {
        x = value.ToDouble();
        return std::isfinite(x);
    }
    if (value.IsNull() || IsBlankText(value.ToString())) return blank == MasterBlank::IsZero;
    return IsWholeNumber(value.ToString(), x);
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

void FailMasterValueAt(const MasterValueError& e, const std::string& place)
{
    std::string text = e.what();
    const std::size_t line = text.find('\n');
    const std::size_t at = line == std::string::npos ? text.size() : line + 1;
    if (text.compare(at, std::string("プラン").size(), "プラン") != 0) text.insert(at, place + " ");
    throw MasterValueError(text);
}

std::string MasterValueText(const dao::Value& value)
{
    if (value.IsNull()) return "Null";
    return "\"" + value.ToString() + "\"";
}

std::string MasterRow(const std::string& table, const std::string& key)
{
    return "マスター " + table + " (" + key + ")";
}

double MasterNumber(const dao::Value& value, const std::string& where, MasterBlank blank)
{
    double x = 0;
    if (ReadNumber(value, blank, x) && x >= 0) return x;
    FailMasterValue(where, MasterValueText(value));
}

double MasterNumber(const dao::Recordset& rs, const std::string& field, const std::string& where, MasterBlank blank)
{
    return MasterNumber(rs.Get(field), where + " " + field, blank);
}

double MasterSignedNumber(const dao::Value& value, const std::string& where, MasterBlank blank)
{
    double x = 0;
    if (ReadNumber(value, blank, x)) return x;
    FailMasterValue(where, MasterValueText(value));
}

double MasterSignedNumber(const dao::Recordset& rs, const std::string& field, const std::string& where,
                          MasterBlank blank)
{
    return MasterSignedNumber(rs.Get(field), where + " " + field, blank);
}

int MasterWhole(const dao::Recordset& rs, const std::string& field, const std::string& where, int low, int high,
                MasterBlank blank)
{
    const dao::Value value = rs.Get(field);
    double x = 0;
    if (ReadNumber(value, blank, x) && x == std::trunc(x) && x >= low && x <= high) return int(x);
    FailMasterValue(where + " " + field, MasterValueText(value));
}

std::string MasterText(const dao::Recordset& rs, const std::string& field, const std::string& where, MasterBlank blank)
{
    const dao::Value value = rs.Get(field);
    if (value.IsNull() && blank == MasterBlank::Fails) FailMasterValue(where + " " + field, MasterValueText(value));
    return value.ToString();
}

double MasterNumberText(const std::string& text, const std::string& where)
{
    double x = 0;
    if (IsWholeNumber(text, x) && x >= 0) return x;
    FailMasterValue(where, "\"" + text + "\"");
}

double MasterCapacityText(const std::string& text, const std::string& where)
{
    double x = 0;
    if (IsWholeNumber(text, x) && x > 0) return x;
    FailMasterValue(where, "\"" + text + "\"");
}
