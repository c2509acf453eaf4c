// What the fuzz targets share: a private folder, the game's lines kept out
// of libFuzzer's, and SDL without window or sound.
#pragma once
#include <string>

namespace apoyoFuzz {

// A fresh folder in memory when it can be (/dev/shm), else under /tmp,
// removed with everything in it when the process exits normally.
const std::string& carpetaTemporal();

// Standard output goes to /dev/null (the game prints a line for each
// failure), unless ZAMBOMELON_FUZZ_SALIDA is set.
void silenciarSalida();

// A target that runs game code: the output silenced, SDL without window or
// sound, and the private folder, with an empty data/ in it, made the
// working folder. Returns that folder.
const std::string& entrarComoElJuego();

}  // namespace apoyoFuzz
