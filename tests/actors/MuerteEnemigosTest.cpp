// How every enemy kind dies: the hits it takes, the points, the death sound,
// the explosions at its centre, the gift left to read, and whether it is
// gone, reset or left on the road as a wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "AutoMarino.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Laminas.h"
#include "Marinos.h"
#include "Mina.h"
#include "MundoEnemigos.h"
#include "Tanque.h"
#include "Taxi.h"
#include "TipoElemento.h"
#include "Yate.h"

using enemigos::Laminas;
using enemigos::MundoEnemigos;

namespace {

namespace TE = TipoElemento;
namespace ES = EfectoSonido;

// The operations of one class, called by name as the play field does.
struct Operaciones {
    // Builds an enemy of the class with n frames; the test deletes it through borrar, which casts
    // back to the same class.
    Enemigo* (*crear)(int frames);
    void (*iniciar)(Enemigo*);
    // Takes one hit and returns the hits still needed; 0 means the enemy died on this hit.
    int (*golpe)(Enemigo*, Audio*, Juego*, Explosion*);
    void (*borrar)(Enemigo*);
};

// Binds the four operations of class T; each cast holds only for an Enemigo made by the same
// crear.
template <class T>
Operaciones clase() {
    return {[](int n) -> Enemigo* { return new T(n); }, [](Enemigo* e) { static_cast<T*>(e)->iniciar(); },
            [](Enemigo* e, Audio* a, Juego* j, Explosion* x) {
                return static_cast<T*>(e)->addImpactosParaMorir(a, j, x);
            },
            [](Enemigo* e) { delete static_cast<T*>(e); }};
}

// An explosion started: its kind and its centre.
struct Estallido {
    int tipo;
    float x, y;
    // Orders by kind, then x, then y, so two sorted lists compare equal whatever order the sprites
    // were started in.
    bool operator<(const Estallido& o) const { return std::tie(tipo, x, y) < std::tie(o.tipo, o.x, o.y); }
    bool operator==(const Estallido& o) const { return tipo == o.tipo && x == o.x && y == o.y; }
};

// Lets gtest print both lists when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& os, const Estallido& e) {
    return os << "{" << e.tipo << " at " << e.x << ", " << e.y << "}";
}

