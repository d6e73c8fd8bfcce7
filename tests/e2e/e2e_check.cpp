// Checks screenshots of the fxplot dialog taken under a real X server. Every expectation here
// was worked out by hand from the designed geometry (client 525 x 419, axis origin (262, 209),
// 32 pixels per unit at 1 cm), never with the program's own evaluator.
//
//   e2e_check empty    SCALE SHOT               frame, axes and ticks, no graph
//   e2e_check parabola SCALE SHOT               the graph of x^2 at both scales 1 cm
//   e2e_check held     SCALE SHOT BEFORE AX AY  guide marks and readout for aim point (AX, AY)
//   e2e_check released SCALE SHOT BEFORE        no marks, no readout, frame as BEFORE
//   e2e_check same     SCALE SHOT OTHER         frame and readout strip equal
//   e2e_check wider    SCALE SHOT OTHER         SHOT's readout reaches further right than OTHER's
//   e2e_check dots     SCALE SHOT X Y [X Y...]  each listed client pixel is black
//   e2e_check marked   SCALE SHOT AX AY         some guide mark on row AY and on column AX, and
//                                               a readout
//   e2e_check shapes   SCALE SHOT L T R B MIN   at least MIN 8-connected shapes of dark pixels in
//                                               the client rectangle (any window's client area)
//   e2e_check differs  SCALE SHOT OTHER L T R B the client rectangle differs between the shots
//   e2e_check label    SCALE SHOT               the label line's underscores reach column 505 and
//                                               "Mashtab" begins right of column 390
//   e2e_check walked   SCALE SHOT BEFORE AX AY  the plot has the keyboard focus: its ring in one
//                                               colour, neither white nor black, over white pixels
//                                               of BEFORE, and everything else of the frame as
//                                               `held` has it for aim point (AX, AY)
//   e2e_check pressed  SCALE SHOT KEYS [AX AY]  the button's picture SHOT equals the keyboard's
//                                               picture KEYS on every client pixel but the focus
//                                               ring's (white in SHOT) and the "<" button's (the
//                                               focus is back there in SHOT); with AX AY, the
//                                               pixels the crosshair cursor centred there covers
//                                               in SHOT are left out (Weston's shots show it)
//   e2e_check whole    SCALE SHOT OTHER         every client pixel equal
//
// SCALE is the whole factor the window was shown at; each client pixel must then be a uniform
// SCALE x SCALE block in the screenshot. Exit status 0 when every check holds, 1 when one fails,
// 2 on bad arguments or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "res/icons.h"
#include "res/resource.h"
#include "tests/e2e/ppm_image.h"

namespace {

using e2e::PpmImage;
using e2e::Rgb;

constexpr int kClientWidth = 525;
constexpr int kClientHeight = 419;
constexpr int kFrameTop = 50, kFrameBottom = 399;  // outline rows
constexpr int kOriginX = 262, kOriginY = 209;
// The readout stands at (5, 400), left of "Reset" (which begins at column 156).
constexpr int kStripLeft = 0, kStripRight = 156, kStripTop = 400;
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kMarker{1, 1, 1};

class Report {
 public:
  void Fail(const std::string& what) {
    if (++failures_ <= 25) std::printf("FAIL: %s\n", what.c_str());
  }
  int Finish() const {
    if (failures_ > 25) std::printf("... and %d more\n", failures_ - 25);
    return failures_ == 0 ? 0 : 1;
  }

 private:
  int failures_ = 0;
};

std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// A screenshot seen as client pixels: client pixel (x, y) is the block at (x, y) * scale.
class ClientView {
 public:
  ClientView(const PpmImage& image, int scale) : image_(image), scale_(scale) {}
  Rgb At(int x, int y) const { return image_.At(x * scale_, y * scale_); }

  bool CheckSize(Report& report) const {
    if (image_.Width() == kClientWidth * scale_ && image_.Height() == kClientHeight * scale_)
      return true;
    report.Fail("screenshot is " + std::to_string(image_.Width()) + " x " +
                std::to_string(image_.Height()) + ", expected the client area at scale " +
                std::to_string(scale_));
    return false;
  }

