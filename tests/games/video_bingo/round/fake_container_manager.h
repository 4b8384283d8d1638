// The door to the app, for tests: it keeps a token balance, answers switches from a map and records the name
// of every call.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/object.h"
#include "games/video_bingo/services/analytics_event.h"
#include "games/video_bingo/services/container_manager.h"

namespace com::qorgames::videobingo::Testing {

// Nearly all overrides follow one pattern: push the method's own name onto calls, then return a
// fixed value or one held in a public field. Tests set those fields before running the code and
// read them back afterwards, with no setters in between. Callbacks handed in are never run from
// here, and only the message dialog's is kept, so work that waits on a bundle, prefab, purchase or
// yes/no answer stays pending. GetAnyAsset is the one override that leaves no trace in calls.
class FakeContainerManager final : public Core::Object, public IContainerManager {
 public:
  // Matches the whole name, so "SendDaub" does not find a recorded "SendDaubEvent". Overloads
  // record the same name and can't be told apart here. The check itself is not recorded, so asking
  // twice gives the same answer.
  bool Called(const std::string& name) const { return std::ranges::count(calls, name) > 0; }

  std::string UserId() const override {
    calls.push_back("UserId");
    return "";
  }

  // Even a plain read is logged, which a const method can do only because calls is mutable. A test
  // that compares the whole list must expect the getters in it too.
  std::int64_t GetTokenBalance() const override {
    calls.push_back("GetTokenBalance");
    return tokenBalance;
  }

  // Stays at zero even when creditsEnabled is true, since the switch and the balance are not
  // linked.
  std::int64_t GetCreditBalance() const override {
    calls.push_back("GetCreditBalance");
    return 0;
  }

  // Adds with no check on sign or range: from the starting 1'000'000, a win of 500 gives
  // 1'000'500, and a negative value lowers the balance.
  void AdjustForWinnings(std::int64_t value) override {
    calls.push_back("AdjustForWinnings");
    tokenBalance += value;
  }

  // Only the name is kept and the balance stays as it was. After a wager of 500 and a win of 200,
  // GetTokenBalance gives 1'000'200, so a test of the wager should look in calls and not at the
  // balance.
  void AdjustForWager(std::int64_t value) override { calls.push_back("AdjustForWager"); }

  // Checks the token balance whatever balanceType says. The limit is inclusive: with 1'000'000
  // tokens a wager of 1'000'000 passes and 1'000'001 does not. Lower tokenBalance to drive the
  // code down its refusal path.
  bool UserCanWager(std::int64_t value, BalanceType balanceType) const override {
    calls.push_back("UserCanWager");
    return value <= tokenBalance;
  }

  void HandleOutOfCredits() override { calls.push_back("HandleOutOfCredits"); }

  // The bet that could not be paid is dropped, so a test can tell that this was called but not for
  // how much.
  void HandleOutOfTokens(std::int64_t totalBet) override { calls.push_back("HandleOutOfTokens"); }

  // An entry in the map wins over the caller's default, even when the entry is false; the default
  // counts only for a key that is absent. The lookup uses contains and at because operator[] would
  // insert the key and can't be used on a map in a const method.
  bool IsFeatureEnabled(const std::string& featureKey, bool defaultValue) const override {
    calls.push_back("IsFeatureEnabled");
    return featureFlags.contains(featureKey) ? featureFlags.at(featureKey) : defaultValue;
  }

  // One key is answered from ballListKey and every other key gets the caller's default back. A
  // test that needs a second string feature has to add a branch here, as featureFlags holds only
  // booleans.
  std::string GetFeatureString(const std::string& featureKey,
                               const std::string& defaultValue) const override {
    calls.push_back("GetFeatureString");
    return featureKey == "videobingo.ballListKey" ? ballListKey : defaultValue;
  }

  bool IsCreditsEnabled() const override {
    calls.push_back("IsCreditsEnabled");
    return creditsEnabled;
  }

