#pragma once
// Every byte of a file named by the field that holds it, streamed: a file of any size is read
// and written a block at a time.

#include <filesystem>
#include <ostream>

namespace ob {

// One line per byte, "offset field value", field "-" for a byte no field models. Throws
// data::ObFileError when the file cannot be opened or read; stops when `out` fails and
// returns false then.
bool dumpFile(const std::filesystem::path& file, std::ostream& out);

}  // namespace ob
