// Modules do not hold clips. An installer registers its authored map, and code asks for a clip by a member
// of the module's sound enumeration:
//
//   AudioMapUtils::InstallAudio(container, sounds.GetValues<UserInteractionSFX>());
//   sources.SoundEffects().PlayOneShot(clips.GetAudioClip(UserInteractionSFX::SpinButtonTouched));
#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/container.h"
#include "slots/audio/audio_source.h"

namespace Qor::Slots::Keypad {

CORE_ENUM(UserInteractionSFX, SpinButtonTouched, StopButtonTouched, BetIncreasedTouched, BetDecreasedTouched,
          FastplayOn, FastplayOff, PaytableOpenButtonTouched, PaytableClosedButtonTouched, PaytableBackward,
          PaytableForward, AutoplayMenuOpened, AutoplayMenuClosed, AutoplaySelection, AutoplayStopped,
          SkipButtonTouched);

}  // namespace Qor::Slots::Keypad

namespace Qor::Slots::Audio {

template <class T>
concept SoundEnum = std::is_enum_v<T>;

template <class Key>
using ClipPairs = std::vector<std::pair<Key, AudioClip>>;

// What stands in for a sound that was never registered.
AudioClip EmptyClip();

struct EnumAudioClipPair {
  static void Describe(Core::TypeTable<EnumAudioClipPair>& type);

  bool HasAudioClip() const { return static_cast<bool>(audioClip); }

  std::string enumValue;
  AudioClip audioClip;
};

// Authored as a map from enumerator to sound: `{SpinButtonTouched: click}`.
struct AudioClipMap {
  static void Describe(Core::TypeTable<AudioClipMap>& type);

  // Leaves out the entries that have no clip or that name no member of T.
  template <SoundEnum T>
  ClipPairs<T> GetValues() const {
    ClipPairs<T> values;
    for (const EnumAudioClipPair& pair : innerList) {
      const std::optional<T> member = Core::ParseEnum<T>(pair.enumValue);
      if (member && pair.HasAudioClip()) values.emplace_back(*member, pair.audioClip);
    }
    return values;
  }

  std::vector<EnumAudioClipPair> innerList;
};

// One module's clips by sound id, on their way into the registry.
class AudioSet final : public Core::Object {
 public:
  explicit AudioSet(ClipPairs<std::string> pairs) : pairs(std::move(pairs)) {}
  template <SoundEnum T>
  explicit AudioSet(const ClipPairs<T>& members) {
    for (const auto& [member, clip] : members) pairs.emplace_back(Core::EnumName(member), clip);
  }

  ClipPairs<std::string> pairs;
};

namespace AudioMapUtils {

template <class Key>
void InstallAudio(Core::Container& container, const ClipPairs<Key>& pairs) {
  container.BindInstance(*Core::Make<AudioSet>(pairs));
}

}  // namespace AudioMapUtils

// The game's clips by id. An enumerator stands for its bare name, so equal names in two enumerations share
// one entry, and the later registration wins.
class IAudioClipModel {
 public:
  virtual ~IAudioClipModel() = default;

  // Never empty: an unknown id gives a silent clip and a warning.
  virtual AudioClip GetAudioClip(const std::string& soundId) const = 0;
  virtual void RegisterAudioClip(const std::string& soundId, AudioClip clip) = 0;

  AudioClip GetAudioClip(SoundEnum auto soundId) const { return GetAudioClip(Core::EnumName(soundId)); }
  void RegisterAudioClip(SoundEnum auto soundId, AudioClip clip) {
    RegisterAudioClip(Core::EnumName(soundId), std::move(clip));
  }
  void RegisterPair(const ClipPairs<std::string>& pairs);
};

class AudioClipModel final : public Core::Object, public IAudioClipModel {
 public:
  using IAudioClipModel::GetAudioClip;
  using IAudioClipModel::RegisterAudioClip;

  AudioClip GetAudioClip(const std::string& soundId) const override;
  void RegisterAudioClip(const std::string& soundId, AudioClip clip) override;

 private:
  std::map<std::string, AudioClip> registeredAudioClips;
};

// Fills the registry from every bound set when the container starts.
class AudioRegistration final : public Core::Object, public Core::IInitializable {
 public:
  AudioRegistration(std::vector<Core::Own<AudioSet>> sets, IAudioClipModel& model)
      : sets(std::move(sets)), model(model) {}

  void Initialize() override;

 private:
  std::vector<Core::Own<AudioSet>> sets;
  IAudioClipModel& model;
};

// Any index below `count` but the last, unless that is the only one.
int DrawSoundIndex(int count);

// Voice-overs to choose from.
struct RandomAudioClipProvider {
  static void Describe(Core::TypeTable<RandomAudioClipProvider>& type);

  // A silent clip when there are none.
  AudioClip GetRandomVoice() const;

  std::vector<AudioClip> voices;
};

}  // namespace Qor::Slots::Audio
