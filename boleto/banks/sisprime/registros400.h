#pragma once
// Sisprime CNAB 400 remittance records as field lists: header, detail,
// message record and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail::sisprime400 {

using enum TipoCampo;

inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação da remessa", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Livre, "código da empresa"}, {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"}, {80, 15, Texto, "nome do banco"}, {95, 6, Livre, "data de gravação"},
    {101, 8, Brancos, "brancos"}, {109, 2, Fixo, "identificação do sistema", "MX"},
    {111, 7, Numero, "Remessa, número da remessa"}, {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Sisprime 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"}, {2, 19, Brancos, "débito automático"}, {21, 1, Fixo, "zero", "0"},
    {22, 3, Numero, "carteira"}, {25, 5, Numero, "agência"}, {30, 7, Numero, "conta"},
    {37, 1, Livre, "dígito da conta"}, {38, 25, Texto, "controle do participante"},
    {63, 3, Fixo, "banco", "084"}, {66, 1, Livre, "código da multa"}, {67, 4, Numero, "percentual de multa"},
    {71, 11, Livre, "nosso número"}, {82, 1, Livre, "dígito do nosso número"}, {83, 10, Brancos, "brancos"},
    {93, 1, Livre, "emissão do boleto"}, {94, 15, Brancos, "brancos"}, {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Valor, "valor do documento"},
    {140, 8, Brancos, "brancos"}, {148, 2, Texto, "espécie"}, {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"}, {157, 4, Livre, "instrução e dias"}, {161, 13, Valor, "juros de mora"},
    {174, 6, Livre, "data do desconto"}, {180, 13, Valor, "valor do desconto"}, {193, 13, Brancos, "brancos"},
    {206, 13, Valor, "valor do abatimento"}, {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"}, {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"}, {315, 12, Brancos, "brancos"}, {327, 8, Texto, "CEP do pagador"},
    {335, 20, Texto, "bairro do pagador"}, {355, 38, Texto, "cidade do pagador"}, {393, 2, Texto, "UF do pagador"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Sisprime 400 detalhe", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"}, {2, 80, Texto, "mensagem 1"}, {82, 80, Texto, "mensagem 2"},
    {162, 80, Texto, "mensagem 3"}, {242, 80, Texto, "mensagem 4"}, {322, 73, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Sisprime 400 mensagens (2)", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"}, {2, 393, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Sisprime 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace boleto::detail::sisprime400
