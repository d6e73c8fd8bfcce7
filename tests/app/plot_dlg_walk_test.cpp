// The plot from the keyboard: F6 into the plot and out again, the walk's keys, and the picture
// they leave, which is the one the left button held at the same pixel leaves.
#include <string>
#include <vector>

#include "app/spoken_words.h"
#include "app_fixture.h"
#include "plot/graph_trace.h"

namespace {

using wndtest::Button;
using wndtest::Key;

std::vector<COLORREF> ClientPixels(CPlotDlg& d) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 419; ++y)
    for (int x = 0; x < 525; ++x) pixels.push_back(d.m_pDC->GetPixel(x, y));
  return pixels;
}

class PlotWalkTest : public PlotDialogTest {
 protected:
  void TearDown() override { ForgetTraces(); }

  static void Enter(CPlotDlg& d, const char* formula) {
    TypeFormula(d, formula);
    ClickAndPaint(d, IDC_PLOT);
  }
  // A right press repaints; the left press and release at aim draw and take the marks away.
  static std::vector<COLORREF> PictureWithButtonAt(CPlotDlg& d, CPoint aim) {
    const CPoint pointer{aim.x - 15, aim.y - 15};
    wndtest::MousePress(d, Button::kLeft, pointer);
    std::vector<COLORREF> picture = ClientPixels(d);
    wndtest::MouseRelease(d, Button::kLeft, pointer);
    return picture;
  }
};

// F6, Home and Right k times stand on the graph's dot in column k: the picture is the one a
// press there leaves, guides and readout alike; Esc takes them away and gives the focus back.
TEST_F(PlotWalkTest, KeysDrawWhatTheButtonDrawsAtTheSamePixel) {
  Run([](CPlotDlg& d) {
    Enter(d, "x^2");
    const std::vector<COLORREF> unmarked = ClientPixels(d);
    wndtest::PressKey(d, Key::kF6);
    ASSERT_TRUE(d.m_walking);
    EXPECT_EQ(wndtest::FocusedControlId(d), 0) << "the plot has the focus";
    for (int k : {0, 163, 264, 250}) {
      SCOPED_TRACE(k);
      wndtest::PressKey(d, Key::kHome);
      for (int i = 0; i < k; ++i) wndtest::PressKey(d, Key::kRight);
      ASSERT_EQ(d.m_walk.column, k);
      const std::vector<COLORREF> walked = ClientPixels(d);
      const std::string readout = g_readoutText;
      const CPoint aim{g_crosshairX, g_crosshairY};
      EXPECT_EQ(aim.x, 30 + k);
      if (k == 264) {
        EXPECT_EQ(aim.y, 209 - 32) << "x = 1 stands on the dot of x^2 there";
        EXPECT_EQ(readout, "(1 , 1)");
      }
      // The same pixel pressed on the picture without marks.
      wndtest::PressKey(d, Key::kEscape);
      EXPECT_EQ(ClientPixels(d), unmarked) << "Esc erased the marks and the readout";
      EXPECT_EQ(PictureWithButtonAt(d, aim), walked);
      EXPECT_EQ(g_readoutText, readout);
      wndtest::PressKey(d, Key::kF6);
    }
    wndtest::PressKey(d, Key::kEscape);
    EXPECT_FALSE(d.m_walking);
    EXPECT_EQ(wndtest::FocusedControlId(d), IDC_PLOT) << "back to the control that had it";
    EXPECT_TRUE(wndtest::IsRunning(d)) << "Esc in the plot does not end the dialog";
    wndtest::PressKey(d, Key::kEscape);
    EXPECT_FALSE(wndtest::IsRunning(d));
  });
}

