/*
 * Builds and draws the HUD band beside the play area. The constructor loads each picture from the
 * band's and the intercom's archives and places each sprite through xEnPantalla and yEnPantalla.
 * Each frame dibujarBarra draws, in order, the portrait area, the band, the powers text, the power
 * bar, the selected power, the light, the score, the mission titles and the life icons. A text is
 * rendered again through rotular only when the game's value differs from the one cached in the
 * matching Mostrado field. Portraits are stepped from Juego's cycle count and the Intercom's open
 * state, and dibujarPoderes both reads and changes the game's power-bar level.
 */
#include "Barra.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Elemento.h"
#include "Fotos.h"
#include "Intercom.h"
#include "Juego.h"

using namespace PersonajeIntercom;

namespace {

const char* const archivoBarra = "data/barra.zim";
const char* const archivoIntercom = "data/intercom.zim";

// A portrait steps when the cycle count is a multiple of 6, so the four talking frames loop every
// 24 cycles.
const int cicloRetrato = 6;     // a portrait moves one frame every 6 cycles
const int primerHablando = 4;   // frames 4 to 7: talking
const int ultimoHablando = 7;
const int ultimoCerrando = 11;  // frames 8 to 11: gates closing
// Past 80 the blink ends; the counter is then set to 120, so a bar at rest always reads above 80.
const int finParpadeo = 80;     // the powers text blinks while the count is up to 80
const int reposoParpadeo = 120;
const int tamHablante = 10;
const int tamNombreFase = 8;

// The callers with a portrait, in the order their closing is played.
struct Retrato {
    int personaje;
    const char* prefijo;
};
// Indexed like retratos: entry r's prefix names the pictures of retratos[r], and its caller is the
// one retratoDe matches.
const Retrato retratosConocidos[Barra::numRetratos] = {
    {personajeChano, "chano"},
    {personajeMelindro, "melindro"},
    {personajeMadre, "madre"},
    {personajeSuperman, "superman"},
};

Elemento* sprite(int frames, int x, int y, int align = Align::alignIzquierda, int valign = VAlign::vAlignArriba) {
    Elemento* e = new Elemento(frames);
    e->x = float(x);
    e->y = float(y);
    e->setAlign(align);
    e->setVAlign(valign);
    e->setActivo(1);
    return e;
}

// For example numerada("barra_poder", 2) gives "barra_poder2.zimp", and numerada("_int", 3) gives
// "_int3.zimp".
std::string numerada(const char* raiz, int i, const char* resto = ".zimp") { return raiz + std::to_string(i) + resto; }

}  // namespace

