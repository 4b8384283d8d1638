#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/scene/node.h"

namespace Engine {

class Camera;

// The tree of all nodes, and the driver of their hooks. There is one at a time, made after the runtime.
class Scene final : public Core::Object {
 public:
  Scene();
  ~Scene() override;

  // Throws when there is none.
  static Scene& Current();
  static Scene* TryCurrent();

  // The nameless parent of the top nodes. Its rectangle is the part of the world that the screen shows.
  Node& Root() const { return *root; }
  Node& CreateNode(std::string name) { return root->CreateChild(std::move(name)); }
  Vec2 ViewSize() const { return root->Size(); }
  void SetViewSize(Vec2 size) { root->SetSize(size); }

  // The first active node with that name, or at the end of that path, starting at any depth.
  Node* FindByName(std::string_view path) const;
  Node* FindByTag(std::string_view tag) const;
  std::vector<Node*> FindAllByTag(std::string_view tag) const;
  template <class T>
  T* Find(Inactive inactive = Inactive::Skip) const {
    return root->GetInChildren<T>(inactive);
  }
  template <class T>
  std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
    return root->GetAllInChildren<T>(inactive);
  }

  // The cameras that are on (enabled, on an active node), in the order of the hierarchy as FindAll gives
  // them. Cameras join and leave the list as they switch on and off, so reading it searches nothing.
  std::span<Camera* const> Cameras() const;

  // Adds a way to fill the scene, and returns its index for Load.
  int AddContents(Core::Action<> build);
  // At the end of the frame, destroys the top nodes that are not kept across scenes and builds those
  // contents.
  void Load(int index);
  // Destroys every node at once.
  void Clear();

  // Changes whenever a node or component is added, removed, reordered, or switched on or off.
  std::uint64_t Revision() const { return revision; }

  // Raised after the late updates and the destruction they asked for: the moment for layout.
  Core::Event<> BeforeDraw;

 private:
  friend class Camera;
  friend class Component;
  friend class Context;
  friend class Node;

  static void NoteChange();

  // The same object twice: the camera's type is not known here.
  struct ListedCamera {
    Core::Ref<Component> component;
    Camera* camera = nullptr;
  };

  void OnRetire() override { Clear(); }
  void Enlist(Component& component);
  void RunStarts();
  void RunFrameHook(Component::FrameHook hook);
  void Update();
  void LateUpdate();
  void FinishFrame();
  void RunDestruction();

  Core::Own<Node> root;
  std::vector<Core::Ref<Component>> waitingToStart;
  std::array<std::vector<Core::Ref<Component>>, Component::kFrameHookCount> updating;
  std::vector<Core::Ref<Component>> doomedComponents;
  std::vector<Core::Ref<Node>> doomedNodes;
  std::vector<Core::Action<>> contents;
  std::optional<int> contentsToLoad;
  std::uint64_t revision = 0;
  std::vector<ListedCamera> listedCameras;
  // Put in hierarchy order when read after a change.
  mutable std::vector<Camera*> cameras;
  mutable std::optional<std::uint64_t> camerasSortedAt;
};

}  // namespace Engine
