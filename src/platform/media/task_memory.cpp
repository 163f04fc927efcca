// The task allocator behind CoTaskMemAlloc and CoTaskMemFree.
#include "platform/media/media_types.h"

#include <cstdlib>

void* CoTaskMemAlloc(std::size_t bytes) { return std::malloc(bytes); }

void CoTaskMemFree(void* memory) { std::free(memory); }
