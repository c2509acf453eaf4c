/* Preloaded by scripts/cierre_x11.sh: each picture decoded by
 * IMG_LoadTyped_RW (the game's one way to decode a picture) on a thread
 * other than the main one waits DECODIFICACION_LENTA_MS milliseconds (40
 * unless told) first, as on a slow, busy machine. With
 * DECODIFICACION_LENTA_AVISO naming a file, the first such call of each
 * thread appends a line there: "hilo <tid> <ms>", the milliseconds counted
 * from the program's start. DECODIFICACION_LENTA_SALIDA_MS (0 unless told)
 * makes the way out that much slower: the main thread waits in this
 * library's destructor, which runs after the program's own static objects
 * are destroyed, as a busy machine or a sanitizer's leak check would hold
 * it there. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static struct timespec inicio;

__attribute__((constructor)) static void empezar(void) { clock_gettime(CLOCK_MONOTONIC, &inicio); }

static long milisegundos(const char* variable, long siNo) {
    const char* v = getenv(variable);
    long ms = v ? atol(v) : siNo;
    return ms < 0 ? 0 : ms;
}

static void esperar(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

__attribute__((destructor)) static void salir(void) {
    if (syscall(SYS_gettid) == (long)getpid()) esperar(milisegundos("DECODIFICACION_LENTA_SALIDA_MS", 0));
}

static long desdeInicio(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (t.tv_sec - inicio.tv_sec) * 1000L + (t.tv_nsec - inicio.tv_nsec) / 1000000L;
}

static void avisar(long hilo) {
    const char* archivo = getenv("DECODIFICACION_LENTA_AVISO");
    if (!archivo || !*archivo) return;
    int fd = open(archivo, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    char linea[64];
    int n = snprintf(linea, sizeof linea, "hilo %ld %ld\n", hilo, desdeInicio());
    if (n > 0 && write(fd, linea, (size_t)n) < 0) {
    }
    close(fd);
}

void* IMG_LoadTyped_RW(void* rw, int liberar, char* tipo) {
    static void* (*real)(void*, int, char*);
    static __thread int visto;
    if (!real) real = (void* (*)(void*, int, char*))dlsym(RTLD_NEXT, "IMG_LoadTyped_RW");
    const long hilo = syscall(SYS_gettid);
    if (hilo != (long)getpid()) {
        if (!visto) {
            visto = 1;
            avisar(hilo);
        }
        esperar(milisegundos("DECODIFICACION_LENTA_MS", 40));
    }
    return real ? real(rw, liberar, tipo) : NULL;
}
