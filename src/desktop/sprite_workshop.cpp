// The sprite workshop's queue of bands and its workers.
#include "desktop/sprite_workshop.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "platform/widgets.h"

namespace quarry::desktop {

namespace {

// About 64 thousand pixels a band: a background makes sixteen, an icon one.
int BandCount(int width, int height) {
  return std::clamp(width * height / 65536, 1, std::min(16, std::max(height, 1)));
}

}  // namespace

// Under AddressSanitizer or ThreadSanitizer the memory is the sanitizer's:
// the C library's allocator is never used, so there is nothing to trim, and
// its first trim would set it up unguarded, on whichever workers trim at once
// (a crash inside malloc_trim).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUARRY_SANITIZER_ALLOCATOR 1
#endif

void ReleaseFreeMemory() {
#if defined(__GLIBC__) && !defined(QUARRY_SANITIZER_ALLOCATOR)
  malloc_trim(0);
#endif
}

void KeepMemorySmall() {
#if defined(__GLIBC__) && !defined(QUARRY_SANITIZER_ALLOCATOR)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 1);
#endif
}

SpriteWorkshop::SpriteWorkshop(int workers) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Run(); });
}

SpriteWorkshop::~SpriteWorkshop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  workToDo_.notify_all();
  for (std::thread& t : threads_) t.join();
}

size_t SpriteWorkshop::HeldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t bytes = 0;
  for (const auto& [info, w] : work_) bytes += w.painting.pixels.size();
  return bytes;
}

int SpriteWorkshop::DefaultWorkers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, 7);
}

void SpriteWorkshop::Queue(const art::SpriteInfo& info, bool urgent, int width, int height) {
  if (work_.count(&info)) {
    if (!urgent) return;
    // Already queued in the background: its bands move to the front.
    auto mine = [&](const Band& b) { return b.info == &info; };
    std::stable_partition(queue_.begin(), queue_.end(), mine);
    return;
  }
  Work& w = work_[&info];
  const bool sized = width > 0 && height > 0 && art::PaintsAtAnySize(info);
  w.painting.width = sized ? width : info.width;
  w.painting.height = sized ? height : info.height;
  const int rows = w.painting.height;
  w.painting.pixels.assign(static_cast<size_t>(w.painting.width) * static_cast<size_t>(rows) * 4, 0);
  const int bands = BandCount(w.painting.width, rows);
  w.unfinished = bands;
  for (int k = 0; k < bands; ++k) {
    const Band band{&info, rows * k / bands, rows * (k + 1) / bands};
    if (urgent)
      queue_.insert(queue_.begin() + k, band);
    else
      queue_.push_back(band);
  }
}

void SpriteWorkshop::PaintShown(const World& world) {
  for (const Object* o : world.Objects())
    if (const Image* image = o->GetComponent<Image>(); image && o->ActiveInHierarchy())
      if (const art::SpriteInfo* info = art::FindSprite(image->Sprite())) Request(*info, true);
}

void SpriteWorkshop::Request(const art::SpriteInfo& info, bool urgent, int width, int height) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Queue(info, urgent, width, height);
  }
  workToDo_.notify_all();
}

void SpriteWorkshop::Paint(const Band& band, std::unique_lock<std::mutex>& lock) {
  // The work stays until its last band is done.
  Work& w = work_.at(band.info);
  const int width = w.painting.width, height = w.painting.height;
  lock.unlock();
  const art::Canvas c = art::PaintSpriteRows(*band.info, width, height, band.first, band.end);
  lock.lock();
  // The pixels stay where they are until every band is done, so the copy
  // could go outside the lock; it is short enough either way.
  uint8_t* to = w.painting.pixels.data() + static_cast<size_t>(band.first) * static_cast<size_t>(width) * 4;
  const std::vector<uint8_t>& from = c.Pixels();
  for (size_t i = 0; i < from.size(); i += 4) {
    const uint32_t argb =
        uint32_t{from[i + 3]} << 24 | uint32_t{from[i]} << 16 | uint32_t{from[i + 1]} << 8 | from[i + 2];
    std::memcpy(to + i, &argb, 4);
  }
  --w.unfinished;
  bandDone_.notify_all();
}

void SpriteWorkshop::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    workToDo_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const Band band = queue_.front();
    queue_.pop_front();
    Paint(band, lock);
    // Each painting thread keeps memory of its own: give it back once all
    // is painted.
    if (queue_.empty()) {
      lock.unlock();
      ReleaseFreeMemory();
      lock.lock();
    }
  }
}

SpriteWorkshop::Painting SpriteWorkshop::Take(const art::SpriteInfo& info) {
  std::unique_lock<std::mutex> lock(mutex_);
  Queue(info, true, 0, 0);
  workToDo_.notify_all();
  while (work_[&info].unfinished > 0) {
    // Lend a hand with this sprite's bands that no one has begun.
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Band& b) { return b.info == &info; });
    if (it != queue_.end()) {
      const Band band = *it;
      queue_.erase(it);
      Paint(band, lock);
    } else {
      bandDone_.wait(lock);
    }
  }
  Painting painting = std::move(work_[&info].painting);
  work_.erase(&info);
  return painting;
}

}  // namespace quarry::desktop