  // Fixed at false, and SetupCallbacks keeps no signals, so this object can't put the app into a
  // modal state part way through a test.
  bool IsAppInModalState() const override {
    calls.push_back("IsAppInModalState");
    return false;
  }

  bool IsPhone() const override {
    calls.push_back("IsPhone");
    return false;
  }

  bool IsOldVBUser() const override {
    calls.push_back("IsOldVBUser");
    return false;
  }

  std::string Device() const override {
    calls.push_back("Device");
    return "";
  }

  std::string Model() const override {
    calls.push_back("Model");
    return "";
  }

  std::string Platform() const override {
    calls.push_back("Platform");
    return "";
  }

  std::string PlatformVersion() const override {
    calls.push_back("PlatformVersion");
    return "";
  }

  std::string Resolution() const override {
    calls.push_back("Resolution");
    return "";
  }

  bool IsBadgesEnabled() const override {
    calls.push_back("IsBadgesEnabled");
    return false;
  }

  // Neither signal is stored or fired. A test that wants a modal or active change must fire the
  // signals itself, on the objects that the code under test passed in.
  void SetupCallbacks(QorAppStateModalSignal& stateModalSignal,
                      QorAppStateActiveSignal& stateActiveSignal) override {
    calls.push_back("SetupCallbacks");
  }

  // Replaces the balance, where AdjustForWinnings adds to it: a call with 250 leaves 250 whatever
  // was there before. Tests may also write tokenBalance directly, which leaves no entry in calls.
  void SetTokenBalance(std::int64_t tokens) override {
    calls.push_back("SetTokenBalance");
    tokenBalance = tokens;
  }

  void SendGift() override { calls.push_back("SendGift"); }

  void ShareResult() override { calls.push_back("ShareResult"); }

  // Keeps only the latest on or off state and drops the text. Two calls with true need just one
  // with false to clear spinner, as nothing is counted.
  void ToggleActivityIndicator(bool toggle, const std::string& text) override {
    calls.push_back("ToggleActivityIndicator");
    spinner = toggle;
  }

  // The co_return is what makes this a coroutine; without it the function would have to return a
  // Routine object. It ends without waiting and never runs the callback. As the push is part of
  // the coroutine body, when the name shows up in calls depends on when the routine starts
  // running.
  Core::Routine WaitOnDialogue(WaitDialogueType action, WaitForDialogueCallback callback) override {
    calls.push_back("WaitOnDialogue");
    co_return;
  }

  // Stores the three texts in the order title, message, button, so messageDialog[1] is the
  // message. The close action is kept and not run: a test plays the button press by calling
  // closeMessageDialog. A second dialog overwrites the texts and the action of the first.
  void ShowMessageDialog(const std::string& title, const std::string& message, const std::string& buttonText,
                         Core::Action<> onClose) override {
    calls.push_back("ShowMessageDialog");
    messageDialog = {title, message, buttonText};
    closeMessageDialog = std::move(onClose);
  }

  // Unlike the message dialog, this keeps neither texts nor callbacks, so a test can't answer yes
  // or no through it.
  void ShowYesNoDialog(const std::string& title, const std::string& message, const std::string& yesButtonText,
                       const std::string& noButtonText, Core::Action<> yesCallback,
                       Core::Action<> noCallback) override {
    calls.push_back("ShowYesNoDialog");
  }

  void HideLoadingScreen() override { calls.push_back("HideLoadingScreen"); }

  void ReturnToDashboard() override { calls.push_back("ReturnToDashboard"); }

  // The same pair comes back on each call, so analytics built from it have a known, non-empty
  // origin to compare against.
  GameTriggerInfo GetGameTriggerInfo() const override {
    calls.push_back("GetGameTriggerInfo");
    return {"game_lobby", "play_bingo"};
  }

  // Hands back a default-constructed reference, here and for the effects group, so the code under
  // test gets no mixer group to route its sound to.
  Core::Ref<Engine::MixerGroup> GetGameAudioMixerGroup() const override {
    calls.push_back("GetGameAudioMixerGroup");
    return {};
  }

