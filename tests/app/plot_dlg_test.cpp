// The main dialog as a person uses it: typing, the buttons, Enter, the lists, the mouse over the
// plot, and what the picture shows afterwards.
#include <string>
#include <vector>

#include "app_fixture.h"
#include "res/dialog_template.h"

namespace {

using wndtest::Button;
using wndtest::Key;

TEST_F(PlotDialogTest, StartsWithThePromptOneCentimetreAndTheFocusOnOk) {
  Run([](CPlotDlg& d) {
    EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=");
    EXPECT_EQ(TextOf(d.m_comboScaleX), "1 cm");
    EXPECT_EQ(TextOf(d.m_comboScaleY), "1 cm");
    EXPECT_EQ(wndtest::FocusedControlId(d), IDC_PLOT);
    EXPECT_EQ(g_formulaEdited, 1);
    EXPECT_EQ(g_lastFormula, -1);
    EXPECT_EQ(g_plotEnabled, 0);
    // ASSERT leaves the lambda at a null m_pDC, before the lines below read pixels through it.
    ASSERT_NE(d.m_pDC, nullptr) << "the first showing has been painted";
    EXPECT_EQ(d.m_pDC->GetPixel(0, 50), kBlack);
    // Pixel (262, 209) is where the axes cross. The other tests count from it, 32 pixels to a unit
    // at scale 1 cm, so the point (1, 1) lies at (262 + 32, 209 - 32) = (294, 177).
    EXPECT_EQ(d.m_pDC->GetPixel(262, 209), kBlack);
    EXPECT_EQ(d.m_pDC->GetPixel(100, 100), kWhite);
    EXPECT_EQ(d.m_pDC->GetPixel(4, 45), kDialogColour);
    const wndtest::FrameInfo frame = wndtest::Frame(d);
    EXPECT_EQ(frame.title, " ") << "an empty caption shows a blank, not the program's name";
    EXPECT_EQ(frame.client.cx, 525);
    EXPECT_EQ(frame.client.cy, 419);
    EXPECT_TRUE(frame.fixedSize);
    EXPECT_TRUE(frame.minimizeButton);
    EXPECT_FALSE(frame.maximizeButton);
    EXPECT_TRUE(frame.closeButton);
    EXPECT_TRUE(frame.hasIcon);
    const int centreX = (frame.clientOnScreen.left + frame.clientOnScreen.right) / 2;
    const int screenX = (frame.screenArea.left + frame.screenArea.right) / 2;
    EXPECT_LE(std::abs(centreX - screenX), 2) << "centred on the screen";
    // A message result is an integer, so the icon handle is compared in its LRESULT form. The next
    // check rules out that both sides agree only because both are null.
    EXPECT_EQ(d.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(d.m_hIcon));
    EXPECT_NE(d.m_hIcon, nullptr);
    EXPECT_NE(d.m_hCursor, nullptr);
  });
}

TEST_F(PlotDialogTest, ControlsStandAtTheirPixelRectangles) {
  Run([](CPlotDlg& d) {
    const std::vector<wndtest::ControlInfo> controls = wndtest::Controls(d);
    // Left, top, right, bottom in client pixels, in the order of the template's controls: entry i
    // is compared with controls[i], and further down that index also picks the template's entry.
    const CRect expected[] = {
        {284, 5, 329, 26},  {156, 401, 363, 418}, {351, 5, 423, 26}, {443, 5, 515, 26},
        {9, 28, 515, 41},   {477, 401, 513, 418}, {9, 5, 269, 26},   {269, 5, 284, 26},
    };
    // The count must hold before the loops run, since they use i on the 8 entries of expected and
    // on the template; a longer list would read past the end.
    ASSERT_EQ(controls.size(), 8u);
    constexpr std::size_t kLabel = 4;  // checked below: it alone may be clipped
    for (std::size_t i = 0; i < controls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(controls[i].rect, expected[i]);
      if (i != kLabel) {
        EXPECT_LE(controls[i].textSize.cx, controls[i].rect.Width()) << controls[i].text;
      }
      EXPECT_LE(controls[i].textSize.cy, controls[i].rect.Height()) << controls[i].text;
    }
    // The texts and items of the resource table (whose texts the resource tests pin), whole.
    const DialogTemplate& plotTemplate = *FindDialogTemplate(IDD_PLOT_DIALOG);
    // Copies the template's items from the first to one past the last, so the comparison below
    // covers their number and order as well as their texts.
    const auto items = [&](int id) {
      const ListItems* list = FindListItems(plotTemplate, id);
      return std::vector<std::string>(list->items, list->items + list->count);
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ControlTemplate& t = plotTemplate.controls[i];
      // An edit box and a drop-down list show what they hold at run time, such as "F(x)=" or "1
      // cm", so only the other kinds must still show the template's text.
      const bool fixedText = t.kind != ControlKind::EditBox && t.kind != ControlKind::DropDownList;
      if (fixedText) {
        EXPECT_EQ(controls[i].text, t.text) << i;
      }
    }
    EXPECT_GT(controls[4].textSize.cx, 300) << "the whole label line is measured";
    EXPECT_EQ(controls[2].items, items(IDC_SCALE_X));
    EXPECT_EQ(controls[3].items, items(IDC_SCALE_Y));
    EXPECT_TRUE(controls[0].isDefault);
  });
}

// Laid out for its font, the label line spans its rectangle: "Mashtab" stands between the two
// lists, and at most the last underscore is clipped at the right edge.
TEST_F(PlotDialogTest, LabelLineSpansItsRectangle) {
  Run([](CPlotDlg& d) {
    const wndtest::ControlInfo label = wndtest::Controls(d)[4];
    // Width in pixels of the label's first count characters as the control lays them out. Added to
    // the rectangle's left edge it gives the client x where the next character starts.
    const auto advance = [&](std::size_t count) {
      return wndtest::StaticTextAdvance(d, 4, label.text.substr(0, count));
    };
    const std::size_t mashtab = label.text.find("Mashtab");
    ASSERT_NE(mashtab, std::string::npos);
    EXPECT_GT(label.rect.left + advance(mashtab), 390) << "between the lists, not under X's";
    // The rectangle is 515 - 9 = 506 wide: all but the last character must fit in that, while the
    // whole line must be at least 505 - 9 = 496 wide to pass the next check but one.
    EXPECT_LE(advance(label.text.size() - 1), label.rect.Width()) << "one underscore clipped at most";
    EXPECT_GE(label.rect.left + advance(label.text.size()), 505) << "underscores reach column 505";
  });
}

TEST_F(PlotDialogTest, TypedFormulaIsStoredAndPlottedOnOk) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, "x^2");
    EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=x^2");
    ClickAndPaint(d, IDC_PLOT);
    // The list starts at -1, so the first formula goes to slot 0. The slot holds the text without
    // the prompt "F(x)=".
    EXPECT_EQ(g_lastFormula, 0);
    EXPECT_STREQ(g_formulas[0], "x^2");
    EXPECT_EQ(g_formulaEdited, 0);
    EXPECT_EQ(g_plotEnabled, 1);
    EXPECT_EQ(g_scaleX, 1.0);
    EXPECT_EQ(g_scaleY, 1.0);
    EXPECT_EQ(d.m_pDC->GetPixel(kDotAtOne.x, kDotAtOne.y), kBlack);
    // The checks on m_pDC cover the client image only; this one reads what the window shows. One
    // client pixel may take several shown pixels each way, hence the factor scale.
    const wndtest::Shown shown = wndtest::ShownClient(d);
    EXPECT_EQ(shown.At(kDotAtOne.x * shown.scale, kDotAtOne.y * shown.scale), kBlack)
        << "the window shows the picture";
  });
}

