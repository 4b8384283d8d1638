#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/bundle_file.h"
#include "pack/field_converter.h"
#include "pack/pictures.h"
#include "pack/score.h"

namespace Pack {

// Gathers the assets of one bundle, with all that they use from other folders.
class Manifest {
 public:
  Manifest(Library& library, const Core::TypeRegistry& types) : library(library), types(types) {}

  Library& Sources() const { return library; }
  const Core::TypeRegistry& Types() const { return types; }

  // Adds an asset of the bundle's own, which code can ask for by name.
  void Publish(const Definition& definition);

  // Add the assets that a field names or holds in place, and give their keys.
  std::string KeyOf(const Doc& doc, const Core::TypeInfo& expected, FieldConverter::Site site);
  Core::Value KeysMatching(const Doc& pattern, const Core::TypeInfo& expected);

  // Draws the pictures and renders the sounds.
  BundleEntries Finish(const Cache& cache);

 private:
  const Core::TypeInfo& TypeOf(const Definition& definition);
  std::string Add(const Definition& definition);
  Core::Value RecordOf(const Definition& definition, const std::string& key);
  Core::Value ObjectRecord(Doc doc, const std::string& name, const Core::TypeInfo& expected,
                           FieldConverter::Site site);
  Core::Value TemplateRecord(const Doc& doc, const std::string& name);
  Core::Value SequenceRecord(const Definition& definition);
  Core::Value FileRecord(std::string bytes);
  std::string AddFile(std::string bytes);
  void SetFields(const std::string& key, const char* type, Core::Value fields);
  void FinishPictures(const Cache& cache);
  void FinishSounds(const Cache& cache);

  Library& library;
  const Core::TypeRegistry& types;
  Core::Value assets = Core::Value::Map();
  Core::Value index = Core::Value::Map();
  BundleEntries entries;
  std::vector<Picture> pictures;
  std::vector<std::string> pictureKeys;
  // The `pages` of the part being converted, and those of each picture that such a part shows.
  std::string pages;
  std::map<std::string, std::string> picturePages;
  std::vector<std::pair<std::string, Score>> sounds;
  int unnamedAssets = 0;
  int nesting = 0;
};

}  // namespace Pack
