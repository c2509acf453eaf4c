// Explosions: the pools and their pictures, how each kind plays in its pass,
// the car pool's wrecks, the tower wreck, full pools and the boss bursts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Explosion.h"
#include "MundoEnemigos.h"
#include "TipoElemento.h"

using enemigos::MundoEnemigos;

namespace {

// Each kind: its pool (first sprite, sprites, pictures), its pass, its last
// frame, the passes between frame steps, its drift per pass and whether it
// holds its last frame until it is off the screen.
struct Fila {
    int tipo;
    int inicio, cantidad, imagenes;
    bool aire;
    int ultimo, periodo, deriva;
    bool mantiene;
};

// The tower's wreck shares the second medium pool (141 to 146) and adds a 27th picture. Slots 190
// to 192 lie between the gr0 pool and the barrier pool and belong to no row.
const Fila filas[] = {
    {TipoElemento::expNavepeq, 0, 15, 8, true, 7, 1, 0, false},
    {TipoElemento::expGaviota1, 15, 15, 6, true, 5, 1, 0, false},
    {TipoElemento::expGaviota2, 30, 15, 6, true, 5, 1, 0, false},
    {TipoElemento::expNavemed, 45, 8, 8, true, 7, 2, 0, false},
    {TipoElemento::expgrande, 53, 4, 8, true, 7, 2, 0, false},
    {TipoElemento::expBalaenemigo2, 57, 40, 4, true, 3, 1, 0, false},
    {TipoElemento::expCangrebot, 97, 4, 9, false, 8, 2, 2, false},
    {TipoElemento::expPurpito, 101, 4, 8, false, 7, 3, 2, false},
    {TipoElemento::lanchaExp, 105, 4, 9, false, 8, 2, 0, false},
    {TipoElemento::casetaExp, 109, 4, 8, false, 7, 2, 2, true},
    {TipoElemento::expPompaGr, 113, 5, 3, true, 2, 1, 0, false},
    {TipoElemento::expPompaPeq, 118, 5, 3, true, 2, 1, 0, false},
    {TipoElemento::expMed0, 135, 6, 26, true, 25, 2, 2, false},
    {TipoElemento::expMed1, 141, 6, 27, true, 25, 2, 2, false},
    {TipoElemento::expTorre, 141, 6, 27, true, 26, 1, 0, true},
    {TipoElemento::expBalaenemigo3, 147, 40, 4, true, 3, 1, 0, false},
    {TipoElemento::expgr0, 187, 3, 26, false, 25, 1, 2, false},
    {TipoElemento::expBarrera, 193, 10, 4, false, 3, 3, 2, true},
    {TipoElemento::expTanque, 203, 2, 24, false, 23, 2, 2, true},
    {TipoElemento::expBarkito, 205, 2, 10, false, 9, 2, 2, false},
};
// The car pool (123 to 134) also serves the wreck-free car explosion, so it is kept apart from the
// table.
const Fila coches = {TipoElemento::expCoche, 123, 12, 9, false, 7, 2, 2, true};

// A type not in the table gets the car row. Callers pass only kinds that have a row or are car
// kinds.
const Fila& filaDe(int tipo) {
    for (const Fila& f : filas)
        if (f.tipo == tipo) return f;
    return coches;
}

class ExplosionTest : public MundoEnemigos {
protected:
    // One gameplay frame: the ground pass, then the air pass.
    void pasada() {
        explosion->dibujarExplosionTierra(lienzo());
        explosion->dibujarExplosionAire(lienzo());
    }
    // This is a direct index into the whole explosion array, not into a pool.
    Elemento* sprite(int i) { return explosion->explosiones[i]; }
    int activas(const Fila& f) {
        int n = 0;
        // Only the sprites in the row's own range are counted, so other pools never change the
        // result.
        for (int i = f.inicio; i < f.inicio + f.cantidad; i++) n += sprite(i)->getActivo();
        return n;
    }
    void apagarTodas() {
        for (Elemento* e : explosion->explosiones) e->setActivo(0);
    }
};

TEST_F(ExplosionTest, EveryPoolHoldsItsRangeWithItsPictures) {
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.tipo);
        // With the pool idle, the call answers the pool-relative index of its top sprite. For
        // example, it gives 14 for the 15-sprite small-ship pool.
        EXPECT_EQ(explosion->elementoLibre(f.tipo), f.cantidad - 1);
        Elemento* primero = sprite(f.inicio);
        for (int i = f.inicio; i < f.inicio + f.cantidad; i++) {
            Elemento* e = sprite(i);
            EXPECT_EQ(e->getFrames(), f.imagenes) << i;
            EXPECT_EQ(e->framesCargados, f.imagenes) << i;
            EXPECT_EQ(e->align, Align::alignCentro) << i;
            EXPECT_EQ(e->vAlign, VAlign::vAlignCentro) << i;
            EXPECT_FALSE(e->getActivo()) << i;
            for (int k = 0; k < f.imagenes; k++) {
                EXPECT_NE(e->listaFrames[k].surface, nullptr) << i << " frame " << k;
                // Every sprite in a pool points at the first sprite's surfaces, so the pictures
                // are loaded once for each pool.
                EXPECT_EQ(e->listaFrames[k].surface, primero->listaFrames[k].surface) << i << " frame " << k;
            }
        }
    }
    EXPECT_EQ(explosion->elementoLibre(TipoElemento::expCocheSinRestos), coches.cantidad - 1);
    // Kinds that are not explosions, a negative value and 59 all answer -1.
    const int sinReserva[] = {-1, TipoElemento::gaviota1, TipoElemento::balaenemigo2, TipoElemento::chispa, 59};
    for (int nada : sinReserva)
        EXPECT_EQ(explosion->elementoLibre(nada), -1) << nada;
    // The tank's explosion shows the medium one's first 23 pictures, then its
    // wreck: the same surfaces, decoded once, one reference for each pool.
    EXPECT_EQ(sprite(203)->getFrames(), 24);
    EXPECT_EQ(sprite(203)->listaFrames[22].surface, sprite(135)->listaFrames[22].surface);
    EXPECT_EQ(sprite(135)->listaFrames[22].surface->refcount, 2);
    // Picture 23 is the tank's own wreck, so here the two pools stop sharing.
    EXPECT_NE(sprite(203)->listaFrames[23].surface, sprite(135)->listaFrames[23].surface);
}

