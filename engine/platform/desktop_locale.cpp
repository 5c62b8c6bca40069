// Desktop back end: the system language from the environment.
#include <cstdlib>

#include "internal/Locale.h"

namespace engine::platform {

std::string SystemLocale() {
    return LocaleFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace engine::platform
