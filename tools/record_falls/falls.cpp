/*
 * Simulates a ball falling through pegs, walls and moving bumpers, and thins its path to
 * keyframes. Simulate moves the ball in fixed substeps, lets Resolve push it off each body, and
 * stops once it has settled in a pocket; then it keeps keyframes around contacts and gives each
 * stretch between them an arc. RecordAll runs it over a grid of starts and pushes and keeps the
 * first fall for each result and slice of the cycle. Time inside a fall counts from the drop,
 * while movers and finished tracks use the cycle's clock, which is ahead by `drop.start`.
 */
#include "record_falls/falls.h"

#include <cmath>
#include <map>

namespace RecordFalls {
namespace {

using Engine::Vec2;
using Qor::Modules::GildedEngine::WhirlboxBoardLayout;
using Qor::Physics::PhysicsRecordingData;

constexpr float kSubstep = 1.f / 720;
constexpr float kLongestFall = 14;
constexpr float kRestingSpeed = 25;
constexpr float kRestingSeconds = 0.2f;
// A ball that still rolls in its pocket after this long has shown its result.
constexpr float kLongestInPocket = 1.2f;
constexpr float kFriction = 0.04f;

struct Sample {
  float t;
  Vec2 p;
  float angle;
};

struct Ball {
  Vec2 p;
  Vec2 v;
  float angle = 0;
  float spin = 0;
};

// Pushes the ball out of a body at `nearest`, reflecting what moves into it. True when they touched.
bool Resolve(Ball& ball, Vec2 nearest, float reach, Vec2 bodyVelocity, float restitution) {
  const Vec2 gap = ball.p - nearest;
  const float distance = glm::length(gap);
  // At almost no distance there is no direction to push in, and the division below would fail, so
  // this counts as no contact.
  if (distance >= reach || distance < 1e-6f) return false;
  const Vec2 normal = gap / distance;
  ball.p = nearest + normal * reach;
  const Vec2 relative = ball.v - bodyVelocity;
  const float into = glm::dot(relative, normal);
  // A ball that is already leaving keeps its velocity; reflecting it again would pull it back in.
  if (into < 0) {
    const Vec2 along = relative - normal * into;
    // With a restitution of 0.5, a ball coming in at 100 gets 150 along the normal and so leaves
    // at 50. Friction takes 4% of the sliding speed at each such contact.
    ball.v -= normal * ((1 + restitution) * into) + along * kFriction;
    // Rolling: the surface speed along the body turns the ball.
    ball.spin = Engine::ToDegrees(-glm::dot(along, Vec2(-normal.y, normal.x)));
  }
  return true;
}

// `length` is the squared length, which makes `t` a fraction of the line. For a line from (0, 0)
// to (10, 0) and the point (12, 3), 1.2 is clamped to 1 and gives the end (10, 0). A line without
// length gives `from`.
Vec2 NearestOnSegment(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 line = to - from;
  const float length = glm::dot(line, line);
  const float t = length > 0 ? std::clamp(glm::dot(point - from, line) / length, 0.f, 1.f) : 0;
  return from + line * t;
}

Vec2 MoverAt(const WhirlboxBoardLayout::Mover& mover, float t) {
  const Engine::Vec3 offset =
      Qor::Physics::MoverOffset(mover.amplitude, mover.cycle, mover.phase, mover.smoothness, t);
  return mover.at + Vec2(offset);
}

// Samples lie one substep apart from time 0, so the rounded quotient is the index. The clamp
// matters for the last keyframe, whose time can lie after the last sample.
Sample At(const std::vector<Sample>& samples, float t) {
  const auto index = static_cast<std::size_t>(
      std::clamp(std::round(t / kSubstep), 0.f, static_cast<float>(samples.size() - 1)));
  return samples[index];
}

}  // namespace

std::optional<PhysicsRecordingData::Track> Simulate(const WhirlboxBoardLayout& board, const Drop& drop) {
  const std::vector<Vec2> pegs = board.PegPositions();
  std::vector<WhirlboxBoardLayout::Wall> walls = board.walls;
  for (const auto& divider : board.Dividers()) walls.push_back(divider);

  Ball ball{.p = board.dropper, .v = {drop.sideways, 0}};
  std::vector<Sample> samples{{0, ball.p, 0}};
  // Runs parallel to `samples`: both get one entry per substep, and the first stands for the
  // start.
  std::vector<bool> touching{false};
  float known = -1;
  float resting = 0;
  float t = 0;
  while (t < kLongestFall) {
    t += kSubstep;
    const float clock = drop.start + t;
    ball.v.y -= board.gravity * kSubstep;
    ball.p += ball.v * kSubstep;
    ball.angle += ball.spin * kSubstep;
    bool touched = false;
    for (const Vec2& peg : pegs)
      touched |= Resolve(ball, peg, board.ballRadius + board.pegRadius, {0, 0}, board.restitution);
    for (const auto& mover : board.movers) {
      const Vec2 at = MoverAt(mover, clock);
      // The bumper's speed is taken from its place one substep later, so one that moves towards
      // the ball also drives it away.
      const Vec2 velocity = (MoverAt(mover, clock + kSubstep) - at) / kSubstep;
      touched |= Resolve(ball, at, board.ballRadius + mover.radius, velocity, board.restitution);
    }
    for (const auto& wall : walls) {
      touched |= Resolve(ball, NearestOnSegment(ball.p, wall.from, wall.to),
                         board.ballRadius + board.dividerRadius, {0, 0}, board.restitution);
    }
    samples.push_back({t, ball.p, ball.angle});
    touching.push_back(touched);
    if (board.IsInPocket(ball.p)) {
      // `known` is when the ball entered the pocket it is in now. Bouncing out clears it, so a
      // brief visit does not count as the result.
      if (known < 0) known = t;
      // One substep at or above the resting speed starts the count again; 0.2 seconds take about
      // 144 slow substeps in a row.
      resting = glm::length(ball.v) < kRestingSpeed ? resting + kSubstep : 0;
      if (resting >= kRestingSeconds || t - known > kLongestInPocket) break;
    } else {
      known = -1;
    }
  }
  // A fall that ran out of time is dropped even if the ball is in a pocket by then.
  if (known < 0 || t >= kLongestFall) return std::nullopt;

  // Keyframes at each boundary of the recording step next to a contact, and at the ends; between the others
  // the ball flies freely, so one parabola joins them.
  const float step = board.recordingStep;
  const auto steps = static_cast<std::int32_t>(std::ceil(t / step));
  std::vector<bool> contact(static_cast<std::size_t>(steps), false);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (!touching[i]) continue;
    // A last sample exactly on the final boundary would fall into an interval past the end, so it
    // goes into the last one.
    const auto interval = std::min(static_cast<std::int32_t>(samples[i].t / step), steps - 1);
    contact[static_cast<std::size_t>(interval)] = true;
  }
  std::vector<float> times;
  for (std::int32_t k = 0; k <= steps; ++k) {
    const bool before = k > 0 && contact[static_cast<std::size_t>(k - 1)];
    const bool after = k < steps && contact[static_cast<std::size_t>(k)];
    // With 10 steps of 0.1 and a contact only in the interval from 0.3 to 0.4, the times are 0,
    // 0.3, 0.4 and 1.
    if (k == 0 || k == steps || before || after) times.push_back(static_cast<float>(k) * step);
  }
  PhysicsRecordingData::Track track{.resultIndex = board.ResultAt(samples.back().p.x),
                                    .resultKnownTime = drop.start + known};
  for (std::size_t k = 0; k < times.size(); ++k) {
    const Sample a = At(samples, times[k]);
    Vec2 arc{0};
    if (k + 1 < times.size()) {
      const Sample b = At(samples, times[k + 1]);
      const Sample middle = At(samples, (times[k] + times[k + 1]) / 2);
      // On a parabola written as the straight line plus `arc * u * (1 - u)`, the middle is off the
      // line by a quarter of `arc`, hence the 4. Ends at height 0 and a middle at 5 give 20. The
      // last keyframe has no stretch after it and keeps 0.
      arc = 4.f * (middle.p - (a.p + b.p) / 2.f);
    }
    track.keyframes.push_back({drop.start + times[k], {a.p.x, a.p.y, a.angle}, arc});
  }
  return track;
}

