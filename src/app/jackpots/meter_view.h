// The meter that shows one tier of a jackpot on the app's own screens. Its template is common/JackpotMeter.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "plinth/views/presenter.h"

namespace Qor::Services::ProgressiveJackpot {

// Moves a winner's name across the meter a few times.
class AutoScrollabeJackpotWinner final : public Engine::Component {
 public:
  // The fields a template can set are registered through this table, so a field left out of it
  // keeps the default given below.
  static void Describe(Core::TypeTable<AutoScrollabeJackpotWinner>& type);

  void SetWinner(const std::string& name);
  // Sets nothing but the flag, and the movement itself belongs to OnUpdate. numberOfRepeats is not
  // cleared here.
  void StartDisplay() { running = true; }
  // Keeps numberOfRepeats as it stands, so a StartDisplay straight after this goes on from the
  // same count.
  void Stop() { running = false; }
  void Reset();

 private:
  void OnUpdate() override;

  Core::Ref<Engine::Label> target;
  std::int32_t repetitions = 2;
  // Negative is leftward.
  float speed = -140;
  Core::Ref<Engine::Node> winnerDisplayContainer;
  Core::Ref<Engine::Animator> jackpotAnimator;
  std::string scrollFinishedTrigger;

  // False at first, so a meter that has just been made is not running until StartDisplay is
  // called.
  bool running = false;
  std::int32_t numberOfRepeats = 0;
};

class IProgressiveJackpotDisplayView {
 public:
  virtual ~IProgressiveJackpotDisplayView() = default;

  // This and Tier hand out references, so an implementation has to keep the strings itself for as
  // long as a caller may use them.
  virtual const std::string& GameID() const = 0;
  virtual const std::string& Tier() const = 0;

  // Both amounts arrive as finished text, so the caller decides how the numbers are written.
  virtual void SetNotQualifyingData(const std::string& minimumBet, const std::string& baseJackpotValue) = 0;
  virtual void ShowNotQualifyingBetPanel(bool show) = 0;
  virtual void HideDisplay() = 0;
  virtual bool IsDisplayingJackpotValue() const = 0;
  // Ignores "0", which is what a released jackpot is worth.
  virtual void SetJackpotText(const std::string& text) = 0;
  virtual void DisplayOnServiceDownText() = 0;
  virtual void ShowConnectionWarning(bool show) = 0;
  virtual void StartJackpotCelebration() = 0;
  virtual void EndJackpotCelebration() = 0;
  virtual void ReturnToIdle() = 0;
  virtual void DisplayLocalWinner(const std::string& winnerName) = 0;
  virtual void DisplayWinner(const std::string& winnerName) = 0;

  // Every frame.
  Core::Event<> RequestUpdate;
};

// Any of its labels and nodes, and the animator, may be left out.
class ProgressiveJackpotDisplayView final : public Engine::Component, public IProgressiveJackpotDisplayView {
 public:
  using Presenter = Modules::UI::Presenter<ProgressiveJackpotDisplayView>;

  static void Describe(Core::TypeTable<ProgressiveJackpotDisplayView>& type);
  // Takes over the presenter. It must run before OnStart, which uses the presenter without
  // checking for null.
  void Init(Core::Own<Presenter> meterPresenter) { presenter = std::move(meterPresenter); }

  // For a meter whose template does not name them. Call it before the meter starts.
  void SetJackpot(const std::string& game, const std::string& tierName);

  const std::string& GameID() const override;
  const std::string& Tier() const override;
  void SetNotQualifyingData(const std::string& minimumBet, const std::string& baseJackpotValue) override;
  void ShowNotQualifyingBetPanel(bool show) override;
  void HideDisplay() override;
  bool IsDisplayingJackpotValue() const override;
  void SetJackpotText(const std::string& text) override;
  void DisplayOnServiceDownText() override;
  void ShowConnectionWarning(bool show) override;
  void StartJackpotCelebration() override;
  void EndJackpotCelebration() override;
  void ReturnToIdle() override;
  void DisplayLocalWinner(const std::string& winnerName) override;
  void DisplayWinner(const std::string& winnerName) override;

  // These three settings are not part of IProgressiveJackpotDisplayView. Code that needs them has
  // to hold the concrete view, which is the type the Presenter alias is made for.
  bool RetryConnection = true;
  float RetryConnectionTime = 5;
  std::int32_t MaxConnectionRetries = 5;

 private:
  // The presenter gets the whole view and no separate names, so the game and tier must be in place
  // by now. That is why SetJackpot has to come before the start.
  void OnStart() override { presenter->RegisterView(*this); }
  // Raised without any condition or delay, so a subscriber that does more than a quick check
  // should limit its own rate.
  void OnUpdate() override { RequestUpdate.Raise(); }
  // Gives up the presenter on retirement and does not wait for the destructor. The pointer is
  // empty from here on.
  void OnRetire() override { presenter.Reset(); }
  void ShowValue(const std::string& text);
  void Alert(const std::string& message, const std::string& trigger);

  std::string gameID;
  std::string tier;
  std::string onServiceDownMessage;
  std::string winnerAlertMessage = "Winner!";
  std::string localWinAlertMessage = "You Won";
  // {0} is the minimum bet and {1} the base value.
  std::string notQualifyingMessage =
      "<size=20>Not Elegible. Min bet {0} to qualify</size>\n<size=30>{1}</size>";

  Core::Ref<Engine::Label> valueText;
  Core::Ref<Engine::Label> valueText3D;
  Core::Ref<Engine::Label> winnerAlertText;
  Core::Ref<AutoScrollabeJackpotWinner> winnerText;
  Core::Ref<Engine::Node> timeoutWarningDecorator;
  Core::Ref<Engine::Node> jackpotMeterObject;
  Core::Ref<Engine::Node> notQualifyingBetPanel;
  Core::Ref<Engine::Label> notQualifiyingText;

  Core::Ref<Engine::Animator> animator;
  // This name and the three triggers below have no default. They have to match what the animator
  // of the template in use calls them.
  std::string initialAnimatorState;
  std::string jackpotWonTrigger;
  std::string jackpotStartCelebrationTrigger;
  std::string jackpotEndCelebrationTrigger;

  // Empty until Init and again after OnRetire.
  Core::Own<Presenter> presenter;
};

}  // namespace Qor::Services::ProgressiveJackpot
