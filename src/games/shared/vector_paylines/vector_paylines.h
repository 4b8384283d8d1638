// Paylines drawn as lines through authored points, each with an end cap that the lines of one game share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/line.h"
#include "engine/scene/component.h"

namespace Games::Shared::VectorPaylines {

// The end caps that a game's paylines have registered, by name. A cap stays while any payline that registered
// it remains, so that destroying one payline leaves the others their caps.
class LineEndCaps final : public Core::Object {
 public:
  // True when the name was new.
  bool Register(const std::string& name, const Core::Own<Engine::Sprite>& cap);
  Core::Own<Engine::Sprite> Find(const std::string& name) const;
  // True when the last user let it go and the cap is gone.
  bool Release(const std::string& name);
  bool Has(const std::string& name) const { return caps.contains(name); }

 private:
  struct Entry {
    Core::Own<Engine::Sprite> sprite;
    int users = 0;
  };
  std::map<std::string, Entry> caps;
};

// One drawn payline. When it starts it makes its line as a child, as wide as `width` thousandths of the
// screen's height whatever its parent's scale.
class VectorPayline : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VectorPayline>& type);
  void Init(LineEndCaps& endCaps) { caps = endCaps; }

  // The line's width in world units, for a screen of that height in pixels and a parent of that scale on x.
  static float WorldWidth(float width, float screenHeight, float worldScaleX);

  std::vector<Engine::Vec3> lines{5, Engine::Vec3()};
  std::string lineNumber;
  float width = 1;
  Engine::Color color = Engine::Color::White();
  Core::Own<Engine::Sprite> material;
  Core::Own<Engine::Sprite> endCap;

  Engine::Line* DrawnLine() const { return line; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Core::Ref<LineEndCaps> caps;
  Engine::Line* line = nullptr;
  bool holdsCap = false;
};

}  // namespace Games::Shared::VectorPaylines
