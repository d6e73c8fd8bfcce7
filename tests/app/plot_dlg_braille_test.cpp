// The plot on a braille display, as a screen reader reads it from the plot's braille line: the
// walk's graph with the caret on the crosshair's cell, moved by every key of the walk, and a
// routing key (the reader setting the caret) that moves the crosshair and says what a key
// stopping there says.
#include <string>

#include "app_fixture.h"
#include "plot/graph_trace.h"

namespace {

using wndtest::Key;

// The lines of x^2 and sinx at both scales 1 cm (tests/plot/braille_line_test.cpp).
const std::string kParabola = "⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠉⠉⠒⠒⠒⠢⠔⠒⠒⠒⠉⠉⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛";
const std::string kSine = "⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠢⠤⠤⠤⠤⠤⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠢⠤⠤⠤⠤⠤⠤⠤⠤⠔⠒⠒";

class PlotBrailleTest : public PlotDialogTest {
 protected:
  void TearDown() override { ForgetTraces(); }

  // Plots formula, the graphs-th, and waits for the paint that draws it.
  static void Enter(CPlotDlg& d, const char* formula, int graphs = 1) {
    TypeFormula(d, formula);
    ClickAndPaint(d, IDC_PLOT);
    ASSERT_TRUE(wndtest::ProcessEventsUntil([graphs] { return TracedGraphCount() == graphs; }));
  }
  // What the walk's keys say on arriving at column from its left neighbour.
  static std::string KeyWordsAt(CPlotDlg& d, int column) {
    wndtest::PressKey(d, Key::kHome);
    for (int i = 0; i < column; ++i) wndtest::PressKey(d, Key::kRight);
    return d.m_lastWords;
  }
};

TEST_F(PlotBrailleTest, TheCaretIsTheCrosshairsCell) {
  Run([](CPlotDlg& d) {
    Enter(d, "x^2");
    EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).caret, -1) << "no line before the focus";
    wndtest::PressKey(d, Key::kF6);
    EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).text, kParabola);
    const struct {
      Key key;
      int column, cell;
    } steps[] = {{Key::kF6, 232, 20},  {Key::kRight, 233, 20}, {Key::kEnd, 463, 39},
                 {Key::kHome, 0, 0},   {Key::kRight, 1, 0}};
    for (const auto& s : steps) {
      if (s.key != Key::kF6) wndtest::PressKey(d, s.key);
      SCOPED_TRACE(s.column);
      ASSERT_EQ(d.m_walk.column, s.column);
      EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).caret, s.cell);
    }
  });
}

// Each cell leads to its middle column; a caret past the last cell (where a reader shows its
// end-of-line mark) to the last cell's. The words are those a key stopping there says.
TEST_F(PlotBrailleTest, RoutingKeyMovesTheCrosshairToTheCellsMiddle) {
  Run([](CPlotDlg& d) {
    Enter(d, "x^2");
    wndtest::PressKey(d, Key::kF6);
    const struct {
      int offset, column;
    } routes[] = {{0, 5}, {20, 237}, {39, 458}, {42, 458}};
    for (const auto& r : routes) {
      SCOPED_TRACE(r.offset);
      const std::string keyWords = KeyWordsAt(d, r.column);
      wndtest::PressKey(d, Key::kHome);
      wndtest::SetBrailleCaret(d.m_plotPart, r.offset);
      EXPECT_EQ(d.m_walk.column, r.column);
      EXPECT_EQ(d.m_lastWords, keyWords);
      EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).caret, r.column * 40 / 464);
    }
  });
}

// Down shows the next graph's line, the caret staying; out of the plot a routing key does
// nothing.
TEST_F(PlotBrailleTest, NextGraphsLineAndNoRoutingOutsideThePlot) {
  Run([](CPlotDlg& d) {
    Enter(d, "x^2");
    wndtest::ClickControl(d, IDC_PROMPT);
    Enter(d, "sinx", 2);
    wndtest::PressKey(d, Key::kF6);
    wndtest::PressKey(d, Key::kEnd);
    wndtest::PressKey(d, Key::kDown);
    EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).text, kSine);
    EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).caret, 39);
    wndtest::PressKey(d, Key::kUp);
    EXPECT_EQ(wndtest::BrailleOf(d.m_plotPart).text, kParabola);
    wndtest::PressKey(d, Key::kEscape);
    wndtest::SetBrailleCaret(d.m_plotPart, 0);
    EXPECT_EQ(d.m_walk.column, 463);
  });
}

}  // namespace
