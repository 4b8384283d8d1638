// What a promotion pop-up says and what its buttons do, as the promotion's asset value gives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"
#include "plinth/promotions/promotion.h"

namespace Qor::Refrain::InAppMessage {

// Fills the label whose id it has: "Type" is "sku" or "plaintext", and "Value" the product or the text.
struct LabelInfo {
  static void Describe(Core::TypeTable<LabelInfo>& type);

  std::string id;
  Core::Value metadata;
};

// Kept as read; the pop-up does not use it.
struct ImageInfo {
  static void Describe(Core::TypeTable<ImageInfo>& type);

  std::string id;
  std::string url;
};

// Gives the button whose id it has its action, a deep link whose "Type" may also be "dismiss", and a caption.
struct ButtonInfo {
  static void Describe(Core::TypeTable<ButtonInfo>& type);

  std::string id;
  Core::Value action;
  std::optional<LabelInfo> label;
  std::optional<ImageInfo> image;
};

}  // namespace Qor::Refrain::InAppMessage

namespace Qor::Modules::Promotions {

struct InAppMetaConfig {
  static void Describe(Core::TypeTable<InAppMetaConfig>& type);

  std::vector<Refrain::InAppMessage::LabelInfo> Labels;
  std::vector<Refrain::InAppMessage::ButtonInfo> Buttons;
  std::vector<Refrain::InAppMessage::ImageInfo> Images;
  std::string Layout;
};

struct PromotionInAppData {
  explicit PromotionInAppData(InAppMetaConfig meta) : InAppMeta(std::move(meta)) {}

  InAppMetaConfig InAppMeta;
  std::string CmpId;
};

namespace PromotionUtils {

// Reads the promotion's asset value; none, after a handled exception, when it cannot be read.
std::optional<PromotionInAppData> GetPromotionInAppData(const Plinth::Promotions::Promotion& promotion);
// Turns an object that was stored as an escaped JSON string back into the object's own text.
std::string ValidateAndTrimAssetMetaData(const std::string& text);

}  // namespace PromotionUtils

}  // namespace Qor::Modules::Promotions
