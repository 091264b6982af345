#pragma once
// Decodes downloaded images on one worker thread, in the order they were asked for, so a large
// picture never holds up a frame and many requests never start many threads. The main thread
// polls a job (Ready, then Take) and never waits for one: a job abandoned before its turn is
// skipped, and one abandoned while it decodes just has its pixels dropped. Each runtime has its
// own worker (Current), started by its first job; the runtime's end lets a decode under way
// finish, skips the rest and joins the thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/ImageDecoder.h"

namespace Engine {

class ImageDecodeWorker {
 public:
  class Job {
   public:
    bool Ready() const { return ready.load(std::memory_order_acquire); }
    // The pixels once Ready (empty when the data was no usable image); once only.
    DecodedPixels Take() { return std::move(pixels); }
    void Abandon() { abandoned.store(true, std::memory_order_relaxed); }

   private:
    friend class ImageDecodeWorker;
    std::vector<unsigned char> data;
    ImageLimits limits;
    DecodedPixels pixels;
    std::atomic<bool> ready{false};
    std::atomic<bool> abandoned{false};
  };

  ImageDecodeWorker() = default;
  ~ImageDecodeWorker();
  ImageDecodeWorker(const ImageDecodeWorker&) = delete;
  ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

  // The running runtime's worker (main thread only).
  static ImageDecodeWorker& Current();

  std::shared_ptr<Job> Decode(std::vector<unsigned char> data, const ImageLimits& limits);

 private:
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<Job>> queue;
  bool stopping = false;
  std::thread thread;
};

}  // namespace Engine
