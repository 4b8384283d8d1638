/*
 * Carries the game's requests to the app's services, and turns the app's balance and modal-state
 * notices into the game's own signals. Initialize comes first, SetupCallbacks subscribes to the
 * notices, and Dispose stops the routines and drops the subscriptions. A purchase runs in two
 * stages, a product lookup and then the purchase dialog, with one shared record holding the
 * caller's callbacks in between. Gameplay and boost events become typed signals on the app's
 * signal bus. The loading indicator's flag is shared by purchases, direct requests and Dispose, so
 * the indicator has to be switched through ToggleActivityIndicator.
 */
#include "games/video_bingo/services/casino_container_manager.h"

#include <cmath>
#include <cstdlib>

#include "core/json.h"
#include "engine/render/view.h"
#include "games/video_bingo/services/analytics_event.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "host/play_signals.h"

namespace com::qorgames::videobingo {

using Qor::Modules::Games::GameActivationState;
namespace Games = Qor::Modules::Games;

// Measures the screen's diagonal in inches and counts up to 6.5 as a phone. At 400 dots per inch,
// 1080 by 1920 pixels is 2.7 by 4.8 inches, a diagonal of about 5.5, so a phone; at 320, 1600 by
// 2400 is 5 by 7.5 inches, about 9.0, so not.
bool IsPhoneScreen(float widthPixels, float heightPixels, float dotsPerInch) {
  // An unknown density arrives as 0; leaving here avoids the division and gives the tablet's
  // answer.
  if (dotsPerInch <= 0) return false;
  const float width = widthPixels / dotsPerInch;
  const float height = heightPixels / dotsPerInch;
  return std::sqrt(width * width + height * height) <= 6.5f;
}

// What a purchase keeps between the store's answer and the purchase dialog's.
struct CasinoVintageContainerManager::PendingPurchase {
  // The texts are copies, because the caller's strings may be gone by the time the store answers.
  std::string sku, title, message, footNote, successMessage;
  Core::Ref<Engine::Node> productArt;
  // Copied onto the product once the store has found it, before the purchase service sees it.
  bool isBoostPurchase = false;
  // Of these three, a lookup that fails calls the fail callback, an empty product calls the
  // cancelled one, and the dialog calls the complete or the cancelled one.
  PurchaseCompleteCallback completeCallback;
  PurchaseFailCallback failCallback;
  PurchaseCancelledCallback cancelledCallback;
};

// The braces fill ContainerManagerServices by position, so a new service needs the same place here
// as in the struct. The token signal stands between the services in the parameters but is kept
// outside the struct. The two named values are kept as pointers, either of which may be null, and
// are read only when IsPhone asks.
CasinoVintageContainerManager::CasinoVintageContainerManager(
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
    Core::Named<const std::string*, "DeviceKind"> deviceKind)
    : services{balanceModel,
               balanceService,
               screenModel,
               userModel,
               screenManager,
               audioManagerService,
               loadingProgressService,
               gameActivationService,
               networkFeatureConfig,
               deviceInfoService,
               assetLoadingService,
               appOrchestrator,
               networkStoreService,
               shopService,
               interactivePurchaseService,
               signalBus,
               gameAnalyticsService,
               inGameMessage},
      qorTokenBalanceChangedSignal(qorTokenBalanceChangedSignal),
      dotsPerInch(dotsPerInch.value),
      deviceKind(deviceKind.value) {}

// Tells the app that the game exists but has not started; RemoveLoadingScreen reports the start
// later. The location and trigger point are taken here once, so GetGameTriggerInfo keeps
// describing how the game was entered.
void CasinoVintageContainerManager::Initialize() {
  services.gameActivationService.UpdateGameActivateState(GameActivationState::Instatiated);
  gameTriggerInfo = {services.appOrchestrator.LastLocation(), services.appOrchestrator.TriggerPoint()};
}

// Undoes what Initialize, SetupCallbacks and the running routines left behind. During the app's
// shutdown the coroutine manager and the screen manager are left alone, and only the object's own
// state is reset.
void CasinoVintageContainerManager::Dispose() {
  if (!Core::Runtime::Current().IsShuttingDown()) {
    // Removed by the same name HideLoadingScreen starts its routine under, so a routine still in
    // its wait goes too and does not report the game as started after it has left.
    CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
    // The routine that would take it down goes with the game, and the app's indicator holds every touch and
    // the back key: a round played as the player left must not leave the hall under it.
    if (activityIndicatorShown) services.screenManager.HideSpinner();
  }
  // Cleared even on shutdown, so a second Dispose does not hide an indicator that someone else has
  // put up since.
  activityIndicatorShown = false;
  stateModalSignal = nullptr;
  stateActiveSignal = nullptr;
  // From here on, balance and modal changes in the app's models no longer reach this object.
  callbacks.Clear();
}

std::string CasinoVintageContainerManager::UserId() const {
  return services.userModel.Id();
}

std::int64_t CasinoVintageContainerManager::GetTokenBalance() const {
  return services.balanceModel.Balance();
}

// With credits switched off the answer is 0, whatever the model holds, so the game cannot show or
// count a balance it may not use.
std::int64_t CasinoVintageContainerManager::GetCreditBalance() const {
  return IsCreditsEnabled() ? services.balanceModel.CreditBalance() : 0;
}

// The value is added with its sign as given, so a negative one lowers the balance; AdjustForWager,
// in contrast, ignores the sign.
void CasinoVintageContainerManager::AdjustForWinnings(std::int64_t value) {
  services.balanceModel.AddToBalance(value, BalanceType::token);
}

// Takes the wager off the balance whichever sign the caller uses: 50 and -50 both lower it by 50.
void CasinoVintageContainerManager::AdjustForWager(std::int64_t value) {
  // The smallest 64-bit value has no positive counterpart, so llabs would overflow on it; it is
  // held to the largest value, which can then be negated without overflow.
  const std::int64_t magnitude = value == INT64_MIN ? INT64_MAX : std::llabs(value);
  services.balanceModel.AddToBalance(-magnitude, BalanceType::token);
}

bool CasinoVintageContainerManager::UserCanWager(std::int64_t value, BalanceType balanceType) const {
  return services.balanceModel.CanWager(value, balanceType);
}

// The currency travels inside a std::any, so the receiver has to ask for exactly a BalanceType to
// get it out.
void CasinoVintageContainerManager::HandleOutOfCredits() {
  services.shopService.OpenShop(OutOfTokensShopTrigger, {}, {}, std::any(BalanceType::credit));
}

// Reports the event to analytics and does no more; unlike HandleOutOfCredits it opens no shop.
void CasinoVintageContainerManager::HandleOutOfTokens(std::int64_t totalBet) {
  services.gameAnalyticsService.FireOutOfTokens(totalBet, -1);
}

// The default stands in only when the lookup fails. A key configured as false gives false even if
// the default is true.
bool CasinoVintageContainerManager::IsFeatureEnabled(const std::string& featureKey, bool defaultValue) const {
  bool value = false;
  return services.networkFeatureConfig.TryGetConfigValueAsBool(featureKey, value) ? value : defaultValue;
}

// A configured empty string counts as found and is returned as it is, not replaced by the default.
std::string CasinoVintageContainerManager::GetFeatureString(const std::string& featureKey,
                                                            const std::string& defaultValue) const {
  std::string value;
  return services.networkFeatureConfig.TryGetConfigValueAsString(featureKey, value) ? value : defaultValue;
}

// A missing key means off, so credits have to be switched on explicitly. GetCreditBalance relies
// on this answer.
bool CasinoVintageContainerManager::IsCreditsEnabled() const {
  return IsFeatureEnabled(CreditCurrencyFeatureConfig, false);
}

bool CasinoVintageContainerManager::IsAppInModalState() const {
  return services.screenModel.ModalState();
}

// A bound, non-empty device kind settles the matter without measuring. The comparison is exact, so
// any text other than "phone" means not a phone. Otherwise the screen's size and density decide,
// and a null density is passed on as 0, which IsPhoneScreen answers with false.
bool CasinoVintageContainerManager::IsPhone() const {
  if (deviceKind != nullptr && !deviceKind->empty()) return *deviceKind == "phone";
  const Engine::Vec2 screen = Engine::ScreenSize();
  return IsPhoneScreen(screen.x, screen.y, dotsPerInch != nullptr ? *dotsPerInch : 0);
}

// May be null, which is why the four text getters below test it before reading.
const Plinth::Device::DeviceInfoModel* CasinoVintageContainerManager::DeviceInfo() const {
  return services.deviceInfoService.GetDeviceInfo();
}

// Empty both when there is no device info and when the info lacks this field; the caller cannot
// tell the two apart. Model, Platform and PlatformVersion follow the same rule.
std::string CasinoVintageContainerManager::Device() const {
  const auto* info = DeviceInfo();
  return info != nullptr ? info->Device.value_or("") : "";
}

std::string CasinoVintageContainerManager::Model() const {
  const auto* info = DeviceInfo();
  return info != nullptr ? info->Model.value_or("") : "";
}

std::string CasinoVintageContainerManager::Platform() const {
  const auto* info = DeviceInfo();
  return info != nullptr ? info->Platform.value_or("") : "";
}

std::string CasinoVintageContainerManager::PlatformVersion() const {
  const auto* info = DeviceInfo();
  return info != nullptr ? info->OsVersion.value_or("") : "";
}

// The sizes lose any fraction before they are written: a screen of 1080 by 1920 gives
// "[1080x1920]".
std::string CasinoVintageContainerManager::Resolution() const {
  const Engine::Vec2 screen = Engine::ScreenSize();
  return "[" + std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
         "]";
}

// May be called again with other signals. The old subscriptions are cleared before the new ones
// are added; without that, each balance change would reach the game once for every call made.
void CasinoVintageContainerManager::SetupCallbacks(QorAppStateModalSignal& modal,
                                                   QorAppStateActiveSignal& active) {
  stateModalSignal = &modal;
  stateActiveSignal = &active;
  callbacks.Clear();
  services.balanceModel.BalanceUpdated.Add(
      &callbacks, [this](std::int64_t oldValue, std::int64_t newValue, BalanceType type) {
        OnBalanceUpdated(oldValue, newValue, type);
      });
  services.screenModel.ModalStateChanged.Add(&callbacks,
                                             [this](bool isModal) { OnModalStateChanged(isModal); });
}

// Passes on token changes only, because the game's signal carries a bare number with no currency;
// a credit amount sent through it would be taken for tokens.
void CasinoVintageContainerManager::OnBalanceUpdated(std::int64_t, std::int64_t newValue, BalanceType type) {
  if (type == BalanceType::token) qorTokenBalanceChangedSignal.Dispatch(newValue);
}

// Turns one flag into two separate signals. Each is tested first, since Dispose sets both to null.
void CasinoVintageContainerManager::OnModalStateChanged(bool isModal) {
  if (isModal) {
    if (stateModalSignal) stateModalSignal->Dispatch();
  } else if (stateActiveSignal) {
    stateActiveSignal->Dispatch();
  }
}

// Puts the given figure into the model at once, then starts the service's own load. In the other
// order the local write could cover a figure just loaded.
void CasinoVintageContainerManager::SetTokenBalance(std::int64_t tokens) {
  services.balanceModel.SetBalance(tokens, BalanceType::token);
  services.balanceService.LoadBalanceAsync({}, BalanceType::token);
}

void CasinoVintageContainerManager::SendGift() {
  VBLog::LogHandledException(std::string("SendGift not implemented for this platform"));
}

void CasinoVintageContainerManager::ShareResult() {
  VBLog::LogHandledException(std::string("ShareResult not implemented for this platform"));
}

// Remembers the last request, not a count: two shows followed by one hide leave the indicator
// down. The flag is what lets Dispose take down an indicator the game left up. The text matters
// only when showing.
void CasinoVintageContainerManager::ToggleActivityIndicator(bool toggle, const std::string& text) {
  activityIndicatorShown = toggle;
  if (toggle) {
    services.screenManager.ShowSpinner(text);
  } else {
    services.screenManager.HideSpinner();
  }
}

Core::Routine CasinoVintageContainerManager::WaitOnDialogue(WaitDialogueType, WaitForDialogueCallback) {
  VBLog::LogHandledException(std::string("Put your implementation here"));
  co_await Core::NextFrame();
}

void CasinoVintageContainerManager::ShowMessageDialog(const std::string& title, const std::string& message,
                                                      const std::string& buttonText, Core::Action<> onClose) {
  services.screenManager.ShowMessageDialog(title, message, buttonText, std::move(onClose));
}

void CasinoVintageContainerManager::ShowYesNoDialog(const std::string& title, const std::string& message,
                                                    const std::string& yesButtonText,
                                                    const std::string& noButtonText,
                                                    Core::Action<> yesCallback, Core::Action<> noCallback) {
  services.screenManager.ShowYesNoDialog(title, message, yesButtonText, noButtonText, std::move(yesCallback),
                                         std::move(noCallback));
}

// Returns at once, while the loading screen is still up. The routine runs under this class's
// manager name so that Dispose can stop it.
void CasinoVintageContainerManager::HideLoadingScreen() {
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, RemoveLoadingScreen());
}

