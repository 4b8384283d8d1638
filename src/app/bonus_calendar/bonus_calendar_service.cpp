/*
 * Turns backend replies into a calendar model and drives what follows from it: timers, events,
 * local notifications, claims, the paid rescue of a lost streak and the tutorial tips. A fetch or
 * reset reply goes through ModelFromReply into calendar, and SetUpTimers then arms one timer, for
 * the ready moment or for the loss of the streak. Claims leave the model as it is, so a new fetch
 * has to follow before it shows them. The two tasks at the end hook the service into start-up: one
 * fetches, the other opens the popup and relies on the state that the fetch left.
 */
#include "app/bonus_calendar/bonus_calendar_service.h"

#include <algorithm>
#include <cmath>

#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/gilded_engine/signals.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/net/network.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"
#include "plinth/networking/weft_tools.h"

namespace Qor::Modules::BonusCalendar {
namespace {

using Plinth::QorLog;
using Plinth::Networking::WEFTTools;
namespace bonus = Weft::SDK::bonus;
using Core::Value;
using HostNotifications::HostNotificationSize;
using HostNotifications::HostNotificationType;

// Carries the raw response JSON as {0}. Failed claims and resets are reported with this type too,
// so a report of it does not by itself mean that a fetch went wrong.
struct BonusCalendarFetchException
    : Plinth::Networking::ReportedError<"Bonus Calender fetch failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

// Length of a round, used to turn a day within a round into the player's running day count.
constexpr std::int32_t kDaysInRound = 28;
// Total streak length when the reply gives no lastStep; it equals four rounds of 28 days.
constexpr std::int32_t kDefaultLastStep = 112;

// Tokens and medallions of a list of prize objects; a later prize of one kind replaces an earlier one.
std::pair<std::int64_t, std::int64_t> ReadPrizes(const Value& prizes) {
  // Both amounts start at zero, so a kind of prize that is not in the list reads as 0.
  std::pair<std::int64_t, std::int64_t> amounts;
  for (const Value& prize : prizes.Items()) {
    if (!prize.IsMap()) continue;
    // A missing or unreadable value counts as 0. Whatever is not "token" is booked as medallions,
    // so token 500, medallion 2, token 300 gives the pair (300, 2).
    const std::int64_t value = prize["value"].TryInt64().value_or(0);
    (prize["rewardType"] == Value("token") ? amounts.first : amounts.second) = value;
  }
  return amounts;
}

// Builds the product that ResumeOnServer later buys to restore a streak. A record that cannot be
// read gives null and a warning instead of an exception, so the rest of the calendar reply stays
// usable and LostStreakReactivationCost then answers None.
Plinth::Purchases::ProductPtr ResumptionProduct(const Value& record) {
  using Plinth::Purchases::ProductPrice;
  // Assigned as the last step of the try block, so an exception halfway leaves it null rather than
  // half built.
  Plinth::Purchases::ProductPtr made;
  try {
    const std::string& sku = record["productSku"].Text();
    std::vector<ProductPrice> prices;
    for (const Value& price : record["prices"].Items()) {
      // A currency type other than the exact text "VIRTUAL" is taken as real money.
      prices.push_back({.currencyType = price["currencyType"] == Value("VIRTUAL")
                                            ? ProductPrice::CurrencyType::VIRTUAL
                                            : ProductPrice::CurrencyType::REAL,
                        .currencyCode = price["currencyCode"].Text(),
                        .amount = price["amount"].ToDouble()});
    }
    auto product = std::make_shared<Plinth::Purchases::VirtualCurrencyProduct>(
        Plinth::Purchases::ProductDetails{.sku = sku, .name = sku, .prices = std::move(prices)});
    // The metadata marks where the product came from, as the product itself is an ordinary virtual
    // currency product.
    product->SetMetadata(Value::Map({{"source", kResumptionSource}}));
    made = std::move(product);
  } catch (const std::exception& error) {
    QorLog::LogWarning("BonusCalendar: The resumption product cannot be read: {0}", error.what());
  }
  return made;
}

// Prefers the service's own error code and falls back to the response status when that code is 0:
// code 0 with status 503 gives "503".
std::string ErrorCodeOf(const Weft::SDK::WeftBaseResult& result) {
  const Weft::SDK::WeftError error = result.WeftError();
  return std::to_string(error.code != 0 ? error.code : result.ResponseStatusCode());
}

}  // namespace

// The engine's real time is noted together with the values, because the backend's currentTime is
// right just at this moment and Elapsed measures onward from here.
BonusCalendarDataModel::BonusCalendarDataModel(BonusCalendarValues made)
    : values(std::move(made)), setupTime(Core::Runtime::Current().RealSeconds()) {}

Core::TimeSpan BonusCalendarDataModel::Elapsed() const {
  return Core::TimeSpan::FromSeconds(Core::Runtime::Current().RealSeconds() - setupTime);
}

// Backend times are compared with each other and the locally elapsed time is taken off, so the
// device's wall clock plays no part. With 60 minutes between the two times and 10 minutes elapsed
// the result is 50 minutes. It goes negative once the moment has passed, and is zero when there is
// no loss time.
Core::TimeSpan BonusCalendarDataModel::StreakLostRemainingTime() const {
  if (!values.streakLostTime) return {};
  return *values.streakLostTime - values.currentTime - Elapsed();
}

// Zero for a ready or lost calendar. Otherwise it can turn negative after the ready time, which is
// why SetUpTimers clamps it.
Core::TimeSpan BonusCalendarDataModel::RemainingTime() const {
  if (values.ready || values.streakLost) return {};
  return values.readyTime - values.currentTime - Elapsed();
}

// First day index of the week that the streak is in, held between 0 and 21. Streak 9 gives 9 / 7 =
// 1 and so 7; streak 30 gives 4, cut to 3, and so 21.
std::int32_t BonusCalendarDataModel::InitialDayIndex() const {
  return 7 * std::min(std::max(values.streakValue / 7, 0), 3);
}

// Translates a reply into a model, or returns null when there is no next time to count towards.
// Callers treat null as a failed request. Other absent fields get defaults, and malformed prize
// entries are dropped one by one without rejecting the reply.
std::shared_ptr<BonusCalendarDataModel> ModelFromReply(const bonus::Model::BonusV1CalendarBonusModel& reply) {
  QorLog::LogDebug("BonusCalendar: Processing bonus model from the weft service");
  if (!reply.nextTimes || reply.nextTimes->empty()) return nullptr;
  BonusCalendarValues values;
  values.readyTime = reply.nextTimes->front();
  // The second time closes the claim window. One second comes off, so a window ending at 00:00:00
  // has 23:59:59 as its loss time. With a single time there is no deadline at all.
  if (reply.nextTimes->size() >= 2)
    values.streakLostTime = (*reply.nextTimes)[1] - Core::TimeSpan::FromSeconds(1);
  values.streakLost = reply.brokenStreak.value_or(false);
  // The backend's step counts from 1 and the streak from 0: step 8 means a streak of 7, and a
  // missing step means 0.
  values.streakValue = reply.step.value_or(1) - 1;
  // Counts the members of the prize map, including those that the loop below skips.
  values.maxStrikeValue = Core::Saturate<std::int32_t>(reply.prizes.Size());
  // The reply's streak field holds the round, not the streak of days; the latter comes from step.
  const std::int32_t round = reply.streak.value_or(1);
  for (const auto& [key, entry] : reply.prizes.Members()) {
    if (!entry.IsMap() || !entry["prizes"].IsArray()) continue;
    // The member name is the day number, so names that are not integers are passed over.
    const std::optional<std::int32_t> day = Core::TryParseInt32(key);
    if (!day) continue;
    const auto [tokens, medallions] = ReadPrizes(entry["prizes"]);
    // The second argument is the day over all rounds: day 3 in round 2 becomes 3 + 28 * 2 - 28 =
    // 31, while in round 1 it stays 3.
    values.dailyRewards.push_back(
        std::make_shared<BonusCalendarDailyRewardInfo>(*day, *day + kDaysInRound * round - kDaysInRound,
                                                       entry["rewarded"] == Value(true), tokens, medallions));
  }
  for (const auto& [key, entry] : reply.giftBoxes.Members()) {
    if (!entry.IsMap()) continue;
    // The streak that opens a gift box is part of its key: "gift7" gives 7. The full key is kept
    // as well, because a claim has to send it back.
    const std::optional<std::int32_t> target = Core::TryParseInt32(Core::Replace(key, "gift", ""));
    if (!target || !entry["prizes"].IsArray()) continue;
    const auto [tokens, medallions] = ReadPrizes(entry["prizes"]);
    values.weeklyRewards.push_back(std::make_shared<BonusCalendarWeeklyRewardInfo>(
        key, *target, entry["rewarded"] == Value(true), tokens, medallions, round));
  }
  if (reply.resumptionProduct.IsMap())
    values.streakResumptionProduct = ResumptionProduct(reply.resumptionProduct);
  values.round = round;
  values.totalMaxStreak = reply.lastStep.value_or(kDefaultLastStep);
  values.ready = reply.ready;
  values.currentTime = reply.currentTime;
  return std::make_shared<BonusCalendarDataModel>(std::move(values));
}

// None of the calendar's calls needs the master secret, so the client is built without it.
BonusCalendarService::BonusCalendarService(
    BonusCalendarTexts texts, BrightwellUsers::IBrightwellUser& user,
    Plinth::Authentication::IAuthenticationService& authentication,
    Messaging::LocalNotifications::ILocalNotificationService& notifications,
    HostNotifications::IHostNotificationsService& host, const Weft::SDK::WeftEnvironment& environment,
    const Weft::SDK::WeftOptions& options, Core::SignalBus& bus, Plinth::Balance::IBalanceModel& balanceModel,
    Plinth::ScreenManagement::IScreenManager& screens, GildedEngine::IGildedEngineService& gildedEngine,
    Plinth::Purchases::IPurchaseService& purchases, Plinth::ScreenManagement::IPopupService& popups)
    : Feature(texts.featureKey),
      texts(std::move(texts)),
      user(user),
      authentication(authentication),
      notifications(notifications),
      host(host),
      bus(bus),
      balanceModel(balanceModel),
      screens(screens),
      gildedEngine(gildedEngine),
      purchases(purchases),
      popups(popups),
      client(bonus::WeftBonusClient::Builder().Build(environment, options)) {}

// Asks about the same tutorial key that ShowSublobbyFTUE completes when its tip is closed.
bool BonusCalendarService::CanSublobbyFTUEShow() const {
  return IsActive() && !user.IsFTUEComplete(Tutorials::Sublobby);
}

// Requests the calendar and replaces the model whichever way it ends, so Calendar() is not null by
// the time either callback runs. Success goes through SetUpTimers, which may raise its own events
// before BonusUpdatedEvent and the callback.
void BonusCalendarService::FetchCalendarBonus(Core::Action<> callback, Core::Action<> errorCallback) {
  QorLog::LogDebug("BonusCalendar: Fetch Calendar Bonus");
  // A timer belongs to the model it was armed for; left running, it could fire in the middle of
  // the request. The failure path arms no new one.
  timer.Cancel();
  client->getUserCalendarBonusData(
      {.type = kBonusKey}, authentication.CurrentSession().SessionToken,
      {this, [this, callback, errorCallback](const bonus::Result::GetUserCalendarBonusDataResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, errorCallback] {
           invalid = true;
           QorLog::LogError("Bonus Calendar fetch failed. Check response - {0}", result.getResponseJson());
           QorLog::LogHandledException(BonusCalendarFetchException(result.getResponseJson()));
           // An empty model stands in for the calendar, with no rewards, not ready and streak 0.
           // Readers must look at Invalid() to tell it from a real one.
           calendar = std::make_shared<BonusCalendarDataModel>();
           errorCallback();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, callback, failed] {
           std::shared_ptr<BonusCalendarDataModel> made;
           if (result.BonusV1CalendarBonusModel) made = ModelFromReply(*result.BonusV1CalendarBonusModel);
           // A reply can arrive well and still lack a usable model; it then takes the same path as
           // a failed request.
           if (!made) return failed();
           QorLog::LogDebug("BonusCalendarService::FetchCalendarBonus - CalendarBonus fetched successfully.");
           // The model and the flag have to be in place before SetUpTimers, which reads the
           // calendar and raises events whose listeners may read it too.
           calendar = std::move(made);
           invalid = false;
           SetUpTimers();
           BonusUpdatedEvent.Raise();
           callback();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// The calendar waits only while its ready time is still ahead. A reply marked ready counts as ready whatever
// its ready time says, so that neither kind of reply is fetched again and again.
void BonusCalendarService::SetUpTimers() {
  timer.Cancel();
  // A lost streak has nothing left to wait for, so neither a timer nor a notification is set.
  if (calendar->StreakLost()) {
    QorLog::LogDebug("BonusCalendar: Streak Lost");
    return StreakLostEvent.Raise();
  }
  // Both times come from the reply, so this asks whether the bonus was still ahead when the
  // backend answered, not whether it is now.
  if (!calendar->Ready() && calendar->ReadyTime() > calendar->CurrentTime()) {
    QorLog::LogDebug("BonusCalendar: Bonus not ready. Setting up notifications");
    Submit(texts.notificationTitle, texts.notificationMessage, calendar->ReadyTime());
    SubmitStreakLostReminder();
    // The clamp turns an already passed moment into a delay of zero. The real clock matches the
    // one that Elapsed uses.
    timer = Core::After(std::max(calendar->RemainingTime().TotalSeconds(), 0.0),
                        {this, &BonusCalendarService::OnReadyTimer}, Core::Clock::Real);
    return;
  }
  if (!calendar->StreakLostTime()) return;
  QorLog::LogDebug("BonusCalendar: Bonus ready. Setting up lost streak notification");
  bus.Fire(BonusCalendarTimeoutReadySignal{});
  SubmitStreakLostReminder();
  // When the window closes unclaimed, the model is marked as lost here without asking the backend.
  timer = Core::After(std::max(calendar->StreakLostRemainingTime().TotalSeconds(), 0.0),
                      {this,
                       [this] {
                         calendar->SetStreakLost(true);
                         StreakLostEvent.Raise();
                       }},
                      Core::Clock::Real);
  BonusReadyEvent.Raise();
}

// Marks the bonus ready and tells listeners at once, without waiting for the network. The fetch
// then brings the backend's own view and arms the next timer; it needs no callbacks, because
// BonusUpdatedEvent reports its success.
void BonusCalendarService::OnReadyTimer() {
  QorLog::LogDebug("BonusCalendar: timeout ready");
  calendar->SetReady(true);
  BonusReadyEvent.Raise();
  FetchCalendarBonus({}, {});
}

// Places the reminder five sixths of the way from the ready time to the loss of the streak: for a
// window of 24 hours, about 20 hours after the bonus became ready. Used both while waiting and
// once ready, since the result depends on fixed times of the reply and not on the current moment.
void BonusCalendarService::SubmitStreakLostReminder() {
  const std::optional<Core::DateTime> lost = calendar->StreakLostTime();
  if (!lost) return;
  const Core::TimeSpan window = *lost - calendar->ReadyTime();
  const Core::DateTime at =
      calendar->ReadyTime() + Core::TimeSpan::FromTicks(static_cast<std::int64_t>(
                                  static_cast<double>(window.Ticks()) * kStreakLostReminderFactor));
  Submit(texts.streakLostNotificationTitle, texts.streakLostNotificationMessage, at);
}

// Common exit for the ready notice and the streak reminder; both are given in universal time and
// go to the daily bonus channel.
void BonusCalendarService::Submit(const std::string& title, const std::string& message, Core::DateTime at) {
  notifications.SubmitNotification({title, message, at.ToUniversalTime(), notifications.DailyBonusChannel()});
}

// A streak can be paid for just when the reply brought a readable resumption product; without a
// calendar the answer is None.
BonusCalendarStreakReactivationCost BonusCalendarService::LostStreakReactivationCost() const {
  return calendar && calendar->StreakResumptionProduct() ? BonusCalendarStreakReactivationCost::PayMedallion
                                                         : BonusCalendarStreakReactivationCost::None;
}

// The streak must equal the target exactly: a box for 7 is pending at streak 7, but not at 6 or 8.
// The first match in the reply's order wins.
RewardPtr BonusCalendarService::PendingGift() const {
  if (!calendar) return nullptr;
  for (const auto& gift : calendar->WeeklyRewards()) {
    if (gift->TargetStreak == calendar->StreakValue() && !gift->IsCollected) return gift;
  }
  return nullptr;
}

// Claims a daily reward or a gift box by its Key, for instance "3" or "gift7". The reward must not
// be null. The model is left unchanged and the timer stays cancelled, so the caller needs a later
// FetchCalendarBonus to see the claim and to resume the countdown.
void BonusCalendarService::CollectReward(const RewardPtr& reward, Core::Action<RewardPtr> onSuccess,
                                         Core::Action<std::string, std::string> onError) {
  timer.Cancel();
  QorLog::LogDebug("BonusCalendar: Attempt to collect reward {0}. Tokens: {1}. Medallions{2}", reward->Key,
                   reward->ChipsReward, reward->MedallionsReward);
  client->postUserCalendarBonusClaim(
      {.type = kBonusKey, .prize = reward->Key}, authentication.CurrentSession().SessionToken,
      {this, [this, onSuccess, onError](const bonus::Result::PostUserCalendarBonusClaimResult& result) {
         const auto failed = Core::Action<>::Unowned([result, onError] {
           QorLog::LogError("Bonus Calendar Collect reward failed. Check response - {0}",
                            result.getResponseJson());
           QorLog::LogHandledException(BonusCalendarFetchException(result.getResponseJson()));
           onError(ErrorCodeOf(result), result.WeftError().message);
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, onSuccess, failed] {
           // Without a claim model there is nothing to report as granted, so this counts as a
           // failure.
           if (!result.BonusV1CalendarBonusClaimModel) return failed();
           QorLog::LogDebug("BonusCalendar: Processing reward collected from server");
           // What the backend says it granted goes into a fresh object, not into the reward passed
           // in. It has no key, since it is a result and not something to claim.
           auto granted = std::make_shared<BonusCalendarBaseReward>("", true, 0, 0);
           const auto& awarded = result.BonusV1CalendarBonusClaimModel->awardedPrize;
           // A reply without an awarded prize yields an empty list, and thus a success with zero
           // amounts.
           for (const bonus::Model::BonusV1BonusPrizeModel& prize :
                awarded ? awarded->prizes : std::vector<bonus::Model::BonusV1BonusPrizeModel>{}) {
             if (!prize.value) continue;
             // Amounts arrive as fractions; 12.9 becomes 12, and values beyond the integer range
             // are held at its limit.
             const auto amount = Core::Saturate<std::int64_t>(std::trunc(*prize.value));
             // Unlike ReadPrizes, other kinds of prize are ignored here instead of counting as
             // medallions.
             if (prize.rewardType == "token") granted->ChipsReward = amount;
             if (prize.rewardType == "medallion") granted->MedallionsReward = amount;
           }
           QorLog::LogDebug(
               "BonusCalendarService::CollectReward - CalendarBonus reward collected successfully. Rewarded "
               "{0} "
               "tokens and {1} medallions",
               granted->ChipsReward, granted->MedallionsReward);
           // The caller gets the granted amounts before the listeners of BonusCollectedEvent run.
           onSuccess(granted);
           BonusCollectedEvent.Raise();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Starts the progression over. The reply already holds the new calendar and is adopted just as in
// FetchCalendarBonus, so no extra fetch is needed. On failure the old model stays in place, but is
// marked invalid.
void BonusCalendarService::ResetCalendar(Core::Action<> onSuccess, Core::Action<> onError) {
  QorLog::LogDebug("BonusCalendar: Attempt to reset calendar progression");
  timer.Cancel();
  client->resetUserCalendarBonusData(
      {.type = kBonusKey}, authentication.CurrentSession().SessionToken,
      {this, [this, onSuccess, onError](const bonus::Result::ResetUserCalendarBonusDataResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, onError] {
           invalid = true;
           QorLog::LogError("Bonus Calendar reset failed. Check response - {0}", result.getResponseJson());
           QorLog::LogHandledException(BonusCalendarFetchException(result.getResponseJson()));
           onError();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, onSuccess, failed] {
           std::shared_ptr<BonusCalendarDataModel> made;
           if (result.BonusV1CalendarBonusModel) made = ModelFromReply(*result.BonusV1CalendarBonusModel);
           if (!made) return failed();
           QorLog::LogDebug("BonusCalendarService::ResetCalendar - CalendarBonus reset successfully.");
           calendar = std::move(made);
           invalid = false;
           SetUpTimers();
           BonusUpdatedEvent.Raise();
           onSuccess();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Called when the collecting sequence has ended; this event is what lets ShowBonusCalendarTask
// complete.
void BonusCalendarService::SendBonusCompleteEvent() {
  QorLog::LogDebug("BonusCalendar: Calendar bonus sequence completed");
  BonusCompletedEvent.Raise();
}

// Entry to the rescue of a lost streak. With at least one medallion it goes on to ResumeOnServer;
// with none it first offers a purchase, and a successful one leads back here so that the balance
// is checked again.
void BonusCalendarService::ReactivateLostStreak(Core::Action<> onSuccess, Core::Action<> onError) {
  if (balanceModel.GetBalance("medallion") < 1) return PurchaseMedallion(onSuccess, onError);
  screens.ShowSpinner();
  ResumeOnServer(onSuccess, onError);
}

void BonusCalendarService::ResumeOnServer(Core::Action<> onSuccess, Core::Action<> onError) {
  using Plinth::Purchases::PurchaseStatus;
  const Plinth::Purchases::ProductPtr product = calendar ? calendar->StreakResumptionProduct() : nullptr;
  // The spinner was shown by the caller, so each way out of this method has to deal with it.
  if (!product) {
    screens.HideSpinner();
    return onError();
  }
  purchases.PurchaseItem(
      product, {this, [this, onSuccess, onError](const Plinth::Purchases::PurchaseStatusInfo& info) {
                  if (info.PurchaseStatus == PurchaseStatus::Completed) {
                    // Takes the spent medallion off the local balance, so the display is right
                    // before the backend is asked again.
                    balanceModel.AdjustBalance(-1, "medallion");
                    timer.Cancel();
                    return FetchAfterResumption(onSuccess);
                  }
                  // A cancelled or failed resumption does not end in onError yet: the player is
                  // offered a medallion purchase first. Other statuses are left alone here.
                  if (info.PurchaseStatus == PurchaseStatus::Cancelled ||
                      info.PurchaseStatus == PurchaseStatus::Error) {
                    screens.HideSpinner();
                    PurchaseMedallion(onSuccess, onError);
                  }
                }});
}

// Runs after the resumption has been paid, so there is no error callback to give up with. A failed
// fetch shows a dialog whose closing starts the method again, until a fetch succeeds and onSuccess
// is called.
void BonusCalendarService::FetchAfterResumption(Core::Action<> onSuccess) {
  FetchCalendarBonus(
      {this,
       [this, onSuccess] {
         screens.HideSpinner();
         onSuccess();
         bus.Fire(BonusCalendarContinueSignal{lastPurchaseSucceeded ? "purchase" : "medallion"});
       }},
      {this, [this, onSuccess] {
         QorLog::LogDebug("BonusCalendarPresenter: Fetch calendar data after Reward collection error shown");
         popups.ShowMessageDialog(
             "Attention!",
             "Your reward was successfully collected, but there are some internet stability issues "
             "that prevent us from updating a Daily Calendar.\nPlease, check your internet "
             "connection and try again.",
             {.buttonText = "Retry", .onClose = {this, [this, onSuccess] {
                                                   QorLog::LogDebug(
                                                       "BonusCalendarPresenter: Fetch calendar data "
                                                       "after Reward collection error closed");
                                                   FetchAfterResumption(onSuccess);
                                                 }}});
       }});
}

// Runs the medallion shop and waits for its outcome. The result comes as a bus signal, while the
// flow's own callback just says that it is over; lastPurchaseSucceeded carries the answer from one
// to the other, so the signal has to arrive before that callback.
void BonusCalendarService::PurchaseMedallion(Core::Action<> onSuccess, Core::Action<> onError) {
  screens.ShowSpinner();
  lastPurchaseSucceeded = false;
  // Records the outcome and drops the three subscriptions together, so the first signal decides
  // and later ones are not heard.
  const auto ended = [this](bool succeeded) {
    lastPurchaseSucceeded = succeeded;
    purchaseSucceeded.Cancel();
    purchaseCancelled.Cancel();
    purchaseFailed.Cancel();
  };
  // Clears subscriptions that an earlier run may have left when it closed without a signal.
  ended(false);
  purchaseSucceeded = bus.Subscribe<Analytics::GldnPurchaseSuccessSignal>(this, [ended] { ended(true); });
  purchaseCancelled = bus.Subscribe<Analytics::GldnPurchaseCancelledSignal>(this, [ended] { ended(false); });
  purchaseFailed = bus.Subscribe<Analytics::GldnPurchaseFailSignal>(this, [ended] { ended(false); });
  gildedEngine.TriggerPurchaseMedallionFlow({this, [this, onSuccess, onError] {
                                               screens.HideSpinner();
                                               if (lastPurchaseSucceeded)
                                                 return ReactivateLostStreak(onSuccess, onError);
                                               onError();
                                             }});
}

// Opens the popup at most once at a time: popupOpen is set before the request and cleared by the
// close callback. MainPopupShown follows the request directly and does not wait for the screen to
// load.
void BonusCalendarService::ShowMainPopup() {
  if (popupOpen) return;
  popupOpen = true;
  popups.ShowModalScreen(kPopupName, {.enqueue = true,
                                      .hasOwnDarkOverlay = false,
                                      .showSpinner = true,
                                      .screenClosedCallback = {this, [this] { popupOpen = false; }},
                                      .showOverlayOnload = true});
  MainPopupShown.Raise();
}

void BonusCalendarService::ShowTip(const char* key, HostNotifications::NotificationSettings settings) {
  host.ShowNotification(key, HostNotificationType::FTUE, std::move(settings));
}

void BonusCalendarService::ShowSublobbyFTUE(Core::Action<> completed) {
  // A user who finished the older "dailyBonus" tutorial gets the wording for existing users.
  ShowTip(user.IsFTUEComplete("dailyBonus") ? HostDailyBonusCalendarShowFTUEExistingUserKey
                                            : HostDailyBonusCalendarShowFTUENewUserKey,
          {.Size = HostNotificationSize::Two,
           .OnCloseCallback = {this,
                               [this, completed] {
                                 // The tutorial is completed on closing, before the caller is told
                                 // and the calendar opens, so code reacting to either finds it
                                 // done.
                                 user.CompleteFTUE(Tutorials::Sublobby);
                                 completed();
                                 ShowMainPopup();
                               }},
           .BlockTouches = true,
           .AutoClose = false,
           .CloseOnAnyAction = true});
}

// Completes no tutorial key itself; what happens on closing is left to the caller.
void BonusCalendarService::ShowCollect1stDayFTUE(Core::Action<> onClose) {
  ShowTip(HostDailyBonusCalendarCollect1stDayFTUEKey,
          {.OnCloseCallback = onClose, .BlockTouches = true, .AutoClose = false, .CloseOnAnyAction = true});
}

void BonusCalendarService::Show1stDayCollectedFTUE(Core::Action<> giftsFTUEShow, Core::Action<> completed) {
  ShowTip(HostDailyBonusCalendar1stDayCollectedFTUEKey,
          {.OnCloseCallback = {this,
                               [this, completed] {
                                 user.CompleteFTUE(Tutorials::FirstDayCollected);
                                 completed();
                               }},
           .PageShownCallback = {this,
                                 [giftsFTUEShow](std::int32_t page) {
                                   // Page 2 of the tip is the cue for the caller to present the
                                   // gift boxes.
                                   if (page == 2) giftsFTUEShow();
                                 }},
           .BlockTouches = true,
           .ShowDynamicOverlay = false,
           .AutoClose = true,
           .AutoCloseBlockTouches = true});
}

// The tutorial counts as done as soon as the tip is requested, not when it is closed, so leaving
// the game with the tip open does not bring it back.
void BonusCalendarService::Show1stGiftCollectedFTUE(Core::Action<> completed) {
  user.CompleteFTUE(Tutorials::FirstGiftCollected);
  ShowTip(
      HostDailyBonusCalendar1stGiftCollectedFTUEKey,
      {.OnCloseCallback = completed, .BlockTouches = true, .AutoClose = false, .CloseOnAnyAction = false});
}

void BonusCalendarService::ShowLastGiftCollectedFTUE(Core::Action<> completed) {
  user.CompleteFTUE(Tutorials::LastGiftCollected);
  ShowTip(
      HostDailyBonusCalendarLastGiftCollectedFTUEKey,
      {.OnCloseCallback = completed, .BlockTouches = true, .AutoClose = false, .CloseOnAnyAction = false});
}

// Each path that needs no reply completes the task immediately. Being offline is checked first,
// before the timed base class starts.
void FetchBonusCalendarTask::Execute() {
  if (!Engine::Network::Current().IsReachable()) return Complete();
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  if (!service.IsActive()) return Complete();
  service.FetchCalendarBonus({this,
                              [this] {
                                // The callback runs after the model was stored, so Calendar() can
                                // be used directly. A failed fetch completes the task without
                                // writing the session value.
                                user.SetSessionValue(DailyBonusReadySessionKey, service.Calendar()->Ready());
                                Complete();
                              }},
                             {this, &FetchBonusCalendarTask::Complete});
}

void ShowBonusCalendarTask::Describe(Core::TypeTable<ShowBonusCalendarTask>& type) {
  type.Base<TimedAbstractTask>().Inject(&ShowBonusCalendarTask::Init);
}

void ShowBonusCalendarTask::Execute() {
  TimedAbstractTask::Execute();
  // The order matters: Invalid() stays true until a model has been stored, so the calls through
  // Calendar() behind it do not meet a null pointer.
  if (!service->IsActive() || service->Invalid() ||
      (!service->Calendar()->Ready() && !service->PendingGift()))
    return Complete();
  // Subscribed before the popup opens, so a completion raised while it opens is not missed. The
  // handle is cancelled first, so a second event cannot complete the task again.
  completion = service->BonusCompletedEvent.Add(this, [this] {
    completion.Cancel();
    Complete();
  });
  service->ShowMainPopup();
  // The signal counts from 1 as the backend does: streak 7 is sent as 8.
  Bus().Fire(
      BonusCalendarTriggerSignal{service->Calendar()->Round(), service->Calendar()->StreakValue() + 1});
}

void BonusCalendarReward::RewardImages::Describe(Core::TypeTable<RewardImages>& type) {
  type.Field("rewardImage", &RewardImages::rewardImage)
      .Field("initialQuantity", &RewardImages::initialQuantity);
}

void BonusCalendarReward::Describe(Core::TypeTable<BonusCalendarReward>& type) {
  using Self = BonusCalendarReward;
  type.Base<Component>()
      .Field("image", &Self::image)
      .Field("text", &Self::text)
      .Field("textFormat", &Self::textFormat)
      .Field("defaultRewardImage", &Self::defaultRewardImage)
      .Field("rewardImages", &Self::rewardImages);
}

// Writes the amount and picks the picture of the highest tier not above it. With tiers at 0, 100
// and 1000, a reward of 500 gets the picture of 100. The label and the image are both optional.
void BonusCalendarReward::SetReward(std::int64_t reward) {
  if (text) text->text = Core::Format(textFormat, reward);
  // Pointers are sorted instead of the tiers, which leaves the configured list untouched.
  // Descending order makes the first match the largest, and the stable sort lets the earlier of
  // two equal tiers win.
  std::vector<const RewardImages*> tiers;
  for (const RewardImages& tier : rewardImages) tiers.push_back(&tier);
  std::ranges::stable_sort(tiers, std::greater{}, &RewardImages::initialQuantity);
  const auto reached = std::ranges::find_if(
      tiers, [reward](const RewardImages* tier) { return tier->initialQuantity <= reward; });
  if (image) image->sprite = reached != tiers.end() ? (*reached)->rewardImage : defaultRewardImage;
}

}  // namespace Qor::Modules::BonusCalendar
