# Third-party libraries, all from Debian packages. Header-only ones become
# interface targets; under Emscripten their include folders are added one by one
# (never /usr/include itself).
find_package(Threads REQUIRED)

add_library(dep_json INTERFACE)
add_library(dep_glm INTERFACE)
add_library(dep_stb INTERFACE)
add_library(dep_tweeny INTERFACE)
add_library(dep_tinygltf INTERFACE)
if(EMSCRIPTEN)
  # A folder of links to the few Debian headers we use, so that
  # <nlohmann/json.hpp> and <glm/glm.hpp> resolve without /usr/include.
  set(BRAWN_SHIM_INCLUDE ${CMAKE_BINARY_DIR}/shim-include)
  file(MAKE_DIRECTORY ${BRAWN_SHIM_INCLUDE})
  foreach(entry nlohmann glm stb tiny_gltf.h)
    if(NOT EXISTS ${BRAWN_SHIM_INCLUDE}/${entry})
      file(CREATE_LINK /usr/include/${entry} ${BRAWN_SHIM_INCLUDE}/${entry} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(dep_json SYSTEM INTERFACE ${BRAWN_SHIM_INCLUDE})
  target_include_directories(dep_glm SYSTEM INTERFACE ${BRAWN_SHIM_INCLUDE})
  target_include_directories(dep_tinygltf SYSTEM INTERFACE ${BRAWN_SHIM_INCLUDE})
else()
  find_package(nlohmann_json REQUIRED)
  target_link_libraries(dep_json INTERFACE nlohmann_json::nlohmann_json)
endif()
target_compile_definitions(dep_glm INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
target_include_directories(dep_stb SYSTEM INTERFACE /usr/include/stb)
target_include_directories(dep_tweeny SYSTEM INTERFACE /usr/include/tweeny)

if(NOT EMSCRIPTEN)
  find_package(GTest)
  find_package(benchmark)
endif()
