// memset, memcpy and memmove for the module as the browser's own memory.fill and memory.copy,
// in place of the C library's byte and word loops: the editor's screen is cleared with one
// memset of nearly a megabyte every frame. Only this file is built with bulk memory, since the
// core's thread_local data would otherwise need shared memory.

#include <cstddef>

extern "C" {

void* memset(void* destination, int value, size_t count)
{
    __builtin_memset(destination, value, count);
    return destination;
}

void* memcpy(void* __restrict destination, const void* __restrict source, size_t count)
{
    __builtin_memcpy(destination, source, count);
    return destination;
}

void* memmove(void* destination, const void* source, size_t count)
{
    __builtin_memmove(destination, source, count);
    return destination;
}

}
