// The image download against a local server: a decoded PNG, each kind of failure with its text,
// refused addresses that never reach the network, and a transfer stepped frame by frame.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/render/Texture2D.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/WebImageRequest.h"
#include "support/LocalHttpServer.h"
#include "support/PngImage.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

using Result = WebImageRequest::Result;

const std::string kNineMiB(9u * 1024u * 1024u, 'x');

LocalHttpServer& Server() {
  static LocalHttpServer server({
      {"/logo.png", {200, "image/png", EncodePng(1, 2, {{255, 0, 0, 255}, {0, 0, 255, 128}})}},
      {"/redirect", HttpRoute::Redirect("/logo.png")},
      {"/to-file", HttpRoute::Redirect("file:///etc/passwd")},
      {"/text", {200, "text/html", "<html>no image here</html>"}},
      {"/empty", {200, "image/png", ""}},
      {"/broken.png", {200, "image/png", EncodePng(4, 4, std::vector<Rgba>(16, {1, 2, 3, 4})).substr(0, 40)}},
      {"/wide.png", {200, "image/png", SolidPng(4097, 1, {0, 0, 0, 255})}},
      {"/huge", {200, "image/png", kNineMiB}},
      {"/huge-stream", HttpRoute(200, "image/png", kNineMiB).WithoutLength()},
      {"/error", {500, "text/plain", "boom"}},
      {"/silent", HttpRoute::Silent()},
  });
  return server;
}

// Steps the request as a frame loop would, pausing a little between frames, for at most 10 s.
void StepToEnd(WebImageRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.Step() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::shared_ptr<WebImageRequest> Fetch(const std::string& url, WebImageRequestLimits limits = {}) {
  auto request = WebImageRequest::Get(url, limits);
  request->Send();
  StepToEnd(*request);
  return request;
}

TEST(WebImageRequestTest, a_png_arrives_decoded_with_the_pictures_bottom_row_as_row_zero) {
  for (const char* path : {"/logo.png", "/redirect"}) {
    auto request = Fetch(Server().Url(path));
    ASSERT_EQ(request->GetResult(), Result::Success) << path << ": " << request->Error();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    const auto& image = request->Texture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 1);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_EQ(image->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(image->GetPixels32(), (std::vector<Color32>{{0, 0, 255, 128}, {255, 0, 0, 255}}));
  }
}

struct FailureCase {
  const char* name;
  const char* path;
  Result result;
  const char* error;  // a part of the error text
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WebImageFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(WebImageFailureTest, ends_with_an_error_text_and_no_image) {
  const FailureCase& c = GetParam();
  WebImageRequestLimits limits;
  limits.timeoutMilliseconds = 300;
  auto request = Fetch(Server().Url(c.path), limits);
  EXPECT_EQ(request->GetResult(), c.result);
  EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
  EXPECT_FALSE(request->Texture());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WebImageFailureTest,
    testing::Values(FailureCase{"not_found", "/missing", Result::ProtocolError, "HTTP error 404"},
                    FailureCase{"server_error", "/error", Result::ProtocolError, "HTTP error 500"},
                    FailureCase{"not_an_image", "/text", Result::DataProcessingError, "not a PNG or JPEG image"},
                    FailureCase{"empty_body", "/empty", Result::DataProcessingError, "not a PNG or JPEG image"},
                    FailureCase{"cut_short", "/broken.png", Result::DataProcessingError, "Image could not be decoded"},
                    FailureCase{"too_many_pixels", "/wide.png", Result::DataProcessingError,
                                "Image of 4097x1 pixels exceeds the limit of 4096x4096 pixels"},
                    FailureCase{"oversized_with_length", "/huge", Result::DataProcessingError,
                                "exceeds the limit of 8388608 bytes"},
                    FailureCase{"oversized_without_length", "/huge-stream", Result::DataProcessingError,
                                "exceeds the limit of 8388608 bytes"},
                    FailureCase{"redirect_to_a_file", "/to-file", Result::ConnectionError, "Cannot get"},
                    FailureCase{"no_answer_in_time", "/silent", Result::ConnectionError, "timed out after 300 ms"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(WebImageRequestTest, addresses_other_than_http_and_https_are_refused_before_any_request) {
  const int before = Server().Requests();
  for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/logo.png", "gopher://127.0.0.1/", "/logo.png", ""}) {
    auto request = WebImageRequest::Get(address);
    request->Send();
    EXPECT_TRUE(request->IsDone()) << address;
    EXPECT_EQ(request->GetResult(), Result::ConnectionError) << address;
    EXPECT_EQ(request->Error(), std::string("Refused address '") + address + "': only http and https addresses are fetched");
  }
  EXPECT_EQ(Server().Requests(), before);
}

TEST(WebImageRequestTest, a_closed_port_is_a_connection_error) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);  // nobody listens there now
  auto request = Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/logo.png");
  EXPECT_EQ(request->GetResult(), Result::ConnectionError);
  EXPECT_NE(request->Error().find("Cannot get"), std::string::npos) << request->Error();
}

TEST(WebImageRequestTest, a_step_never_waits_for_the_transfer) {
  WebImageRequestLimits limits;
  limits.timeoutMilliseconds = 200;
  auto request = WebImageRequest::Get(Server().Url("/silent"), limits);
  request->Send();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(request->Step());
  StepToEnd(*request);
  EXPECT_EQ(request->GetResult(), Result::ConnectionError);
}

// A PNG made by hand: one IHDR, one IDAT holding the given filtered scanlines as a stored
// (uncompressed) deflate block, IEND. The decoder does not read the checksums, left at 0.
std::string HandMadePng(std::uint32_t width, std::uint32_t height, std::uint8_t colorType, bool interlaced,
                        const std::string& scanlines) {
  const auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  const auto chunk = [&](const char* type, const std::string& body) { return be32(static_cast<std::uint32_t>(body.size())) + type + body + be32(0); };
  const auto length = static_cast<std::uint16_t>(scanlines.size());
  std::string zlib = "\x78\x01\x01";
  zlib += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), static_cast<char>(~length & 0xFF),
           static_cast<char>((~length >> 8) & 0xFF)};
  zlib += scanlines + be32(0);
  const std::string header = be32(width) + be32(height) + std::string{8, static_cast<char>(colorType), 0, 0, static_cast<char>(interlaced)};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", "");
}

