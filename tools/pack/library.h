#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack/arguments.h"
#include "pack/document.h"

namespace Pack {

// Each section has names of its own, so a picture and a sound may both be called `coin`.
enum class Section { Object, Picture, Sound, Data, Style };

std::string_view SectionName(Section section);

// One named thing in a content folder, as it was written.
struct Definition {
  std::string FullName() const { return source->folder + "/" + name; }
  // True for what only serves as a base: it is marked so, or has a parameter without a default.
  bool IsAbstract() const;

  Section section;
  std::string name;
  const SourceFile* source;
  Doc body;
  Variables variables;
  // For a picture that is derived from the written one.
  bool blurred = false;
};

// The content folders, read when first named, as seen from the bundle being packed.
class Library {
 public:
  Library(std::vector<std::filesystem::path> roots, std::string bundle);

  const std::string& BundleName() const { return bundle; }
  const std::deque<Definition>& DefinitionsIn(const std::string& folder);
  // The folders read so far and their files.
  std::vector<std::filesystem::path> Inputs() const;

  // A name without a folder is looked for where it was written, in the bundle, and then in `common`.
  const Definition* Find(Section section, const Doc& name);
  const Definition& Get(Section section, const Doc& name);
  // What a name with `*` matches, in written order.
  std::vector<const Definition*> Match(Section section, const Doc& pattern);

  // The definition's value with default arguments; what it extends is not applied yet.
  Doc Instantiate(const Definition& definition);
  // Applies the `extends` or `use` at the top of a value. The result may hold removals.
  Doc Flatten(Section section, Doc doc);
  // What the chain of `extends` says under `key`, before any argument is filled in.
  const Doc* Inherited(const Definition& definition, std::string_view key);
  // The fields of a style, with those of the styles that it starts from.
  Doc Style(const Doc& name);
  // The shared SVG of every file that a picture may draw on, nearest first.
  std::vector<std::string> SharedSvg(const std::vector<Place>& places);

 private:
  struct Folder {
    std::filesystem::path path;
    std::deque<SourceFile> files;
    std::deque<Definition> definitions;
    std::map<std::pair<Section, std::string>, const Definition*> byName;
    std::vector<Doc> sharedSvg;
    Variables constants;
  };

  Folder& Open(const std::string& name);
  void Read(Folder& folder, const std::string& name);
  void ReadSection(Folder& folder, const Doc& section, const Variables& constants);
  void Define(Folder& folder, Section section, const Doc& member, const Variables& constants);
  std::vector<std::string> FoldersToSearch(const Doc& name) const;
  const Definition* BaseOf(const Definition& definition);
  std::vector<const Definition*> Lineage(const Definition& definition);
  Doc Bind(const Definition& definition, Doc arguments);
  Doc Flatten(Section section, Doc doc, std::vector<const Definition*>& chain);

  std::vector<std::filesystem::path> roots;
  std::string bundle;
  std::map<std::string, Folder> folders;
};

// The name under `extends` or `use`; the first, where a notation allows several.
const Doc* BaseName(const Doc& doc);

// Whether `text` fits a pattern in which `*` stands for anything.
bool FitsPattern(const std::string& pattern, const std::string& text);

}  // namespace Pack
