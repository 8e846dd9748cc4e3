// The blocks of a filter run through threads: each worker, with its own
// block converter, reads the next block of the inputs, converts it and
// writes out the blocks that are next in the order they were read, the
// calling thread one of the workers.  A fixed number of blocks is in
// flight, so memory does not grow with the input; a block the output stops
// at (--strict) ends the run, and what was converted after it is not
// written.
#pragma once

#include <span>

#include "block_converter.hpp"
#include "block_reader.hpp"
#include "filter_output.hpp"

namespace mx::filter {

// Blocks in flight for each worker: one being converted and some waiting,
// so that a worker the system sets aside for a while holds up no other.
inline constexpr std::size_t blocksPerWorker = 4;

// One worker: the blocks read, converted and written one after the other.
void runBlocks(BlockReader& reader, BlockConverter& converter, FilterOutput& output);

// A worker for each converter: the calling thread and a thread for each
// other one.
void runBlocksInParallel(BlockReader& reader, std::span<BlockConverter* const> converters, FilterOutput& output);

}  // namespace mx::filter
