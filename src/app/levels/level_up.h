/*
 * Declares the level-up notification, the unlocked-game popup with its parameters, and the
 * installer for them. Each view keeps its widgets private and offers events and a few setters,
 * through which a presenter can work it. The view owns that presenter from Init until OnRetire.
 */
#pragma once

#include <any>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Level {

// Announces a new level and its rewards. Its animation calls the three sounds and NotifyIdleState.
class LevelUPNotificationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LevelUPNotificationView>& type);

  // Starts the show animation as well as setting the labels.
  void UpdateLevel(std::int32_t newLevel);
  // Changes only the reward containers and their text, and does not start the animation.
  void SetRewardNotification(std::int64_t tokensReward, std::int64_t medallionsReward);
  // Only sets the trigger. One that no transition has used stays set, which is why UpdateLevel
  // clears it before showing.
  void Hide() { animator->SetTrigger(hideNotificationTriggerName); }
  void PlayShowSound() { showSound->Play(); }
  void PlayLeverSound() { leverSound->Play(); }
  void PlayFanfare() { fanfareSound->Play(); }
  void NotifyIdleState() { OnIdleStateReached.Raise(); }

  // The view itself does not read this name, the template or the two spawn positions; they are
  // authored here and public for other code to use.
  std::string GameUnlockedPopup;
  std::string MedallionTemplate;
  Core::Ref<Engine::Node> TokensSpawnPosition;
  Core::Ref<Engine::Node> MedallionSpawnPosition;
  Core::Event<> OnIdleStateReached;
  Core::Event<> LevelUpTriggered;

 private:
  void Init(Core::Own<UI::Presenter<LevelUPNotificationView>> made);
  // Drops the presenter as the view retires, so it does not stay registered with a view that is
  // gone.
  void OnRetire() override { presenter.Reset(); }

  Core::Ref<Engine::SoundSource> showSound;
  Core::Ref<Engine::SoundSource> leverSound;
  Core::Ref<Engine::SoundSource> fanfareSound;
  Core::Ref<Engine::Label> oldLevelText;
  Core::Ref<Engine::Label> newLevelText;
  Core::Ref<Engine::Node> tokenRewardContainer;
  Core::Ref<Engine::Label> tokenRewardText;
  Core::Ref<Engine::Node> medallionRewardContainer;
  Core::Ref<Engine::Node> combinedRewardContainer;
  Core::Ref<Engine::Label> combinedRewardTokenText;
  Core::Ref<Engine::Animator> animator;
  // Both names must match triggers in the animator, or showing and hiding have no effect.
  std::string showNotificationTriggerName = "Show";
  std::string hideNotificationTriggerName = "Hide";
  Core::Own<UI::Presenter<LevelUPNotificationView>> presenter;
};

// Travels inside a std::any, so whoever opens the popup must pass this very type and not a pointer
// to it.
struct UnlockedGamePopupParams {
  std::string GameName;
  std::string GameID;
  std::string ProductSku;
};

// Offers a machine that a level has just unlocked.
class UnlockedGamePopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<UnlockedGamePopupView>& type);

  void SetParams(const std::any& paramsObject) override;
  // SetParams leaves the icon alone, so it has to be supplied separately; OnGameSKUSet gives
  // listeners the id to find it by.
  void SetGameIcon(const Core::Own<Engine::Sprite>& icon) { gameIcon->sprite = icon; }
  void PlayGame();
  // The popup runs no countdown of its own and only hands out the authored value.
  float TimeUntilStartGame() const { return timeUntilLoadGame; }

  // The game's id and the product's sku.
  Core::Event<std::string, std::string> OnPlayGameEvent;
  // Carries the game's id.
  Core::Event<std::string> OnGameSKUSet;
  // Raised by the close button, if the popup has one.
  Core::Event<> OnPlayLater;

 private:
  void Init(Core::Own<UI::Presenter<UnlockedGamePopupView>> made);
  void OnRetire() override { presenter.Reset(); }

  Core::Ref<Engine::Image> gameIcon;
  Core::Ref<Engine::Label> gameName;
  float timeUntilLoadGame = 1;
  // Kept from SetParams because PlayGame needs the id and the sku later, when the button is
  // pressed.
  UnlockedGamePopupParams params;
  Core::Own<UI::Presenter<UnlockedGamePopupView>> presenter;
};

class LevelUIMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<LevelUIMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  // Both keys have defaults, so an installer whose fields are left alone still holds usable
  // strings.
  std::string hostLevelUpKey = "level_up";
  std::string hostMaxLevelKey = "max_level";
};

}  // namespace Qor::Modules::Level
