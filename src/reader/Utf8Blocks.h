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

// The quick UTF-8 decoding: text of ASCII and sequences of two bytes (Latin,
// Greek, Cyrillic letters) 32 bytes at a time into UTF-16, on processors with
// AVX-512 (BW and VBMI2). From data, which must start a sequence, it decodes
// while the text is such and more than 32 bytes are left; answers where it
// stopped, out moved past what it wrote. Each step writes 32 units: out has
// room for the units of the bytes and sixteen more.
const uint8_t* DecodeUtf8Blocks(const uint8_t* data, const uint8_t* end, char16_t*& out);
