// The push buttons of the set-up, play and results screens, and the end-of-round countdown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/juniper_bingo/events.h"
#include "games/juniper_bingo/wallet.h"
#include "host/game_analytics.h"

namespace Games::JuniperBingo {

// A widget button whose touch area can be switched off without greying it; it acts when a press is released.
class BingoPushButton : public Engine::Button {
 public:
  static void Describe(Core::TypeTable<BingoPushButton>& type);

  void OnTap(const Engine::Pointer& pointer) override;
  // Both switches have to be on, and either one alone is enough to refuse a tap. With colliderOn
  // false on a button that is still interactable the answer is false, though the button isn't
  // greyed.
  bool AcceptsTap() const override { return colliderOn && IsInteractable(); }
  // Leaves the interactable state alone, so turning the touch area back on doesn't revive a button
  // that SetIsEnabled(false) has blocked.
  void SetCollider(bool on) { colliderOn = on; }
  // The toolkit's switch: off greys the button and blocks it.
  void SetIsEnabled(bool enabled) { SetInteractable(enabled); }

 protected:
  // Does nothing by default, so a subclass without an override has no action of its own. It is a
  // separate hook from OnTap, which lets subclasses add an action without replacing the tap
  // handling.
  virtual void OnReleased() {}

 private:
  bool colliderOn = true;
};

CORE_ENUM(ParamType, None, Int, Bool, SceneObject);

class BingoEventButton final : public BingoPushButton {
 public:
  static void Describe(Core::TypeTable<BingoEventButton>& type);

  std::string eventType;
  ParamType paramType = ParamType::None;
  // Kept as text whatever paramType says, so an Int or Bool has to be converted before use, and
  // the text may turn out not to parse.
  std::string param;
  std::string soundClip;
  bool notWhileHelpActive = true;
  bool disableOnClick = false;
  bool activeInMinigame = false;

 private:
  void OnReleased() override;
};

class BingoPlayButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoPlayButton>& type);

  // Both services come in by reference, so there is no way to pass none. The matching Refs below
  // start empty on a new button.
  void Init(IBalanceModel& balanceModel, Qor::Modules::Games::IGameAnalyticsService& analytics);
  void PlayPressed();
  // Brings back the touch area only. If the button was also disabled through SetIsEnabled(false),
  // AcceptsTap still returns false after this call.
  void StartGameFailure() { SetCollider(true); }
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

 private:
  void OnCreate() override;
  void OnReleased() override { PlayPressed(); }

  Core::Ref<IBalanceModel> balanceModel;
  Core::Ref<Qor::Modules::Games::IGameAnalyticsService> analytics;
};

class BingoRebetButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoRebetButton>& type);

  void Init(IBalanceModel& balanceModel);
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

 private:
  void OnCreate() override;
  void OnReleased() override;

  Core::Ref<IBalanceModel> balanceModel;
};

class BingoPlayPauseButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoPlayPauseButton>& type);

  void PauseButtonPressed();
  // Has the same effect as ContinueGame: both set the toolkit's switch and neither touches
  // colliderOn, so a button whose touch area is off still refuses taps after either call.
  void ActivateButton() { SetIsEnabled(true); }
  void DeactivateButton() { SetIsEnabled(false); }
  void ContinueGame() { SetIsEnabled(true); }
  void MigrateIfNecessary();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Node> pauseOverlay;
  Core::Ref<Engine::Node> migrateToPanel;

 private:
  void OnCreate() override;
  void OnReleased() override { PauseButtonPressed(); }
  Core::Routine MigrateButton();
  void StoreButtonMigrationInfo();

  bool firstTime = true;
  // Starts empty, with buttonLocalPosition at zero, so the pair describes no real place until both
  // have been written.
  Core::Ref<Engine::Node> buttonParent;
  Engine::Vec3 buttonLocalPosition{0};
};

// The release only forwards, so a direct call to PauseOverlayPressed does the same as a touch.
// Unlike BingoPlayPauseButton the class is no event listener and declares no listener cleanup.
class BingoPauseOverlayButton final : public BingoPushButton {
 public:
  static void Describe(Core::TypeTable<BingoPauseOverlayButton>& type);
  void PauseOverlayPressed();

 private:
  void OnReleased() override { PauseOverlayPressed(); }
};

class BingoHopperPauseButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoHopperPauseButton>& type);

  void Pause();
  void Resume();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Node> resumeButton;
  bool gameFinished = false;

 private:
  void OnCreate() override;
  // A release calls Pause and is not a toggle, so Resume needs a caller other than this
  // forwarding.
  void OnReleased() override { Pause(); }
};

