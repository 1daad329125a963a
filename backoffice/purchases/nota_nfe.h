#pragma once
// The NF-e (model 55) of an invoice already stored in NOTA_FISCAL and
// ITENS_NOTA_FISCAL: the company's settings on the data module's NF-e
// component, one document filled from the invoice, its items, the parties,
// the carrier and the receivables, generated, signed and validated, sent,
// printed when authorised, and its key and protocol written back.
#include <backoffice/base/modulo_nfe.h>
#include <backoffice/base/nfe_setup.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::purchases {

// The operation nature: the CFOP names in CFOP order joined by "\".
std::string NaturezaOperacao(const std::vector<std::string>& nomesCfop);

// The item's cEAN: the trimmed bar code when it has exactly 13 characters.
std::string CEANDoCodigo(const std::string& codigoBarra);

// FRETE_CONTA_NF (trimmed) "1" issuer, "2" recipient, "3" third parties,
// "4" none; any other value keeps the issuer's account.
::fiscal::nfe::TpcnModalidadeFrete ModalidadeFrete(const std::string& freteConta);

// The contingency justification's refusal, or nothing when it may be used.
std::optional<std::string> RecusaJustificativa(const std::string& justificativa);

// The numeric code of the key: 8 random digits, never the invoice number.
int CodigoNumerico(int numeroNota, const std::function<std::uint32_t()>& sorteio);

// Whether an answer's status refuses the document (not authorised, not
// denied, not a batch still in process). 0 means no answer at all.
bool StatusRejeicao(int cStat);

// What the procedure needs of the window layer.
struct AmbienteNFe {
    // A plain message box.
    std::function<void(const std::string&)> mensagem;
    // The contingency input box ("Modo de Contingência"); "" when empty or cancelled.
    std::function<std::string()> justificativa;
    // The DANFE and its PDF of the authorised document; empty: the component's printer.
    std::function<void(::fiscal::nfe::TOrviNFe&)> imprime;
    // Random numbers for cNF; empty: the system's source.
    std::function<std::uint32_t()> sorteio;
};

// EmiteNFe(COD_NF). Shows its own messages; a failure to build, sign or
// validate the document (or a bad number in the data) leaves as an exception
// for the caller, with nothing written after that point.
void EmiteNFe(ModuloNFe& modulo, TDMFiscal& fiscal, int codNf, const AmbienteNFe& ambiente);

}  // namespace backoffice::purchases
