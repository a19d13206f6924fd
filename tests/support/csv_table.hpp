#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace jovilabe::test_support {

// One line of a comma-separated table and its fields, empty ones kept and a carriage return
// dropped.
struct CsvRow {
  std::string line;
  std::vector<std::string> fields;
};

inline std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// The rows of the table at `path` after its header line; none if it cannot be read.
inline std::vector<CsvRow> CsvTable(const char* path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);  // header
  std::vector<CsvRow> rows;
  while (std::getline(file, line)) {
    rows.push_back({line, CsvFields(line)});
  }
  return rows;
}

}  // namespace jovilabe::test_support
