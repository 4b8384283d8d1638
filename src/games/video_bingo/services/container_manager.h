// The game's one door to the app: balances, switches, device facts, dialogs, purchases, analytics, assets,
// audio and the way back to the lobby. The loader's context binds one for the whole visit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/container.h"
#include "core/routine.h"
#include "engine/content/asset.h"
#include "games/video_bingo/injection/signal.h"
#include "host/analytic_signal.h"
#include "host/network_services.h"

namespace Engine {
// The engine classes are only declared, because this header uses them through pointers, references
// and Core::Ref and needs no full definition.
class MixerGroup;
class Node;
}  // namespace Engine

namespace com::qorgames::videobingo {

// Named only by const reference in SendAnalyticEvent, so a caller that builds one must include its
// definition itself.
class AnalyticEvent;

// The app's token balance changed; carries the new balance.
class QorTokenBalanceChangedSignal final : public injection::Signal<std::int64_t> {};
// SetupCallbacks is not given this signal, so whoever fires it must get hold of it another way.
class HideLoadingScreenSignal final : public injection::Signal<> {};
// The app opened a modal screen, or closed the last one.
class QorAppStateModalSignal final : public injection::Signal<> {};
// Shares its base type with the modal signal; because each is a class of its own, swapping the two
// arguments of SetupCallbacks does not compile.
class QorAppStateActiveSignal final : public injection::Signal<> {};

// Where the player launched the game from.
struct GameTriggerInfo {
  GameTriggerInfo() = default;
  // In each initializer the name outside the parentheses is the member and the one inside is the
  // parameter. The parameter is moved from, so a body added here must read this->lastLocation and
  // this->triggerPoint.
  GameTriggerInfo(std::string lastLocation, std::string triggerPoint)
      : lastLocation(std::move(lastLocation)), triggerPoint(std::move(triggerPoint)) {}
  std::string lastLocation;
  std::string triggerPoint;
};

// The outcome of a purchase.
struct PurchaseProductInfo {
  // Gives an empty Id and a price of 0, which is not how a missing product is marked: the fail and
  // cancel callbacks pass an empty std::optional for that.
  PurchaseProductInfo() = default;
  PurchaseProductInfo(std::string id, double price, std::string transactionId)
      : Id(std::move(id)), Price(price), TransactionId(std::move(transactionId)) {}
  std::string Id;
  // A double, while the boost events below take a float, so a price passed on is rounded: 4.99
  // arrives as about 4.98999977.
  double Price = 0;
  std::string TransactionId;
};

// Tells WaitOnDialogue what to wait for. Its callback takes no arguments, so the caller must
// remember which of these it asked for.
CORE_ENUM(WaitDialogueType, INVITE, SHARE, PUBLISH, GIFT);
using WaitForDialogueCallback = Core::Action<>;
using BalanceType = Qor::Services::NetworkServices::BalanceType;

using PurchaseCompleteCallback = Core::Action<const PurchaseProductInfo&>;
// No product when the store does not know the sku.
using PurchaseFailCallback = Core::Action<const std::optional<PurchaseProductInfo>&, const std::string&>;
using PurchaseCancelledCallback = Core::Action<const std::optional<PurchaseProductInfo>&>;

// Apart from the destructor and GetAsset, each method is pure virtual, so a method added here
// stops every implementation from being instantiated until it defines that method too.
class IContainerManager {
 public:
  // Lets an implementation be deleted through a pointer to this interface, which would be
  // undefined behaviour without a virtual destructor.
  virtual ~IContainerManager() = default;