TEST_F(ExplosionTest, SlotsOfNoPoolHoldIdleSpritesThatNothingStarts) {
    for (int i = 190; i <= 192; i++) {
        ASSERT_NE(sprite(i), nullptr) << i;
        EXPECT_FALSE(sprite(i)->getActivo()) << i;
    }
    // Every pool filled: the idle slots stay idle and survive a reset.
    for (int tipo = 0; tipo <= TipoElemento::expBarkito; tipo++)
        for (int k = 0; k < 40; k++) explosion->crearExplosion(tipo, 100, 100);
    // Forty requests per kind are enough to fill even the 40-sprite pools. Every slot except 190
    // to 192 ends up active.
    for (int i = 0; i < Explosion::numExplosiones; i++)
        EXPECT_EQ(bool(sprite(i)->getActivo()), i < 190 || i > 192) << i;
    pasada();
    explosion->iniciar();
    for (Elemento* e : explosion->explosiones) EXPECT_FALSE(e->getActivo());
}

TEST_F(ExplosionTest, EachKindPlaysItsRowInItsOwnPass) {
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.tipo);
        explosion->iniciar();
        explosion->crearExplosion(f.tipo, 260, 100);
        // The first explosion of a kind takes the highest sprite of its pool.
        Elemento* e = sprite(f.inicio + f.cantidad - 1);
        ASSERT_TRUE(e->getActivo());

        // The other layer's pass leaves it alone.
        const int dibujosPrevios = e->contadorDibujo;
        // Three passes of the other layer must neither draw, step nor drift the sprite.
        for (int k = 0; k < 3; k++) {
            if (f.aire)
                explosion->dibujarExplosionTierra(lienzo());
            else
                explosion->dibujarExplosionAire(lienzo());
        }
        EXPECT_EQ(e->contadorDibujo, dibujosPrevios);
        EXPECT_EQ(e->getActualFrame(), 0);
        EXPECT_EQ(e->getY(), 100);

        explosion->iniciar();
        explosion->crearExplosion(f.tipo, 260, 100);
        const int dibujosAntes = e->contadorDibujo;
        bool activa = true;
        int frame = 0, dibujos = 0;
        float y = 100;
        // This models each kind. Every pass while active drifts y by deriva and counts one draw.
        // Every periodo-th pass steps the frame up to ultimo, then ends non-holding kinds at frame
        // 0. For example, the medium ship (7, 2) reaches 7 at pass 14 and ends at pass 16, so the
        // draw and drift of that pass still count.
        for (int p = 1; p <= (f.ultimo + 3) * f.periodo; p++) {
            pasada();
            if (activa) {
                y += float(f.deriva);
                dibujos++;
                if (p % f.periodo == 0) {
                    if (frame < f.ultimo)
                        frame++;
                    else if (!f.mantiene)
                        activa = false, frame = 0;
                }
            }
            ASSERT_EQ(bool(e->getActivo()), activa) << "pass " << p;
            ASSERT_EQ(e->getActualFrame(), frame) << "pass " << p;
            if (activa) {
                ASSERT_EQ(e->getY(), y) << "pass " << p;
            }
            ASSERT_EQ(e->contadorDibujo - dibujosAntes, dibujos) << "pass " << p;
        }
        // After the extra passes, only the kinds that hold their last frame are still active.
        EXPECT_EQ(activa, f.mantiene);
        if (!f.mantiene) continue;

        // A held wreck goes once a step finds it off the screen.
        e->setY(480 + 2 * e->getAlto() + 10);
        for (int p = 0; p < f.periodo; p++) pasada();
        EXPECT_FALSE(e->getActivo());
        EXPECT_EQ(e->getActualFrame(), 0);
        EXPECT_EQ(e->getTipoElemento(), 0);
    }
}