  // Every client pixel of the rectangle must be one uniform block: the picture is scaled by a
  // whole factor without smoothing.
  void CheckBlocks(int left, int top, int right, int bottom, Report& report) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        for (int i = 0; i < scale_ * scale_; ++i)
          if (image_.At(x * scale_ + i % scale_, y * scale_ + i / scale_) != At(x, y)) {
            report.Fail("client pixel " + ::At(x, y) + " is not a uniform block");
            break;
          }
  }

 private:
  const PpmImage& image_;
  int scale_;
};

void Expect(const ClientView& view, int x, int y, Rgb want, Report& report) {
  const Rgb got = view.At(x, y);
  if (got != want) report.Fail(::At(x, y) + " is " + e2e::ToText(got) + ", expected " + e2e::ToText(want));
}

void CheckOutline(const ClientView& view, Report& report) {
  for (int x = 0; x < kClientWidth; ++x) {
    Expect(view, x, kFrameTop, kBlack, report);
    Expect(view, x, kFrameBottom, kBlack, report);
  }
  for (int y = kFrameTop; y <= kFrameBottom; ++y) {
    Expect(view, 0, y, kBlack, report);
    Expect(view, kClientWidth - 1, y, kBlack, report);
  }
}

void CheckAxes(const ClientView& view, Report& report) {
  for (int x = 30; x <= 495; ++x) Expect(view, x, kOriginY, kBlack, report);
  for (int y = 60; y <= 378; ++y) Expect(view, kOriginX, y, kBlack, report);
  Expect(view, kOriginX, 59, kWhite, report);   // the arrow's tip is row 60
  Expect(view, kOriginX, 379, kWhite, report);  // the y axis ends before bottom - 40
  Expect(view, 29, kOriginY, kWhite, report);
  Expect(view, 496, kOriginY, kWhite, report);
}

// No graph, axis or tick lies above row 60 or below row 378: those rows stay white.
void CheckBlankRows(const ClientView& view, Report& report) {
  for (int y = kFrameTop + 1; y < kFrameBottom; ++y)
    for (int x = 1; x < kClientWidth - 1; ++x)
      if (y < 60 || y > 378) Expect(view, x, y, kWhite, report);
}

// One sampled graph column: the graph's row there, or -1 when its point lies outside the band.
struct Dot {
  int column;
  int row;
};

// x^2 at 1 cm: column 262 + 32x, row 209 - 32x^2 (exact for these x, whose squares have short
// decimals). x = +-2.5 gives row 9, x = +-7.25 and 7.09 lie far above: nothing is drawn there.
const std::vector<Dot> kParabola = {
    {270, 207}, {254, 207},  // x = +-0.25
    {278, 201}, {246, 201},  // x = +-0.5
    {294, 177}, {230, 177},  // x = +-1
    {310, 137}, {214, 137},  // x = +-1.5
    {326, 81},  {198, 81},   // x = +-2
    {342, -1},  {182, -1},   // x = +-2.5
    {30, -1},   {489, -1},   // x = -7.25, 7.09375
};

// Inside the frame a sampled column is black exactly on the x axis, on its tick (columns
// 38 + 32k at 1 cm), and at the graph's point when `with_graph`.
void CheckColumns(const ClientView& view, bool with_graph, Report& report) {
  for (const Dot& dot : kParabola) {
    const bool tick = (dot.column - 38) % 32 == 0;
    for (int y = kFrameTop + 1; y < kFrameBottom; ++y) {
      const bool black = y == kOriginY || (tick && (y == kOriginY - 1 || y == kOriginY + 1)) ||
                         (with_graph && y == dot.row);
      Expect(view, dot.column, y, black ? kBlack : kWhite, report);
    }
  }
}

void CheckOnlyBlackAndWhite(const ClientView& view, Report& report) {
  for (int y = kFrameTop + 1; y < kFrameBottom; ++y)
    for (int x = 1; x < kClientWidth - 1; ++x) {
      const Rgb c = view.At(x, y);
      if (c != kBlack && c != kWhite) report.Fail(::At(x, y) + " is " + e2e::ToText(c));
    }
}

