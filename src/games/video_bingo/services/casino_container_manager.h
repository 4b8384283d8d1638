// The door to the app that this app offers the game.
#pragma once

#include <cstdint>
#include <string>

#include "core/container.h"
#include "games/video_bingo/services/container_manager.h"
#include "host/common.h"
#include "host/game_activation.h"
#include "host/game_analytics.h"
#include "host/game_services.h"
#include "host/presentation_services.h"
#include "host/purchases.h"
#include "host/shop_service.h"

namespace com::qorgames::videobingo {

// The collaborators, all from the app's container.
struct ContainerManagerServices {
  // References throughout: the struct can be neither left partly filled nor pointed at other
  // services later, and every service must outlive the manager. The order of the fields is the
  // order of the constructor's brace list.
  Qor::Services::NetworkServices::IBalanceModel& balanceModel;
  Qor::Services::NetworkServices::IBalanceService& balanceService;
  // Read for the current modal state and also watched for its changes.
  Qor::Services::ScreenManagerService::IScreenModel& screenModel;
  Qor::Services::UserService::IUserModel& userModel;
  // Shows the message dialogs, the loading indicator and the loading screen; the purchase dialog
  // goes through interactivePurchaseService instead.
  Qor::Services::ScreenManagerService::IScreenManager& screenManager;
  Qor::Services::AudioManager::IAudioManagerService& audioManagerService;
  Qor::Modules::UI::GenericLoading::ILoadingProgressService& loadingProgressService;
  Qor::Modules::Games::IGameActivationService& gameActivationService;
  Qor::Services::NetworkServices::INetworkFeatureConfig& networkFeatureConfig;
  Qor::Services::DeviceInfo::IDeviceInfoService& deviceInfoService;
  Qor::Services::Assets::IAssetLoadingService& assetLoadingService;
  Qor::Common::Orchestration::IOrchestrator& appOrchestrator;
  // Finds the product for a sku, the first stage of a purchase; interactivePurchaseService handles
  // the second.
  Qor::Services::NetworkServices::INetworkStoreService& networkStoreService;
  Qor::Modules::Shop::IShopService& shopService;
  Qor::Services::Purchases::IInteractivePurchaseService& interactivePurchaseService;
  // Carries the gameplay, boost and analytics signals to the app. The token balance has its own
  // signal outside this struct.
  Core::SignalBus& signalBus;
  Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService;
  Qor::Modules::Games::IInGameMessage& inGameMessage;
};

// The game sees only IContainerManager, while the container drives the lifetime through
// IInitializable and IDisposable. Between the two calls the object holds little state of its own:
// balances, settings and screen state are asked of the services each time.
class CasinoVintageContainerManager final : public Core::Object,
                                            public IContainerManager,
                                            public Core::IInitializable,
                                            public Core::IDisposable {
 public:
  // Starting and removing routines must use the same name, or Dispose would leave them running.
  static constexpr char COROUTINES_MANAGER_NAME[] = "com.qorgames.videobingo.CasinoVintageContainerManager";
  static constexpr char OutOfTokensShopTrigger[] = "OutOfTokens";
  // The configuration key that decides whether credits exist for the game; absent means they do
  // not.
  static constexpr char CreditCurrencyFeatureConfig[] = "credits.isEnabled";
  // Shown on the indicator while a purchase looks up its product.
  static constexpr char LoadingText[] = "LOADING...";

  // The screen's density, when the device tells it; without it the screen counts as a tablet's. A bound
  // "DeviceKind" of "phone" or "tablet" decides instead.
  CasinoVintageContainerManager(
      Qor::Services::NetworkServices::IBalanceModel& balanceModel,
      Qor::Services::NetworkServices::IBalanceService& balanceService,
      Qor::Services::ScreenManagerService::IScreenModel& screenModel,
      Qor::Services::UserService::IUserModel& userModel,
      Qor::Services::ScreenManagerService::IScreenManager& screenManager,
      Qor::Services::AudioManager::IAudioManagerService& audioManagerService,
      Qor::Modules::UI::GenericLoading::ILoadingProgressService& loadingProgressService,
      Qor::Modules::Games::IGameActivationService& gameActivationService,
      Qor::Services::NetworkServices::INetworkFeatureConfig& networkFeatureConfig,
      Qor::Services::DeviceInfo::IDeviceInfoService& deviceInfoService,
      Qor::Services::Assets::IAssetLoadingService& assetLoadingService,
      QorTokenBalanceChangedSignal& qorTokenBalanceChangedSignal,
      Qor::Common::Orchestration::IOrchestrator& appOrchestrator,
      Qor::Services::NetworkServices::INetworkStoreService& networkStoreService,
      Qor::Modules::Shop::IShopService& shopService,
      Qor::Services::Purchases::IInteractivePurchaseService& interactivePurchaseService,
      Core::SignalBus& signalBus, Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService,
      Qor::Modules::Games::IInGameMessage& inGameMessage,
      Core::Named<const float*, "ScreenDotsPerInch"> dotsPerInch,
      Core::Named<const std::string*, "DeviceKind"> deviceKind);

  // Must run before GetGameTriggerInfo is asked, since the trigger info is filled here.
  void Initialize() override;
  // Leaves the object without signals or subscriptions; SetupCallbacks would have to run again
  // before it passed on any notices.
  void Dispose() override;

  std::string UserId() const override;
  std::int64_t GetTokenBalance() const override;
  // Zero when credits are switched off.
  std::int64_t GetCreditBalance() const override;
  void AdjustForWinnings(std::int64_t value) override;
  // Accepts the amount with either sign and always lowers the balance, or leaves it as it is for
  // 0.
  void AdjustForWager(std::int64_t value) override;
  // Only asks and takes nothing; the tokens leave the balance through AdjustForWager.
  bool UserCanWager(std::int64_t value, BalanceType balanceType) const override;
  void HandleOutOfCredits() override;
  void HandleOutOfTokens(std::int64_t totalBet) override;
  // The default is used only when the key cannot be read, not when it is configured as false.
  bool IsFeatureEnabled(const std::string& featureKey, bool defaultValue) const override;
  std::string GetFeatureString(const std::string& featureKey, const std::string& defaultValue) const override;
  bool IsCreditsEnabled() const override;
  bool IsAppInModalState() const override;
  bool IsPhone() const override;
  // A fixed answer, with no service or setting behind it; IsBadgesEnabled is the same.
  bool IsOldVBUser() const override { return false; }
  // This and the next three give an empty string when the device does not tell the value.
  std::string Device() const override;
  std::string Model() const override;
  std::string Platform() const override;
  std::string PlatformVersion() const override;
  std::string Resolution() const override;
  bool IsBadgesEnabled() const override { return false; }
  // Keeps hold of both signals until Dispose or the next call, which replaces them together with
  // the subscriptions.
  void SetupCallbacks(QorAppStateModalSignal& stateModalSignal,
                      QorAppStateActiveSignal& stateActiveSignal) override;
  // Sets the local figure and also starts a load of the balance from the service.
  void SetTokenBalance(std::int64_t tokens) override;
  void SendGift() override;
  void ShareResult() override;
  // Shows and hides do not nest, so a hide from one caller also ends what another has shown.
  void ToggleActivityIndicator(bool toggle, const std::string& text) override;
  Core::Routine WaitOnDialogue(WaitDialogueType action, WaitForDialogueCallback callback) override;
  void ShowMessageDialog(const std::string& title, const std::string& message, const std::string& buttonText,
                         Core::Action<> onClose) override;
  void ShowYesNoDialog(const std::string& title, const std::string& message, const std::string& yesButtonText,
                       const std::string& noButtonText, Core::Action<> yesCallback,
                       Core::Action<> noCallback) override;
  // Starts the removal and returns; the screen goes, and the opening token balance is dispatched,
  // a moment later.
  void HideLoadingScreen() override;
  void ReturnToDashboard() override;
  // Returns a copy of what Initialize noted.
  GameTriggerInfo GetGameTriggerInfo() const override { return gameTriggerInfo; }
  Core::Ref<Engine::MixerGroup> GetGameAudioMixerGroup() const override;
  Core::Ref<Engine::MixerGroup> GetSFXAudioMixerGroup() const override;
  void LoadBundle(const std::string& bundleId, Core::Action<> completeCallback,
                  Core::Action<> errorCallback) override;
  void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects) override;
  void InstantiatePrefab(const std::string& id, Engine::Node* parent,
                         Core::Action<Engine::Node*> callback) override;
  void DestroyInstance(Engine::Node& instance) override;
  bool AssetExists(const std::string& id) const override;
  // Returns before the outcome is known, which comes through one of the callbacks. Fail and cancel
  // may come without product info: a failed lookup gives only the sku, and an empty product gives
  // nothing at all. The texts and the art are kept until the purchase ends.
  void PurchaseItem(const std::string& sku, const std::string& title, const std::string& message,
                    Core::Ref<Engine::Node> productArt, const std::string& footNote,
                    const std::string& successMessage, bool isBoostPurchase,
                    PurchaseCompleteCallback completeCallback, PurchaseFailCallback failCallback,
                    PurchaseCancelledCallback cancelledCallback) override;

