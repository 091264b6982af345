#pragma once
// An HTTP GET request for an image, advanced without ever blocking: each Step() lets the transfer
// do what it can at once and returns, so the frame loop steps it once per frame (SendWebRequest
// makes the wait that does so). It ends with a network error, an HTTP error status, data that is
// no usable image, or a decoded image (a readable RGBA32 texture).
// Only http and https addresses are fetched, redirects included (at most 5); anything else is
// refused before any I/O. A transfer that outlasts its time limit or whose body outgrows its byte
// limit is aborted at once; the image's pixel size is checked before it is decoded. The decoding
// runs on the runtime's image decode worker, so a large picture never holds up a frame; the
// request stays in progress until a Step finds the pixels ready and makes the texture on the main
// thread. Disposing a request abandons its decode without waiting for it.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/FrameScheduler.h"
#include "platform/web/ImageDecodeWorker.h"
#include "platform/web/ImageDecoder.h"

namespace Engine {

class Texture2D;

struct WebImageRequestLimits {
  ImageLimits image;              // bytes and pixels
  long timeoutMilliseconds = 30000;  // the whole transfer, connecting included
};

class WebImageRequest final : public std::enable_shared_from_this<WebImageRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<WebImageRequest> Get(std::string url, WebImageRequestLimits limits = {});
  ~WebImageRequest();
  WebImageRequest(const WebImageRequest&) = delete;
  WebImageRequest& operator=(const WebImageRequest&) = delete;

  // Starts the transfer (once; later calls do nothing). A refused address ends the request here
  // with a connection error.
  void Send();
  // Advances a sent transfer without blocking; answers IsDone().
  bool Step();
  // Sends the request and waits, stepping it once per frame, until it is done or the token is
  // cancelled (await_resume answers true then; the transfer goes on until disposed).
  class Wait;
  Wait SendWebRequest(CancellationToken token = {});

  bool IsDone() const { return result != Result::InProgress; }
  Result GetResult() const { return result; }
  // Why the request failed; empty on success and while in progress.
  const std::string& Error() const { return error; }
  // The HTTP status of the last response; 0 before one has arrived.
  long ResponseCode() const { return responseCode; }
  const std::string& Url() const { return url; }
  // The decoded image on success, else null.
  const std::shared_ptr<Texture2D>& Texture() const { return texture; }

  // Aborts a transfer under way and frees its connection, and abandons a decode without waiting;
  // the outcome stays as it was (a request disposed before it ended stays in progress). Also done
  // by the destructor.
  void Dispose();
  bool Disposed() const { return disposed; }

  class Wait final : public FrameWait {
   public:
    Wait(std::shared_ptr<WebImageRequest> request, CancellationToken token);
    bool await_resume() const noexcept { return canceled; }

   private:
    bool Done() override;

    std::shared_ptr<WebImageRequest> request;
    CancellationToken token;
    bool canceled = false;
  };

 private:
  struct Transfer;
  WebImageRequest(std::string url, WebImageRequestLimits limits);
  void Finish(Result outcome, std::string text);
  void Complete(int curlCode);

  std::string url;
  WebImageRequestLimits limits;
  std::unique_ptr<Transfer> transfer;
  std::shared_ptr<ImageDecodeWorker::Job> decoding;
  Result result = Result::InProgress;
  std::string error;
  long responseCode = 0;
  std::shared_ptr<Texture2D> texture;
  bool sent = false;
  bool disposed = false;
};

}  // namespace Engine
