/*
 * Logs an exception that escapes a routine's body, so that it does not propagate to whoever
 * resumed the routine.
 */
#include "Routine.h"

#include <exception>
#include <string>

#include "Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to recover its type and message.
        throw;
    } catch (const std::exception& failure) {
        Log::Error(std::string("routine ended by an exception: ") + failure.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
    wait = {};  // the scheduler finds it finished
}

}  // namespace engine
