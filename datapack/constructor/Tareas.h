#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads every stage of the build shares. A job runs f(0) .. f(n-1);
// a task may start a job of its own and wait for it. Idle threads take the
// newest job first, and a thread that waits for its job runs that job's
// tasks meanwhile, so nested work never leaves a processor idle.
class Tareas {
public:
    explicit Tareas(int hilos);
    ~Tareas();
    Tareas(const Tareas&) = delete;
    Tareas& operator=(const Tareas&) = delete;

    // Runs f(0) .. f(n - 1), the caller's thread among the others, and
    // returns when all have ended.
    void paraCada(size_t n, const std::function<void(size_t)>& f);

private:
    struct Trabajo {
        const std::function<void(size_t)>* f;
        size_t n, siguiente = 0, hechas = 0;
    };
    // Takes the next task of the newest job that has one; false when none has.
    bool tomar(Trabajo** t, size_t* i);
    void terminar(Trabajo* t);
    void hilo();

    std::mutex cerrojo_;
    std::condition_variable hay_, acabado_;
    std::vector<Trabajo*> pila_;  // jobs with tasks not yet taken, newest last
    bool cerrar_ = false;
    std::vector<std::thread> hilos_;
};
