#!/usr/bin/python3
"""Measures the sound archive as the game plays it, to master it by numbers.

    medir_sonido.py <sonidos folder> [<picture folder>]

<sonidos folder> is the sound archive as the data-pack builder leaves it with
DATAPACK_VOLCAR=<dir> (<dir>/sonidos.zso/*.zsog). Needs sox, numpy and scipy
(Debian: sox libsox-fmt-all python3-numpy python3-scipy).

Prints:
  - every tune: length, peak, loudness as stored and as played at the default
    music volume, the loss of its mono sum (L+R)/2 against L and R (whole,
    by band and its worst 2 s), the jump at its loop point and the longest
    passage heard twice within one loop;
  - every effect at the default volumes over mission 1's music: its loudest
    moment against the music's loudness, and the median of that difference
    where it falls at twelve places of the music;
  - the key effects against mission 1's music at every pair of volume steps.
With <picture folder>, also writes a spectrogram of every tune and of a mix
of mission 1's music with the effects laid over it at the game's volumes.

Loudness is ITU BS.1770 style: K-weighted, channels summed, 400 ms windows;
"integrated" is gated at -70 LUFS and 10 LU under the mean.
"""
import subprocess
import sys
from pathlib import Path

import numpy as np
from scipy.signal import lfilter

FS = 44100
MAX = 128  # the mixer's top chunk volume
DEFECTO = 2  # default step of both volume options

# The game's chunk volumes: option x factor (M music, S effects).
MUSICA = {
    "fase1": 40, "fase2": 50, "fase3": 50, "final1": 50, "final2": 40,
    "final3": 40, "opciones": 60, "barco": 30, "marinera": 40, "carnaval": 50,
}
EFECTOS = {
    "disparo": ("S", 10), "explosion": ("S", 12), "click": ("S", 10), "beep": ("S", 10),
    "beep1": ("S", 10), "bombapoderes": ("S", 30), "explosion_agua": ("S", 50),
    "explosion_caseta": ("S", 15), "agregador": ("S", 15), "pop": ("S", 8),
    "clonacion0": ("S", 25), "invisibilidad": ("S", 25), "superescudo": ("S", 25),
    "sirenas": ("M", 60), "explosion_pajaros": ("S", 45), "castanuelas": ("S", 25),
    "muerte_0": ("S", 25), "compuertas_cerrar": ("S", 40), "compuertas_abrir": ("S", 40),
    "muerte_1": ("S", 25), "exp_grande": ("S", 70), "exp_jefes": ("S", 70),
    "silbidos": ("S", 35), "ag_vidagratis": ("S", 25), "ag_poder": ("S", 25),
    "ag_disparo_laser": ("S", 25), "mareola": ("S", 45), "energiatope0": ("S", 55),
    "energiatope1": ("S", 55), "energiatope2": ("S", 55), "ag_disparo_triple": ("S", 25),
    "clonacion1": ("S", 25), "act_bomba0": ("S", 25), "act_bomba1": ("S", 25),
    "act_escudo": ("S", 30), "act_amarillo": ("S", 30), "act_clonacion": ("S", 25),
    "desact_poder0": ("S", 25), "desact_poder1": ("S", 25), "desact_poder2": ("S", 25),
    "intercom": ("S", 10),
}
for k in range(2, 12):
    EFECTOS["muerte_%d" % k] = ("S", 25)

# The hero fires a volley every fourth tick (45 ms), eight to a burst, each
# one cutting the last on its channel.
VOLEAS, CADA_VOLEA = 8, 4 * 0.045

CLAVE = ["disparo", "explosion", "explosion_pajaros", "ag_poder", "ag_disparo_triple",
         "muerte_2", "act_escudo", "desact_poder0", "energiatope1", "pop", "click"]


def ganancia(factor, paso):
    return min(MAX, paso * factor) / MAX


def leer(ruta):
    crudo = subprocess.run(["sox", "-t", "ogg" if ruta.read_bytes()[:4] == b"OggS" else "wav", str(ruta),
                            "-t", "f32", "-r", str(FS), "-c", "2", "-"],
                           check=True, capture_output=True).stdout
    return np.frombuffer(crudo, dtype=np.float32).reshape(-1, 2).astype(np.float64)


def filtro_k():
    # The two BS.1770 stages (shelf, then high-pass) for 44.1 kHz.
    g, q, fc = 3.999843853973347, 0.7071752369554196, 1681.974450955533
    a_ = 10 ** (g / 40)
    w = 2 * np.pi * fc / FS
    al = np.sin(w) / (2 * q)
    c = np.cos(w)
    b1 = [a_ * ((a_ + 1) + (a_ - 1) * c + 2 * np.sqrt(a_) * al), -2 * a_ * ((a_ - 1) + (a_ + 1) * c),
          a_ * ((a_ + 1) + (a_ - 1) * c - 2 * np.sqrt(a_) * al)]
    a1 = [(a_ + 1) - (a_ - 1) * c + 2 * np.sqrt(a_) * al, 2 * ((a_ - 1) - (a_ + 1) * c),
          (a_ + 1) - (a_ - 1) * c - 2 * np.sqrt(a_) * al]
    q, fc = 0.5003270373238773, 38.13547087602444
    w = 2 * np.pi * fc / FS
    al = np.sin(w) / (2 * q)
    c = np.cos(w)
    b2 = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
    a2 = [1 + al, -2 * c, 1 - al]
    return (b1, a1), (b2, a2)


