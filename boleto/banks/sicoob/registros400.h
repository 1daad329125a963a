/*
 * Lays out the three 400-column remittance lines as constexpr tables that Escrever fills in
 * remessa400.cpp. A row gives the start column (from 1), width, kind and name, plus the literal
 * text when the kind is Fixo. The caller's value list is positional: Fixo, Brancos and Zeros rows
 * take nothing from it, and the other rows take the next value in turn. Adding, removing or
 * reordering a value row therefore means changing the matching Escrever call too. The
 * static_assert after each table stops the build when RegistroValido rejects it.
 */
#pragma once
// Sicoob CNAB 400 remittance records as field lists: header
// ("756BANCOOBCED"), detail and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail::sicoob400 {

using enum TipoCampo;

// Start plus width gives the next start: 1 + 11 = 12, 12 + 8 = 20, and so on to 395 + 6 = 401, one
// past the end. The sequence is the literal 000001, so this has to be the first line of the
// remittance.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação da remessa", "01REMESSA01"}, {12, 8, Texto, "serviço"},
    {20, 7, Brancos, "brancos"}, {27, 4, TextoDireita, "agência"}, {31, 1, TextoDireita, "dígito da agência"},
    {32, 9, Livre, "código do beneficiário"}, {41, 6, Brancos, "convênio líder"},
    {47, 30, TextoDireita, "nome do beneficiário"}, {77, 18, Fixo, "banco", "756BANCOOBCED     "},
    {95, 6, Livre, "data de gravação"}, {101, 7, Numero, "Remessa, número da remessa"},
    {108, 287, Brancos, "brancos"}, {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Sicoob 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Takes 39 values, from the payee's kind to the sequence. The two Zeros rows take none, so the
// payer's kind comes straight after the discount value in the caller's list.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"}, {2, 2, Livre, "tipo de inscrição do beneficiário"},
    {4, 14, TextoDireita, "inscrição do beneficiário"}, {18, 4, Numero, "agência"},
    {22, 1, Livre, "dígito da agência"}, {23, 8, Numero, "conta"}, {31, 1, TextoDireita, "dígito da conta"},
    {32, 6, Fixo, "convênio de cobrança", "000000"}, {38, 25, Texto, "seu número"},
    {63, 12, Numero, "nosso número"}, {75, 2, Numero, "parcela"}, {77, 2, Fixo, "grupo de valor", "00"},
    {79, 3, Brancos, "brancos"}, {82, 1, Brancos, "indicativo de mensagem"}, {83, 3, Brancos, "brancos"},
    {86, 3, Fixo, "variação da carteira", "000"}, {89, 1, Fixo, "conta caução", "0"},
    {90, 5, Fixo, "número do contrato", "00000"}, {95, 1, Fixo, "dígito do contrato", "0"},
    {96, 6, Fixo, "número do borderô", "000000"}, {102, 4, Brancos, "brancos"},
    {106, 1, Livre, "tipo de emissão"}, {107, 2, Livre, "modalidade"}, {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"}, {121, 6, Data6, "vencimento"}, {127, 13, Valor, "valor do documento"},
    {140, 3, Numero, "Remessa, número do banco"}, {143, 4, Numero, "agência cobradora"},
    {147, 1, TextoDireita, "dígito da agência cobradora"}, {148, 2, Texto, "espécie"}, {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"}, {157, 2, Livre, "instrução 1"}, {159, 2, Livre, "instrução 2"},
    {161, 6, Numero, "taxa de mora"}, {167, 6, Numero, "taxa de multa"}, {173, 1, Livre, "distribuição"},
    {174, 6, Livre, "data do desconto"}, {180, 13, Valor, "valor do desconto"}, {193, 1, Fixo, "moeda", "9"},
    {194, 12, Zeros, "quantidade de moeda"}, {206, 13, Zeros, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"}, {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"}, {275, 37, Texto, "endereço do pagador"},
    {312, 15, Texto, "bairro do pagador"}, {327, 8, Texto, "CEP do pagador"}, {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"}, {352, 40, Texto, "observações"}, {392, 2, Numero, "dias de protesto"},
    {394, 1, Brancos, "branco"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Sicoob 400 detalhe", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Takes one value, the sequence; the blanks run from column 2 to 394.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"}, {2, 393, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Sicoob 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace boleto::detail::sicoob400
