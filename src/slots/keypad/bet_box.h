// The total bet with its plus and minus buttons.
#pragma once

#include <cstdint>

#include "engine/render/image.h"
#include "slots/bets/bet_model.h"
#include "slots/keypad/modes.h"
#include "slots/utils/formatting_tools.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::Keypad {

class IBetSizePerLinePM {
 public:
  virtual ~IBetSizePerLinePM() = default;
  virtual bool CanIncrease() const = 0;
  virtual bool CanDecrease() const = 0;
  // These do nothing at a bound.
  virtual void IncreaseBetSize() = 0;
  virtual void DecreaseBetSize() = 0;

  // Carries the total bet.
  Core::Event<std::int64_t> ShowBetSizeRequested;
  Core::Event<> DisableRequested;
};

class IBetPerLineExecutor : public IEnableExecutor {};

// Steps the bet through the coin values, up to the maximum bet.
class BetSizePerLinePM final : public Core::Object, public IBetSizePerLinePM, public IBetPerLineExecutor {
 public:
  explicit BetSizePerLinePM(IBetModel& betModel);

  bool CanIncrease() const override;
  bool CanDecrease() const override { return betModel.NextDecreaseBetValue() != betModel.CurrentTotalBet(); }
  void IncreaseBetSize() override;
  void DecreaseBetSize() override;
  void Enable() override { ShowBetSize(); }
  void Disable() override { DisableRequested.Raise(); }

 private:
  void ShowBetSize();

  IBetModel& betModel;
};

// While it is disabled, a change of the bet updates the text and leaves the buttons off.
class BetBox : public BaseKeypadElement {
 public:
  static void Describe(Core::TypeTable<BetBox>& type);
  void Init(IBetSizePerLinePM& betSizePM, Audio::IAudioSources& sources, Audio::IAudioClipModel& clips);

  KeypadElementID ID() const override { return KeypadElementID::BET_BOX; }
  void Enable() override;
  void Disable() override;
  void IncreaseBet();
  void DecreaseBet();

  TextFieldWrapper totalBetSize;
  Utils::CoinFormat coinFormat{};
  Core::Ref<Engine::Button> DecreaseBetButton;
  Core::Ref<Engine::Button> IncreaseBetButton;
  // Optional; each takes hits only while its button is on.
  Core::Ref<Engine::Image> decreaseBetButtonImage;
  Core::Ref<Engine::Image> increaseBetButtonImage;
  // Optional; each is shown while its button is off.
  Core::Ref<Engine::Node> DecreaseBetButtonDisabled;
  Core::Ref<Engine::Node> IncreaseBetButtonDisabled;

 private:
  void OnShowBetSize(std::int64_t totalBet);
  void UpdateButtons();

  Core::Ref<IBetSizePerLinePM> pm;
  KeypadSounds sounds;
  bool disabled = false;
};

// The same control for a keypad without a mode table.
class BetPerLineView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BetPerLineView>& type);
  void Init(IBetSizePerLinePM& betSizePM, Audio::IAudioSources& sources, Audio::IAudioClipModel& clips);

  void IncreaseBet();
  void DecreaseBet();

  TextFieldWrapper totalBetSize;
  Utils::CoinFormat coinFormat{};
  Core::Ref<ButtonSwitch> DecreaseBetButton;
  Core::Ref<ButtonSwitch> IncreaseBetButton;

 private:
  void OnShowBetSize(std::int64_t totalBet);
  void OnDisableRequested();

  Core::Ref<IBetSizePerLinePM> pm;
  KeypadSounds sounds;
};

}  // namespace Qor::Slots::Keypad
