// Pictures of the data pack cut short. libpng loops for good on a PNG whose
// data ends inside its background-colour chunk (bKGD), which every picture
// of the pack holds at byte 33; cuts elsewhere fail at once.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ayudas.h"

namespace cortesPng {

// Every entry of the data archive at `ruta`, read with the archives'
// password, in the archive's order; empty when it cannot be read.
ayudas::EntradasRar entradasDe(const std::string& ruta);
// Entry `entrada` of the data archive at `ruta`; empty when missing.
std::string entradaDe(const std::string& ruta, const std::string& entrada);

// Whether `png` is laid out as the pack's pictures: IHDR at byte 8, bKGD
// at 33, IDAT at 51 and IEND last, each chunk whole.
::testing::AssertionResult comoLasDelPack(const std::string& png);

struct Corte {
    std::string donde;
    size_t largo;
    bool entera;
};
// Where a picture laid out as the pack's is cut: inside the signature, the
// header, the background chunk (at 41, 43 and 45), the first image data
// chunk and the end chunk's place, and the whole picture.
std::vector<Corte> cortes(const std::string& png);

}  // namespace cortesPng
