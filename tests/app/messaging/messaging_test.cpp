#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "app/analytics/marketing_signals.h"
#include "app/announcements/announcement_models.h"
#include "app/messaging/campaign_popup.h"
#include "app/messaging/sdk_listeners.h"
#include "app/messaging/swrve_messaging_service.h"
#include "core/container.h"
#include "engine/scene/node.h"
#include "plinth/screens/screen_model_mock.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Qor::Modules::Messaging {
namespace {

using Swrve::SwrveMessagingService;

// Settings held in public maps, so a test changes a feature between two calls by writing to them.
// Types the tests do not use report their keys as missing.
class Switches final : public Core::Object, public Plinth::FeatureConfig::IFeatureConfigModel {
 public:
  Core::Value GetConfigValue(std::string_view key) const override {
    return Core::Value(texts.at(std::string(key)));
  }
  // Throws std::out_of_range for an unknown key, unlike the Try methods below.
  std::string GetConfigValueString(std::string_view key) const override { return texts.at(std::string(key)); }
  bool TryGetConfigValue(std::string_view, Core::Value&) const override { return false; }
  // Leaves value untouched when the key is missing, so a default set by the caller survives. The
  // integer version overwrites it with 0, and callers there must go by the returned flag.
  bool TryGetConfigValueAsString(std::string_view key, std::string& value) const override {
    const auto found = texts.find(std::string(key));
    if (found != texts.end()) value = found->second;
    return found != texts.end();
  }
  bool TryGetConfigValueAsBool(std::string_view key, bool& value) const override {
    const auto found = bools.find(std::string(key));
    if (found != bools.end()) value = found->second;
    return found != bools.end();
  }
  // As the real model: a missing key gives 0 and false.
  bool TryGetConfigValueAsInt(std::string_view key, std::int32_t& value) const override {
    const auto found = ints.find(std::string(key));
    value = found != ints.end() ? found->second : 0;
    return found != ints.end();
  }
  bool TryGetConfigValueAsLong(std::string_view, std::int64_t&) const override { return false; }
  bool HasValues() const override { return true; }

  // Messaging and in-app messages start switched on and push off. The integer map starts empty,
  // which leaves the set-up timeout unconfigured.
  std::map<std::string, bool> bools{{"messaging.isEnabled", true},
                                    {"messaging.inApp.isEnabled", true},
                                    {"messaging.push.isEnabled", false}};
  std::map<std::string, std::string> texts{
      {"messaging.sdk.config", R"({"swrveAppID": 7, "swrveAppKey": "k"})"}};
  std::map<std::string, std::int32_t> ints;

 private:
  bool TryMapConfigValue(std::string_view, const Core::TypeInfo&, void*) const override { return false; }
};

// Reports an empty subscreen id and the default subscreen, so where the player is depends on the
// main screen alone.
class NoSubscreens final : public Core::Object, public Plinth::ScreenManagement::ISubScreenSelector {
 public:
  void SetMasterData(Engine::Node&, std::vector<Core::Ref<Engine::Node>>,
                     const std::vector<Plinth::ScreenManagement::SubscreenData>&, std::string) override {}
  void SelectPreviousSubscreen() override {}
  void SelectScreen(const std::string&) override {}
  std::string GetCurrentSubscreenId() const override { return ""; }
  bool IsAtDefaultSubscreen() const override { return true; }
  void Dispose() override {}
};

// The service on a container of its own, with a marketing service that has no campaign file.
class Messages : public Testing::RuntimeTest {
 protected:
  // The bindings and the signal declaration come before Create, which resolves the service's
  // dependencies from this container.
  Messages() {
    container->BindInstance(*switches).As<Plinth::FeatureConfig::IFeatureConfigModel>();
    container->BindInstance(*screens).As<Plinth::ScreenManagement::IScreenModel>();
    container->BindInstance(*subscreens).As<Plinth::ScreenManagement::ISubScreenSelector>();
    container->BindInstance(*sdk);
    container->DeclareSignal<Analytics::SwrveStartupTimeoutSignal>();
    // Places the player on the dashboard, so an event limited to another location is turned away.
    screens->currentScreenId = MessagingAppLocations::Dashboard;
    // These names must match the keys in Switches; a misspelt one would look to the service like a
    // missing setting.
    service = container->Create<SwrveMessagingService>(Swrve::MessagingServiceKeys{
        "messaging.isEnabled", "messaging.push.isEnabled", "messaging.inApp.isEnabled",
        "messaging.sdk.config", "messaging.setupTimeoutSeconds", "Popup"});
  }

