/*
 * Reads YAML into Doc trees that know the file and line of their parts, and offers checked access,
 * merging and number parsing on them. ParseYaml feeds the parser's events to DocBuilder, which
 * keeps the unfinished collections on a stack and hands a finished one to its parent. The
 * accessors throw ContentError at the place of the offending value. A removal (`~`) and a blank (a
 * key with nothing after it) are different things throughout: the first has the kind Removed, the
 * second is an empty map.
 */
#include "pack/document.h"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numeric>
#include <sstream>
#include <utility>

#include "pack/files.h"

namespace Pack {
namespace {

// Builds a Doc from the parser's events.
class DocBuilder final : public YAML::EventHandler {
 public:
  DocBuilder(const SourceFile& source, std::string_view text) : source(source), text(text) {}

  Doc TakeResult() { return std::move(result); }

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // The parser reports `~`, `null` and a missing value alike, so the source text at the mark
    // decides. `width: ~` becomes a removal and `width:` a blank map.
    const std::string_view rest = text.substr(std::min<std::size_t>(mark.pos, text.size()));
    if (rest.starts_with('~') || rest.substr(0, rest.find_first_of(" \r\n,]}")) == "null") {
      Add({.place = At(mark)}, anchor);
    } else {
      // A missing value has no text of its own, so it takes the place of its key.
      const bool hasKey = !open.empty() && open.back().key;
      Add(Doc::Map(hasKey ? open.back().key->place : At(mark)), anchor);
    }
  }

  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // A collection's anchor is registered when it closes, so an alias inside it finds nothing yet.
    if (!anchors.contains(anchor)) throw ContentError(At(mark), "an alias cannot stand inside its anchor");
    // The alias receives a full copy, whose places still point to the anchored text.
    Add(anchors[anchor], YAML::NullAnchor);
  }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    Doc scalar = Doc::Scalar(value, At(mark));
    // yaml-cpp gives quoted scalars the tag "!" and plain ones "?". Anything longer was written
    // out by the author, such as `!important`.
    scalar.quoted = tag == "!";
    if (tag.size() > 1) scalar.Fail(fmt::format("put text that starts with '!' in quotes: {}", tag));
    Add(std::move(scalar), anchor);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open.push_back({Doc::List(At(mark)), anchor});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open.push_back({Doc::Map(At(mark)), anchor});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  struct Collection {
    Doc doc;
    YAML::anchor_t anchor;
    // Set between reading a key and reading its value.
    std::optional<Doc> key;
  };

  Place At(const YAML::Mark& mark) const { return {&source, mark.line + 1}; }

  void Close() {
    // Taken off the stack first, so that Add finds the parent on top.
    Collection done = std::move(open.back());
    open.pop_back();
    Add(std::move(done.doc), done.anchor);
  }

  void Add(Doc doc, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) anchors[anchor] = doc;
    if (open.empty()) {
      result = std::move(doc);
    } else if (open.back().doc.IsList()) {
      open.back().doc.items.push_back(std::move(doc));
    } else {
      AddToMap(open.back(), std::move(doc));
    }
  }

  // Runs twice per member: the first call stores the key, the second attaches the value to it.
  // Text() rejects a list or a map as a key.
  static void AddToMap(Collection& map, Doc doc) {
    if (!map.key) {
      if (std::ranges::count(map.doc.items, doc.Text(), &Doc::key) > 0) {
        doc.Fail(fmt::format("'{}' is written twice", doc.text));
      }
      map.key = std::move(doc);
      return;
    }
    doc.key = map.key->text;
    doc.keyPlace = map.key->place;
    map.key.reset();
    map.doc.items.push_back(std::move(doc));
  }

  // Places point to this object, which is why it must outlive the result.
  const SourceFile& source;
  std::string_view text;
  std::vector<Collection> open;
  std::map<YAML::anchor_t, Doc> anchors;
  // What an empty file yields, since no event then replaces it.
  Doc result = Doc::Map({&source, 1});
};

