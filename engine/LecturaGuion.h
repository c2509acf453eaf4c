#pragma once
#include <memory>
#include <string>

class SDL_Animation;
class UserData;

// One animation script read into its player a step at a time. A step
// reads on until the player has made a given number of pieces (pictures
// read, texts written, sounds read, layers built) and stops between two
// elements, so that a long load can be spread over several frames with the
// same work in each whatever the machine. The text is kept until the end.
class LecturaGuion {
public:
    LecturaGuion(SDL_Animation* animacion, std::string texto);
    ~LecturaGuion();
    LecturaGuion(const LecturaGuion&) = delete;
    LecturaGuion& operator=(const LecturaGuion&) = delete;

    // Reads on until `piezas` more pieces are made or the script ends. True
    // when the script has ended.
    bool avanzar(int piezas);
    bool terminada() const { return estado != pendiente; }
    // False (after its line) when the text is not a well-formed document.
    bool correcta() const { return estado != fallida; }

private:
    enum Estado { pendiente, acabada, fallida };
    void fallar();
    void liberarParser();

    std::string texto;
    std::unique_ptr<UserData> ud;
    void* parser = nullptr;  // expat's, freed when the reading ends
    bool empezada = false;
    bool parada = false;
    long long limite = 0;  // the player's piece count at which a step stops
    Estado estado = pendiente;
};
