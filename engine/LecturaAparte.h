#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The pictures ("...zimp") and sounds ("...zsog") that an animation script
// names from its archive, read and decoded on a thread of their own, in the
// order the script names them, while the script itself is read by steps on
// the main thread: a step then only converts a picture to the display
// format or takes a sound's chunk. Pictures come as decoded, sounds as the
// mixer's chunks; whatever failed is kept as failed, so that the step prints
// the lines of a reading of its own.
class LecturaAparte {
public:
    // Starts the thread over the entries of `texto`, read from the archive
    // at `ruta`. Without a thread it takes nothing: the steps read alone.
    LecturaAparte(const std::string& texto, const std::string& ruta);
    // Stops after the entry in hand, waits for the thread and frees what
    // was not taken.
    ~LecturaAparte();
    LecturaAparte(const LecturaAparte&) = delete;
    LecturaAparte& operator=(const LecturaAparte&) = delete;

    // Picture `entrada`, once decoded (waiting for it): `uso` gets the
    // decoded surface, or null, and whether the entry could be extracted.
    // The surface is freed after its last use. False, without a call, for
    // an entry the thread does not read.
    bool usarImagen(const std::string& entrada, const std::function<void(SDL_Surface*, bool)>& uso);
    // The next decoding of sound `entrada` (waiting for it): its chunk,
    // which the caller then owns, or null with whether the entry could be
    // extracted and the mixer's error. False for an entry not read here.
    bool tomarSonido(const std::string& entrada, Mix_Chunk** chunk, bool* extraida, std::string* error);

    // Whether the first entry not taken yet is decoded (or none is left):
    // a step that takes it does not wait.
    bool alDia();
    // Waits at most `ms` milliseconds for alDia(); whether it holds.
    bool esperar(Uint32 ms);
    // Waits until the thread has read every entry it reads.
    void esperarTodas();

    // What the thread holds decoded and not used up stays under this many
    // bytes, unless one entry alone is bigger or a step waits for an entry.
    static constexpr size_t maxPendiente = 4u << 20;

    // Test seam, which the game never sets: called on the thread at each of
    // these steps of its reading, with the entry's name (none at the end),
    // never under the reader's lock. A call at `enEntrada`, the entry's
    // bytes read and not decoded yet, that returns true holds the thread
    // there until soltar() or until the reader is dropped.
    enum class Paso { enEntrada, enLimite, terminada };
    static std::atomic<bool (*)(LecturaAparte& lectura, Paso paso, const std::string& entrada)> testigo;
    // Lets a thread held by the seam go on.
    void soltar();
    // The bytes decoded and not used up.
    size_t pendiente();
    // A number no other reader of the process gets, first 1: it tells this
    // reader apart from a later one given the same address.
    unsigned long numero() const { return numero_; }

private:
    struct Entrada {
        std::string nombre;
        bool sonido = false;
        int usos = 0;  // times the script names it (pictures)
        bool lista = false;
        bool tomada = false;
        bool extraida = false;
        SDL_Surface* imagen = nullptr;
        Mix_Chunk* chunk = nullptr;
        std::string error;
        size_t bytes = 0;
    };

    static int correr(void* datos);
    void leer();
    void decodificar(Entrada& e);
    bool avisar(Paso paso, const std::string& entrada);
    Entrada* esperarEntrada(size_t i, std::unique_lock<std::mutex>& l);
    bool alDiaSinCerrojo() const;
    size_t primeraSinTomar() const;

    static constexpr size_t ninguna = size_t(-1);

    std::string ruta_;
    std::vector<Entrada> entradas_;  // in the order the script names them
    std::map<std::string, size_t> imagenes_;
    std::mutex mutex_;
    std::condition_variable aviso_;
    size_t pendiente_ = 0;         // bytes decoded and not used up
    size_t esperada_ = ninguna;    // the entry a step waits for
    bool cancelada_ = false;
    bool terminada_ = false;
    bool soltada_ = false;  // the seam's hold is over
    SDL_Thread* hilo_ = nullptr;
    const unsigned long numero_;
    static std::atomic<unsigned long> ultimoNumero;
};
