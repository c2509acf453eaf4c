// Counts the SDL surfaces alive in this test program: every creation and
// every release of SDL (and of the libraries over it) goes through the two
// functions this program puts in place of SDL's own.
#pragma once

namespace contadorSuperficies {

// Surfaces made and not yet freed since the program started.
long vivas();

}  // namespace contadorSuperficies
