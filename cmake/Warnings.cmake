# Every target of ours builds warning-free with these. The test command turns
# BRAWN_WERROR on, so a warning fails the build there (third-party headers come
# in as system includes and do not count).
option(BRAWN_WERROR "Treat warnings in our own code as errors" OFF)

function(brawn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BRAWN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