// The plot's focus ring, 2 pixels wide, 3 inside the frame's outline: rows 53..396, columns 3..521.
bool OnRing(int x, int y) {
  constexpr int kLeft = 3, kTop = kFrameTop + 3;
  constexpr int kRight = kClientWidth - 4, kBottom = kFrameBottom - 3;
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return false;
  return x <= kLeft + 1 || x >= kRight - 1 || y <= kTop + 1 || y >= kBottom - 1;
}

// The ring's pixels share one colour, neither white nor black, and stand where `before` is white.
void CheckRing(const ClientView& shot, const ClientView& before, Report& report) {
  const Rgb colour = shot.At(3, kFrameTop + 3);
  if (colour == kWhite || colour == kBlack) report.Fail("the focus ring is " + e2e::ToText(colour));
  for (int y = kFrameTop; y <= kFrameBottom; ++y)
    for (int x = 0; x < kClientWidth; ++x) {
      if (!OnRing(x, y)) continue;
      Expect(shot, x, y, colour, report);
      Expect(before, x, y, kWhite, report);
    }
}

bool Dark(Rgb c) { return c.r < 128 && c.g < 128 && c.b < 128; }

// The right-most column of the readout strip that holds a dark (text) pixel, or -1.
int ReadoutRightEdge(const ClientView& view) {
  int edge = -1;
  for (int y = kStripTop; y < kClientHeight; ++y)
    for (int x = kStripLeft; x < kStripRight; ++x)
      if (Dark(view.At(x, y)) && x > edge) edge = x;
  return edge;
}

void CheckNoReadout(const ClientView& view, Report& report) {
  const int edge = ReadoutRightEdge(view);
  if (edge >= 0) report.Fail("readout strip has text up to column " + std::to_string(edge));
}

void CheckPicture(const ClientView& view, bool with_graph, Report& report) {
  CheckOutline(view, report);
  CheckOnlyBlackAndWhite(view, report);
  CheckAxes(view, report);
  CheckBlankRows(view, report);
  CheckColumns(view, with_graph, report);
  CheckNoReadout(view, report);
}

// A dotted guide run: every second pixel from `from` to `to`, both included, along a row
// (horizontal) or a column.
struct GuideRun {
  bool horizontal;
  int fixed, from, to;
  bool Covers(int x, int y) const {
    const int along = horizontal ? x : y, across = horizontal ? y : x;
    return across == fixed && along >= from && along <= to && (along - from) % 2 == 0;
  }
};

struct AimPoint {
  int x, y;
  std::vector<GuideRun> marks;  // the marker pixels, black pixels of the picture left out
};

// With x^2 plotted at 1 cm. (294, 177) is the graph point x = 1, so the aim pixel itself stays
// black and the runs start one step away; the tick at (263, 177) lies between visited columns.
const std::vector<AimPoint> kAimPoints = {
    {294, 177, {{true, 177, 264, 292}, {false, 294, 179, 207}}},
    {250, 250, {{true, 250, 250, 260}, {false, 250, 210, 250}}},
};

bool Marked(const AimPoint& aim, int x, int y) {
  for (const GuideRun& run : aim.marks)
    if (run.Covers(x, y)) return true;
  return false;
}

// Inside the frame the held picture is the picture before the press with exactly the aim
// point's marks in the marker colour, each on a pixel that was white.
void CheckMarks(const ClientView& held, const ClientView& before, const AimPoint& aim,
                bool ring, Report& report) {
  for (int y = kFrameTop; y <= kFrameBottom; ++y)
    for (int x = 0; x < kClientWidth; ++x) {
      if (ring && OnRing(x, y)) continue;
      if (!Marked(aim, x, y)) {
        if (held.At(x, y) != before.At(x, y))
          report.Fail(At(x, y) + " is " + e2e::ToText(held.At(x, y)) + ", was " +
                      e2e::ToText(before.At(x, y)));
        continue;
      }
      Expect(held, x, y, kMarker, report);
      Expect(before, x, y, kWhite, report);
    }
}

