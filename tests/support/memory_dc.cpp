/*
 * Backs a drawing context with an image in memory: the image base is built and filled before the
 * CDC base binds to it, and is destroyed after it. Text is measured without any context, from the
 * metrics of the client font.
 */
#include "tests/support/memory_dc.h"

#include "wnd/qt/client_image.h"
#include "wnd/qt/look.h"
#include "wnd/qt/text_box.h"
#include "wnd/qt/wnd_internal.h"

namespace wndtest_detail {

OwnedClientImage::OwnedClientImage(int width, int height)
    : image(std::make_unique<ClientImage>(width, height)) {
  image->Fill(kDialogColour);
}

OwnedClientImage::~OwnedClientImage() = default;

}  // namespace wndtest_detail

CMemoryDC::CMemoryDC(int width, int height)
    : wndtest_detail::OwnedClientImage(width, height), CDC(*image) {}

CMemoryDC::~CMemoryDC() = default;

CRect CMemoryDC::ClientRect() const { return CRect{0, 0, image->Width(), image->Height()}; }

CSize TextExtent(const char* text, int length) {
  if (!TextUsable(text, length)) return CSize{0, 0};
  const QSize box = BoxOf(QFontMetrics(ClientTextFont()), TextOf(text, length));
  return CSize{box.width(), box.height()};
}
