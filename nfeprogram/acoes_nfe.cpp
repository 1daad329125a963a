#include "nfeprogram/acoes_nfe.h"

#include <common/dialog.h>

namespace nfeprogram {

namespace {

AposAcaoNFe NaoDisponivel() {
    common::MensagemDialogo("Ação ainda não disponível nesta versão.");
    return AposAcaoNFe::Nada;
}

}  // namespace

AposAcaoNFe ValidarEEnviarNFe(TDM&, int) { return NaoDisponivel(); }
AposAcaoNFe ConsultaServicoNFe(TDM&) { return NaoDisponivel(); }
AposAcaoNFe ConsultaNFe(TDM&, int) { return NaoDisponivel(); }
AposAcaoNFe ImprimeDanfeNFe(TDM&, int) { return NaoDisponivel(); }
AposAcaoNFe CancelaNFe(TDM&, int) { return NaoDisponivel(); }
AposAcaoNFe InutilizaNFe(TDM&, int) { return NaoDisponivel(); }
AposAcaoNFe PreparaEmailNFe(TDM&, int) { return NaoDisponivel(); }

int& CodNFeAtual() {
    static int cod = 0;
    return cod;
}

}  // namespace nfeprogram
