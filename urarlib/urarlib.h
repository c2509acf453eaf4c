#ifndef URARLIB_H
#define URARLIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* Extracts the entry named exactly `entry` (folder separator as stored, "\"
 * in RAR 2.x) from the RAR 1.5-2.x archive at path `archive`, decrypting with
 * `password` (may be null or empty for unencrypted entries).
 *
 * On success returns nonzero, *data points to a new malloc()ed buffer holding
 * exactly the entry's bytes (no terminator is added) and *size is their
 * number; the caller frees the buffer. An entry of size 0 gives a non-null
 * buffer too. On any failure (missing archive or entry, wrong password,
 * damaged or unsupported archive) returns 0 with *data null and *size 0. */
int urarlib_get(void** data, unsigned long* size, const char* entry, const char* archive,
                const char* password);

#ifdef __cplusplus
}
#endif

#endif
