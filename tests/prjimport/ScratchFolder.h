// A scratch folder for tool tests, removed with everything in it at the end of the test.
#pragma once

#include <string>

namespace testsupport {

class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  // The folder's path.
  const std::string& path() const { return path_; }
  // Writes a file at name (a path inside the folder; missing folders are made) and returns
  // its full path.
  std::string write(const std::string& name, const std::string& contents);
  // Makes a folder at name inside the folder and returns its full path.
  std::string folder(const std::string& name);

 private:
  std::string path_;
};

}  // namespace testsupport
