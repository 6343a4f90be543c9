/*
 * Stores a Picture as a PNG, JPEG or BMP file and loads one back. Writing takes the format from
 * the caller, while reading picks it from the path's extension. Each writer fills a temporary made
 * by TempPathFor and passes it with its result to Commit, which alone puts a file under the chosen
 * name. The JPEG and BMP writers flatten pixels through ToRgb, and their readers return opaque
 * ones. Readers fill the caller's Picture as they go, so its contents count only when they return
 * true.
 */
#include "xtp/draw/ImageFile.h"
#include "win/PngWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace drawkit {
namespace {

// Un-premultiplied 8-bit RGB of one ARGB32 pixel composed over white (files carry no alpha).
void ToRgb(std::uint32_t px, unsigned char* rgb) {
  // Half-transparent red is stored as 0x80800000: a = 128, so red gives 128 + 127 = 255, and green
  // and blue give 0 + 127 = 127. The min keeps a colour larger than its alpha from wrapping in the
  // cast.
  unsigned a = px >> 24;
  unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
  // Premultiplied: over white adds (255 - a) to each channel.
  rgb[0] = static_cast<unsigned char>(std::min(255u, r + (255 - a)));
  rgb[1] = static_cast<unsigned char>(std::min(255u, g + (255 - a)));
  rgb[2] = static_cast<unsigned char>(std::min(255u, b + (255 - a)));
}

// Files are written beside their destination and renamed into place, so a failure never leaves
// a truncated picture under the chosen name. The temporary is a new file of our own (O_EXCL), so
// that no file of the user's is overwritten or removed; "" when none can be made (errno says why).
std::string TempPathFor(const std::string& path) {
  std::string name = path + ".part-XXXXXX";
  // mkstemp replaces the six X's in the string's own buffer, so from here name is the file really
  // created.
  int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  // mkstemp makes it private; the picture gets the mode a plain new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return name;
}

// Consumes the temporary: it is renamed over path when ok, else removed. A failed rename falls
// through to the removal and also returns false. The error_code overloads keep both calls from
// throwing.
bool Commit(const std::string& tmp, const std::string& path, bool ok) {
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(tmp, path, ec);
    if (!ec) return true;
  }
  std::filesystem::remove(tmp, ec);
  return false;
}

bool WritePng(const Picture& pic, const std::string& path) {
  if (pic.pixels.size() != static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height)) return false;
  std::string tmp = TempPathFor(path);
  if (tmp.empty()) return false;
  // Picture rows have no padding, so the stride is width * 4. The pixels go out as stored, without
  // ToRgb, and the writer's result decides between rename and removal.
  return Commit(tmp, path, win::WritePngFile({pic.pixels.data(), pic.width, pic.height, pic.width * 4}, tmp.c_str()));
}

bool WriteBmp(const Picture& pic, const std::string& path) {
  std::string tmp = TempPathFor(path);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives (15 + 3) & ~3 = 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(pic.width) * 3 + 3) & ~3u;
  const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(pic.height);
  unsigned char h[54] = {};
  // BMP fields are little-endian; shifting the bytes out gives that order on any host.
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  auto put16 = [&](int at, std::uint16_t v) {
    h[at] = static_cast<unsigned char>(v), h[at + 1] = static_cast<unsigned char>(v >> 8);
  };
  h[0] = 'B', h[1] = 'M';
  put32(2, 54 + dataBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(pic.width));
  put32(22, static_cast<std::uint32_t>(pic.height));  // positive: rows bottom-up
  put16(26, 1);
  put16(28, 24);
  put32(34, dataBytes);
  put32(38, 3780), put32(42, 3780);  // 96 dpi
  bool ok = std::fwrite(h, 1, 54, f) == 54;
  // Only the first width * 3 bytes are ever overwritten, so the padding at the end stays zero.
  std::vector<unsigned char> row(rowBytes, 0);
  for (int y = pic.height - 1; ok && y >= 0; --y) {
    for (int x = 0; x < pic.width; ++x) {
      unsigned char rgb[3];
      ToRgb(pic.At(x, y), rgb);
      row[static_cast<size_t>(x) * 3] = rgb[2], row[static_cast<size_t>(x) * 3 + 1] = rgb[1],
                                   row[static_cast<size_t>(x) * 3 + 2] = rgb[0];
    }
    ok = std::fwrite(row.data(), 1, rowBytes, f) == rowBytes;
  }
  // fclose stands first so that it runs even after a failed write; it also reports errors in data
  // still buffered until then.
  ok = (std::fclose(f) == 0) && ok;
  return Commit(tmp, path, ok);
}

// mgr must stay the first member: OnJpegError turns libjpeg's pointer to it back into a pointer to
// the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// libjpeg requires that error_exit does not return, and its default ends the process. The jump
// lands in the setjmp of the running WriteJpeg or ReadJpeg, which must still be on the stack.
void OnJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

