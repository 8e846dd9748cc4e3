// The example folder from the tests' side: where it is, the truth files
// beside its answer files, and the records of meridax's output files.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mx::testing {

namespace fs = std::filesystem;

inline fs::path examplesDir() { return fs::path(MX_TEST_DATA_DIR) / ".." / ".." / "examples"; }

inline std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

enum class Kind { plane, ellipsoidal, geocentric };

inline Kind kindNamed(const std::string& name) {
  if (name == "ellipsoidal") return Kind::ellipsoidal;
  if (name == "geocentric") return Kind::geocentric;
  return Kind::plane;
}

// One point: its name and three values (Y X height, latitude longitude
// height in degrees and metres, or X Y Z).
struct NamedPoint {
  std::string name;
  double v[3] = {0.0, 0.0, 0.0};
};

// An expected-results file: "key value" lines, "point name v1 v2 v3"
// lines, "#" comments.
struct Expectation {
  std::map<std::string, std::string> values;
  std::vector<NamedPoint> points;
  std::string operator[](const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? "" : it->second;
  }
  double number(const std::string& key) const { return std::stod((*this)[key]); }
};

inline Expectation readExpectation(const fs::path& path) {
  Expectation e;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "point") {
      NamedPoint p;
      fields >> p.name >> p.v[0] >> p.v[1] >> p.v[2];
      e.points.push_back(p);
    } else {
      std::string value;
      std::getline(fields >> std::ws, value);
      e.values[key] = value;
    }
  }
  return e;
}

// Degrees from the I3 "-" I2 "-" F7.4 columns of a record.
inline double dmsColumns(const std::string& text) {
  return std::stod(text.substr(0, 3)) + std::stod(text.substr(4, 2)) / 60.0 + std::stod(text.substr(7, 7)) / 3600.0;
}

// The records of a meridax output (or input) file of the given kind.
inline std::vector<NamedPoint> readPointFile(const fs::path& path, Kind kind) {
  std::ifstream in(path, std::ios::binary);
  std::vector<NamedPoint> points;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(60, ' ');
    NamedPoint p;
    p.name = trimmed(line.substr(1, 10));
    if (kind == Kind::ellipsoidal) {
      p.v[0] = dmsColumns(line.substr(13, 14));
      p.v[1] = dmsColumns(line.substr(29, 14));
      p.v[2] = std::stod(line.substr(45, 9));
    } else {
      p.v[0] = std::stod(line.substr(13, 12));
      p.v[1] = std::stod(line.substr(27, 12));
      p.v[2] = std::stod(line.substr(41, kind == Kind::geocentric ? 12 : 9));
    }
    points.push_back(p);
  }
  return points;
}

// The example towns of towns_in_every_system.txt, by system short name:
// each row's two coordinates and its third value (height, or Z).
inline std::map<std::string, std::vector<NamedPoint>> readTowns() {
  std::map<std::string, std::vector<NamedPoint>> towns;
  std::ifstream in(examplesDir() / "towns_in_every_system.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string system;
    NamedPoint p;
    fields >> system >> p.name >> p.v[0] >> p.v[1] >> p.v[2];
    towns[system].push_back(p);
  }
  return towns;
}

// Distance in metres between two positions of the kind, the third value
// apart (heights and Z are compared on their own).
inline double horizontalMetres(const NamedPoint& a, const NamedPoint& b, Kind kind) {
  if (kind == Kind::ellipsoidal) {
    const double metresPerDegree = 6378000.0 * 3.141592653589793 / 180.0;
    const double north = (a.v[0] - b.v[0]) * metresPerDegree;
    const double east = (a.v[1] - b.v[1]) * metresPerDegree * std::cos(a.v[0] * 3.141592653589793 / 180.0);
    return std::hypot(north, east);
  }
  return std::hypot(a.v[0] - b.v[0], a.v[1] - b.v[1]);
}

// A degree value as the I3 "-" I2 "-" F7.4 columns, the seconds rounded.
inline std::string dmsText(double degrees) {
  long long tenThousandths = std::llround(degrees * 3600.0 * 10000.0);
  const long long d = tenThousandths / (3600LL * 10000);
  tenThousandths -= d * 3600LL * 10000;
  const long long m = tenThousandths / (60LL * 10000);
  const double s = static_cast<double>(tenThousandths - m * 60LL * 10000) / 10000.0;
  char text[400];
  std::snprintf(text, sizeof text, "%3lld-%2lld-%7.4f", d, m, s);
  return text;
}

// One record of a meridax input file.
inline std::string pointRecord(const NamedPoint& p, Kind kind) {
  char text[1200];
  if (kind == Kind::ellipsoidal) {
    std::snprintf(text, sizeof text, " %-10s  %s  %s  %9.3f\r\n", p.name.c_str(), dmsText(p.v[0]).c_str(),
                  dmsText(p.v[1]).c_str(), p.v[2]);
  } else if (kind == Kind::geocentric) {
    std::snprintf(text, sizeof text, " %-10s  %12.3f  %12.3f  %12.3f\r\n", p.name.c_str(), p.v[0], p.v[1], p.v[2]);
  } else {
    std::snprintf(text, sizeof text, " %-10s  %12.3f  %12.3f  %9.3f\r\n", p.name.c_str(), p.v[0], p.v[1], p.v[2]);
  }
  return text;
}

inline void copyExamples(const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(examplesDir())) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace mx::testing