void CheckFrameEqual(const ClientView& a, const ClientView& b, Report& report) {
  for (int y = kFrameTop; y <= kFrameBottom; ++y)
    for (int x = 0; x < kClientWidth; ++x)
      if (a.At(x, y) != b.At(x, y))
        report.Fail(At(x, y) + " is " + e2e::ToText(a.At(x, y)) + ", expected " +
                    e2e::ToText(b.At(x, y)));
}

void CheckStripEqual(const ClientView& a, const ClientView& b, Report& report) {
  for (int y = kStripTop; y < kClientHeight; ++y)
    for (int x = kStripLeft; x < kStripRight; ++x)
      if (a.At(x, y) != b.At(x, y)) report.Fail("readout strip differs at " + At(x, y));
}

// The controls stand over the client image; their antialiased texts may hold any grey, the
// marker colour among them, which the guide erase never sees (it reads the client image).
bool OverControl(int x, int y) {
  struct Box {
    int left, top, right, bottom;
  };
  static const Box kControls[] = {{284, 5, 329, 26},    {156, 401, 363, 418}, {351, 5, 423, 26},
                                  {443, 5, 515, 26},    {9, 28, 515, 41},     {477, 401, 513, 418},
                                  {9, 5, 269, 26},      {269, 5, 284, 26}};
  for (const Box& b : kControls)
    if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
  return false;
}

void CheckNoMarker(const ClientView& view, Report& report) {
  for (int y = 0; y < kClientHeight; ++y)
    for (int x = 0; x < kClientWidth; ++x)
      if (view.At(x, y) == kMarker && !OverControl(x, y))
        report.Fail("marker pixel left at " + At(x, y));
}

void CheckHeld(const ClientView& shot, const ClientView& before, int ax, int ay, bool ring,
               Report& report) {
  for (const AimPoint& aim : kAimPoints)
    if (aim.x == ax && aim.y == ay) {
      CheckMarks(shot, before, aim, ring, report);
      const int edge = ReadoutRightEdge(shot);
      if (edge < 0) report.Fail("no readout text under the frame");
      for (int y = kStripTop; y < kClientHeight; ++y)
        for (int x = kStripLeft; x < 5; ++x)
          if (Dark(shot.At(x, y))) report.Fail("readout begins left of column 5: " + At(x, y));
      return;
    }
  report.Fail("no marks worked out for aim point " + At(ax, ay));
}

void CheckDots(const ClientView& view, const std::vector<std::string>& numbers, Report& report) {
  for (std::size_t i = 1; i + 1 < numbers.size(); i += 2)
    Expect(view, std::atoi(numbers[i].c_str()), std::atoi(numbers[i + 1].c_str()), kBlack, report);
}

// Loose marks for any aim point: a marker pixel on its row and one on its column.
void CheckMarked(const ClientView& view, int ax, int ay, Report& report) {
  bool on_row = false, on_column = false;
  for (int x = 0; x < kClientWidth; ++x) on_row = on_row || view.At(x, ay) == kMarker;
  for (int y = 0; y < kClientHeight; ++y) on_column = on_column || view.At(ax, y) == kMarker;
  if (!on_row || !on_column) report.Fail("no guide marks through " + At(ax, ay));
  if (ReadoutRightEdge(view) < 0) report.Fail("no readout text under the frame");
}

// The 8-connected shapes of dark pixels inside the rectangle (left, top included).
int CountShapes(const ClientView& view, int left, int top, int right, int bottom) {
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return 0;
  std::vector<char> seen(static_cast<std::size_t>(width) * height, 0);
  const auto index = [&](int x, int y) {
    return static_cast<std::size_t>(y - top) * width + (x - left);
  };
  int shapes = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (seen[index(x, y)] || !Dark(view.At(x, y))) continue;
      ++shapes;
      seen[index(x, y)] = 1;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < left || nx >= right || ny < top || ny >= bottom) continue;
            if (seen[index(nx, ny)] || !Dark(view.At(nx, ny))) continue;
            seen[index(nx, ny)] = 1;
            stack.push_back({nx, ny});
          }
      }
    }
  return shapes;
}