// Fills the bar, waits, and only then reports the game as started and uncovers it, so the state is
// already Started when the player first sees the game.
Core::Routine CasinoVintageContainerManager::RemoveLoadingScreen() {
  services.loadingProgressService.SetBar(1, 1, 0.1f);
  co_await Core::Seconds(0.2f);
  services.gameActivationService.UpdateGameActivateState(GameActivationState::Started);
  services.screenManager.HideLoadingScreen();
  // The signal otherwise fires only on a change, so this gives listeners their opening balance.
  qorTokenBalanceChangedSignal.Dispatch(GetTokenBalance());
}

// Only fires the app's trigger; the game's own clean-up is left to Dispose.
void CasinoVintageContainerManager::ReturnToDashboard() {
  services.appOrchestrator.Fire(Qor::Common::Orchestration::AppTrigger::LOAD_DASHBOARD, "game", "lobby", {},
                                "");
}

// The group is looked up by name on each call and not kept here; the name has to match one the
// audio service knows.
Core::Ref<Engine::MixerGroup> CasinoVintageContainerManager::GetGameAudioMixerGroup() const {
  return services.audioManagerService.GetAudioMixerGroup("Music");
}

Core::Ref<Engine::MixerGroup> CasinoVintageContainerManager::GetSFXAudioMixerGroup() const {
  return services.audioManagerService.GetAudioMixerGroup("FX");
}

