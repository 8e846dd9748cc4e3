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

enum class SlotState { free, read, converted };

struct Slot {
  LineBlock block;
  SlotState state = SlotState::free;
};

// The ring of blocks in flight; block n of the run takes slot n % size.
// Every change of state is made under the lock and told to the side that
// waits for it: a freed slot to the reader, a block read to the workers, a
// block converted to the writer; the end of the input and the stop to all.
class BlockRing {
 public:
  explicit BlockRing(std::size_t slots) : slots_(slots) {}

  // The reader thread: every block into its slot once the writer freed it.
  void readAll(BlockReader& reader) {
    for (std::size_t n = 0;; ++n) {
      Slot& slot = slotOf(n);
      {
        std::unique_lock lock(mutex_);
        slotFreed_.wait(lock, [&] { return stopped_ || slot.state == SlotState::free; });
        if (stopped_) return;
      }
      const bool more = reader.next(slot.block);
      std::lock_guard lock(mutex_);
      if (!more) {
        inputEnded_ = true;
        blockRead_.notify_all();
        blockConverted_.notify_one();
        return;
      }
      slot.state = SlotState::read;
      read_ = n + 1;
      blockRead_.notify_one();
    }
  }

  // A worker: the next block read and not taken, until there are no more.
  void convertAll(BlockConverter& converter) {
    for (;;) {
      std::size_t n = 0;
      {
        std::unique_lock lock(mutex_);
        blockRead_.wait(lock, [&] { return stopped_ || taken_ < read_ || inputEnded_; });
        if (stopped_ || taken_ == read_) return;
        n = taken_++;
      }
      Slot& slot = slotOf(n);
      converter.convert(slot.block);
      std::lock_guard lock(mutex_);
      slot.state = SlotState::converted;
      blockConverted_.notify_one();
    }
  }

  // The calling thread: the blocks in their order, each slot freed once written.
  void writeAll(FilterOutput& output) {
    for (std::size_t n = 0;; ++n) {
      Slot& slot = slotOf(n);
      {
        std::unique_lock lock(mutex_);
        blockConverted_.wait(lock,
                             [&] { return slot.state == SlotState::converted || (inputEnded_ && n == read_); });
        if (slot.state != SlotState::converted) return;
      }
      const bool going = output.write(slot.block);
      std::lock_guard lock(mutex_);
      slot.state = SlotState::free;
      if (!going) {
        stopped_ = true;
        slotFreed_.notify_all();
        blockRead_.notify_all();
        return;
      }
      slotFreed_.notify_one();
    }
  }

 private:
  Slot& slotOf(std::size_t n) { return slots_[n % slots_.size()]; }

  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable slotFreed_;       // the reader waits on it
  std::condition_variable blockRead_;       // the workers
  std::condition_variable blockConverted_;  // the writer
  std::size_t read_ = 0;   // blocks read
  std::size_t taken_ = 0;  // blocks taken by a worker
  bool inputEnded_ = false;
  bool stopped_ = false;   // the writer stopped the run
};

}  // namespace

void runBlocksInParallel(BlockReader& reader, std::span<BlockConverter* const> converters, FilterOutput& output) {
  BlockRing ring(blocksPerWorker * converters.size());
  std::vector<std::jthread> threads;
  threads.reserve(converters.size() + 1);
  threads.emplace_back([&] { ring.readAll(reader); });
  for (BlockConverter* converter : converters) threads.emplace_back([&ring, converter] { ring.convertAll(*converter); });
  ring.writeAll(output);
}

}  // namespace mx::filter
