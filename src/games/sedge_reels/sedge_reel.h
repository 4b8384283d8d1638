// SedgeReel: five of a kind offers a choice of free spins or coins, each sealed with a hash in the spin
// reply; the chosen prize is claimed from the backend, and coins are added to the balance and rolled up in
// the win box.
#pragma once

#include <optional>

#include "engine/animation/animator.h"
#include "slots/reels/reel_views.h"
#include "slots/spin/data.h"

namespace Qor::Slots::SedgeReel {

CORE_ENUM(SedgeReelGameKeys, freespinPrize, coinPrize);

// One prize of the choice.
struct PrizeHashValue {
  // From "options" → `key` of a result's values; missing members read as empty or 0.
  static PrizeHashValue Read(const Core::Value& values, SedgeReelGameKeys key);
  bool IsValid() const { return !id.empty() && !hash.empty() && offer > 0; }
  std::string ToString() const;

  std::int64_t offer = 0;
  std::string id;
  std::string hash;
};

struct SedgeReelGameOptions {
  PrizeHashValue freespinPrize;
  PrizeHashValue coinPrize;
};

// The shape of the title's values as the backend sends them; nothing reads it whole.
struct SedgeReelGameValues {
  std::optional<std::int32_t> freespins;
  std::optional<std::int32_t> freespinsRemaining;
  std::optional<std::int64_t> runningTotalWin;
  std::optional<SedgeReelGameOptions> options;
};

namespace Tasks {

struct ClaimResponse {
  std::string ToString() const;

  std::int64_t tokenBalance = 0;
};

}  // namespace Tasks

// Shows its animator's first pose as soon as its node is enabled.
class ForceInitAnimator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ForceInitAnimator>& type) {
    type.Base<Engine::Component>().Field("animator", &ForceInitAnimator::animator);
  }

  Core::Ref<Engine::Animator> animator;

 private:
  void OnEnable() override;
};

// A reel whose tiles stand alternately above and below their places.
class MiddleReelView final : public Reels::ReelView {
 public:
  static void Describe(Core::TypeTable<MiddleReelView>& type);

  ITileView& InstantiateTile(const std::string& symbolId, int index) override;

  float tilePositionOffset = 0;
};

// The authored choice: which prize the player took, told to the flow by the event "SedgeReelPrizeChosen".
class SedgeReelPrizeChoice final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SedgeReelPrizeChoice>& type);

  void ChooseCoins() { Choose(SedgeReelGameKeys::coinPrize); }
  void ChooseFreeSpins() { Choose(SedgeReelGameKeys::freespinPrize); }
  void Clear() { chosen.reset(); }
  std::optional<SedgeReelGameKeys> Chosen() const { return chosen; }

 private:
  // A new choice each time the choice opens.
  void OnEnable() override { Clear(); }
  void Choose(SedgeReelGameKeys key);

  std::optional<SedgeReelGameKeys> chosen;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::SedgeReel
