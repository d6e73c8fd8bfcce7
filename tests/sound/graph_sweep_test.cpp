// The sweep, measured on its samples: its length at each speed, the glide of its pitch, the cues
// where they belong, its continuity across blocks and speed changes, the column it reports.
#include "sound/graph_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/sound/function_graph.h"
#include "tests/sound/signal_measures.h"

namespace {

constexpr int kRate = 44100;
using soundtest::GraphOf;
using soundtest::kColumns;
constexpr SoundRange kRange = soundtest::kScale1;

// The whole sweep, rendered in blocks of `block` frames at seconds per width.
std::vector<float> Sweep(const GraphSound& graph, int from, int to, double seconds,
                         std::size_t block = 512) {
  GraphSweep sweep(graph, from, to, kRate);
  std::vector<float> out;
  std::vector<float> buffer(2 * block);
  while (std::size_t n = sweep.Render(buffer.data(), block, seconds)) {
    out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * n);
  }
  EXPECT_TRUE(sweep.Finished());
  return out;
}

// The frames during which column sounds, at a constant speed from column `from` rightward.
std::pair<std::size_t, std::size_t> FramesOf(int column, int from, double seconds) {
  const double perColumn = seconds * kRate / kColumns;
  return {static_cast<std::size_t>((column - from) * perColumn),
          static_cast<std::size_t>((column - from + 1) * perColumn)};
}

TEST(GraphSweep, LastsItsShareOfTheFullWidthAtEachSpeed) {
  const GraphSound graph = GraphOf([](double x) { return x; });
  struct Case {
    int from;
    int to;
    double seconds;
  };
  const Case cases[] = {{0, 463, 3.0},   {0, 463, 1.0},   {0, 463, 12.0},
                        {232, 463, 3.0}, {232, 0, 4.5},   {100, 100, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " in " << c.seconds << " s");
    const double columns = std::abs(c.to - c.from) + 1;
    const double expected = columns / kColumns * c.seconds * kRate;
    EXPECT_NEAR(Sweep(graph, c.from, c.to, c.seconds).size() / 2.0, expected, 1.0);
  }
}

TEST(GraphSweep, PitchGlidesWithTheGraph) {
  // x^2 at 1 cm: highest at both ends, lowest (0) in the middle.
  const GraphSound parabola = GraphOf([](double x) { return x * x; });
  const std::vector<float> sound = Sweep(parabola, 0, kColumns - 1, 12.0);
  for (int column : {172, 200, 232, 264, 292}) {
    SCOPED_TRACE(column);
    const std::vector<double> window = measure::Mono(
        sound, FramesOf(column - 2, 0, 12.0).first, FramesOf(column + 2, 0, 12.0).first);
    const double x = (column - kColumns / 2) / 32.0;
    const double heard = measure::StrongestPitch(window, 100.0, 1200.0, kRate);
    EXPECT_LT(measure::Semitones(heard, PitchOf(x * x, kRange)), 0.5) << heard;
  }
}

// Cues in a sweep of sin(2x) - 0.5 with a gap at |x| < 0.5: noise only where y < 0, clicks where
// it meets the axis, silence in the gap.
TEST(GraphSweep, CuesWhereTheGraphHasThem) {
  auto f = [](double x) { return std::abs(x) < 0.5 ? NAN : std::sin(2 * x) - 0.5; };
  const GraphSound graph = GraphOf(f);
  const double seconds = 6.0;
  const std::vector<float> sound = Sweep(graph, 0, kColumns - 1, seconds);
  for (int column = 4; column < kColumns - 4; ++column) {
    // The column's frames, less a few milliseconds at each side where the levels glide.
    auto [first, last] = FramesOf(column, 0, seconds);
    const std::vector<double> frames = measure::Mono(sound, first + 140, last);
    const bool nearAxis = graph.At(column).meetsAxis || graph.At(column - 1).meetsAxis ||
                          graph.At(column - 2).meetsAxis;
    const bool nearGap = graph.IsGap(column - 1) || graph.IsGap(column + 1);
    if (nearAxis || nearGap) continue;
    SCOPED_TRACE(column);
    if (graph.IsGap(column) && column > 232) {  // the thump is over 50 ms into the gap
      EXPECT_LT(measure::Rms(frames), 1e-4);
    } else if (!graph.IsGap(column)) {
      EXPECT_EQ(measure::Roughness(frames) > 0.01, graph.At(column).belowAxis);
    }
  }
  // Each crossing: the click's pitch in the first milliseconds of its column.
  int clicks = 0;
  for (int column = 0; column < kColumns; ++column) {
    if (!graph.At(column).meetsAxis) continue;
    const std::size_t first = FramesOf(column, 0, seconds).first;
    const std::vector<double> head =
        measure::Mono(sound, first, first + static_cast<std::size_t>(kClickSeconds * kRate));
    EXPECT_GT(measure::PowerAt(head, kClickPitch, kRate), 1e-3) << column;
    ++clicks;
  }
  EXPECT_EQ(clicks, 8);
}

