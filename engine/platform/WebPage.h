#pragma once
// The web page around a web build: the platform query, commands from the
// program to the page, and messages from the page to the engine.
//
// Page side (see hosts/web/brawn.js):
//   Module.SendMessage(object, method, argument)   page -> engine, delivered on the
//                                                  main thread at the next frame
//   window.brawnHost[command](parameter)           program -> page, one call per command
//   Module.brawnQuery(text)                        page -> program, answered at once
//                                                  (AnswerPageQueries)
//
// Web builds only do something; elsewhere ConnectPageMessages does nothing and
// CallPage logs a warning.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace engine::platform {

/// True when the program runs inside a web page (the engine's platform is the
/// web back end); false on the desktop, headless and without a platform.
bool GetIsWebGL(const Engine& engine);

/// Lets the page reach `engine` through Module.SendMessage. One engine per page:
/// a later call replaces the earlier one.
void ConnectPageMessages(Engine& engine);

/// Lets the page ask the program a question between frames: Module.brawnQuery(text)
/// returns answer(text). Tests and tools read the program's state this way.
void AnswerPageQueries(std::function<std::string(const std::string&)> answer);

/// Calls window.brawnHost[command](parameter) on the page; a page without that
/// function gets a console warning and nothing else happens.
void CallPage(const std::string& command, const std::string& parameter);

}  // namespace engine::platform
