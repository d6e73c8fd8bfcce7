/*
 * Runs a drop-down list through the Qt combo box linked to the window; without one, the calls
 * return kError.
 */
#include "wnd/controls.h"

#include <QComboBox>

#include "wnd/qt/latin1.h"
#include "wnd/qt/wnd_internal.h"

namespace {

QComboBox* ListOf(const CWnd& window) {
  const WndLink& link = WndAccess::Link(window);
  if (link.kind != WndKind::kDropDownList || link.widget == nullptr) return nullptr;
  // The kind test above is what makes this unchecked cast valid.
  return static_cast<QComboBox*>(link.widget.data());
}

}  // namespace

int CComboBox::AddString(const char* text) {
  QComboBox* list = ListOf(*this);
  if (list == nullptr) return kError;
  list->addItem(FromLatin1(text));
  return list->count() - 1;
}

int CComboBox::GetCurSel() const {
  const QComboBox* list = ListOf(*this);
  return list != nullptr ? list->currentIndex() : kError;
}

// With three items, -1 to 2 are accepted; 3 gives kError and leaves the selection alone.
int CComboBox::SetCurSel(int index) {
  QComboBox* list = ListOf(*this);
  if (list == nullptr || index < -1 || index >= list->count()) return kError;
  list->setCurrentIndex(index);
  return index;
}
