// The options and high-score files: creation, round trips, hand-edited,
// truncated and hostile files, and saves that fail.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Ayudas.h"
#include "Configuracion.h"
#include "comun/Vigilante.h"

using namespace ayudas;
using namespace std::string_literals;

namespace {

// The tests' option vectors list values in this key order. For example, {3, 2, 1, 2, 0, 0} means
// vol_musica 3, vol_sonido 2, ace_hardware 1, vel_juego 2, fullscreen 0, bpp 0.
const char* const claves[] = {"vol_musica", "vol_sonido", "ace_hardware", "vel_juego", "fullscreen", "bpp"};
// These are the values in memory when no options file was read, index for index with claves.
const std::vector<int> opcionesIniciales = {2, 2, 1, 1, 0, 1};
// These are the exact bytes written for the defaults, one "key:value" line per key in claves
// order.
const std::string archivoOpcionesInicial =
    "vol_musica:2\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:1\n";
// Both lines appear, in this order, when neither file can be opened.
const std::string noCargados = "Archivo de opciones no cargado\nArchivo de puntuaciones no cargado\n";
// These are the five default rows. Their lowest score, 2500, is what getPuntuacionMenor reports
// after a start with defaults.
const std::string archivoPuntuacionesInicial =
    "Zurdo:5000\nLa pinta:4500\nChispilla:3500\nVeloz:3000\nTorbellino:2500\n";

// The values come through getOpcion one key at a time, so a whole configuration compares in one
// EXPECT_EQ.
std::vector<int> opciones(const Configuracion& c) {
    std::vector<int> v;
    for (const char* k : claves) v.push_back(c.getOpcion(k));
    return v;
}

// operator== and operator<< let gtest compare whole tables and print a mismatching row as
// "name:points".
struct Entrada {
    std::string nombre;
    int puntos;
    bool operator==(const Entrada& o) const { return nombre == o.nombre && puntos == o.puntos; }
};
std::ostream& operator<<(std::ostream& os, const Entrada& e) { return os << e.nombre << ":" << e.puntos; }

// The rows are read in table order, index 0 to numPuntuaciones - 1, as held in memory, not as
// sorted.
std::vector<Entrada> tabla(const Configuracion& c) {
    std::vector<Entrada> v;
    for (int i = 0; i < Configuracion::numPuntuaciones; i++)
        v.push_back({c.getPuntuacionNombre(i), c.getPuntuacionPuntos(i)});
    return v;
}

const std::vector<Entrada> tablaInicial = {
    {"Zurdo", 5000}, {"La pinta", 4500}, {"Chispilla", 3500}, {"Veloz", 3000}, {"Torbellino", 2500}};

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> nombresEn(const std::string& carpeta) {
    std::vector<std::string> v;
    // A folder that cannot be opened gives an empty list, not a failure.
    if (DIR* d = opendir(carpeta.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") v.push_back(e->d_name);
        closedir(d);
    }
    // readdir returns names in no fixed order, and sorting makes two listings comparable with ==
    // and set_difference.
    std::sort(v.begin(), v.end());
    return v;
}

// Everything under `raiz`, sorted, by path from it: a folder with a final
// slash, a link with its target, a FIFO marked; links are not followed.
std::vector<std::string> arbol(const std::string& raiz, const std::string& dentro = "") {
    std::vector<std::string> v;
    for (const std::string& n : nombresEn(raiz + "/" + dentro)) {
        const std::string rel = dentro + n, ruta = raiz + "/" + rel;
        struct stat st;
        // An entry that cannot be lstat'ed is left out of the tree.
        if (lstat(ruta.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            char destino[4096];
            // readlink does not add a terminator and returns -1 on error. Clamping the length to 0
            // turns a failed read into an empty target instead of a bad string length.
            const ssize_t l = readlink(ruta.c_str(), destino, sizeof destino);
            v.push_back(rel + " -> " + std::string(destino, size_t(std::max<ssize_t>(l, 0))));
        } else if (S_ISDIR(st.st_mode)) {
            v.push_back(rel + "/");
            // The recursion passes "rel/" as the prefix, so nested entries keep paths relative to
            // raiz, such as "guardado/opciones.txt".
            for (const std::string& m : arbol(raiz, rel + "/")) v.push_back(m);
        } else if (S_ISFIFO(st.st_mode)) {
            v.push_back(rel + " (FIFO)");
        } else {
            v.push_back(rel);
        }
    }
    // The listing is sorted again after the sub-lists are merged, so the whole tree is ordered,
    // not just each folder.
    std::sort(v.begin(), v.end());
    return v;
}

// Runs `guardar` in a child process that is killed (kill -9) as it writes
// its file: the write goes past a file-size limit, whose signal kills it.
void guardadoMatado(const std::function<void()>& guardar) {
    // Stdio buffers are emptied before fork, so output the parent still holds is not copied into
    // the child and printed a second time by a flush there.
    std::fflush(nullptr);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // By default SIGXFSZ would end the child with that signal. The handler turns it into
        // SIGKILL, which the parent requires, so a save that stops at the limit looks like a kill
        // -9 in its write.
        signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
        struct rlimit limite;
        getrlimit(RLIMIT_FSIZE, &limite);
        // At an 8-byte limit the temporary file stops after 8 bytes. That is why the leftovers
        // later measure 8 bytes, and why the options leftover reads "vol_musi".
        limite.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limite);
        guardar();
        // This is reached only if the save finished without passing the limit. The exit status is
        // then not a SIGKILL, so the parent's check fails.
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "killed in its write, status " << estado;
}

// The names in `despues` that are not in `antes` (both sorted).
std::vector<std::string> nuevos(const std::vector<std::string>& antes, const std::vector<std::string>& despues) {
    std::vector<std::string> v;
    // set_difference needs both ranges sorted, which nombresEn gives.
    std::set_difference(despues.begin(), despues.end(), antes.begin(), antes.end(), std::back_inserter(v));
    return v;
}

// Runs `f` with a resource's soft limit lowered to `valor`, then restores it.
void conLimite(int recurso, rlim_t valor, const std::function<void()>& f) {
    struct rlimit antes;
    ASSERT_EQ(getrlimit(recurso, &antes), 0);
    struct rlimit limite = antes;
    limite.rlim_cur = valor;
    ASSERT_EQ(setrlimit(recurso, &limite), 0);
    f();
    // The old limit comes back whatever f did, so later code in this process does not run under
    // the lowered limit.
    setrlimit(recurso, &antes);
}

// The lowest free descriptor: a limit there lets no file be opened.
rlim_t descriptorLibre() {
    // open takes the lowest free descriptor, and closing it frees that number again. For example,
    // with 0 to 2 open this returns 3, and RLIMIT_NOFILE at 3 lets only descriptors 0 to 2 exist,
    // so the next open fails.
    const int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return rlim_t(fd);
}

// Each test gets its own temporary folder with a "casa" inside it, and HOME is pointed there for
// the fixture's lifetime. The game folder's paths are worked out but the folder is not made, so a
// test starts without it unless it calls arrancar.
class ConfiguracionTest : public ::testing::Test {
protected:
    // The members are built in declaration order: dir_, then casa_, then home_. casa_ therefore
    // holds its path before home_ passes it on as HOME.
    ConfiguracionTest() : casa_(dir_.ruta() + "/casa"), home_("HOME", casa_.c_str()) {
        mkdir(casa_.c_str(), 0755);
        carpeta_ = casa_ + "/.zambomelon";
        opciones_ = carpeta_ + "/opciones.dat";
        puntuaciones_ = carpeta_ + "/puntuaciones.dat";
    }

    // A start with the given files already in the user folder; what it printed.
    std::string arrancar(Configuracion& c, const std::string* op = nullptr, const std::string* pu = nullptr) {
        // A mkdir of a folder that already exists just fails, so arrancar also works after a test
        // has made the folder.
        mkdir(carpeta_.c_str(), 0755);
        if (op) escribir(opciones_, *op);
        if (pu) escribir(puntuaciones_, *pu);
        return salidaDe([&] { c.configurar(); });
    }

    DirectorioTemporal dir_;
    std::string casa_;
    VariableEntorno home_;
    std::string carpeta_, opciones_, puntuaciones_;
};

TEST_F(ConfiguracionTest, FirstStartCreatesTheFolderAndBothFiles) {
    Configuracion c;
    // Before configurar reads anything, the lowest score reads 99999999, above any default score.
    EXPECT_EQ(c.getPuntuacionMenor(), 99999999);
    EXPECT_EQ(salidaDe([&] { c.configurar(); }), "");
    EXPECT_EQ(std::string(c.getDirectorio()), carpeta_);
    EXPECT_EQ(leer(opciones_), archivoOpcionesInicial);
    EXPECT_EQ(leer(puntuaciones_), archivoPuntuacionesInicial);
    EXPECT_EQ(opciones(c), opcionesIniciales);
    EXPECT_EQ(tabla(c), tablaInicial);
    EXPECT_EQ(c.getPuntuacionMenor(), 2500);
    // An unknown key and a null key both give -1 rather than a value.
    EXPECT_EQ(c.getOpcion("color"), -1);
    EXPECT_EQ(c.getOpcion(nullptr), -1);
    EXPECT_FALSE(existe(opciones_ + ".tmp"));
}

TEST_F(ConfiguracionTest, EmptyFilesReceiveTheDefaults) {
    // nulo starts with a NUL byte, and the s suffix keeps the bytes after it. It is expected to
    // act like an empty file, so the vol_musica:3 behind the NUL never applies.
    const std::string vacio, nulo = "\0vol_musica:3\n"s;
    for (const std::string* contenido : {&vacio, &nulo}) {
        Configuracion c;
        EXPECT_EQ(arrancar(c, contenido, contenido), "");
        EXPECT_EQ(leer(opciones_), archivoOpcionesInicial);
        EXPECT_EQ(leer(puntuaciones_), archivoPuntuacionesInicial);
        EXPECT_EQ(opciones(c), opcionesIniciales);
        EXPECT_EQ(tabla(c), tablaInicial);
    }
}

TEST_F(ConfiguracionTest, RoundTrip) {
    {
        Configuracion c;
        arrancar(c);
        c.actualizarOpcion("vol_musica", 3);
        c.actualizarOpcion("vel_juego", 2);
        c.actualizarOpcion("bpp", 0);
        // The unknown key changes nothing: no "color" line appears in the saved file.
        c.actualizarOpcion("color", 9);
        EXPECT_EQ(leer(opciones_), archivoOpcionesInicial);  // nothing written yet
        c.guardarOpciones();
        // 2600 beats the lowest row, Torbellino 2500, so it takes that fifth slot in place.
        c.guardarPuntuacion("nuevo", 2600);
    }
    EXPECT_EQ(leer(opciones_), "vol_musica:3\nvol_sonido:2\nace_hardware:1\nvel_juego:2\nfullscreen:0\nbpp:0\n");
    EXPECT_EQ(leer(puntuaciones_), "Zurdo:5000\nLa pinta:4500\nChispilla:3500\nVeloz:3000\nnuevo:2600\n");
    // A second Configuracion reads back only what the first one saved.
    Configuracion otra;
    EXPECT_EQ(arrancar(otra), "");
    EXPECT_EQ(opciones(otra), (std::vector<int>{3, 2, 1, 2, 0, 0}));
    EXPECT_EQ(otra.getPuntuacionNombre(4), std::string("nuevo"));
    EXPECT_EQ(otra.getPuntuacionMenor(), 2600);
}

TEST_F(ConfiguracionTest, HandEditedAndHostileOptionFiles) {
    // A value past the int range clamps: 400 nines read as INT_MAX, and a minus sign before 40
    // nines reads as INT_MIN.
    const int M = INT_MAX, m = INT_MIN;
    // Each case gives a file's contents and the values it should leave in claves order. In "signs
    // and trailing text", +1 gives 1, -0 gives 0, 2abc gives 2 from its leading digits, and x
    // gives 0.
    struct Caso {
        const char* que;
        std::string contenido;
        std::vector<int> esperado;
    } casos[] = {
        {"a blank after the colon", "vel_juego: 2\n", {2, 2, 1, 2, 0, 1}},
        {"unknown keys, repeated keys", "color:5\nbpp:0\nbpp:2\n", {2, 2, 1, 1, 0, 2}},
        {"any order, CRLF",
         "bpp:2\r\nfullscreen:1\r\nvel_juego:0\r\nace_hardware:0\r\nvol_sonido:3\r\nvol_musica:1\r\n",
         {1, 3, 0, 0, 1, 2}},
        {"no final newline", "vol_musica:0", {0, 2, 1, 1, 0, 1}},
        {"truncated in a line", "vol_musica:3\nvol_son", {3, 2, 1, 1, 0, 1}},
        {"keys without a value", "vol_musica:\nvol_sonido:   \r\n", opcionesIniciales},
        {"lines without a colon", "basura\n\n\nvol_sonido 3\n", opcionesIniciales},
        {"a long line", std::string(300, 'x') + ":1\n" + std::string(5000, 'y') + "\nbpp:2\n", {2, 2, 1, 1, 0, 2}},
        {"a line read 80 characters at a time",
         std::string(80, 'x') + "bpp:2\nvol_musica:" + std::string(69, ' ') + "3\n", {2, 2, 1, 1, 0, 2}},
        {"a long value", "vol_musica:" + std::string(400, '9') + "\nvol_sonido:-" + std::string(40, '9') + "\n",
         {M, m, 1, 1, 0, 1}},
        {"signs and trailing text", "fullscreen:+1\nace_hardware:-0\nvel_juego:2abc\nbpp:x\n", {2, 2, 0, 2, 1, 0}},
        {"a blank before the key", " bpp:2\nbpp :2\nBPP:2\n", opcionesIniciales},
        {"binary bytes", "\xff\xfe\x01:\x02\nbp\0p:2\nbpp\0x:0\nvel_juego:0\n"s, {2, 2, 1, 0, 0, 1}},
    };
    // Expected values, traced: in "a line read 80 characters at a time", the 80 x's hold no colon,
    // and "bpp:2" is then read as a line of its own. "vol_musica:" plus 69 blanks fills 80
    // characters, so its value is blank and is ignored. The "3" then lands in a piece without a
    // colon, leaving vol_musica at 2.
    for (const Caso& k : casos) {
        Configuracion c;
        // A file that is read prints nothing. Lines it cannot use are passed over, not reported.
        EXPECT_EQ(arrancar(c, &k.contenido), "") << k.que;
        EXPECT_EQ(opciones(c), k.esperado) << k.que;
        // Keys match only exactly, case and blanks included, so " bpp", "bpp " and "BPP" change
        // nothing. A key holding a NUL byte matches no key either.
        EXPECT_EQ(leer(opciones_), k.contenido) << k.que << ": a file that was read is not rewritten";
    }
}

TEST_F(ConfiguracionTest, HandEditedAndHostileHighScoreFiles) {
    const std::string largo(60, 'n');
    const std::string utf8 = std::string(28, 'a') + "\xC3\xA9z";  // 'é' would straddle byte 29
    std::string enorme;
    // There are 20000 lines, and only the first five fill the table: rows come in file order, not
    // by score.
    for (int i = 0; i < 20000; i++) enorme += "linea" + std::to_string(i) + ":" + std::to_string(i) + "\n";
    struct Caso {
        const char* que;
        std::string contenido;
        std::vector<Entrada> esperado;
        int menor;
    } casos[] = {
        {"seven lines", "a:7\nb:6\nc:5\nd:4\ne:3\nf:2\ng:1\n", {{"a", 7}, {"b", 6}, {"c", 5}, {"d", 4}, {"e", 3}}, 3},
        {"a long name", largo + ":100\n",
         {{std::string(29, 'n'), 100}, tablaInicial[1], tablaInicial[2], tablaInicial[3], tablaInicial[4]}, 100},
        {"a name cut on a character boundary", utf8 + ":10\n",
         {{std::string(28, 'a'), 10}, tablaInicial[1], tablaInicial[2], tablaInicial[3], tablaInicial[4]}, 10},
        {"three lines", "a:9000\nb:8000\nc:7000\n",
         {{"a", 9000}, {"b", 8000}, {"c", 7000}, tablaInicial[3], tablaInicial[4]}, 2500},
        {"lines without a colon or a value", "a:10\nbasura\n\nb:\nc:20\n",
         {{"a", 10}, {"c", 20}, tablaInicial[2], tablaInicial[3], tablaInicial[4]}, 10},
        {"CRLF, sign, overflow", "a:5\r\nb:-3\r\nc:99999999999999999999\r\n",
         {{"a", 5}, {"b", -3}, {"c", INT_MAX}, tablaInicial[3], tablaInicial[4]}, -3},
        {"a line read 80 characters at a time", "a:1" + std::string(77, ' ') + "b:2\n" + std::string(90, 'x') + "c:3\n",
         {{"a", 1}, {"b", 2}, {std::string(10, 'x') + "c", 3}, tablaInicial[3], tablaInicial[4]}, 1},
        {"an empty name", ":50\n", {{"", 50}, tablaInicial[1], tablaInicial[2], tablaInicial[3], tablaInicial[4]}, 50},
        {"truncated", "a:1\nb:2\nc:3\nd:4\ne:", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, tablaInicial[4]}, 1},
        {"twenty thousand lines", enorme,
         {{"linea0", 0}, {"linea1", 1}, {"linea2", 2}, {"linea3", 3}, {"linea4", 4}}, 0},
    };
    // Traced: "a:1" plus 77 blanks is 80 characters, so "b:2" starts the next piece. Of the 90
    // x's, the first 80 form a piece without a colon and are dropped, and the last 10 begin the
    // name "xxxxxxxxxxc". Lines without a colon or a value take no slot, so "c:20" lands in slot
    // 1.
    for (const Caso& k : casos) {
        Configuracion c;
        // Names are cut to 29 bytes. With 28 a's followed by the two-byte "é", a cut at 29 would
        // split the character, so the name stops at 28 a's.
        EXPECT_EQ(arrancar(c, nullptr, &k.contenido), "") << k.que;
        EXPECT_EQ(tabla(c), k.esperado) << k.que;
        // The lowest score covers the whole table, defaults included. "Three lines" reports 2500
        // from the default rows left in slots 3 and 4.
        EXPECT_EQ(c.getPuntuacionMenor(), k.menor) << k.que;
        EXPECT_EQ(leer(puntuaciones_), k.contenido) << k.que;
    }
}

TEST_F(ConfiguracionTest, ANewHighScoreReplacesTheFirstLowestEntry) {
    Configuracion c;
    const std::string dosIguales = "a:300\nb:100\nc:200\nd:100\ne:400\n";
    arrancar(c, nullptr, &dosIguales);
    EXPECT_EQ(c.getPuntuacionMenor(), 100);
    // b and d both score 100. 150 replaces b, the first of them, and d keeps the lowest at 100.
    c.guardarPuntuacion("nuevo", 150);
    EXPECT_EQ(leer(puntuaciones_), "a:300\nnuevo:150\nc:200\nd:100\ne:400\n");
    EXPECT_EQ(c.getPuntuacionMenor(), 100);
    // The 40-character name is cut to 29. 500 replaces d, the remaining 100, so the lowest becomes
    // nuevo's 150.
    c.guardarPuntuacion(std::string(40, 'z').c_str(), 500);
    EXPECT_EQ(leer(puntuaciones_), "a:300\nnuevo:150\nc:200\n" + std::string(29, 'z') + ":500\ne:400\n");
    EXPECT_EQ(c.getPuntuacionMenor(), 150);
}

TEST_F(ConfiguracionTest, SortingIsInMemoryOnly) {
    Configuracion c;
    const std::string contenido = "a:10\nb:20\nc:20\nd:5\ne:1\n";
    arrancar(c, nullptr, &contenido);
    // The sort is by points, highest first. b and c tie at 20 and keep their file order.
    c.ordenarPuntuaciones();
    EXPECT_EQ(tabla(c), (std::vector<Entrada>{{"b", 20}, {"c", 20}, {"a", 10}, {"d", 5}, {"e", 1}}));
    EXPECT_EQ(c.getPuntuacionMenor(), 1);
    EXPECT_EQ(leer(puntuaciones_), contenido);
    // A score entered now goes into the sorted table, in the lowest's place.
    c.guardarPuntuacion("f", 7);
    // The save writes the sorted table: f 7 replaced e 1, which sorting had moved to the last
    // slot.
    EXPECT_EQ(leer(puntuaciones_), "b:20\nc:20\na:10\nd:5\nf:7\n");
}

TEST_F(ConfiguracionTest, AFailedSaveKeepsTheOldFile) {
    // A file that grows past the limit fails its write instead of killing us.
    signal(SIGXFSZ, SIG_IGN);
    // The message is printed under the limit too: kept in the buffer.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    struct Averia {
        const char* que;
        int recurso;
        // The limit is a function, so it is worked out just before each save, when the lowest free
        // descriptor is known.
        rlim_t (*valor)();
    } averias[] = {
        {"the temporary file cannot be made", RLIMIT_NOFILE, descriptorLibre},
        {"the disk is full", RLIMIT_FSIZE, [] { return rlim_t(8); }},
    };
    for (const Averia& a : averias) {
        SCOPED_TRACE(a.que);
        Configuracion c;
        arrancar(c);
        const std::string opcionesAntes = leer(opciones_), puntuacionesAntes = leer(puntuaciones_);
        const std::vector<std::string> nombresAntes = nombresEn(carpeta_);
        c.actualizarOpcion("vol_musica", 0);
        // a.valor() runs inside the call whose output is captured, so the free descriptor is
        // measured there.
        std::string salida = salidaDe([&] { conLimite(a.recurso, a.valor(), [&] { c.guardarOpciones(); }); });
        EXPECT_EQ(salida, "No se pudo guardar " + opciones_ + "\n");
        salida = salidaDe([&] { conLimite(a.recurso, a.valor(), [&] { c.guardarPuntuacion("nuevo", 9000); }); });
        EXPECT_EQ(salida, "No se pudo guardar " + puntuaciones_ + "\n");
        EXPECT_EQ(leer(opciones_), opcionesAntes);
        EXPECT_EQ(leer(puntuaciones_), puntuacionesAntes);
        // A failed save must remove its own temporary file as well as leave the old file
        // unchanged.
        EXPECT_EQ(nombresEn(carpeta_), nombresAntes) << "no temporary file is left behind";
        // Memory keeps what was set.
        EXPECT_EQ(c.getOpcion("vol_musica"), 0);
        // 9000 took Torbellino's slot 4 in memory, so the lowest left is Veloz's 3000.
        EXPECT_EQ(c.getPuntuacionPuntos(4), 9000);
        EXPECT_EQ(c.getPuntuacionMenor(), 3000);
    }
    // SIGXFSZ gets back its default action for the code that runs after this.
    signal(SIGXFSZ, SIG_DFL);
}

