#include "games/kestrel_spin/bonus_views.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "games/kestrel_spin/event_bus.h"
#include "games/kestrel_spin/transforms.h"
#include "plinth/logger/qor_log.h"
#include "slots/bets/bet_model.h"

namespace Qor::Slots::KestrelSpin {

using Plinth::Logger::QorLog;
using NodeRef = Core::Ref<Engine::Node>;

// Number formatting and the fanfare's arithmetic.

std::string FormatNumberString(std::int64_t value, bool truncate, std::int32_t maxDigits) {
  if (!truncate) return Core::FormatNumber(value, "n0");
  if (value == 0) return "0";
  const std::int32_t digits = maxDigits >= 1 && maxDigits <= 14 ? maxDigits : 1;
  const auto threshold =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::stoll(std::string(digits, '9')), 2147483647));
  auto x = static_cast<float>(value);
  std::string suffix;
  if (x > static_cast<float>(threshold)) {
    if (value >= 999999) {
      suffix = "M";
      x /= 1000000;
    } else if (value >= 999) {
      suffix = "K";
      x /= 1000;
    }
  }
  // "#,#.#": grouped, at most one decimal, and no zero before the point.
  const double rounded = std::round(static_cast<double>(x) * 10) / 10;
  const auto whole = static_cast<std::int64_t>(std::floor(std::fabs(rounded)));
  const auto tenth = static_cast<std::int64_t>(std::llround(std::fabs(rounded) * 10)) % 10;
  std::string text = rounded < 0 ? "-" : "";
  if (whole > 0) text += Core::FormatNumber(whole, "n0");
  if (tenth != 0) text += "." + std::to_string(tenth);
  if (whole == 0 && tenth == 0) text += "0";
  return text + suffix;
}

float FanfareDisplayTime(const std::vector<float>& displayTimes, std::int32_t winLevel, bool countFromZero) {
  const std::int32_t count = winLevel + (countFromZero ? 1 : 0);
  float total = 0;
  for (std::int32_t index = 0; index < count && index < Core::Count(displayTimes); ++index)
    total += Core::At(displayTimes, index);
  return total;
}

std::int32_t WinLevelForStars(std::int32_t stars) {
  if (stars == 12) return 4;
  if (stars > 8) return 3;
  if (stars > 5) return 2;
  if (stars > 2) return 1;
  return 0;
}

namespace {

void SetText(const NodeRef& node, std::string text) {
  if (!node) return;
  if (auto* label = node->Get<Engine::Label>()) label->text = std::move(text);
}

void Trigger(const NodeRef& node, const char* trigger) {
  if (!node) return;
  if (auto* animator = node->Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

void SetActive(const NodeRef& node, bool active) {
  if (node) node->SetActive(active);
}

void PlayOnce(Audio::IAudioSource& source, const Audio::AudioClip& clip) {
  if (clip) source.PlayOneShot(clip);
}

void PlayLooped(Audio::IAudioSource& source, const Audio::AudioClip& clip) {
  if (!clip) return;
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
}

float EaseOutQuad(float t) {
  return 1 - (1 - t) * (1 - t);
}

// Moves and scales a node to its targets over `seconds`, with an ease.
Core::Routine Tween(NodeRef node, std::optional<Engine::Vec3> position, std::optional<Engine::Vec3> scale,
                    float seconds, float (*ease)(float) = nullptr) {
  if (!node) co_return;
  const Engine::Vec3 fromPosition = node->LocalPosition();
  const Engine::Vec3 fromScale = node->LocalScale();
  for (float elapsed = 0; elapsed < seconds && node;) {
    co_await Core::NextFrame();
    elapsed += Core::Time().delta;
    float t = std::min(elapsed / std::max(seconds, 1e-4f), 1.0f);
    if (ease) t = ease(t);
    if (!node) co_return;
    if (position) node->SetLocalPosition(fromPosition + (*position - fromPosition) * t);
    if (scale) node->SetLocalScale(fromScale + (*scale - fromScale) * t);
  }
  if (!node) co_return;
  if (position) node->SetLocalPosition(*position);
  if (scale) node->SetLocalScale(*scale);
}

// A position of another node, in the local space of `node`'s parent.
Engine::Vec3 LocalPlaceOf(const Engine::Node& node, const Engine::Node& target) {
  const Engine::Node* parent = node.Parent();
  const Engine::Vec3 world = target.Position();
  if (parent == nullptr) return world;
  return Engine::Vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(world, 1));
}

void StyleLabel(const NodeRef& node, bool missed) {
  if (!node) return;
  auto* label = node->Get<Engine::Label>();
  if (label == nullptr) return;
  label->gradient = missed ? std::vector<Engine::Color>{{0.62f, 0.62f, 0.62f, 1}, {0.62f, 0.62f, 0.62f, 1}}
                           : std::vector<Engine::Color>{{1, 1, 1, 1}, {1, 1, 1, 1}};
  label->outlineColor = missed ? Engine::Color{0, 0, 0, 1} : Engine::Color{0.79f, 0, 0.91f, 1};
}

}  // namespace

// The stage's busy flag blocks every item of the stage.
class BonusGameView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusGameView>& type) {
    type.Base<Component>().Field("busy", &BonusGameView::busy);
  }
  void OnStart() override { busy = false; }
  bool busy = false;
};

namespace {

BonusGameView* StageOf(Engine::Node& node) {
  for (Engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    if (auto* stage = at->Get<BonusGameView>()) return stage;
  }
  return nullptr;
}

}  // namespace

// A view that shows and hides its own node.
class KSView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<KSView>& type) { type.Base<Component>(); }
  bool IsVisible() const { return GetNode().ActiveInHierarchy(); }
  void Show() { GetNode().SetActive(true); }
  void Hide() { GetNode().SetActive(false); }
};

class SelectableView : public KSView {
 public:
  static void Describe(Core::TypeTable<SelectableView>& type) {
    type.Base<KSView>().Method("OnPress", &SelectableView::OnPress);
  }
  virtual void OnPress() {
    EventManagerTyped::Queue(SelectableViewEvents::ViewSelected, static_cast<Core::Object*>(this));
  }
};

// A gift box, balloon, record or present that the player taps.
class BonusGameItemView final : public SelectableView {
 public:
  static void Describe(Core::TypeTable<BonusGameItemView>& type) {
    using Self = BonusGameItemView;
    type.Base<SelectableView>()
        .Method("OnPress", &Self::OnPress)
        .Field("displayTxt", &Self::displayTxt)
        .Field("eventType", &Self::eventType)
        .Field("isReady", &Self::isReady);
  }

  void OnStart() override {
    if (displayTxt) startPosition = displayTxt->LocalPosition();
    parentView = StageOf(GetNode());
  }

  void OnPress() override {
    if (!isReady || isPressed || (parentView && parentView->busy)) return;
    isPressed = true;
    // A pressed item takes no more taps until it is reset.
    if (auto* button = GetNode().Get<Engine::Button>()) button->SetInteractable(false);
    EventManagerTyped::Queue(static_cast<SelectedEvents>(eventType), static_cast<Core::Object*>(this));
    Trigger(NodeRef(GetNode()), "ACTIVE");
  }

  void Disable() { Trigger(NodeRef(GetNode()), "DISABLED"); }

  void Reset() {
    Trigger(NodeRef(GetNode()), "STATIC");
    isReady = false;
    isPressed = false;
    if (auto* button = GetNode().Get<Engine::Button>()) button->SetInteractable(true);
    SetText(displayTxt, "");
    StyleLabel(displayTxt, false);
    if (displayTxt) displayTxt->SetLocalPosition(startPosition);
  }

  NodeRef displayTxt;
  std::int32_t eventType = static_cast<std::int32_t>(SelectedEvents::GiftSelected);
  bool isReady = true;

 private:
  Engine::Vec3 startPosition{};
  bool isPressed = false;
  BonusGameView* parentView = nullptr;
};

