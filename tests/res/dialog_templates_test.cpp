/*
 * Holds the main and help dialog templates to expected values for their controls, texts, list
 * items and frames, reading the tables without opening a window. Tests fetch a template through
 * Get, which throws when the id is unknown, and hand it to ExpectControls or Items for comparison.
 * Both dialogs' controls are compared in tab order, so moving a control in a template also means
 * moving its expected row and the fixed indexes used further down. Pixel figures are compared for
 * the main dialog's controls and for both client areas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "types/wnd_types.h"
#include "res/dialog_template.h"
#include "res/resource.h"

// Found by argument lookup, so beside PixelRect in the global namespace.
bool operator==(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Lets a failed comparison print the four edges, in the order left, top, right, bottom, instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
  return os << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

namespace {

using K = ControlKind;

// Filled by position from brace lists, so the order of the fields must match the rows in the tests
// below.
struct ExpectedControl {
  K kind;
  int id;
  std::string text;
  int x, y, w, h;
  bool tabStop;
  PixelRect pixels;  // only checked for the main dialog
};

// The runs add up to 14 + 16 + 39 + 7 + 10 = 86 characters.
const std::string kLabel = std::string(14, '_') + "Mutqagreq F(x)-@" + std::string(39, '_') +
                           "Mashtab" + std::string(10, '_');

// Throws instead of asserting because GoogleTest's ASSERT macros need a function that returns
// void. The exception ends the calling test before a null template is dereferenced.
const DialogTemplate& Get(int id) {
  const DialogTemplate* d = FindDialogTemplate(id);
  if (d == nullptr) throw std::runtime_error("no template " + std::to_string(id));
  return *d;
}

// The dialog's controls, in tab order, are exactly those expected (with their pixel rectangles
// where withPixels).
void ExpectControls(const DialogTemplate& d, const std::vector<ExpectedControl>& expected,
                    bool withPixels) {
  // Stops here on a different count, since the loop indexes expected by the template's count. An
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(d.controlCount, static_cast<int>(expected.size()));
  for (int i = 0; i < d.controlCount; ++i) {
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    const ControlTemplate& c = d.controls[i];
    const ExpectedControl& e = expected[i];
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.id, e.id);
    // Compared as strings, by content and not by pointer. A control without text must therefore
    // hold "" and not null.
    EXPECT_EQ(std::string(c.text), e.text);
    EXPECT_EQ(c.x, e.x);
    EXPECT_EQ(c.y, e.y);
    EXPECT_EQ(c.w, e.w);
    EXPECT_EQ(c.h, e.h);
    EXPECT_EQ(c.tabStop, e.tabStop);
    if (withPixels) {
      EXPECT_EQ(ControlPixelRect(c), e.pixels);
    }
  }
}

// A control without a list gives an empty vector, the same result as a list with no items.
std::vector<std::string> Items(const DialogTemplate& d, int controlId) {
  const ListItems* l = FindListItems(d, controlId);
  if (l == nullptr) return {};
  return std::vector<std::string>(l->items, l->items + l->count);
}

TEST(DialogTemplates, UnknownIdsHaveNoTemplate) {
  for (int id : {0, -1, 101, 103, IDR_MAINFRAME, IDC_CROSSHAIR, IDC_PLOT}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(FindDialogTemplate(id), nullptr);
  }
}

TEST(DialogTemplates, DialogFramesAndClientPixels) {
  struct Frame {
    int id;
    const char* caption;
    bool minimizeBox;
    int w, h;              // dialog units
    int pixelsW, pixelsH;  // the client area
    int listCount;
  };
  // The sizes fit 1.5 pixels per horizontal unit and 1.625 per vertical one, rounded to nearest
  // with halves going up: 247 * 1.5 = 370.5 gives 371, and 258 * 1.625 = 419.25 gives 419.
  const Frame frames[] = {
      {IDD_PLOT_DIALOG, "", true, 350, 258, 525, 419, 2},
      {IDD_HELP, "HELP", false, 247, 193, 371, 314, 0},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.id);
    const DialogTemplate& d = Get(f.id);
    EXPECT_EQ(d.id, f.id);
    EXPECT_EQ(std::string(d.caption), f.caption);
    EXPECT_EQ(d.minimizeBox, f.minimizeBox);
    EXPECT_EQ(d.w, f.w);
    EXPECT_EQ(d.h, f.h);
    EXPECT_EQ(DialogUnitsToPixelsX(d.w), f.pixelsW);
    EXPECT_EQ(DialogUnitsToPixelsY(d.h), f.pixelsH);
    EXPECT_EQ(d.listCount, f.listCount);
  }
}

TEST(DialogTemplates, MainDialogControlsInTabOrderWithTheirPixelRectangles) {
  // Each edge is converted on its own, not as origin plus size. Reset ends at unit 247 + 10 = 257,
  // which is 417.6 and so pixel 418; its top 401 plus a rounded height of 16 would give 417. The
  // drop-down lists' heights include the opened list, so their rectangles reach down over the
  // label line.
  const std::vector<ExpectedControl> expected = {
      {K::DefPushButton, IDC_PLOT, "OK", 189, 3, 30, 13, true, {284, 5, 329, 26}},
      {K::PushButton, IDC_RESET, "Reset", 104, 247, 138, 10, true, {156, 401, 363, 418}},
      {K::DropDownList, IDC_SCALE_X, "", 234, 3, 48, 78, true, {351, 5, 423, 132}},
      {K::DropDownList, IDC_SCALE_Y, "", 295, 3, 48, 76, true, {443, 5, 515, 128}},
      {K::StaticText, IDC_STATIC, kLabel, 6, 17, 337, 8, false, {9, 28, 515, 41}},
      {K::PushButton, IDC_HELPBTN, "HELP", 318, 247, 24, 10, true, {477, 401, 513, 418}},
      {K::EditBox, IDC_FORMULA, "", 6, 3, 173, 13, true, {9, 5, 269, 26}},
      {K::PushButton, IDC_PROMPT, "<", 179, 3, 10, 13, true, {269, 5, 284, 26}},
  };
  ExpectControls(Get(IDD_PLOT_DIALOG), expected, true);
}

TEST(DialogTemplates, LabelLineIs86CharactersUnderTheControls) {
  // Index 4 is the label's place in the tab order, the fifth row of the main dialog's expected
  // controls.
  const ControlTemplate& label = Get(IDD_PLOT_DIALOG).controls[4];
  const std::string text = label.text;
  EXPECT_EQ(text.size(), 86u);
  EXPECT_EQ(text, kLabel);
  EXPECT_EQ(text.find("Mutqagreq F(x)-@"), 14u);
  EXPECT_EQ(text.find("Mashtab"), 14u + 16u + 39u);
}

TEST(DialogTemplates, ScaleListsHoldTheirItemsInSortedOrder) {
  const DialogTemplate& d = Get(IDD_PLOT_DIALOG);
  const std::vector<std::string> x = Items(d, IDC_SCALE_X);
  const std::vector<std::string> y = Items(d, IDC_SCALE_Y);
  EXPECT_EQ(x, (std::vector<std::string>{"0.25 cm", "0.5 cm", "1 cm", "2 cm", "3 cm", "4 cm",
                                         "5 cm", "6 cm", "7 cm"}));
  EXPECT_EQ(y, (std::vector<std::string>{"0.25 cm", "0.5 cm", "1 cm", "2 cm", "3 cm", "4 cm"}));
  // The lists sort their items, so an item's index is its place only if the order is sorted.
  EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
  // The order is that of text, not of numbers: it agrees with size here because the whole parts
  // have one digit. An item "10 cm" would sort before "2 cm" and shift the indexes after it.
  EXPECT_TRUE(std::is_sorted(y.begin(), y.end()));
  EXPECT_EQ(x.at(2), "1 cm");  // both lists start on index 2
  EXPECT_EQ(y.at(2), "1 cm");
  EXPECT_TRUE(Items(d, IDC_FORMULA).empty());
  EXPECT_TRUE(Items(Get(IDD_HELP), IDC_SCALE_X).empty());
}

TEST(DialogTemplates, HelpDialogControlsAndTextsExactly) {
  const std::vector<ExpectedControl> expected = {
      {K::Icon, IDC_STATIC, "", 113, 148, 20, 20, false, {}},
      {K::DefPushButton, IDOK, "OK", 99, 176, 50, 14, true, {}},
      {K::GroupFrame, IDC_STATIC, "", 19, 11, 206, 161, false, {}},
      {K::StaticText, IDC_STATIC, "Karox eq ogtvel hetevyal functianeric.", 26, 25, 124, 9,
       false, {}},
      {K::StaticText, IDC_STATIC, "     4)  log(x,y)   lgx   lnx", 27, 74, 76, 9, false, {}},
      {K::StaticText, IDC_STATIC, "     1)  +   -   *   /   ^", 27, 37, 65, 9, false, {}},
      {K::StaticText, IDC_STATIC, "     5)  sgnx", 27, 87, 38, 9, false, {}},
      {K::StaticText, IDC_STATIC, "     2)  (arc) sinx   (arc) cosx   (arc) tgx   (arc) ctgx", 27,
       48, 192, 9, false, {}},
      {K::StaticText, IDC_STATIC, "Karox   eq,   vorpes  pakagcer   ev   modul   ogtagorcel  ",
       26, 102, 176, 9, false, {}},
      {K::StaticText, IDC_STATIC, "Karox   eq   ogtvel    \"e\"   ev   \"pi\"   hastatunneric.", 26,
       130, 174, 9, false, {}},
      {K::StaticText, IDC_STATIC, "hamapatasxanabar   ays   simvolner@    \"( )\",  \"| |\".", 26,
       114, 164, 9, false, {}},
      {K::GroupFrame, IDC_STATIC, "", 19, 11, 206, 88, false, {}},
      {K::GroupFrame, IDC_STATIC, "", 19, 123, 206, 18, false, {}},
      {K::StaticText, IDC_STATIC, "HELP", 113, 11, 20, 8, false, {}},
      {K::StaticText, IDC_STATIC, "     3)  shx   chx   thx   cthx", 27, 61, 192, 9, false, {}},
  };
  ExpectControls(Get(IDD_HELP), expected, false);
  // The icon's id is checked apart, as ExpectedControl has no field for it.
  EXPECT_EQ(Get(IDD_HELP).controls[0].iconId, IDR_MAINFRAME);
}

// Read from top to bottom, the numbered lines run 1) to 5), each opening with five blanks and
// with two blanks after its bracket.
TEST(DialogTemplates, HelpNumberedLinesKeepTheirBlanksAndReadInOrder) {
  const DialogTemplate& d = Get(IDD_HELP);
  std::vector<const ControlTemplate*> numbered;
  for (int i = 0; i < d.controlCount; ++i) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (std::string(d.controls[i].text).rfind("     ", 0) == 0) numbered.push_back(&d.controls[i]);
  }
  // Sorting by y restores the reading order, 37, 48, 61, 74, 87, from the template's order 4, 1,
  // 5, 2, 3.
  std::sort(numbered.begin(), numbered.end(),
            [](const ControlTemplate* a, const ControlTemplate* b) { return a->y < b->y; });
  ASSERT_EQ(numbered.size(), 5u);
  for (int n = 0; n < 5; ++n) {
    const std::string text = numbered[n]->text;
    SCOPED_TRACE(text);
    // Nine characters: five blanks, the digit, the bracket and two blanks. The next check rules
    // out a third blank.
    EXPECT_EQ(text.substr(0, 9), "     " + std::to_string(n + 1) + ")  ");
    EXPECT_NE(text[9], ' ');
  }
}

TEST(DialogTemplates, HelpTextsKeepTrailingBlanksAndQuotes) {
  const DialogTemplate& d = Get(IDD_HELP);
  // The names count controls from 1, the indexes from 0.
  const std::string t9 = d.controls[8].text;
  EXPECT_EQ(t9.substr(t9.size() - 3), "l  ");
  const std::string t10 = d.controls[9].text;
  EXPECT_EQ(std::count(t10.begin(), t10.end(), '"'), 4);
  EXPECT_NE(std::string(d.controls[10].text).find("\"( )\",  \"| |\"."), std::string::npos);
}

// Controls lie inside their dialog, ids are unique, and the first tab stop (the control that gets
// the focus when the dialog opens) is the default push button.
TEST(DialogTemplates, ControlsFitIdsAreUniqueAndFocusStartsOnOk) {
  for (int dialogId : {IDD_PLOT_DIALOG, IDD_HELP}) {
    SCOPED_TRACE(dialogId);
    const DialogTemplate& d = Get(dialogId);
    // A fresh set for each dialog, so an id must be unique only within its own dialog.
    std::set<int> ids;
    for (int i = 0; i < d.controlCount; ++i) {
      const ControlTemplate& c = d.controls[i];
      SCOPED_TRACE(i + 1);
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      // Measured in dialog units; a control may touch the right or bottom edge.
      EXPECT_LE(c.x + c.w, d.w);
      EXPECT_LE(c.y + c.h, d.h);
      // IDC_STATIC is shared by the labels, frames and icon, so it is left out of the uniqueness
      // check.
      if (c.id != IDC_STATIC) {
        EXPECT_TRUE(ids.insert(c.id).second);
      }
    }
    const ControlTemplate* first =
        std::find_if(d.controls, d.controls + d.controlCount,
                     [](const ControlTemplate& c) { return c.tabStop; });
    // With no tab stop the search returns the end pointer, which must not be dereferenced below.
    // In the help dialog it passes over the icon and finds OK second.
    ASSERT_NE(first, d.controls + d.controlCount);
    EXPECT_EQ(first->kind, K::DefPushButton);
    EXPECT_EQ(std::string(first->text), "OK");
  }
}

}  // namespace
