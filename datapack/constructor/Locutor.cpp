/*
 * Says voices with espeak-ng in other processes. On the first request the builder starts this same
 * program with "--voces", its standard input one end of a sequenced-packet socket pair. Each
 * request is one packet of five zero-ended fields, carrying the writing end of a new pipe as an
 * SCM_RIGHTS descriptor. The helper readies espeak-ng once and forks a child per request; the
 * child splits the fields, synthesises into memory and writes the rate, the sample count and the
 * samples into the pipe. The builder reads the pipe to its end and checks the length against the
 * count.
 */
#include "Locutor.h"

#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// A voice asked of the helper: its fields one after the other, each ended
// by a zero byte, with the pipe for the answer passed alongside. The answer:
// the rate and the number of samples (32 bits each), then the samples.
const size_t kPeticionMaxima = 4096;

// Repeats after EINTR and short writes; an error or a zero-byte write gives false.
bool escribirTodo(int fd, const void* datos, size_t n) {
    const char* p = static_cast<const char*>(datos);
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

// The helper as the builder sees it: started the first time a voice is
// asked, told to end (its socket closed) and waited for when the builder ends.
class Ayudante {
public:
    // A function-local static: built once even under threads, and destroyed when the program ends.
    static Ayudante& uno() {
        static Ayudante a;
        return a;
    }
    // Closing the socket makes the helper's recvmsg return 0 so servir returns; waitpid then reaps
    // it, retried on EINTR.
    ~Ayudante() {
        if (canal_ < 0) return;
        close(canal_);
        int estado = 0;
        while (waitpid(hijo_, &estado, 0) < 0 && errno == EINTR) {
        }
    }
    // Our end of the helper's socket, or -1.
    int canal() {
        // The lock keeps threads from starting two helpers; intentado_ makes a failed start final,
        // so later calls get -1 at once.
        std::lock_guard<std::mutex> l(cerrojo_);
        if (canal_ < 0 && !intentado_) arrancar();
        return canal_;
    }

private:
    void arrancar() {
        intentado_ = true;
        int par[2];
        // Sequenced packets keep each request one message; close-on-exec keeps these ends out of
        // other programs this process starts.
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, par) != 0) return;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        // dup2 onto standard input clears close-on-exec on the copy, so only that descriptor
        // reaches the helper.
        posix_spawn_file_actions_adddup2(&acciones, par[1], STDIN_FILENO);
        const char* argumentos[] = {"construir_datapack", "--voces", nullptr};
        // /proc/self/exe is the running program's own file on Linux, so the helper is this same
        // builder.
        int r = posix_spawn(&hijo_, "/proc/self/exe", &acciones, nullptr, const_cast<char* const*>(argumentos),
                            environ);
        posix_spawn_file_actions_destroy(&acciones);
        // The parent drops the child's end, so the helper holds the only copy and sees end of
        // stream when the builder closes its own.
        close(par[1]);
        if (r != 0) {
            close(par[0]);
            return;
        }
        canal_ = par[0];
    }
    std::mutex cerrojo_;
    bool intentado_ = false;
    int canal_ = -1;
    pid_t hijo_ = 0;
};

