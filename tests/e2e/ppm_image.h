// A screenshot read from a binary PPM file (P6), and the view of it as dialog client pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& other) const {
    return r == other.r && g == other.g && b == other.b;
  }
  bool operator!=(const Rgb& other) const { return !(*this == other); }
};

std::string ToText(Rgb colour);

class PpmImage {
 public:
  // Reads a P6 file with a maximum value up to 65535; samples are brought to 8 bits.
  // On failure returns false and leaves the reason in `error`.
  bool Read(const std::string& path, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y); black for a position outside the image.
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace e2e
