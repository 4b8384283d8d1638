/*
 * Listens for moments in the lobby, the shop, bonuses and games, and for level-ups, and hands each
 * to the subscribed features as a PromotionTriggers value, some with a payload.
 * OnPromotionEventTriggered is the shared path and calls the features in order of priority;
 * ProcessOnDemandDashboardReadyTrigger instead calls the one feature it is given. Subscriptions
 * are held twice, in a sorted list for delivery and in a map for lookup by name, so a change to
 * one needs the matching change to the other. Listening runs from the constructor to Dispose.
 */
#include "app/promotions/trigger_subscriptions.h"

#include <algorithm>

#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/shop/shop_signals.h"
#include "app/sublobby/activation_service.h"
#include "host/common.h"
#include "host/play_signals.h"

namespace Qor::Modules::Promotions {
namespace {

using Common::Logger::QorLog;
using Common::Logger::QorLogChannel;
using Plinth::Promotions::PromotionEventConstants::GAME_ID;
using Plinth::Promotions::PromotionEventConstants::LOBBY_ID;
using Plinth::Promotions::PromotionEventConstants::MEDALLIONS;
using Plinth::Promotions::PromotionEventConstants::SUB_LOBBY_ID;
using Plinth::Promotions::PromotionEventConstants::TOKENS;
namespace Moments = NonAnalyticSignals;

// Builds the enumerator's name from the position, so 3 looks up LobbyMainLobbyReach3. A position
// without such an enumerator gives None, which is still delivered to the features like other
// triggers. Renaming those enumerators would break the lookup without a compile error.
PromotionTriggers ReachedTrigger(std::int32_t position) {
  return Core::ParseEnum<PromotionTriggers>("LobbyMainLobbyReach" + std::to_string(position))
      .value_or(PromotionTriggers::None);
}

}  // namespace

PromotionTriggerSubscriptions::PromotionTriggerSubscriptions(
    Core::SignalBus& signalBus, Navigation::INavigationService& navigationService,
    Analytics::LocationUtil& locationUtil, Plinth::Progressions::IProgressionsModel& progressionsModel,
    const Plinth::Progressions::ProgressionsConfig& progressionsConfig)
    : signalBus(signalBus),
      navigationService(navigationService),
      locationUtil(locationUtil),
      progressionsModel(progressionsModel),
      progressionID(progressionsConfig.DefaultId) {
  // Listening begins before a feature can have subscribed. Until one does, a trigger is answered
  // with OnTriggerProcessedSignal alone.
  ListenToTriggers(true);
}

void PromotionTriggerSubscriptions::SubscribeToTriggers(const std::string& featureName,
                                                        const TriggerCallback& onEventTriggered,
                                                        std::int32_t priority) {
  if (featureName.empty() || !onEventTriggered || disposed) return;
  // Lower numbers are served first, and a priority below 1 is replaced by the largest one.
  // Subscriptions made with 5, 0 and 2 are therefore called in the order 2, 5, 0.
  const TriggerData data{.Priority = priority >= 1 ? priority : MAX_PRIORITY_VALUE,
                         .OnEventTriggered = onEventTriggered};
  // The map refuses a name it already holds, and the list then stays as it is too. A second
  // subscription under one name changes neither callback nor priority; the feature has to
  // unsubscribe first.
  if (triggerDataMapByFeatureName.emplace(featureName, data).second) triggerDataList.push_back(data);
  if (priority >= 1) {
    // Stable, so features of equal priority keep the order in which they subscribed. An entry
    // without a priority needs no sorting, as it was appended with the largest value and already
    // stands in its place.
    std::ranges::stable_sort(triggerDataList, {}, &TriggerData::Priority);
  }
}

void PromotionTriggerSubscriptions::UnsubscribeFromTriggers(const std::string& featureName,
                                                            const TriggerCallback& onEventTriggered) {
  if (featureName.empty() || disposed || !onEventTriggered) return;
  triggerDataMapByFeatureName.erase(featureName);
  std::erase(onDemandDashboardReadyFeatures, featureName);
  // List entries carry no feature name, so the entry is found by its callback. The caller must
  // pass the same callback it subscribed with, and one entry at most is removed per call.
  const auto found = std::ranges::find(triggerDataList, onEventTriggered, &TriggerData::OnEventTriggered);
  if (found != triggerDataList.end()) triggerDataList.erase(found);
}

// Reaches the named feature alone, whatever its priority, and does nothing for a name that is not
// subscribed. A ready dashboard is reported as LobbyMainLobbyReach, otherwise as
// LobbyMainLobbyReturn, both with an empty payload.
void PromotionTriggerSubscriptions::ProcessOnDemandDashboardReadyTrigger(const std::string& featureName,
                                                                         bool isDashboardReady) {
  const auto found = triggerDataMapByFeatureName.find(featureName);
  if (found == triggerDataMapByFeatureName.end()) return;
  if (std::ranges::find(onDemandDashboardReadyFeatures, featureName) == onDemandDashboardReadyFeatures.end())
    onDemandDashboardReadyFeatures.push_back(featureName);
  // A copy, because the callback may unsubscribe its own feature, which erases the map entry that
  // found points to while the call is still running.
  const TriggerCallback callback = found->second.OnEventTriggered;
  if (!callback) return;
  QorLog::LogDebug(QorLogChannel::Promotions(), "ProcessDashboardReadyOnDemand : {0}, primary trigger {1}",
                   featureName, isDashboardReady);
  callback(
      isDashboardReady ? PromotionTriggers::LobbyMainLobbyReach : PromotionTriggers::LobbyMainLobbyReturn,
      {});
}

// No threshold is applied here: the trigger goes out whatever the balance, which travels in the
// payload under TOKENS for the features to judge.
void PromotionTriggerSubscriptions::CheckIfTokensLow(std::int64_t tokensBalance) {
  OnPromotionEventTriggered(PromotionTriggers::Player_Tokens_Low,
                            Core::Value::Map({{TOKENS, tokensBalance}}));
}

void PromotionTriggerSubscriptions::CheckIfMedallionsLow(std::int64_t medallions) {
  OnPromotionEventTriggered(PromotionTriggers::Player_Medallions_Low,
                            Core::Value::Map({{MEDALLIONS, medallions}}));
}

void PromotionTriggerSubscriptions::OnOutOfTokens() {
  OnPromotionEventTriggered(PromotionTriggers::SpinOutOfTokens);
}

// Emptying the list and setting the flag both make OnPromotionEventTriggered stop short of the
// features, and the flag also turns away later subscriptions. The signal and level-up listeners
// are removed last.
void PromotionTriggerSubscriptions::Dispose() {
  triggerDataList.clear();
  disposed = true;
  ListenToTriggers(false);
}

// Files the subscription under signalSubscriptions, so that one Clear ends it together with the
// others. Passing false does nothing and does not unsubscribe.
template <class Signal, class Function>
void PromotionTriggerSubscriptions::SubscriptionToSignal(Function function, bool shouldSubscribe) {
  if (shouldSubscribe) signalBus.Subscribe<Signal>(&signalSubscriptions, function);
}

// Call with true once per stop: the bus rows, unlike the level-up event, are not removed before
// they are added.
void PromotionTriggerSubscriptions::ListenToTriggers(bool shouldListen) {
  // Stopping ends every subscription at once; each row below is one subscription while listening.
  if (!shouldListen) {
    signalSubscriptions.Clear();
    SubscribeLevelUpEvent(false);
    return;
  }
  using Trigger = PromotionTriggers;
  // For signals whose content does not matter. The trigger is captured by value because the
  // returned function outlives this call.
  const auto raise = [this](Trigger trigger) {
    return [this, trigger] { OnPromotionEventTriggered(trigger); };
  };
  SubscriptionToSignal<Moments::MainLobby::MainLobbyEnteredSignal>(raise(Trigger::LobbyMainLobbyEnter), true);
  SubscriptionToSignal<Moments::MainLobby::MainLobbyReachedSignal>(
      [this](const Moments::MainLobby::MainLobbyReachedSignal& signal) {
        OnPromotionEventTriggered(ReachedTrigger(signal.reachedPosition));
      },
      true);
  SubscriptionToSignal<Moments::MainLobby::MainLobbyReturnedSignal>(raise(Trigger::LobbyMainLobbyReturn),
                                                                    true);
  SubscriptionToSignal<Moments::Announcements::AnnouncementsClosedSignal>(raise(Trigger::AnnouncementsClosed),
                                                                          true);
  SubscriptionToSignal<BonusCalendar::BonusCalendarScreenCloseSignal>(
      [this](const BonusCalendar::BonusCalendarScreenCloseSignal& signal) {
        // Closing the calendar without collecting a reward raises nothing.
        if (signal.rewardCollected) OnPromotionEventTriggered(Trigger::BonusDailyBonusClaimed);
      },
      true);
  SubscriptionToSignal<Moments::HourlyBonus::HourlyBonusClaimCompleteSignal>(
      raise(Trigger::BonusHourlyBonusClaimed), true);
  SubscriptionToSignal<Moments::GildedEngine::PurchaseMedallionSignal>(
      [this](const Moments::GildedEngine::PurchaseMedallionSignal& signal) {
        // One signal serves two moments, told apart by whether a drop set it off or the player
        // asked to buy.
        OnPromotionEventTriggered(signal.triggeredFromDrop ? Trigger::OutOfMedallions
                                                           : Trigger::BuyMedallionsClicked);
      },
      true);
  SubscriptionToSignal<Analytics::ShopPurchaseCompletedSignal>(raise(Trigger::PlayerPurchaseCompleted), true);
  SubscriptionToSignal<Games::BoostPurchaseSuccessSignal>(raise(Trigger::PlayerPurchaseCompleted), true);
  SubscriptionToSignal<Moments::Slots::SlotSpinCompletedSignal>(raise(Trigger::SlotsSpin), true);
  SubscriptionToSignal<Moments::Slots::SlotBigWinSignal>(
      [this](const Moments::Slots::SlotBigWinSignal& signal) {
        // Every type other than BigWin is reported as SlotsWinHugeWin, so a new type would land
        // there as well.
        OnPromotionEventTriggered(signal.BigWinType == Games::BigWinType::BigWin ? Trigger::SlotsWinBigWin
                                                                                 : Trigger::SlotsWinHugeWin);
      },
      true);
  SubscriptionToSignal<Moments::Slots::SlotFreeRoundOverSignal>(raise(Trigger::SlotsWinFreeRound), true);
  SubscriptionToSignal<Moments::Slots::SlotJackpotWonSignal>(raise(Trigger::SlotsWinJackpot), true);
  SubscriptionToSignal<Games::BingoGamePlayedSignal>(
      [this](const Games::BingoGamePlayedSignal& signal) {
        // A round that pays 0 tokens counts as lost, while a single token makes it won.
        OnPromotionEventTriggered(signal.TokensWon != 0 ? Trigger::BingoRoundWon : Trigger::BingoRoundLost);
      },
      true);
  SubscriptionToSignal<Games::PokerRoundOverSignal>(
      [this](const Games::PokerRoundOverSignal& signal) {
        OnPromotionEventTriggered(signal.CoinsRewarded >= 1 ? Trigger::PokerRoundWon
                                                            : Trigger::PokerRoundLost);
      },
      true);
  // Level-ups come from an event of the progressions model and not from the bus, so Clear does not
  // reach them and they need their own pair of add and remove.
  SubscribeLevelUpEvent(true);
  SubscriptionToSignal<Sublobby::SubLobbyOpenedSignal>(
      [this](const Sublobby::SubLobbyOpenedSignal& signal) {
        OnPromotionEventTriggered(Trigger::Lobby_SubLobby_Enter,
                                  Core::Value::Map({{SUB_LOBBY_ID, signal.SubLobbyID}}));
      },
      true);
  // A store left after a purchase is no moment for an offer: the purchase has its own trigger.
  SubscriptionToSignal<Analytics::ShopClosedSignal>(
      [this](const Analytics::ShopClosedSignal& signal) {
        if (!signal.AfterPurchase) OnStoreClosed();
      },
      true);
}

void PromotionTriggerSubscriptions::SubscribeLevelUpEvent(bool shouldListen) {
  // Removing first means that listening twice still leaves one handler, so a level-up is not
  // reported double.
  progressionsModel.ProgressionLevelUp.Remove(this, &PromotionTriggerSubscriptions::OnLevelUp);
  if (shouldListen) progressionsModel.ProgressionLevelUp.Add(this, &PromotionTriggerSubscriptions::OnLevelUp);
}

void PromotionTriggerSubscriptions::OnLevelUp(const std::string& progressionId,
                                              const Plinth::Rewards::RewardList&) {
  // Level-ups of progressions other than the configured default are ignored.
  if (progressionId == progressionID) OnPromotionEventTriggered(PromotionTriggers::PlayerLevelUp);
}

// Where the store was opened from decides both trigger and payload. DASHBOARD gives the lobby
// trigger with lobby Main, and SUBLOBBY gives it with the name from locationUtil. Every other
// location counts as a game, named by locationUtil except for GILDED_ENGINE, which is passed under
// its own name.
void PromotionTriggerSubscriptions::OnStoreClosed() {
  const std::string& location = navigationService.CurrentLocation();
  if (location == "DASHBOARD") {
    return OnPromotionEventTriggered(PromotionTriggers::Store_Closed_FromLobby,
                                     Core::Value::Map({{LOBBY_ID, "Main"}}));
  }
  if (location == "SUBLOBBY") {
    return OnPromotionEventTriggered(PromotionTriggers::Store_Closed_FromLobby,
                                     Core::Value::Map({{LOBBY_ID, locationUtil.CurrentLocation()}}));
  }
  const std::string game =
      location == "GILDED_ENGINE" ? std::string("GILDED_ENGINE") : locationUtil.CurrentLocation();
  OnPromotionEventTriggered(PromotionTriggers::Store_Closed_FromGame, Core::Value::Map({{GAME_ID, game}}));
}

std::vector<TriggerData> PromotionTriggerSubscriptions::ExcludeOnDemandDashboardReadyHandlers(
    PromotionTriggers) const {
  std::vector<TriggerData> remaining = triggerDataList;
  for (const std::string& name : onDemandDashboardReadyFeatures) {
    const auto found = triggerDataMapByFeatureName.find(name);
    if (found == triggerDataMapByFeatureName.end()) continue;
    std::erase_if(remaining, [&](const TriggerData& data) {
      return data.OnEventTriggered == found->second.OnEventTriggered;
    });
  }
  return remaining;
}

void PromotionTriggerSubscriptions::OnPromotionEventTriggered(PromotionTriggers trigger,
                                                              const TriggerPayload& payload) {
  // With no one to answer, the signal with false tells listeners on the bus that the trigger was
  // dealt with here. When there are features to call, this method fires no such signal.
  if (disposed || triggerDataList.empty()) {
    signalBus.Fire(OnTriggerProcessedSignal{trigger, false});
    return;
  }
  // Over a copy: a feature may subscribe or leave while it answers.
  const std::vector<TriggerData> snapshot = triggerDataList;
  // A feature removed during the pass is still called for this trigger if its turn had not come,
  // and one added during the pass first hears the next trigger.
  for (const TriggerData& data : snapshot) {
    if (data.OnEventTriggered) data.OnEventTriggered(trigger, payload);
  }
}

}  // namespace Qor::Modules::Promotions
