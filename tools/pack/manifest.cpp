/*
 * Turns definitions of content into the records of one bundle: assets by key, an index from
 * lower-case ids to those keys, and file contents under their digests. Publish starts from one
 * definition, and Add makes its record, while KeyOf and KeysMatching let a field pull in further
 * assets. Pictures and synthesised sounds are merely queued on that walk, with an empty record;
 * Finish draws and renders them and fills the records in. Finish therefore comes after the last
 * Publish, and once, since it moves the entries out.
 */
#include "pack/manifest.h"

#include <fmt/format.h>

#include "core/json.h"
#include "core/text.h"
#include "engine/audio/sound_clip.h"
#include "engine/content/asset_store.h"
#include "engine/content/template.h"
#include "engine/render/sprite.h"
#include "pack/doc_values.h"

namespace Pack {
namespace {

using Core::TypeInfo;
using Core::Value;

// Limits assets written in place inside one another. Named assets need no such limit, since Add
// returns at once for a key that it already has.
constexpr int kDeepestAsset = 48;

// Compares addresses, so it relies on TypeOf giving one TypeInfo per type. Only these exact types
// match; a type derived from one of them counts as an object.
Section SectionHolding(const TypeInfo& type) {
  if (&type == &Core::TypeOf<Engine::Sprite>()) return Section::Picture;
  if (&type == &Core::TypeOf<Engine::FrameSequence>()) return Section::Picture;
  if (&type == &Core::TypeOf<Engine::SoundClip>()) return Section::Sound;
  if (&type == &Core::TypeOf<Engine::FileAsset>()) return Section::Data;
  return Section::Object;
}

template <class Numbers>
Value ArrayOfNumbers(const Numbers& numbers) {
  return Value::Array(Value::ItemList(numbers.begin(), numbers.end()));
}

}  // namespace

void Manifest::Publish(const Definition& definition) {
  // An earlier Publish may have thrown halfway, and PublishAll goes on after that, so what it left
  // in these two must not reach this asset.
  nesting = 0;
  pages.clear();
  const std::string key = Add(definition);
  const std::string id = Core::ToLower(definition.name);
  const std::string path = fmt::format("assets/{}/{}.{}", Core::ToLower(library.BundleName()), id,
                                       SectionName(definition.section));
  if (!index.Contains(id)) index.Set(id, Value::Array());
  Value namesakes = index[id];
  // Names that differ in case or section share an id. Objects go to the front and the rest to the
  // end: a picture, a sound and an object called Coin, published in that order, are listed as
  // object, picture, sound.
  const auto position =
      definition.section == Section::Object ? namesakes.Items().begin() : namesakes.Items().end();
  namesakes.MutableItems().insert(position, Value::Map({{"path", path}, {"key", key}}));
}

// A scalar names a definition and gives its shared key, so that many fields can point at one
// asset. Anything else is an object written in place, which gets a new key at each use.
std::string Manifest::KeyOf(const Doc& doc, const TypeInfo& expected, FieldConverter::Site site) {
  const Section section = SectionHolding(expected);
  if (doc.IsScalar()) {
    const Definition& definition = library.Get(section, doc);
    const TypeInfo& type = TypeOf(definition);
    if (!type.DerivesFrom(expected))
      doc.Fail(fmt::format("{} is a {}, not a {}", doc.text, type.name, expected.name));
    return Add(definition);
  }
  if (section != Section::Object) doc.FailExpecting(fmt::format("the name of a {}", SectionName(section)));
  // With the limit of 48, the 49th level fails. An exception skips the decrement below; Publish
  // makes up for that.
  if (++nesting > kDeepestAsset) doc.Fail("an asset contains itself (a cycle of use)");
  Value record = ObjectRecord(doc, doc.key, expected, site);
  --nesting;
  // Numbered after the conversion, so an asset nested in this one has the lower number: the inner
  // is `unnamed 1`, the outer `unnamed 2`.
  const std::string key = fmt::format("unnamed {}", ++unnamedAssets);
  assets.Set(key, std::move(record));
  return key;
}

Value Manifest::KeysMatching(const Doc& pattern, const TypeInfo& expected) {
  Value keys = Value::Array();
  for (const Definition* definition : library.Match(SectionHolding(expected), pattern)) {
    // Matches of another type are passed over, where KeyOf would fail; it is an error only if
    // nothing is left.
    if (TypeOf(*definition).DerivesFrom(expected)) keys.Add(Add(*definition));
  }
  if (keys.Size() == 0) pattern.Fail(fmt::format("no {} matches '{}'", expected.name, pattern.text));
  return keys;
}

const TypeInfo& Manifest::TypeOf(const Definition& definition) {
  if (definition.section == Section::Picture) {
    return definition.body.Find("frames") ? Core::TypeOf<Engine::FrameSequence>()
                                          : Core::TypeOf<Engine::Sprite>();
  }
  if (definition.section == Section::Sound) return Core::TypeOf<Engine::SoundClip>();
  if (definition.section == Section::Data) return Core::TypeOf<Engine::FileAsset>();
  // `class` goes before `type`, and an object that inherits neither is a template.
  const Doc* name = library.Inherited(definition, "class");
  if (!name) name = library.Inherited(definition, "type");
  if (!name) return Core::TypeOf<Engine::Template>();
  return TypeNamed(Substitute(*name, definition.variables), Core::TypeOf<Engine::Asset>(), types);
}

std::string Manifest::Add(const Definition& definition) {
  const std::string key = fmt::format("{} {}", SectionName(definition.section), definition.FullName());
  // Has to come before the early return, since a picture already added may now be shown by a part
  // with `pages`. try_emplace keeps the first name: shown under `ui` and later under `world`, the
  // picture stays with `ui`.
  if (definition.section == Section::Picture && !pages.empty()) picturePages.try_emplace(key, pages);
  if (assets.Contains(key)) return key;
  // Present while it is being made, since assets may name each other.
  assets.Set(key, Value::Map());
  Value record = RecordOf(definition, key);
  // Data records already have a name with its file extension, which is kept.
  if (!record.Contains("name")) record.Set("name", definition.name);
  assets.Set(key, std::move(record));
  return key;
}

Value Manifest::RecordOf(const Definition& definition, const std::string& key) {
  if (definition.section == Section::Object) {
    return ObjectRecord(library.Instantiate(definition), definition.name, Core::TypeOf<Engine::Asset>(), {});
  }
  if (definition.section == Section::Picture) {
    if (definition.body.Find("frames")) return SequenceRecord(definition);
    // The two lists grow together, so one number means the same picture in both. FinishPictures
    // depends on that.
    pictures.push_back(ReadPicture(definition, library));
    pictureKeys.push_back(key);
    return Value::Map();
  }
  const std::filesystem::path& file = definition.source->path;
  // A source that is not YAML is the asset itself, so its bytes go in unchanged.
  if (file.extension() != ".yaml") return FileRecord(ReadFile(file)).Set("name", file.filename().string());

  Doc doc = library.Flatten(definition.section, library.Instantiate(definition));
  if (definition.section == Section::Data) {
    return FileRecord(Core::ToJson(PlainValue(doc))).Set("name", definition.name + ".json");
  }
  DropRemovals(doc);
  sounds.emplace_back(key, ReadScore(doc));
  return Value::Map();
}

Value Manifest::ObjectRecord(Doc doc, const std::string& name, const TypeInfo& expected,
                             FieldConverter::Site site) {
  FieldConverter converter(*this, site);
  const std::optional<Doc> typeName = converter.TakeTypeName(doc, expected);
  // Without a type name the doc is a template wherever a template would do. Elsewhere it is taken
  // as the expected type itself, which must then be one that can be made.
  if (!typeName && Core::TypeOf<Engine::Template>().DerivesFrom(expected)) return TemplateRecord(doc, name);
  if (!typeName && !expected.makeObject)
    doc.Fail(fmt::format("say with 'type' which {} this is", expected.name));
  Value record = Value::Map();
  if (typeName) record.Set("type", typeName->Text());
  return record.Set("fields",
                    converter.Convert(doc, typeName ? TypeNamed(*typeName, expected, types) : expected));
}

Value Manifest::TemplateRecord(const Doc& doc, const std::string& name) {
  const Outline outline(doc, name, library, types);
  // Add reads `pages`, so it is set anew for each node and put back at the end. Otherwise a
  // template held in a field would leave its last node's pages to the fields converted after it.
  const std::string outer = pages;
  Value nodes = Value::Array();
  for (const Outline::Node& node : outline.Nodes()) {
    pages = node.pages.empty() ? outer : node.pages;
    // The size so far is the index that this node is about to get, the same as its index in the
    // outline, so references can be resolved from it.
    FieldConverter converter(*this, {&outline, static_cast<int>(nodes.Size()), true});
    Value components = Value::Array();
    // The order must stay that of the outline, because an Outline::Target gives a component by its
    // position.
    for (const Outline::Component& component : node.components) {
      components.Add(Value::Map(
          {{"type", component.typeName}, {"fields", converter.Convert(component.fields, *component.type)}}));
    }
    nodes.Add(Value::Map({{"parent", node.parent},
                          {"fields", converter.Convert(node.fields, Core::TypeOf<Engine::Node>())},
                          {"components", components}}));
  }
  pages = outer;
  return Value::Map({{"nodes", nodes}});
}

Value Manifest::SequenceRecord(const Definition& definition) {
  constexpr double kUsualRate = 24;
  Value frames = Value::Array();
  // The number of frames so far is also the number of the next one: a sequence with the full name
  // `walk` takes `walk_0`, `walk_1` and so on. The first name not found ends it, so `walk_3` is
  // left out if there is no `walk_2`.
  const auto nextFrame = [&] {
    const std::string name = fmt::format("{}_{}", definition.FullName(), frames.Size());
    return library.Find(Section::Picture, Doc::Scalar(name, definition.body.place));
  };
  while (const Definition* frame = nextFrame()) frames.Add(Add(*frame));
  const Doc* rate = definition.body.Find("fps");
  const double framesPerSecond = rate ? Substitute(*rate, definition.variables).Number() : kUsualRate;
  return Value::Map({{"type", "FrameSequence"},
                     {"fields", Value::Map({{"frames", frames}, {"framesPerSecond", framesPerSecond}})}});
}

Value Manifest::FileRecord(std::string bytes) {
  // The digest is taken before the bytes are moved away. Equal contents have equal digests and so
  // share one entry.
  const std::string digest = DigestOf(bytes);
  entries[digest] = std::move(bytes);
  return Value::Map({{"file", digest}});
}

std::string Manifest::AddFile(std::string bytes) {
  const Value record = FileRecord(std::move(bytes));
  // Unlike FileRecord alone, this also makes the file an asset, with its digest as key, so that a
  // texture or sound can refer to it.
  assets.Set(record["file"].Text(), record);
  return record["file"].Text();
}

void Manifest::SetFields(const std::string& key, const char* type, Value fields) {
  // Starts from the record that is there, so the `name` that Add gave it stays beside the new type
  // and fields.
  Value record = assets[key];
  assets.Set(key, record.Set("type", type).Set("fields", std::move(fields)));
}

void Manifest::FinishPictures(const Cache& cache) {
  // Done only now, because a picture may have been queued before a part with `pages` showed it.
  for (std::size_t number = 0; number < pictures.size(); ++number) {
    if (const auto found = picturePages.find(pictureKeys[number]); found != picturePages.end())
      pictures[number].pages = found->second;
  }
  // From here on `pages` is the list of atlas pages and hides the string member. The page number
  // of a picture is an index into this list, which is why both loops below build their keys with
  // pageKey.
  std::vector<Page> pages = MakeAtlas(pictures, cache);
  const auto pageKey = [](std::size_t page) { return fmt::format("page {}", page); };
  for (std::size_t number = 0; number < pages.size(); ++number) {
    Page& page = pages[number];
    SetFields(pageKey(number), "Texture",
              Value::Map({{"file", AddFile(std::move(page.png))},
                          {"width", page.width},
                          {"height", page.height},
                          {"density", page.density}}));
  }
  for (std::size_t number = 0; number < pictures.size(); ++number) {
    const Picture& picture = pictures[number];
    Value fields = Value::Map({{"texture", pageKey(picture.page)},
                               {"x", picture.x},
                               {"y", picture.y},
                               {"width", picture.width},
                               {"height", picture.height},
                               {"density", picture.density},
                               {"border", ArrayOfNumbers(picture.border)},
                               {"opaque", picture.opaque}});
    if (picture.pivot) fields.Set("pivot", ArrayOfNumbers(*picture.pivot));
    SetFields(pictureKeys[number], "Sprite", std::move(fields));
  }
}

void Manifest::FinishSounds(const Cache& cache) {
  std::vector<std::string> files(sounds.size());
  // A task writes to its own slot of `files` and nothing else that is shared here. Assets and
  // entries are changed afterwards, in one thread and in a fixed order.
  ForEachInParallel(sounds.size(),
                    [&](std::size_t number) { files[number] = RenderSound(sounds[number].second, cache); });
  for (std::size_t number = 0; number < sounds.size(); ++number) {
    // Counted before the bytes are moved into AddFile below.
    const int samples = SamplesIn(files[number]);
    SetFields(sounds[number].first, "SoundClip",
              Value::Map({{"file", AddFile(std::move(files[number]))},
                          {"samples", samples},
                          {"channels", 1},
                          {"frequency", kSampleRate}}));
  }
}

BundleEntries Manifest::Finish(const Cache& cache) {
  FinishPictures(cache);
  FinishSounds(cache);
  // Has to come after both steps above, which still add to `assets` and fill in records.
  entries[Engine::kManifestEntry] = Core::ToJson(Value::Map({{"format", Engine::kBundleFormat},
                                                             {"name", library.BundleName()},
                                                             {"index", index},
                                                             {"assets", assets}}));
  return std::move(entries);
}

}  // namespace Pack
