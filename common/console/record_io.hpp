// Reading and writing records through layouts.
//
//   constexpr auto kPointLine = layout(R"((1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3))");
//   write<kPointLine>(file, name, y, x, h);
//   ReadStatus status = read<kPointLine>(file, name, y, x, h);
//
// write and read with a layout given as template argument check at compile
// time that every item meets a data descriptor of its kind (integers I,
// reals F and D, texts A).  The forms taking a LayoutView and a list of
// items are for item lists whose length is known only at run time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "layout.hpp"
#include "run_fault.hpp"
#include "text_stream.hpp"

namespace mx::inline terminal {

// The result of a read: 0 all fields read, negative end of file, positive bad data.
struct ReadStatus {
  static constexpr int ok = 0;
  static constexpr int endOfFile = -1;
  static constexpr int badData = 1;
  int code = ok;
  constexpr bool read() const { return code == ok; }
  constexpr bool atEnd() const { return code < 0; }
  constexpr bool bad() const { return code > 0; }
};

enum class ItemKind : std::uint8_t { integer, real, single, text, masked };

// One value to write.
struct OutItem {
  ItemKind kind;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view text;

  constexpr OutItem(std::int64_t v) : kind(ItemKind::integer), integer(v) {}
  constexpr OutItem(std::int32_t v) : kind(ItemKind::integer), integer(v) {}
  constexpr OutItem(std::int16_t v) : kind(ItemKind::integer), integer(v) {}
  constexpr OutItem(double v) : kind(ItemKind::real), real(v) {}
  constexpr OutItem(float v) : kind(ItemKind::single), real(v) {}
  constexpr OutItem(std::string_view v) : kind(ItemKind::text), text(v) {}
  constexpr OutItem(const char* v) : kind(ItemKind::text), text(v) {}
  OutItem(const std::string& v) : kind(ItemKind::text), text(v) {}
  template <std::size_t N>
  constexpr OutItem(const std::array<char, N>& v) : kind(ItemKind::text), text(v.data(), N) {}
  template <std::size_t N>
  constexpr OutItem(const CodeText<N>& v) : kind(ItemKind::text), text(v.view()) {}

  // A value not to be shown: its field is filled with asterisks, as a
  // value too wide for the field is.
  static constexpr OutItem masked() { return OutItem(ItemKind::masked); }

 private:
  constexpr explicit OutItem(ItemKind k) : kind(k) {}
};

// One place a read value goes to.  Text targets have a fixed length and are
// padded with blanks.
struct InTarget {
  enum class Type : std::uint8_t { int32, int16, real, single, text };
  Type type;
  void* place;
  std::size_t length = 0;

  InTarget(std::int32_t& v) : type(Type::int32), place(&v) {}
  InTarget(std::int16_t& v) : type(Type::int16), place(&v) {}
  InTarget(double& v) : type(Type::real), place(&v) {}
  InTarget(float& v) : type(Type::single), place(&v) {}
  InTarget(std::span<char> v) : type(Type::text), place(v.data()), length(v.size()) {}
  template <std::size_t N>
  InTarget(std::array<char, N>& v) : type(Type::text), place(v.data()), length(N) {}
};

// Writes one operation: the records the layout makes of the items.
void write(TextStream& stream, const LayoutView& layout, std::span<const OutItem> items);

// Whether every number of the items fits its field: a write would show
// none of them as asterisks (a masked item never fits).
bool fitsFields(const LayoutView& layout, std::span<const OutItem> items);

// Reads one operation into the targets.  Items before a bad field keep
// their new values, the bad one and those after it their old ones.
ReadStatus read(TextStream& stream, const LayoutView& layout, std::span<const InTarget> targets);

// As read, for a read the program does not check: anything but a whole
// record is a fault naming the stream, its line and the bad item.
[[nodiscard]] std::optional<Fault> readOrFault(TextStream& stream, const LayoutView& layout,
                                               std::span<const InTarget> targets);

// --- compile-time pairing of items with descriptors ---------------------

namespace record_check {

enum class Kind : std::uint8_t { integer, real, text };

template <class T>
consteval Kind kindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, double> || std::is_same_v<U, float>) {
    return Kind::real;
  } else if constexpr (std::is_integral_v<U>) {
    return Kind::integer;
  } else {
    return Kind::text;
  }
}

struct PairingSink {
  const Kind* kinds;
  bool reading;
  bool good = true;
  std::size_t used = 0;
  constexpr bool field(const Descriptor& d, std::size_t item) {
    const Kind want = d.op == Op::integer ? Kind::integer : d.op == Op::text ? Kind::text : Kind::real;
    if (kinds[item] != want) good = false;
    used = item + 1;
    return good;
  }
  constexpr void literal(std::string_view) {
    if (reading) good = false;  // literals are for output only
  }
  constexpr void skip(std::size_t) {}
  constexpr bool recordEnd() { return true; }
  constexpr void finish(bool) {}
};

template <const auto& L, class... Items>
consteval bool pairs(bool reading) {
  constexpr std::size_t n = sizeof...(Items);
  const Kind kinds[n + 1] = {kindOf<Items>()..., Kind::text};
  PairingSink sink{kinds, reading};
  walkLayout(L.view(), n, sink);
  // Every item must find a data descriptor: none may be dropped.
  return sink.good && sink.used == n;
}

}  // namespace record_check

template <const auto& L, class... Items>
void write(TextStream& stream, const Items&... items) {
  static_assert(record_check::pairs<L, Items...>(false), "items do not match the data descriptors of the layout");
  if constexpr (sizeof...(Items) == 0) {
    write(stream, L.view(), std::span<const OutItem>{});
  } else {
    const OutItem list[] = {OutItem(items)...};
    write(stream, L.view(), std::span<const OutItem>(list));
  }
}

template <const auto& L, class... Items>
bool fitsFields(const Items&... items) {
  static_assert(record_check::pairs<L, Items...>(false), "items do not match the data descriptors of the layout");
  const OutItem list[] = {OutItem(items)...};
  return fitsFields(L.view(), std::span<const OutItem>(list));
}

template <const auto& L, class... Targets>
[[nodiscard]] ReadStatus read(TextStream& stream, Targets&... targets) {
  static_assert(record_check::pairs<L, Targets...>(true), "targets do not match the data descriptors of the layout");
  if constexpr (sizeof...(Targets) == 0) {
    return read(stream, L.view(), std::span<const InTarget>{});
  } else {
    const InTarget list[] = {InTarget(targets)...};
    return read(stream, L.view(), std::span<const InTarget>(list));
  }
}

template <const auto& L, class... Targets>
[[nodiscard]] std::optional<Fault> readOrFault(TextStream& stream, Targets&... targets) {
  static_assert(record_check::pairs<L, Targets...>(true), "targets do not match the data descriptors of the layout");
  if constexpr (sizeof...(Targets) == 0) {
    return readOrFault(stream, L.view(), std::span<const InTarget>{});
  } else {
    const InTarget list[] = {InTarget(targets)...};
    return readOrFault(stream, L.view(), std::span<const InTarget>(list));
  }
}

}  // namespace mx::terminal
