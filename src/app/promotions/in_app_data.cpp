/*
 * Turns a promotion's asset value into a typed in-app configuration. The Describe methods name the
 * JSON keys for each type, capitalised at the top level and in lower case within the entries. The
 * text is first repaired, because nested objects can arrive as escaped strings, and then parsed; a
 * failure is logged and yields no data.
 */
#include "app/promotions/in_app_data.h"

#include "core/json_mapping.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Refrain::InAppMessage {

void LabelInfo::Describe(Core::TypeTable<LabelInfo>& type) {
  type.Field("id", &LabelInfo::id).Field("metadata", &LabelInfo::metadata);
}

void ImageInfo::Describe(Core::TypeTable<ImageInfo>& type) {
  type.Field("id", &ImageInfo::id).Field("url", &ImageInfo::url);
}

void ButtonInfo::Describe(Core::TypeTable<ButtonInfo>& type) {
  type.Field("id", &ButtonInfo::id)
      .Field("action", &ButtonInfo::action)
      .Field("label", &ButtonInfo::label)
      .Field("image", &ButtonInfo::image);
}

}  // namespace Qor::Refrain::InAppMessage

namespace Qor::Modules::Promotions {

void InAppMetaConfig::Describe(Core::TypeTable<InAppMetaConfig>& type) {
  type.Field("Labels", &InAppMetaConfig::Labels)
      .Field("Buttons", &InAppMetaConfig::Buttons)
      .Field("Images", &InAppMetaConfig::Images)
      .Field("Layout", &InAppMetaConfig::Layout);
}

namespace PromotionUtils {

// Unwraps quoted objects in one pass: "metadata":"{\"size\":\"3\"}" becomes
// "metadata":{"size":"3"}. Text that matches no pattern is copied unchanged.
std::string ValidateAndTrimAssetMetaData(const std::string& text) {
  std::string repaired;
  repaired.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = std::string_view(text).substr(at);
    if (rest.starts_with("\"{\\\"")) {
      repaired += "{\"";
      // Skips all four matched characters, so none of them is looked at again.
      at += 4;
    } else if (rest.starts_with("\\\"}\"")) {
      // Must be tested before the plain escaped quote, which would match the same first two
      // characters and leave the closing outer quote behind.
      repaired += "\"}";
      at += 4;
    } else if (rest.starts_with("\\\"")) {
      repaired += '"';
      at += 2;
    } else {
      repaired += text[at++];
    }
  }
  return repaired;
}

std::optional<PromotionInAppData> GetPromotionInAppData(const Plinth::Promotions::Promotion& promotion) {
  try {
    const std::string text = ValidateAndTrimAssetMetaData(promotion.AssetValue);
    return PromotionInAppData(Core::FromJson<InAppMetaConfig>(text));
  } catch (const std::exception& error) {
    // The log names the promotion, since the caller learns only that there is no data.
    Plinth::QorLog::LogHandledException(std::runtime_error(
        "GetInAppData - Asset value could not be determined for " + promotion.Name + ", " + error.what()));
    return std::nullopt;
  }
}

}  // namespace PromotionUtils

}  // namespace Qor::Modules::Promotions
