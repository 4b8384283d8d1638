/*
 * Fills one label with a line for each registered task, its name and its short class name, and
 * another with the seconds this took. The work is done in OnClick, which the type table exposes by
 * name along with the two labels.
 */
#pragma once

#include "core/format.h"
#include "engine/render/label.h"
#include "plinth/flow/registry.h"

namespace Plinth::Flow {

// A debug screen that lists the registered tasks with their classes.
template <class Names>
class DebugFindAllTaskClassnames final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugFindAllTaskClassnames>& type) {
    type.template Base<Engine::Component>()
        .Field("text", &DebugFindAllTaskClassnames::text)
        .Field("elapsed", &DebugFindAllTaskClassnames::elapsed)
        .Method("OnClick", &DebugFindAllTaskClassnames::OnClick);
  }

  void OnClick() {
    const double start = Core::RealTime();
    // Emptied first, so that another click replaces the list.
    text->text.clear();
    for (const Declaration& task : CurrentNames<Names>().tasks.All()) {
      text->text += task.Name + " -> " + Core::ShortName(*task.Type) + "\n";
    }
    elapsed->text = Core::FormatPlain(Core::RealTime() - start) + " s";
  }

  Core::Ref<Engine::Label> text;
  Core::Ref<Engine::Label> elapsed;
};

}  // namespace Plinth::Flow
