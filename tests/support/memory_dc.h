// Drawing without a window, for tests and benchmarks: a client image of its own with a context on
// it, and the size of the box that text takes.
#pragma once

#include <memory>

#include "wnd/cdc.h"
#include "types/wnd_types.h"

namespace wndtest_detail {
// Holds the image of a CMemoryDC; a base class so that it exists before the CDC that draws on it.
struct OwnedClientImage {
  OwnedClientImage(int width, int height);
  ~OwnedClientImage();
  std::unique_ptr<ClientImage> image;
};
}  // namespace wndtest_detail

// Filled with the dialog colour at start. Text needs the layer's application object to exist.
class CMemoryDC : private wndtest_detail::OwnedClientImage, public CDC {
 public:
  CMemoryDC(int width, int height);
  ~CMemoryDC() override;
  CRect ClientRect() const;
};

// The size of the opaque box CDC::TextOut paints for this text (0 x 0 when it draws nothing).
CSize TextExtent(const char* text, int length);