TEST_F(ExplosionTest, MediumExplosionEndsOnItsOwnLastFrameNotOnTheTowerWreck) {
    explosion->crearExplosion(TipoElemento::expMed1, 260, 100);
    // Sprite 146 is the top of the pool shared with the tower wreck.
    Elemento* e = sprite(146);
    int ultimoVisto = 0;
    for (int p = 0; p < 60 && e->getActivo(); p++) {
        pasada();
        if (e->getActivo()) ultimoVisto = std::max(ultimoVisto, e->getActualFrame());
    }
    EXPECT_FALSE(e->getActivo());
    // The medium explosion ends after picture 25. It never shows picture 26, the tower's wreck.
    EXPECT_EQ(ultimoVisto, 25);
}

TEST_F(ExplosionTest, TowerWreckStaysOnScreenUntilTheReset) {
    explosion->crearExplosion(TipoElemento::expTorre, 40, 300);
    Elemento* e = sprite(146);
    EXPECT_EQ(e->getTipoElemento(), TipoElemento::expTorre);
    // The tower steps every pass with no drift, reaching picture 26 at pass 26.
    for (int p = 1; p <= 26; p++) {
        pasada();
        ASSERT_EQ(e->getActualFrame(), p);
    }
    for (int p = 0; p < 300; p++) pasada();
    EXPECT_TRUE(e->getActivo());
    EXPECT_EQ(e->getActualFrame(), 26);
    EXPECT_EQ(e->getY(), 300);
    explosion->iniciar();
    EXPECT_FALSE(e->getActivo());
    EXPECT_EQ(e->getTipoElemento(), 0);
    // The freed sprite plays a plain medium explosion again.
    explosion->crearExplosion(TipoElemento::expMed1, 40, 300);
    // A plain medium explosion leaves the type at 0. It then plays out and ends within 60 passes
    // like any other.
    EXPECT_EQ(e->getTipoElemento(), 0);
    for (int p = 0; p < 60; p++) pasada();
    EXPECT_FALSE(e->getActivo());
}

TEST_F(ExplosionTest, CarExplosionLeavesAWreckThatScrollsAway) {
    explosion->crearExplosion(TipoElemento::expCoche, 260, 100);
    // Sprite 134 is the top of the car pool.
    Elemento* e = sprite(134);
    float y = 100;
    int frame = 0, p = 0, limite = 0;
    // Frames 0 to 7, a step every second pass before the draw, then the wreck.
    while (e->getActivo() && p < 400) {
        p++;
        const int dibujos = e->contadorDibujo;
        pasada();
        if (frame < 7) {
            if (p % 2 == 0) frame++;
        } else {
            // The wreck picture 8 follows picture 7 on the very next pass, without waiting for the
            // period.
            frame = 8;
        }
        // The pass that frees the sprite neither drifts it nor draws it, so no checks are made for
        // that pass.
        if (!e->getActivo()) break;
        y += 2;
        ASSERT_EQ(e->getActualFrame(), frame) << "pass " << p;
        ASSERT_EQ(e->getY(), y) << "pass " << p;
        ASSERT_EQ(e->contadorDibujo, dibujos + 1) << "pass " << p;
        limite = e->getLimiteInf();
    }
    EXPECT_EQ(frame, 8);
    EXPECT_FALSE(e->getActivo());
    EXPECT_EQ(e->getActualFrame(), 0);
    // Gone, undrawn, on the pass that found it past the bottom limit.
    EXPECT_GT(y, float(limite));
    EXPECT_LE(y - 2, float(limite));
}

