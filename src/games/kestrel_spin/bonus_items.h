// What the stages of the round of gifts share: the items that the player taps, the stage that holds them,
// the count-up of a label, the hosts' instructions and the little helpers that all of them use.
#pragma once

#include <optional>
#include <string>

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "games/kestrel_spin/bonus_views.h"
#include "games/kestrel_spin/event_bus.h"
#include "games/kestrel_spin/transforms.h"
#include "plinth/logger/qor_log.h"
#include "slots/bets/bet_model.h"

namespace Qor::Slots::KestrelSpin {

using Plinth::Logger::QorLog;
using NodeRef = Core::Ref<Engine::Node>;

void SetText(const NodeRef& node, std::string text);
void Trigger(const NodeRef& node, const char* trigger);
void SetActive(const NodeRef& node, bool active);
void PlayOnce(Audio::IAudioSource& source, const Audio::AudioClip& clip);
void PlayLooped(Audio::IAudioSource& source, const Audio::AudioClip& clip);
float EaseOutQuad(float t);
// Moves and scales a node to its targets over `seconds`, with an ease.
Core::Routine Tween(NodeRef node, std::optional<Engine::Vec3> position, std::optional<Engine::Vec3> scale,
                    float seconds, float (*ease)(float) = nullptr);
// A position of another node, in the local space of `node`'s parent.
Engine::Vec3 LocalPlaceOf(const Engine::Node& node, const Engine::Node& target);
// Greys a label out for an amount that was missed.
void StyleLabel(const NodeRef& node, bool missed);

// The stage's busy flag blocks every item of the stage.
class BonusGameView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusGameView>& type) {
    type.Base<Component>().Field("busy", &BonusGameView::busy);
  }
  void OnStart() override { busy = false; }
  bool busy = false;
};

// The stage that holds a node, if any.
BonusGameView* StageOf(Engine::Node& node);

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
        .Field("audioTokenUp", &Self::audioTokenUp)
        .Field("useAttachedAnim", &Self::useAttachedAnim)
        .Field("countAnim", &Self::countAnim)
        .Field("startTrigger", &Self::startTrigger)
        .Field("stopTrigger", &Self::stopTrigger);
  }
  void Init(Audio::IAudioSources& sources) { audioSources = &sources; }

  void UpdateField(std::int64_t amount, bool playAudio) {
    StartAnimation();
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
  // The animation that runs while the label counts, when one is attached.
  void StartAnimation() {
    if (useAttachedAnim) Trigger(countAnim, startTrigger.c_str());
  }
  void StopAnimation() {
    if (useAttachedAnim) Trigger(countAnim, stopTrigger.c_str());
  }

  NodeRef textField;
  std::int32_t MAX_TICKS = 20;
  float tickTime = 0.02f;
  Audio::AudioClip audioTokenUp;
  std::int64_t currValue = 0;
  bool useAttachedAnim = false;
  NodeRef countAnim;
  std::string startTrigger = "START";
  std::string stopTrigger = "STOP";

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
    StopAnimation();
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
  // As soon as its stage first shows, so that a stage that opens on its first dialog keeps it on show.
  void OnCreate() override {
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

void RegisterBonusItems(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::KestrelSpin
