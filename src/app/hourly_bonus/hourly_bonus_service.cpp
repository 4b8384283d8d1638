/*
 * Fetches the hourly bonus's configuration and status, claims the bonus and keeps track of when
 * the next one is due. Replies to status and claim requests go through MapReply, which fills the
 * shared data model, restarts the timer and may submit a local notification. When the timer ends,
 * OnReady marks the model ready and raises OnTimeExpired for the panel. Losing focus or logging
 * out stops the timer, and regaining focus works out the wait anew from the model. FetchHourlyTask
 * loads the configuration first and the status second, and reports failure if either cannot be
 * had.
 */
#include "app/hourly_bonus/hourly_bonus_service.h"

#include "core/format.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/net/network.h"
#include "plinth/networking/replies.h"
#include "plinth/networking/reported_error.h"

namespace Qor::Modules::HourlyBonus {
namespace {

using Plinth::QorLog;
using Plinth::Networking::WEFTTools;
namespace bonus = Weft::SDK::bonus;
using HostNotifications::HostNotificationSize;
using HostNotifications::HostNotificationType;

// The response's JSON fills the {0} of the message, so this one is built with an argument, unlike
// the two below.
struct HourlyBonusConfigFetchException
    : Plinth::Networking::ReportedError<"Hourly Bonus get config failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct HourlyBonusGetStatusException : Plinth::Networking::ReportedError<> {};
struct HourlyBonusClaimException : Plinth::Networking::ReportedError<> {};

// Gives an empty text for code 0 and the digits otherwise, so 403 becomes "403".
std::string ErrorCode(const Weft::SDK::WeftBaseResult& result) {
  const Weft::SDK::WeftError error = result.WeftError();
  return error.code != 0 ? std::to_string(error.code) : "";
}

// A value of 2 gives 2880 for DAYS, 120 for HOURS and 2 for MINUTES. The match is exact, and a
// type that is none of these gives 0.
double IntervalInMinutes(const bonus::Model::BonusV1BonusConfigIntervalModel& interval) {
  if (interval.type == "DAYS") return interval.value * 24 * 60;
  if (interval.type == "HOURS") return interval.value * 60;
  if (interval.type == "MINUTES") return interval.value;
  return 0;
}

}  // namespace

// Adds the real seconds passed since the server time was stored: 12:00:00 stored at second 100
// reads as 12:01:00 at second 160.
Core::DateTime HourlyBonusDataModel::CurrentTime() const {
  return currentTime + Core::TimeSpan::FromSeconds(Core::Runtime::Current().RealSeconds() - setAtRealSeconds);
}

void HourlyBonusDataModel::SetCurrentTime(Core::DateTime time) {
  currentTime = time;
  setAtRealSeconds = Core::Runtime::Current().RealSeconds();
}

// The base class is built before the members, so featureKey is read before the texts are moved
// from.
HourlyBonusService::HourlyBonusService(
    HourlyBonusTexts texts, IHourlyBonusDataModel& model,
    Plinth::Authentication::IAuthenticationService& authentication,
    Messaging::LocalNotifications::ILocalNotificationService& notifications,
    HostNotifications::IHostNotificationsService& host, BrightwellUsers::IBrightwellUser& user,
    Plinth::Authentication::IUserService& users, Engine::Device& device,
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options)
    : Feature(texts.featureKey),
      texts(std::move(texts)),
      model(model),
      authentication(authentication),
      notifications(notifications),
      host(host),
      user(user),
      client(bonus::WeftBonusClient::Builder().Build(environment, options)) {
  device.FocusChanged.Add(this, &HourlyBonusService::OnFocusChanged);
  users.LogoutFinished.Add(this, &HourlyBonusService::OnLogout);
}

// An absent enabled value counts as off, as does a configuration that was not fetched.
bool HourlyBonusService::IsBonusActive() const {
  return config && config->enabled.value_or(false);
}

bool HourlyBonusService::CanFTUEShow() const {
  return IsActive() && IsBonusActive() && !IsFTUEComplete();
}

double HourlyBonusService::IntervalMinutes() const {
  return config && config->value && config->value->interval ? IntervalInMinutes(*config->value->interval) : 0;
}

// Users who have completed the "dailyBonus" tip get a different text from new ones. The caller's
// action runs when the notification closes, and setting the first tip's flag is left to it.
void HourlyBonusService::ShowFirstFTUE(Core::Action<> completed) {
  const char* key = user.IsFTUEComplete("dailyBonus") ? HostHourlyBonusShowFTUEExistingUserKey
                                                      : HostHourlyBonusShowFTUENewUserKey;
  host.ShowNotification(key, HostNotificationType::HourlyBonus,
                        {.Size = HostNotificationSize::Two,
                         .OnCloseCallback = completed,
                         .BlockTouches = true,
                         .AutoClose = false,
                         .CloseOnAnyAction = true});
}

// Once the flag is set the caller continues at once. Otherwise the tip is shown with the interval
// in minutes as its argument, for example 240 for 4 HOURS.
void HourlyBonusService::ShowRewardCollectedFTUE(Core::Action<> completed) {
  const double minutes = IntervalMinutes();
  if (user.IsFTUEComplete(kRewardCollectedFlag)) return completed();
  const Core::Action<> closed(this, [this, completed] {
    // Set on closing and not on showing, so a tip that was never closed is shown again.
    user.CompleteFTUE(kRewardCollectedFlag);
    completed();
  });
  host.ShowNotification(HostHourlyBonusRewardCollectedFTUEKey, HostNotificationType::HourlyBonus,
                        {.Size = HostNotificationSize::Two,
                         .OnCloseCallback = closed,
                         .BlockTouches = true,
                         .AutoClose = false,
                         .CloseOnAnyAction = false,
                         .Args = {Core::Value(minutes)}});
}

// Exactly one of the two actions is meant to follow a reply: a success without a configuration
// model is turned into a failure.
void HourlyBonusService::GetBonusConfig(Core::Action<> callback, Core::Action<> errorCallback) {
  client->getBonusConfigByKey(
      {.key = kBonusKey},
      {this, [this, callback, errorCallback](const bonus::Result::GetBonusConfigByKeyResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, errorCallback] {
           QorLog::LogError("Hourly Bonus get config failed. Check response - {0}", result.getResponseJson());
           QorLog::LogHandledException(HourlyBonusConfigFetchException(result.getResponseJson()));
           // A failed configuration fetch also marks the status as not set, so the next
           // GetBonusStatus asks the backend even without forceGet. The configuration fetched
           // earlier stays in place.
           model.SetDataSet(false);
           errorCallback();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, callback, failed] {
           if (!result.BonusV1BonusConfigModel) return failed();
           config = result.BonusV1BonusConfigModel;
           callback();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

void HourlyBonusService::GetBonusStatus(bool forceGet, Core::Action<> callback, Core::Action<> onError) {
  // An inactive feature also counts as done: callback runs with no request sent and the model
  // unchanged, so callers that need a status must check DataSet.
  if (!IsActive() || (!forceGet && model.DataSet())) return callback();
  client->getSimpleBonusStatus(
      {.type = kBonusKey}, authentication.CurrentSession().SessionToken,
      {this, [this, callback, onError](const bonus::Result::GetSimpleBonusStatusResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, onError] {
           Core::LogError(
               Core::Format("@HourlyBonusService - GetBonusStatus failed :: - code: {0} - response: {1}",
                            ErrorCode(result), result.WeftError().message));
           QorLog::LogHandledException(HourlyBonusGetStatusException());
           model.SetDataSet(false);
           onError();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, callback, failed] {
           // The model is filled only from a reply that carries one; an empty success takes the
           // failure path.
           if (!result.BonusV1SimpleBonusModel) return failed();
           QorLog::LeaveBreadcrumbTrail(CrashAnalyticsMessageName::HourlyBonusStatusFetchSuccess);
           MapReply(*result.BonusV1SimpleBonusModel);
           // Set after MapReply and before the callback, so that whoever sees DataSet true also
           // finds the values.
           model.SetDataSet(true);
           callback();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Success here means that the backend answered with a bonus model, not that it paid. The caller
// must look at the model's Ready for that.
void HourlyBonusService::ClaimBonus(Core::Action<> callback, Core::Action<> errorCallback) {
  client->postSimpleBonus(
      {.type = kBonusKey}, authentication.CurrentSession().SessionToken,
      {this, [this, callback, errorCallback](const bonus::Result::PostSimpleBonusResult& result) {
         const auto failed = Core::Action<>::Unowned([result, errorCallback] {
           QorLog::LogError("@HourlyBonusService::ClaimBonus failed :: - code: {0} - response: {1}",
                            ErrorCode(result), result.WeftError().message);
           QorLog::LogHandledException(HourlyBonusClaimException());
           errorCallback();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, callback, failed] {
           if (!result.BonusV1SimpleBonusModel) return failed();
           QorLog::LogDebug("Hourly Bonus Claim Response :: -  response: {0}", result.getResponseJson());
           QorLog::LeaveBreadcrumbTrail(CrashAnalyticsMessageName::HourlyBonusStatusFetchSuccess);
           MapReply(*result.BonusV1SimpleBonusModel);
           // MapReply submits a notification only for replies that are not ready. A claim that
           // paid comes back ready, so the next due time is submitted here.
           SubmitNotification();
           // Runs before the status is read again, because the caller takes the awarded amounts
           // from the model and the new status overwrites them. It may also clear the model's
           // ready flag, so the check below uses the reply.
           callback();
           // The claim's reply tells what it paid; the prize of the next claim, which the panel shows while
           // it waits, can differ with the streak, so the status is read again.
           if (result.BonusV1SimpleBonusModel->ready) GetBonusStatus(true, {this, [] {}}, {this, [] {}});
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// The timer's span comes from the two server times, so a wrong device clock does not shift it.
void HourlyBonusService::MapReply(const bonus::Model::BonusV1SimpleBonusModel& reply) {
  model.SetCurrentTime(reply.currentTime);
  model.SetNextBonusTime(reply.nextTime);
  // An absent amount is stored as -1, which keeps it apart from a real 0.
  model.SetAwardedBonus(reply.awardedBonus.value_or(-1));
  model.SetBonusWon(reply.bonusWon.value_or(-1));
  model.SetStreakMultiplier(reply.streakMultiplier.value_or(-1.0));
  model.SetReady(reply.ready);
  StartTimer(reply.nextTime - reply.currentTime);
  // Must follow SetNextBonusTime, as the notification takes its time from the model.
  if (!reply.ready) SubmitNotification();
}

void HourlyBonusService::StartTimer(Core::TimeSpan dueIn) {
  // One timer at most is pending, so a newer reply replaces the wait of an older one.
  timer.Cancel();
  // A due time already past, such as -120 seconds, becomes a wait of 0.
  timer = Core::After(std::max(dueIn.TotalSeconds(), 0.0), {this, &HourlyBonusService::OnReady},
                      Core::Clock::Real);
}

void HourlyBonusService::OnReady() {
  timer.Cancel();
  // Set before the event, so that listeners who read the model find the bonus ready.
  model.SetReady(true);
  OnTimeExpired.Raise();
}

// While the app has no focus no timer runs.
void HourlyBonusService::OnFocusChanged(bool hasFocus) {
  timer.Cancel();
  // Without a status there is no due time to count towards, and without a valid session the bonus
  // could not be claimed.
  if (!hasFocus || !model.DataSet() || !authentication.HasValidSession()) return;
  // The bonus fell due in the meantime, so it is announced now. Otherwise a wait for the rest
  // starts: due at 13:00:00 and now 12:59:30 gives 30 seconds.
  if (model.NextBonusTime() <= model.CurrentTime()) return OnReady();
  StartTimer(model.NextBonusTime() - model.CurrentTime());
}

// With the status marked as not set, regaining focus starts no timer and the next user's status is
// fetched afresh.
void HourlyBonusService::OnLogout() {
  timer.Cancel();
  model.SetDataSet(false);
}

void HourlyBonusService::SubmitNotification() {
  notifications.SubmitNotification({texts.notificationTitle, texts.notificationMessage,
                                    model.NextBonusTime().ToUniversalTime(),
                                    notifications.HourlyBonusChannel()});
}

void FetchHourlyTask::Describe(Core::TypeTable<FetchHourlyTask>& type) {
  type.Base<TimedAbstractTask>().Inject(&FetchHourlyTask::Init);
}

// Spaces around the text and its case do not matter: " True " forces a fetch, while "1" or an
// empty text does not.
FetchHourlyTask::FetchHourlyTask(const std::string& forceFetch)
    : forceFetch(Core::ToLower(Core::Trim(forceFetch)) == "true") {
  Name = "FetchHourlyTask";
}

void FetchHourlyTask::Execute() {
  // Checked before the base class's Execute, so with no network the task fails without having
  // started.
  if (!Engine::Network::Current().IsReachable()) return Fail();
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  // A feature that is switched off is no failure: the task completes with nothing fetched.
  if (!service->IsActive()) return Complete();
  // The status is asked for only once the configuration has arrived. Either error ends in Fail,
  // and Complete runs after the status.
  service->GetBonusConfig({this,
                           [this] {
                             service->GetBonusStatus(forceFetch, {this, &FetchHourlyTask::Complete},
                                                     {this, &FetchHourlyTask::Fail});
                           }},
                          {this, &FetchHourlyTask::Fail});
}

void HourlyBonusInstaller::Describe(Core::TypeTable<HourlyBonusInstaller>& type) {
  using Self = HourlyBonusInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("featureEnabledKey", &Self::featureEnabledKey)
      .Field("notificationTitle", &Self::notificationTitle)
      .Field("notificationMessage", &Self::notificationMessage);
}

}  // namespace Qor::Modules::HourlyBonus
