/*
 * Turns the bytes of a binary PPM file into 8-bit RGB pixels that can be looked up by position.
 * Read loads the whole file, takes width, height and maximum value from the header in that order,
 * then scales each sample. Its failure returns all come before the members change, so a rejected
 * file leaves the earlier image in place.
 */
#include "tests/e2e/ppm_image.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

// Reads one header field: skips blanks and comments, then reads a decimal number.
bool ReadField(const std::vector<unsigned char>& data, std::size_t& pos, long& value) {
  while (pos < data.size()) {
    const unsigned char c = data[pos];
    if (c == '#') {
      while (pos < data.size() && data[pos] != '\n') ++pos;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++pos;
    } else {
      break;
    }
  }
  value = 0;
  const std::size_t start = pos;
  // The bound keeps the sum from overflowing: a number stops growing once it reaches 1000000 and
  // is then refused.
  while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9' && value < 1000000) {
    value = value * 10 + (data[pos] - '0');
    ++pos;
  }
  return pos > start && value < 1000000;
}

std::uint8_t Sample(const unsigned char* p, long max_value) {
  const long v = max_value > 255 ? (p[0] << 8) | p[1] : p[0];
  // Adding half the maximum rounds to nearest: 50 of 100 gives (12750 + 50) / 100 = 128.
  return static_cast<std::uint8_t>((v * 255 + max_value / 2) / max_value);
}

}  // namespace

std::string ToText(Rgb colour) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", colour.r, colour.g, colour.b);
  return text;
}

bool PpmImage::Read(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = "cannot open " + path, false;
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), {}};
  std::size_t pos = 2;
  long width = 0, height = 0, max_value = 0;
  if (data.size() < 2 || data[0] != 'P' || data[1] != '6') return error = path + ": not P6", false;
  if (!ReadField(data, pos, width) || !ReadField(data, pos, height) ||
      !ReadField(data, pos, max_value) || width <= 0 || height <= 0 || max_value <= 0 ||
      max_value > 65535 || pos >= data.size()) {
    return error = path + ": bad header", false;
  }
  // Skips exactly one byte, since the first sample may itself have the value of a blank or '#'.
  ++pos;  // the single blank after the maximum value
  const std::size_t bytes = max_value > 255 ? 6 : 3;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The header check left pos at most data.size(), so this subtraction cannot wrap.
  if (data.size() - pos < count * bytes) return error = path + ": file too short", false;
  pixels_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = &data[pos + i * bytes];
    const std::size_t step = bytes / 3;
    pixels_[i] = {Sample(p, max_value), Sample(p + step, max_value), Sample(p + 2 * step, max_value)};
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  return true;
}

Rgb PpmImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

}  // namespace e2e