TEST_F(ExplosionTest, CarExplosionWithoutWreckStandsAndEndsThenTheSpritePlaysAWreckAgain) {
    explosion->crearExplosion(TipoElemento::expCocheSinRestos, 260, 100);
    Elemento* e = sprite(134);
    EXPECT_EQ(e->getTipoElemento(), TipoElemento::expCocheSinRestos);
    for (int p = 1; p <= 14; p++) {
        pasada();
        // The explosion steps every second pass, 0 to 7 by p/2, and stays at y 100.
        ASSERT_EQ(e->getActualFrame(), p / 2);
        ASSERT_EQ(e->getY(), 100);
    }
    const int dibujos = e->contadorDibujo;
    pasada();
    EXPECT_FALSE(e->getActivo());
    EXPECT_EQ(e->getActualFrame(), 0);
    EXPECT_EQ(e->getTipoElemento(), 0);
    // The pass that ends it does not draw it, and it clears the type.
    EXPECT_EQ(e->contadorDibujo, dibujos);

    explosion->crearExplosion(TipoElemento::expCoche, 260, 100);
    ASSERT_TRUE(e->getActivo());
    for (int p = 0; p < 20; p++) pasada();
    EXPECT_EQ(e->getActualFrame(), 8);
    // With the type cleared, the sprite acts as a plain car explosion. After 20 passes it shows
    // the wreck and has drifted 2 px each pass to 140.
    EXPECT_EQ(e->getY(), 140);
}

TEST_F(ExplosionTest, NewExplosionsTakeTheHighestFreeSpriteAndAFullPoolDropsThem) {
    const Fila& f = filaDe(TipoElemento::expCangrebot);
    for (int k = 0; k < 4; k++) explosion->crearExplosion(f.tipo, float(10 * k), 50);
    // The explosions fill the pool downward. The k-th takes sprite inicio + 3 - k, as its x of 10k
    // shows.
    for (int k = 0; k < 4; k++) EXPECT_EQ(sprite(f.inicio + 3 - k)->getX(), float(10 * k)) << k;
    EXPECT_EQ(explosion->elementoLibre(f.tipo), -1);
    pasada();
    explosion->crearExplosion(f.tipo, 500, 50);
    // A request to a full pool is dropped. It replaces nothing, moves nothing and restarts no
    // frame.
    EXPECT_EQ(activas(f), 4);
    for (int k = 0; k < 4; k++) EXPECT_EQ(sprite(f.inicio + 3 - k)->getX(), float(10 * k)) << k;
    // After one pass with period 2, no frame has stepped yet, so all are still 0.
    for (int k = 0; k < 4; k++) EXPECT_EQ(sprite(f.inicio + k)->getActualFrame(), 0) << k;

    // A kind without a pool starts nothing anywhere.
    explosion->iniciar();
    explosion->crearExplosion(TipoElemento::balaenemigo1, 10, 10);
    for (Elemento* e : explosion->explosiones) EXPECT_FALSE(e->getActivo());
}

TEST_F(ExplosionTest, BossBurstsFireTheirVolleysOnTheirPasses) {
    struct Caso {
        int jefe;
        int pasadaNumero;  // the value of the pass counter at the pass
        bool primera;
        int med0, med1, navemed, gr0;
    } casos[] = {
        {1, 1, true, 2, 1, 1, 0},   {2, 1, true, 3, 1, 1, 0},   {1, 30, false, 2, 1, 1, 0},
        {2, 60, false, 3, 1, 1, 0}, {1, 45, false, 0, 1, 0, 1}, {2, 135, false, 0, 2, 0, 1},
        {1, 90, false, 2, 2, 1, 1}, {2, 180, false, 3, 3, 1, 1}, {1, 31, false, 0, 0, 0, 0},
        {2, 44, false, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.jefe) + " at " + std::to_string(c.pasadaNumero));
        explosion->iniciar();
        if (c.jefe == 1)
            explosion->crearExplosionJefe1(100, 50);
        else
            explosion->crearExplosionJefe2(100, 50);
        if (!c.primera) {
            pasada();
            // The pass before the one being checked fires the first volley. All sprites are then
            // switched off, so only the checked pass's volley is counted.
            apagarTodas();
        }
        // The next ground pass runs as pass number pasadaNumero. The table shows volleys at 30 and
        // 45 for the first boss and at 60 and 135 for the second. Both volleys fire together at 90
        // and at 180 respectively, and passes 31 and 44 fire nothing.
        explosion->ciclos = c.pasadaNumero - 1;
        explosion->dibujarExplosionTierra(lienzo());
        EXPECT_EQ(activas(filaDe(TipoElemento::expMed0)), c.med0);
        EXPECT_EQ(activas(filaDe(TipoElemento::expMed1)), c.med1);
        EXPECT_EQ(activas(filaDe(TipoElemento::expNavemed)), c.navemed);
        EXPECT_EQ(activas(filaDe(TipoElemento::expgr0)), c.gr0);
        // The first-burst flag is cleared once a ground pass has run.
        EXPECT_FALSE(explosion->primeraExplosionJefe);
    }
}

