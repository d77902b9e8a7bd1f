#pragma once
// The replay script's "clock" command for a time of day.

#include <cstdio>
#include <string>

namespace reliability_test {

// "clock HH:MM:SS.hh" and a line end, for a time of day in whole hundredths of a second.
inline std::string clockLine(long hundredths) {
    char line[64];
    std::snprintf(line, sizeof line, "clock %02ld:%02ld:%02ld.%02ld\n", hundredths / 360000 % 24,
                  hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
    return line;
}

}  // namespace reliability_test
