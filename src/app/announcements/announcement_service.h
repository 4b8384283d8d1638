// The lobby's announcements: gathered from the marketing campaigns of the announcement trigger and, with
// the second carousel, from the campaigns' promotions; their pictures downloaded, kept in priority order, and
// shown in the banner and the carousel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/announcements/announcement_models.h"
#include "app/connectivity/refresh_app.h"
#include "app/dashboard/dashboard_state_control.h"
#include "app/messaging/messaging_service.h"
#include "core/container.h"
#include "core/routine.h"
#include "core/signal_bus.h"
#include "engine/scene/context.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/orchestration/task.h"
#include "plinth/promotions/promotion_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::Campaigns {
// The service holds this type only through a Core::Ref, so a declaration is enough here and code
// including this header doesn't pull in the campaign headers.
class ICampaignService;
}

namespace Qor::Modules::Promotions {
struct OnTriggerProcessedSignal;
}

namespace Qor::Modules::Messaging::Announcements {

// Both tasks below hold the service as a reference to this interface, so whatever implements it
// must outlive them.
class IAnnouncementService {
 public:
  virtual ~IAnnouncementService() = default;

  virtual void LoadAnnouncements(Core::Action<> onComplete) = 0;
  // The result may be empty. It has the type that GetNextAnnouncement and ShowAnnouncements take,
  // so a caller can pass it on without unwrapping it.
  virtual std::optional<AnnouncementModel> GetFirstAnnouncement() = 0;
  virtual std::optional<AnnouncementModel> GetNextAnnouncement(
      const std::optional<AnnouncementModel>& current) = 0;
  virtual void ShowAnnouncements(const std::optional<AnnouncementModel>& firstAnnouncement) = 0;
  virtual void LogAnnouncementShown(const AnnouncementModel& announcement) = 0;
  virtual std::int32_t AnnouncementCount() = 0;

