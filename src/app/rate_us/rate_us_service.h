#pragma once

namespace Qor::Modules::RateUs {

// Asks the player to rate the app, when the time is right.
class IRateUsService {
 public:
  virtual ~IRateUsService() = default;

  virtual void RequestRateUsPopup() = 0;
  virtual void OpenNativeRateUsPopup() = 0;
  virtual void RegisterRatePopupShownDate() = 0;
  virtual void RegisterRateAppResponse(bool appRated) = 0;
  virtual bool CanAskForRating() const = 0;
  virtual void SetRatingPending() = 0;
};

}  // namespace Qor::Modules::RateUs
