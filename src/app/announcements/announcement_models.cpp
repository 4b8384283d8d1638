/*
 * Ties the announcement payload and configuration to their field names, builds models from them
 * and gives each model its identity. Equals, GetHashCode and CampaignId pick the identity by
 * source, so announcementSource must be set before they are used.
 */
#include "app/announcements/announcement_models.h"

#include <functional>

namespace Qor::Modules::Messaging {

void AnnouncementConfig::Describe(Core::TypeTable<AnnouncementConfig>& type) {
  type.Field("CarouselV2Enabled", &AnnouncementConfig::CarouselV2Enabled);
}

void AnnouncementDataModel::Describe(Core::TypeTable<AnnouncementDataModel>& type) {
  type.Field("priority", &AnnouncementDataModel::priority)
      .Field("displayTime", &AnnouncementDataModel::displayTime)
      .Field("image", &AnnouncementDataModel::image)
      .Field("promotion", &AnnouncementDataModel::promotion)
      .Field("showTimer", &AnnouncementDataModel::showTimer);
}

AnnouncementModel::AnnouncementModel(const AnnouncementDataModel& data)
    : Priority(data.priority),
      DisplayTime(data.displayTime),
      Promotion(data.promotion),
      Image(data.image),
      ShowTimer(data.showTimer) {}

AnnouncementModel::AnnouncementModel(const Core::Own<Plinth::Promotions::Promotion>& promotion,
                                     const AnnouncementDataModel& data)
    : AnnouncementModel(data) {
  // The promotion is dereferenced below and must not be null. Its dates become universal time
  // because the service compares them with the current UTC time.
  promotionData = promotion;
  StartDate = promotion->From.ToUniversalTime();
  EndDate = promotion->To.ToUniversalTime();
}

// Without a promotion or message format there is no identity, and such a model equals nothing, not
// even itself.
bool AnnouncementModel::Equals(const AnnouncementModel& other) const {
  if (announcementSource != other.announcementSource) return false;
  if (announcementSource == AnnouncementSource::Weft) {
    return promotionData && other.promotionData && promotionData->Id == other.promotionData->Id;
  }
  return MessageFormat && other.MessageFormat && MessageFormat->campaignId == other.MessageFormat->campaignId;
}

// Uses the same key as Equals, so equal models share a hash. A missing key falls back to an empty
// text or 0.
std::size_t AnnouncementModel::GetHashCode() const {
  if (announcementSource == AnnouncementSource::Weft)
    return std::hash<std::string>{}(promotionData ? promotionData->Id : "");
  return std::hash<std::int32_t>{}(MessageFormat ? MessageFormat->campaignId : 0);
}

std::string AnnouncementModel::CampaignId() const {
  if (announcementSource == AnnouncementSource::Weft) return promotionData ? promotionData->Id : "";
  return MessageFormat ? std::to_string(MessageFormat->campaignId) : "";
}

}  // namespace Qor::Modules::Messaging
