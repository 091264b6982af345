/*
 * Saves baked tile layers to one file per owner and reads them back only if they match the key
 * asked for. Store and Load must agree on the layout: magic, key, grid width and height, layer
 * count, length-prefixed layers, then a checksum of everything before it. KeyOf condenses the
 * bake's inputs into the number that both sides compare. Load checks the whole file before it
 * allocates a layer, and a failure on either side leaves the caller without a cached bake but
 * otherwise unaffected.
 */
#include "platform/navigation/NavMeshBakeCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <fmt/format.h>

namespace Engine {
namespace {

// Bumped whenever the layout of the file or of the bake's output changes.
constexpr char kMagic[8] = {'B', 'N', 'A', 'V', 'L', 'Y', 'R', '1'};
// 256 MiB, checked before the read buffer is allocated, so an oversized file costs no memory.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
constexpr uint32_t kMaxLayers = 1u << 14;

// 64-bit FNV-1a: catches damage and distinguishes inputs; the folder is the user's own.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const std::vector<T>& v) {
    const uint64_t n = v.size();
    // Hashing the length first keeps neighbouring arrays apart: {1,2},{3} and {1},{2,3} would
    // otherwise feed in the same bytes.
    Add(&n, sizeof n);
    if (!v.empty()) Add(v.data(), v.size() * sizeof(T));
  }
  template <class T>
  void AddValue(const T& v) {
    // Hashes the raw bytes, so T must have no padding, whose contents could vary between equal
    // values.
    Add(&v, sizeof v);
  }
};

// Lowest byte first whatever the machine's order: 0x01020304 is written as 04 03 02 01.
// Reader::Get reverses this.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put64(std::vector<unsigned char>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A cursor over the file's bytes. A read that does not fit clears ok, and later reads then return
// 0, so several reads can share one check. `at` must not exceed bytes.size(), or the subtraction
// in Get would wrap.
struct Reader {
  const std::vector<unsigned char>& bytes;
  size_t at = 0;
  bool ok = true;
  uint64_t Get(int width) {
    if (!ok || bytes.size() - at < static_cast<size_t>(width)) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
    at += static_cast<size_t>(width);
    return v;
  }
};

// A plain (uncompressed) tile-cache layer of tile (tx, ty) of the grid: a layer header, then
// heights, areas and connections of width x height cells each.
bool SoundLayer(const unsigned char* data, size_t size, int tilesX, int tilesY) {
  const size_t headerSize = static_cast<size_t>(dtAlign4(sizeof(dtTileCacheLayerHeader)));
  if (size < headerSize) return false;
  dtTileCacheLayerHeader header;
  // Copied out rather than cast, because a layer can start at any byte offset in the file.
  std::memcpy(&header, data, sizeof header);
  if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) return false;
  if (header.tx < 0 || header.tx >= tilesX || header.ty < 0 || header.ty >= tilesY || header.tlayer < 0) return false;
  if (header.width == 0 || header.height == 0) return false;
  if (header.minx > header.maxx || header.maxx >= header.width || header.miny > header.maxy ||
      header.maxy >= header.height)
    return false;
  // The size must match exactly: a 48 x 48 layer needs 3 * 48 * 48 = 6912 bytes after the aligned
  // header.
  return size == headerSize + 3u * header.width * header.height;
}

}  // namespace

uint64_t NavMeshBakeCache::KeyOf(const NavMeshBuilder::Geometry& g, const NavMeshBuildSettings& s, int tilesX,
                                 int tilesY) {
  Hash h;
  // The magic and Detour's own version are part of the key, so a change of format also changes
  // each key.
  h.Add(kMagic, sizeof kMagic);
  h.AddValue(DT_TILECACHE_MAGIC);
  h.AddValue(DT_TILECACHE_VERSION);
  h.Add(g.vertices);
  h.Add(g.triangles);
  h.Add(g.areas);
  h.Add(g.triMin);
  h.Add(g.triMax);
  h.Add(g.blockMin);
  h.Add(g.blockMax);
  h.AddValue(g.bmin);
  h.AddValue(g.bmax);
  // The settings go in one by one, so a new setting that affects the bake must be added here, or
  // old files would still match after it changes.
  for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
    h.AddValue(v);
  for (int v : {s.tileSize, s.BorderCells(), tilesX, tilesY}) h.AddValue(v);
  return h.value;
}

