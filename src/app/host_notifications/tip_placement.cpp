#include "app/host_notifications/tip_placement.h"

#include <algorithm>

#include "core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"

namespace Qor::Modules::HostNotifications {
namespace {

// A mark that ends without being switched off, as when the app closes, drops out by itself.
struct HostKeptClear {
  std::vector<Core::Ref<HostKeepClear>> marks;
};

std::vector<Core::Ref<HostKeepClear>>& HostKeptClearMarks() {
  std::vector<Core::Ref<HostKeepClear>>& marks = Core::Runtime::Current().Local<HostKeptClear>().marks;
  std::erase_if(marks, [](const Core::Ref<HostKeepClear>& mark) { return !mark; });
  return marks;
}

Engine::Rect HostTipAreaOf(const Core::Ref<Engine::Node>& node) {
  const auto* graphic = node ? node->Get<Engine::Graphic>() : nullptr;
  return graphic != nullptr ? graphic->WorldBounds() : Engine::Rect{};
}

enum HostTipPlace : std::size_t { AsAuthored, Raised, AtTheRight, PlacementCount };

}  // namespace

void HostKeepClear::Describe(Core::TypeTable<HostKeepClear>& type) {
  type.Base<Engine::Component>();
}

void HostKeepClear::OnEnable() {
  HostKeptClearMarks().emplace_back(*this);
}

void HostKeepClear::OnDisable() {
  std::erase_if(HostKeptClearMarks(),
                [this](const Core::Ref<HostKeepClear>& mark) { return mark.Get() == this; });
}

void HostTipPlacement::Describe(Core::TypeTable<HostTipPlacement>& type) {
  using Self = HostTipPlacement;
  type.Base<Engine::Component>()
      .Field("stand", &Self::stand)
      .Field("host", &Self::host)
      .Field("bubble", &Self::bubble)
      .Field("tail", &Self::tail)
      .Field("hostPicture", &Self::hostPicture)
      .Field("bubblePicture", &Self::bubblePicture)
      .Field("raise", &Self::raise);
}

// Where she stands once she has come up, while she may still be on her way.
Engine::Rect HostTipPlacement::HostArea() const {
  Engine::Rect area = HostTipAreaOf(hostPicture);
  if (host) area.y -= host->AnchoredPosition().y;
  return area;
}

Engine::Rect HostTipPlacement::BubbleArea() const {
  return HostTipAreaOf(bubblePicture);
}

void HostTipPlacement::OnStart() {
  if (!stand || !bubble || HostKeptClearMarks().empty()) return;
  for (std::size_t placement = AsAuthored; placement < PlacementCount; ++placement) {
    Place(placement);
    if (!CoversAnything()) return;
  }
  Place(AsAuthored);
}

// The middle of a node's rectangle, from its parent's left edge when anchored there.
float HostTipPlacement::MiddleOf(const Engine::Node& node) {
  return node.AnchoredPosition().x + (0.5f - node.Pivot().x) * node.Size().x;
}

// Each placement is measured from the popup's own; at the right, the figure, the bubble and the bubble's tail
// are mirrored across the screen's middle, and the bubble's across its own.
void HostTipPlacement::Place(std::size_t placement) {
  if (!authored) {
    authored = Authored{stand->AnchoredPosition(), bubble->AnchoredPosition(),
                        tail ? tail->AnchoredPosition() : Engine::Vec2(0),
                        tail ? tail->LocalScale() : Engine::Vec3(1)};
  }
  Authored at = *authored;
  stand->SetAnchoredPosition(at.stand);
  bubble->SetAnchoredPosition(at.bubble);
  if (placement == Raised) {
    at.stand.y += raise;
    at.bubble.y += raise;
  } else if (placement == AtTheRight) {
    const float width = GetNode().Size().x;
    if (host) at.stand.x += width - 2 * MiddleOf(*host);
    at.bubble.x += width - 2 * MiddleOf(*bubble);
    // Turned over about its pivot, the tail lands as far from the bubble's right edge as it was from its
    // left.
    if (tail) {
      at.tail.x = bubble->Size().x - at.tail.x;
      at.tailScale.x = -at.tailScale.x;
    }
  }
  stand->SetAnchoredPosition(at.stand);
  bubble->SetAnchoredPosition(at.bubble);
  if (tail) {
    tail->SetAnchoredPosition(at.tail);
    tail->SetLocalScale(at.tailScale);
  }
}

// What the pictures of a mark take of the screen; empty when it has none.
Engine::Rect HostTipPlacement::AreaOfMark(const HostKeepClear& mark) {
  const Engine::Node& node = mark.GetNode();
  std::vector<Engine::Graphic*> pictures = node.GetAllInChildren<Engine::Graphic>();
  if (auto* own = node.Get<Engine::Graphic>()) pictures.push_back(own);
  Engine::Rect area;
  for (const Engine::Graphic* picture : pictures) {
    const Engine::Rect bounds = picture->WorldBounds();
    if (bounds.IsEmpty()) continue;
    area = area.IsEmpty() ? bounds : area.Union(bounds);
  }
  return area;
}

// A mark under another screen, such as a button of the hall under a popup, is not in sight: what takes a tap
// in its middle, leaving out the hostess's own popup and the shades that cover the whole screen, is not of
// the mark or of what holds it.
bool HostTipPlacement::IsInSight(const HostKeepClear& mark) const {
  Engine::Input* input = Engine::Input::TryCurrent();
  const Engine::Node& node = mark.GetNode();
  const auto* picture = node.Get<Engine::Graphic>();
  if (picture == nullptr) {
    const std::vector<Engine::Graphic*> below = node.GetAllInChildren<Engine::Graphic>();
    picture = below.empty() ? nullptr : below.front();
  }
  if (input == nullptr || picture == nullptr) return true;
  Engine::Renderer& renderer = input->GetRenderer();
  const Engine::Node& pictured = picture->GetNode();
  const Engine::Vec2 middle = renderer.WorldToScreen(
      pictured, pictured.LocalToWorld(Engine::Vec3(picture->LocalBounds().Center(), 0)));
  const Engine::Node* holder = node.Parent();
  const Engine::Rect screen = GetNode().WorldRect();
  const auto isShade = [&screen](const Engine::Node& shown) {
    const Engine::Rect area = shown.WorldRect();
    return area.Min().x <= screen.Min().x && area.Min().y <= screen.Min().y &&
           area.Max().x >= screen.Max().x && area.Max().y >= screen.Max().y;
  };
  for (const Engine::Graphic* hit : renderer.HitTest(middle)) {
    if (hit->GetNode().IsWithin(GetNode()) || isShade(hit->GetNode())) continue;
    return hit->GetNode().IsWithin(holder != nullptr ? *holder : node);
  }
  return true;
}

bool HostTipPlacement::CoversAnything() const {
  const Engine::Rect figure = HostArea();
  const Engine::Rect speech = BubbleArea();
  return std::ranges::any_of(HostKeptClearMarks(), [&](const Core::Ref<HostKeepClear>& mark) {
    const Engine::Rect area = AreaOfMark(*mark);
    if (area.IsEmpty() || !IsInSight(*mark)) return false;
    return area.Overlaps(figure) || area.Overlaps(speech);
  });
}

}  // namespace Qor::Modules::HostNotifications
