#include "block_pipeline.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace mx::filter {

void runBlocks(BlockReader& reader, BlockConverter& converter, FilterOutput& output) {
  LineBlock block;
  while (reader.next(block)) {
    converter.convert(block);
    if (!output.write(block)) return;
  }
}

namespace {

enum class SlotState { free, taken, converted };

struct Slot {
  LineBlock block;
  SlotState state = SlotState::free;
};

// The ring of blocks in flight; block n of the run takes slot n % size.
// Every worker reads, converts and writes: it reads the next block itself
// (one worker at a time, so the blocks keep their order) and converts it
// on the same core that read it; whoever converts the block the output
// waits for writes it, and every converted block after it, in order.  No
// thread only hands blocks on, so the run is exactly as many threads as
// workers, and no block's bytes pass through a third core.
class BlockRing {
 public:
  BlockRing(std::size_t slots, BlockReader& reader, FilterOutput& output)
      : slots_(slots), reader_(reader), output_(output) {}

  // A worker: blocks read, converted and written until the input ends or
  // the output stops the run.
  void work(BlockConverter& converter) {
    while (Slot* slot = readNext()) {
      converter.convert(slot->block);
      std::unique_lock lock(mutex_);
      slot->state = SlotState::converted;
      if (!writing_) writeInOrder(lock);
    }
  }

 private:
  Slot& slotOf(std::size_t n) { return slots_[n % slots_.size()]; }

  // The next block into its slot once that slot's block is written; none
  // when the input is at its end or the run stopped.
  Slot* readNext() {
    std::lock_guard reading(readMutex_);
    if (inputEnded_) return nullptr;
    Slot& slot = slotOf(read_);
    {
      std::unique_lock lock(mutex_);
      slotFreed_.wait(lock, [&] { return stopped_ || slot.state == SlotState::free; });
      if (stopped_) return nullptr;
      slot.state = SlotState::taken;
    }
    if (!reader_.next(slot.block)) {
      inputEnded_ = true;
      std::lock_guard lock(mutex_);
      slot.state = SlotState::free;
      return nullptr;
    }
    ++read_;
    return &slot;
  }

  // The converted blocks the output waits for, written one after the other
  // outside the lock; a block converted meanwhile is taken in its turn.
  void writeInOrder(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (!stopped_ && slotOf(written_).state == SlotState::converted) {
      Slot& slot = slotOf(written_);
      lock.unlock();
      const bool going = output_.write(slot.block);
      lock.lock();
      slot.state = SlotState::free;
      ++written_;
      stopped_ = !going;
      // Only the worker reading waits for a slot.
      slotFreed_.notify_one();
    }
    writing_ = false;
  }

  std::vector<Slot> slots_;
  BlockReader& reader_;
  FilterOutput& output_;
  std::mutex readMutex_;  // held by the worker reading
  std::size_t read_ = 0;  // blocks read
  bool inputEnded_ = false;
  std::mutex mutex_;      // the slots' states and what follows
  std::condition_variable slotFreed_;
  std::size_t written_ = 0;  // blocks written
  bool writing_ = false;     // a worker is writing blocks out
  bool stopped_ = false;     // the output stopped the run
};

}  // namespace

void runBlocksInParallel(BlockReader& reader, std::span<BlockConverter* const> converters, FilterOutput& output) {
  BlockRing ring(blocksPerWorker * converters.size(), reader, output);
  std::vector<std::jthread> threads;
  threads.reserve(converters.size() - 1);
  for (BlockConverter* converter : converters.subspan(1)) {
    threads.emplace_back([&ring, converter] { ring.work(*converter); });
  }
  ring.work(*converters.front());
}

}  // namespace mx::filter
