// The image download against a local server: a decoded PNG, each kind of failure with its text,
// refused addresses that never reach the network, and a transfer stepped frame by frame.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/WebImageRequest.h"
#include "support/LocalHttpServer.h"
#include "support/PngImage.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

using Result = WebImageRequest::Result;

// 9,437,184 bytes, 1 MiB over the default body limit of 8,388,608 that the two oversized cases run
// into.
const std::string kNineMiB(9u * 1024u * 1024u, 'x');

// One server is shared by the tests: the function-local static starts it on the first call and
// keeps it until the process exits. Its request count therefore carries over from test to test,
// and only differences in it mean anything. The broken picture keeps 40 bytes: the 8-byte
// signature, the 25-byte IHDR chunk and the first 7 bytes of what follows, so it is recognised as
// a PNG but cannot be completed.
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

// Steps the request as a frame loop would, pausing a little between frames, for at most 30 s.
void StepToEnd(WebImageRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The request is stepped before the clock is read, so it gets at least one step. Running out of
  // time is not reported here; callers notice it because the result they expect is not there.
  while (!request.Step() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Returns the request after stepping it, whether it succeeded, failed or was still running at the
// deadline, so each caller checks the result itself.
std::shared_ptr<WebImageRequest> Fetch(const std::string& url, WebImageRequestLimits limits = {}) {
  auto request = WebImageRequest::Get(url, limits);
  request->Send();
  StepToEnd(*request);
  return request;
}

TEST(WebImageRequestTest, a_png_arrives_decoded_with_the_pictures_bottom_row_as_row_zero) {
  // Both paths must give the same picture and status 200: the redirect is followed, and its own
  // status is not the one reported.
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
    // The file stores red above blue. Row 0 is the bottom row, so blue with alpha 128 comes first.
    EXPECT_EQ(image->GetPixels32(), (std::vector<Color32>{{0, 0, 255, 128}, {255, 0, 0, 255}}));
  }
}

struct FailureCase {
  const char* name;
  const char* path;
  Result result;
  const char* error;  // a part of the error text
  // The whole transfer's limit. Only the case about timing out has a short one: a 9 MiB body from
  // a server on a loaded machine can take longer than a short limit, which would end it first.
  long timeoutMilliseconds = 20000;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WebImageFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(WebImageFailureTest, ends_with_an_error_text_and_no_image) {
  const FailureCase& c = GetParam();
  WebImageRequestLimits limits;
  limits.timeoutMilliseconds = c.timeoutMilliseconds;
  auto request = Fetch(Server().Url(c.path), limits);
  EXPECT_EQ(request->GetResult(), c.result);
  // Only a part of the text is compared, so a case can leave out wording that varies, such as the
  // address or the transfer library's own message.
  EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
  EXPECT_FALSE(request->Texture());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits and underscores. The two oversized cases differ in whether the server
// announces the length: the limit has to hold both for a declared size and for bytes counted as
// they arrive.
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
                    FailureCase{"no_answer_in_time", "/silent", Result::ConnectionError, "timed out after 300 ms", 300}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(WebImageRequestTest, addresses_other_than_http_and_https_are_refused_before_any_request) {
  // Earlier tests may already have used the shared server, so the count is compared with this
  // value rather than with zero.
  const int before = Server().Requests();
  for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/logo.png", "gopher://127.0.0.1/", "/logo.png", ""}) {
    auto request = WebImageRequest::Get(address);
    request->Send();
    // No step has run yet: the refusal is complete as soon as the request is sent.
    EXPECT_TRUE(request->IsDone()) << address;
    EXPECT_EQ(request->GetResult(), Result::ConnectionError) << address;
    EXPECT_EQ(request->Error(), std::string("Refused address '") + address + "': only http and https addresses are fetched");
  }
  // One of the refused addresses names a path the server does have, but under another scheme; an
  // unchanged count shows that nothing was asked of the server.
  EXPECT_EQ(Server().Requests(), before);
}

TEST(WebImageRequestTest, a_closed_port_is_a_connection_error) {
  // Finds a port with no listener. The address leaves the port at zero, so bind lets the system
  // pick a free one, and getsockname reads back which it was. The socket never listens, and
  // closing it releases the port.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);  // nobody listens there now
  // The port is held in network byte order, so it is converted before it goes into the address
  // text.
  auto request = Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/logo.png");
  EXPECT_EQ(request->GetResult(), Result::ConnectionError);
  EXPECT_NE(request->Error().find("Cannot get"), std::string::npos) << request->Error();
}

TEST(WebImageRequestTest, a_step_never_waits_for_the_transfer) {
  WebImageRequestLimits limits;
  limits.timeoutMilliseconds = 200;
  auto request = WebImageRequest::Get(Server().Url("/silent"), limits);
  request->Send();
  // The server stays silent, so a step that waited would return only once the 200 ms limit had
  // ended the request, and would then report true. Three false answers in a row show that steps
  // return at once.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(request->Step());
  StepToEnd(*request);
  EXPECT_EQ(request->GetResult(), Result::ConnectionError);
}

// The response has arrived once its status is known: its decode is then queued on the worker.
TEST(WebImageRequestTest, a_request_dropped_while_its_image_decodes_stays_in_progress_and_the_next_is_decoded) {
  // Repeated so that several abandoned decodes are behind the worker before the last request needs
  // it.
  for (int i = 0; i < 3; ++i) {
    auto dropped = WebImageRequest::Get(Server().Url("/logo.png"));
    dropped->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The status is tested before each step, so the loop stops right after the step that first
    // reports it. One more step could collect the decoded image and finish the request, and there
    // would be nothing left to drop. The other two conditions end the loop on a failure or after
    // 30 s.
    while (dropped->ResponseCode() == 0 && !dropped->IsDone() && std::chrono::steady_clock::now() < deadline) {
      dropped->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(dropped->ResponseCode(), 200);
    // The status becomes visible at least one step before the end, which is the gap this test
    // needs in order to dispose in time.
    ASSERT_FALSE(dropped->IsDone());
    dropped->Dispose();
    // Disposing is not an ending: steps keep answering false and the result stays at in progress,
    // even if the decode finishes later.
    EXPECT_FALSE(dropped->Step());
    EXPECT_EQ(dropped->GetResult(), Result::InProgress);
  }
  // A decode left behind by a dropped request must not block the worker or hand its image to this
  // one.
  auto next = Fetch(Server().Url("/logo.png"));
  EXPECT_EQ(next->GetResult(), Result::Success) << next->Error();
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. Subtracting the low bit
// from zero gives a mask of all ones when the bit is set and zero otherwise, so the polynomial is
// mixed in only for set bits. For the four letters IEND the result is 0xAE426082.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The checksum that closes a zlib stream. The first sum starts at 1, the second adds up the first
// after each byte, and both stay below 65521, so each fits in 16 bits. A single byte 0x10 gives 17
// and 17, hence 0x00110011.
std::uint32_t Adler32(const std::string& bytes) {
  std::uint32_t a = 1, b = 0;
  for (const unsigned char c : bytes) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// A PNG made by hand: one IHDR, one IDAT holding the given filtered scanlines as a stored
// (uncompressed) deflate block, IEND, with their checksums.
std::string HandMadePng(std::uint32_t width, std::uint32_t height, std::uint8_t colorType, bool interlaced,
                        const std::string& scanlines) {
  // PNG stores its numbers with the highest byte first: 54 becomes 00 00 00 36.
  const auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  const auto chunk = [&](const char* type, const std::string& body) {
    // The length counts the body alone, while the checksum covers the type and the body. An empty
    // chunk is thus 12 bytes long: length, type and checksum.
    return be32(static_cast<std::uint32_t>(body.size())) + type + body + be32(Crc32(type + body));
  };
  // A stored block has a 16-bit length, so the scanlines must not exceed 65535 bytes; a longer
  // string would have its length cut here and give a broken stream.
  const auto length = static_cast<std::uint16_t>(scanlines.size());
  // Two bytes of zlib header, then a byte that marks the block as both the last one and stored.
  std::string zlib = "\x78\x01\x01";
  // The length goes low byte first, followed by its complement, which inflaters check. Five bytes
  // of scanlines give 05 00 FA FF.
  zlib += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), static_cast<char>(~length & 0xFF),
           static_cast<char>((~length >> 8) & 0xFF)};
  // The checksum is taken over the plain scanlines, not the block around them, and is written high
  // byte first, unlike the length.
  zlib += scanlines + be32(Adler32(scanlines));
  // After the size come 8 bits per channel, the colour type, the compression and filter methods,
  // for which PNG defines only 0, and the interlace flag, where 1 means Adam7.
  const std::string header = be32(width) + be32(height) + std::string{8, static_cast<char>(colorType), 0, 0, static_cast<char>(interlaced)};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", "");
}

DecodedImage Decode(const std::string& bytes, const ImageLimits& limits = {}) {
  return DecodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), limits);
}

// The image decoder's fuzzing seeds: real files written by scripts/make-image-seeds.
std::string Seed(const std::string& name) {
  // A file that cannot be opened reads as an empty string, so tests check the size before they
  // rely on the contents.
  std::ifstream in(std::string(BRASK_SOURCE_DIR) + "/fuzz/corpus/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageDecoderTest, png_data_that_claims_or_expands_to_more_than_the_picture_is_refused_or_cut_to_it) {
  // One RGBA pixel: a filter byte and four channels. Adam7 for 3 x 3 RGBA: 5 + 5 + 9 + 10 + 13 bytes.
  const std::string pixel("\0\x10\x20\x30\x40", 5);
  DecodedImage fits = Decode(HandMadePng(1, 1, 6, false, pixel));
  ASSERT_TRUE(fits.texture) << fits.error;
  EXPECT_EQ(fits.texture->GetPixels32(), (std::vector<Color32>{{0x10, 0x20, 0x30, 0x40}}));
  // Each row of a pass has its own filter byte. Passes two and three start at column or row 4 and
  // are empty in a 3 x 3 picture, which leaves five passes and 42 bytes.
  DecodedImage interlaced = Decode(HandMadePng(3, 3, 6, true, std::string(42, '\0')));
  ASSERT_TRUE(interlaced.texture) << interlaced.error;
  EXPECT_EQ(interlaced.texture->Width(), 3);

  // Data beyond the picture is never decoded into it: the decoder fills exactly the header's size.
  DecodedImage tooMuch = Decode(HandMadePng(1, 1, 6, false, pixel + std::string(1000, '\x7f')));
  // Either outcome is accepted, a picture of exactly one pixel or a refusal with the decoder's
  // reason; more pixels than the header states are not.
  if (tooMuch.texture) EXPECT_EQ(tooMuch.texture->GetPixels32().size(), 1u);
  else EXPECT_EQ(tooMuch.error.rfind("Image could not be decoded (PNG: ", 0), 0u) << tooMuch.error;
  // A second IDAT that claims 1.6 GB (found by fuzzing).
  std::string claims = HandMadePng(54, 1, 4, false, std::string(109, '\0'));
  // Twelve bytes from the end is just before IEND. The length field 0x61100000 claims
  // 1,628,438,528 bytes. The explicit count of 10 keeps the zero bytes, at which a plain literal
  // would end.
  claims.insert(claims.size() - 12, std::string("\x61\x10\x00\x00IDAT\x78\x9c", 10));
  // The picture is whole before it, so the claim is never read, let alone allocated for.
  DecodedImage bogus = Decode(claims);
  ASSERT_TRUE(bogus.texture) << bogus.error;
  EXPECT_EQ(bogus.texture->Width(), 54);
  // Inside the picture's data, a chunk that claims more than the file holds is refused.
  std::string early = HandMadePng(54, 1, 4, false, std::string(109, '\0'));
  // Offset 33 lies after the 8-byte signature and the 25-byte IHDR chunk, so the false claim is
  // met before any picture data.
  early.insert(33, std::string("\x61\x10\x00\x00IDAT\x78\x9c", 10));
  DecodedImage refused = Decode(early);
  EXPECT_FALSE(refused.texture);
  EXPECT_EQ(refused.error.rfind("Image could not be decoded (PNG: ", 0), 0u) << refused.error;
}

struct SeedCase {
  const char* file;
  int width, height;
};
class ImageSeedTest : public testing::TestWithParam<SeedCase> {};

TEST_P(ImageSeedTest, a_real_file_decodes_and_every_cut_of_it_is_refused_with_its_own_decoders_reason) {
  const std::string bytes = Seed(GetParam().file);
  ASSERT_FALSE(bytes.empty()) << GetParam().file;
  DecodedImage whole = Decode(bytes);
  ASSERT_TRUE(whole.texture) << whole.error;
  EXPECT_EQ(whole.texture->Width(), GetParam().width);
  EXPECT_EQ(whole.texture->Height(), GetParam().height);
  // The reason has to name the format's own decoder, so the expected prefix follows from the file
  // name.
  const bool png = std::string(GetParam().file).find(".png") != std::string::npos;
  const std::string reason = png ? "Image could not be decoded (PNG: " : "Image could not be decoded (JPEG: ";
  // A cut file is refused, or, when only what follows the picture's data is missing, gives the
  // whole picture: never a part of one.
  size_t refused = 0;
  // Starting at 8 bytes keeps the whole PNG signature, so even the shortest cut is still
  // recognised and fails inside its decoder.
  for (size_t cut = 8; cut < bytes.size(); ++cut) {
    DecodedImage truncated = Decode(bytes.substr(0, cut));
    if (truncated.texture) {
      ASSERT_EQ(truncated.texture->GetPixels32(), whole.texture->GetPixels32()) << "cut at " << cut;
      continue;
    }
    ++refused;
    ASSERT_EQ(truncated.error.rfind(reason, 0), 0u) << "cut at " << cut << ": " << truncated.error;
  }
  // Without this the loop would also pass if cuts were accepted freely; more than half of the
  // lengths must be refused.
  EXPECT_GT(refused, bytes.size() / 2);
  // The header's size is checked before any pixel is decoded.
  DecodedImage small = Decode(bytes, ImageLimits{1u << 20, GetParam().width - 1, 4096});
  EXPECT_FALSE(small.texture);
  // For the 7 x 5 file the width limit is 6, and the text reads 7x5 against 6x4096.
  EXPECT_EQ(small.error, fmt::format("Image of {}x{} pixels exceeds the limit of {}x4096 pixels", GetParam().width,
                                     GetParam().height, GetParam().width - 1));
}
INSTANTIATE_TEST_SUITE_P(Seeds, ImageSeedTest,
                         testing::Values(SeedCase{"image-rgba.png", 7, 5}, SeedCase{"image-rgb16-interlaced.png", 9, 9},
                                         SeedCase{"image-palette4.png", 10, 4}, SeedCase{"image-baseline.jpg", 16, 8},
                                         SeedCase{"image-progressive.jpg", 24, 17}, SeedCase{"image-grey.jpg", 9, 11}));

TEST(ImageDecoderTest, a_jpeg_with_damaged_data_is_refused_rather_than_decoded_in_part) {
  std::string bytes = Seed("image-baseline.jpg");
  // The loop below counts back 200 bytes from the end in unsigned arithmetic, so a short or absent
  // file would wrap around instead of failing cleanly.
  ASSERT_GT(bytes.size(), 400u);
  // Scramble the entropy-coded data after the headers (before the end marker).
  for (size_t i = bytes.size() - 200; i < bytes.size() - 2; ++i) bytes[i] = static_cast<char>(0xFF);
  DecodedImage damaged = Decode(bytes);
  EXPECT_FALSE(damaged.texture);
  EXPECT_EQ(damaged.error.rfind("Image could not be decoded (JPEG: ", 0), 0u) << damaged.error;
}

// The request and token are taken by value so that the coroutine owns them while suspended. The
// two flags are references, so the caller's variables must outlive the wait. The ended flag is set
// last, and by then the other one is valid.
Task<> Download(std::shared_ptr<WebImageRequest> request, CancellationToken token, bool& canceled, bool& ended) {
  canceled = co_await request->SendWebRequest(token);
  ended = true;
}

struct WebImageWaitTest : SceneTest {
  // Frames until the flag is set, pausing a little between frames, for at most 10 s.
  int FramesUntil(const bool& flag) {
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The flag is a reference that the coroutine changes while a step runs, so it is read anew
    // before each frame. A flag already set gives 0 frames.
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
  // Starts at the opposite of the expected value, so the check below proves that the wait wrote
  // it.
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
  // Two frames pass without an end, so the single frame after the cancel is what ends the wait.
  Step(2);
  EXPECT_FALSE(ended);
  source.Cancel();
  Step();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(canceled);
  // Cancelling ends only the wait; the request itself is still open until it is disposed.
  EXPECT_FALSE(request->IsDone());
  request->Dispose();
  EXPECT_FALSE(request->Step());
  EXPECT_EQ(request->GetResult(), Result::InProgress);
}

}  // namespace
}  // namespace Engine::Testing