void CasinoVintageContainerManager::LoadBundle(const std::string& bundleId, Core::Action<> completeCallback,
                                               Core::Action<> errorCallback) {
  services.assetLoadingService.LoadBundle(bundleId, std::move(completeCallback), std::move(errorCallback));
}

void CasinoVintageContainerManager::UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects) {
  services.assetLoadingService.UnloadBundle(bundleId, unloadAllLoadedObjects);
}

void CasinoVintageContainerManager::InstantiatePrefab(const std::string& id, Engine::Node* parent,
                                                      Core::Action<Engine::Node*> callback) {
  services.assetLoadingService.InstantiatePrefab(id, parent, std::move(callback));
}

// The counterpart of InstantiatePrefab: both go through the asset service, so the service that
// made the instance also takes it down.
void CasinoVintageContainerManager::DestroyInstance(Engine::Node& instance) {
  services.assetLoadingService.DestroyInstance(instance);
}

bool CasinoVintageContainerManager::AssetExists(const std::string& id) const {
  return services.assetLoadingService.AssetExists(id);
}

// Asks for the base asset type, so the kind of asset is not narrowed here; the callback receives
// ownership of what was made.
void CasinoVintageContainerManager::GetAnyAsset(const std::string& id,
                                                Core::Action<Core::Own<Engine::Asset>> callback) {
  services.assetLoadingService.Instantiate<Engine::Asset>(id, std::move(callback));
}