// Counts a label up to an amount in at most MAX_TICKS steps.
class CountUpNumbers final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CountUpNumbers>& type) {
    using Self = CountUpNumbers;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Field("textField", &Self::textField)
        .Field("MAX_TICKS", &Self::MAX_TICKS)
        .Field("tickTime", &Self::tickTime)
        .Field("audioTokenUp", &Self::audioTokenUp);
  }
  void Init(Audio::IAudioSources& sources) { audioSources = &sources; }

  void UpdateField(std::int64_t amount, bool playAudio) {
    _playAudio = playAudio;
    if (_isTicking) {
      counting.Cancel();
      Show(finalValue);
      _isTicking = false;
    }
    tickIncrement = MAX_TICKS == 0 ? 1 : std::max<std::int64_t>(amount / MAX_TICKS, 1);
    finalValue = amount;
    counting = Core::StartRoutine(this, CountUp());
  }
  void Reset() { currValue = 0; }

  NodeRef textField;
  std::int32_t MAX_TICKS = 20;
  float tickTime = 0.02f;
  Audio::AudioClip audioTokenUp;
  std::int64_t currValue = 0;

 private:
  Core::Routine CountUp() {
    _isTicking = true;
    if (_playAudio && audioSources && !audioSources->SoundEffects().IsPlaying())
      PlayLooped(audioSources->SoundEffects(), audioTokenUp);
    for (std::int32_t tick = 0; tick < MAX_TICKS; ++tick) {
      currValue += tickIncrement;
      if (currValue >= finalValue) {
        currValue = finalValue;
        Show(currValue);
        break;
      }
      Show(currValue);
      co_await Core::Seconds(tickTime);
    }
    Show(finalValue);
    if (audioSources && audioSources->SoundEffects().IsPlaying()) audioSources->SoundEffects().Stop();
    _isTicking = false;
  }
  void Show(std::int64_t value) { SetText(textField, Core::FormatNumber(value, "n0")); }

  Audio::IAudioSources* audioSources = nullptr;
  std::int64_t tickIncrement = 1;
  std::int64_t finalValue = 0;
  bool _isTicking = false;
  bool _playAudio = false;
  Core::Handle counting;
};

// Mirrors the round's stars and winnings on a mini game's stage.
class MinigameInfoUpdater final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MinigameInfoUpdater>& type) {
    type.Base<Component>()
        .Field("starText", &MinigameInfoUpdater::starText)
        .Field("winningsText", &MinigameInfoUpdater::winningsText);
  }
  void OnStart() override {
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::SyncStarCount, this, &MinigameInfoUpdater::OnStars);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::SyncWinnings, this,
                                 &MinigameInfoUpdater::OnWinnings);
  }
  void OnDestroy() override {
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::SyncStarCount, this,
                                   &MinigameInfoUpdater::OnStars);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::SyncWinnings, this,
                                   &MinigameInfoUpdater::OnWinnings);
  }
  NodeRef starText;
  NodeRef winningsText;

 private:
  void OnStars(std::int32_t stars) { SetText(starText, std::to_string(stars)); }
  void OnWinnings(std::int64_t amount) { SetText(winningsText, FormatNumberString(amount, false, 6)); }
};

struct DialogEntry {
  static void Describe(Core::TypeTable<DialogEntry>& type) {
    type.Field("dialogObject", &DialogEntry::dialogObject).Field("audioClip", &DialogEntry::audioClip);
  }
  NodeRef dialogObject;
  Audio::AudioClip audioClip;
};

// Steps a mini game's host through its instructions, each with its voice.
class DialogSwitcher final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DialogSwitcher>& type) {
    type.Base<Component>().Inject(&DialogSwitcher::Init).Field("dialogs", &DialogSwitcher::dialogs);
  }
  void Init(Audio::IAudioSources& sources) { audioSources = &sources; }
  void OnStart() override {
    for (const DialogEntry& dialog : dialogs) SetActive(dialog.dialogObject, false);
  }

  void AdvanceDialog() {
    if (Core::HasIndex(dialogs, currPosition)) {
      SetActive(Core::At(dialogs, currPosition).dialogObject, false);
      if (audioSources) audioSources->AnimationDrivenSoundEffects().Stop();
    }
    ++currPosition;
    if (Core::HasIndex(dialogs, currPosition)) {
      const DialogEntry& dialog = Core::At(dialogs, currPosition);
      SetActive(dialog.dialogObject, true);
      if (currPosition != stoppedClipIndex && audioSources)
        PlayOnce(audioSources->AnimationDrivenSoundEffects(), dialog.audioClip);
    }
    stoppedClipIndex = -1;
  }
  void StopAudio() {
    if (audioSources) audioSources->AnimationDrivenSoundEffects().Stop();
    stoppedClipIndex = currPosition;
  }
  void SetDialogToIndex(std::int32_t position) {
    if (!Core::HasIndex(dialogs, position)) return;
    if (Core::HasIndex(dialogs, currPosition)) SetActive(Core::At(dialogs, currPosition).dialogObject, false);
    currPosition = position;
    SetActive(Core::At(dialogs, currPosition).dialogObject, true);
  }
  void Reset() {
    currPosition = -1;
    for (const DialogEntry& dialog : dialogs) SetActive(dialog.dialogObject, false);
  }

  std::vector<DialogEntry> dialogs;

 private:
  Audio::IAudioSources* audioSources = nullptr;
  std::int32_t currPosition = -1;
  std::int32_t stoppedClipIndex = -1;
};

struct SizeSelection {
  static void Describe(Core::TypeTable<SizeSelection>& type) {
    type.Field("minChars", &SizeSelection::minChars).Field("textSize", &SizeSelection::textSize);
  }
  std::int32_t minChars = 0;
  float textSize = 1;
};

// A label that shrinks for longer texts.
class DynamicSizedText final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DynamicSizedText>& type) {
    type.Base<Component>().Field("sizes", &DynamicSizedText::sizes);
  }
  void OnCreate() override { std::ranges::stable_sort(sizes, {}, &SizeSelection::minChars); }
  void AdjustSize(std::size_t length) {
    auto* label = GetNode().Get<Engine::Label>();
    if (label == nullptr) return;
    if (baseSize < 0) baseSize = label->size;
    float size = baseSize;
    for (const SizeSelection& row : sizes) {
      if (static_cast<std::size_t>(std::max(row.minChars, 0)) <= length) size = row.textSize;
    }
    if (label->size != size) label->size = size;
  }
  void SetText(const std::string& text) {
    AdjustSize(Core::DecodeUtf8(text).size());
    if (auto* label = GetNode().Get<Engine::Label>()) label->text = text;
  }

  std::vector<SizeSelection> sizes;

 private:
  float baseSize = -1;
};

// Hides its own node when pressed.
class TapToDismiss final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TapToDismiss>& type) {
    type.Base<Component>().Method("OnPress", &TapToDismiss::OnPress);
  }
  void OnPress() { GetNode().SetActive(false); }
};

class StarPanelView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<StarPanelView>& type) {
    type.Base<Component>().Method("OnPress", &StarPanelView::OnPress);
  }
  void OnPress() { EventManagerTyped::Queue(GiftBonusGameViewEvents::ShowStarPanel); }
};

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
  void OnStart() override { winningsCounter = GetNode().Get<CountUpNumbers>(); }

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

  Core::Routine DisplayResults(std::int32_t starCount, std::int64_t balance) {
    SetActive(backButton, false);
    std::size_t levelPosition = 0;
    std::size_t starPosition = 0;
    co_await Core::Seconds(0.8);
    std::int64_t running = balance;
    for (std::int32_t star = 1; star <= starCount; ++star) {
      EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncStarCount, std::int32_t{starCount - star});
      if (starPosition < starsViews.size()) Light(starsViews[starPosition], true);
      ++starPosition;
      if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), startAnimationSound);
      co_await Core::Seconds(0.6);
      if (star % STAR_INCREMENT != 0) continue;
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
      if (winningsCounter) winningsCounter->UpdateField(running, true);
      EventManagerTyped::Queue(GiftBonusGameViewEvents::UpdateWinnings, prize);
      co_await Core::Seconds(1.5);
      starPosition = 0;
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
  bool displayFinished = false;
  Audio::AudioClip startAnimationSound;
  Audio::AudioClip lowJackpotSound;
  Audio::AudioClip mediumJackpotSound;
  Audio::AudioClip largeJackpotSound;
  Audio::AudioClip hugeJackpotSound;

 private:
  static constexpr std::int64_t kPrizes[] = {5, 50, 100, 500};

  static void Light(const NodeRef& star, bool lit) {
    if (!star) return;
    if (auto* image = star->Get<Engine::Image>())
      image->color = lit ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.16f, 0.16f, 0.16f, 1};
  }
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

