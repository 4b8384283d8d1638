/*
 * Carries a medallion drop from the player's request to the claim of its reward, and handles the
 * jackpot, level-up and purchase steps around it. A drop checks the balance, feeds the
 * progression, draws a result, spends a medallion and credits the reward, each backend step
 * starting from the answer to the one before. The result is settled before the fall is shown, and
 * the fall is then fixed to it. A credited amount is kept out of the displayed balance until the
 * claim. The members reward, jackpotWon and creditClaimed describe one drop, so drops must not
 * overlap.
 */
#include "app/gilded_engine/service.h"

#include "app/balance/balance_effects.h"
#include "app/gilded_engine/medallions.h"
#include "app/gilded_engine/signals.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "app/messaging/messaging_service.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/promotions/promotion_events.h"
#include "app/store/balance_products.h"
#include "app/users/brightwell_user.h"
#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "host/jackpots.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/purchases/store_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::GildedEngine {
namespace {

using Plinth::QorLog;
using namespace Qor::Services::ProgressiveJackpot;

constexpr char kMedallion[] = "medallion";
// The game that the machine's adjustments name in the ledger.
constexpr char kGameId[] = "gilded_engine";
constexpr char kOops[] = "Oops";
constexpr char kDropError[] = "We couldn't validate your medallion drop. Please, try again later.";
constexpr char kPurchaseError[] = "There was a problem with your purchase. Please, try again later.";
// Between the host's medallions, in design pixels.
constexpr float kHostMedallionSpacing = 150;

Plinth::ScreenManagement::MessageDialogOptions ClosingWith(Core::Action<> onClose) {
  return {.buttonText = "OK",
          .onClose = std::move(onClose),
          .hasOwnDarkOverlay = false,
          .enqueue = false,
          .showSpinner = true,
          .closeOnClick = true};
}

}  // namespace

// The base is built first, so it reads the settings before the member takes them over by move. In
// the body the plain name settings means the moved-from parameter; use this->settings there.
GildedEngineService::GildedEngineService(
    GildedEngineSettings settings, IGildedEngineModel& model,
    Plinth::Balance::IBalanceService& balanceService, Plinth::Balance::IBalanceModel& balanceModel,
    Plinth::Progressions::IProgressionsModel& progressionsModel,
    Plinth::Progressions::IProgressionsService& progressionsService,
    Plinth::Purchases::IPurchaseService& purchaseService, Plinth::Purchases::IStoreService& storeService,
    Plinth::Inventory::IInventoryService& inventoryService,
    Plinth::ScreenManagement::IScreenManager& screenManager, FX::IVFXService& vfxService,
    Plinth::ScreenManagement::IPopupService& popupService, IProgressiveJackpotService& jackpotService,
    Plinth::AssetLoading::IAssetLoadingService& assetLoading, Core::SignalBus& signalBus,
    BrightwellUsers::IBrightwellUser& user, Messaging::IMessagingService& messaging,
    Promotions::IPromotionEvents& promotionEvents)
    : Feature(settings.featureConfigKey, "Gilded Engine"),
      settings(std::move(settings)),
      model(model),
      balanceService(balanceService),
      balanceModel(balanceModel),
      progressionsModel(progressionsModel),
      progressionsService(progressionsService),
      purchaseService(purchaseService),
      storeService(storeService),
      inventoryService(inventoryService),
      screenManager(screenManager),
      vfxService(vfxService),
      popupService(popupService),
      jackpotService(jackpotService),
      assetLoading(assetLoading),
      signalBus(signalBus),
      user(user),
      messaging(messaging),
      promotionEvents(promotionEvents) {
  progressionsModel.ProgressionLevelUp.Add(this, &GildedEngineService::OnProgressionLevelUp);
}

// Being switched on is not enough: without its progression the machine counts as inactive, and the
// jackpot and inventory checks below fail with it.
bool GildedEngineService::IsActive() const {
  return Feature::IsActive() && progressionsModel.GetProgression(settings.progressionName).has_value();
}

std::int64_t GildedEngineService::NumberOfTriesLeft() const {
  return balanceModel.GetBalance(kMedallion);
}

std::int64_t GildedEngineService::JackpotValue() const {
  if (!JackpotIsEnabled() || !jackpotService.IsJackpotAvailable(settings.jackpotName)) return 0;
  return jackpotService.GetJackpotValue(settings.jackpotName, settings.jackpotTier);
}

bool GildedEngineService::JackpotIsEnabled() const {
  return IsActive() && model.MachineLevel() >= JackpotAvailableLevel;
}