// First stage of a purchase: packs the arguments into one record and looks the product up. Either
// answer takes the indicator down. A product goes on to OnProductFound, while a failed lookup ends
// the purchase with no product info, only the sku.
void CasinoVintageContainerManager::PurchaseItem(
    const std::string& sku, const std::string& title, const std::string& message,
    Core::Ref<Engine::Node> productArt, const std::string& footNote, const std::string& successMessage,
    bool isBoostPurchase, PurchaseCompleteCallback completeCallback, PurchaseFailCallback failCallback,
    PurchaseCancelledCallback cancelledCallback) {
  // Shared, because the two answers of the store and later the two of the dialog each hold it; it
  // lives until the last of them is dropped.
  auto purchase = std::make_shared<PendingPurchase>(
      PendingPurchase{sku, title, message, footNote, successMessage, std::move(productArt), isBoostPurchase,
                      std::move(completeCallback), std::move(failCallback), std::move(cancelledCallback)});
  // Shown before the request goes out. If the store answered within the call and the order were
  // reversed, the indicator would go up after the answer and stay.
  ToggleActivityIndicator(true, LoadingText);
  services.networkStoreService.GetProductBySkuAsync(
      sku,
      {this, [this, purchase](
                 const Qor::Modules::Purchases::BoostPtr& product) { OnProductFound(purchase, product); }},
      {this, [this, purchase] {
         ToggleActivityIndicator(false, "");
         VBLog::LeaveBreadcrumb("Unable to find the product: " + purchase->sku + " from store.");
         purchase->failCallback(std::nullopt, purchase->sku);
       }});
}