  // Raises an event and records how it ended.
  void Raise(const std::string& name, InAppEventOptions options = {}) {
    // Replaces any completion callback the caller has put in the options. The name is copied into
    // the lambda because an event may end several steps later, after this call has returned.
    options.onComplete = {&owner, [this, name](InAppCompleteStatus status) {
                            ended.push_back(name + ":" + Core::EnumName(status));
                          }};
    service->TriggerInappEvent(name, {}, options);
  }

  // Gives the names in the order in which the marketing service received them, leaving out its
  // other kinds of record.
  std::vector<std::string> SentEvents() const {
    std::vector<std::string> sent;
    for (const Engine::MarketingRecord& record : sdk->Records()) {
      if (record.kind == "event") sent.push_back(record.name);
    }
    return sent;
  }

  // Declared before sdk, whose initialiser reads this path, and destroyed after it.
  Testing::TempFolder package;
  Core::Own<Core::Container> container = Core::Make<Core::Container>();
  Core::Own<Switches> switches = Core::Make<Switches>();
  Core::Own<Plinth::ScreenManagement::Mocks::ScreenModelMock> screens =
      Core::Make<Plinth::ScreenManagement::Mocks::ScreenModelMock>();
  Core::Own<NoSubscreens> subscreens = Core::Make<NoSubscreens>();
  Core::Own<Engine::MarketingMessages> sdk = Core::Make<Engine::MarketingMessages>(package.Path());
  // Declared after the container and the objects bound to it, so it is destroyed before them.
  Core::Own<SwrveMessagingService> service;
  Core::Scope owner;
  std::vector<std::string> ended;
};

TEST_F(Messages, ExecutionRulesCountEveryCallOfANameAndASwitchedOffFeatureCountsNone) {
  // With a value of 1, TriggerXTimes lets the first call through and refuses the second, while
  // SkipXTimes refuses the first and lets the second through.
  const InAppEventOptions first{.execution = TriggerEventExecution::TriggerXTimes, .executionValue = 1};
  const InAppEventOptions later{.execution = TriggerEventExecution::SkipXTimes, .executionValue = 1};
  Raise("Enter", first);
  Raise("Enter", first);
  Raise("Return", later);
  Raise("Return", later);
  Step(3);
  // ProhibitedLocation here marks the calls that passed their rule, since no campaign exists to be
  // shown. The order is left open because refused and passed events need not end in the same step.
  EXPECT_THAT(ended,
              testing::UnorderedElementsAre("Enter:EventExecutionProhibited", "Enter:ProhibitedLocation",
                                            "Return:EventExecutionProhibited", "Return:ProhibitedLocation"));
  // The refused second call counts as well, so the rule works on calls made and not on messages
  // shown.
  EXPECT_EQ(service->EventCount("Enter"), 2);

  switches->bools["messaging.inApp.isEnabled"] = false;
  ended.clear();
  Raise("Enter", first);
  // With the feature off the event ends inside the call, without a step, and the count below stays
  // at 2.
  EXPECT_THAT(ended, testing::ElementsAre("Enter:FeatureDisabled"));
  EXPECT_EQ(service->EventCount("Enter"), 2);
}

TEST_F(Messages, AnEventForAnotherScreenNeverReachesTheMarketingService) {
  Raise("Lobby", {.locations = {MessagingAppLocations::Sublobby}});
  Raise("Anywhere");
  Step(3);
  // Both events end with the same status, so the status alone does not tell them apart. The
  // difference is in the sent events: Lobby was stopped beforehand, while Anywhere was sent and
  // found no message.
  EXPECT_THAT(ended, testing::ElementsAre("Lobby:ProhibitedLocation", "Anywhere:ProhibitedLocation"));
  EXPECT_THAT(SentEvents(), testing::ElementsAre("Anywhere"));
}

// Events that are not immediate join the end of the queue and immediate ones go to its front.
// Tail1 and Tail2 line up, Head1 goes before them and Head2 before Head1, which gives Head2,
// Head1, Tail1, Tail2.
TEST_F(Messages, EventsWaitBehindAModalScreenAndTheLastImmediateOneGoesFirst) {
  screens->SetModalState(true);
  Raise("Tail1", {.immediate = false});
  Raise("Tail2", {.immediate = false});
  Raise("Head1");
  Raise("Head2");
  // Five steps would be ample to send the events, so the empty list shows that the modal screen is
  // holding them back.
  Step(5);
  EXPECT_TRUE(SentEvents().empty());
  screens->SetModalState(false);
  Step(5);
  EXPECT_THAT(SentEvents(), testing::ElementsAre("Head2", "Head1", "Tail1", "Tail2"));
}

TEST_F(Messages, ASessionThatNeverCameUpLetsTheNextSetUpStartAgain) {
  // With in-app messages off the set-up can finish within the call, which is why the checks below
  // need no steps.
  switches->bools["messaging.inApp.isEnabled"] = false;
  // The marketing service refuses an application without a key.
  switches->texts["messaging.sdk.config"] = R"({"swrveAppID": 7, "swrveAppKey": ""})";
  service->Setup("first");
  EXPECT_TRUE(TakeError("Unable to start the marketing service"));
  EXPECT_FALSE(service->IsInitialised());
  switches->texts["messaging.sdk.config"] = R"({"swrveAppID": 7, "swrveAppKey": "k"})";
  // The failed first attempt must not leave the session marked as started, or this call would do
  // nothing. The settings are read again, and the user id is that of the second call.
  service->Setup("second");
  EXPECT_TRUE(service->IsInitialised());
  EXPECT_EQ(sdk->UserId(), "second");
}

TEST_F(Messages, TheSetUpTimesOutAfterTheConfiguredSecondsOrTenWithoutTheKey) {
  // Without in-app messages the set-up needs no pop-ups.
  switches->bools["messaging.inApp.isEnabled"] = false;
  // Campaigns would take 60 seconds to arrive, longer than either timeout, so the timeout is sure
  // to come first.
  sdk->campaignSeconds = 60;
  // The round without the key has to come first, because the value written for the second one
  // stays in the map.
  for (const std::optional<std::int32_t> configured : {std::optional<std::int32_t>(), std::optional(3)}) {
    if (configured) switches->ints["messaging.setupTimeoutSeconds"] = *configured;
    const double expected = configured.value_or(10);
    int timeOuts = 0;
    const Core::Handle counting = service->SetupTimeOut.Add(&owner, [&timeOuts] { ++timeOuts; });
    service->Setup("player");
    // Looks half a second before the limit and half a second after it: 9.5 and 10.5 seconds by
    // default, 2.5 and 3.5 when 3 is configured.
    StepSeconds(expected - 0.5);
    EXPECT_EQ(timeOuts, 0) << expected;
    StepSeconds(1);
    EXPECT_EQ(timeOuts, 1) << expected;
    // Ends the session so that the next round's Setup starts afresh. The second that follows also
    // shows whether anything left over upsets it.
    service->InvalidateSession();
    StepSeconds(1);
    // The handle is const, so a copy is cancelled. The subscription has to end with the round
    // because its lambda refers to timeOuts, which goes out of scope here.
    Core::Handle(counting).Cancel();
  }
}

// Records where each link went: run at once, or kept for the lobby.
class Links final : public Core::Object, public Services::DeepLinks::IDeepLinkService {
 public:
  bool AreLinksPending() const override { return false; }
  // Stands for keeping a link until the lobby. A link without Type or Value makes at throw, so
  // such data would fail the test and not pass unnoticed.
  void StoreDeepLink(const Services::DeepLinks::LinkData& data, Services::DeepLinks::DeepLinkSource,
                     const std::string&, std::int32_t) override {
    went.push_back("kept " + data.at("Type") + " " + data.at("Value"));
  }
  void ExecutePendingLink(Core::Action<>) override {}
  // Records the link as run at once. The completion callback is dropped, so nothing may wait for
  // it.
  void ExecuteDeepLink(const Services::DeepLinks::LinkData& data, Core::Action<>,
                       Services::DeepLinks::DeepLinkSource, const std::string&, std::int32_t) override {
    went.push_back("run " + data.at("Type") + " " + data.at("Value"));
  }