  Core::Ref<Engine::MixerGroup> GetSFXAudioMixerGroup() const override {
    calls.push_back("GetSFXAudioMixerGroup");
    return {};
  }

  // Neither callback runs, so a load never completes and never fails. Code that goes on only after
  // one of them stops at this point.
  void LoadBundle(const std::string& bundleId, Core::Action<> completeCallback,
                  Core::Action<> errorCallback) override {
    calls.push_back("LoadBundle");
  }

  void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects) override {
    calls.push_back("UnloadBundle");
  }

  // No node is made and the callback is dropped. Code that needs the instance has to get it
  // another way in a test.
  void InstantiatePrefab(const std::string& id, Engine::Node* parent,
                         Core::Action<Engine::Node*> callback) override {
    calls.push_back("InstantiatePrefab");
  }

  // The node is left as it was; only the request is recorded, so a test can't expect it to be gone
  // afterwards.
  void DestroyInstance(Engine::Node& instance) override { calls.push_back("DestroyInstance"); }

  // Says no for every id, which steers callers into their path for an absent asset.
  bool AssetExists(const std::string& id) const override {
    calls.push_back("AssetExists");
    return false;
  }

  // None of the three outcomes is reported, so a purchase once begun stays open. The sku and texts
  // are dropped as well, which leaves only the fact that one was asked for.
  void PurchaseItem(const std::string& sku, const std::string& title, const std::string& message,
                    Core::Ref<Engine::Node> productArt, const std::string& footNote,
                    const std::string& successMessage, bool isBoostPurchase,
                    PurchaseCompleteCallback completeCallback, PurchaseFailCallback failCallback,
                    PurchaseCancelledCallback cancelledCallback) override {
    calls.push_back("PurchaseItem");
  }

  // The event's content is not kept. To check what was sent, only signals passed to
  // SendAnalyticSignal leave something behind.
  void SendAnalyticEvent(const AnalyticEvent& analyticEvent) override {
    calls.push_back("SendAnalyticEvent");
  }

  // Pushes one entry for each signal, with "" standing in when the key is missing, so that
  // uiElements[i] belongs to the i-th signal. Sending "help", then a signal without the key, gives
  // {"help", ""}. An element whose text is itself empty looks the same as a missing one.
  void SendAnalyticSignal(const Qor::Services::Analytics::AnalyticSignal& analyticSignal) override {
    calls.push_back("SendAnalyticSignal");
    const auto element = analyticSignal.Data.find("ui_element");
    uiElements.push_back(element != analyticSignal.Data.end() ? element->second.ToText() : "");
  }

  // From here on the event methods record their names and drop their arguments, so tests can check
  // that an event was sent, how often and in what order, but not its figures.
  void SendStartEvent(std::uint64_t totalBet, std::uint64_t betsPerCard, std::int32_t cardsSeleted,
                      bool isExtraPattern, bool isBonusPattern, bool isWildBall, bool isCombo) override {
    calls.push_back("SendStartEvent");
  }

  void SendFinishedEvent(std::uint64_t tokensWon, std::uint64_t tokensUsed, std::uint64_t betCard,
                         float usdAmount, std::int32_t numberCards, bool wildBalls, bool bonusPatterns,
                         bool extraPatterns, bool comboPack, std::int32_t rockets, std::int32_t singleBingo,
                         std::int32_t doubleBingo, std::int32_t tripleBingo, std::int32_t megaBingo,
                         std::int32_t totalBingos, std::int32_t bonusBalls, std::int32_t extraDaubs,
                         std::int32_t totalDaubs, std::int32_t missedDaubs,
                         std::int32_t speedLevel) override {
    calls.push_back("SendFinishedEvent");
  }

  void SendSessionStartEvent(std::int64_t cardValue, std::int32_t selectedCards) override {
    calls.push_back("SendSessionStartEvent");
  }