// A save killed (kill -9) between writing its temporary file and renaming it
// leaves that file behind: it is never read, and goes at the next start or
// at the next save of its file, beside the file a link leads to too. The
// game removed any "<file>.XXXXXX" and "<file>.tmp" as well, a player's own
// copies among them: every file the game did not make stays.
TEST_F(ConfiguracionTest, OnlyTheGamesOwnTemporaryFilesGo) {
    // These are names a player may give copies, including ".tmp" and six-character suffixes like
    // the game's. All of them are expected to survive.
    const std::vector<std::string> delJugador = {
        "puntuaciones.dat.backup", "opciones.dat.old123", "opciones.dat.bak",    "opciones.dat.tmp",
        "puntuaciones.dat.tmp",    "opciones.dat.a1B2c3", "puntuaciones.dat.ZZZZZZ", "otro.dat.a1B2c3",
    };
    const std::string guardado = casa_ + "/guardado";
    // There are four runs: plain files or links into "guardado", with cleanup either at the next
    // start or at the next save.
    for (bool enlazado : {false, true})
        for (bool alGuardar : {false, true}) {
            SCOPED_TRACE(std::string(enlazado ? "linked files, " : "plain files, ") + (alGuardar ? "save" : "start"));
            // Each run starts with neither the game folder nor the linked store in place.
            ASSERT_EQ(std::system(("rm -rf '" + carpeta_ + "' '" + guardado + "'").c_str()), 0);
            mkdir(carpeta_.c_str(), 0755);
            if (enlazado) {
                mkdir(guardado.c_str(), 0755);
                // The relative targets are resolved from .zambomelon, so "../guardado" is
                // casa_/guardado.
                ASSERT_EQ(symlink("../guardado/opciones.dat", opciones_.c_str()), 0);
                ASSERT_EQ(symlink("../guardado/puntuaciones.dat", puntuaciones_.c_str()), 0);
            }
            // Temporary files go beside the file a link leads to, so that folder is the one
            // watched.
            const std::string donde = enlazado ? guardado : carpeta_;
            Configuracion c;
            ASSERT_EQ(arrancar(c), "");
            ASSERT_EQ(leer(donde + "/opciones.dat"), archivoOpcionesInicial);

            const std::vector<std::string> antes = nombresEn(donde);
            guardadoMatado([&] { c.guardarOpciones(); });
            guardadoMatado([&] { c.guardarPuntuacion("Nuevo", 100); });
            const std::vector<std::string> restos = nuevos(antes, nombresEn(donde));
            // The two killed saves, one per file, each leave exactly one new name.
            ASSERT_EQ(restos.size(), 2u) << "one temporary file of each save";
            for (const std::string& r : restos) {
                EXPECT_NE(r.find("zambomelon"), std::string::npos) << r << " shows whose it is";
                EXPECT_EQ(leer(donde + "/" + r).size(), 8u) << r;
            }
            // The player's files, and names a letter away from the game's own.
            std::vector<std::string> ajenos = delJugador;
            // Each leftover gets four near names: its last character dropped, one character added,
            // its last character swapped for '-', and its first character dropped. Cleanup must
            // match the game's own names exactly.
            for (const std::string& r : restos) {
                ajenos.push_back(r.substr(0, r.size() - 1));
                ajenos.push_back(r + "x");
                ajenos.push_back(r.substr(0, r.size() - 1) + "-");
                ajenos.push_back(r.substr(1));
            }
            for (const std::string& n : ajenos) {
                escribir(donde + "/" + n, "vol_musica:0\nZurdo:1\n");
                // When linked, copies also sit in the game folder, so cleanup beside the link
                // leaves those alone too.
                if (enlazado) escribir(carpeta_ + "/" + n, "vol_musica:0\nZurdo:1\n");
            }
            // The snapshot is taken after the player's files are written. Leaving out the two
            // leftovers gives the tree the cleanup must produce.
            std::vector<std::string> quedan = arbol(casa_);
            for (const std::string& r : restos)
                quedan.erase(std::find(quedan.begin(), quedan.end(), (enlazado ? "guardado/" : ".zambomelon/") + r));

            if (alGuardar) {
                EXPECT_EQ(salidaDe([&] {
                              c.guardarOpciones();
                              c.guardarPuntuacion("Nuevo", 100);
                          }),
                          "");
            } else {
                Configuracion otra;
                EXPECT_EQ(salidaDe([&] { otra.configurar(); }), "");
                // Both saves were killed, so the real files still hold the defaults, and the
                // 8-byte leftovers were never taken for them.
                EXPECT_EQ(opciones(otra), opcionesIniciales) << "the temporary file is never read";
                EXPECT_EQ(tabla(otra), tablaInicial);
            }
            EXPECT_EQ(arbol(casa_), quedan);
            for (const std::string& n : ajenos) EXPECT_EQ(leer(donde + "/" + n), "vol_musica:0\nZurdo:1\n") << n;
            // Reading through opciones_ checks the kept file, not the leftover, whichever branch
            // ran.
            EXPECT_EQ(leer(opciones_), archivoOpcionesInicial);
        }
}

