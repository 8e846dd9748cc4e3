// The floor of a meridax file job: the same point file read, the same
// number of listing lines written to standard output and the same output
// file written, with the library's own std::from_chars and std::to_chars
// and no conversion at all (the results are the entered values).  What is
// left of a whole job's time above this program's is the cost of meridax's
// own record layer, dialogue and steps.
//
//   mx_floor_job KIND_IN KIND_OUT INPUT OUTPUT LINES_PER_PAGE [durable]
//   KIND: p plane, e ellipsoidal (degrees-minutes-seconds), g geocentric
//
// With `durable` the output file is put in place as meridax puts it: written
// under a temporary name, forced to the disk, renamed over the target and
// the directory forced out after it.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Point {
  char name[10];
  double v[3];
};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

double number(std::string_view field) {
  field = trimmed(field);
  double v = 0.0;
  std::from_chars(field.data(), field.data() + field.size(), v);
  return v;
}

// I3 "-" I2 "-" F7.4 columns in degrees.
double angle(std::string_view field) {
  return number(field.substr(0, 3)) + number(field.substr(4, 2)) / 60.0 + number(field.substr(7, 7)) / 3600.0;
}

void appendFixed(std::string& out, double v, int width, int decimals) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals).ptr;
  const int size = static_cast<int>(end - text);
  if (size > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  out.append(static_cast<std::size_t>(width - size), ' ');
  out.append(text, end);
}

void appendAngle(std::string& out, double degrees) {
  const int d = static_cast<int>(degrees);
  const double minutes = (degrees - d) * 60.0;
  const int m = static_cast<int>(minutes);
  appendFixed(out, d, 3, 0);
  out.push_back('-');
  appendFixed(out, m, 2, 0);
  out.push_back('-');
  appendFixed(out, (minutes - m) * 60.0, 7, 4);
}

void appendValues(std::string& out, char kind, const double* v) {
  if (kind == 'e') {
    out.append("  ");
    appendAngle(out, v[0]);
    out.append("  ");
    appendAngle(out, v[1]);
  } else {
    out.append("  ");
    appendFixed(out, v[0], 12, 3);
    out.append("  ");
    appendFixed(out, v[1], 12, 3);
  }
  out.append("  ");
  appendFixed(out, v[2], kind == 'g' ? 12 : 9, 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) return 2;
  const char in = argv[1][0];
  const char outKind = argv[2][0];
  const int perPage = std::atoi(argv[5]);
  std::FILE* file = std::fopen(argv[3], "rb");
  if (!file) return 1;
  std::vector<Point> points;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    std::string_view record(line, std::strlen(line));
    std::string padded(record);
    padded.resize(60, ' ');
    Point p{};
    std::memcpy(p.name, padded.data() + 1, 10);
    if (in == 'e') {
      p.v[0] = angle(std::string_view(padded).substr(13, 14));
      p.v[1] = angle(std::string_view(padded).substr(29, 14));
      p.v[2] = number(std::string_view(padded).substr(45, 9));
    } else {
      p.v[0] = number(std::string_view(padded).substr(13, 12));
      p.v[1] = number(std::string_view(padded).substr(27, 12));
      p.v[2] = number(std::string_view(padded).substr(41, in == 'g' ? 12 : 9));
    }
    points.push_back(p);
  }
  std::fclose(file);
  // The listing: a page header every perPage points, one line a point with
  // the entered and the resulting values; two lines when either side is
  // geocentric, as meridax lists X, Y, Z.
  const bool twoLines = in == 'g' || outKind == 'g';
  std::string listing;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i % static_cast<std::size_t>(perPage) == 0) listing.append("\f\r\n   PONTSZAM          Y             X\r\n");
    listing.append("  ");
    listing.append(points[i].name, 10);
    appendValues(listing, in, points[i].v);
    if (twoLines) listing.append("\r\n").append(45, ' ');
    appendValues(listing, outKind, points[i].v);
    listing.append("\r\n");
  }
  std::fwrite(listing.data(), 1, listing.size(), stdout);
  std::string output;
  for (const Point& p : points) {
    output.push_back(' ');
    output.append(p.name, 10);
    appendValues(output, outKind, p.v);
    output.append("\r\n");
  }
  if (argc == 7 && std::strcmp(argv[6], "durable") == 0) {
    const std::string temporary = std::string(argv[4]) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 1;
    bool ok = ::write(fd, output.data(), output.size()) == static_cast<ssize_t>(output.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok && ::rename(temporary.c_str(), argv[4]) == 0;
    const int directory = ::open(".", O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
      (void)::fsync(directory);
      ::close(directory);
    }
    return ok ? 0 : 1;
  }
  std::FILE* out = std::fopen(argv[4], "wb");
  if (!out) return 1;
  std::fwrite(output.data(), 1, output.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
