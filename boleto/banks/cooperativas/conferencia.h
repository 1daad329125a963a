#pragma once
// Checks the cooperative layouts' return readers make on the whole file
// before the list changes, and the guard that gives the selector's
// nosso-número width back after a read (also on failure).
#include <string>
#include <string_view>

#include "boleto/banco.h"
#include "boleto/bancoclass.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto::cooperativas {

struct RestauraLargura {
    TOrviBanco& banco;
    int largura;
    ~RestauraLargura() { banco.SetTamanhoMaximoNossoNum(largura); }
};

inline std::string LinhaDoRetorno(const TOrviBoleto& b, std::size_t i) {
    return "Arquivo de retorno " + b.NomeArqRetorno + ", linha " + std::to_string(i + 1);
}

// A header alone is no return.
inline void ExigeDetalhes(const TOrviBoleto& b, const TLinhasRetorno& retorno) {
    if (retorno.size() < 2)
        throw EOrviBoleto("Arquivo de retorno " + b.NomeArqRetorno + " sem registros: só tem o header");
}

inline bool SoDigitos(std::string_view s) { return !s.empty() && detail::DigitsOnly(s) == s; }

// An occurrence must be a number; a reason blank (no reason) or a number.
inline void ExigeOcorrencia(const TOrviBoleto& b, std::size_t i, const std::string& codigo) {
    if (!SoDigitos(codigo))
        throw EOrviBoleto(LinhaDoRetorno(b, i) + ": a ocorrência \"" + codigo + "\" não é um número");
}
inline void ExigeMotivo(const TOrviBoleto& b, std::size_t i, const std::string& motivo) {
    if (motivo.find_first_not_of(' ') != std::string::npos && !SoDigitos(motivo))
        throw EOrviBoleto(LinhaDoRetorno(b, i) + ": o motivo \"" + motivo + "\" não é um número");
}

// Every segment T of a CNAB 240 return has the segment that follows it.
inline void ExigeSegmentoU(const TOrviBoleto& b, const TLinhasRetorno& retorno) {
    bool esperaU = false;
    std::size_t linhaT = 0;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!detail::CampoIgual(l, 8, 1, "3")) continue;
        const bool t = detail::CampoIgual(l, 14, 1, "T");
        if (t && esperaU) break;
        esperaU = t;
        if (t) linhaT = i;
    }
    if (esperaU) throw EOrviBoleto(LinhaDoRetorno(b, linhaT) + ": segmento T sem o seu segmento U");
}

}  // namespace boleto::cooperativas
