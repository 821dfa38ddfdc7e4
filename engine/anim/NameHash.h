#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The stable hash of a parameter or state name: the CRC-32 (IEEE) of its bytes, read as a signed
// int. Same value on every platform and run, so hashes can be computed once and kept.
class NameHash {
public:
    NameHash() = delete;

    static constexpr int Of(std::string_view name) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (char ch : name) {
            crc ^= static_cast<std::uint8_t>(ch);
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return static_cast<int>(~crc);
    }
};

}  // namespace engine
