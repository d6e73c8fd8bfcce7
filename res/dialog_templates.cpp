// The main dialog and the help dialog, as the program shows them. Texts are reproduced character
// for character: runs of blanks and the quotes inside the help texts are part of them.
#include "res/dialog_template.h"

#include <cstddef>

#include "types/wnd_types.h"  // IDOK
#include "res/resource.h"

namespace {

using K = ControlKind;

// Taking the array by reference lets the compiler deduce N, so the counts in the tables below
// follow their initializers when a row is added or removed. A plain pointer does not compile here.
template <typename T, std::size_t N>
constexpr int Count(const T (&)[N]) {
  return static_cast<int>(N);
}

// Under the formula box and the two scale lists: "enter F(x)" and "scale".
constexpr const char kLabelLine[] =
    "______________Mutqagreq F(x)-@_______________________________________Mashtab__________";
// sizeof also counts the terminating null, hence the minus 1. An edit that changes the length of
// the label stops the build.
static_assert(sizeof kLabelLine - 1 == 86, "the label line spans the dialog in 86 characters");

// Neighbours share an edge: the formula box ends at 6 + 173 = 179, where "<" starts, and that ends
// at 189, where OK starts. In pixels these edges are 269 and 284, so moving or resizing one
// control means adjusting the next.
constexpr ControlTemplate kPlotControls[] = {
    {K::DefPushButton, IDC_PLOT, "OK", 189, 3, 30, 13, true, 0},
    {K::PushButton, IDC_RESET, "Reset", 104, 247, 138, 10, true, 0},
    {K::DropDownList, IDC_SCALE_X, "", 234, 3, 48, 78, true, 0},
    {K::DropDownList, IDC_SCALE_Y, "", 295, 3, 48, 76, true, 0},
    {K::StaticText, IDC_STATIC, kLabelLine, 6, 17, 337, 8, false, 0},
    {K::PushButton, IDC_HELPBTN, "HELP", 318, 247, 24, 10, true, 0},
    {K::EditBox, IDC_FORMULA, "", 6, 3, 173, 13, true, 0},
    {K::PushButton, IDC_PROMPT, "<", 179, 3, 10, 13, true, 0},
};

// Centimetres per unit; the lists are sorted and these orders are already the sorted ones.
constexpr const char* kScaleXItems[] = {"0.25 cm", "0.5 cm", "1 cm", "2 cm", "3 cm",
                                        "4 cm",    "5 cm",   "6 cm", "7 cm"};
// The largest item equals the painter's vertical tick reach (kTickReachY), so a scale of 4 still
// gets ticks at -1 and 1.
constexpr const char* kScaleYItems[] = {"0.25 cm", "0.5 cm", "1 cm", "2 cm", "3 cm", "4 cm"};

// The ids tie each list to its control in kPlotControls; FindListItems matches on them, not on
// position.
constexpr ListItems kPlotLists[] = {
    {IDC_SCALE_X, kScaleXItems, Count(kScaleXItems)},
    {IDC_SCALE_Y, kScaleYItems, Count(kScaleYItems)},
};

// The rows do not follow reading order: the y values place the numbered lines, with 1) at 37, 2)
// at 48, 3) at 61, 4) at 74 and 5) at 87.
constexpr ControlTemplate kHelpControls[] = {
    {K::Icon, IDC_STATIC, "", 113, 148, 20, 20, false, IDR_MAINFRAME},
    {K::DefPushButton, IDOK, "OK", 99, 176, 50, 14, true, 0},
    {K::GroupFrame, IDC_STATIC, "", 19, 11, 206, 161, false, 0},
    {K::StaticText, IDC_STATIC, "Karox eq ogtvel hetevyal functianeric.", 26, 25, 124, 9, false, 0},
    {K::StaticText, IDC_STATIC, "     4)  log(x,y)   lgx   lnx", 27, 74, 76, 9, false, 0},
    {K::StaticText, IDC_STATIC, "     1)  +   -   *   /   ^", 27, 37, 65, 9, false, 0},
    {K::StaticText, IDC_STATIC, "     5)  sgnx", 27, 87, 38, 9, false, 0},
    {K::StaticText, IDC_STATIC, "     2)  (arc) sinx   (arc) cosx   (arc) tgx   (arc) ctgx", 27, 48,
     192, 9, false, 0},
    {K::StaticText, IDC_STATIC, "Karox   eq,   vorpes  pakagcer   ev   modul   ogtagorcel  ", 26,
     102, 176, 9, false, 0},
    {K::StaticText, IDC_STATIC, "Karox   eq   ogtvel    \"e\"   ev   \"pi\"   hastatunneric.", 26,
     130, 174, 9, false, 0},
    {K::StaticText, IDC_STATIC, "hamapatasxanabar   ays   simvolner@    \"( )\",  \"| |\".", 26,
     114, 164, 9, false, 0},
    {K::GroupFrame, IDC_STATIC, "", 19, 11, 206, 88, false, 0},
    {K::GroupFrame, IDC_STATIC, "", 19, 123, 206, 18, false, 0},
    {K::StaticText, IDC_STATIC, "HELP", 113, 11, 20, 8, false, 0},
    {K::StaticText, IDC_STATIC, "     3)  shx   chx   thx   cthx", 27, 61, 192, 9, false, 0},
};

// 350 x 258 units convert to 525 x 419 pixels, the size kDesignedClient holds in
// plot/plot_geometry.h, so the two have to change together.
constexpr DialogTemplate kTemplates[] = {
    {IDD_PLOT_DIALOG, "", 350, 258, true, kPlotControls, Count(kPlotControls), kPlotLists,
     Count(kPlotLists)},
    {IDD_HELP, "HELP", 247, 193, false, kHelpControls, Count(kHelpControls), nullptr, 0},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
  // Iterating by reference matters: the address returned is that of the table's own entry, which
  // lasts as long as the program, whereas the address of a copy would dangle.
  for (const DialogTemplate& d : kTemplates) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// The help dialog has a null list pointer with a count of 0, so the loop ends before touching it
// and the result is null.
const ListItems* FindListItems(const DialogTemplate& d, int controlId) {
  for (int i = 0; i < d.listCount; ++i) {
    if (d.lists[i].controlId == controlId) return &d.lists[i];
  }
  return nullptr;
}
