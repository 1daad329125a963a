#include "devices/tef/teftipos.h"

namespace devices::tef {

std::string NomeOperacaoECF(TOrviTEFDOperacaoECF op) {
    static const char* nomes[] = {"opeAbreGerencial", "opeFechaGerencial", "opePulaLinhas", "opeSubTotalizaCupom",
                                  "opeFechaCupom",    "opeFechaVinculado", "opeCancelaCupom", "opeImprimePagamentos"};
    return nomes[op];
}

std::string NomeInfoECF(TOrviTEFDInfoECF info) {
    static const char* nomes[] = {"ineSubTotal", "ineEstadoECF", "ineTotalAPagar"};
    return nomes[info];
}

std::string NomeOperacaoMensagem(TOrviTEFDOperacaoMensagem op) {
    static const char* nomes[] = {"opmOK", "opmYesNo", "opmExibirMsgOperador", "opmRemoverMsgOperador",
                                  "opmExibirMsgCliente", "opmRemoverMsgCliente", "opmDestaqueVia"};
    return nomes[op];
}

std::string NomeTipoRelatorio(TOrviTEFDTipoRelatorio tr) { return tr == trGerencial ? "trGerencial" : "trVinculado"; }

}  // namespace devices::tef
