// Waiting for time to pass, and for the moments that authored animations announce.
#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "slots/animation/ticker.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::Animation {

// Stands still while the game is paused. A wait of 0 ends at the next tick.
class WaitForSecondsTask : public Sequences::EventTask {
 public:
  WaitForSecondsTask(float seconds, ITicker& ticker) : Seconds(seconds), ticker(ticker) {}

  void Complete() override;

  const float Seconds;

 protected:
  void Wait() override;

  bool waiting = false;

 private:
  void OnTick(float seconds);

  ITicker& ticker;
  float elapsed = 0;
};

class WaitForSecondsAbortableTask final : public WaitForSecondsTask, public Sequences::IAbortable {
 public:
  WaitForSecondsAbortableTask(float seconds, ITicker& ticker) : WaitForSecondsTask(seconds, ticker) {}

  void Abort() override {
    if (waiting) Complete();
  }
};

// Keeps one callback for each name that an animation can announce.
class IGenericAnimationEventModel {
 public:
  virtual ~IGenericAnimationEventModel() = default;

  // Throws when the name has never had a callback.
  virtual void NotifyAnimationEvent(const std::string& name) = 0;
  // Replaces the name's earlier callback, and stays after it has been called.
  virtual void SubscribeToAnimationEvent(const std::string& name, Core::Action<> action) = 0;
};

class GenericAnimationEventModel final : public Core::Object, public IGenericAnimationEventModel {
 public:
  void NotifyAnimationEvent(const std::string& name) override;
  void SubscribeToAnimationEvent(const std::string& name, Core::Action<> action) override;

 private:
  std::map<std::string, Core::Action<>> callbacks;
};

// Sits beside an animator, whose states call NotifyAnimationEvent.
class GenericAnimationEventListener final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GenericAnimationEventListener>& type);

  void Init(IGenericAnimationEventModel& eventModel) { model = eventModel; }
  void NotifyAnimationEvent(const std::string& name) { model->NotifyAnimationEvent(name); }

 private:
  Core::Ref<IGenericAnimationEventModel> model;
};

class WaitForAnimationEventTask final : public Sequences::AbstractTask {
 public:
  WaitForAnimationEventTask(IGenericAnimationEventModel& model, std::string eventName)
      : model(model), eventName(std::move(eventName)) {}

  void Execute() override {
    model.SubscribeToAnimationEvent(eventName, {this, [this] { Complete(); }});
  }

 private:
  IGenericAnimationEventModel& model;
  std::string eventName;
};

}  // namespace Qor::Slots::Animation
