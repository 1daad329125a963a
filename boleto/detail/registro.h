#pragma once
// Remittance and return records as field lists: each field's first column,
// width, kind and name, in the order of the bank's manual. One writer fills a
// record from its list and the values of its non-constant fields, in order;
// readers take a field's columns from the same list (`Pos`, resolved at
// compile time). `ProblemaDoRegistro` checks a list: fields contiguous from
// column 1, none overlapping, ending at the record's length (240 or 400) or at
// its documented extended length, constants of their field's width.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

namespace boleto {
class TOrviTitulo;
}

namespace boleto::detail {

enum class TipoCampo {
    Numero,        // digits, zero-filled on the left; longer or not digits is refused
    Texto,         // text blank-filled on the right, cut to the width
    TextoDireita,  // text blank-filled on the left
    Data6,         // ddmmyy (a date, or its six digits)
    Data8,         // ddmmyyyy
    Valor,         // an amount in cents (or with the field's decimals), zero-filled
    Fixo,          // the list's own text, no value
    Brancos,       // blanks, no value
    Zeros,         // zeros, no value
    Livre          // a value the bank composes, exactly the field's width
};

struct Campo {
    int inicio;   // first column, from 1
    int tamanho;
    TipoCampo tipo;
    const char* nome;  // names the field in a refusal and in the position tables
    const char* fixo = nullptr;
    bool opcional = false;  // the extended tail: left out when its value is empty
};

struct Registro {
    const char* nome;
    std::span<const Campo> campos;
    int comprimento;     // 240 or 400
    int extendido = 0;   // the documented length with the optional tail
};

// The first fault of a list, or an empty `motivo` when it is sound.
struct ProblemaCampo {
    const char* motivo = nullptr;
    int campo = -1;  // index of the field at fault
};

constexpr ProblemaCampo ProblemaDoRegistro(const Registro& r) {
    if (r.comprimento != 240 && r.comprimento != 400) return {"comprimento diferente de 240 e 400", -1};
    int proxima = 1;
    int i = 0;
    for (const Campo& c : r.campos) {
        if (c.tamanho <= 0) return {"campo sem tamanho", i};
        if (c.inicio < proxima) return {"campo sobreposto ao anterior", i};
        if (c.inicio > proxima) return {"lacuna antes do campo", i};
        if (c.tipo == TipoCampo::Fixo) {
            int n = 0;
            if (c.fixo)
                while (c.fixo[n]) ++n;
            if (n != c.tamanho) return {"texto fixo de tamanho diferente do campo", i};
        }
        if (c.opcional && c.inicio <= r.comprimento) return {"campo opcional dentro do registro", i};
        if (!c.opcional && c.inicio + c.tamanho - 1 > r.comprimento) return {"campo além do fim do registro", i};
        proxima = c.inicio + c.tamanho;
        ++i;
    }
    const int fim = proxima - 1;
    if (fim != r.comprimento && (r.extendido == 0 || fim != r.extendido))
        return {"fim do registro diferente do seu comprimento", i - 1};
    return {};
}

constexpr bool RegistroValido(const Registro& r) { return ProblemaDoRegistro(r).motivo == nullptr; }

// A bank's list written as its departures from a shared one: every field of
// `base` that shares a column with one of `novos` (given in column order)
// goes, and `novos` take their places. The result is checked like any list (a
// departure that leaves a gap or overlaps fails `RegistroValido`).
//   inline constexpr auto kCampos = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoR, kDepartures);
constexpr bool Cruzam(const Campo& a, const Campo& b) {
    return a.inicio < b.inicio + b.tamanho && b.inicio < a.inicio + a.tamanho;
}

constexpr std::size_t TamanhoDerivado(std::span<const Campo> base, std::span<const Campo> novos) {
    std::size_t n = novos.size();
    for (const Campo& c : base) {
        bool sai = false;
        for (const Campo& d : novos) sai = sai || Cruzam(c, d);
        if (!sai) ++n;
    }
    return n;
}

template <std::size_t N>
constexpr std::array<Campo, N> Derivar(std::span<const Campo> base, std::span<const Campo> novos) {
    std::array<Campo, N> out{};
    std::size_t n = 0, j = 0;
    for (const Campo& c : base) {
        bool sai = false;
        for (const Campo& d : novos) sai = sai || Cruzam(c, d);
        if (sai) continue;
        // The departures that start before this field come first.
        while (j < novos.size() && novos[j].inicio < c.inicio && n < N) out[n++] = novos[j++];
        if (n < N) out[n++] = c;
    }
    while (j < novos.size() && n < N) out[n++] = novos[j++];
    return out;
}

#define MV_DERIVAR_CAMPOS(base, novos) \
    ::boleto::detail::Derivar<::boleto::detail::TamanhoDerivado(base, novos)>(base, novos)

struct Posicao {
    long inicio;
    long tamanho;
};

// The columns of a named field; a name the list lacks does not compile.
consteval Posicao Pos(const Registro& r, std::string_view nome) {
    for (const Campo& c : r.campos)
        if (std::string_view(c.nome) == nome) return {c.inicio, c.tamanho};
    throw "campo desconhecido";
}

// A field's value: a whole number, text, an amount (Currency, or a double for
// amounts and dates), or nothing (an empty optional tail).
class ValorCampo {
public:
    enum class Tipo { Inteiro, Texto, Moeda, Real };
    template <typename I>
        requires std::is_integral_v<I>
    ValorCampo(I v) : tipo_(Tipo::Inteiro), inteiro_(static_cast<std::int64_t>(v)) {}
    ValorCampo(std::string_view v) : tipo_(Tipo::Texto), texto_(v) {}
    ValorCampo(const std::string& v) : tipo_(Tipo::Texto), texto_(v) {}
    ValorCampo(const char* v) : tipo_(Tipo::Texto), texto_(v) {}
    ValorCampo(platform::sys::Currency v) : tipo_(Tipo::Moeda), moeda_(v) {}
    ValorCampo(double v) : tipo_(Tipo::Real), real_(v) {}

    Tipo tipo_;
    std::int64_t inteiro_ = 0;
    std::string_view texto_;
    platform::sys::Currency moeda_;
    double real_ = 0;
};

// The record filled from its list; `t` names the title in a refusal (fields
// whose name starts with "Remessa" are named as they are).
std::string Escrever(const Registro& r, std::initializer_list<ValorCampo> valores, const TOrviTitulo* t = nullptr);

// "Registro <name>: <fault> (campo <name>, coluna N)", for a list at fault.
std::string DescreverProblema(const Registro& r, const ProblemaCampo& p);

}  // namespace boleto::detail
