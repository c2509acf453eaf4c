#pragma once

// Level numbers.
namespace Nivel {
enum : int { sinNivel = -1, nivelComoJugar = 0, nivel1 = 1, nivel2 = 2, nivel3 = 3 };
}

// Checkpoint reached in the current level: where a continue restarts it.
namespace ZonaSobrepasada {
enum : int { zonaNinguna = 0, zonaMitad = 1, zonaFinal = 2 };
}

// The hero's powers.
namespace TipoPoder {
enum : int { escudo = 1, bomba = 2, clonacion = 3, amarillo = 4 };
}

// The state of the game in progress. The setters of what the HUD bar shows
// (lives, points, powers, power bar, selected power) clear hacerClip, so that
// the next gameplay frame is drawn unclipped and the HUD is redrawn.
class Juego {
public:
    Juego();

    int getVidas() { return vidas; }
    void setVidas(int n) { vidas = n; hacerClip = false; }
    void addVidas() { vidas++; hacerClip = false; }
    void removeVidas() { vidas--; }
    int getNivel() { return nivel; }
    void setNivel(int n) { nivel = n; }
    int getPuntos() { return puntos; }
    void setPuntos(int n) { puntos = n; hacerClip = false; }
    void addPuntos(int n) { puntos += n; hacerClip = false; }
    int getCiclos() { return ciclos; }
    void setCiclos(int n) { ciclos = n; }
    void addCiclos() { ciclos++; }
    int getHacerClip() { return hacerClip ? 1 : 0; }
    void setHacerClip(int v) { hacerClip = v != 0; }
    int getPoderActivo() { return poderActivo ? 1 : 0; }
    void setPoderActivo(int v) { poderActivo = v != 0; }
    int getPoderes() { return poderes; }
    void setPoderes(int n) { poderes = n; hacerClip = false; }
    void addPoderes() { poderes++; hacerClip = false; }
    void removePoderes() { poderes--; hacerClip = false; }
    int getBarraPoder() { return barraPoder; }
    void setBarraPoder(int n) { barraPoder = n; hacerClip = false; }
    void addBarraPoder();
    int getPoderSel() { return poderSel; }
    void setPoderSel(int p) { poderSel = p; hacerClip = false; }
    void addPoderSel();
    void removePoderSel();
    int getTipoDisparo() { return tipoDisparo; }
    void setTipoDisparo(int t) { tipoDisparo = t; }
    void addTipoDisparo();
    int getTiempoPoder() { return tiempoPoder; }
    void setTiempoPoder(int n) { tiempoPoder = n; }
    void addTiempoPoder() { tiempoPoder++; }
    int getEnFinal() { return enFinal ? 1 : 0; }
    void setEnFinal(bool v) { enFinal = v; }
    int getContinue() { return continues; }
    void establecerContinue() { continues = 1; }
    void removeContinue() { continues--; }
    int getZonaSobrepasada() { return zonaSobrepasada; }
    void setZonaSobrepasada(int z) { zonaSobrepasada = z; }
    int getMapaParado() { return mapaParado ? 1 : 0; }
    void setMapaParado(bool v) { mapaParado = v; }
    int getCicloConversarionAleatoria() { return cicloConversarionAleatoria; }
    void setCicloConversarionAleatoria();
    int getConversacionParaAbrirEnFase() { return conversacionParaAbrirEnFase; }
    void setConversacionParaAbrirEnFase() { conversacionParaAbrirEnFase = 1; }
    const char* getTituloNombreFase();
    const char* getTituloNombreCortoFase();
    const char* getTituloNumeroFase();
    void iniciar();

private:
    int vidas;
    int nivel;
    int puntos;
    int ciclos;
    bool hacerClip = true;  // the common load sets it right after creation
    bool poderActivo;
    int poderes;
    int barraPoder;
    int poderSel;
    int tipoDisparo;
    int tiempoPoder;
    bool enFinal;
    int continues;
    int zonaSobrepasada;
    int cicloConversarionAleatoria = 0;  // drawn at every mission start
    int conversacionParaAbrirEnFase;
    bool mapaParado;
};