// What the three mini games share: their items, their stage, their counter and their instructions.
class MiniGameView : public Engine::Component {
 public:
  void InitAudio(Audio::IAudioSources& sources) { audioSources = &sources; }
  bool minigameComplete() const { return _minigameComplete; }

  std::vector<NodeRef> items;
  NodeRef winningsTxt;
  NodeRef instructionsView;
  NodeRef dialogSwitcher;

 protected:
  virtual void Reset() = 0;
  // A stage may be played in the frame in which it is first shown, before it has started.
  void EnsureStarted() {
    if (started) return;
    started = true;
    bonusGameView = GetNode().Get<BonusGameView>();
    winningsCounter = GetNode().Get<CountUpNumbers>();
    Reset();
  }
  BonusGameItemView* Item(std::size_t index) const {
    return index < items.size() && items[index] ? items[index]->Get<BonusGameItemView>() : nullptr;
  }
  void EnableItems(bool value) {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (auto* item = Item(index)) item->isReady = value;
    }
  }
  void ShowItems(bool value) {
    for (const NodeRef& item : items) SetActive(item, value);
  }
  void ResetItems() {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (auto* item = Item(index)) item->Reset();
    }
  }
  void SetBusy(bool value) {
    if (bonusGameView) bonusGameView->busy = value;
  }
  DialogSwitcher* Dialogs() const { return dialogSwitcher ? dialogSwitcher->Get<DialogSwitcher>() : nullptr; }
  void AdvanceDialog() {
    if (auto* dialogs = Dialogs()) dialogs->AdvanceDialog();
  }
  // The next of the box's values for the items that were not picked; none once they run out, and the item
  // then shows nothing.
  std::optional<std::int64_t> NextMissed() {
    const std::vector<std::int64_t>& missed = giftBox.missedValues;
    const std::int32_t index = missedCounter++;
    if (Core::HasIndex(missed, index)) return Core::At(missed, index);
    QorLog::LogWarning("The box has no value for the item {0} that was not picked", index);
    return std::nullopt;
  }
  void ToggleForStarPanel() {
    EnableItems(starPanelOpen);
    starPanelOpen = !starPanelOpen;
  }

  Audio::IAudioSources* audioSources = nullptr;
  BonusGameView* bonusGameView = nullptr;
  CountUpNumbers* winningsCounter = nullptr;
  GiftBox giftBox{GiftGameType::PRIZE};
  Core::Ref<BonusGameItemView> selectedItem;
  std::int32_t missedCounter = 0;
  bool _minigameComplete = false;
  bool starPanelOpen = false;
  bool started = false;
  Core::Handle game;
};

// Two balloons: one for tokens, one for a multiplier.
class BalloonGameView final : public MiniGameView {
 public:
  static void Describe(Core::TypeTable<BalloonGameView>& type) {
    using Self = BalloonGameView;
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Field("balloonViews", &Self::items)
        .Field("winningsTxt", &Self::winningsTxt)
        .Field("baseWinningsTxt", &Self::baseWinningsTxt)
        .Field("multiplierWinningsTxt", &Self::multiplierWinningsTxt)
        .Field("instructionsView", &Self::instructionsView)
        .Field("resultsView", &Self::resultsView)
        .Field("balloonPanel", &Self::balloonPanel)
        .Field("dialogSwitcher", &Self::dialogSwitcher)
        .Field("balloonPopSound", &Self::balloonPopSound);
  }
  void OnStart() override { EnsureStarted(); }

  void Play(const GiftBox& box) {
    EnsureStarted();
    ShowItems(false);
    Trigger(NodeRef(GetNode()), "BUILD");
    _minigameComplete = false;
    giftBox = box;
    game = Core::StartRoutine(this, PlayBalloonGame());
  }

  void Reset() override {
    if (winningsCounter) winningsCounter->Reset();
    SetText(winningsTxt, "");
    SetText(baseWinningsTxt, "");
    SetText(multiplierWinningsTxt, "");
    missedCounter = 0;
    starPanelOpen = false;
    if (auto* dialogs = Dialogs()) dialogs->Reset();
    SetActive(instructionsView, true);
    SetActive(resultsView, false);
    SetActive(balloonPanel, true);
    ResetItems();
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &BalloonGameView::Event_ShowStarPanel);
    SetBusy(false);
  }

  NodeRef baseWinningsTxt;
  NodeRef multiplierWinningsTxt;
  NodeRef resultsView;
  NodeRef balloonPanel;
  Audio::AudioClip balloonPopSound;

 private:
  Core::Routine PlayBalloonGame() {
    stageNum = 1;
    co_await Core::Seconds(1);
    Trigger(balloonPanel, "ENTER");
    EventManagerTyped::Subscribe(SelectedEvents::BalloonSelected, this,
                                 &BalloonGameView::Event_BalloonClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &BalloonGameView::Event_ShowStarPanel);
    EnableItems(true);
    ShowItems(true);
    AdvanceDialog();
    co_await Core::Until([this] { return stageNum != 1; });
    co_await Core::Seconds(1);
    co_await DisplayMissedResults();
    Trigger(balloonPanel, "EXIT");
    co_await Core::Seconds(1);
    ResetItems();
    EnableItems(true);
    EventManagerTyped::Subscribe(SelectedEvents::BalloonSelected, this,
                                 &BalloonGameView::Event_BalloonClicked);
    SetBusy(false);
    AdvanceDialog();
    Trigger(balloonPanel, "ENTER");
    co_await Core::Until([this] { return stageNum != 2; });
    co_await Core::Seconds(1.5);
    co_await DisplayMissedResults();
    SetActive(balloonPanel, false);
    SetActive(resultsView, true);
    if (winningsCounter) winningsCounter->UpdateField(giftBox.payout, true);
    co_await Core::NextFrame();
    co_await Core::Seconds(4);
    _minigameComplete = true;
    Reset();
  }

  void Event_BalloonClicked(BonusGameItemView* view) {
    SetBusy(true);
    selectedItem = view;
    if (audioSources) PlayOnce(audioSources->SoundEffects(), balloonPopSound);
    if (auto* dialogs = Dialogs()) dialogs->StopAudio();
    if (stageNum == 1) {
      // A box without its token stage shows nothing for it.
      const std::int64_t tokens = giftBox.values.empty() ? 0 : giftBox.values.front();
      if (tokens != 0) {
        SetText(view->displayTxt, FormatNumberString(tokens, true, 3));
        SetText(baseWinningsTxt, FormatNumberString(tokens, true, 8));
      }
    } else if (stageNum == 2) {
      const std::string times = Core::FormatNumber(static_cast<std::int64_t>(giftBox.multiplier), "n0");
      SetText(view->displayTxt, times + "x");
      SetText(multiplierWinningsTxt, times + " x");
      SetActive(instructionsView, false);
    }
    EnableItems(false);
    ++stageNum;
    EventManagerTyped::Unsubscribe(SelectedEvents::BalloonSelected, this,
                                   &BalloonGameView::Event_BalloonClicked);
  }

  Core::Routine DisplayMissedResults() {
    for (std::size_t index = 0; index < items.size(); ++index) {
      BonusGameItemView* item = Item(index);
      if (item == nullptr || item == selectedItem.Get()) continue;
      StyleLabel(item->displayTxt, true);
      const std::optional<std::int64_t> value = NextMissed();
      if (!value) continue;
      SetText(item->displayTxt,
              stageNum == 2 ? FormatNumberString(*value, true, 3) : std::to_string(*value) + "x");
    }
    co_await Core::Seconds(2);
  }

  void Event_ShowStarPanel() { ToggleForStarPanel(); }

  std::int32_t stageNum = 1;
};

