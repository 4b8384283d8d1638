/*
 * Moves a node along a path, turns a node with a tween, and redistributes sprites among the images
 * under a root. On the path, GoToNextPoint starts a tween whose end calls Arrive, and Arrive
 * either goes straight on or waits at a stop for the next outside call. RandomTexture builds decks
 * from its entries, shuffles each leader along with its followers, and deals to the images in two
 * passes.
 */
#include "app/utility/decorations.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/numbers.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Utility {

void PathPoint::Describe(Core::TypeTable<PathPoint>& type) {
  type.Field("Point", &PathPoint::Point)
      .Field("LookTarget", &PathPoint::LookTarget)
      .Field("LookTime", &PathPoint::LookTime)
      .Field("Stop", &PathPoint::Stop)
      .Field("OnPointEnter", &PathPoint::OnPointEnter)
      .Field("OnPointLeave", &PathPoint::OnPointLeave);
}

void LinearPathController::Describe(Core::TypeTable<LinearPathController>& type) {
  using Self = LinearPathController;
  type.Base<Component>()
      .Field("path", &Self::path)
      .Field("speed", &Self::speed)
      .Field("lookTime", &Self::lookTime)
      .Field("loop", &Self::loop)
      .Field("isLocal", &Self::isLocal)
      .Method("GoToNextPoint", &Self::GoToNextPoint);
}

void LinearPathController::GoToNextPoint() {
  // A leave event belongs to a stop only; points that are passed through raise just the enter
  // event. The exchange makes it fire once per stop, even when the path ends there.
  if (std::exchange(stopped, false)) path[index].OnPointLeave.Raise();
  if (path.empty() || (!loop && index + 1 == Core::Count(path))) return;
  // With three points, index 2 wraps to 0; without loop the line above has already returned.
  index = (index + 1) % Core::Count(path);

  Engine::Node& node = GetNode();
  const Engine::Node& point = *path[index].Point;
  const Engine::Vec3 from = isLocal ? node.LocalPosition() : node.Position();
  const Engine::Vec3 to = isLocal ? point.LocalPosition() : point.Position();
  // The time follows from the distance, so the pace is the same between near and far points: 6
  // units at speed 2 take 3 seconds. The speed must not be zero.
  const float seconds = glm::distance(from, to) / speed;
  // A call in mid-travel would otherwise leave two tweens moving the node at once. The new one
  // starts from wherever the node is now.
  if (travel) travel->Cancel();
  travel = isLocal ? Engine::Tweens::MoveLocal(node, to, seconds) : Engine::Tweens::Move(node, to, seconds);
  travel->OnComplete({this, &LinearPathController::Arrive});
  Face(point, lookTime);
}

void LinearPathController::Arrive() {
  const PathPoint& point = path[index];
  point.OnPointEnter.Raise();
  if (!point.Stop) return GoToNextPoint();
  stopped = true;
  if (point.LookTarget) Face(*point.LookTarget, point.LookTime);
}

void LinearPathController::Face(const Engine::Node& target, float seconds) {
  Engine::Vec3 scale = GetNode().LocalScale();
  // Mirrors the node towards the target: x takes the size of y and the sign of the direction. With
  // a scale of 1, a target to the left gives x = -1 and one to the right 1. This expects x and y
  // to have equal size.
  scale.x = std::copysign(scale.y, target.Position().x - GetNode().Position().x);
  Engine::Tweens::Scale(GetNode(), scale, seconds);
}

void UITweenRotate::Describe(Core::TypeTable<UITweenRotate>& type) {
  type.Base<Component>()
      .Field("axis", &UITweenRotate::axis)
      .Field("easeType", &UITweenRotate::easeType)
      .Field("delay", &UITweenRotate::delay)
      .Field("to", &UITweenRotate::to)
      .Field("duration", &UITweenRotate::duration)
      .Field("loopType", &UITweenRotate::loopType)
      .Field("loopCount", &UITweenRotate::loopCount);
}

void UITweenRotate::OnStart() {
  if (axis == Axis::None) return Plinth::QorLog::LogError(" Axis not set properly ");
  // The comparisons become 1 or 0, so this is the unit vector of the chosen axis, and multiplying
  // by it drops the other two angles.
  const Engine::Vec3 along(axis == Axis::x, axis == Axis::y, axis == Axis::z);
  // RotateBy takes a difference: from 30 to 90 degrees on the chosen axis is a turn of 60.
  Engine::Tween& turn = Engine::Tweens::RotateBy(GetNode(), along * (to - GetNode().LocalEuler()), duration);
  turn.WithDelay(delay).WithEase(easeType);
  if (loopType != Engine::Looping::Once) turn.WithLoop(loopType, loopCount);
}

