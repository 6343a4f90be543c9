#pragma once
// UTF-8 <-> wide text for the places where the window system talks to cairo, pango and the C library.
#include <string>
#include <string_view>

namespace win {
std::string ToUtf8(std::wstring_view s);
std::wstring FromUtf8(std::string_view s);
}  // namespace win