class BingoHelpButton final : public BingoPushButton {
 public:
  static void Describe(Core::TypeTable<BingoHelpButton>& type);
  void HelpPressed();

 private:
  void OnReleased() override { HelpPressed(); }
};

// The action sits in a private override, where BingoHelpButton offers a public HelpPressed, so
// other code has no direct call for it here and a release is the way in.
class BingoHelpCloseButton final : public BingoPushButton {
 public:
  static void Describe(Core::TypeTable<BingoHelpCloseButton>& type);

 private:
  void OnReleased() override;
};

class BingoGameSpeedButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoGameSpeedButton>& type);

  void UpdatePips();
  void CycleSpeed();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  // The list has no elements by default and a Ref may point to nothing, so both the size and the
  // entry need a check before use.
  std::vector<Core::Ref<Engine::Node>> speedPips;
  std::int32_t speedDirection = 0;

 private:
  void OnCreate() override;
  void OnReleased() override;
};

class BingoGameOptionButton final : public BingoPushButton {
 public:
  static void Describe(Core::TypeTable<BingoGameOptionButton>& type);

  bool IsComboPackValid();
  void CloseComboPackDialogue();
  void ResetButton();

  // A button left unset holds this value, so two unset buttons would carry the same option.
  std::string optionType = "ExtraPatterns";
  std::string clickAudio;
  // The check mark.
  Core::Ref<Engine::Node> uiCheckbox;
  Core::Ref<Engine::Node> comboPackDisabledDialogue;

 private:
  void OnReleased() override;
};

// Shows its mark beside a card-count button while the round is set for that many cards, so that the set-up
// screen shows which count is chosen.
class BingoCardCountMark final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoCardCountMark>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  // Counts from one, not zero: a mark left unset belongs to the one-card button.
  std::int32_t cardCount = 1;
  Core::Ref<Engine::Node> mark;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void ShowFor(std::int32_t selectedCards);
};

class BingoReviewToggleButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoReviewToggleButton>& type);

  void Hide();
  // Clears the lock and nothing else. isShown keeps its value, so unlocking doesn't by itself
  // change what is on screen.
  void Unlock() { isLocked = false; }
  bool IsShown() const { return isShown; }
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Node> ReviewParent;
  Core::Ref<Engine::Label> ToggleLabel;
  bool isShown = true;
  bool isLocked = false;

 private:
  void OnCreate() override;
  void OnReleased() override;
  void ToggleShown(bool shown);

  Engine::Vec3 originalPosition{0};
};

// The offer-or-end button of the finish panel, with its countdown.
class BingoFinishButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoFinishButton>& type);

  std::int32_t TimesExtraPurchased() const { return timesExtraPurchased; }
  bool WaitingOnBallPurchase() const { return waitingOnBallPurchase; }
  // Only stores the flag. It neither starts nor cancels the countdown, so a change to the timer
  // takes a separate step.
  void SetWaitingOnBallPurchase(bool waiting) { waitingOnBallPurchase = waiting; }
  void DelayedCountdown();
  void ContinueGame();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Label> countdownLabel;
  bool extraBallPurchaseChance = false;
  std::int32_t timesExtraPurchased = 0;
  bool waitingOnBallPurchase = false;
  bool lookingForOpenDialogues = false;
  bool continueGame = false;
  bool helpPaused = false;
  Core::Ref<Engine::Label> letsPlayLabel;
  Core::Ref<Engine::Label> endLabel;
  Core::Ref<Engine::Node> purchaseNumberLabel;
  Core::Ref<Engine::Node> purchasePriceLabel;
  bool purchaseButtonOnly = false;
  std::string soundClip;
  // What the toolkit tints on a press.
  Core::Ref<Engine::Node> tintTarget;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReleased() override;
  Core::Routine Countdown();
  // Cancels the countdown handle alone. Work held by the delayed handle goes on, so a full stop
  // has to cancel that one as well.
  void StopCountdown() { countdown.Cancel(); }
  Engine::Node& Panel() const;
  void HidePanel();

  Core::Handle countdown;
  Core::Handle delayed;
};

class BingoForceFinishButton final : public BingoPushButton, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoForceFinishButton>& type);

  // Switches the whole node rather than the touch area. colliderOn keeps its value across
  // HideButton and ShowButton, so a button hidden with its touch area off comes back still
  // refusing taps.
  void ShowButton() { GetNode().SetActive(true); }
  void HideButton() { GetNode().SetActive(false); }
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  std::string soundClip;

 private:
  void OnCreate() override;
  void OnReleased() override;
};

}  // namespace Games::JuniperBingo
