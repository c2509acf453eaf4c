/*
 * Declares the picture tables that the levels load, plus the ConfigDios rows for the three gods
 * and the ControlMovJugadorComoJugar rows. Each FotosPool names an archive, a list of numbered
 * name series and, for most pools, a TipoElemento tag. nombresFotos expands a pool into a flat
 * list of picture names, and each name's position in that list is the frame index that the
 * comments below refer to. Series expand in order, then by number, then by letter, so the layout
 * of a pool fixes every frame index. Several pools share an archive path through the constants in
 * the anonymous namespace.
 */
#include "TablasCarga.h"

#include <cstdio>
#include <cstring>

#include "TipoElemento.h"

namespace T = TipoElemento;

// Expands the pool into names in load order: series by series, each number from desde to hasta
// inclusive, and for each number every character of letras, or a single name when letras is null
// or empty. For mediana1 (0 to 3, "abc") this gives mediana1_0a.zimp, 0b, 0c, 1a and so on, twelve
// names in all, so picture l of facing d lands at 3d + l.
std::vector<std::string> nombresFotos(const FotosPool& f) {
    std::vector<std::string> v;
    for (const SerieFotos& s : f.series) {
        // An entry with no format ends the list, so any entries after it are never read.
        if (!s.formato) break;
        for (int i = s.desde; i <= s.hasta; i++) {
            const size_t letras = s.letras ? std::strlen(s.letras) : 0;
            // With no letters the loop still runs once, so the number alone yields a name.
            for (size_t l = 0; l < (letras ? letras : 1); l++) {
                char nombre[64];
                // The letter, or 0, is always passed, and formats with no %c ignore that extra
                // argument. Names longer than 63 characters are cut short by snprintf instead of
                // overflowing the buffer.
                std::snprintf(nombre, sizeof nombre, s.formato, i, letras ? s.letras[l] : 0);
                v.push_back(nombre);
            }
        }
    }
    return v;
}

namespace {
// These archive paths are shared by several pools, and the anonymous namespace keeps them private
// to this file.
const char* const miscelanea = "data/miscelanea.zim";
const char* const generales = "data/ene_generales.zim";
const char* const fase = "data/ene_fase.zim";
const char* const carrozasZim = "data/carrozas.zim";
const char* const jefe3 = "data/jefe3.zim";
const char* const comojugar = "data/comojugar.zim";
}  // namespace

namespace fotosComunes {
const FotosPool chispas = {miscelanea, {{"shispa_%d.zimp", 0, 2}}};
const FotosPool agregadores = {"data/agregadores.zim",
                               {{"ag_poder_%d.zimp", 0, 8}, {"ag_vida_%d.zimp", 0, 8}, {"ag_disparo_%d.zimp", 0, 8}}};
const FotosPool gaviota1 = {generales, {{"gaviota1_%d.zimp", 0, 17}}, T::gaviota1};
const FotosPool gaviota2 = {generales, {{"gaviota2_%d.zimp", 0, 17}}, T::gaviota2};
const FotosPool navepeq = {generales, {{"navepeq_%d.zimp", 0, 17}}, T::navepeq};
// Series a gives frames 0 to 15 and series b gives frames 16 to 31.
const FotosPool helicoptero = {generales, {{"helicoptero_%da.zimp", 0, 15}, {"helicoptero_%db.zimp", 0, 15}},
                               T::helicoptero};
// Facing d is frames 3d to 3d + 2: its pictures a, b and c.
const FotosPool mediana1 = {generales, {{"mediana1_%d%c.zimp", 0, 3, "abc"}}, T::mediana1};
const FotosPool mediana2 = {generales, {{"mediana2_%d%c.zimp", 0, 3, "abc"}}, T::mediana2};
const FotosPool abispa = {generales, {{"abispa_%d%c.zimp", 0, 3, "abc"}}, T::abispa};
const FotosPool navegrande = {generales, {{"navegrande_%d.zimp", 0, 2}}, T::navegrande};
const FotosPool zepelin = {generales, {{"zepelin_%d.zimp", 0, 2}}, T::zepelin};
const FotosPool rascasio = {generales, {{"rascasio_%d.zimp", 0, 2}}, T::rascasio};
const FotosPool sombras[3] = {{generales, {{"navegrande_sombra.zimp"}}},
                              {generales, {{"zepelin_sombra.zimp"}}},
                              {generales, {{"rascasio_sombra.zimp"}}}};
const FotosPool fuego0 = {generales, {{"fuego0_%d.zimp", 0, 1}}};
const FotosPool fuego1 = {generales, {{"fuego1_%d.zimp", 0, 1}}};
}  // namespace fotosComunes