// Three records: each pays its tokens, or scratches for nothing.
class DJBonusGameView final : public MiniGameView {
 public:
  static void Describe(Core::TypeTable<DJBonusGameView>& type) {
    using Self = DJBonusGameView;
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Field("recordViews", &Self::items)
        .Field("winningsTxt", &Self::winningsTxt)
        .Field("roundTokenTxts", &Self::roundTokenTxts)
        .Field("resultsView", &Self::resultsView)
        .Field("instructionsView", &Self::instructionsView)
        .Field("recordPanel", &Self::recordPanel)
        .Field("dialogSwitcher", &Self::dialogSwitcher)
        .Field("recordScratchSound", &Self::recordScratchSound)
        .Field("recordSound", &Self::recordSound);
  }
  void OnStart() override { EnsureStarted(); }

  void Play(const GiftBox& box) {
    EnsureStarted();
    _minigameComplete = false;
    giftBox = box;
    game = Core::StartRoutine(this, PlayDJGame());
  }

  void Reset() override {
    ResetItems();
    SetText(winningsTxt, "");
    for (std::size_t stage = 0; stage < 3 && stage < roundTokenTxts.size(); ++stage)
      SetText(roundTokenTxts[stage], "");
    missedCounter = 0;
    SetBusy(false);
    starPanelOpen = false;
    if (winningsCounter) winningsCounter->Reset();
    if (auto* dialogs = Dialogs()) dialogs->Reset();
    SetActive(instructionsView, true);
    SetActive(resultsView, false);
    SetActive(recordPanel, true);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &DJBonusGameView::Event_ShowStarPanel);
  }

  std::vector<NodeRef> roundTokenTxts;
  NodeRef resultsView;
  NodeRef recordPanel;
  Audio::AudioClip recordScratchSound;
  Audio::AudioClip recordSound;

 private:
  void ResetStage() {
    ResetItems();
    EnableItems(true);
    EventManagerTyped::Subscribe(SelectedEvents::DJSelected, this, &DJBonusGameView::Event_RecordClicked);
    SetBusy(false);
  }

  Core::Routine PlayDJGame() {
    Trigger(NodeRef(GetNode()), "BUILD");
    stageNum = 1;
    EventManagerTyped::Subscribe(SelectedEvents::DJSelected, this, &DJBonusGameView::Event_RecordClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &DJBonusGameView::Event_ShowStarPanel);
    EnableItems(true);
    AdvanceDialog();
    for (std::int32_t stage = 1; stage <= 3; ++stage) {
      co_await Core::Until([this, stage] { return stageNum > stage; });
      co_await Core::Seconds(1);
      co_await DisplayMissedResults();
      co_await Core::Seconds(1);
      Trigger(recordPanel, "EXIT");
      if (stage == 3) {
        co_await Core::Seconds(0.5);
        break;
      }
      co_await Core::Seconds(1);
      ResetStage();
      AdvanceDialog();
      co_await Core::Seconds(0.5);
      Trigger(recordPanel, "ENTER");
    }
    SetActive(recordPanel, false);
    if (winningsCounter) winningsCounter->UpdateField(giftBox.payout, true);
    SetActive(resultsView, true);
    co_await Core::NextFrame();
    co_await Core::Seconds(4);
    _minigameComplete = true;
    Reset();
  }

  // A stage without its value is a scratch and shows nothing.
  void Event_RecordClicked(BonusGameItemView* view) {
    SetBusy(true);
    selectedItem = view;
    const auto stage = static_cast<std::size_t>(stageNum - 1);
    const std::int64_t value = stage < giftBox.values.size() ? giftBox.values[stage] : 0;
    if (audioSources)
      PlayOnce(audioSources->AnimationDrivenSoundEffects(), value != 0 ? recordSound : recordScratchSound);
    if (giftBox.values.size() >= 3) {
      SetText(view->displayTxt, FormatNumberString(value, true, 4));
      if (stage < roundTokenTxts.size()) SetText(roundTokenTxts[stage], Core::FormatNumber(value, "n0"));
    }
    if (stageNum == 3) SetActive(instructionsView, false);
    EnableItems(false);
    ++stageNum;
    EventManagerTyped::Unsubscribe(SelectedEvents::DJSelected, this, &DJBonusGameView::Event_RecordClicked);
  }

  Core::Routine DisplayMissedResults() {
    for (std::size_t index = 0; index < items.size(); ++index) {
      BonusGameItemView* item = Item(index);
      if (item == nullptr || item == selectedItem.Get()) continue;
      item->Disable();
      StyleLabel(item->displayTxt, true);
      if (const std::optional<std::int64_t> value = NextMissed())
        SetText(item->displayTxt, FormatNumberString(*value, true, 4));
    }
    co_await Core::Seconds(1.5);
  }

  void Event_ShowStarPanel() { ToggleForStarPanel(); }

  std::int32_t stageNum = 1;
};

// One present: a foul's prize, or the party saver of a fake foul.
class PartyFoulBonusGameView final : public MiniGameView {
 public:
  static void Describe(Core::TypeTable<PartyFoulBonusGameView>& type) {
    using Self = PartyFoulBonusGameView;
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Method("RemoveInstructions", &Self::RemoveInstructions)
        .Field("giftViews", &Self::items)
        .Field("winningsTxt", &Self::winningsTxt)
        .Field("partySaverIcon", &Self::partySaverIcon)
        .Field("resultsTransform", &Self::resultsTransform)
        .Field("instructionsView", &Self::instructionsView)
        .Field("dialogSwitcher", &Self::dialogSwitcher)
        .Field("partySaverSound", &Self::partySaverSound)
        .Field("numberStingerSound", &Self::numberStingerSound);
  }
  void OnStart() override { EnsureStarted(); }

  void Play(const GiftBox& box) {
    EnsureStarted();
    Trigger(NodeRef(GetNode()), "BUILD");
    _minigameComplete = false;
    selectionComplete = false;
    giftBox = box;
    game = Core::StartRoutine(this, PlayPartyFoulGame());
  }

  void RemoveInstructions() { SetActive(instructionsView, false); }

  void Reset() override {
    if (auto* dialogs = Dialogs()) dialogs->Reset();
    SetActive(instructionsView, true);
    SetActive(partySaverIcon, false);
    if (partySaverIcon) partySaverIcon->SetLocalScale(0.2f);
    missedCounter = 0;
    starPanelOpen = false;
    if (winningsCounter) winningsCounter->Reset();
    ResetItems();
    SetText(winningsTxt, "");
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &PartyFoulBonusGameView::Event_ShowStarPanel);
    SetBusy(false);
  }

  NodeRef partySaverIcon;
  NodeRef resultsTransform;
  Audio::AudioClip partySaverSound;
  Audio::AudioClip numberStingerSound;

 private:
  Core::Routine PlayPartyFoulGame() {
    AdvanceDialog();
    EventManagerTyped::Subscribe(SelectedEvents::FoulItemSelected, this,
                                 &PartyFoulBonusGameView::Event_ItemClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &PartyFoulBonusGameView::Event_ShowStarPanel);
    EnableItems(true);
    co_await Core::Until([this] { return selectionComplete; });
    co_await Core::Seconds(1);
    for (std::size_t index = 0; index < items.size(); ++index) {
      BonusGameItemView* item = Item(index);
      if (item == nullptr || item == selectedItem.Get()) continue;
      const std::optional<std::int64_t> value = NextMissed();
      if (!value) continue;
      if (*value != 0) {
        StyleLabel(item->displayTxt, true);
        SetText(item->displayTxt, FormatNumberString(*value, true, 3));
      } else {
        PlaceSaverAt(*item);
      }
    }
    co_await Core::Seconds(2);
    if (giftBox.type == GiftGameType::FOUL && winningsCounter)
      winningsCounter->UpdateField(giftBox.payout, true);
    co_await Core::NextFrame();
    co_await Core::Seconds(giftBox.type == GiftGameType::FOUL ? 3.5 : 2);
    _minigameComplete = true;
    Reset();
  }

  void PlaceSaverAt(const BonusGameItemView& item) {
    if (!partySaverIcon || !item.displayTxt) return;
    partySaverIcon->SetLocalPosition(LocalPlaceOf(*partySaverIcon, *item.displayTxt));
    partySaverIcon->SetActive(true);
  }

  void Event_ItemClicked(BonusGameItemView* view) {
    Trigger(NodeRef(GetNode()), "CHOSEN");
    SetBusy(true);
    selectedItem = view;
    if (giftBox.type == GiftGameType::FOUL) {
      removing = Core::After(2, {this, &PartyFoulBonusGameView::RemoveInstructions});
      AdvanceDialog();
      if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), numberStingerSound);
      SetText(view->displayTxt, FormatNumberString(giftBox.payout, true, 3));
    } else if (giftBox.type == GiftGameType::FAKE_FOUL) {
      if (auto* dialogs = Dialogs()) dialogs->StopAudio();
      SetActive(instructionsView, false);
      PlaceSaverAt(*view);
      if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), partySaverSound);
      if (resultsTransform)
        flight = Core::StartRoutine(
            this, Tween(partySaverIcon, resultsTransform->LocalPosition(), Engine::Vec3(1), 1.5f));
    }
    selectionComplete = true;
    EnableItems(false);
    EventManagerTyped::Unsubscribe(SelectedEvents::FoulItemSelected, this,
                                   &PartyFoulBonusGameView::Event_ItemClicked);
  }

  void Event_ShowStarPanel() { ToggleForStarPanel(); }

  bool selectionComplete = false;
  Core::Handle removing;
  Core::Handle flight;
};

