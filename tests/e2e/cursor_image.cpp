// Writes the program's crosshair cursor, as compiled into it, as a PAM image with alpha
// (P7, RGB_ALPHA), so that screenshots can show the cursor the X server leaves out of them, and
// prints its hotspot as "X Y".
//   cursor_image FILE
#include <cstdio>

#include "res/icons.h"
#include "res/resource.h"

int main(int argc, char** argv) {
  const CursorResource* cursor = LoadCursorResource(IDC_CROSSHAIR);
  if (argc != 2 || cursor == nullptr) {
    std::fprintf(stderr, "usage: cursor_image FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const ImageResource& image = cursor->image;
  std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
               image.width, image.height);
  for (int i = 0; i < image.width * image.height; ++i) {
    const unsigned argb = image.argb[i];
    const unsigned char rgba[4] = {static_cast<unsigned char>(argb >> 16),
                                   static_cast<unsigned char>(argb >> 8),
                                   static_cast<unsigned char>(argb),
                                   static_cast<unsigned char>(argb >> 24)};
    std::fwrite(rgba, 1, sizeof rgba, out);
  }
  if (std::fclose(out) != 0) return 2;
  std::printf("%d %d\n", cursor->hotspotX, cursor->hotspotY);
  return 0;
}