namespace fotosNiveles {
const FotosPool cangrebot = {fase, {{"cangrebot_%d.zimp", 0, 6}}, T::cangrebot, 10};
const FotosPool purpito = {fase, {{"purpito_%d.zimp", 0, 6}}, T::purpito, 10};
const FotosPool lancha = {fase, {{"lancha_%d.zimp", 0, 15}, {"lancha_%db.zimp", 0, 15}}, T::lancha};
// The hull takes frames 0 to 15 and the tower pictures follow as frames 16 to 23.
const FotosPool barkito = {fase, {{"barkito_%d.zimp", 0, 15}, {"barkito_torre%d.zimp", 0, 7}}, T::barkito};
const FotosPool cpolicia = {fase, {{"cpolicia_%d.zimp", 0, 15}, {"cpolicia_%db.zimp", 0, 15}}, T::cpolicia};
// The body takes frames 0 to 15 and the turret follows as frames 16 to 23.
const FotosPool tanque = {fase, {{"tanquecuerpo_%d.zimp", 0, 15}, {"tanquetorreta_%d.zimp", 0, 7}}, T::tanque};
const FotosPool taxi = {fase, {{"taxi_%d.zimp", 0, 15}}, T::taxi};
// Car model k is frames 2k (down) and 2k + 1 (up).
const FotosPool cocheSimple = {fase,
                               {{"cmercedes_cr%d.zimp", 0, 1},
                                {"cmercedes_gr%d.zimp", 0, 1},
                                {"cmercedes_rj%d.zimp", 0, 1},
                                {"cautobus_%d.zimp", 0, 1},
                                {"ckadett_az%d.zimp", 0, 1},
                                {"ckadett_rj%d.zimp", 0, 1},
                                {"ckadett_vd%d.zimp", 0, 1},
                                {"cpicasso_az%d.zimp", 0, 1},
                                {"cpicasso_gr%d.zimp", 0, 1},
                                {"cpicasso_vi%d.zimp", 0, 1},
                                {"cseicento_gr%d.zimp", 0, 1},
                                {"csmart_am%d.zimp", 0, 1},
                                {"csmart_az%d.zimp", 0, 1},
                                {"csmart_ve%d.zimp", 0, 1}},
                               T::cocheSimple};
// The four barriers differ only in file prefix and element type, and each has two frames, 0 and 1.
const FotosPool barreras[4] = {{fase, {{"barrera0_%d.zimp", 0, 1}}, T::barrera0, 5},
                               {fase, {{"barrera1_%d.zimp", 0, 1}}, T::barrera1, 5},
                               {fase, {{"barrera2_%d.zimp", 0, 1}}, T::barrera2, 5},
                               {fase, {{"barrera3_%d.zimp", 0, 1}}, T::barrera3, 5}};
const FotosPool caseta = {fase, {{"caseta_%d.zimp", 0, 2}}, T::caseta, 8};
const FotosPool mina = {fase, {{"mina%d.zimp", 0, 9}}, T::mina, 8};
const FotosPool konsha = {fase, {{"konsha_%d.zimp", 0, 4}}, T::konsha, 10};
const FotosPool torres = {"data/final1.zim", {{"torre%d.zimp", 0, 7}}};
// Float model k is frames 4k to 4k + 3, the last its wreck.
const FotosPool carrozas = {carrozasZim,
                            {{"c_castillo%d.zimp", 0, 3},
                             {"c_demonio%d.zimp", 0, 3},
                             {"c_mar%d.zimp", 0, 3},
                             {"c_barco%d.zimp", 0, 3}},
                            T::carroza};
const FotosPool fuegoCarroza0 = {carrozasZim, {{"fuego0_%d.zimp", 0, 2}}};
const FotosPool fuegoCarroza1 = {carrozasZim, {{"fuego1_%d.zimp", 0, 2}}};
const FotosPool humoCarroza = {carrozasZim, {{"humo%d.zimp", 0, 2}}};
// The four-digit names inout0001 to inout0004 come first as frames 0 to 3, then pico001 to pico015
// follow as frames 4 to 18.
const FotosPool bioPic = {jefe3, {{"inout%04d.zimp", 1, 4}, {"pico%03d.zimp", 1, 15}}};
const FotosPool puente = {"data/final2.zim", {{"puente.zimp"}}};
const FotosPool espuma = {"data/final2.zim", {{"espuma%d.zimp", 0, 2}}};
const FotosPool tierra = {"data/final3.zim", {{"ptierra.zimp"}}};
// Frame i is the sign CartelComoJugar i.
const FotosPool carteles = {comojugar,
                            {{"cartel_cursores.zimp"},
                             {"cartel_disparo.zimp"},
                             {"caja_poder_escudo.zimp"},
                             {"caja_poder_bomba.zimp"},
                             {"caja_poder_clonacion.zimp"},
                             {"caja_poder_amarillo.zimp"},
                             {"cartel_seleccionarpoder.zimp"},
                             {"cartel_agregadores.zimp"},
                             {"cartel_sobrepoderes.zimp"},
                             {"cartel_usarpoder.zimp"},
                             {"cartel_intercom.zimp"},
                             {"cartel_final.zimp"}}};
const FotosPool flechas = {comojugar, {{"flechas_poderes.zimp"}, {"flecha_intercom.zimp"}}};
const FotosPool pulsa = {comojugar, {{"pulsa.zimp"}}};
}  // namespace fotosNiveles

