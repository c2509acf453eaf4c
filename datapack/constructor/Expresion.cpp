#include "Expresion.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Stores references to the text and the value map, so both must outlive the reader; `evaluar`
// keeps them alive for the whole call.
class Lector {
public:
    Lector(const std::string& t, const std::map<std::string, double>& v) : t_(t), v_(v) {}

    bool todo(double* r, std::string* error) {
        double x = suma();
        espacios();
        // Catches text left over after a valid expression, for example "2 3": 2 is read, and the 3
        // is left unread.
        if (error_.empty() && p_ != t_.size()) error_ = "sobra texto en '" + t_ + "'";
        if (!error_.empty()) {
            *error = error_;
            return false;
        }
        *r = x;
        return true;
    }

private:
    void espacios() {
        while (p_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[p_]))) p_++;
    }
    // Skips spaces before matching, so "2 * 3" and "2*3" read the same.
    bool toma(char c) {
        espacios();
        if (p_ < t_.size() && t_[p_] == c) {
            p_++;
            return true;
        }
        return false;
    }
    // The loop makes + and - group from the left: "8-3-2" is (8-3)-2 = 3.
    double suma() {
        double x = producto();
        for (;;) {
            if (toma('+')) x += producto();
            else if (toma('-')) x -= producto();
            else return x;
        }
    }
    double producto() {
        double x = unario();
        for (;;) {
            if (toma('*')) {
                x *= unario();
            } else if (toma('/')) {
                double d = unario();
                if (d == 0) {
                    fallo("division por cero");
                    return 0;
                }
                x /= d;
            } else if (toma('%')) {
                double d = unario();
                if (d == 0) {
                    fallo("modulo por cero");
                    return 0;
                }
                x = std::fmod(x, d);
                // `fmod` keeps the sign of x; adding |d| makes the result non-negative, so -7 % 3
                // gives -1 + 3 = 2.
                if (x < 0) x += std::fabs(d);
            } else {
                return x;
            }
        }
    }
    double unario() {
        // Recursion lets signs stack: "--2" is 2.
        if (toma('-')) return -unario();
        if (toma('+')) return unario();
        return primario();
    }
    double primario() {
        espacios();
        // Once an error is recorded, nothing more is read, so later steps only unwind.
        if (!error_.empty() || p_ >= t_.size()) {
            fallo("falta un valor");
            return 0;
        }
        if (toma('(')) {
            double x = suma();
            if (!toma(')')) fallo("falta ')'");
            return x;
        }
        char c = t_[p_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            const char* inicio = t_.c_str() + p_;
            char* fin = nullptr;
            // `strtod` also takes exponents such as "1e3"; the position advances by exactly the
            // characters it used.
            double x = std::strtod(inicio, &fin);
            p_ += size_t(fin - inicio);
            return x;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t inicio = p_;
            while (p_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[p_])) || t_[p_] == '_')) p_++;
            std::string nombre = t_.substr(inicio, p_ - inicio);
            // A name followed by '(' is a function call; otherwise it must be a key of the value
            // map.
            if (toma('(')) return funcion(nombre);
            auto it = v_.find(nombre);
            if (it == v_.end()) {
                fallo("nombre desconocido '" + nombre + "'");
                return 0;
            }
            return it->second;
        }
        fallo(std::string("caracter inesperado '") + c + "'");
        return 0;
    }
    double funcion(const std::string& nombre) {
        std::vector<double> args;
        if (!toma(')')) {
            do args.push_back(suma());
            while (toma(','));
            if (!toma(')')) fallo("falta ')'");
        }
        // `sin` and `cos` take degrees: sin(90) is 1.
        const double rad = std::acos(-1.0) / 180.0;
        auto aridad = [&](size_t n) {
            if (args.size() != n) fallo(nombre + " espera " + std::to_string(n) + " valores");
            return args.size() == n;
        };
        if (nombre == "sin" && aridad(1)) return std::sin(args[0] * rad);
        if (nombre == "cos" && aridad(1)) return std::cos(args[0] * rad);
        if (nombre == "abs" && aridad(1)) return std::fabs(args[0]);
        if (nombre == "floor" && aridad(1)) return std::floor(args[0]);
        if (nombre == "min" && aridad(2)) return std::fmin(args[0], args[1]);
        if (nombre == "max" && aridad(2)) return std::fmax(args[0], args[1]);
        if (nombre == "pow" && aridad(2)) return std::pow(args[0], args[1]);
        if (error_.empty()) fallo("funcion desconocida '" + nombre + "'");
        return 0;
    }
    // Keeps only the first message, followed by the whole text.
    void fallo(const std::string& m) {
        if (error_.empty()) error_ = m + " en '" + t_ + "'";
    }

    const std::string& t_;
    const std::map<std::string, double>& v_;
    size_t p_ = 0;
    std::string error_;
};

}  // namespace

bool Expresion::evaluar(const std::string& texto, const std::map<std::string, double>& valores, double* resultado,
                        std::string* error) {
    Lector l(texto, valores);
    return l.todo(resultado, error);
}
