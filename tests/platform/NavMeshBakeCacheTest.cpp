// Bakes kept on disk: a scene baked again with the same geometry loads the same mesh, a change of
// geometry bakes afresh, and a damaged or foreign file is never trusted.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavTwoRooms.h"
#include "platform/navigation/NavMesh.h"
#include "support/TempFolder.h"

namespace Engine::Testing {
namespace {

// Runs the two-room level with the cache folder switched on from the start. Tests compare the mesh
// in memory through Tiles and the file on disk through Read, and put altered bytes back with
// Write.
class NavMeshBakeCacheTest : public NavTwoRooms {
 public:
  TempFolder cache;

  void SetUp() override {
    NavTwoRooms::SetUp();
    nav.SetBakeCache(cache.Path());
  }
  // Every tile of the live mesh, as bytes: two meshes that answer alike hold the same tiles.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> tiles;
    const dtNavMesh* mesh = nav.Data()->Mesh();
    // getMaxTiles counts slots, not tiles; a slot without a header holds no tile and is skipped.
    // The order of the slots is part of what the comparison checks.
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
      const dtMeshTile* tile = mesh->getTile(i);
      if (tile && tile->header) tiles.emplace_back(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    }
    return tiles;
  }
  // Has to be the same key the bake uses for this surface, otherwise Read looks for the wrong file
  // and returns an empty string.
  std::string Slot() const { return scene.Name() + "/" + surface->Name(); }
  std::string Read() const {
    // A missing file leaves the stream failed, and the result is then an empty string, not an
    // error.
    std::ifstream in(NavMeshBakeCache(cache.Path()).FileOf(Slot()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& bytes) const {
    // Opening truncates the file, so shorter bytes leave no old tail behind. The temporary stream
    // closes at the end of the statement, before the next bake reads the file.
    std::ofstream(NavMeshBakeCache(cache.Path()).FileOf(Slot()), std::ios::binary) << bytes;
  }
  // The 0.3 m radius is smaller than the gap around the wall. At x = -1.0 the wall's edge is 0.2 m
  // away and the agent's radius adds 0.5 m, so the nearest floor is 0.7 m off and the answer is
  // false.
  static bool OnMesh(glm::vec3 point) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(point, hit, 0.3f, NavMesh::AllAreas);
  }
};

TEST_F(NavMeshBakeCacheTest, a_second_bake_of_the_same_geometry_loads_the_same_mesh_and_a_change_bakes_afresh) {
  // The first bake runs with an empty cache path and gives the reference; the second fills the
  // cache and the third finds the file there.
  nav.SetBakeCache({});
  Bake();
  const std::vector<std::string> fresh = Tiles();
  nav.SetBakeCache(cache.Path());
  Bake();
  const std::string stored = Read();
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(Tiles(), fresh);
  Bake();
  EXPECT_EQ(Tiles(), fresh);
  EXPECT_EQ(Read(), stored);

  // The wall moves to room B: its old place is floor again.
  EXPECT_FALSE(OnMesh({-1.0f, 0.0f, -2.0f}));
  // x = 14 is the middle of room B, so the same two sample points swap their answers after the
  // next bake.
  for (GameObject* root : scene.GetRootGameObjects())
    if (root->Name() == "Wall") root->transform().SetPosition({14.0f, 1.0f, -2.0f});
  Bake();
  EXPECT_TRUE(OnMesh({-1.0f, 0.0f, -2.0f}));
  EXPECT_FALSE(OnMesh({14.0f, 0.0f, -2.0f}));
  EXPECT_NE(Read(), stored);
}

struct Damage {
  const char* what;
  void (*apply)(std::string& bytes);
};
// Lets a failing test print the name of the damage instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

class NavMeshBakeCacheDamageTest : public NavMeshBakeCacheTest, public testing::WithParamInterface<Damage> {};

// The damage is done to a copy of a good file, so the last bake must end with both the reference
// mesh and the exact bytes first stored. The empty log shows that the damage is handled without a
// message.
TEST_P(NavMeshBakeCacheDamageTest, a_damaged_file_is_baked_again_and_rewritten) {
  nav.SetBakeCache({});
  Bake();
  const std::vector<std::string> fresh = Tiles();
  nav.SetBakeCache(cache.Path());
  Bake();
  const std::string stored = Read();
  std::string damaged = stored;
  GetParam().apply(damaged);
  Write(damaged);
  Bake();
  EXPECT_EQ(Tiles(), fresh);
  EXPECT_EQ(Read(), stored);
  EXPECT_EQ(log.Text(), "");
}
// Cutting nine bytes takes the eight-byte checksum and one byte more. The tests are named by index
// because the descriptions hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Damages, NavMeshBakeCacheDamageTest,
    testing::Values(Damage{"a byte flipped in a layer", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
                    Damage{"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
                    Damage{"empty", [](std::string& b) { b.clear(); }},
                    Damage{"another format", [](std::string& b) { b[7] = '0'; }},
                    Damage{"a layer's length past the end with its checksum made good",
                           [](std::string& b) {
                             // The first layer's length field follows the 28-byte head.
                             b[28 + 3] = 0x7f;
                             // Computed again over all but the last eight bytes, so the checksum
                             // matches and the impossible length has to be caught by itself.
                             uint64_t sum = 1469598103934665603ull;
                             for (size_t i = 0; i + 8 < b.size(); ++i)
                               sum = (sum ^ static_cast<unsigned char>(b[i])) * 1099511628211ull;
                             // Stored with the low byte first: i = 0 writes bits 0 to 7, i = 7
                             // writes bits 56 to 63.
                             for (int i = 0; i < 8; ++i) b[b.size() - 8 + i] = static_cast<char>(sum >> (8 * i));
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::to_string(info.index); });

TEST_F(NavMeshBakeCacheTest, a_folder_that_cannot_be_written_bakes_as_if_there_were_no_cache) {
  // A regular file in the folder's place stops the cache from writing there even when the tests
  // run as root, which ignores file modes.
  std::ofstream(cache / "taken") << "a file, not a folder";
  nav.SetBakeCache(cache / "taken");
  Bake();
  EXPECT_TRUE(OnMesh({0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace Engine::Testing
