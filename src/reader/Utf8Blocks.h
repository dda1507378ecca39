#pragma once

#include <cstdint>

// The quick UTF-8 check: 32 bytes at a time, on processors with AVX2. From
// data, which must start a sequence (or be ASCII), it checks whole blocks and
// answers where it stopped: at the start of the sequence the last block cut,
// or where the blocks ended, with fewer than 32 bytes or a lead byte left
// for the byte-by-byte check. Where no block can be checked it answers data.
// `valid` becomes false when a block held bytes that are no UTF-8 (the page
// then is none, and where it stopped does not matter); `high` becomes true
// when a block held a byte above 127.
const uint8_t* CheckUtf8Blocks(const uint8_t* data, const uint8_t* end, bool& valid, bool& high);
