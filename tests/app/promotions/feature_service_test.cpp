// The feature service answers each trigger once, and tells the HUD of one promotion's countdown at a time.
#include <gmock/gmock.h>

#include "app/promotions/promotions_feature_service.h"
#include "support/plinth/account_fakes.h"
#include "support/plinth/promotion_fakes.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Promotions {
namespace {

using Plinth::Promotions::PromotionDetails;

// The user model is the one part a test touches: ALogoutStopsTheFeature raises LogoutFinished on
// it directly, since Logout here does nothing.
class NoUsers final : public Core::Object, public Plinth::Authentication::IUserService {
 public:
  Plinth::Authentication::IUserModel& UserModel() const override { return *user; }
  bool FacebookUsed() const override { return false; }
  bool ShouldAutologin() override { return false; }
  bool IsLoginWithAppleAvailable() const override { return false; }
  void AttemptAutoLogin(LoginErrorHelp) override {}
  void LoginAsGuest(LoginErrorHelp) override {}
  void LoginAsFb(LoginErrorHelp) override {}
  void LoginWithApple(LoginErrorHelp) override {}
  void Logout(bool, std::string, std::string, Core::Action<>) override {}
  void LinkGuestToFacebook() override {}
  void LinkGuestToApple() override {}
  void ConvertGuestToFacebook() override {}

  Core::Own<Testing::FakeUser> user = Core::Make<Testing::FakeUser>();
};

// Has every pop-up at hand, and keeps the close handling of the one shown.
class PopUpsOnHand final : public Core::Object, public IPromotionAssetService {
 public:
  void RegisterPromotionForAssetDownload(const Core::Own<Promotion>& promotion,
                                         AssetReadyCallback ready) override {
    // The asset id is set before the callback runs, so whoever handles the answer already finds it
    // on the promotion. Both steps happen inside the registration call, which lets the tests go
    // without stepping frames.
    promotion->assetId = "Popup";
    ready(true, "Popup");
  }
  void ShowWeftPopUp(const std::string&, const Core::Own<Promotion>&, const std::string&,
                     PopUpClosedCallback closed) override {
    // Showing a pop-up just stores its close handler. The pop-up counts as open until a test calls
    // onClosed, and showing another one replaces the stored handler.
    onClosed = closed;
  }
  bool IsBundleLoaded(const std::string&) const override { return true; }
  bool IsBundleAvailable(const std::string&) const override { return true; }
  Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const override { return {}; }
  void UnloadAsset(const std::string&) override {}

  PopUpClosedCallback onClosed;
};

class NoPreferences final : public Core::Object, public Services::RemotePreference::IRemotePreferenceService {
 public:
  void DeleteRemotePreference(const std::string&, Core::Action<>, Core::Action<>) override {}
  void GetRemotePreferenceValue(const std::string&, Core::Action<Core::Value>, Core::Action<>) override {}

 private:
  // Returning false reports that nothing is stored, and target is left as the caller set it.
  bool TryRead(const std::string&, const std::string&, const Core::TypeInfo&, void*) const override {
    return false;
  }
  // Neither callback is called, so code that waited for a write to finish would wait for ever in
  // these tests.
  void Write(const std::string&, const std::string&, const Core::Value&, Core::Action<>,
             Core::Action<>) override {}
};

// The clock stands still and subscriptions to the ticker are dropped. A countdown moves only when
// a test raises NotifyTimeRemaining itself.
class StillTime final : public Core::Object, public Plinth::Utils::IQorTime {
 public:
  Core::DateTime UtcNow() const override { return {}; }
  float ServerTimeDelta() const override { return 0; }
  void LoginTimeOnServer(Core::DateTime) override {}
  void SubscribeToOneSecondTickerEvent(const OneSecondEvent&, bool) override {}
};

class NoSubscriptions final : public Core::Object, public IPromotionTriggerSubscriptions {
 public:
  // The callback is discarded, so no trigger can come in this way. The tests raise the organiser's
  // OnPromotionAvailableToShow instead, which skips the choice of a promotion.
  void SubscribeToTriggers(const std::string&, const TriggerCallback&, std::int32_t) override {}
  void UnsubscribeFromTriggers(const std::string&, const TriggerCallback&) override {}
  void ProcessOnDemandDashboardReadyTrigger(const std::string&, bool) override {}
};

// Chooses what the test says, and is always ready.
class ScriptedOrganiser final : public Core::Object, public IPromotionsOrganiser {
 public:
  void InitPromotionsOrganizer(const std::string&, const std::string&, bool) override {}
  std::vector<PromotionTriggers> GetAvailableTriggerList() const override { return {}; }
  void FetchSaveData() override {}
  // Success is reported within the call, as it is in SetUpPromotions below. That is why Start can
  // check its result on the very next line.
  void StartProgress(Core::Action<bool> onSaved, const std::string&) override { onSaved(true); }
  void SaveProgress() override {}
  PromotionList GetUnlockedPromotionsForTrigger(PromotionTriggers) override { return {}; }
  void ListenToAvailableTriggers(bool, std::int32_t) override {}
  bool ForceMaxImpressionsForPromotion(Promotion&) override { return false; }
  void SetExternallyProcessedTriggers(PromotionTriggers) override {}
  Core::Own<Promotion> QueryForFeaturePromotion(PromotionTriggers) override { return nullptr; }
  void SetUpPromotions(const PromotionList&, const std::vector<std::string>&, Core::Action<bool> onReady,
                       Core::Action<PromotionTriggers>) override {
    onReady(true);
  }
  void CleanUp() override {}
  PromotionSaveData GetSaveData() const override { return Core::Value::Map(); }
  void SetPromotionAvailability(const std::string&, bool, bool, bool) override {}
  // Hands out whatever the test last put in next, which is null until then, so a test can change
  // the organiser's choice between two calls.
  Core::Own<Promotion> GetHighestPrecedencePromotion() override { return next; }
  bool HasImpressionsRemaining(const Promotion*) override { return true; }

