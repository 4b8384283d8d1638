/*
 * Collects the lobby's announcements, opens the carousel with them and tells waiting tasks when it
 * is over. Load gathers marketing campaigns and, with the second carousel enabled, promotions,
 * sorts them by priority and attaches their images. The results go into the announcements list,
 * which the getters filter by date and image. When the carousel closes, an in-app event is
 * triggered, and its completion leads to AnnouncementsClosedEvent directly or by way of a signal.
 * SetupAnnouncementsTask runs the loading, and ShowAnnouncementsTask waits for the dashboard,
 * opens the carousel and completes on that event.
 */
#include "app/announcements/announcement_service.h"

#include <algorithm>

#include "app/analytics/marketing_signals.h"
#include "app/announcements/announcement_banner.h"
#include "app/announcements/jumbotron_loader.h"
#include "app/messaging/campaigns.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/messaging/swrve_messaging_service.h"
#include "app/promotions/in_app_data.h"
#include "app/promotions/promotion_events.h"
#include "core/json.h"
#include "core/json_mapping.h"
#include "engine/net/network.h"
#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging::Announcements {
namespace {

using Plinth::Logger::QorLog;
using Plinth::Promotions::PromotionTriggers;
using Swrve::MessagingCrashAnalyticsFlow;

constexpr char kServiceName[] = "AnnouncementService";

// Lower numbers come first. The sort is stable, so equal priorities keep the order they were
// loaded in, with campaigns ahead of promotions.
void SortByPriority(AnnouncementList& list) {
  std::ranges::stable_sort(list, {}, &AnnouncementModel::Priority);
}

// Compares by identity and not by content, so a reloaded announcement with other dates still
// counts as held.
bool Contains(const AnnouncementList& list, const AnnouncementModel& model) {
  return std::ranges::any_of(list, [&](const AnnouncementModel& held) { return held.Equals(model); });
}

}  // namespace

// The base class is initialised before the members, so it reads featureKey before the move below
// empties the parameter.
AnnouncementService::AnnouncementService(AnnouncementScreens screens, IMessagingService& messaging,
                                         Engine::MarketingMessages& sdk, Core::Container& container,
                                         Plinth::AssetLoading::IImageLoadingService& images,
                                         Plinth::Promotions::IPromotionService& promotions,
                                         Plinth::ScreenManagement::IPopupService& popups,
                                         Plinth::ScreenManagement::IScreenModel& screenModel,
                                         Core::SignalBus& bus)
    : Feature(screens.featureKey, "Announcements"),
      screens(std::move(screens)),
      messaging(messaging),
      sdk(sdk),
      container(container),
      images(images),
      promotions(promotions),
      popups(popups),
      screenModel(screenModel),
      bus(bus) {
  messaging.DelayedCampaignsCompleted.Add(this, &AnnouncementService::DelayedCampaignsDownloaded);
  triggerSubscription =
      bus.Subscribe<Promotions::OnTriggerProcessedSignal>(this, &AnnouncementService::OnTriggerProcessed);
}

// After this, a processed trigger no longer raises AnnouncementsClosedEvent.
void AnnouncementService::Dispose() {
  triggerSubscription.Cancel();
}

// Reads the configuration once and keeps it. While the value is missing or empty nothing is kept,
// so the next call tries again; this lets a configuration that arrives late still take effect.
void AnnouncementService::FetchAnnouncementConfig() {
  if (announcementConfig) return;
  std::string text;
  if (!FeatureConfigs().TryGetConfigValueAsString(ANNOUNCEMENT_CONFIG, text) || text.empty()) return;
  try {
    announcementConfig = Core::FromJson<AnnouncementConfig>(text);
  } catch (const std::exception& error) {
    // Held as read, so that the fault is reported once and the first carousel serves.
    QorLog::LogError("{0}: the announcement configuration cannot be read: {1}", kServiceName, error.what());
    announcementConfig = AnnouncementConfig{};
  }
}

// False until a configuration has been read, so the first carousel is the default.
bool AnnouncementService::CarouselV2Enabled() {
  FetchAnnouncementConfig();
  return announcementConfig && announcementConfig->CarouselV2Enabled;
}

// One source is enough: with messaging inactive, the second carousel can still show promotions.
bool AnnouncementService::CanObtainAnnouncements() {
  FetchAnnouncementConfig();
  return IsActive() && (messaging.IsActive() || CarouselV2Enabled());
}