bool GildedEngineService::MachineIsInInventory() const {
  return IsActive() && inventoryService.IsInventoryItemContains(settings.machineSku);
}

bool GildedEngineService::MachineIsUnlocked() const {
  return IsActive() && user.IsMachineUnlocked(settings.machineSku) &&
         progressionsModel.GetProgression(settings.progressionName).has_value();
}

bool GildedEngineService::IsFTUECompleted() const {
  return user.IsFTUEComplete("gldnUnlocked");
}

// successCallback runs from here when no status is needed, otherwise from FinishInit when the
// status answer comes. The earlier subscription is cancelled first, so a repeated call does not
// leave the machine listening to a jackpot that is now down.
void GildedEngineService::InitGildedEngine(Core::Action<> successCallback) {
  onJackpotUpdate.Cancel();
  jackpotService.GetJackpotConfiguration(
      settings.jackpotName,
      Core::Action<ProgressiveJackpotConfigModel>(this, [this, successCallback](
                                                            const ProgressiveJackpotConfigModel& config) {
        bool statusRequested = false;
        if (jackpotService.IsServiceDown() || !jackpotService.IsActive()) {
          ClearJackpotInformation();
        } else if (config.JackpotAvailable) {
          // Subscribed before the status is asked for, so an update that arrives in between is not
          // lost.
          onJackpotUpdate = signalBus.Subscribe<ProgressiveJackpotStatusSignal>(
              this, &GildedEngineService::OnJackpotStatus);
          statusRequested = true;
          jackpotService.GetJackpotStatus(
              settings.jackpotName,
              {this, [this, successCallback](const std::optional<ProgressiveJackpotStatusModel>& status) {
                 FinishInit(status, successCallback);
               }});
        } else {
          ClearJackpotInformation();
        }
        // Fetched ahead and not waited for; if it does not come, TriggerPurchaseMedallionFlow asks
        // again.
        if (!medallionProduct) {
          storeService.GetProductBySkuAsync(
              settings.medallionSku,
              {this, [this](const Plinth::Purchases::ProductPtr& product) { medallionProduct = product; }},
              {});
        }
        if (statusRequested) return;
        signalBus.Fire<Analytics::GldnConfigSignal>();
        successCallback();
      }));
}

// No status, or none for this tier, leaves the recorded winner as it was, while a tier without a
// winner clears it. The start-up succeeds in each case.
void GildedEngineService::FinishInit(const std::optional<ProgressiveJackpotStatusModel>& status,
                                     Core::Action<> successCallback) {
  if (status && !status->TierStatus.empty()) {
    for (const ProgressiveJackpotTierStatusModel& tier : status->TierStatus) {
      if (tier.Tier != settings.jackpotTier) continue;
      if (tier.LastWinner) {
        RecordWinner(tier.LastWinner->Name, tier.LastWinner->Amount, tier.LastWinner->Date);
      } else {
        RecordWinner("", 0, Core::UtcNow());
      }
      break;
    }
  }
  signalBus.Fire<Analytics::GldnConfigSignal>();
  successCallback();
}

void GildedEngineService::OnJackpotStatus(const ProgressiveJackpotStatusSignal& status) {
  if (status.GameID != settings.jackpotName || status.Tier != settings.jackpotTier) return;
  // An update without a winner's name does not wipe out the last known winner.
  if (status.LastWinnerName.empty()) return;
  RecordWinner(status.LastWinnerName, status.LastWinnerAmount, status.LastWinnerDate);
}

void GildedEngineService::ClearJackpotInformation() {
  RecordWinner("", 0, Core::UtcNow());
}

// The event carries no data, so it is raised after all three fields are set and listeners can read
// them from the model.
void GildedEngineService::RecordWinner(const std::string& name, std::int64_t amount, Core::DateTime date) {
  model.LastJackpotWinner = name;
  model.LastJackpotReward = amount;
  model.LastJackpotWinTime = date;
  LastJackpotWinnerUpdated.Raise();
}

// The playback may be unset, so each use tests it first; a drop without one has no result and
// fails in StartDropAndGetJackpot.
void GildedEngineService::SetWhirlboxPlayback(WhirlboxPlayback* newPlayback) {
  playback = newPlayback;
}

void GildedEngineService::SetWinningSlot(std::int32_t slot) {
  if (SetWinningSlotRequested.Count() > 0) SetWinningSlotRequested.Raise(slot);
}

