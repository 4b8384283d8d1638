/*
 * Enters the animation components and flow tasks into the type registry, in three groups: waits,
 * animated views and the main animator. Components are added by type alone, while each task is
 * registered with a name and the list of parameters that a flow fills in. Several tasks work only
 * with a component from their own group, and their descriptions tell the user which one.
 */
#include "slots/animation/register.h"

#include "slots/animation/animated_views.h"
#include "slots/animation/gestures.h"
#include "slots/animation/main_animator.h"
#include "slots/animation/wait_tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {
namespace {

// The two components come with the waits that depend on them: WaitForAnimationEvent hears from the
// listener, and WaitForUserGesture from the gesture view.
void RegisterAnimationWaits(Core::TypeRegistry& registry) {
  using namespace Animation;
  registry.Add<GenericAnimationEventListener>();
  registry.Add<Gestures::GestureHandlerView>();

  RFKTask<WaitForSecondsTask>(registry, "WaitForSeconds", {RFKParameter<float>("Seconds")});
  // Takes the same parameter as the plain wait; the difference is that this one can be ended early
  // by an abort.
  RFKTask<WaitForSecondsAbortableTask>(registry, "WaitForSecondsAbortable", {RFKParameter<float>("Seconds")});
  RFKTask<WaitForAnimationEventTask>(registry, "WaitForAnimationEvent", {RFKParameter<std::string>("Name")})
      .Description =
      "Waits until an animation calls NotifyAnimationEvent on the GenericAnimationEventListener beside its "
      "animator";
  // The parameter is a whole configuration rather than one gesture, so a single wait can list
  // several and end with the first.
  RFKTask<Gestures::WaitForUserTapTask>(registry, "WaitForUserGesture",
                                        {RFKParameter<Gestures::GestureConfigVO>("Type")})
      .Description = "Waits for a gesture on the object that carries a GestureHandlerView";
}

void RegisterAnimatedViews(Core::TypeRegistry& registry) {
  using namespace Animation::AnimatedViews::Tasks;
  registry.Add<Animation::AnimatorParameterSetter>();
  registry.Add<Animation::AnimatedViews::AnimatedView>();

  // These two descriptors are shared by the tasks below, so their labels stay the same from task
  // to task.
  const auto view = RFKParameter<std::string>("View ID");
  const auto parameter = RFKParameter<std::string>("Parameter");
  RFKTask<SetAnimatedViewBoolTask>(registry, "SetAnimatedViewBool",
                                   {view, parameter, RFKParameter<bool>("Value")});
  RFKTask<SetAnimatedViewFloatTask>(registry, "SetAnimatedViewFloat",
                                    {view, parameter, RFKParameter<float>("Value")});
  RFKTask<SetAnimatedViewIntTask>(registry, "SetAnimatedViewInt",
                                  {view, parameter, RFKParameter<int>("Value")});
  // Has no value parameter, and labels its name "Trigger" instead of reusing the shared
  // descriptor.
  RFKTask<SetAnimatedViewTriggerTask>(registry, "SetAnimatedViewTrigger",
                                      {view, RFKParameter<std::string>("Trigger")});
}

// Wraps RFKTask so that every main animator task gets the same description, which states the
// component it needs.
template <class Task>
void MainAnimatorTask(Core::TypeRegistry& registry, std::string name,
                      std::vector<Plinth::Flow::Parameter> parameters) {
  RFKTask<Task>(registry, std::move(name), std::move(parameters)).Description =
      "Needs a MainAnimatorCustomEventsView on the object of the game's main animator";
}

void RegisterMainAnimatorEvents(Core::TypeRegistry& registry) {
  using namespace MainAnimator::CustomEvents;
  registry.Add<MainAnimatorCustomMechanimEvent>();
  registry.Add<MainAnimatorCustomEventsView>();

  const auto name = RFKParameter<std::string>("Param name");
  // The wait tasks need exactly one of these two to be true. Registration does not check this; the
  // task throws when it runs.
  const auto onEntry = RFKParameter<bool>("OnEntry");
  const auto onExit = RFKParameter<bool>("OnExit");
  MainAnimatorTask<SetMainAnimatorBoolParameterTask>(registry, "SetMainAnimatorBoolParameter",
                                                     {name, RFKParameter<bool>("Value")});
  MainAnimatorTask<SetMainAnimatorFloatParameterTask>(registry, "SetMainAnimatorFloatParameter",
                                                      {name, RFKParameter<float>("Value")});
  MainAnimatorTask<SetMainAnimatorIntParameterTask>(registry, "SetMainAnimatorIntParameter",
                                                    {name, RFKParameter<int>("Value")});
  MainAnimatorTask<SetMainAnimatorTriggerParameterTask>(registry, "SetMainAnimatorTriggerParameter", {name});
  // The list follows the order of the task's own constructor arguments. For example, "Open",
  // "Opened", true, false sets the trigger Open and completes when the behaviour named Opened is
  // entered.
  MainAnimatorTask<SetMainAnimatorTriggerParameterAndWaitTask>(
      registry, "SetMainAnimatorTriggerParameterAndWait",
      {name, RFKParameter<std::string>("Wait for event"), onEntry, onExit});
  // Here the name is that of a MainAnimatorCustomMechanimEvent, not of an animator parameter, so
  // it has its own descriptor.
  MainAnimatorTask<WaitForMainAnimatorCustomAnimationEventTask>(
      registry, "WaitForMainAnimatorCustomAnimationEvent",
      {RFKParameter<std::string>("EventName"), onEntry, onExit});
}

}  // namespace

void RegisterAnimation(Core::TypeRegistry& registry) {
  RegisterAnimationWaits(registry);
  RegisterAnimatedViews(registry);
  RegisterMainAnimatorEvents(registry);
}

}  // namespace Qor::Slots
