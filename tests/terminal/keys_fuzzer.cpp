// keys_fuzzer.cpp - libFuzzer target for the key decoder: any input must keep the properties
// of keys_fuzz_check.h. Built and run by run_keys_fuzzer.sh with clang's -fsanitize=fuzzer
// (and AddressSanitizer and UndefinedBehaviorSanitizer, which catch memory faults and leaks).
#include "keys_fuzz_check.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string why;
    if (!keys_fuzz::check(data, size, &why, false) || !keys_fuzz::check(data, size, &why, true)) {
        std::fprintf(stderr, "key decoder property broken: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
