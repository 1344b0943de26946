// solvenna-solve: solves deals of a game from the command line, one JSON line per deal, deals in
// parallel; tests run it in-process.
#pragma once

#include <iosfwd>

namespace solvenna {

// Runs `solvenna-solve` with `argv`; returns the exit status (0, or 2 for a usage error, 1 when a
// line of the --after file fails).
int RunSolve(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace solvenna
