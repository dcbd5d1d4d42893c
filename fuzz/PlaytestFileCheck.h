#pragma once
// A playtest store file as the disk may hold it (damaged, cut short, written by hand): reading
// it never fails otherwise than by saying it is no store file; every run it keeps has a usable
// tilt script (ticks from 0 up, strictly increasing, tilts within full tilt) and no negative
// step count; written again and read back, it is the same file, and writing that gives the same
// bytes.
//
// Input: the file's bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke.
std::string checkPlaytestFile(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
