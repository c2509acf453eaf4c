#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Manifiesto.h"
#include "Plantilla.h"
#include "Receta.h"
#include "Tareas.h"

using Bytes = std::vector<uint8_t>;
using Entradas = std::vector<std::pair<std::string, Bytes>>;

// Builds the data folder: makes every entry from the sources under the
// datapack folder, checks the result against the manifest and writes each
// archive, then copies the fonts.
class Empaquetador {
public:
    struct Fuentes {
        std::string verabd, gilgon, kmkdspb, toontime;  // the TrueType files to copy
    };

    Empaquetador(std::string raiz, std::string salida, Fuentes fuentes, int hilos);
    bool construir();

    // Generators reach the shared sources through these.
    Plantilla& plantillas() { return plantillas_; }
    Tareas& tareas() { return tareas_; }
    const std::string& raiz() const { return raiz_; }
    const Manifiesto& manifiesto() const { return manifiesto_; }
    // Turns a canvas into the entry's bytes after the checks its class asks.
    bool imagen(const Pieza& p, class Lienzo& l, Bytes* salida, std::string* error) const;

private:
    bool leerRecetas();
    bool fabricarTodo();
    bool fabricar(const Pieza& p, Entradas* salida, std::string* error);
    bool carpetasDeGuiones();
    Entradas carpeta(const Manifiesto::Archivo& a, std::string* origen);
    bool guardar(const std::string& archivo, Entradas entradas, const std::string& origen);
    void provisionales();
    bool comprobar();
    bool comprobarGuion(const std::string& archivo, const std::string& nombre, const Bytes& texto);
    bool escribir();
    bool escribirArchivo(const Manifiesto::Archivo& a, const std::map<std::string, Bytes>& hechas);
    const Manifiesto::Entrada* entradaManifiesto(const std::string& archivo, const std::string& nombre) const;
    void fallo(const std::string& m);

    std::string raiz_, salida_;
    Fuentes fuentes_;
    Tareas tareas_;
    Manifiesto manifiesto_;
    Plantilla plantillas_;
    std::vector<Pieza> piezas_;

    std::mutex cerrojo_;
    std::map<std::string, std::map<std::string, Bytes>> hechas_;  // archive -> entry -> bytes
    std::map<std::string, std::string> origenes_;                 // "archive/entry" -> who made it
    std::vector<std::string> provisionales_;
    std::vector<std::string> errores_;
};