TEST_F(PlotDialogTest, EnterInTheBoxActsAsOk) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, " x ^ 2");
    wndtest::PressKey(d, Key::kEnter);
    wndtest::ProcessEvents();
    EXPECT_STREQ(g_formulas[0], "x^2");
    EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=x^2") << "shown without blanks";
    EXPECT_EQ(g_formulaEdited, 0);
    EXPECT_EQ(d.m_pDC->GetPixel(kDotAtOne.x, kDotAtOne.y), kBlack);
    // Enter presses the default button, which here must plot and leave the dialog open.
    EXPECT_TRUE(wndtest::IsRunning(d));
  });
}

// "OK" writes the box's text anew; a screen reader hears of it only where that changes the text
// (blanks removed), so that a formula typed without blanks is heard once, in the description.
TEST_F(PlotDialogTest, OkTellsAScreenReaderOfTheBoxOnlyWhenItsTextChanges) {
  Run([](CPlotDlg& d) {
    for (const char* typed : {"x^2", " x ^ 2"}) {
      SCOPED_TRACE(typed);
      // The prompt button puts the box back to "F(x)=", so that the second formula does not follow
      // on from the first.
      ClickAndPaint(d, IDC_PROMPT);
      TypeFormula(d, typed);
      // The ear starts listening after the typing, so the count below holds only the changes that
      // OK makes.
      wndtest::Ear ear;
      wndtest::PressKey(d, Key::kEnter);
      wndtest::ProcessEvents();
      EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=x^2");
      // For "x^2" OK leaves the text as it is: 0 changes. For " x ^ 2" it takes the blanks out: 1
      // change.
      EXPECT_EQ(ear.TextChangesOf(d.m_editFormula), typed[0] == ' ' ? 1 : 0);
      ASSERT_FALSE(ear.Announcements().empty());
      // rfind with position 0 can match only at the start, so 0 means that the announcement begins
      // with these words.
      EXPECT_EQ(ear.Announcements().back().rfind("Grafik F(x)=x^2: ", 0), 0u);
    }
  });
}

