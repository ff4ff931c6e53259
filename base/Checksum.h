#pragma once
// A 64-bit FNV-1a checksum of bytes: what tells a file written whole from
// one cut, blanked or with a flipped byte (not a guard against a forger).
#include <cstdint>
#include <string_view>

inline uint64_t Checksum(std::string_view bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
