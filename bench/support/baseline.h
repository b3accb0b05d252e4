// Another build of a benchmark run beside this one, so a speed-up is measured on one machine in
// one sitting: its report lines are read back and a figure found by the line's opening words.
#pragma once

#include <string>
#include <vector>

// Runs PATH with the Google Benchmark runs turned off and collects its standard output's lines.
// No shell stands between: the path is run as given. False when it could not run or failed.
bool baseline_run(const char* path, std::vector<std::string>& lines);

// The figure of the first line starting with PREFIX: the number before " ms a frame" or
// " us a frame" on it, or a negative number when no such line is there.
double baseline_figure(const std::vector<std::string>& lines, const char* prefix);

// The "--baseline=PATH" argument among ARGV, or null.
const char* baseline_arg(int argc, char** argv);
