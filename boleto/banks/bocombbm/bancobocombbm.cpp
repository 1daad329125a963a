#include "boleto/banks/bocombbm/bancobocombbm.h"

namespace boleto {

TOrviBancoBocomBBM::TOrviBancoBocomBBM(TOrviBanco& owner) : TOrviBancoBradesco(owner) {
    fpNumeroCorrespondente = 107;
    fpNumero = 237;
    fpDensidadeGravacao = "01600000";
    fpOrientacoesBanco = {"Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto."};
}

}  // namespace boleto