std::filesystem::path NavMeshBakeCache::FileOf(std::string_view owner) const {
  Hash h;
  h.Add(owner.data(), owner.size());
  // Hashing the owner makes a valid file name from any text. The bake key is not part of the name,
  // so a new bake replaces the owner's previous one.
  return folder / fmt::format("navmesh-{:016x}.bin", h.value);
}

bool NavMeshBakeCache::Load(std::string_view owner, uint64_t key, int tilesX, int tilesY,
                            std::vector<NavMeshBuilder::Layer>& layers) const {
  const std::filesystem::path file = FileOf(owner);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The smallest file is 36 bytes: 8 of magic, 8 of key, 12 for the grid and count, 8 of checksum.
  // The checks below subtract 8 from the size and rely on this.
  if (ec || size > kMaxFileBytes || size < sizeof kMagic + 8 + 12 + 8) return false;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  Hash sum;
  sum.Add(bytes.data(), bytes.size() - 8);
  // The reader starts at the checksum in the last 8 bytes, then moves back to just after the
  // magic.
  Reader r{bytes, bytes.size() - 8};
  if (r.Get(8) != sum.value) return false;
  r.at = sizeof kMagic;
  if (r.Get(8) != key || r.Get(4) != static_cast<uint32_t>(tilesX) || r.Get(4) != static_cast<uint32_t>(tilesY))
    return false;
  const uint64_t count = r.Get(4);
  if (!r.ok || count > kMaxLayers) return false;
  const size_t end = bytes.size() - 8;
  // The first pass only records offsets and lengths, so a bad layer late in the file needs no
  // cleanup.
  std::vector<std::pair<size_t, size_t>> spans;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t length = r.Get(4);
    if (!r.ok || length > end - r.at || !SoundLayer(&bytes[r.at], length, tilesX, tilesY)) return false;
    spans.emplace_back(r.at, length);
    r.at += length;
  }
  // Leftover bytes between the last layer and the checksum also make the file invalid.
  if (r.at != end) return false;
  const size_t first = layers.size();
  for (const auto& [at, length] : spans) {
    auto* data = static_cast<unsigned char*>(dtAlloc(length, DT_ALLOC_PERM));
    if (!data) {
      // Frees only the layers added by this call; those the caller already had stay in place.
      // After success the caller owns the new blocks and releases them with dtFree.
      for (size_t i = first; i < layers.size(); ++i) dtFree(layers[i].data);
      layers.resize(first);
      return false;
    }
    std::memcpy(data, &bytes[at], length);
    layers.push_back({data, static_cast<int>(length)});
  }
  return true;
}

void NavMeshBakeCache::Store(std::string_view owner, uint64_t key, int tilesX, int tilesY,
                             const std::vector<NavMeshBuilder::Layer>& layers) const {
  std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
  Put64(bytes, key);
  Put32(bytes, static_cast<uint32_t>(tilesX));
  Put32(bytes, static_cast<uint32_t>(tilesY));
  Put32(bytes, static_cast<uint32_t>(layers.size()));
  for (const NavMeshBuilder::Layer& layer : layers) {
    Put32(bytes, static_cast<uint32_t>(layer.size));
    bytes.insert(bytes.end(), layer.data, layer.data + layer.size);
  }
  Hash sum;
  sum.Add(bytes.data(), bytes.size());
  Put64(bytes, sum.value);

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = FileOf(owner);
  std::filesystem::path aside = file;
  // The process id keeps two runs from writing to the same temporary file. It lies in the same
  // folder, so the rename stays within one file system.
  aside += fmt::format(".{}.tmp", ::getpid());
  std::FILE* out = std::fopen(aside.c_str(), "wb");
  if (!out) return;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The call comes before `&& ok` so that it runs even after a failed write; for fclose this also
  // means the handle is always released.
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  // Only a completely written file takes the final name; otherwise the old file stays and the
  // temporary one is removed.
  if (ok) std::filesystem::rename(aside, file, ec);
  if (!ok || ec) std::filesystem::remove(aside, ec);
}

}  // namespace Engine