// Logs the fault and reports it for analytics, but does not stop anything. The caller decides
// whether the campaign is skipped.
void AnnouncementService::Fail(const std::string& campaignId, const std::string& uiElement,
                               const std::string& error) {
  QorLog::LogError(error);
  bus.Fire(Analytics::AnnouncementConfigFailSignal{{campaignId}, uiElement});
}

// Turns each campaign that has the announcement trigger into a model. A campaign that cannot be
// used is skipped by itself, so one bad payload does not cost the others.
void AnnouncementService::LoadCampaignAnnouncements(AnnouncementList& found) {
  for (const Engine::MarketingCampaign& campaign : sdk.Campaigns()) {
    const std::string id = std::to_string(campaign.id);
    if (std::ranges::none_of(campaign.triggers, [](const auto& t) { return t.event == AnnouncementTrigger; }))
      continue;
    if (!campaign.assetsReady) {
      Fail(id, "campaign_resources",
           Core::Format("{0}: Unable to setup campaign {1} because not all the resources are downloaded",
                        kServiceName, id));
      continue;
    }
    // A campaign of the trigger with no message has nothing to show; it counts as one whose payload is wrong.
    const Engine::MarketingFormat* format =
        campaign.messages.empty() ? nullptr : &campaign.messages.front().landscape;
    // The payload travels as the action text of the background button, in the landscape format of
    // the campaign's first message. Without a format the iterator is only a placeholder, and the
    // test below checks the format before it compares the iterator.
    const auto background =
        format == nullptr ? std::vector<Engine::MarketingButton>::const_iterator()
                          : std::ranges::find_if(format->buttons, [](const Engine::MarketingButton& button) {
                              return button.name == BackgroundButtonKey;
                            });
    std::optional<AnnouncementDataModel> data;
    // Tells a payload that is JSON null from one that cannot be read. The first is skipped in
    // silence, the second is reported as a fault.
    bool isNull = false;
    if (format != nullptr && background != format->buttons.end()) {
      try {
        const Core::Value json = Core::ParseJson(background->actionText);
        isNull = json.IsNull();
        if (!isNull) data = Core::FromJson<AnnouncementDataModel>(background->actionText);
      } catch (const std::exception&) {
      }
    }
    if (isNull) continue;
    if (!data) {
      Fail(
          id, "wrong_jumbotron_data",
          Core::Format("{0}: Unable to setup announcement campaign {1} because the payload associated to the "
                       "background image is wrong",
                       kServiceName, id));
      continue;
    }
    // From here on format is not null, because data is only set when the button was found in it.
    AnnouncementModel model(*data);
    if (data->promotion.empty()) {
      model.StartDate = campaign.start.ToUniversalTime();
      model.EndDate = campaign.end.ToUniversalTime();
    } else {
      const Plinth::Promotions::PromotionList& all = promotions.Promotions();
      const auto linked = std::ranges::find_if(all, [&](const auto& p) { return p->Id == data->promotion; });
      // A campaign linked to a promotion takes over the promotion's dates and shows a timer
      // whatever its payload says. It stays a marketing message and does not hold the promotion
      // itself.
      if (linked != all.end() && (*linked)->Enabled) {
        model.StartDate = (*linked)->From.ToUniversalTime();
        model.EndDate = (*linked)->To.ToUniversalTime();
        model.ShowTimer = true;
      } else {
        // When the linked promotion is missing or disabled, the widest possible range keeps the
        // announcement from expiring, and the timer is off because there is no real end to count
        // down to.
        model.StartDate = Core::DateTime::Min();
        model.EndDate = Core::DateTime::Max();
        model.ShowTimer = false;
      }
    }
    // Copied into the model, so the model does not depend on the campaign list it came from.
    model.MessageFormat = *format;
    model.announcementSource = AnnouncementSource::Swrve;
    found.push_back(std::move(model));
  }
}

