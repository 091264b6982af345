/*
 * Downloads an image with libcurl without blocking and has the worker decode it. Send checks the
 * address, sets up a Transfer and takes the first Step; further Steps move the transfer, then poll
 * the decode, until a result is set. Complete turns the end of the transfer into either a failure,
 * recorded by Finish, or a decode job. Wait drives the Steps from the frame loop. Send loads the
 * library before it makes a Transfer, so the transfer code uses the curl pointer unchecked.
 */
#include "platform/web/WebImageRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "platform/core/SharedLibrary.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/web/WebBrowser.h"

namespace Engine {
namespace {

// A sixth redirect makes libcurl fail, which is reported as a ConnectionError.
constexpr long kMaxRedirects = 5;

// The network library, loaded by the first download: a run that fetches nothing never loads it
// and its dependencies. Member names drop the prefix, since the library's header may define its
// functions as checking macros.
#define BRASK_CURL_FUNCTIONS(X)                                                                         \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(multi_init) \
  X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read)

struct CurlLibrary {
// Takes the exact function type from the header: easy_init becomes a pointer of the type of
// curl_easy_init. decltype does not evaluate its operand, so this creates no link-time need for
// the library.
#define BRASK_CURL_SLOT(name) decltype(&::curl_##name) name = nullptr;
  BRASK_CURL_FUNCTIONS(BRASK_CURL_SLOT)
#undef BRASK_CURL_SLOT
};

// Set once by the first request; every later call comes from a request that got it.
const CurlLibrary* curl = nullptr;

// The library, loaded and initialised once, or null with the reason.
const CurlLibrary* LoadCurl(std::string& error) {
  struct Loaded {
    CurlLibrary functions;
    std::string error;
    bool ok = false;
  };
  // The static runs this once, and a failure is kept too: later requests get the same reason
  // without another attempt.
  static const Loaded loaded = [] {
    Loaded result;
    void* library = SharedLibrary::Open({"libcurl.so.4", "libcurl-gnutls.so.4"}, result.error);
    result.ok = library && SharedLibrary::Bind(
                               library,
                               [&](auto&& slot) {
// The prefix dropped from the member is put back for the lookup, so easy_init is bound to the
// symbol curl_easy_init.
#define BRASK_CURL_BIND(name) slot("curl_" #name, reinterpret_cast<void**>(&result.functions.name));
                                 BRASK_CURL_FUNCTIONS(BRASK_CURL_BIND)
#undef BRASK_CURL_BIND
                               },
                               result.error);
    // Runs only when every function was bound, and before any handle is made, as libcurl requires.
    if (result.ok && result.functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      result.ok = false;
      result.error = "it did not initialise";
    }
    return result;
  }();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace

// Owns the handles and what was received. libcurl keeps pointers to this object and its error
// buffer, so it lives on the heap and is never moved.
struct WebImageRequest::Transfer {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  bool added = false;
  std::vector<unsigned char> body;
  std::size_t maxBytes = 0;
  bool oversized = false;
  bool errorStatus = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The order is libcurl's: detach the easy handle, free it, then free the multi handle. Each step
  // is guarded because setup may have stopped halfway.
  ~Transfer() {
    if (added) curl->multi_remove_handle(multi, easy);
    if (easy) curl->easy_cleanup(easy);
    if (multi) curl->multi_cleanup(multi);
  }

  // Keeps the body within its limit, and takes none of an error response's.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    long status = 0;
    // Asked for on each chunk; by the time body data arrives the status line has been read.
    curl->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
      transfer->errorStatus = true;
      // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR; the flag tells
      // Complete the reason.
      return 0;
    }
    // The body never exceeds maxBytes, so the subtraction cannot wrap, while adding the sizes
    // could. With a limit of 100 and 90 stored, a chunk of 10 fits and one of 11 is refused.
    if (bytes > transfer->maxBytes - transfer->body.size()) {
      transfer->oversized = true;
      return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
  }
};

std::shared_ptr<WebImageRequest> WebImageRequest::Get(std::string url, WebImageRequestLimits limits) {
  // Owned by a shared_ptr from the start, which SendWebRequest needs for shared_from_this.
  return std::shared_ptr<WebImageRequest>(new WebImageRequest(std::move(url), limits));
}

WebImageRequest::WebImageRequest(std::string url, WebImageRequestLimits limits)
    : url(std::move(url)), limits(limits) {}

WebImageRequest::~WebImageRequest() { Dispose(); }

// The text is taken by value, so it is complete before the transfer, whose error buffer may have
// supplied it, is freed.
void WebImageRequest::Finish(Result outcome, std::string text) {
  result = outcome;
  error = std::move(text);
  transfer.reset();
}

void WebImageRequest::Send() {
  // A request is sent at most once; repeated calls, and calls after Dispose, do nothing.
  if (sent || disposed) return;
  sent = true;
  if (!WebBrowser::IsWebAddress(url)) {
    Finish(Result::ConnectionError, fmt::format("Refused address '{}': only http and https addresses are fetched", url));
    return;
  }
  std::string unavailable;
  curl = LoadCurl(unavailable);
  if (!curl) {
    Finish(Result::ConnectionError, "Could not start the web request: the network library is missing (" + unavailable + ")");
    return;
  }
  transfer = std::make_unique<Transfer>();
  transfer->maxBytes = limits.image.maxBytes;
  transfer->easy = curl->easy_init();
  transfer->multi = curl->multi_init();
  if (!transfer->easy || !transfer->multi) {
    Finish(Result::ConnectionError, "Could not start the web request");
    return;
  }
  CURL* easy = transfer->easy;
  // The chain stops at the first option refused. Redirects are held to http and https as well, so
  // a server cannot lead the request to another scheme. The timeout is raised to at least 1 ms
  // because libcurl reads 0 as no timeout. CURLOPT_NOSIGNAL keeps timeouts from using signals. The
  // file size option stops a response whose announced length is too large, and Write catches those
  // that announce none.
  const bool configured =
      curl->easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(limits.timeoutMilliseconds, 1L)) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.image.maxBytes)) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK &&
      curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText) == CURLE_OK;
  if (!configured || curl->multi_add_handle(transfer->multi, easy) != CURLM_OK) {
    Finish(Result::ConnectionError, "Could not start the web request");
    return;
  }
  // Set only after the handle was added, so the destructor detaches it only then.
  transfer->added = true;
  // Starts the transfer now instead of at the next poll.
  Step();
}