// Two copies of the game saving at once: with one fixed temporary name, one
// could rename the other's half-written file into place. The file another
// copy is writing (it holds it locked) is neither used nor removed.
TEST_F(ConfiguracionTest, ASaveLeavesTheTemporaryFileOfAnotherCopyAlone) {
    Configuracion c;
    arrancar(c);
    const std::vector<std::string> antes = nombresEn(carpeta_);
    // The killed save leaves a temporary file in the user folder, as another copy mid-write would.
    guardadoMatado([&] { c.guardarOpciones(); });
    const std::vector<std::string> otra = nuevos(antes, nombresEn(carpeta_));
    ASSERT_EQ(otra.size(), 1u);
    const std::string ajeno = carpeta_ + "/" + otra[0];
    const int fd = open(ajeno.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An exclusive flock on it stands for a running copy that is still writing this file.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    c.actualizarOpcion("vol_musica", 0);
    // The save goes on without a message while the other file stays locked.
    EXPECT_EQ(salidaDe([&] { c.guardarOpciones(); }), "");
    EXPECT_EQ(leer(opciones_), "vol_musica:0\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:1\n");
    Configuracion tercera;
    EXPECT_EQ(salidaDe([&] { tercera.configurar(); }), "");
    EXPECT_EQ(tercera.getOpcion("vol_musica"), 0);
    // The locked file keeps the 8 bytes the size limit let through.
    EXPECT_EQ(leer(ajeno), "vol_musi");
    close(fd);
    c.guardarOpciones();
    // Once unlocked, the same leftover is taken as a killed save's and the next save removes it.
    EXPECT_FALSE(existe(ajeno)) << "unlocked, it is a killed save's";
}

// Only a regular file is opened, through a link too: opening a FIFO in
// place of the options file would block the start for good, before the
// window opens. Anything else is a file that cannot be opened, and is left
// as it is.
TEST_F(ConfiguracionTest, OnlyARegularFileIsOpened) {
    const std::string real = dir_.ruta() + "/opciones_reales.dat";
    escribir(real, "vel_juego:2\n");
    struct Caso {
        const char* que;
        std::function<void(const std::string&)> poner;
        bool leido;
    } casos[] = {
        {"a FIFO", [](const std::string& r) { ASSERT_EQ(mkfifo(r.c_str(), 0644), 0); }, false},
        {"a link to a device", [](const std::string& r) { ASSERT_EQ(symlink("/dev/zero", r.c_str()), 0); }, false},
        {"a link to a regular file", [&](const std::string& r) { ASSERT_EQ(symlink(real.c_str(), r.c_str()), 0); },
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        ASSERT_EQ(std::system(("rm -rf '" + carpeta_ + "'").c_str()), 0);
        mkdir(carpeta_.c_str(), 0755);
        // Only the options file is replaced. The high-score file is missing, so it is created and
        // prints nothing.
        caso.poner(opciones_);
        struct stat antes;
        ASSERT_EQ(lstat(opciones_.c_str(), &antes), 0);
        Configuracion c;
        std::string salida;
        {
            comun::Vigilante v(caso.que);
            salida = salidaDe([&] { c.configurar(); });
        }
        EXPECT_EQ(salida, caso.leido ? "" : "Archivo de opciones no cargado\n");
        // vel_juego can be 2 only if the linked real file was read. Otherwise the default 1 stays.
        EXPECT_EQ(c.getOpcion("vel_juego"), caso.leido ? 2 : 1);
        struct stat despues;
        ASSERT_EQ(lstat(opciones_.c_str(), &despues), 0);
        // lstat compares the entry itself, so a FIFO or link replaced by a new file would change
        // its mode or inode.
        EXPECT_EQ(despues.st_mode, antes.st_mode) << "left as it is";
        EXPECT_EQ(despues.st_ino, antes.st_ino);
    }
}

// A player who keeps the files elsewhere links them into the user folder.
// A save writes through the link, beside the file it leads to, and the
// link stays a link; a start creates the missing file a link leads to.
// A save replaced the link with a plain file, and a start replaced a
// dangling link. Where no file can be written, the links stay as they are.
TEST_F(ConfiguracionTest, FilesAreWrittenThroughLinks) {
    // Paths from the home folder; "{}" stands for "opciones" or "puntuaciones", "@" for the home folder.
    struct Enlace {
        const char* ruta;
        const char* destino;
    };
    struct Caso {
        const char* que;
        std::vector<Enlace> enlaces;
        const char* archivo;  // where the file is kept; "" when it cannot be written
        bool existe;          // kept there before the start
        const char* fifo;     // a FIFO made there, or null
    } casos[] = {
        {"an absolute link", {{".zambomelon/{}.dat", "@/guardado/{}.txt"}}, "guardado/{}.txt", true, nullptr},
        {"a relative link", {{".zambomelon/{}.dat", "../guardado/{}.txt"}}, "guardado/{}.txt", true, nullptr},
        {"a chain of relative links, each from its own folder",
         {{".zambomelon/{}.dat", "../otra/{}"}, {"otra/{}", "datos/{}.txt"}}, "otra/datos/{}.txt", true, nullptr},
        {"a dangling link", {{".zambomelon/{}.dat", "../guardado/{}.nuevo"}}, "guardado/{}.nuevo", false, nullptr},
        {"a dangling link into a missing folder", {{".zambomelon/{}.dat", "../falta/{}.txt"}}, "", false, nullptr},
        {"a loop of links", {{".zambomelon/{}.dat", "{}.otro"}, {".zambomelon/{}.otro", "{}.dat"}}, "", false,
         nullptr},
        {"a link to a FIFO", {{".zambomelon/{}.dat", "../guardado/{}.fifo"}}, "", false, "guardado/{}.fifo"},
    };
    // The lambda fills a pattern in. For example, "@/guardado/{}.txt" with "opciones" becomes
    // casa_ + "/guardado/opciones.txt".
    auto ruta = [&](std::string patron, const std::string& archivo) {
        for (size_t i; (i = patron.find("{}")) != std::string::npos;) patron.replace(i, 2, archivo);
        for (size_t i; (i = patron.find('@')) != std::string::npos;) patron.replace(i, 1, casa_);
        return patron;
    };
    const struct {
        const char* nombre;
        std::string guardado;  // kept before the start
        std::string inicial, guardadoInicial;  // after a save, from the kept file or from the defaults
    } archivos[] = {
        {"opciones", "vel_juego:2\n", "vol_musica:0\nvol_sonido:2\nace_hardware:1\nvel_juego:2\nfullscreen:0\nbpp:1\n",
         "vol_musica:0\nvol_sonido:2\nace_hardware:1\nvel_juego:1\nfullscreen:0\nbpp:1\n"},
        {"puntuaciones", "a:10\n", "nuevo:9000\nLa pinta:4500\nChispilla:3500\nVeloz:3000\nTorbellino:2500\n",
         "Zurdo:5000\nLa pinta:4500\nChispilla:3500\nVeloz:3000\nnuevo:9000\n"},
    };
    // umask can only be read by setting it, so it is set to 0 and put back at once. The value
    // gives the mode expected for a newly made file, 0666 & ~mascara.
    const mode_t mascara = umask(0);
    umask(mascara);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        ASSERT_EQ(std::system(("rm -rf '" + casa_ + "'/* '" + carpeta_ + "'").c_str()), 0);
        for (const char* d : {".zambomelon", "guardado", "otra", "otra/datos"}) mkdir((casa_ + "/" + d).c_str(), 0755);
        for (const auto& a : archivos) {
            for (const Enlace& e : k.enlaces) {
                const std::string enlace = casa_ + "/" + ruta(e.ruta, a.nombre);
                ASSERT_EQ(symlink(ruta(e.destino, a.nombre).c_str(), enlace.c_str()), 0);
            }
            if (k.existe) {
                escribir(casa_ + "/" + ruta(k.archivo, a.nombre), a.guardado);
                // 0640 differs from what a new file would get, so the later mode check shows the
                // kept file's permissions survived the save.
                chmod((casa_ + "/" + ruta(k.archivo, a.nombre)).c_str(), 0640);
            }
            if (k.fifo) {
                ASSERT_EQ(mkfifo((casa_ + "/" + ruta(k.fifo, a.nombre)).c_str(), 0644), 0);
            }
        }
        // An empty archivo marks the cases where no file can be written.
        const bool escribible = *k.archivo != '\0';
        // The tree expected after the start is the links as made, plus, when a target is writable
        // but missing, the new files where the links lead.
        std::vector<std::string> esperado = arbol(casa_);
        if (escribible && !k.existe)
            for (const auto& a : archivos) esperado.push_back(ruta(k.archivo, a.nombre));
        std::sort(esperado.begin(), esperado.end());

        Configuracion c;
        std::string salida;
        {
            comun::Vigilante v(k.que);
            salida = salidaDe([&] { c.configurar(); });
        }
        EXPECT_EQ(salida, escribible ? "" : noCargados);
        // vel_juego 2 and the name "a" can come only from the kept files.
        EXPECT_EQ(c.getOpcion("vel_juego"), k.existe ? 2 : 1);
        EXPECT_EQ(c.getPuntuacionNombre(0), std::string(k.existe ? "a" : "Zurdo"));
        EXPECT_EQ(arbol(casa_), esperado) << "the links stay, the missing file is made where they lead";
        if (escribible && !k.existe) {
            // Read through the link, a file made at start holds the defaults.
            EXPECT_EQ(leer(opciones_), archivoOpcionesInicial);
            EXPECT_EQ(leer(puntuaciones_), archivoPuntuacionesInicial);
        }

        c.actualizarOpcion("vol_musica", 0);
        salida = salidaDe([&] {
            c.guardarOpciones();
            c.guardarPuntuacion("nuevo", 9000);
        });
        const std::string noGuardados =
            "No se pudo guardar " + opciones_ + "\nNo se pudo guardar " + puntuaciones_ + "\n";
        EXPECT_EQ(salida, escribible ? "" : noGuardados);
        EXPECT_EQ(arbol(casa_), esperado) << "a save leaves no file behind and the links as they are";
        // Unwritable cases end after checking the messages and that the links stay.
        if (!escribible) continue;
        for (const auto& a : archivos) {
            const std::string guardado = casa_ + "/" + ruta(k.archivo, a.nombre);
            // A kept high-score file holds a:10 as its lowest, in slot 0, so nuevo 9000 takes slot
            // 0. From the defaults, it takes Torbellino's slot 4 instead.
            EXPECT_EQ(leer(guardado), k.existe ? a.inicial : a.guardadoInicial) << a.nombre;
            struct stat st;
            ASSERT_EQ(stat(guardado.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, k.existe ? 0640u : 0666u & ~mascara)
                << a.nombre << ": a kept file keeps its permissions";
        }
    }
}

TEST_F(ConfiguracionTest, FilesThatCannotBeOpenedLeaveTheDefaultsInMemory) {
    mkdir(carpeta_.c_str(), 0755);
    // Folders stand where the two files should be: neither can be opened as a file.
    mkdir(opciones_.c_str(), 0755);
    mkdir(puntuaciones_.c_str(), 0755);
    Configuracion c;
    EXPECT_EQ(salidaDe([&] { c.configurar(); }), noCargados);
    EXPECT_EQ(opciones(c), opcionesIniciales);
    EXPECT_EQ(tabla(c), tablaInicial);
    EXPECT_EQ(c.getPuntuacionMenor(), 2500);
}

TEST_F(ConfiguracionTest, AUserFolderThatCannotBeMade) {
    // The parent "no/existe" does not exist, so the game folder under it cannot be made, and both
    // loads and saves report it.
    VariableEntorno home("HOME", (dir_.ruta() + "/no/existe").c_str());
    Configuracion c;
    EXPECT_EQ(salidaDe([&] { c.configurar(); }), noCargados);
    EXPECT_EQ(opciones(c), opcionesIniciales);
    EXPECT_EQ(c.getPuntuacionMenor(), 2500);
    EXPECT_EQ(salidaDe([&] { c.guardarOpciones(); }),
              "No se pudo guardar " + dir_.ruta() + "/no/existe/.zambomelon/opciones.dat\n");
}

TEST_F(ConfiguracionTest, ALongHome) {
    std::string casa = dir_.ruta();
    // Six 50-character folders make a HOME over 300 characters. The folder and files must still be
    // made at the full path.
    for (int i = 0; i < 6; i++) {
        casa += "/" + std::string(50, char('a' + i));
        mkdir(casa.c_str(), 0755);
    }
    ASSERT_GT(casa.size(), 300u);
    VariableEntorno home("HOME", casa.c_str());
    Configuracion c;
    EXPECT_EQ(salidaDe([&] { c.configurar(); }), "");
    EXPECT_EQ(std::string(c.getDirectorio()), casa + "/.zambomelon");
    EXPECT_EQ(leer(casa + "/.zambomelon/puntuaciones.dat"), archivoPuntuacionesInicial);
    c.guardarPuntuacion("largo", 3000);
    // 3000 took the 2500 slot, so the lowest becomes the 3000 rows, Veloz's and the new one.
    EXPECT_EQ(c.getPuntuacionMenor(), 3000);
}

TEST_F(ConfiguracionTest, WithoutHomeTheDataFolderIsUsed) {
    const std::string trabajo = dir_.ruta() + "/trabajo";
    mkdir(trabajo.c_str(), 0755);
    mkdir((trabajo + "/data").c_str(), 0755);
    CarpetaDeTrabajo cd(trabajo);
    // A null HOME and an empty one both send the files to "./data". The files appear under
    // trabajo/data, so the path is taken from the working folder set above.
    for (const char* valor : {static_cast<const char*>(nullptr), ""}) {
        VariableEntorno home("HOME", valor);
        Configuracion c;
        EXPECT_EQ(salidaDe([&] { c.configurar(); }), "");
        EXPECT_STREQ(c.getDirectorio(), "./data");
        EXPECT_EQ(leer(trabajo + "/data/opciones.dat"), archivoOpcionesInicial);
        EXPECT_EQ(leer(trabajo + "/data/puntuaciones.dat"), archivoPuntuacionesInicial);
    }
}

}  // namespace