struct CameraPoint {
  static void Describe(Core::TypeTable<CameraPoint>& type) {
    type.Field("camera", &CameraPoint::camera).Field("loc", &CameraPoint::loc);
  }
  NodeRef camera;
  std::int32_t loc = 0;
};

// The camera of the title's one scene: it shows the place that was asked for, by moving the scene under it,
// one request a frame; after the game's intro it glides instead.
class CameraDirector final : public Engine::Component {
 public:
  enum TransitionState : std::int32_t { Inactive = 0, Moving = 1, Rotating = 2 };

  static void Describe(Core::TypeTable<CameraDirector>& type) {
    using Self = CameraDirector;
    type.Base<Component>()
        .Field("cameraPoints", &Self::cameraPoints)
        .Field("cameraMoveTime", &Self::cameraMoveTime)
        .Field("changeDepth", &Self::changeDepth);
  }

  void OnStart() override {
    SubscribeAll();
    EventManagerTyped::Subscribe(CameraDirectorEvents::GotoLastLocation, this,
                                 &CameraDirector::Event_LastLocation);
    if (const CameraPoint* reels = PointOf(CameraLocations::Reels)) SnapTo(*reels);
  }
  void OnDestroy() override {
    UnsubscribeAll();
    EventManagerTyped::Unsubscribe(CameraDirectorEvents::GotoLastLocation, this,
                                   &CameraDirector::Event_LastLocation);
  }

  void OnUpdate() override {
    if (state != Inactive || queue.empty()) return;
    const CameraLocations next = queue.front();
    queue.pop_front();
    lastLocation = currentLocation;
    currentLocation = next;
    const CameraPoint* point = PointOf(next);
    if (point == nullptr) {
      QorLog::LogWarning("The camera has no point for the place {0}", static_cast<std::int32_t>(next));
      return;
    }
    if (lastLocation == CameraLocations::GameIntro) {
      if (const CameraPoint* start = PointOf(CameraLocations::ReelStart)) SnapTo(*start);
      EventManagerTyped::Queue(CameraDirectorEvents::BeginTransition);
      state |= Moving;
      glide = Core::StartRoutine(this, Glide(*point));
    } else {
      SnapTo(*point);
    }
    if (state == Inactive) EventManagerTyped::Queue(CameraDirectorEvents::EndTransition);
  }

  void TransitionComplete() { Clear(Moving); }
  void RotationComplete() { Clear(Rotating); }
  CameraLocations CurrentLocation() const { return currentLocation; }

  std::vector<CameraPoint> cameraPoints;
  float cameraMoveTime = 1.5f;
  bool changeDepth = false;

 private:
  // One handler a place, since a handler is told apart by its method.
  void Event_SnapToReels() { GoToCameraLoc(CameraLocations::Reels); }
  void Event_SnapToMinigame() { GoToCameraLoc(CameraLocations::Minigame); }
  void Event_SnapToMinigameDJ() { GoToCameraLoc(CameraLocations::MinigameDJ); }
  void Event_SnapToMinigameBalloon() { GoToCameraLoc(CameraLocations::MinigameBalloon); }
  void Event_SnapToMinigamePartyFoul() { GoToCameraLoc(CameraLocations::MinigamePartyFoul); }
  void Event_SnapToMinigameStarPrize() { GoToCameraLoc(CameraLocations::MinigameStarPrize); }
  void Event_SnapToMinigameIntro() { GoToCameraLoc(CameraLocations::MinigameIntro); }
  void Event_SnapToMinigameFanfare() { GoToCameraLoc(CameraLocations::MinigameFanfare); }
  void Event_SnapToPaytable() { GoToCameraLoc(CameraLocations::Paytable); }
  void Event_SnapToIntro() { GoToCameraLoc(CameraLocations::GameIntro); }
  void Event_LastLocation() { GoToCameraLoc(lastLocation); }
  void GoToCameraLoc(CameraLocations location) { queue.push_back(location); }

  void SubscribeAll() {
    EventManagerTyped::Subscribe(CameraLocations::Reels, this, &CameraDirector::Event_SnapToReels);
    EventManagerTyped::Subscribe(CameraLocations::Minigame, this, &CameraDirector::Event_SnapToMinigame);
    EventManagerTyped::Subscribe(CameraLocations::MinigameDJ, this, &CameraDirector::Event_SnapToMinigameDJ);
    EventManagerTyped::Subscribe(CameraLocations::MinigameBalloon, this,
                                 &CameraDirector::Event_SnapToMinigameBalloon);
    EventManagerTyped::Subscribe(CameraLocations::MinigamePartyFoul, this,
                                 &CameraDirector::Event_SnapToMinigamePartyFoul);
    EventManagerTyped::Subscribe(CameraLocations::MinigameStarPrize, this,
                                 &CameraDirector::Event_SnapToMinigameStarPrize);
    EventManagerTyped::Subscribe(CameraLocations::MinigameIntro, this,
                                 &CameraDirector::Event_SnapToMinigameIntro);
    EventManagerTyped::Subscribe(CameraLocations::MinigameFanfare, this,
                                 &CameraDirector::Event_SnapToMinigameFanfare);
    EventManagerTyped::Subscribe(CameraLocations::Paytable, this, &CameraDirector::Event_SnapToPaytable);
    EventManagerTyped::Subscribe(CameraLocations::GameIntro, this, &CameraDirector::Event_SnapToIntro);
  }
  void UnsubscribeAll() {
    EventManagerTyped::Unsubscribe(CameraLocations::Reels, this, &CameraDirector::Event_SnapToReels);
    EventManagerTyped::Unsubscribe(CameraLocations::Minigame, this, &CameraDirector::Event_SnapToMinigame);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameDJ, this,
                                   &CameraDirector::Event_SnapToMinigameDJ);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameBalloon, this,
                                   &CameraDirector::Event_SnapToMinigameBalloon);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigamePartyFoul, this,
                                   &CameraDirector::Event_SnapToMinigamePartyFoul);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameStarPrize, this,
                                   &CameraDirector::Event_SnapToMinigameStarPrize);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameIntro, this,
                                   &CameraDirector::Event_SnapToMinigameIntro);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameFanfare, this,
                                   &CameraDirector::Event_SnapToMinigameFanfare);
    EventManagerTyped::Unsubscribe(CameraLocations::Paytable, this, &CameraDirector::Event_SnapToPaytable);
    EventManagerTyped::Unsubscribe(CameraLocations::GameIntro, this, &CameraDirector::Event_SnapToIntro);
  }

  const CameraPoint* PointOf(CameraLocations location) const {
    for (const CameraPoint& point : cameraPoints) {
      if (point.loc == static_cast<std::int32_t>(location) && point.camera) return &point;
    }
    return nullptr;
  }
  // The scene moves so that the point comes to the middle of the screen.
  Engine::Vec3 PlaceFor(const CameraPoint& point) const {
    const Engine::Vec3 at = point.camera->LocalPosition();
    return {-at.x, -at.y, GetNode().LocalPosition().z};
  }
  void SnapTo(const CameraPoint& point) { GetNode().SetLocalPosition(PlaceFor(point)); }
  Core::Routine Glide(CameraPoint point) {
    co_await Tween(NodeRef(GetNode()), PlaceFor(point), std::nullopt, cameraMoveTime, &EaseOutQuad);
    TransitionComplete();
  }
  void Clear(TransitionState flag) {
    state &= ~flag;
    if (state == Inactive) EventManagerTyped::Queue(CameraDirectorEvents::EndTransition);
  }

  std::int32_t state = Inactive;
  std::deque<CameraLocations> queue;
  CameraLocations lastLocation{};
  CameraLocations currentLocation = CameraLocations::Reels;
  Core::Handle glide;
};

