// Which sound effects the channels play: the chunk of each effect, learnt
// by playing it alone on a silent mixer.
#pragma once
#include <SDL_mixer.h>

#include <vector>

#include "Audio.h"

class EfectosSonando {
public:
    // Every effect in turn; leaves every channel halted.
    void aprender(Audio& audio) {
        chunks_.assign(EfectoSonido::desact_poder2 + 1, nullptr);
        for (size_t e = 0; e < chunks_.size(); e++) {
            Mix_HaltChannel(-1);
            audio.playSonido(int(e));
            for (int c = 0; c < Audio::numCanales; c++)
                if (Mix_Playing(c)) chunks_[e] = Mix_GetChunk(c);
        }
        Mix_HaltChannel(-1);
    }
    Mix_Chunk* chunk(int efecto) const {
        return efecto >= 0 && size_t(efecto) < chunks_.size() ? chunks_[size_t(efecto)] : nullptr;
    }
    // The effects playing now, by rising channel.
    std::vector<int> ahora() const {
        std::vector<int> efectos;
        for (int c = 0; c < Audio::numCanales; c++) {
            if (!Mix_Playing(c)) continue;
            for (size_t e = 0; e < chunks_.size(); e++)
                if (chunks_[e] && chunks_[e] == Mix_GetChunk(c)) efectos.push_back(int(e));
        }
        return efectos;
    }
    // Channels now playing the chunk of `efecto`.
    int veces(int efecto) const {
        Mix_Chunk* k = chunk(efecto);
        int n = 0;
        for (int c = 0; k && c < Audio::numCanales; c++) n += Mix_Playing(c) && Mix_GetChunk(c) == k;
        return n;
    }

private:
    std::vector<Mix_Chunk*> chunks_;
};
