// The brask executable: plays a level headless at a fixed frame step.
#include <cstdio>
#include <string>
#include <vector>

#include "app/PlayCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return brask::app::Main(args, stdout, stderr);
}
