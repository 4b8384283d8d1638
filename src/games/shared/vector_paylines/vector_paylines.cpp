/*
 * Draws a payline as a line on a child node and counts how many paylines use each end cap. OnStart
 * builds the line, registers the cap and draws with the sprite that Find returns, so paylines
 * whose caps have one name share the sprite registered first. OnDestroy gives the registration
 * back.
 */
#include "games/shared/vector_paylines/vector_paylines.h"

#include "engine/render/view.h"

namespace Games::Shared::VectorPaylines {

bool LineEndCaps::Register(const std::string& name, const Core::Own<Engine::Sprite>& cap) {
  Entry& entry = caps[name];
  if (!entry.sprite) entry.sprite = cap;
  return ++entry.users == 1;
}

Core::Own<Engine::Sprite> LineEndCaps::Find(const std::string& name) const {
  const auto found = caps.find(name);
  return found == caps.end() ? Core::Own<Engine::Sprite>() : found->second.sprite;
}

bool LineEndCaps::Release(const std::string& name) {
  const auto found = caps.find(name);
  if (found == caps.end()) return false;
  // Two registrations need two releases: the count goes from 2 to 1 and then to 0, where the entry
  // is erased.
  if (--found->second.users > 0) return false;
  caps.erase(found);
  return true;
}

void VectorPayline::Describe(Core::TypeTable<VectorPayline>& type) {
  using Self = VectorPayline;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("lines", &Self::lines)
      .Field("lineNumber", &Self::lineNumber)
      .Field("width", &Self::width)
      .Field("color", &Self::color)
      .Field("material", &Self::material)
      .Field("endCap", &Self::endCap);
}

// A width of 5 on a screen 1000 pixels high under a scale of 2 gives 2.5; a scale of 0 gives 0
// instead of a division by zero.
float VectorPayline::WorldWidth(float width, float screenHeight, float worldScaleX) {
  return worldScaleX == 0 ? 0 : width * screenHeight / 1000 / worldScaleX;
}

void VectorPayline::OnStart() {
  Engine::Node& node = GetNode().CreateChild(GetNode().name);
  Engine::Line& drawn = node.Add<Engine::Line>();
  drawn.points = lines;
  drawn.sprite = material;
  drawn.width = WorldWidth(width, Engine::ScreenSize().y, GetNode().WorldScale().x);
  drawn.color = color;
  node.layer = GetNode().layer;
  node.SetLocalScale(1);
  node.SetLocalPosition(
      Engine::Vec3(Engine::Vec2(node.LocalPosition()), lines.empty() ? 0 : lines.front().z));
  line = &drawn;
  if (!endCap || !caps) return;
  const std::string& name = endCap->AssetName();
  caps->Register(name, endCap);
  // Tells OnDestroy that there is a registration to give back.
  holdsCap = true;
  drawn.endCap = caps->Find(name);
}

void VectorPayline::OnDestroy() {
  if (holdsCap && caps && endCap) caps->Release(endCap->AssetName());
  holdsCap = false;
  line = nullptr;
}

}  // namespace Games::Shared::VectorPaylines
