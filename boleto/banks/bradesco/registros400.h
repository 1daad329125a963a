#pragma once
// Bradesco CNAB 400 records as field lists.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bradesco400 {

using enum TipoCampo;

// Type 1 detail, in the order of the bank's manual; the NF-e key follows
// column 400 only when the title has one.
inline constexpr Campo kCamposDetalhe400[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 19, Zeros, "débito automático"},
    {21, 1, Zeros, "zero"},
    {22, 3, Numero, "carteira"},
    {25, 5, Numero, "agência"},
    {30, 7, Numero, "conta"},
    {37, 1, Livre, "dígito da conta"},
    {38, 25, Texto, "seu número"},
    {63, 3, Zeros, "banco do débito"},
    {66, 1, Livre, "campo de multa"},
    {67, 4, Numero, "percentual de multa"},
    {71, 11, Numero, "nosso número"},
    {82, 1, TextoDireita, "dígito do nosso número"},
    {83, 10, Valor, "desconto por dia"},
    {93, 1, Livre, "condição de emissão"},
    {94, 1, Brancos, "boleto de débito automático"},
    {95, 10, Brancos, "operação no banco"},
    {105, 1, Brancos, "indicador de rateio"},
    {106, 1, Fixo, "aviso de débito automático", "2"},
    {107, 2, Brancos, "brancos"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do documento"},
    {140, 8, Zeros, "banco e agência cobradores"},
    {148, 2, Texto, "espécie"},
    {150, 1, Fixo, "identificação", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Valor, "juros por dia"},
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
    {335, 60, Texto, "avalista ou segunda mensagem"},
    {395, 6, Numero, "Remessa, sequência"},
    {401, 44, Livre, "chave da NF-e", nullptr, true},
};
inline constexpr Registro kDetalhe400{"Bradesco 400 tipo 1", kCamposDetalhe400, 400, 444};
static_assert(RegistroValido(kDetalhe400));

// Type 2: message lines 2-5 and the second and third discounts.
inline constexpr Campo kCamposMensagens400[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 80, Texto, "mensagem 2"},
    {82, 80, Texto, "mensagem 3"},
    {162, 80, Texto, "mensagem 4"},
    {242, 80, Texto, "mensagem 5"},
    {322, 6, Data6, "data do segundo desconto"},
    {328, 13, Valor, "valor do segundo desconto"},
    {341, 6, Data6, "data do terceiro desconto"},
    {347, 13, Valor, "valor do terceiro desconto"},
    {360, 7, Brancos, "brancos"},
    {367, 3, Numero, "carteira"},
    {370, 5, Numero, "agência"},
    {375, 7, Numero, "conta"},
    {382, 1, Livre, "dígito da conta"},
    {383, 11, Numero, "nosso número"},
    {394, 1, TextoDireita, "dígito do nosso número"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens400{"Bradesco 400 tipo 2", kCamposMensagens400, 400};
static_assert(RegistroValido(kMensagens400));

// Type 7: the guarantor's address.
inline constexpr Campo kCamposAvalista400[] = {
    {1, 1, Fixo, "tipo de registro", "7"},
    {2, 45, Texto, "endereço do avalista"},
    {47, 8, Livre, "CEP do avalista"},
    {55, 20, Texto, "cidade do avalista"},
    {75, 2, Texto, "UF do avalista"},
    {77, 290, Brancos, "brancos"},
    {367, 3, Livre, "carteira"},
    {370, 5, Livre, "agência"},
    {375, 7, Livre, "conta"},
    {382, 1, TextoDireita, "dígito da conta"},
    {383, 11, Numero, "nosso número"},
    {394, 1, TextoDireita, "dígito do nosso número"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kAvalista400{"Bradesco 400 tipo 7", kCamposAvalista400, 400};
static_assert(RegistroValido(kAvalista400));

// Bocom BBM's type 1: Bradesco's with the bank code, the letter "N" for the
// debit slip, no debit notice and the guarantor in 335-394.
inline constexpr Campo kDetalheBocomDifere[] = {
    {63, 3, Fixo, "banco", "237"},
    {94, 1, Fixo, "boleto de débito automático", "N"},
    {106, 1, Brancos, "aviso de débito automático"},
    {161, 13, Valor, "juros de mora"},
    {335, 15, Livre, "inscrição do avalista"},
    {350, 2, Brancos, "brancos"},
    {352, 43, Texto, "nome do avalista"},
};
inline constexpr auto kCamposDetalheBocom400 = MV_DERIVAR_CAMPOS(kCamposDetalhe400, kDetalheBocomDifere);
inline constexpr Registro kDetalheBocom400{"Bocom BBM 400 tipo 1", kCamposDetalheBocom400, 400, 444};
static_assert(RegistroValido(kDetalheBocom400));

// Return type 4: the dynamic PIX QR code of the title read just before.
inline constexpr Campo kCamposRetornoPix[] = {
    {1, 1, Fixo, "tipo de registro", "4"},
    {2, 27, Texto, "identificação do título"},
    {29, 77, Texto, "URL do QR code"},
    {106, 35, Texto, "identificador da transação"},
    {141, 254, Texto, "uso do banco"},
    {395, 6, Numero, "sequência"},
};
inline constexpr Registro kRetornoPix{"Bradesco 400 tipo 4 de retorno", kCamposRetornoPix, 400};
static_assert(RegistroValido(kRetornoPix));

}  // namespace bradesco400

}  // namespace boleto::detail
