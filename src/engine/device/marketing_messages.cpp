/*
 * Picks a marketing message for a named event and hands it to the callbacks in the config. Init
 * comes first; Start then reads the campaigns from a bundle after a delay. NamedEvent looks for
 * the first campaign that fits, marks a message as on display and delivers it, and Dismiss or
 * SessionEnd frees the display for another. Events, impressions, presses and dismissals go into
 * one list of records, which Impressions counts over. Destroy drops the callbacks at once and the
 * campaigns and bundle after a delay.
 */
#include "engine/device/marketing_messages.h"

#include <algorithm>

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/content/bundle.h"
#include "engine/render/sprite.h"

namespace Engine {

void MarketingImage::Describe(Core::TypeTable<MarketingImage>& type) {
  type.Field("file", &MarketingImage::file).Field("x", &MarketingImage::x).Field("y", &MarketingImage::y);
}

// The campaignId is left out, because ReadCampaigns fills it in from the campaign that holds the
// button.
void MarketingButton::Describe(Core::TypeTable<MarketingButton>& type) {
  type.Field("name", &MarketingButton::name)
      .Field("image", &MarketingButton::image)
      .Field("x", &MarketingButton::x)
      .Field("y", &MarketingButton::y)
      .Field("action", &MarketingButton::action)
      .Field("actionText", &MarketingButton::actionText)
      .Field("appId", &MarketingButton::appId);
}

void MarketingFormat::Describe(Core::TypeTable<MarketingFormat>& type) {
  type.Field("width", &MarketingFormat::width)
      .Field("height", &MarketingFormat::height)
      .Field("images", &MarketingFormat::images)
      .Field("buttons", &MarketingFormat::buttons);
}

void MarketingMessage::Describe(Core::TypeTable<MarketingMessage>& type) {
  type.Field("id", &MarketingMessage::id).Field("landscape", &MarketingMessage::landscape);
}

void MarketingTrigger::Describe(Core::TypeTable<MarketingTrigger>& type) {
  type.Field("event", &MarketingTrigger::event).Field("conditions", &MarketingTrigger::conditions);
}

void MarketingCampaign::Describe(Core::TypeTable<MarketingCampaign>& type) {
  type.Field("id", &MarketingCampaign::id)
      .Field("triggers", &MarketingCampaign::triggers)
      .Field("start", &MarketingCampaign::start)
      .Field("end", &MarketingCampaign::end)
      .Field("limit", &MarketingCampaign::limit)
      .Field("assetsReady", &MarketingCampaign::assetsReady)
      .Field("messages", &MarketingCampaign::messages);
}

namespace {

struct CampaignFile {
  static void Describe(Core::TypeTable<CampaignFile>& type) {
    type.Field("campaigns", &CampaignFile::campaigns);
  }