// Phase continuity: the same samples whatever the blocks, and no step larger than the steepest
// tone allows, also across a change of speed and where the graph leaves the plot.
TEST(GraphSweep, PhaseContinuousAcrossBlocksAndSpeedChanges) {
  // Above the plot at both ends, on it in the middle; never below the axis, never meeting it.
  const GraphSound graph = GraphOf([](double x) { return 0.05 * x * x * x * x + 0.5; });
  const std::vector<float> whole = Sweep(graph, 0, kColumns - 1, 3.0, 1 << 20);
  for (std::size_t block : {1, 7, 441}) {
    EXPECT_EQ(Sweep(graph, 0, kColumns - 1, 3.0, block), whole) << block;
  }
  GraphSweep sweep(graph, kColumns - 1, 0, kRate);
  std::vector<float> out;
  std::vector<float> buffer(2 * 300);
  const double speeds[] = {3.0, 1.0, 12.0, 2.0};
  for (int i = 0; std::size_t n = sweep.Render(buffer.data(), 300, speeds[i % 4]); ++i) {
    out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * n);
  }
  const double steepest = kTwoPi * kHighMarkerPitch / kRate * kToneLevel;
  EXPECT_LT(measure::LargestStep(whole), steepest);
  EXPECT_LT(measure::LargestStep(out), steepest);
  EXPECT_LT(std::abs(whole[0]) + std::abs(whole.back()), 1e-3);
  EXPECT_LT(std::abs(out[0]) + std::abs(out.back()), 1e-3);
}

// Where a stopped sweep leaves the crosshair: the column that sounded at that frame, also after
// the speed changed.
TEST(GraphSweep, TellsTheColumnSoundingAtAFrame) {
  const GraphSound graph = GraphOf([](double x) { return x; });
  GraphSweep sweep(graph, 300, 0, kRate);
  EXPECT_EQ(sweep.ColumnAt(0), 300);  // nothing rendered yet: where it starts
  std::vector<float> buffer(2 * 44100);
  const double perColumn = 3.0 * kRate / kColumns;  // 285.1 frames
  ASSERT_EQ(sweep.Render(buffer.data(), 2851, 3.0), 2851u);  // 10 columns
  ASSERT_EQ(sweep.Render(buffer.data(), 2000, 12.0), 2000u);  // 2000 / (4 * 285.1) columns more
  struct Case {
    std::int64_t frame;
    int column;
  };
  const Case cases[] = {{0, 300},
                        {static_cast<std::int64_t>(perColumn) + 1, 299},
                        {2850, 291},
                        {2851 + 600, 290},
                        {2851 + 1800, 289},
                        {1000000, 289}};
  for (const Case& c : cases) EXPECT_EQ(sweep.ColumnAt(c.frame), c.column) << c.frame;
}

TEST(GraphSweep, SpeedKeysStepThroughTheList) {
  EXPECT_EQ(FasterSweep(kDefaultSweepSeconds), 2.0);
  EXPECT_EQ(SlowerSweep(kDefaultSweepSeconds), 4.5);
  EXPECT_EQ(FasterSweep(1.0), 1.0);
  EXPECT_EQ(SlowerSweep(12.0), 12.0);
}

}  // namespace
