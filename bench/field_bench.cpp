// Writing and reading F12.3 fields, the coordinate field of every point
// file, listing and output file, by the integer paths, the general paths
// and the library's own conversions.  Reported as fields per second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <deque>
#include <memory>
#include <string>

#include "channel.hpp"
#include "field_input.hpp"
#include "field_output.hpp"
#include "record_io.hpp"

namespace {

using namespace mx;

// A disk-like channel that keeps nothing (writes) or hands out one line forever (reads).
class LoopChannel final : public Channel {
 public:
  // The line is what getLine hands out on each call; a channel used only for writing can take an
  // empty one.
  explicit LoopChannel(std::string line) : line_(std::move(line)) {}
  // The bytes are dropped, but the compiler has to take them as used and cannot leave out the
  // formatting.
  void put(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  LineRead getLine(std::string& line) override {
    // There is no end of file, so a read benchmark can run as long as the library asks.
    line = line_;
    return LineRead::line;
  }
  CloseResult close() override { return {}; }

 private:
  std::string line_;
};

// Built while compiling, so the timed loops do not include reading the format.
constexpr auto kThreeCoordinates = layout(R"((3(2X, F12.3)))");

// The values run from 650000 to about 773455.465 and repeat after 100000 steps. Each has six
// digits before the point, so with three decimals it fills 10 of the 12 places.
double sampleValue(std::int64_t i) { return 650000.0 + static_cast<double>(i % 100000) * 1.234567; }

// The text is declared outside the loop and only cleared, so its storage is used again and the
// time is that of the formatting.
void WriteF12_3Field(benchmark::State& state) {
  std::string out;
  std::int64_t i = 0;
  for (auto _ : state) {
    out.clear();
    appendFixed(out, sampleValue(i++), 12, 3, 16);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteF12_3Field);

// The same fields the general way, by the 16-digit string.
void WriteF12_3FieldGeneral(benchmark::State& state) {
  // Same values, width and decimals as in WriteF12_3Field, so the difference between the two is
  // that of the paths alone.
  std::string out;
  std::int64_t i = 0;
  for (auto _ : state) {
    out.clear();
    appendFixedGeneral(out, sampleValue(i++), 12, 3, 16);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteF12_3FieldGeneral);

// The floor: the library's shortest fixed text with three decimals.
void WriteF12_3FieldToChars(benchmark::State& state) {
  std::string out;
  std::int64_t i = 0;
  char buffer[32];
  for (auto _ : state) {
    out.clear();
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, sampleValue(i++), std::chars_format::fixed, 3).ptr;
    // to_chars does not pad, so the blanks are added here. The subtraction is unsigned and would
    // wrap for a text longer than 12; the sample values give 10 characters and so two blanks.
    out.append(12 - static_cast<std::size_t>(end - buffer), ' ');
    out.append(buffer, end);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteF12_3FieldToChars);

// The seconds of an angle: a single-precision item in F7.4.
void WriteF7_4SecondsField(benchmark::State& state) {
  std::string out;
  std::int64_t i = 0;
  for (auto _ : state) {
    out.clear();
    // The values go from 0 to 59.9999 in steps of 0.0001: 123456 gives 12.3456. The division is
    // done in single precision and widened after, so the field gets a float's rounding as a real
    // item would.
    appendFixed(out, static_cast<double>(static_cast<float>(i++ % 600000) / 10000.0f), 7, 4, 7);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteF7_4SecondsField);

// The general path on the same values as WriteF7_4SecondsField, for comparing the two.
void WriteF7_4SecondsFieldGeneral(benchmark::State& state) {
  std::string out;
  std::int64_t i = 0;
  for (auto _ : state) {
    out.clear();
    appendFixedGeneral(out, static_cast<double>(static_cast<float>(i++ % 600000) / 10000.0f), 7, 4, 7);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteF7_4SecondsFieldGeneral);

void ReadF12_3Field(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    // Both the returned result and the parsed value are marked as used; without that the compiler
    // could drop the work. The text is the same on each pass.
    benchmark::DoNotOptimize(parseReal("650123.456", 3, v));
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadF12_3Field);

void ReadF12_3FieldGeneral(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseRealGeneral("650123.456", 3, v));
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadF12_3FieldGeneral);

void ReadF12_3FieldFromChars(benchmark::State& state) {
  double v = 0;
  // The same text as in the two benchmarks above, already without blanks, which from_chars would
  // not skip.
  const std::string_view text = "650123.456";
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), v));
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadF12_3FieldFromChars);

void WriteF12_3Records(benchmark::State& state) {
  TextStream stream("BENCH", StreamKind::disk, std::make_unique<LoopChannel>(""));
  std::int64_t i = 0;
  for (auto _ : state) {
    // Measures a whole record: the layout, the three fields and the way through the stream to the
    // channel.
    write<kThreeCoordinates>(stream, sampleValue(i), sampleValue(i + 1), sampleValue(i + 2));
    ++i;
  }
  // A record has three fields; counting them makes the rate comparable with the single-field
  // benchmarks.
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(WriteF12_3Records);

void ReadF12_3Records(benchmark::State& state) {
  // Each coordinate takes 14 characters, two skipped and twelve of the field, so the line is 42
  // long and must keep its blanks.
  TextStream stream("BENCH", StreamKind::disk,
                    std::make_unique<LoopChannel>("    650123.456    234567.891       123.456"));
  double y = 0, x = 0, h = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read<kThreeCoordinates>(stream, y, x, h));
    // The sum makes all three values count as used.
    benchmark::DoNotOptimize(y + x + h);
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(ReadF12_3Records);

}  // namespace

namespace {
// Times the making of the 16 digits alone, the step before any layout in a field. No items are
// counted, so it reports time per call and no rate.
void DecimalDigits16(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) {
    auto d = mx::decimalDigits(sampleValue(i++), 16);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(DecimalDigits16);
}  // namespace