// Throws when the promotion carries no jumbotron data or the data does not fit the model.
// LoadPromotionAnnouncements catches this and reports the promotion as faulty.
AnnouncementDataModel AnnouncementService::GetAnoouncementDataModel(
    const Plinth::Promotions::Promotion& promotion) const {
  Core::Value featureData;
  // The tests run in this order because Contains is only asked once the value is known to be a
  // map.
  if (!promotion.TryGetMetaData("featureData", featureData) || !featureData.IsMap() ||
      !featureData.Contains("jumbotron")) {
    throw std::runtime_error("Unable to get feature data from Promotion " + promotion.Name + " " +
                             promotion.Id);
  }
  const Core::Value& jumbotron = featureData["jumbotron"];
  // The payload may also arrive as JSON text.
  const std::string text = jumbotron.IsText() ? jumbotron.Text() : Core::ToJson(jumbotron);
  return Core::FromJson<AnnouncementDataModel>(text);
}

// Turns promotions into models under the same rule as campaigns: a faulty one is reported and
// skipped, and the rest go on.
void AnnouncementService::LoadPromotionAnnouncements(AnnouncementList& found) {
  // Resolved at first use rather than in the constructor, and kept for later loads.
  if (!campaignService) campaignService = &container.Resolve<Campaigns::ICampaignService>();
  for (const Core::Own<Plinth::Promotions::Promotion>& promotion :
       campaignService->GetAnnouncementCampaigns()) {
    if (!promotion->Enabled) {
      Fail(promotion->Id, "campaign_enabled",
           "AnnouncementService: Unable to setup campaign " + promotion->Id + " because it is not enabled");
      continue;
    }
    if (!Promotions::PromotionUtils::GetPromotionInAppData(*promotion)) {
      Fail(promotion->Id, "meta_issues",
           "AnnouncementService: Unable to setup campaign " + promotion->Id +
               " because the Meta associated to the Promotion Bundle has config issues");
      continue;
    }
    AnnouncementDataModel data;
    try {
      data = GetAnoouncementDataModel(*promotion);
    } catch (const std::exception&) {
      Fail(promotion->Id, "wrong_jumbotron_data",
           "AnnouncementService: Unable to setup announcement campaign " + promotion->Id +
               " because the payload associated to the Promotion has config issues ");
      continue;
    }
    // The promotion's own priority replaces the one in the payload, so the order follows the
    // promotion.
    data.priority = promotion->Priority;
    AnnouncementModel model(promotion, data);
    model.announcementSource = AnnouncementSource::Weft;
    found.push_back(std::move(model));
  }
}

// Gathers the announcements and their images, then calls onLoaded once. No value means that
// announcements are not available now; an empty list means that they are, but none was found. The
// callers treat the two differently.
Core::Routine AnnouncementService::Load(Core::Action<std::optional<AnnouncementList>> onLoaded) {
  if (!CanObtainAnnouncements()) {
    onLoaded(std::nullopt);
    co_return;
  }
  auto found = std::make_shared<AnnouncementList>();
  // Each source has its own condition, so a load may bring campaigns, promotions or both.
  if (messaging.IsIamActive() && messaging.IsActive()) LoadCampaignAnnouncements(*found);
  if (CarouselV2Enabled()) LoadPromotionAnnouncements(*found);
  SortByPriority(*found);
  std::vector<std::string> urls;
  for (const AnnouncementModel& model : *found) urls.push_back(model.Image);
  // With no images to wait for, the answer is given at once.
  if (urls.empty()) {
    onLoaded(std::move(*found));
    co_return;
  }
  // Lives in the coroutine's frame, which stays in place while the routine is suspended at the
  // wait below, so the image callback can set it by reference.
  bool answered = false;
  images.DownloadImages(urls, ImageCacheFolder,
                        {this,
                         [this, found, &answered](const Plinth::AssetLoading::ImageMap& loaded) {
                           for (AnnouncementModel& model : *found) {
                             const auto image = loaded.find(model.Image);
                             // A model without its image stays in the list and is counted by
                             // AnnouncementCount, but IsValid refuses it, so it is never offered
                             // for showing.
                             model.Texture = image != loaded.end() ? image->second : nullptr;
                             if (!model.Texture) {
                               Fail(model.CampaignId(), "jumbotron_image",
                                    "AnnouncementService: Unable to setup announcement image for campaign " +
                                        model.CampaignId());
                             }
                           }
                           answered = true;
                         }},
                        true);
  co_await Core::Until([&answered] { return answered; });
  onLoaded(std::move(*found));
}