std::vector<PhysicsRecordingData::Track> RecordAll(const WhirlboxBoardLayout& board, float slice) {
  constexpr float kStartStep = 0.02f;
  // Ordered from gentle to strong: the first fall found for a key stays, so a harder push is used
  // only where gentler ones left a gap.
  constexpr float kPushes[] = {0, -25, 25, -50, 50, -75, 75, -100, 100, -125, 125, -150, 150};
  const auto slices = static_cast<std::int32_t>(std::round(board.cycle / slice));
  std::map<std::pair<std::int32_t, std::int32_t>, PhysicsRecordingData::Track> chosen;
  for (float push : kPushes) {
    for (float start = 0; start < board.cycle; start += kStartStep) {
      // When the cycle is no multiple of the slice, late starts join the last slice: with a cycle
      // of 4.1 and slices of 0.25, a start at 4.05 gives 16 and is put into 15.
      const auto inSlice = std::min(static_cast<std::int32_t>(start / slice), slices - 1);
      std::optional<PhysicsRecordingData::Track> fall = Simulate(board, {start, push});
      if (!fall) continue;
      chosen.try_emplace({fall->resultIndex, inSlice}, std::move(*fall));
    }
  }
  std::vector<PhysicsRecordingData::Track> tracks;
  // The map's order makes the tracks come out by result, then by slice, so equal input gives the
  // same list.
  for (auto& [key, track] : chosen) tracks.push_back(std::move(track));
  return tracks;
}

}  // namespace RecordFalls