K1, K2 = filtro_k()


def potencia_k(x):
    """Per-sample K-weighted power, channels summed."""
    y = lfilter(*K2, lfilter(*K1, x, axis=0), axis=0)
    return (y ** 2).sum(axis=1)


def ventanas(p, largo=0.4, salto=0.1):
    n, h = int(largo * FS), int(salto * FS)
    if len(p) < n:
        p = np.concatenate([p, np.zeros(n - len(p))])
    c = np.concatenate([[0], np.cumsum(p)])
    inicios = np.arange(0, len(p) - n + 1, h)
    return (c[inicios + n] - c[inicios]) / n, inicios


def lufs(m):
    return -0.691 + 10 * np.log10(np.maximum(m, 1e-20))


def integrada(x):
    m, _ = ventanas(potencia_k(x), 0.4, 0.1)
    m = m[lufs(m) > -70]
    if len(m) == 0:
        return -99.0
    m = m[lufs(m) > lufs(m.mean()) - 10]
    return float(lufs(m.mean()))


def momentanea_max(x):
    m, inicios = ventanas(potencia_k(x))
    i = int(np.argmax(m))
    return float(lufs(m[i])), int(inicios[i])


def db(x):
    return 20 * np.log10(max(x, 1e-12))


def como_suena(nombre, x):
    """The effect as the game plays it: the shot as a burst of volleys."""
    if nombre != "disparo":
        return x
    paso = int(CADA_VOLEA * FS)
    salida = np.zeros((paso * (VOLEAS - 1) + len(x), 2))
    for v in range(VOLEAS):
        trozo = x[:paso] if v < VOLEAS - 1 else x
        salida[v * paso:v * paso + len(trozo)] = trozo
    return salida


def rms(v):
    return np.sqrt(np.mean(v ** 2) + 1e-30)


def bandas(x, cortes=(250, 4000)):
    f = np.fft.rfft(x, axis=0)
    hz = np.fft.rfftfreq(len(x), 1 / FS)
    bordes = [0, *cortes, FS]
    for a, b in zip(bordes, bordes[1:]):
        g = f.copy()
        g[(hz < a) | (hz >= b)] = 0
        yield a, b, np.fft.irfft(g, n=len(x), axis=0)


def perdida_mono(x):
    lr = np.sqrt((rms(x[:, 0]) ** 2 + rms(x[:, 1]) ** 2) / 2)
    return db(rms((x[:, 0] + x[:, 1]) / 2) / lr)


