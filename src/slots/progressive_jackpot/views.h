/*
 * Defines the components that put a jackpot on screen, in three layers. JackpotTickerView stands
 * for a tier and owns its presenter, JackpotTicker is a single meter with its labels, panels and
 * animator, and JackpotAutoScroller moves a winner's text. Calls go down from presenter to view to
 * tickers, with texts and trigger names supplied by the view, while frame updates and the end of
 * scrolling go up as events.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "slots/progressive_jackpot/presenter.h"

namespace Qor::Slots::ProgressiveJackpot {

// Carries a winner's name across a window, from right to left.
class JackpotAutoScroller : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotAutoScroller>& type);

  void Reset();
  // Goes on from the current position and count; call Reset first for a full run from the right.
  void StartDisplay() { running = true; }
  // Leaves the text where it is and keeps the count, so StartDisplay can resume.
  void StopDisplay() { running = false; }
  void SetWinner(const std::string& text);
  void SetWinner(const std::string& text, const std::string& amount);

  // Raised once after the last repetition, not after each pass.
  Core::Event<> OnComplete;

 private:
  // Sends the text back to the start but keeps the running flag and the count.
  void OnEnable() override { ResetPosition(); }
  void OnUpdate() override;
  // Half the text plus 0.65 of the window. A text of 200 in a window of 400 gives 100 + 260 = 360:
  // its left edge then lies at 260, past the window's edge at 200, so it starts and ends out of
  // sight.
  float XLimit() const { return GetNode().Size().x * 0.5f + window->Size().x * 0.65f; }
  void ResetPosition();

  Core::Ref<Engine::Label> target;
  int repetitions = 1;
  // Units per second. It has to be negative: the text starts on the right and a pass ends only
  // beyond the left limit.
  float speed = -30;
  Core::Ref<Engine::Node> window;
  Core::Ref<Engine::Animator> animator;
  std::string scrollFinishedTrigger = "Scroll Finished";
  // The placeholder {0} is the name and {1} the amount.
  std::string wonTextFormat = "{0} won {1}";
  bool running = false;
  int numberOfRepeats = 0;
};

// One meter. A tier may be shown on several.
class IJackpotTicker {
 public:
  virtual ~IJackpotTicker() = default;

  virtual void SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                              const std::string& baseJackpotValue,
                                              const std::string& message) = 0;
  virtual void SetJackpotIneligibilityPanelVisible(bool show) = 0;
  virtual void HideDisplay() = 0;
  virtual bool IsDisplayingJackpotValue() const = 0;
  virtual void SetJackpotText(const std::string& text) = 0;
  virtual void DisplayOnServiceDownText(const std::string& message) = 0;
  virtual void ShowConnectionWarning(bool show) = 0;
  virtual void StartJackpotCelebration(const std::string& message, const std::string& trigger) = 0;
  virtual void EndJackpotCelebration(const std::string& trigger) = 0;
  virtual void ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                            const std::string& endTrigger, const std::string& initialState) = 0;
  virtual void DisplayLocalWinner(const std::string& winnerName, const std::string& amount) = 0;
  virtual void DisplayWinner(const std::string& winnerName, const std::string& amount,
                             const std::string& alertMessage, const std::string& wonTrigger) = 0;

  // Comes from the ticker's own scroller, for local and other winners alike.
  Core::Event<> OnWinnerScrollingComplete;
};

class JackpotTicker : public Engine::Component, public IJackpotTicker {
 public:
  static void Describe(Core::TypeTable<JackpotTicker>& type);

  void SetJackpotIneligibilityMessage(const std::string& minimumBet, const std::string& baseJackpotValue,
                                      const std::string& message) override;
  void SetJackpotIneligibilityPanelVisible(bool show) override;
  void HideDisplay() override;
  // Tells whether the value label is really on show, parents included, so an animation that
  // switches it off holds back the next winner.
  bool IsDisplayingJackpotValue() const override { return valueText->IsActiveAndEnabled(); }
  void SetJackpotText(const std::string& text) override { valueText->text = text; }
  // Uses the same label as the value, so the next SetJackpotText replaces the message.
  void DisplayOnServiceDownText(const std::string& message) override { valueText->text = message; }
  void ShowConnectionWarning(bool show) override { warningDecorator->SetActive(show); }
  void StartJackpotCelebration(const std::string& message, const std::string& trigger) override;
  void EndJackpotCelebration(const std::string& trigger) override;
  void ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                    const std::string& endTrigger, const std::string& initialState) override;
  void DisplayLocalWinner(const std::string& winnerName, const std::string& amount) override;
  void DisplayWinner(const std::string& winnerName, const std::string& amount,
                     const std::string& alertMessage, const std::string& wonTrigger) override;

 private:
  void OnCreate() override;

  Core::Ref<Engine::Label> valueText;
  Core::Ref<Engine::Label> alertText;
  Core::Ref<JackpotAutoScroller> scroller;
  Core::Ref<Engine::Node> warningDecorator;
  Core::Ref<Engine::Node> meter;
  Core::Ref<Engine::Node> notEligiblePanel;
  Core::Ref<Engine::Node> eligiblePanel;
  Core::Ref<Engine::Label> notEligibleText;
  Core::Ref<Engine::Animator> animator;
};

// Passes one tier on to all its meters. Only the first is asked anything.
class JackpotTickerView : public Engine::Component, public IJackpotTickerView {
 public:
  static void Describe(Core::TypeTable<JackpotTickerView>& type);
  // Takes over the presenter, registers this view with it and forwards the first ticker's end of
  // scrolling.
  void Init(Core::Own<IJackpotTickerPresenter> ownPresenter);

  std::string Tier() const override { return tier; }
  void SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                      const std::string& baseJackpotValue) override;
  void SetJackpotIneligibilityPanelVisible(bool show) override {
    TellAll(&JackpotTicker::SetJackpotIneligibilityPanelVisible, show);
  }
  void HideDisplay() override;
  bool IsDisplayingJackpotValue() const override {
    // A view without meters answers false, so the presenter never takes a winner off the queue for
    // it.
    return !tickers.empty() && tickers.front()->IsDisplayingJackpotValue();
  }
  void SetJackpotText(const std::string& text) override { TellAll(&JackpotTicker::SetJackpotText, text); }
  void DisplayOnServiceDownText() override {
    TellAll(&JackpotTicker::DisplayOnServiceDownText, serviceDownMessage);
  }
  // Nothing to do here: the meters get the award through SetJackpotText as the presenter updates.
  void PublishWinAmount(std::int64_t) override {}
  void ShowConnectionWarning(bool show) override { TellAll(&JackpotTicker::ShowConnectionWarning, show); }
  void StartJackpotCelebration() override {
    TellAll(&JackpotTicker::StartJackpotCelebration, localWinAlertMessage, startTrigger);
  }
  void EndJackpotCelebration() override { TellAll(&JackpotTicker::EndJackpotCelebration, endTrigger); }
  void ReturnToIdle() override {
    TellAll(&JackpotTicker::ReturnToIdle, wonTrigger, startTrigger, endTrigger, initialState);
  }
  void DisplayLocalWinner(const std::string& winnerName, std::int64_t amount) override;
  void DisplayWinner(const std::string& winnerName, std::int64_t amount) override;

 private:
  // Drives the presenter; disabling the component therefore stops its updates too.
  void OnUpdate() override { RequestUpdate.Raise(); }
  // Calls the given ticker method on each meter. The arguments are passed as constant references
  // and not moved, because every meter needs the same values.
  template <class Method, class... Arguments>
  void TellAll(Method method, const Arguments&... arguments) const {
    for (const Core::Ref<JackpotTicker>& ticker : tickers) ((*ticker).*method)(arguments...);
  }

  // Owned here, so each view has its own presenter and the presenter goes when the view does.
  Core::Own<IJackpotTickerPresenter> presenter;
  // Compared with the tier in the service's signals, so it has to match the service's name for it
  // exactly.
  std::string tier = "default";
  std::string serviceDownMessage;
  std::string winnerAlertMessage = "Winner!";
  std::string localWinAlertMessage = "You Won";
  // With a minimum bet of "500" and a base value of "10,000", the small line names the 500 and the
  // large line below it shows 10,000.
  std::string notQualifyingMessage =
      "<size=20>Not Elegible. Min bet {0} to qualify</size>\n<size=30>{1}</size>";
  std::string initialState;
  std::string wonTrigger;
  std::string startTrigger;
  std::string endTrigger;
  // Each entry must be set, as TellAll dereferences them all without a check. The first has a
  // special role: it answers for the display and reports the end of scrolling.
  std::vector<Core::Ref<JackpotTicker>> tickers;
};

}  // namespace Qor::Slots::ProgressiveJackpot
