/*
 * Blurs the symbols while the reels spin, puts win borders away for the spin, and plays the
 * anticipation effect on the last reels. Symbols register themselves with SymbolsProvider, whose
 * blur flag also decides how symbols created later come up. Blurring on goes through that list,
 * while blurring off goes reel by reel through the scene nodes. AnticipationPlayer reads the
 * spin's symbol grid in Start and from then on reacts to reels stopping, so Start must run when
 * the grid is known and before the reels stop.
 */
#include "games/yarrow_plains/reel_effects.h"

#include <stdexcept>

#include "core/text.h"
#include "engine/render/image.h"

namespace Qor::Slots::YarrowPlains {

void SymbolsProvider::Describe(Core::TypeTable<SymbolsProvider>& type) {
  type.Base<Component>().Field("reels", &SymbolsProvider::reels);
}

// Searches the reel's node tree instead of the registered list, because a symbol keeps no record
// of its reel. Inactive nodes count too, so a symbol hidden at that moment does not come back
// blurred.
std::vector<BlurredSymbol*> SymbolsProvider::GetSymbolsOnReel(int reelIndex) const {
  if (reelIndex < 0 || reelIndex >= Core::Count(reels) || !reels[static_cast<std::size_t>(reelIndex)])
    throw std::invalid_argument("Can't find reel: " + std::to_string(reelIndex));
  return reels[static_cast<std::size_t>(reelIndex)]->GetNode().GetAllInChildren<BlurredSymbol>(
      Engine::Inactive::Include);
}

// Sweeps out references that have gone empty along with the given symbol.
void SymbolsProvider::Unregister(const BlurredSymbol& symbol) {
  std::erase_if(symbolsList,
                [&](const Core::Ref<BlurredSymbol>& each) { return !each || each.Get() == &symbol; });
}

void BlurredSymbol::Describe(Core::TypeTable<BlurredSymbol>& type) {
  type.Base<Component>()
      .Inject(&BlurredSymbol::Init)
      .Field("blurState", &BlurredSymbol::blurState)
      .Field("defaultState", &BlurredSymbol::defaultState);
}

// A symbol made while the reels spin comes blurred.
void BlurredSymbol::Init(SymbolsProvider& provider) {
  symbolsProvider = provider;
  provider.Register(*this);
  ShowBlur(provider.BlurOn());
}

void BlurredSymbol::ShowBlur(bool blurred) {
  if (blurState) blurState->SetActive(blurred);
  if (defaultState) defaultState->SetActive(!blurred);
}

void BlurredSymbol::OnDestroy() {
  if (symbolsProvider) symbolsProvider->Unregister(*this);
}

void SymbolsBlurOnTask::Execute() {
  // The flag goes up before the loop, so a symbol created from here on comes blurred through its
  // Init.
  symbols.SetBlurOn(true);
  for (const Core::Ref<BlurredSymbol>& symbol : symbols.GetAllSymbols())
    if (symbol) symbol->ShowBlur(true);
  Complete();
}

void SymbolsBlurOffTask::Execute() {
  for (BlurredSymbol* symbol : symbols.GetSymbolsOnReel(reelIndex)) symbol->ShowBlur(false);
  // With five reels only index 4 takes the flag down. Until then a new symbol on whichever reel
  // comes blurred, so the last reel's task has to run after the others.
  if (reelIndex == reels.GetNumberOfReels() - 1) symbols.SetBlurOn(false);
  Complete();
}

void TileHighlighter::Describe(Core::TypeTable<TileHighlighter>& type) {
  type.Base<Component>()
      .Inject(&TileHighlighter::Init)
      .Field("tileWinBorder", &TileHighlighter::tileWinBorder);
}

void TileHighlighter::Init(Reels::IReelsContainerPM& reels) {
  reels.Started.Add(this, [this] { EnableSprites(false); });
  reels.Completed.Add(this, [this] { EnableSprites(true); });
}

// Switches the images and not the border's node, so the node's active state, which OnUpdate looks
// after, stays as it was.
void TileHighlighter::EnableSprites(bool enabled) {
  if (!tileWinBorder) return;
  for (Engine::Image* sprite : tileWinBorder->GetAllInChildren<Engine::Image>(Engine::Inactive::Include))
    sprite->SetEnabled(enabled);
}

void TileHighlighter::OnUpdate() {
  const auto* animator = GetNode().Get<Engine::Animator>();
  if (animator != nullptr && !animator->IsActiveAndEnabled() && tileWinBorder && tileWinBorder->ActiveSelf())
    tileWinBorder->SetActive(false);
}

// The fields count reels from 0, the name from 1: start 2 and stop 4 give ANTICIPATION_3_5, start
// 2 without a stop gives ANTICIPATION_3.
std::string AnticipationReels::ConfigName() const {
  std::string name = "ANTICIPATION_" + std::to_string(start + 1);
  if (stop >= 0) name += "_" + std::to_string(stop + 1);
  return name;
}

// One count over the whole grid, reel by reel and row by row.
AnticipationReels FindAnticipationReels(const SymbolGrid& grid, const std::string& symbol) {
  // With the symbol once on reels 0, 2 and 4, start becomes 2, stop 4 and count 3. When the second
  // and third share a reel, start equals stop and Applies refuses the effect.
  AnticipationReels found;
  for (int reel = 0; reel < Core::Count(grid); ++reel) {
    for (const std::string& id : grid[static_cast<std::size_t>(reel)]) {
      if (id != symbol) continue;
      ++found.count;
      if (found.count == 2 && found.start < 0) found.start = reel;
      if (found.count >= 3 && found.stop < 0) found.stop = reel;
    }
  }
  return found;
}

void AnticipationPlayer::Describe(Core::TypeTable<AnticipationPlayer>& type) {
  type.Inject(&AnticipationPlayer::Init);
}

void AnticipationPlayer::Init(IReelsModel& reels, IReelsGridStateModel& grid,
                              const GameFeatures::Anticipation::AnticipationConfigVO& config,
                              Audio::IAudioClipModel& clips, Audio::IAudioSources& sources,
                              Reels::IReelsAnimationChanger& animations, ISpinDataProvider& spins) {
  reelsModel = reels;
  gridState = grid;
  clipModel = clips;
  animationChanger = animations;
  spinData = spins;
  // Only the first configuration supplies the symbol. Without one it stays empty, and Start then
  // leaves the animation config alone.
  if (!config.anticipationConfigurations.empty()) symbol = config.anticipationConfigurations.front().Symbol;
  audioSource = &sources.GetIndependentAudioSource();
  audioSource->SetLoop(config.anticipationAudioClipLooped);
}

void AnticipationPlayer::Start() {
  _reelsCount = reelsModel->GetNumberOfReels();
  const AnticipationReels found = FindAnticipationReels(spinData->GetReelGridSymbols(), symbol);
  _startAnticipationReelIndex = found.start;
  _stopAnticipationReelIndex = found.stop;
  if (!symbol.empty() && found.Applies(_reelsCount)) {
    audioSource->SetClip(
        clipModel->GetAudioClip(GameFeatures::Anticipation::AnticipationSFX::AnticipationLoop));
    animationChanger->ChangeAnimationConfig(found.ConfigName());
    // Drops subscriptions left from an earlier spin, or one stop would be handled twice.
    reelStops.Clear();
    for (int reel = 0; reel < _reelsCount; ++reel)
      gridState->GetReelSpinEvents(reel).SpinCompleted.Add(&reelStops,
                                                           [this](int stopped) { OnReelStopped(stopped); });
  }
}

void AnticipationPlayer::OnReelStopped(int reel) {
  if (reel == _startAnticipationReelIndex) {
    animationChanger->ChangeAnimationConfig("ANTICIPATION");
    audioSource->Play();
  }
  // The end is told by the reel's index, not by a count of stopped reels.
  if (reel + 1 >= _reelsCount) {
    animationChanger->ChangeAnimationConfig("REGULAR");
    audioSource->Stop();
    reelStops.Clear();
  }
}

}  // namespace Qor::Slots::YarrowPlains