TEST_F(ExplosionTest, BossBurstDrawsItsWreckAndPlacesTheFirstVolley) {
    explosion->ciclos = 7;  // any count: the first volley does not wait for it
    explosion->crearExplosionJefe1(100, 50);
    const int dibujos = explosion->restosJefe1->contadorDibujo;
    explosion->dibujarExplosionTierra(lienzo());
    EXPECT_EQ(explosion->restosJefe1->contadorDibujo, dibujos + 1);
    // The wreck sits 30 px right of and 45 px below the given point. The second boss uses the same
    // offsets: 10, 20 becomes 40, 65.
    EXPECT_EQ(explosion->restosJefe1->getX(), 130);
    EXPECT_EQ(explosion->restosJefe1->getY(), 95);
    // Started in the order of the volley: the first of each pool takes its highest sprite.
    EXPECT_EQ(sprite(140)->getX(), 190);
    // The first volley is placed relative to 100, 50. Sprite 140 gets +90, +80 and sprite 139 gets
    // +230, +160. Sprite 146 gets +100, +100 and sprite 52 gets +90, +100.
    EXPECT_EQ(sprite(140)->getY(), 130);
    EXPECT_EQ(sprite(139)->getX(), 330);
    EXPECT_EQ(sprite(139)->getY(), 210);
    EXPECT_EQ(sprite(146)->getX(), 200);
    EXPECT_EQ(sprite(146)->getY(), 150);
    EXPECT_EQ(sprite(52)->getX(), 190);
    EXPECT_EQ(sprite(52)->getY(), 150);

    // The second boss has its own wreck.
    explosion->iniciar();
    explosion->crearExplosionJefe2(10, 20);
    const int dibujos2 = explosion->restosJefe2->contadorDibujo;
    explosion->dibujarExplosionTierra(lienzo());
    EXPECT_EQ(explosion->restosJefe2->contadorDibujo, dibujos2 + 1);
    EXPECT_EQ(explosion->restosJefe2->getX(), 40);
    EXPECT_EQ(explosion->restosJefe2->getY(), 65);
}

TEST_F(ExplosionTest, ResetDuringABossBurstRemovesTheWreckAndStopsTheVolleys) {
    explosion->crearExplosionJefe1(100, 50);
    pasada();
    explosion->iniciar();
    // A reset clears the burst flag, the pass counter and the boss position.
    EXPECT_FALSE(explosion->explosionJefe);
    EXPECT_EQ(explosion->ciclos, 0);
    EXPECT_EQ(explosion->xJefe, 0);
    const int dibujos = explosion->restosJefe1->contadorDibujo;
    for (int p = 0; p < 100; p++) pasada();
    // After the reset, the wreck is not drawn again and no volley fires in 100 passes.
    EXPECT_EQ(explosion->restosJefe1->contadorDibujo, dibujos);
    for (Elemento* e : explosion->explosiones) EXPECT_FALSE(e->getActivo());
}

TEST_F(ExplosionTest, PicturesAreFreedOnceWhateverTheCalls) {
    Explosion* otra = new Explosion(nullptr);
    otra->crearExplosion(TipoElemento::expgr0, 100, 100);
    // Unloading nulls every surface in every pool and the boss wreck, including surfaces shared by
    // several sprites.
    otra->unLoad();
    for (Elemento* e : otra->explosiones)
        for (const Frame& f : e->listaFrames) EXPECT_EQ(f.surface, nullptr);
    EXPECT_EQ(otra->restosJefe1->listaFrames[0].surface, nullptr);
    // A second unload must not fail.
    otra->unLoad();
    // Passes over a pool without pictures draw nothing and do not fail.
    otra->dibujarExplosionTierra(lienzo());
    otra->dibujarExplosionAire(lienzo());
    delete otra;
}

}  // namespace
