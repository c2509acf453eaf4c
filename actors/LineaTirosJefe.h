// The shot timeline the crab and the octopus share.
#pragma once

class DisparosEnemigos;

namespace lineaTirosJefe {

// Fires the timeline's shots due at `contador` from (x, y); the rows from
// `fin` on belong to a boss whose timeline runs longer.
void disparar(DisparosEnemigos* disparos, int contador, int fin, float x, float y);

}  // namespace lineaTirosJefe
