// solvenna --render: the table drawn into a PNG file without a window, after driver commands.
#pragma once

#include <string>

namespace solvenna {

struct RenderRequest {
  std::string output;  // the PNG file to write
  int width = 480;     // the view, in pixels
  int height = 582;
  std::string commandsFile;  // solvenna-play command lines; empty: none
  std::string skinDir;       // the program's skin and rules page
  std::string helpDir;
};

// Settings are kept in memory with the program's own skin, so a picture never reads or changes the
// player's settings, statistics or saved games.
// Runs the commands (their answers go to standard output, one JSON line each), draws the table at
// the display scale the size allows and writes the picture. Needs a Qt application (the offscreen
// platform will do). Returns the exit status: 0 written, 1 the picture could not be written,
// 2 the commands could not be read; problems are told on standard error.
int RenderTableToFile(const RenderRequest& request);

}  // namespace solvenna