// Counts the insertions, deletions and replacements between two names, ignoring case. A single row
// suffices: after each letter, row[j] is the distance from the letters read so far to the first j
// letters of `to`. "colr" to "color" gives 1.
std::size_t EditDistance(std::string_view from, std::string_view to) {
  std::vector<std::size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const unsigned char letter : from) {
    // Holds the previous row's value at j - 1, which the loop below overwrites before it is
    // needed.
    std::size_t diagonal = row[0]++;
    for (std::size_t j = 1; j < row.size(); ++j) {
      const bool same = std::tolower(letter) == std::tolower(static_cast<unsigned char>(to[j - 1]));
      const std::size_t best = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = std::exchange(row[j], best);
    }
  }
  return row.back();
}

}  // namespace

std::string Place::ToString() const {
  return file ? fmt::format("{}:{}", file->path.string(), line) : "brightwell-pack";
}

ContentError::ContentError(const Place& place, const std::string& message)
    : std::runtime_error(fmt::format("{}: error: {}", place.ToString(), message)) {}

Doc Doc::Scalar(std::string text, Place place) {
  return {.kind = Kind::Scalar, .text = std::move(text), .place = place, .keyPlace = place};
}

Doc Doc::List(Place place) {
  return {.kind = Kind::List, .place = place, .keyPlace = place};
}

Doc Doc::Map(Place place) {
  return {.kind = Kind::Map, .place = place, .keyPlace = place};
}

const Doc* Doc::Find(std::string_view name) const {
  if (!IsMap()) return nullptr;
  const auto found = std::ranges::find(items, name, &Doc::key);
  return found == items.end() || found->IsRemoved() ? nullptr : &*found;
}

Doc* Doc::Find(std::string_view name) {
  return const_cast<Doc*>(std::as_const(*this).Find(name));
}

// A removal is erased from the map as well, but reported as absent.
std::optional<Doc> Doc::Take(std::string_view name) {
  if (!IsMap()) return std::nullopt;
  const auto found = std::ranges::find(items, name, &Doc::key);
  if (found == items.end()) return std::nullopt;
  Doc taken = std::move(*found);
  items.erase(found);
  if (taken.IsRemoved()) return std::nullopt;
  return taken;
}

// An existing member is replaced where it stands, a removal included, so the order of members is
// kept.
void Doc::Set(std::string name, Doc value) {
  value.key = std::move(name);
  if (!value.keyPlace.file) value.keyPlace = value.place;
  const auto found = std::ranges::find(items, value.key, &Doc::key);
  if (found == items.end()) {
    items.push_back(std::move(value));
  } else {
    *found = std::move(value);
  }
}

const std::string& Doc::Text() const {
  if (!IsScalar()) FailExpecting("text");
  return text;
}

double Doc::Number() const {
  const auto number = IsScalar() ? ParseNumber(text) : std::nullopt;
  if (!number) FailExpecting("a number");
  return *number;
}

int Doc::Integer(int least, int most) const {
  const double number = Number();
  // The range is checked before the cast, which would be undefined for a number outside int. `3.0`
  // passes and `2.5` does not.
  if (number != std::floor(number) || number < least || number > most) {
    FailExpecting(fmt::format("a whole number from {} to {}", least, most));
  }
  return static_cast<int>(number);
}

bool Doc::Flag() const {
  if (!IsScalar() || (text != "true" && text != "false")) FailExpecting("true or false");
  return text == "true";
}

std::vector<double> Doc::Numbers(std::size_t count) const {
  // `2` with a count of 4 gives 2, 2, 2, 2.
  if (IsScalar()) return std::vector<double>(count, Number());
  if (!IsList() || items.size() != count) FailExpecting(fmt::format("a list of {} numbers", count));
  std::vector<double> numbers;
  for (const Doc& item : items) numbers.push_back(item.Number());
  return numbers;
}

const std::vector<Doc>& Doc::Members() const {
  if (!IsMap()) FailExpecting("a map");
  return items;
}

