// The front of the promotions for one feature of the app: it takes the feature's promotions of the day, has
// their pop-ups downloaded, shows the one that a trigger chooses and answers every trigger it hears.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/preferences/remote_preferences.h"
#include "app/promotions/promotion_assets.h"
#include "app/promotions/promotions_organiser.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/task.h"
#include "plinth/promotions/promotion_service.h"

namespace Qor::Modules::Promotions {

using Plinth::Promotions::PromotionType;
using Plinth::Promotions::SaleType;

// What the rest of the app sees of a feature's promotions. Call SetUpFeature, then one of the
// InitialiseFeature forms, and wait for its callback before querying for promotions. The events
// belong to the interface itself, so listeners need not know the class behind it.
class IPromotionsFeatureService {
 public:
  virtual ~IPromotionsFeatureService() = default;

  // Empty lists keep the ones set before.
  virtual void SetUpFeature(const std::string& featureName, const std::string& saveDataKey, SaleType saleType,
                            const std::vector<PromotionTriggers>& externalTriggers,
                            const std::vector<PromotionType>& allowedTypes, bool autoReset) = 0;
  // For callers that already hold the promotions; types that are not allowed are filtered out. The
  // callback gets false when the list is empty.
  virtual void InitialiseFeature(const PromotionList& promotions, Core::Action<bool> callback) = 0;
  // Looks the promotions up by feature name. The callback gets true once the organiser has
  // started, or at once if it had already.
  virtual void InitialiseFeature(Core::Action<bool> callback) = 0;
  virtual SaleType GetSaleType() const = 0;
  virtual bool IsFeatureRunning() const = 0;
  // For a trigger the feature processes itself: shows its promotion, if it has one.
  virtual bool QueryAndShowPromotion(PromotionTriggers trigger) = 0;
  virtual const std::string& FeatureName() const = 0;
  virtual const std::string& SaveDataKey() const = 0;
  virtual bool IsAutoReset() const = 0;
  virtual bool IsPersistentOnHUD() = 0;
  virtual bool ShouldShowTimerOnHUD() = 0;
  // Calling this also switches TimeRemainingForPromotion to the returned promotion, so call it
  // when the HUD changes, not just to look. It returns null when there is none.
  virtual Core::Own<Promotion> GetHighestPrecedencePromotion() = 0;
  // Those that the player's level unlocks, whatever their impressions.
  virtual PromotionList GetAvailablePromotionsFromTriggers(PromotionTriggers trigger) = 0;
  virtual Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const = 0;
  // Ends the present run and tells listeners; the settings stay for another InitialiseFeature.
  virtual void StopFeature() = 0;
  virtual void ProcessOnDemandDashboardReadyTrigger(bool primary) = 0;

