/*
 * Mirrors the network's current advert on screen. A change of the playing advert switches the
 * content on or off through Refresh, and OnUpdate rewrites the countdown label while one plays.
 */
#include "app/ads/advert_screen.h"

#include <cmath>

#include "core/format.h"

namespace Qor::Modules::Ads {

void AdvertScreen::Describe(Core::TypeTable<AdvertScreen>& type) {
  type.Base<Component>()
      .Inject(&AdvertScreen::Init)
      .Field("content", &AdvertScreen::content)
      .Field("countdown", &AdvertScreen::countdown)
      .Field("countdownText", &AdvertScreen::countdownText)
      .Field("rewardedText", &AdvertScreen::rewardedText)
      .Method("Close", &AdvertScreen::Close);
}

void AdvertScreen::OnStart() {
  device->adNetwork.PlayingChanged.Add(this, &AdvertScreen::Refresh);
  // Covers an advert that was already playing before the subscription above.
  Refresh();
}

void AdvertScreen::Refresh() {
  const auto& playing = device->adNetwork.Current();
  content->SetActive(playing.has_value());
  OnUpdate();
}

void AdvertScreen::OnUpdate() {
  const auto& playing = device->adNetwork.Current();
  if (!playing || !countdown) return;
  // Rounds up, so 4.2 seconds left reads as 5.
  const auto seconds = static_cast<std::int32_t>(std::ceil(device->adNetwork.SecondsLeft()));
  countdown->text = playing->rewardEarned ? rewardedText : Core::Format(countdownText, seconds);
}

}  // namespace Qor::Modules::Ads
