#include "games/zel_3d/presentation.h"

#include "core/type_registry.h"
#include "engine/scene/scene.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/flying_tokens/flying_tokens.h"
#include "slots/keypad/modes.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Zel3d {

void FreePlaySelectionView::Describe(Core::TypeTable<FreePlaySelectionView>& type) {
  type.Base<Engine::Component>()
      .Field("_animator", &FreePlaySelectionView::_animator)
      .Field("_label", &FreePlaySelectionView::_label);
}

void FreePlaySelectionView::Reveal(std::int32_t freePlays) {
  if (_label) _label->text = std::to_string(freePlays);
  if (_animator) _animator->SetTrigger(TRIGGER_REVEAL);
}

void FreePlaySelectionView::Reset() {
  if (_animator) _animator->SetTrigger(TRIGGER_RESET);
}

void FreePlaySelectorView::Describe(Core::TypeTable<FreePlaySelectorView>& type) {
  type.Base<Engine::Component>()
      .Inject(&FreePlaySelectorView::Init)
      .Field("_freePlaySelections", &FreePlaySelectorView::_freePlaySelections);
}

void FreePlaySelectorView::Init(IFreePlaySelectorPresenter& selectorPresenter) {
  presenter = selectorPresenter;
  selectorPresenter.Init(*this);
}

void FreePlaySelectorView::Setup(std::int32_t freePlaysAwarded) {
  _freePlaysAwarded = freePlaysAwarded;
  clicks.Clear();
  for (const Core::Ref<FreePlaySelectionView>& selection : _freePlaySelections) {
    if (selection)
      selection->Click.Add(&clicks, [this](FreePlaySelectionView& tapped) { OnClickSelection(tapped); });
  }
}

void FreePlaySelectorView::Reset() {
  for (const Core::Ref<FreePlaySelectionView>& selection : _freePlaySelections) {
    if (selection) selection->Reset();
  }
}

// Only the first tap counts.
void FreePlaySelectorView::OnClickSelection(FreePlaySelectionView& selection) {
  clicks.Clear();
  selection.Reveal(_freePlaysAwarded);
  if (presenter) presenter->NotifySelection();
}

void FreePlaySelectorPresenter::Start(Core::Action<> onSelected) {
  if (!view) return onSelected();
  callback = std::move(onSelected);
  view->Setup(freeSpins.FreeSpinsAwarded());
}

void FreePlaySelectorPresenter::Reset() {
  if (view) view->Reset();
}

namespace {

using AudioPlayer = Audio::IAnimationDrivenAudioPlayerController;
using GameFeatures::FlyingTokens::Destination;
using GameFeatures::FlyingTokens::FlyingTokenController;

class ResetFreePlaySelectorTask final : public Sequences::AbstractTask {
 public:
  explicit ResetFreePlaySelectorTask(IFreePlaySelectorExecutor& selector) : selector(selector) {}

  void Execute() override {
    selector.Reset();
    Complete();
  }

 private:
  IFreePlaySelectorExecutor& selector;
};

class WaitForFreePlaySelectionTask final : public Sequences::AbstractTask {
 public:
  explicit WaitForFreePlaySelectionTask(IFreePlaySelectorExecutor& selector) : selector(selector) {}

  void Execute() override { selector.Start({this, &WaitForFreePlaySelectionTask::Complete}); }

 private:
  IFreePlaySelectorExecutor& selector;
};

// Tokens fly from the keypad's win box to the balance; a skip ends the wait, not the flight.
class Zel3dSpawnTockensWinBoxToBalanceTask final : public Sequences::AbstractTask {
 public:
  Zel3dSpawnTockensWinBoxToBalanceTask(float duration, int numberOfCoins, std::string coinAudioId,
                                       std::string rollupAudioId, FlyingTokenController& tokens,
                                       AudioPlayer& audio, WinSequence::IWinSequenceModel& sequence)
      : duration(duration),
        numberOfCoins(static_cast<unsigned>(numberOfCoins)),
        coinAudioId(std::move(coinAudioId)),
        rollupAudioId(std::move(rollupAudioId)),
        tokens(tokens),
        audio(audio),
        sequence(sequence) {}

  void Execute() override {
    skip.Clear();
    sequence.SkipEvent.Add(&skip, [this](WinSequence::Skip::SkipWinSequenceBehaviour) { OnComplete(); });
    const auto* keypad = Engine::Scene::Current().Find<Keypad::GlobalKeypadView>();
    const Keypad::BaseKeypadElement* winBox =
        keypad != nullptr ? keypad->GetElement(Keypad::KeypadElementID::WIN_BOX) : nullptr;
    if (winBox == nullptr) return OnComplete();
    running = true;
    tokens.SpawnTokensFrom({Engine::Vec2(winBox->GetNode().Position())}, duration,
                           static_cast<int>(numberOfCoins), Destination::BalanceBox,
                           {this, &Zel3dSpawnTockensWinBoxToBalanceTask::SafeComplete});
    if (!coinAudioId.empty()) audio.PlayOneShotClip(coinAudioId);
    if (sequence.IsSkipingNow()) OnComplete();
  }

 private:
  void SafeComplete() {
    audio.PlayOneShotClip(rollupAudioId);
    if (running) OnComplete();
  }

  void OnComplete() {
    skip.Clear();
    running = false;
    Complete();
  }

  float duration;
  unsigned numberOfCoins;
  std::string coinAudioId;
  std::string rollupAudioId;
  FlyingTokenController& tokens;
  AudioPlayer& audio;
  WinSequence::IWinSequenceModel& sequence;
  bool running = false;
  Core::Scope skip{this};
};

}  // namespace

void RegisterPresentationTasks(Core::TypeRegistry& registry) {
  RFKTask<ResetFreePlaySelectorTask>(registry, "ResetFreePlaySelector");
  RFKTask<WaitForFreePlaySelectionTask>(registry, "WaitForFreePlaySelection");
  RFKTask<Zel3dSpawnTockensWinBoxToBalanceTask>(
      registry, "Zel3dSpawnTockensWinBoxToBalance",
      {RFKParameter<float>("Duration"), RFKParameter<int>("Number of coins"),
       RFKParameter<std::string>("Coin audio ID"), RFKParameter<std::string>("Rollup audio ID")});
}

}  // namespace Qor::Slots::Zel3d
