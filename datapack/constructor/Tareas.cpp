/*
 * paraCada pushes a job that lives on its caller's stack onto a shared stack under cerrojo_, wakes
 * the idle threads and then runs only its own tasks. Worker threads loop in hilo, taking tasks
 * from the newest job. terminar counts each finished task, and the caller waits on acabado_ until
 * all n are done, which keeps its Trabajo alive while other threads use it.
 */
#include "Tareas.h"

#include <algorithm>

Tareas::Tareas(int hilos) {
    // The thread that starts a job works on it too.
    for (int i = 1; i < hilos; i++) hilos_.emplace_back([this] { hilo(); });
}

Tareas::~Tareas() {
    {
        std::lock_guard<std::mutex> l(cerrojo_);
        cerrar_ = true;
    }
    hay_.notify_all();
    for (std::thread& t : hilos_) t.join();
}

// The caller holds cerrojo_; a job leaves the stack when its last task is taken, not when that
// task finishes.
bool Tareas::tomar(Trabajo** t, size_t* i) {
    if (pila_.empty()) return false;
    Trabajo* arriba = pila_.back();
    *t = arriba;
    *i = arriba->siguiente++;
    if (arriba->siguiente == arriba->n) pila_.pop_back();
    return true;
}

void Tareas::terminar(Trabajo* t) {
    std::lock_guard<std::mutex> l(cerrojo_);
    if (++t->hechas == t->n) acabado_.notify_all();
}

void Tareas::hilo() {
    for (;;) {
        Trabajo* t = nullptr;
        size_t i = 0;
        {
            std::unique_lock<std::mutex> l(cerrojo_);
            hay_.wait(l, [&] { return cerrar_ || !pila_.empty(); });
            // Returns only when closing with the stack empty, so tasks already queued still run.
            if (!tomar(&t, &i)) return;
        }
        (*t->f)(i);
        terminar(t);
    }
}

void Tareas::paraCada(size_t n, const std::function<void(size_t)>& f) {
    if (n == 0) return;
    Trabajo propio{&f, n};
    {
        std::lock_guard<std::mutex> l(cerrojo_);
        pila_.push_back(&propio);
    }
    hay_.notify_all();
    // Only this job's tasks: a long one of an outer job would hold up its end.
    for (;;) {
        size_t i = 0;
        {
            std::lock_guard<std::mutex> l(cerrojo_);
            if (propio.siguiente == propio.n) break;
            i = propio.siguiente++;
            // Found by search, since newer jobs may sit above it.
            if (propio.siguiente == propio.n) pila_.erase(std::find(pila_.begin(), pila_.end(), &propio));
        }
        f(i);
        terminar(&propio);
    }
    std::unique_lock<std::mutex> l(cerrojo_);
    acabado_.wait(l, [&] { return propio.hechas == propio.n; });
}
