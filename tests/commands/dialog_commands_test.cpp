// The dialog commands on their own: driven over a small dialog that holds just the controls they
// read and write (a formula box and two scale lists with the program's own items), without the
// main dialog, its painter or its readout.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "commands/dialog_commands.h"
#include "formulas/formula_list.h"
#include "res/dialog_template.h"
#include "res/resource.h"
#include "tests/support/wnd_testing.h"
#include "wnd/cdc.h"
#include "wnd/cdialog.h"

namespace {

using wndtest::TextOf;

// The main dialog's scale items, so that the texts the commands read are the real ones.
const ListItems& ScaleItems(int id) {
  return *FindListItems(*FindDialogTemplate(IDD_PLOT_DIALOG), id);
}

const ControlTemplate kControls[] = {
    {ControlKind::EditBox, IDC_FORMULA, "", 6, 3, 173, 13, true, 0},
    {ControlKind::DropDownList, IDC_SCALE_X, "", 234, 3, 48, 78, true, 0},
    {ControlKind::DropDownList, IDC_SCALE_Y, "", 290, 3, 48, 78, true, 0},
};
const ListItems kLists[] = {ScaleItems(IDC_SCALE_X), ScaleItems(IDC_SCALE_Y)};
const DialogTemplate kTemplate = {910, "", 350, 120, false, kControls,
                                  static_cast<int>(std::size(kControls)), kLists,
                                  static_cast<int>(std::size(kLists))};

// Counts the paints that the commands ask for; the box's change goes to its command, as in the
// main dialog's table.
class CommandsDialog : public CDialog {
 public:
  CommandsDialog() : CDialog(&kTemplate) {}
  CEdit box;
  CComboBox scaleX, scaleY;
  int paints = 0;

  void Plot() { OnPlotCommand(*this, box, scaleX, scaleY); }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    box.SubclassDlgItem(IDC_FORMULA, this);
    scaleX.SubclassDlgItem(IDC_SCALE_X, this);
    scaleY.SubclassDlgItem(IDC_SCALE_Y, this);
    scaleX.SetCurSel(2);  // "1 cm", as the main dialog starts
    scaleY.SetCurSel(2);
    return TRUE;
  }
  void OnPaint() {
    CPaintDC paint(this);
    ++paints;
  }
  void OnChange() { OnChangeFormulaCommand(); }
  const MessageMap* GetMessageMap() const override {
    static const MessageMapEntry entries[] = {
        MessageEntry(WM_PAINT, &CommandsDialog::OnPaint),
        CommandEntry(EN_CHANGE, IDC_FORMULA, &CommandsDialog::OnChange),
    };
    static const MessageMap map = {CDialog::GetThisMessageMap(), entries,
                                   static_cast<int>(std::size(entries))};
    return &map;
  }
};

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() { ResetFormulaListState(); }

  // Runs script inside a fresh dialog's modal loop, after its first paint.
  static void Run(const std::function<void(CommandsDialog&)>& script) {
    CommandsDialog dialog;
    wndtest::RunModal(dialog, [&] {
      wndtest::ProcessEvents();
      script(dialog);
    });
  }
  // The paints that the last command asked for (they run from the loop, not in the call).
  static int PaintsAfter(CommandsDialog& d, const std::function<void()>& command) {
    const int before = d.paints;
    command();
    wndtest::ProcessEvents();
    return d.paints - before;
  }
};

TEST_F(CommandsTest, OkStoresTheFormulaAndBothScalesAndAsksForOnePaint) {
  const struct {
    const char* box;
    int itemX, itemY;
    const char* stored;
    const char* shown;
    double scaleX, scaleY;  // as stored; 0 until the paint resolves it
    const char* textX;
  } cases[] = {
      {"F(x)=x^2", 2, 2, "x^2", "F(x)=x^2", 1, 1, "1 cm"},
      {"F(x)= sin (x) ", 0, 1, "sin(x)", "F(x)=sin(x)", 0, 0, "0.25"},  // 4 characters kept
      {"Y(t)=x", 8, 5, "x", "Y(t)=x", 7, 4, "7 cm"},  // any five characters are the prompt
      {"F(x)", 4, 3, "", "F(x)", 3, 2, "3 cm"},  // shorter than the prompt: empty
  };
  Run([&](CommandsDialog& d) {
    int slot = -1;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.box);
      d.box.SetWindowText(c.box);
      d.scaleX.SetCurSel(c.itemX);
      d.scaleY.SetCurSel(c.itemY);
      EXPECT_EQ(PaintsAfter(d, [&] { d.Plot(); }), 1);
      EXPECT_EQ(g_lastFormula, ++slot);
      EXPECT_STREQ(g_formulas[slot], c.stored);
      EXPECT_EQ(TextOf(d.box), c.shown) << "the box shows the text without blanks";
      EXPECT_EQ(g_scaleX, c.scaleX);
      EXPECT_EQ(g_scaleY, c.scaleY);
      EXPECT_STREQ(g_scaleTextX, c.textX);
      EXPECT_EQ(g_formulaEdited, 0);
      EXPECT_EQ(g_plotEnabled, 1);
    }
  });
}

TEST_F(CommandsTest, OkWithoutAnEditStoresIntoTheSameSlot) {
  Run([](CommandsDialog& d) {
    d.box.SetWindowText("F(x)=x");
    d.Plot();
    d.Plot();  // setting the box's text in the first OK is no edit
    EXPECT_EQ(g_lastFormula, 0);
    d.box.SetWindowText("F(x)=x+1");
    d.Plot();
    EXPECT_EQ(g_lastFormula, 1);
    EXPECT_STREQ(g_formulas[0], "x");
    EXPECT_STREQ(g_formulas[1], "x+1");
  });
}

TEST_F(CommandsTest, FullListTakesEditedFormulasIntoItsLastSlot) {
  Run([](CommandsDialog& d) {
    for (int i = 0; i < kFormulaSlots + 2; ++i) {
      d.box.SetWindowText(("F(x)=" + std::to_string(i)).c_str());
      d.Plot();
    }
    EXPECT_EQ(g_lastFormula, kFormulaSlots - 1);
    EXPECT_STREQ(g_formulas[kFormulaSlots - 2], "98");
    EXPECT_STREQ(g_formulas[kFormulaSlots - 1], "101");
  });
}

TEST_F(CommandsTest, ResetEmptiesTheListAndAsksForOnePaint) {
  Run([](CommandsDialog& d) {
    d.box.SetWindowText("F(x)=x");
    d.Plot();
    EXPECT_EQ(PaintsAfter(d, [&] { OnResetCommand(d); }), 1);
    EXPECT_EQ(g_lastFormula, -1);
    EXPECT_EQ(g_plotEnabled, 0);
    EXPECT_EQ(g_formulaEdited, 1);
    EXPECT_EQ(TextOf(d.box), "F(x)=x") << "the box keeps its text";
    d.Plot();
    EXPECT_EQ(g_lastFormula, 0) << "the next OK starts the list again";
  });
}

TEST_F(CommandsTest, PromptPutsTheBarePromptBackAsAnEditWithoutPaint) {
  Run([](CommandsDialog& d) {
    d.box.SetWindowText("F(x)=x^2");
    EXPECT_EQ(PaintsAfter(d, [&] { d.Plot(); }), 1);
    EXPECT_EQ(PaintsAfter(d, [&] { OnPromptCommand(d.box); }), 0);
    EXPECT_EQ(TextOf(d.box), "F(x)=");
    EXPECT_EQ(g_formulaEdited, 1) << "the box's change notification marks the edit";
  });
}

}  // namespace