  // The flag tells whether the promotion can now be shown. It is raised after a download,
  // successful or not, and when the impressions run out.
  Core::Event<Core::Own<Promotion>, bool> NotifyPromotionAvailability;
  Core::Event<Core::Own<Promotion>, PromotionTriggers> OnFeaturePromotionAvailableToShow;
  // Whole seconds left of the promotion on the HUD.
  Core::Event<std::int64_t> TimeRemainingForPromotion;
  Core::Event<> OnUserLogout;
  // Raised after the promotions have been cleared, both on a stop and on a failed initialisation.
  Core::Event<> OnFeatureStopped;
};

// Owns its organiser and borrows the other services by reference, so those must outlive it. Many
// callbacks are bound to this object and run long after the call that made them.
class PromotionsFeatureService final : public Core::Object,
                                       public IPromotionsFeatureService,
                                       public Core::IDisposable {
 public:
  PromotionsFeatureService(Plinth::Promotions::IPromotionService& promotionService,
                           IPromotionAssetService& promotionAssetService,
                           Services::RemotePreference::IRemotePreferenceService& remotePreferences,
                           Core::Own<IPromotionsOrganiser> promotionsOrganiser,
                           Plinth::Authentication::IUserService& userService,
                           Plinth::Utils::IQorTime& qorTime,
                           IPromotionTriggerSubscriptions& triggerSubscriptions, Core::SignalBus& signalBus);

  void SetUpFeature(const std::string& featureName, const std::string& saveDataKey, SaleType saleType,
                    const std::vector<PromotionTriggers>& externalTriggers,
                    const std::vector<PromotionType>& allowedTypes, bool autoReset) override;
  void InitialiseFeature(const PromotionList& promotions, Core::Action<bool> callback) override;
  void InitialiseFeature(Core::Action<bool> callback) override;
  SaleType GetSaleType() const override { return saleType; }
  bool IsFeatureRunning() const override { return isFeatureRunning; }
  bool QueryAndShowPromotion(PromotionTriggers trigger) override;
  const std::string& FeatureName() const override { return featureName; }
  const std::string& SaveDataKey() const override { return saveDataKey; }
  bool IsAutoReset() const override { return isAutoReset; }
  bool IsPersistentOnHUD() override;
  bool ShouldShowTimerOnHUD() override;
  Core::Own<Promotion> GetHighestPrecedencePromotion() override;
  PromotionList GetAvailablePromotionsFromTriggers(PromotionTriggers trigger) override;
  Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const override;
  void StopFeature() override;
  void ProcessOnDemandDashboardReadyTrigger(bool primary) override;
  void Dispose() override;

  void ShowFeatureOfTypePopup();
  void DeleteFeatureSaveData();
  // Reads the organiser's record and changes nothing; times are worked out against the clock at
  // the moment of the call.
  std::string GetSaveDataForDisplay() const;
  // A reference to the live list, which CleanUp empties, so copy it to keep it across a stop or a
  // logout.
  const PromotionList& AvailablePromotions() const { return availablePromotions; }

 private:
  bool IsAllowed(PromotionType type) const;
  void FindAvailablePromotions();
  void DownloadAssets();
  void InitialiseOrganiser();
  void OnOrganiserReady(bool ready);
  void StartFeature();
  void FailInitialisation();
  void OnPromotionAvailableToShow(const Core::Own<Promotion>& promotion, PromotionTriggers trigger);
  void PromotionProcessed(const Core::Own<Promotion>& promotion, PromotionTriggers trigger, bool shown);
  void OnPromoDeeplinkCompleted(const PromoDeeplinkCompletedSignal& signal);
  void OnPromoFailedToShow(const OnPromoFailedToShowSignal& signal);
  void OnWeftPopUpClose(const std::string& feature, const Core::Own<Promotion>& promotion);
  void OnPromotionAvailabilityStatus(const PromotionAvailabilityStatusInfo& info);
  void DownloadPromotionAsset(const Core::Own<Promotion>& promotion);
  void RelayTime(const Core::Own<Promotion>& promotion);
  void StopRelayingTime();
  void CleanUp();
  void OnLogoutFinished();
  void CallBack(bool result);

  SaleType saleType = SaleType::None;
  bool isFeatureRunning = false;
  std::string featureName;
  std::string saveDataKey;
  bool isAutoReset = false;
  // Worked out when the last download answers. False is logged but does not hold back the start.
  bool isAllAssetsReady = false;
  // True from StartFeature until CleanUp. It is what stops a second set-up of the same run.
  bool isFeatureInitialised = false;
  // The last pop-up picked, kept after its trigger is answered so that a failure signal without a
  // promotion can still be matched.
  Core::Own<Promotion> activePromotion;
  // A fresh answer from the organiser at each HUD query, which is why the relay keeps its own
  // handle below.
  Core::Own<Promotion> highestPrecedencePromotion;
  // The promotion whose countdown the HUD is told of, apart from the one last asked about.
  Core::Own<Promotion> relayedPromotion;
  // The subscription to the relayed promotion's countdown; it is cancelled before a new one is
  // made.
  Core::Handle timeRelay;
  PromotionTriggers activeTrigger = PromotionTriggers::None;

  Plinth::Promotions::IPromotionService& promotionService;
  IPromotionAssetService& promotionAssetService;
  Services::RemotePreference::IRemotePreferenceService& remotePreferences;
  Core::Own<IPromotionsOrganiser> promotionsOrganiser;
  Plinth::Utils::IQorTime& qorTime;
  IPromotionTriggerSubscriptions& triggerSubscriptions;
  Core::SignalBus& signalBus;

  // The promotions of the present run. Being non-empty also means that the lookup has been done
  // and is not repeated.
  PromotionList availablePromotions;
  std::vector<PromotionTriggers> externallyProcessedTriggers;
  std::vector<std::string> externallyInitialisedPromotions;
  // Empty until SetUpFeature gives some types, and while it is empty no promotion passes the
  // filter.
  std::vector<PromotionType> allowedPromotionTypes;
  // Waits here through the downloads and the organiser's set-up, until CallBack takes it out.
  Core::Action<bool> onFeatureInitialised;
  // Groups the handlers on the organiser's events. Clearing it in CleanUp keeps a later run from
  // adding them a second time.
  Core::Scope organiserSubscriptions{this};
};

// Fetches the day's promotions for the loading sequences.
class FetchPromotionsTask final : public Plinth::Orchestration::TimedAbstractTask,
                                  public Plinth::Orchestration::IAbortable {
 public:
  // The flag comes as text: "true" in any mix of upper and lower case turns it on, and other text
  // leaves it off.
  FetchPromotionsTask(const std::string& cleanCache, Plinth::Promotions::IPromotionService& promotionService);

  void Execute() override;
  // An abort counts as completion and raises no failure, so a sequence waiting for the task can go
  // on.
  void Abort() override { Complete(); }
  // Shared by a missing network and a failed request. It does not complete the task; what follows
  // is left to the listeners of OnTaskFail.
  void FetchPromotionsFail() { OnTaskFail.Raise(*this); }

  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  Plinth::Promotions::IPromotionService& promotionService;
  bool cleanCache = false;
};

// Offers the low-tokens promotion, and waits until it has been dealt with.
class CheckPlayerTokensTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  CheckPlayerTokensTask(Core::SignalBus& bus, Plinth::Balance::IBalanceModel& balance,
                        IPromotionEvents& promotionEvents)
      : bus(bus), balance(balance), promotionEvents(promotionEvents) {}

  void Execute() override;

 private:
  // Filters for the low-tokens trigger and ends the wait whether or not a promotion was shown.
  void OnTriggerProcessed(const OnTriggerProcessedSignal& signal);

  Core::SignalBus& bus;
  Plinth::Balance::IBalanceModel& balance;
  IPromotionEvents& promotionEvents;
  // Active only while the task waits for its answer, which is how later answers are told apart
  // from the first.
  Core::Handle waiting;
};

// Whether the token balance is at or below "messaging.lowOnTokensThreshold", 1000 while that is missing.
class PlayerLowOnTokensCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  static constexpr std::int64_t DefaultThreshold = 1000;

  PlayerLowOnTokensCondition(Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                             Plinth::Balance::IBalanceModel& balance)
      : featureConfig(featureConfig), balance(balance) {}

  bool isMet() override;

 private:
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Balance::IBalanceModel& balance;
  // Zero means that no positive threshold has been read yet. Once set it is kept, and the
  // configuration is not asked again.
  std::int64_t threshold = 0;
};

}  // namespace Qor::Modules::Promotions
