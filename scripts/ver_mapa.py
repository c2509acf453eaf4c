#!/usr/bin/env python3
"""Renders a built tile map to PNG pictures, to look at.

    ver_mapa.py <folder> <prefix>

<folder> is one map archive as the data-pack builder leaves it with
DATAPACK_VOLCAR=<dir> (<dir>/mapa1.zma: mapa.map and tiles_tile<N>.zimb).
Writes:
  <prefix>_entero.png   the whole map, first row at the top, with row numbers
                        and a line at each zone (13 rows) counted from the start
  <prefix>_costura.png  the loop: the rows shown after the wrap above the rows
                        shown before it, as the player sees them
  <prefix>_hoja<k>.png  the journey in columns of 24 rows, start at the left

    ver_mapa.py <folder> <prefix> <miscelanea folder>

also lays the palm trees and street lamps of the coast road over the map,
as they enter while the map scrolls: a palm every 3 rows at x 192, a lamp
every 6 rows at x 359.
"""
import struct
import sys
import zlib
from pathlib import Path

TESELA = 40
COLUMNAS = 13
MARGEN = 34

# 3x5 digits for the row numbers.
DIGITOS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001010010010", "8": "111101111101111",
    "9": "111101111001111",
}


def leer_png(ruta):
    datos = Path(ruta).read_bytes()
    if datos[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{ruta}: no es PNG")
    pos, idat, ancho, alto, tipo = 8, b"", 0, 0, 0
    while pos < len(datos):
        (n,) = struct.unpack(">I", datos[pos:pos + 4])
        clase = datos[pos + 4:pos + 8]
        cuerpo = datos[pos + 8:pos + 8 + n]
        if clase == b"IHDR":
            ancho, alto, bits, tipo, _, _, entrelazado = struct.unpack(">IIBBBBB", cuerpo)
            if bits != 8 or tipo not in (2, 6) or entrelazado:
                raise ValueError(f"{ruta}: formato PNG no previsto")
        elif clase == b"IDAT":
            idat += cuerpo
        pos += 12 + n
    canales = 4 if tipo == 6 else 3
    crudo = zlib.decompress(idat)
    paso = ancho * canales
    filas, previa, i = [], bytearray(paso), 0
    for _ in range(alto):
        filtro = crudo[i]
        linea = bytearray(crudo[i + 1:i + 1 + paso])
        i += 1 + paso
        for x in range(paso):
            a = linea[x - canales] if x >= canales else 0
            b = previa[x]
            c = previa[x - canales] if x >= canales else 0
            if filtro == 1:
                linea[x] = (linea[x] + a) & 255
            elif filtro == 2:
                linea[x] = (linea[x] + b) & 255
            elif filtro == 3:
                linea[x] = (linea[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                linea[x] = (linea[x] + pred) & 255
        filas.append(linea)
        previa = linea
    if canales == 3:
        filas = [bytearray(b for x in range(ancho) for b in (*f[x * 3:x * 3 + 3], 255)) for f in filas]
    return ancho, alto, filas


def leer_rgb(ruta):
    # RGB only: the tiles are opaque.
    ancho, alto, filas = leer_png(ruta)
    return ancho, alto, [bytes(f[j] for x in range(ancho) for j in range(x * 4, x * 4 + 3)) for f in filas]


def pegar(lineas, dibujo, x0, y0):
    """Lays an RGBA picture over RGB lines (with the gutter) at play-area (x0, y0)."""
    ancho, alto, filas = dibujo
    for y in range(alto):
        yy = y0 + y
        if not 0 <= yy < len(lineas):
            continue
        linea = lineas[yy]
        for x in range(ancho):
            r, g, b, a = filas[y][x * 4:x * 4 + 4]
            if a == 0:
                continue
            i = (MARGEN + x0 + x) * 3
            if not 0 <= i < len(linea) - 2:
                continue
            for k, v in enumerate((r, g, b)):
                linea[i + k] = (v * a + linea[i + k] * (255 - a)) // 255


def escribir_png(ruta, ancho, filas):
    crudo = b"".join(b"\x00" + bytes(f) for f in filas)

    def trozo(clase, cuerpo):
        return struct.pack(">I", len(cuerpo)) + clase + cuerpo + struct.pack(">I", zlib.crc32(clase + cuerpo))

    Path(ruta).write_bytes(b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, len(filas), 8, 2, 0, 0, 0))
                           + trozo(b"IDAT", zlib.compress(crudo, 6)) + trozo(b"IEND", b""))


class Mapa:
    def __init__(self, carpeta):
        carpeta = Path(carpeta)
        self.celdas = (carpeta / "mapa.map").read_bytes()
        self.nfilas = len(self.celdas) // COLUMNAS
        self.teselas = {}
        self.decor = []
        for t in sorted(set(self.celdas)):
            ruta = carpeta / f"tiles_tile{t}.zimb"
            self.teselas[t] = leer_rgb(ruta)[2] if ruta.exists() else None

    def lineas(self, fila, numero=True, marca=False):
        """The 40 pixel lines of one map row, with its gutter."""
        salida = []
        for y in range(TESELA):
            linea = bytearray()
            fondo = (200, 60, 60) if marca and y < 2 else (28, 22, 38)
            linea += bytes(fondo) * MARGEN
            for c in range(COLUMNAS):
                t = self.teselas.get(self.celdas[fila * COLUMNAS + c])
                linea += t[y] if t else bytes((255, 0, 255)) * TESELA
            salida.append(linea)
        if numero:
            texto = str(fila)
            x0 = 4
            for d in texto:
                patron = DIGITOS[d]
                for py in range(5):
                    for px in range(3):
                        if patron[py * 3 + px] == "1":
                            for dy in range(2):
                                for dx in range(2):
                                    xx = x0 + px * 2 + dx
                                    yy = 14 + py * 2 + dy
                                    salida[yy][xx * 3:xx * 3 + 3] = b"\xf0\xe6\xc8"
                x0 += 8
        return salida

    def tira(self, filas):
        salida = []
        for f in filas:
            # A zone starts where iniciar() puts the view: row nfilas - 13 (z + 1).
            marca = self.nfilas == 200 and (200 - f) % 13 == 0
            salida += [bytearray(l) for l in self.lineas(f, marca=marca)]
        if self.decor:
            for i, f in enumerate(filas):
                for dibujo, x, paso in self.decor:
                    if (self.nfilas - 1 - f) % paso == 0:
                        pegar(salida, dibujo, x, (i + 1) * TESELA - dibujo[1])
        return salida


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    mapa = Mapa(sys.argv[1])
    if len(sys.argv) == 4:
        misc = Path(sys.argv[3])
        mapa.decor = [(leer_png(misc / "palmeras.zimp"), 192, 3), (leer_png(misc / "farola.zimp"), 359, 6)]
    prefijo = sys.argv[2]
    ancho = MARGEN + COLUMNAS * TESELA
    n = mapa.nfilas
    escribir_png(f"{prefijo}_entero.png", ancho, mapa.tira(range(n)))
    # The view wraps to the last 13 rows: rows n-12..n-1 stand in for rows 1..12.
    giro = n - 13
    arriba = range(max(0, giro - 23), giro + 1)
    abajo = range(1, min(n, 25))
    escribir_png(f"{prefijo}_costura.png", ancho, mapa.tira(arriba) + [bytes((255, 255, 0)) * ancho]
                 + mapa.tira(abajo))
    # Sheets: columns of 24 rows, from the start (last rows) toward the first.
    alto = 24
    columnas = []
    fin = n
    while fin > 0:
        inicio = max(0, fin - alto)
        col = mapa.tira(range(inicio, fin))
        while len(col) < alto * TESELA:
            col.insert(0, bytes(ancho * 3))
        columnas.append(col)
        fin = inicio
    por_hoja = 3
    for h in range(0, len(columnas), por_hoja):
        grupo = columnas[h:h + por_hoja]
        separador = bytes((255, 255, 255)) * 6
        filas = [separador.join(c[y] for c in grupo) for y in range(alto * TESELA)]
        escribir_png(f"{prefijo}_hoja{h // por_hoja}.png", len(filas[0]) // 3, filas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
