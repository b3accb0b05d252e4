// Fuzz targets: LLVMFuzzerTestOneInput for libFuzzer (ZELT_FUZZ=ON with clang), or, in the
// ordinary build, the same function run by driver.cpp over seeds and their mutations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Inputs the driver starts from.
std::vector<std::string> fuzz_seeds();