  std::vector<std::string> went;
};

// Raises the restart event without restarting anything, so a test can see how its listeners react.
class Restarts final : public Core::Object, public RefreshAppService::IRefreshAppService {
 public:
  bool AppEnteredBackgroundMode() const override { return false; }
  bool AppShouldRestart() const override { return false; }
  void ForceRestart() override { RestartAppTriggeredEvent.Raise(); }
};

// The app with a configurator on a background slot and three content slots. The campaigns have no pictures
// here, so the slots are seen by where they stand and what they hold.
class Campaigns : public Testing::SceneTest {
 protected:
  // The service is bound before the slots are made, because Slot injects their dependencies from
  // this container.
  Campaigns() {
    container.BindInstance(*switches).As<Plinth::FeatureConfig::IFeatureConfigModel>();
    container.BindInstance(*screens).As<Plinth::ScreenManagement::IScreenModel>();
    container.BindInstance(*subscreens).As<Plinth::ScreenManagement::ISubScreenSelector>();
    service = container.Create<SwrveMessagingService>(Swrve::MessagingServiceKeys{
        "messaging.isEnabled", "messaging.push.isEnabled", "messaging.inApp.isEnabled",
        "messaging.sdk.config", "messaging.setupTimeoutSeconds", "Popup"});
    container.BindInstance(*service);
    configurator.background = &Slot("Background");
    for (const char* name : {"Slot1", "Slot2", "Slot3"}) configurator.popupButtons.emplace_back(&Slot(name));
  }

