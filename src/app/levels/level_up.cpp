/*
 * Drives the level-up notification and the popup that offers an unlocked game. Both views own a
 * presenter and register themselves with it in Init, then report to the outside through events.
 * The notification fills its labels, picks one reward container and lets animator triggers do the
 * showing and hiding. The popup takes its parameters once shown the game to offer, and ends in
 * either a play or a play-later event.
 */
#include "app/levels/level_up.h"

#include "core/format.h"
#include "engine/ui/widgets.h"

namespace Qor::Modules::Level {

// The strings are the keys, not the member names: GameUnlockedPopup is registered as
// "gameUnlockedPopup". A member can be renamed freely, but a changed string no longer matches what
// was authored under it.
void LevelUPNotificationView::Describe(Core::TypeTable<LevelUPNotificationView>& type) {
  using Self = LevelUPNotificationView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("showSound", &Self::showSound)
      .Field("leverSound", &Self::leverSound)
      .Field("fanfareSound", &Self::fanfareSound)
      .Field("oldLevelText", &Self::oldLevelText)
      .Field("newLevelText", &Self::newLevelText)
      .Field("tokenRewardContainer", &Self::tokenRewardContainer)
      .Field("tokenRewardText", &Self::tokenRewardText)
      .Field("medallionRewardContainer", &Self::medallionRewardContainer)
      .Field("combinedRewardContainer", &Self::combinedRewardContainer)
      .Field("combinedRewardTokenText", &Self::combinedRewardTokenText)
      .Field("animator", &Self::animator)
      .Field("showNotificationTriggerName", &Self::showNotificationTriggerName)
      .Field("hideNotificationTriggerName", &Self::hideNotificationTriggerName)
      .Field("gameUnlockedPopup", &Self::GameUnlockedPopup)
      .Field("tokensSpawnPosition", &Self::TokensSpawnPosition)
      .Field("medallionTemplate", &Self::MedallionTemplate)
      .Field("medallionSpawnPosition", &Self::MedallionSpawnPosition)
      .Method("UpdateLevel", &Self::UpdateLevel)
      .Method("PlayShowSound", &Self::PlayShowSound)
      .Method("PlayLeverSound", &Self::PlayLeverSound)
      .Method("PlayFanfare", &Self::PlayFanfare)
      .Method("NotifyIdleState", &Self::NotifyIdleState);
}

void LevelUPNotificationView::Init(Core::Own<UI::Presenter<LevelUPNotificationView>> made) {
  // Ownership is taken first, so the view already holds its presenter while RegisterView runs.
  presenter = std::move(made);
  presenter->RegisterView(*this);
}

// The old level is derived, not remembered: a new level of 8 shows 7 and 8. Listeners of
// LevelUpTriggered run last, when the labels and the trigger are already set.
void LevelUPNotificationView::UpdateLevel(std::int32_t newLevel) {
  oldLevelText->text = std::to_string(newLevel - 1);
  newLevelText->text = std::to_string(newLevel);
  // Every flight of tokens since the last level has left this trigger set.
  animator->ResetTrigger(hideNotificationTriggerName);
  animator->SetTrigger(showNotificationTriggerName);
  LevelUpTriggered.Raise();
}

// At most one container ends up active, and two zero amounts hide all three. An amount of 2500
// tokens with no medallions shows the token container with "2,500"; adding medallions moves the
// same text to the combined one. The medallion amount only affects this choice and is not written
// to a label.
void LevelUPNotificationView::SetRewardNotification(std::int64_t tokensReward,
                                                    std::int64_t medallionsReward) {
  const bool hasTokens = tokensReward != 0;
  const bool hasMedallions = medallionsReward != 0;
  tokenRewardContainer->SetActive(hasTokens && !hasMedallions);
  medallionRewardContainer->SetActive(hasMedallions && !hasTokens);
  combinedRewardContainer->SetActive(hasTokens && hasMedallions);
  // Grouped in thousands, as every other amount of tokens on the screen is.
  if (hasTokens)
    (hasMedallions ? combinedRewardTokenText : tokenRewardText)->text =
        Core::FormatNumber(tokensReward, "N0");
}

void UnlockedGamePopupView::Describe(Core::TypeTable<UnlockedGamePopupView>& type) {
  using Self = UnlockedGamePopupView;
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("gameIcon", &Self::gameIcon)
      .Field("gameName", &Self::gameName)
      .Field("timeUntilLoadGame", &Self::timeUntilLoadGame)
      .Method("PlayGame", &Self::PlayGame);
}

void UnlockedGamePopupView::Init(Core::Own<UI::Presenter<UnlockedGamePopupView>> made) {
  presenter = std::move(made);
  presenter->RegisterView(*this);
}

// The argument must hold exactly an UnlockedGamePopupParams, as any_cast throws for any other
// type. The event comes last, so its listeners find the name and the stored parameters in place.
void UnlockedGamePopupView::SetParams(const std::any& paramsObject) {
  PopupScreenView::SetParams(paramsObject);
  params = std::any_cast<UnlockedGamePopupParams>(paramsObject);
  gameName->text = params.GameName;
  // A popup authored without a close button is accepted; it then never raises OnPlayLater from
  // here.
  if (CloseButton) CloseButton->onClick.Add(this, [this] { OnPlayLater.Raise(); });
  OnGameSKUSet.Raise(params.GameID);
}

void UnlockedGamePopupView::PlayGame() {
  // Once only: the button can still be hit while the popup closes.
  OnPlayGameEvent.RaiseOnce(params.GameID, params.ProductSku);
  CleanButtons();
}

}  // namespace Qor::Modules::Level
