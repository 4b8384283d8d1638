// Faster reels during autoplay, in games whose metadata asks for them.
#pragma once

#include "host/game_activation.h"
#include "slots/autoplay/autoplay.h"
#include "slots/reels/reel_config.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::FastSpin {

// Reads the switch once, when the game is composed.
class FastSpinFCHandler final : public Core::Object {
 public:
  // Looked up by this exact name in the game's metadata, so it must match the key written there.
  static constexpr char AUTO_SPIN_CONFIG_META_DATA_KEY[] = "hasNewAutospinConfig";

  explicit FastSpinFCHandler(Modules::Games::IGameActivationModel& activation) {
    Core::Value metadata;
    // With no game id or no metadata the switch keeps its default, off.
    if (!activation.GameId().empty() && activation.TryGetGameMetadata(activation.GameId(), metadata)) {
      // A missing key, or a value that does not read as a boolean, counts as off too.
      hasNewAutoSpinConfig = metadata[AUTO_SPIN_CONFIG_META_DATA_KEY].TryBool().value_or(false);
    }
  }

  bool HasNewAutoSpinConfig() const { return hasNewAutoSpinConfig; }

 private:
  bool hasNewAutoSpinConfig = false;
};

// Does not ask whether autoplay is on, so a flow that wants this during autoplay alone must test
// for it first. Nothing here switches the reels back.
class SetAutoSpinConfigTask final : public Sequences::AbstractTask {
 public:
  SetAutoSpinConfigTask(FastSpinFCHandler& fastSpin, Reels::IReelsAnimationChanger& reels)
      : fastSpin(fastSpin), reels(reels) {}

  void Execute() override {
    if (fastSpin.HasNewAutoSpinConfig()) reels.ChangeAnimationConfig("AUTO_SPIN");
    // Completes with the switch off as well, so the flow never waits on it.
    Complete();
  }

 private:
  FastSpinFCHandler& fastSpin;
  Reels::IReelsAnimationChanger& reels;
};

class IsFastSpinEnabledCondition final : public Sequences::AbstractCondition {
 public:
  IsFastSpinEnabledCondition(GameFeatures::Autoplay::IAutoSpinModel& autoSpins, FastSpinFCHandler& fastSpin)
      : autoSpins(autoSpins), fastSpin(fastSpin) {}

  // The spin count is read afresh on each call, while the metadata switch stays fixed. Once
  // SpinStarted has taken the count from 1 to 0, this is false even though the last spin is still
  // to be played out.
  bool isMet() override { return autoSpins.IsAutoSpins() && fastSpin.HasNewAutoSpinConfig(); }

 private:
  GameFeatures::Autoplay::IAutoSpinModel& autoSpins;
  FastSpinFCHandler& fastSpin;
};

}  // namespace Qor::Slots::FastSpin
