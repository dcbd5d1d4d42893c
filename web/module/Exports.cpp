/*
 * Keeps one string shared by the exports' results and builds the JSON pieces that go into them.
 * The page must read pointer and size before another result replaces both.
 */
#include "Exports.h"

#include <cstdio>
#include <cstdlib>

namespace varnolt::web {

namespace {

std::string& latestResult()
{
    static std::string result;
    return result;
}

}  // namespace

const char* keepResult(std::string bytes)
{
    latestResult() = std::move(bytes);
    return latestResult().data();
}

char* resultBuffer(size_t size)
{
    // Bytes left from the previous result are not cleared, and growing may move the storage.
    latestResult().resize(size);
    return latestResult().data();
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and
            // escape them.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string jsonNumber(double value)
{
    char text[32];
    // 17 significant digits give back the same double.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace varnolt::web

VARNOLT_EXPORT(vn_alloc) void* vn_alloc(size_t bytes)
{
    // malloc(0) may return null, which would look like a failed allocation.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

VARNOLT_EXPORT(vn_free) void vn_free(void* pointer)
{
    std::free(pointer);
}

VARNOLT_EXPORT(vn_result_size) size_t vn_result_size()
{
    // File bytes may contain zeros, so a terminator could not mark the end.
    return varnolt::web::latestResult().size();
}
