/*
 * Reads content folders into named definitions and resolves what those definitions extend. Folders
 * are opened on demand: constants are gathered first, then each section member becomes one or more
 * definitions whose bodies stay unsubstituted next to their variables. Lookups walk a short list
 * of folders, and flattening then binds arguments, follows the bases and merges the nearer fields
 * over the farther ones. Definitions and source files are referred to by address throughout, so
 * they live in deques that only grow at the end.
 */
#include "pack/library.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>

#include "pack/files.h"

namespace Pack {
namespace {

constexpr const char* kCommonFolder = "common";

// A key that gives nullopt is no section at all: ReadSection then takes the member itself as an
// object with that name.
std::optional<Section> SectionUnder(std::string_view key) {
  if (key == "pictures") return Section::Picture;
  if (key == "sounds") return Section::Sound;
  if (key == "data") return Section::Data;
  if (key == "styles") return Section::Style;
  return std::nullopt;
}

std::string BareName(const std::string& name) {
  // Without a slash, find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  // `common/coin` becomes `coin`.
  return name.substr(name.find('/') + 1);
}

bool DeclaresParameter(const Definition& definition, const std::string& name) {
  const Doc* parameters = definition.body.Find("params");
  return parameters && std::ranges::count(parameters->Members(), name, &Doc::key) > 0;
}

bool IsRequiredParameter(const Doc& parameter) {
  return parameter.IsScalar() && parameter.text == "required";
}

// A picture with `frames: N` is also N pictures, each knowing its `$frame` and its `$t` from 0 up to 1.
std::vector<Definition> FramesOf(const Definition& sequence) {
  // The count may itself be written with constants or with the variables of a `repeat` round, so
  // it is substituted first.
  const int count = Substitute(*sequence.body.Find("frames"), sequence.variables).Integer(1, 240);
  std::vector<Definition> frames(count, sequence);
  for (int index = 0; index < count; ++index) {
    Definition& frame = frames[index];
    frame.name = fmt::format("{}_{}", sequence.name, index);
    frame.body.Take("frames");
    frame.variables["frame"] = Doc::Scalar(std::to_string(index), sequence.body.place);
    // With 4 frames `$t` is 0, 0.25, 0.5 and 0.75. The factor 1.0 avoids integer division, which
    // would give 0 each time.
    frame.variables["t"] = Doc::Scalar(FormatNumber(1.0 * index / count), sequence.body.place);
  }
  return frames;
}

std::vector<Definition> PicturesDerivedFrom(const Definition& picture) {
  // Frames take precedence: a picture with both `frames` and `blur` gets numbered copies but no
  // `_blur` copy.
  if (picture.body.Find("frames")) return FramesOf(picture);
  if (!picture.body.Find("blur")) return {};
  Definition blurred = picture;
  blurred.name += "_blur";
  blurred.blurred = true;
  return {blurred};
}

}  // namespace

std::string_view SectionName(Section section) {
  // The order must follow the enum, whose value is the index; objects appear in messages as
  // "asset".
  constexpr std::string_view kNames[] = {"asset", "picture", "sound", "data", "style"};
  return kNames[static_cast<int>(section)];
}

const Doc* BaseName(const Doc& doc) {
  const Doc* name = doc.Find("extends") ? doc.Find("extends") : doc.Find("use");
  // An empty list is returned as it is, so a caller must still check that it got a scalar.
  return name && name->IsList() && !name->items.empty() ? &name->items.front() : name;
}

bool FitsPattern(const std::string& pattern, const std::string& text) {
  return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

bool Definition::IsAbstract() const {
  // Only the definition's own body counts, so extending an abstract base does not make the heir
  // abstract.
  const Doc* marked = body.Find("abstract");
  const Doc* parameters = body.Find("params");
  return (marked && marked->Flag()) ||
         (parameters && std::ranges::any_of(parameters->items, IsRequiredParameter));
}

Library::Library(std::vector<std::filesystem::path> roots, std::string bundle)
    : roots(std::move(roots)), bundle(std::move(bundle)) {}

const std::deque<Definition>& Library::DefinitionsIn(const std::string& folder) {
  return Open(folder).definitions;
}

std::vector<std::filesystem::path> Library::Inputs() const {
  std::vector<std::filesystem::path> inputs;
  for (const auto& [name, folder] : folders) {
    // A name that no root holds still has an entry, but with an empty path, and is left out.
    if (!folder.path.empty()) inputs.push_back(folder.path);
    for (const SourceFile& file : folder.files) inputs.push_back(file.path);
  }
  return inputs;
}

Library::Folder& Library::Open(const std::string& name) {
  // The entry exists before Read runs, so each name is read at most once, even when it is not
  // found. Map references stay valid while Read opens further folders. Empty names and names that
  // start with a dot stay empty entries, which keeps `..` from leading out of the roots.
  const auto [entry, isNew] = folders.try_emplace(name);
  if (isNew && !name.empty() && !name.starts_with('.')) Read(entry->second, name);
  return entry->second;
}

void Library::Read(Folder& folder, const std::string& name) {
  // The first root that has the folder supplies all of it; folders of the same name in later roots
  // are not merged in.
  const auto root = std::ranges::find_if(roots, [&](const auto& path) { return is_directory(path / name); });
  if (root == roots.end()) return;
  folder.path = *root / name;
  // Copied before the folder's own files are parsed, so their constants are added to those of
  // `common`.
  if (name != kCommonFolder) folder.constants = Open(kCommonFolder).constants;

  // Sections wait until all files have given up their constants, so a file may use a constant that
  // is set in a file sorted after it.
  std::vector<Doc> documents;
  for (const auto& path : FilesBelow(folder.path)) {
    const SourceFile& file = folder.files.emplace_back(SourceFile{path, name});
    if (path.extension() == ".yaml") {
      TakeConstants(documents.emplace_back(ParseYaml(file)), folder.constants);
    } else {
      // Any other file becomes a data definition named by its stem: `waves.csv` is `waves`, and a
      // `waves.txt` beside it would be a duplicate. It gets no constants.
      Doc plainFile = Doc::Map({&file, 1});
      plainFile.key = path.stem().string();
      Define(folder, Section::Data, plainFile, {});
    }
  }
  for (const Doc& document : documents) {
    for (const Doc& section : document.Members()) ReadSection(folder, section, folder.constants);
  }
}

void Library::ReadSection(Folder& folder, const Doc& section, const Variables& constants) {
  if (section.key == "defs") {
    // Shared SVG never passes through Bind, so its constants are filled in here.
    folder.sharedSvg.push_back(Substitute(section, constants));
  } else if (const auto named = SectionUnder(section.key)) {
    for (const Doc& member : section.Members()) Define(folder, *named, member, constants);
  } else {
    Define(folder, Section::Object, section, constants);
  }
}

void Library::Define(Folder& folder, Section section, const Doc& member, const Variables& constants) {
  const auto add = [&](const Definition& definition) {
    // The slot is null when the map has just made it. Derived pictures are checked too: `coin`
    // with 4 frames also claims `coin_0` to `coin_3`, and a written `coin_2` then fails.
    const Definition*& slot = folder.byName[{section, definition.name}];
    if (slot) {
      member.FailAtKey(
          fmt::format("'{}' is already defined at {}", slot->name, slot->body.keyPlace.ToString()));
    }
    // emplace_back on a deque leaves earlier elements in place, so the pointers in `byName` and
    // those held by callers stay valid.
    slot = &folder.definitions.emplace_back(definition);
  };
  Doc body = member;
  // `repeat` leaves the body before any round copies it. Without `repeat` there is one round,
  // holding just the constants.
  const auto rounds =
      IsRepeatedMember(member) ? Rounds(*body.Take("repeat"), constants) : std::vector{constants};
  for (const Variables& round : rounds) {
    const std::string name = Interpolate(member.key, round, member.keyPlace);
    // A slash separates folder from name in references, and a star marks a pattern.
    if (name.find_first_of("/*") != std::string::npos) member.FailAtKey("a name cannot hold '/' or '*'");
    const Definition definition{section, name, member.keyPlace.file, body, round};
    add(definition);
    if (section == Section::Picture) std::ranges::for_each(PicturesDerivedFrom(definition), add);
  }
}

std::vector<std::string> Library::FoldersToSearch(const Doc& name) const {
  const std::size_t slash = name.Text().find('/');
  if (slash != std::string::npos) return {name.text.substr(0, slash)};
  // A folder can occur twice here, for instance when the name was written in the bundle itself. A
  // name with no source file starts from the bundle.
  return {name.place.file ? name.place.file->folder : bundle, bundle, kCommonFolder};
}

const Definition* Library::Find(Section section, const Doc& name) {
  for (const std::string& folder : FoldersToSearch(name)) {
    const auto& byName = Open(folder).byName;
    const auto found = byName.find({section, BareName(name.text)});
    // The first hit wins, so a definition in a nearer folder hides one of the same name in
    // `common`.
    if (found != byName.end()) return found->second;
  }
  return nullptr;
}

const Definition& Library::Get(Section section, const Doc& name) {
  if (const Definition* found = Find(section, name)) return *found;
  std::vector<std::string> known;
  for (const std::string& folder : FoldersToSearch(name)) {
    for (const Definition& definition : DefinitionsIn(folder)) {
      // Folders may repeat and share names, so each name is suggested once.
      const bool isNew = std::ranges::count(known, definition.name) == 0;
      if (definition.section == section && isNew) known.push_back(definition.name);
    }
  }
  name.Fail(fmt::format("unknown {} '{}'{}", SectionName(section), name.text,
                        Suggestion(BareName(name.text), known)));
}

std::vector<const Definition*> Library::Match(Section section, const Doc& pattern) {
  const std::string bare = BareName(pattern.Text());
  std::vector<const Definition*> matches;
  for (const std::string& folder : FoldersToSearch(pattern)) {
    for (const Definition& definition : DefinitionsIn(folder)) {
      if (definition.section != section || definition.IsAbstract()) continue;
      // `coin*` passes over `coin_blur`, while `*_blur` finds it.
      if (definition.blurred && !bare.ends_with("_blur")) continue;
      if (FitsPattern(bare, definition.name)) matches.push_back(&definition);
    }
    // Folders are not combined: the first one with a match supplies the whole result, and farther
    // ones are not looked at.
    if (!matches.empty()) return matches;
  }
  pattern.Fail(fmt::format("no {} matches '{}'", SectionName(section), pattern.text));
}

const Definition* Library::BaseOf(const Definition& definition) {
  const Doc* written = BaseName(definition.body);
  if (!written || !written->IsScalar()) return nullptr;
  // The base's name may depend on parameters. No arguments are known here, so the defaults stand
  // in for them.
  Variables variables = definition.variables;
  if (const Doc* parameters = definition.body.Find("params")) {
    for (const Doc& parameter : parameters->Members()) variables[parameter.key] = parameter;
  }
  // An unknown base gives null without an error; Flatten is what reports it, through Get.
  return Find(definition.section, Substitute(*written, variables));
}

std::vector<const Definition*> Library::Lineage(const Definition& definition) {
  std::vector<const Definition*> lineage;
  // Starts with the definition itself, nearest first. A repeated entry ends the walk, so a cycle
  // cannot loop forever; Flatten raises the error for it.
  for (const Definition* next = &definition; next && std::ranges::count(lineage, next) == 0;
       next = BaseOf(*next)) {
    lineage.push_back(next);
  }
  return lineage;
}

const Doc* Library::Inherited(const Definition& definition, std::string_view key) {
  for (const Definition* ancestor : Lineage(definition)) {
    if (const Doc* found = ancestor->body.Find(key)) return found;
  }
  return nullptr;
}

// Arguments that are not the definition's own parameters are passed on to its base.
Doc Library::Bind(const Definition& definition, Doc arguments) {
  Doc body = definition.body;
  // `abstract` and `params` describe this definition alone and must not reach the value that is
  // built from it.
  body.Take("abstract");
  Variables variables = definition.variables;
  const Doc parameters = body.Take("params").value_or(Doc::Map({}));
  for (const Doc& parameter : parameters.Members()) {
    const bool given = std::ranges::count(arguments.items, parameter.key, &Doc::key) > 0;
    if (!given && IsRequiredParameter(parameter)) {
      arguments.Fail(fmt::format("{} needs the argument '{}'", definition.FullName(), parameter.key));
    }
    // Parameters are filled in written order, so a default may use those before it: with `a: 2`
    // and then `b: $a`, `b` becomes 2. Given arguments are taken as they are.
    variables[parameter.key] =
        given ? arguments.Take(parameter.key).value_or(Doc{}) : Substitute(parameter, variables);
  }
  Doc result = Substitute(body, variables);
  // What is left lands beside the body's own `extends`, where the next round of Flatten finds it
  // and hands it to the base that declares it.
  for (const Doc& argument : arguments.items) result.Set(argument.key, argument);
  return result;
}

Doc Library::Instantiate(const Definition& definition) {
  // There are no arguments here, so a `required` parameter fails, and the message points at the
  // definition's key.
  return Bind(definition, Doc::Map(definition.body.keyPlace));
}

Doc Library::Flatten(Section section, Doc doc) {
  std::vector<const Definition*> chain;
  return Flatten(section, std::move(doc), chain);
}

Doc Library::Flatten(Section section, Doc doc, std::vector<const Definition*>& chain) {
  std::optional<Doc> name = doc.Take("extends");
  if (!name) name = doc.Take("use");
  if (!name) return doc;
  // One of the two keys has been taken out already, so finding a name now means that both were
  // written.
  if (const Doc* second = BaseName(doc)) second->FailAtKey("write either 'extends' or 'use', not both");

  const Definition& base = Get(section, *name);
  // The same base has the same address, so comparing pointers is enough. The chain is never
  // shortened, since each call follows a single base.
  if (std::ranges::count(chain, &base) > 0) {
    name->Fail(fmt::format("'{}' extends itself (a cycle of extends)", base.FullName()));
  }
  chain.push_back(&base);

  const auto lineage = Lineage(base);
  Doc arguments = Doc::Map(name->place);
  Doc overrides = Doc::Map(doc.place);
  // Splits the members between parameters and fields. If a base anywhere in the lineage declares
  // `size`, then `size: 3` is an argument, while an undeclared `color: red` is merged over the
  // result.
  for (Doc& member : doc.items) {
    const auto declares = [&](const Definition* owner) { return DeclaresParameter(*owner, member.key); };
    (std::ranges::any_of(lineage, declares) ? arguments : overrides).items.push_back(std::move(member));
  }
  // The base's own bases are applied first and the overrides last, so the member written nearest
  // to the use wins.
  Doc result = Flatten(section, Bind(base, std::move(arguments)), chain);
  if (!overrides.IsBlank()) MergeOver(result, overrides);
  // Later errors should point at the value that was written, not at its base.
  result.place = doc.place;
  result.key = doc.key;
  result.keyPlace = doc.keyPlace;
  return result;
}

Doc Library::Style(const Doc& name) {
  std::vector<const Definition*> chain;
  Doc style = Doc::Map(name.place);
  for (std::optional<Doc> next = name; next;) {
    const Definition& definition = Get(Section::Style, *next);
    if (std::ranges::count(chain, &definition) > 0)
      next->Fail("a style starts from itself (a cycle of styles)");
    chain.push_back(&definition);
    // Two kinds of inheritance meet: Flatten settles `extends` within one style, and the loop
    // follows `style` from one to the next.
    Doc base = Flatten(Section::Style, Instantiate(definition));
    // Taken out before the merge, so that the link does not end up among the fields. If `a` sets
    // red and starts from `b` with blue and size 2, the result is red with size 2.
    next = base.Take("style");
    MergeOver(base, style);
    style = std::move(base);
  }
  return style;
}

std::vector<std::string> Library::SharedSvg(const std::vector<Place>& places) {
  std::vector<std::string> names;
  // Each place must have a source file, as its folder decides where to look.
  for (const Place& place : places) names.push_back(place.file->folder);
  names.push_back(kCommonFolder);
  std::vector<std::string> texts;
  for (const std::string& name : names) {
    for (const Doc& shared : Open(name).sharedSvg) {
      // Several places often share a folder, so equal texts are kept once, at their nearest
      // position.
      if (std::ranges::count(texts, shared.Text()) == 0) texts.push_back(shared.text);
    }
  }
  return texts;
}

}  // namespace Pack
