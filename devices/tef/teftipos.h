#pragma once
// Enumerations of the card-payment component.
#include <string>

namespace devices::tef {

// The payment clients ("Gerenciador Padrão"); gpNenhum = none / every enabled one.
enum TOrviTEFDTipo : int {
    gpNenhum = 0, gpTefDial = 1, gpTefDisc = 2, gpHiperTef = 3, gpCliSiTef = 4, gpTefGpu = 5, gpVeSPague = 6,
    gpBanese = 7, gpTefAuttar = 8, gpGoodCard = 9, gpFoxWin = 10, gpCliDTEF = 11, gpPetrocard = 12,
    gpCrediShop = 13, gpTicketCar = 14, gpConvCard = 15, gpCappta = 16, gpPayGo = 17, gpPayGoWeb = 18,
    gpCliSiTefModular = 19, gpTefDirecao = 20, gpTefDialScopeGetcard = 21, gpTefElgin = 22
};

enum TOrviTEFDOperacaoECF {
    opeAbreGerencial, opeFechaGerencial, opePulaLinhas, opeSubTotalizaCupom, opeFechaCupom, opeFechaVinculado,
    opeCancelaCupom, opeImprimePagamentos
};

enum TOrviTEFDInfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };

enum TOrviTEFDOperacaoMensagem {
    opmOK, opmYesNo, opmExibirMsgOperador, opmRemoverMsgOperador, opmExibirMsgCliente, opmRemoverMsgCliente,
    opmDestaqueVia
};

enum TOrviTEFDTipoRelatorio { trGerencial, trVinculado };

enum TOrviTEFDReqEstado {
    reqNenhum, reqIniciando, reqCriandoArquivo, reqAguardandoResposta, reqConferindoResposta, reqFinalizada
};

enum TOrviTEFDRespEstado { respNenhum, respAguardandoResposta, respProcessando, respConcluida };

// Modal results the host answers with; only mrYes (6) means yes.
inline constexpr int mrNone = 0;
inline constexpr int mrOK = 1;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Names as the log lines write them ("opeFechaCupom", "ineSubTotal" ...).
std::string NomeOperacaoECF(TOrviTEFDOperacaoECF op);
std::string NomeInfoECF(TOrviTEFDInfoECF info);
std::string NomeOperacaoMensagem(TOrviTEFDOperacaoMensagem op);
std::string NomeTipoRelatorio(TOrviTEFDTipoRelatorio tr);

}  // namespace devices::tef
