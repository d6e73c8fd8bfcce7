// Dialog templates compiled into the program: controls in template (= tab) order, in dialog units.
#pragma once

enum class ControlKind {
  DefPushButton,   // default push button
  PushButton,
  DropDownList,    // combo box that takes no typing; h is the dropped-down height
  StaticText,      // left aligned, one line
  EditBox,         // one line, scrolls sideways, sunken edge
  Icon,            // text holds nothing; iconId names the icon
  GroupFrame,      // flat frame without text
};

struct ControlTemplate {
  ControlKind kind;
  int id;            // IDC_STATIC (-1) when the control has none
  const char* text;  // Latin-1; "" for none
  int x, y, w, h;    // dialog units
  bool tabStop;
  int iconId;        // ControlKind::Icon only
};

struct ListItems {
  int controlId;
  const char* const* items;  // in the order they are added
  int count;
};

struct DialogTemplate {
  int id;
  const char* caption;
  int w, h;  // client size in dialog units
  bool minimizeBox;
  const ControlTemplate* controls;
  int controlCount;
  const ListItems* lists;
  int listCount;
};

// Dialog units to pixels for the 8-point dialog font: 1.5 pixels across, 1.625 down, each edge
// rounded to the nearest pixel (halves away from zero).
constexpr int DialogUnitsToPixelsX(int du) { return (du * 3 + (du >= 0 ? 1 : -1)) / 2; }
constexpr int DialogUnitsToPixelsY(int du) { return (du * 13 + (du >= 0 ? 4 : -4)) / 8; }

const DialogTemplate* FindDialogTemplate(int id);

// A control's rectangle in client pixels; each edge is converted on its own, so adjacent controls
// stay adjacent. right and bottom are excluded.
struct PixelRect {
  int left, top, right, bottom;
};
constexpr PixelRect ControlPixelRect(const ControlTemplate& c) {
  return {DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.x + c.w),
          DialogUnitsToPixelsY(c.y + c.h)};
}

// The initial items of control controlId in dialog d, or null when it has none.
const ListItems* FindListItems(const DialogTemplate& d, int controlId);