class MuerteEnemigos : public MundoEnemigos {
protected:
    // The kind of each explosion sprite now playing. A pool's kind is found
    // by filling the pool; the kinds that share a pool mark their sprites.
    static std::vector<Estallido> estallidos() {
        // Maps slot index to explosion kind. It is built on the first call and kept for the rest
        // of the process. A slot that no listed kind filled stays -1.
        static std::vector<int> tipoDe;
        if (tipoDe.empty()) {
            tipoDe.assign(Explosion::numExplosiones, -1);
            for (int tipo : {TE::expGaviota1, TE::expGaviota2, TE::expNavepeq, TE::expNavemed, TE::expgrande,
                             TE::expBalaenemigo2, TE::expCangrebot, TE::lanchaExp, TE::casetaExp, TE::expPompaGr,
                             TE::expPompaPeq, TE::expCoche, TE::expMed0, TE::expMed1, TE::expBalaenemigo3, TE::expgr0,
                             TE::expBarrera, TE::expTanque, TE::expPurpito, TE::expBarkito}) {
                // Each kind starts from empty pools, so the slots active after filling are the
                // ones crearExplosion uses for that kind. A later kind that shares those slots
                // overwrites the earlier one.
                explosion->iniciar();
                while (explosion->elementoLibre(tipo) >= 0) explosion->crearExplosion(tipo, 0, 0);
                for (int i = 0; i < Explosion::numExplosiones; i++)
                    if (explosion->explosiones[i]->getActivo()) tipoDe[size_t(i)] = tipo;
            }
            // Clears the sprites used to map the pools, so the first call returns nothing and
            // leaves no explosion playing.
            explosion->iniciar();
            return {};
        }
        std::vector<Estallido> v;
        for (int i = 0; i < Explosion::numExplosiones; i++) {
            Elemento* e = explosion->explosiones[i];
            if (!e->getActivo()) continue;
            const int marca = e->getTipoElemento();
            // Shared-pool kinds that mark their sprites are read from the sprite itself; every
            // other kind comes from the slot's entry in tipoDe.
            const int tipo = marca == TE::expCocheSinRestos || marca == TE::expTorre ? marca : tipoDe[size_t(i)];
            v.push_back({tipo, e->getX(), e->getY()});
        }
        // Sorted so the result compares with a sorted list of expected explosions.
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(MuerteEnemigos, EachKindDiesWithItsPointsSoundExplosionAndGift) {
    estallidos();  // finds the pools before anything plays
    enum Mapa { enMarcha, parado, final };
    struct Caso {
        const char* nombre;
        Operaciones clase;
        int tipo, frames;
        Mapa mapa;
        int impactos, puntos, sonido;  // sonido -1: none
        std::vector<Estallido> estallidos;  // from the centre
        int regalo;                         // readable after the death
        bool activo, fantasma;
    };
    const int agVida = TipoAgregador::agVida, ninguno = TipoAgregador::ninguno;
    // Each row gives the class, kind, frame count, map state, hits to die, points, sound,
    // explosions as offsets from the centre, gift left, and whether the enemy stays active and
    // ghost.
    const Caso casos[] = {
        {"gaviota1", clase<GeneralNivel1>(), TE::gaviota1, 18, enMarcha, 1, 10, ES::explosion_pajaros,
         {{TE::expGaviota1, 0, 0}}, ninguno, false, false},
        {"gaviota2", clase<GeneralNivel1>(), TE::gaviota2, 18, enMarcha, 1, 10, ES::explosion_pajaros,
         {{TE::expGaviota2, 0, 0}}, ninguno, false, false},
        {"navepeq", clase<GeneralNivel1>(), TE::navepeq, 18, enMarcha, 1, 10, ES::explosion,
         {{TE::expNavepeq, 0, 0}}, ninguno, false, false},
        {"a flyer of no listed kind", clase<GeneralNivel1>(), TE::mediana1, 18, enMarcha, 1, 10, -1, {}, ninguno,
         false, false},
        {"lancha", clase<AutoMarino>(), TE::lancha, 32, enMarcha, 1, 10, ES::explosion_agua,
         {{TE::lanchaExp, 0, 0}}, ninguno, false, false},
        {"helicoptero", clase<Helicoptero>(), TE::helicoptero, 32, enMarcha, 1, 10, ES::explosion,
         {{TE::expNavemed, 0, 0}}, ninguno, false, false},
        {"cpolicia", clase<CochePolicia>(), TE::cpolicia, 32, enMarcha, 6, 200, ES::explosion,
         {{TE::expCoche, 0, 0}}, ninguno, false, false},
        {"taxi", clase<Taxi>(), TE::taxi, 16, enMarcha, 6, 150, ES::explosion, {{TE::expCoche, 0, 0}}, ninguno,
         false, false},
        {"tanque", clase<Tanque>(), TE::tanque, 24, enMarcha, 16, 220, ES::exp_grande, {{TE::expTanque, 0, 0}},
         ninguno, false, false},
        {"tanque on a stopped map", clase<Tanque>(), TE::tanque, 24, parado, 16, 220, ES::exp_grande,
         {{TE::expMed0, 0, 0}}, ninguno, false, false},
        {"barkito", clase<Yate>(), TE::barkito, 24, enMarcha, 10, 220, ES::exp_grande, {{TE::expBarkito, 0, 0}},
         ninguno, false, false},
        {"mediana2", clase<GeneralNivel2>(), TE::mediana2, 12, enMarcha, 10, 100, ES::explosion,
         {{TE::expNavemed, 0, 0}}, ninguno, false, false},
        {"mediana1", clase<GeneralNivel2>(), TE::mediana1, 12, enMarcha, 10, 100, ES::explosion,
         {{TE::expNavemed, 0, 0}}, ninguno, false, false},
        {"abispa", clase<GeneralNivel2>(), TE::abispa, 12, enMarcha, 10, 100, ES::explosion,
         {{TE::expNavemed, 0, 0}}, ninguno, false, false},
        {"navegrande", clase<GeneralNivel3>(), TE::navegrande, 3, enMarcha, 22, 250, ES::explosion,
         {{TE::expgrande, 0, 0}}, agVida, false, false},
        {"zepelin", clase<GeneralNivel3>(), TE::zepelin, 3, enMarcha, 22, 250, ES::explosion,
         {{TE::expgrande, 0, 0}}, agVida, false, false},
        {"rascasio", clase<GeneralNivel3>(), TE::rascasio, 3, enMarcha, 22, 250, ES::explosion,
         {{TE::expgrande, 0, 0}}, agVida, false, false},
        {"cangrebot", clase<Marinos>(), TE::cangrebot, 7, enMarcha, 10, 150, ES::explosion_agua,
         {{TE::expCangrebot, 0, 0}}, ninguno, false, false},
        {"purpito", clase<Marinos>(), TE::purpito, 7, enMarcha, 10, 150, ES::explosion_agua,
         {{TE::expPurpito, 0, 0}}, ninguno, false, false},
        {"cocheSimple", clase<CocheSimple>(), TE::cocheSimple, 28, enMarcha, 2, 50, ES::explosion,
         {{TE::expCoche, 0, 0}}, ninguno, false, false},
        {"cocheSimple once the boss part began", clase<CocheSimple>(), TE::cocheSimple, 28, final, 2, 50,
         ES::explosion, {{TE::expCocheSinRestos, 0, 0}}, ninguno, false, false},
        {"cocheSimple on a stopped map", clase<CocheSimple>(), TE::cocheSimple, 28, parado, 2, 50, ES::explosion,
         {{TE::expCocheSinRestos, 0, 0}}, ninguno, false, false},
        {"konsha", clase<Concha>(), TE::konsha, 5, enMarcha, 10, 200, ES::explosion, {{TE::expCoche, 0, 0}},
         ninguno, false, false},
        {"konsha on a stopped map", clase<Concha>(), TE::konsha, 5, parado, 10, 200, ES::explosion,
         {{TE::expCocheSinRestos, 0, 0}}, ninguno, false, false},
        {"carroza", clase<Carroza>(), TE::carroza, 16, enMarcha, 30, 500, ES::exp_jefes,
         {{TE::expMed0, -40, -20},
          {TE::expNavemed, 30, -80},
          {TE::expNavemed, -10, -60},
          {TE::expgrande, 0, 0},
          {TE::expMed1, 0, 80}},
         agVida, true, true},
        {"caseta", clase<Construcciones>(), TE::caseta, 3, enMarcha, 8, 120, ES::explosion_caseta,
         {{TE::casetaExp, 0, 0}}, ninguno, false, false},
        {"barrera0", clase<Construcciones>(), TE::barrera0, 2, enMarcha, 5, 10, ES::explosion,
         {{TE::expBarrera, 0, 0}}, ninguno, false, false},
        {"barrera1", clase<Construcciones>(), TE::barrera1, 2, enMarcha, 5, 10, ES::explosion,
         {{TE::expBarrera, 0, 0}}, ninguno, false, false},
        {"barrera2", clase<Construcciones>(), TE::barrera2, 2, enMarcha, 5, 10, ES::explosion,
         {{TE::expBarrera, 0, 0}}, ninguno, false, false},
        {"barrera3", clase<Construcciones>(), TE::barrera3, 2, enMarcha, 5, 10, ES::explosion,
         {{TE::expBarrera, 0, 0}}, ninguno, false, false},
        {"mina", clase<Mina>(), TE::mina, 10, enMarcha, 8, 0, ES::explosion, {}, ninguno, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the explosions and sounds of the previous case, since the shared explosion owner
        // and mixer outlive each iteration.
        explosion->iniciar();
        callar();
        // Declared before the enemy is made, so its pictures are freed at the end of the
        // iteration, after borrar has deleted the enemy.
        Laminas laminas;
        Enemigo* e = c.clase.crear(c.frames);
        // Frames of 40 x 30 put the centre at (100.5 + 20, 50 + 15) = (120.5, 65), the origin of
        // the expected explosions.
        laminas.llenar(*e, c.frames, 40, 30);
        e->setTipoElemento(c.tipo);
        c.clase.iniciar(e);  // every mission start resets every member
        e->setActivo(1);
        e->setX(100.5f);
        e->setY(50);
        // A gift is set before death so the test can see whether the death clears it to ninguno or
        // leaves agVida.
        e->setTipoRegalo(TipoAgregador::agVida);
        // A nonzero counter shows whether the death reset the enemy: it must read 0 without a gift
        // and still 33 with one.
        e->ciclos = 33;
        // Starting from 1000 makes the points added by the death show as the difference.
        juego.setPuntos(1000);
        juego.setHacerClip(1);
        // The map state picks the explosion for some kinds: a stopped map turns tanque's expTanque
        // into expMed0 and cocheSimple's expCoche into expCocheSinRestos.
        juego.setMapaParado(c.mapa == parado);
        juego.setEnFinal(c.mapa == final);

        int golpes = 0, quedan = 0;
        // Hits until golpe returns 0 or less; the cap of 100 ends the loop for a kind that never
        // dies.
        do {
            quedan = c.clase.golpe(e, audio, &juego, explosion);
            golpes++;
            // Before death each hit must lower the count by one and add neither points nor sound;
            // tanque, needing 16, returns 15 after the first hit.
            if (quedan > 0) {
                ASSERT_EQ(quedan, c.impactos - golpes);
                ASSERT_EQ(juego.getPuntos(), 1000);
                ASSERT_EQ(Mix_Playing(-1), 0);
            }
        } while (quedan > 0 && golpes < 100);
        EXPECT_EQ(golpes, c.impactos);
        EXPECT_EQ(quedan, 0);
        EXPECT_EQ(juego.getPuntos(), 1000 + c.puntos);
        EXPECT_EQ(juego.getHacerClip(), 0);
        if (c.sonido >= 0) {
            EXPECT_EQ(vecesSonando(c.sonido), 1);
        }
        // The mixer is paused, so the sound started at death is still playing; the flyer with no
        // sound must leave every channel silent.
        EXPECT_EQ(Mix_Playing(-1), c.sonido >= 0 ? 1 : 0);
        std::vector<Estallido> esperados;
        // For example, carroza's expMed0 at (-40, -20) is expected at (80.5, 45).
        for (const Estallido& x : c.estallidos) esperados.push_back({x.tipo, 120.5f + x.x, 65 + x.y});
        std::sort(esperados.begin(), esperados.end());
        // Only the explosions of this death are active, since the owner was cleared at the start
        // of the case.
        EXPECT_EQ(estallidos(), esperados);
        EXPECT_EQ(e->getTipoRegalo(), c.regalo);
        // Only the carroza row expects the enemy still active and ghost, left on the road as a
        // wreck.
        EXPECT_EQ(e->getActivo() != 0, c.activo);
        EXPECT_EQ(e->getFantasma() != 0, c.fantasma);
        // Reset at once, or left for the caller to read the gift.
        EXPECT_EQ(e->ciclos, c.regalo == ninguno ? 0 : 33);
        c.clase.borrar(e);
    }
    juego.setMapaParado(false);
    juego.setEnFinal(false);
}

}  // namespace
