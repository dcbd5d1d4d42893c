#pragma once
// What the page calls in the module: plain C functions on numbers and pointers into the module's
// memory. Results that are text (JSON) or bytes stay in a buffer of the module until the next
// call that makes one; the page copies them out at once.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#define VARNOLT_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace varnolt {
struct DibSurface;
}

namespace varnolt::web {

// Holds `bytes` as the latest result and returns where they start; resultSize() is their length.
const char* keepResult(std::string bytes);

// The latest result made `size` bytes long in place, keeping its storage from call to call: the
// screen's pixels, made anew for every frame.
char* resultBuffer(size_t size);

// The screen area of `surface` (blue, green, red rows, bottom up) as the latest result, top-down
// RGBA (ScreenPixels.cpp).
const char* screenRgba(const DibSurface& surface);

// A JSON string literal for `text` (UTF-8 passed through, control characters escaped).
std::string jsonString(std::string_view text);

// A JSON number that reads back as exactly `value`.
std::string jsonNumber(double value);

// A JSON array of whole numbers: UTF-16 units, sizes, coordinates.
template <typename Numbers>
std::string jsonIntegers(const Numbers& values)
{
    std::string json = "[";
    for (size_t i = 0; i < std::size(values); ++i)
        json += (i ? "," : "") + std::to_string(values[i]);
    return json + "]";
}

}  // namespace varnolt::web
