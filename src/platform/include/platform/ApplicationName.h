#pragma once
// The name the program goes by: its main window's title and the caption of every message box.

namespace varnolt {

inline constexpr const char* kApplicationName = "Varnolt";

}  // namespace varnolt
