/*
 * Turns authored reel settings into the maps and records that spinning reels read. Lists of clips
 * become sound maps with an entry for each sound id, and lists of motion sets become one map keyed
 * by name. ReelsAnimationConfigModel is built from such a map and keeps the name of the current
 * set; a change of name raises an event, and each later lookup goes through the new name. Init
 * must run before a lookup in a lock-and-spin game, because the reel index is then wrapped with
 * the help of the reels model.
 */
#include "slots/reels/reel_config.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "slots/audio/audio_clips.h"

namespace Qor::Slots::Reels {
namespace {

// Every reel gets an id, so that a title which gives fewer clips than it has reels is not asked for a sound
// it never registered: the reels past the list take `rest` (a stop that every reel makes, or silence after
// the sound that starts the spin).
template <class SoundId>
ReelSoundMap<SoundId> PairWithSoundIds(const std::vector<Core::Own<Engine::SoundClip>>& clips,
                                       bool repeatLast) {
  // The casts below use the position in the map as the id, so the enum values must run from 0
  // without gaps.
  const std::size_t ids = Core::TypeOf<SoundId>().enumerators.size();
  // The limit differs between the enums: ReelSFXSpin takes up to ten clips, ReelSFXStop only nine.
  if (clips.size() > ids) {
    throw std::out_of_range("There are more clips than values of " + Core::ShortName(typeid(SoundId)));
  }
  ReelSoundMap<SoundId> map;
  // The size before the insertion is the next free id, so the first clip gets value 0 and a ninth
  // stop clip gets value 8, which is StopReel10.
  for (const auto& clip : clips) map.emplace_back(static_cast<SoundId>(map.size()), clip);
  // Without clips there is no last one to repeat, and back() on an empty vector is undefined. The
  // map stays empty, so no id is filled with silence either.
  if (clips.empty()) return map;
  // With five stop clips, ids 5 to 8 repeat the fifth clip. With five spin clips, ids 5 to 9 get
  // the empty clip.
  const Core::Own<Engine::SoundClip> rest = repeatLast ? clips.back() : Audio::EmptyClip();
  while (map.size() < ids) map.emplace_back(static_cast<SoundId>(map.size()), rest);
  return map;
}

}  // namespace

void ReelConfigVO::Describe(Core::TypeTable<ReelConfigVO>& type) {
  type.Field("index", &ReelConfigVO::index)
      .Field("tilesCount", &ReelConfigVO::tilesCount)
      .Field("reelStopTargetOffset", &ReelConfigVO::reelStopTargetOffset)
      .Field("hasCustomTileHeight", &ReelConfigVO::hasCustomTileHeight)
      .Field("customTileHeight", &ReelConfigVO::customTileHeight)
      .Field("hasCustomTileWidth", &ReelConfigVO::hasCustomTileWidth)
      .Field("customTileWidth", &ReelConfigVO::customTileWidth)
      .Field("isModifyingSymbolId", &ReelConfigVO::isModifyingSymbolId)
      .Field("symbolIdModifier", &ReelConfigVO::symbolIdModifier);
}

void ReelSpinAnimationConfigVO::Describe(Core::TypeTable<ReelSpinAnimationConfigVO>& type) {
  type.Field("speedUpCurve", &ReelSpinAnimationConfigVO::speedUpCurve)
      .Field("stopCurve", &ReelSpinAnimationConfigVO::stopCurve)
      .Field("speedUpSeconds", &ReelSpinAnimationConfigVO::speedUpSeconds)
      .Field("speedUpDelaySeconds", &ReelSpinAnimationConfigVO::speedUpDelaySeconds)
      .Field("slowDownSeconds", &ReelSpinAnimationConfigVO::slowDownSeconds)
      .Field("topTilesPerSecondSpeed", &ReelSpinAnimationConfigVO::topTilesPerSecondSpeed)
      .Field("minimumSpinSeconds", &ReelSpinAnimationConfigVO::minimumSpinSeconds)
      .Field("stopDelaySeconds", &ReelSpinAnimationConfigVO::stopDelaySeconds)
      .Field("stopSeconds", &ReelSpinAnimationConfigVO::stopSeconds);
}

void ReelsInstallerConfigVO::Describe(Core::TypeTable<ReelsInstallerConfigVO>& type) {
  type.Field("SpinSound", &ReelsInstallerConfigVO::SpinSound)
      .Field("StopSound", &ReelsInstallerConfigVO::StopSound)
      .Field("FreespinSound", &ReelsInstallerConfigVO::FreespinSound)
      .Field("StopSoundVolume", &ReelsInstallerConfigVO::StopSoundVolume)
      .Field("animationConfig", &ReelsInstallerConfigVO::animationConfig)
      .Field("additionalAnimationConfigs", &ReelsInstallerConfigVO::additionalAnimationConfigs);
}

// Standard and additional sets share one space of names. The standard ones go in first under their
// enum names, so an additional set that is also called "REGULAR" is reported as a duplicate.
ReelAnimationConfigMap ReelsInstallerConfigVO::animationConfigMap() const {
  ReelAnimationConfigMap map;
  const auto add = [&map](const std::string& name, const std::vector<ReelSpinAnimationConfigVO>& values) {
    if (!map.emplace(name, values).second) {
      throw std::invalid_argument("The animation config is configured twice: " + name);
    }
  };
  for (const ReelAnimationConfigKeyPair& set : animationConfig) add(Core::EnumName(set.key), set.values);
  for (const StringConfigKeyPair& set : additionalAnimationConfigs) add(set.key, set.values);
  return map;
}

ReelSoundMap<ReelSFXSpin> ReelsInstallerConfigVO::SpinSoundMap() const {
  return PairWithSoundIds<ReelSFXSpin>(SpinSound, false);
}

ReelSoundMap<ReelSFXStop> ReelsInstallerConfigVO::StopSoundMap() const {
  return PairWithSoundIds<ReelSFXStop>(StopSound, true);
}

ReelSoundMap<FSReelSFXSpin> ReelsInstallerConfigVO::FreespinSoundMap() const {
  return PairWithSoundIds<FSReelSFXSpin>(FreespinSound, false);
}

void ReelsAnimationConfigModel::Describe(Core::TypeTable<ReelsAnimationConfigModel>& type) {
  type.Inject(&ReelsAnimationConfigModel::Init);
}

// The reels model is read only when the lock-and-spin flag is set.
void ReelsAnimationConfigModel::Init(IReelsModel& reels, Models::HasLocknSpinFeature hasLocknSpinFeature) {
  reelsModel = reels;
  hasLocknSpin = hasLocknSpinFeature.value;
}

// Setting the current name again raises nothing, so listeners hear real changes only. The name is
// stored before the event, so a listener that asks for a record gets the new set. The name is not
// looked up here: one without a set shows up as NoAnimationConfigException at the next lookup.
void ReelsAnimationConfigModel::ChangeAnimationConfig(const std::string& newAnimationConfig) {
  if (newAnimationConfig == currentAnimationConfig) return;
  currentAnimationConfig = newAnimationConfig;
  AnimationConfigChanged.Raise();
}

// In a lock-and-spin game there are more cells than records, so the index wraps around the number
// of reels: with five reels, cell 7 moves like reel 2. Otherwise the index is used as it is, and
// the set needs a record for that reel.
ReelSpinAnimationConfigVO& ReelsAnimationConfigModel::GetCurrentReelAnimationConfigForReel(int reelIndex) {
  const auto found = animationConfigs.find(currentAnimationConfig);
  if (found == animationConfigs.end()) {
    throw NoAnimationConfigException("The animation config is not configured: " + currentAnimationConfig);
  }
  return Core::At(found->second,
                  hasLocknSpin ? Core::Remainder(reelIndex, reelsModel->GetNumberOfReels()) : reelIndex);
}

ReelAnimationConfig ReelsAnimationConfigModel::GetCurrentReelAnimationConfig() const {
  const auto standard = Core::ParseEnum<ReelAnimationConfig>(currentAnimationConfig);
  if (!standard) throw std::logic_error("Not a standard animation config: " + currentAnimationConfig);
  return *standard;
}

void StackedSymbolVO::Describe(Core::TypeTable<StackedSymbolVO>& type) {
  type.Field("SymbolId", &StackedSymbolVO::SymbolId)
      .Field("Quantity", &StackedSymbolVO::Quantity)
      .Field("Replacement", &StackedSymbolVO::Replacement);
}

std::string StackedSymbolVO::ToString() const {
  return Core::Format("Config: Id {0} qty {1} rplc {2}", SymbolId, Quantity, Replacement);
}

void StackedSymbolsConfigurationVO::Describe(Core::TypeTable<StackedSymbolsConfigurationVO>& type) {
  type.Field("configs", &StackedSymbolsConfigurationVO::configs);
}

// The quantity must match exactly, and the first matching entry wins. With an entry for a stack of
// 3 only, a stack of 2 keeps its own id.
std::string StackedSymbolsConfigurationVO::GetReplacement(const std::string& symbolId, int quantity) const {
  for (const StackedSymbolVO& stack : configs) {
    if (stack.SymbolId == symbolId && stack.Quantity == quantity) return stack.Replacement;
  }
  return symbolId;
}

// Gives 0 for a symbol without stacks. The result is an upper bound, not a promise for smaller
// sizes: entries for 2 and 4 give 4, though a stack of 3 has no replacement.
int StackedSymbolsConfigurationVO::GetMaxNumberOfStackForId(const std::string& symbolId) const {
  int largest = 0;
  for (const StackedSymbolVO& stack : configs) {
    if (stack.SymbolId == symbolId) largest = std::max(largest, stack.Quantity);
  }
  return largest;
}

}  // namespace Qor::Slots::Reels
