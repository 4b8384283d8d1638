#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/object.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace Core {
class Container;
}

namespace Engine {

// Whether a search looks below nodes that are switched off.
enum class Inactive { Skip, Include };
// What stays the same when a node gets another parent.
enum class Keep { Local, World };

// A named place in the scene: a transform, optionally an anchored rectangle, components and children.
//
// Make one with `parent.CreateChild(name)` or `Scene::Current().CreateNode(name)`. One from Core::Make is
// outside the scene, and runs no hooks, until it is given to Instantiate or SetParent. The pointers that
// searches return are good for the rest of the frame; keep a Ref for longer.
class Node final : public Core::Object {
 public:
  static void Describe(Core::TypeTable<Node>& type);

  explicit Node(std::string name = {});
  ~Node() override;

  std::string name;
  std::string tag;
  // 0 to 31; cameras choose what they draw by it.
  int layer = 0;

  // Hierarchy. A node at the top of the scene has the scene's root as its parent.

  Node* Parent() const { return parent; }
  // Copy the list before a loop that re-parents, adds or destroys at once.
  const std::vector<Core::Own<Node>>& Children() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  Node& Child(int index) const { return *children.at(static_cast<std::size_t>(index)); }
  Node& CreateChild(std::string childName);
  // Makes this the last child; null means the top of the scene. Throws when that would make a cycle.
  void SetParent(Node* newParent, Keep keep = Keep::Local);
  int SiblingIndex() const;
  // Later siblings are drawn on top. The index is held within range.
  void SetSiblingIndex(int index);
  void MoveToBack() { SetSiblingIndex(0); }
  void MoveToFront();
  // True for the node itself too.
  bool IsWithin(const Node& ancestor) const;
  // The ancestor at the top of the scene, or this node.
  Node& TopNode();
  // The names from the top of the scene, as "Screen/Bar/Button".
  std::string Path() const;
  // Follows child names, and ".." upward; an empty path or "." is the node itself. Inactive nodes count.
  Node* Find(std::string_view path) const;
  // The first node of that name at any depth below, in depth-first order.
  Node* FindDescendant(std::string_view wanted, Inactive inactive = Inactive::Include) const;

  // Activity and end of life.

  bool ActiveSelf() const { return activeSelf; }
  // Switched on, like all its ancestors, and in the scene.
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  // The hooks of the components below run inside this call.
  void SetActive(bool active);
  // Ends the subtree at the end of the frame. Until then it works as before.
  void Destroy();
  void DestroyAfter(double seconds);
  void DestroyChildren();
  void DestroyNow();
  bool IsBeingDestroyed() const;
  // Lets the top node above this one outlive Scene::Load.
  void KeepAcrossScenes() { TopNode().keptAcrossScenes = true; }

  // Components. T may be a class or an interface.

  const std::vector<Core::Own<Component>>& Components() const { return components; }
  // On an active node, OnCreate and OnEnable run inside this call, after injection if a container is given.
  Component& Attach(Core::Own<Component> component, Core::Container* container = nullptr);

  template <class T, class... Arguments>
  T& Add(Arguments&&... arguments) {
    return static_cast<T&>(Attach(NewComponent<T>(std::forward<Arguments>(arguments)...)));
  }
  template <class T>
  T& AddInjected(Core::Container& container) {
    return static_cast<T&>(Attach(NewComponent<T>(), &container));
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found != nullptr ? *found : Add<T>();
  }

  template <class T>
  T* Get() const {
    return static_cast<T*>(FirstHere(&CastTo<T>));
  }
  // Throws when there is none.
  template <class T>
  T& Require() const {
    T* found = Get<T>();
    if (found == nullptr) ThrowMissingComponent(typeid(T));
    return *found;
  }
  // These look at the node itself first, whether or not it is active.
  template <class T>
  T* GetInChildren(Inactive inactive = Inactive::Skip) const {
    return static_cast<T*>(FirstBelow(&CastTo<T>, inactive));
  }
  template <class T>
  T* GetInParents() const {
    return static_cast<T*>(FirstAbove(&CastTo<T>));
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    for (const Core::Own<Component>& component : components) Collect<T>(*component, &found);
    return found;
  }
  // Calls `visit` with each component of that kind here, in order, without making a list.
  template <class T, class Visit>
  void ForEach(Visit&& visit) const {
    for (const Core::Own<Component>& component : components) {
      if (void* match = Match(*component, &CastTo<T>)) visit(*static_cast<T*>(match));
    }
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> found;
    VisitBelow(&Collect<T>, &found, inactive);
    return found;
  }

  // Calls the method on every component here that has it. Returns whether any had.
  bool CallByName(std::string_view method, const Core::Value& argument = {});

  // Transform. Local values are relative to the parent; the others are in world space.

