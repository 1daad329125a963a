#pragma once
// TOrviBancoMercantil: the Banco Mercantil layout (bank 389), created by the
// selector for cobBancoMercantil. Composite nosso número (agency, modality
// "22" unless the payee gives two characters, carteira, number, digit), its
// bar code and CNAB 400 remittance; returns go through the base CNAB 400
// reader with its occurrence tables. No CNAB 240 of its own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoMercantil : public TOrviBancoClass {
public:
    explicit TOrviBancoMercantil(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;

private:
    std::string Modalidade() const;
    // Agency (4) + modality (2) + carteira (2) + number (6) + digit: 15 digits, else refused.
    std::string MontarNossoNumeroComposto(const TOrviTitulo& t);
};

}  // namespace boleto
