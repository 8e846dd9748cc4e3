// Point entry of a job: typed at the keyboard or read from an input file,
// with the area check of every point, the Gauss-Krüger central meridian and
// the zone check of Gauss-Krüger sources.
#pragma once

#include <array>
#include <memory>

#include "job_state.hpp"
#include "point_set.hpp"
#include "text_stream.hpp"

namespace mx::inline dialogue {

// The input file of a job from its name to the end of point entry.
struct InputFile {
  std::array<char, 30> name{};  // as typed
  std::unique_ptr<TextStream> stream;
};

// Asks for the input file's name until a file opens for reading.
InputFile askInputFile();

enum class EntryOutcome { ready, unusable };

// Fills the points of the job: from the open input file (read now, closed
// afterwards) or, for count points, from the keyboard.
EntryOutcome enterPoints(JobState& job, PointSet& points, InputFile* input);

// Asks for the Gauss-Krüger central meridian: 3, 9, 15, 21 or 27 degrees.
void askCentralMeridian(JobState& job);

// Gauss-Krüger source: removes the false easting of the central meridian's
// zone from every Y; points of another zone are marked with 10000000.0 and
// the operator is told.
void reduceGaussKruger(const JobState& job, PointSet& points);

// The 10-column identifier of point i (from 0): its name, or its automatic
// number (the start number plus i) right-aligned as in an I10 field.
std::array<char, 10> pointIdentifier(const JobState& job, const PointSet& points, std::size_t i);

}  // namespace mx::dialogue
