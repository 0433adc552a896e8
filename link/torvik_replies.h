#pragma once
// The layouts of the TORVIK answers that are read by position, and the check of an answer
// against its layout. A byte too many or too few on the line shifts every field of such an
// answer, and the shifted fields still read as numbers (a dip of 0, a clock an hour off), so
// an answer is used only once it has passed its check.
//
//   "?I" "?J"          "?" d d d          low six bits of each d a digit; the top two bits of
//                                         the first and third carry the type ("?I": a known one)
//   "?WQ" "?i1" ...    "?" c n n n        c the echo of the command's second character, n a
//                                         number (blanks, then digits)
//   "?O2"              "?" c n n n [n]
//   "?O3"              "?" c n n n n
//   "?R"               "?" hhh s mmm s sss s DDD s MMM s YYY   s a separator, every field in range
//   "?V"               "?" b0 b1 b2 b3   the data size, little-endian, within the memory

#include <cstdint>
#include <string_view>

namespace senvora {

// Whether `reply` (every byte the engine collected for `command`: its echoes, then the answer)
// holds the command's layout; a byte too many or too few does not. memory_size bounds the "?V"
// size; 0 leaves it unbounded. A command without a known layout never passes.
bool TorvikReplyReadable(std::string_view command, std::string_view reply,
                         std::uint32_t memory_size);

} // namespace senvora
