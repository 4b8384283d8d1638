/*
 * Runs three pieces of Zel 3D's presentation: coin particles beside winning lines, the pick that
 * reveals the free plays awarded, and tokens flying from the win box to the balance. Sequence
 * tasks at the end of the code start them, working through executor interfaces for the particles
 * and the pick. Views hand themselves to their presenters in Init, so a request made earlier finds
 * no view. The tasks differ in when they complete: the particle task does so at once and goes on
 * listening, while the pick and the token flight hold the sequence until a tap, a landing or a
 * skip.
 */
#include "games/zel_3d/presentation.h"

#include <algorithm>

#include "core/type_registry.h"
#include "engine/scene/scene.h"
#include "games/zel_3d/win_lines.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/flying_tokens/flying_tokens.h"
#include "slots/keypad/modes.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Zel3d {

void MoneyParticlesSpawnerView::Describe(Core::TypeTable<MoneyParticlesSpawnerView>& type) {
  type.Base<Engine::Component>().Field("_animator", &MoneyParticlesSpawnerView::_animator);
}

// The count is applied only as the spawner comes on.
void MoneyParticlesSpawnerView::OnEnable() {
  // Without a pending request the animator is left untouched, so a node switched on for some other
  // reason does not start a spawn.
  if (!_spawnOnEnable) return;
  if (_animator) _animator->SetFloat(_parameter, _numberOfCoins);
  _spawnOnEnable = false;
}

void MoneyParticlesSpawnerView::EnableSpawner(const std::string& parameter, float numberOfCoins) {
  _parameter = parameter;
  _numberOfCoins = numberOfCoins;
  // The parameter, the count and the flag are stored before the node is switched on, because
  // OnEnable reads them as it comes on. In the reverse order it would find no request.
  _spawnOnEnable = true;
  if (_animator) _animator->GetNode().SetActive(true);
}

void MoneyParticlesSpawnerView::DisableSpawner() {
  // Withdraws a request that was not yet applied, so that a later activation does not spawn coins
  // for an old win.
  _spawnOnEnable = false;
  if (_animator) _animator->GetNode().SetActive(false);
}

void MoneyParticlesView::Describe(Core::TypeTable<MoneyParticlesView>& type) {
  type.Base<Engine::Component>()
      .Inject(&MoneyParticlesView::Init)
      .Field("_configuration", &MoneyParticlesView::_configuration);
}

void MoneyParticlesView::Init(IMoneyParticlesPresenter& presenter,
                              Audio::IAnimationDrivenAudioPlayerController& player) {
  audio = player;
  presenter.SetView(*this);
}

// The first entry with the id decides. If that entry has no spawner the result is null, even when
// a later duplicate has one. The pointer leads into the configuration's own list and holds only as
// long as that list is not changed.
MoneyParticlesSpawnerConfiguration* MoneyParticlesView::Find(const std::string& spawnerId) {
  const auto found = std::ranges::find(_configuration._spawnerConfigs, spawnerId,
                                       &MoneyParticlesSpawnerConfiguration::_spawnerId);
  return found == _configuration._spawnerConfigs.end() || !found->_spawner ? nullptr : &*found;
}

void MoneyParticlesView::ShowMoneyParticlesSpawner(const std::string& spawnerId, int numberOfCoins,
                                                   const std::string& audioId) {
  MoneyParticlesSpawnerConfiguration* config = Find(spawnerId);
  // An unknown spawner skips the sound as well, so coins are never heard for a line that shows
  // none.
  if (config == nullptr) return;
  config->_spawner->EnableSpawner(_configuration._animationParameter, static_cast<float>(numberOfCoins));
  if (!audioId.empty() && audio) audio->PlayOneShotClip(audioId);
}

void MoneyParticlesView::HideMoneyParticlesSpawner(const std::string& spawnerId) {
  if (MoneyParticlesSpawnerConfiguration* config = Find(spawnerId)) config->_spawner->DisableSpawner();
}

void MoneyParticlesView::HideAllMoneyParticlesSpawners() {
  for (MoneyParticlesSpawnerConfiguration& config : _configuration._spawnerConfigs) {
    if (config._spawner) config._spawner->DisableSpawner();
  }
}

void FreePlaySelectionView::Describe(Core::TypeTable<FreePlaySelectionView>& type) {
  type.Base<Engine::Component>()
      .Field("_animator", &FreePlaySelectionView::_animator)
      .Field("_label", &FreePlaySelectionView::_label);
}

void FreePlaySelectionView::Reveal(std::int32_t freePlays) {
  // The number is written before the trigger, so the reveal does not start with an old text.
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
  // Setup may run once per award. Dropping the former subscriptions first keeps one tap from being
  // handled twice.
  clicks.Clear();
  for (const Core::Ref<FreePlaySelectionView>& selection : _freePlaySelections) {
    if (selection)
      selection->Click.Add(&clicks, [this](FreePlaySelectionView& tapped) { OnClickSelection(tapped); });
  }
}

// Resets the animations only. Click subscriptions and the number awarded stay as they are.
void FreePlaySelectorView::Reset() {
  for (const Core::Ref<FreePlaySelectionView>& selection : _freePlaySelections) {
    if (selection) selection->Reset();
  }
}

