// The table of a driver session drawn with the real skin into a PNG.
#include "shell/render_table.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/play.h"
#include "framework/game.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "render/card_images.h"
#include "render/skin.h"
#include "render/sprite.h"
#include "render/table.h"
#include "shell/qt_host.h"

namespace solvenna {

namespace {

// Where the program's own pictures and rules page are, for settings that name none.
void NameTheProgramsSkin(Registry& registry, const RenderRequest& request) {
  // Picture files and folders alike are stored under this one settings key, told apart by value
  // name: the picture's name with its scale suffix, or the folder's name.
  const std::string key = SettingsKeyPath(kDirKey);
  const std::string suffixes[] = {"", std::string(skin::kResolutionSuffix),
                                  std::string(skin::kScale3Suffix),
                                  std::string(skin::kScale4Suffix)};
  for (const std::string_view name :
       {skin::kCards, skin::kPiles, skin::kMenu, skin::kButtons, skin::kMsgBox,
        skin::kPopupMenuItems, skin::kTable, skin::kWinSprite, skin::kLoseSprite, skin::kWinText,
        skin::kLoseText}) {
    for (const std::string& suffix : suffixes) {
      const std::string file = request.skinDir + "/" + std::string(name) + suffix + ".png";
      // Only files that exist are named, so a picture missing at one scale leaves no entry for
      // that scale.
      if (QFile::exists(QFile::decodeName(file.c_str()))) {
        registry.SetString(key, std::string(name) + suffix, file);
      }
    }
  }
  // The folders of backs and backgrounds, as the first start names them: before a choice the
  // table wears the skin's first back, as the window does.
  for (const std::string& folder :
       {std::string(skin::kDeck), std::string(skin::kDeck) + std::string(skin::kResolutionSuffix),
        std::string(skin::kBackground)}) {
    const std::string path = request.skinDir + "/" + folder;
    if (QFileInfo(QFile::decodeName(path.c_str())).isDir()) registry.SetString(key, folder, path);
  }
  registry.SetString(key, skin::kHelp, request.helpDir);
}

}  // namespace

int RenderTableToFile(const RenderRequest& request) {
  // Declared first so that it is destroyed last: the look and the driver below hold plain pointers
  // to it.
  auto registry = std::make_unique<Registry>();
  NameTheProgramsSkin(*registry, request);

  std::ifstream commands;
  if (!request.commandsFile.empty()) {
    commands.open(request.commandsFile);
    // This return comes before anything global is installed, so there is nothing to undo. With no
    // commands file the stream just stays closed, and the loop below tests for that.
    if (!commands) {
      std::fprintf(stderr, "solvenna: cannot read the commands in %s\n",
                   request.commandsFile.c_str());
      return 2;
    }
  }

  QtImageDecoder decoder;
  QtTextRenderer text;
  SkinCardPainter painter;
  SkinTableLook look(registry.get());
  // The decoder and the scale have to be in place before the pictures are loaded, since loading
  // goes through both.
  SetImageDecoder(&decoder);
  // The scale the driver lays the game out at, and every picture at that scale.
  SetDisplayScale(DisplayScaleFor(request.width, request.height));
  highResolution = displayScale >= 2;
  LoadTextColour(registry.get());
  LoadCardImages(registry.get());
  LoadPileMarkers(registry.get());
  look.LoadOverlays(kTableBaseWidth * displayScale);
  look.LoadEndGamePicturesOnFirstUse();
  InstallCardPainter(&painter);
  InstallTableLook(&look);

  int status = 0;
  {
    PlayOptions options;
    options.width = request.width;
    options.height = request.height;
    options.scale = displayScale;
    options.registry = registry.get();
    options.text = &text;
    // The driver lives only in this block, so it and its game are gone before the painter, look
    // and decoder are uninstalled below.
    PlayDriver driver(options);
    for (std::string line; commands.is_open() && std::getline(commands, line);) {
      // getline removes only the line feed, so a file with CR LF endings would hand the driver a
      // stray carriage return.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      std::cout << driver.Execute(line) << "\n";
    }
    std::cout.flush();
    // Reached without a game when there were no commands or none left one open. The answer to this
    // extra command is printed like the others.
    if (driver.CurrentGame() == nullptr) {
      std::cout << driver.Execute("game " + std::to_string(gameid::kFreecell)) << "\n";
    }
    Game* game = driver.CurrentGame();
    Bitmap screen;
    if (game != nullptr) {
      game->Render();
      game->Paint(screen);
    }
    if (screen.IsNull()) {
      std::fprintf(stderr, "solvenna: there is no table to draw\n");
      status = 1;
    } else {
      // The image borrows the pixels of `screen` without copying them. Rows are packed at four
      // bytes a pixel, so a width of 480 gives a stride of 1920.
      const QImage image(reinterpret_cast<const uchar*>(screen.Pixels().data()), screen.Width(),
                         screen.Height(), static_cast<qsizetype>(screen.Width()) * 4,
                         QImage::Format_RGB32);
      // The format is given outright, so the file is a PNG whatever suffix its name has.
      if (!image.save(QFile::decodeName(request.output.c_str()), "PNG")) {
        std::fprintf(stderr, "solvenna: cannot write the picture %s\n", request.output.c_str());
        status = 1;
      }
    }
  }
  // The globals point at locals of this function and must be cleared before it returns. That is
  // why the failures above set `status` instead of returning.
  InstallTableLook(nullptr);
  InstallCardPainter(nullptr);
  SetImageDecoder(nullptr);
  return status;
}

}  // namespace solvenna
