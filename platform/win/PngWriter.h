#pragma once
// PNG files of pictures, fast: each band of rows filtered and deflated at a low level on its own
// (in parallel where there are cores), the bands joined into one zlib stream. The bands are
// fixed by the picture's size, so the bytes are the same whatever the thread count. Pixels
// decode as cairo's own writer gives them: RGB when every pixel is opaque, otherwise RGBA
// un-premultiplied the way cairo does it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace win {

// cairo's ARGB32 pixels (premultiplied, native-endian), rows strideBytes apart.
struct ArgbImage {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, strideBytes = 0;
  const std::uint32_t* Row(int y) const {
    return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(strideBytes / 4);
  }
};

// The file's bytes; std::invalid_argument for an image without pixels.
std::vector<unsigned char> EncodePng(const ArgbImage& image);
// Writes them to path; false when the file cannot be written.
bool WritePngFile(const ArgbImage& image, const char* path);

}  // namespace win
