// The seed inputs of a fuzz target, made by the tests' own builders: the CI drivers mutate
// them, and each libFuzzer program writes them out for tools/fuzz.sh (fuzz_seeds.cpp).
#pragma once
#include <string>
#include <vector>

std::vector<std::string> fuzz_seeds();
