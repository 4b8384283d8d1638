// Commands hold the game's logic: each dispatch of a command-bound signal makes a new command, injects it and
// runs it. An installer pairs them:
//
//   BindSignalToCommand<UpdateTokenBalanceSignal, UpdateTokenBalanceCommand>(container);
//
// The command takes what it needs through its `Init`, which also receives the dispatched values: each value
// goes to the first parameter of its type that is still free, so two values of one type arrive in the order
// of the signal's arguments, in the order in which `Init` declares them. A value that no parameter takes is
// an error, and the command does not run.
//
// A command that waits keeps itself alive by handing its callbacks an Own of itself,
// `{Core::Own(this), &StartRoundCommand::OnReply}`; one that registers nothing ends when Execute returns.
#pragma once

#include <tuple>

#include "core/container.h"
#include "games/video_bingo/injection/signal.h"

namespace com::qorgames::videobingo::injection {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
  virtual void Retain() = 0;
  virtual void Release() = 0;
};

class Command : public Core::Object, public ICommand {
 public:
  void Execute() override {}
  void Retain() override {}
  void Release() override {}
};

namespace Detail {

// Makes a command of the type, fills it from the container with the dispatched values and runs it.
void RunCommand(Core::Container& container, const Core::TypeInfo& command, Core::Arguments values);

// Signals of one signature share this listener, whatever command they run.
template <class... Arguments>
void AddCommandListener(Signal<Arguments...>& signal, Core::Container& container,
                        Core::TypeFunction command) {
  const Core::Ref<Core::Container> owner(&container);
  signal.AddListener(static_cast<Core::Object*>(&signal),
                     [owner, command](Core::Detail::Pass<Arguments>... arguments) {
                       RunCommand(*owner, command(), {Core::Argument(arguments)...});
                     });
}

}  // namespace Detail

// A new signal whose first listener runs a new command per dispatch, filled from the container. The signal is
// not bound anywhere.
template <class S, class C>
Core::Own<S> GetCommandRegisteredSignal(Core::Container& container) {
  static_assert(Core::Detail::kBaseOf<ICommand, C>, "A command implements ICommand");
  static_assert(Core::Detail::kConstructible<C>, "A command is made without arguments");
  Core::Own<S> signal = Core::Make<S>();
  Detail::AddCommandListener(*signal, container, &Core::TypeOf<C>);
  return signal;
}

// Binds the signal as a single instance, made when the container starts, so that its command runs before any
// other listener of it.
template <class S, class C>
void BindSignalToCommand(Core::Container& container) {
  container.BindMethod<S>(&GetCommandRegisteredSignal<S, C>).Eager();
}

// Runs a new command per dispatch of a signal that the container already holds, after its other listeners.
template <class S, class C>
void AddCommandToSignal(Core::Container& container) {
  static_assert(Core::Detail::kBaseOf<ICommand, C>, "A command implements ICommand");
  Detail::AddCommandListener(container.Resolve<S>(), container, &Core::TypeOf<C>);
}

}  // namespace com::qorgames::videobingo::injection
