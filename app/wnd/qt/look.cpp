#include "app/wnd/qt/look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

constexpr int kFontPixels = 11;
// The texts of the templates were laid out for a narrower font: one pixel less between letters
// fits them (with the glyphs' own shapes kept, which a horizontal squeeze would spoil).
constexpr qreal kLetterSpacing = -1.0;

// Fusion, except that a drop-down list opens below the box as a list (not as a menu over it).
class DialogStyle : public QProxyStyle {
 public:
  DialogStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

QFont DialogFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontPixels);
  font.setWeight(QFont::Normal);
  font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
  font.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel glyphs and advances, whatever the desktop's own setting.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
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