// Second stage: turns the found product and the saved texts into an offer for the purchase dialog.
void CasinoVintageContainerManager::OnProductFound(const std::shared_ptr<PendingPurchase>& purchase,
                                                   const Qor::Modules::Purchases::BoostPtr& product) {
  // Taken down before anything else, so that neither the early return nor the dialog leaves it
  // covering the screen.
  ToggleActivityIndicator(false, "");
  // The store can answer successfully yet hand over nothing. This ends as a cancellation without
  // product info, not as a failure.
  if (product == nullptr) {
    VBLog::LeaveBreadcrumb("Received a empty product for id: " + purchase->sku + " from store.");
    purchase->cancelledCallback(std::nullopt);
    return;
  }
  product->IsBoostPurchase = purchase->isBoostPurchase;
  // There is no transaction yet, so its id is empty here. A cancellation reports this value as it
  // is; a completed purchase gets a new one with the same id and price plus the real transaction
  // id.
  const PurchaseProductInfo info(product->Id(), product->PriceAmount(), "");
  Qor::Services::Purchases::BoostOffer offer{
      .title = purchase->title,
      .message = purchase->message,
      .productArt = purchase->productArt,
      .footNote = purchase->footNote,
      .successMessage = purchase->successMessage,
      .completeCallback =
          Core::Action<std::string>::Unowned([purchase, info](const std::string& transactionId) {
            purchase->completeCallback(PurchaseProductInfo(info.Id, info.Price, transactionId));
          }),
      .cancelledCallback = Core::Action<>::Unowned([purchase, info] { purchase->cancelledCallback(info); })};
  // The callbacks in the offer hold the record and the info by value and not this object, so they
  // carry all they need to report the outcome.
  services.interactivePurchaseService.PurchaseItem(product, offer);
}

// Rebuilds the game's event as the app's signal. A key that came twice would keep its last value.
// It goes out through SendAnalyticSignal, so it leaves a breadcrumb as well.
void CasinoVintageContainerManager::SendAnalyticEvent(const AnalyticEvent& analyticEvent) {
  Plinth::Analytics::DataPoints data;
  for (const auto& [key, value] : analyticEvent.EventData) data.insert_or_assign(key, value);
  SendAnalyticSignal(Qor::Services::Analytics::AnalyticSignal(analyticEvent.EventClass.Value,
                                                              analyticEvent.EventType.Value,
                                                              analyticEvent.EventVerb.Value, data, false));
}

// Leaves a breadcrumb with the group and whichever codes are present, then fires the signal
// unchanged. The data points are not written to the breadcrumb.
void CasinoVintageContainerManager::SendAnalyticSignal(
    const Qor::Services::Analytics::AnalyticSignal& signal) {
  Core::Value json = Core::Value::Map({{"EventGroup", signal.EventGroup}});
  if (signal.EventCode) json.Set("EventCode", *signal.EventCode);
  if (signal.EventSubcode) json.Set("EventSubcode", *signal.EventSubcode);
  VBLog::LeaveBreadcrumb("<color=orange>VB Analytics: " + Core::ToJson(json) + "</color>");
  services.signalBus.TryFire(signal);
}

// The values fill the signal by position. The four flags share a type, so two of them swapped
// would still compile and would report the wrong extras.
void CasinoVintageContainerManager::SendStartEvent(std::uint64_t totalBet, std::uint64_t betsPerCard,
                                                   std::int32_t cardsSeleted, bool isExtraPattern,
                                                   bool isBonusPattern, bool isWildBall, bool isCombo) {
  services.signalBus.TryFire(Games::BingoGameStartedSignal{
      totalBet, betsPerCard, cardsSeleted, isExtraPattern, isBonusPattern, isWildBall, isCombo, -1.0f});
}

