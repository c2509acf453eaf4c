/*
 * Drives expat over one script in bounded steps. The constructor prepares the shared UserData and
 * a parser with the start and end handlers, plus a trasElemento hook that suspends the parser once
 * the player's piece count reaches limite. avanzar sets that limit, then starts the single parse
 * of the whole text or resumes a suspended one. Once the parse ends or fails, it frees the parser
 * and the text.
 */
#include "LecturaGuion.h"

#include <expat.h>

#include <climits>
#include <cstdio>

#include "ParserXML.h"
#include "SDL_Animation.h"

LecturaGuion::LecturaGuion(SDL_Animation* animacion, std::string t) : texto(std::move(t)), ud(new UserData()) {
    ud->animacion = animacion;
    iniciarUserData(ud.get());
    iniciarAuxiliares(ud.get());
    XML_Parser p = XML_ParserCreate(nullptr);
    if (!p) {
        // With no parser, the reading fails at once, and avanzar returns true without touching it.
        std::fprintf(stderr, "Podría no tener suficiente memoria para el parser\n");
        estado = fallida;
        return;
    }
    parser = p;
    XML_SetUserData(p, ud.get());
    XML_SetElementHandler(p, startXML, endXML);
    ud->trasElemento = [this] {
        // parada skips a second stop within the same step.
        if (parada || ud->animacion->getPiezas() < limite) return;
        parada = true;
        // XML_TRUE makes the stop resumable: the parse then returns XML_STATUS_SUSPENDED and
        // estado stays pendiente.
        XML_StopParser(static_cast<XML_Parser>(parser), XML_TRUE);
    };
}

LecturaGuion::~LecturaGuion() { liberarParser(); }

void LecturaGuion::liberarParser() {
    if (parser) XML_ParserFree(static_cast<XML_Parser>(parser));
    parser = nullptr;
}

void LecturaGuion::fallar() {
    std::printf("Error realizando el parse\n");
    estado = fallida;
}

bool LecturaGuion::avanzar(int piezas) {
    if (estado != pendiente) return true;
    XML_Parser p = static_cast<XML_Parser>(parser);
    // A count of zero or less makes the limit the current count, so the step stops after the first
    // element: at 40 pieces, avanzar(0) gives limite 40.
    limite = ud->animacion->getPiezas() + (long long)(piezas > 0 ? piezas : 0);
    parada = false;
    XML_Status r;
    if (!empezada) {
        empezada = true;
        // The whole text goes in one final call, and later steps only resume it, so texto must
        // live until the end.
        r = texto.size() <= size_t(INT_MAX) ? XML_Parse(p, texto.data(), int(texto.size()), 1) : XML_STATUS_ERROR;
    } else {
        r = XML_ResumeParser(p);
    }
    if (r == XML_STATUS_ERROR)
        fallar();
    else if (r == XML_STATUS_OK)
        estado = acabada;
    if (estado != pendiente) {
        liberarParser();
        texto = std::string();
    }
    return estado != pendiente;
}