// Starts over with an empty list and fills it when the load answers. onComplete runs in either
// case, even when announcements are not available, so a task that waits on it is not held up.
void AnnouncementService::LoadAnnouncements(Core::Action<> onComplete) {
  announcements.clear();
  Core::StartRoutine(this, Load({this, [this, onComplete](std::optional<AnnouncementList> loaded) {
                                   if (loaded) {
                                     // A late load may have finished first and brought the same ones.
                                     for (AnnouncementModel& model : *loaded) {
                                       // Tested against the list as it grows, so duplicates within
                                       // the same load are dropped too.
                                       if (!Contains(announcements, model))
                                         announcements.push_back(std::move(model));
                                     }
                                     SortByPriority(announcements);
                                   }
                                   if (onComplete) onComplete();
                                 }}));
}

// Adds campaigns that arrived late to the list without clearing it, since an earlier load may have
// filled it already.
void AnnouncementService::DelayedCampaignsDownloaded() {
  QorLog::LogDebug("AnnouncementService. Announcement campaigns loaded after an initialization delay");
  Core::StartRoutine(this,
                     Load({this, [this](std::optional<AnnouncementList> loaded) {
                             QorLog::LogDebug(
                                 "AnnouncementService. Jumbotron images downloaded after an initialization "
                                 "delay");
                             if (!loaded) return;
                             // Taken before the loop moves the models out. It tells whether the
                             // load found something, not whether any of it was new to the list.
                             const bool brought = !loaded->empty();
                             for (AnnouncementModel& model : *loaded) {
                               if (!Contains(announcements, model)) announcements.push_back(std::move(model));
                             }
                             SortByPriority(announcements);
                             if (brought) DelayedInitializationEvent.Raise();
                           }}));
}

// The start belongs to the period and the end does not: from 10:00 to 12:00, an announcement is
// valid at 10:00 and no longer at 12:00. It also needs its image.
bool AnnouncementService::IsValid(const AnnouncementModel& announcement) const {
  const Core::DateTime now = Core::UtcNow();
  return announcement.StartDate <= now && now < announcement.EndDate && announcement.Texture;
}

std::optional<AnnouncementModel> AnnouncementService::GetFirstAnnouncement() {
  if (!CanObtainAnnouncements() || announcements.empty()) return std::nullopt;
  // The list is sorted by priority, so the first valid entry is also the one with the lowest
  // priority number.
  const auto first = std::ranges::find_if(announcements, [this](const auto& a) { return IsValid(a); });
  return first != announcements.end() ? std::optional(*first) : std::nullopt;
}

// Looks for the next valid announcement after the current one, going round the list. With three
// held and the current one at index 1, it tries 2, then 0, then 1 itself, so a lone valid
// announcement follows itself.
std::optional<AnnouncementModel> AnnouncementService::GetNextAnnouncement(
    const std::optional<AnnouncementModel>& current) {
  if (!CanObtainAnnouncements()) return std::nullopt;
  if (!current) QorLog::LogError("Found Null Reference to currentAnnouncement");
  if (announcements.empty()) return std::nullopt;
  std::size_t start = 0;
  if (current) {
    const auto held = std::ranges::find_if(announcements, [&](const auto& a) { return a.Equals(*current); });
    if (held != announcements.end()) start = static_cast<std::size_t>(held - announcements.begin());
  }
  const std::size_t count = announcements.size();
  // Ends at count, not before it, so that the current announcement is tried last.
  for (std::size_t step = 1; step <= count; ++step) {
    const AnnouncementModel& candidate = announcements[(start + step) % count];
    if (IsValid(candidate)) return candidate;
  }
  return std::nullopt;
}

// Returns copies, so the carousel keeps its own list while later loads change the one held here.
AnnouncementList AnnouncementService::GetAllValidAnnouncements() const {
  AnnouncementList valid;
  for (const AnnouncementModel& model : announcements) {
    if (IsValid(model)) valid.push_back(model);
  }
  return valid;
}

// Counts everything held, including announcements that are out of date or have no image. A count
// above 0 does not promise that something can be shown.
std::int32_t AnnouncementService::AnnouncementCount() {
  return CanObtainAnnouncements() ? static_cast<std::int32_t>(announcements.size()) : 0;
}

