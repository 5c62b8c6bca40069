#pragma once
// The automation host's input loop: lines from a stream into the protocol,
// each line bounded, until the input ends, the game quits or the output fails
// (a host that stopped reading ends the run cleanly instead of killing it).
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "AutomationProtocol.h"

namespace hosts {

/// Reads one line of at most `longest` bytes; a longer line is read to its end and dropped.
class BoundedLineReader {
public:
    enum class Result { Line, TooLong, End };
    BoundedLineReader(std::istream& in, size_t longest) : in_(in), longest_(longest) {}
    Result Next(std::string& line);

private:
    std::istream& in_;
    size_t longest_;
};

/// Why RunLineSession stopped.
enum class SessionEnd { InputEnded, Stopped, OutputFailed };

/// Hands every line of `in` to `protocol` while `keepGoing()` holds and `out` is good.
SessionEnd RunLineSession(std::istream& in, const std::ostream& out, AutomationProtocol& protocol,
                          const std::function<bool()>& keepGoing);

/// Makes writes to a closed pipe fail with an error instead of ending the process.
void IgnoreBrokenPipes();

}  // namespace hosts
