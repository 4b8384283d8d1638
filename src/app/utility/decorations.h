#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "engine/scene/authored_event.h"

// Components that give the lobby's decorations some life.
namespace Qor::Modules::Utility {

struct PathPoint {
  static void Describe(Core::TypeTable<PathPoint>& type);

  Core::Ref<Engine::Node> Point;
  // What to face after stopping here, if anything.
  Core::Ref<Engine::Node> LookTarget;
  float LookTime = 0;
  // Travel goes on only with the next GoToNextPoint.
  bool Stop = false;
  Engine::AuthoredEvent<> OnPointEnter;
  Engine::AuthoredEvent<> OnPointLeave;
};

// Walks its node from point to point. The figure is flat and drawn facing right, so it turns by flipping.
class LinearPathController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LinearPathController>& type);

  void GoToNextPoint();

 private:
  void OnStart() override { GoToNextPoint(); }
  void Arrive();
  void Face(const Engine::Node& target, float seconds);

  std::vector<PathPoint> path;
  float speed = 100;
  float lookTime = 0.3f;
  bool loop = false;
  // The points are placed in the same space as the node.
  bool isLocal = false;
  std::int32_t index = -1;
  bool stopped = false;
  Core::Ref<Engine::Tween> travel;
};

CORE_ENUM(Axis, None = 0, x = 1, y = 2, z = 4);

// Turns its node to an angle when it starts.
class UITweenRotate final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<UITweenRotate>& type);

 private:
  void OnStart() override;

  Axis axis = Axis::None;
  Engine::Ease easeType = Engine::Ease::Linear;
  float delay = 0;
  float to = 0;
  float duration = 1;
  Engine::Looping loopType = Engine::Looping::Once;
  std::int32_t loopCount = Engine::Tween::kForever;
};

// Deals pictures out to the figures of a crowd. An image that shows one of an entry's pictures gets another
// of them; the images of one figure, and of entries that follow each other, stay matched.
class RandomTexture final : public Engine::Component {
 public:
  struct Entry {
    static void Describe(Core::TypeTable<Entry>& type);

    std::string name;
    std::string syncWith;
    std::vector<Core::Own<Engine::Sprite>> materials;
  };

  static void Describe(Core::TypeTable<RandomTexture>& type);

  void RandomizeTextures();

 private:
  // One entry during one dealing.
  struct Deck {
    std::size_t PositionFor(const Engine::Node* group);

    Entry* entry = nullptr;
    const Deck* leader = nullptr;
    std::size_t shuffleIndex = 0;
    std::map<const Engine::Node*, std::size_t> storedIndices;
  };

  static void Shuffle(const Deck& leader, const std::vector<Deck>& decks);

  void OnStart() override { RandomizeTextures(); }
  std::vector<Deck> MakeDecks();
  void Deal(std::vector<Deck>& decks, bool toFollowers) const;
  const Engine::Node* GroupRoot(const Engine::Node& node) const;

  Core::Ref<Engine::Node> searchRoot;
  std::vector<Entry> entries;
};

}  // namespace Qor::Modules::Utility