// The opaque pixels of the crosshair cursor's picture centred on (ax, ay), in client pixels.
bool UnderCursor(int ax, int ay, int x, int y) {
  constexpr int kCentre = 15;
  const ImageResource& picture = LoadCursorResource(IDC_CROSSHAIR)->image;
  const int i = x - ax + kCentre, j = y - ay + kCentre;
  if (i < 0 || j < 0 || i >= picture.width || j >= picture.height) return false;
  return (picture.argb[j * picture.width + i] >> 24) != 0;
}

// The mouse's picture against the keyboard's: the same but for the ring (absent from the mouse's,
// which shows what lies under it: white), the "<" button, which shows the focus in the mouse's
// picture only, and the cursor over the mouse's picture when `cursor` is set.
void CheckPressed(const ClientView& shot, const ClientView& keys, bool cursor, int ax, int ay,
                  Report& report) {
  constexpr int kLeft = 269, kTop = 5, kRight = 284, kBottom = 26;  // the "<" button
  for (int y = 0; y < kClientHeight; ++y)
    for (int x = 0; x < kClientWidth; ++x) {
      if (x >= kLeft && x < kRight && y >= kTop && y < kBottom) continue;
      if (cursor && UnderCursor(ax, ay, x, y)) continue;
      if (OnRing(x, y)) {
        Expect(shot, x, y, kWhite, report);
      } else if (shot.At(x, y) != keys.At(x, y)) {
        report.Fail(At(x, y) + " is " + e2e::ToText(shot.At(x, y)) + ", with the keys " +
                    e2e::ToText(keys.At(x, y)));
      }
    }
}

void CheckWhole(const ClientView& a, const ClientView& b, Report& report) {
  for (int y = 0; y < kClientHeight; ++y)
    for (int x = 0; x < kClientWidth; ++x)
      if (a.At(x, y) != b.At(x, y))
        report.Fail(At(x, y) + " is " + e2e::ToText(a.At(x, y)) + ", expected " +
                    e2e::ToText(b.At(x, y)));
}

bool Differs(const ClientView& a, const ClientView& b, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (a.At(x, y) != b.At(x, y)) return true;
  return false;
}

// The label line, rectangle (9, 28)-(515, 41): its underscores are the row of it with the most
// dark pixels; "Mashtab" is the first dark pixel above them right of the formula box's end.
void CheckLabel(const ClientView& view, Report& report) {
  constexpr int kLeft = 9, kTop = 28, kRight = 515, kBottom = 41, kFormulaEnd = 269;
  int underscores = -1, most = 0;
  for (int y = kTop; y < kBottom; ++y) {
    int dark = 0;
    for (int x = kLeft; x < kRight; ++x) dark += Dark(view.At(x, y)) ? 1 : 0;
    if (dark > most) most = dark, underscores = y;
  }
  if (underscores < 0) {
    report.Fail("no label line");
    return;
  }
  int end = -1, mashtab = -1;
  for (int x = kLeft; x < kRight; ++x)
    if (Dark(view.At(x, underscores))) end = x;
  for (int x = kRight - 1; x >= kFormulaEnd; --x)
    for (int y = kTop; y < underscores - 1; ++y)
      if (Dark(view.At(x, y))) mashtab = x;
  if (end < 505) report.Fail("the underscores end at column " + std::to_string(end));
  if (mashtab <= 390) report.Fail("\"Mashtab\" begins at column " + std::to_string(mashtab));
}

struct Args {
  std::string command;
  int scale = 0;
  std::vector<std::string> rest;
};

