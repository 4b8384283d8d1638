#pragma once

#include "core/type_registry.h"
#include "core/value.h"
#include "engine/content/notation.h"
#include "pack/library.h"
#include "pack/outline.h"

namespace Pack {

class Manifest;

// Checks authored values against type tables and gives their stored form (see engine/content/asset_store.h).
class FieldConverter {
 public:
  // The node whose component is being converted.
  struct Site {
    const Outline* outline = nullptr;
    int node = 0;
    // False inside an asset, which is shared by all instances.
    bool mayReferToNodes = false;
  };

  FieldConverter(Manifest& manifest, Site site);

  Core::Value Convert(const Doc& doc, const Core::TypeInfo& type);
  // Applies `extends`, unless the type's notation does that itself.
  Doc Flatten(const Doc& doc, const Core::TypeInfo& type);
  // Takes `type` or `class` out of a map that stands for a `base` or something derived from it.
  std::optional<Doc> TakeTypeName(Doc& doc, const Core::TypeInfo& base);

 private:
  class NotationContext;

  const Engine::Notations::Entry* NotationOf(const Core::TypeInfo& type) const;
  Doc Expand(Doc doc, const Engine::Notations::Entry& notation);
  Core::Value ConvertRecord(const Doc& written, const Core::TypeInfo& type);
  Core::Value ConvertFields(Doc doc, const Core::TypeInfo& type);
  Core::Value ConvertList(const Doc& doc, const Core::TypeInfo& element);
  Core::Value ConvertMap(const Doc& doc, const Core::TypeInfo& type);
  Core::Value ConvertPointer(const Doc& doc, const Core::TypeInfo& pointer);
  Core::Value ConvertOwnedObject(Doc doc, const Core::TypeInfo& base);
  Core::Value ConvertMatches(const Doc& pattern, const Core::TypeInfo& expected);
  Core::Value ConvertTarget(Outline::Target target, const Core::TypeInfo& expected, const Doc& at) const;
  Core::Value ConvertCall(const Doc& call);
  const Outline& NodesAround(const Doc& at) const;

  Manifest& manifest;
  Library& library;
  const Core::TypeRegistry& types;
  Site site;
};

}  // namespace Pack
