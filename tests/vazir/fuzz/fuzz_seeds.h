// The seed inputs of a fuzz target, which the CI driver mutates.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> fuzz_seeds();
