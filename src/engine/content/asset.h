#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/object.h"
#include "core/type_table.h"

namespace Engine {

// A bundle is missing or damaged, or does not hold what was asked for.
class BundleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Authored data that lives in a bundle and is shared by everything that names it. A field refers to
// an asset as `Core::Own<T>`; the bundle fills the asset's own fields through its type table.
class Asset : public Core::Object {
 public:
  // The name under which it was authored; empty for an asset written in place.
  const std::string& AssetName() const { return assetName; }
  void SetAssetName(std::string name) { assetName = std::move(name); }

  // Runs once all fields have been filled. Throws when they make no sense together.
  virtual void OnLoaded() {}

 private:
  std::string assetName;
};

// Raw bytes: a picture page, a font, a sound or a text.
class FileAsset final : public Asset {
 public:
  FileAsset() = default;
  FileAsset(std::string bytes, std::string digest)
      : bytes(std::make_shared<const std::string>(std::move(bytes))), digest(std::move(digest)) {}

  const std::string& Bytes() const { return *bytes; }
  // For holders that must keep the bytes without copying them, such as a picture that is decoded later.
  const std::shared_ptr<const std::string>& SharedBytes() const { return bytes; }
  // The same for equal bytes, also across bundles.
  const std::string& Digest() const { return digest; }

 private:
  std::shared_ptr<const std::string> bytes = std::make_shared<const std::string>();
  std::string digest;
};

}  // namespace Engine