void AnnouncementService::ShowAnnouncements(const std::optional<AnnouncementModel>& first) {
  if (!CanObtainAnnouncements()) return;
  AnnouncementCarouselParameters parameters;
  parameters.UICamera = screenModel.RenderCamera();
  parameters.Announcements = GetAllValidAnnouncements();
  // With nothing valid left, there is nothing to open: the chain that waits on the carousel goes on at once.
  if (parameters.Announcements.empty()) return AnnouncementsClosed();
  // The index is looked up in the filtered list, because positions differ from the full one. If
  // the wanted announcement is no longer valid, the index stays 0 and the carousel opens at the
  // first.
  if (first) {
    const auto found = std::ranges::find_if(
        parameters.Announcements, [&](const AnnouncementModel& model) { return model.Equals(*first); });
    if (found != parameters.Announcements.end())
      parameters.FirstAnnouncement = static_cast<std::int32_t>(found - parameters.Announcements.begin());
  }
  parameters.OnCloseCallback = {this, &AnnouncementService::AnnouncementsClosed};
  // The choice between the carousels is made at each opening, by the configuration held at that
  // time.
  popups.ShowModalScreen(CarouselV2Enabled() ? screens.secondCarousel : screens.firstCarousel,
                         {.enqueue = false,
                          .paramsObject = std::move(parameters),
                          .hasOwnDarkOverlay = true,
                          .showSpinner = true,
                          .showOverlayOnload = true});
}

// Only marketing messages are reported to the SDK; a promotion passes through without effect.
void AnnouncementService::LogAnnouncementShown(const AnnouncementModel& announcement) {
  if (announcement.announcementSource == AnnouncementSource::Swrve && announcement.MessageFormat)
    sdk.MessageWasShownToUser(*announcement.MessageFormat);
}

// Runs when the carousel reports its close, and also when there was nothing to open. The end is
// not announced here but in TriggerAnnouncementsCompleted, after the in-app event has been dealt
// with.
void AnnouncementService::AnnouncementsClosed() {
  messaging.TriggerInappEvent(InAppTriggerEvents::AnnouncementsClosed, {},
                              {.immediate = true,
                               .locations = {MessagingAppLocations::Dashboard},
                               .execution = TriggerEventExecution::Always,
                               .executionValue = 0,
                               .onComplete = {this, &AnnouncementService::TriggerAnnouncementsCompleted}});
}

// The control is looked up once and kept. If the reference is empty, the current scene is searched
// again, and the result is null when there is no scene or no control in it.
UI::Dashboard::DashboardStateControl* AnnouncementService::DashboardControl() {
  if (!dashboardControl) {
    if (Engine::Scene* scene = Engine::Scene::TryCurrent())
      dashboardControl = scene->Find<UI::Dashboard::DashboardStateControl>();
  }
  return dashboardControl.Get();
}

// In the promo or idle state the dashboard gets a signal, and AnnouncementsClosedEvent follows
// when the AnnouncementsClosed trigger has been processed. In other states, or with no dashboard,
// the event is raised right away so that waiting tasks can go on.
void AnnouncementService::TriggerAnnouncementsCompleted(InAppCompleteStatus) {
  const UI::Dashboard::DashboardStateControl* control = DashboardControl();
  if (control != nullptr && control->InPromoOrIdleState()) {
    bus.Fire(NonAnalyticSignals::Announcements::AnnouncementsClosedSignal{});
  } else {
    AnnouncementsClosedEvent.Raise();
  }
}

// The second half of the path through the signal; other triggers are ignored.
void AnnouncementService::OnTriggerProcessed(const Promotions::OnTriggerProcessedSignal& signal) {
  if (signal.trigger == PromotionTriggers::AnnouncementsClosed) AnnouncementsClosedEvent.Raise();
}

// An application restart or a finished login clears the count of executions, so the limit applies
// anew from there.
ShowAnnouncementsTask::ShowAnnouncementsTask(std::int32_t maxNumberOfExecutions,
                                             IAnnouncementService& announcements,
                                             RefreshAppService::IRefreshAppService& refresh,
                                             Plinth::Authentication::IUserService& users)
    : announcements(announcements), _maxNumberOfExecutions(maxNumberOfExecutions) {
  refresh.RestartAppTriggeredEvent.Add(this, &ShowAnnouncementsTask::ResetExecutions);
  users.LoginFinished.Add(this, &ShowAnnouncementsTask::ResetExecutions);
}