// Each field is set by name because long runs of the twenty arguments share a type, and a
// positional list would hide a swap. The totals are sent as the caller counted them; totalBingos
// is not added up from the single, double, triple and mega counts.
void CasinoVintageContainerManager::SendFinishedEvent(
    std::uint64_t tokensWon, std::uint64_t tokensUsed, std::uint64_t betCard, float usdAmount,
    std::int32_t numberCards, bool wildBalls, bool bonusPatterns, bool extraPatterns, bool comboPack,
    std::int32_t rockets, std::int32_t singleBingo, std::int32_t doubleBingo, std::int32_t tripleBingo,
    std::int32_t megaBingo, std::int32_t totalBingos, std::int32_t bonusBalls, std::int32_t extraDaubs,
    std::int32_t totalDaubs, std::int32_t missedDaubs, std::int32_t speedLevel) {
  Games::BingoGamePlayedSignal signal;
  signal.TokensWon = tokensWon;
  signal.TokensUsed = tokensUsed;
  signal.BetCard = betCard;
  signal.UsdAmount = usdAmount;
  signal.NumberCards = numberCards;
  signal.WildBalls = wildBalls;
  signal.BonusPatterns = bonusPatterns;
  signal.ExtraPatterns = extraPatterns;
  signal.ComboPack = comboPack;
  signal.Rockets = rockets;
  signal.SingleBingo = singleBingo;
  signal.DoubleBingo = doubleBingo;
  signal.TripleBingo = tripleBingo;
  signal.MegaBingo = megaBingo;
  signal.TotalBingos = totalBingos;
  signal.BonusBalls = bonusBalls;
  signal.ExtraDaubs = extraDaubs;
  signal.TotalDaubs = totalDaubs;
  signal.MissedDaubs = missedDaubs;
  signal.SpeedLevel = speedLevel;
  services.signalBus.TryFire(signal);
}

void CasinoVintageContainerManager::SendSessionStartEvent(std::int64_t cardValue,
                                                          std::int32_t selectedCards) {
  services.signalBus.TryFire(Games::BingoSessionStartedSignal{cardValue, selectedCards});
}

void CasinoVintageContainerManager::SendResultEvent(std::int64_t coinsGained) {
  services.signalBus.TryFire(Games::BingoResultSignal{coinsGained});
}

void CasinoVintageContainerManager::SendJackpotEvent(std::int64_t coinsGained, const std::string& tier) {
  services.signalBus.TryFire(Games::BingoJackpotSignal{coinsGained, tier});
}

void CasinoVintageContainerManager::SendDaubEvent(std::int32_t daubCount) {
  services.signalBus.TryFire(Games::NumberDaubedSignal{daubCount});
}

void CasinoVintageContainerManager::SendBingoEvent(std::int32_t newBingoCount, std::int32_t newMegaBingoCount,
                                                   std::int32_t) {
  services.signalBus.TryFire(Games::BingoSignal{newBingoCount, newMegaBingoCount});
}

// Fires for every ball reported, not just bonus balls: a bonus ball counts as 1, an ordinary one
// as 0.
void CasinoVintageContainerManager::UpdateBallMetrics(bool isBonusBall) {
  services.signalBus.TryFire(Games::BonusBallSignal{isBonusBall ? 1 : 0});
}

void CasinoVintageContainerManager::SetCustomExitMessage(const std::string& exitMessage) {
  services.inGameMessage.SetCustomExitMessage(exitMessage);
}

namespace {

// Fills the five fields that the begin, success, fail and cancel signals have in common, so the
// four senders cannot drift apart. A signal type lacking one of these fields fails to compile.
template <class Signal>
Signal BoostSignal(bool singleDaub, bool extraDaub, bool extraBalls, const std::string& productId,
                   float price) {
  Signal signal;
  signal.IsSingleDaub = singleDaub;
  signal.IsExtraDaub = extraDaub;
  signal.IsExtraBalls = extraBalls;
  signal.ProductID = productId;
  signal.UsdAmount = price;
  return signal;
}

}  // namespace

void CasinoVintageContainerManager::FireBegin(Boost boost, const std::string& productId, float price) {
  services.signalBus.TryFire(BoostSignal<Games::BoostPurchaseBeginSignal>(
      boost.singleDaub, boost.extraDaub, boost.extraBalls, productId, price));
}

