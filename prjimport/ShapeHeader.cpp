/*
 * Checks a shapefile header step by step and stops at the first thing that makes it unusable,
 * leaving the reason in the note. The order is length, file code, version, shape type, then the
 * box, so each step relies on what was already checked. readShapeHeaderAt fetches the bytes and
 * hands them to readShapeHeader, which does all the judging. A header comes back with either a box
 * or a note, not both.
 */
#include "ShapeHeader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace prjimport {
namespace {

// The format mixes byte orders: this number is stored as 00 00 27 0A, while the version and the
// box have their lowest byte first.
constexpr int32_t kFileCode = 9994;  // big-endian, at byte 0
constexpr int32_t kVersion = 1000;   // little-endian, at byte 28
constexpr std::size_t kShapeTypeAt = 32;
constexpr std::size_t kBoxAt = 36;  // xmin, ymin, xmax, ymax, little-endian doubles

// Like the little-endian readers below, this does not check bounds; the caller must have made sure
// that the bytes are there.
uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

uint64_t littleEndian64(std::string_view bytes, std::size_t at, std::size_t size) {
  uint64_t value = 0;
  // Runs from the last byte down to the first, so the most significant byte is shifted in first.
  // The bytes E8 03 00 00 give 0x03E8, which is 1000. The index is unsigned, so it is tested
  // before it is lowered.
  for (std::size_t i = size; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

int32_t littleEndianInt32(std::string_view bytes, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(littleEndian64(bytes, at, 4)));
}

double littleEndianDouble(std::string_view bytes, std::size_t at) {
  const uint64_t bits = littleEndian64(bytes, at, 8);
  double value;
  // Copies the bit pattern, which reading the integer through a double pointer could not do
  // without undefined behaviour. It relies on double being the 64-bit IEEE format.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool knownShapeType(int32_t type) {
  switch (type) {
    case 0:   // NULL
    case 1:   // point
    case 3:   // polyline
    case 5:   // polygon
    case 8:   // multipoint
    case 11:  // ... with z
    case 13:
    case 15:
    case 18:
    case 21:  // ... with a measure
    case 23:
    case 25:
    case 28:
    case 31:  // multipatch
      return true;
    default:
      return false;
  }
}

ShapeHeader noted(std::string note) {
  ShapeHeader header;
  header.note = std::move(note);
  return header;
}

}  // namespace

ShapeHeader readShapeHeader(std::string_view bytes) {
  // This one test covers every read below: the furthest is the last box value, at 36 + 24 = 60,
  // which ends before byte 68.
  if (bytes.size() < kShapeHeaderBytes)
    return noted("the file is shorter than a shapefile's 100-byte header (" +
                 std::to_string(bytes.size()) + " bytes)");
  if (static_cast<int32_t>(bigEndian32(bytes, 0)) != kFileCode)
    return noted("not a shapefile's header: its file code is not 9994");
  const int32_t version = littleEndianInt32(bytes, 28);
  if (version != kVersion)
    return noted("not a shapefile's header: its version is " + std::to_string(version) +
                 ", not 1000");
  ShapeHeader header;
  // Stored before it is judged, so a refused header still carries the type it was refused for.
  header.shapeType = littleEndianInt32(bytes, kShapeTypeAt);
  if (!knownShapeType(header.shapeType)) {
    header.note = "not a shapefile's header: shape type " + std::to_string(header.shapeType) +
                  " is none of the format's";
    return header;
  }
  // Returns before the box is looked at, so whatever bytes stand there have no effect.
  if (header.shapeType == 0) {
    header.note = "the shapefile holds NULL shapes only: it has no box";
    return header;
  }
  const Box box{littleEndianDouble(bytes, kBoxAt), littleEndianDouble(bytes, kBoxAt + 8),
                littleEndianDouble(bytes, kBoxAt + 16), littleEndianDouble(bytes, kBoxAt + 24)};
  // Has to come before the comparison of the ends: every comparison with a NaN is false, so such a
  // box would otherwise pass as well ordered.
  if (!std::isfinite(box.xmin) || !std::isfinite(box.ymin) || !std::isfinite(box.xmax) ||
      !std::isfinite(box.ymax)) {
    header.note = "the header's box is not finite";
  } else if (box.xmin > box.xmax || box.ymin > box.ymax) {
    header.note =
        "the header's box is inverted (its minimum above its maximum): the file "
        "holds no shape";
  } else {
    // Equal ends are accepted, so a single point gives a box of zero width and height.
    header.box = box;
  }
  return header;
}

std::optional<ShapeHeader> readShapeHeaderAt(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOTDIR means that a part of the path is a file and not a folder, so nothing can be there
  // either. Other failures, such as a denied permission, become a note.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (fd < 0) return noted(std::string("cannot open the file: ") + std::strerror(errno));
  char buffer[kShapeHeaderBytes];
  ssize_t n;
  // Only a read interrupted by a signal is repeated. An empty file gives 0 and ends in the note
  // about a short file.
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  // Kept before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (n < 0) return noted(std::string("cannot read the file: ") + std::strerror(error));
  return readShapeHeader(std::string_view(buffer, static_cast<std::size_t>(n)));
}

}  // namespace prjimport
