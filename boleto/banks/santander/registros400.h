/*
 * Describes the 400-column lines of a Santander remittance as compile-time field tables, checked
 * by RegistroValido during the build. The writer in remessa400.cpp passes one value for each field
 * that is not Fixo, Brancos or Zeros, in table order, so a table and its value list must change
 * together. Every table ends with a six-digit line number at 395, fixed in the header and computed
 * from the lines already written elsewhere. The PIX columns are also looked up by field name, so
 * renaming those fields affects the writer.
 */
#pragma once
// Santander CNAB 400 records as field lists: header, detail (type 1), PIX
// (type 8), messages (type 2) and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace santander400 {

using enum TipoCampo;

// Fixed texts are spelled out to their full width: COBRANCA has 8 letters and needs 7 blanks to
// fill 15 columns. The line number is the constant 000001, so this record has to be the first line
// of the file.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Livre, "código de transmissão"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "033"},
    {80, 15, Fixo, "nome do banco", "SANTANDER      "},
    {95, 6, Data6, "data de gravação"},
    {101, 16, Zeros, "zeros"},
    {117, 275, Brancos, "brancos"},
    {392, 3, Fixo, "versão", "000"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Santander 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 20, Livre, "código de transmissão"},
    {38, 25, Texto, "seu número"},
    {63, 7, Numero, "nosso número"},
    {70, 1, Livre, "dígito do nosso número"},
    {71, 6, Livre, "data do abatimento"},
    {77, 1, Brancos, "branco"},
    {78, 1, Livre, "código da multa"},
    {79, 4, Numero, "percentual de multa"},
    {83, 2, Zeros, "moeda"},
    {85, 13, Zeros, "outra moeda"},
    {98, 4, Brancos, "brancos"},
    {102, 6, Livre, "data da multa"},
    {108, 1, Numero, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "033"},
    {143, 5, Livre, "agência cobradora"},
    {148, 2, TextoDireita, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Brancos, "brancos 2"},
    {382, 2, Fixo, "identificador do complemento", " I"},
    {384, 1, Livre, "complemento da conta"},
    {385, 1, Livre, "dígito da conta"},
    {386, 6, Brancos, "brancos 3"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Brancos, "branco 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
// The line number closes the record: it starts at 395 and is 6 wide, ending at 395 + 6 - 1 = 400.
inline constexpr Registro kDetalhe{"Santander 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Limits are given as amounts only: the value type is fixed at 2 and both percentages are filled
// with zeros. The key (77 columns) and the txId (35) are found by their names when the writer
// restores their letter case, so those names are part of the contract.
inline constexpr Campo kCamposPix[] = {
    {1, 1, Fixo, "tipo de registro", "8"},
    {2, 2, Livre, "tipo de pagamento"},
    {4, 2, Numero, "quantidade de parcelas"},
    {6, 1, Fixo, "tipo de valor", "2"},
    {7, 13, Valor, "valor máximo"},
    {20, 5, Zeros, "percentual máximo"},
    {25, 13, Valor, "valor mínimo"},
    {38, 5, Zeros, "percentual mínimo"},
    {43, 1, Livre, "tipo da chave PIX"},
    {44, 77, Texto, "chave PIX"},
    {121, 35, Texto, "txId"},
    {156, 239, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kPix{"Santander 400 registro 8", kCamposPix, 400};
static_assert(RegistroValido(kPix));

inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 16, Brancos, "brancos"},
    {18, 20, Livre, "código de transmissão"},
    {38, 10, Brancos, "brancos 2"},
    {48, 2, Fixo, "mensagem 1, código", "01"},
    {50, 50, Texto, "mensagem 1"},
    {100, 2, Fixo, "mensagem 2, código", "02"},
    {102, 50, Texto, "mensagem 2"},
    {152, 2, Fixo, "mensagem 3, código", "02"},
    {154, 50, Texto, "mensagem 3"},
    {204, 179, Brancos, "brancos 3"},
    {383, 1, Fixo, "identificador do complemento", "I"},
    {384, 1, Livre, "complemento da conta"},
    {385, 1, Livre, "dígito da conta"},
    {386, 9, Brancos, "brancos 4"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Santander 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

// Receives the same number twice, as record count at 2 and as line number at 395, because the
// trailer is the last line and counts itself.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 6, Numero, "Remessa, quantidade de registros"},
    {8, 13, Valor, "Remessa, valor dos títulos"},
    {21, 374, Zeros, "zeros"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Santander 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace santander400

}  // namespace boleto::detail