Barra::Barra(Juego*) {
    fondo = sprite(1, 510, 0);
    Fotos::poner(fondo, 0, Fotos::cargar(archivoBarra, "barra.zimp"));

    // All life icons share this one loaded picture. Its width right-aligns the row at 620: with a
    // 16-pixel icon, icon 0 sits at 584 and icon 1 at 564, growing leftwards. A missing picture
    // counts as width 0.
    const Frame vida = Fotos::cargar(archivoBarra, "vidas.zimp");
    const int anchoVida = vida.surface ? vida.surface->w : 0;
    for (int i = 0; i < numIconosVida; i++) {
        iconosVida[i] = sprite(1, xEnPantalla(620 - anchoVida - 20 * i), yEnPantalla(87));
        Fotos::compartir(iconosVida[i], 0, vida);
    }

    spriteBarraPoder = sprite(5, xEnPantalla(521), yEnPantalla(128));
    for (int i = 0; i < 5; i++)
        Fotos::poner(spriteBarraPoder, i, Fotos::cargar(archivoBarra, numerada("barra_poder", i).c_str()));

    luz = sprite(3, xEnPantalla(523), yEnPantalla(275));
    const char* const luces[] = {"barra_luzr.zimp", "barra_luzv.zimp", "barra_luza.zimp"};
    for (int i = 0; i < 3; i++) Fotos::poner(luz, i, Fotos::cargar(archivoBarra, luces[i]));

    iconoPoder = sprite(5, xEnPantalla(580), yEnPantalla(204), Align::alignCentro, VAlign::vAlignCentro);
    for (int i = 0; i < 5; i++)
        Fotos::poner(iconoPoder, i, Fotos::cargar(archivoBarra, numerada("barra_poderes", i).c_str()));

    compuertas = sprite(1, xEnPantalla(546), yEnPantalla(312));
    Fotos::poner(compuertas, 0, Fotos::cargar(archivoBarra, "compuertas.zimp"));

    textoPuntos = sprite(1, xEnPantalla(617), yEnPantalla(50), Align::alignDerecha, VAlign::vAlignArriba);
    textoPoderes = sprite(1, xEnPantalla(605), yEnPantalla(135), Align::alignCentro, VAlign::vAlignCentro);
    textoNumeroFase = sprite(1, xEnPantalla(582), yEnPantalla(448), Align::alignCentro, VAlign::vAlignArriba);
    textoNombreFase = sprite(1, xEnPantalla(582), yEnPantalla(458), Align::alignCentro, VAlign::vAlignArriba);
    textoHablante = sprite(1, xEnPantalla(585), yEnPantalla(282), Align::alignCentro, VAlign::vAlignArriba);
    // The label is rendered before any call. hablanteMostrado starts at 1, so dibujarBarra renders
    // it again only when a different caller speaks.
    textoHablante->setParpadeo(cicloRetrato);
    rotular(textoHablante, tamNombreFase, "CHANO BRISA", true);

    // The gates' pictures open every portrait and close it in reverse.
    Frame puertas[4];
    // Frame i and frame 11 - i share the same gate picture. Frames 0-3 therefore open and frames
    // 8-11 replay them backwards, so the closing ends on the picture frame 0 shows.
    for (int i = 0; i < 4; i++) puertas[i] = Fotos::cargar(archivoIntercom, numerada("compuertas_abrir", i).c_str());
    for (int r = 0; r < numRetratos; r++) {
        retratos[r] = sprite(12, xEnPantalla(546), yEnPantalla(312));
        for (int i = 0; i < 4; i++) {
            Fotos::compartir(retratos[r], i, puertas[i]);
            Fotos::compartir(retratos[r], ultimoCerrando - i, puertas[i]);
            const std::string cara = std::string(retratosConocidos[r].prefijo) + numerada("_int", i);
            Fotos::poner(retratos[r], primerHablando + i, Fotos::cargar(archivoIntercom, cara.c_str()));
        }
        // Frame 0 marks a portrait at rest; dibujarRetrato skips portraits on that frame.
        retratos[r]->selFrame(0);
    }
}

Barra::~Barra() {
    // unLoad leaves the portraits alone, so their pictures are freed here before any sprite is
    // deleted.
    unLoad();
    Fotos::liberar(std::vector<Elemento*>(retratos, retratos + numRetratos));
    for (Elemento* e : {fondo, spriteBarraPoder, luz, iconoPoder, compuertas, textoPuntos, textoPoderes,
                        textoNumeroFase, textoNombreFase, textoHablante})
        delete e;
    for (Elemento* e : iconosVida) delete e;
    for (Elemento* e : retratos) delete e;
}

void Barra::unLoad() {
    std::vector<Elemento*> sprites = {fondo,        spriteBarraPoder, luz,
                                      iconoPoder,   compuertas,       textoPuntos,
                                      textoPoderes, textoNumeroFase,  textoNombreFase,
                                      textoHablante};
    sprites.insert(sprites.end(), iconosVida, iconosVida + numIconosVida);
    Fotos::liberar(sprites);
}

Elemento* Barra::retratoDe(int personaje) {
    // Callers without an entry get null; dibujarRetrato then draws neither a portrait nor the
    // gates.
    for (int r = 0; r < numRetratos; r++)
        if (retratosConocidos[r].personaje == personaje) return retratos[r];
    return nullptr;
}

void Barra::rotular(Elemento* texto, int tamano, const char* cadena, bool amarillo) {
    Frame f;
    // Yellow text is rendered as 255, 230, 23 and any other as white; both are passed 0, 0, 0 for
    // the remaining colour.
    f.loadSurface(amarillo ? fuente.escribirTexto(TipoFuente::gilgon, tamano, cadena, 255, 230, 23, 0, 0, 0)
                           : fuente.escribirTexto(TipoFuente::gilgon, tamano, cadena, 255, 255, 255, 0, 0, 0));
    Fotos::poner(texto, 0, f);
}

