// One announcement of the lobby, from a marketing campaign or from a backend promotion, and what the
// carousel is opened with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/date_time.h"
#include "core/enum.h"
#include "core/type_table.h"
#include "engine/device/marketing_messages.h"
#include "engine/render/sprite.h"
#include "plinth/promotions/promotion.h"

namespace Engine {
class Camera;
}

namespace Qor::Modules::Messaging {

CORE_ENUM(AnnouncementSource, Swrve, Weft);

struct AnnouncementConfig {
  static void Describe(Core::TypeTable<AnnouncementConfig>& type);

  bool CarouselV2Enabled = false;
};

// The payload of one announcement, as JSON.
struct AnnouncementDataModel {
  static void Describe(Core::TypeTable<AnnouncementDataModel>& type);

  std::int32_t priority = 0;
  std::int32_t displayTime = 0;
  std::string image;
  std::string promotion;
  bool showTimer = false;
};

struct AnnouncementModel {
  AnnouncementModel() = default;
  explicit AnnouncementModel(const AnnouncementDataModel& data);
  AnnouncementModel(const Core::Own<Plinth::Promotions::Promotion>& promotion,
                    const AnnouncementDataModel& data);

  // By source: a promotion's id, or a campaign's number.
  bool Equals(const AnnouncementModel& other) const;
  std::size_t GetHashCode() const;
  // The campaign's number in decimal, or the promotion's id; empty when there is neither.
  std::string CampaignId() const;

  std::int32_t Priority = 0;
  std::int32_t DisplayTime = 0;
  std::string Promotion;
  std::string Image;
  bool ShowTimer = false;
  Core::Own<Engine::Sprite> Texture;
  Core::DateTime StartDate;
  Core::DateTime EndDate;
  std::optional<Engine::MarketingFormat> MessageFormat;
  Core::Own<Plinth::Promotions::Promotion> promotionData;
  AnnouncementSource announcementSource = AnnouncementSource::Swrve;
};

using AnnouncementList = std::vector<AnnouncementModel>;

struct AnnouncementCarouselParameters {
  Engine::Camera* UICamera = nullptr;
  AnnouncementList Announcements;
  std::int32_t FirstAnnouncement = 0;
  Core::Action<> OnCloseCallback;
};

}  // namespace Qor::Modules::Messaging
