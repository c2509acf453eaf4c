// Counts the screen flips of this test program: the game's calls of
// SDL_Flip reach the function this program puts in place of SDL's own.
#pragma once

namespace contadorVolcados {

// SDL_Flip calls since the program started.
long volcados();

}  // namespace contadorVolcados
