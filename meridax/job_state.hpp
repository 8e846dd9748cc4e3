// The settings of one meridax job, from its title to the leaving question.
#pragma once

#include <array>
#include <cstdint>

#include "system_registry.hpp"

namespace mx::inline dialogue {

enum class NamingMode { names, automatic };

struct JobState {
  std::array<char, 10> date{};   // as typed, asked once per run
  std::array<char, 60> title{};  // as typed
  bool inputFromFile = false;
  std::array<char, 30> inputName{};  // the input file's name as typed; blanks for the keyboard
  NamingMode namingMode = NamingMode::names;
  SystemCode fromSystem = 0;
  SystemCode toSystem = 0;
  SystemKind fromKind = SystemKind::plane;
  SystemKind toKind = SystemKind::plane;
  std::int32_t centralMeridian = 0;  // GAK central meridian, degrees: 3, 9, 15, 21 or 27
  bool polynomialUsed = false;
  bool outputFileWritten = false;
};

}  // namespace mx::dialogue