void GildedEngineService::TurnOffRewardTriggers() {
  if (TurnOffRewardTriggersRequested.Count() > 0) TurnOffRewardTriggersRequested.Raise();
}

void GildedEngineService::EndJackpotCelebration() {
  signalBus.Fire(ProgressiveJackpotCelebrationSignal{
      settings.jackpotName, settings.jackpotTier,
      ProgressiveJackpotCelebrationSignal::CelebrationAction::EndCelebration});
}

// The flag is cleared before the event, so a listener may start the next drop at once; the other
// way round, this would clear the new drop's flag.
void GildedEngineService::EndDrop() {
  dropInProgress = false;
  DropFinished.Raise();
}

void GildedEngineService::FailDrop(Core::Action<> errorCallback) {
  // The machine blocks touches while a drop is validated; the player must be able to close the message.
  screenManager.AllowTouches();
  popupService.ShowMessageDialog(kOops, kDropError, ClosingWith(errorCallback));
}

// The change of 0 spends nothing: it asks the backend for the medallion count, and a negative
// answer means the check failed. The medallion is debited only after a result is drawn, so a
// failure up to then does not cost the player one.
void GildedEngineService::AttemptDropBall(Core::Action<std::int32_t> callback, Core::Action<> errorCallback) {
  dropInProgress = true;
  balanceService.UpdateBalanceAsync(
      kMedallion, 0,
      {this, [this, callback, errorCallback](std::int64_t medallions) {
         if (medallions < 0) {
           EndDrop();
           return FailDrop(errorCallback);
         }
         signalBus.Fire<Analytics::GldnDropRequestedSignal>();
         // Comes before the draw, so a level-up caused by this drop may already be flagged when
         // StartDropAndGetJackpot runs.
         progressionsService.ContributeProgression(
             settings.progressionName, 1,
             {this, [this, callback, errorCallback] { StartDropAndGetJackpot(callback, errorCallback); }},
             {this, [this, errorCallback] {
                FailDrop({this, [this, errorCallback] {
                            errorCallback();
                            EndDrop();
                          }});
              }});
       }});
}

// A drop that lifts the machine from level 3 to 4 was asked for at level 3, so its chances and
// rewards still come from level 3's entry.
const GildedEngineConfig& GildedEngineService::DropConfig() const {
  return model.JustLeveledUp() ? model.PreviousMachineConfig() : model.CurrentMachineConfig();
}

// at() throws for an index outside 0 to 5, so callers must first rule out the negative result of a
// failed draw.
std::int64_t GildedEngineService::RewardOf(std::int32_t index) const {
  return DropConfig().Rewards.at(static_cast<std::size_t>(index));
}

// A fixed reward goes straight to Proceed, which debits the medallion. A jackpot is debited here
// first and goes through ClaimJackpot, which tells Proceed not to debit again.
void GildedEngineService::StartDropAndGetJackpot(Core::Action<std::int32_t> callback,
                                                 Core::Action<> errorCallback) {
  const GildedEngineConfig& config = DropConfig();
  std::int32_t index = -1;
  if (playback) {
    playback->SetChances(std::vector<float>(config.Chances.begin(), config.Chances.end()));
    index = playback->PredictResult();
  }
  // No track can play: nothing has been debited, so the drop fails as one that could not be validated.
  if (index < 0) {
    return FailDrop({this, [this, errorCallback] {
                       errorCallback();
                       EndDrop();
                     }});
  }
  if (index != JackpotRewardIndex) {
    reward = RewardOf(index);
    jackpotWon = false;
    return Proceed(index, callback);
  }
  // A jackpot drawn while the machine has none turns into the largest fixed reward, and the fall
  // is shown for that index instead.
  if (!JackpotIsEnabled()) {
    reward = RewardOf(HighestRewardIndex);
    jackpotWon = false;
    return Proceed(HighestRewardIndex, callback);
  }
  // The backend pays a jackpot only for a medallion already spent, so this drop's medallion goes first.
  DebitMedallion({this, [this, callback] { ClaimJackpot(callback); }});
}