TEST_F(PlotDialogTest, TypingRightAfterEnterExtendsTheFormula) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, "|x|-1");
    wndtest::PressKey(d, Key::kEnter);
    wndtest::ProcessEvents();
    wndtest::TypeText(d, "+1");  // no click: the caret stays where "OK" left it
    wndtest::PressKey(d, Key::kEnter);
    wndtest::ProcessEvents();
    EXPECT_STREQ(g_formulas[0], "|x|-1");
    // The typing marks the formula edited, so it takes slot 1 and slot 0 keeps the old text. A
    // caret put anywhere but at the end by OK would have placed "+1" elsewhere.
    EXPECT_STREQ(g_formulas[1], "|x|-1+1");
    EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=|x|-1+1");
  });
}

TEST_F(PlotDialogTest, ChosenScaleCountsOnlyAtTheNextOk) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, "x");
    ClickAndPaint(d, IDC_PLOT);
    // Item 3 is "2 cm". Item 0 of the Y list is stored by OK as scale 0, which the paint turns
    // into 0.25.
    wndtest::ChooseListItem(d, IDC_SCALE_X, 3);
    wndtest::ChooseListItem(d, IDC_SCALE_Y, 0);
    wndtest::ProcessEvents();
    EXPECT_EQ(TextOf(d.m_comboScaleX), "2 cm");
    EXPECT_EQ(g_scaleX, 1.0);
    EXPECT_EQ(d.m_pDC->GetPixel(262 + 32, 209 - 32), kBlack) << "nothing changes by itself";
    ClickAndPaint(d, IDC_PLOT);
    EXPECT_EQ(g_lastFormula, 0) << "the same formula, stored again";
    EXPECT_EQ(g_scaleX, 2.0);
    EXPECT_EQ(g_scaleY, 0.25) << "0 after OK, resolved by the paint";
    EXPECT_STREQ(g_scaleTextY, "0.25");
    // The point (1, 1) of F(x)=x at the new scales: 2 * 32 = 64 pixels right of the axes' crossing
    // and 0.25 * 32 = 8 above it.
    EXPECT_EQ(d.m_pDC->GetPixel(262 + 64, 209 - 8), kBlack);
    // The member still holds the starting item 2 although the list stands at item 3, so it does
    // not tell the current choice.
    EXPECT_EQ(d.m_nScaleX, 2) << "nothing is read back into the members";
  });
}