// Sends the request with the pipe's writing end.
bool pedir(int canal, const std::string& peticion, int tubo) {
    iovec v{const_cast<char*>(peticion.data()), peticion.size()};
    // The control buffer is aligned and zeroed for one descriptor.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    m.msg_iov = &v;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &tubo, sizeof(int));
    for (;;) {
        // MSG_NOSIGNAL makes a dead helper an error return rather than SIGPIPE; success needs the
        // whole request sent as one message.
        ssize_t n = sendmsg(canal, &m, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        return n == ssize_t(peticion.size());
    }
}

// Where recoger puts the samples; set only in the forked child, where one synthesis runs.
std::vector<short>* destino = nullptr;

// Returning 0 lets synthesis go on; a null sample pointer adds nothing.
int recoger(short* muestras, int n, espeak_EVENT*) {
    if (muestras && destino) destino->insert(destino->end(), muestras, muestras + n);
    return 0;
}

// In the forked copy: says the voice of the request into `tubo`.
int decirEn(int frecuencia, const char* peticion, size_t largo, int tubo) {
    std::vector<std::string> campos;
    // Splits at zero bytes; a last field without one is still taken.
    for (size_t i = 0; i < largo;) {
        size_t fin = i;
        while (fin < largo && peticion[fin] != '\0') fin++;
        campos.emplace_back(peticion + i, fin - i);
        i = fin + 1;
    }
    // Exactly five fields, in decir's order: voice, text, pitch, rate, range; any failure exits 1
    // and the pipe closes with no answer.
    if (frecuencia <= 0 || campos.size() != 5) return 1;
    if (espeak_SetVoiceByName(campos[0].c_str()) != EE_OK) return 1;
    espeak_SetSynthCallback(recoger);
    espeak_SetParameter(espeakRATE, std::atoi(campos[3].c_str()), 0);
    espeak_SetParameter(espeakPITCH, std::atoi(campos[2].c_str()), 0);
    espeak_SetParameter(espeakRANGE, std::atoi(campos[4].c_str()), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    std::vector<short> muestras;
    destino = &muestras;
    const std::string& texto = campos[1];
    // The length counts the closing zero; with synchronous output every sample is in muestras once
    // this returns.
    espeak_ERROR r = espeak_Synth(texto.c_str(), texto.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                  nullptr);
    if (r != EE_OK || muestras.empty()) return 1;
    // Rate and sample count as two 32-bit values, matching what decir checks.
    int32_t cabecera[2] = {frecuencia, int32_t(muestras.size())};
    bool ok = escribirTodo(tubo, cabecera, sizeof cabecera) &&
              escribirTodo(tubo, muestras.data(), muestras.size() * sizeof(short));
    return ok ? 0 : 1;
}

}  // namespace

bool Locutor::decir(const Voz& v, std::vector<short>* muestras, int* frecuencia, std::string* error) {
    *error = "espeak-ng no dijo '" + v.texto + "'";
    std::string peticion;
    for (const std::string& campo : {v.voz, v.texto, std::to_string(v.tono), std::to_string(v.rapidez),
                                     std::to_string(v.rango)}) {
        // A zero byte inside a field would split it into two, so the request is refused.
        if (campo.find('\0') != std::string::npos) return false;
        peticion += campo;
        peticion += '\0';
    }
    // Capped at the helper's receive buffer of 4096 bytes.
    if (peticion.size() > kPeticionMaxima) return false;
    int canal = Ayudante::uno().canal();
    if (canal < 0) {
        *error = "no se pudo arrancar espeak-ng";
        return false;
    }
    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) {
        *error = "no se pudo abrir una tuberia";
        return false;
    }
    bool pedida = pedir(canal, peticion, tubo[1]);
    // The write end is closed here once sent, so the only writer left is the child and the read
    // below ends when it exits.
    close(tubo[1]);
    std::vector<char> bytes;
    char trozo[65536];
    // Reads to end of file, and not at all when sending failed.
    for (ssize_t n; pedida && (n = read(tubo[0], trozo, sizeof trozo)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.insert(bytes.end(), trozo, trozo + n);
    }
    close(tubo[0]);
    int32_t cabecera[2] = {0, 0};
    if (bytes.size() < sizeof cabecera) return false;
    std::memcpy(cabecera, bytes.data(), sizeof cabecera);
    // Rate and count must be positive and the length exact: 1000 samples need 8 + 2000 bytes.
    if (cabecera[0] <= 0 || cabecera[1] <= 0 || bytes.size() != sizeof cabecera + size_t(cabecera[1]) * sizeof(short))
        return false;
    muestras->resize(size_t(cabecera[1]));
    std::memcpy(muestras->data(), bytes.data() + sizeof cabecera, muestras->size() * sizeof(short));
    *frecuencia = cabecera[0];
    error->clear();
    return true;
}

int Locutor::servir() {
    // The copies end on their own; nobody waits for them.
    signal(SIGCHLD, SIG_IGN);
    // The return value is the sample rate passed on to each child.
    int frecuencia = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    for (;;) {
        char peticion[kPeticionMaxima];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
        iovec v{peticion, sizeof peticion};
        msghdr m{};
        m.msg_iov = &v;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        // Received descriptors get close-on-exec.
        ssize_t n = recvmsg(STDIN_FILENO, &m, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR) continue;
        // 0 means the builder closed the socket; the helper ends there.
        if (n <= 0) return 0;
        int tubo = -1;
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len == CMSG_LEN(sizeof(int)))
                std::memcpy(&tubo, CMSG_DATA(c), sizeof(int));
        // A request without a descriptor has nowhere to answer and is dropped.
        if (tubo < 0) continue;
        // A failed fork closes the pipe unanswered: the builder says so.
        if (fork() == 0) {
            // The child drops its copy of the socket and leaves with _exit, skipping exit handlers
            // and stdio flushing copied from the helper.
            close(STDIN_FILENO);
            _exit(decirEn(frecuencia, peticion, size_t(n), tubo));
        }
        // The helper drops its copy of the pipe at once, so only the child holds the writing end.
        close(tubo);
    }
}