int Check(const Args& args, const std::vector<PpmImage>& shots) {
  Report report;
  std::vector<ClientView> views;
  for (const PpmImage& shot : shots) {
    views.emplace_back(shot, args.scale);
    if (args.command == "shapes") continue;  // of any window
    if (!views.back().CheckSize(report)) return report.Finish();
    if (args.scale > 1) {
      views.back().CheckBlocks(0, kFrameTop, kClientWidth, kFrameBottom + 1, report);
      views.back().CheckBlocks(kStripLeft, kStripTop, kStripRight, kClientHeight, report);
    }
  }
  const std::string& c = args.command;
  if (c == "empty" || c == "parabola") {
    CheckPicture(views[0], c == "parabola", report);
  } else if (c == "held") {
    CheckHeld(views[0], views[1], std::atoi(args.rest[2].c_str()), std::atoi(args.rest[3].c_str()),
              false, report);
  } else if (c == "walked") {
    CheckRing(views[0], views[1], report);
    CheckHeld(views[0], views[1], std::atoi(args.rest[2].c_str()), std::atoi(args.rest[3].c_str()),
              true, report);
  } else if (c == "pressed") {
    const bool cursor = args.rest.size() == 4;
    CheckPressed(views[0], views[1], cursor, cursor ? std::atoi(args.rest[2].c_str()) : 0,
                 cursor ? std::atoi(args.rest[3].c_str()) : 0, report);
  } else if (c == "whole") {
    CheckWhole(views[0], views[1], report);
  } else if (c == "released") {
    CheckFrameEqual(views[0], views[1], report);
    CheckNoMarker(views[0], report);
    CheckNoReadout(views[0], report);
  } else if (c == "same") {
    CheckFrameEqual(views[0], views[1], report);
    CheckStripEqual(views[0], views[1], report);
  } else if (c == "dots") {
    CheckDots(views[0], args.rest, report);
  } else if (c == "marked") {
    CheckMarked(views[0], std::atoi(args.rest[1].c_str()), std::atoi(args.rest[2].c_str()), report);
  } else if (c == "shapes") {
    const auto at = [&](int i) { return std::atoi(args.rest[i].c_str()); };
    const int shapes = CountShapes(views[0], at(1), at(2), at(3), at(4));
    std::printf("%d shapes\n", shapes);
    if (shapes < at(5))
      report.Fail(std::to_string(shapes) + " shapes, expected at least " + args.rest[5]);
  } else if (c == "differs") {
    const auto at = [&](int i) { return std::atoi(args.rest[i].c_str()); };
    if (!Differs(views[0], views[1], at(2), at(3), at(4), at(5)))
      report.Fail("the rectangle looks the same in both");
  } else if (c == "label") {
    CheckLabel(views[0], report);
  } else if (c == "wider") {
    const int edge = ReadoutRightEdge(views[0]), other = ReadoutRightEdge(views[1]);
    if (other < 0 || edge < other + 16)
      report.Fail("readout ends at column " + std::to_string(edge) + ", the other at " +
                  std::to_string(other) + ": expected at least 16 columns further right");
  }
  return report.Finish();
}

// The number of screenshot files each command takes, and the count of all its arguments after
// the scale.
bool Shape(const std::string& command, std::size_t given, std::size_t& files, std::size_t& total) {
  files = 1;
  total = 1;
  if (command == "empty" || command == "parabola" || command == "label") return true;
  if (command == "shapes") return (total = 6), true;
  if (command == "differs") return (files = 2, total = 6), true;
  if (command == "pressed") return (files = 2, total = given == 4 ? 4 : 2), true;
  total = given < 3 || given % 2 == 0 ? 3 : given;
  if (command == "dots") return true;
  total = 3;
  if (command == "marked") return true;
  files = total = 2;
  if (command == "released" || command == "same" || command == "wider" || command == "whole")
    return true;
  total = 4;
  return command == "held" || command == "walked";
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  std::size_t files = 0, total = 0;
  if (argc >= 3) {
    args.command = argv[1];
    args.scale = std::atoi(argv[2]);
    args.rest.assign(argv + 3, argv + argc);
  }
  if (argc < 3 || !Shape(args.command, args.rest.size(), files, total) || args.rest.size() != total ||
      args.scale < 1 || args.scale > 4) {
    std::fprintf(stderr, "usage: e2e_check COMMAND SCALE SHOT [ARGS...], see the source\n");
    return 2;
  }
  std::vector<PpmImage> shots(files);
  for (std::size_t i = 0; i < files; ++i) {
    std::string error;
    if (!shots[i].Read(args.rest[i], error)) {
      std::fprintf(stderr, "e2e_check: %s\n", error.c_str());
      return 2;
    }
  }
  return Check(args, shots);
}