DecodedImage Decode(const std::string& bytes) {
  return DecodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(ImageDecoderTest, png_data_that_claims_or_expands_to_more_than_the_picture_is_refused_before_decoding) {
  // One RGBA pixel: a filter byte and four channels. Adam7 for 3 x 3 RGBA: 5 + 5 + 9 + 10 + 13 bytes.
  const std::string pixel("\0\x10\x20\x30\x40", 5);
  DecodedImage fits = Decode(HandMadePng(1, 1, 6, false, pixel));
  ASSERT_TRUE(fits.texture) << fits.error;
  EXPECT_EQ(fits.texture->GetPixels32(), (std::vector<Color32>{{0x10, 0x20, 0x30, 0x40}}));
  DecodedImage interlaced = Decode(HandMadePng(3, 3, 6, true, std::string(42, '\0')));
  ASSERT_TRUE(interlaced.texture) << interlaced.error;
  EXPECT_EQ(interlaced.texture->Width(), 3);

  for (const std::string& tooMuch : {HandMadePng(1, 1, 6, false, pixel + '\0'), HandMadePng(3, 3, 6, true, std::string(43, '\0'))}) {
    DecodedImage refused = Decode(tooMuch);
    EXPECT_FALSE(refused.texture);
    EXPECT_EQ(refused.error, "Image could not be decoded (PNG image data is corrupt or larger than the picture)");
  }
  // A second IDAT that claims 1.6 GB (found by fuzzing): the decoder would allocate 2 GiB for it.
  std::string claims = HandMadePng(54, 1, 4, false, std::string(109, '\0'));
  claims.insert(claims.size() - 12, std::string("\x61\x10\x00\x00IDAT\x78\x9c", 10));
  DecodedImage bogus = Decode(claims);
  EXPECT_FALSE(bogus.texture);
  EXPECT_EQ(bogus.error, "Image could not be decoded (a PNG chunk is longer than the data)");
}

Task<> Download(std::shared_ptr<WebImageRequest> request, CancellationToken token, bool& canceled, bool& ended) {
  canceled = co_await request->SendWebRequest(token);
  ended = true;
}

struct WebImageWaitTest : SceneTest {
  // Frames until the flag is set, pausing a little between frames, for at most 10 s.
  int FramesUntil(const bool& flag) {
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < deadline) {
      Step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
  }
};

TEST_F(WebImageWaitTest, an_awaited_request_is_stepped_by_the_frame_loop_until_it_ends) {
  auto request = WebImageRequest::Get(Server().Url("/logo.png"));
  bool canceled = true;
  bool ended = false;
  Download(request, {}, canceled, ended).Forget();
  EXPECT_FALSE(ended);
  EXPECT_GE(FramesUntil(ended), 1);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(canceled);
  EXPECT_EQ(request->GetResult(), Result::Success);
}

TEST_F(WebImageWaitTest, a_cancelled_wait_ends_at_the_next_frame_and_disposing_stops_the_transfer) {
  auto request = WebImageRequest::Get(Server().Url("/silent"));
  CancellationTokenSource source;
  bool canceled = false;
  bool ended = false;
  Download(request, source.Token(), canceled, ended).Forget();
  Step(2);
  EXPECT_FALSE(ended);
  source.Cancel();
  Step();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(canceled);
  EXPECT_FALSE(request->IsDone());
  request->Dispose();
  EXPECT_FALSE(request->Step());
  EXPECT_EQ(request->GetResult(), Result::InProgress);
}

}  // namespace
}  // namespace Engine::Testing