  std::vector<MarketingCampaign> campaigns;
};

// Each condition needs an equal value in the payload. Further payload entries are ignored, and a
// trigger without conditions matches on the event's name alone.
bool Matches(const MarketingTrigger& trigger, const std::string& event, const MarketingPayload& payload) {
  if (trigger.event != event) return false;
  return std::ranges::all_of(trigger.conditions, [&](const auto& condition) {
    const auto found = payload.find(condition.first);
    return found != payload.end() && found->second == condition.second;
  });
}

}  // namespace

MarketingMessages::MarketingMessages(std::filesystem::path packageFolder)
    : packageFolder(std::move(packageFolder)) {}

MarketingMessages::~MarketingMessages() = default;

// Bound to pending, as the delayed read in Start is, so that Destroy handles both with one Clear.
void MarketingMessages::Deliver(std::function<void()> call) {
  Core::After(0, {&pending, std::move(call)});
}

void MarketingMessages::Init(std::int32_t appId, std::string appKey, MarketingConfig newConfig) {
  if (appId <= 0 || appKey.empty())
    throw std::invalid_argument("The marketing service needs an app id and key");
  config = std::move(newConfig);
  initialised = true;
  destroyed = false;
  // With managedStart, MessageFor gives nothing until Start is called.
  started = !config.managedStart;
}

void MarketingMessages::ReadCampaigns() {
  // Cleared first, so that a missing file leaves no campaigns rather than those of an earlier
  // read.
  campaigns.clear();
  const std::filesystem::path file = packageFolder / kCampaignBundle;
  std::error_code missing;
  // The error code overload reports a path that cannot be examined as missing instead of throwing.
  if (!exists(file, missing)) return Core::LogWarning("There are no marketing campaigns at " + file.string());
  bundle = Bundle::Open(file, Core::Runtime::Current().Local<Core::TypeRegistry>());
  const auto data = bundle->Load<FileAsset>("campaigns");
  campaigns = Core::FromJson<CampaignFile>(data->Bytes()).campaigns;
  for (MarketingCampaign& campaign : campaigns) {
    for (MarketingMessage& message : campaign.messages) {
      // The id is copied down to the format and its buttons, because the impression, press and
      // dismiss calls receive only those and must still name the campaign.
      message.landscape.campaignId = campaign.id;
      for (MarketingButton& button : message.landscape.buttons) {
        button.campaignId = campaign.id;
        // An actionText of "{content}/news" becomes the content address followed by "/news".
        button.actionText = Core::Replace(button.actionText, "{content}", contentAddress);
      }
    }
  }
}

void MarketingMessages::Start(const std::string& user) {
  if (!initialised || destroyed) throw std::logic_error("The marketing service is started before its Init");
  userId = user;
  started = true;
  // Limits count per session, so each start begins again from none shown.
  shownThisSession.clear();
  Core::After(campaignSeconds, {&pending, [this] {
                                  ReadCampaigns();
                                  // Called after the read even when there was no campaign file.
                                  if (config.resourcesUpdated) config.resourcesUpdated();
                                }});
}

void MarketingMessages::SessionEnd() {
  started = false;
  displaying = false;
}

void MarketingMessages::Destroy() {
  // Cleared before the config is emptied. The final step below is bound to this object instead of
  // pending.
  pending.Clear();
  config = {};
  started = false;
  displaying = false;
  Core::After(destroySeconds, {this, [this] {
                                 initialised = false;
                                 destroyed = true;
                                 campaigns.clear();
                                 bundle = nullptr;
                               }});
}

MarketingMessagePtr MarketingMessages::MessageFor(const std::string& event,
                                                  const MarketingPayload& payload) const {
  if (!started) return nullptr;
  const Core::DateTime now = Core::UtcNow();
  for (const MarketingCampaign& campaign : campaigns) {
    if (!campaign.assetsReady || !campaign.Runs(now) || campaign.messages.empty()) continue;
    const auto shown = shownThisSession.find(campaign.id);
    // A limit of 0 or less means no limit. With a limit of 2, a campaign passes at counts of 0 and
    // 1 and is skipped at 2.
    if (campaign.limit > 0 && shown != shownThisSession.end() && shown->second >= campaign.limit) continue;
    // The order in the file decides between campaigns that fit, and only the first message of a
    // campaign is used. The result is a copy, so it stays valid when the campaigns are cleared.
    if (std::ranges::any_of(campaign.triggers, [&](const auto& t) { return Matches(t, event, payload); }))
      return std::make_shared<const MarketingMessage>(campaign.messages.front());
  }
  return nullptr;
}

void MarketingMessages::NamedEvent(const std::string& event, const MarketingPayload& payload) {
  records.push_back({.kind = "event", .name = event, .payload = payload});
  Core::Log(Core::LogLevel::Debug, "Marketing event " + event);
  MarketingMessagePtr message = MessageFor(event, payload);
  // The event is already on record here, whether or not a message follows.
  if (!message || displaying) return;
  // Set before the delivery, so that another event in the meantime cannot trigger a second
  // message. The count below likewise rises on triggering, not on the impression.
  displaying = true;
  ++shownThisSession[message->landscape.campaignId];
  Deliver([this, message] {
    // The callback is looked up on delivery, and may be empty by then.
    if (config.messageTriggered) config.messageTriggered(message);
  });
}

void MarketingMessages::MessageWasShownToUser(const MarketingFormat& format) {
  records.push_back({.kind = "impression", .campaignId = format.campaignId});
}

void MarketingMessages::ButtonWasPressedByUser(const MarketingButton& button) {
  records.push_back({.kind = "press", .name = button.name, .campaignId = button.campaignId});
}

void MarketingMessages::Dismiss(const MarketingFormat& format) {
  displaying = false;
  records.push_back({.kind = "dismiss", .campaignId = format.campaignId});
}

std::int32_t MarketingMessages::Impressions(std::int32_t campaignId) const {
  return static_cast<std::int32_t>(std::ranges::count_if(records, [&](const MarketingRecord& record) {
    return record.kind == "impression" && record.campaignId == campaignId;
  }));
}

std::string MarketingMessages::AppStoreUrlFor(std::int32_t appId) const {
  // The id is appended as it is, so storeAddress must end right where the id belongs.
  return storeAddress + std::to_string(appId);
}

Core::Own<Sprite> MarketingMessages::LoadAsset(const std::string& file) const {
  // Callers must expect null: before the bundle is open, for an empty name, and when loading
  // fails.
  if (!bundle || file.empty()) return nullptr;
  try {
    return bundle->Load<Sprite>(file);
  } catch (const std::exception& error) {
    Core::LogWarning("The marketing picture '" + file + "' is missing: " + error.what());
    return nullptr;
  }
}

void MarketingMessages::OpenPushNotification(MarketingPayload payload) {
  // This needs Init but not Start, so a push can be opened before a session begins.
  if (!initialised || !config.pushEnabled)
    return Core::LogWarning("A push notification opened with no service");
  Deliver([this, payload = std::move(payload)] {
    if (config.pushOpened) config.pushOpened(payload);
  });
}

}  // namespace Engine
