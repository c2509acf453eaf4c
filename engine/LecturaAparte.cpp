/*
 * Reads a script's archived pictures and sounds ahead on a worker thread. The constructor scans
 * the script with expat for entry names, merges repeated pictures into one entry with a use count,
 * and starts the thread, which extracts and decodes entries in order. The main thread takes
 * results through usarImagen and tomarSonido, which wait for an entry that is not ready. Shared
 * fields are guarded by mutex_, and changes are signalled on aviso_. The thread pauses once
 * pendiente_ reaches maxPendiente, until results are used up or a step waits for a later entry.
 */
#include "LecturaAparte.h"

#include <SDL_image.h>
#include <expat.h>

#include <chrono>
#include <climits>

#include "Descomprimir.h"
#include "FrameObjeto.h"
#include "LecturaImagen.h"

namespace {

// Every attribute value that names an entry of the archive, in order.
struct Nombres {
    std::vector<std::pair<std::string, bool>> lista;  // name, whether a sound
};

// Looks at every attribute of every element, whatever its tag. Values ending in "zimp" are listed
// as pictures and those ending in "zsog" as sounds, in document order, duplicates included.
void alEmpezar(void* datos, const char*, const char** atributos) {
    auto* n = static_cast<Nombres*>(datos);
    // expat passes attributes as a null-terminated array of name and value pairs, so the values
    // sit at odd indexes.
    for (int i = 0; atributos[i] && atributos[i + 1]; i += 2) {
        const std::string v = atributos[i + 1];
        // A name with a variable is resolved by the reader alone.
        if (v.find('$') != std::string::npos) continue;
        if (FrameObjeto::terminaEn(v, "zimp")) n->lista.emplace_back(v, false);
        if (FrameObjeto::terminaEn(v, "zsog")) n->lista.emplace_back(v, true);
    }
}

// A 50-row surface with a pitch of 400 counts 20000 bytes against the budget; null counts 0.
size_t bytesDe(const SDL_Surface* s) { return s ? size_t(s->pitch) * size_t(s->h) : 0; }

}  // namespace

std::atomic<bool (*)(LecturaAparte&, LecturaAparte::Paso, const std::string&)> LecturaAparte::testigo{nullptr};
std::atomic<unsigned long> LecturaAparte::ultimoNumero{0};

LecturaAparte::LecturaAparte(const std::string& texto, const std::string& ruta)
    : ruta_(ruta), numero_(++ultimoNumero) {
    Nombres n;
    if (XML_Parser p = XML_ParserCreate(nullptr)) {
        XML_SetUserData(p, &n);
        XML_SetElementHandler(p, alEmpezar, nullptr);
        // A damaged script keeps the names before the damage.
        if (texto.size() <= size_t(INT_MAX)) XML_Parse(p, texto.data(), int(texto.size()), 1);
        XML_ParserFree(p);
    }
    // Pictures are merged by name: "a.zimp" named three times gives one entry with usos 3, placed
    // where it first appears. Each sound naming gets its own entry and decoding.
    for (const auto& [nombre, sonido] : n.lista) {
        if (!sonido) {
            auto it = imagenes_.find(nombre);
            if (it != imagenes_.end()) {
                entradas_[it->second].usos++;
                continue;
            }
            // Taken before push_back, so the index is the position of the entry pushed next.
            imagenes_[nombre] = entradas_.size();
        }
        Entrada e;
        e.nombre = nombre;
        e.sonido = sonido;
        e.usos = 1;
        entradas_.push_back(e);
    }
    // With nothing to read, no thread starts, and terminada_ makes every wait return at once.
    if (entradas_.empty()) {
        terminada_ = true;
        return;
    }
    // The decoders' libraries are set up here, before the thread uses them.
    IMG_Init(IMG_INIT_PNG);
    // Mix_QuerySpec returns 0 when the audio device is not open, and then Mix_Init is skipped.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_Init(MIX_INIT_OGG);
    // An SDL thread keeps its own error text, which a failed decoding leaves.
    hilo_ = SDL_CreateThread(correr, this);
    // With empty lists, usarImagen and tomarSonido return false and the steps read every entry
    // themselves.
    if (!hilo_) {
        entradas_.clear();
        imagenes_.clear();
        terminada_ = true;
    }
}