// The round's final win: a win-level animation and a count-up, which a press takes away.
class FanfareItem final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FanfareItem>& type) {
    using Self = FanfareItem;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Method("OnPress", &Self::OnPress)
        .Field("countUpText", &Self::countUpText)
        .Field("fanfareDisplayTimes", &Self::fanfareDisplayTimes)
        .Field("fanfareDisplayExtraTime", &Self::fanfareDisplayExtraTime)
        .Field("displayTickMultiplier", &Self::displayTickMultiplier)
        .Field("tokenCountUpSound", &Self::tokenCountUpSound);
  }
  void Init(Audio::IAudioSources& sources) { audioSources = &sources; }

  float Display(std::int64_t tokenStart, std::int64_t tokenFinal, std::int64_t,
                const std::vector<std::int64_t>&, std::int32_t winLevel) {
    isActive = true;
    static constexpr const char* kTriggers[] = {"PARTYWIN", "BIGWIN", "SUPERWIN", "MEGAWIN", "ULTIMATEWIN"};
    if (winLevel >= 0 && winLevel < 5) Trigger(NodeRef(GetNode()), kTriggers[winLevel]);
    if (fanfareDisplayTimes.size() < 4) {
      QorLog::LogError("Error: displayTimeFanfare MUST have at least 4 entries!");
      return 0;
    }
    displayTime = FanfareDisplayTime(fanfareDisplayTimes, winLevel, countFromZero);
    displayTicks = static_cast<std::int32_t>(std::nearbyint(displayTime * displayTickMultiplier));
    counterValue = tokenStart;
    // A level of no display time shows the win at once rather than dividing by no ticks.
    if (displayTicks > 0) {
      counterIncrement = static_cast<std::int64_t>(
          std::nearbyint(static_cast<double>(tokenFinal - tokenStart) / displayTicks));
      if (counterIncrement <= 0) counterIncrement = 1;
      displayTickTime = displayTime / static_cast<float>(displayTicks);
    }
    counting = Core::StartRoutine(this, CountUp(tokenFinal));
    return displayTime + fanfareDisplayExtraTime;
  }

  void OnPress() {
    if (!GetNode().ActiveInHierarchy() || !isActive) return;
    counting.Cancel();
    if (audioSources) audioSources->AnimationDrivenSoundEffects().Stop();
    removing = Core::StartRoutine(this, Remove());
  }

  NodeRef countUpText;
  std::vector<float> fanfareDisplayTimes;
  float fanfareDisplayExtraTime = 3;
  float displayTickMultiplier = 20;
  Audio::AudioClip tokenCountUpSound;
  bool countFromZero = false;
  bool isActive = false;

 private:
  Core::Routine CountUp(std::int64_t tokenFinal) {
    if (audioSources) PlayLooped(audioSources->AnimationDrivenSoundEffects(), tokenCountUpSound);
    if (displayTicks <= 0) counterValue = tokenFinal;
    SetText(countUpText, Core::FormatNumber(counterValue, "n0"));
    while (counterValue < tokenFinal) {
      counterValue = std::min(counterValue + counterIncrement, tokenFinal);
      SetText(countUpText, Core::FormatNumber(counterValue, "n0"));
      co_await Core::Seconds(displayTickTime);
    }
    if (audioSources) audioSources->AnimationDrivenSoundEffects().Stop();
    co_await Core::Seconds(fanfareDisplayExtraTime);
    isActive = false;
  }
  Core::Routine Remove() {
    isActive = false;
    co_await Core::NextFrame();
  }

  Audio::IAudioSources* audioSources = nullptr;
  std::int64_t counterValue = 0;
  std::int64_t counterIncrement = 0;
  std::int32_t displayTicks = 60;
  float displayTime = 0;
  float displayTickTime = 0;
  Core::Handle counting;
  Core::Handle removing;
};

// The round of gifts, from its intro to its fanfare. Whichever box is pressed, the next of the server's picks
// is revealed there.
class GiftBonusGameView final : public Engine::Component, public IBonusGame {
 public:
  static void Describe(Core::TypeTable<GiftBonusGameView>& type) {
    using Self = GiftBonusGameView;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Method("OnPlayButton", &Self::OnPlayButton)
        .Field("giftBoxViewsParent", &Self::giftBoxViewsParent)
        .Field("starCounterTxt", &Self::starCounterTxt)
        .Field("totalWinningsTxt", &Self::totalWinningsTxt)
        .Field("bigTokenDisplayTxt", &Self::bigTokenDisplayTxt)
        .Field("djGame", &Self::djGame)
        .Field("balloonGame", &Self::balloonGame)
        .Field("partyFoulGame", &Self::partyFoulGame)
        .Field("resultsPanel", &Self::resultsPanel)
        .Field("giftsAnimator", &Self::giftsAnimator)
        .Field("introPanel", &Self::introPanel)
        .Field("starPaytable", &Self::starPaytable)
        .Field("stars", &Self::stars)
        .Field("partySavers", &Self::partySavers)
        .Field("splashAnchor", &Self::splashAnchor)
        .Field("starDestination", &Self::starDestination)
        .Field("balloonGameLogo", &Self::balloonGameLogo)
        .Field("djGameLogo", &Self::djGameLogo)
        .Field("partyFoulLogo", &Self::partyFoulLogo)
        .Field("backSplash", &Self::backSplash)
        .Field("bigTokenDisplay", &Self::bigTokenDisplay)
        .Field("starToolTip", &Self::starToolTip)
        .Field("openBoxSound", &Self::openBoxSound)
        .Field("numberStingerSound", &Self::numberStingerSound)
        .Field("startStingerSound", &Self::startStingerSound)
        .Field("VODJSound", &Self::VODJSound)
        .Field("VOBalloonSound", &Self::VOBalloonSound)
        .Field("partyFoulSound", &Self::partyFoulSound)
        .Field("bonusRoundMusic", &Self::bonusRoundMusic);
  }

  void Init(Audio::IAudioSources& sources, IBonusGamePM& presenter, IBonusGameExecutor& executor,
            IBetModel& bets, GiftBonusGameFactory factory, IBonusRoundModel& round) {
    roundModel = &round;
    audioSources = &sources;
    bonusGameExecutor = &executor;
    betsModel = &bets;
    giftBonusGameFactory = std::move(factory);
    presenter.OnStartBonusGame.Add(this, &GiftBonusGameView::OnStartBonusGame);
  }

  void OnStart() override {
    bonusGameView = GetNode().Get<BonusGameView>();
    winningsCounter = GetNode().Get<CountUpNumbers>();
    SetActive(resultsPanel, false);
    SetActive(bigTokenDisplay, false);
    SetActive(starToolTip, false);
    SetActive(introPanel, true);
    SetText(starCounterTxt, "0");
    HideBacksplash();
    giftBoxViews.clear();
    if (giftBoxViewsParent) {
      for (const Core::Own<Engine::Node>& child : giftBoxViewsParent->Children()) {
        if (auto* item = child->GetInChildren<BonusGameItemView>(Engine::Inactive::Include))
          giftBoxViews.emplace_back(*item);
      }
    }
    std::ranges::stable_sort(giftBoxViews, {},
                             [](const Core::Ref<BonusGameItemView>& view) { return view->GetNode().name; });
    HideClickables();
  }