  // Builds a slot by hand as a layout would, with the image and button on the slot's own node.
  // Both pointers are set before any message is shown, and the scene keeps the nodes alive.
  Swrve::SwrveCampaignPopupButton& Slot(const std::string& name) {
    Engine::Node& node = scene.CreateNode(name);
    auto& slot = node.AddInjected<Swrve::SwrveCampaignPopupButton>(container);
    slot.image = &node.Add<Engine::Image>();
    slot.buttonComponent = &node.Add<Engine::Button>();
    return slot;
  }
  // Counts from 0, so Content(0) is the node named Slot1. The background is not among them.
  Swrve::SwrveCampaignPopupButton& Content(std::size_t index) { return *configurator.popupButtons[index]; }
  // The picture's file name is derived from the button's name, so tests need to give only a name,
  // an action and a position.
  static Engine::MarketingButton Button(const std::string& name, Engine::MarketingButtonAction action,
                                        std::int32_t x = 0, std::int32_t y = 0) {
    return {.name = name, .image = name + ".png", .x = x, .y = y, .action = action};
  }

  Core::Own<Switches> switches = Core::Make<Switches>();
  Core::Own<Plinth::ScreenManagement::Mocks::ScreenModelMock> screens =
      Core::Make<Plinth::ScreenManagement::Mocks::ScreenModelMock>();
  Core::Own<NoSubscreens> subscreens = Core::Make<NoSubscreens>();
  Core::Own<SwrveMessagingService> service;
  Core::Own<Links> links = Core::Make<Links>();
  Core::Own<Restarts> restarts = Core::Make<Restarts>();
  Core::Own<SwrvePopupResourceContainer> pictures =
      Core::Make<SwrvePopupResourceContainer>(container.Resolve<Engine::MarketingMessages>());
  Swrve::SwrvePopupConfigurator configurator;
};

// No button is called Background, so back.png is used up as the background. Then badge.png takes
// the first slot, and the buttons follow the images: Play in the second, Close in the third.
TEST_F(Campaigns, WithoutABackgroundButtonTheFirstImageIsTheBackgroundAndTheRestFillTheSlotsInOrder) {
  using Action = Engine::MarketingButtonAction;
  const Engine::MarketingFormat format{
      .images = {{"back.png", 0, 0}, {"badge.png", 100, 40}},
      .buttons = {Button("Play", Action::Custom, 10, 20), Button("Close", Action::Dismiss, 30, 5)}};
  configurator.SetMessage(format, *pictures, Services::DeepLinks::DeepLinkSource::PromoPopup, {});
  EXPECT_TRUE(configurator.background->GetNode().ActiveSelf());
  EXPECT_FALSE(configurator.background->IsButton());
  // The format counts y downwards, the pop-up upwards.
  EXPECT_EQ(Content(0).GetNode().AnchoredPosition(), Engine::Vec2(100, -40));
  EXPECT_FALSE(Content(0).IsButton());
  ASSERT_TRUE(Content(1).IsButton() && Content(2).IsButton());
  EXPECT_EQ(Content(1).Button()->name, "Play");
  EXPECT_EQ(Content(1).GetNode().AnchoredPosition(), Engine::Vec2(10, -20));
  EXPECT_EQ(Content(2).Button()->name, "Close");
}

// The first message's Background button carries a custom action and stays a picture even though
// buttons are allowed there. The second one's dismisses, and that does make the background a
// button.
TEST_F(Campaigns, ABackgroundWithALinkIsAPictureAndALaterMessageStartsAgainAtTheFirstSlot) {
  using Action = Engine::MarketingButtonAction;
  configurator.allowBackgroundAsButton = true;
  configurator.SetMessage(
      {.images = {{"badge.png", 5, 5}}, .buttons = {Button("Background", Action::Custom)}}, *pictures,
      Services::DeepLinks::DeepLinkSource::PromoPopup, {});
  EXPECT_FALSE(configurator.background->IsButton());
  // Since a Background button exists, the only image is not taken for the background and goes to
  // the first slot.
  EXPECT_EQ(Content(0).GetNode().AnchoredPosition(), Engine::Vec2(5, -5));
  EXPECT_FALSE(Content(1).GetNode().ActiveSelf());

  // Hides the slots in use and starts the filling over, so other.png lands in the first slot and
  // not behind the earlier picture.
  configurator.Reset();
  EXPECT_FALSE(Content(0).GetNode().ActiveSelf());
  configurator.SetMessage({.images = {{"other.png", 7, 8}},
                           .buttons = {Button("Background", Action::Dismiss), Button("Go", Action::Custom)}},
                          *pictures, Services::DeepLinks::DeepLinkSource::PromoPopup, {});
  EXPECT_TRUE(configurator.background->IsButton());
  EXPECT_EQ(Content(0).GetNode().AnchoredPosition(), Engine::Vec2(7, -8));
  ASSERT_TRUE(Content(1).IsButton());
  EXPECT_EQ(Content(1).Button()->name, "Go");
}

// Follows one listener through three openings. The first counts as a cold start and is kept. After
// the focus is lost and regained the link runs at once. After a restart event the listener treats
// the next one as a cold start again.
TEST_F(Campaigns, APushOpenedAtAColdStartWaitsForTheLobbyAndOneOpenedFromTheBackgroundRunsAtOnce) {
  // Declared before the subscription below and before the listener gets the signal bus.
  container.DeclareSignal<Analytics::SwrvePushOpenedSignal>();
  std::int32_t opened = 0;
  container.Signals().Subscribe<Analytics::SwrvePushOpenedSignal>(&*links, [&] { ++opened; });
  SwrvePushNotificationListener listener(app.GetDevice(), *links, *restarts, container.Signals());
  // The link travels as JSON text inside one payload entry, so the listener has to parse it before
  // it can pass it on.
  const Engine::MarketingPayload push{{"_sd", R"({"Type": "OpenGame", "Value": "gorse_slots"})"}};
  listener.OnOpenedFromPushNotification(push);
  app.GetDevice().SetFocus(false);
  app.GetDevice().SetFocus(true);
  listener.OnOpenedFromPushNotification(push);
  restarts->ForceRestart();
  listener.OnOpenedFromPushNotification(push);
  EXPECT_THAT(links->went, testing::ElementsAre("kept OpenGame gorse_slots", "run OpenGame gorse_slots",
                                                "kept OpenGame gorse_slots"));
  // Without deep-link data, or with data that is no object, nothing is opened or reported.
  listener.OnOpenedFromPushNotification({{"_sd", "[1]"}});
  listener.OnOpenedFromPushNotification({{"other", "{}"}});
  EXPECT_EQ(links->went.size(), 3u);
  // Three openings had a usable link and are reported, whether kept or run; the two malformed ones
  // add nothing to either count.
  EXPECT_EQ(opened, 3);
}

TEST(AnnouncementModels, EqualByPromotionIdOrCampaignAndNeverAcrossSources) {
  AnnouncementModel campaign;
  campaign.MessageFormat = Engine::MarketingFormat{.campaignId = 5};
  AnnouncementModel sameCampaign;
  sameCampaign.MessageFormat = Engine::MarketingFormat{.campaignId = 5};
  // A differing priority must not affect equality: the campaign id decides, and both models have
  // 5.
  sameCampaign.Priority = 9;
  AnnouncementModel otherCampaign;
  otherCampaign.MessageFormat = Engine::MarketingFormat{.campaignId = 6};
  AnnouncementModel noFormat;
  EXPECT_TRUE(campaign.Equals(sameCampaign));
  // Equal models need equal hashes, or a hashed container would hold the same campaign twice.
  EXPECT_EQ(campaign.GetHashCode(), sameCampaign.GetHashCode());
  EXPECT_FALSE(campaign.Equals(otherCampaign));
  // A model without a format has no campaign to compare, so it does not equal one that has. Its
  // campaign id reads as empty text.
  EXPECT_FALSE(campaign.Equals(noFormat));

  AnnouncementModel promotion;
  // The source is compared too, so a promotion does not match a campaign, whatever their ids.
  promotion.announcementSource = AnnouncementSource::Weft;
  EXPECT_FALSE(campaign.Equals(promotion));
  EXPECT_EQ(promotion.CampaignId(), "");
  EXPECT_EQ(noFormat.CampaignId(), "");
  EXPECT_EQ(campaign.CampaignId(), "5");
}

}  // namespace
}  // namespace Qor::Modules::Messaging