// Tab, Shift+Tab and F6 leave the plot too, back to the control the user came from; a click on
// a control takes the crosshair away with the focus.
TEST_F(PlotWalkTest, EveryWayOutLeavesThePictureUnmarked) {
  Run([](CPlotDlg& d) {
    Enter(d, "sinx");
    wndtest::ClickControl(d, IDC_FORMULA);
    const std::vector<COLORREF> unmarked = ClientPixels(d);
    for (Key out : {Key::kTab, Key::kBacktab, Key::kF6, Key::kEscape}) {
      SCOPED_TRACE(static_cast<int>(out));
      wndtest::PressKey(d, Key::kF6);
      wndtest::PressKey(d, Key::kPageDown);
      ASSERT_TRUE(d.m_walking);
      EXPECT_NE(ClientPixels(d), unmarked);
      wndtest::PressKey(d, out);
      EXPECT_FALSE(d.m_walking);
      EXPECT_EQ(wndtest::FocusedControlId(d), IDC_FORMULA);
      EXPECT_EQ(ClientPixels(d), unmarked);
    }
    wndtest::PressKey(d, Key::kF6);
    wndtest::ClickControl(d, IDC_RESET);
    wndtest::ProcessEvents();
    EXPECT_FALSE(d.m_walking);
    EXPECT_STREQ(ReadoutOnScreen(), "");
  });
}

// Up and Down choose the graph, whose dot the crosshair stands on, and name it; a step then says
// x and the value only; the place keys jump to the places the description names, and say the
// end when there is none beyond; a repaint keeps the crosshair where it stands.
TEST_F(PlotWalkTest, GraphsAndPlaces) {
  Run([](CPlotDlg& d) {
    Enter(d, "x^2");
    wndtest::ClickControl(d, IDC_FORMULA);
    wndtest::PressKey(d, Key::kEnd);
    for (int i = 0; i < 3; ++i) wndtest::PressKey(d, Key::kBackspace);
    Enter(d, "1/x");
    wndtest::PressKey(d, Key::kF6);
    EXPECT_EQ(d.m_walk.column, 232);
    wndtest::PressKey(d, Key::kRight, false, true);  // Ctrl+Right: a tenth of the width
    EXPECT_EQ(d.m_walk.column, 232 + 46);
    EXPECT_EQ(d.m_lastWords, "x 1.43, 2.06");
    wndtest::PressKey(d, Key::kDown);
    EXPECT_EQ(d.m_walk.graph, 1);
    EXPECT_EQ(d.m_lastWords, "F(x)=1/x, 2 of 2, x 1.43, 0.69");
    EXPECT_EQ(g_crosshairY, 209 - 22) << "on 1/x's dot";
    wndtest::PressKey(d, Key::kDown);
    EXPECT_EQ(d.m_walk.graph, 0) << "round the list";
    wndtest::PressKey(d, Key::kUp);
    wndtest::PressKey(d, Key::kHome);
    wndtest::PressKey(d, Key::kBracketLeft);
    EXPECT_EQ(d.m_lastWords, "first place");
    EXPECT_EQ(d.m_walk.column, 0);
    wndtest::PressKey(d, Key::kBracketRight);
    EXPECT_EQ(d.m_walk.column, 226);
    EXPECT_EQ(d.m_lastWords, "x -0.18, -5.33, below the plot from x -0.18 to -0.03");
    EXPECT_EQ(g_crosshairY, 209) << "no dot: on the x axis";
    wndtest::PressKey(d, Key::kBracketRight);
    wndtest::PressKey(d, Key::kBracketRight);
    EXPECT_EQ(d.m_lastWords, "x 0, no point");
    EXPECT_EQ(AllValuesWords(d.m_walk), "x 0: F(x)=x^2 0; F(x)=1/x no point");
    wndtest::PressKey(d, Key::kEnd);
    wndtest::PressKey(d, Key::kBracketRight);
    EXPECT_EQ(d.m_lastWords, "last place");
    wndtest::PressKey(d, Key::kBracketLeft);
    EXPECT_EQ(d.m_walk.column, 264);
    EXPECT_EQ(d.m_lastWords, "x 1, 1, meets F(x)=x^2");
    wndtest::MousePress(d, Button::kRight, {100, 100});
    wndtest::ProcessEvents();
    EXPECT_STREQ(ReadoutOnScreen(), "(1 , 1)") << "drawn again after the paint";
    EXPECT_NE(d.m_pDC->GetPixel(6, 405), kDialogColour);
  });
}