  Core::Event<> AnnouncementsClosedEvent;
  // A late load brought at least one announcement.
  Core::Event<> DelayedInitializationEvent;
};

// All three fields are strings, so a positional initializer with two of them swapped still
// compiles. Keep to the order feature key, first carousel, second carousel.
struct AnnouncementScreens {
  std::string featureKey;
  std::string firstCarousel;
  std::string secondCarousel;
};

class AnnouncementService final : public Plinth::FeatureConfig::Feature,
                                  public IAnnouncementService,
                                  public Core::IDisposable {
 public:
  static constexpr char AnnouncementTrigger[] = "Announcement";
  static constexpr char BackgroundButtonKey[] = "Background";
  static constexpr char ImageCacheFolder[] = "Announcements";
  static constexpr char ANNOUNCEMENT_CONFIG[] = "announcements.config";

  // Only the screens are passed by value. The other arguments are kept as references, so each of
  // those objects must live at least as long as the service.
  AnnouncementService(AnnouncementScreens screens, IMessagingService& messaging,
                      Engine::MarketingMessages& sdk, Core::Container& container,
                      Plinth::AssetLoading::IImageLoadingService& images,
                      Plinth::Promotions::IPromotionService& promotions,
                      Plinth::ScreenManagement::IPopupService& popups,
                      Plinth::ScreenManagement::IScreenModel& screenModel, Core::SignalBus& bus);

  void LoadAnnouncements(Core::Action<> onComplete) override;
  std::optional<AnnouncementModel> GetFirstAnnouncement() override;
  std::optional<AnnouncementModel> GetNextAnnouncement(
      const std::optional<AnnouncementModel>& current) override;
  void ShowAnnouncements(const std::optional<AnnouncementModel>& firstAnnouncement) override;
  void LogAnnouncementShown(const AnnouncementModel& announcement) override;
  std::int32_t AnnouncementCount() override;
  void Dispose() override;

  bool CarouselV2Enabled();
  // Hands out the service's own list, not a copy. A caller that needs the entries to stay
  // unchanged across a later load must copy them.
  const AnnouncementList& Announcements() const { return announcements; }

 private:
  bool CanObtainAnnouncements();
  void FetchAnnouncementConfig();
  void DelayedCampaignsDownloaded();
  // A routine delivers its result through the callback. The optional lets the receiver tell a
  // missing list from one that was loaded and is empty.
  Core::Routine Load(Core::Action<std::optional<AnnouncementList>> onLoaded);
  // This and the promotion variant write into a list owned by the caller, so both sources can
  // contribute to the same result before it replaces anything.
  void LoadCampaignAnnouncements(AnnouncementList& found);
  void LoadPromotionAnnouncements(AnnouncementList& found);
  AnnouncementDataModel GetAnoouncementDataModel(const Plinth::Promotions::Promotion& promotion) const;
  // Returns a separate list and is const, so filtering leaves the stored announcements as they
  // are.
  AnnouncementList GetAllValidAnnouncements() const;
  bool IsValid(const AnnouncementModel& announcement) const;
  void Fail(const std::string& campaignId, const std::string& uiElement, const std::string& error);
  void AnnouncementsClosed();
  void TriggerAnnouncementsCompleted(InAppCompleteStatus status);
  void OnTriggerProcessed(const Promotions::OnTriggerProcessedSignal& signal);
  // The result is a raw pointer and may be null, so check it before use. Ownership stays with the
  // dashboard side.
  UI::Dashboard::DashboardStateControl* DashboardControl();

  AnnouncementScreens screens;
  IMessagingService& messaging;
  Engine::MarketingMessages& sdk;
  Core::Container& container;
  Plinth::AssetLoading::IImageLoadingService& images;
  Plinth::Promotions::IPromotionService& promotions;
  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Core::SignalBus& bus;
  // Unlike the references above, this and the dashboard control are not constructor arguments.
  // They are references that can be filled in after construction.
  Core::Ref<Campaigns::ICampaignService> campaignService;
  Core::Ref<UI::Dashboard::DashboardStateControl> dashboardControl;
  AnnouncementList announcements;
  // Empty means that no configuration is held, which differs from holding one whose values are all
  // defaults.
  std::optional<AnnouncementConfig> announcementConfig;
  Core::Handle triggerSubscription;
};

// Opens the carousel by itself once the lobby allows it, at most so often in one login.
class ShowAnnouncementsTask final : public Plinth::Orchestration::TimedAbstractTask,
                                    public Plinth::Orchestration::IAbortable {
 public:
  // The refresh and user services have no members here, so anything the task needs from them over
  // time has to be arranged in the constructor.
  ShowAnnouncementsTask(std::int32_t maxNumberOfExecutions, IAnnouncementService& announcements,
                        RefreshAppService::IRefreshAppService& refresh,
                        Plinth::Authentication::IUserService& users);

  void Execute() override;
  void Complete() override;
  void Abort() override;
  // Puts back only the counter. The maximum stays, and a wait already running is not stopped. With
  // a maximum of 1 and a count of 1, the count returns to 0.
  void ResetExecutions() { _currentExecution = 0; }

 private:
  Core::Routine Wait();

  IAnnouncementService& announcements;
  std::int32_t _maxNumberOfExecutions = 1;
  std::int32_t _currentExecution = 0;
  Core::Handle waitRoutine;
  Core::Handle closedSubscription;
};

class SetupAnnouncementsTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  // Asks only for something abortable, so this task does not depend on ShowAnnouncementsTask,
  // which qualifies through its Abort. Both arguments are stored as references and must outlive
  // the task.
  SetupAnnouncementsTask(Plinth::Orchestration::IAbortable& abortOnFailure,
                         IAnnouncementService& announcements)
      : abortOnFailure(abortOnFailure), announcements(announcements) {}

  void Execute() override;
  void Complete() override;

 private:
  Plinth::Orchestration::IAbortable& abortOnFailure;
  IAnnouncementService& announcements;
  bool flowBegun = false;
};

// The three strings below line up with the fields of AnnouncementScreens, in the same order. Their
// initial values apply unless something overwrites them on the instance.
class AnnouncementServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<AnnouncementServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::string featureKey = "announcements.isEnabled";
  std::string firstCarouselScreen = "AnnouncementCarousel";
  std::string secondCarouselScreen = "AnnouncementCarouselV2";
};

}  // namespace Qor::Modules::Messaging::Announcements