  Core::Own<Promotion> next;
};

class FeatureService : public Testing::RuntimeTest {
 protected:
  FeatureService() {
    // Each answer becomes the trigger's name with " shown" or " not" after it, for example
    // "SlotsSpin shown". The listener is in place before the feature is set up, so no answer is
    // missed.
    bus->Subscribe<OnTriggerProcessedSignal>(&owner, [this](const OnTriggerProcessedSignal& signal) {
      answers.push_back(std::string(Core::EnumName(signal.trigger)) +
                        (signal.promoWasShown ? " shown" : " not"));
    });
    // "Campaign" is the name that the signals in the tests have to carry to concern this feature,
    // and the list of kinds holds PopUp alone, which is why a Store promotion is turned down.
    feature->SetUpFeature("Campaign", "CampaignsData", SaleType::Campaign, {}, {PromotionType::PopUp}, true);
  }

  Core::Own<Promotion> Make(const std::string& id, PromotionType type = PromotionType::PopUp) {
    PromotionDetails details{.Id = id};
    details.Name = id;
    details.PromoType = type;
    details.metaData = Core::Value::Map({{"triggers", Core::Value::Array({"SlotsSpin"})}});
    return Core::Make<Promotion>(std::move(details));
  }
  // The fakes call back synchronously, so started is settled when InitialiseFeature returns.
  void Start(const PromotionList& list) {
    feature->InitialiseFeature(list, {&owner, [this](bool ok) { started = ok; }});
    // A failed ASSERT leaves only this helper and not the test that called it. The tests therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, and new ones should do the same.
    ASSERT_TRUE(started);
  }

  // Runs while the fixture's members are still being built, so it is static and touches none of
  // them. The three signals are declared before the feature is handed the bus.
  static Core::Own<Core::SignalBus> DeclaredBus() {
    Core::Own<Core::SignalBus> declared = Core::Make<Core::SignalBus>();
    declared->Declare<OnTriggerProcessedSignal>();
    declared->Declare<PromoDeeplinkCompletedSignal>();
    declared->Declare<OnPromoFailedToShowSignal>();
    return declared;
  }