// A drawn jackpot is won only when the backend grants it, and its answer gives the amount. After a
// refusal a fixed result is drawn instead, since the medallion is already spent and the player
// must still get a drop.
void GildedEngineService::ClaimJackpot(Core::Action<std::int32_t> callback) {
  jackpotService.ClaimGldnJackpot(
      settings.jackpotName, settings.jackpotTier, playback && playback->rigged >= 0,
      {this,
       [this, callback](std::int64_t amount) {
         reward = amount;
         jackpotWon = true;
         Proceed(JackpotRewardIndex, callback, true);
       }},
      {this, [this, callback] {
         std::int32_t redrawn = JackpotRewardIndex;
         if (playback) {
           // A result fixed earlier is released, so that the redraws are not tied to it. Draws of
           // 5, 5 and 2 end at 2 if the attempts reach that far; a negative draw uses up an
           // attempt too.
           playback->rigged = -1;
           for (std::int32_t attempt = 0;
                attempt < MaxRedraws && (redrawn == JackpotRewardIndex || redrawn < 0); ++attempt)
             redrawn = playback->PredictResult();
         }
         // Drawn too often, or nothing else can play: the largest fixed reward.
         if (redrawn == JackpotRewardIndex || redrawn < 0) redrawn = HighestRewardIndex;
         reward = RewardOf(redrawn);
         jackpotWon = false;
         Proceed(redrawn, callback, true);
       }});
}

// The local count drops at once, while answered waits for the backend, so steps that need the
// medallion spent are chained there. After a level-up the answer takes one more off the local
// count.
void GildedEngineService::DebitMedallion(Core::Action<> answered) {
  balanceService.UpdateBalanceAsync(kMedallion, -1,
                                    {this,
                                     [this, answered](std::int64_t) {
                                       if (model.JustLeveledUp()) balanceModel.AdjustBalance(-1, kMedallion);
                                       answered();
                                     }},
                                    {}, false, BalanceUpdateSource, false, "", kGameId);
  balanceModel.AdjustBalance(-1, kMedallion);
}

void GildedEngineService::Proceed(std::int32_t index, Core::Action<std::int32_t> callback, bool debited) {
  // This drop's claim, which may come before the backend has answered its debit or its credit.
  const auto claimed = creditClaimed = std::make_shared<bool>(false);
  // A copy, because reward may belong to a later drop by the time the backend answers. A won
  // jackpot is paid through its claim, so 0 keeps it from being credited a second time.
  const std::int64_t credited = jackpotWon ? 0 : reward;
  // The screen that asked for the drop has closed while its jackpot was claimed: nobody is left to show the
  // drop or to claim it, so it ends here, and the balance is read again once the reward is on the backend.
  const bool unseen = !callback;
  if (unseen) {
    MarkClaimed();
    EndDrop();
    // CreditReward returns early for 0 and would not read the balance, so after an unseen jackpot
    // it is loaded here.
    if (credited == 0) balanceService.LoadBalanceAsync({});
  } else if (playback) {
    // Fixes the fall to the settled index, so that what the player sees matches what is credited.
    playback->rigged = index;
    playback->Play();
    // A subscription left over from an earlier drop would report this result a second time.
    resultSubscription.Cancel();
    resultSubscription = playback->onResultIndexHit.Add(this, &GildedEngineService::OnResultIndexHit);
  }
  // Each reward follows its medallion's debit on the backend, which pays only for a medallion spent.
  if (debited) {
    CreditReward(claimed, credited);
  } else {
    DebitMedallion({this, [this, claimed, credited] { CreditReward(claimed, credited); }});
  }
  if (!unseen) callback(index);
}

// With 1000 shown and a reward of 250, the answer brings the balance to 1250 and the adjustment
// puts it back to 1000 until the claim loads it. The flag is tested again in the answer because
// the claim may come after the request was sent.
void GildedEngineService::CreditReward(const std::shared_ptr<bool>& claimed, std::int64_t credited) {
  if (credited == 0) return;
  if (!*claimed) signalBus.Fire(Balance::SkipBalanceFxSignal{"token"});
  // The display keeps the old amount until the claim flies the reward in; an answer that comes after the
  // claim would take it away again, so then the balance is read afresh.
  balanceService.UpdateBalanceAsync("", credited,
                                    {this,
                                     [this, claimed, credited](std::int64_t) {
                                       if (*claimed) return balanceService.LoadBalanceAsync({});
                                       balanceModel.AdjustBalance(-credited);
                                     }},
                                    {}, false, BalanceUpdateSource, false, "", kGameId);
}

// Cancels its own subscription, so a drop reports one result, and releases the playback for the
// next draw. The amount raised is the one settled before the fall; the index that the playback
// passes is not used.
void GildedEngineService::OnResultIndexHit(std::int32_t, float time) {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine result reached");
  resultSubscription.Cancel();
  signalBus.Fire(Analytics::GldnCollectedSignal{reward});
  if (playback) playback->rigged = -1;
  ResultHit.Raise(reward, time);
}

