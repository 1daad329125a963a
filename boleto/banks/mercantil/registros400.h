/*
 * Describes two record lines as compile-time data, so the code that writes them needs no positions
 * of its own. A row gives a start counted from 1, a width, a kind and a name, and a Fixo row also
 * gives its text. The writer passes values only for rows that are not Fixo, Brancos or Zeros, and
 * they are matched by order. Adding, removing or moving such a row therefore needs the same change
 * in the value list in remessa400.cpp.
 */
#pragma once
// Banco Mercantil CNAB 400 records as field lists: header and detail (the
// trailer is the common one).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace mercantil400 {

using enum TipoCampo;

// Takes five values: agency, company registration, name, date and remittance number. Each start is
// the previous start plus its width, as in 12 + 15 = 27.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Texto, "agência"},
    {31, 15, Livre, "inscrição da empresa"},
    {46, 1, Brancos, "branco"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "número do banco", "389"},
    {80, 15, Fixo, "nome do banco", "BANCO MERCANTIL"},
    {95, 6, Data6, "data de gravação"},
    {101, 281, Brancos, "brancos"},
    {382, 8, Fixo, "densidade", "01600   "},
    {390, 5, Numero, "Remessa, número da remessa"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Mercantil 400 header", kCamposHeader, 400};
// A list that RegistroValido rejects stops the build, so a wrong position is not left to show up
// in a written file.
static_assert(RegistroValido(kHeader));

// Takes 29 values. The title's amount is passed twice, for the 10 positions at 98 and the 13 at
// 127, so the narrower field sets the largest amount that fits.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 3, Livre, "código da multa"},
    {5, 13, Valor, "multa"},
    {18, 6, Data6, "data da multa"},
    {24, 5, Brancos, "brancos"},
    {29, 9, Numero, "código do beneficiário"},
    {38, 25, Livre, "seu número"},
    {63, 15, Livre, "nosso número"},
    {78, 5, Brancos, "brancos 2"},
    {83, 15, Livre, "inscrição da empresa"},
    {98, 10, Valor, "valor do título (10)"},
    {108, 1, Fixo, "carteira", "1"},
    {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "389"},
    {143, 5, Fixo, "agência cobradora", "00000"},
    {148, 2, Fixo, "espécie", "01"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 26, Zeros, "zeros"},
    {219, 2, Numero, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Livre, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "sacador/avalista"},
    {382, 12, Brancos, "brancos 3"},
    {394, 1, Fixo, "moeda", "1"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Mercantil 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace mercantil400

}  // namespace boleto::detail
