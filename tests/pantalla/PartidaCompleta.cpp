/*
 * Sets up and tears down whole-game tests. The driver `c` is dropped before the base teardown. The
 * measured variant turns off RecuerdoSonidos around the normal setup and teardown.
 */
#include "PartidaCompleta.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "Audio.h"
#include "Ayudas.h"
#include "Configuracion.h"
#include "RecuerdoSonidos.h"

namespace conductor {

void PartidaCompletaTest::TearDown() {
    c.reset();
    MisionRealTest::TearDown();
}

void PartidaMedidaTest::SetUp() {
    RecuerdoSonidos::desactivar();
    PartidaCompletaTest::SetUp();
}

void PartidaMedidaTest::TearDown() {
    PartidaCompletaTest::TearDown();
    RecuerdoSonidos::activar();
}

void PartidaCompletaTest::empezarPartida(unsigned semilla) {
    crearPantalla(semilla);
    // Without a screen, no tune starts and `c` stays empty.
    if (!p || !p->screen) return;
    p->audio->empezarMusica(Musica::opciones);
    c.reset(new ConductorPartida(*p));
}

}  // namespace conductor
