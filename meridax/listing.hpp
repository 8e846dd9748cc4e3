// The result of a job: the paged listing on the screen and the printer,
// and the output file in the input layout of the target system.
#pragma once

#include <cstdint>
#include <string_view>

#include "job_state.hpp"
#include "point_set.hpp"
#include "text_stream.hpp"

namespace mx::inline dialogue {

enum class ListingDevice { screen, printer };

// One pass of the listing over all points.  `pointsPerPage` is the page
// size in points (a geocentric side takes two lines a point).
void writeListing(TextStream& device, ListingDevice kind, const JobState& job, const PointSet& points,
                  std::int32_t pointsPerPage);

// Writes the transformed points to the named file (an older file of that
// name is replaced whole), all but those whose result is not a finite
// number, lies outside the central meridian's zone (a Gauss-Krüger target)
// or does not fit the fields of its record; false when it could not be
// created or written, with the error of an open that failed in *error.
bool writeOutputFile(std::string_view typedName, JobState& job, const PointSet& points, int* error = nullptr);

// Whether writeOutputFile writes point i: its result finite, inside its
// zone, and fitting the fields of its record.
bool goesIntoOutputFile(const JobState& job, const PointSet& points, std::size_t i);

// After the steps: the Gauss-Krüger false easting of a GAK target, the
// screen listing, the output file and printer questions.  False when an
// output file or the printout asked for could not be made.
bool listingDialogue(JobState& job, PointSet& points);

}  // namespace mx::dialogue
