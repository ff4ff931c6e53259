/*
 * Builds a listing in memory as Shift-JIS bytes and writes it to a file descriptor in large
 * blocks. Appending calls return the object, so a line can be chained. Close must come last for
 * write errors to reach the caller.
 */
#include "calc/heatload/LoadListing.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/cp932.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>

namespace {

// Large enough that a floor of rooms goes out in a few writes.
constexpr std::size_t kFlushSize = 1 << 20;

[[noreturn]] void FailOn(const std::string& path, const std::exception& e)
{
    throw VrkError(path + " にアクセスできません。\r\n\r\n" + e.what());
}

}  // namespace

std::string PrintNumber(double value)
{
    // Whole numbers below 1E15 have no exponent in the general text: their digits.
    if (std::fabs(value) < 1.0e15 && value == std::trunc(value)) {
        // Room for a sign or blank, at most 15 digits and the closing blank; a minus sign
        // overwrites the leading blank.
        char buffer[24];
        buffer[0] = ' ';
        const int64_t n = int64_t(value);
        char* end = std::to_chars(buffer + (n < 0 ? 0 : 1), buffer + sizeof buffer - 1, n).ptr;
        *end++ = ' ';
        return std::string(buffer, end);
    }
    std::string text = NumberText(value);
    if (text.empty() || text[0] != '-') text.insert(text.begin(), ' ');
    text += ' ';
    return text;
}

LoadListing::LoadListing(const std::string& path) : path_(path)
{
    try {
        fd_ = fileio::Open(path, O_WRONLY | O_CREAT | O_TRUNC).Release();
    } catch (const std::exception& e) {
        FailOn(path, e);
    }
    // The size is checked after appending, so the buffer can pass the limit slightly.
    buffer_.reserve(kFlushSize + 4096);
}

// An exception must not leave a destructor. After Close, fd_ is -1 and nothing happens.
LoadListing::~LoadListing()
{
    if (fd_ < 0) return;
    try {
        Flush();
    } catch (...) {
    }
    ::close(fd_);
}

LoadListing& LoadListing::Text(std::string_view utf8)
{
    buffer_ += cp932::ToSjis(utf8);
    FlushIfFull();
    return *this;
}

LoadListing& LoadListing::Sjis(std::string_view sjis)
{
    buffer_ += sjis;
    FlushIfFull();
    return *this;
}

LoadListing& LoadListing::Number(double value)
{
    // No size check here; EndLine makes it.
    buffer_ += PrintNumber(value);
    return *this;
}

LoadListing& LoadListing::Tab()
{
    buffer_ += '\t';
    return *this;
}

LoadListing& LoadListing::EndLine()
{
    buffer_ += "\r\n";
    FlushIfFull();
    return *this;
}

void LoadListing::FlushIfFull()
{
    if (buffer_.size() >= kFlushSize) Flush();
}

void LoadListing::Flush()
{
    if (buffer_.empty() || fd_ < 0) return;
    try {
        fileio::WriteAll(fd_, buffer_.data(), buffer_.size());
    } catch (const std::exception& e) {
        // Emptied before throwing, so the destructor does not write the same bytes again.
        buffer_.clear();
        FailOn(path_, e);
    }
    buffer_.clear();
}

void LoadListing::Close()
{
    if (fd_ < 0) return;
    Flush();
    const int fd = fd_;
    // Cleared before closing, so the destructor cannot close the descriptor twice. If Flush
    // throws, fd_ is still set and the destructor closes it.
    fd_ = -1;
    if (::close(fd) != 0) throw VrkError(path_ + " にアクセスできません。");
}