// Only the first tap counts.
void FreePlaySelectorView::OnClickSelection(FreePlaySelectionView& selection) {
  // One scope holds the subscriptions to the whole row, so clearing it silences the other
  // selections too. The presenter is told last, when the reveal has already been triggered.
  clicks.Clear();
  selection.Reveal(_freePlaysAwarded);
  if (presenter) presenter->NotifySelection();
}

void FreePlaySelectorPresenter::Start(Core::Action<> onSelected) {
  // Without a view nobody could tap, so the callback runs at once and the waiting sequence moves
  // on.
  if (!view) return onSelected();
  // Stored before the view accepts taps, so that there is a callback to run when the first one
  // arrives.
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

// Follows the next run of line wins with the coin spawners of the lines' paylines.
class Zel3dShowMoneyParticlesTask final : public Sequences::AbstractTask {
 public:
  Zel3dShowMoneyParticlesTask(int numberOfCoins, std::string audioId, IMoneyParticlesExecutor& particles,
                              IZel3dWinLinesAnimationLooper& looper)
      : numberOfCoins(numberOfCoins), audioId(std::move(audioId)), particles(particles), looper(looper) {}

  // An earlier execution's subscriptions go, or each line would sound once for each of them.
  void Execute() override {
    following.Clear();
    looper.OnWinLineCalled.Add(&following, [this](const WinLineVO& line) {
      // The line's PaylineID doubles as the spawner's id, so the configuration needs an entry
      // named after a payline for its coins to show. The coin count is the task's parameter and
      // does not depend on what the line pays.
      particles.ShowMoneyParticlesSpawner(line.PaylineID, numberOfCoins, audioId);
    });
    looper.OnWinLineCompleted.Add(
        &following, [this](const WinLineVO& line) { particles.HideMoneyParticlesSpawner(line.PaylineID); });
    // The end of the run hides the spawners that are still on and then unsubscribes, so later runs
    // stay without coins until the task is executed again.
    looper.OnWinLinesCompleted.Add(&following, [this] {
      particles.HideAllMoneyParticlesSpawners();
      following.Clear();
    });
    // Completes while the subscriptions live on in this object, letting the sequence proceed to
    // the win lines that the task follows.
    Complete();
  }

 private:
  int numberOfCoins;
  std::string audioId;
  IMoneyParticlesExecutor& particles;
  IZel3dWinLinesAnimationLooper& looper;
  Core::Scope following{this};
};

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

  // Passes its own Complete as the callback, so the task ends with the presenter's report of a
  // tap, or immediately when there is no view.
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
    // Subscribed before the tokens are spawned, so a skip during the flight ends the wait early.
    sequence.SkipEvent.Add(&skip, [this](WinSequence::Skip::SkipWinSequenceBehaviour) { OnComplete(); });
    const auto* keypad = Engine::Scene::Current().Find<Keypad::GlobalKeypadView>();
    const Keypad::BaseKeypadElement* winBox =
        keypad != nullptr ? keypad->GetElement(Keypad::KeypadElementID::WIN_BOX) : nullptr;
    // Without a keypad or a win box there is no starting point: the task completes with no tokens
    // and no sounds.
    if (winBox == nullptr) return OnComplete();
    // Set before spawning, because SafeComplete completes the task only while this is true.
    running = true;
    tokens.SpawnTokensFrom({Engine::Vec2(winBox->GetNode().Position())}, duration,
                           static_cast<int>(numberOfCoins), Destination::BalanceBox,
                           {this, &Zel3dSpawnTockensWinBoxToBalanceTask::SafeComplete});
    if (!coinAudioId.empty()) audio.PlayOneShotClip(coinAudioId);
    // Catches a skip that was already under way when the task began and whose event came before
    // the subscription.
    if (sequence.IsSkipingNow()) OnComplete();
  }

 private:
  // Called by the token controller at the end of the flight. After a skip the tokens still land
  // and the rollup sound still plays, but running is false by then, so the task is not completed
  // again.
  void SafeComplete() {
    audio.PlayOneShotClip(rollupAudioId);
    if (running) OnComplete();
  }

  // Unsubscribes and lowers the flag before Complete, so neither a further skip nor the landing
  // can complete the same run twice.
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

// Registers tasks only, not the view components. The parameters follow the order of the
// constructors' leading arguments, and the spelling "Tockens" is part of the registered name, so
// correcting it would break sequences that use it.
void RegisterPresentationTasks(Core::TypeRegistry& registry) {
  RFKTask<Zel3dShowMoneyParticlesTask>(
      registry, "Zel3dShowMoneyParticles",
      {RFKParameter<int>("Number of coins"), RFKParameter<std::string>("Audio ID")});
  RFKTask<ResetFreePlaySelectorTask>(registry, "ResetFreePlaySelector");
  RFKTask<WaitForFreePlaySelectionTask>(registry, "WaitForFreePlaySelection");
  RFKTask<Zel3dSpawnTockensWinBoxToBalanceTask>(
      registry, "Zel3dSpawnTockensWinBoxToBalance",
      {RFKParameter<float>("Duration"), RFKParameter<int>("Number of coins"),
       RFKParameter<std::string>("Coin audio ID"), RFKParameter<std::string>("Rollup audio ID")});
}

}  // namespace Qor::Slots::Zel3d
