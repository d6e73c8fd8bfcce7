// Checks, on Weston's screenshots, what the window system shows around the client image: the
// pointer's picture and the title bar the program draws on Wayland.
//
//   frame_check crosshair SCALE SHOT AX AY  the crosshair cursor, as compiled into the program,
//                                           centred on client pixel (AX, AY) of the client-area
//                                           shot, each picture pixel a SCALE x SCALE block, on
//                                           the white plot
//   frame_check buttons   SCALE BAR N       the title-bar shot BAR has N caption buttons (faces
//                                           in the dialog colour), the first flush at the right
//
// Exit status 0 when the check holds, 1 when it fails, 2 on bad arguments or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "res/icons.h"
#include "res/resource.h"
#include "tests/e2e/ppm_image.h"

namespace {

using e2e::PpmImage;
using e2e::Rgb;

constexpr int kCentre = 15;  // the picture pixel at the centre of the crosshair
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kDialogColour{236, 233, 216};

int CheckCrosshair(const PpmImage& shot, int scale, int ax, int ay) {
  const CursorResource* cursor = LoadCursorResource(IDC_CROSSHAIR);
  if (cursor == nullptr) return 2;
  const ImageResource& picture = cursor->image;
  int failures = 0;
  for (int j = 0; j < picture.height; ++j) {
    for (int i = 0; i < picture.width; ++i) {
      const bool opaque = (picture.argb[j * picture.width + i] >> 24) != 0;
      const Rgb want = opaque ? kBlack : kWhite;
      const int x = (ax - kCentre + i) * scale, y = (ay - kCentre + j) * scale;
      for (int d = 0; d < scale * scale; ++d) {
        const Rgb got = shot.At(x + d % scale, y + d / scale);
        if (got == want) continue;
        if (++failures <= 10) {
          std::printf("FAIL: picture pixel (%d,%d) at device (%d,%d) is %s, expected %s\n", i, j,
                      x + d % scale, y + d / scale, e2e::ToText(got).c_str(),
                      e2e::ToText(want).c_str());
        }
      }
    }
  }
  if (failures > 10) std::printf("... and %d more\n", failures - 10);
  return failures == 0 ? 0 : 1;
}

// Runs of the dialog colour at least 12 toolkit pixels long, along the row 4 pixels below the
// bar's top, where the buttons' faces lie above their glyphs.
int CheckButtons(const PpmImage& bar, int scale, int expected) {
  const int y = 4 * scale;
  int runs = 0, length = 0, lastEnd = -1;
  for (int x = 0; x <= bar.Width(); ++x) {
    if (x < bar.Width() && bar.At(x, y) == kDialogColour) {
      ++length;
      continue;
    }
    if (length >= 12 * scale) ++runs, lastEnd = x;
    length = 0;
  }
  std::printf("%d caption buttons\n", runs);
  if (runs != expected) {
    std::printf("FAIL: %d caption buttons, expected %d\n", runs, expected);
    return 1;
  }
  if (runs > 0 && bar.Width() - lastEnd > 6 * scale) {
    std::printf("FAIL: the last button ends %d pixels before the right edge\n",
                bar.Width() - lastEnd);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const bool crosshair = command == "crosshair" && argc == 6;
  const bool buttons = command == "buttons" && argc == 5;
  const int scale = argc > 2 ? std::atoi(argv[2]) : 0;
  if ((!crosshair && !buttons) || scale < 1 || scale > 4) {
    std::fprintf(stderr, "usage: frame_check crosshair|buttons SCALE SHOT ARGS..., see the source\n");
    return 2;
  }
  PpmImage shot;
  std::string error;
  if (!shot.Read(argv[3], error)) {
    std::fprintf(stderr, "frame_check: %s\n", error.c_str());
    return 2;
  }
  if (crosshair) return CheckCrosshair(shot, scale, std::atoi(argv[4]), std::atoi(argv[5]));
  return CheckButtons(shot, scale, std::atoi(argv[4]));
}
