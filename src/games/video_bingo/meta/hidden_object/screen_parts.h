// What the hidden-object rooms' screens share: small guards around the parts that the content may leave out.
#pragma once

#include <string>

#include "engine/animation/skeleton.h"
#include "engine/ui/widgets.h"

namespace com::qorgames::videobingo::meta::hiddenobject::parts {

inline void ShowNode(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

inline void Interactable(const Core::Ref<Engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

inline void PlaySkeleton(const Core::Ref<Engine::Skeleton>& skeleton, const char* state) {
  if (skeleton && skeleton->HasAnimation(state)) skeleton->SetAnimation(state, false);
}

// The state's first pose at once, for a rig that is hidden straight after and so does not play.
inline void PoseSkeleton(const Core::Ref<Engine::Skeleton>& skeleton, const char* state) {
  if (skeleton && skeleton->HasAnimation(state)) skeleton->ShowPose(state, 0);
}

// The first `mark` of the text replaced.
inline std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

// An asset's name without its bundle.
inline std::string TemplateName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject::parts