TEST_F(PlotDialogTest, PromptButtonMarksTheFormulaEditedWithoutRepaint) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, "x^2");
    ClickAndPaint(d, IDC_PLOT);
    // A repaint would wipe this mark out of the client image; finding it after the click shows
    // that none took place.
    d.m_pDC->SetPixel(100, 300, kMarker);
    ClickAndPaint(d, IDC_PROMPT);
    EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=");
    EXPECT_EQ(g_formulaEdited, 1);
    EXPECT_EQ(d.m_pDC->GetPixel(100, 300), kMarker) << "no repaint";
    TypeFormula(d, "x^2");
    ClickAndPaint(d, IDC_PLOT);
    // The edited mark decides on a new slot, not a comparison of texts: slot 0 holds the same
    // "x^2".
    EXPECT_EQ(g_lastFormula, 1) << "a new slot, even for the same text";
  });
}

TEST_F(PlotDialogTest, ResetEmptiesTheListAndOkStoresTheBoxAgain) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, "x^2");
    ClickAndPaint(d, IDC_PLOT);
    ClickAndPaint(d, IDC_RESET);
    EXPECT_EQ(g_lastFormula, -1);
    EXPECT_EQ(g_plotEnabled, 0);
    // The box keeps its formula while the list is empty, so it must count as edited for the next
    // OK to store it, in slot 0 again.
    EXPECT_EQ(g_formulaEdited, 1);
    EXPECT_EQ(d.m_pDC->GetPixel(kDotAtOne.x, kDotAtOne.y), kWhite);
    EXPECT_EQ(TextOf(d.m_editFormula), "F(x)=x^2");
    ClickAndPaint(d, IDC_PLOT);
    EXPECT_EQ(g_lastFormula, 0);
    EXPECT_EQ(d.m_pDC->GetPixel(kDotAtOne.x, kDotAtOne.y), kBlack);
  });
}

TEST_F(PlotDialogTest, ScaleListsTakeNoTypedText) {
  Run([](CPlotDlg& d) {
    wndtest::ClickControl(d, IDC_SCALE_Y);
    // The click has dropped the list down, and the open list takes this Esc. With the list closed,
    // Esc would end the dialog.
    wndtest::PressKey(d, Key::kEscape);
    wndtest::TypeText(d, "abc");
    EXPECT_EQ(TextOf(d.m_comboScaleY), "1 cm");
    EXPECT_TRUE(wndtest::IsRunning(d)) << "Esc closed the dropped-down list only";
  });
}

TEST_F(PlotDialogTest, EscAltF4AndTheCloseBoxEndTheDialogAtOnce) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    const INT_PTR result = Run([&](CPlotDlg& d) {
      TypeFormula(d, "x");
      ClickAndPaint(d, IDC_PLOT);
      if (way == 0) wndtest::PressKey(d, Key::kEscape);
      // The last argument holds Alt down.
      if (way == 1) wndtest::PressKey(d, Key::kF4, true);
      if (way == 2) wndtest::RequestClose(d);
      // Checked with no events processed in between: the dialog must have ended by the time the
      // key or the close request returns.
      EXPECT_FALSE(wndtest::IsRunning(d));
    });
    EXPECT_EQ(result, IDCANCEL);
  }
}

