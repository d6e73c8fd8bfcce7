// The help dialog over the main dialog: its texts exactly, their fit, and the ways to close it.
#include <string>
#include <vector>

#include "app/help_dlg.h"
#include "app_fixture.h"
#include "res/dialog_template.h"

namespace {

using wndtest::Key;

// Texts of the controls in template order, from the resource table (whose texts the resource
// tests pin, blanks included); frames and the icon have none.
std::vector<std::string> TemplateTexts(int dialogId) {
  std::vector<std::string> texts;
  const DialogTemplate* d = FindDialogTemplate(dialogId);
  for (int i = 0; d != nullptr && i < d->controlCount; ++i) texts.emplace_back(d->controls[i].text);
  return texts;
}
const std::vector<std::string> kHelpTexts = TemplateTexts(IDD_HELP);

enum class Closing { kOkButton, kEnter, kEscape, kCloseBox };

// Opens the help dialog from the main dialog, runs check inside it, closes it the way given.
void WithHelp(CPlotDlg& main, Closing closing, const std::function<void(CDialog&)>& check) {
  bool ran = false;
  wndtest::WhenOpenedOver(main, [&](CDialog& help) {
    ran = true;
    check(help);
    switch (closing) {
      case Closing::kOkButton: wndtest::ClickControl(help, IDOK); break;
      case Closing::kEnter: wndtest::PressKey(help, Key::kEnter); break;
      case Closing::kEscape: wndtest::PressKey(help, Key::kEscape); break;
      case Closing::kCloseBox: wndtest::RequestClose(help); break;
    }
    EXPECT_FALSE(wndtest::IsRunning(help));
  });
  wndtest::ClickControl(main, IDC_HELPBTN);
  EXPECT_TRUE(ran);
  EXPECT_EQ(wndtest::ActiveDialog(), &main);
}

TEST_F(PlotDialogTest, HelpShowsItsTextsExactlyAndTheyFit) {
  Run([](CPlotDlg& d) {
    WithHelp(d, Closing::kOkButton, [&](CDialog& help) {
      const wndtest::FrameInfo frame = wndtest::Frame(help);
      EXPECT_EQ(frame.title, "HELP");
      EXPECT_EQ(frame.client.cx, 371);
      EXPECT_EQ(frame.client.cy, 314);
      EXPECT_TRUE(frame.fixedSize);
      EXPECT_FALSE(frame.minimizeButton);
      EXPECT_FALSE(frame.maximizeButton);
      const wndtest::FrameInfo owner = wndtest::Frame(d);
      EXPECT_LE(std::abs((frame.clientOnScreen.left + frame.clientOnScreen.right) -
                         (owner.clientOnScreen.left + owner.clientOnScreen.right)),
                4)
          << "centred over the main dialog";
      EXPECT_EQ(wndtest::FocusedControlId(help), IDOK);
      EXPECT_TRUE(wndtest::IsBlocked(d));

      const std::vector<wndtest::ControlInfo> controls = wndtest::Controls(help);
      ASSERT_EQ(controls.size(), kHelpTexts.size());
      for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i].text, kHelpTexts[i]);
        EXPECT_LE(controls[i].textSize.cx, controls[i].rect.Width()) << controls[i].text;
        EXPECT_LE(controls[i].textSize.cy, controls[i].rect.Height()) << controls[i].text;
      }
      // The numbered lines 1) to 5) stand at one x and begin with the same five blanks, so
      // their numbers line up, however much a line had to narrow its other blanks to fit.
      for (std::size_t i : {5u, 7u, 14u, 4u, 6u}) {
        SCOPED_TRACE(kHelpTexts[i]);
        EXPECT_EQ(controls[i].rect.left, controls[5].rect.left);
        EXPECT_EQ(wndtest::StaticTextAdvance(help, i, "     "),
                  wndtest::StaticTextAdvance(help, 5, "     "));
      }
      EXPECT_TRUE(controls[1].isDefault);
      EXPECT_EQ(controls[1].rect, (CRect{149, 286, 224, 309}));
      EXPECT_EQ(controls[0].rect, (CRect{170, 241, 202, 273})) << "the icon at its own size";
    });
  });
}

TEST_F(PlotDialogTest, EveryWayOfClosingHelpLeavesTheMainDialogAsItWas) {
  for (Closing closing : {Closing::kOkButton, Closing::kEnter, Closing::kEscape,
                          Closing::kCloseBox}) {
    SCOPED_TRACE(static_cast<int>(closing));
    ResetFormulaListState();
    Run([&](CPlotDlg& d) {
      TypeFormula(d, "x^2");
      ClickAndPaint(d, IDC_PLOT);
      wndtest::ChooseListItem(d, IDC_SCALE_Y, 4);
      WithHelp(d, closing, [&](CDialog&) {
        wndtest::ClickControl(d, IDC_RESET);
        wndtest::PressKey(d, Key::kEscape);
        EXPECT_TRUE(wndtest::IsRunning(d)) << "the main dialog takes no input meanwhile";
      });
      wndtest::ProcessEvents();
      EXPECT_TRUE(wndtest::IsRunning(d));
      EXPECT_EQ(g_lastFormula, 0);
      EXPECT_EQ(g_plotEnabled, 1);
      EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=x^2");
      EXPECT_EQ(TextOf(d.m_comboScaleY), "3 cm");
      EXPECT_EQ(g_scaleY, 1.0);
      EXPECT_EQ(d.m_pDC->GetPixel(kDotAtOne.x, kDotAtOne.y), kBlack) << "repainted as before";
      ClickAndPaint(d, IDC_RESET);
      EXPECT_EQ(g_lastFormula, -1) << "input reaches the main dialog again";
    });
  }
}

}  // namespace
