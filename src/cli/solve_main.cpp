// solvenna-solve: the command-line solver's program.
#include <iostream>

#include "cli/solve.h"

int main(int argc, char** argv) { return solvenna::RunSolve(argc, argv, std::cout, std::cerr); }