// Answers still under way share the flag, so they see the change even after the service lets go of
// it. A second call does nothing.
void GildedEngineService::MarkClaimed() {
  if (creditClaimed) *creditClaimed = true;
  creditClaimed.reset();
}

// The claim is marked first, so a credit answered from now on reloads the balance instead of
// lowering it. The claimed amount only feeds the effect; the real balance is loaded when the
// effect completes, so the count does not run ahead of it.
void GildedEngineService::ClaimReward(std::int64_t claimed, bool isLevelUp, Engine::Vec2 position) {
  MarkClaimed();
  EndDrop();
  signalBus.Fire(Balance::ContributeBalanceVFXSignal{
      .Type = FX::VFXType::Tokens,
      .Amount = claimed,
      .IsBalancePanelAnimate = isLevelUp,
      .OriginIconPosition = {position.x, position.y, 0},
      .Completed = {this, [this] { balanceService.LoadBalanceAsync({}); }}});
}

void GildedEngineService::ClaimReward(Engine::Vec2 position) {
  MarkClaimed();
  EndDrop();
  vfxService.RequestViewportRelativeVFX(position, FX::VFXType::Tokens);
  balanceService.LoadBalanceAsync({});
}

// Adds nothing to the balance: the sums only feed the analytics signal. The flag set here makes
// DropConfig use the previous level for the drop that caused the level-up.
void GildedEngineService::OnProgressionLevelUp(const std::string& progressionId,
                                               const Plinth::Rewards::RewardList& rewards) {
  if (progressionId != settings.progressionName) return;
  model.SetJustLeveledUp(true);
  std::int64_t tokens = 0;
  std::int64_t medallions = 0;
  for (const Plinth::Rewards::RewardModel& rewardModel : rewards) {
    const auto* balance =
        dynamic_cast<const Rewards::BrightwellBalanceRewardProduct*>(rewardModel.Product.get());
    if (balance == nullptr) continue;
    if (balance->BalanceType() == "token") tokens += balance->BalanceAmount();
    if (balance->BalanceType() == kMedallion) medallions += balance->BalanceAmount();
  }
  signalBus.Fire(Analytics::LevelUpSignal{progressionId});
  if (tokens != 0 || medallions != 0) {
    Analytics::LevelUpRewardSignal gained;
    gained.ProgressionID = progressionId;
    gained.TokensGained = tokens;
    gained.MedallionsGained = medallions;
    signalBus.Fire(gained);
  }
}

void GildedEngineService::ClaimLevelUpReward(Core::Action<> onSuccess) {
  AddHostMedallions(1, false, onSuccess);
}

// Centres the row: for 3 medallions x starts at -(3 - 1) * 150 / 2 = -150 and goes on to 0 and
// 150, with delays of 1, 2 and 3. onCompleted runs for each medallion, not once for the row, and
// not at all for an amount of 0.
void GildedEngineService::AddHostMedallions(std::int64_t medallionsAmount, bool updateBalance,
                                            Core::Action<> onCompleted) {
  // Shared by the callbacks and moved on as each prefab arrives, so places go by order of arrival
  // and a failed load leaves no gap.
  auto x = std::make_shared<float>(static_cast<float>(medallionsAmount - 1) * -kHostMedallionSpacing / 2);
  auto delay = std::make_shared<float>(1);
  for (std::int64_t i = 0; i < medallionsAmount; ++i) {
    assetLoading.InstantiatePrefab(
        model.MedallionPrefabName(),
        {this, [x, delay, updateBalance, onCompleted](Engine::Node* instance) {
           if (instance == nullptr) return onCompleted();
           instance->SetPosition({*x, 0, 0});
           auto& medallion = instance->Require<PickableMedallion>();
           // A collected medallion has flown into the balance; it fades from
           // where it lay.
           const auto done = [instance, onCompleted] {
             // onCompleted does not wait for the fade; the node is destroyed when the fade is
             // over.
             Engine::Tweens::Fade(*instance, 0, 0.4f).OnComplete({instance, [instance] {
                                                                    instance->Destroy();
                                                                  }});
             onCompleted();
           };
           medallion.SetAutollectCollectParameters(
               *delay, updateBalance, {instance, [done](std::int64_t) { done(); }}, {instance, done});
           medallion.balanceAdjustValue = 1;
           *x += kHostMedallionSpacing;
           *delay += 1;
         }});
  }
}

