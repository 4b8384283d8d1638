/*
 * Converts backend records into the promotion list and raises PromoEnded for promotions whose end
 * has passed. The converted promotions are collected in slots and enter the list together;
 * OnPromosUpdated then picks the one that ends first and sets a timer for it. When the timer
 * fires, ended entries leave the list and the choice is made again, so one timer serves the whole
 * list. Losing the focus cancels the timer, and regaining it compares the end with the clock anew.
 */
#include "plinth/promotions/expiring_promotions.h"

#include <algorithm>
#include <memory>

#include "core/runtime.h"
#include "core/timer.h"
#include "engine/device/device.h"

namespace Plinth::Promotions {
namespace {

using PromotionRecord = Weft::SDK::promotions::Model::PromotionV1PromotionModel;

// Both the download request and the lookup of its results run over this table, so a type added
// here is fetched and stored alike.
constexpr ImageType kStoreImageTypes[] = {ImageType::SHOP, ImageType::TILE, ImageType::POPUP};

PromotionDetails CommonDetailsOf(const PromotionRecord& record) {
  PromotionDetails details{.Id = record._id,
                           .Enabled = record.enabled,
                           .Priority = record.priority,
                           .From = record.from,
                           .To = record.to};
  if (record.action) {
    // An unknown action type becomes NONE, but the action's value is kept.
    details.Action = {.Type = Core::ParseEnum<ActionType>(record.action->type).value_or(ActionType::NONE),
                      .Value = record.action->value};
  }
  return details;
}

std::string ImageAddressOf(const PromotionRecord& record, ImageType type) {
  // The key is the enumerator's name, so renaming an ImageType changes which image is found.
  return Utils::CommonUtils::GetValueOrDefault<std::string>(record.images, Core::EnumName(type));
}

}  // namespace

ExpiringPromotions::ExpiringPromotions(AssetLoading::IImageLoadingService& imageLoadingService,
                                       Engine::Device& device, std::string imageFolder)
    : imageLoadingService(imageLoadingService), imageFolder(std::move(imageFolder)) {
  device.FocusChanged.Add(this, &ExpiringPromotions::OnAppFocus);
}

void ExpiringPromotions::GetPromotionsFromWeftPromotions(const std::vector<Record>& records,
                                                         Core::Action<> done) {
  promotions.clear();
  // With no records no slot would be filled, and done would never be called.
  if (records.empty()) return done();

  struct Conversion {
    PromotionList slots;
    std::size_t completed = 0;
  };
  // Shared, as the callbacks may outlive this call. The slots are sized beforehand, so the list
  // follows the order of the records, not of the answers, and an immediate answer is not mistaken
  // for the last. With three records of which the second yields null, the list holds the first and
  // the third.
  const auto conversion = std::make_shared<Conversion>(PromotionList(records.size()));
  for (std::size_t index = 0; index < records.size(); ++index) {
    const auto fillSlot = [this, conversion, index, done](const Core::Own<Promotion>& promotion) {
      conversion->slots[index] = promotion;
      // Counts answers, null ones included, so each record must answer exactly once. If one stays
      // silent, this conversion neither fills the list nor calls done.
      if (++conversion->completed < conversion->slots.size()) return;
      promotions = std::move(conversion->slots);
      std::erase_if(promotions, [](const Core::Own<Promotion>& slot) { return !slot; });
      done();
    };
    GetPromotionFromWeftPromotion(records[index], {this, fillSlot});
  }
}

void ExpiringPromotions::ProcessStorePromotion(const Record& record, PromotionCallback callback) {
  std::vector<std::string> addresses;
  for (const ImageType type : kStoreImageTypes) addresses.push_back(ImageAddressOf(record, type));

  // The record is copied, because the caller's reference may be gone when the images arrive.
  const auto onImages = [record, callback](const AssetLoading::ImageMap& images) {
    PromotionDetails details = CommonDetailsOf(record);
    details.Tag = "STORE";
    for (const ImageType type : kStoreImageTypes) {
      // An image missing from the reply is stored as null, and the promotion is delivered all the
      // same.
      const auto found = images.find(ImageAddressOf(record, type));
      details.Images[type] = found != images.end() ? found->second : nullptr;
    }
    callback(Core::Make<Promotion>(std::move(details)));
  };
  imageLoadingService.DownloadImages(addresses, imageFolder, {this, onImages});
}

void ExpiringPromotions::ProcessPopUpPromotion(const Record& record, const PromotionCallback& callback) {
  PromotionDetails details = CommonDetailsOf(record);
  details.Name = record.name;
  details.PromoType = PromotionType::PopUp;
  details.AssetValue = record.assetValue;
  details.AssetBundleUrls = record.assetBundleUrls;
  details.metaData = record.meta;
  callback(Core::Make<Promotion>(std::move(details)));
}

void ExpiringPromotions::OnPromosUpdated() {
  CancelTimer();
  earliestToEnd = nullptr;
  // std::ranges::min needs at least one element. An empty list leaves no timer and raises no
  // PromosUpdated.
  if (promotions.empty()) return;
  earliestToEnd = std::ranges::min(promotions, {}, [](const Core::Own<Promotion>& each) { return each->To; });
  SetTimer();
  PromosUpdated.Raise();
}

void ExpiringPromotions::SetTimer() {
  const Core::TimeSpan wait = earliestToEnd->To - Core::UtcNow();
  const Core::TimeSpan longest = Core::TimeSpan::FromDays(RefreshTimeInDays);
  // A long wait is split: with 45 days left, the timer runs for 30 and then OnPromosUpdated sets
  // another for the remaining 15. An end already in the past is clamped to a wait of zero.
  const auto onTick =
      wait > longest ? &ExpiringPromotions::OnPromosUpdated : &ExpiringPromotions::OnTimerExpires;
  timer = Core::After(std::clamp(wait, {}, longest).TotalSeconds(), {this, onTick}, Core::Clock::Real);
}

void ExpiringPromotions::OnTimerExpires() {
  CancelTimer();
  // Over a copy, since a handler may fetch the list anew.
  for (const Core::Own<Promotion>& promotion : PromotionList(promotions)) {
    if (promotion->To > Core::UtcNow()) continue;
    PromoEnded.Raise(promotion->Id);
    // Removed after the event, so a handler of PromoEnded can still find the promotion in the
    // list.
    std::erase(promotions, promotion);
  }
  OnPromosUpdated();
}

void ExpiringPromotions::OnAppFocus(bool hasFocus) {
  // Cancelled on either change, so no second timer runs beside the first. earliestToEnd is kept,
  // which lets the watch resume later.
  CancelTimer();
  if (!hasFocus || !earliestToEnd || !ShouldResume()) return;
  if (earliestToEnd->To <= Core::UtcNow()) {
    OnTimerExpires();
  } else {
    SetTimer();
  }
}

}  // namespace Plinth::Promotions
