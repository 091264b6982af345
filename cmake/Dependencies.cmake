# Every library comes from Debian's packages; see scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
# Images from outside the level: decoders made and fuzzed for untrusted input.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)

# Bullet's own CMake config lists a library the package lacks: use pkg-config.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# glTF models: the parser's header only, compiled into the engine's own reader; Debian's
# libtinygltf.so is not linked, as it carries an image decoder of its own.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

if(BRASK_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BRASK_BENCH)
  find_package(benchmark REQUIRED)
endif()
