#ifndef SHUDU_FUZZ_FUZZ_TARGETS_H_
#define SHUDU_FUZZ_FUZZ_TARGETS_H_

#include <cstddef>
#include <cstdint>

namespace shudu::fuzz {

// Each takes any bytes and aborts, naming the broken promise, when the code under test breaks
// one; the sanitizers catch what it does wrong on the way. libFuzzer drives them (fuzz_main.cc),
// and a test runs the committed seeds and every input that ever failed.

// The bytes as a table file: reading never fails other than by an error message, and a table
// that was read can be written back and reads again the same.
void TableReader(const uint8_t* data, size_t size);

// The bytes as a puzzle file for shudu-solve (puzzle lines and candidates grids, in small
// batches) and for --import; every board read is built on the cell table.
void PuzzleInput(const uint8_t* data, size_t size);

// The bytes as a catalogue file: read, then the first byte picks the order to load (the
// rewrite), every technique is marked used, and the result is saved and read back.
void CatalogueRewrite(const uint8_t* data, size_t size);

}  // namespace shudu::fuzz

#endif  // SHUDU_FUZZ_FUZZ_TARGETS_H_
