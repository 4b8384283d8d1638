// Stands in for the advertising network: rewarded adverts by ad unit, played full screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/timer.h"

namespace Engine {

struct AdError {
  std::int32_t code = 0;
  std::string message;
};

struct AdAdapterStatus {
  std::string name;
  std::string state;
  std::int32_t latencyMs = 0;
  std::string description;
};

// A request for an advert. Extras are key/value pairs for the network, such as "rdp".
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
};

// One loaded rewarded advert. Its handlers are called on the main thread or, while the network is told to
// call back from another thread, on a thread of its own that the main thread waits for.
class RewardedAdvert {
 public:
  struct Handlers {
    std::function<void(std::int64_t valueMicros, std::string currency)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(AdError error)> failed;
  };

  RewardedAdvert(std::string adUnitId, std::string id, AdRequest request)
      : adUnitId(std::move(adUnitId)), id(std::move(id)), request(std::move(request)) {}

  const std::string& AdUnitId() const { return adUnitId; }
  const AdRequest& Request() const { return request; }
  bool CanShowAd() const { return !shown && !destroyed; }
  std::string ResponseInfo() const;
  void Destroy() { destroyed = true; }

  Handlers handlers;

 private:
  friend class AdNetwork;

  std::string adUnitId;
  std::string id;
  AdRequest request;
  bool shown = false;
  bool destroyed = false;
};

using AdvertPtr = std::shared_ptr<RewardedAdvert>;

// What the network plays. There are no real adverts: one plays for `advertSeconds`, then pays its reward,
// and the player may close it at any moment. Everything is answered in a later frame.
class AdNetwork final : public Core::Object {
 public:
  using LoadCallback = std::function<void(AdvertPtr advert, std::optional<AdError> error)>;
  using RewardCallback = std::function<void(std::string type, std::int32_t amount)>;

  struct Playing {
    AdvertPtr advert;
    double endsAt = 0;
    bool rewardEarned = false;
  };

  void Initialize(std::function<void(std::vector<AdAdapterStatus>)> done);
  bool IsInitialized() const { return initialized; }
  void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds = std::move(ids); }
  const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds; }
  // The mediation partner's consent switch.
  void SetHasUserConsent(bool consent) { userConsent = consent; }
  std::optional<bool> HasUserConsent() const { return userConsent; }

  void Load(const std::string& adUnitId, AdRequest request, LoadCallback done);
  void Show(const AdvertPtr& advert, RewardCallback onReward);

  // The advert on screen, for whatever draws it.
  const std::optional<Playing>& Current() const { return playing; }
  double SecondsLeft() const;
  // The player's close button.
  void Close();
  // Raised on the main thread whenever an advert starts, earns its reward or goes.
  Core::Event<> PlayingChanged;

  std::int32_t LoadsAsked() const { return loadsAsked; }
  std::int32_t AdvertsShown() const { return advertsShown; }

  // What the network will do. Left alone, every load fills and every advert pays at its end.
  double advertSeconds = 5;
  bool noFill = false;
  bool showFails = false;
  // Pay the reward this long after the close instead of at the end.
  std::optional<double> lateRewardSeconds;
  bool reportsPaid = true;
  bool callBackFromThread = false;

 private:
  void Deliver(std::function<void()> call) const;
  void Start(const AdvertPtr& advert);
  void Reward(const AdvertPtr& advert, const RewardCallback& onReward) const;

  std::vector<std::string> testDeviceIds;
  std::optional<bool> userConsent;
  std::optional<Playing> playing;
  RewardCallback playingReward;
  Core::Handle rewardTimer;
  std::int32_t loadsAsked = 0;
  std::int32_t advertsShown = 0;
  std::int32_t nextId = 1;
  bool initialized = false;
};

}  // namespace Engine
