/*
 * Acts out the loading, showing and rewarding of adverts with timers. Load answers after half a
 * second with an advert or an error; Show waits for a later frame, then refuses the advert or
 * passes it to Start, which fills `playing` and sets the timer that marks the reward as earned.
 * The advert stays in `playing` past its end, until Close takes it out. Callbacks to the caller go
 * through Deliver, which decides the thread they run on, while PlayingChanged is raised directly.
 */
#include "engine/device/ad_network.h"

#include <thread>

#include "core/format.h"
#include "core/runtime.h"

namespace Engine {

std::string RewardedAdvert::ResponseInfo() const {
  return "LocalAds adUnitId=" + adUnitId + " responseId=" + id;
}

void AdNetwork::Deliver(std::function<void()> call) const {
  if (!call) return;
  if (!callBackFromThread) return call();
  // A real network calls from threads of its own; the frame waits, so nothing else runs meanwhile.
  std::thread(std::move(call)).join();
}

void AdNetwork::Initialize(std::function<void(std::vector<AdAdapterStatus>)> done) {
  Core::After(0, {this, [this, done = std::move(done)] {
                    initialized = true;
                    std::vector<AdAdapterStatus> adapters{
                        {.name = "LocalAds", .state = "Ready", .latencyMs = 12, .description = "Stand-in"}};
                    Deliver([done, adapters] { done(adapters); });
                  }});
}

void AdNetwork::Load(const std::string& adUnitId, AdRequest request, LoadCallback done) {
  // Counts the request, not the result, so a load that ends without an advert is counted too.
  ++loadsAsked;
  Core::After(0.5, {this, [this, adUnitId, request = std::move(request), done = std::move(done)] {
                      // Read when the answer is due, so a change made in the half second after the
                      // call still decides the outcome.
                      if (noFill) {
                        Deliver([done] { done(nullptr, AdError{3, "No fill."}); });
                        return;
                      }
                      auto advert = std::make_shared<RewardedAdvert>(
                          adUnitId, Core::Format("local-{0}", nextId++), request);
                      Deliver([done, advert] { done(advert, std::nullopt); });
                    }});
}

void AdNetwork::Show(const AdvertPtr& advert, RewardCallback onReward) {
  Core::After(0, {this, [this, advert, onReward = std::move(onReward)] {
                    // Only one advert plays at a time. One refused because another is playing is
                    // not marked as shown, so it can be tried again later.
                    if (showFails || playing || !advert->CanShowAd()) {
                      const std::string message =
                          showFails ? "The advert could not be played." : "The advert is not ready.";
                      // An advert that failed to play is spent, as a real network's is.
                      if (showFails) advert->shown = true;
                      Deliver([advert, message] {
                        if (advert->handlers.failed) advert->handlers.failed({1, message});
                      });
                      return;
                    }
                    advert->shown = true;
                    playingReward = onReward;
                    Start(advert);
                  }});
}

void AdNetwork::Start(const AdvertPtr& advert) {
  ++advertsShown;
  // Set before the handlers run, so the opened handler already finds this advert in Current().
  playing = Playing{.advert = advert, .endsAt = Core::Time().seconds + advertSeconds};
  Deliver([advert] {
    if (advert->handlers.opened) advert->handlers.opened();
    if (advert->handlers.impressionRecorded) advert->handlers.impressionRecorded();
  });
  PlayingChanged.Raise();
  rewardTimer = Core::After(advertSeconds, {this, [this] {
                                              if (!playing) return;
                                              playing->rewardEarned = true;
                                              // With a late reward set, the timer only marks the
                                              // reward as earned, and Close schedules the payment.
                                              if (!lateRewardSeconds) Reward(playing->advert, playingReward);
                                              PlayingChanged.Raise();
                                            }});
}

void AdNetwork::Reward(const AdvertPtr& advert, const RewardCallback& onReward) const {
  const bool paid = reportsPaid;
  Deliver([advert, onReward, paid] {
    if (onReward) onReward("Reward", 1);
    if (paid && advert->handlers.paid) advert->handlers.paid(1500, "USD");
  });
}

double AdNetwork::SecondsLeft() const {
  // The advert outlives its end time until it is closed, hence the clamp: with endsAt 15, second
  // 12 gives 3 and second 20 gives 0.
  return playing ? std::max(0.0, playing->endsAt - Core::Time().seconds) : 0;
}

void AdNetwork::Close() {
  if (!playing) return;
  // Emptied first, so listeners of PlayingChanged and the closed handler find nothing playing.
  const Playing ended = *std::exchange(playing, std::nullopt);
  rewardTimer.Cancel();
  RewardCallback onReward = std::exchange(playingReward, nullptr);
  PlayingChanged.Raise();
  Deliver([advert = ended.advert] {
    if (advert->handlers.closed) advert->handlers.closed();
  });
  // With a 5 second advert and a late reward of 2, a close at second 6 pays at second 8. A close
  // at second 3 has cancelled the timer before the reward was earned, so nothing is paid.
  if (ended.rewardEarned && lateRewardSeconds) {
    Core::After(*lateRewardSeconds,
                {this, [this, advert = ended.advert, onReward] { Reward(advert, onReward); }});
  }
}

}  // namespace Engine
