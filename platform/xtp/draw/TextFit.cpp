#include "xtp/draw/TextFit.h"

#include <algorithm>
#include <vector>

namespace drawkit {
namespace {

// Greedy lines of at most maxWidth, breaking at spaces; with breakWords, a word wider than the
// width is cut between its characters. Empty when a line cannot be made to fit.
std::vector<std::string> Wrap(Renderer& r, const std::string& text, const Font& f, double maxWidth, bool breakWords) {
  std::vector<std::string> lines;
  auto fits = [&](const std::string& s) { return r.MeasureText(s, f).width <= maxWidth; };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    size_t at = start;
    while (at < end) {
      size_t space = text.find(' ', at);
      if (space == std::string::npos || space > end) space = end;
      std::string word = text.substr(at, space - at);
      at = space < end ? space + 1 : end;
      std::string joined = line.empty() ? word : line + " " + word;
      if (fits(joined)) {
        line = joined;
        continue;
      }
      if (!line.empty()) lines.push_back(line), line.clear();
      if (fits(word)) {
        line = word;
        continue;
      }
      if (!breakWords) return {};
      // Cut at UTF-8 character boundaries; each piece holds at least one character.
      std::string piece;
      for (size_t i = 0; i < word.size();) {
        size_t n = 1;
        while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80) ++n;
        std::string ch = word.substr(i, n);
        if (!piece.empty() && !fits(piece + ch)) lines.push_back(piece), piece.clear();
        piece += ch;
        i += n;
      }
      line = piece;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

}  // namespace

FittedText FitText(Renderer& r, const std::string& text, const Font& font, double maxWidth, int maxLines,
                   double shrinkFloor) {
  FittedText out{text, font, r.MeasureText(text, font)};
  if (out.size.width <= maxWidth || text.empty() || !(maxWidth > 0.0)) return out;
  const double smallest = std::min(font.pixelSize, kSmallestReadablePixelSize);
  const double floor = std::max(smallest, font.pixelSize * shrinkFloor);
  auto attempt = [&](double px, bool wrap, bool breakWords, int lineLimit, bool force = false) {
    Font f = font;
    f.pixelSize = px;
    std::string t = text;
    if (wrap) {
      std::vector<std::string> lines = Wrap(r, text, f, maxWidth, breakWords);
      if (lines.empty() || (lineLimit > 0 && static_cast<int>(lines.size()) > lineLimit)) return false;
      t = Join(lines);
    }
    TextSize sz = r.MeasureText(t, f);
    if (sz.width > maxWidth && !force) return false;
    out = {t, f, sz};
    return true;
  };
  // Sizes from the font's own down to the smallest readable one, in steps of a pixel or so.
  std::vector<double> sizes;
  for (double px = font.pixelSize; px > smallest; px -= std::max(0.5, font.pixelSize * 0.06)) sizes.push_back(px);
  sizes.push_back(smallest);
  for (double px : sizes)
    if (px >= floor && attempt(px, false, false, 0)) return out;
  for (double px : sizes)
    if (attempt(px, true, false, maxLines)) return out;
  if (attempt(smallest, true, false, 0)) return out;
  // A width narrower than one letter: one letter a line is the best there is.
  attempt(smallest, true, true, 0, true);
  return out;
}

}  // namespace drawkit
