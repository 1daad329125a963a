#pragma once
// EmiteNFe: the NF-e of one invoice built (emite_nfe.h), signed, validated,
// saved and sent synchronously; only an authorisation (cStat 100) is
// recorded on the row (key, protocol, DATAVALIDACAO), saved under the
// company's Autorizadas folder, printed with its DANFE PDF and handed to the
// accounting integration when the company has it on. Anything else is a
// rejection that leaves only CHAVE2.
#include "nfeprogram/dm.h"

#include <functional>
#include <string>

namespace common::contabil {
class TQuorvela;
}
namespace fiscal::nfe {
class TOrviNFe;
}

namespace nfeprogram {

struct AmbienteEmissao {
    // The message box; unset: dm.Aviso.
    std::function<void(const std::string&)> mensagem;
    // The DANFE on the printer; unset: the component's printer. Its PDF is
    // written in any case.
    std::function<void(::fiscal::nfe::TOrviNFe&)> imprime;
    // The invoice form's sChave and sProtrocolo, when the form exists.
    std::string* sChave = nullptr;
    std::string* sProtrocolo = nullptr;
    // The accounting library; unset: the installed one, loaded on first use.
    common::contabil::TQuorvela* quorvela = nullptr;
};

// True when the note was authorised. A failure to build, sign or validate
// leaves as an exception (nothing recorded); a rejection or a failed sending
// shows "Nota Rejeitada" with its status and reason.
// A sale whose sale type pays in instalments is not sent before its
// instalments are generated (it would go out as paid in cash): kFaltamParcelas.
bool EmiteNFe(TDM& dm, int codNf, const AmbienteEmissao& ambiente = {});
inline constexpr const char* kFaltamParcelas =
    "Nota a prazo sem parcelas: gere as parcelas na página Fatura antes de enviar a NF-e.";

// The status and reason of an answer: the sending step's when it carries a
// status or the receipt step carries none, else the receipt step's.
struct RespostaEnvio {
    int cStat = 0;
    std::string xMotivo;
};
RespostaEnvio RespostaDoEnvio(int cStatEnvio, const std::string& motivoEnvio, int cStatRetorno,
                              const std::string& motivoRetorno);

}  // namespace nfeprogram
