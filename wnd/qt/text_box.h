// The text that CDC::TextOut draws and the opaque box it paints behind it (wnd/cdc.cpp), for the
// test support's TextExtent. Layer-internal (includes Qt).
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

// Whether TextOut draws anything for this text: a text, a length, and the toolkit running.
bool TextUsable(const char* text, int length);
// The text up to length characters, and never past its terminator.
QString TextOf(const char* text, int length);
// The opaque box of a text: as wide as its advance, as high as the font's line.
QSize BoxOf(const QFontMetrics& metrics, const QString& text);
