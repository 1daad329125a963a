#pragma once
// Money Plus CNAB 400 type 1 as a field list: Bradesco's record where its
// manual departs (a 15-character control number, the bank code, the version 2
// fields and the guarantor in 335-394).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace moneyplus400 {

using enum TipoCampo;

inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 19, Zeros, "débito automático"},
    {21, 1, Zeros, "zero"},
    {22, 3, Numero, "carteira"},
    {25, 5, Numero, "agência"},
    {30, 7, Numero, "conta"},
    {37, 1, Livre, "dígito da conta"},
    {38, 15, Texto, "seu número"},
    {53, 10, Brancos, "brancos"},
    {63, 3, Livre, "banco"},
    {66, 1, Livre, "campo de multa"},
    {67, 4, Numero, "percentual de multa"},
    {71, 11, Numero, "nosso número"},
    {82, 1, TextoDireita, "dígito do nosso número"},
    {83, 10, Valor, "desconto por dia"},
    {93, 1, Livre, "condição de emissão"},
    {94, 1, Livre, "boleto de débito automático"},
    {95, 10, Brancos, "operação no banco"},
    {105, 1, Brancos, "indicador de rateio"},
    {106, 1, Livre, "aviso de débito automático"},
    {107, 2, Livre, "modalidade"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do documento"},
    {140, 8, Zeros, "banco e agência cobradores"},
    {148, 2, Texto, "espécie"},
    {150, 1, Fixo, "identificação", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "data limite do desconto"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "primeira mensagem"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 60, Livre, "avalista"},
    {395, 6, Numero, "Remessa, sequência"},
    {401, 44, Livre, "chave da NF-e", nullptr, true},
};
inline constexpr Registro kDetalhe{"Money Plus 400 tipo 1", kCamposDetalhe, 400, 444};
static_assert(RegistroValido(kDetalhe));

}  // namespace moneyplus400

}  // namespace boleto::detail
