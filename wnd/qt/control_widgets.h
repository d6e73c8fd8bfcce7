// The toolkit widgets behind the controls of a template. Layer-internal (includes Qt).
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "types/wnd_types.h"
#include "res/dialog_template.h"

class CDialog;

// Left-aligned one-line text on the dialog colour, blanks kept as they are, clipped to its
// rectangle. A text wider than the rectangle narrows its runs of blanks by whole pixels a blank
// (keeping at least one), then its single blanks too, and only then the blanks it begins with,
// where that makes it fit: texts that begin with the same blanks (the numbered lines of a list)
// keep their first words in line. One that does not fit even so is drawn as it is, clipped at
// the right edge. A rule line (ending in underscores)
// spans its rectangle. Mouse events pass through it to the dialog, as with a static text.
class StaticTextWidget : public QWidget {
 public:
  StaticTextWidget(const QString& text, QWidget* parent);
  QString Text() const { return text_; }
  void SetText(const QString& text);
  // Width and height of the text as drawn.
  QSize TextSize() const;
  // Width of another text drawn as this one's (the same narrowing).
  int Advance(const QString& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitText();
  // Width of text as drawn, or with each piece drawn at its place when painter is given.
  int LayOut(const QString& text, QPainter* painter) const;

  QString text_;
  QFont fitted_;
  int runNarrowing_ = 0;     // pixels off each blank of a run of two or more
  int singleNarrowing_ = 0;  // pixels off a single blank
  int leadNarrowing_ = 0;    // pixels off each blank that the text begins with
};

// A flat frame; its top line runs through the middle of a text line, where a title stands.
class GroupFrameWidget : public QWidget {
 public:
  explicit GroupFrameWidget(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The program icon in its 32 x 32 image at the control's top-left corner.
class IconWidget : public QWidget {
 public:
  IconWidget(HICON icon, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HICON icon_;
};

// One-line edit box that reports every change of its text, also a programmatic one that leaves
// the text as it was.
class EditBoxWidget : public QLineEdit {
 public:
  EditBoxWidget(CDialog& dialog, int id, QWidget* parent);
  // Replaces the text, puts the caret at its end and sends EN_CHANGE.
  void SetTextAndNotify(const QString& text);

 private:
  CDialog& dialog_;
  int id_;
  bool settingText_ = false;
};

// Drop-down list: no typing; closed as high as an edit box, dropped down as high as its template.
class DropDownListWidget : public QComboBox {
 public:
  DropDownListWidget(int droppedHeight, QWidget* parent);
  void showPopup() override;
  void hidePopup() override;

 protected:
  // Enter and Esc that close the dropped-down list do nothing more (they must not reach the
  // dialog as its default button or its cancel key).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int droppedHeight_;
  bool closingByKey_ = false;
};

// The widget of one template control, placed at its pixel rectangle. Push buttons and the edit
// box notify dialog with the control's id.
QWidget* CreateControlWidget(CDialog& dialog, const ControlTemplate& control, QWidget* parent);
// Closed height of a drop-down list at template row y (dialog units): that of an edit box.
int ClosedListHeight(int y);
