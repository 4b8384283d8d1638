/*
 * Declares the super free spins counter and the popups around it, with an interface for each so
 * that sequence tasks need not know the components. The handler keeps its counts and its reel
 * subscription between OnFeatureStart and OnFeatureEnd. The presenter fills two small views, whose
 * authored texts serve as templates, and switches groups of nodes to show one popup at a time. Its
 * popup calls return at once and report their end through an action, while separate scopes decide
 * which delayed calls can be cancelled.
 */
#pragma once

// The super free spins that end a step: their counter and average bet, their win and its tier, and the
// intro, checkpoint and level popups of the walk.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "games/larkmere/models.h"
#include "host/game_events.h"
#include "slots/bets/bet_model.h"
#include "slots/common_features/win_popup.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Larkmere {

class ILMSFSFeatureHandler {
 public:
  virtual ~ILMSFSFeatureHandler() = default;
  virtual void OnFeatureStart() = 0;
  virtual void ToggleAverageBetGroup(bool value) = 0;
  virtual bool IsLastFreeSpin() const = 0;
  virtual void OnFeatureEnd() = 0;
};

class LMSFSFeatureHandler final : public Engine::Component, public ILMSFSFeatureHandler {
 public:
  static void Describe(Core::TypeTable<LMSFSFeatureHandler>& type);
  void Init(ISpinDataProvider& spinData, Reels::IReelsContainerPM& reels,
            ILMMetaGameNotifications& notifications, IBetModel& bets, Core::Container& container);

  void OnFeatureStart() override;
  void ToggleAverageBetGroup(bool value) override;
  // True while the counter stands exactly one below the total: with 10 spins at 9, but not at 10.
  // It compares the upward count kept in remainingSpins, so it changes as the reels start.
  bool IsLastFreeSpin() const override { return totalSpins - remainingSpins == 1; }
  void OnFeatureEnd() override;

  std::vector<Core::Ref<Engine::Node>> freeSpinsCounterGroups;
  std::vector<Core::Ref<Engine::Node>> superFreeSpinsCounterGroups;
  std::vector<Core::Ref<Engine::Label>> totalSpinsTexts;
  std::vector<Core::Ref<Engine::Label>> remainingSpinsTexts;
  Core::Ref<Engine::Node> avgBetGrp;
  Core::Ref<Engine::Label> avgBetText;

 private:
  void ShowRemainingFS();
  void OnSpinStarted();

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<Reels::IReelsContainerPM> reels;
  Core::Ref<ILMMetaGameNotifications> notifications;
  Core::Ref<IBetModel> bets;
  // Points at a signal owned by the container and stays null when none is registered.
  const Modules::Games::PublishMinigameEndedEvent* publishEnded = nullptr;
  std::int32_t totalSpins = 0;
  // The number of the current spin, from 1 up to totalSpins, and 0 outside the feature.
  std::int32_t remainingSpins = 0;
  // Holds the reel subscription for the length of the feature; clearing it stops the counting.
  Core::Scope started{this};
};

// The order is significant: the values index popupGroups and CharacterNames and are cast from
// progression steps. Reordering or inserting a name requires the same change in both lists.
CORE_ENUM(PopUpType, Tolvey, Brannock, Orvet, Pellory, Saffrin);

// Each call takes an action that the waiting task needs in order to complete, so an implementation
// has to call it even when it decides to show nothing.
class ILMSuperFreeSpinsPopup {
 public:
  virtual ~ILMSuperFreeSpinsPopup() = default;
  virtual void ShowFreeSpinsIntroPopup(PopUpType popupType, Core::Action<> onComplete) = 0;
  virtual void ShowNextCheckpointUnlockedPopUp(PopUpType popUpType, Core::Action<> onComplete) = 0;
  virtual void ShowLevelCompletedPopUp(std::int32_t currentLevel, Core::Action<> onComplete) = 0;
};

class LMSFSPopupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMSFSPopupView>& type);
  // The authored text is kept as the scene is composed, while the popup may still be hidden.
  void Init();
  void UpdatePopupData(PopUpType popUpType, const std::string& characterName, std::int64_t freeSpins);

  std::vector<Core::Ref<Engine::Node>> popupGroups;
  Core::Ref<Engine::Label> characterNameText;
  Core::Ref<Engine::Label> spinsCountText;

 private:
  // The template with its placeholder, read once in Init and never overwritten by an update.
  std::string defaultInfoText;
};

class LMCheckpointPopupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMCheckpointPopupView>& type);
  void Init();
  void UpdateDescription(const std::string& currentCharacterName, const std::string& nextCharacterName);

  Core::Ref<Engine::Label> descText;

 private:
  std::string defaultDescription;
};

// Shows the intro, checkpoint and level popups in place of the main group and brings that group
// back afterwards. Init must run before any popup is requested, as the injected models are used
// without further checks.
class LMSuperFreeSpinsPopupPresenter final : public Engine::Component, public ILMSuperFreeSpinsPopup {
 public:
  static constexpr char CHARACTER_NAME_SUFFIX[] = " ";

  static void Describe(Core::TypeTable<LMSuperFreeSpinsPopupPresenter>& type);
  void Init(ILMPickerModel& picker, CommonModules::IWinPopupModel& popups, ILMDynamicDataModel& data,
            ILMProgressBar& bar, Core::Container& container);

  void ShowFreeSpinsIntroPopup(PopUpType popupType, Core::Action<> onComplete) override;
  void ShowNextCheckpointUnlockedPopUp(PopUpType popUpType, Core::Action<> onComplete) override;
  void ShowLevelCompletedPopUp(std::int32_t currentLevel, Core::Action<> onComplete) override;
  void OnStartButtonClicked();
  void CloseLevelPopUpButton();
  void EnableAllCloseButtons();
  void CancelTween() { later.Clear(); }

  Core::Ref<LMSFSPopupView> popUpView;
  Core::Ref<LMCheckpointPopupView> checkPointPopUpView;
  Core::Ref<Engine::Node> mainPopupsGroup;
  Core::Ref<Engine::Node> introPopupGroup;
  Core::Ref<Engine::Node> nextCheckpointPopUp;
  Core::Ref<Engine::Node> levelCompletedPopUp;
  Core::Ref<Engine::Label> levelCompletedTextDesc;
  // Both texts may hold the quoted placeholders X and N; this one, used while a higher level
  // remains, also takes Y for the next level.
  std::string LevelCompletedText;
  std::string AllLevelsCompletedText;
  Core::Ref<Engine::Animator> winPopUpAnimator;
  std::vector<Core::Ref<Engine::Button>> closeButtons;
  // Defaults in PopUpType order, exposed as a field and so open to replacement by scene data. A
  // shorter list is tolerated: missing names come out as the suffix alone.
  std::vector<std::string> CharacterNames{"Tolvey", "Brannock", "Orvet", "Pellory", "Saffrin"};

 private:
  void HidePopup();
  void CloseLevelPopup();
  std::string NameOf(std::int64_t index) const;
  void ToggleJackpots(bool value);

  Core::Ref<ILMPickerModel> picker;
  Core::Ref<CommonModules::IWinPopupModel> popups;
  Core::Ref<ILMDynamicDataModel> data;
  Core::Ref<ILMProgressBar> bar;
  // Not owned; kept so that the jackpot view can be looked up when needed, which means the
  // container must outlive this component.
  Core::Container* container = nullptr;
  const Modules::Games::PublishScreenClosedSignal* publishClosed = nullptr;
  const Modules::Games::PublishSlotButtonClickedSignal* publishClick = nullptr;
  std::int32_t maxLevel = 0;
  // The latest pick's result, held from the response until HidePopup clears it.
  SpinResultPtr spinResult;
  // Set while a level popup is open and emptied by the first close.
  Core::Action<> onLevelPopUpClosed;
  Core::Scope later{this};
  // Holds only the level popup's automatic close, so the button can cancel that and nothing else.
  Core::Scope levelClose{this};
  // For delays that must run to their end, because a sequence waits on them or the popup groups
  // depend on them.
  Core::Scope untied{this};
};

void RegisterSuperFreeSpins(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
