/*
 * Serves promotions from records built in memory. A fetch builds two records, hands them to the
 * base class for conversion and, once that is done, gives the caller the resulting list and then
 * announces the update. A lookup by id is a whole fetch followed by a search, so it renews the
 * list and raises the update as well.
 */
#include "plinth/promotions/promotion_service_mock.h"

#include <stdexcept>

#include "core/runtime.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::Promotions::Mock {
namespace {

[[noreturn]] void ThrowNotInPromotionMock() {
  throw std::logic_error("The operation is not implemented.");
}

}  // namespace

PromotionServiceMock::PromotionServiceMock(AssetLoading::IImageLoadingService& imageLoadingService,
                                           Engine::Device& device, std::string pictureFolderUrl)
    : ExpiringPromotions(imageLoadingService, device, ImageFolderName),
      pictureFolderUrl(std::move(pictureFolderUrl)) {
  QorLog::LogDebug("NetworkPromotionService::.ctor - NetworkPromotionService initialized");
}

// The clock is read once for each call, so both promotions start at the same moment, and a later
// fetch gives them fresh windows. With a fetch at 12:00:00, id1 ends at 12:00:10 and id2 at
// 12:00:25.
std::vector<PromotionServiceMock::Record> PromotionServiceMock::MakeUpRecords() const {
  const Core::DateTime now = Core::UtcNow();
  const auto bonus = [now](const char* id, std::int32_t priority, double seconds, std::int32_t percent) {
    return Record{._id = id,
                  .enabled = true,
                  .priority = priority,
                  .from = now,
                  .to = now.AddSeconds(seconds),
                  .action = {{.type = "BONUS", .value = percent}}};
  };
  Record first = bonus("id1", 10, 10, 1900);
  first.images = Core::Value::Map({{"SHOP", pictureFolderUrl + "/shop.png"},
                                   {"TILE", pictureFolderUrl + "/tile.png"},
                                   {"POPUP", pictureFolderUrl + "/popup.png"}});
  return {first, bonus("id2", 4, 25, 1800)};
}

void PromotionServiceMock::GetTodayPromotionsAsync(Core::Action<PromotionList> callback, Core::Action<>) {
  // The caller gets the list before the update is announced. The error action has no name here
  // because no path of this fetch reports a failure.
  const auto onConverted = [this, callback] {
    callback(Promotions());
    OnPromosUpdated();
  };
  GetPromotionsFromWeftPromotions(MakeUpRecords(), {this, onConverted});
}

void PromotionServiceMock::GetPromotionByIdAsync(const std::string& id, PromotionCallback callback,
                                                 Core::Action<> error) {
  // The return at the first match keeps error for the case where no promotion has the id.
  const auto pick = [id, callback, error](const PromotionList& list) {
    for (const Core::Own<Promotion>& promotion : list) {
      if (promotion->Id == id) return callback(promotion);
    }
    error();
  };
  GetTodayPromotionsAsync({this, pick});
}

PromotionList PromotionServiceMock::GetAllPromotionsOfTypeBySaleName(const std::vector<PromotionType>&,
                                                                     const std::string&) const {
  ThrowNotInPromotionMock();
}

PromotionList PromotionServiceMock::GetAllPromotionsBySaleName(const std::string&) const {
  ThrowNotInPromotionMock();
}

void PromotionServiceMock::UpdatedUserPromotionDetails(Promotion&, Core::DateTime, Core::Action<>) {
  ThrowNotInPromotionMock();
}

}  // namespace Plinth::Promotions::Mock
