// Mission start and reset.
#include "Pantalla.h"

#include "Agregador.h"
#include "Audio.h"
#include "AutoMarino.h"
#include "Barra.h"
#include "Carroza.h"
#include "CochePolicia.h"
#include "CocheSimple.h"
#include "Concha.h"
#include "Construcciones.h"
#include "DisparosEnemigos.h"
#include "ElCano.h"
#include "Elemento.h"
#include "Explosion.h"
#include "GeneralNivel1.h"
#include "GeneralNivel2.h"
#include "GeneralNivel3.h"
#include "Helicoptero.h"
#include "Intercom.h"
#include "JefeFase1.h"
#include "JefeFase2.h"
#include "JefeFase3.h"
#include "Juego.h"
#include "Jugador.h"
#include "Mapa.h"
#include "MapaAgua.h"
#include "Marinos.h"
#include "Mina.h"
#include "Pools.h"
#include "Tanque.h"
#include "Taxi.h"
#include "Tiempo.h"
#include "TorreBalneario.h"
#include "Yate.h"

using namespace pools;


void Pantalla::iniciarPantalla() {
    combateFinal = false;
    vsEnCurso = false;
    final = 0;
    seleccionDibujada = -1;
    volverAOpciones = false;

    // A pool that the loaded mission did not create stays empty.
    switch (juego->getNivel()) {
    case Nivel::nivel1:
        iniciarPool(marinosA);
        iniciarPool(autoMarinos);
        iniciarPool(construccionesA);
        iniciarPool(minas);
        iniciarPool(yates);
        if (torreBalnearioA) torreBalnearioA->iniciar();
        if (torreBalnearioB) torreBalnearioB->iniciar();
        if (jefeFase1) jefeFase1->iniciar();
        break;
    case Nivel::nivel2:
        iniciarPorIndice<Marinos, numMarinos>({&marinosA, &marinosB});
        iniciarPool(autoMarinos);
        iniciarPool(yates);
        [[fallthrough]];
    case Nivel::nivel3:
        iniciarPool(cochesPolicia);
        iniciarPool(tanques);
        iniciarPool(cochesSimples);
        iniciarPool(taxis);
        iniciarPorIndice<Construcciones, numConstrucciones>(
            {&construccionesB, &construccionesC, &construccionesE, &construccionesD});
        if (juego->getNivel() == Nivel::nivel2) {
            iniciarPool(conchas);
            if (elCano) elCano->iniciar();
        } else {
            iniciarPool(carrozas);
            // Here the gods are only switched off. iniciarFinal restarts them when the boss part
            // begins.
            for (JefeFase3* j : jefesFase3)
                if (j) j->setActivo(0);
        }
        break;
    default:
        break;
    }

    // The same index is used to reset the three level-1 general pools and helicopters[i].
    for (int i = 0; i < numGeneralNivel1; i++) {
        for (GeneralNivel1* e : {generalNivel1A[i], generalNivel1B[i], generalNivel1C[i]})
            if (e) e->iniciar();
        if (helicopteros[i]) helicopteros[i]->iniciar();
    }
    iniciarPorIndice<GeneralNivel2, numGeneralNivel2>({&generalNivel2A, &generalNivel2B, &generalNivel2C});
    iniciarPorIndice<GeneralNivel3, numGeneralNivel3>({&generalNivel3A, &generalNivel3B, &generalNivel3C});
    iniciarPool(agregadores);
    disparosEnemigos->iniciar();
    jugador->getDisparoJugador()->iniciar();

    final = 0;
    pausaDisparoEnemigo = 0;

    tiempo->iniciar();
    intercom->cerrarIntercom(audio);
    barra->retratos[0]->selFrame(0);

    // The cycle count and the map both restart at piece 0. empezarFaseEnTrozo can later move them
    // together.
    juego->setCiclos(0);
    mapa->iniciar(0);
    explosion->iniciar();

    ciclosTitulo = 100;
    // The two titles start 250 px beyond opposite edges, with the screen centre as their target.
    tituloNombreFase->setX(float(anchoJuego + 250));
    tituloNombreFase->setPorPosicionX(anchoJuego / 2);
    tituloNumeroFase->setX(float(-tituloNumeroFase->getAncho() - 250));
    tituloNumeroFase->setPorPosicionX(anchoJuego / 2);

    juego->setHacerClip(1);
    intercom->setIntercomAbierto(false);
    setFinal(0);
    juego->setEnFinal(false);
    setSalirFase(0);
    juego->setCicloConversarionAleatoria();
    juego->setConversacionParaAbrirEnFase();
    // The hero's entry is started before the balls are turned off and the map is allowed to
    // scroll.
    entradaJugador();
    balonesActivos = false;
    juego->setMapaParado(false);
    // A sign left up by ESC would hold the how-to-play entered again: the
    // same mission skips its loader.
    cartelActual = -1;
}

void Pantalla::iniciarJuego() {
    juego->setPuntos(0);
    // A new game starts with 0 points, 2 lives, 2 powers, an empty bar and the shield selected.
    juego->setVidas(2);
    juego->setPoderes(2);
    juego->setBarraPoder(0);
    juego->setPoderSel(TipoPoder::escudo);
}

void Pantalla::empezarFaseEnTrozo(int trozo) {
    // Each piece lasts 260 cycles. Piece 3, for example, starts at cycle 780 with the map at piece
    // 3.
    juego->setCiclos(trozo * 260);
    mapa->iniciar(trozo);
}

void Pantalla::empezarMusica(int nivel) {
    switch (nivel) {
    case Nivel::nivelComoJugar:
    // The how-to-play mission shares the mission-1 music.
    case Nivel::nivel1: audio->empezarMusica(Musica::fase1); break;
    case Nivel::nivel2: audio->empezarMusica(Musica::fase2); break;
    case Nivel::nivel3: audio->empezarMusica(Musica::fase3); break;
    default: break;
    }
}

void Pantalla::empezarMusicaFase() { empezarMusica(juego->getNivel()); }

void Pantalla::empezarMusicaFinal() {
    switch (juego->getNivel()) {
    case Nivel::nivel1: audio->empezarMusica(Musica::final1); break;
    case Nivel::nivel2: audio->empezarMusica(Musica::final2); break;
    case Nivel::nivel3: audio->empezarMusica(Musica::final3); break;
    default: break;
    }
}

void Pantalla::entradaJugador() {
    juego->setTiempoPoder(0);
    juego->setTipoDisparo(0);
    juego->setPoderActivo(false);
    juego->setHacerClip(0);
    // As a ghost (1), the hero is passed over by the body tests and the enemy-shot tests while he
    // enters.
    jugador->setFantasma(1);
    jugador->setEstado(EstadoJugador::entrando);
    // The entry ends 110 cycles after the current one.
    cicloFinEntrada = juego->getCiclos() + 110;
}