  Core::Own<Core::SignalBus> bus = DeclaredBus();
  Core::Own<Testing::ListedPromotions> promotions = Core::Make<Testing::ListedPromotions>();
  Core::Own<PopUpsOnHand> assets = Core::Make<PopUpsOnHand>();
  Core::Own<NoPreferences> preferences = Core::Make<NoPreferences>();
  Core::Own<ScriptedOrganiser> organiser = Core::Make<ScriptedOrganiser>();
  Core::Own<NoUsers> users = Core::Make<NoUsers>();
  Core::Own<StillTime> time = Core::Make<StillTime>();
  Core::Own<NoSubscriptions> subscriptions = Core::Make<NoSubscriptions>();
  // Built last, from the members above, so it has to stay below them. The organiser is passed as
  // an owning handle while the others go in as references, and the fixture keeps its own handle to
  // raise the organiser's events.
  Core::Own<PromotionsFeatureService> feature = Core::Make<PromotionsFeatureService>(
      *promotions, *assets, *preferences, organiser, *users, *time, *subscriptions, *bus);
  std::vector<std::string> answers;
  bool started = false;
};

TEST_F(FeatureService, APopUpClosedBeforeItsLinkCompletesAnswersItsTriggerOnce) {
  const Core::Own<Promotion> popup = Make("popup");
  ASSERT_NO_FATAL_FAILURE(Start({popup}));
  organiser->OnPromotionAvailableToShow.Raise(popup, PromotionTriggers::SlotsSpin);
  // The pop-up is open at this point, and an open pop-up has not yet answered its trigger.
  EXPECT_TRUE(answers.empty());
  // Closing, the completed link and the failure to show can each end a showing. All three arrive
  // for the same pop-up, and together they must leave one answer.
  assets->onClosed("Campaign", popup);
  bus->Fire(PromoDeeplinkCompletedSignal{"Campaign", popup});
  bus->Fire(OnPromoFailedToShowSignal{"Campaign", popup});
  EXPECT_THAT(answers, testing::ElementsAre("SlotsSpin shown"));
}

TEST_F(FeatureService, APromotionThatIsNoPopUpAndALinkOfAnotherFeatureAreAnsweredRightly) {
  const Core::Own<Promotion> popup = Make("popup");
  ASSERT_NO_FATAL_FAILURE(Start({popup}));
  // The Store promotion is not in the list given to Start and is not of the accepted kind. Its
  // trigger still gets an answer, so that whoever waits for it can go on.
  organiser->OnPromotionAvailableToShow.Raise(Make("sale", PromotionType::Store),
                                              PromotionTriggers::SlotsSpin);
  // Make lists SlotsSpin as the promotion's trigger, but the answer names PlayerLevelUp: it
  // follows the trigger that was raised and not the promotion's data.
  organiser->OnPromotionAvailableToShow.Raise(popup, PromotionTriggers::PlayerLevelUp);
  bus->Fire(PromoDeeplinkCompletedSignal{"Other", popup});
  // The pop-up is never closed in this test, so its answer comes from a completed link and not
  // from the close handler.
  bus->Fire(PromoDeeplinkCompletedSignal{"Campaign", popup});
  EXPECT_THAT(answers, testing::ElementsAre("SlotsSpin not", "PlayerLevelUp shown"));
}

TEST_F(FeatureService, TheHudHearsTheCountdownOfTheLastPromotionItAskedForAlone) {
  ASSERT_NO_FATAL_FAILURE(Start({Make("popup")}));
  std::vector<std::int64_t> relayed;
  feature->TimeRemainingForPromotion.Add(&owner, [&](std::int64_t seconds) { relayed.push_back(seconds); });
  const Core::Own<Promotion> first = Make("first");
  const Core::Own<Promotion> second = Make("second");
  organiser->next = first;
  // Asking for the promotion is what ties the relayed countdown to it; from here on the feature
  // passes on first's seconds.
  EXPECT_EQ(feature->GetHighestPrecedencePromotion(), first);
  organiser->next = second;
  // The organiser already prefers second, but this question must not move the countdown. If it
  // did, the 10 below would be lost and the 20 relayed.
  EXPECT_TRUE(feature->IsPersistentOnHUD());
  first->NotifyTimeRemaining.Raise(10);
  second->NotifyTimeRemaining.Raise(20);
  // Now the countdown moves to second and first is let go. Of the four values raised, 10 passes
  // before the change and 21 after it, while 20 and 11 are dropped.
  EXPECT_EQ(feature->GetHighestPrecedencePromotion(), second);
  first->NotifyTimeRemaining.Raise(11);
  second->NotifyTimeRemaining.Raise(21);
  EXPECT_THAT(relayed, testing::ElementsAre(10, 21));
}

TEST_F(FeatureService, ALogoutStopsTheFeature) {
  ASSERT_NO_FATAL_FAILURE(Start({Make("popup")}));
  int stopped = 0;
  feature->OnFeatureStopped.Add(&owner, [&] { ++stopped; });
  users->LogoutFinished.Raise();
  EXPECT_FALSE(feature->IsFeatureRunning());
  EXPECT_TRUE(feature->AvailablePromotions().empty());
  // The count must be exactly 1, so listeners are told of the stop and are not told twice.
  EXPECT_EQ(stopped, 1);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
