// libFuzzer entry for the save record's loader (built only with clang: see
// tests/CMakeLists.txt and tools/fuzz_record.sh).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (!fuzz::RecordRoundTrips(std::string_view(reinterpret_cast<const char*>(data), size), why)) {
        std::fprintf(stderr, "the record does not round-trip:\n%s\n", why.c_str());
        std::abort();
    }
    return 0;
}
