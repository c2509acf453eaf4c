// Every enemy kind with its pictures from the data pack, moving over the
// play area and dying there: each picture loads with a transparent corner,
// the kind shows where it is, and its death leaves an explosion on screen.
// With ZAMBOMELON_FOTOGRAMAS set to a folder, a few frames of each kind are
// saved there as BMP files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AutoMarino.h"
#include "Ayudas.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Jugador.h"
#include "Marinos.h"
#include "Mina.h"
#include "MundoEnemigos.h"
#include "Tanque.h"
#include "Taxi.h"
#include "TipoElemento.h"
#include "Yate.h"

using enemigos::MundoEnemigos;

namespace {

namespace TM = TipoMovimiento;
namespace TE = TipoElemento;

// Archive paths passed to Frame::loadFromRAR, each with one entry name per picture.
const char* const generales = "data/ene_generales.zim";
const char* const fase = "data/ene_fase.zim";
const char* const carrozas = "data/carrozas.zim";
// The canvas is cleared to this colour each frame, and ayudas::cajaDeTinta measures only the
// pixels that differ from it. A sprite pixel painted in exactly this colour is therefore invisible
// to the box checks.
const Uint32 fondo = 0x3C5A6E;  // a sea-and-asphalt grey blue

// Builds n entry names, raiz + i + sufijo + ".zimp", for i from 0 to n-1. For example,
// numeradas("lancha_", 2, "b") gives lancha_0b.zimp and lancha_1b.zimp. cargar appends pictures in
// list order, so the i-th name becomes frame i of what is loaded.
std::vector<std::string> numeradas(const std::string& raiz, int n, const std::string& sufijo = "") {
    std::vector<std::string> v;
    for (int i = 0; i < n; i++) v.push_back(raiz + std::to_string(i) + sufijo + ".zimp");
    return v;
}

// Takes `a` by value, so the caller's vector is untouched. The entries of `a` come first, which
// puts the "a" helicopter pictures at frames 0 to 15 and the "b" ones at 16 to 31.
std::vector<std::string> mas(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An enemy of any class as the play field drives it.
struct Actor {
    // filmar reads activity, centre and type through this pointer. The enemy is deleted only by
    // `borrar`.
    Enemigo* enemigo;
    std::function<void(SDL_Surface*, Jugador*)> pasar;  // move and draw
    // Returns what addImpactosParaMorir returns; filmar keeps hitting while that value is above
    // zero.
    std::function<int(Audio*, Juego*, Explosion*)> golpe;
    std::function<void()> borrar;
};

// Turns a typed enemy into an Actor whose lambdas capture the pointer and a copy of `pasar`, so
// nothing refers back to the caller's locals. T has to be written out at each call, because a
// lambda argument cannot deduce the std::function parameter.
template <class T>
Actor actor(T* e, std::function<void(T*, SDL_Surface*, Jugador*)> pasar) {
    return {e, [e, pasar](SDL_Surface* s, Jugador* j) { pasar(e, s, j); },
            [e](Audio* a, Juego* j, Explosion* x) { return e->addImpactosParaMorir(a, j, x); }, [e] { delete e; }};
}

// The base supplies lienzo(), explosion, audio and juego, which are used here unqualified.
class FotogramasEnemigos : public MundoEnemigos {
protected:
    // Frees every surface cargar collected, after the test body has run and each filmar has
    // deleted its enemy.
    void TearDown() override {
        for (SDL_Surface* s : fotos_) SDL_FreeSurface(s);
    }

    // Appends the pictures of `archivo` to `e`, each checked on the way.
    void cargar(Elemento& e, const char* archivo, const std::vector<std::string>& entradas) {
        for (const std::string& n : entradas) {
            Frame f;
            f.loadFromRAR(archivo, n.c_str());
            // A fatal assertion here leaves cargar only, so the rest of this list is not loaded
            // and the calling test carries on.
            ASSERT_NE(f.surface, nullptr) << n;
            Uint8 r, g, b, a;
            // Reads pixel (0, 0) and splits it with the surface's own format. An alpha of 0 means
            // the corner is transparent; for a format without alpha, SDL_GetRGBA reports 255.
            SDL_GetRGBA(Elemento::SDL_GetPixel(f.surface, 0, 0), f.surface->format, &r, &g, &b, &a);
            EXPECT_EQ(a, 0) << n << ": its corner is not transparent";
            // The surface is recorded before the frame is handed to the element, so TearDown can
            // free it.
            fotos_.push_back(f.surface);
            e.addFrame(f);
        }
    }

    // `ciclos` frames of play, then hits until it dies and 16 frames more;
    // the frames listed are saved when asked for.
    void filmar(const std::string& nombre, Actor a, int ciclos) {
        SCOPED_TRACE(nombre);
        explosion->iniciar();
        // The hero sits at (300, 400). The steering kinds receive its x through `pasar` and chase
        // or aim at it.
        Jugador heroe(8);
        heroe.setX(300);
        heroe.setY(400);
        SDL_Surface* l = lienzo();
        // Each frame clears the canvas and draws the enemy only while it is active. Ground
        // explosions are drawn first, air explosions over them.
        auto pintar = [&](int n) {
            SDL_FillRect(l, nullptr, fondo);
            if (a.enemigo->getActivo()) a.pasar(l, &heroe);
            explosion->dibujarExplosionTierra(l);
            explosion->dibujarExplosionAire(l);
            // Saves five chosen frames. With ciclos 50 these are 1, 25, 50, 53 and 60, the last
            // two after the death.
            if (n == 1 || n == ciclos / 2 || n == ciclos || n == ciclos + 3 || n == ciclos + 10)
                ayudas::guardarSiSePide("ZAMBOMELON_FOTOGRAMAS", l, nombre + "_" + std::to_string(n));
        };
        // Every cycle of play must keep the enemy active, so each test's start position and
        // movement table must keep it inside the play area for all `ciclos` cycles.
        for (int n = 1; n <= ciclos; n++) {
            pintar(n);
            ASSERT_EQ(a.enemigo->getActivo(), 1) << "left the play area at " << n;
        }
        // It shows where it is, and nothing is drawn far from it.
        Enemigo* e = a.enemigo;
        // Bounding box of everything that differs from the background. The enemy's centre must
        // fall inside it, a loose check that the picture is drawn where the enemy says it is.
        const SDL_Rect caja = ayudas::cajaDeTinta(l, fondo);
        EXPECT_GT(caja.w, 0);
        EXPECT_LE(caja.x, int(e->getCentroX()));
        EXPECT_GE(caja.x + caja.w, int(e->getCentroX()));
        EXPECT_LE(caja.y, int(e->getCentroY()));
        EXPECT_GE(caja.y + caja.h, int(e->getCentroY()));

        // Hits until golpe returns zero or less. The cap of 100 stops the loop for a kind that
        // never reaches zero.
        int golpes = 0;
        while (a.golpe(audio, &juego, explosion) > 0 && golpes < 100) golpes++;
        // Sixteen more frames numbered after the play frames, so the frames saved at ciclos + 3
        // and ciclos + 10 show the death.
        for (int n = ciclos + 1; n <= ciclos + 16; n++) {
            pintar(n);
            // By the third frame after death something must still be on screen. Mines are left out
            // of this check.
            if (n == ciclos + 3 && e->getTipoElemento() != TE::mina) {
                EXPECT_GT(ayudas::cajaDeTinta(l, fondo).w, 0) << "no explosion on screen";
            }
        }
        // The enemy is deleted only after its last frame has been drawn.
        a.borrar();
    }

    std::vector<SDL_Surface*> fotos_;
};

// Three flyer kinds share one setup. Each gets 18 pictures to match GeneralNivel1(18), moves down,
// then down-right, then chases the hero with a movement of -1 cycles, which never ends.
TEST_F(FotogramasEnemigos, FlyersSteerAndDie) {
    const struct {
        const char* nombre;
        int tipo;
    } gaviotas[] = {{"gaviota1", TE::gaviota1}, {"gaviota2", TE::gaviota2}, {"navepeq", TE::navepeq}};
    for (const auto& g : gaviotas) {
        auto* e = new GeneralNivel1(18);
        cargar(*e, generales, numeradas(std::string(g.nombre) + "_", 18));
        e->setTipoElemento(g.tipo);
        e->setActivo(1);
        e->setX(150);
        e->setY(20);
        e->addMovimiento(TM::recto, 20, 0, 6, -1);
        e->addMovimiento(TM::recto, 30, 6, 2, -1);
        e->addMovimiento(TM::perseguir, -1, 0, 6, -1);
        // The qualified call uses Elemento's draw rather than any override of dibujar in
        // GeneralNivel1.
        filmar(g.nombre, actor<GeneralNivel1>(e, [](GeneralNivel1* x, SDL_Surface* s, Jugador* j) {
                   x->mover(int(j->getX()));
                   x->Elemento::dibujar(s);
               }),
               50);
    }

    auto* h = new Helicoptero(32);
    // Sixteen "a" pictures followed by sixteen "b" pictures. An interval of 1 alternates the
    // second picture, frame + 16, every other cycle.
    cargar(*h, generales, mas(numeradas("helicoptero_", 16, "a"), numeradas("helicoptero_", 16, "b")));
    h->setIntervaloFrames(1);
    h->setTipoElemento(TE::helicoptero);
    h->setActivo(1);
    h->setX(380);
    h->setY(30);
    // Flies while aiming at the hero for 25 cycles, then stops for good.
    h->addMovimiento(TM::rectoApuntando, 25, -3, 6, -1);
    h->addMovimiento(TM::parar, -1, 0, 0, -1);
    filmar("helicoptero", actor<Helicoptero>(h, [](Helicoptero* x, SDL_Surface* s, Jugador* j) {
               x->mover(int(j->getX()));
               x->dibujar(s);
           }),
           50);

    auto* b = new AutoMarino(32);
    cargar(*b, fase, mas(numeradas("lancha_", 16), numeradas("lancha_", 16, "b")));
    b->setTipoElemento(TE::lancha);
    b->setActivo(1);
    b->setX(60);
    b->setY(40);
    b->addMovimiento(TM::recto, 20, 0, 5, -1);
    // The second movement never ends, so the last cycles of the 50 drift at (5, 3).
    b->addMovimiento(TM::recto, -1, 5, 3, -1);
    filmar("lancha", actor<AutoMarino>(b, [](AutoMarino* x, SDL_Surface* s, Jugador* j) {
               x->mover(int(j->getX()));
               x->dibujar(s);
           }),
           50);
}

TEST_F(FotogramasEnemigos, VehiclesTurnAimAndDie) {
    // The police car uses the two-picture layout with its default interval of 8.
    auto* p = new CochePolicia(32);
    cargar(*p, fase, mas(numeradas("cpolicia_", 16), numeradas("cpolicia_", 16, "b")));
    p->setTipoElemento(TE::cpolicia);
    p->setActivo(1);
    p->setX(100);
    p->setY(20);
    p->addMovimiento(TM::recto, 20, 0, 6, -1);
    p->addMovimiento(TM::recto, -1, 6, 0, -1);
    filmar("cpolicia", actor<CochePolicia>(p, [](CochePolicia* x, SDL_Surface* s, Jugador* j) {
               x->mover(int(j->getX()));
               x->dibujar(s);
           }),
           50);

    // A taxi has the 16 direction pictures only, and it is drawn through Elemento's draw.
    auto* t = new Taxi(16);
    cargar(*t, fase, numeradas("taxi_", 16));
    t->setTipoElemento(TE::taxi);
    t->setActivo(1);
    t->setX(400);
    t->setY(20);
    t->addMovimiento(TM::recto, 20, 0, 6, -1);
    t->addMovimiento(TM::recto, -1, -6, 0, -1);
    filmar("taxi", actor<Taxi>(t, [](Taxi* x, SDL_Surface* s, Jugador* j) {
               x->mover(int(j->getX()));
               x->Elemento::dibujar(s);
           }),
           50);

    // The tank and barkito share the Tanque class: 16 body pictures followed by 8 turret pictures.
    // iniciar is called before activation.
    const struct {
        const char* nombre;
        int tipo;
        const char* cuerpo;
        const char* torreta;
    } torretas[] = {{"tanque", TE::tanque, "tanquecuerpo_", "tanquetorreta_"},
                    {"barkito", TE::barkito, "barkito_", "barkito_torre"}};
    for (const auto& k : torretas) {
        auto* e = new Tanque(24);
        cargar(*e, fase, mas(numeradas(k.cuerpo, 16), numeradas(k.torreta, 8)));
        e->setTipoElemento(k.tipo);
        e->iniciar();
        e->setActivo(1);
        e->setX(80);
        e->setY(30);
        e->addMovimiento(TM::recto, 25, 0, 4, -1);
        e->addMovimiento(TM::recto, 20, 6, 1, -1);
        e->addMovimiento(TM::parar, -1, 0, 0, -1);
        filmar(k.nombre, actor<Tanque>(e, [](Tanque* x, SDL_Surface* s, Jugador* j) {
                   x->mover(int(j->getX()));
                   // This is the only draw in these tests that is also given the hero.
                   x->dibujar(s, j);
               }),
               60);
    }

    // All fourteen car models side by side, driving down and up.
    for (int k = 0; k <= ModeloCoche::csmart_ve; k++) {
        // The names are loaded in this order, two pictures each, so the frame list holds 28
        // pictures to match CocheSimple(28). Model k's pictures are entries 2k and 2k+1.
        static const char* const modelos[] = {"cmercedes_cr", "cmercedes_gr", "cmercedes_rj", "cautobus_",
                                              "ckadett_az",   "ckadett_rj",   "ckadett_vd",   "cpicasso_az",
                                              "cpicasso_gr",  "cpicasso_vi",  "cseicento_gr", "csmart_am",
                                              "csmart_az",    "csmart_ve"};
        auto* c = new CocheSimple(28);
        for (const char* m : modelos) cargar(*c, fase, numeradas(m, 2));
        c->setTipoElemento(TE::cocheSimple);
        c->selCoche(k);
        c->setActivo(1);
        c->setX(float(20 + 35 * k));
        c->setY(k % 2 ? 380 : 20);
        c->addMovimiento(TM::recto, -1, 0, k % 2 ? -3 : 3, -1);
        // mover(0) is given no hero position; cars only follow their table.
        filmar("coche" + std::to_string(k), actor<CocheSimple>(c, [](CocheSimple* x, SDL_Surface* s, Jugador*) {
                   x->mover(0);
                   x->dibujar(s);
               }),
               30);
    }
}

TEST_F(FotogramasEnemigos, LargeFlyersWalkBurnAndDie) {
    const struct {
        const char* nombre;
        int tipo;
    } medianas[] = {{"mediana1", TE::mediana1}, {"mediana2", TE::mediana2}, {"abispa", TE::abispa}};
    // Each kind loads 12 pictures in the order 0a, 0b, 0c, 1a and so on up to 3c. It enters from y
    // -40, moves down at 5 px for 30 cycles, then stops.
    for (const auto& m : medianas) {
        const char* nombre = m.nombre;
        auto* e = new GeneralNivel2(12);
        std::vector<std::string> v;
        for (int d = 0; d < 4; d++)
            for (const char* letra : {"a", "b", "c"})
                v.push_back(nombre + std::string("_") + std::to_string(d) + letra + ".zimp");
        cargar(*e, generales, v);
        e->setTipoElemento(m.tipo);
        e->setActivo(1);
        e->setX(200);
        e->setY(-40);
        e->addMovimiento(TM::recto, 30, 0, 5, -1);
        e->addMovimiento(TM::parar, -1, 0, 0, -1);
        filmar(nombre, actor<GeneralNivel2>(e, [](GeneralNivel2* x, SDL_Surface* s, Jugador*) {
                   x->mover(0);
                   x->dibujar(s);
               }),
               50);
    }
    const struct {
        const char* nombre;
        int tipo;
    } grandes[] = {{"navegrande", TE::navegrande}, {"zepelin", TE::zepelin}, {"rascasio", TE::rascasio}};
    for (const auto& g : grandes) {
        // Three body pictures. The shadow and both fires are separate elements reached through
        // pointers, and each needs its own pictures loaded.
        auto* e = new GeneralNivel3(3);
        cargar(*e, generales, numeradas(std::string(g.nombre) + "_", 3));
        cargar(*e->sombra, generales, {std::string(g.nombre) + "_sombra.zimp"});
        cargar(*e->fuego0, generales, numeradas("fuego0_", 2));
        cargar(*e->fuego1, generales, numeradas("fuego1_", 2));
        e->setTipoElemento(g.tipo);
        e->setActivo(1);
        e->setX(150);
        e->setY(-60);
        e->setImpactosParaMorir(8);  // both fires burning
        e->addMovimiento(TM::recto, 30, 0, 5, -1);
        e->addMovimiento(TM::parar, -1, 0, 0, -1);
        filmar(g.nombre, actor<GeneralNivel3>(e, [](GeneralNivel3* x, SDL_Surface* s, Jugador*) {
                   x->mover(0);
                   x->dibujar(s);
               }),
               50);
    }
}

TEST_F(FotogramasEnemigos, SeaAndGroundKindsPlayTheirMotions) {
    // These kinds get no movement table here; mover() takes no hero.
    for (const char* nombre : {"cangrebot", "purpito"}) {
        auto* e = new Marinos(7);
        cargar(*e, fase, numeradas(std::string(nombre) + "_", 7));
        e->setTipoElemento(std::string(nombre) == "purpito" ? TE::purpito : TE::cangrebot);
        e->iniciar();
        e->setActivo(1);
        e->setX(220);
        e->setY(60);
        filmar(nombre, actor<Marinos>(e, [](Marinos* x, SDL_Surface* s, Jugador*) {
                   x->mover();
                   x->dibujar(s);
               }),
               60);
    }

    // The movements are 40 cycles down at 3 px, a 20-cycle stop, then down forever. Seventy cycles
    // of film reach the third entry.
    auto* k = new Concha(5);
    cargar(*k, fase, numeradas("konsha_", 5));
    k->setTipoElemento(TE::konsha);
    k->iniciar();
    k->setActivo(1);
    k->setX(240);
    k->setY(40);
    k->addMovimiento(TM::recto, 40, 0, 3, -1);
    k->addMovimiento(TM::parar, 20, 0, 0, -1);
    k->addMovimiento(TM::recto, -1, 0, 3, -1);
    filmar("konsha", actor<Concha>(k, [](Concha* x, SDL_Surface* s, Jugador*) {
               x->mover();
               x->dibujar(s);
           }),
           70);

    const struct {
        const char* nombre;
        int tipo, frames;
        std::vector<std::string> fotos;
    } construcciones[] = {
        {"caseta", TE::caseta, 3, numeradas("caseta_", 3)},
        {"barrera0", TE::barrera0, 2, numeradas("barrera0_", 2)},
        {"barrera1", TE::barrera1, 2, numeradas("barrera1_", 2)},
        {"barrera2", TE::barrera2, 2, numeradas("barrera2_", 2)},
        {"barrera3", TE::barrera3, 2, numeradas("barrera3_", 2)},
    };
    // Each kind's frame count matches the number of its pictures.
    for (const auto& c : construcciones) {
        auto* e = new Construcciones(c.frames);
        cargar(*e, fase, c.fotos);
        e->setTipoElemento(c.tipo);
        e->iniciar();
        e->setActivo(1);
        e->setX(200);
        e->setY(20);
        filmar(c.nombre, actor<Construcciones>(e, [](Construcciones* x, SDL_Surface* s, Jugador*) {
                   x->mover();
                   // When the construction's own counter reaches 20, it takes one hit with null
                   // audio, game and explosion. The later frames show it after that hit, and
                   // filmar still requires it to stay active to cycle 40.
                   if (x->ciclos == 20) x->addImpactosParaMorir(nullptr, nullptr, nullptr);
                   x->dibujar(s);
               }),
               40);
    }

    // Mine entry names have no underscore before the index. filmar skips the explosion check for
    // this kind.
    auto* m = new Mina(10);
    cargar(*m, fase, numeradas("mina", 10));
    m->setTipoElemento(TE::mina);
    m->iniciar();
    m->setActivo(1);
    m->setX(150);
    m->setY(200);
    filmar("mina", actor<Mina>(m, [](Mina* x, SDL_Surface* s, Jugador*) {
               x->mover();
               x->dibujar(s);
           }),
           60);

    // Every carriage loads all four models' pictures, 4 each, to fill Carroza(16), and selCarroza
    // picks one of them. Fires and smoke get 3 pictures each.
    for (int modelo = 0; modelo <= ModeloCarroza::c_barco; modelo++) {
        auto* c = new Carroza(16);
        for (const char* n : {"c_castillo", "c_demonio", "c_mar", "c_barco"}) cargar(*c, carrozas, numeradas(n, 4));
        cargar(*c->fuego0, carrozas, numeradas("fuego0_", 3));
        cargar(*c->fuego1, carrozas, numeradas("fuego1_", 3));
        cargar(*c->humo, carrozas, numeradas("humo", 3));
        c->setTipoElemento(TE::carroza);
        c->iniciar();
        c->selCarroza(modelo);
        c->setActivo(1);
        c->setX(120);
        c->setY(-60);
        // Models 0 to 3 need 8, 16, 24 and 8 hits to die.
        c->setImpactosParaMorir(8 + 8 * (modelo % 3));  // some burning, some smoking
        filmar("carroza" + std::to_string(modelo), actor<Carroza>(c, [](Carroza* x, SDL_Surface* s, Jugador*) {
                   x->mover(0);
                   x->dibujar(s);
               }),
               90);
    }
}

}  // namespace
