#pragma once
// TOrviBancoABCBrasil: the ABC Brasil layout (bank 246), created by the
// selector for cobBancoABCBrasil. Nosso número digit modulo 10 (weights 2
// and 1) over agency + carteira + number (10), free field agency (4) +
// carteira (3) + operation (7) + number (10) + digit, CNAB 400 remittance
// with guarantor ("5"), message ("20") and NF-e ("4") records.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoABCBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoABCBrasil(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;

    // The records that follow a CNAB 400 detail (each appends zero or more lines).
    void MontarRegistroBeneficiarioFinal400(const TOrviTitulo& t, TStringList& remessa);
    void MontarRegistroMensagem400(const TOrviTitulo& t, TStringList& remessa);
    void GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa);

    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

private:
    double vTotalTitulos = 0;  // cleared by the CNAB 400 header, read nowhere
};

}  // namespace boleto
