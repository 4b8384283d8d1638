/*
 * Small sequence steps around the bet: one waits for a change, one clears the average bet and one
 * reports the bet zone. The latter two do their work and complete within Execute.
 */
#pragma once

#include "core/numbers.h"
#include "host/game_events.h"
#include "slots/bets/bet_up.h"
#include "slots/sequences/event_task.h"
#include "slots/spin/signals.h"

namespace Qor::Slots::Bets {

// A spin request ends the wait too.
class WaitForBetChangeTask final : public Sequences::EventTask {
 public:
  WaitForBetChangeTask(SpinRequestedSignal& spinRequested, IBetModel& bets)
      : spinRequested(spinRequested), bets(bets) {}

 private:
  void Wait() override {
    // The bet model also raises Updated for a new base bet or new level limits, so these end the
    // wait too.
    CompleteOn(bets.Updated);
    CompleteOn(spinRequested.Event);
  }

  SpinRequestedSignal& spinRequested;
  IBetModel& bets;
};

class ResetSetAverageBetTask final : public Sequences::AbstractTask {
 public:
  explicit ResetSetAverageBetTask(IBetModel& bets) : bets(bets) {}

  void Execute() override {
    bets.CurrentTotalAverageBet = 0;
    Complete();
  }

 private:
  IBetModel& bets;
};

// Reports the current zone, and by how much its base bet exceeds the first zone's.
class PublishBetUpAnalyticsTask final : public Sequences::AbstractTask {
 public:
  PublishBetUpAnalyticsTask(const Modules::Games::PublishBetZoneUpdatedEvent& publish, IBetUpModel& betUp)
      : publish(publish), betUp(betUp) {}

  void Execute() override {
    // Without a current zone nothing is published, but the task still completes so that its
    // sequence can go on.
    if (betUp.CurrentBetZoneConfig) {
      // Base bets of 75 now and 50 in the first zone give 25; the first zone itself gives 0.
      const std::int64_t anteBet = betUp.CurrentBetZoneConfig->BaseBet - betUp.BetUpZones().at(0).BaseBet;
      publish(betUp.GetCurrentBetZoneIndex(), Core::Saturate<std::int32_t>(anteBet));
    }
    Complete();
  }

 private:
  Modules::Games::PublishBetZoneUpdatedEvent publish;
  IBetUpModel& betUp;
};

}  // namespace Qor::Slots::Bets
