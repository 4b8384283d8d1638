/*
 * Holds the settings as one map in memory, read from a JSON file at construction and written back
 * whole. Setters and deletions only mark the map as changed, and Save does nothing without that
 * mark.
 */
#include "engine/device/preferences.h"

#include "core/json.h"
#include "core/runtime.h"
#include "engine/device/files.h"

namespace Engine {

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
  const std::optional<std::string> text = ReadFile(file);
  // A file that cannot be read leaves the map empty without a warning, as on a first run.
  if (!text) return;
  if (const auto stored = Core::TryParseJson(*text); stored && stored->IsMap()) {
    values = *stored;
  } else {
    Core::LogWarning("The preferences in " + file.string() + " are damaged and start afresh.");
  }
}

Preferences::~Preferences() {
  Save();
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
  return values[key].IsBool() ? values[key].ToBool() : fallback;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
  // The kind must match exactly, so a number stored as a Double reads as the fallback here.
  return values[key].GetKind() == Core::Value::Kind::Int32 ? values[key].ToInt32() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  if (values[key].GetKind() != Core::Value::Kind::Double) return fallback;
  return values[key].TryFloat().value_or(fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  return values[key].IsText() ? values[key].Text() : std::string(fallback);
}

void Preferences::Set(std::string_view key, Core::Value value) {
  // Setting an equal value of the same kind leaves the mark alone and so causes no write, while a
  // change of kind always counts.
  if (values[key].GetKind() == value.GetKind() && values[key] == value) return;
  values.Set(key, std::move(value));
  changed = true;
}

void Preferences::DeleteKey(std::string_view key) {
  if (values.Remove(key)) changed = true;
}

void Preferences::DeleteAll() {
  values = Core::Value::Map();
  changed = true;
}

void Preferences::Save() {
  if (!changed) return;
  // The mark is cleared only when the guarded write reports success.
  changed = !Core::Guarded([this] { WriteFileAtomically(file, Core::ToJson(values)); });
}

}  // namespace Engine
