/*
 * Builds a debug console page that shows the machine's chances and can force a result.
 * RegisterOptions stores the model and the playback and then makes the page; its options look both
 * up again whenever they are read, through a record held by the current runtime. The switches
 * write through ForceResult into the playback's single rigged value. Registration and forcing do
 * nothing outside development builds.
 */
#include "app/gilded_engine/debug_options.h"

#include <fmt/format.h>

#include <array>

#include "app/gilded_engine/model.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "core/build.h"
#include "core/runtime.h"
#include "engine/debug/console.h"

namespace Qor::Modules::GildedEngine {

namespace {

using Engine::Debug::Option;
using Engine::Debug::OptionContainer;

constexpr char kCategory[] = "Gilded Engine";

// Each colour slot: the index of its chance, and the result that its switch forces, which is the same one, so
// that a colour's switch forces the result whose chance its row shows.
struct Slot {
  const char* colour;
  std::size_t chance;
  std::int32_t result;
};

// The order here is the order on the page. A chance is used as an index into the machine's
// Chances, which therefore needs at least six entries.
constexpr std::array<Slot, 6> kSlots = {{
    {"Yellow", 0, 0},
    {"Green", 1, 1},
    {"Blue", 2, 2},
    {"Pink", 3, 3},
    {"Red", 4, 4},
    {"Jackpot", 5, 5},
}};

// What the page works on, from one registration to the next.
struct DebugRegistration {
  Core::Ref<IGildedEngineModel> model;
  Core::Ref<WhirlboxPlayback> playback;
  Core::Own<GildedEngineSROptions> page;
};

DebugRegistration& DebugRegistered() {
  return Core::Runtime::Current().Local<DebugRegistration>();
}

}  // namespace

// Adds two rows per slot with rising priorities, so a colour's chance and its switch stay
// together: Yellow takes 0 and 1, Jackpot 10 and 11. The container is handed over once it is
// complete.
GildedEngineSROptions::GildedEngineSROptions() {
  options = Core::Make<OptionContainer>();
  OptionContainer* page = options.Get();
  int priority = 0;
  for (const Slot& slot : kSlots) {
    page->AddOption(Option::ReadOnly(std::string(slot.colour) + "Chance",
                                     {page,
                                      [chance = slot.chance] {
                                        const auto& model = DebugRegistered().model;
                                        // Without a model the row shows an empty text.
                                        if (!model) return std::string();
                                        return fmt::format("{}",
                                                           model->CurrentMachineConfig().Chances[chance]);
                                      }},
                                     kCategory, priority++));
    page->AddOption(Option::Toggle(
        std::string(slot.colour) + "Rigged",
        {page,
         [result = slot.result] {
           const auto& playback = DebugRegistered().playback;
           // The switches compare against one shared value, so turning on Red, result 4, makes the
           // other five read as off.
           return playback && playback->rigged == result;
         }},
        {page, [result = slot.result](bool on) { GildedEngineSROptions::ForceResult(on ? result : -1); }},
        kCategory, priority++));
  }
  AddOptionContainer(*options);
}

// Takes back the container that the constructor added.
void GildedEngineSROptions::OnRetire() {
  RemoveOptionContainer(*options);
}

void GildedEngineSROptions::RegisterOptions(IGildedEngineModel& model, WhirlboxPlayback& playback) {
  if constexpr (!Core::kDevelopmentBuild) return;
  DebugRegistration& registration = DebugRegistered();
  registration.model = &model;
  registration.playback = &playback;
  // The references are stored before this test, so ForceResult works even where there is no
  // console to show a page.
  if (Engine::Debug::Console::Shared() == nullptr) return;
  registration.page = Core::Make<GildedEngineSROptions>();
}

// Drops the page alone. The model and playback references stay, so ForceResult can still reach the
// playback.
void GildedEngineSROptions::RemoveOptions() {
  DebugRegistered().page = nullptr;
}

// Does nothing when no playback is registered.
void GildedEngineSROptions::ForceResult(std::int32_t index) {
  if constexpr (!Core::kDevelopmentBuild) return;
  if (const auto& playback = DebugRegistered().playback) playback->rigged = index;
}

}  // namespace Qor::Modules::GildedEngine