  virtual std::string UserId() const = 0;
  // The same signed 64-bit type that QorTokenBalanceChangedSignal carries, so a polled balance and
  // a signalled one compare without conversion.
  virtual std::int64_t GetTokenBalance() const = 0;
  // 0 while credits are switched off.
  virtual std::int64_t GetCreditBalance() const = 0;
  virtual void AdjustForWinnings(std::int64_t value) = 0;
  // Takes the wager's magnitude off the tokens.
  virtual void AdjustForWager(std::int64_t value) = 0;
  // The wager itself is taken by a separate call, AdjustForWager, so a yes can be out of date if
  // the balance changes in between.
  virtual bool UserCanWager(std::int64_t value, BalanceType balanceType) const = 0;
  virtual void HandleOutOfCredits() = 0;
  virtual void HandleOutOfTokens(std::int64_t totalBet) = 0;
  // Each caller passes its own default, so two callers that ask for one key with different
  // defaults can get different answers.
  virtual bool IsFeatureEnabled(const std::string& featureKey, bool defaultValue) const = 0;
  virtual std::string GetFeatureString(const std::string& featureKey,
                                       const std::string& defaultValue) const = 0;
  // Tells a credit balance that is 0 because credits are off from one that is used up;
  // GetCreditBalance returns 0 for both.
  virtual bool IsCreditsEnabled() const = 0;
  // The modal signal carries no value, so a listener asks here whether a modal screen is open now.
  virtual bool IsAppInModalState() const = 0;
  virtual bool IsPhone() const = 0;
  virtual bool IsOldVBUser() const = 0;
  virtual std::string Device() const = 0;
  virtual std::string Model() const = 0;
  virtual std::string Platform() const = 0;
  virtual std::string PlatformVersion() const = 0;
  virtual std::string Resolution() const = 0;
  virtual bool IsBadgesEnabled() const = 0;
  // Forwards the app's balance and modal changes from now on; calling it again changes nothing more.
  virtual void SetupCallbacks(QorAppStateModalSignal& stateModalSignal,
                              QorAppStateActiveSignal& stateActiveSignal) = 0;
  // Sets the balance outright, where the Adjust methods change it by an amount. From 500 tokens,
  // SetTokenBalance(200) leaves 200, while AdjustForWager(200) leaves 300.
  virtual void SetTokenBalance(std::int64_t tokens) = 0;
  virtual void SendGift() = 0;
  virtual void ShareResult() = 0;
  // The text has no default, so a caller passes one even to switch the indicator off.
  virtual void ToggleActivityIndicator(bool toggle, const std::string& text) = 0;
  // The returned routine has the type that CoroutineManager and CoroutineService take in
  // StartCoroutine; the handle they give back is what can cancel the wait.
  virtual Core::Routine WaitOnDialogue(WaitDialogueType action, WaitForDialogueCallback callback) = 0;
  virtual void ShowMessageDialog(const std::string& title, const std::string& message,
                                 const std::string& buttonText, Core::Action<> onClose) = 0;
  // Yes comes before no in both the texts and the callbacks. The types are the same, so the
  // compiler does not notice a swapped pair.
  virtual void ShowYesNoDialog(const std::string& title, const std::string& message,
                               const std::string& yesButtonText, const std::string& noButtonText,
                               Core::Action<> yesCallback, Core::Action<> noCallback) = 0;
  virtual void HideLoadingScreen() = 0;
  virtual void ReturnToDashboard() = 0;
  virtual GameTriggerInfo GetGameTriggerInfo() const = 0;
  // A Core::Ref can be empty, so test the group before using it; the same goes for the SFX group.
  virtual Core::Ref<Engine::MixerGroup> GetGameAudioMixerGroup() const = 0;
  virtual Core::Ref<Engine::MixerGroup> GetSFXAudioMixerGroup() const = 0;
  // Neither callback names the bundle, so a caller that loads several at once must keep track of
  // which id each callback belongs to.
  virtual void LoadBundle(const std::string& bundleId, Core::Action<> completeCallback,
                          Core::Action<> errorCallback) = 0;
  virtual void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects) = 0;
  // The node comes as a raw pointer, which can be null by its type, while DestroyInstance takes a
  // reference. Check the pointer before dereferencing it for that call.
  virtual void InstantiatePrefab(const std::string& id, Engine::Node* parent,
                                 Core::Action<Engine::Node*> callback) = 0;
  virtual void DestroyInstance(Engine::Node& instance) = 0;
  virtual bool AssetExists(const std::string& id) const = 0;
  // The loaded asset, not an instance; empty when it is of another type.
  template <class T>
  void GetAsset(const std::string& id, Core::Action<Core::Own<T>> callback) {
    // The lambda copies the caller's callback, so the callback still exists if the asset arrives
    // after GetAsset has returned. As<T> makes the type check and the callback runs whatever its
    // result, so a callback must test the asset before using it.
    GetAnyAsset(id,
                Core::Action<Core::Own<Engine::Asset>>::Unowned(
                    [callback](const Core::Own<Engine::Asset>& asset) { callback(asset.template As<T>()); }));
  }
  // Only the complete callback is sure to get a product. The other two get an optional that must
  // be tested before its Id or Price is read, and the fail callback gets an error text as well.
  virtual void PurchaseItem(const std::string& sku, const std::string& title, const std::string& message,
                            Core::Ref<Engine::Node> productArt, const std::string& footNote,
                            const std::string& successMessage, bool isBoostPurchase,
                            PurchaseCompleteCallback completeCallback, PurchaseFailCallback failCallback,
                            PurchaseCancelledCallback cancelledCallback) = 0;

  virtual void SendAnalyticEvent(const AnalyticEvent& analyticEvent) = 0;
  virtual void SendAnalyticSignal(const Qor::Services::Analytics::AnalyticSignal& analyticSignal) = 0;
  // The amounts are unsigned, while balances and wagers are signed. A negative value wraps on the
  // way in: -1 arrives as 18446744073709551615.
  virtual void SendStartEvent(std::uint64_t totalBet, std::uint64_t betsPerCard, std::int32_t cardsSeleted,
                              bool isExtraPattern, bool isBonusPattern, bool isWildBall, bool isCombo) = 0;
  // The boost flags stand in another order than in SendStartEvent: wild, bonus, extra, combo here,
  // but extra, bonus, wild, combo there. All are bools, so an argument list copied from one call
  // to the other compiles and swaps wild balls with extra patterns.
  virtual void SendFinishedEvent(std::uint64_t tokensWon, std::uint64_t tokensUsed, std::uint64_t betCard,
                                 float usdAmount, std::int32_t numberCards, bool wildBalls,
                                 bool bonusPatterns, bool extraPatterns, bool comboPack, std::int32_t rockets,
                                 std::int32_t singleBingo, std::int32_t doubleBingo, std::int32_t tripleBingo,
                                 std::int32_t megaBingo, std::int32_t totalBingos, std::int32_t bonusBalls,
                                 std::int32_t extraDaubs, std::int32_t totalDaubs, std::int32_t missedDaubs,
                                 std::int32_t speedLevel) = 0;
  virtual void SendSessionStartEvent(std::int64_t cardValue, std::int32_t selectedCards) = 0;
  virtual void SendResultEvent(std::int64_t coinsGained) = 0;
  virtual void SendDaubEvent(std::int32_t daubCount) = 0;
  virtual void SendBingoEvent(std::int32_t newBingoCount, std::int32_t newMegaBingoCount,
                              std::int32_t newBonusBingoCount) = 0;
  virtual void UpdateBallMetrics(bool isBonusBall) = 0;

