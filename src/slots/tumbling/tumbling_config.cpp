/*
 * Holds named sets of reel timings and looks one up by set name and reel index. The animation
 * model keeps only the current name and passes it to the config at each lookup, so a change needs
 * no copying of timings. The authoring methods edit the same vector that lookups read.
 */
#include "slots/tumbling/tumbling_config.h"

#include <algorithm>
#include <stdexcept>

#include "core/numbers.h"

namespace Qor::Slots::Reels::Tumbling {

void TumblingReelAnimConfig::Describe(Core::TypeTable<TumblingReelAnimConfig>& type) {
  using Self = TumblingReelAnimConfig;
  // A field added to the struct needs an entry here too, or the type table does not know it.
  type.Field("reelFallDelaySeconds", &Self::reelFallDelaySeconds)
      .Field("symbolFallDelayMultiplier", &Self::symbolFallDelayMultiplier)
      .Field("fallSpeedMultiplier", &Self::fallSpeedMultiplier)
      .Field("stopCurve", &Self::stopCurve)
      .Field("fallCurve", &Self::fallCurve)
      .Field("stopDurationSeconds", &Self::stopDurationSeconds)
      .Field("StopBounciness", &Self::StopBounciness);
}

void TumblingReelsAnimConfig::Describe(Core::TypeTable<TumblingReelsAnimConfig>& type) {
  type.Field("name", &TumblingReelsAnimConfig::name).Field("reels", &TumblingReelsAnimConfig::reels);
}

void TumblingReelsConfig::Describe(Core::TypeTable<TumblingReelsConfig>& type) {
  type.Base<Engine::Asset>()
      .Field("NumberOfReels", &TumblingReelsConfig::NumberOfReels)
      .Field("tumblingReelAnimConfigs", &TumblingReelsConfig::tumblingReelAnimConfigs);
}

const TumblingReelAnimConfig& TumblingReelsConfig::GetReelConfig(const std::string& animation,
                                                                 int reelConfigIndex) const {
  for (const TumblingReelsAnimConfig& set : tumblingReelAnimConfigs) {
    // The first set with the name decides: a later set of the same name is not reached, even when
    // the index is missing from the first.
    if (set.name == animation) return Core::At(set.reels, reelConfigIndex);
  }
  throw std::invalid_argument("Tumbling reels animation named: " + animation + " is not configured.");
}

void TumblingReelsConfig::AddNewAnimation(const std::string& newConfigName) {
  const auto& sets = tumblingReelAnimConfigs;
  if (std::ranges::find(sets, newConfigName, &TumblingReelsAnimConfig::name) != sets.end()) return;
  tumblingReelAnimConfigs.push_back(
      {.name = newConfigName, .reels = std::vector<TumblingReelAnimConfig>(std::max(NumberOfReels, 0))});
}

void TumblingReelsConfig::DeleteAnimation(const TumblingReelsAnimConfig& animToDelete) {
  // Compares addresses, so the argument must refer to an element of this vector, as GetAnimations
  // gives out. A copy matches nothing and nothing is erased.
  const auto found = std::ranges::find_if(
      tumblingReelAnimConfigs, [&](const TumblingReelsAnimConfig& set) { return &set == &animToDelete; });
  if (found != tumblingReelAnimConfigs.end()) tumblingReelAnimConfigs.erase(found);
}

void TumblingReelsConfig::Duplicate(const TumblingReelsAnimConfig& animation) {
  TumblingReelsAnimConfig copy = animation;
  copy.name += "1";
  // The push may reallocate the vector, which ends the validity of references to its sets, the
  // argument included. "REGULAR" is copied as "REGULAR1".
  tumblingReelAnimConfigs.push_back(std::move(copy));
}

void TumblingReelsAnimationModel::ChangeAnimationConfig(const std::string& newAnimationConfig) {
  // Choosing the current name again raises no event. A new name is not checked here; an unknown
  // one throws at the next lookup.
  if (newAnimationConfig == currentAnimationConfig) return;
  currentAnimationConfig = newAnimationConfig;
  AnimationConfigChanged.Raise();
}

}  // namespace Qor::Slots::Reels::Tumbling
