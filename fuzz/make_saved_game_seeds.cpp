// Writes the seed corpus of the saved-game fuzzer: for every game that plays, the file its save
// makes right after deal 1 and after a few taps, each behind the byte that makes the fuzz target
// open that game. Run by the build, so the corpus follows the games.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "cli/play.h"
#include "records/game_catalogue.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kTaps = 6;

bool WriteSeed(const fs::path& file, solvenna::GameId id, const fs::path& save) {
  std::ifstream in(save, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() <= 20) return false;  // no game in progress: only the empty record
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // The fuzz target opens game 1 + byte % kLastGameId.
  out.put(static_cast<char>(id - 1));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_saved_game_seeds DIR\n";
    return 2;
  }
  const fs::path dir = argv[1];
  const fs::path saves = dir / "saves";
  fs::create_directories(saves);
  solvenna::PlayOptions options;
  options.width = 240;
  options.height = 291;
  options.savesDir = saves.string();
  int written = 0;
  for (solvenna::GameId id = solvenna::kFirstGameId; id <= solvenna::kLastGameId; ++id) {
    if (!solvenna::IsPlayable(id)) continue;
    solvenna::PlayDriver driver(options);
    auto ask = [&driver](const std::string& line) { return Json::parse(driver.Execute(line)); };
    ask("game " + std::to_string(id));
    ask("deal 1");
    const Json state = ask("state");
    const fs::path save = saves / (state["name"].get<std::string>() + ".sav");
    ask("save");
    const std::string stem = "game-" + std::to_string(id);
    written += WriteSeed(dir / (stem + "-dealt"), id, save) ? 1 : 0;
    const int piles = static_cast<int>(state["piles"].size());
    for (int p = 0; p < piles && p < kTaps; ++p) ask("tap " + std::to_string(p));
    ask("save");
    written += WriteSeed(dir / (stem + "-played"), id, save) ? 1 : 0;
  }
  fs::remove_all(saves);
  std::cout << "make_saved_game_seeds: " << written << " seeds in " << dir.string() << "\n";
  return written > 0 ? 0 : 1;
}
