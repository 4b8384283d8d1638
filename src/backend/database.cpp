#include "backend/database.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "backend/http.h"
#include "core/json.h"

namespace Backend {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

void BindArguments(SQLite::Statement& statement, Database::Arguments arguments) {
  int position = 0;
  for (const Core::Value& argument : arguments) {
    ++position;
    if (!argument.HasValue()) {
      statement.bind(position);
    } else if (argument.IsInteger() || argument.IsBool()) {
      statement.bind(position, argument.ToInt64());
    } else if (argument.IsNumber()) {
      statement.bind(position, argument.ToDouble());
    } else {
      std::string text = argument.IsText() ? argument.Text() : Core::ToJson(argument);
      if (text.size() > kLargestStoredValue) throw Refusal(413, "That is too large to keep.");
      statement.bind(position, std::move(text));
    }
  }
}

Core::Value ColumnValue(const SQLite::Column& column) {
  if (column.isNull()) return Core::Value::Null();
  if (column.isInteger()) return std::int64_t{column.getInt64()};
  if (column.isFloat()) return column.getDouble();
  return column.getString();
}

}  // namespace

Database::Database(const std::filesystem::path& file, bool durable)
    : connection(std::make_unique<SQLite::Database>(
          file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds)) {
  Define(durable ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
  Define("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
}

Database::~Database() = default;

void Database::Define(const char* statements) {
  connection->exec(statements);
}

int Database::Execute(const char* statement, Arguments arguments) {
  SQLite::Statement prepared(*connection, statement);
  BindArguments(prepared, arguments);
  return prepared.exec();
}

std::vector<Core::Value> Database::Query(const char* statement, Arguments arguments) {
  SQLite::Statement prepared(*connection, statement);
  BindArguments(prepared, arguments);
  std::vector<Core::Value> rows;
  while (prepared.executeStep()) {
    Core::Value& row = rows.emplace_back();
    for (int column = 0; column < prepared.getColumnCount(); ++column) {
      row.Set(prepared.getColumnName(column), ColumnValue(prepared.getColumn(column)));
    }
  }
  return rows;
}

Core::Value Database::First(const char* statement, Arguments arguments) {
  const std::vector<Core::Value> rows = Query(statement, arguments);
  return rows.empty() ? Core::Value() : rows.front();
}

void Database::InTransaction(const std::function<void()>& work) {
  SQLite::Transaction transaction(*connection);
  work();
  transaction.commit();
}

}  // namespace Backend
