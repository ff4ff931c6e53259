/*
 * Thin layer over the C memory routines: both copies go through memmove, so overlapping ranges are
 * allowed, and the caller must keep length within each buffer.
 */
#include "platform/record_image.h"

#include <cstring>

void StructCopy(void* destination, const void* source, std::size_t length)
{
    std::memmove(destination, source, length);
}

void StructSet(void* destination, int value, std::size_t length)
{
    std::memset(destination, value, length);
}

int StructComp(const void* first, const void* second, std::size_t length)
{
    return std::memcmp(first, second, length) == 0 ? -1 : 0;
}

void MemoryCopy(void* destination, const void* source, std::size_t length)
{
    std::memmove(destination, source, length);
}
