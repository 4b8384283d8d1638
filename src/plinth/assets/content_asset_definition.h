#pragma once

#include <string>

#include "engine/content/asset.h"

namespace Plinth::Content {

// The base of an authored definition that has an id and a version, and can check itself.
class ContentAssetDefinition : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<ContentAssetDefinition>& type) {
    type.Base<Asset>().Field("id", &ContentAssetDefinition::id);
  }

  const std::string& Id() const { return id; }

  virtual std::string GetConceptType() const = 0;
  virtual std::string GetVersion() const = 0;
  virtual bool Validate() const = 0;

 private:
  std::string id;
};

}  // namespace Plinth::Content