void RandomTexture::Entry::Describe(Core::TypeTable<Entry>& type) {
  type.Field("name", &Entry::name).Field("syncWith", &Entry::syncWith).Field("materials", &Entry::materials);
}

void RandomTexture::Describe(Core::TypeTable<RandomTexture>& type) {
  type.Base<Component>()
      .Field("searchRoot", &RandomTexture::searchRoot)
      .Field("entries", &RandomTexture::entries)
      .Method("RandomizeTextures", &RandomTexture::RandomizeTextures);
}

void RandomTexture::RandomizeTextures() {
  std::vector<Deck> decks = MakeDecks();
  for (const Deck& deck : decks) {
    // Followers are left out here, since Shuffle handles them along with their leader.
    if (deck.leader == nullptr) Shuffle(deck, decks);
  }
  if (!searchRoot) return;
  // Leaders go first, because followers look up the positions that their leader has recorded for a
  // group.
  Deal(decks, false);
  Deal(decks, true);
}

std::vector<RandomTexture::Deck> RandomTexture::MakeDecks() {
  std::vector<Deck> decks;
  for (Entry& entry : entries) {
    // A null left in the list would match every image that has no sprite.
    std::erase(entry.materials, nullptr);
    decks.push_back({&entry});
  }
  // Leaders are looked up only after all decks are in place, since a growing vector would move
  // them and leave the pointers dangling.
  for (Deck& deck : decks) {
    const auto leader = std::ranges::find_if(decks, [&](const Deck& other) {
      return &other != &deck && other.entry->name == deck.entry->syncWith;
    });
    if (!deck.entry->syncWith.empty() && leader != decks.end()) deck.leader = &*leader;
  }
  return decks;
}

void RandomTexture::Shuffle(const Deck& leader, const std::vector<Deck>& decks) {
  // A copy of the generator from before the leader's shuffle lets each follower repeat the same
  // draws, so that entries at equal positions stay matched.
  const Core::Random before = Core::SharedRandom();
  Core::SharedRandom().Shuffle(leader.entry->materials);
  for (const Deck& deck : decks) {
    if (deck.leader != &leader) continue;
    // With 4 leader materials and 6 in the follower, the first 4 move in step and the last 2 stay
    // where they are.
    std::span matched(deck.entry->materials.data(),
                      std::min(deck.entry->materials.size(), leader.entry->materials.size()));
    Core::Random(before).Shuffle(matched);
  }
}

void RandomTexture::Deal(std::vector<Deck>& decks, bool toFollowers) const {
  for (Engine::Image* image : searchRoot->GetAllInChildren<Engine::Image>(Engine::Inactive::Include)) {
    // An image belongs to the first deck of this pass that contains its current sprite; one that
    // matches no deck keeps its sprite.
    const auto deck = std::ranges::find_if(decks, [&](const Deck& candidate) {
      return (candidate.leader != nullptr) == toFollowers &&
             std::ranges::count(candidate.entry->materials, image->sprite) > 0;
    });
    if (deck != decks.end())
      image->sprite = deck->entry->materials[deck->PositionFor(GroupRoot(image->GetNode()))];
  }
}

std::size_t RandomTexture::Deck::PositionFor(const Engine::Node* group) {
  const auto& given = leader != nullptr ? leader->storedIndices : storedIndices;
  const auto stored = given.find(group);
  // Images of one group share a position. A stored one that is too high for this deck is passed
  // over, and the deck's own next position is used.
  if (stored != given.end() && stored->second < entry->materials.size()) return stored->second;
  storedIndices[group] = shuffleIndex;
  // Hands out 0, 1, 2, 0 for three materials. The modulo is never by zero, as Deal picks only
  // decks that contain the image's sprite.
  return std::exchange(shuffleIndex, (shuffleIndex + 1) % entry->materials.size());
}

// Climbs past parents whose names start with "r_" to the first other node, so an image in "r_1"
// under "card" belongs to "card". It stops at searchRoot whatever its name, and an image on
// searchRoot itself forms its own group.
const Engine::Node* RandomTexture::GroupRoot(const Engine::Node& node) const {
  const Engine::Node* root = searchRoot == &node ? &node : node.Parent();
  while (searchRoot != root && root->name.starts_with("r_")) root = root->Parent();
  return root;
}

}  // namespace Qor::Modules::Utility
