#pragma once
// The rules of the number-box key filter (NumericKeyPress, modUtilitiesSettings.h):
// full-width forms read as half-width, and the word that refuses a key, saying
// what the box takes. A refused key is told, never dropped unseen; the box
// refuses the keys typed on after it (platform/KeyRefusal.h). Digits always
// go in: the range and the decimals are judged on the whole text when the
// entry is committed, by the rule the filter notes (NoteNumberRule).
#include "platform/KeyCodes.h"
#include "platform/KeyRefusal.h"

#include <string>
#include <string_view>

// The half-width form of a full-width digit, minus or point (as an input
// method types them); any other key unchanged.
int HalfWidthNumberKey(int key);
// The text with every full-width digit, minus and point in its half-width form.
std::string HalfWidthNumberText(std::string_view text);

// Why the key filter refuses the key, saying what the box takes; empty when it
// takes it. A full-width digit, minus or point is first read as its half-width
// form (key changed). Digits are taken; "." and "-" only where the format
// allows them (one point, a minus first), and "," after the digits it groups
// where the format holds one. Notes the rule without a minimum.
std::string NumericKeyRefusal(const TextEditState& edit, int& key, std::string_view format, double maximum);
// The same with the range's lower end: "-" is refused where it is 0 or more.
std::string NumericKeyRefusal(const TextEditState& edit, int& key, std::string_view format, double maximum,
                              double minimum);

// The key template of a box that shows its number with grouping commas:
// "######" as "###,###", "####.##" as "#,###.##".
std::string GroupingTemplate(std::string_view keyTemplate);

// Refuses the key (set to 0) with the word, as the filter does; a box's own
// rule on top of it refuses this way.
void RefuseKey(int& key, const std::string& word);
