// The floor of reading .prj files: opens, reads and closes each file named on the command
// line and counts its opening brackets, nothing else; batch-bench.sh times prjimport against
// it. Written with the C library's calls only, as the smallest program that touches every
// byte would be.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  static char buffer[1 << 16];
  unsigned long brackets = 0;
  for (int i = 1; i < argc; ++i) {
    const int fd = open(argv[i], O_RDONLY);
    if (fd < 0) continue;
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
      for (ssize_t j = 0; j < n; ++j) brackets += buffer[j] == '[';
    close(fd);
  }
  std::printf("%lu\n", brackets);
  return 0;
}
