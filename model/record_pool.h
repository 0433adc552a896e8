#pragma once
// Room for records. A long recording holds millions of small records; given one heap block each,
// the heap's own word and its rounding to 16 bytes cost up to a fifth of a value record and a
// third of an event. Records are carved instead from large blocks, one run per record size, and
// the room of a freed record is kept for the next record of that size. The pool is shared by
// every thread; it gives back the blocks whose records are all gone when asked to.

#include <cstddef>

namespace senvora {

void* AllocateRecordRoom(std::size_t size);
// size: the size the room was allocated with.
void ReleaseRecordRoom(void* room, std::size_t size) noexcept;

// Frees every block of the pool that holds no live record (a closed recording leaves most of
// its blocks so) and returns the bytes freed. Takes time in proportion to the free room kept:
// call it when a recording was let go, not per record.
std::size_t ReleaseIdleRecordRoom();

} // namespace senvora