  // Boost purchases. A boost's flags say single daub, extra daub, extra balls; the four wager-screen
  // boosts are told apart by their product id alone.
  virtual void SendSingleDaubBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                       const std::string& transactionId) = 0;
  virtual void SendSingleDaubBoostPurchaseBeginEvent(const std::string& productID, float price) = 0;
  // For a caller with no product at hand. The single daub, extra balls and extra daubs boosts have
  // both forms of begin and fail, but their success and cancel events need a product id.
  virtual void SendSingleDaubBoostPurchaseBeginEvent() = 0;
  virtual void SendSingleDaubBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                                    float price) = 0;
  // Fits a PurchaseFailCallback that got an empty product: there is an error text but no id or
  // price to send.
  virtual void SendSingleDaubBoostPurchaseFailEvent(const std::string& error) = 0;
  // Has no form without a product, although PurchaseCancelledCallback can pass an empty one, so
  // test the optional before making this call. The cancel events of the other boosts are the same.
  virtual void SendSingleDaubBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;
  virtual void SendExtraBallsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                       const std::string& transactionId) = 0;
  virtual void SendExtraBallsBoostPurchaseBeginEvent(const std::string& productID, float price) = 0;
  virtual void SendExtraBallsBoostPurchaseBeginEvent() = 0;
  virtual void SendExtraBallsBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                                    float price) = 0;
  virtual void SendExtraBallsBoostPurchaseFailEvent(const std::string& error) = 0;
  virtual void SendExtraBallsBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;
  virtual void SendExtraDaubsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                       const std::string& transactionId) = 0;
  virtual void SendExtraDaubsBoostPurchaseBeginEvent(const std::string& productID, float price) = 0;
  virtual void SendExtraDaubsBoostPurchaseBeginEvent() = 0;
  virtual void SendExtraDaubsBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                                    float price) = 0;
  virtual void SendExtraDaubsBoostPurchaseFailEvent(const std::string& error) = 0;
  virtual void SendExtraDaubsBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;
  // From here on each boost has one form per event. Begin, success and cancel take the product id
  // and price, but fail takes only the error, so the id of a failed purchase is lost unless the
  // error text holds it.
  virtual void SendComboBoostPurchaseBeginEvent(const std::string& productId, float price) = 0;
  virtual void SendComboBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                  const std::string& transactionId) = 0;
  virtual void SendComboBoostPurchaseFailEvent(const std::string& error) = 0;
  virtual void SendComboBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;
  virtual void SendBonusPatternBoostPurchaseBeginEvent(const std::string& productId, float price) = 0;
  virtual void SendBonusPatternBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                         const std::string& transactionId) = 0;
  virtual void SendBonusPatternBoostPurchaseFailEvent(const std::string& error) = 0;
  virtual void SendBonusPatternBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;
  virtual void SendExtraPatternBoostPurchaseBeginEvent(const std::string& productId, float price) = 0;
  virtual void SendExtraPatternBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                         const std::string& transactionId) = 0;
  virtual void SendExtraPatternBoostPurchaseFailEvent(const std::string& error) = 0;
  virtual void SendExtraPatternBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;
  virtual void SendWildBallsBoostPurchaseBeginEvent(const std::string& productId, float price) = 0;
  virtual void SendWildBallsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                      const std::string& transactionId) = 0;
  virtual void SendWildBallsBoostPurchaseFailEvent(const std::string& error) = 0;
  virtual void SendWildBallsBoostPurchaseCancelEvent(const std::string& productID, float price) = 0;

  virtual void SendJackpotEvent(std::int64_t coinsGained, const std::string& tier) = 0;
  virtual void SetCustomExitMessage(const std::string& exitMessage) = 0;

 protected:
  // A member template cannot be virtual, so implementations override this untyped call and leave
  // the check for T to GetAsset. Being protected, it keeps outside callers on the typed path.
  virtual void GetAnyAsset(const std::string& id, Core::Action<Core::Own<Engine::Asset>> callback) = 0;
};

// A screen of at most 6.5 inches across. One that reports no density is no phone.
bool IsPhoneScreen(float widthPixels, float heightPixels, float dotsPerInch);

}  // namespace com::qorgames::videobingo
