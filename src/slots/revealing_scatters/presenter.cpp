/*
 * Splits a free-spins award over three scatters and times their reveal. The task reads the award
 * and calls ShowScattersFromPosition, which hides the tiles and announces where each scatter
 * starts. ScattersInPosition then draws the shares and queues them, and OnTick raises
 * RevealScatter as each delay runs out. ScattersCompleted raises Completed, which ends the task.
 * The tiles stay hidden until SetScattersVisible is called.
 */
#include "slots/revealing_scatters/presenter.h"

#include <algorithm>
#include "core/runtime.h"
#include "core/type_table.h"
#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::RevealingScatter {

namespace {

constexpr int kRevealedScatters = 3;
constexpr int kLeastSpinsShare = 3;
constexpr int kLargestFirstShare = 13;

}  // namespace

void RevealingScatterVO::Describe(Core::TypeTable<RevealingScatterVO>& type) {
  using Self = RevealingScatterVO;
  type.Field("scatterSymbolID", &Self::scatterSymbolID)
      .Field("DelayBetweenReveal", &Self::DelayBetweenReveal)
      .Field("TimeToWaitToDispose", &Self::TimeToWaitToDispose)
      .Field("SlidingCurve", &Self::SlidingCurve);
}

RevealingScatterContainerPM::RevealingScatterContainerPM(const RevealingScatterVO& settings,
                                                         Animation::ITicker& ticker)
    : delayBetweenReveal(settings.DelayBetweenReveal) {
  ticker.SecondsTicked.Add(this, &RevealingScatterContainerPM::OnTick);
}

void RevealingScatterContainerPM::ShowScattersFromPosition(TileList scatterPositions, int freespins,
                                                           int multiplier) {
  if (std::ssize(scatterPositions) < kRevealedScatters) {
    Log::ERROR("Revealing scatters needs three scatters, but the reels show {0}",
               static_cast<int>(scatterPositions.size()));
    // Completed is raised even here, as the waiting task would otherwise not end.
    return Completed.Raise();
  }
  scatterTiles.assign(scatterPositions.begin(), scatterPositions.begin() + kRevealedScatters);
  freespinsAmount = freespins;
  multiplierAmount = multiplier;
  int index = 0;
  for (const Core::Ref<ITileView>& tile : scatterTiles) {
    tile->Visible(false);
    MoveScatterFromPosition.Raise(tile->GlobalPosition(), ++index);
  }
}

void RevealingScatterContainerPM::SetScattersVisible() {
  for (const Core::Ref<ITileView>& tile : scatterTiles) tile->Visible(true);
}

std::vector<ScatterInfo> RevealingScatterContainerPM::DrawAwards() const {
  Core::Random& random = Core::SharedRandom();
  // A place of up to 2 is valid below, since 2 is the end of the two spins shares.
  const int multiplierPlace = random.Range(0, 2);
  const int limit = freespinsAmount - kLeastSpinsShare;
  // With 10 spins the limit is 7, so the first share is at least 3 and leaves at least 3. With 20,
  // a draw of 16 is cut to 13 and leaves 7. With 6 or fewer there is no room for a draw and the
  // award is halved: 5 gives 2 and 3.
  const int first = limit > kLeastSpinsShare
                        ? std::min(random.Range(kLeastSpinsShare, limit), kLargestFirstShare)
                        : freespinsAmount / 2;
  std::vector<ScatterInfo> awards{{ScatterAwardType::Spins, first},
                                  {ScatterAwardType::Spins, freespinsAmount - first}};
  awards.insert(awards.begin() + multiplierPlace, {ScatterAwardType::Multipler, multiplierAmount});
  return awards;
}

void RevealingScatterContainerPM::ScattersInPosition() {
  int place = 0;
  for (const ScatterInfo& award : DrawAwards()) {
    // At a delay of 0.5, the three wait 0, 0.5 and 1 second; the first is revealed on the next
    // tick, not in this call.
    revealScatterDelays.push_back({award, delayBetweenReveal * static_cast<float>(place), place + 1});
    ++place;
  }
}

void RevealingScatterContainerPM::OnTick(float seconds) {
  // The queue is emptied before the loop, so that entries still waiting, or added by a listener,
  // go into a fresh list.
  for (Delay delay : std::exchange(revealScatterDelays, {})) {
    delay.secondsLeft -= seconds;
    if (delay.secondsLeft > 0) {
      revealScatterDelays.push_back(delay);
    } else {
      RevealScatter.Raise(delay.reelIndex, delay.scatterInfo);
    }
  }
}

void RevealScatterSymbolsTask::Wait() {
  const Core::Value values = freeSpins.GameSpecificValues();
  // Attached before the start, because with too few tiles Completed is raised during the next
  // call.
  CompleteOn(executor.Completed);
  // A value that is missing as an integer counts as 0 spins or a multiplier of 1.
  executor.ShowScattersFromPosition(
      tiles.GetTilesWithSymbolID(symbolId),
      values[Core::EnumName(RevealingScatterValues::freespins)].TryInt32().value_or(0),
      values[Core::EnumName(RevealingScatterValues::multiplier)].TryInt32().value_or(1));
}

}  // namespace Qor::Slots::GameFeatures::RevealingScatter
