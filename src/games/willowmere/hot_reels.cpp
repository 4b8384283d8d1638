/*
 * Turns the digits in a spin's grid id into a staggered show of burning reels, and undoes it
 * afterwards. HotReelsTask fills the shared HotReelConfig and ShowHotReelTask hands its reels to
 * the view through the presenter, so the first has to run before the second. After a delay of its
 * own, each reveal plays sounds, triggers the fire and swaps the wilds. A reel's stop puts out its
 * fire, while the symbols are put back by CleanUp on the clear event. Grid digits and
 * hotReelIndexIds count reels from 1; the presenter, the view and the reels model count from 0.
 */
#include "games/willowmere/hot_reels.h"

#include <algorithm>
#include <cctype>

#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "slots/reels/reel_config.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Willowmere {

namespace {

constexpr float kRevealStep = 1.2f;
constexpr char kBaseGame[] = "BASEGAME";
constexpr char kFireSound[] = "SFX_Fire";

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for a negative char value. Upper
  // does the same.
  for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return text;
}
std::string Upper(std::string text) {
  for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return text;
}

}  // namespace

std::string HotReelConfig::HotReelPart(const std::string& gridId) {
  if (gridId == kBaseGame) return {};
  const std::size_t underscore = gridId.find('_');
  if (underscore == std::string::npos) return {};
  const std::size_t end = gridId.find('_', underscore + 1);
  // "HOTREELS_25_X" has underscores at 8 and 11, so this takes 11 - 8 - 1 = 2 characters from
  // position 9: "25". Without a second underscore the rest of the id is taken.
  return gridId.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

// Rebuilds all three lists from scratch. For "HOTREELS_25" the values are {2, 5}; if the order
// "BA" is drawn, B picks values[1] and A picks values[0], which leaves hotReelIndexIds as {5, 2}.
// An id without a hot part leaves every list empty.
void HotReelConfig::ReadHotReels(const std::string& gridId) {
  const std::string part = HotReelPart(gridId);
  hotReelDigits.assign(part.begin(), part.end());
  values.clear();
  for (const char digit : hotReelDigits) values.push_back(digit - '0');
  hotReelIndexIds.clear();
  // One hot reel needs no authored order.
  if (values.size() == 1) {
    hotReelIndexIds = values;
  } else if (values.size() >= 2) {
    const std::size_t entry = values.size() - 2;
    // With no authored order the ids stay empty, so ShowHotReelTask starts no reel for this grid.
    if (!Core::HasIndex(HotWildReelReveal, entry) || HotWildReelReveal[entry].HotReelConfigList.empty()) {
      Core::LogError(Core::Format("No order is authored for revealing {0} hot reels", values.size()));
      return;
    }
    const std::vector<std::string>& orders = HotWildReelReveal[entry].HotReelConfigList;
    for (const char letter : orders[Core::SharedRandom().Index(orders.size())]) {
      const int position = letter - 'A';
      // A letter beyond the hot reels of this grid is skipped: with two of them, "C" is position 2
      // and adds nothing.
      if (position >= 0 && position < std::ssize(values)) hotReelIndexIds.push_back(values[position]);
    }
  }
}

// The view sets itself on the presenter in its Init, which has to come before the first Start or
// Stop.
void HotReelAnimatorPresenter::Start(int hotReelIndex) {
  view->Start(hotReelIndex);
}
void HotReelAnimatorPresenter::Stop(int hotReelIndex) {
  view->Stop(hotReelIndex);
}

void HotReelAnimatorView::Describe(Core::TypeTable<HotReelAnimatorView>& type) {
  using Self = HotReelAnimatorView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("AnimatorList", &Self::AnimatorList)
      .Field("spriteRenderersList", &Self::spriteRenderersList)
      .Field("colorsList", &Self::colorsList)
      .Field("startAnimation", &Self::startAnimation)
      .Field("endAnimation", &Self::endAnimation)
      .Field("hotReelFireAnim", &Self::hotReelFireAnim)
      .Field("hotReelBlazeAnim", &Self::hotReelBlazeAnim)
      .Field("hotReelIdleAnim", &Self::hotReelIdleAnim)
      .Method("AnimateReel", &Self::AnimateReel)
      .Method("ReplaceWildSymbol", &Self::ReplaceWildSymbol);
}

void HotReelAnimatorView::Init(Audio::IAudioSources& audioSources, IHotReelAnimatorPresenter& presenter,
                               Audio::IAudioClipModel& clipModel, Reels::Models::IReelsModel& reelsModel,
                               Audio::AnimationDrivenAudioConfiguration& audioConfiguration,
                               Reels::ISpinScheduler& spinScheduler, HotReelConfig& hotReels,
                               ISpinDataProvider& spinDataProvider) {
  sources = audioSources;
  clips = clipModel;
  reels = reelsModel;
  audio = audioConfiguration;
  scheduler = spinScheduler;
  config = hotReels;
  spinData = spinDataProvider;
  presenter.SetView(*this);
  loop = &audioSources.GetIndependentAudioSource();
  // The loop belongs to the whole spin and not to one reel, so it ends when the scheduler
  // completes and not in Stop.
  spinScheduler.Completed.Add(this, [this] {
    if (loop->IsPlaying()) loop->Stop();
  });
}

// Null for a reel outside the list as well as for an empty entry, so callers need only one check.
Engine::Animator* HotReelAnimatorView::AnimatorOf(int reel) const {
  if (!Core::HasIndex(AnimatorList, reel)) return nullptr;
  return AnimatorList[reel] ? AnimatorList[reel].Get() : nullptr;
}

// ShowHotReelTask starts all its reels in one go, so the waits must add up: three reels wait 1.2,
// 2.4 and 3.6 seconds from the same moment. Stop sets the sum back to zero for the next spin.
// Cancelling first keeps a reel from having two reveals pending.
void HotReelAnimatorView::Start(int reel) {
  runningDelay += kRevealStep;
  reveals[reel].Cancel();
  reveals[reel] = StartRoutine(Reveal(reel, runningDelay));
}

Core::Routine HotReelAnimatorView::Reveal(int reel, float delay) {
  co_await Core::Seconds(delay);
  // The spin may have ended during the wait; a reel at rest must not catch fire.
  if (!scheduler->IsSpinning()) co_return;
  hotReelsList.push_back(reel);
  // GameState is separate from the grid id, which is not "BASEGAME" when reels are hot. The first
  // reveal to get here starts the loop, and later ones find it playing.
  if (spinData->CurrentSpinResult()->GameState == kBaseGame && !loop->IsPlaying()) {
    const auto hot = static_cast<int>(config->hotReelIndexIds.size());
    // The loop is chosen by how many reels the grid made hot, not by how many burn so far: three
    // hot reels give index 2, HotReel3. The ids may already have been cleared, and then no loop
    // starts.
    if (hot >= 1 && hot <= 5) loop->PlayLoop(clips->GetAudioClip(static_cast<HotReelAudio>(hot - 1)));
  }
  for (const Audio::AnimationDrivenAudioVO& sound : audio->audios) {
    if (sound.Id == kFireSound && sound.AudioClip)
      sources->SoundEffects().PlayOneShot(sound.AudioClip, sound.Volume);
  }
  Engine::Animator* animator = AnimatorOf(reel);
  // A reel that is not idle gets no second trigger, and neither the tint nor the wilds are
  // touched.
  if (animator == nullptr || !animator->CurrentState().IsName(hotReelIdleAnim)) co_return;
  animator->SetTrigger(startAnimation);
  // The tint follows the number of reels revealed so far, and the earlier ones are repainted too:
  // at the second reveal both reels take colorsList[1]. This reel was added above, so count is at
  // least 1 and count - 1 cannot wrap.
  const auto count = static_cast<std::size_t>(hotReelsList.size());
  if (Core::HasIndex(colorsList, count - 1)) {
    for (const int hotReel : hotReelsList) {
      if (Core::HasIndex(spriteRenderersList, hotReel) && spriteRenderersList[hotReel])
        spriteRenderersList[hotReel]->color = colorsList[count - 1];
    }
  }
  MakeWildsHot(reel);
}

void HotReelAnimatorView::Stop(int reel) {
  if (Engine::Animator* animator = AnimatorOf(reel)) {
    const Engine::StateInfo state = animator->CurrentState();
    // Only a burning reel is told to end; one whose reveal is still to come is handled by the
    // cancel below.
    if (state.IsName(hotReelFireAnim) || state.IsName(hotReelBlazeAnim)) animator->SetTrigger(endAnimation);
  }
  std::erase(hotReelsList, reel);
  runningDelay = 0;
  reveals[reel].Cancel();
}

void HotReelAnimatorView::ReplaceWildSymbol(int reel) {
  if (AnimatorOf(reel) != nullptr) MakeWildsHot(reel);
}

// Only the symbol's id is lowered, so HotWildSymbolId has to be lower case to match. With "wild"
// configured, "WILD" becomes "wild"; one that is hot already is replaced by itself, so repeated
// calls do no harm.
void HotReelAnimatorView::MakeWildsHot(int reel) {
  const std::string& hotWild = config->HotWildSymbolId;
  if (reel < 0 || reel >= reels->GetNumberOfReels()) return;
  for (int index = 0; index < reels->GetNumberOfSymbolsOnReel(reel); ++index) {
    if (Lower(reels->GetSymbolOnReel(reel, index)) == hotWild)
      reels->ReplaceSymbolInReel(reel, index, hotWild);
  }
}

// The reverse of MakeWildsHot by case alone: every symbol on every reel is put back in upper case,
// "wild" as "WILD". This relies on the ordinary symbol ids being upper case throughout.
void HotReelAnimatorView::ClearHotWilds() {
  for (int reel = 0; reel < reels->GetNumberOfReels(); ++reel) {
    for (int index = 0; index < reels->GetNumberOfSymbolsOnReel(reel); ++index)
      reels->ReplaceSymbolInReel(reel, index, Upper(reels->GetSymbolOnReel(reel, index)));
  }
}

// A slam makes every hot reel's wilds hot at once.
void HotReelAnimatorView::OnUpdate() {
  // The scheduler is unset until Init has run. The check for empty ids limits the work to one
  // frame per quick stop, as the ids are cleared below.
  if (!scheduler || !scheduler->IsQuickStopRequested() || config->hotReelIndexIds.empty()) return;
  for (const std::int32_t hotReel : config->hotReelIndexIds) MakeWildsHot(hotReel - 1);
  // ShowHotReelTask keeps its own list of reels to stop, so their fires still go out after this.
  config->hotReelIndexIds.clear();
}

namespace {

class HasAnyHotReelsCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasAnyHotReelsCondition(ISpinDataProvider& spinData) : spinData(spinData) {}

  // Reads the grid id directly, so the answer does not depend on HotReelsTask having run.
  bool isMet() override { return !HotReelConfig::HotReelPart(spinData.CurrentReelGridId()).empty(); }

 private:
  ISpinDataProvider& spinData;
};

class HotReelsTask final : public Sequences::AbstractTask {
 public:
  HotReelsTask(HotReelConfig& config, ISpinDataProvider& spinData, Reels::IReelsAnimationChanger& animations)
      : config(config), spinData(spinData), animations(animations) {}

  void Execute() override {
    // On the base grid the config is left as it is; the animation config is changed either way.
    if (spinData.CurrentReelGridId() != kBaseGame) config.ReadHotReels(spinData.CurrentReelGridId());
    animations.ChangeAnimationConfig("HotReels");
    Complete();
  }

 private:
  HotReelConfig& config;
  ISpinDataProvider& spinData;
  Reels::IReelsAnimationChanger& animations;
};

class ShowHotReelTask final : public Sequences::AbstractTask {
 public:
  ShowHotReelTask(AnimationReelTriggerMode trigger, HotReelConfig& config, ISpinDataProvider& spinData,
                  HotReelAnimatorPresenter& presenter, IClearWildSymbols& clearWilds,
                  IReelSpinEventDispatcher& reelEvents)
      : trigger(trigger),
        config(config),
        spinData(spinData),
        presenter(presenter),
        clearWilds(clearWilds),
        reelEvents(reelEvents) {}

  void Execute() override {
    if (spinData.CurrentReelGridId() != kBaseGame && trigger == AnimationReelTriggerMode::REEL_START) {
      // Drops the handlers of an earlier spin, which would otherwise react alongside the new ones.
      armed.Clear();
      std::vector<int> stopping;
      for (const std::int32_t hotReel : config.hotReelIndexIds) {
        const int reel = hotReel - 1;
        presenter.Start(reel);
        stopping.push_back(reel);
      }
      clearWilds.OnClearWild.Add(&armed, [this] { CleanUp(); });
      // The handler owns its list and strikes off each reel as it stops, hence mutable. Reels that
      // are not hot, or have stopped already, are ignored.
      reelEvents.SpinCompleted.Add(&armed, [this, stopping = std::move(stopping)](int reel) mutable {
        if (std::erase(stopping, reel) == 0) return;
        presenter.Stop(reel);
      });
    }
    // Completes at once; the reveals and the handlers live on while the sequence continues.
    Complete();
  }

 private:
  // Symbols are restored before the ids go, and disarming makes a further clear event do nothing
  // until the next Execute arms it again.
  void CleanUp() {
    if (presenter.view) presenter.view->ClearHotWilds();
    armed.Clear();
    config.hotReelIndexIds.clear();
  }

  AnimationReelTriggerMode trigger;
  HotReelConfig& config;
  ISpinDataProvider& spinData;
  HotReelAnimatorPresenter& presenter;
  IClearWildSymbols& clearWilds;
  IReelSpinEventDispatcher& reelEvents;
  Core::Scope armed{this};
};

class ClearWildSymbolsTask final : public Sequences::AbstractTask {
 public:
  explicit ClearWildSymbolsTask(IClearWildSymbols& clearWilds) : clearWilds(clearWilds) {}

  void Execute() override {
    // Raises OnClearWild, which runs CleanUp if ShowHotReelTask has armed it.
    clearWilds.ClearWildSigns();
    Complete();
  }

 private:
  IClearWildSymbols& clearWilds;
};

class StopHotReelTask final : public Sequences::AbstractTask {
 public:
  explicit StopHotReelTask(IHotReelAnimatorPresenter& presenter) : presenter(presenter) {}

  void Execute() override {
    presenter.StopAll();
    Complete();
  }

 private:
  IHotReelAnimatorPresenter& presenter;
};

}  // namespace

// The quoted names are the keys of the condition and the tasks. "Trigger" supplies the first
// constructor argument of ShowHotReelTask.
void RegisterHotReels(Core::TypeRegistry& registry) {
  registry.Add<HotReelAnimatorView>();
  RFKCondition<HasAnyHotReelsCondition>(registry, "HasHotReels");
  RFKTask<HotReelsTask>(registry, "VQHotReelsTask");
  RFKTask<ShowHotReelTask>(registry, "VQShowHotReel", {RFKParameter<AnimationReelTriggerMode>("Trigger")});
  RFKTask<ClearWildSymbolsTask>(registry, "VQClearWildSymbols");
  RFKTask<StopHotReelTask>(registry, "VQStopHotReelTask");
}

}  // namespace Qor::Slots::GameFeatures::Willowmere
