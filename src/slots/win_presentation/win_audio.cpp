/*
 * Chooses and plays the sound of a win. The controller splits the configured entries into base and
 * bonus tables, WinningSounds looks up the winners of the current spin in one of them, and the
 * task plays the candidate with the highest priority. The condition uses the same lookup to tell
 * whether a winner has a clip.
 */
#include "slots/win_presentation/win_audio.h"

#include <algorithm>

namespace Qor::Slots::WinPresentation {

void WinAudioId::Describe(Core::TypeTable<WinAudioId>& type) {
  using Self = WinAudioId;
  type.Field("id", &Self::Id)
      .Field("baseAudioClip", &Self::BaseAudioClip)
      .Field("bonusAudioClip", &Self::BonusAudioClip)
      .Field("audioID", &Self::AudioId);
}

WinAudioController::WinAudioController(std::vector<WinAudioId> sfx) {
  for (const WinAudioId& entry : sfx) {
    if (base.contains(entry.Id)) throw std::invalid_argument("Win sound listed twice: " + entry.Id);
    // Both tables get each id, even when a clip is empty, so a repeat in one is a repeat in both.
    base[entry.Id] = {entry.AudioId, entry.BaseAudioClip};
    bonus[entry.Id] = {entry.AudioId, entry.BonusAudioClip};
  }
}

std::vector<WinAudioController::Sound> WinningSounds::Find(bool baseAudio) const {
  const auto& known = controller.GetWinAudio(baseAudio);
  std::vector<WinAudioController::Sound> found;
  const auto add = [&](const std::string& id) {
    // Symbols without a configured sound are passed over.
    if (known.contains(id)) found.push_back(known.at(id));
  };
  for (const WinLineVO& line : wins.GetWinLines()) add(line.SymbolID);
  if (replacements == nullptr) return found;
  auto onReels = multipliers.GetMultipliers();
  // Largest multiplier first, so that it wins a tie in priority; for example, 2, 5, 3 becomes 5,
  // 3, 2.
  std::ranges::stable_sort(onReels, std::greater(), &GameFeatures::Multiplier::MultiplierVO::Value);
  for (const auto& multiplier : onReels) {
    for (const Symbols::SubstitutionVO& substitution : replacements->GetSubstitutionList()) {
      if (substitution.Name == multiplier.Name && substitution.Multiplier == multiplier.Value)
        add(substitution.SubstitutionName);
    }
  }
  return found;
}

bool WinningSymbolHasAudioCondition::isMet() {
  // Names the base class's isMet, as a plain call would recurse.
  return std::ranges::any_of(sounds.Find(!IsFreespinsCondition::isMet()),
                             [](const auto& sound) { return static_cast<bool>(sound.clip); });
}

void WinAudioTask::Wait() {
  const auto candidates = sounds.Find(!inFreeSpins->isMet() && !leavingFreeSpins->isMet());
  if (candidates.empty()) return Complete();
  // The first of equals is taken, so priorities 3, 7, 7 play the second candidate, and line
  // symbols beat multipliers on a tie.
  source.PlayOneShot(std::ranges::max(candidates, {}, &WinAudioController::Sound::priority).clip);
  ticker.SecondsTicked.Add(&run, [this] {
    // Polled on each tick; the natural end takes the same path as an abort.
    if (!source.IsPlaying()) Abort();
  });
}

void WinAudioTask::Abort() {
  source.Stop();
  Complete();
}

void WinPresentationAudioInstaller::InstallBindings(Core::Container& container) {
  container.BindInstance(*Core::Make<WinAudioController>(config));
  container.Bind<WinningSounds>();
}

void WinPresentationAudioMonoInstaller::Describe(Core::TypeTable<WinPresentationAudioMonoInstaller>& type) {
  using Self = WinPresentationAudioMonoInstaller;
  type.Base<Engine::InstallerComponent>().Field("sfx", &Self::sfx);
}

}  // namespace Qor::Slots::WinPresentation