void Barra::dibujarRetrato(Juego* juego, Intercom* intercom, SDL_Surface* screen) {
    const bool paso = juego->getCiclos() % cicloRetrato == 0;
    if (intercom->getIntercomAbierto()) {
        juego->setHacerClip(0);
        Elemento* r = retratoDe(intercom->getPersonajeIntercom());
        if (!r) return;
        // From rest this goes 0, 1, 2, 3 (opening), then loops 4, 5, 6, 7, 4 while the call lasts.
        if (paso) r->selFrame(r->getActualFrame() >= ultimoHablando ? primerHablando : r->getActualFrame() + 1);
        r->dibujar(screen);
        return;
    }
    // After a call ends, the first portrait found off frame 0 runs on to 11 and back to 0. A
    // portrait left on 5, for instance, steps 6, 7, 8 … 11, 0. Only that one portrait is drawn,
    // and the plain gates are skipped for that frame.
    for (Elemento* r : retratos) {
        if (r->getActualFrame() == 0) continue;
        juego->setHacerClip(0);
        if (paso) r->selFrame(r->getActualFrame() >= ultimoCerrando ? 0 : r->getActualFrame() + 1);
        r->dibujar(screen);
        return;
    }
    compuertas->dibujar(screen);
}

void Barra::dibujarPoderes(Juego* juego, SDL_Surface* screen) {
    auto refrescar = [&] {
        if (juego->getPoderes() != poderesMostrados) {
            poderesMostrados = juego->getPoderes();
            rotular(textoPoderes, tamPoderes, std::to_string(poderesMostrados).c_str(), false);
        }
        textoPoderes->dibujar(screen);
    };
    const int b = juego->getBarraPoder();
    // Level 3 starts the blink: the counter restarts and the level is bumped, and the powers text
    // is not drawn on this frame.
    if (b == 3) {
        contadorParpadeo = 0;
        juego->addBarraPoder();
    } else if (b >= 4) {
        // When the counter reaches 81 the level drops to 0. The text stays hidden for that frame
        // too, since 120 % 10 is 0.
        if (contadorParpadeo > finParpadeo) {
            contadorParpadeo = reposoParpadeo;
            juego->setBarraPoder(0);
        }
        // The text shows on counts 6-9 of every 10, so on 16-19, 26-29 and so on up to 76-79.
        if (contadorParpadeo % 10 > 5) refrescar();
        contadorParpadeo++;
        juego->setHacerClip(0);
    } else {
        refrescar();
    }
}

void Barra::dibujarBarra(SDL_Surface* screen, Juego* juego, Intercom* intercom) {
    // The portrait is drawn first so the band's picture is laid over it.
    dibujarRetrato(juego, intercom, screen);
    fondo->dibujar(screen);
    dibujarPoderes(juego, screen);

    // This reads the level after dibujarPoderes, so it shows any change made to it on this draw.
    spriteBarraPoder->selFrame(juego->getBarraPoder());
    spriteBarraPoder->dibujar(screen);
    // Frame 0 while no powers are left; otherwise the selected power's frame.
    iconoPoder->selFrame(juego->getPoderes() < 1 ? 0 : juego->getPoderSel());
    iconoPoder->dibujar(screen);

    if (intercom->getIntercomAbierto()) {
        if (intercom->getPersonajeIntercom() != hablanteMostrado) {
            hablanteMostrado = intercom->getPersonajeIntercom();
            rotular(textoHablante, tamHablante, intercom->getNombrePersonajeIntercom(), true);
        }
        luz->selFrame(1);
        textoHablante->dibujar(screen);
    } else {
        luz->selFrame(0);
    }
    luz->dibujar(screen);

    if (juego->getPuntos() != puntosMostrados) {
        puntosMostrados = juego->getPuntos();
        rotular(textoPuntos, tamPuntos, std::to_string(puntosMostrados).c_str(), false);
    }
    textoPuntos->dibujar(screen);

    if (juego->getNivel() != nivelMostrado) {
        nivelMostrado = juego->getNivel();
        rotular(textoNumeroFase, tamTitulo, juego->getTituloNumeroFase(), true);
        rotular(textoNombreFase, tamNombreFase, juego->getTituloNombreCortoFase(), false);
    }
    textoNumeroFase->dibujar(screen);
    textoNombreFase->dibujar(screen);

    // At most 7 icons: with 9 lives, 7 are shown.
    const int vidas = std::min(juego->getVidas(), numIconosVida);
    for (int i = 0; i < vidas; i++) iconosVida[i]->dibujar(screen);
}
