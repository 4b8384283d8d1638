/*
 * Supplies the sample types and the fixture that the content tests build on: assets that nest and
 * derive, a component with references and an event, and a component with a shorthand notation.
 * Each Describe ties the keys of the authored YAML to C++ members. The fixture's constructor
 * registers the types, and Show packs a text against that registry and instantiates its Main
 * template.
 */
#pragma once

#include "core/enum.h"
#include "engine/audio/sound_clip.h"
#include "engine/content/notation.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/register.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/scene.h"
#include "support/engine/content.h"
#include "support/runtime_test.h"

namespace Testing {

CORE_ENUM(Mood, Calm, Wild);

struct Module : Engine::Asset {
  static void Describe(Core::TypeTable<Module>& type) {
    type.Field("mood", &Module::mood).Field("ids", &Module::ids).Field("parts", &Module::parts);
  }

  Mood mood = Mood::Calm;
  std::vector<std::string> ids;
  std::vector<Core::Own<Module>> parts;
};

struct ReelsModule : Module {
  static void Describe(Core::TypeTable<ReelsModule>& type) {
    // Base<Module>() brings in the inherited keys, so one authored ReelsModule can set `mood` next
    // to `reels`.
    type.Base<Module>().Field("reels", &ReelsModule::reels).Field("symbol", &ReelsModule::symbol);
  }

  int reels = 0;
  Core::Own<Engine::Template> symbol;
};

struct Probe : Engine::Component {
  static void Describe(Core::TypeTable<Probe>& type) {
    type.Base<Component>()
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("nodes", &Probe::nodes)
        .Field("sound", &Probe::sound)
        .Field("onPoke", &Probe::onPoke)
        .Method("Add", &Probe::Add);
  }

  // Registered under its name in Describe, so an authored event can call it, as in `Probe.Add(2)`.
  void Add(int amount) { count += amount; }

  int count = 0;
  Core::Ref<Engine::Label> label;
  std::vector<Core::Ref<Engine::Node>> nodes;
  Core::Own<Engine::SoundClip> sound;
  Engine::AuthoredEvent<> onPoke;
};

// Has a notation: `Pointer: {to: Name}`.
struct Pointer : Engine::Component {
  static void Describe(Core::TypeTable<Pointer>& type) {
    type.Base<Component>().Field("path", &Pointer::path);
  }

  // Rewrites the shorthand into the plain field map before the fields are read: `{to: Lamp}`
  // becomes `{path: Box/Lamp}` when Lamp sits under Box.
  static Core::Value Expand(const Core::Value& authored, Engine::IPackContext& context) {
    return Core::Value::Map({{"path", context.NodePath(authored["to"].ToText(), authored["to"])}});
  }

  std::string path;
};

class ContentTest : public RuntimeTest {
 protected:
  ContentTest() {
    Engine::RegisterRender(types);
    types.Add<Engine::SoundClip, Module, ReelsModule, Probe, Pointer>();
    Engine::AddNotation<Pointer>(types, &Pointer::Expand);
  }

  // Only the node is handed back, and the bundle is a temporary; a test that loads assets by name
  // calls PackYaml itself.
  Engine::Node& Show(std::string_view yaml) {
    return PackYaml(yaml, types)->Load<Engine::Template>("Main")->Instantiate();
  }

  Core::TypeRegistry types;
  Engine::Scene scene;
};

}  // namespace Testing
