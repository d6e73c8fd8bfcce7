// The main dialog run modally with the process-wide state at its start values, and a few ways
// of looking at what it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/plot_dlg.h"
#include "tests/support/fake_sound_server.h"
#include "tests/support/wnd_testing.h"
#include "formulas/formula_list.h"
#include "plot/coordinate_readout.h"
#include "res/resource.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarker = RGB(1, 1, 1);
// The dot of F(x) = x^2 at x = 1 at both scales 1 cm: column 262 + 32, row 209 - 32.
constexpr CPoint kDotAtOne{294, 177};

using wndtest::TextOf;

class PlotDialogTest : public ::testing::Test {
 protected:
  PlotDialogTest() {
    ResetFormulaListState();
    ResetReadoutState();
  }

  // Runs a fresh main dialog with script inside its modal loop; returns DoModal's result. Its
  // sounds go to the test's stand-in server, which writes nothing until the test allows it.
  INT_PTR Run(const std::function<void(CPlotDlg&)>& script, bool soundOn = true) {
    CPlotDlg dialog(sound_.Opener());
    dialog.m_bSound = soundOn;
    const INT_PTR result = wndtest::RunModal(dialog, [&] {
      wndtest::ProcessEvents();
      script(dialog);
      wndtest::ReleaseHeldButtons(dialog);  // no press outlives its dialog
    });
    sound_.AllowAll();  // the output's worker ends with the dialog
    return result;
  }

  // Clicks into the formula box after its text and types.
  static void TypeFormula(CPlotDlg& dialog, const char* text) {
    wndtest::ClickControl(dialog, IDC_FORMULA);
    wndtest::PressKey(dialog, wndtest::Key::kEnd);
    wndtest::TypeText(dialog, text);
  }

  static void ClickAndPaint(CPlotDlg& dialog, int id) {
    wndtest::ClickControl(dialog, id);
    wndtest::ProcessEvents();
  }

  soundtest::FakeSoundServer sound_;
};
