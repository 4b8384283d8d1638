/*
 * Turns one dispatch into one command run, finishing injection before Execute so that an injection
 * error prevents the run.
 */
#include "games/video_bingo/injection/command.h"

namespace com::qorgames::videobingo::injection::Detail {

void RunCommand(Core::Container& container, const Core::TypeInfo& command, Core::Arguments values) {
  const Core::Own<Core::Object> made = command.makeObject();
  container.Inject(command, *made, std::move(values));
  dynamic_cast<ICommand&>(*made).Execute();
}

}  // namespace com::qorgames::videobingo::injection::Detail
