/*
 * Runs one win celebration per variant, driven by events between a task, a presentation object and
 * a view. The task's Wait calls the executor, which raises an event for the container view; the
 * view launches flights or goes straight to the celebration animation. When that animation ends,
 * the view calls ScattersCompleted, which raises Completed and so finishes the task. A second
 * path, started by CreateParticlesBackground, deals three awards out to the landed scatters over
 * time. The view's map of scatters serves both paths and is emptied before a run reports its end.
 */
#include "games/fenwick_crown/revealing_scatters.h"

#include <algorithm>
#include "core/runtime.h"
#include "core/type_registry.h"
#include "games/shared/runtime_utils.h"
#include "slots/logging/log.h"
#include "slots/sequences/registry.h"
#include "slots/tiles/tile_animators.h"
#include "slots/win_tiers/celebration.h"

namespace Qor::Slots::Fenwick {
namespace {

using GameFeatures::RevealingScatter::BackgroundParticlesView;

constexpr int kCelebratedReel = 2;
constexpr int kLeastSpinsShare = 3;
// Caps the first share only; the second takes whatever remains, so it can be larger than 13.
constexpr int kLargestFirstShare = 13;
constexpr float kLoopDelaySeconds = 1;
constexpr char kFreespins[] = "freespins";
constexpr char kMultiplier[] = "multiplier";

struct Sounds {
  const char* flight;
  const char* loop;
};

// The last branch catches whatever is neither Base nor HugeWin, so a new variant would silently
// take the JackpotWin sounds until it gets a branch here.
template <Variant V>
constexpr Sounds kSounds = V == Variant::Base      ? Sounds{"BigWin", "StartRevealing"}
                           : V == Variant::HugeWin ? Sounds{"", "Revealed"}
                                                   : Sounds{"ShiftIntoPlace", "JackpotWin"};

// The chain falls through to its last name in the same way. Describe uses the result as a field
// name, so it has to match the authored content.
template <Variant V>
constexpr const char* kCelebrationField = V == Variant::Base      ? "_bigWin"
                                          : V == Variant::HugeWin ? "_hugeWin"
                                                                  : "_jackpotWin";

}  // namespace

void Symbol::Describe(Core::TypeTable<Symbol>& type) {
  type.Field("template", &Symbol::template_).Field("name", &Symbol::name);
}

// The second share is the remainder, so both shares add up to freespinsAwarded. With 10 spins the
// limit is 7; a draw of 4 gives shares of 4 and 6. With 30 spins a draw of 20 is cut to 13,
// leaving 17. With 5 spins the limit is 2, so the shares are 2 and 3.
std::vector<ScatterInfo> GenerateScatterInfo(Core::Random& random, int freespinsAwarded, int multiplier) {
  const int multiplierPlace = random.Range(0, 2);
  const int limit = freespinsAwarded - kLeastSpinsShare;
  // Too few spins to share from 3 up: half each.
  const int first = limit > kLeastSpinsShare
                        ? std::min(random.Range(kLeastSpinsShare, limit), kLargestFirstShare)
                        : freespinsAwarded / 2;
  std::vector<ScatterInfo> awards;
  bool firstShareGiven = false;
  for (int place = 0; place < 3; ++place) {
    if (place == multiplierPlace) {
      awards.push_back({ScatterAwardType::Multipler, multiplier});
    } else {
      awards.push_back({ScatterAwardType::Spins, firstShareGiven ? freespinsAwarded - first : first});
      firstShareGiven = true;
    }
  }
  return awards;
}

template <Variant V>
RevealingScatterContainerPM<V>::RevealingScatterContainerPM(const RevealingScatterVO& settings,
                                                            Animation::ITicker& ticker)
    : delayBetweenReveal(settings.DelayBetweenReveal), ticker(ticker) {}

// Keeps both amounts for ScattersInPosition, which may need them much later. Tiles must not be
// null, since they are dereferenced unchecked; the task removes null ones first. For HugeWin this
// returns without raising Completed, so a caller waiting on that event must use Show_Anim instead.
template <Variant V>
void RevealingScatterContainerPM<V>::ShowScattersFromPosition(TileList tiles, int freespins, int multiplier,
                                                              std::string symbolName) {
  if constexpr (V == Variant::HugeWin) return;
  multiplierAmount = multiplier;
  freespinsAmount = freespins;
  scatterTiles = std::move(tiles);
  int counter = 1;
  for (const Core::Ref<ITileView>& tile : scatterTiles) {
    tile->Visible(false);
    this->MoveScatterFromPosition.Raise(tile->GlobalPosition(), counter++, symbolName);
  }
  // Nothing to fly: the celebration never starts, so the run ends here.
  if (scatterTiles.empty()) this->Completed.Raise();
}

template <Variant V>
void RevealingScatterContainerPM<V>::SetScattersVisible() {
  for (const Core::Ref<ITileView>& tile : scatterTiles) {
    if (tile) tile->Visible(true);
  }
}

// Only a listener can lead to ScattersCompleted, so without one the run would wait forever; it
// ends at once instead.
template <Variant V>
void RevealingScatterContainerPM<V>::Show_Anim() {
  if (this->ShowAnim.Count() == 0) {
    Log::ERROR("The huge win has no view to show it");
    return this->Completed.Raise();
  }
  this->ShowAnim.Raise();
}

template <Variant V>
void RevealingScatterContainerPM<V>::ScattersInPosition() {
  // Drops an earlier subscription, so that a repeated call does not count the delays down twice
  // per tick.
  ticking.Clear();
  ticker->SecondsTicked.Add(&ticking, [this](float seconds) { OnTick(seconds); });
  int index = 0;
  for (const ScatterInfo& award :
       GenerateScatterInfo(Core::SharedRandom(), freespinsAmount, multiplierAmount)) {
    // With a delay of 0.5 the awards wait 0, 0.5 and 1 second. The keys become 1, 2 and 3,
    // matching those given out by ShowScattersFromPosition. Even the first award waits for a tick.
    revealScatterDelays.push_back({award, delayBetweenReveal * static_cast<float>(index), index + 1});
    ++index;
  }
}

template <Variant V>
void RevealingScatterContainerPM<V>::OnTick(float seconds) {
  // Takes the whole list away before looping, so that putting unfinished delays back, or a
  // listener changing the list, cannot disturb the iteration. Unfinished delays keep their order.
  for (Delay delay : std::exchange(revealScatterDelays, {})) {
    delay.secondsLeft -= seconds;
    if (delay.secondsLeft > 0) {
      revealScatterDelays.push_back(delay);
    } else {
      this->RevealScatter.Raise(delay.reelIndex, delay.scatterInfo);
    }
  }
}

// Stops the countdown before raising Completed, because a listener may start another run on this
// object, and clearing afterwards would wipe that run's state.
template <Variant V>
void RevealingScatterContainerPM<V>::ScattersCompleted() {
  ticking.Clear();
  revealScatterDelays.clear();
  this->Completed.Raise();
}

void FenwickRevealingScatterView::Describe(Core::TypeTable<FenwickRevealingScatterView>& type) {
  type.Base<Component>()
      .Inject(&FenwickRevealingScatterView::Initialize)
      .Method("PlaySoundRevealed", &FenwickRevealingScatterView::PlaySoundRevealed);
}

// Has to run before ShowAtPosition, which uses the grid and the ticker unchecked; the factory adds
// the component through injection for this reason.
void FenwickRevealingScatterView::Initialize(ITilesGridInfoModel& gridInfo, Audio::IAudioSources& sources,
                                             Audio::IAudioClipModel& clips, Animation::ITicker& tick) {
  tilesGridInfo = gridInfo;
  audioSources = sources;
  audioClipModel = clips;
  ticker = tick;
}

void FenwickRevealingScatterView::ShowAtPosition(Engine::Vec2 start, int reelIndex,
                                                 const std::string& flightSound) {
  GetNode().SetPosition(Engine::Vec3(start, 0));
  ::Games::Shared::RuntimeUtils::SetLayerRecursively(GetNode(), kFlightLayer);
  from = start;
  to = tilesGridInfo->GetReelCenterPointWorldPosition(kCelebratedReel);
  elapsed = 0;
  // A restarted flight replaces its old tick subscription instead of advancing twice per tick.
  flight.Clear();
  ticker->SecondsTicked.Add(&flight, [this](float seconds) { OnTick(seconds); });
  if (!flightSound.empty()) PlayOneShot(flightSound);
}

void FenwickRevealingScatterView::OnTick(float seconds) {
  const float duration = GetVerticalSlidingDuration();
  // Clamping makes the last step read the curve exactly at its last key. With a duration of 2, an
  // elapsed time of 1.9 and a tick of 0.2 give 2, not 2.1.
  elapsed = std::min(elapsed + seconds, duration);
  // A curve of zero length would divide by zero; progress 1 lets such a flight arrive on its first
  // tick.
  const float progress = duration > 0 ? elapsed / duration : 1;
  const float weight = revealingScatterVO.SlidingCurve.Evaluate(duration * progress);
  Engine::Node& node = GetNode();
  const Engine::Vec3 scale = node.LocalScale();
  // Growth is counted in ticks, not seconds, and x decides for both axes. The test precedes the
  // step, so the scale can pass the limit by less than one step: 2.45 becomes 2.525.
  if (scale.x < kLargestScale)
    node.SetLocalScale({scale.x + kGrowthPerStep, scale.y + kGrowthPerStep, scale.z});
  // The curve's value is the fraction of the way covered, so the scatter ends on its target only
  // if the curve ends at 1.
  node.SetPosition(Engine::Vec3(from + (to - from) * weight, 0));
  if (elapsed < duration) return;
  // Unsubscribes first and raises last: a listener may destroy this node, as the JackpotWin view
  // does once all have arrived, so nothing here may touch the view after the event.
  flight.Clear();
  ScatterInPosition.Raise(*this);
}

void FenwickRevealingScatterView::RevealAward(int amount, ScatterAwardType type) {
  awardAmount = amount;
  awardType = type;
  // Elements is optional, since the template may come without that component; the animation and
  // the event still run.
  if (Elements) {
    Elements->Show(amount, type);
  }
  auto& animator = GetNode().Require<Engine::Animator>();
  // The exit handler is in place before the trigger is set, so the end of the animation cannot be
  // missed.
  marker.OnExit<Tiles::AttentionCompletedMechanimEvent>(animator,
                                                        {this, [this] { ScatterRevealed.Raise(*this); }});
  animator.SetTrigger("TriggerBonus");
  PlayOneShot("StartRevealing");
}

void FenwickRevealingScatterView::PlaySoundRevealed() {
  PlayOneShot("Revealed");
}

// Follows the same order as RevealAward: handler first, trigger second. The node's destruction is
// requested before ScatterDestroyed is raised, so listeners should drop their references and not
// keep using the view.
void FenwickRevealingScatterView::FadeOut() {
  auto& animator = GetNode().Require<Engine::Animator>();
  marker.OnExit<GameFeatures::RevealingScatter::ScatterFadeMechanimEvent>(animator,
                                                                          {this, [this] {
                                                                             GetNode().Destroy();
                                                                             ScatterDestroyed.Raise(*this);
                                                                           }});
  animator.SetTrigger("TriggerFade");
}

void FenwickRevealingScatterView::PlayOneShot(const std::string& sound) {
  audioSources->SoundEffects().PlayOneShot(audioClipModel->GetAudioClip(sound));
}

// When several templates share a name, the first one wins. A null result is expected by the
// container view, which carries on without that scatter.
template <Variant V>
FenwickRevealingScatterView* ScatterViewFactory<V>::Create(const std::string& symbolName) const {
  const auto found = std::ranges::find(templates, symbolName, &Symbol::name);
  if (found == templates.end() || !found->template_) {
    Core::Log(Core::LogLevel::Debug, "There is no scatter template for the symbol " + symbolName);
    return nullptr;
  }
  return Make(*found->template_);
}

template <Variant V>
FenwickRevealingScatterView* ScatterViewFactory<V>::Create() const {
  if (templates.size() < 2 || !templates[1].template_) {
    Core::Log(Core::LogLevel::Debug, "There is no second scatter template");
    return nullptr;
  }
  return Make(*templates[1].template_);
}

// Injection happens inside AddInjected, before the settings are assigned, so Initialize cannot
// rely on them. They must be set before the first tick, which takes the flight's duration from
// their curve.
template <Variant V>
FenwickRevealingScatterView* ScatterViewFactory<V>::Make(const Engine::Template& symbol) const {
  Engine::Node& node = symbol.Instantiate(nullptr, &instantiator);
  auto& view = node.AddInjected<FenwickRevealingScatterView>(instantiator);
  view.revealingScatterVO = settings;
  view.Elements = node.Get<RevealingScatterVisualElements>();
  return &view;
}

template <Variant V>
void RevealingScatterContainerView<V>::Describe(Core::TypeTable<RevealingScatterContainerView>& type) {
  type.template Base<Component>()
      .Inject(&RevealingScatterContainerView::Initialize)
      .Field(kCelebrationField<V>, &RevealingScatterContainerView::celebration);
}

// Each variant listens only to the event that starts it. Show_Anim counts on this: for a variant
// other than HugeWin it finds no listener from this view.
template <Variant V>
void RevealingScatterContainerView<V>::Initialize(RevealingScatterContainer<V>& containerModel,
                                                  ScatterViewFactory<V>& scatterViews,
                                                  BackgroundParticlesView::Factory& particles,
                                                  Audio::IAudioSources& sources,
                                                  Audio::IAudioClipModel& clips,
                                                  Core::Container& instantiator) {
  container = &instantiator;
  model = containerModel;
  factory = scatterViews;
  particlesFactory = particles;
  audioSources = sources;
  audioClipModel = clips;
  if constexpr (V == Variant::HugeWin) {
    containerModel.ShowAnim.Add(this, &RevealingScatterContainerView::OnShowAnim);
  } else {
    containerModel.MoveScatterFromPosition.Add(this,
                                               &RevealingScatterContainerView::OnMoveScatterFromPosition);
  }
  containerModel.RevealScatter.Add(this, &RevealingScatterContainerView::OnRevealScatter);
}

// True for an empty map as well. CelebrateWhenAllArrived depends on that to celebrate when no
// scatter got a view.
template <Variant V>
bool RevealingScatterContainerView<V>::All(State state) const {
  return std::ranges::all_of(scattersCompleted,
                             [state](const auto& entry) { return entry.second.state == state; });
}

template <Variant V>
void RevealingScatterContainerView<V>::OnMoveScatterFromPosition(Engine::Vec2 position, int reelIndex,
                                                                 const std::string& symbolName) {
  ScheduleScatterLoop();
  FenwickRevealingScatterView* view = factory->Create(symbolName);
  // A scatter without a view is left out, so that the others still arrive. When none is on its way by the
  // next frame, the celebration starts without them.
  if (view == nullptr) {
    // Calling directly would find the map still empty at the first tile and celebrate before later
    // ones were even announced. With several such tiles, the first delayed call creates the
    // celebration and the rest stop at its instance.
    Engine::Tweens::Delay(*this, 0, {this, &RevealingScatterContainerView::CelebrateWhenAllArrived});
    return;
  }
  view->ScatterInPosition.Add(this, &RevealingScatterContainerView::OnScatterInPosition);
  // The entry is stored before the flight starts, because the arrival handler looks the view up in
  // this map.
  scattersCompleted[reelIndex] = {*view, State::Moving};
  view->ShowAtPosition(position, reelIndex, kSounds<V>.flight);
}

template <Variant V>
void RevealingScatterContainerView<V>::OnScatterInPosition(FenwickRevealingScatterView& view) {
  // The event carries the view but not its key, so the entry is found by comparing addresses.
  view.ScatterInPosition.RemoveAll(this);
  for (auto& [key, entry] : scattersCompleted) {
    if (entry.scatter.Get() == &view) {
      entry.state = State::InPosition;
      break;
    }
  }
  CelebrateWhenAllArrived();
}

template <Variant V>
void RevealingScatterContainerView<V>::CelebrateWhenAllArrived() {
  // An existing instance means the celebration is already running, so further arrivals or delayed
  // calls do nothing.
  if (celebrationInstance || !All(State::InPosition)) return;
  if constexpr (V == Variant::Base) {
    PlayCelebration({0, 10, 0});
  } else {
    // Scatters make way for the celebration here, whereas Base keeps them on screen until
    // DestroyElements. The entries stay in the map until then, which is why later code checks each
    // scatter reference.
    for (auto& [key, entry] : scattersCompleted) {
      if (entry.scatter) entry.scatter->GetNode().Destroy();
    }
    PlayCelebration({0, 0, 0});
  }
}

template <Variant V>
void RevealingScatterContainerView<V>::OnShowAnim() {
  ScheduleScatterLoop();
  PlayCelebration({0, 0, 0});
}

// Without a template no end marker would ever fire, so the run is ended directly. The instance is
// stored before the wait begins, so that OnAnimationEnd has something to destroy.
template <Variant V>
void RevealingScatterContainerView<V>::PlayCelebration(Engine::Vec3 position) {
  if (!celebration) {
    Log::ERROR("The celebration {0} has no template", kCelebrationField<V>);
    return OnAnimationEnd();
  }
  Engine::Node& instance = celebration->Instantiate(nullptr, container);
  instance.SetPosition(position);
  celebrationInstance = instance;
  marker.OnEntry<WinTiersSystem::WinTiersEndMechanimEvent>(
      instance.Require<Engine::Animator>(), {this, &RevealingScatterContainerView::OnAnimationEnd});
}

// ScattersCompleted comes last: it finishes the task, and the next run may begin inside that call,
// so the map and the instance must already be reset. The delayed loop is cancelled before the
// sound stops; otherwise a celebration shorter than a second would be followed by a loop that
// nobody ends.
template <Variant V>
void RevealingScatterContainerView<V>::OnAnimationEnd() {
  if (celebrationInstance) celebrationInstance->Destroy();
  celebrationInstance = {};
  DestroyElements();
  backgroundParticlesView = {};
  if (delayedLoop) delayedLoop->Cancel();
  audioSources->SoundEffects().Stop();
  model->ScattersCompleted();
}

// Called both at the end of the celebration and after the reveal phase; whichever comes second
// finds an empty map and does nothing.
template <Variant V>
void RevealingScatterContainerView<V>::DestroyElements() {
  if constexpr (V == Variant::Base) {
    for (auto& [key, entry] : scattersCompleted) {
      if (entry.scatter) entry.scatter->GetNode().Destroy();
    }
  }
  scattersCompleted.clear();
}

// Every tile of a run calls this, and each call cancels the one before, so three tiles still start
// a single loop, one second after the last of them.
template <Variant V>
void RevealingScatterContainerView<V>::ScheduleScatterLoop() {
  if (delayedLoop) delayedLoop->Cancel();
  delayedLoop = Engine::Tweens::Delay(*this, kLoopDelaySeconds,
                                      {this, &RevealingScatterContainerView::PlayScatterLoop});
}

template <Variant V>
void RevealingScatterContainerView<V>::PlayScatterLoop() {
  // OnAnimationEnd stops this same source, so the loop has to play here to be silenced with the
  // run.
  Audio::IAudioSource& source = audioSources->SoundEffects();
  source.SetClip(audioClipModel->GetAudioClip(kSounds<V>.loop));
  source.Play();
}

// Must be called while the scatters are still in the map and alive; otherwise it logs and no
// reveal starts. The particles appear at the second tile's scatter.
template <Variant V>
void RevealingScatterContainerView<V>::CreateParticlesBackground() {
  const auto second = scattersCompleted.find(2);
  if (second == scattersCompleted.end() || !second->second.scatter) {
    return Log::ERROR("The reveal needs a scatter under key 2");
  }
  BackgroundParticlesView& particles = particlesFactory->Create();
  backgroundParticlesView = particles;
  particles.GetNode().SetPosition(second->second.scatter->GetNode().Position());
  // The handler is added before Play, and removes itself when it first fires, so that later idling
  // does not deal the awards again.
  particles.Idling.Add(this, [this] {
    backgroundParticlesView->Idling.RemoveAll(this);
    model->ScattersInPosition();
  });
  particles.Play();
}

// Awards always number three, but there may be fewer scatters. With two tiles, the award for key 3
// is dropped here and the reveal still finishes with keys 1 and 2.
template <Variant V>
void RevealingScatterContainerView<V>::OnRevealScatter(int reelIndex, ScatterInfo info) {
  const auto found = scattersCompleted.find(reelIndex);
  if (found == scattersCompleted.end() || !found->second.scatter) return;
  found->second.state = State::Revealing;
  found->second.scatter->ScatterRevealed.Add(this, [this, reelIndex] { OnScatterRevealed(reelIndex); });
  found->second.scatter->RevealAward(info.AwardAmount, info.AwardType);
}

template <Variant V>
void RevealingScatterContainerView<V>::OnScatterRevealed(int reelIndex) {
  ScatterInView& entry = scattersCompleted.at(reelIndex);
  entry.scatter->ScatterRevealed.RemoveAll(this);
  entry.state = State::Revealed;
  // Only the last scatter to finish gets past this, so the removal is scheduled once, with the
  // wait taken from that scatter's settings. This path does not raise Completed.
  if (!All(State::Revealed)) return;
  const float wait = entry.scatter->revealingScatterVO.TimeToWaitToDispose;
  Engine::Tweens::Delay(*this, wait, {this, &RevealingScatterContainerView::DestroyElements});
}

// Subscribes to Completed before anything else, because the executor may raise it during the call,
// for instance when no tiles are left. Each early exit calls Complete, so that the sequence moves
// on. Only the first win line is used.
template <Variant V>
void RevealScatterSymbolsTask<V>::Wait() {
  CompleteOn(executor.Completed);
  const std::vector<WinLineVO>& lines = wins.GetWinLines();
  // The huge win flies nothing, so a win without lines, such as the door game's, is celebrated all the same.
  if constexpr (V == Variant::HugeWin) {
    if (!lines.empty()) Log::DEBUG("Win Symbol is: " + lines.front().SymbolID);
    return executor.Show_Anim();
  } else {
    if (lines.empty()) {
      Log::ERROR("A scatter reveal needs a win line");
      return Complete();
    }
    const WinLineVO& line = lines.front();
    if constexpr (V == Variant::Base) Log::DEBUG("Win Symbol is: " + line.SymbolID);
    const Core::Value values = freeSpins.GameSpecificValues();
    const std::optional<int> freespins = values[kFreespins].TryInt32();
    const std::optional<int> multiplier = values[kMultiplier].TryInt32();
    // Only a missing or unreadable number stops the run; a zero is accepted.
    if (!freespins || !multiplier) {
      Log::ERROR("The spin result holds no {0} or {1} for its scatters", kFreespins, kMultiplier);
      return Complete();
    }
    objects = tiles.GetTilesForCoords(line.WinCoordinates);
    // The executor dereferences each tile, so null ones must be gone by now.
    std::erase_if(objects, [](const Core::Ref<ITileView>& tile) { return !tile; });
    for (const Core::Ref<ITileView>& tile : objects) tile->TileNode().SetActive(false);
    // Passes a copy of the list, since Complete needs its own to reactivate the tiles.
    executor.ShowScattersFromPosition(objects, *freespins, *multiplier, line.SymbolID);
  }
}

// Emptying the list makes a second call reactivate nothing. The tiles come back before the base
// class completes, so whatever follows in the sequence finds them active.
template <Variant V>
void RevealScatterSymbolsTask<V>::Complete() {
  for (const Core::Ref<ITileView>& tile : std::exchange(objects, {})) {
    if (tile) tile->TileNode().SetActive(true);
  }
  EventTask::Complete();
}

// The member templates are defined in this file alone, so other files can link only against the
// variants instantiated here; a new variant needs its own lines.
template class RevealingScatterContainerPM<Variant::Base>;
template class RevealingScatterContainerPM<Variant::HugeWin>;
template class RevealingScatterContainerPM<Variant::JackpotWin>;
template class RevealingScatterContainerView<Variant::Base>;
template class RevealingScatterContainerView<Variant::HugeWin>;
template class RevealingScatterContainerView<Variant::JackpotWin>;

namespace {

// The task's executor and the view's model must be the same object, since ScattersCompleted on one
// side raises the Completed that the other awaits. The templates are captured by value because the
// binding may run after the caller's vector is gone.
template <Variant V>
void BindVariant(Core::Container& container, const std::vector<Symbol>& templates) {
  container.BindMethod<ScatterViewFactory<V>>([templates](Core::Container& game) {
    return Core::Make<ScatterViewFactory<V>>(templates, game.Resolve<RevealingScatterVO>(), game);
  });
  container.Bind<RevealingScatterContainerPM<V>>()
      .template As<RevealingScatterExecutor<V>, RevealingScatterContainer<V>>();
}

}  // namespace

// The factory keeps a reference to the container that resolves it, so that container has to
// outlive the factory. The particle factory is bound once and shared by the variants.
void BindRevealingScatters(Core::Container& container, const std::vector<Symbol>& templates,
                           const Core::Own<Engine::Template>& particleBackground) {
  BindVariant<Variant::Base>(container, templates);
  BindVariant<Variant::HugeWin>(container, templates);
  BindVariant<Variant::JackpotWin>(container, templates);
  container.BindMethod<BackgroundParticlesView::Factory>([particleBackground](Core::Container& game) {
    return Core::Make<BackgroundParticlesView::Factory>(particleBackground, game);
  });
}

// Content and flows refer to these types by the strings, so a string must stay as it is even when
// its C++ alias is renamed.
void RegisterRevealingScatters(Core::TypeRegistry& registry) {
  registry.AddAs<Symbol>("FenwickSymbol");
  registry.Add<FenwickRevealingScatterView>();
  registry.AddAs<FenwickRevealingScatterContainerView>("FenwickRevealingScatterContainerView");
  registry.AddAs<FenwickRevealingScatterContainerViewForHugeWin>(
      "FenwickRevealingScatterContainerViewForHugeWin");
  registry.AddAs<FenwickRevealingScatterContainerViewForJackpotWin>(
      "FenwickRevealingScatterContainerViewForJackpotWin");
  RFKTask<FenwickRevealScatterSymbolsTask>(registry, "Fenwick-RevealScatterSymbols");
  RFKTask<FenwickRevealScatterSymbolsForHugeWinTask>(registry, "Fenwick-RevealScatterSymbolsForHugeWin");
  RFKTask<FenwickRevealScatterSymbolsForJackpotWinTask>(registry,
                                                        "Fenwick-RevealScatterSymbolsForJackpotWin");
}

}  // namespace Qor::Slots::Fenwick
