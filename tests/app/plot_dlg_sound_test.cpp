// The plot's sounds at the dialog, on the test's stand-in server, which writes a block only when
// the test allows it: H and Shift+H, the speed keys however a layout types them while a sweep
// plays, modifiers alone, the key that stops a sweep where the sound was, the sweep's end, the
// focus leaving, S, and no output.
#include <string>

#include "app/spoken_words.h"
#include "app_fixture.h"
#include "plot/graph_trace.h"

namespace {

using wndtest::Held;
using wndtest::Key;

constexpr int kLastColumn = kGraphColumns - 1;
constexpr int kPlotLeft = 30;  // the client x of column 0

class PlotSoundTest : public PlotDialogTest {
 protected:
  void TearDown() override { ForgetTraces(); }

  // x^2 plotted and the plot focused at column, with the sound switched on only now: the next
  // sound is the first the server hears. Run the dialog with the sound off.
  static void FocusWithSoundOn(CPlotDlg& d, Key column) {
    TypeFormula(d, "x^2");
    ClickAndPaint(d, IDC_PLOT);
    wndtest::PressKey(d, Key::kF6);
    wndtest::PressKey(d, column);
    wndtest::PressKey(d, Key::kS);
    ASSERT_EQ(d.m_lastWords, "sound on");
  }
  // Lets the server take blocks more blocks and waits until the output is parked in the next.
  void PlayBlocks(int blocks) {
    const int until = sound_.Blocks() + blocks;
    sound_.Allow(blocks);
    ASSERT_TRUE(sound_.WaitFor([&] { return sound_.blocks == until && sound_.waiting == 1; }));
  }
  // The crosshair stands at column, drawn there, and said.
  static void ExpectArrivedAt(CPlotDlg& d, int column) {
    EXPECT_EQ(d.m_walk.column, column);
    EXPECT_EQ(g_crosshairX, kPlotLeft + column);
    EXPECT_EQ(d.m_lastWords, StepWords(d.m_walk, false));
  }
};

// `+` and `-` change a playing sweep's speed however the keyboard types them, modifiers pressed
// alone change nothing, and the sweep plays on to its end, where the crosshair then stands.
TEST_F(PlotSoundTest, SpeedKeysHoweverTypedAndModifiersAloneLeaveASweepPlaying) {
  Run(
      [this](CPlotDlg& d) {
        FocusWithSoundOn(d, Key::kHome);
        wndtest::PressKey(d, Key::kH);
        ASSERT_TRUE(d.m_sound->Sweeping());
        PlayBlocks(2);
        struct Stroke {
          Key key;
          Held held;
          const char* text;
          const char* said;
        };
        const Stroke strokes[] = {
            {Key::kPlus, {true, false, false}, "+", "sweep 2 seconds"},  // Shift+= (US, French)
            {Key::kPlus, {}, "+", "sweep 1.5 seconds"},                  // its own key (German)
            {Key::kPlus, {false, false, true}, "+", "sweep 1 seconds"},  // the keypad's
            {Key::kMinus, {false, false, true}, "-", "sweep 1.5 seconds"},
            {Key::kMinus, {}, "-", "sweep 2 seconds"},                   // French: the 6 key
            {Key::kEqual, {}, "=", "sweep 1.5 seconds"},                 // US, French
            {Key::kEqual, {true, false, false}, "=", "sweep 1 seconds"}, // Shift+0 (German)
            {Key::kMinus, {true, false, false}, "-", "sweep 1.5 seconds"},
        };
        for (const Stroke& stroke : strokes) {
          SCOPED_TRACE(stroke.said);
          wndtest::PressKeyWith(d, stroke.key, stroke.held, stroke.text);
          EXPECT_TRUE(d.m_sound->Sweeping());
          EXPECT_EQ(d.m_lastWords, stroke.said);
        }
        for (Key modifier : {Key::kShift, Key::kControl, Key::kAlt, Key::kAltGr, Key::kMeta,
                             Key::kSuper, Key::kCapsLock, Key::kNumLock}) {
          SCOPED_TRACE(static_cast<int>(modifier));
          wndtest::PressKey(d, modifier);
          EXPECT_TRUE(d.m_sound->Sweeping());
          EXPECT_EQ(d.m_walk.column, 0) << "the crosshair waits for the sweep";
          EXPECT_EQ(d.m_lastWords, "sweep 1.5 seconds") << "nothing said";
        }
        sound_.AllowAll();
        ASSERT_TRUE(wndtest::ProcessEventsUntil([&] { return !d.m_sound->Sweeping(); }));
        ExpectArrivedAt(d, kLastColumn);
      },
      false);
}

// Shift+H plays to the left; any other key stops the sweep where the sound was; H then plays
// from there to the right end.
TEST_F(PlotSoundTest, AKeyStopsASweepWhereTheSoundWas) {
  Run(
      [this](CPlotDlg& d) {
        FocusWithSoundOn(d, Key::kEnd);
        wndtest::PressKeyWith(d, Key::kH, {true, false, false}, "H");
        ASSERT_TRUE(d.m_sound->Sweeping());
        // 20 blocks written, less the server's 20 ms not yet heard: 0.096 s of 3 s for the
        // width, 15 columns.
        PlayBlocks(20);
        wndtest::PressKey(d, Key::kUp);
        EXPECT_FALSE(d.m_sound->Sweeping());
        EXPECT_GE(d.m_walk.column, kLastColumn - 16);
        EXPECT_LE(d.m_walk.column, kLastColumn - 14);
        ExpectArrivedAt(d, d.m_walk.column);  // said as a step: Up did nothing else
        wndtest::PressKey(d, Key::kH);
        ASSERT_TRUE(d.m_sound->Sweeping());
        sound_.AllowAll();
        ASSERT_TRUE(wndtest::ProcessEventsUntil([&] { return !d.m_sound->Sweeping(); }));
        ExpectArrivedAt(d, kLastColumn);
      },
      false);
}

// The focus leaving stops a sweep; S switches the sound off (the connection closes, keys make
// none) and on again (the next key connects anew).
TEST_F(PlotSoundTest, TheFocusLeavingStopsAndSSwitches) {
  Run(
      [this](CPlotDlg& d) {
        FocusWithSoundOn(d, Key::kHome);
        wndtest::PressKey(d, Key::kH);
        ASSERT_TRUE(d.m_sound->Sweeping());
        wndtest::ClickControl(d, IDC_FORMULA);
        EXPECT_FALSE(d.m_walking);
        EXPECT_FALSE(d.m_sound->Sweeping());
        sound_.AllowAll();
        wndtest::PressKey(d, Key::kF6);  // its tone connects, if the cut sweep did not
        ASSERT_TRUE(sound_.WaitFor([&] { return sound_.opened == 1; }));
        wndtest::PressKey(d, Key::kS);
        EXPECT_EQ(d.m_lastWords, "sound off");
        ASSERT_TRUE(sound_.WaitFor([&] { return sound_.closed == 1; }));
        wndtest::PressKey(d, Key::kRight);
        wndtest::PressKey(d, Key::kH);
        EXPECT_EQ(d.m_lastWords, "sound off") << "H says the sound is off";
        EXPECT_FALSE(d.m_sound->Sweeping());
        wndtest::PressKey(d, Key::kS);
        EXPECT_EQ(d.m_lastWords, "sound on");
        EXPECT_EQ(sound_.Opened(), 1);
        wndtest::PressKey(d, Key::kRight);
        EXPECT_TRUE(sound_.WaitFor([&] { return sound_.opened == 2; }));
      },
      false);
}

// Without a server the first key that sounds says so once, before its own words; later keys
// say only their own, and the server is not tried again.
TEST_F(PlotSoundTest, NoOutputIsSaidOnce) {
  sound_.SetAbsent(true);
  Run([this](CPlotDlg& d) {
    TypeFormula(d, "x^2");
    ClickAndPaint(d, IDC_PLOT);
    wndtest::PressKey(d, Key::kF6);
    const std::string said = "no sound output. " + StepWords(d.m_walk, true);
    ASSERT_TRUE(wndtest::ProcessEventsUntil([&] { return d.m_lastWords == said; }));
    wndtest::PressKey(d, Key::kRight);
    EXPECT_EQ(d.m_lastWords, StepWords(d.m_walk, false));
    wndtest::PressKey(d, Key::kH);
    EXPECT_FALSE(d.m_sound->Sweeping());
    wndtest::ProcessEvents();
    EXPECT_EQ(d.m_lastWords, StepWords(d.m_walk, false));
    EXPECT_EQ(sound_.Opened(), 1);
  });
}

}  // namespace
