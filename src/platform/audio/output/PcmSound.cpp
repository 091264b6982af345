/*
 * Reads WAV bytes into stereo float samples and writes such samples back as 16-bit WAV.
 * ReadWavFile limits the file's size, ParseWav walks and checks the chunks and fills a WavLayout,
 * and DecodeWav then converts and resamples without further range checks, relying on what ParseWav
 * established. ReadWavSeconds stops after the parse. The encoder is split into header and samples
 * so that both can also be used piecemeal.
 */
#include "platform/audio/output/PcmSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace Engine {

namespace {

// Lowest byte first, whatever the machine's own order. The top byte is made unsigned before the
// shift, since 128 or more shifted by 24 does not fit a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

namespace {

// What a WAV file's chunks say, checked; `data` points into the bytes parsed.
struct WavLayout {
  bool pcm16 = false;
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t frames = 0;
};

// Fills layout only on success. Chunks may come in any order and unknown ones are skipped; if a
// kind is repeated, the last one counts.
bool ParseWav(const std::vector<unsigned char>& bytes, const std::string& label, int outputRate, WavLayout& layout,
              std::string& error) {
  auto fail = [&](const std::string& why) {
    error = fmt::format("{}: {}", label, why);
    return false;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(&bytes[at + 4]);
    const size_t body = at + 8;
    // The loop condition guarantees body is within the bytes, so the subtraction cannot wrap,
    // whereas body + size could where size_t has 32 bits.
    if (size > bytes.size() - body) return fail("a chunk runs past the end of the file");
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
      // The fields read below end at byte 16 of the chunk.
      if (size < 16) return fail("the format chunk is too short");
      haveFormat = true;
      format = U16(&bytes[body]);
      channels = U16(&bytes[body + 2]);
      rate = U32(&bytes[body + 4]);
      bits = U16(&bytes[body + 14]);
      // An extensible header keeps the actual format code in the first two bytes of its
      // sub-format, at offset 24, so 26 bytes are needed. With fewer the code stays extensible and
      // is refused below.
      if (format == kExtensible && size >= 26) format = U16(&bytes[body + 24]);
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      data = &bytes[body];
      dataSize = size;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 6. If the pad byte is
    // missing at the very end, the loop condition simply ends the walk.
    at = body + size + (size & 1u);
  }
  if (!haveFormat) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  const bool pcm16 = format == kPcm && bits == 16;
  const bool float32 = format == kFloat && bits == 32;
  if (!pcm16 && !float32)
    return fail(fmt::format("format {} with {} bits per sample; only 16-bit PCM and 32-bit float are played",
                            format, bits));
  if (channels != 1 && channels != 2) return fail(fmt::format("{} channels; only mono and stereo are played", channels));
  if (rate < 8000 || rate > 192000) return fail(fmt::format("a rate of {} Hz is out of range", rate));

  // Format and channels are checked by now, so this is 2, 4 or 8 and never 0.
  const size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
  // Bytes left over after the last whole frame are dropped.
  const size_t frames = dataSize / bytesPerFrame;
  // The limit counts frames after resampling, as that is what takes the memory: 8 kHz played at 48
  // kHz grows sixfold. It is computed in double, and before anything is allocated for samples.
  const double outFramesWanted =
      outputRate > 0 ? static_cast<double>(frames) * outputRate / rate : static_cast<double>(frames);
  if (outFramesWanted > static_cast<double>(kMaxDecodedFrames))
    return fail(fmt::format("{:.0f} s of sound is over the limit of {} s for a clip", static_cast<double>(frames) / rate,
                            kMaxDecodedFrames / 48000));
  layout.pcm16 = pcm16;
  layout.channels = channels;
  layout.bits = bits;
  layout.rate = rate;
  layout.data = data;
  layout.frames = frames;
  return true;
}

// The whole file, within the size limit, in one read.
bool ReadWavFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = fmt::format("{}: {}", file.string(), std::filesystem::exists(file, ec) ? "not a file" : "file not found");
    return false;
  }
  const auto size = std::filesystem::file_size(file, ec);
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (ec || size > kMaxWavFileBytes) {
    error = ec ? fmt::format("{}: cannot be read", file.string())
               : fmt::format("{}: {} bytes is over the limit of {} bytes for a sound file", file.string(), size,
                             kMaxWavFileBytes);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank since its size was taken keeps what was read, as a stream read would.
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // A short read sets the fail and end-of-file bits but not bad, so a file that shrank still goes
  // on to the parser.
  if (in.bad()) {
    error = fmt::format("{}: cannot be read", file.string());
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const PcmSound> DecodeWav(const std::vector<unsigned char>& bytes, const std::string& label,
                                          int outputRate, std::string& error) {
  WavLayout layout;
  if (!ParseWav(bytes, label, outputRate, layout, error)) return nullptr;
  const bool pcm16 = layout.pcm16;
  const uint16_t channels = layout.channels, bits = layout.bits;
  const uint32_t rate = layout.rate;
  const unsigned char* data = layout.data;
  const size_t frames = layout.frames;
  const size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
  std::vector<float> source(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < 2; ++c) {
      // For mono the channel index stays at 0, so both sides get the same sample.
      const unsigned char* p = data + f * bytesPerFrame + static_cast<size_t>(std::min<int>(c, channels - 1)) * (bits / 8);
      float v;
      if (pcm16) {
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        v = static_cast<int16_t>(U16(p)) / 32768.0f;
      } else {
        uint32_t raw = U32(p);
        std::memcpy(&v, &raw, sizeof v);
        // NaN or infinity would spread to every voice summed with this one in the mixer.
        if (!std::isfinite(v)) v = 0.0f;
      }
      source[f * 2 + c] = v;
    }
  }

  if (outputRate <= 0) outputRate = static_cast<int>(rate);
  auto sound = std::make_shared<PcmSound>();
  sound->rate = outputRate;
  // The test for no frames also protects frames - 1 below from wrapping around.
  if (static_cast<int>(rate) == outputRate || frames == 0) {
    sound->samples = std::move(source);
    return sound;
  }
  // Linear resampling: each output frame reads between the two source frames around it.
  const double step = static_cast<double>(rate) / outputRate;
  // Counts the output frames that fall at or before the last source frame. Five frames going from
  // 22050 to 44100 Hz have a step of 0.5, so 4 / 0.5 + 1 = 9 frames at positions 0 to 4.
  const size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
  sound->samples.resize(outFrames * 2);
  for (size_t o = 0; o < outFrames; ++o) {
    const double at = o * step;
    const size_t i = static_cast<size_t>(at);
    // At the last source frame there is no next one; it is blended with itself.
    const size_t j = std::min(i + 1, frames - 1);
    // Position 1.5 gives 0.5, half of frame 1 and half of frame 2.
    const float t = static_cast<float>(at - i);
    for (int c = 0; c < 2; ++c) sound->samples[o * 2 + c] = source[i * 2 + c] * (1 - t) + source[j * 2 + c] * t;
  }
  return sound;
}

std::shared_ptr<const PcmSound> LoadWav(const std::filesystem::path& file, int outputRate, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ReadWavFile(file, bytes, error)) return nullptr;
  return DecodeWav(bytes, file.string(), outputRate, error);
}

bool ReadWavSeconds(const std::filesystem::path& file, double& seconds, std::string& error) {
  std::vector<unsigned char> bytes;
  WavLayout layout;
  // An output rate of 0 makes the length limit count the file's own frames.
  if (!ReadWavFile(file, bytes, error) || !ParseWav(bytes, file.string(), 0, layout, error)) return false;
  seconds = static_cast<double>(layout.frames) / layout.rate;
  return true;
}

std::vector<unsigned char> EncodeWav16Header(int rate, size_t frames) {
  std::vector<unsigned char> out;
  // A frame is two channels of 2 bytes. 44100 frames make 176400 bytes of data, and the RIFF size
  // is 36 more: the 44-byte header without its first 8 bytes.
  const uint32_t dataSize = static_cast<uint32_t>(frames * 4);
  out.reserve(44);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataSize);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, kPcm);
  Put16(out, 2);
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * 4);
  Put16(out, 4);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataSize);
  return out;
}

void EncodeWav16Samples(const float* samples, size_t count, std::vector<unsigned char>& out) {
  for (size_t i = 0; i < count; ++i) {
    const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps 1.0 within 16 bits; -1.0 becomes -32767.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
}

std::vector<unsigned char> EncodeWav16(const PcmSound& sound) {
  std::vector<unsigned char> out = EncodeWav16Header(sound.rate, sound.Frames());
  out.reserve(44 + sound.samples.size() * 2);
  EncodeWav16Samples(sound.samples.data(), sound.samples.size(), out);
  return out;
}

}  // namespace Engine