// Adds the transaction id, which only the success signal carries, to the common fields before
// firing.
void CasinoVintageContainerManager::FireSuccess(Boost boost, const std::string& productId, float price,
                                                const std::string& transactionId) {
  auto signal = BoostSignal<Games::BoostPurchaseSuccessSignal>(boost.singleDaub, boost.extraDaub,
                                                               boost.extraBalls, productId, price);
  signal.TransactionId = transactionId;
  services.signalBus.TryFire(signal);
}

// Adds the error text to the common fields. Callers that know no product pass an empty id and a
// price of 0.
void CasinoVintageContainerManager::FireFail(Boost boost, const std::string& error,
                                             const std::string& productId, float price) {
  auto signal = BoostSignal<Games::BoostPurchaseFailSignal>(boost.singleDaub, boost.extraDaub,
                                                            boost.extraBalls, productId, price);
  signal.Error = error;
  services.signalBus.TryFire(signal);
}

void CasinoVintageContainerManager::FireCancel(Boost boost, const std::string& productId, float price) {
  services.signalBus.TryFire(BoostSignal<Games::BoostPurchaseCancelSignal>(
      boost.singleDaub, boost.extraDaub, boost.extraBalls, productId, price));
}

// The boosts of the board, with their flags; the wager-screen boosts carry none.
#define VB_BOOST_EVENTS(NAME, SINGLE, EXTRA_DAUB, EXTRA_BALLS)                                           \
  void CasinoVintageContainerManager::Send##NAME##BoostPurchaseSuccessEvent(                             \
      const std::string& productID, float price, const std::string& transactionId) {                     \
    FireSuccess({SINGLE, EXTRA_DAUB, EXTRA_BALLS}, productID, price, transactionId);                     \
  }                                                                                                      \
  void CasinoVintageContainerManager::Send##NAME##BoostPurchaseBeginEvent(const std::string& productID,  \
                                                                          float price) {                 \
    FireBegin({SINGLE, EXTRA_DAUB, EXTRA_BALLS}, productID, price);                                      \
  }                                                                                                      \
  void CasinoVintageContainerManager::Send##NAME##BoostPurchaseFailEvent(const std::string& error) {     \
    FireFail({SINGLE, EXTRA_DAUB, EXTRA_BALLS}, error, "", 0);                                           \
  }                                                                                                      \
  void CasinoVintageContainerManager::Send##NAME##BoostPurchaseCancelEvent(const std::string& productID, \
                                                                           float price) {                \
    FireCancel({SINGLE, EXTRA_DAUB, EXTRA_BALLS}, productID, price);                                     \
  }
// Adds two overloads to the common four: a begin without a product, sent with an empty id and a
// price of 0, and a failure that does name its product and price.
#define VB_BOARD_BOOST_EVENTS(NAME, SINGLE, EXTRA_DAUB, EXTRA_BALLS)          \
  VB_BOOST_EVENTS(NAME, SINGLE, EXTRA_DAUB, EXTRA_BALLS)                      \
  void CasinoVintageContainerManager::Send##NAME##BoostPurchaseBeginEvent() { \
    FireBegin({SINGLE, EXTRA_DAUB, EXTRA_BALLS}, "", 0);                      \
  }                                                                           \
  void CasinoVintageContainerManager::Send##NAME##BoostPurchaseFailEvent(     \
      const std::string& error, const std::string& productID, float price) {  \
    FireFail({SINGLE, EXTRA_DAUB, EXTRA_BALLS}, error, productID, price);     \
  }

// The flags stand in the order single daub, extra daub, extra balls.
// SendExtraBallsBoostPurchaseBeginEvent("x", 2) therefore fires a begin signal with only
// IsExtraBalls set, product "x" and amount 2. For the four boosts without flags, the product id is
// what tells their begin, success and cancel signals apart. Each name becomes part of a method
// name and must match the header's declarations.
VB_BOARD_BOOST_EVENTS(SingleDaub, true, false, false)
VB_BOARD_BOOST_EVENTS(ExtraBalls, false, false, true)
VB_BOARD_BOOST_EVENTS(ExtraDaubs, false, true, false)
VB_BOOST_EVENTS(Combo, false, false, false)
VB_BOOST_EVENTS(BonusPattern, false, false, false)
VB_BOOST_EVENTS(ExtraPattern, false, false, false)
VB_BOOST_EVENTS(WildBalls, false, false, false)

#undef VB_BOARD_BOOST_EVENTS
#undef VB_BOOST_EVENTS

}  // namespace com::qorgames::videobingo
