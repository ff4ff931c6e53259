#pragma once
// The load listings ("最大熱負荷(室).txt" and its kin): Shift-JIS text with
// CR LF line ends and tab-separated columns. Numbers are written as the
// print-to-file statement of the original runtime wrote them: the general
// text of the value, one blank before it when it is not negative, one blank
// after it.
#include <cstdint>
#include <string>
#include <string_view>

class LoadListing {
public:
    // Creates (or empties) the file; an error raises VrkError naming it.
    explicit LoadListing(const std::string& path);
    // Writes what is still buffered; errors on this path are lost, so a run
    // calls Close itself.
    ~LoadListing();
    LoadListing(const LoadListing&) = delete;
    LoadListing& operator=(const LoadListing&) = delete;

    // UTF-8 text, converted to Shift-JIS.
    LoadListing& Text(std::string_view utf8);
    // Text already in Shift-JIS (a stored field, a converted constant).
    LoadListing& Sjis(std::string_view sjis);
    LoadListing& Number(double value);
    LoadListing& Tab();
    LoadListing& EndLine();

    // Writes the buffer out and closes the file; errors raise VrkError.
    void Close();

private:
    void FlushIfFull();
    void Flush();

    std::string path_;
    int fd_ = -1;
    std::string buffer_;
};

// The print-to-file form of a number: " 12 ", "-40 ", " 0.5 ".
std::string PrintNumber(double value);
