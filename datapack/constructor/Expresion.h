#pragma once
#include <map>
#include <string>

// Arithmetic over numbers and named values, for the recipes:
// + - * / %, parentheses, unary minus, and the functions sin, cos (degrees),
// abs, min, max, floor, pow.
class Expresion {
public:
    // False, with a message in *error, on a syntax error or an unknown name.
    static bool evaluar(const std::string& texto, const std::map<std::string, double>& valores, double* resultado,
                        std::string* error);
};
