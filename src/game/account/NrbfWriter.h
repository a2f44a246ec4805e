#pragma once
// Writes a `PlayerData` as the MS-NRBF stream of the save file: header, library, the class record
// with its 19 typed members, one single-primitive-array record per present array, message end.
// Object ids: the record 1, the library 2, the arrays 3, 4, 5 in member order. A null array is
// written as an ObjectNull member and has no array record.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/account/PlayerData.h"

namespace game {

class NrbfWriter {
  public:
    static std::vector<uint8_t> encode(const PlayerData& pd);
    // Same, into `out` (cleared first), so a caller can reuse its buffer.
    static void encode(const PlayerData& pd, std::vector<uint8_t>& out);

  private:
    explicit NrbfWriter(std::vector<uint8_t>& out) : out_(out) {}
    void byte(uint8_t v) { out_.push_back(v); }
    void i32(int32_t v);
    void string(std::string_view s);
    void run(const PlayerData& pd);

    std::vector<uint8_t>& out_;
};

}  // namespace game
