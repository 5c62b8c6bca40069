# brawn_web_app(<target> [CONTENT <folder>])
#
# Makes an executable target the web edition of a program (Emscripten only;
# does nothing in desktop builds). The output is <target>.js + <target>.wasm +
# <target>.data in ${CMAKE_BINARY_DIR}/web/, next to a copy of the page in
# hosts/web/ (index.html + brawn.js), which starts it with index.html?app=<target>.
#
# CONTENT: the folder preloaded into the virtual file system at /content
# (default: the repository's content/ folder). Programs read their content
# from /content on the web.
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
  cmake_parse_arguments(PARSE_ARGV 1 WEB "" "CONTENT" "")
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
  # The page that starts it.
  foreach(page index.html brawn.js)
    configure_file(${PROJECT_SOURCE_DIR}/hosts/web/${page} ${out}/${page} COPYONLY)
  endforeach()
endfunction()
