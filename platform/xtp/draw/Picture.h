#pragma once
// A rendered picture: cairo's ARGB32 layout (premultiplied, native-endian 32-bit pixels).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace drawkit {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, row by row
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

}  // namespace drawkit
