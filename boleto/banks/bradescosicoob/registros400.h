/*
 * Describes the four line types of the remittance as constant field lists, each giving start
 * column, width, kind, name and, for fixed fields, the text. The generator passes only the
 * variable values: Fixo, Zeros and Brancos fields take none, and the others take the next value in
 * list order. Adding, removing or moving a variable field therefore means changing the matching
 * value list in the generator. Each record is checked at compile time, so a rejected layout stops
 * the build.
 */
#pragma once
// Bradesco-for-Sicoob CNAB 400 remittance records as field lists: header
// ("SX"), detail, message record and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail::bradescosicoob400 {

using enum TipoCampo;

// Columns count from 1 and each field starts where the one before ends; the last covers 395 to
// 400. The sequence is fixed at 000001, so this record is valid only as the first line. It takes
// six values.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação da remessa", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 13, Livre, "agência e dígito"}, {40, 7, Livre, "código do beneficiário"},
    {47, 30, Texto, "nome da empresa"}, {77, 3, Numero, "Remessa, banco correspondente"},
    {80, 15, Fixo, "nome do banco", "BANCOOB        "}, {95, 6, Livre, "data de gravação"},
    {101, 8, Brancos, "brancos"}, {109, 2, Fixo, "identificação do sistema", "SX"},
    {111, 7, Numero, "Remessa, número da remessa"}, {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Bradesco SICOOB 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Takes 28 values. IOF is a Zeros field, so the generator passes none for it. The discount date is
// Livre instead of Data6: the generator hands over six ready characters, either a date or zeros.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"}, {2, 19, Zeros, "débito automático"},
    {21, 10, Livre, "agência e dígito"}, {31, 7, Livre, "código do beneficiário"},
    {38, 25, Texto, "controle do participante"}, {63, 8, Zeros, "zeros"}, {71, 11, Livre, "nosso número"},
    {82, 1, Livre, "dígito do nosso número"}, {83, 10, Valor, "desconto por dia"}, {93, 1, Livre, "emissão"},
    {94, 1, Fixo, "débito automático", "N"}, {95, 14, Brancos, "brancos"}, {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Valor, "valor do documento"},
    {140, 8, Zeros, "banco e agência cobradora"}, {148, 2, Texto, "espécie"}, {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"}, {157, 4, Livre, "instruções"}, {161, 13, Valor, "juros de mora"},
    {174, 6, Livre, "data do desconto"}, {180, 13, Valor, "valor do desconto"}, {193, 13, Zeros, "valor do IOF"},
    {206, 13, Valor, "valor do abatimento"}, {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"}, {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"}, {315, 12, Texto, "primeira mensagem"}, {327, 8, Texto, "CEP do pagador"},
    {335, 1, Brancos, "branco"}, {336, 14, Livre, "inscrição do avalista"},
    {350, 2, Livre, "tipo de inscrição do avalista"}, {352, 43, Texto, "nome do avalista"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Bradesco SICOOB 400 detalhe", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Holds messages 2 to 5 with 80 columns each; the first message goes in the detail, where it has
// only 12. Takes six values: four lines, the carteira and the sequence.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"}, {2, 80, Texto, "mensagem 2"}, {82, 80, Texto, "mensagem 3"},
    {162, 80, Texto, "mensagem 4"}, {242, 80, Texto, "mensagem 5"}, {322, 45, Brancos, "brancos"},
    {367, 3, Numero, "carteira"}, {370, 25, Zeros, "zeros"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Bradesco SICOOB 400 mensagens (2)", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

// The sequence is its only value.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"}, {2, 393, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Bradesco SICOOB 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace boleto::detail::bradescosicoob400