  void OnStartBonusGame() {
    auto args = std::make_shared<BonusGameArgs>(std::int64_t{betsModel->CurrentBaseBet()}, 0.0f);
    round = Core::StartRoutine(this, Play(std::move(args)));
  }

  Core::Routine Play(std::shared_ptr<BonusGameArgs> args) override {
    EventManagerTyped::Queue(CameraLocations::MinigameIntro);
    betAmount = args->Parameters->betAmount();
    const Core::Own<GiftBonusGame> game = giftBonusGameFactory.Create();
    // Bonus data that cannot be read makes a round of no boxes, which still ends and is credited its total.
    try {
      co_await game->Play(args);
    } catch (const std::exception& error) {
      QorLog::LogError("The round of gifts cannot be built: {0}", error.what());
      args->Results = nullptr;
    }
    results = std::dynamic_pointer_cast<GiftGameResults>(args->Results);
    // Without its boxes the round shows the total that is credited.
    if (!results) {
      results = std::make_shared<GiftGameResults>();
      results->payout = roundModel ? roundModel->TotalWin() : 0;
    }
    if (audioSources) PlayLooped(audioSources->AnimationDrivenSoundSecondaryMusic(), bonusRoundMusic);
    if (auto* paytable = StarPaytable()) paytable->Init(betAmount);
    prevLocation = CameraLocations::Minigame;
    // A round without boxes goes straight to its results.
    if (results->allGiftBoxes.empty()) minigameComplete = true;
    co_await Core::Until([this] { return minigameComplete; });
    co_await DisplayResults();
    co_await CompleteGame();
  }

  void OnPlayButton() {
    EventManagerTyped::Queue(CameraLocations::Minigame);
    if (!introPanel) return;
    ShowClickables();
    introPanel->SetActive(false);
    intro = Core::StartRoutine(this, IntroSequence());
  }

  NodeRef giftBoxViewsParent;
  NodeRef starCounterTxt;
  NodeRef totalWinningsTxt;
  NodeRef bigTokenDisplayTxt;
  NodeRef djGame;
  NodeRef balloonGame;
  NodeRef partyFoulGame;
  NodeRef resultsPanel;
  NodeRef giftsAnimator;
  NodeRef introPanel;
  NodeRef starPaytable;
  std::vector<NodeRef> stars;
  std::vector<NodeRef> partySavers;
  NodeRef splashAnchor;
  NodeRef starDestination;
  NodeRef balloonGameLogo;
  NodeRef djGameLogo;
  NodeRef partyFoulLogo;
  NodeRef backSplash;
  NodeRef bigTokenDisplay;
  NodeRef starToolTip;
  Audio::AudioClip openBoxSound;
  Audio::AudioClip numberStingerSound;
  Audio::AudioClip startStingerSound;
  Audio::AudioClip VODJSound;
  Audio::AudioClip VOBalloonSound;
  Audio::AudioClip partyFoulSound;
  Audio::AudioClip bonusRoundMusic;

 private:
  static constexpr float LOGO_GROW_TIME = 1.5f;
  static constexpr float LOGO_SPLASH_DELAY_TIME = 0.5f;
  static constexpr float LOGO_SPLASH_FADE_TIME = 1.0f;

  StarPaytableView* StarPaytable() const {
    return starPaytable ? starPaytable->Get<StarPaytableView>() : nullptr;
  }
  template <class View>
  View* Game(const NodeRef& node) const {
    return node ? node->Get<View>() : nullptr;
  }

