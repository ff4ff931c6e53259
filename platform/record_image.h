#pragma once
// Byte images of work-file records: copy, fill and compare.
#include <cstddef>

void StructCopy(void* destination, const void* source, std::size_t length);
void StructSet(void* destination, int value, std::size_t length);
// -1 when every byte is equal, 0 otherwise.
int StructComp(const void* first, const void* second, std::size_t length);
void MemoryCopy(void* destination, const void* source, std::size_t length);
