#pragma once
// Shift-JIS (code page 932) conversion. Texts are UTF-8 in the program and
// CP932 bytes in records, templates and exports.
#include <string>
#include <string_view>

namespace cp932 {

// UTF-8 to CP932. A character CP932 cannot hold becomes "?".
std::string ToSjis(std::string_view utf8);

// CP932 to UTF-8. A byte that does not start a valid character (a lone lead
// byte, a lead byte with a bad trail byte, 0x80, 0xA0, 0xFD-0xFF) becomes the
// private-use character U+F700 + byte, which ToSjis turns back into that same
// byte, so any record image survives a round trip unchanged.
std::string FromSjis(std::string_view sjis);

// Whether every byte of the CP932 text starts or ends a valid character:
// FromSjis gives no U+F700 + byte for it. Without converting.
bool Decodes(std::string_view sjis);

// True for the first byte of a double-byte character.
bool IsLeadByte(unsigned char b);

// Bytes of the CP932 form of the UTF-8 character starting at utf8[pos], and
// the character's UTF-8 length through len.
int CharByteWidth(std::string_view utf8, size_t pos, size_t* len);

}  // namespace cp932
