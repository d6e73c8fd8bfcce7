// Writes the cursor the X server shows now (XFixes), as a PAM image with alpha (P7, RGB_ALPHA),
// and prints where its top-left pixel lies on the screen as "X Y": the pointer's position less
// the hotspot. Screenshots of X windows leave the cursor out; this puts it back.
//   x11_cursor FILE
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x11_cursor FILE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_cursor: no display\n");
    return 2;
  }
  int event = 0, error = 0;
  XFixesCursorImage* cursor =
      XFixesQueryExtension(display, &event, &error) ? XFixesGetCursorImage(display) : nullptr;
  if (cursor == nullptr) {
    std::fprintf(stderr, "x11_cursor: the server tells no cursor image\n");
    XCloseDisplay(display);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  int status = out == nullptr ? 2 : 0;
  if (out != nullptr) {
    std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                 cursor->width, cursor->height);
    // Each pixel an unsigned long holding premultiplied ARGB in its low 32 bits.
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
      const unsigned long argb = cursor->pixels[i];
      const unsigned char a = (argb >> 24) & 0xFF;
      unsigned char rgba[4] = {static_cast<unsigned char>(argb >> 16),
                               static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), a};
      for (int c = 0; c < 3 && a != 0; ++c) rgba[c] = static_cast<unsigned char>(rgba[c] * 255 / a);
      std::fwrite(rgba, 1, sizeof rgba, out);
    }
    if (std::fclose(out) != 0) status = 2;
    std::printf("%d %d\n", cursor->x - cursor->xhot, cursor->y - cursor->yhot);
  }
  XFree(cursor);
  XCloseDisplay(display);
  return status;
}
