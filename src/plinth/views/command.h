#pragma once

#include "core/container.h"

namespace Qor::Brightwell::Commands {

template <class TSignal>
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(const TSignal& signal) = 0;
};

// A command ends when Execute returns. One that waits for a reply gives its callback `Core::Own(this)`.
template <class TSignal>
class BaseCommand : public Core::Object, public ICommand<TSignal> {
 public:
  static void Describe(Core::TypeTable<BaseCommand>& type) { type.Inject(&BaseCommand::InitCommand); }

  Core::Ref<Core::SignalBus> SignalBus;

 private:
  void InitCommand(Core::SignalBus& bus) { SignalBus = bus; }
};

// Declares the signal, and runs a new command each time it is fired.
template <class TSignal, class TCommand>
void BindSignalToCommand(Core::Container& container) {
  container.DeclareSignal<TSignal>();
  container.Signals().Subscribe<TSignal>(
      &container, [&container](const TSignal& signal) { container.Create<TCommand>()->Execute(signal); });
}

}  // namespace Qor::Brightwell::Commands
