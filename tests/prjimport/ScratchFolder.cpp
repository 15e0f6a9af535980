/*
 * Makes a uniquely named folder under the system's temporary directory, puts the files and folders
 * a test asks for inside it, and deletes the whole tree with the object.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

ScratchFolder::ScratchFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "prjimport-test-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name;
}

ScratchFolder::~ScratchFolder() {
  // Failures to delete go into this error code and are dropped, as a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& contents) {
  const std::filesystem::path file = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
  return file.string();
}

std::string ScratchFolder::folder(const std::string& name) {
  const std::filesystem::path made = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(made);
  return made.string();
}

}  // namespace testsupport