std::vector<Doc> Doc::AsList() const {
  // A blank has no items and so gives an empty list; a scalar or a filled map gives a list of one.
  return IsList() || IsBlank() ? items : std::vector<Doc>{*this};
}

void Doc::AllowOnly(const std::vector<std::string>& keys, std::string_view what) const {
  for (const Doc& member : Members()) {
    if (std::ranges::count(keys, member.key) == 0) {
      member.FailAtKey(fmt::format("{} has no '{}'{}", what, member.key, Suggestion(member.key, keys)));
    }
  }
}

void Doc::Fail(const std::string& message) const {
  throw ContentError(place, message);
}

void Doc::FailAtKey(const std::string& message) const {
  throw ContentError(keyPlace.file ? keyPlace : place, message);
}

void Doc::FailExpecting(std::string_view what) const {
  // Later lines override earlier ones. The blank comes last because it is also a map; `color:
  // #fff` ends up there, as YAML reads the rest as a comment.
  std::string found = IsList() ? fmt::format("a list of {}", items.size()) : "a map";
  if (IsScalar()) found = fmt::format("'{}'", text);
  if (IsRemoved()) found = "nothing";
  if (IsBlank()) found = "nothing (text that starts with # needs quotes)";
  Fail(fmt::format("{}expected {}, found {}", key.empty() ? "" : key + ": ", what, found));
}

Doc ParseYaml(const SourceFile& source) {
  // The builder looks into the same text that the parser reads, so that the marks fit as offsets.
  const std::string text = ReadFile(source.path);
  std::istringstream stream(text);
  DocBuilder builder(source, text);
  try {
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& error) {
    // Marks count lines from zero. A ContentError thrown by the builder is no YAML::Exception and
    // passes through unchanged.
    throw ContentError({&source, error.mark.line + 1}, "bad YAML: " + error.msg);
  }
  return builder.TakeResult();
}

// Laying {b: {c: ~}} over {a: 1, b: {c: 2, d: 3}} keeps a and d and turns c into a removal. A
// blank override is an empty map, so it leaves a base map as it was.
void MergeOver(Doc& base, const Doc& overrides) {
  if (base.IsMap() && overrides.IsMap()) {
    for (const Doc& member : overrides.items) {
      // Find skips removals, so an override of a removed member goes to Set, which replaces the
      // removal.
      if (Doc* existing = base.Find(member.key)) {
        MergeOver(*existing, member);
      } else {
        base.Set(member.key, member);
      }
    }
    return;
  }
  // The value moves in with its places, but the member keeps its own name.
  std::string key = std::move(base.key);
  base = overrides;
  base.key = std::move(key);
}

void DropRemovals(Doc& doc) {
  // Only maps lose their removals; a removed item of a list stays.
  if (doc.IsMap()) std::erase_if(doc.items, [](const Doc& member) { return member.IsRemoved(); });
  for (Doc& item : doc.items) DropRemovals(item);
}

std::optional<double> ParseNumber(std::string_view text) {
  double number = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, number);
  // The whole text must be a number, so `12px` is refused, as are `inf` and `nan`.
  if (error != std::errc() || end != last || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::string FormatNumber(double number) {
  // 2.5 goes from "2.500000" to "2.5", and 3 from "3.000000" by way of "3." to "3". A tiny
  // negative number would end as "-0", hence the last line.
  std::string text = fmt::format("{:.6f}", number);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Suggestion(std::string_view name, const std::vector<std::string>& candidates) {
  constexpr std::size_t kMostListed = 24;
  if (candidates.empty()) return "";
  const auto distance = [&](const std::string& candidate) { return EditDistance(name, candidate); };
  const std::string& nearest = *std::ranges::min_element(candidates, {}, distance);
  // Longer names may differ more: five letters allow 2 edits, enough for "widht" to find "width",
  // whose swapped letters count as two.
  if (distance(nearest) <= 1 + name.size() / 4) return fmt::format("; did you mean '{}'?", nearest);
  if (candidates.size() > kMostListed) return "";
  return fmt::format("; there are: {}", fmt::join(candidates, ", "));
}

}  // namespace Pack
