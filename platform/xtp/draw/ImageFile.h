#pragma once
// Picture files: PNG through cairo, JPEG through libjpeg, BMP written directly.
#include <string>

#include "xtp/draw/Picture.h"

namespace drawkit {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp };
// By extension, case-insensitive: .png, .jpg/.jpeg, .bmp.
ImageFormat ImageFormatForPath(const std::string& utf8Path);
// False when the file cannot be written (nothing partial is left behind).
bool WriteImage(const Picture& picture, const std::string& utf8Path, ImageFormat format);

// Reads back a PNG written by cairo, a BMP of ours or a JPEG: for tests and checks.
bool ReadImage(const std::string& utf8Path, Picture& out);

}  // namespace drawkit
