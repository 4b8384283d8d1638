#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"

namespace Engine {

// At or below this level a group is silent.
inline constexpr float kSilentDecibels = -80;

float DecibelsToGain(float decibels);

// A channel of the mixer. What is routed to it is also subject to the groups above it.
class MixerGroup final : public Core::Object {
 public:
  static void Describe(Core::TypeTable<MixerGroup>&) {}

  MixerGroup(std::string name, Core::Ref<MixerGroup> parent, float decibels)
      : decibels(decibels), name(std::move(name)), parent(std::move(parent)) {}

  const std::string& Name() const { return name; }
  // The linear factor of this group and all above it.
  float Gain() const;
  // Whether this group or one above it has the name.
  bool IsWithin(std::string_view groupName) const;

  float decibels;

 private:
  std::string name;
  Core::Ref<MixerGroup> parent;
};

// A tree of groups whose levels are exposed as named parameters.
class AudioMixer final : public Asset {
 public:
  struct GroupDefinition {
    static void Describe(Core::TypeTable<GroupDefinition>& type);

    std::string name;
    std::string parent;     // an earlier group; empty at the top
    std::string parameter;  // empty when the level is not exposed
    float decibels = 0;
  };

  static void Describe(Core::TypeTable<AudioMixer>& type);
  void OnLoaded() override;

  // The group of that name, then the groups below it.
  std::vector<Core::Ref<MixerGroup>> FindGroups(std::string_view name) const;

  std::optional<float> Parameter(std::string_view name) const;
  // False when no such parameter is exposed.
  bool SetParameter(std::string_view name, float decibels);

  std::vector<GroupDefinition> groups;

 private:
  MixerGroup* Exposing(std::string_view parameter) const;

  std::vector<Core::Own<MixerGroup>> channels;  // one for each of `groups`
};

}  // namespace Engine