void ShowAnnouncementsTask::Execute() {
  TimedAbstractTask::Execute();
  // A wait left from an earlier execution is ended first, so two of them cannot open the carousel
  // side by side.
  waitRoutine.Cancel();
  waitRoutine = Core::StartRoutine(this, Wait());
}

// Waits until the dashboard allows announcements, then opens the carousel or completes without it.
// The paths that open nothing call Complete themselves; after an opening, the closed event does.
Core::Routine ShowAnnouncementsTask::Wait() {
  if (announcements.AnnouncementCount() == 0) {
    Complete();
    co_return;
  }
  Core::Ref<UI::Dashboard::DashboardStateControl> control;
  if (Engine::Scene* scene = Engine::Scene::TryCurrent())
    control = scene->Find<UI::Dashboard::DashboardStateControl>();
  co_await Core::EndOfFrame();
  while (!control || !control->CanShowAnnouncements()) {
    // The dashboard may not exist yet when the task starts, so the search is repeated each frame
    // until it turns up.
    if (!control) {
      if (Engine::Scene* scene = Engine::Scene::TryCurrent())
        control = scene->Find<UI::Dashboard::DashboardStateControl>();
    }
    co_await Core::EndOfFrame();
  }
  // Compared before it is counted: with a limit of 1, the first run sees 0 < 1 and shows, the
  // second sees 1 < 1 and completes at once. Reaching this point uses up a run even if nothing
  // valid is found below.
  const bool shows = _currentExecution < _maxNumberOfExecutions;
  ++_currentExecution;
  if (!shows) {
    Complete();
    co_return;
  }
  // Subscribed before the carousel is asked for, because ShowAnnouncements starts the closing
  // chain itself when nothing is valid, and the event must not be missed.
  closedSubscription = announcements.AnnouncementsClosedEvent.Add(this, &ShowAnnouncementsTask::Complete);
  const std::optional<AnnouncementModel> first = announcements.GetFirstAnnouncement();
  if (first) {
    announcements.ShowAnnouncements(first);
  } else {
    Complete();
  }
}

void ShowAnnouncementsTask::Complete() {
  // The subscription ends first, so a later close of a carousel opened elsewhere does not complete
  // this task again.
  closedSubscription.Cancel();
  TimedAbstractTask::Complete();
}

// Stops the wait, then ends through Complete so that the subscription is dropped as well.
void ShowAnnouncementsTask::Abort() {
  waitRoutine.Cancel();
  Complete();
}

void SetupAnnouncementsTask::Execute() {
  TimedAbstractTask::Execute();
  // Without a network no load is started and no user flow is begun, so there is none to end.
  if (!Engine::Network::Current().IsReachable()) return abortOnFailure.Abort();
  flowBegun = true;
  QorLog::BeginUserFlow(MessagingCrashAnalyticsFlow::AnnouncementSetup);
  // Complete is called when the load has answered, whether or not it brought announcements.
  announcements.LoadAnnouncements({this, &SetupAnnouncementsTask::Complete});
}

void SetupAnnouncementsTask::Complete() {
  // The exchange pairs each end with a begin: a Complete without a begun flow, or a second one,
  // ends nothing.
  if (std::exchange(flowBegun, false)) QorLog::EndUserFlow(MessagingCrashAnalyticsFlow::AnnouncementSetup);
  TimedAbstractTask::Complete();
}

void AnnouncementServiceInstaller::Describe(Core::TypeTable<AnnouncementServiceInstaller>& type) {
  using Self = AnnouncementServiceInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("featureKey", &Self::featureKey)
      .Field("firstCarouselScreen", &Self::firstCarouselScreen)
      .Field("secondCarouselScreen", &Self::secondCarouselScreen);
}

void AnnouncementServiceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<AnnouncementService>()
      .As<IAnnouncementService>()
      .With(AnnouncementScreens{featureKey, firstCarouselScreen, secondCarouselScreen})
      .Eager();
  // The carousel items and the second carousel have this loader injected, so it is bound next to
  // the service.
  container.Bind<JumbotronPopUpLoader>().Eager();
  UI::BindViewToPresenter<AnnouncementView, AnnouncementPresenter>(container);
}

}  // namespace Qor::Modules::Messaging::Announcements
