#pragma once
#include <SDL.h>

// Reads one entry of a password-protected data archive into a new buffer
// of exactly its size (no terminator added), which the caller frees with
// free(). False, with no buffer and size 0, on any failure.
bool descomprimir(const char* archivo, const char* entrada, void** datos, unsigned long* tam);

// The readers behind every class's RWFromRar and BufferFromRar. On failure
// they print `mensaje` on standard output, formatted with the archive path
// and the entry name (a message may use neither), and return null.

// A memory stream over the entry's bytes; closing the stream frees them.
SDL_RWops* flujoDeRar(const char* archivo, const char* entrada, const char* mensaje);

// A memory stream over bytes that descomprimir gave; closing the stream
// frees them. Null, with the bytes freed, when no stream can be made.
SDL_RWops* flujoDeDatos(void* datos, unsigned long tam);

// The entry's bytes followed by one zero byte that `tam` does not count, so
// the text is also a C string; the caller frees it with free().
char* textoDeRar(const char* archivo, const char* entrada, const char* mensaje, unsigned long* tam);
