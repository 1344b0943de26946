// The headless driver: reads commands line by line, plays them on a game and answers each with
// one line of JSON. The program solvenna-play and the black-box tests both run it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace solvenna {

class Game;

struct PlayOptions {
  int width = 480;
  int height = 582;
  std::string settingsFile;  // empty: settings kept in memory only
  std::string savesDir;      // empty: as the settings say (no saving when they name no folder)
};

// One driver: a game session and its settings, clock and windows, answering one command at a time.
class PlayDriver {
 public:
  explicit PlayDriver(const PlayOptions& options);
  ~PlayDriver();
  PlayDriver(const PlayDriver&) = delete;
  PlayDriver& operator=(const PlayDriver&) = delete;

  // Runs one command line and returns its one-line JSON answer.
  std::string Execute(const std::string& line);
  // The game on the table (null before `game ID`), for in-process tools and tests that ask its
  // rule checks; it changes with every `game` command.
  Game* CurrentGame() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs commands from `in` until it ends; returns 0.
int RunPlay(std::istream& in, std::ostream& out, const PlayOptions& options);

// Parses the command line; false (with a message in `error`) on a bad argument.
bool ParsePlayArguments(int argc, char** argv, PlayOptions& options, std::string& error);

}  // namespace solvenna
