#include "win/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "win/Parallel.h"

namespace win {
namespace {

// A low level after a per-row filter: a chart is mostly runs of one colour, which the filters turn
// into zeros that even a fast level packs well.
constexpr int kLevel = 2;
constexpr int kBandRows = 64;

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

void Chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t n) {
  Put32(out, static_cast<std::uint32_t>(n));
  const std::size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + n);
  Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(n + 4))));
}

// cairo's un-premultiplication of a channel.
unsigned char Unpremultiply(unsigned c, unsigned a) { return static_cast<unsigned char>((c * 255 + a / 2) / a); }

// Row y's bytes, unfiltered.
void RawRow(const ArgbImage& pic, int y, bool alpha, unsigned char* raw) {
  const std::uint32_t* px = pic.Row(y);
  for (int x = 0; x < pic.width; ++x) {
    const std::uint32_t p = px[x];
    const unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (!alpha) {
      unsigned char* o = raw + static_cast<std::size_t>(x) * 3;
      o[0] = static_cast<unsigned char>(r), o[1] = static_cast<unsigned char>(g), o[2] = static_cast<unsigned char>(b);
      continue;
    }
    unsigned char* o = raw + static_cast<std::size_t>(x) * 4;
    if (a == 0) o[0] = o[1] = o[2] = o[3] = 0;
    else
      o[0] = Unpremultiply(r, a), o[1] = Unpremultiply(g, a), o[2] = Unpremultiply(b, a),
      o[3] = static_cast<unsigned char>(a);
  }
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// The row filtered the way that leaves the smallest sum of bytes taken as signed, among None,
// Sub, Up and Paeth (the usual heuristic), into out: the filter type, then the bytes.
void FilterRow(const unsigned char* cur, const unsigned char* prev, std::size_t n, std::size_t bpp, unsigned char* out,
               std::vector<unsigned char>& trial) {
  trial.resize(n);
  auto cost = [&](const unsigned char* v) {
    unsigned long sum = 0;
    for (std::size_t i = 0; i < n; ++i)
      sum += static_cast<unsigned long>(std::abs(static_cast<int>(static_cast<signed char>(v[i]))));
    return sum;
  };
  unsigned long best = cost(cur);
  out[0] = 0;
  std::memcpy(out + 1, cur, n);
  for (unsigned char type = 1; type <= 4; ++type) {
    if (type == 3) continue;  // Average rarely wins on flat colours
    for (std::size_t i = 0; i < n; ++i) {
      const int left = i >= bpp ? cur[i - bpp] : 0, up = prev[i], upLeft = i >= bpp ? prev[i - bpp] : 0;
      const int predicted = type == 1 ? left : type == 2 ? up : Paeth(left, up, upLeft);
      trial[i] = static_cast<unsigned char>(cur[i] - predicted);
    }
    const unsigned long c = cost(trial.data());
    if (c < best) best = c, out[0] = type, std::memcpy(out + 1, trial.data(), n);
  }
}

struct Band {
  std::vector<unsigned char> deflated;  // raw deflate, ending on a byte boundary (or finished)
  std::uint32_t adler = 1;
  std::size_t rawBytes = 0;
};

Band DeflateBand(const ArgbImage& pic, int y0, int y1, bool alpha, bool last) {
  const std::size_t bpp = alpha ? 4 : 3, n = static_cast<std::size_t>(pic.width) * bpp, rowBytes = 1 + n;
  std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(y1 - y0));
  // The filters look at the row above, also across the band's top edge.
  std::vector<unsigned char> prev(n, 0), cur(n), trial;
  if (y0 > 0) RawRow(pic, y0 - 1, alpha, prev.data());
  for (int y = y0; y < y1; ++y) {
    RawRow(pic, y, alpha, cur.data());
    FilterRow(cur.data(), prev.data(), n, bpp, raw.data() + rowBytes * static_cast<std::size_t>(y - y0), trial);
    std::swap(prev, cur);
  }
  Band band;
  band.rawBytes = raw.size();
  band.adler = static_cast<std::uint32_t>(adler32(1, raw.data(), static_cast<uInt>(raw.size())));
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  band.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = band.deflated.data();
  z.avail_out = static_cast<uInt>(band.deflated.size());
  // A band that is not the last ends with an empty stored block, so the next band's own stream
  // can follow it; only the last one carries the final block.
  const int rc = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
  const bool done = (last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0) && z.avail_out > 0;
  band.deflated.resize(band.deflated.size() - z.avail_out);
  deflateEnd(&z);
  if (!done) throw std::runtime_error("PNG compression failed");
  return band;
}

}  // namespace

std::vector<unsigned char> EncodePng(const ArgbImage& pic) {
  if (pic.width <= 0 || pic.height <= 0 || !pic.pixels || pic.strideBytes < pic.width * 4 || pic.strideBytes % 4 != 0)
    throw std::invalid_argument("picture without pixels");
  bool alpha = false;
  for (int y = 0; y < pic.height && !alpha; ++y)
    alpha = std::any_of(pic.Row(y), pic.Row(y) + pic.width, [](std::uint32_t p) { return (p >> 24) != 0xFF; });
  const std::size_t bands = static_cast<std::size_t>((pic.height + kBandRows - 1) / kBandRows);
  std::vector<Band> done(bands);
  ParallelFor(bands, [&](std::size_t k) {
    const int y0 = static_cast<int>(k) * kBandRows, y1 = std::min(pic.height, y0 + kBandRows);
    done[k] = DeflateBand(pic, y0, y1, alpha, k + 1 == bands);
  });

  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(pic.width));
  Put32(ihdr, static_cast<std::uint32_t>(pic.height));
  ihdr.insert(ihdr.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
  Chunk(out, "IHDR", ihdr.data(), ihdr.size());
  std::vector<unsigned char> idat = {0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
  std::uint32_t adler = 1;
  for (const Band& b : done) {
    idat.insert(idat.end(), b.deflated.begin(), b.deflated.end());
    adler = static_cast<std::uint32_t>(adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawBytes)));
  }
  Put32(idat, adler);
  Chunk(out, "IDAT", idat.data(), idat.size());
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

bool WritePngFile(const ArgbImage& image, const char* path) {
  std::vector<unsigned char> bytes;
  try {
    bytes = EncodePng(image);
  } catch (const std::exception&) { return false; }
  std::FILE* f = path ? std::fopen(path, "wb") : nullptr;
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && written;
}

}  // namespace win
