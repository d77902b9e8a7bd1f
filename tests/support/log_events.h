#pragma once
// The events of a replay's log without their times, in order.

#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> logEvents(const std::string& log) {
    std::vector<std::string> events;
    std::size_t start = 0;
    for (std::size_t end = log.find('\n'); end != std::string::npos;
         start = end + 1, end = log.find('\n', start)) {
        const std::string line = log.substr(start, end - start);
        events.push_back(line.substr(line.find(' ') + 1));
    }
    return events;
}

}  // namespace test_support