  void SendResultEvent(std::int64_t coinsGained) override { calls.push_back("SendResultEvent"); }

  void SendDaubEvent(std::int32_t daubCount) override { calls.push_back("SendDaubEvent"); }

  void SendBingoEvent(std::int32_t newBingoCount, std::int32_t newMegaBingoCount,
                      std::int32_t newBonusBingoCount) override {
    calls.push_back("SendBingoEvent");
  }

  void UpdateBallMetrics(bool isBonusBall) override { calls.push_back("UpdateBallMetrics"); }

  void SendSingleDaubBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                               const std::string& transactionId) override {
    calls.push_back("SendSingleDaubBoostPurchaseSuccessEvent");
  }

  void SendSingleDaubBoostPurchaseBeginEvent(const std::string& productID, float price) override {
    calls.push_back("SendSingleDaubBoostPurchaseBeginEvent");
  }

  // Records the same name as the overload with a product and price, so calls doesn't show which of
  // the two ran. The begin overloads for extra balls and extra daubs behave alike.
  void SendSingleDaubBoostPurchaseBeginEvent() override {
    calls.push_back("SendSingleDaubBoostPurchaseBeginEvent");
  }

  void SendSingleDaubBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                            float price) override {
    calls.push_back("SendSingleDaubBoostPurchaseFailEvent");
  }

  // Shares its name with the longer fail overload above, so a failure with no known product is
  // counted together with one that has it. The error text is not kept.
  void SendSingleDaubBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendSingleDaubBoostPurchaseFailEvent");
  }

  void SendSingleDaubBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendSingleDaubBoostPurchaseCancelEvent");
  }

  void SendExtraBallsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                               const std::string& transactionId) override {
    calls.push_back("SendExtraBallsBoostPurchaseSuccessEvent");
  }

  void SendExtraBallsBoostPurchaseBeginEvent(const std::string& productID, float price) override {
    calls.push_back("SendExtraBallsBoostPurchaseBeginEvent");
  }

  void SendExtraBallsBoostPurchaseBeginEvent() override {
    calls.push_back("SendExtraBallsBoostPurchaseBeginEvent");
  }

  void SendExtraBallsBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                            float price) override {
    calls.push_back("SendExtraBallsBoostPurchaseFailEvent");
  }

  void SendExtraBallsBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendExtraBallsBoostPurchaseFailEvent");
  }

  void SendExtraBallsBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendExtraBallsBoostPurchaseCancelEvent");
  }

  void SendExtraDaubsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                               const std::string& transactionId) override {
    calls.push_back("SendExtraDaubsBoostPurchaseSuccessEvent");
  }

  void SendExtraDaubsBoostPurchaseBeginEvent(const std::string& productID, float price) override {
    calls.push_back("SendExtraDaubsBoostPurchaseBeginEvent");
  }

  void SendExtraDaubsBoostPurchaseBeginEvent() override {
    calls.push_back("SendExtraDaubsBoostPurchaseBeginEvent");
  }

  void SendExtraDaubsBoostPurchaseFailEvent(const std::string& error, const std::string& productID,
                                            float price) override {
    calls.push_back("SendExtraDaubsBoostPurchaseFailEvent");
  }

  void SendExtraDaubsBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendExtraDaubsBoostPurchaseFailEvent");
  }

  void SendExtraDaubsBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendExtraDaubsBoostPurchaseCancelEvent");
  }

  void SendComboBoostPurchaseBeginEvent(const std::string& productId, float price) override {
    calls.push_back("SendComboBoostPurchaseBeginEvent");
  }

  void SendComboBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                          const std::string& transactionId) override {
    calls.push_back("SendComboBoostPurchaseSuccessEvent");
  }

  // The combo, bonus pattern, extra pattern and wild ball groups have a single fail method each,
  // taking only the error, so for them the recorded name points to exactly one method.
  void SendComboBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendComboBoostPurchaseFailEvent");
  }

  void SendComboBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendComboBoostPurchaseCancelEvent");
  }

  void SendBonusPatternBoostPurchaseBeginEvent(const std::string& productId, float price) override {
    calls.push_back("SendBonusPatternBoostPurchaseBeginEvent");
  }

  void SendBonusPatternBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                 const std::string& transactionId) override {
    calls.push_back("SendBonusPatternBoostPurchaseSuccessEvent");
  }

  void SendBonusPatternBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendBonusPatternBoostPurchaseFailEvent");
  }

  void SendBonusPatternBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendBonusPatternBoostPurchaseCancelEvent");
  }

  void SendExtraPatternBoostPurchaseBeginEvent(const std::string& productId, float price) override {
    calls.push_back("SendExtraPatternBoostPurchaseBeginEvent");
  }

  void SendExtraPatternBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                                 const std::string& transactionId) override {
    calls.push_back("SendExtraPatternBoostPurchaseSuccessEvent");
  }

  void SendExtraPatternBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendExtraPatternBoostPurchaseFailEvent");
  }

  void SendExtraPatternBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendExtraPatternBoostPurchaseCancelEvent");
  }

  void SendWildBallsBoostPurchaseBeginEvent(const std::string& productId, float price) override {
    calls.push_back("SendWildBallsBoostPurchaseBeginEvent");
  }

  void SendWildBallsBoostPurchaseSuccessEvent(const std::string& productID, float price,
                                              const std::string& transactionId) override {
    calls.push_back("SendWildBallsBoostPurchaseSuccessEvent");
  }

  void SendWildBallsBoostPurchaseFailEvent(const std::string& error) override {
    calls.push_back("SendWildBallsBoostPurchaseFailEvent");
  }

  void SendWildBallsBoostPurchaseCancelEvent(const std::string& productID, float price) override {
    calls.push_back("SendWildBallsBoostPurchaseCancelEvent");
  }

  // Neither the amount nor the tier is kept, so a test that must check them needs a new field
  // here.
  void SendJackpotEvent(std::int64_t coinsGained, const std::string& tier) override {
    calls.push_back("SendJackpotEvent");
  }

  // The last message wins, and an empty exitMessage means either that none was set or that an
  // empty one was; calls tells the two apart.
  void SetCustomExitMessage(const std::string& message) override {
    calls.push_back("SetCustomExitMessage");
    exitMessage = message;
  }

  // What closing the last message dialog runs.
  Core::Action<> closeMessageDialog;
  // The title, message and button of the last message dialog.
  std::vector<std::string> messageDialog;
  // Names in the order of the calls, repeats included, so both order and count can be checked. It
  // is mutable so that const getters can add to it. Nothing here empties it: a test that cares
  // only about a later step should clear it first.
  mutable std::vector<std::string> calls;
  // The ui element of each analytic signal sent, empty for one without.
  std::vector<std::string> uiElements;
  // UserCanWager and GetTokenBalance read it, AdjustForWinnings and SetTokenBalance change it. The
  // start value is large so that ordinary bets pass unless a test lowers it.
  std::int64_t tokenBalance = 1'000'000;
  // The metagame entry is seeded with false, so that feature is off even where the caller's
  // default is true. Erasing the entry brings the caller's default back into force.
  std::map<std::string, bool> featureFlags{{"videobingo.metagame.isEnabled", false}};
  // Returned in place of the caller's default for the ball list key, even if a test sets it to an
  // empty string.
  std::string ballListKey = "ravenwoodlanternsq";
  // Affects only the answer of IsCreditsEnabled; wagers are still checked against tokens.
  bool creditsEnabled = false;
  bool spinner = false;
  std::string exitMessage;

 protected:
  // Takes the request without recording it and never runs the callback, so the asset doesn't
  // arrive and Called can't show that it was asked for.
  void GetAnyAsset(const std::string&, Core::Action<Core::Own<Engine::Asset>>) override {}
};

}  // namespace com::qorgames::videobingo::Testing