  // Converts the event and sends it on through SendAnalyticSignal.
  void SendAnalyticEvent(const AnalyticEvent& analyticEvent) override;
  void SendAnalyticSignal(const Qor::Services::Analytics::AnalyticSignal& analyticSignal) override;
  void SendStartEvent(std::uint64_t totalBet, std::uint64_t betsPerCard, std::int32_t cardsSeleted,
                      bool isExtraPattern, bool isBonusPattern, bool isWildBall, bool isCombo) override;
  void SendFinishedEvent(std::uint64_t tokensWon, std::uint64_t tokensUsed, std::uint64_t betCard,
                         float usdAmount, std::int32_t numberCards, bool wildBalls, bool bonusPatterns,
                         bool extraPatterns, bool comboPack, std::int32_t rockets, std::int32_t singleBingo,
                         std::int32_t doubleBingo, std::int32_t tripleBingo, std::int32_t megaBingo,
                         std::int32_t totalBingos, std::int32_t bonusBalls, std::int32_t extraDaubs,
                         std::int32_t totalDaubs, std::int32_t missedDaubs, std::int32_t speedLevel) override;
  void SendSessionStartEvent(std::int64_t cardValue, std::int32_t selectedCards) override;
  void SendResultEvent(std::int64_t coinsGained) override;
  void SendDaubEvent(std::int32_t daubCount) override;
  void SendBingoEvent(std::int32_t newBingoCount, std::int32_t newMegaBingoCount,
                      std::int32_t newBonusBingoCount) override;
  // To be called for ordinary balls too, which are reported as 0.
  void UpdateBallMetrics(bool isBonusBall) override;

