// The step tone, measured on its samples: pitch, noise, silence, click, soft edges, pan.
#include "sound/graph_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/sound/function_graph.h"
#include "tests/sound/signal_measures.h"

namespace {

constexpr int kRate = 44100;
using soundtest::GraphOf;
using soundtest::kColumns;
using soundtest::RangeAt;

GraphSound Level(double y, double scaleY = 1.0) {
  return GraphOf([y](double) { return y; }, scaleY);
}

// The steady middle of a step tone (no attack, no release), left channel.
std::vector<double> SteadyPart(const std::vector<float>& tone) {
  const std::size_t first = static_cast<std::size_t>((kAttackSeconds + 0.005) * kRate);
  const std::size_t last = tone.size() / 2 - static_cast<std::size_t>(kReleaseSeconds * kRate);
  return measure::Mono(tone, first, last);
}

TEST(StepTone, PitchFollowsYOnALogarithmicScaleOverTheVisibleRange) {
  struct Case {
    const char* name;
    double scaleY;
    double share;  // 0 bottom, 0.5 middle, 1 top
    double hz;
  };
  const Case cases[] = {
      {"1 cm bottom", 1.0, 0.0, 130.81}, {"1 cm middle", 1.0, 0.5, 369.99},
      {"1 cm top", 1.0, 1.0, 1046.50},   {"4 cm bottom", 4.0, 0.0, 130.81},
      {"4 cm middle", 4.0, 0.5, 369.99}, {"4 cm top", 4.0, 1.0, 1046.50},
      {"1 cm, y 0", 1.0, 169.0 / 317.0, 130.81 * std::pow(8.0, 169.0 / 317.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundRange range = RangeAt(c.scaleY);
    const double y = range.bottom + c.share * (range.top - range.bottom);
    const std::vector<float> tone = StepTone(Level(y, c.scaleY), 100, -1, kRate);
    const double heard = measure::StrongestPitch(SteadyPart(tone), 90.0, 1600.0, kRate);
    EXPECT_LT(measure::Semitones(heard, c.hz), 0.5) << heard << " Hz";
  }
}

TEST(StepTone, NoiseExactlyBelowTheXAxis) {
  struct Case {
    double y;
    bool noise;
  };
  // 0 itself is on the axis, not below it; the low marker (-9) is below it too.
  const Case cases[] = {{-4.5, true}, {-0.01, true}, {0.0, false}, {0.01, false},
                        {4.5, false}, {-9.0, true},  {9.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const std::vector<float> tone = StepTone(Level(c.y), 200, -1, kRate);
    EXPECT_EQ(measure::Roughness(SteadyPart(tone)) > 0.01, c.noise)
        << measure::Roughness(SteadyPart(tone));
  }
}

TEST(StepTone, OffThePlotAFixedMarkerSofterThanATone) {
  for (double y : {5.0, 40.0, -6.0, -400.0}) {
    SCOPED_TRACE(y);
    const std::vector<double> steady = SteadyPart(StepTone(Level(y), 232, -1, kRate));
    const double expected = y > 0 ? kHighMarkerPitch : kLowMarkerPitch;
    EXPECT_LT(measure::Semitones(measure::StrongestPitch(steady, 60.0, 2500.0, kRate), expected),
              0.5);
    const double tone = measure::Rms(SteadyPart(StepTone(Level(1.0), 232, -1, kRate)));
    EXPECT_LT(measure::Rms(steady), 0.6 * tone);
  }
}

// 1/x has no value at x = 0 (column 232): a gap of one column.
TEST(StepTone, AGapIsSilentWithAThumpWhereTheStepEntersIt) {
  const GraphSound graph = GraphOf([](double x) { return std::sqrt(x); });  // a gap: columns 0-231
  struct Case {
    const char* name;
    int column;
    int previous;
    bool thump;
  };
  const Case cases[] = {{"from the graph into the gap", 231, 232, true},
                        {"a jump from the graph into the gap", 10, 400, true},
                        {"the first step, in the gap", 100, -1, true},
                        {"within the gap", 230, 231, false},
                        {"a jump within the gap", 3, 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> tone = StepTone(graph, c.column, c.previous, kRate);
    ASSERT_EQ(tone.size(), 2u * static_cast<std::size_t>(kStepToneSeconds * kRate + 0.5));
    const std::size_t thumpEnd = static_cast<std::size_t>(kThumpSeconds * kRate) + 1;
    const std::vector<double> head = measure::Mono(tone, 0, thumpEnd);
    const std::vector<double> rest = measure::Mono(tone, thumpEnd, tone.size() / 2);
    EXPECT_EQ(measure::Rms(rest), 0.0);  // silence after any thump
    EXPECT_EQ(measure::Rms(head) > 0.01, c.thump);
    if (c.thump) {  // muffled: low, nothing of a tone's range
      EXPECT_LT(measure::StrongestPitch(head, 20.0, 2000.0, kRate), 110.0);
    }
  }
}

// A click: energy at the click's pitch in the tone's first milliseconds, only where the columns
// say the graph meets the x axis (and never in a gap, whatever the columns say).
TEST(StepTone, AClickWhereTheGraphMeetsTheXAxis) {
  const GraphSound line = GraphOf([](double x) { return x + 0.01; });
  const GraphSound parabola = GraphOf([](double x) { return x * x; });
  const GraphSound gapped = GraphOf([](double x) { return x == 0 ? NAN : x; });
  std::vector<SoundColumn> marked =
      soundtest::ColumnsOf([](double x) { return x == 0 ? NAN : x; });
  marked[232].meetsAxis = true;  // a gap
  marked[300].meetsAxis = true;  // on the plot, far from the axis: the columns say so
  const GraphSound markedGraph(marked, RangeAt(1.0));
  struct Case {
    const char* name;
    const GraphSound& graph;
    int column;
    bool click;
  };
  // x + 0.01 changes sign between columns 231 (-0.0213) and 232 (0.01): the one nearer 0 meets
  // the axis. x^2 touches 0 at column 232 from above: a zero next to non-zeros.
  const Case cases[] = {{"sign change, the dot nearer 0", line, 232, true},
                        {"sign change, the other dot", line, 231, false},
                        {"far from the axis", line, 300, false},
                        {"touching at 0", parabola, 232, true},
                        {"next to the touch", parabola, 233, false},
                        {"a gap between the signs", gapped, 233, false},
                        {"a gap marked as a meeting", markedGraph, 232, false},
                        {"a column marked as a meeting", markedGraph, 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> tone = StepTone(c.graph, c.column, -1, kRate);
    const std::vector<double> head =
        measure::Mono(tone, 0, static_cast<std::size_t>(kClickSeconds * kRate));
    EXPECT_EQ(measure::PowerAt(head, kClickPitch, kRate) > 1e-3, c.click);
  }
}

// No click of its own: the tone starts and ends at 0 and never steps further than its own
// highest pitch allows.
TEST(StepTone, SoftEdgesAndNoJump) {
  const double steepest = kTwoPi * kHighMarkerPitch / kRate * kToneLevel;
  for (double y : {-4.0, 0.5, 4.6, 7.0, -8.0}) {
    SCOPED_TRACE(y);
    const std::vector<float> tone = StepTone(Level(y), 0, -1, kRate);
    EXPECT_LT(std::abs(tone[0]) + std::abs(tone[1]), 1e-6);
    EXPECT_LT(std::abs(tone[tone.size() - 2]) + std::abs(tone.back()), 2e-3);
    // The noise below the axis is the only thing that moves faster than a tone.
    const double noiseStep = y < 0 ? 2.0 * kNoiseLevel : 0.0;
    EXPECT_LT(measure::LargestStep(tone), steepest + noiseStep);
  }
}

TEST(StepTone, PanFollowsTheColumnFromLeftToRight) {
  const GraphSound graph = Level(1.0);
  struct Case {
    int column;
    double rightShare;  // right channel's share of the energy
  };
  for (const Case& c : {Case{0, 0.0}, Case{kColumns / 4, 0.15}, Case{kColumns - 1, 1.0}}) {
    SCOPED_TRACE(c.column);
    const std::vector<float> tone = StepTone(graph, c.column, -1, kRate);
    const double left = measure::Rms(measure::Channel(tone, 0, 0, tone.size() / 2));
    const double right = measure::Rms(measure::Channel(tone, 1, 0, tone.size() / 2));
    EXPECT_NEAR(right * right / (left * left + right * right), c.rightShare, 0.02);
  }
}

}  // namespace
