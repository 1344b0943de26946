// The headless driver: reads commands line by line, plays them on a game and answers each with
// one line of JSON. The program solvenna-play and the black-box tests both run it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace solvenna {

class Game;
class Registry;
class TextRenderer;

struct PlayOptions {
  int width = 480;
  int height = 582;
  std::string settingsFile;  // empty: settings kept in memory only
  std::string savesDir;      // empty: as the settings say (no saving when they name no folder)
  // The display scale; 0: from the width (1 up to 250 pixels, else the largest whose table is at
  // most that wide).
  int scale = 0;
  // Settings to use instead of settingsFile (not owned; must outlive the driver).
  Registry* registry = nullptr;
  // Draws the overlay texts (scores, time) when the table is to be drawn; none by default.
  TextRenderer* text = nullptr;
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

// Parses a size "WxH" (1 to 10000 each); false (with a message in `error`) otherwise.
bool ParsePlaySize(const std::string& text, int& width, int& height, std::string& error);

// Parses the command line; false (with a message in `error`) on a bad argument.
bool ParsePlayArguments(int argc, char** argv, PlayOptions& options, std::string& error);

}  // namespace solvenna
