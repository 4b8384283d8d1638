#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Pack {

// An authored file and the content folder that holds it.
struct SourceFile {
  std::filesystem::path path;
  std::string folder;
};

// Where something was written.
struct Place {
  const SourceFile* file = nullptr;
  int line = 0;

  std::string ToString() const;
};

// A mistake in the content. Its text starts with the file and line.
class ContentError : public std::runtime_error {
 public:
  ContentError(const Place& place, const std::string& message);
};

// A YAML value that remembers where each of its parts was written.
struct Doc {
  enum class Kind { Removed, Scalar, List, Map };

  static Doc Scalar(std::string text, Place place);
  static Doc List(Place place);
  static Doc Map(Place place);

  bool IsRemoved() const { return kind == Kind::Removed; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }
  // True for a key with nothing after it.
  bool IsBlank() const { return IsMap() && items.empty(); }

  // A member that was removed with `~` is not found.
  const Doc* Find(std::string_view name) const;
  Doc* Find(std::string_view name);
  std::optional<Doc> Take(std::string_view name);
  void Set(std::string name, Doc value);

  // These fail unless the value has the asked form.
  const std::string& Text() const;
  double Number() const;
  int Integer(int least, int most) const;
  bool Flag() const;
  // A list of `count` numbers, or one number that stands for all of them.
  std::vector<double> Numbers(std::size_t count) const;
  const std::vector<Doc>& Members() const;
  // The items of a list, or the value itself.
  std::vector<Doc> AsList() const;

  void AllowOnly(const std::vector<std::string>& keys, std::string_view what) const;
  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailAtKey(const std::string& message) const;
  [[noreturn]] void FailExpecting(std::string_view what) const;

  Kind kind = Kind::Removed;
  std::string text;
  bool quoted = false;
  std::vector<Doc> items;  // of a list or a map
  Place place;
  std::string key;  // as a member of a map
  Place keyPlace;
  // The notation that built this map or list, which must not read it again.
  const void* madeBy = nullptr;
};

// `source` must outlive the result.
Doc ParseYaml(const SourceFile& source);

// Lays `overrides` over `base`: maps merge member by member, anything else replaces. A removal stays in
// the result, so that it also applies to whatever `base` extends in turn.
void MergeOver(Doc& base, const Doc& overrides);
void DropRemovals(Doc& doc);

std::optional<double> ParseNumber(std::string_view text);
std::string FormatNumber(double number);

// A remark on the candidate that `name` was probably meant to be, to end an error message with.
std::string Suggestion(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace Pack
