// Web back end of settings storage: window.localStorage.
// Implements: read / replace / set aside one text under one key; refusals become
//             failures; CreatePersistentSettingsStorage for web builds; pending
//             settings written when the page is hidden or unloaded.
// Lacks:      nothing for one JSON text; localStorage is synchronous, so a write
//             is on disk before the next frame.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "EngineBinding.h"
#include "LocalStorageSettingsStorage.h"

namespace {

// -1 when absent, -2 when refused, else the UTF-8 byte length of the stored text.
// clang-format off
EM_JS(int, BrawnStorageLength, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -2;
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
EM_JS(int, BrawnStorageMove, (const char* from, const char* to), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(from));
        if (text === null) return 1;
        window.localStorage.setItem(UTF8ToString(to), text);
        window.localStorage.removeItem(UTF8ToString(from));
        return 1;
    } catch (e) {
        return 0;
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

SettingsStorage::ReadResult LocalStorageSettingsStorage::Read() {
    const int length = BrawnStorageLength(key_.c_str());
    if (length == -1) return {};
    if (length < 0) return {ReadStatus::Refused, {}, "is refused by the browser"};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    BrawnStorageRead(key_.c_str(), text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return {ReadStatus::Found, std::move(text), {}};
}

bool LocalStorageSettingsStorage::Write(const std::string& document) {
    return BrawnStorageWrite(key_.c_str(), document.c_str()) == 1;
}

bool LocalStorageSettingsStorage::SetAside() {
    return BrawnStorageMove(key_.c_str(), setAsideKey_.c_str()) == 1;
}

bool LocalStorageSettingsStorage::KeepCopy(const std::string& original) {
    return BrawnStorageWrite(setAsideKey_.c_str(), original.c_str()) == 1;
}

std::string LocalStorageSettingsStorage::Describe() const {
    return "localStorage[\"" + key_ + "\"]";
}

std::unique_ptr<SettingsStorage> CreatePersistentSettingsStorage(std::string_view appName) {
    return std::make_unique<LocalStorageSettingsStorage>(appName);
}

// A page may be closed without a word after it was hidden (phones do): the
// pending settings are written when it is hidden and when it is unloaded.
void SavePendingSettingsWhenPageEnds(Engine& engine) {
    emscripten_set_visibilitychange_callback(
        &engine, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* user) {
            if (event->hidden) static_cast<Engine*>(user)->settings().SavePending();
            return EM_FALSE;
        });
    emscripten_set_beforeunload_callback(&engine, [](int, const void*, void* user) -> const char* {
        static_cast<Engine*>(user)->settings().SavePending();
        return nullptr;
    });
}

}  // namespace engine::platform
