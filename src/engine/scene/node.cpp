/*
 * Keeps the tree of nodes: their parents and order, which of them are active, and how they leave
 * the scene. A change of parent or of the active flag ends in RefreshActivity, which settles the
 * flags of the whole subtree before components catch up through their hooks. Destroy only queues a
 * node with the scene, and DestroyNow carries it out. The lookups at the end find components by
 * kind, with a memo for each thread that spares repeated type checks.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "core/container.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "engine/scene/scene.h"

namespace Engine {

void Node::Describe(Core::TypeTable<Node>& type) {
  type.Field("name", &Node::name)
      .Field("tag", &Node::tag)
      .Field("layer", &Node::layer)
      .Property("active", &Node::ActiveSelf, &Node::SetActive)
      .Property("at", &Node::AnchoredPosition, &Node::SetAnchoredPosition)
      .Property("scale", &Node::LocalScale, static_cast<void (Node::*)(Vec3)>(&Node::SetLocalScale))
      .Property("localRotation", &Node::LocalRotation, &Node::SetLocalRotation)
      .Property("anchorMin", &Node::AnchorMin, &Node::SetAnchorMin)
      .Property("anchorMax", &Node::AnchorMax, &Node::SetAnchorMax)
      .Property("pivot", &Node::Pivot, &Node::SetPivot)
      .Property("size", &Node::ExtraSize, &Node::SetExtraSize)
      .Method("SetActive", &Node::SetActive)
      .Method("Destroy", &Node::Destroy);

  // SetLocalScale is overloaded and a template argument must name one function, so the overload is
  // picked here.
  constexpr void (Node::*setScale)(Vec3) = &Node::SetLocalScale;
  DescribeAxis<&Node::offset, &Node::SetOffset, 0>(type, "x");
  DescribeAxis<&Node::offset, &Node::SetOffset, 1>(type, "y");
  DescribeAxis<&Node::offset, &Node::SetOffset, 2>(type, "z");
  DescribeAxis<&Node::scale, setScale, 0>(type, "scaleX");
  DescribeAxis<&Node::scale, setScale, 1>(type, "scaleY");
  DescribeAxis<&Node::euler, &Node::SetLocalEuler, 0>(type, "rotationX");
  DescribeAxis<&Node::euler, &Node::SetLocalEuler, 1>(type, "rotationY");
  // Plain "rotation" is the turn about z; x and y carry their letter.
  DescribeAxis<&Node::euler, &Node::SetLocalEuler, 2>(type, "rotation");
  DescribeAxis<&Node::extraSize, &Node::SetExtraSize, 0>(type, "width");
  DescribeAxis<&Node::extraSize, &Node::SetExtraSize, 1>(type, "height");
}

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
  // Children and components can outlive the node if something else owns them too, so their
  // pointers back to it are cleared.
  for (const Core::Own<Node>& child : children) child->parent = nullptr;
  for (const Core::Own<Component>& component : components) component->hostNode = nullptr;
}

Node& Node::CreateChild(std::string childName) {
  const Core::Own<Node> child = Core::Make<Node>(std::move(childName));
  child->layer = layer;
  child->SetParent(this);
  // The reference outlives the local owner, because the parent's list now owns the child.
  return *child;
}

void Node::SetParent(Node* newParent, Keep keep) {
  if (newParent == nullptr) newParent = &Scene::Current().Root();
  if (newParent == parent || !IsAlive()) return;
  // A loop in the tree would send the recursive walks, such as IsWithin and Path, round forever.
  if (newParent->IsWithin(*this)) throw std::invalid_argument("Cannot put '" + Path() + "' inside itself");

  // LeaveParent erases the old parent's ownership, which may be the last, so the node is held
  // until the new parent has it.
  const Core::Own<Node> self(this);
  const bool keepWorld = keep == Keep::World;
  // World values depend on the old parent and must be read before the move.
  const Vec3 position = keepWorld ? Position() : Vec3(0);
  const Quat rotation = keepWorld ? Rotation() : Quat();
  const Vec3 worldScale = keepWorld ? WorldScale() : scale;

  LeaveParent();
  parent = newParent;
  parent->children.push_back(self);
  InvalidateFrame();

  if (keepWorld) {
    const Vec3 outer = parent->WorldScale();
    for (int axis = 0; axis < 3; ++axis) {
      // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. Where the parent's
      // scale is 0 no local value could restore it, so the old one stays.
      if (outer[axis] != 0) scale[axis] = worldScale[axis] / outer[axis];
    }
    if (Rotation() != rotation) SetRotation(rotation);
    SetPosition(position);
  }
  RefreshActivity();
}

void Node::LeaveParent() {
  Scene::NoteChange();
  if (parent == nullptr) return;
  // Has to come before the exchange below, as SiblingIndex looks through `parent`.
  const int index = SiblingIndex();
  std::vector<Core::Own<Node>>& siblings = std::exchange(parent, nullptr)->children;
  siblings.erase(siblings.begin() + index);
}

int Node::SiblingIndex() const {
  if (parent == nullptr) return 0;
  const auto& siblings = parent->children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (parent == nullptr) return;
  const auto from = parent->children.begin() + SiblingIndex();
  const auto to = parent->children.begin() + std::clamp(index, 0, parent->ChildCount() - 1);
  // Rotating a range moves one node and shifts those between by one place, keeping their order. In
  // A B C D, moving A to index 2 gives B C A D, and moving D to index 1 gives A D B C.
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
  Scene::NoteChange();
}

void Node::MoveToFront() {
  // The count is one past the last index; SetSiblingIndex clamps it.
  if (parent != nullptr) SetSiblingIndex(parent->ChildCount());
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent != nullptr && parent->IsWithin(ancestor));
}

Node& Node::TopNode() {
  return parent == nullptr || parent->isSceneRoot ? *this : parent->TopNode();
}

std::string Node::Path() const {
  // The scene root is left out, so a path begins at the top node, as in "Menu/Panel/Button".
  return parent == nullptr || parent->isSceneRoot ? name : parent->Path() + "/" + name;
}

Node* Node::Find(std::string_view path) const {
  // The empty path means the node itself. This ends the recursion, and also lets a path end in a
  // slash.
  if (path.empty()) return const_cast<Node*>(this);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);

  if (first == ".") return Find(rest);
  if (first == "..") return parent != nullptr ? parent->Find(rest) : nullptr;
  for (const Core::Own<Node>& child : children) {
    if (child->name != first) continue;
    // When the rest of the path is not below this child, the search goes on to the next sibling of
    // the same name.
    if (Node* found = child->Find(rest)) return found;
  }
  return nullptr;
}

Node* Node::FindDescendant(std::string_view wanted, Inactive inactive) const {
  // The search goes depth first, so a match deep under the first child wins over the second child
  // itself.
  for (const Core::Own<Node>& child : children) {
    if (inactive == Inactive::Skip && !child->activeSelf) continue;
    if (child->name == wanted) return child.Get();
    if (Node* found = child->FindDescendant(wanted, inactive)) return found;
  }
  return nullptr;
}

void Node::SetActive(bool active) {
  if (std::exchange(activeSelf, active) == active) return;
  Scene::NoteChange();
  RefreshActivity();
}

// All flags change before any hook runs. A hook may change them again, so each component is then brought in
// line with the state of that moment rather than told what happened. The lists' storage is kept for later
// changes, one list for each change that a hook starts within another.
void Node::RefreshActivity() {
  thread_local std::vector<std::vector<Component*>> spare;
  std::vector<Component*> affected;
  if (!spare.empty()) {
    affected = std::move(spare.back());
    spare.pop_back();
  }
  SpreadActivity(affected);
  for (Component* component : affected) component->RunCreateHook();
  for (Component* component : affected) component->SyncEnabledHooks();
  affected.clear();
  spare.push_back(std::move(affected));
}

void Node::SpreadActivity(std::vector<Component*>& affected) {
  // Without a parent only the scene root counts as active, so a detached tree is inactive
  // throughout.
  const bool parentActive = parent != nullptr ? parent->activeInHierarchy : isSceneRoot;
  const bool active = parentActive && activeSelf && !heldForInjection && !ending;
  // The nodes below take this flag as their parent's state. If it has not changed, neither have
  // they, and the walk stops here.
  if (std::exchange(activeInHierarchy, active) == active) return;
  for (const Core::Own<Component>& component : components) {
    if (!active) component->StopAllRoutines();
    affected.push_back(component.Get());
  }
  for (const Core::Own<Node>& child : children) child->SpreadActivity(affected);
}

// Like ActiveInHierarchy, but also true of a subtree that only waits for its injection to end.
bool Node::IsSwitchedOn() const {
  return activeSelf && !ending && (parent != nullptr ? parent->IsSwitchedOn() : isSceneRoot);
}

void Node::Destroy() {
  if (ending || std::exchange(destroyRequested, true)) return;
  if (Scene* scene = Scene::TryCurrent()) scene->doomedNodes.emplace_back(this);
}

void Node::DestroyAfter(double seconds) {
  Core::After(seconds, {this, &Node::Destroy});
}

void Node::DestroyChildren() {
  // Destroy only queues, so `children` does not change during the loop.
  for (const Core::Own<Node>& child : children) child->Destroy();
}

bool Node::IsBeingDestroyed() const {
  return destroyRequested || ending || (parent != nullptr && parent->IsBeingDestroyed());
}

void Node::DestroyNow() {
  if (ending) return;
  // Keeps the node alive to the end of this method, though LeaveParent may drop its last other
  // owner.
  const Core::Own<Node> self(this);
  ending = true;
  // With `ending` set the whole subtree turns inactive, so the OnDisable hooks run before the
  // first OnDestroy.
  RefreshActivity();
  for (Component* component : GetAllInChildren<Component>(Inactive::Include)) {
    // An earlier hook may have moved the component's node to safety.
    if (component->HasNode() && component->GetNode().IsWithin(*this)) component->RunDestroyHook();
  }
  Retire();
  // Comes last, so that the destroy hooks can still reach the parent and siblings.
  LeaveParent();
}

// The lists stay as they are until the node is freed, for code further up the stack that still reads them.
void Node::OnRetire() {
  ending = true;
  activeInHierarchy = false;
  // Both loops run over copies, so that a change to the lists while something retires does not
  // upset them.
  for (const Core::Own<Component>& component : std::vector(components)) component->Retire();
  for (const Core::Own<Node>& child : std::vector(children)) child->Retire();
}

Component& Node::Attach(Core::Own<Component> component, Core::Container* container) {
  if (component->hostNode != nullptr) throw std::logic_error("The component is on a node already");
  component->hostNode = this;
  components.push_back(component);
  Scene::NoteChange();
  // Injection comes before the hooks, so OnCreate can use what was injected. On an active node
  // both hooks may run before Attach returns.
  if (container != nullptr) container->Inject(component->GetTypeInfo(), *component);
  component->RunCreateHook();
  component->SyncEnabledHooks();
  return *component;
}

void Node::RemoveNow(Component& component) {
  // The hooks may ask for the node, so `hostNode` is cleared after them. The erase may free the
  // component, which is not touched again.
  component.RunDestroyHook();
  component.Retire();
  component.hostNode = nullptr;
  std::erase(components, &component);
  Scene::NoteChange();
}

bool Node::CallByName(std::string_view method, const Core::Value& argument) {
  bool called = false;
  // `|=` does not stop at the first success: each component gets the call, and the result tells
  // whether at least one had the method.
  for (Component* component : GetAll<Component>()) called |= component->CallByName(method, argument);
  return called;
}

namespace {

// Whether a component of one concrete class is of a kind asked for, and where that part of it lies, is the
// same for every component of that class. Lookups ask this for every component of every node they pass, most
// of them of another kind, so the answer of the type check is kept per pair of class and kind. A slot holds
// one pair and is overwritten by another that falls into it; the check then runs again.
class CastMemo {
 public:
  void* Apply(Component& component, void* (*cast)(Component&)) {
    const std::type_info* type = &typeid(component);
    const auto address = reinterpret_cast<std::uintptr_t>(&component);
    Slot& slot = slots[SlotOf(type, cast)];
    // A failed check is stored as well, so that asking again for a kind the class lacks costs no
    // cast either.
    if (slot.type != type || slot.cast != cast) {
      void* match = cast(component);
      slot = {type, cast, match != nullptr,
              match != nullptr ? reinterpret_cast<std::uintptr_t>(match) - address : 0};
      return match;
    }
    return slot.matches ? reinterpret_cast<void*>(address + slot.offset) : nullptr;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    void* (*cast)(Component&) = nullptr;
    bool matches = false;
    std::uintptr_t offset = 0;
  };
  static constexpr int kSlotBits = 11;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

  static std::size_t SlotOf(const std::type_info* type, void* (*cast)(Component&)) {
    const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(type) ^
                               reinterpret_cast<std::uintptr_t>(cast) * 0x9E3779B97F4A7C15ull) *
                              0xFF51AFD7ED558CCDull;
    // The multiplications carry the low bits upwards, so the slot is read from the top. A shift by
    // 64 - 11 = 53 leaves a number from 0 to 2047, which fits the 2048 slots.
    return static_cast<std::size_t>(key >> (64 - kSlotBits));
  }

  std::array<Slot, kSlots> slots{};
};

// One for each thread, so lookups need no lock.
thread_local CastMemo castMemo;

}  // namespace

void* Node::Match(Component& component, Cast cast) {
  return castMemo.Apply(component, cast);
}

void* Node::FirstHere(Cast cast) const {
  for (const Core::Own<Component>& component : components) {
    if (void* match = castMemo.Apply(*component, cast)) return match;
  }
  return nullptr;
}

void* Node::FirstBelow(Cast cast, Inactive inactive) const {
  // The starting node is searched even if it is inactive; Skip applies to the children and what
  // lies below them.
  if (void* match = FirstHere(cast)) return match;
  for (const Core::Own<Node>& child : children) {
    if (inactive == Inactive::Skip && !child->activeSelf) continue;
    if (void* match = child->FirstBelow(cast, inactive)) return match;
  }
  return nullptr;
}

void* Node::FirstAbove(Cast cast) const {
  // The search begins with the node itself and climbs through inactive parents as well.
  if (void* match = FirstHere(cast)) return match;
  return parent != nullptr ? parent->FirstAbove(cast) : nullptr;
}

void Node::VisitBelow(Visitor visit, void* state, Inactive inactive) const {
  // Parents are visited before their children. The loops run over the live lists, so `visit` must
  // not add or remove components or nodes here.
  for (const Core::Own<Component>& component : components) visit(*component, state);
  for (const Core::Own<Node>& child : children) {
    if (inactive == Inactive::Include || child->activeSelf) child->VisitBelow(visit, state, inactive);
  }
}

void Node::ThrowMissingComponent(const std::type_info& type) const {
  throw Core::MissingObjectError("'" + Path() + "' has no " + Core::ShortName(type));
}

}  // namespace Engine
