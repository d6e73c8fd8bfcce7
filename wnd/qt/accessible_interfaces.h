// How the layer's widgets appear on the accessibility bus: the toolkit describes its own push
// buttons and edit boxes; the widgets of ours are described here. Layer-internal (includes Qt).
#pragma once

#include <QString>
#include <QWidget>

// A part of a client image seen by a screen reader (see CAccessiblePart): an empty widget over
// the part that lets the mouse through to the dialog.
class AccessiblePartWidget : public QWidget {
 public:
  enum class Kind { kGraphic, kText };
  AccessiblePartWidget(Kind kind, QWidget* parent);
  Kind PartKind() const { return kind_; }
  QString Text() const { return text_; }
  // With announce, the text update and the name change go out to listeners.
  void SetText(const QString& text, bool announce);

 protected:
  void paintEvent(QPaintEvent*) override {}  // the dialog's client image shows through

 private:
  Kind kind_;
  QString text_;
};

// A static text whose words are part of its dialog's description (DescribeDialogByItsTexts): it
// says it labels the dialog, so that a screen reader does not read it out a second time.
void MarkAsDescribingItsDialog(QWidget* text);

// Where the layer draws the title bar (DialogFrame), the top-level window stands for the dialog
// on the accessibility bus, as a dialog framed by the window system stands for itself: the client
// area and the bar are no levels of their own, and the top-level window is the parent of their
// controls and buttons. That window for a control or a bar's button of such a dialog; null for
// any other widget.
class QAccessibleInterface;
QAccessibleInterface* FramedParent(const QWidget* widget);

// Adds the layer's descriptions to the toolkit's; once, after the application object exists.
// The toolkit builds a widget's description when it is first asked for (or told of an event).
void InstallAccessibleInterfaces();
