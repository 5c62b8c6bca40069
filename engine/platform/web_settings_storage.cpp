// Web back end of settings storage: window.localStorage.
// Implements: read / replace / set aside one text under one key; refusals become
//             failures; CreatePersistentSettingsStorage for web builds.
// Lacks:      nothing for one JSON text; localStorage is synchronous, so a write
//             is on disk before the next frame.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "EngineBinding.h"
#include "LocalStorageSettingsStorage.h"

namespace {

// -1 when absent or refused, else the UTF-8 byte length of the stored text.
// clang-format off
EM_JS(int, BrawnStorageLength, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -1;
    }
});
// clang-format on

// clang-format off
EM_JS(void, BrawnStorageRead, (const char* key, char* buffer, int size), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key)) || "";
        stringToUTF8(text, buffer, size);
    } catch (e) {
        stringToUTF8("", buffer, size);
    }
});
// clang-format on

// clang-format off
EM_JS(void, BrawnStorageMove, (const char* from, const char* to), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(from));
        if (text === null) return;
        window.localStorage.setItem(UTF8ToString(to), text);
        window.localStorage.removeItem(UTF8ToString(from));
    } catch (e) {
    }
});
// clang-format on

// clang-format off
EM_JS(int, BrawnStorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace engine::platform {

std::optional<std::string> LocalStorageSettingsStorage::Read() {
    int length = BrawnStorageLength(kKey);
    if (length < 0) return std::nullopt;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    BrawnStorageRead(kKey, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

bool LocalStorageSettingsStorage::Write(const std::string& document) {
    return BrawnStorageWrite(kKey, document.c_str()) == 1;
}

void LocalStorageSettingsStorage::SetAside() {
    BrawnStorageMove(kKey, kSetAsideKey);
}

std::string LocalStorageSettingsStorage::Describe() const {
    return std::string("localStorage[\"") + kKey + "\"]";
}

std::unique_ptr<SettingsStorage> CreatePersistentSettingsStorage() {
    return std::make_unique<LocalStorageSettingsStorage>();
}

}  // namespace engine::platform
