// Scatters of a win that leave their tiles and fly to the middle reel, and the celebrations that follow them.
// Three variants share the logic and differ in what they show; each has its own names so that a flow can
// run any of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/tweens.h"
#include "engine/content/template.h"
#include "slots/animation/marker_wait.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/revealing_scatters/views.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::Fenwick {

using GameFeatures::RevealingScatter::RevealingScatterVisualElements;
using GameFeatures::RevealingScatter::RevealingScatterVO;
using GameFeatures::RevealingScatter::ScatterAwardType;
using GameFeatures::RevealingScatter::ScatterInfo;

// The title's sounds, registered under their names.
CORE_ENUM(FenwickRevealingScatterSound, Loop, BigWin, HugeWin, JackpotWin, CoinWin);

// A template for the symbol of that name.
struct Symbol {
  static void Describe(Core::TypeTable<Symbol>& type);

  Core::Own<Engine::Template> template_;
  std::string name;
};

enum class Variant { Base, HugeWin, JackpotWin };

// What the task asks of its variant.
template <Variant V>
class RevealingScatterExecutor {
 public:
  virtual ~RevealingScatterExecutor() = default;
  virtual void ShowScattersFromPosition(TileList scatterPositions, int freespinsAmount, int multiplierAmount,
                                        std::string symbolName) = 0;
  virtual void SetScattersVisible() = 0;
  // The huge win's celebration, which has no flights.
  virtual void Show_Anim() = 0;

  Core::Event<> Completed;
};

// What the container view hears and tells. Scatters are keyed from 1, in the order of their tiles.
template <Variant V>
class RevealingScatterContainer {
 public:
  virtual ~RevealingScatterContainer() = default;
  virtual void ScattersInPosition() = 0;
  virtual void ScattersCompleted() = 0;

  Core::Event<Engine::Vec2, int, std::string> MoveScatterFromPosition;
  Core::Event<int, ScatterInfo> RevealScatter;
  Core::Event<> ShowAnim;
};

// The three awards of the reveal phase: the multiplier first or second, and two shares of the free spins.
std::vector<ScatterInfo> GenerateScatterInfo(Core::Random& random, int freespinsAwarded, int multiplier);

template <Variant V>
class RevealingScatterContainerPM final : public Core::Object,
                                          public RevealingScatterExecutor<V>,
                                          public RevealingScatterContainer<V> {
 public:
  RevealingScatterContainerPM(const RevealingScatterVO& settings, Animation::ITicker& ticker);

  void ShowScattersFromPosition(TileList scatterPositions, int freespins, int multiplier,
                                std::string symbolName) override;
  void SetScattersVisible() override;
  void Show_Anim() override;
  void ScattersInPosition() override;
  void ScattersCompleted() override;

 private:
  struct Delay {
    ScatterInfo scatterInfo;
    float secondsLeft;
    int reelIndex;
  };

  void OnTick(float seconds);

  float delayBetweenReveal;
  Core::Ref<Animation::ITicker> ticker;
  Core::Scope ticking{this};
  int multiplierAmount = 0;
  int freespinsAmount = 0;
  TileList scatterTiles;
  std::vector<Delay> revealScatterDelays;
};

// One flying scatter, added to an instance of its symbol's template.
class FenwickRevealingScatterView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FenwickRevealingScatterView>& type);
  void Initialize(ITilesGridInfoModel& gridInfo, Audio::IAudioSources& audioSources,
                  Audio::IAudioClipModel& clipModel, Animation::ITicker& ticker);

  // Flies to the middle of reel 2 whatever the reel, with a one-shot clip of that name.
  void ShowAtPosition(Engine::Vec2 startingPosition, int reelIndex, const std::string& flightSound);
  float GetVerticalSlidingDuration() const { return revealingScatterVO.SlidingCurve.LastKeyTime(); }
  void RevealAward(int amount, ScatterAwardType awardType);
  void PlaySoundRevealed();
  void FadeOut();

  Core::Event<FenwickRevealingScatterView&> ScatterInPosition;
  Core::Event<FenwickRevealingScatterView&> ScatterRevealed;
  Core::Event<FenwickRevealingScatterView&> ScatterDestroyed;

  RevealingScatterVO revealingScatterVO;
  Core::Ref<RevealingScatterVisualElements> Elements;

 private:
  // The layer that the flights are drawn in.
  static constexpr int kFlightLayer = 29;
  static constexpr float kLargestScale = 2.5f;
  static constexpr float kGrowthPerStep = 0.075f;

  void OnTick(float seconds);
  void PlayOneShot(const std::string& sound);

  Core::Ref<ITilesGridInfoModel> tilesGridInfo;
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Audio::IAudioClipModel> audioClipModel;
  Core::Ref<Animation::ITicker> ticker;
  Core::Scope flight{this};
  Engine::Vec2 from{0};
  Engine::Vec2 to{0};
  float elapsed = 0;
  int awardAmount = 0;
  ScatterAwardType awardType{};
  Animation::MarkerWait marker{this};
};

// Makes the flying scatter of a symbol. Each variant has a factory of its own, over the same templates.
template <Variant V>
class ScatterViewFactory final : public Core::Object {
 public:
  ScatterViewFactory(std::vector<Symbol> templates, RevealingScatterVO settings,
                     Core::Container& instantiator)
      : templates(std::move(templates)), settings(std::move(settings)), instantiator(instantiator) {}