  Core::Routine IntroSequence() {
    Trigger(giftsAnimator, "ACTIVE");
    co_await Core::Seconds(3);
    EventManagerTyped::Subscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &GiftBonusGameView::Event_ShowStarPanel);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::UpdateWinnings, this,
                                 &GiftBonusGameView::Event_UpdateWinnings);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::UpdateStarCount, this,
                                 &GiftBonusGameView::Event_UpdateStarCount);
    EnableGiftViews(true);
  }

  void Event_GiftClicked(BonusGameItemView* view) {
    if (bonusGameView) bonusGameView->busy = true;
    EventManagerTyped::Unsubscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    EnableGiftViews(false);
    if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), openBoxSound);
    currGiftBoxView = view;
    if (!results || !Core::HasIndex(results->allGiftBoxes, currGiftBox)) return;
    const GiftBox& box = Core::At(results->allGiftBoxes, currGiftBox);
    switch (box.type) {
      case GiftGameType::STAR:
        if (Core::HasIndex(stars, currStarCount)) {
          const NodeRef& star = Core::At(stars, currStarCount);
          PlaceAt(star, view->GetNode());
          SetActive(star, true);
        }
        ++currStarCount;
        busy = Core::StartRoutine(this, ShowStarGift());
        break;
      case GiftGameType::BALLOON_BONUS:
        busy = Core::StartRoutine(this, PlayMiniGame(box, CameraLocations::MinigameBalloon, VOBalloonSound,
                                                     balloonGameLogo, balloonGame));
        break;
      case GiftGameType::DJ_BONUS:
        busy = Core::StartRoutine(
            this, PlayMiniGame(box, CameraLocations::MinigameDJ, VODJSound, djGameLogo, djGame));
        break;
      case GiftGameType::FOUL:
      case GiftGameType::FAKE_FOUL:
        busy = Core::StartRoutine(this, PlayMiniGame(box, CameraLocations::MinigamePartyFoul, partyFoulSound,
                                                     partyFoulLogo, partyFoulGame));
        break;
      case GiftGameType::PRIZE:
        TestForMinigameCompletion();
        if (audioSources) PlayOnce(audioSources->SoundEffects(), numberStingerSound);
        break;
    }
  }

  void TestForMinigameCompletion() {
    if (!results || !Core::HasIndex(results->allGiftBoxes, currGiftBox)) return;
    const GiftBox& box = Core::At(results->allGiftBoxes, currGiftBox);
    if (box.type == GiftGameType::FAKE_FOUL && Core::HasIndex(partySavers, currPartySaver)) {
      const NodeRef& saver = Core::At(partySavers, currPartySaver);
      if (currGiftBoxView) PlaceAt(saver, currGiftBoxView->GetNode());
      SetActive(saver, true);
      ++currPartySaver;
    } else if (box.type == GiftGameType::FAKE_FOUL) {
      ++currPartySaver;
    }
    if (box.type != GiftGameType::STAR && box.type != GiftGameType::FAKE_FOUL && currGiftBoxView)
      SetText(currGiftBoxView->displayTxt, FormatNumberString(box.payout, true, 3));
    if (winningsCounter) winningsCounter->UpdateField(box.currentTotal, true);
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncWinnings, box.currentTotal);
    prevWinnings = box.currentTotal;
    ++currGiftBox;
    if (currGiftBox < Core::Count(results->allGiftBoxes)) {
      EnableGiftViews(true);
      EventManagerTyped::Subscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    } else {
      minigameComplete = true;
      EnableGiftViews(false);
    }
    if (bonusGameView) bonusGameView->busy = false;
  }

  Core::Routine ShowStarGift() {
    if (audioSources) PlayOnce(audioSources->SoundEffects(), startStingerSound);
    if (!seenStarToolTip && Core::HasIndex(stars, currStarCount - 1)) {
      EnableGiftViews(false);
      seenStarToolTip = true;
      SetActive(starToolTip, true);
      tooltip = Core::After(5, {this, [this] { SetActive(starToolTip, false); }});
      const NodeRef star = Core::At(stars, currStarCount - 1);
      const Engine::Vec3 home = star ? star->LocalPosition() : Engine::Vec3();
      if (star && splashAnchor)
        co_await Tween(star, LocalPlaceOf(*star, *splashAnchor), Engine::Vec3(4, 4, 1), 1.5f);
      co_await Core::Seconds(2);
      if (star && starDestination)
        co_await Tween(star, LocalPlaceOf(*star, *starDestination), Engine::Vec3(1, 1, 1), 1.5f);
      co_await Core::Seconds(0.1);
      if (star) star->SetLocalPosition(home);
    }
    SetText(starCounterTxt, std::to_string(currStarCount));
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncStarCount, currStarCount);
    TestForMinigameCompletion();
    co_await Core::NextFrame();
  }

  Core::Routine PlayMiniGame(GiftBox box, CameraLocations location, Audio::AudioClip voice, NodeRef logo,
                             NodeRef stage) {
    prevLocation = location;
    if (logo && currGiftBoxView) {
      PlaceAt(logo, currGiftBoxView->GetNode());
      logo->SetLocalScale(0.2f);
    }
    if (audioSources && voice) PlayOnce(audioSources->SoundEffects(), voice);
    SetActive(logo, true);
    if (logo && splashAnchor)
      co_await Tween(logo, LocalPlaceOf(*logo, *splashAnchor), Engine::Vec3(1), LOGO_GROW_TIME);
    ShowBacksplash();
    co_await Core::Seconds(1.4);
    SetActive(stage, true);
    auto* foul = Game<PartyFoulBonusGameView>(stage);
    if (foul) foul->Play(box);
    co_await CloseDialogs();
    EventManagerTyped::Queue(location);
    if (auto* balloon = Game<BalloonGameView>(stage)) balloon->Play(box);
    if (auto* dj = Game<DJBonusGameView>(stage)) dj->Play(box);
    SetActive(logo, false);
    HideBacksplash();
    co_await Core::Until([stage] {
      if (!stage) return true;
      if (auto* view = stage->Get<BalloonGameView>()) return view->minigameComplete();
      if (auto* view = stage->Get<DJBonusGameView>()) return view->minigameComplete();
      if (auto* view = stage->Get<PartyFoulBonusGameView>()) return view->minigameComplete();
      return true;
    });
    if (foul) SetActive(stage, false);
    co_await CloseDialogs();
    EventManagerTyped::Queue(CameraLocations::Minigame);
    prevLocation = CameraLocations::Minigame;
    if (!foul) SetActive(stage, false);
    TestForMinigameCompletion();
  }

  void Event_ShowStarPanel() {
    if (!starPaytable) return;
    if (starPaytable->ActiveInHierarchy()) {
      starPaytable->SetActive(false);
      EventManagerTyped::Queue(prevLocation);
    } else {
      starPaytable->SetActive(true);
      EventManagerTyped::Queue(CameraLocations::MinigameStarPrize);
    }
  }

  void Event_UpdateWinnings(std::int64_t winAmount) {
    if (!results || prevWinnings + winAmount > results->payout) return;
    if (winningsCounter) winningsCounter->UpdateField(prevWinnings + winAmount, true);
    prevWinnings += winAmount;
  }

  void Event_UpdateStarCount(std::int32_t starModifier) {
    currStarCount += starModifier;
    if (currStarCount >= 0) SetText(starCounterTxt, std::to_string(currStarCount));
  }

  Core::Routine DisplayResults() {
    if (audioSources) audioSources->AnimationDrivenSoundSecondaryMusic().Stop();
    const std::int32_t starCount = results ? results->stars : 0;
    if (starCount >= 3 && starPaytable) {
      EventManagerTyped::Queue(CameraLocations::MinigameStarPrize);
      EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                     &GiftBonusGameView::Event_ShowStarPanel);
      starPaytable->SetActive(true);
      if (auto* paytable = StarPaytable()) {
        co_await paytable->DisplayResults(starCount, prevWinnings);
        co_await Core::Until([paytable = Core::Ref<StarPaytableView>(*paytable)] {
          return !paytable || paytable->displayFinished;
        });
      }
      starPaytable->SetActive(false);
    }
    SetActive(resultsPanel, true);
    const std::vector<std::int64_t> increments = {betAmount * 5, betAmount * 50, betAmount * 100,
                                                  betAmount * 300};
    co_await CloseDialogs();
    EventManagerTyped::Queue(CameraLocations::MinigameFanfare);
    if (auto* fanfare = resultsPanel ? resultsPanel->Get<FanfareItem>() : nullptr) {
      fanfare->Display(0, results ? results->payout : 0, betAmount, increments, WinLevelForStars(starCount));
      co_await Core::Until(
          [fanfare = Core::Ref<FanfareItem>(*fanfare)] { return !fanfare || !fanfare->isActive; });
    }
  }

  Core::Routine CloseDialogs() {
    if (starPaytable && starPaytable->ActiveInHierarchy()) starPaytable->SetActive(false);
    co_await Core::NextFrame();
  }

  Core::Routine CompleteGame() {
    co_await CloseDialogs();
    EventManagerTyped::Queue(CameraLocations::Reels);
    Reset();
    if (bonusGameExecutor) bonusGameExecutor->FireEventOnCompleteBonusGame();
    co_await Core::NextFrame();
  }

  void Reset() {
    minigameComplete = false;
    currGiftBox = 0;
    currStarCount = 0;
    currPartySaver = 0;
    if (bonusGameView) bonusGameView->busy = false;
    if (winningsCounter) winningsCounter->Reset();
    EnableGiftViews(false);
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncStarCount, std::int32_t{0});
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncWinnings, std::int64_t{0});
    SetText(starCounterTxt, "0");
    SetText(totalWinningsTxt, "");
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->Reset();
    }
    for (const NodeRef& star : stars) SetActive(star, false);
    for (const NodeRef& saver : partySavers) SetActive(saver, false);
    if (auto* paytable = StarPaytable()) paytable->Reset();
    SetActive(resultsPanel, false);
    SetActive(introPanel, true);
    HideClickables();
    EventManagerTyped::Unsubscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &GiftBonusGameView::Event_ShowStarPanel);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::UpdateWinnings, this,
                                   &GiftBonusGameView::Event_UpdateWinnings);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::UpdateStarCount, this,
                                   &GiftBonusGameView::Event_UpdateStarCount);
  }

  void EnableGiftViews(bool value) {
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->isReady = value;
    }
  }
  void ShowClickables() {
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->GetNode().SetActive(true);
    }
  }
  void HideClickables() {
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->GetNode().SetActive(false);
    }
  }
  void ShowBacksplash() { SetActive(backSplash, true); }
  void HideBacksplash() { SetActive(backSplash, false); }
  static void PlaceAt(const NodeRef& node, const Engine::Node& target) {
    if (node) node->SetLocalPosition(LocalPlaceOf(*node, target));
  }

  Audio::IAudioSources* audioSources = nullptr;
  IBonusRoundModel* roundModel = nullptr;
  IBonusGameExecutor* bonusGameExecutor = nullptr;
  IBetModel* betsModel = nullptr;
  GiftBonusGameFactory giftBonusGameFactory;
  std::vector<Core::Ref<BonusGameItemView>> giftBoxViews;
  CountUpNumbers* winningsCounter = nullptr;
  BonusGameView* bonusGameView = nullptr;
  std::int64_t betAmount = 0;
  std::shared_ptr<GiftGameResults> results;
  std::int32_t currGiftBox = 0;
  Core::Ref<BonusGameItemView> currGiftBoxView;
  std::int32_t currStarCount = 0;
  std::int32_t currPartySaver = 0;
  std::int64_t prevWinnings = 0;
  bool minigameComplete = false;
  bool seenStarToolTip = false;
  CameraLocations prevLocation = CameraLocations::Minigame;
  Core::Handle round;
  Core::Handle intro;
  Core::Handle busy;
  Core::Handle tooltip;
};

void RegisterBonusViews(Core::TypeRegistry& registry) {
  registry.Add<BonusGameView, KSView, SelectableView, BonusGameItemView, CountUpNumbers, MinigameInfoUpdater,
               DialogEntry, DialogSwitcher, SizeSelection, DynamicSizedText, TapToDismiss, StarPanelView,
               StarPaytableView, BalloonGameView, DJBonusGameView, PartyFoulBonusGameView, CameraPoint,
               CameraDirector, FanfareItem, GiftBonusGameView>();
}

}  // namespace Qor::Slots::KestrelSpin
