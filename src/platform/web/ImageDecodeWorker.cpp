/*
 * Passes jobs to a single thread through a queue guarded by the mutex. The finished pixels need no
 * lock: the release store to ready pairs with the acquire load in Ready, so whoever sees true also
 * sees the pixels.
 */
#include "platform/web/ImageDecodeWorker.h"

#include "platform/core/RuntimeContext.h"

namespace Engine {

ImageDecodeWorker& ImageDecodeWorker::Current() { return RuntimeContext::Current().Get<ImageDecodeWorker>(); }

ImageDecodeWorker::~ImageDecodeWorker() {
  {
    // Setting the flag under the lock keeps the thread from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    queue.clear();  // their requests stay in progress
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

std::shared_ptr<ImageDecodeWorker::Job> ImageDecodeWorker::Decode(std::vector<unsigned char> data,
                                                                  const ImageLimits& limits) {
  auto job = std::make_shared<Job>();
  job->data = std::move(data);
  job->limits = limits;
  {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(job);
    if (!thread.joinable()) thread = std::thread([this] { Run(); });
  }
  wake.notify_one();
  return job;
}

void ImageDecodeWorker::Run() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      job = std::move(queue.front());
      queue.pop_front();
    }
    // Relaxed order is enough, as the flag guards no other data.
    if (job->abandoned.load(std::memory_order_relaxed)) continue;
    job->pixels = DecodePixels(job->data.data(), job->data.size(), job->limits);
    // Frees the compressed bytes now, since the job may wait a while to be picked up.
    job->data = {};
    job->ready.store(true, std::memory_order_release);
  }
}

}  // namespace Engine
