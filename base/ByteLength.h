#pragma once
// Byte-column text operations: columns count bytes of the Shift-JIS form.
#include <string>
#include <string_view>

// Byte columns. Positions are 1-based; a bad argument raises VrkError.
long GetByteLength(std::string_view text);
std::string LeftB(std::string_view text, long n);
std::string RightB(std::string_view text, long n);
std::string MidB(std::string_view text, long start, long length = -1);
std::string CutByteLength(std::string_view text, long n);
void MidBReplace(std::string& text, long position, std::string_view replacement);

// Pads with spaces or cuts (never splitting a double-byte character) to exactly n bytes.
std::string PadByteLength(std::string_view text, long n);

// Spaces trimmed from the right, or from both ends.
std::string RTrim(std::string_view text);
std::string Trim(std::string_view text);
