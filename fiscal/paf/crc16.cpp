/*
 * Computes the checksum bit by bit, lowest bit first, without a table; empty input gives 0.
 */
#include "crc16.h"

namespace fiscal::paf {

std::uint16_t CRC16ARC(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

}  // namespace fiscal::paf