// Buys nothing itself: it raises a messaging event and runs callback when that completes. The
// signal goes out without waiting, and carries true when the call did not come from the buy
// button.
void GildedEngineService::PurchaseMedallion(bool fromBuyButton, Core::Action<> callback) {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine purchase wish");
  messaging.TriggerInappEvent(
      fromBuyButton ? "Buy.Medallions.Clicked" : "Out.Of.Medallions", {},
      {.immediate = false,
       .locations = {},
       .execution = Messaging::TriggerEventExecution::Always,
       .executionValue = 0,
       .onComplete = {this, [callback](Messaging::InAppCompleteStatus) { callback(); }}});
  signalBus.Fire(NonAnalyticSignals::GildedEngine::PurchaseMedallionSignal{!fromBuyButton});
}

void GildedEngineService::ShowPurchaseError(Core::Action<> callback) {
  popupService.ShowMessageDialog(kOops, kPurchaseError, ClosingWith(callback));
}

// A product found here is kept, so later purchases skip the lookup. The answer may hold no
// product, in which case PurchaseProduct shows the error.
void GildedEngineService::TriggerPurchaseMedallionFlow(Core::Action<> callback) {
  if (medallionProduct) return PurchaseProduct(callback);
  storeService.GetProductBySkuAsync(
      settings.medallionSku,
      {this,
       [this, callback](const Plinth::Purchases::ProductPtr& product) {
         medallionProduct = product;
         PurchaseProduct(callback);
       }},
      {this, [this, callback](const std::string&) { ShowPurchaseError(callback); }});
}

void GildedEngineService::PurchaseProduct(Core::Action<> callback) {
  if (!medallionProduct) return ShowPurchaseError(callback);
  Analytics::GldnPurchaseBeginSignal begin;
  begin.Product = medallionProduct;
  begin.TapArea = "buy_button";
  signalBus.Fire(begin);
  purchaseService.PurchaseItem(
      medallionProduct,
      {this, [this, callback](
                 const Plinth::Purchases::PurchaseStatusInfo& info) { OnPurchaseStatus(info, callback); }},
      false);
}

// callback runs at a final status: directly after a cancel, and on closing the message after a
// success or an error. Started and Pending are not final, so they leave the spinner and the
// callback alone.
void GildedEngineService::OnPurchaseStatus(const Plinth::Purchases::PurchaseStatusInfo& info,
                                           Core::Action<> callback) {
  using Plinth::Purchases::PurchaseStatus;
  QorLog::LeaveBreadcrumbTrail("{0} {1}", settings.medallionSku, ToString(info.PurchaseStatus));
  switch (info.PurchaseStatus) {
    case PurchaseStatus::Completed: {
      screenManager.HideSpinner();
      Analytics::GldnPurchaseSuccessSignal success;
      success.MedallionsGained = 1;
      success.TransactionId = info.NativeStoreTransactionID;
      signalBus.Fire(success);
      // The balance is loaded as soon as the message shows, not when it is closed, so the new
      // count is already on its way when callback runs.
      popupService.ShowMessageDialog(
          "Thank you!", "Your streak has been restored! Enjoy!",
          {.buttonText = "OK",
           .onClose = callback,
           .dialogShownCallback = {this, [this] { balanceService.LoadBalanceAsync(kMedallion, {}); }}});
      break;
    }
    case PurchaseStatus::Cancelled:
      screenManager.HideSpinner();
      signalBus.Fire<Analytics::GldnPurchaseCancelledSignal>();
      callback();
      break;
    case PurchaseStatus::Error: {
      screenManager.HideSpinner();
      Analytics::GldnPurchaseFailSignal fail;
      fail.ErrorDescription = info.Message;
      signalBus.Fire(fail);
      ShowPurchaseError(callback);
      break;
    }
    case PurchaseStatus::Started:
    case PurchaseStatus::Pending:
      break;
  }
}

// The messaging event goes out for 1 to 4 medallions but not for 0, a case for which
// PurchaseMedallion has its own event. The promotions are told the count whatever it is.
void GildedEngineService::CheckLowOnMedallions() {
  const std::int64_t left = NumberOfTriesLeft();
  if (left > 0 && left <= 4) messaging.TriggerInappEvent("Player.Medallions.Low");
  promotionEvents.CheckIfMedallionsLow(left);
}

void GildedEngineService::ReloadMedallions() {
  balanceService.LoadBalanceAsync(kMedallion, {});
}

}  // namespace Qor::Modules::GildedEngine
