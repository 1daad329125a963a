#pragma once
// CRC-16/ARC (polynomial 0x8005 bit-reflected as 0xA001, initial value 0, no
// final exclusive or) over bytes: the check of the auxiliary file and the hash
// of the RFD log lines. "123456789" gives 0xBB3D.
#include <cstdint>
#include <string_view>

namespace fiscal::paf {

std::uint16_t CRC16ARC(std::string_view bytes);

}  // namespace fiscal::paf