// In each row, the number after the pool equals the index that nombresFotos gives the _exp
// picture. Baco's frames 1 to 47 become indices 0 to 46, so baco_exp.zimp is 47; likewise it is 51
// for Hercules and 70 for Neptuno. The four pairs that follow split the frames into consecutive
// runs starting at 0.
const ConfigDios dioses[3] = {
    {{jefe3, {{"baco_%04d.zimp", 1, 47}, {"baco_exp.zimp"}}},
     47, "Baco", 460, 15, {0, 14}, {15, 23}, {24, 38}, {39, 46}, 5, {0, 14, 0, 36}, 290, 50, 120},
    {{jefe3, {{"hercules_%05d.zimp", 1, 51}, {"hercules_exp.zimp"}}},
     51, "Hercules", 310, 15, {0, 14}, {15, 34}, {35, 44}, {45, 51}, 1, {0, 15, 34, 26}, 153, -25, 0},
    {{jefe3, {{"neptuno_%04d.zimp", 1, 70}, {"neptuno_exp.zimp"}}},
     70, "Neptuno", 160, 15, {0, 17}, {18, 42}, {43, 54}, {55, 70}, 15, {0, 28, 16, 17}, -60, -15, 150},
};

// Rows are ordered by their last two numbers, which form rising spans that never overlap; some
// spans end exactly where the next begins, as 160-180 then 180-200. Each row sets one or two of
// its four flags.
const ControlMovJugadorComoJugar movimientosComoJugar[9] = {
    {true, false, true, false, 160, 180},  {false, true, false, false, 180, 200},
    {false, false, false, true, 210, 230}, {true, false, false, false, 260, 290},
    {false, true, false, false, 295, 325}, {true, false, true, false, 470, 480},
    {false, false, true, false, 480, 495}, {false, true, false, false, 560, 570},
    {false, false, false, true, 570, 595},
};