bool WriteJpeg(const Picture& pic, const std::string& path) {
  std::string tmp = TempPathFor(path);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c;
  JpegError err;
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  // Created before setjmp, so a jump back does not skip its destructor.
  std::vector<unsigned char> row(static_cast<size_t>(pic.width) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return Commit(tmp, path, false);
  }
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(pic.width);
  c.image_height = static_cast<JDIMENSION>(pic.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality follows because the
  // defaults would reset it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 92, TRUE);
  jpeg_start_compress(&c, TRUE);
  // jpeg_write_scanlines advances next_scanline, which drives the loop from the top row down.
  while (c.next_scanline < c.image_height) {
    int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < pic.width; ++x) ToRgb(pic.At(x, y), &row[static_cast<size_t>(x) * 3]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  // Writes out the remaining data, so it must come before fclose.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  bool ok = std::fclose(f) == 0;
  return Commit(tmp, path, ok);
}

bool ReadJpeg(const std::string& path, Picture& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct d;
  JpegError err;
  d.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, f);
  jpeg_read_header(&d, TRUE);
  // jpeg_read_header chooses a default output space, so the override comes after it, and before
  // decompression starts. Output sizes are valid only after that start.
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  out.width = static_cast<int>(d.output_width);
  out.height = static_cast<int>(d.output_height);
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  std::vector<unsigned char> row(static_cast<size_t>(out.width) * 3);
  while (d.output_scanline < d.output_height) {
    int y = static_cast<int>(d.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&d, rows, 1);
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          0xFF000000u | (std::uint32_t(row[static_cast<size_t>(x) * 3]) << 16) |
          (std::uint32_t(row[static_cast<size_t>(x) * 3 + 1]) << 8) | row[static_cast<size_t>(x) * 3 + 2];
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(f);
  return true;
}

bool ReadBmp(const std::string& path, Picture& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char h[54];
  // The tests run left to right, so the header bytes are looked at only after a full read. Only 24
  // bits per pixel is accepted.
  bool ok = std::fread(h, 1, 54, f) == 54 && h[0] == 'B' && h[1] == 'M' && h[28] == 24;
  auto get32 = [&](int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | h[at + i];
    return v;
  };
  if (ok) {
    out.width = static_cast<int>(get32(18));
    out.height = static_cast<int>(get32(22));
    // A top-down BMP stores a negative height and is refused here, as the loop below expects the
    // bottom row first.
    ok = out.width > 0 && out.height > 0 && out.width < 100000 && out.height < 100000;
  }
  if (ok) {
    std::fseek(f, static_cast<long>(get32(10)), SEEK_SET);
    size_t rowBytes = (static_cast<size_t>(out.width) * 3 + 3) & ~size_t(3);
    std::vector<unsigned char> row(rowBytes);
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = out.height - 1; ok && y >= 0; --y) {
      ok = std::fread(row.data(), 1, rowBytes, f) == rowBytes;
      for (int x = 0; ok && x < out.width; ++x)
        out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
            0xFF000000u | (std::uint32_t(row[static_cast<size_t>(x) * 3 + 2]) << 16) |
            (std::uint32_t(row[static_cast<size_t>(x) * 3 + 1]) << 8) | row[static_cast<size_t>(x) * 3];
    }
  }
  std::fclose(f);
  return ok;
}

}  // namespace

ImageFormat ImageFormatForPath(const std::string& path) {
  // Only the last extension counts and the contents are not examined: "a.b.PNG" gives Png, while
  // "photo" or a file named just ".png" gives Unknown.
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
  if (ext == ".bmp") return ImageFormat::Bmp;
  return ImageFormat::Unknown;
}

bool WriteImage(const Picture& pic, const std::string& path, ImageFormat format) {
  // The writers index pixels by width and height, so the count must match exactly: 3 by 2 needs 6.
  if (pic.width <= 0 || pic.height <= 0 ||
      pic.pixels.size() != static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height))
    return false;
  switch (format) {
    case ImageFormat::Png: return WritePng(pic, path);
    case ImageFormat::Jpeg: return WriteJpeg(pic, path);
    case ImageFormat::Bmp: return WriteBmp(pic, path);
    case ImageFormat::Unknown: break;
  }
  return false;
}

bool ReadImage(const std::string& path, Picture& out) {
  switch (ImageFormatForPath(path)) {
    case ImageFormat::Jpeg: return ReadJpeg(path, out);
    case ImageFormat::Bmp: return ReadBmp(path, out);
    case ImageFormat::Png: {
      cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
      // cairo reports failure through the surface's status, not a null pointer, so the surface is
      // destroyed in both cases.
      bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
      if (ok) {
        cairo_surface_flush(s);
        out.width = cairo_image_surface_get_width(s);
        out.height = cairo_image_surface_get_height(s);
        // cairo's rows may be longer than width * 4 bytes, so they are copied one by one into the
        // unpadded picture.
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
          std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width)],
                      data + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(out.width) * 4);
      }
      cairo_surface_destroy(s);
      return ok;
    }
    case ImageFormat::Unknown: break;
  }
  return false;
}

}  // namespace drawkit
