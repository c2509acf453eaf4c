// Every game this program makes decodes the same sound archive again: each
// entry is decoded once per program, and later chunks share its samples.
#include <gtest/gtest.h>

#include "Audio.h"
#include "RecuerdoSonidos.h"

namespace {

class SonidosRecordados : public ::testing::Environment {
    void SetUp() override {
        Audio::decodificador = [](int, SDL_RWops* rw) { return RecuerdoSonidos::cargar(rw); };
        RecuerdoSonidos::activar();
    }
};

::testing::Environment* const entorno = ::testing::AddGlobalTestEnvironment(new SonidosRecordados);

}  // namespace