LecturaAparte::~LecturaAparte() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        // Set under the lock, so a thread between checking its condition and waiting cannot miss
        // it.
        cancelada_ = true;
    }
    aviso_.notify_all();
    // Entries are freed only after the thread has returned, so it cannot be writing into one
    // meanwhile.
    if (hilo_) SDL_WaitThread(hilo_, nullptr);
    for (Entrada& e : entradas_) {
        if (e.imagen) SDL_FreeSurface(e.imagen);
        if (e.chunk) Mix_FreeChunk(e.chunk);
    }
}

int LecturaAparte::correr(void* datos) {
    static_cast<LecturaAparte*>(datos)->leer();
    return 0;
}

bool LecturaAparte::avisar(Paso paso, const std::string& entrada) {
    auto t = testigo.load();
    return t && t(*this, paso, entrada);
}

void LecturaAparte::leer() {
    // entradas_ never changes size while the thread runs, so the reference stays valid outside the
    // lock.
    for (size_t i = 0; i < entradas_.size(); i++) {
        Entrada& e = entradas_[i];
        {
            std::unique_lock<std::mutex> l(mutex_);
            // Far enough ahead, it waits for the steps, unless they wait for it.
            const auto seguir = [&] {
                // The thread goes on when cancelled, when under budget, or when a step waits at or
                // past entry i. For example, with 5 MiB pending and a step waiting for entry 7,
                // entry 4 is still decoded.
                return cancelada_ || pendiente_ < maxPendiente || (esperada_ != ninguna && esperada_ >= i);
            };
            if (!seguir()) {
                l.unlock();
                avisar(Paso::enLimite, e.nombre);
                l.lock();
            }
            aviso_.wait(l, seguir);
            if (cancelada_) break;
        }
        // Decoding happens in a local copy without the lock, so steps can take other entries
        // meanwhile; the result is published with lista under the lock.
        Entrada hecha;
        hecha.nombre = e.nombre;
        hecha.sonido = e.sonido;
        decodificar(hecha);
        {
            std::lock_guard<std::mutex> l(mutex_);
            e.extraida = hecha.extraida;
            e.imagen = hecha.imagen;
            e.chunk = hecha.chunk;
            e.error = std::move(hecha.error);
            e.bytes = hecha.bytes;
            e.lista = true;
            pendiente_ += e.bytes;
        }
        aviso_.notify_all();
    }
    {
        std::lock_guard<std::mutex> l(mutex_);
        // Also reached after a cancel, so waits for entries never read end with null.
        terminada_ = true;
    }
    aviso_.notify_all();
    avisar(Paso::terminada, std::string());
}

void LecturaAparte::decodificar(Entrada& e) {
    void* datos = nullptr;
    unsigned long tam = 0;
    // When extraction fails, rw is null: extraida stays false, nothing is decoded and bytes stays
    // 0.
    SDL_RWops* rw = descomprimir(ruta_.c_str(), e.nombre.c_str(), &datos, &tam) ? flujoDeDatos(datos, tam) : nullptr;
    e.extraida = rw != nullptr;
    if (avisar(Paso::enEntrada, e.nombre)) {
        std::unique_lock<std::mutex> l(mutex_);
        aviso_.wait(l, [&] { return soltada_ || cancelada_; });
        // Reset so the next hold waits for a new soltar().
        soltada_ = false;
    }
    if (e.sonido && rw) {
        // The 1 makes the mixer close the stream, which is why only the picture branch closes it.
        e.chunk = Mix_LoadWAV_RW(rw, 1);
        if (!e.chunk) e.error = SDL_GetError();
        e.bytes = e.chunk ? e.chunk->alen : 0;
    } else if (rw) {
        e.imagen = leerImagen(rw);
        SDL_RWclose(rw);
        e.bytes = bytesDe(e.imagen);
    }
}