  // The boost events from here on are defined by two macros in the source file, so a change to one
  // of these signatures has to be made in the macro for every boost that uses it.
  void SendSingleDaubBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                               const std::string& transactionId) override;
  void SendSingleDaubBoostPurchaseBeginEvent(const std::string& productID, float price) override;
  // For a begin whose product is not yet known: it is reported with an empty id and a price of 0.
  void SendSingleDaubBoostPurchaseBeginEvent() override;
  void SendSingleDaubBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                            float price) override;
  // The short form reports an empty product id and a price of 0; the overload above names both.
  void SendSingleDaubBoostPurchaseFailEvent(const std::string& error) override;
  void SendSingleDaubBoostPurchaseCancelEvent(const std::string& productID, float price) override;
  void SendExtraBallsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                               const std::string& transactionId) override;
  void SendExtraBallsBoostPurchaseBeginEvent(const std::string& productID, float price) override;
  void SendExtraBallsBoostPurchaseBeginEvent() override;
  void SendExtraBallsBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                            float price) override;
  void SendExtraBallsBoostPurchaseFailEvent(const std::string& error) override;
  void SendExtraBallsBoostPurchaseCancelEvent(const std::string& productID, float price) override;
  void SendExtraDaubsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                               const std::string& transactionId) override;
  void SendExtraDaubsBoostPurchaseBeginEvent(const std::string& productID, float price) override;
  void SendExtraDaubsBoostPurchaseBeginEvent() override;
  void SendExtraDaubsBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                            float price) override;
  void SendExtraDaubsBoostPurchaseFailEvent(const std::string& error) override;
  void SendExtraDaubsBoostPurchaseCancelEvent(const std::string& productID, float price) override;
  // The combo, bonus pattern, extra pattern and wild ball boosts have only the four common events,
  // without the overloads that the three board boosts add.
  void SendComboBoostPurchaseBeginEvent(const std::string& productId, float price) override;
  void SendComboBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                          const std::string& transactionId) override;
  void SendComboBoostPurchaseFailEvent(const std::string& error) override;
  void SendComboBoostPurchaseCancelEvent(const std::string& productID, float price) override;
  void SendBonusPatternBoostPurchaseBeginEvent(const std::string& productId, float price) override;
  void SendBonusPatternBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                 const std::string& transactionId) override;
  void SendBonusPatternBoostPurchaseFailEvent(const std::string& error) override;
  void SendBonusPatternBoostPurchaseCancelEvent(const std::string& productID, float price) override;
  void SendExtraPatternBoostPurchaseBeginEvent(const std::string& productId, float price) override;
  void SendExtraPatternBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                 const std::string& transactionId) override;
  void SendExtraPatternBoostPurchaseFailEvent(const std::string& error) override;
  void SendExtraPatternBoostPurchaseCancelEvent(const std::string& productID, float price) override;
  void SendWildBallsBoostPurchaseBeginEvent(const std::string& productId, float price) override;
  void SendWildBallsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                              const std::string& transactionId) override;
  void SendWildBallsBoostPurchaseFailEvent(const std::string& error) override;
  void SendWildBallsBoostPurchaseCancelEvent(const std::string& productID, float price) override;

  void SendJackpotEvent(std::int64_t coinsGained, const std::string& tier) override;
  void SetCustomExitMessage(const std::string& exitMessage) override;

 protected:
  void GetAnyAsset(const std::string& id, Core::Action<Core::Own<Engine::Asset>> callback) override;

 private:
  // The flags that travel with each boost signal. At most one is set by the senders here, and none
  // for the wager-screen boosts. The order matters, because the macros fill them by position.
  struct Boost {
    bool singleDaub = false;
    bool extraDaub = false;
    bool extraBalls = false;
  };
  // Defined in the source file, since only the purchase steps there look inside it.
  struct PendingPurchase;

  void OnBalanceUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType type);
  void OnModalStateChanged(bool isModal);
  // Meant to run only as a routine started by HideLoadingScreen, as it waits partway through.
  Core::Routine RemoveLoadingScreen();
  // Takes the record as a shared pointer so that the offer's callbacks can keep it alive after
  // this returns.
  void OnProductFound(const std::shared_ptr<PendingPurchase>& purchase,
                      const Qor::Modules::Purchases::BoostPtr& product);
  void FireBegin(Boost boost, const std::string& productId, float price);
  void FireSuccess(Boost boost, const std::string& productId, float price, const std::string& transactionId);
  void FireFail(Boost boost, const std::string& error, const std::string& productId, float price);
  void FireCancel(Boost boost, const std::string& productId, float price);
  // Null when the service has no info; callers must test it.
  const Plinth::Device::DeviceInfoModel* DeviceInfo() const;

  ContainerManagerServices services;
  // Dispatched on each token change and once more when the loading screen goes. It is a reference,
  // so it must outlive this object.
  QorTokenBalanceChangedSignal& qorTokenBalanceChangedSignal;
  // Borrowed and possibly null. The value is read at each IsPhone call, so a density that changes
  // later is taken into account.
  const float* dotsPerInch;
  // Borrowed and possibly null; a null or empty text hands the decision to the screen's measured
  // size.
  const std::string* deviceKind;
  // Null before SetupCallbacks and after Dispose, so both signals are tested before use.
  Core::Ref<QorAppStateModalSignal> stateModalSignal;
  Core::Ref<QorAppStateActiveSignal> stateActiveSignal;
  GameTriggerInfo gameTriggerInfo;
  // Whether the app's loading indicator is up at the game's asking.
  bool activityIndicatorShown = false;
  // Owns the subscriptions to the balance and screen models. As the last member it is destroyed
  // first, while the signals its handlers use still exist.
  Core::Scope callbacks{this};
};

}  // namespace com::qorgames::videobingo
