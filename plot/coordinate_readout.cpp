#include "plot/coordinate_readout.h"

#include <climits>
#include <cstddef>
#include <cstring>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/plot_band.h"
#include "plot/plot_geometry.h"

namespace {

// The start values, which the definitions and ResetReadoutState both take; the texts start
// empty.
constexpr bool kStartCrosshairActive = false;
constexpr int kStartCrosshair = 0;
constexpr double kStartReadout = 0.0;
constexpr bool kStartReadoutDrawn = false;

}  // namespace

bool g_crosshairActive = kStartCrosshairActive;
int g_crosshairX = kStartCrosshair;
int g_crosshairY = kStartCrosshair;
double g_readoutX = kStartReadout;
double g_readoutY = kStartReadout;
char g_readoutXText[kReadoutTextSize];
char g_readoutYText[kReadoutTextSize];
char g_readoutText[kReadoutTextSize];
CString g_strBlank;

namespace {

// The crosshair picture is centred 15 pixels right of and below the cursor's hotspot.
constexpr int kAimOffset = 15;
// Where the guide runs end. Our rule: the guide lines end at the axes of the designed client
// size, (262, 209), where the painter puts them at that size, whatever size the client area has.
constexpr int kGuideEndColumn = kDesignedClient.right / 2;
constexpr int kGuideEndRow = kDesignedClient.bottom / 2;
constexpr int kGuideStep = 2;
constexpr int kReadoutLeft = 5;
constexpr int kReadoutTop = kFrameBottom;  // the line under the plot frame
// The eraser's width in the layer's font (29 blanks) and the height of a line of it.
constexpr int kReadoutWidth = 85;
constexpr int kReadoutHeight = 13;

// The readout line was drawn and has not been erased since.
bool g_readoutDrawn = kStartReadoutDrawn;

int AddClamped(int value, int offset) {
  const long long sum = static_cast<long long>(value) + offset;
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

CPoint AimPoint(CPoint pointer) {
  return CPoint{AddClamped(pointer.x, kAimOffset), AddClamped(pointer.y, kAimOffset)};
}

bool InActiveRegion(CPoint aim, const CRect& client) {
  return kAxisMargin <= aim.x && aim.x < client.right - kAxisMargin && kPlotBandTop < aim.y &&
         aim.y < client.bottom - kPlotBandBottomMargin;
}

bool InClient(int x, int y, const CRect& client) {
  return 0 <= x && x < client.right && 0 <= y && y < client.bottom;
}

// The crosshair cursor over the active region; elsewhere the window system's own.
void UpdateCursor(ReadoutHost& host, CPoint aim, const CRect& client) {
  if (InActiveRegion(aim, client)) host.ShowCrosshairCursor();
}

// Appends text to the terminated line in out, cut at the buffer's last character.
void Append(char (&out)[kReadoutTextSize], const char* text) {
  std::size_t length = std::strlen(out);
  while (*text != '\0' && length + 1 < sizeof out) out[length++] = *text++;
  out[length] = '\0';
}

// The plot coordinates of the aim point, written under the frame.
void ShowReadout(CDC* dc, CPoint aim, const CRect& client) {
  ResolveScale(g_scaleX, g_scaleTextX);
  ResolveScale(g_scaleY, g_scaleTextY);
  g_readoutX = (static_cast<double>(aim.x) - client.right / 2) / (g_scaleX * kPixelsPerCm);
  g_readoutY = PlotBand(client, g_scaleY).ValueOfRow(aim.y);
  // FormatCoordinate writes at most kCoordinateTextBytes bytes, whatever the value.
  static_assert(kReadoutTextSize >= kCoordinateTextBytes, "a coordinate text needs 15 bytes");
  FormatCoordinate(g_readoutX, g_readoutXText);
  FormatCoordinate(g_readoutY, g_readoutYText);
  // A line longer than 19 characters (only with other client sizes) is cut at 19.
  g_readoutText[0] = '\0';
  const char* const parts[] = {"(", g_readoutXText, " , ", g_readoutYText, ")"};
  for (const char* part : parts) Append(g_readoutText, part);
  const int length = static_cast<int>(std::strlen(g_readoutText));
  if (dc != nullptr) dc->TextOut(kReadoutLeft, kReadoutTop, g_readoutText, length);
  g_readoutDrawn = dc != nullptr;
}

// A guide pixel goes on anything but black; black graph points, axes and ticks stay.
void MarkPixel(CDC& dc, int x, int y, const CRect& client) {
  if (!InClient(x, y, client)) return;
  if (dc.GetPixel(x, y) != kBlack) dc.SetPixel(x, y, kMarkerColour);
}

// Four dotted runs from the aim point toward the fixed ends, in this order.
void DrawGuides(CDC& dc, CPoint aim, const CRect& client) {
  for (int x = aim.x; x < kGuideEndColumn; x += kGuideStep) MarkPixel(dc, x, aim.y, client);
  for (int y = aim.y; y < kGuideEndRow; y += kGuideStep) MarkPixel(dc, aim.x, y, client);
  for (int x = aim.x; x > kGuideEndColumn; x -= kGuideStep) MarkPixel(dc, x, aim.y, client);
  for (int y = aim.y; y > kGuideEndRow; y -= kGuideStep) MarkPixel(dc, aim.x, y, client);
}

void UnmarkPixel(CDC& dc, int x, int y) {
  if (dc.GetPixel(x, y) == kMarkerColour) dc.SetPixel(x, y, kWhite);
}

// Marker pixels of the remembered row and column back to white. The visiting order is
// left to the fixed end, then right end down to it; positions outside the client are skipped.
void EraseGuides(CDC& dc, const CRect& client) {
  const int row = g_crosshairY;
  const int column = g_crosshairX;
  if (0 <= row && row < client.bottom) {
    for (int x = 0; x < kGuideEndColumn && x < client.right; ++x) UnmarkPixel(dc, x, row);
    for (int x = client.right - 1; x > kGuideEndColumn; --x) UnmarkPixel(dc, x, row);
  }
  if (0 <= column && column < client.right) {
    for (int y = 0; y < kGuideEndRow && y < client.bottom; ++y) UnmarkPixel(dc, column, y);
    for (int y = client.bottom - 1; y > kGuideEndRow; --y) UnmarkPixel(dc, column, y);
  }
}

// Blanks on the text background over the readout.
void EraseReadout(CDC* dc) {
  g_strBlank = CString(' ', kEraserBlanks);
  if (dc != nullptr) dc->TextOut(kReadoutLeft, kReadoutTop, g_strBlank, kEraserBlanks);
  g_readoutDrawn = false;
}

void RememberAim(CPoint aim) {
  g_crosshairX = aim.x;
  g_crosshairY = aim.y;
}

// Readout and guide lines for an aim point in the active region.
void ShowCrosshair(CDC* dc, CPoint aim, const CRect& client) {
  ShowReadout(dc, aim, client);
  if (dc != nullptr) DrawGuides(*dc, aim, client);
}

// The window-system side of the dialog's handlers.
class WndHost : public ReadoutHost {
 public:
  WndHost(CWnd& dialog, HCURSOR crosshair) : dialog_(dialog), crosshair_(crosshair) {}
  CRect ClientRect() const override {
    CRect rect;
    dialog_.GetClientRect(&rect);
    return rect;
  }
  void ShowCrosshairCursor() override { SetCursor(crosshair_); }
  void InvalidateAll() override { dialog_.InvalidateRect(nullptr, TRUE); }

 private:
  CWnd& dialog_;
  HCURSOR crosshair_;
};

}  // namespace

void ReadoutLButtonDown(ReadoutHost& host, CDC* dc, CPoint point) {
  const CRect client = host.ClientRect();
  const CPoint aim = AimPoint(point);
  UpdateCursor(host, aim, client);
  if (InActiveRegion(aim, client)) ShowCrosshair(dc, aim, client);
  RememberAim(aim);
  g_crosshairActive = true;
}

namespace {

// The marks and the readout move to aim: the old ones erased, the new ones drawn in the active
// region only (elsewhere the remembered aim point stays the old one).
void MoveCrosshair(CDC* dc, CPoint aim, const CRect& client) {
  if (dc != nullptr) EraseGuides(*dc, client);
  EraseReadout(dc);
  if (!InActiveRegion(aim, client)) return;
  ShowCrosshair(dc, aim, client);
  RememberAim(aim);
}

}  // namespace

void ReadoutMouseMove(ReadoutHost& host, CDC* dc, CPoint point) {
  const CRect client = host.ClientRect();
  const CPoint aim = AimPoint(point);
  UpdateCursor(host, aim, client);
  if (!g_crosshairActive) return;
  MoveCrosshair(dc, aim, client);
}

void ReadoutShowAt(ReadoutHost& host, CDC* dc, CPoint aim) {
  MoveCrosshair(dc, aim, host.ClientRect());
}

void ReadoutHide(ReadoutHost& host, CDC* dc) {
  EraseReadout(dc);
  if (dc != nullptr) EraseGuides(*dc, host.ClientRect());
}

CPoint PointerForAim(CPoint aim) { return CPoint{aim.x - kAimOffset, aim.y - kAimOffset}; }

void ReadoutLButtonUp(ReadoutHost& host, CDC* dc, CPoint point) {
  const CRect client = host.ClientRect();
  UpdateCursor(host, AimPoint(point), client);
  EraseReadout(dc);
  if (dc != nullptr) EraseGuides(*dc, client);
  g_crosshairActive = false;
}

void ReadoutRButtonDown(ReadoutHost& host, CPoint point) {
  const CRect client = host.ClientRect();
  host.InvalidateAll();
  UpdateCursor(host, AimPoint(point), client);
}

void ReadoutRButtonUp(ReadoutHost& host, CPoint point) {
  UpdateCursor(host, AimPoint(point), host.ClientRect());
}

void ReadoutLButtonDown(CWnd& dialog, CDC* dc, CPoint point, HCURSOR crosshair) {
  WndHost host(dialog, crosshair);
  ReadoutLButtonDown(host, dc, point);
}

void ReadoutMouseMove(CWnd& dialog, CDC* dc, CPoint point, HCURSOR crosshair) {
  WndHost host(dialog, crosshair);
  ReadoutMouseMove(host, dc, point);
}

void ReadoutLButtonUp(CWnd& dialog, CDC* dc, CPoint point, HCURSOR crosshair) {
  WndHost host(dialog, crosshair);
  ReadoutLButtonUp(host, dc, point);
}

void ReadoutRButtonDown(CWnd& dialog, CPoint point, HCURSOR crosshair) {
  WndHost host(dialog, crosshair);
  ReadoutRButtonDown(host, point);
}

void ReadoutRButtonUp(CWnd& dialog, CPoint point, HCURSOR crosshair) {
  WndHost host(dialog, crosshair);
  ReadoutRButtonUp(host, point);
}

void ReadoutShowAt(CWnd& dialog, CDC* dc, CPoint aim) {
  WndHost host(dialog, nullptr);
  ReadoutShowAt(host, dc, aim);
}

void ReadoutHide(CWnd& dialog, CDC* dc) {
  WndHost host(dialog, nullptr);
  ReadoutHide(host, dc);
}

const char* ReadoutOnScreen() { return g_readoutDrawn ? g_readoutText : ""; }

CRect ReadoutRect() {
  return CRect{kReadoutLeft, kReadoutTop, kReadoutLeft + kReadoutWidth,
               kReadoutTop + kReadoutHeight};
}

void ResetReadoutState() {
  g_readoutDrawn = kStartReadoutDrawn;
  g_crosshairActive = kStartCrosshairActive;
  g_crosshairX = kStartCrosshair;
  g_crosshairY = kStartCrosshair;
  g_readoutX = kStartReadout;
  g_readoutY = kStartReadout;
  g_readoutXText[0] = '\0';
  g_readoutYText[0] = '\0';
  g_readoutText[0] = '\0';
  g_strBlank = CString();
}
