// The order in which each mission's collision steps test the hero's
// bullets: of two targets on the same spot, the one whose step comes first
// takes the bullet and the other is untouched. Checked pair by pair along
// each mission's order, then into the flyers every mission shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoMarino.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparoJugador.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Juego.h"
#include "Jugador.h"
#include "Marinos.h"
#include "Mina.h"
#include "MisionReal.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Yate.h"

using namespace misionReal;

namespace {

// A target of the order: its name for the messages and its member.
struct Objetivo {
    const char* nombre;
    Elemento* (*miembro)(Pantalla*);
    bool recibeGolpes = true;  // a mine only stops the bullet
};

#define OBJETIVO(pool) {#pool, [](Pantalla* p) -> Elemento* { return p->pool[0]; }}

const std::vector<Objetivo> ordenNivel1 = {
    OBJETIVO(marinosA),
    OBJETIVO(autoMarinos),
    OBJETIVO(construccionesA),
    {"minas", [](Pantalla* p) -> Elemento* { return p->minas[0]; }, false},
};
const std::vector<Objetivo> ordenNivel2 = {
    OBJETIVO(marinosA),        OBJETIVO(marinosB), OBJETIVO(autoMarinos),     OBJETIVO(yates),
    OBJETIVO(cochesPolicia),   OBJETIVO(conchas),  OBJETIVO(tanques),         OBJETIVO(taxis),
    OBJETIVO(cochesSimples),   OBJETIVO(construccionesC), OBJETIVO(construccionesB),
    OBJETIVO(construccionesE), OBJETIVO(construccionesD), OBJETIVO(generalNivel1A),
};
const std::vector<Objetivo> ordenNivel3 = {
    OBJETIVO(cochesPolicia),   OBJETIVO(tanques),         OBJETIVO(taxis),
    OBJETIVO(cochesSimples),   OBJETIVO(carrozas),        OBJETIVO(construccionesC),
    OBJETIVO(construccionesB), OBJETIVO(construccionesE), OBJETIVO(construccionesD),
    OBJETIVO(generalNivel1A),
};
// Every mission ends with the flyers it shares with the others.
const std::vector<Objetivo> ordenComun = {
    OBJETIVO(generalNivel1A), OBJETIVO(generalNivel1B), OBJETIVO(generalNivel1C), OBJETIVO(helicopteros),
    OBJETIVO(generalNivel2A), OBJETIVO(generalNivel2B), OBJETIVO(generalNivel2C), OBJETIVO(generalNivel3A),
    OBJETIVO(generalNivel3B), OBJETIVO(generalNivel3C),
};

class ColisionesMisionTest : public MisionRealTest {
protected:
    // Every target of every pool back to rest, the hero out of the way.
    void limpiar() {
        salidaDe([&] { p->iniciarPantalla(); });
        p->jugador->setX(0);
        p->jugador->setY(470);
        p->jugador->setFantasma(1);
    }
    // The target active, solid and sturdy with its centre on (260, 200).
    void poner(Elemento* e) {
        e->setActivo(1);
        e->setFantasma(0);
        e->setImpactosParaMorir(50);
        e->setX(float(260 - e->getAncho() / 2));
        e->setY(float(200 - e->getAlto() / 2));
    }
    // Of `primero` and `segundo` on one spot, which took the only bullet.
    void comprobarPar(const Objetivo& primero, const Objetivo& segundo) {
        limpiar();
        Elemento* a = primero.miembro(p);
        Elemento* b = segundo.miembro(p);
        ASSERT_NE(a, nullptr) << primero.nombre;
        ASSERT_NE(b, nullptr) << segundo.nombre;
        poner(b);
        poner(a);
        Elemento* bala = p->jugador->getDisparoJugador()->getDisparo(0);
        bala->setActivo(1);
        bala->setX(float(260 - bala->getAncho() / 2));
        bala->setY(float(200 - bala->getAlto() / 2));
        ASSERT_TRUE(a->colision(bala)) << primero.nombre << " no toca la bala";
        ASSERT_TRUE(b->colision(bala)) << segundo.nombre << " no toca la bala";
        salidaDe([&] { p->comprobarColisiones(); });
        EXPECT_EQ(bala->getActivo(), 0) << primero.nombre;
        if (primero.recibeGolpes) {
            EXPECT_EQ(a->impactosParaMorir, 49) << primero.nombre << " antes que " << segundo.nombre;
        }
        EXPECT_EQ(b->impactosParaMorir, 50) << segundo.nombre << " después de " << primero.nombre;
    }
    void comprobarOrden(int nivel, std::vector<Objetivo> orden) {
        empezarMision(nivel);
        orden.insert(orden.end(), ordenComun.begin(), ordenComun.end());
        for (size_t i = 0; i + 1 < orden.size(); i++) {
            SCOPED_TRACE(std::string("misión ") + std::to_string(nivel));
            if (std::string(orden[i].nombre) == orden[i + 1].nombre) continue;
            comprobarPar(orden[i], orden[i + 1]);
        }
    }
};

TEST_F(ColisionesMisionTest, EachMissionTestsItsTargetsInItsOwnOrder) {
    comprobarOrden(Nivel::nivel1, ordenNivel1);
    comprobarOrden(Nivel::nivel2, ordenNivel2);
    comprobarOrden(Nivel::nivel3, ordenNivel3);
}

}  // namespace
