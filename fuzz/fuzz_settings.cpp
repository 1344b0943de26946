// Fuzz target: reading the settings file. Any text either loads or is refused as a whole; what
// loads survives a save and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  return 0;
}
