#pragma once
// The 710-character CNAB 400 detail shared by C6 Bank (336) and Banco Pefisa
// (174): the title's 400 columns, then payee, payer e-mail, second and third
// discounts and divergent-payment terms. Both banks also share the message
// record, the "P" digit, the free field and the interest per day. What each
// bank writes in its own way is given by its layout in `TOrviVariante710`.
#include <array>
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

namespace detail {
struct Registro;
}

// The values of the detail that differ between the banks on this record.
struct TOrviVariante710 {
    const detail::Registro* lista = nullptr;  // the bank's field list
    std::string tipoInscricao;                // C6 column 3, Pefisa 2-3
    std::string conta;                        // 18-29
    std::string bancoCarteira;                // 83-85
    std::string aceite;                       // 150
    std::string descontoAte;                  // 174-179
    std::string mensagem;                     // 352-381
    std::int64_t multa = 0;                   // 383-384
    std::string parciais;                     // 709-710
};

class TOrviBancoDetalhe710 : public TOrviBancoClass {
public:
    explicit TOrviBancoDetalhe710(TOrviBanco& owner);

    std::string FormatarDigitoModulo() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;

    // Divergent-payment kind, detail position 680.
    static std::string DefineTipoPagamento(TTipo_Pagamento tipo);
    // Interest per day by CodigoMoraJuros, rounded to cents by NBR 5891.
    static double JurosAoDia(const TOrviTitulo& t);

protected:
    // The detail line of a title (not upper-cased). A missing due or document
    // date is refused: it would be written as 30/12/1899.
    std::string Detalhe710(const TOrviTitulo& t, const TOrviVariante710& v, std::size_t linhas);
    // The type 2 record with four 80-character message texts; `registros` is
    // the number of lines already in the remittance.
    static std::string Mensagens710(const TOrviTitulo& t, const std::array<std::string, 4>& partes, int registros);
};

}  // namespace boleto
