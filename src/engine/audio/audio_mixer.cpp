/*
 * Turns the authored list of groups into live volume channels linked to their parents, and lets
 * named parameters change a channel's decibels. Channels are made in the order of the definitions,
 * and parameter lookups rely on the two lists sharing their indices.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

float DecibelsToGain(float decibels) {
  return std::pow(10.f, decibels / 20);
}

float MixerGroup::Gain() const {
  if (decibels <= kSilentDecibels) return 0;
  // Gains multiply up to the root: -20 dB under -20 dB gives 0.1 * 0.1 = 0.01. A silent parent
  // therefore silences all below it.
  return DecibelsToGain(decibels) * (parent ? parent->Gain() : 1);
}

bool MixerGroup::IsWithin(std::string_view groupName) const {
  return name == groupName || (parent && parent->IsWithin(groupName));
}

void AudioMixer::GroupDefinition::Describe(Core::TypeTable<GroupDefinition>& type) {
  type.Field("name", &GroupDefinition::name)
      .Field("parent", &GroupDefinition::parent)
      .Field("parameter", &GroupDefinition::parameter)
      .Field("decibels", &GroupDefinition::decibels);
}

void AudioMixer::Describe(Core::TypeTable<AudioMixer>& type) {
  type.Field("groups", &AudioMixer::groups);
}

void AudioMixer::OnLoaded() {
  channels.clear();
  for (const GroupDefinition& group : groups) {
    // Searches only the channels made so far. A parent precedes its descendants, so the first
    // match is the parent itself.
    const auto above = FindGroups(group.parent);
    if (above.empty() && !group.parent.empty()) {
      throw std::invalid_argument("The mixer group '" + group.parent + "' must come before '" + group.name +
                                  "'");
    }
    channels.push_back(
        Core::Make<MixerGroup>(group.name, above.empty() ? nullptr : above.front(), group.decibels));
  }
}

std::vector<Core::Ref<MixerGroup>> AudioMixer::FindGroups(std::string_view name) const {
  std::vector<Core::Ref<MixerGroup>> found;
  for (const auto& channel : channels) {
    if (channel->IsWithin(name)) found.push_back(channel);
  }
  return found;
}

std::optional<float> AudioMixer::Parameter(std::string_view name) const {
  const MixerGroup* group = Exposing(name);
  return group != nullptr ? std::optional(group->decibels) : std::nullopt;
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
  MixerGroup* group = Exposing(name);
  // Only the live channel changes, so loading again restores the authored level.
  if (group != nullptr) group->decibels = decibels;
  return group != nullptr;
}

MixerGroup* AudioMixer::Exposing(std::string_view parameter) const {
  // Groups without a parameter hold an empty one, which must not match.
  if (parameter.empty()) return nullptr;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (groups[i].parameter == parameter) return channels[i].Get();
  }
  return nullptr;
}

}  // namespace Engine