  Vec3 LocalPosition() const { return offset + Vec3(AnchorPoint(), 0); }
  void SetLocalPosition(Vec3 position) { SetOffset(position - Vec3(AnchorPoint(), 0)); }
  void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, offset.z)); }
  Vec3 LocalScale() const { return scale; }
  void SetLocalScale(Vec3 newScale);
  void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }
  // Kept as given, so a value may run past 360.
  Vec3 LocalEuler() const { return euler; }
  void SetLocalEuler(Vec3 degrees);
  // The turn about z.
  float LocalAngle() const { return euler.z; }
  void SetLocalAngle(float degrees) { SetLocalEuler({euler.x, euler.y, degrees}); }
  Quat LocalRotation() const { return FromEuler(euler); }
  void SetLocalRotation(const Quat& rotation) { SetLocalEuler(ToEuler(rotation)); }

  Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 WorldScale() const;

  const Mat4& WorldMatrix() const {
    if (matrixStale) RefreshMatrix();
    return worldMatrix;
  }
  Vec3 LocalToWorld(Vec3 point) const { return TransformPoint(WorldMatrix(), point); }
  // Zero while a scale of zero leaves no answer.
  Vec3 WorldToLocal(Vec3 point) const;

  // Rectangle. Setting anchors, a pivot or a size gives the node one. Anchors are fractions of the parent's
  // rectangle, (0, 0) at its bottom left; a parent without one hands down the size of its own parent's.

  bool HasRect() const { return hasRect; }
  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 min) { SetAnchors(min, anchorMax); }
  void SetAnchorMax(Vec2 max) { SetAnchors(anchorMin, max); }
  // The point of the rectangle that lies at the node's position.
  Vec2 Pivot() const { return pivot; }
  void SetPivot(Vec2 newPivot);
  // The pivot's distance from its anchors. Without a rectangle it is the local position.
  Vec2 AnchoredPosition() const { return Vec2(offset); }
  void SetAnchoredPosition(Vec2 position) { SetOffset(Vec3(position, offset.z)); }
  // The size beyond the span of the anchors: the whole size where they meet.
  Vec2 ExtraSize() const { return extraSize; }
  void SetExtraSize(Vec2 size);
  Vec2 Size() const { return hasRect ? Frame().Size() : Vec2(0); }
  void SetSize(Vec2 size);
  // The corners' distances from their anchors.
  Vec2 OffsetMin() const { return AnchoredPosition() - extraSize * pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + extraSize; }
  void SetOffsets(Vec2 min, Vec2 max);
  // Makes the rectangle follow the parent's exactly.
  void Stretch();
  // In the node's own space; empty without a rectangle.
  Rect LocalRect() const { return hasRect ? Frame() : Rect{}; }
  // The box around the rectangle's corners in world space.
  Rect WorldRect() const;

 private:
  friend class Component;
  friend class Scene;
  friend Node& Instantiate(Core::Own<Node> root, Node* parent, Core::Container* container);
  friend class NodeCopier;

  using Cast = void* (*)(Component&);
  using Visitor = void (*)(Component&, void*);

  template <class T, class... Arguments>
  static Core::Own<Component> NewComponent(Arguments&&... arguments) {
    Core::Own<Component> component = Core::Make<T>(std::forward<Arguments>(arguments)...);
    component->ownTypeInfo = &Core::TypeOf<T>();
    return component;
  }
  template <class T>
  static void* CastTo(Component& component) {
    return dynamic_cast<T*>(&component);
  }
  template <class T>
  static void Collect(Component& component, void* list) {
    if (void* match = Match(component, &CastTo<T>))
      static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(match));
  }

  // The cast's answer for the component, which is the same for every component of its class.
  static void* Match(Component& component, Cast cast);
  void* FirstHere(Cast cast) const;
  void* FirstBelow(Cast cast, Inactive inactive) const;
  void* FirstAbove(Cast cast) const;
  void VisitBelow(Visitor visit, void* state, Inactive inactive) const;
  [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;

  void OnRetire() override;
  void LeaveParent();
  void RefreshActivity();
  void SpreadActivity(std::vector<Component*>& affected);
  bool IsSwitchedOn() const;
  void RemoveNow(Component& component);

  // Single components of the vectors, as fields for content and animation.
  template <auto Vector, int Axis>
  float AxisOf() const {
    return (this->*Vector)[Axis];
  }
  template <auto Vector, auto Setter, int Axis>
  void SetAxisOf(float value) {
    auto changed = this->*Vector;
    changed[Axis] = value;
    (this->*Setter)(changed);
  }
  template <auto Vector, auto Setter, int Axis>
  static void DescribeAxis(Core::TypeTable<Node>& type, std::string_view fieldName) {
    type.Property(fieldName, &Node::AxisOf<Vector, Axis>, &Node::SetAxisOf<Vector, Setter, Axis>);
  }

  void SetOffset(Vec3 newOffset);
  Vec2 AnchorPoint() const;
  Rect ParentFrame() const { return parent != nullptr ? parent->Frame() : Rect{}; }
  const Rect& Frame() const;
  void RefreshMatrix() const;
  void InvalidateMatrix();
  void InvalidateFrame();

  Node* parent = nullptr;
  std::vector<Core::Own<Node>> children;
  std::vector<Core::Own<Component>> components;

  Vec3 offset{0};
  Vec3 euler{0};
  Vec3 scale{1};
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 extraSize{0};
  mutable Mat4 worldMatrix{1};
  mutable Rect frame;
  mutable bool matrixStale = true;
  mutable bool frameStale = true;
  bool hasRect = false;

  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool isSceneRoot = false;
  bool heldForInjection = false;
  bool destroyRequested = false;
  bool ending = false;
  bool keptAcrossScenes = false;
};

// Brings a subtree that was built outside the scene to life: puts it under `parent`, injects all of it from
// `container` if one is given, then runs OnCreate and OnEnable. With no parent it goes under the container's
// default parent or at the top of the scene. When injection throws, nothing of the subtree is left.
Node& Instantiate(Core::Own<Node> root, Node* parent = nullptr, Core::Container* container = nullptr);

// A copy of the subtree's described fields, outside the scene. References into the subtree point into the
// copy.
Core::Own<Node> Copy(const Node& original);

inline Node& Clone(const Node& original, Node* parent = nullptr, Core::Container* container = nullptr) {
  return Instantiate(Copy(original), parent, container);
}

// Injects every component of the subtree, inactive ones too. Below a Context its own container takes over.
void Inject(Node& root, Core::Container& container);

}  // namespace Engine
