// How flows and services set animator parameters without holding the animators.
#pragma once

#include <string>

#include "engine/animation/animator.h"

namespace Qor::Slots::Animation::AnimatedViews {

// Reaches an animated view by its authored id. An unknown id is an error in the log.
class IAnimatedViewsExecutor {
 public:
  virtual ~IAnimatedViewsExecutor() = default;

  virtual void SetTrigger(const std::string& animatedViewID, Engine::NameId trigger) = 0;
  virtual void SetBool(const std::string& animatedViewID, Engine::NameId parameter, bool value) = 0;
  virtual void SetInt(const std::string& animatedViewID, Engine::NameId parameter, int value) = 0;
  virtual void SetFloat(const std::string& animatedViewID, Engine::NameId parameter, float value) = 0;
};

}  // namespace Qor::Slots::Animation::AnimatedViews

namespace Qor::Slots::MainAnimator::CustomEvents {

// Reaches the animator of the game's main node.
class IMainAnimatorCustomParameterExecutor {
 public:
  virtual ~IMainAnimatorCustomParameterExecutor() = default;

  virtual void SetFloatParameter(const std::string& paramName, float value) = 0;
  virtual void SetBoolParameter(const std::string& paramName, bool value) = 0;
  virtual void SetIntParameter(const std::string& paramName, int value) = 0;
  virtual void SetTriggerParameter(const std::string& paramName) = 0;
};

}  // namespace Qor::Slots::MainAnimator::CustomEvents
