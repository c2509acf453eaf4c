#include "BioPic.h"

BioPic::BioPic() { iniciar(); }

BioPic::BioPic(int n) : Enemigo(n) { iniciar(); }

void BioPic::iniciar() {
    Enemigo::iniciar();
    bloqueoDisparos = 0;
}
