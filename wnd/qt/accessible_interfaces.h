// How the layer's widgets appear on the accessibility bus: the toolkit describes its own push
// buttons and edit boxes; the widgets of ours are described here. Layer-internal (includes Qt).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class CDialog;

// A part of a client image seen by a screen reader (see CAccessiblePart): an empty widget over
// the part that lets the mouse through to the dialog.
class AccessiblePartWidget : public QWidget {
 public:
  enum class Kind { kGraphic, kChart, kText };
  AccessiblePartWidget(Kind kind, QWidget* parent);
  Kind PartKind() const { return kind_; }
  QString Text() const { return text_; }
  // With announce, the text update and the name change go out to listeners.
  void SetText(const QString& text, bool announce);

  // The keyboard focus (accessible_part.cpp): after EnableFocus the part takes the focus when
  // asked (never by Tab or a click), shows a focus ring inside its edges while it has it, hands
  // every key to its dialog (Tab too), and notifies the dialog with id and PN_SETFOCUS or
  // PN_KILLFOCUS when it gains or loses the focus within its window.
  void EnableFocus(CDialog& dialog, int id);
  // Takes the focus and remembers the widget that had it; ReturnFocus gives it back there (to
  // the first control that takes Tab when that one is gone).
  void TakeFocus();
  void ReturnFocus();
  int FocusId() const { return id_; }  // the id given to EnableFocus

 protected:
  void paintEvent(QPaintEvent*) override;  // the dialog's client image shows through
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  Kind kind_;
  QString text_;
  CDialog* dialog_ = nullptr;  // set by EnableFocus
  int id_ = 0;
  QPointer<QWidget> cameFrom_;
};

// A static text whose words are part of its dialog's description (DescribeDialogByItsTexts): it
// says it labels the dialog, so that a screen reader does not read it out a second time.
void MarkAsDescribingItsDialog(QWidget* text);
// A static text's words as a screen reader hears them: a run of underscores draws a line, not
// letters, and is read as a gap between the words.
QString SpokenWordsOf(const QString& shown);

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
