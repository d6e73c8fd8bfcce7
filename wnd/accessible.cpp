#include "wnd/accessible.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "wnd/qt/accessible_interfaces.h"
#include "wnd/qt/announce.h"
#include "wnd/qt/braille_line_widget.h"
#include "wnd/qt/control_widgets.h"
#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/latin1.h"
#include "wnd/qt/wnd_internal.h"
#include "res/resource.h"

namespace {

// The widget a screen reader finds for the window: a dialog's top-level window (which, where the
// layer draws the title bar, holds the client area), or the control itself.
QWidget* AccessibleWidget(CWnd& window) {
  QWidget* widget = WndAccess::Link(window).widget;
  if (dynamic_cast<DialogWidget*>(widget) != nullptr) return widget->window();
  return widget;
}

}  // namespace

void SetAccessibleName(CWnd& window, const char* name) {
  QWidget* widget = AccessibleWidget(window);
  const QString text = FromLatin1(name);
  if (widget != nullptr && widget->accessibleName() != text) widget->setAccessibleName(text);
}

// Setting is skipped for an unchanged text, unless the present description may stem from Say.
void SetAccessibleDescription(CWnd& window, const char* description) {
  QWidget* widget = AccessibleWidget(window);
  if (widget == nullptr) return;
  const QString text = FromLatin1(description);
  // Called ahead of the test because it must run every time; placed after the || it would be
  // skipped whenever the texts differ.
  const bool wasSaid = ForgetSaidDescription(widget);
  if (widget->accessibleDescription() != text || wasSaid) widget->setAccessibleDescription(text);
}

void DescribeDialogByItsTexts(CDialog& dialog, const char* more) {
  QWidget* window = WndAccess::State(dialog).widget;
  if (window == nullptr) return;
  std::vector<StaticTextWidget*> texts;
  for (QObject* child : window->children()) {
    if (auto* text = dynamic_cast<StaticTextWidget*>(child)) texts.push_back(text);
  }
  std::stable_sort(texts.begin(), texts.end(), [](const QWidget* a, const QWidget* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  QStringList lines;
  for (StaticTextWidget* text : texts) {
    lines.append(SpokenWordsOf(text->Text()));
    MarkAsDescribingItsDialog(text);
  }
  QString description = lines.join(u' ');
  if (more != nullptr) description += QStringLiteral(". ") + FromLatin1(more);
  // One label of no size that holds all the words: a screen reader says the labels that label
  // nothing with the dialog's name and role, once (Orca 48 says a dialog's own description twice
  // when the dialog opens from a button: as its text and again as its description).
  AccessiblePartWidget* reading = nullptr;
  for (QObject* child : window->children()) {
    auto* part = dynamic_cast<AccessiblePartWidget*>(child);
    if (part != nullptr && part->size().isEmpty()) reading = part;
  }
  if (reading == nullptr) {
    reading = new AccessiblePartWidget(AccessiblePartWidget::Kind::kText, window);
    reading->setGeometry(0, 0, 0, 0);
    reading->show();
  }
  reading->SetText(description, false);
}

BOOL CAccessiblePart::Create(CDialog& dialog, Kind kind, const CRect& rect) {
  QWidget* window = WndAccess::State(dialog).widget;
  if (window == nullptr) return FALSE;
  const auto partKind = kind == Kind::kText    ? AccessiblePartWidget::Kind::kText
                        : kind == Kind::kChart ? AccessiblePartWidget::Kind::kChart
                                               : AccessiblePartWidget::Kind::kGraphic;
  // The dialog's widget is the Qt parent and deletes the part along with itself; this object only
  // links to it.
  auto* part = new AccessiblePartWidget(partKind, window);
  part->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  part->show();
  WndLink& link = WndAccess::Link(*this);
  link.widget = part;
  link.dialog = &dialog;
  link.id = IDC_STATIC;
  link.kind = WndKind::kStatic;  // no text of a control: GetWindowText gives ""
  return TRUE;
}

// The cast gives null before Create, and the call then does nothing.
void CAccessiblePart::SetText(const char* text, bool announce) {
  auto* part = dynamic_cast<AccessiblePartWidget*>(WndAccess::Link(*this).widget.data());
  if (part != nullptr) part->SetText(FromLatin1(text), announce);
}

void CAccessiblePart::Announce() {
  const WndLink& link = WndAccess::Link(*this);
  if (link.widget == nullptr || link.dialog == nullptr) return;
  AnnounceToScreenReaders(WndAccess::State(*link.dialog).widget, link.widget->accessibleName(),
                          link.widget->accessibleDescription());
}

void CAccessiblePart::Say(const char* words) {
  const WndLink& link = WndAccess::Link(*this);
  if (link.widget == nullptr || link.dialog == nullptr) return;
  // Once told of the braille line, Orca 43 presents the line (and speaks only its changes),
  // Orca 48 still the part: the words go out as both's, and each speaks them once.
  BrailleLineWidget* line = BrailleLineWidget::Of(link.widget);
  if (link.widget->hasFocus() && line != nullptr && line->Presented()) {
    SayAsDescription(line, FromLatin1(words));
  }
  if (link.widget->hasFocus() && SayAsDescription(link.widget, FromLatin1(words))) return;
  AnnounceToScreenReaders(WndAccess::State(*link.dialog).widget, FromLatin1(words), QString());
}

namespace {

AccessiblePartWidget* PartWidget(const CWnd& part) {
  return dynamic_cast<AccessiblePartWidget*>(WndAccess::Link(part).widget.data());
}

}  // namespace

// Call it after Create: the part needs both its widget and the link to the dialog that gets the
// focus commands.
void CAccessiblePart::EnableFocus(int id) {
  const WndLink& link = WndAccess::Link(*this);
  if (AccessiblePartWidget* part = PartWidget(*this); part != nullptr && link.dialog != nullptr) {
    part->EnableFocus(*link.dialog, id);
  }
}

void CAccessiblePart::SetFocus() {
  if (AccessiblePartWidget* part = PartWidget(*this)) part->TakeFocus();
}

void CAccessiblePart::ReturnFocus() {
  if (AccessiblePartWidget* part = PartWidget(*this)) part->ReturnFocus();
}

BOOL CAccessiblePart::HasFocus() const {
  const AccessiblePartWidget* part = PartWidget(*this);
  return part != nullptr && part->hasFocus() ? TRUE : FALSE;
}

void CAccessiblePart::ShowBrailleLine(const unsigned char* cells, int count, int caret) {
  const WndLink& link = WndAccess::Link(*this);
  AccessiblePartWidget* part = PartWidget(*this);
  if (part == nullptr || link.dialog == nullptr || count < 0) return;
  BrailleLineWidget* line = BrailleLineWidget::Of(part);
  if (line == nullptr) line = new BrailleLineWidget(part, *link.dialog, part->FocusId());
  line->Show(cells, count, caret);
}

int CAccessiblePart::RequestedCell() const {
  const AccessiblePartWidget* part = PartWidget(*this);
  const BrailleLineWidget* line = part != nullptr ? BrailleLineWidget::Of(part) : nullptr;
  return line != nullptr ? line->RequestedCaret() : 0;
}