TEST_F(PlotDialogTest, HoldingTheLeftButtonShowsGuidesAndReadout) {
  Run([](CPlotDlg& d) {
    // The point read lies 15 pixels right of and below the pointer, so the pointer is set back by
    // 15 each way to aim at the dot.
    const CPoint pointer{kDotAtOne.x - 15, kDotAtOne.y - 15};
    wndtest::MouseMove(d, pointer);
    EXPECT_FALSE(wndtest::ShownCursor(d).arrow) << "the crosshair over the plot";
    wndtest::MousePress(d, Button::kLeft, pointer);
    EXPECT_STREQ(g_readoutText, "(1 , 1)");
    EXPECT_EQ(d.m_pDC->GetPixel(294, 177), kMarker);
    // The guides run from the point towards the axes. These two samples lie 30 pixels along them,
    // 2 short of the y axis at 262 and 2 short of the x axis at 209.
    EXPECT_EQ(d.m_pDC->GetPixel(264, 177), kMarker);
    EXPECT_EQ(d.m_pDC->GetPixel(294, 207), kMarker);
    EXPECT_NE(d.m_pDC->GetPixel(6, 405), kDialogColour) << "the readout under the frame";
    // The client image already has the marks when the press returns; the window is read only after
    // its events have been processed.
    wndtest::ProcessEvents();
    const wndtest::Shown shown = wndtest::ShownClient(d);
    EXPECT_EQ(shown.At(294 * shown.scale, 177 * shown.scale), kMarker);

    wndtest::MouseRelease(d, Button::kLeft, pointer);
    // No formula is plotted in this test, so the pixel under the guides goes back to white; with
    // x^2 it would be the graph's black dot.
    EXPECT_EQ(d.m_pDC->GetPixel(294, 177), kWhite);
    EXPECT_FALSE(g_crosshairActive);
    wndtest::MouseMove(d, {2, 2});
    EXPECT_TRUE(wndtest::ShownCursor(d).arrow);
  });
}

TEST_F(PlotDialogTest, RightButtonRepaintsWithoutMarks) {
  Run([](CPlotDlg& d) {
    const CPoint pointer{250 - 15, 250 - 15};
    wndtest::MousePress(d, Button::kLeft, pointer);
    // From the axes' crossing: (250 - 262) / 32 = -0.375, shown as -0.37, and (209 - 250) / 32 =
    // -1.28, negative as it lies below the x axis.
    EXPECT_STREQ(g_readoutText, "(-0.37 , -1.28)");
    EXPECT_EQ(d.m_pDC->GetPixel(250, 250), kMarker);
    wndtest::MousePress(d, Button::kRight, pointer);
    wndtest::ProcessEvents();
    EXPECT_EQ(d.m_pDC->GetPixel(250, 250), kWhite);
    EXPECT_EQ(d.m_pDC->GetPixel(6, 405), kDialogColour);
    // The left button was not released, so the crosshair stays active although the repaint has
    // removed its marks and the readout.
    EXPECT_TRUE(g_crosshairActive);
  });
}

}  // namespace

// The parts a screen reader sees over the plot and the readout line cover no pixel: the window
// shows the client image there exactly, with a graph, guides and readout on it.
TEST_F(PlotDialogTest, ScreenReaderPartsCoverNoPixel) {
  Run([](CPlotDlg& d) {
    TypeFormula(d, "x^2");
    ClickAndPaint(d, IDC_PLOT);
    // The button stays down until the comparison is over, so that the guides and the readout are
    // in the picture compared.
    wndtest::MousePress(d, Button::kLeft, {kDotAtOne.x - 15, kDotAtOne.y - 15});
    ASSERT_STREQ(g_readoutText, "(1 , 1)");
    wndtest::ProcessEvents();
    const wndtest::Shown shown = wndtest::ShownClient(d);
    const int s = shown.scale;
    int differing = 0;
    for (int y = 50; y < 414; ++y) {
      // Rows 50 to 399 are compared over the whole client width of 525. From row 400 only the
      // first 90 columns are, which hold the readout and stop short of the bottom controls, the
      // first of which starts at x 156.
      for (int x = 0; x < (y < 400 ? 525 : 90); ++x) {
        // Counted instead of expected one by one, so that a part covering many pixels gives one
        // failure with their number.
        if (shown.At(x * s, y * s) != d.m_pDC->GetPixel(x, y)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
    wndtest::MouseRelease(d, Button::kLeft, {kDotAtOne.x - 15, kDotAtOne.y - 15});
  });
}
