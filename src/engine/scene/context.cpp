/*
 * Injects a new subtree and gives the contexts in it containers of their own. Instantiate holds
 * the subtree inactive while SubtreeInjector works, then lets its hooks run. The injector goes
 * from the outer context to the inner ones and passes the outer container down as the parent of
 * the next.
 */
#include "engine/scene/context.h"

#include "engine/scene/scene.h"

namespace Engine {

// The components of a subtree, down to the contexts inside it. They are listed before any installer or Init
// runs, because what those create is injected by its creator.
class SubtreeInjector {
 public:
  static void Run(Node& root, Core::Container* container) {
    auto* context = root.Get<Context>();
    // A context that already has a container keeps it: its installers do not run again, and the
    // subtree is injected through that container.
    if (context != nullptr && context->container) container = context->container.Get();
    const bool installs = context != nullptr && !context->container;

    SubtreeInjector pending;
    pending.List(root);
    if (installs) {
      context->Install(container != nullptr ? container : SurroundingContainer(root));
      container = context->container.Get();
    }
    for (Component* component : pending.components) {
      if (container != nullptr) container->Inject(component->GetTypeInfo(), *component);
    }
    for (Node* node : pending.contexts) Run(*node, container);
    // Eager services come last, when the inner contexts have been injected too.
    if (installs) container->CreateEager();
  }

 private:
  static Core::Container* SurroundingContainer(const Node& node) {
    // The search starts at the parent, so that the node's own context is not taken for the
    // surrounding one.
    const Context* outer = node.Parent() != nullptr ? node.Parent()->GetInParents<Context>() : nullptr;
    return outer != nullptr ? outer->container.Get() : nullptr;
  }

  void List(const Node& node) {
    for (const Core::Own<Component>& component : node.Components()) {
      // Install injects the installer components it runs, each just before it makes its bindings.
      const bool injectedByContext = dynamic_cast<InstallerComponent*>(component.Get()) != nullptr;
      if (!injectedByContext) components.push_back(component.Get());
    }
    for (const Core::Own<Node>& child : node.Children()) {
      // The subtree of an inner context is left to a Run of its own, since its components take
      // another container.
      if (child->Get<Context>() != nullptr) {
        contexts.push_back(child.Get());
      } else {
        List(*child);
      }
    }
  }

  std::vector<Component*> components;
  std::vector<Node*> contexts;
};

void Context::Describe(Core::TypeTable<Context>& type) {
  type.Base<Component>()
      .Field("installerAssets", &Context::installerAssets)
      .Field("installers", &Context::installers);
}

void Context::Install(Core::Container* parent) {
  container = Core::Make<Core::Container>(parent);
  container->BindInstance<Context>(*this);
  Scene::Current().Enlist(*this);

  for (const Core::Own<InstallerAsset>& asset : installerAssets) {
    if (!asset) continue;
    InstallerAsset& installer = *asset;
    // An asset of an unregistered class still installs its bindings, but is not injected.
    if (const Core::TypeInfo* type = Core::FindTypeInfo(typeid(installer)))
      container->Inject(*type, installer);
    installer.InstallBindings(*container);
  }
  if (installers.empty()) {
    for (InstallerComponent* installer : GetNode().GetAll<InstallerComponent>())
      installers.emplace_back(installer);
  }
  for (const Core::Ref<InstallerComponent>& installer : installers) {
    if (!installer) continue;
    container->Inject(installer->GetTypeInfo(), *installer);
    installer->InstallBindings(*container);
  }
}

void Context::OnStart() {
  GetContainer().Start();
}

void Context::OnRetire() {
  if (container) container->Dispose();
  container.Reset();
}

Node* DefaultParent(Core::Container& container) {
  const Context* context = container.TryResolve<Context>();
  return context != nullptr ? &context->GetNode() : nullptr;
}

void Inject(Node& root, Core::Container& container) {
  SubtreeInjector::Run(root, &container);
}

Node& Instantiate(Core::Own<Node> root, Node* parent, Core::Container* container) {
  if (parent == nullptr && container != nullptr) parent = DefaultParent(*container);
  // SetParent refreshes the activity. Without this hold, an active parent would set off OnCreate
  // and OnEnable before anything is injected.
  root->heldForInjection = true;
  root->SetParent(parent);
  try {
    SubtreeInjector::Run(*root, container);
  } catch (...) {
    // The subtree hangs in the scene already, so a failure has to take it out again.
    root->DestroyNow();
    throw;
  }
  root->heldForInjection = false;
  root->RefreshActivity();
  return *root;
}

}  // namespace Engine
