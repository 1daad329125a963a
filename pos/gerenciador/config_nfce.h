#pragma once
// The NFC-e and certificate settings of the company and register without
// their windows (TfrmConfigNFCe, Tfconfiguracertificado), the certificate
// picker over the folder of PKCS#12 files, and the ticket reprint list of
// the last sales (TfrmConsVendaFicha).
#include "pos/core/dm.h"

#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/cert/store.h>

#include <functional>
#include <string>
#include <vector>

namespace pos::gerenciador {

// The certificates of `pasta` that open with `senha` (the picker's list).
std::vector<platform::cert::StoreEntry> CertificadosDaPasta(const std::string& pasta, const std::string& senha);

// The edited columns of PARAMETROS and CAIXA.
struct DadosNFCe {
    std::string NUMERO_SERIE_CERTIFICADO, SENHA_CERTIFICADO, NFCE_ID_TOKEN, NFCE_TOKEN;
    int NFCE_SERIE = 0, NFCE_NUMERO = 0;
    int NFCE_AMBIENTE = 1;  // 0 production ("Produção"), 1 homologation ("Homologação")
};

class TConfigNFCe {
public:
    explicit TConfigNFCe(TDM& dm);
    // The company's and the register's row (the secrets opened).
    DadosNFCe Carrega();
    // Saves them, the certificate password and the CSC sealed as the back
    // office keeps them. With `caixa`, a series another register of the
    // company issues in is refused (the next start would refuse the
    // register): nothing is written and the refusal is returned; "" once saved.
    std::string Grava(const DadosNFCe& d, bool caixa);
    // "Consulta WebService": saves, reconfigures the component, asks the
    // service status; the text and its kind ("INFO"/"ERRO").
    std::string ConsultaWebService(const DadosNFCe& d, fiscal::nfe::TOrviNFe& nfce, std::string& tipo);
    // TDM.ConfiguraNFCe (tests configure the component themselves).
    std::function<void(fiscal::nfe::TOrviNFe&)> Configura;

private:
    TDM& dm_;
};

// The ticket reprint list: the station's two most recent sales not
// cancelled, only when the register prints tickets.
struct VendaFicha {
    int COD_VEN = 0;
    platform::sys::TDateTime DATA_HORA_VEN = 0;
    platform::sys::Currency TOTAL_VEN;
};
struct ItemFicha {
    int COD_PRO = 0;
    std::string NOME_PRO;
    platform::sys::Currency QUANT, VALOR;
};
std::vector<VendaFicha> UltimasVendasFicha(TDM& dm);
std::vector<ItemFicha> ItensDaFicha(TDM& dm, int codVen);

}  // namespace pos::gerenciador