  // Null, after a line in the log, for a symbol without a template.
  FenwickRevealingScatterView* Create(const std::string& symbolName) const;
  // The second template's.
  FenwickRevealingScatterView* Create() const;

 private:
  FenwickRevealingScatterView* Make(const Engine::Template& symbol) const;

  std::vector<Symbol> templates;
  RevealingScatterVO settings;
  Core::Container& instantiator;
};

// Stages one variant: the flights, the celebration, the sounds, and the reveal phase.
template <Variant V>
class RevealingScatterContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RevealingScatterContainerView>& type);
  void Initialize(RevealingScatterContainer<V>& model, ScatterViewFactory<V>& scatterViews,
                  GameFeatures::RevealingScatter::BackgroundParticlesView::Factory& particles,
                  Audio::IAudioSources& sources, Audio::IAudioClipModel& clips,
                  Core::Container& instantiator);

  // Starts the reveal phase, which the title's flow never asks for.
  void CreateParticlesBackground();

 private:
  enum class State { Moving, InPosition, Revealing, Revealed };
  struct ScatterInView {
    Core::Ref<FenwickRevealingScatterView> scatter;
    State state;
  };

  void OnMoveScatterFromPosition(Engine::Vec2 position, int reelIndex, const std::string& symbolName);
  void OnScatterInPosition(FenwickRevealingScatterView& view);
  void CelebrateWhenAllArrived();
  void OnShowAnim();
  void PlayCelebration(Engine::Vec3 position);
  void OnAnimationEnd();
  void DestroyElements();
  void ScheduleScatterLoop();
  void PlayScatterLoop();
  void OnRevealScatter(int reelIndex, ScatterInfo info);
  void OnScatterRevealed(int reelIndex);
  bool All(State state) const;

  Core::Own<Engine::Template> celebration;
  Core::Container* container = nullptr;
  Core::Ref<RevealingScatterContainer<V>> model;
  Core::Ref<ScatterViewFactory<V>> factory;
  Core::Ref<GameFeatures::RevealingScatter::BackgroundParticlesView::Factory> particlesFactory;
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Audio::IAudioClipModel> audioClipModel;
  std::map<int, ScatterInView> scattersCompleted;
  Core::Ref<Engine::Node> celebrationInstance;
  Core::Ref<GameFeatures::RevealingScatter::BackgroundParticlesView> backgroundParticlesView;
  // The delayed start of the loop, which a run that has ended cancels.
  Core::Ref<Engine::Tween> delayedLoop;
  Animation::MarkerWait marker{this};
};

// The tasks. A run hides the tiles of the first win line, if its variant flies them, and shows them again
// when its celebration ends.
template <Variant V>
class RevealScatterSymbolsTask final : public Sequences::EventTask {
 public:
  RevealScatterSymbolsTask(RevealingScatterExecutor<V>& executor, IVisibleStoppedTilesModel& tiles,
                           IFreeSpinsModel& freeSpins, IWinDataProvider& wins)
      : executor(executor), tiles(tiles), freeSpins(freeSpins), wins(wins) {}

  void Complete() override;

 private:
  void Wait() override;

  RevealingScatterExecutor<V>& executor;
  IVisibleStoppedTilesModel& tiles;
  IFreeSpinsModel& freeSpins;
  IWinDataProvider& wins;
  TileList objects;
};

using IFenwickRevealingScatterExecutor = RevealingScatterExecutor<Variant::Base>;
using IFenwickRevealingScatterExecutorHugeWin = RevealingScatterExecutor<Variant::HugeWin>;
using IFenwickRevealingScatterExecutorJackpotWin = RevealingScatterExecutor<Variant::JackpotWin>;
using IFenwickRevealingScatterContainerPM = RevealingScatterContainer<Variant::Base>;
using IFenwickRevealingScatterContainerHugeWinPM = RevealingScatterContainer<Variant::HugeWin>;
using IFenwickRevealingScatterContainerJackpotWinPM = RevealingScatterContainer<Variant::JackpotWin>;
using FenwickRevealingScatterContainerPM = RevealingScatterContainerPM<Variant::Base>;
using FenwickRevealingScatterContainerHugeWinPM = RevealingScatterContainerPM<Variant::HugeWin>;
using FenwickRevealingScatterContainerJackpotWinPM = RevealingScatterContainerPM<Variant::JackpotWin>;
using FenwickRevealingScatterContainerView = RevealingScatterContainerView<Variant::Base>;
using FenwickRevealingScatterContainerViewForHugeWin = RevealingScatterContainerView<Variant::HugeWin>;
using FenwickRevealingScatterContainerViewForJackpotWin = RevealingScatterContainerView<Variant::JackpotWin>;
using FenwickRevealScatterSymbolsTask = RevealScatterSymbolsTask<Variant::Base>;
using FenwickRevealScatterSymbolsForHugeWinTask = RevealScatterSymbolsTask<Variant::HugeWin>;
using FenwickRevealScatterSymbolsForJackpotWinTask = RevealScatterSymbolsTask<Variant::JackpotWin>;

void RegisterRevealingScatters(Core::TypeRegistry& registry);
void BindRevealingScatters(Core::Container& container, const std::vector<Symbol>& templates,
                           const Core::Own<Engine::Template>& particleBackground);

}  // namespace Qor::Slots::Fenwick
