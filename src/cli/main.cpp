// solvenna-play: the headless driver's program.
#include <iostream>
#include <string>

#include "cli/play.h"

int main(int argc, char** argv) {
  solvenna::PlayOptions options;
  std::string error;
  if (!solvenna::ParsePlayArguments(argc, argv, options, error)) {
    std::cerr << "solvenna-play: " << error << "\n"
              << "usage: solvenna-play [--size WxH] [--settings FILE] [--saves DIR]\n";
    // Status 2 marks bad arguments, so a calling script can tell them from the 0 that RunPlay
    // returns once the input ends.
    return 2;
  }
  return solvenna::RunPlay(std::cin, std::cout, options);
}
