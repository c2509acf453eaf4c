#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

class LecturaAparte;

// One play window of a sound, counted in the sound's own cycles.
struct Esquema {
    int cicloIn = 0;
    int cicloOut = 0;
    int tiempoFadeIn = 0;   // ms; 0 or less starts at full volume
    int tiempoFadeOut = 0;  // ms; 0 or less stops at once
    int loops = 0;          // as the mixer counts them
};

// A sound of an animation, played on its own mixer channel by its schemes.
class Sonido {
public:
    // A name ending in "zsog" is read from the archive `archivoComprimido`
    // (FrameObjeto::rutaArchivo), any other from the disk.
    // With `aparte`, a sound it decoded is taken from it instead.
    Sonido(const char* archivo, int volumen, const std::string& archivoComprimido, LecturaAparte* aparte = nullptr);
    ~Sonido();
    Sonido(const Sonido&) = delete;
    Sonido& operator=(const Sonido&) = delete;

    static SDL_RWops* RWFromRar(const char* archivo, const char* entrada);

    void setEsquema(int cicloIn, int cicloOut, int tiempoFadeIn, int tiempoFadeOut, int loops);
    bool play(int i) const;
    bool stop(int i) const;
    void activar();
    void unLoad();

    void setCanalAudio(int canal) { canalAudio = canal; }
    int getCanalAudio() const { return canalAudio; }
    const char* getNombre() const { return nombre.c_str(); }
    void setNombre(const char* n) { nombre = n ? n : ""; }
    int getCiclo() const { return ciclo; }
    int getNumEsquemas() const { return numEsquemas; }
    const std::vector<Esquema>& getEsquemas() const { return esquemas; }
    Mix_Chunk* getChunk() const { return chunk; }

private:
    int ciclo = 0;
    int numEsquemas = 0;
    int canalAudio = 0;
    std::string nombre;
    std::vector<Esquema> esquemas;
    Esquema esquema;
    Mix_Chunk* chunk = nullptr;
    bool avisoCanal = false;
};
