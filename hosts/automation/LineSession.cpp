/*
 * Feeds an input stream to the protocol line by line until the input ends, the output fails or the
 * caller's test says stop. Those last two are looked at between lines, not while a read is
 * waiting. An overlong line is consumed to its end, so the following one starts cleanly.
 */
#include "LineSession.h"

#include <csignal>

namespace hosts {

BoundedLineReader::Result BoundedLineReader::Next(std::string& line) {
    line.clear();
    bool tooLong = false;
    std::streambuf& buffer = *in_.rdbuf();
    while (true) {
        const int c = buffer.sbumpc();
        // Compared as an int before the cast, so a 0xFF byte is not taken for the end.
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            if (tooLong) return Result::TooLong;
            // A last line without a line break still counts.
            return line.empty() ? Result::End : Result::Line;
        }
        if (c == '\n') return tooLong ? Result::TooLong : Result::Line;
        if (tooLong) continue;
        // Exactly longest_ bytes still fit; one more drops the text and frees its memory.
        if (line.size() == longest_) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
}

SessionEnd RunLineSession(std::istream& in, const std::ostream& out, AutomationProtocol& protocol,
                          const std::function<bool()>& keepGoing) {
    BoundedLineReader reader(in, AutomationProtocol::kLongestLine);
    std::string line;
    while (true) {
        if (!out.good()) return SessionEnd::OutputFailed;
        if (!keepGoing()) return SessionEnd::Stopped;
        switch (reader.Next(line)) {
            case BoundedLineReader::Result::End:
                return SessionEnd::InputEnded;
            case BoundedLineReader::Result::TooLong:
                protocol.RefuseLongLine();
                break;
            case BoundedLineReader::Result::Line:
                protocol.HandleLine(line);
                break;
        }
    }
}

void IgnoreBrokenPipes() {
    // Writing to a closed pipe then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace hosts
