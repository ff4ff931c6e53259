#pragma once
// Reading a master value a run needs. A blank, a text that is not a number
// as a whole (full-width digits, thousands separators, words) or a negative
// figure is never read as 0 or as its leading digits: the run fails with one
// message naming where the value lives and the value as found.
#include "base/VrkError.h"
#include "platform/dao.h"

#include <string>

// A master value a run needs that is blank or unusable; the run commits nothing.
class MasterValueError : public VrkError {
public:
    using VrkError::VrkError;
};

inline constexpr const char* kBadMasterValue = "マスターの値が空欄か不正です。";

// Fails naming `where` (plan, system, table, key and field) and the value as
// found (`found`, already written for the message).
[[noreturn]] void FailMasterValue(const std::string& where, const std::string& found);
[[noreturn]] inline void FailMasterValue(const std::string& where)
{
    throw MasterValueError(std::string(kBadMasterValue) + "\n" + where);
}

// The value as the message shows it: Null, or the text or number in quotes.
std::string MasterValueText(const dao::Value& value);

// Whether a blank (Null or empty text) counts as 0, where the master may
// leave the value out.
enum class MasterBlank { Fails, IsZero };

// The number `value` holds: a number, or a text of a half-width number between
// blanks; not negative. `where` names the value for the message.
double MasterNumber(const dao::Value& value, const std::string& where, MasterBlank blank = MasterBlank::Fails);

// Field `field` of the current row; `where` names table and key, the field is added.
double MasterNumber(const dao::Recordset& rs, const std::string& field, const std::string& where,
                    MasterBlank blank = MasterBlank::Fails);

// Whether `text` is a half-width decimal number between blanks, and which.
bool IsWholeNumber(const std::string& text, double& value);

// A specification text read as a number (a unit's capacity): the same rules.
double MasterNumberText(const std::string& text, const std::string& where);
