#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "slots/anticipation/anticipation.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reel_views.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/task.h"

// The reel effects of Yarrow Plains: the slower last reels once two scatters have landed, the symbols blurred
// while the reels spin, and the win border put away for a spin.
namespace Qor::Slots::YarrowPlains {

class BlurredSymbol;

class ISymbolsProvider {
 public:
  virtual ~ISymbolsProvider() = default;
  virtual bool BlurOn() const = 0;
  virtual void SetBlurOn(bool on) = 0;
  virtual const std::vector<Core::Ref<BlurredSymbol>>& GetAllSymbols() const = 0;
  // Throws for a reel that it does not have.
  virtual std::vector<BlurredSymbol*> GetSymbolsOnReel(int reelIndex) const = 0;
};

class SymbolsProvider final : public Engine::Component, public ISymbolsProvider {
 public:
  static void Describe(Core::TypeTable<SymbolsProvider>& type);

  bool BlurOn() const override { return blurOn; }
  void SetBlurOn(bool on) override { blurOn = on; }
  const std::vector<Core::Ref<BlurredSymbol>>& GetAllSymbols() const override { return symbolsList; }
  std::vector<BlurredSymbol*> GetSymbolsOnReel(int reelIndex) const override;
  void Register(BlurredSymbol& symbol) { symbolsList.emplace_back(symbol); }
  void Unregister(const BlurredSymbol& symbol);

  std::vector<Core::Ref<Reels::ReelView>> reels;

 private:
  std::vector<Core::Ref<BlurredSymbol>> symbolsList;
  bool blurOn = false;
};

// A symbol's two pictures, of which one shows: the sharp one at rest, the blurred one while its reel spins.
class BlurredSymbol final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BlurredSymbol>& type);
  void Init(SymbolsProvider& provider);
  void ShowBlur(bool blurred);
  bool Blurred() const { return blurState && blurState->ActiveSelf(); }

  Core::Ref<Engine::Node> blurState;
  Core::Ref<Engine::Node> defaultState;

 private:
  void OnDestroy() override;

  Core::Ref<SymbolsProvider> symbolsProvider;
};

class SymbolsBlurOnTask final : public Sequences::AbstractTask {
 public:
  explicit SymbolsBlurOnTask(ISymbolsProvider& symbols) : symbols(symbols) {}
  void Execute() override;

 private:
  ISymbolsProvider& symbols;
};

class SymbolsBlurOffTask final : public Sequences::AbstractTask {
 public:
  SymbolsBlurOffTask(int reelIndex, ISymbolsProvider& symbols, IReelsModel& reels)
      : reelIndex(reelIndex), symbols(symbols), reels(reels) {}
  void Execute() override;

 private:
  int reelIndex;
  ISymbolsProvider& symbols;
  IReelsModel& reels;
};

// Puts a tile's win border away while the reels spin, and when the tile's animator stops with it shown.
class TileHighlighter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TileHighlighter>& type);
  void Init(Reels::IReelsContainerPM& reels);

  Core::Ref<Engine::Node> tileWinBorder;

 private:
  void OnUpdate() override;
  void EnableSprites(bool enabled);
};

// The anticipation reels of a spin: where the second anticipation symbol lands and where the third, -1 when
// none does.
struct AnticipationReels {
  int start = -1;
  int stop = -1;
  int count = 0;
  bool Applies(int reelCount) const { return start != stop && start + 1 != reelCount && count >= 2; }
  std::string ConfigName() const;
};
AnticipationReels FindAnticipationReels(const SymbolGrid& grid, const std::string& symbol);

// Once two anticipation symbols have landed, the reels after them slow down, with a looping sound, until the
// last reel stops. It outlives the task that starts it, which completes at once.
class AnticipationPlayer final : public Core::Object {
 public:
  static void Describe(Core::TypeTable<AnticipationPlayer>& type);
  void Init(IReelsModel& reels, IReelsGridStateModel& grid,
            const GameFeatures::Anticipation::AnticipationConfigVO& config, Audio::IAudioClipModel& clips,
            Audio::IAudioSources& sources, Reels::IReelsAnimationChanger& animations,
            ISpinDataProvider& spins);
  void Start();

 private:
  void OnReelStopped(int reel);

  Core::Ref<IReelsModel> reelsModel;
  Core::Ref<IReelsGridStateModel> gridState;
  Core::Ref<Audio::IAudioClipModel> clipModel;
  Core::Ref<Reels::IReelsAnimationChanger> animationChanger;
  Core::Ref<ISpinDataProvider> spinData;
  Audio::IAudioSource* audioSource = nullptr;
  std::string symbol;
  int _startAnticipationReelIndex = -1;
  int _stopAnticipationReelIndex = -1;
  int _reelsCount = 0;
  Core::Scope reelStops{this};
};

class PlayAnticipationTask final : public Sequences::AbstractTask {
 public:
  explicit PlayAnticipationTask(AnticipationPlayer& player) : player(player) {}
  void Execute() override {
    player.Start();
    Complete();
  }

 private:
  AnticipationPlayer& player;
};

}  // namespace Qor::Slots::YarrowPlains
