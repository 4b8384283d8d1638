#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/value.h"

namespace SQLite {
class Database;
}

namespace Backend {

// Beyond this, a text, map or array is not kept: storing it throws a Refusal of 413.
inline constexpr std::size_t kLargestStoredValue = 1 << 20;

// The backend's SQLite file. A row is a map from column name to value. Arguments fill the `?` of a
// statement; maps and arrays among them are stored as JSON text, each of kLargestStoredValue at most.
class Database {
 public:
  using Arguments = std::initializer_list<Core::Value>;

  // Unless `durable`, nothing waits for the disk, and a power cut may damage the file.
  Database(const std::filesystem::path& file, bool durable);
  ~Database();

  // Runs several statements that take no arguments, such as a feature's CREATE TABLE IF NOT EXISTS.
  void Define(const char* statements);
  // Gives the number of rows changed.
  int Execute(const char* statement, Arguments arguments = {});
  std::vector<Core::Value> Query(const char* statement, Arguments arguments = {});
  // Absent when there is no row.
  Core::Value First(const char* statement, Arguments arguments = {});

  // Keeps all that `work` writes, or nothing if it throws.
  void InTransaction(const std::function<void()>& work);

 private:
  std::unique_ptr<SQLite::Database> connection;
};

}  // namespace Backend
