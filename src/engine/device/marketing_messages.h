// Stands in for the marketing-messages and push service: campaigns of in-app messages attached to named
// events, their pictures, impressions and button presses, and notifications that open the app.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/enum.h"
#include "core/event.h"
#include "core/timer.h"
#include "core/type_table.h"

namespace Engine {

class Bundle;
class Sprite;

CORE_ENUM(MarketingButtonAction, Install, Dismiss, Custom, CopyToClipboard);

using MarketingPayload = std::map<std::string, std::string>;

// Positions count from the top left of the format, in whole pixels.
struct MarketingImage {
  static void Describe(Core::TypeTable<MarketingImage>& type);

  std::string file;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct MarketingButton {
  static void Describe(Core::TypeTable<MarketingButton>& type);

  std::string name;
  std::string image;
  std::int32_t x = 0;
  std::int32_t y = 0;
  MarketingButtonAction action = MarketingButtonAction::Dismiss;
  // For a custom action, a JSON object of link data.
  std::string actionText;
  // For an install action.
  std::int32_t appId = 0;
  std::int32_t campaignId = 0;
};

// One way of showing a message, here the landscape one.
struct MarketingFormat {
  static void Describe(Core::TypeTable<MarketingFormat>& type);

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<MarketingImage> images;
  std::vector<MarketingButton> buttons;
  std::int32_t campaignId = 0;
};

struct MarketingMessage {
  static void Describe(Core::TypeTable<MarketingMessage>& type);

  std::int32_t id = 0;
  MarketingFormat landscape;
};

// An event name that shows the campaign's message, with payload values that must match.
struct MarketingTrigger {
  static void Describe(Core::TypeTable<MarketingTrigger>& type);

  std::string event;
  MarketingPayload conditions;
};

struct MarketingCampaign {
  static void Describe(Core::TypeTable<MarketingCampaign>& type);

  bool Runs(Core::DateTime utcNow) const { return start <= utcNow && utcNow < end; }

  std::int32_t id = 0;
  std::vector<MarketingTrigger> triggers;
  Core::DateTime start;
  Core::DateTime end = Core::DateTime::Max();
  // Shown at most this often in one session; 0 has no limit.
  std::int32_t limit = 0;
  // Its pictures are downloaded.
  bool assetsReady = true;
  std::vector<MarketingMessage> messages;
};

using MarketingMessagePtr = std::shared_ptr<const MarketingMessage>;

struct MarketingConfig {
  bool pushEnabled = false;
  std::string pushProvider;
  // Started for a user by Start, not at Init.
  bool managedStart = true;
  std::function<void(MarketingMessagePtr)> messageTriggered;
  std::function<void(MarketingPayload)> pushOpened;
  std::function<void(MarketingPayload)> pushReceived;
  std::function<void()> resourcesUpdated;
};

// What the service recorded, for tests and the driver.
struct MarketingRecord {
  std::string kind;  // "event", "impression", "press" or "dismiss"
  std::string name;
  MarketingPayload payload;
  std::int32_t campaignId = 0;
};

// Campaigns come from the bundle "marketing_campaigns" among the files shipped with the app: its data file
// "campaigns" is a list of campaigns, and its pictures are their images. Everything that reaches the app
// arrives in a later frame.
class MarketingMessages final : public Core::Object {
 public:
  static constexpr char kCampaignBundle[] = "marketing_campaigns";

  explicit MarketingMessages(std::filesystem::path packageFolder);
  ~MarketingMessages() override;

  void Init(std::int32_t appId, std::string appKey, MarketingConfig config);
  void Start(const std::string& userId);
  bool IsInitialised() const { return initialised; }
  bool IsDestroyed() const { return destroyed; }
  void SessionEnd();
  // The instance reports itself destroyed a moment later.
  void Destroy();

  const std::string& UserId() const { return userId; }
  const std::vector<MarketingCampaign>& Campaigns() const { return campaigns; }
  // In place of those of the content file, such as for a test.
  void SetCampaigns(std::vector<MarketingCampaign> given) { campaigns = std::move(given); }
  // The message that a named event would show now, if any.
  MarketingMessagePtr MessageFor(const std::string& event, const MarketingPayload& payload) const;
  // Shows the message of the event, if any, through the triggered-message listener.
  void NamedEvent(const std::string& event, const MarketingPayload& payload);
  bool IsMessageDisplaying() const { return displaying; }
  void MessageWasShownToUser(const MarketingFormat& format);
  void ButtonWasPressedByUser(const MarketingButton& button);
  void Dismiss(const MarketingFormat& format);
  std::string AppStoreUrlFor(std::int32_t appId) const;
  void SendQueuedEvents() { ++flushes; }
  // A picture of the campaigns, empty when there is none of that name.
  Core::Own<Sprite> LoadAsset(const std::string& file) const;

  // The player opens a notification whose payload this is. Ignored while no instance has started.
  void OpenPushNotification(MarketingPayload payload);

  const std::vector<MarketingRecord>& Records() const { return records; }
  std::int32_t Impressions(std::int32_t campaignId) const;
  const MarketingConfig& Config() const { return config; }

  // How long after a start the campaigns and their pictures are ready.
  double campaignSeconds = 0.5;
  double destroySeconds = 0.2;
  // Stands for "{content}" in the campaigns' action texts: where the content network serves their pictures.
  std::string contentAddress;
  // Where an install button's store address begins.
  std::string storeAddress = "https://store.brightwell.example/app/";

 private:
  void ReadCampaigns();
  void Deliver(std::function<void()> call);

  std::filesystem::path packageFolder;
  Core::Own<Bundle> bundle;
  std::vector<MarketingCampaign> campaigns;
  std::map<std::int32_t, std::int32_t> shownThisSession;
  MarketingConfig config;
  std::vector<MarketingRecord> records;
  std::string userId;
  Core::Scope pending;
  std::int32_t flushes = 0;
  bool initialised = false;
  bool started = false;
  bool destroyed = false;
  bool displaying = false;
};

}  // namespace Engine
