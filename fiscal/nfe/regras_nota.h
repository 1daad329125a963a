#pragma once
// Rules of an invoice row's NF-e that both the back office and the NF-e
// program apply: the operation nature from the CFOP names and the freight
// mode from FRETE_CONTA_NF.
#include "fiscal/nfe/conversaonfe.h"

#include <string>
#include <vector>

namespace fiscal::nfe {

// natOp: the CFOP names in CFOP order joined by "\".
inline std::string NaturezaOperacao(const std::vector<std::string>& nomesCfop) {
    std::string r;
    for (std::size_t i = 0; i < nomesCfop.size(); ++i) r += (i ? "\\" : "") + nomesCfop[i];
    return r;
}

// FRETE_CONTA_NF, trimmed: "1" issuer, "2" recipient, "3" third parties,
// "4" no freight; any other value the issuer's account.
inline TpcnModalidadeFrete ModalidadeFreteNota(std::string freteConta) {
    const auto a = freteConta.find_first_not_of(' ');
    const auto b = freteConta.find_last_not_of(' ');
    freteConta = a == std::string::npos ? std::string() : freteConta.substr(a, b - a + 1);
    if (freteConta == "2") return mfContaDestinatario;
    if (freteConta == "3") return mfContaTerceiros;
    if (freteConta == "4") return mfSemFrete;
    return mfContaEmitente;
}

}  // namespace fiscal::nfe
