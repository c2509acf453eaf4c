// Mission 3 played from its first car to its boss start with the real data
// pack, with a hero who neither fires nor can be hit, so that everything the
// script sends lives its whole run: each spawn must find its slot, and the
// filler traffic must keep to the road and clear of every other vehicle on
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Carroza.h"
#include "Enemigo.h"
#include "GuionNivel1.h"
#include "GuionNivel2.h"
#include "GuionNivel3.h"
#include "InterpreteGuion.h"
#include "Juego.h"
#include "Jugador.h"
#include "Joystick.h"
#include "MisionReal.h"

using namespace misionReal;

namespace {

namespace T = TipoElemento;

const int terrestres[] = {T::cocheSimple, T::cpolicia, T::taxi,     T::tanque,
                          T::barrera0,    T::barrera2, T::barrera3, T::carroza};

bool esTerrestre(int codigo) { return std::count(std::begin(terrestres), std::end(terrestres), codigo) > 0; }

// The rows of a label that spawn from a pool, in table order.
std::vector<const FilaGuion*> filasDe(const Guion& g, int ciclo, int codigo) {
    std::vector<const FilaGuion*> v;
    for (int i = 0; i < g.numFilas; i++)
        if (g.filas[i].ciclo == ciclo && g.filas[i].accion == AccionGuion::aparecer && g.filas[i].codigo == codigo)
            v.push_back(&g.filas[i]);
    return v;
}

// Members a label asks of each pool: leaders and followers.
std::map<int, int> pedidos(const Guion& g, int ciclo) {
    std::map<int, int> m;
    for (int i = 0; i < g.numFilas; i++) {
        const FilaGuion& f = g.filas[i];
        if (f.ciclo != ciclo || f.accion != AccionGuion::aparecer) continue;
        m[f.codigo]++;
        if (f.formacion.cantidad > 0) m[f.formacion.codigo] += f.formacion.cantidad;
    }
    return m;
}

// A vehicle on the road and the row that sent it.
struct Vehiculo {
    const FilaGuion* fila;
    float xMin = 1e9f, xMax = -1e9f;  // its centre while on screen
};

std::string nombre(const Vehiculo& v) {
    return std::to_string(v.fila->codigo) + "@" + std::to_string(v.fila->ciclo);
}

// A car that turns into a side street or a square, or comes out of one,
// leaves the avenue on purpose.
bool dejaLaCalzada(const FilaGuion& f) {
    const PasoGuion* ultimo = nullptr;
    for (const PasoGuion& p : f.pasos)
        if (p.tipo == PasoGuion::movimiento) ultimo = &p;
    return f.pasos[0].d == 0 || (ultimo && ultimo->c != 0);
}

bool enPantalla(Elemento* e) { return e->getY() < 480 && e->getY() + e->getAlto() > 0 && e->getX() < 520; }

class MisionTresTest : public MisionRealTest {};

TEST_F(MisionTresTest, EverySpawnFindsItsSlotAndTheFillerTrafficKeepsToTheRoad) {
    empezarMision(3);
    const Guion& g = guionNivel3;
    std::set<int> etiquetas;
    for (int i = 0; i < g.numFilas; i++) etiquetas.insert(g.filas[i].ciclo);

    std::vector<Vehiculo> vehiculos;
    std::map<Elemento*, size_t> deMiembro;
    std::vector<std::string> sinSitio, choques, choquesSinRelleno;
    std::set<std::pair<size_t, size_t>> vistos;
    int vueltas = 0;
    jugarHasta(5000, [&] {
        // The frame of the previous pass is checked here.
        vueltas++;
        p->juego->setVidas(5);
        p->jugador->setFantasma(1);
        p->joystick->botonesSimulados = 0;
        const int c = p->juego->getCiclos();
        if (c % 25 == 0) guardarFotograma("m3_" + std::to_string(c));
        if (c == 0) return;

        // Each spawn of the label just run took a slot: members of its pool
        // that have not moved yet, taken in slot order.
        if (etiquetas.count(c)) {
            for (const auto& [codigo, cantidad] : pedidos(g, c)) {
                std::vector<Elemento*> nuevos;
                for (int i = 0; Elemento* e = InterpreteGuion::miembro(*p, codigo, i); i++)
                    if (e->getActivo() && static_cast<Enemigo*>(e)->ciclos == 0) nuevos.push_back(e);
                if (int(nuevos.size()) < cantidad)
                    sinSitio.push_back(std::to_string(c) + ": pool " + std::to_string(codigo) + " " +
                                       std::to_string(nuevos.size()) + "/" + std::to_string(cantidad));
                if (!esTerrestre(codigo)) continue;
                const std::vector<const FilaGuion*> filas = filasDe(g, c, codigo);
                for (size_t i = 0; i < nuevos.size() && i < filas.size(); i++) {
                    deMiembro[nuevos[i]] = vehiculos.size();
                    vehiculos.push_back({filas[i]});
                }
            }
        }

        // The vehicles on the road; a float with its tractor.
        std::vector<std::pair<Elemento*, size_t>> enCalle;
        for (int t : terrestres)
            for (int i = 0; Elemento* e = InterpreteGuion::miembro(*p, t, i); i++) {
                if (!e->getActivo() || e->getFantasma() || !enPantalla(e) || !deMiembro.count(e)) continue;
                const size_t v = deMiembro[e];
                enCalle.push_back({e, v});
                if (t == T::carroza) enCalle.push_back({static_cast<Carroza*>(e)->tractor, v});
                vehiculos[v].xMin = std::min(vehiculos[v].xMin, e->getCentroX());
                vehiculos[v].xMax = std::max(vehiculos[v].xMax, e->getCentroX());
            }
        for (size_t i = 0; i < enCalle.size(); i++)
            for (size_t j = i + 1; j < enCalle.size(); j++) {
                const size_t a = enCalle[i].second, b = enCalle[j].second;
                if (a == b || vistos.count({a, b}) || !enCalle[i].first->colision(enCalle[j].first)) continue;
                vistos.insert({a, b});
                const std::string s =
                    std::to_string(c) + ": " + nombre(vehiculos[a]) + " x " + nombre(vehiculos[b]);
                (vehiculos[a].fila->relleno || vehiculos[b].fila->relleno ? choques : choquesSinRelleno).push_back(s);
            }
    });
    EXPECT_EQ(p->getFinal(), 4550);
    EXPECT_EQ(vueltas, 4550);

    EXPECT_TRUE(sinSitio.empty()) << ::testing::PrintToString(sinSitio);
    EXPECT_TRUE(choques.empty()) << ::testing::PrintToString(choques);
    // Set pieces that cross among themselves are shown, not judged.
    for (const std::string& s : choquesSinRelleno) std::printf("piezas fijas que se cruzan: %s\n", s.c_str());

    // The filler cars and taxis keep their centre on the avenue, columns 2
    // to 10 of the map, unless they turn off it.
    int cochesDeRelleno = 0;
    for (const Vehiculo& v : vehiculos) {
        const FilaGuion& f = *v.fila;
        if (!f.relleno || (f.codigo != T::cocheSimple && f.codigo != T::taxi)) continue;
        cochesDeRelleno++;
        if (dejaLaCalzada(f)) continue;
        EXPECT_GE(v.xMin, 90) << nombre(v);
        EXPECT_LE(v.xMax, 430) << nombre(v);
    }
    EXPECT_EQ(cochesDeRelleno, 68);
}

// A filler wave that comes in from a side starts beside the play area and
// within its height, not above the top edge to come in from the corner.
// Set pieces may place a flyer lower or higher.
bool desdeUnLado(const Colocacion& x) {
    const Colocacion izquierda = guion::izquierda(), izquierdaDentro = guion::izquierdaDentro(),
                     derecha = guion::derecha();
    auto igual = [&x](const Colocacion& c) {
        return x.base == c.base && x.n == c.n && x.k == c.k && x.fijo == c.fijo && x.ancho == c.ancho &&
               x.alto == c.alto && x.mediaAncho == c.mediaAncho && x.mediaAlto == c.mediaAlto &&
               x.medidaDe == c.medidaDe;
    };
    return igual(izquierda) || igual(izquierdaDentro) || igual(derecha);
}

TEST_F(MisionTresTest, AFillerWaveFromASideStartsBesideThePlayAreaWithinItsHeight) {
    const Guion* guiones[] = {&guionNivel1, &guionNivel2, &guionNivel3};
    int vistos = 0;
    for (const Guion* g : guiones) {
        empezarMision(g->nivel);
        for (int i = 0; i < g->numFilas; i++) {
            const FilaGuion& f = g->filas[i];
            if (!f.relleno || f.accion != AccionGuion::aparecer || !desdeUnLado(f.x)) continue;
            SCOPED_TRACE("mission " + std::to_string(g->nivel) + ", row of " + std::to_string(f.ciclo));
            p->iniciarPantalla();
            Elemento* e = nullptr;
            salidaDe([&] { e = InterpreteGuion::aparecer(*p, f); });
            ASSERT_NE(e, nullptr);
            vistos++;
            EXPECT_TRUE(e->getX() + e->getAncho() <= 5 || e->getX() >= 520) << e->getX();
            EXPECT_GE(e->getY(), 0);
            EXPECT_LE(e->getY() + e->getAlto(), 480);
        }
    }
    EXPECT_GT(vistos, 5);
}

}  // namespace
