#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <string>
#include <vector>

class Configuracion;
struct DecodificacionAparte;

// Effect numbers of Audio::playSonido().
namespace EfectoSonido {
enum : int {
    disparo = 0,
    explosion = 1,
    click = 2,
    beep = 3,
    beep1 = 4,
    bombapoderes = 5,
    explosion_agua = 6,
    explosion_caseta = 7,
    agregador = 8,
    pop = 9,
    clonacion0 = 10,
    invisibilidad = 11,
    superescudo = 12,
    sirenas = 13,
    explosion_pajaros = 14,
    castanuelas = 15,
    sinSonido = 16,
    muerte_0 = 17,
    compuertas_cerrar = 18,
    compuertas_abrir = 19,
    muerte_1 = 20,
    exp_grande = 21,
    exp_jefes = 22,
    silbidos = 23,
    ag_vidagratis = 24,
    ag_poder = 25,
    ag_disparo_laser = 26,
    mareola = 27,
    energiatope0 = 28,
    muerte_2 = 29,
    muerte_3 = 30,
    muerte_4 = 31,
    muerte_5 = 32,
    muerte_6 = 33,
    muerte_7 = 34,
    muerte_8 = 35,
    muerte_9 = 36,
    muerte_10 = 37,
    muerte_11 = 38,
    energiatope1 = 39,
    energiatope2 = 40,
    ag_disparo_triple = 41,
    clonacion1 = 42,
    act_bomba0 = 43,
    act_bomba1 = 44,
    act_escudo = 45,
    act_amarillo = 46,
    act_clonacion = 47,
    desact_poder0 = 48,
    desact_poder1 = 49,
    desact_poder2 = 50,
};
}

// Music numbers of Audio::empezarMusica() (0 to 6) and
// Audio::empezarMusicaSecundaria() (7 to 9).
namespace Musica {
enum : int {
    opciones = 0,
    fase1 = 1,
    fase2 = 2,
    fase3 = 3,
    final1 = 4,
    final2 = 5,
    final3 = 6,
    carnaval = 7,
    marinera = 8,
    barco = 9,
};
}

// Every sound and piece of music of the game, loaded whole as mixer chunks
// from the sound archive and played on fixed mixer channels. Without a mixer
// every chunk is null and every call plays nothing. A tune may also wait in
// the archive until it is needed: its chunk is null until it is decoded.
class LecturaSonidos;

class Audio {
public:
    static const int numSonidos = 61;
    static const int numCanales = 16;
    static const int canalIntercom = 7;
    static const int canalMusicaSecundaria = 9;
    static const int canalMusica = 15;

    explicit Audio(Configuracion* c);

    void initSonido();
    // Every chunk decoded.
    void cargarSonido();
    // Every effect and the menu's tune decoded; the other tunes are read
    // (for the load's lines) and decoded by prepararMusicas() or, failing
    // that, at their first play. The entries come from `leidas` when given.
    void cargarSonidoSinMusicas(LecturaSonidos* leidas = nullptr);
    // The tunes mission `nivel` plays before its boss decoded, on several
    // threads, but for those decoded in play; every other decoded tune
    // freed, those decoded in play too (the menu's stays).
    void prepararMusicas(int nivel);
    // Called on each frame of play before the boss: the tunes mission
    // `nivel` first plays well into it are decoded on a thread aside, one
    // at a time, and put in place once decoded.
    void prepararMusicasEnJuego(int nivel);
    // Called at the boss's start and on each of its frames: the tunes
    // mission `nivel` plays before its boss are freed once no channel plays
    // them (a new start of the mission decodes them again), and the boss's
    // tunes are decoded on a thread aside, ready before they play.
    void prepararMusicasJefe(int nivel);
    // True when chunk `chunk` is a tune that waits compressed.
    bool musicaPendiente(int chunk) const;
    static SDL_RWops* RWFromRar(const char* archivo, const char* entrada);
    void establecerVolumenes();
    void empezarMusica(int m);
    void terminarMusica();
    void empezarMusicaSecundaria(int m);
    void terminarMusicaSecundaria();
    void empezarIntercom();
    void terminarIntercom();
    void playSonido(int e);
    void unLoadSonido();

    // The archive entry of a chunk ("fase1.zsog", ...), by chunk number.
    static const char* entradaSonido(int chunk);

    // Decodes chunk number `chunk` from `rw` in place of
    // Mix_LoadWAV_RW(rw, 1) when set, on the thread that decodes it; it
    // closes the stream in every case. The game never sets it; test
    // programs do.
    static std::atomic<Mix_Chunk* (*)(int chunk, SDL_RWops* rw)> decodificador;

    Mix_Chunk* sonidos[numSonidos] = {};
    Configuracion* configuracion;

private:
    // The chunk's volume from its option and `factor`; skips a null chunk.
    void volumen(int chunk, int factor);
    void cargar(bool todasLasMusicas, LecturaSonidos* leidas = nullptr);
    // Decodes the waiting tunes of `chunks` from their kept bytes.
    void decodificarMusicas(const std::vector<int>& chunks);
    // Frees the decoded tune `chunk` if it can be decoded again.
    void liberarMusica(int chunk);
    // The tunes of the mission part of `nivel` that no channel plays freed.
    void liberarMusicasDeFase(int nivel);
    // Starts decoding the waiting tune `chunk` on a thread of its own.
    void decodificarAparte(int chunk);
    // The tune decoded aside put in its place, waiting for it with
    // `esperar`; false while it is still being decoded.
    bool recogerAparte(bool esperar);
    // A decoded tune (or its failure lines) in its place.
    void instalarMusica(int chunk, Mix_Chunk* c, bool leida, const std::string& error);
    // The tune's chunk, decoded now if it still waits.
    Mix_Chunk* musica(int chunk);

    // Tunes read at the load and decoded when needed (read again then); a
    // tune that did not decode is not tried again.
    bool diferida[numSonidos] = {};
    bool fallida[numSonidos] = {};
    DecodificacionAparte* aparte = nullptr;
};
