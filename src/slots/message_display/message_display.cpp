/*
 * Routes messages by id to the bars on screen and draws them there. Each MessageDisplayView
 * registers itself with the presenter when it is injected, and the presenter then looks up the
 * view for every Show, Clear or ShowWithIcons call. A view has a plain text label and, if its
 * icons mode is fully wired, a second label with a row of icon containers; showing a message
 * switches between the two.
 */
#include "slots/message_display/message_display.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::MessageDisplay {

// A view registers under its own id at injection, so two bars that both keep the default id
// collide here and the second one throws. try_emplace leaves the first registration untouched in
// that case.
void MessageDisplayPresenter::RegisterView(IMessageDisplayView& messageDisplayView, const std::string& id) {
  if (id.empty()) throw NullMessageDisplayIdException("The message id is null or empty");
  if (!views.try_emplace(id, messageDisplayView).second) {
    throw DuplicatedMessageDisplayIdException("The id = \"" + id + "\" is already in use");
  }
}

// The callers word `action` to finish the sentence "cannot ...", so the log also tells which text
// was not shown. RegisterView refuses an empty id, so looking one up always ends in the error
// branch.
IMessageDisplayView* MessageDisplayPresenter::FindView(const std::string& id,
                                                       const std::string& action) const {
  if (const auto found = views.find(id); found != views.end()) return found->second.Get();
  const std::string problem =
      id.empty() ? "Invalid message view ID" : Core::Format("There is no message view '{0}'", id);
  Core::LogError(problem + " - cannot " + action);
  return nullptr;
}

void MessageDisplayPresenter::Show(const std::string& message, const std::string& id) {
  if (auto* view = FindView(id, "display text '" + message + "'")) view->Show(message);
}

void MessageDisplayPresenter::Clear(const std::string& id) {
  if (auto* view = FindView(id, "clear")) view->Clear();
}

void MessageDisplayPresenter::ShowWithIcons(const std::string& message, const std::string& id,
                                            const std::vector<std::string>& iconsIds) {
  if (auto* view = FindView(id, "display text '" + message + "'")) view->ShowWithIcons(message, iconsIds);
}

void MessageIconPrefab::Describe(Core::TypeTable<MessageIconPrefab>& type) {
  type.Field("id", &MessageIconPrefab::id).Field("prefab", &MessageIconPrefab::prefab);
}

void MessageDisplayView::Describe(Core::TypeTable<MessageDisplayView>& type) {
  type.Base<Component>()
      .Inject(&MessageDisplayView::Init)
      .Field("id", &MessageDisplayView::id)
      .Field("textObject", &MessageDisplayView::textObject)
      .Field("normalModeContainer", &MessageDisplayView::normalModeContainer)
      .Field("iconsModeContainer", &MessageDisplayView::iconsModeContainer)
      .Field("iconsModeTextObject", &MessageDisplayView::iconsModeTextObject)
      .Field("iconContainers", &MessageDisplayView::iconContainers)
      .Field("iconPrefabs", &MessageDisplayView::iconPrefabs);
}

void MessageDisplayView::Show(const std::string& message) {
  SetIconsMode(false);
  textObject->text = WithLineBreaks(message);
}

// Both labels are emptied whichever mode is showing, and the mode itself is left as it is.
void MessageDisplayView::Clear() {
  textObject->text.clear();
  if (!HasIconsMode()) return;
  iconsModeTextObject->text.clear();
  RemoveIcons();
}

// Old icons go before new ones are added, because AddIcon only appends children to a container.
void MessageDisplayView::ShowWithIcons(const std::string& message, const std::vector<std::string>& iconsIds) {
  if (!HasIconsMode()) return Show(message);
  SetIconsMode(true);
  iconsModeTextObject->text = WithLineBreaks(message);
  RemoveIcons();
  for (int position = 0; position < Core::Count(iconsIds); ++position) {
    // Counts from the end of the list: for the ids A, B, C, position 0 takes C, 1 takes B and 2
    // takes A. With more ids than containers, it is therefore the earliest ids that are logged and
    // left out.
    AddIcon(iconsIds.rbegin()[position], position);
  }
}

void MessageDisplayView::SetIconsMode(bool icons) {
  // A bar without the icons parts has no containers to switch, so Show can call this for either
  // kind of bar.
  if (!HasIconsMode()) return;
  normalModeContainer->SetActive(!icons);
  iconsModeContainer->SetActive(icons);
}

void MessageDisplayView::AddIcon(const std::string& iconId, int position) {
  const auto icon = std::ranges::find(iconPrefabs, iconId, &MessageIconPrefab::id);
  // An unknown id, an entry without a prefab and a position past the last container all end here;
  // only this icon is skipped, and the caller's loop goes on.
  if (icon == iconPrefabs.end() || !icon->prefab || !Core::HasIndex(iconContainers, position)) {
    Core::LogError(
        Core::Format("The message view '{0}' cannot show '{1}' as icon {2}", id, iconId, position));
    return;
  }
  Engine::Node& instance = icon->prefab->Instantiate(Core::At(iconContainers, position).Get());
  instance.SetLocalPosition(Engine::Vec3(0));
  instance.SetLocalScale(1);
}

void MessageDisplayView::RemoveIcons() {
  for (const Core::Ref<Engine::Node>& slot : iconContainers) slot->DestroyChildren();
}

}  // namespace Qor::Slots::MessageDisplay
