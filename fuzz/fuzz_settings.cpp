// Fuzz target: reading the settings file. Any text either loads or is refused as a whole; what
// loads is written out and read back with the same keys, spellings and values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  solvenna::Registry registry;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!registry.LoadText(text)) {
    if (registry.KeyExists("Software")) std::abort();  // a refused text leaves nothing behind
    return 0;
  }
  registry.GetString("Software\\Brightfold\\Solvenna", "Background");
  registry.GetDword("Software\\Brightfold\\Solvenna\\Klondike", "Draws");

  const std::string saved = registry.Text();
  solvenna::Registry reloaded;
  std::string problem;
  if (!reloaded.LoadText(saved, &problem)) {
    std::fprintf(stderr, "the written settings do not load again: %s\n", problem.c_str());
    std::abort();
  }
  if (!(reloaded == registry) || reloaded.Text() != saved) {
    std::fprintf(stderr, "the settings changed on the way through the file:\n%s", saved.c_str());
    std::abort();
  }
  return 0;
}
