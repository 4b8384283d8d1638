// The progressive jackpot ticker of the ticker titles, a view over the kit's ticker presenter
// (slots/progressive_jackpot/presenter.h), which calls it every frame and on the jackpot service's signals.
//
//   TickerView      the presenter's view. It passes every call on to its displays, adds eligibility looks on
//   a
//                   bet change (with a fixed floor of 100,000 below the service's minimum bet), light
//                   animators, a win-text overlay and a header that blinks between "You Won!" and the amount.
//   TickerDisplay   one display of the value: value label, alert label, eligibility panels, a warning, and a
//                   winner line. It holds its value while another player's win is shown.
//   WinnerLine      the winner's name and amount, scrolled across a window a number of times.
//
// A title registers its own names for these (each derives a class with a Describe that names its base) and
// may override the view's hooks: the celebration's start, the clip ids and the bet rule. A title whose
// display differs (IVM's) derives from TickerFanOut alone, which only passes calls on to a list of displays.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "host/jackpots.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/bets/bet_model.h"
#include "slots/progressive_jackpot/views.h"

namespace Games::Shared::JackpotTicker {

using Qor::Slots::IBetModel;
using JackpotService = Qor::Services::ProgressiveJackpot::IProgressiveJackpotService;
using Qor::Slots::ProgressiveJackpot::IJackpotTicker;
using Qor::Slots::ProgressiveJackpot::IJackpotTickerPresenter;
using Qor::Slots::ProgressiveJackpot::IJackpotTickerView;

// The bet below which a ticker of these titles always looks ineligible, whatever the service's minimum.
inline constexpr std::int64_t kBetFloor = 100000;

// Moves its own node from just outside the window's right edge across it, `repetitions` times a display.
class WinnerLine : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinnerLine>& type);

  void SetWinner(const std::string& name, const std::string& amount);
  // From the start position, with no pass done yet.
  void StartDisplay();
  void StopDisplay() { running = false; }
  void Reset();
  bool Running() const { return running; }

  Core::Event<> OnComplete;

 protected:
  // A title's line may also tell an animator when it has scrolled its passes, and forget that on a reset.
  virtual void OnScrolledAll() {}
  virtual void OnReset() {}

 private:
  void OnEnable() override;
  void OnUpdate() override;
  float Limit() const;
  void ToStart();

  Core::Ref<Engine::Label> target;
  int repetitions = 1;
  float speed = -100;
  Core::Ref<Engine::Node> window;
  std::string wonTextFormat = "{0} won {1}";
  bool running = true;
  int numberOfRepeats = 0;
};

// What every ticker display holds around its winner line: the value, the connection warning, the meter, the
// eligibility panels and the animator that moves them.
class TickerPanel : public Engine::Component, public IJackpotTicker {
 public:
  static void Describe(Core::TypeTable<TickerPanel>& type);

  void SetJackpotIneligibilityMessage(const std::string& minimumBet, const std::string& baseJackpotValue,
                                      const std::string& message) override;
  void SetJackpotIneligibilityPanelVisible(bool show) override;
  void HideDisplay() override;
  bool IsDisplayingJackpotValue() const override;
  void ShowConnectionWarning(bool show) override;

  void SetTrigger(Engine::NameId trigger);

 protected:
  Core::Ref<Engine::Label> valueText;
  Core::Ref<Engine::Node> warningDecorator;
  Core::Ref<Engine::Node> meter;
  Core::Ref<Engine::Node> notEligiblePanel;
  Core::Ref<Engine::Node> eligiblePanel;
  Core::Ref<Engine::Label> notEligibleText;
  Core::Ref<Engine::Animator> animator;
};

class TickerDisplay : public TickerPanel {
 public:
  static void Describe(Core::TypeTable<TickerDisplay>& type);

  // The first word when it has 1 to `limit` characters, else the whole name when that short, else its first
  // `limit` characters.
  static std::string ShortenName(const std::string& name, int limit);

  void SetJackpotText(const std::string& text) override;
  void DisplayOnServiceDownText(const std::string& message) override;
  void StartJackpotCelebration(const std::string& message, const std::string& trigger) override;
  void EndJackpotCelebration(const std::string& trigger) override;
  void ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                    const std::string& endTrigger, const std::string& initialState) override;
  void DisplayLocalWinner(const std::string& winnerName, const std::string& amount) override;
  void DisplayWinner(const std::string& winnerName, const std::string& amount,
                     const std::string& alertMessage, const std::string& wonTrigger) override;

  void ResetTrigger(Engine::NameId trigger);
  // Back to the initial state, as after a blink of the header.
  void ToggleWinH(const std::string& initialState);
  void ResetScrollableTicker();
  void ChangeColor(Engine::Color color);

  bool StopUpdate = false;

 private:
  void OnCreate() override;
  void OnRetire() override;

  Core::Ref<Engine::Label> alertText;
  Core::Ref<WinnerLine> winnerText;
  int lengthLimit = 10;
};

