// Web back end of the page bridge.
// Implements: Module.SendMessage(object, method, argument) for the page (strings
//             copied into the heap, then Engine::SendMessage, which queues for the
//             main thread), Module.brawnQuery(text) answered synchronously, CallPage
//             through window.brawnHost.
// Lacks:      messages sent before ConnectPageMessages ran are the page's to queue
//             (brawn.js does, until Module.SendMessage exists).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "WebPage.h"
#include "engine/core/Engine.h"

namespace {
engine::Engine* pageEngine = nullptr;  // the engine the page's messages go to
std::function<std::string(const std::string&)> pageQuery;  // answers Module.brawnQuery
std::string lastQueryAnswer;  // kept until the next query, for the page to copy
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE char* BrawnPageAlloc(int bytes) {
    return static_cast<char*>(std::malloc(static_cast<size_t>(bytes)));
}
EMSCRIPTEN_KEEPALIVE void BrawnPageFree(char* text) {
    std::free(text);
}
EMSCRIPTEN_KEEPALIVE void BrawnPageMessage(const char* object, const char* method,
                                           const char* argument) {
    if (pageEngine) pageEngine->SendMessage(object, method, argument);
}
EMSCRIPTEN_KEEPALIVE const char* BrawnPageQuery(const char* text) {
    lastQueryAnswer = pageQuery ? pageQuery(text) : std::string();
    return lastQueryAnswer.c_str();
}
}

namespace {
// clang-format off
EM_JS(void, BrawnInstallSendMessage, (), {
    Module["SendMessage"] = function(object, method, argument) {
        var texts = [String(object), String(method), argument === undefined ? "" : String(argument)];
        var pointers = texts.map(function(text) {
            var size = lengthBytesUTF8(text) + 1;
            var pointer = _BrawnPageAlloc(size);
            stringToUTF8(text, pointer, size);
            return pointer;
        });
        _BrawnPageMessage(pointers[0], pointers[1], pointers[2]);
        pointers.forEach(function(pointer) { _BrawnPageFree(pointer); });
    };
    if (typeof Module["onSendMessageReady"] === "function") Module["onSendMessageReady"]();
});

EM_JS(void, BrawnInstallQuery, (), {
    Module["brawnQuery"] = function(question) {
        var text = String(question);
        var size = lengthBytesUTF8(text) + 1;
        var pointer = _BrawnPageAlloc(size);
        stringToUTF8(text, pointer, size);
        var answer = UTF8ToString(_BrawnPageQuery(pointer));
        _BrawnPageFree(pointer);
        return answer;
    };
});

EM_JS(void, BrawnCallPage, (const char* command, const char* parameter), {
    var name = UTF8ToString(command);
    var text = UTF8ToString(parameter);
    var host = typeof window !== "undefined" ? window["brawnHost"] : undefined;
    if (!host || typeof host[name] !== "function") {
        console.warn("brawn: the page has no host command " + name);
        return;
    }
    try {
        host[name](text);
    } catch (error) {
        console.error("brawn: host command " + name + " failed: " + error);
    }
});
// clang-format on
}  // namespace

namespace engine::platform {

void ConnectPageMessages(Engine& engine) {
    pageEngine = &engine;
    BrawnInstallSendMessage();
}

void AnswerPageQueries(std::function<std::string(const std::string&)> answer) {
    pageQuery = std::move(answer);
    BrawnInstallQuery();
}

void CallPage(const std::string& command, const std::string& parameter) {
    BrawnCallPage(command.c_str(), parameter.c_str());
}

}  // namespace engine::platform
