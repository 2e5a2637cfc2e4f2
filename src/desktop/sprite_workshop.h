// Paints the game's sprites on worker threads, large ones in bands side by
// side, so that a picture is ready when it is first drawn or soon after.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "media/art/sprites.h"
#include "platform/world.h"

namespace quarry::desktop {

// Hands the C library's free memory back to the system (all threads' arenas).
void ReleaseFreeMemory();
// Before any thread starts: large blocks (paintings, pictures) each get
// pages of their own that go back to the system when freed (the C library
// otherwise raises that size after each such free, and keeps later ones), and
// the threads share one arena instead of keeping free memory in one each.
void KeepMemorySmall();

class SpriteWorkshop {
 public:
  // workers: threads besides the caller's; 0 paints everything in Take.
  explicit SpriteWorkshop(int workers);
  // Drops what is still queued and waits only for the bands being painted.
  ~SpriteWorkshop();
  SpriteWorkshop(const SpriteWorkshop&) = delete;
  SpriteWorkshop& operator=(const SpriteWorkshop&) = delete;

  // A painted sprite: rows of width x height pixels in SDL's ARGB8888 (one
  // 32-bit word a pixel, alpha in the top byte).
  struct Painting {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
  };
  // Queues the painting of a sprite not painted or queued yet; urgent ones
  // go before everything queued in the background. A sprite that paints at
  // any size may be asked for at width x height instead of its own size
  // (when it is drawn smaller); one queued already keeps its size.
  void Request(const art::SpriteInfo& info, bool urgent, int width = 0, int height = 0);
  // The painted sprite, at the size it was queued at, or at its own; paints
  // its bands not begun yet on this thread too, and waits for the others.
  // The workshop keeps nothing of it afterwards.
  Painting Take(const art::SpriteInfo& info);
  // The pixels painted or being painted that no one has taken yet.
  size_t HeldBytes() const;
  // A thread count for this machine: its cores less one, at most 7.
  static int DefaultWorkers();
  // Starts painting, in the background, the sprites that the active objects
  // of the world show.
  void PaintShown(const World& world);

 private:
  struct Band {
    const art::SpriteInfo* info;
    int first, end;
  };
  struct Work {
    Painting painting;
    int unfinished = 0;  // bands queued or being painted
  };
  void Run();
  // Paints a band into its sprite's pixels; the lock is held on entry and
  // exit, not while painting.
  void Paint(const Band& band, std::unique_lock<std::mutex>& lock);
  void Queue(const art::SpriteInfo& info, bool urgent, int width, int height);

  mutable std::mutex mutex_;
  std::condition_variable workToDo_, bandDone_;
  std::deque<Band> queue_;
  std::unordered_map<const art::SpriteInfo*, Work> work_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace quarry::desktop
