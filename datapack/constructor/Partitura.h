#pragma once
#include <istream>
#include <string>
#include <vector>

// A tune as note text: tempo, instruments (tracks) and sections of notes,
// played in the order of its form. See datapack/musica/LEEME.txt.
class Partitura {
public:
    struct Instrumento {
        std::string nombre;
        int programa = 0;  // General MIDI, 0-127
        bool percusion = false;
        int volumen = 100, pan = 64, reverb = 40, coro = 0;
        double legato = 0.9;
    };
    struct Nota {
        double inicio = 0, dur = 0;  // in beats (quarter notes)
        int canal = 0, tecla = 60, fuerza = 100;
    };

    bool leer(const std::string& texto);
    const std::string& error() const { return error_; }

    double tempo() const { return tempo_; }
    const std::vector<Instrumento>& instrumentos() const { return instrumentos_; }
    int canal(size_t instrumento) const;
    // Every note of the form, in beats from the start.
    const std::vector<Nota>& notas() const { return notas_; }
    double largo() const { return largo_; }  // in beats

private:
    struct Seccion;
    long buscar(const std::string& nombre) const;
    // The rest of an "instrumento" line, and a line of notes of instrument
    // `ins` in section `sec`: an error message, or empty.
    std::string leerInstrumento(std::istream& ls);
    std::string leerNotas(const std::string& w, std::istream& ls, Seccion& sec, size_t ins);

    double tempo_ = 120;
    double compas_ = 4;
    std::vector<Instrumento> instrumentos_;
    std::vector<Nota> notas_;
    double largo_ = 0;
    std::string error_;
};