bool WebImageRequest::Step() {
  // Comes before the transfer check, because the transfer is already gone while its image is being
  // decoded.
  if (decoding) {
    if (!decoding->Ready()) return false;
    DecodedImage image = MakeTexture(decoding->Take());
    decoding.reset();
    if (!image.texture) Finish(Result::DataProcessingError, std::move(image.error));
    else {
      texture = std::move(image.texture);
      result = Result::Success;
    }
    return true;
  }
  if (!transfer || IsDone()) return IsDone();
  int running = 0;
  // Does only the work that is possible now and returns, so a slow server does not hold up the
  // frame.
  if (curl->multi_perform(transfer->multi, &running) != CURLM_OK) {
    Finish(Result::ConnectionError, "The web request failed");
    return true;
  }
  int left = 0;
  while (CURLMsg* message = curl->multi_info_read(transfer->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Complete(static_cast<int>(message->data.result));
    // Complete has freed the multi handle by now, so neither it nor the message may be touched
    // again.
    break;
  }
  // Still unfinished when Complete has just queued a decode; a later Step collects the pixels.
  return IsDone();
}

void WebImageRequest::Complete(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  curl->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &responseCode);
  const std::size_t maxBytes = limits.image.maxBytes;
  // An error response without a body never reaches Write and ends as CURLE_OK; one with a body
  // ends as a write error and is caught by the next test.
  if (code == CURLE_OK && responseCode >= 400) return Finish(Result::ProtocolError, fmt::format("HTTP error {}", responseCode));
  if (code == CURLE_WRITE_ERROR && transfer->errorStatus)
    return Finish(Result::ProtocolError, fmt::format("HTTP error {}", responseCode));
  // The first case is a body that grew too large while arriving, the second a length refused by
  // libcurl itself.
  if ((code == CURLE_WRITE_ERROR && transfer->oversized) || code == CURLE_FILESIZE_EXCEEDED)
    return Finish(Result::DataProcessingError, fmt::format("Response body exceeds the limit of {} bytes", maxBytes));
  if (code == CURLE_OPERATION_TIMEDOUT)
    return Finish(Result::ConnectionError, fmt::format("Request timed out after {} ms", limits.timeoutMilliseconds));
  if (code != CURLE_OK) {
    // The error buffer has the more specific text but can be empty, in which case the code's
    // general description is used.
    const std::string detail = transfer->errorText[0] ? transfer->errorText : curl->easy_strerror(code);
    return Finish(Result::ConnectionError, fmt::format("Cannot get '{}': {}", url, detail));
  }
  // The body is moved out first, since the reset destroys the transfer and closes its connection
  // before decoding starts.
  std::vector<unsigned char> body = std::move(transfer->body);
  transfer.reset();
  // A large picture takes a second to decode: the worker does it and the frame loop picks up its
  // pixels at a later Step; the texture made of them on the main thread takes them over whole.
  decoding = ImageDecodeWorker::Current().Decode(std::move(body), limits.image);
}

// May be called repeatedly, and the destructor relies on it. It sets no result, so waiting code
// has to ask for Disposed as well.
void WebImageRequest::Dispose() {
  transfer.reset();
  // A decode under way goes on on the worker; its pixels are dropped.
  if (decoding) decoding->Abandon();
  decoding.reset();
  disposed = true;
}

// The wait holds a shared reference, so the request stays alive even if the caller drops its own.
WebImageRequest::Wait WebImageRequest::SendWebRequest(CancellationToken token) {
  return Wait(shared_from_this(), std::move(token));
}

WebImageRequest::Wait::Wait(std::shared_ptr<WebImageRequest> request, CancellationToken token)
    : FrameWait(Pass::Frame), request(std::move(request)), token(std::move(token)) {
  // Sending starts when the wait is made, not at its first poll. The member is named through this
  // because the parameter of the same name has been moved from.
  this->request->Send();
}

bool WebImageRequest::Wait::Done() {
  // Tested before Step, so a cancelled wait moves the transfer no further.
  if (token.IsCancellationRequested()) {
    canceled = true;
    return true;
  }
  // A request disposed while waited for may never get a result, so being disposed also ends the
  // wait.
  return request->Step() || request->Disposed();
}

}  // namespace Engine
