#pragma once
// Watches the reading threads of LecturaAparte through its seam while it
// lives: every step each thread reaches, in order, with the bytes its
// reader held decoded then; and it holds the thread that reaches the entry
// a test names, in the middle of it, until the test lets it go or its
// reader is dropped. Every thread still held goes on at its end. Readers
// are known by their numbers, never by their addresses: a reader made
// after another is dropped often gets its address.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LecturaAparte.h"
#include "comun/Vigilante.h"

namespace comun {

class TestigoLectura {
public:
    struct Paso {
        unsigned long lectura;  // the reader's number
        LecturaAparte::Paso paso;
        std::string entrada;
        size_t pendiente;     // bytes its reader held decoded then
        bool retenida;        // held there
    };

    TestigoLectura() {
        std::lock_guard<std::mutex> l(mutex());
        actual() = this;
        LecturaAparte::testigo = &anotar;
    }
    ~TestigoLectura() {
        LecturaAparte::testigo = nullptr;
        soltarTodas();
        std::lock_guard<std::mutex> l(mutex());
        actual() = nullptr;
    }
    TestigoLectura(const TestigoLectura&) = delete;
    TestigoLectura& operator=(const TestigoLectura&) = delete;

    // From now on, the next thread that reaches entry `entrada` is held
    // there; one thread only.
    void retenerEn(const std::string& entrada) { retener(entrada, 0); }
    // The same for the next thread that reaches the n-th entry it reads.
    void retenerEnLaEntrada(int n) { retener("", n); }
    // Forgets the steps seen, once every thread seen has ended.
    void olvidar() {
        std::lock_guard<std::mutex> l(mutex());
        pasos_.clear();
        desde_ = 0;
    }
    // Waits, under a watchdog, until `hecho` holds over the steps seen.
    void esperar(const char* que, const std::function<bool(const std::vector<Paso>&)>& hecho) {
        Vigilante vigilante(que, 120);
        std::unique_lock<std::mutex> l(mutex());
        aviso_.wait(l, [&] { return hecho(pasos_); });
    }
    // Waits until the thread asked for is held; its reader's number.
    unsigned long esperarRetenida() {
        unsigned long r = 0;
        esperar("TestigoLectura: ningún hilo llega a la entrada", [&](const std::vector<Paso>& pasos) {
            for (size_t i = desde_; i < pasos.size(); i++)
                if (pasos[i].retenida) r = pasos[i].lectura;
            return r != 0;
        });
        return r;
    }
    // Lets every held thread go on.
    void soltarTodas() {
        std::lock_guard<std::mutex> l(mutex());
        for (const auto& [numero, r] : retenidas_) r->soltar();
        retenidas_.clear();
    }
    std::vector<Paso> pasos() {
        std::lock_guard<std::mutex> l(mutex());
        return pasos_;
    }
    // The entries the thread of reader number `lectura` began, in order.
    std::vector<std::string> entradas(unsigned long lectura) {
        std::vector<std::string> r;
        for (const Paso& p : pasos())
            if (p.lectura == lectura && p.paso == LecturaAparte::Paso::enEntrada) r.push_back(p.entrada);
        return r;
    }
    // Whether the thread of reader number `lectura` has reached its end.
    bool terminada(unsigned long lectura) {
        for (const Paso& p : pasos())
            if (p.lectura == lectura && p.paso == LecturaAparte::Paso::terminada) return true;
        return false;
    }

private:
    void retener(const std::string& entrada, int n) {
        std::lock_guard<std::mutex> l(mutex());
        retenerEn_ = entrada;
        retenerEnLaEntrada_ = n;
        porRetener_ = true;
        desde_ = pasos_.size();
    }
    // Whether `lectura` reaching `entrada` is the one to hold.
    bool aRetener(const LecturaAparte& lectura, const std::string& entrada) const {
        if (!porRetener_) return false;
        if (retenerEnLaEntrada_ == 0) return entrada == retenerEn_;
        int n = 1;
        for (const Paso& p : pasos_)
            if (p.lectura == lectura.numero() && p.paso == LecturaAparte::Paso::enEntrada) n++;
        return n == retenerEnLaEntrada_;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static TestigoLectura*& actual() {
        static TestigoLectura* t = nullptr;
        return t;
    }
    static bool anotar(LecturaAparte& lectura, LecturaAparte::Paso paso, const std::string& entrada) {
        const size_t pendiente = lectura.pendiente();
        std::lock_guard<std::mutex> l(mutex());
        TestigoLectura* t = actual();
        if (!t) return false;
        const bool retener = paso == LecturaAparte::Paso::enEntrada && t->aRetener(lectura, entrada);
        t->pasos_.push_back({lectura.numero(), paso, entrada, pendiente, retener});
        if (retener) {
            t->porRetener_ = false;
            t->retenidas_[lectura.numero()] = &lectura;
        }
        // A reader that ended may be dropped: it is never let go again.
        if (paso == LecturaAparte::Paso::terminada) t->retenidas_.erase(lectura.numero());
        t->aviso_.notify_all();
        return retener;
    }

    std::condition_variable aviso_;
    std::vector<Paso> pasos_;
    std::string retenerEn_;
    int retenerEnLaEntrada_ = 0;  // by its place when not 0
    bool porRetener_ = false;
    size_t desde_ = 0;  // the steps seen before the last retenerEn
    std::map<unsigned long, LecturaAparte*> retenidas_;  // by number
};

}  // namespace comun
