// A line of braille cells that a part of a client image puts on a braille display while it has
// the keyboard focus (CAccessiblePart::ShowBrailleLine): the part's one child, a read-only
// paragraph of Unicode braille patterns whose caret is the display's cursor. It covers the part,
// draws nothing and lets the mouse through. Layer-internal (includes Qt).
#pragma once

#include <QString>
#include <QWidget>

class CDialog;

class BrailleLineWidget : public QWidget {
 public:
  // part: the part's widget, which has the keyboard focus while the line is shown; a caret set
  // by a screen reader is told to dialog as WM_COMMAND with id and PN_CARETSET.
  BrailleLineWidget(QWidget* part, CDialog& dialog, int id);

  // The part's line, if it has one.
  static BrailleLineWidget* Of(const QWidget* part);

  // The cells' dots (bit 0 dot 1 ... bit 7 dot 8) and the cursor's cell. While the part has the
  // focus, a screen reader hears of the line and its caret once the key or message being handled
  // is done, after any words said in it.
  void Show(const unsigned char* cells, int count, int caret);
  QString Line() const { return line_; }
  int Caret() const { return caret_; }
  // A screen reader sets the caret: the dialog is told; the line moves when the dialog shows it.
  void RequestCaret(int caret);
  int RequestedCaret() const { return requested_; }
  // Whether a screen reader was told of the line since the part took the focus: words said in
  // the part then go out as the line's own (the reader presents the line, not the part).
  bool Presented() const { return presented_; }

 protected:
  void paintEvent(QPaintEvent*) override {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SchedulePresent();
  void Present();

  CDialog* dialog_;
  int id_;
  QString line_;
  QString presentedLine_;  // the line as a screen reader was last told it
  int caret_ = 0;
  int requested_ = 0;
  bool scheduled_ = false;
  bool presented_ = false;
};

class QAccessibleInterface;
// The layer's interface for a braille line, or null for any other widget.
QAccessibleInterface* BrailleLineInterface(QWidget* widget);
