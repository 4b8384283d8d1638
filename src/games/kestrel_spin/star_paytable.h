// The star paytable of the round of gifts: four levels of stars and their prizes, counted at the round's end.
#pragma once

#include "games/kestrel_spin/bonus_items.h"

namespace Qor::Slots::KestrelSpin {

// The four star levels and their prizes; at the end of a round it counts the stars and pays the levels.
class StarPaytableView final : public Engine::Component {
 public:
  static constexpr std::int32_t MAX_STARS = 12;
  static constexpr std::int32_t STAR_INCREMENT = 3;

  static void Describe(Core::TypeTable<StarPaytableView>& type) {
    using Self = StarPaytableView;
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Method("OnBackButton", &Self::OnBackButton)
        .Field("starLevelViews", &Self::starLevelViews)
        .Field("starsViews", &Self::starsViews)
        .Field("arrowView", &Self::arrowView)
        .Field("prizeDisplayTxts", &Self::prizeDisplayTxts)
        .Field("backButton", &Self::backButton)
        .Field("startAnimationSound", &Self::startAnimationSound)
        .Field("lowJackpotSound", &Self::lowJackpotSound)
        .Field("mediumJackpotSound", &Self::mediumJackpotSound)
        .Field("largeJackpotSound", &Self::largeJackpotSound)
        .Field("hugeJackpotSound", &Self::hugeJackpotSound);
  }
  void InitAudio(Audio::IAudioSources& sources) { audioSources = &sources; }
  // The counter sits on this same node and may be absent, so its users test it first.
  void OnStart() override { winningsCounter = GetNode().Get<CountUpNumbers>(); }

  // Has to run before DisplayResults, which pays from the bet kept here; without it the bet is 0
  // and so is each prize. A bet of 200 labels the levels with 1000, 10000, 20000 and 100000. The
  // loop ends at the shorter of the labels and the prizes.
  void Init(std::int64_t betAmount) {
    bet = betAmount;
    for (std::size_t level = 0; level < prizeDisplayTxts.size() && level < std::size(kPrizes); ++level) {
      const NodeRef& label = prizeDisplayTxts[level];
      const std::string text = Core::FormatNumber(bet * kPrizes[level], "n0");
      if (auto* sized = label ? label->Get<DynamicSizedText>() : nullptr) {
        sized->SetText(text);
      } else {
        SetText(label, text);
      }
    }
  }

  // Counts the stars one at a time and pays a level at each third one. With 7 stars, star 3 pays 5
  // bets and star 6 pays 50, while star 7 only lights the first star again. Twelve stars take
  // about 17.5 seconds: 0.8 to begin, 0.6 a star, 2 a level and 1.5 at the end.
  Core::Routine DisplayResults(std::int32_t starCount, std::int64_t balance) {
    SetActive(backButton, false);
    std::size_t levelPosition = 0;
    std::size_t starPosition = 0;
    co_await Core::Seconds(0.8);
    std::int64_t running = balance;
    for (std::int32_t star = 1; star <= starCount; ++star) {
      // Carries the stars still to be counted: of 7 stars, the first sends 6 and the last 0.
      EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncStarCount, std::int32_t{starCount - star});
      if (starPosition < starsViews.size()) Light(starsViews[starPosition], true);
      ++starPosition;
      if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), startAnimationSound);
      co_await Core::Seconds(0.6);
      if (star % STAR_INCREMENT != 0) continue;
      // Integer division gives a level from 0: star 3 gives 0 and star 12 gives 3. Past star 12
      // the index leaves the table, so the prize is 0 and no jingle plays.
      const std::size_t level = static_cast<std::size_t>(star / STAR_INCREMENT - 1);
      if (levelPosition < starLevelViews.size()) {
        const NodeRef& levelView = starLevelViews[levelPosition];
        SetActive(arrowView, true);
        if (arrowView && levelView) SetLocalPositionY(*arrowView, levelView->LocalPosition().y);
        pulse = Core::StartRoutine(this, Pulse(levelView));
      }
      const std::int64_t prize = level < std::size(kPrizes) ? bet * kPrizes[level] : 0;
      const Audio::AudioClip* jingles[] = {&lowJackpotSound, &mediumJackpotSound, &largeJackpotSound,
                                           &hugeJackpotSound};
      if (level < std::size(jingles) && audioSources)
        PlayOnce(audioSources->AnimationDrivenSoundEffects(), *jingles[level]);
      running += prize;
      // The counter shows the balance with every prize so far, while the event below carries this
      // level's prize alone.
      if (winningsCounter) winningsCounter->UpdateField(running, true);
      EventManagerTyped::Queue(GiftBonusGameViewEvents::UpdateWinnings, prize);
      co_await Core::Seconds(1.5);
      starPosition = 0;
      // The row goes dark for the next level, but after star 12 it stays lit, as no level follows.
      if (star != MAX_STARS) ResetStarColor();
      co_await Core::Seconds(0.5);
      ++levelPosition;
    }
    co_await Core::Seconds(1.5);
    displayFinished = true;
  }

  void OnBackButton() { EventManagerTyped::Queue(GiftBonusGameViewEvents::ShowStarPanel); }
  void ResetStarColor() {
    for (const NodeRef& star : starsViews) Light(star, false);
  }
  // Undoes what DisplayResults leaves behind: the hidden back button, the arrow, the lit stars and
  // the finished flag. The bet and the prize labels stay as Init set them.
  void Reset() {
    if (winningsCounter) winningsCounter->Reset();
    SetActive(arrowView, false);
    SetActive(backButton, true);
    displayFinished = false;
    ResetStarColor();
  }

  std::vector<NodeRef> starLevelViews;
  std::vector<NodeRef> starsViews;
  NodeRef arrowView;
  std::vector<NodeRef> prizeDisplayTxts;
  NodeRef backButton;
  // True only from the end of DisplayResults, after its last wait, until Reset.
  bool displayFinished = false;
  Audio::AudioClip startAnimationSound;
  Audio::AudioClip lowJackpotSound;
  Audio::AudioClip mediumJackpotSound;
  Audio::AudioClip largeJackpotSound;
  Audio::AudioClip hugeJackpotSound;

 private:
  // Multiples of the bet, lowest level first; the order must match the labels and the jingles,
  // which share the index.
  static constexpr std::int64_t kPrizes[] = {5, 50, 100, 500};

  static void Light(const NodeRef& star, bool lit) {
    if (!star) return;
    if (auto* image = star->Get<Engine::Image>())
      image->color = lit ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.16f, 0.16f, 0.16f, 1};
  }
  // Grows the level to 1.3 with a quarter sine that slows at the top, then shrinks it with the
  // matching cosine. It ends at scale 1, so the level views should rest at that scale.
  Core::Routine Pulse(NodeRef level) {
    co_await Tween(level, std::nullopt, Engine::Vec3(1.3f, 1.3f, 1), 0.8f,
                   [](float t) { return std::sin(t * 1.5707964f); });
    co_await Tween(level, std::nullopt, Engine::Vec3(1, 1, 1), 0.8f,
                   [](float t) { return 1 - std::cos(t * 1.5707964f); });
  }

  Audio::IAudioSources* audioSources = nullptr;
  CountUpNumbers* winningsCounter = nullptr;
  std::int64_t bet = 0;
  Core::Handle pulse;
};

void RegisterStarPaytable(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::KestrelSpin
