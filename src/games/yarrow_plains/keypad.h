#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "slots/animation/executors.h"
#include "slots/keypad/free_spins_counter.h"
#include "slots/keypad/play_speed.h"
#include "slots/keypad/win_box.h"
#include "slots/message_display/message_display.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/text_field_wrapper.h"

// The keypad's pieces of the title: the bet buttons' listener, the win box's labels, the free-spins win box
// that counts up, and the coins fountain.
namespace Qor::Slots::YarrowPlains {

struct SetWinBoxLabelSignal {
  std::string labelText;
};

struct CoinsAnimationSignal {
  bool CoinsAnimationEnabled = false;
};

// A bet change ends what the last win still shows.
class BetButtonsListener final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BetButtonsListener>& type);
  void Init(MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& mainAnimator,
            MessageDisplay::IMessageDisplayExecutor& messages, IVisibleStoppedTilesModel& tiles,
            Core::SignalBus& bus);
  void Stop();

 private:
  Core::Ref<Engine::Button> decreaseBetButton;
  Core::Ref<Engine::Button> increaseBetButton;
  Core::Ref<MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor> animator;
  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messageDisplay;
  Core::Ref<IVisibleStoppedTilesModel> stoppedTiles;
  Core::Ref<Core::SignalBus> signals;
};

class WinBoxController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinBoxController>& type);
  void Init(Core::SignalBus& bus);

 private:
  void SetLabel(const SetWinBoxLabelSignal& signal);

  Core::Ref<Engine::Label> winBoxLabel;
  Core::Ref<Engine::Label> freespinsWinBoxLabel;
};

// Counts each win up from the last one over `winAmountProgressTime`, one after the other.
class YarrowPlainsFreeSpinsWinBox final : public Keypad::BaseKeypadElement {
 public:
  static void Describe(Core::TypeTable<YarrowPlainsFreeSpinsWinBox>& type);
  void Init(Keypad::IWinBoxPM& pm);

  Keypad::KeypadElementID ID() const override { return Keypad::KeypadElementID::FREESPINS_WIN_BOX; }

 private:
  void OnShowWinAmount(std::int64_t amount);
  void OnClearWinAmount();
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void Display(std::int64_t amount);

  Core::Ref<Keypad::IWinBoxPM> winBoxPM;
  Utils::CoinFormat coinFormat{};
  TextFieldWrapper textComponent;
  float winAmountProgressTime = 1;
  std::deque<std::int64_t> winList;
  std::int64_t currentWinAmount = 0;
  bool updatingWinAmount = false;
  // The step under way.
  std::int64_t target = 0;
  float elapsed = 0;
  int frameCounter = 0;
  bool stepping = false;
};

// The spins left on the spin key while autoplay runs, in place of the key's own text.
class AutoSpinCounter final : public Keypad::BaseKeypadElement {
 public:
  static void Describe(Core::TypeTable<AutoSpinCounter>& type);
  void Init(Keypad::IAutospinPresenter& autoSpins);
  Keypad::KeypadElementID ID() const override {
    return Keypad::KeypadElementID::REMAINING_FREESPINS_BOX_SKIP;
  }

  Core::Ref<Engine::Node> spinCounter;
  Core::Ref<Engine::Node> spinButtonText;

 private:
  void OnAutoplayStateUpdated(bool on);
};

// The free spins left, or those played, in one number; a tap stops the reels.
class YarrowPlainsRemainingFreeSpins final : public Keypad::BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<YarrowPlainsRemainingFreeSpins>& type);
  void Init(Keypad::IRemainingFreeSpinsPM& remaining, Keypad::IStopSpinButtonPM& stopButton);
  Keypad::KeypadElementID ID() const override { return Keypad::KeypadElementID::REMAINING_FREESPINS_BOX; }
  void Stop() { stopSpin->RequestStopSpin(); }

  TextFieldWrapper totalText;
  bool reverseOrder = true;
  std::string countupAudioId;

 private:
  void PlayAudio(bool play);

  Core::Ref<Keypad::IStopSpinButtonPM> stopSpin;
};

class CoinsAnimationSignalHandler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CoinsAnimationSignalHandler>& type);
  void Init(Core::SignalBus& bus);

 private:
  std::string hasCoinsParam = "HasCoins";
  Core::Ref<Engine::Animator> animator;
};

// Sets one of its animator's bools when its state is entered.
class BoolSetter final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<BoolSetter>& type) {
    type.Base<StateBehaviour>().Field("Name", &BoolSetter::Name).Field("Value", &BoolSetter::Value);
  }
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    animator.SetBool(Name, Value);
  }

  std::string Name;
  bool Value = false;
};

}  // namespace Qor::Slots::YarrowPlains