// Enter in the formula box announces the summary with its formula, which is heard there only
// (the box's text, unchanged by OK, is not written anew); F6 names the formula and the places
// where the crosshair lands; D says the chosen graph's full description and F1 the keys.
TEST_F(PlotWalkTest, F6NamesItsPlaceAndKeysSayMore) {
  Run([](CPlotDlg& d) {
    wndtest::Ear ear;
    TypeFormula(d, "x^2");
    wndtest::PressKey(d, Key::kEnter);
    wndtest::ProcessEvents();
    ASSERT_FALSE(ear.Announcements().empty());
    EXPECT_EQ(ear.Announcements().back(),
              "Grafik F(x)=x^2: symmetric about the y axis, from x -2.15 to 2.15, touches the x "
              "axis at 0. Mashtab X 1 cm, Mashtab Y 1 cm");
    wndtest::PressKey(d, Key::kF6);
    wndtest::ProcessEvents();
    ASSERT_FALSE(ear.DescriptionsOf(d.m_plotPart).empty());
    EXPECT_EQ(ear.DescriptionsOf(d.m_plotPart).back(),
              "x 0, F(x)=x^2 0, a low, lowest, touches the x axis, meets the y axis");
    wndtest::TypeText(d, "d");
    EXPECT_EQ(d.m_lastWords, FullDescriptionWords(0));
    EXPECT_EQ(d.m_lastWords.rfind("F(x)=x^2: symmetric about the y axis", 0), 0u);
    wndtest::PressKey(d, Key::kF1);
    EXPECT_EQ(d.m_lastWords, KeysHelpWords());
    wndtest::PressKey(d, Key::kRight);
    EXPECT_EQ(d.m_lastWords, "x 0.03, 0");
  });
}

// G or a digit starts a typed x; Enter goes to the column nearest it and says it with its
// places; Esc forgets it; an x outside the plot is said as such; "-" after G is part of the
// number, and alone still slows the sweep.
TEST_F(PlotWalkTest, GoToATypedX) {
  Run([](CPlotDlg& d) {
    Enter(d, "x^2");
    wndtest::PressKey(d, Key::kF6);
    wndtest::TypeText(d, "1.5");
    EXPECT_EQ(d.m_lastWords, "go to x 1.5");
    EXPECT_EQ(d.m_walk.column, 232) << "not yet";
    wndtest::PressKey(d, Key::kEnter);
    EXPECT_EQ(d.m_walk.column, 232 + 48);
    EXPECT_EQ(d.m_lastWords, "x 1.5, 2.25");
    wndtest::TypeText(d, "g-2");
    EXPECT_EQ(d.m_lastWords, "go to x -2");
    wndtest::PressKey(d, Key::kBackspace);
    wndtest::TypeText(d, "0.01");
    wndtest::PressKey(d, Key::kEnter);
    EXPECT_EQ(d.m_walk.column, 232) << "-0.01 is nearest column 232 (x 0)";
    EXPECT_EQ(d.m_lastWords, "x 0, 0, a low, lowest, touches the x axis, meets the y axis");
    wndtest::TypeText(d, "9");
    wndtest::PressKey(d, Key::kEnter);
    EXPECT_EQ(d.m_lastWords, "x 9 is outside the plot, which shows x -7.25 to 7.21");
    EXPECT_EQ(d.m_walk.column, 232);
    wndtest::TypeText(d, "g3");
    wndtest::PressKey(d, Key::kEscape);
    EXPECT_EQ(d.m_lastWords, "go to x, forgotten");
    EXPECT_TRUE(d.m_walking) << "Esc forgot the number; the plot keeps the focus";
    wndtest::PressKey(d, Key::kMinus);
    EXPECT_EQ(d.m_lastWords, "sweep 4.5 seconds");
  });
}

}  // namespace
