#include "wnd/qt/look.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <fontconfig/fontconfig.h>

namespace {

constexpr int kFontPixels = 11;

QFont Font(const QString& family, QFont::StyleStrategy strategy,
           QFont::HintingPreference hinting) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif, strategy);
  font.setPixelSize(kFontPixels);
  font.setWeight(QFont::Normal);
  font.setHintingPreference(hinting);  // whatever the desktop's own setting
  return font;
}

// A dotted frame around the face of the control with the keyboard focus: unlike the frame
// of the default button, and in the text's colour, so it shows wherever the focus is.
void DrawFocusMark(QPainter& painter, const QRect& rect, const QPalette& palette) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(palette.color(QPalette::ButtonText), 0, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

// Fusion, except that a drop-down list opens below the box as a list (not as a menu over it),
// and that buttons and lists mark the keyboard focus with a dotted frame.
class DialogStyle : public QProxyStyle {
 public:
  DialogStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
      DrawFocusMark(*painter, option->rect.adjusted(3, 3, -3, -3), option->palette);
    }
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && (option->state & State_HasFocus)) {
      const QRect field = subControlRect(control, option, SC_ComboBoxEditField, widget);
      DrawFocusMark(*painter, field.adjusted(-2, 0, 1, 0), option->palette);
    }
  }
};

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// Chosen by measuring at 11 pixels: the texts of the templates fit their rectangles (narrowing
// some runs of blanks), and neighbouring glyphs stay apart in grey antialiasing, which they do
// not in the wider fonts. Snapped to whole pixels vertically only, so letters keep their places.
QFont DialogFont() {
  return Font(QStringLiteral("DejaVu Sans Condensed"),
              QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias),
              QFont::PreferVerticalHinting);
}

QFont ClientTextFont() {
  return Font(QStringLiteral("DejaVu Sans"), QFont::NoAntialias, QFont::PreferFullHinting);
}

void FixGlyphRendering() {
  // Whether a font is antialiased at all is the font's own strategy (the client text's font
  // asks for none); where it is, these decide how.
  static const char kRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdnone</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
    <edit name="embolden" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>)";
  FcConfig* config = FcConfigGetCurrent();  // the desktop's configuration, loaded now
  if (config != nullptr) {
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcFalse);
  }
}

QPalette DialogPalette() {
  const QColor face = Colour(kDialogColour);
  QPalette palette(face, face);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, face);
  palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  const QColor grey(172, 168, 153);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
  palette.setColor(QPalette::Disabled, QPalette::Text, grey);
  return palette;
}

void ApplyLook(QApplication& app) {
  app.setStyle(new DialogStyle);  // the application takes ownership
  app.setPalette(DialogPalette());
  app.setFont(DialogFont());
}

void ApplyLook(QWidget& window) {
  window.setPalette(DialogPalette());
  window.setFont(DialogFont());
}
