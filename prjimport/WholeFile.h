// Reading an input whole into memory, within a size limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace prjimport {

// Most bytes an input may have unless the command line says otherwise (64 MiB).
constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

// The error of an input of more than maxBytes bytes.
std::string tooLargeError(std::size_t maxBytes);

// The bytes of one input, or why they could not be read.
struct WholeFile {
  std::string bytes;
  std::optional<std::string> error;  // "cannot open: …", "read failed: …" or the limit passed
};

// Reads file ("-" for standard input) whole, whatever its kind (regular file, pipe, FIFO,
// device). An input of more than maxBytes bytes is an error found without reading or
// holding more than maxBytes + 1 bytes of it.
WholeFile readWholeFile(const std::string& file, std::size_t maxBytes = kDefaultMaxBytes);

}  // namespace prjimport
