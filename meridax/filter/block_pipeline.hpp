// The blocks of a filter run through threads: one reads the inputs into
// blocks, the workers convert them, each with its own block converter, and
// the calling thread writes them out in the order they were read.  A fixed
// number of blocks is in flight, so memory does not grow with the input;
// a block the writer stops at (--strict) ends the run, and what was
// converted after it is not written.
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

// A worker on a thread of its own for each converter.
void runBlocksInParallel(BlockReader& reader, std::span<BlockConverter* const> converters, FilterOutput& output);

}  // namespace mx::filter
