#pragma once
// Sound samples as the mixer plays them: float stereo frames at the output rate. LoadWav reads a
// RIFF/WAVE file of 16-bit PCM or 32-bit float, mono or stereo, at any rate from 8 to 192 kHz, and
// resamples it linearly to the output rate; anything else is refused with an error naming the file
// and what is wrong.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct PcmSound {
  int rate = 44100;
  std::vector<float> samples;  // interleaved left, right
  size_t Frames() const { return samples.size() / 2; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

// Limits that keep a hostile or mistaken file from exhausting memory: the file's size, and the
// length of the decoded clip at the output rate (ten minutes at 48 kHz).
constexpr std::uintmax_t kMaxWavFileBytes = 64u << 20;
constexpr std::size_t kMaxDecodedFrames = 48000u * 600u;

// Null with `error` set when the file cannot be used. An output rate of 0 keeps the file's own.
std::shared_ptr<const PcmSound> LoadWav(const std::filesystem::path& file, int outputRate, std::string& error);
// A file's length in seconds at its own rate, read from its chunks without decoding a sample;
// false with the error LoadWav would give at the file's own rate.
bool ReadWavSeconds(const std::filesystem::path& file, double& seconds, std::string& error);
// The same from bytes already read; `label` names them in errors.
std::shared_ptr<const PcmSound> DecodeWav(const std::vector<unsigned char>& bytes, const std::string& label,
                                          int outputRate, std::string& error);
// 16-bit PCM stereo at the sound's rate.
std::vector<unsigned char> EncodeWav16(const PcmSound& sound);
// The same in pieces, for a file written as it grows: the 44-byte header of `frames` stereo
// frames, and interleaved samples appended to `out`, each clamped to [-1, 1].
std::vector<unsigned char> EncodeWav16Header(int rate, size_t frames);
void EncodeWav16Samples(const float* samples, size_t count, std::vector<unsigned char>& out);

}  // namespace Engine
