#pragma once
// TOrviBancoCitiBank: the Citibank layout (bank 745), created by the selector
// for cobCitiBank. Nosso número digit modulo 11 weights 2-9 (0 for remainders
// 0 and 1), free field "3" + carteira + account + nosso número + digit, and a
// CNAB 240 remittance of segments P and Q. The payee's agency and account
// digits are not required. No CNAB 400 and no return of its own.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCitiBank : public TOrviBancoClass {
public:
    explicit TOrviBancoCitiBank(TOrviBanco& owner);

    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;

    // The movement code of segments P and Q.
    static std::string CodigoMovimento(TOrviTipoOcorrencia tipo);

private:
    // The batch being written: started by the header, moved by each title
    // once its segments are made, read by the trailer.
    int fRegistrosLote = 0;
    int fTitulosLote = 0;
    std::int64_t fValorTotalDocsCentavos = 0;
};

}  // namespace boleto