// Passes each call on to every display of its list, in order; the first display answers questions.
template <class Display>
class TickerFanOut : public Engine::Component, public IJackpotTickerView {
 public:
  void SetJackpotIneligibilityPanelVisible(bool show) override {
    TellAll(&Display::SetJackpotIneligibilityPanelVisible, show);
  }
  void HideDisplay() override {
    SetEnabled(false);
    TellAll(&Display::HideDisplay);
  }
  bool IsDisplayingJackpotValue() const override {
    const Display* first = First();
    return first != nullptr && first->IsDisplayingJackpotValue();
  }
  void ShowConnectionWarning(bool show) override { TellAll(&Display::ShowConnectionWarning, show); }

 protected:
  template <class Method, class... Arguments>
  void TellAll(Method method, const Arguments&... arguments) const {
    for (const Core::Ref<Display>& ticker : jackpotTickers) {
      if (ticker) ((*ticker).*method)(arguments...);
    }
  }
  Display* First() const { return jackpotTickers.empty() ? nullptr : jackpotTickers.front().Get(); }

  std::vector<Core::Ref<Display>> jackpotTickers;
};

class TickerView : public TickerFanOut<TickerDisplay> {
 public:
  static void Describe(Core::TypeTable<TickerView>& type);
  void Init(Core::Own<IJackpotTickerPresenter> ownPresenter, JackpotService& service,
            Qor::Modules::Games::IGameActivationModel& game,
            Qor::Slots::Audio::IAnimationDrivenAudioPlayerController& audio, IBetModel& bets);

  std::string Tier() const override { return tier; }
  void SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                      const std::string& baseJackpotValue) override;
  void SetJackpotText(const std::string& text) override;
  void DisplayOnServiceDownText() override;
  void PublishWinAmount(std::int64_t winAmount) override;
  void StartJackpotCelebration() override;
  void EndJackpotCelebration() override;
  void ReturnToIdle() override;
  void DisplayLocalWinner(const std::string& winnerName, std::int64_t amount) override;
  void DisplayWinner(const std::string& winnerName, std::int64_t amount) override;

  // The light look of one of the three light triggers, on the overlay too while it is up.
  void TriggerAnimation(std::int32_t look);
  void ResetLightAnimation() { TriggerAnimation(idleId); }
  void StartToggleWinMessage();
  void StopToggleWinMessage();
  void ToggleWinMessage();
  // What the reset task of a title does: ends a local win's display.
  virtual void ResetJackpotWin();

  bool IsJackpotWon() const { return isJackpotWon; }
  bool IsToggling() const { return isToggeling; }
  // The eligibility last marked with a sound.
  bool IsJackpotTickerEnabled() const { return isJackpotTickerEnabled; }
  const std::string& Amount() const { return amount; }

 protected:
  virtual void OnBetChanged();
  // The disabled look: the blink ended, the lights off, every display ineligible.
  void ShowDisabledLook();
  // Starts the overlay of a local win; a title may delay it.
  virtual void StartCelebrationShow();
  Core::Routine ShowWinText();
  Core::Routine BlinkHeader();
  void OnStart() override;
  void OnUpdate() override;
  void OnRetire() override;

  std::string tier = "default";
  std::string GameID;
  std::string onServiceDownMessage;
  std::string winnerAlertMessage = "Winner!";
  std::string localWinAlertMessage = "You Won!";
  std::string notQualifyingMessage = "Not Elegible. Min bet {0} to qualify {1}";
  std::string initialAnimatorState;
  std::string jackpotWonTrigger;
  std::string jackpotStartCelebrationTrigger;
  std::string jackpotEndCelebrationTrigger;
  std::string jackpotWinSound = "SFX_JackpotChoerography";
  std::string eligibleSound = "SFX_Jackpot_Eligible";
  std::string ineligibleSound = "SFX_Jackpot_Ineligible";
  std::string idleStr;
  std::string activeStr;
  std::string disableStr;
  std::int32_t idleId = 0;
  std::int32_t activeId = 0;
  std::int32_t disableId = 0;
  std::string EligibleTrigger = "TriggerEligible";
  std::string NotEligibleTrigger = "TriggerNotEligible";
  std::vector<Core::Ref<Engine::Animator>> animatorList;
  Core::Own<Engine::Template> jackpotTextAnimPrefab;
  Core::Ref<Engine::Node> jackpotAnimInstantiated;
  Core::Ref<Engine::Animator> jackpotTextAnimator;
  Core::Ref<Engine::Label> jackpotWinMeterText;
  Core::Ref<Engine::Label> MainTextHeader;
  std::string amount;
  bool isJackpotWon = false;
  bool isToggeling = false;
  int toggleState = 1;
  bool isJackpotTickerEnabled = false;
  bool isInitBetChange = true;
  // How long the header holds each of its two texts.
  double blinkSeconds = 0.75;

  Core::Own<IJackpotTickerPresenter> presenter;
  Core::Ref<JackpotService> jackpots;
  Core::Ref<Qor::Slots::Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<IBetModel> bets;
  Core::Handle blink;
  Core::Handle winText;

  std::int64_t MinimumBet() const;
};

}  // namespace Games::Shared::JackpotTicker
