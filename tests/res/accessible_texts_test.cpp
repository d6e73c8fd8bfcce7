// The words a screen reader says are the program's own: those of the label line, the letters
// beside the lists, the prompt of the formula box and the units of the list items.
#include "res/accessible_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "res/dialog_template.h"

namespace {

const ControlTemplate* StaticTextOf(const DialogTemplate& d) {
  for (int i = 0; i < d.controlCount; ++i) {
    if (d.controls[i].kind == ControlKind::StaticText) return &d.controls[i];
  }
  return nullptr;
}

TEST(AccessibleTexts, NamesComeFromTheMainDialogsWords) {
  const DialogTemplate* main = FindDialogTemplate(IDD_PLOT_DIALOG);
  ASSERT_NE(main, nullptr);
  const ControlTemplate* label = StaticTextOf(*main);
  ASSERT_NE(label, nullptr);
  const std::string line = label->text;
  EXPECT_NE(line.find(kFormulaBoxName), std::string::npos) << "the formula box's name";
  const std::string scale = "Mashtab";
  EXPECT_NE(line.find(scale), std::string::npos);
  EXPECT_EQ(std::string(kScaleXName), scale + " X");
  EXPECT_EQ(std::string(kScaleYName), scale + " Y");
  EXPECT_STREQ(main->caption, "") << "the dialog's name is not its caption";
  const ListItems* items = FindListItems(*main, IDC_SCALE_X);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(std::string(items->items[2]), std::string("1 ") + kScaleUnit);
}

TEST(AccessibleTexts, OnlyTheProgramIconHasAName) {
  EXPECT_STREQ(IconName(IDR_MAINFRAME), kProgramName);
  EXPECT_EQ(IconName(IDC_CROSSHAIR), nullptr);
}

}  // namespace
