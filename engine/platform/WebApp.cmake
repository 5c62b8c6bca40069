# brawn_web_app(<target> [CONTENT <folder>] [PAGE <file>...])
#
# Makes an executable target the web edition of a program (Emscripten only;
# does nothing in desktop builds). The output is <target>.js + <target>.wasm +
# <target>.data in ${CMAKE_BINARY_DIR}/web/.
#
# CONTENT: the folder preloaded into the virtual file system at /content
# (default: the repository's content/ folder). Programs read their content
# from /content on the web.
# PAGE: files of the web page that starts the programs of the build (copied
# next to them); the app names its host's page, e.g. index.html + brawn.js,
# which start a program with index.html?app=<target>.
#
# Flags (besides engine_platform's own -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2
# -sMAX_WEBGL_VERSION=2 -sFETCH=1):
#   -lopenal                    Web Audio behind the OpenAL API
#   -lidbfs.js                  IndexedDB file system, for saves as files if ever needed
#   -sALLOW_MEMORY_GROWTH=1     the heap grows with the content
#   -sENVIRONMENT=web           browser only: no Node or worker start-up code
#   -sEXIT_RUNTIME=0            the runtime stays after main (the loop lives on)
#   --preload-file <dir>@/content
function(brawn_web_app target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 WEB "" "CONTENT" "PAGE")
  if(NOT WEB_CONTENT)
    set(WEB_CONTENT ${PROJECT_SOURCE_DIR}/content)
  endif()
  set(out ${CMAKE_BINARY_DIR}/web)
  set_target_properties(${target} PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${out})
  target_link_options(${target} PRIVATE
    -lopenal
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${WEB_CONTENT}@/content")
  # Relink when content changes.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${WEB_CONTENT}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files})
  foreach(page ${WEB_PAGE})
    get_filename_component(page_name ${page} NAME)
    configure_file(${page} ${out}/${page_name} COPYONLY)
  endforeach()
endfunction()