LecturaAparte::Entrada* LecturaAparte::esperarEntrada(size_t i, std::unique_lock<std::mutex>& l) {
    Entrada& e = entradas_[i];
    // Naming the awaited entry lets the thread pass its byte limit to reach it.
    if (!e.lista && !terminada_) {
        esperada_ = i;
        aviso_.notify_all();
        aviso_.wait(l, [&] { return e.lista || terminada_; });
        esperada_ = ninguna;
    }
    // Null only when reading ended or was cancelled before this entry.
    return e.lista ? &e : nullptr;
}

size_t LecturaAparte::primeraSinTomar() const {
    for (size_t i = 0; i < entradas_.size(); i++)
        if (!entradas_[i].tomada) return i;
    return ninguna;
}

bool LecturaAparte::usarImagen(const std::string& entrada, const std::function<void(SDL_Surface*, bool)>& uso) {
    auto it = imagenes_.find(entrada);
    // imagenes_ is filled only in the constructor, so it is read here without the lock.
    if (it == imagenes_.end()) return false;
    std::unique_lock<std::mutex> l(mutex_);
    Entrada* e = esperarEntrada(it->second, l);
    // Cancelled before it: read as any other.
    if (!e || e->usos <= 0) return false;
    // Copied out because `uso` runs unlocked and may take time; the surface stays held until its
    // last use.
    SDL_Surface* imagen = e->imagen;
    const bool extraida = e->extraida;
    e->tomada = true;
    l.unlock();
    uso(imagen, extraida);
    l.lock();
    // For a picture named 3 times, uses 1 and 2 keep the surface, and use 3 frees it and returns
    // its bytes, waking a thread held at the limit.
    if (--e->usos == 0 && e->imagen) {
        pendiente_ -= e->bytes;
        SDL_FreeSurface(e->imagen);
        e->imagen = nullptr;
        l.unlock();
        aviso_.notify_all();
    }
    return true;
}

bool LecturaAparte::tomarSonido(const std::string& entrada, Mix_Chunk** chunk, bool* extraida, std::string* error) {
    std::unique_lock<std::mutex> l(mutex_);
    // The first untaken sound with this name is chosen, so the n-th call for a name gets the n-th
    // naming's decoding.
    for (size_t i = 0; i < entradas_.size(); i++) {
        Entrada& e = entradas_[i];
        if (!e.sonido || e.tomada || e.nombre != entrada) continue;
        if (!esperarEntrada(i, l)) return false;
        e.tomada = true;
        *chunk = e.chunk;
        *extraida = e.extraida;
        *error = e.error;
        // The chunk now belongs to the caller, so the destructor will not free it.
        e.chunk = nullptr;
        pendiente_ -= e.bytes;
        l.unlock();
        aviso_.notify_all();
        return true;
    }
    return false;
}

void LecturaAparte::soltar() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        soltada_ = true;
    }
    aviso_.notify_all();
}

size_t LecturaAparte::pendiente() {
    std::lock_guard<std::mutex> l(mutex_);
    return pendiente_;
}

bool LecturaAparte::alDiaSinCerrojo() const {
    const size_t i = primeraSinTomar();
    return i == ninguna || entradas_[i].lista || terminada_;
}

bool LecturaAparte::alDia() {
    std::lock_guard<std::mutex> l(mutex_);
    return alDiaSinCerrojo();
}

bool LecturaAparte::esperar(Uint32 ms) {
    std::unique_lock<std::mutex> l(mutex_);
    if (alDiaSinCerrojo()) return true;
    // Names the first untaken entry as awaited, so the thread passes its limit to reach it.
    esperada_ = primeraSinTomar();
    aviso_.notify_all();
    const bool hecho = aviso_.wait_for(l, std::chrono::milliseconds(ms), [&] { return alDiaSinCerrojo(); });
    esperada_ = ninguna;
    return hecho;
}

void LecturaAparte::esperarTodas() {
    std::unique_lock<std::mutex> l(mutex_);
    if (terminada_) return;
    // The entry count is past every index, so the thread ignores its byte limit until the end.
    esperada_ = entradas_.size();
    aviso_.notify_all();
    aviso_.wait(l, [&] { return terminada_; });
    esperada_ = ninguna;
}
