#pragma once
// Room for records. A long recording holds millions of small records; given one heap block each,
// the heap's own word and its rounding to 16 bytes cost up to a fifth of a value record and a
// third of an event. Records are carved instead from large blocks, one run per record size, and
// the room of a freed record is kept for the next record of that size. The pool is shared by
// every thread and never gives its blocks back.

#include <cstddef>

namespace senvora {

void* AllocateRecordRoom(std::size_t size);
// size: the size the room was allocated with.
void ReleaseRecordRoom(void* room, std::size_t size) noexcept;

} // namespace senvora
