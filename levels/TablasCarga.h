// What the loaders load: the pictures of each pool in frame order, its
// kind and hits, the gods' settings and the how-to-play moves.
#pragma once
#include <string>
#include <vector>

#include "ControlMovJugadorComoJugar.h"

// A run of entry names: `formato` printed with each number from `desde` to
// `hasta`, and with each letter of `letras` in turn when there are some.
struct SerieFotos {
    const char* formato = nullptr;
    int desde = 0;
    int hasta = 0;
    const char* letras = nullptr;
};

// The pictures of a pool, all from one archive, shared by its members.
struct FotosPool {
    static constexpr int maxSeries = 14;

    const char* archivo = nullptr;
    SerieFotos series[maxSeries] = {};
    int tipo = -1;      // TipoElemento given to every member, -1 none
    int impactos = -1;  // hits to die, -1 the class's own
};

// The entry names of a pool, in frame order.
std::vector<std::string> nombresFotos(const FotosPool& f);

// The common load.
namespace fotosComunes {
extern const FotosPool chispas, agregadores;
extern const FotosPool gaviota1, gaviota2, navepeq, helicoptero;
extern const FotosPool mediana1, mediana2, abispa;
extern const FotosPool navegrande, zepelin, rascasio;
// The shadows of the three big flyers, in the order above, and their fires.
extern const FotosPool sombras[3];
extern const FotosPool fuego0, fuego1;
}  // namespace fotosComunes

// The mission loaders.
namespace fotosNiveles {
extern const FotosPool cangrebot, purpito, lancha, barkito;
extern const FotosPool cpolicia, tanque, taxi, cocheSimple;
extern const FotosPool barreras[4];  // barrera0 to barrera3
extern const FotosPool caseta, mina, konsha;
extern const FotosPool torres;
extern const FotosPool carrozas, fuegoCarroza0, fuegoCarroza1, humoCarroza;
extern const FotosPool bioPic;
extern const FotosPool puente, espuma, tierra;
extern const FotosPool carteles, flechas, pulsa;
}  // namespace fotosNiveles

// One god of the third mission as its loader sets it up.
struct ConfigDios {
    FotosPool fotos;  // its numbered pictures, then the wreck
    int frameExplotado;
    const char* nombre;  // the life bar's label
    int xBarra, yBarra;
    int ataque1[2], ataque2[2], ataque3[2];
    int fiesta[2];
    int numFramesFiesta;
    int principal[4];
    int x, y;
    int ciclosAtaque;  // 0: not set
};

extern const ConfigDios dioses[3];  // by Dios: Baco, Hercules, Neptuno

// The hero's moves in the how-to-play mission.
extern const ControlMovJugadorComoJugar movimientosComoJugar[9];
