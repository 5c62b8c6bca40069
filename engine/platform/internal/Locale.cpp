/*
 * Asks the lookup for each variable in turn; one set to an empty string counts as unset.
 */
#include "engine/platform/internal/Locale.h"

namespace engine::platform {

std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace engine::platform
