// The round's final win: its level's animation and a count-up of the amount.
#pragma once

#include "engine/input/input.h"
#include "games/kestrel_spin/bonus_items.h"

namespace Qor::Slots::KestrelSpin {

// The round's final win: a win-level animation and a count-up, which a press takes away.
class FanfareItem final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FanfareItem>& type) {
    using Self = FanfareItem;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Method("OnPress", &Self::OnPress)
        .Method("PlayFanfareSound", &Self::PlayFanfareSound)
        .Field("countUpText", &Self::countUpText)
        .Field("fanfareDisplayTimes", &Self::fanfareDisplayTimes)
        .Field("fanfareDisplayExtraTime", &Self::fanfareDisplayExtraTime)
        .Field("displayTickMultiplier", &Self::displayTickMultiplier)
        .Field("bigWinSound", &Self::bigWinSound)
        .Field("superWinSound", &Self::superWinSound)
        .Field("megaWinSound", &Self::megaWinSound)
        .Field("ultimateWinSound", &Self::ultimateWinSound)
        .Field("tokenCountUpSound", &Self::tokenCountUpSound);
  }
  void Init(Audio::IAudioSources& sources) { audioSources = &sources; }

  float Display(std::int64_t tokenStart, std::int64_t tokenFinal, std::int64_t,
                const std::vector<std::int64_t>&, std::int32_t winLevel) {
    isActive = true;
    pressArmed = false;
    shownSeconds = 0;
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

  // For the win-level animations' events: each level's sound, by its name; any other name plays nothing.
  void PlayFanfareSound(const std::string& name) {
    const Audio::AudioClip* clip = name == "BigWin"        ? &bigWinSound
                                   : name == "SuperWin"    ? &superWinSound
                                   : name == "MegaWin"     ? &megaWinSound
                                   : name == "UltimateWin" ? &ultimateWinSound
                                                           : nullptr;
    if (clip && audioSources) PlayOnce(audioSources->SoundEffects(), *clip);
  }

  // Shows or hides each of a list of objects.
  static void ShowObjects(const std::vector<NodeRef>& objects, bool show) {
    for (const NodeRef& object : objects) {
      if (object) object->SetActive(show);
    }
  }

  // A press anywhere takes the fanfare away, for as long as it shows. A finger still down from the pick that
  // ended the round, or a tap meant for a gift as the camera moves on, would take it away before it was seen:
  // a press counts once the pointer has been up and the fanfare has shown for a moment.
  void OnUpdate() override {
    const Engine::Input* input = Engine::Input::TryCurrent();
    if (input == nullptr) return;
    shownSeconds += Core::Time().delta;
    if (!input->PointerHeld()) {
      pressArmed = shownSeconds >= kPressGraceSeconds;
    } else if (pressArmed) {
      OnPress();
    }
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
  Audio::AudioClip bigWinSound;
  Audio::AudioClip superWinSound;
  Audio::AudioClip megaWinSound;
  Audio::AudioClip ultimateWinSound;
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
  static constexpr float kPressGraceSeconds = 0.25f;
  bool pressArmed = false;
  float shownSeconds = 0;
  std::int64_t counterValue = 0;
  std::int64_t counterIncrement = 0;
  std::int32_t displayTicks = 60;
  float displayTime = 0;
  float displayTickTime = 0;
  Core::Handle counting;
  Core::Handle removing;
};

void RegisterFanfare(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::KestrelSpin