def peor_mono(x, largo=2.0):
    n = int(largo * FS)
    peor = 0.0
    for i in range(0, len(x) - n + 1, n // 2):
        t = x[i:i + n]
        if rms(t) > 10 ** (-45 / 20):
            peor = min(peor, perdida_mono(t))
    return peor


def costura(x):
    """The step at the loop point against the tune's usual sample step."""
    pasos = np.abs(np.diff(x, axis=0)).max(axis=1)
    salto = np.abs(x[0] - x[-1]).max()
    return salto / (np.percentile(pasos, 99) + 1e-12)


def repeticion_mas_larga(x, marco=0.1, salto=0.01, umbral=3.5):
    """Longest passage (s) heard twice within the loop, and where: 100 ms
    spectra in 12 bands, alike when they differ by less than `umbral` dB on
    average over a second."""
    n, h = int(marco * FS), int(salto * FS)
    mono = x.mean(axis=1)
    inicios = np.arange(0, len(mono) - n, h)
    cuadros = np.stack([mono[i:i + n] for i in inicios]) * np.hanning(n)
    espectro = np.abs(np.fft.rfft(cuadros, axis=1)) ** 2
    hz = np.fft.rfftfreq(n, 1 / FS)
    bordes = np.geomspace(60, 12000, 13)
    rasgos = np.stack([espectro[:, (hz >= a) & (hz < b)].sum(axis=1) for a, b in zip(bordes, bordes[1:])], axis=1)
    rasgos = (10 * np.log10(rasgos + rasgos.max() * 1e-6)).astype(np.float32)
    suave = np.ones(100, dtype=np.float32) / 100
    mejor, donde = 0, (0, 0)
    for desfase in range(int(2 / salto), len(rasgos) - int(2 / salto)):
        d = np.convolve(np.abs(rasgos[desfase:] - rasgos[:-desfase]).mean(axis=1), suave, "same") < umbral
        if d.sum() <= mejor:
            continue
        marcas = np.diff(np.concatenate([[0], d.astype(np.int8), [0]]))
        ini, fin = np.where(marcas == 1)[0], np.where(marcas == -1)[0]
        k = int(np.argmax(fin - ini))
        if fin[k] - ini[k] > mejor:
            mejor, donde = fin[k] - ini[k], (ini[k] * salto, (ini[k] + desfase) * salto)
    return mejor * salto, donde


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    carpeta = Path(sys.argv[1])
    dibujos = Path(sys.argv[2]) if len(sys.argv) > 2 else None
    sonidos = {p.stem: leer(p) for p in sorted(carpeta.glob("*.zsog"))}
    faltan = [n for n in list(MUSICA) + list(EFECTOS) if n not in sonidos]
    if faltan:
        print("faltan:", " ".join(faltan))
        return 1

    print("== Tunes (default music volume %d)" % DEFECTO)
    print("%-9s %6s %6s %7s %7s %6s %6s %6s %6s %6s %5s %7s %s" % (
        "tune", "s", "peak", "LUFS", "played", "mono", "<250", "mid", ">4k", "worst", "corr", "seam", "longest repeat"))
    for nombre, factor in MUSICA.items():
        x = sonidos[nombre]
        i = integrada(x)
        b = [perdida_mono(y) for _, _, y in bandas(x)]
        corr = float(np.corrcoef(x[:, 0], x[:, 1])[0, 1])
        rep, (a, c) = repeticion_mas_larga(x)
        print("%-9s %6.1f %6.1f %7.1f %7.1f %6.1f %6.1f %6.1f %6.1f %6.1f %5.2f %7.2f %5.1f s (%.0f s = %.0f s)" % (
            nombre, len(x) / FS, db(np.abs(x).max()), i, i + db(ganancia(factor, DEFECTO)), perdida_mono(x), *b,
            peor_mono(x), corr, costura(x), rep, a, c))

    base = sonidos["fase1"] * ganancia(MUSICA["fase1"], DEFECTO)
    musica = integrada(base)
    print("\n== Effects over mission 1's music (%.1f LUFS as played), default volumes" % musica)
    print("%-18s %5s %7s %7s %7s %7s" % ("effect", "gain", "LUFS", "played", "over", "median"))
    resultados = {}
    for nombre, (opcion, factor) in EFECTOS.items():
        x = como_suena(nombre, sonidos[nombre])
        g = ganancia(factor, DEFECTO)
        fuente, _ = momentanea_max(x)
        sonando, inicio = momentanea_max(x * g)
        # The same 400 ms of the music where the effect falls at twelve places.
        locales = []
        for k in range(12):
            en = int((k + 0.5) / 12 * (len(base) - len(x)))
            tramo = base[en + inicio:en + inicio + int(0.4 * FS)]
            locales.append(sonando - float(lufs(potencia_k(tramo).mean())))
        resultados[nombre] = sonando - musica
        print("%-18s %5.1f %7.1f %7.1f %+7.1f %+7.1f" % (
            nombre, db(g), fuente, sonando, sonando - musica, float(np.median(locales))))

    print("\n== Key effects over mission 1's music at each pair of volume steps (dB over the music)")
    print("%-18s" % "effect" + "".join(" S%d/M%d" % (s, m) for s in (1, 2, 3) for m in (1, 2, 3)))
    for nombre in CLAVE:
        opcion, factor = EFECTOS[nombre]
        x = como_suena(nombre, sonidos[nombre])
        fuente, _ = momentanea_max(x)
        fila = []
        for s in (1, 2, 3):
            for m in (1, 2, 3):
                efecto = fuente + db(ganancia(factor, s if opcion == "S" else m))
                fila.append(efecto - (musica - db(ganancia(MUSICA["fase1"], DEFECTO))
                                      + db(ganancia(MUSICA["fase1"], m))))
        print("%-18s" % nombre + "".join(" %+5.1f" % v for v in fila))

    if dibujos:
        dibujos.mkdir(parents=True, exist_ok=True)
        for nombre in MUSICA:
            espectrograma(sonidos[nombre], dibujos / ("%s.png" % nombre), nombre)
        mezcla = base[:int(30 * FS)].copy()
        momento = 1.0
        for nombre in ["disparo", "explosion", "ag_poder", "explosion_pajaros", "muerte_2", "disparo",
                       "act_escudo", "explosion_caseta", "energiatope1", "pop", "disparo", "exp_grande"]:
            opcion, factor = EFECTOS[nombre]
            x = como_suena(nombre, sonidos[nombre]) * ganancia(factor, DEFECTO)
            i = int(momento * FS)
            fin = min(len(mezcla), i + len(x))
            mezcla[i:fin] += x[:fin - i]
            momento += max(2.4, len(x) / FS + 0.6)
        espectrograma(np.clip(mezcla, -1, 1), dibujos / "mezcla_fase1.png", "fase1 + efectos")
    return 0


def espectrograma(x, ruta, titulo):
    datos = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    por_segundo = "%.3f" % (800 / (len(x) / FS))  # sox draws at most 800 columns
    subprocess.run(["sox", "-t", "s16", "-r", str(FS), "-c", "2", "-", "-n", "remix", "1,2", "spectrogram",
                    "-X", por_segundo, "-y", "257", "-z", "90", "-t", titulo, "-o", str(ruta)],
                   input=datos, check=True)


if __name__ == "__main__":
    sys.exit(main())
