// The stb_vorbis implementation, compiled once for the audio module on every
// target (the web build cannot link Debian's libstb).
#include <stb_vorbis.h>
