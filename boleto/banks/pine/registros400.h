/*
 * Fixes at compile time the column layout of Pine's 400-character lines; nothing here runs by
 * itself. A field gives its first column, counted from 1, its width, its kind and a label, and
 * Fixo fields also carry their text. A Registro joins such a list to a name and the line length,
 * and a static_assert checks it. The remittance code passes its values by position, in table
 * order, skipping the Fixo, Brancos and Zeros fields. Adding, moving or changing the kind of a
 * field here therefore calls for the same change in the matching value list.
 */
#pragma once
// Banco Pine CNAB 400 records as field lists (also for titles collected
// through Bradesco): header, types 1, 2, 4 and 5, and the return header and
// detail as the reader takes them. The trailer is the common one.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace pine400 {

using enum TipoCampo;

// The writer supplies just three values: company code, company name and recording date. The
// sequence can be a constant because the header is the first line of the file. Bank 643 is fixed
// too, so titles collected through Bradesco also go out under Pine's number.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código da empresa"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "643"},
    {80, 15, Fixo, "nome do banco", "BANCO PINE     "},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Pine 400 header", kCamposHeader, 400};
// A layout that RegistroValido rejects stops the build instead of producing misplaced columns.
// When a width changes, the following start columns have to move with it: 101 plus 294 blanks
// leads to the sequence at 395.
static_assert(RegistroValido(kHeader));

// The registration numbers are Livre because the writer keeps letters in them and pads them to 14
// itself. The nosso número block is Livre as well: its 27 columns come ready-made, with different
// inner layouts for Pine and Pine-Bradesco. Column 352 has two uses, the first message line under
// instruction 94 and the guarantor's name otherwise.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 20, Texto, "código da empresa"},
    {38, 25, Texto, "número do documento"},
    {63, 27, Livre, "nosso número"},
    {90, 1, Livre, "tipo de multa"},
    {91, 13, Numero, "multa"},
    {104, 2, Numero, "dias de multa"},
    {106, 2, Brancos, "brancos"},
    {108, 1, Livre, "identificação de emissão"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Numero, "banco cobrador"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos 2"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, TextoDireita, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "mensagem ou sacador/avalista"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Pine 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Five lines of 69 columns start at column 3 and end at 347, since 3 + 5 × 69 = 348, where the
// blanks begin. The record type takes two columns here, against one in the other title records.
inline constexpr Campo kCamposMensagens[] = {
    {1, 2, Fixo, "tipo de registro", "20"},
    {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},
    {210, 69, Texto, "mensagem 4"},
    {279, 69, Texto, "mensagem 5"},
    {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Pine 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

// Three equal groups of 80 columns (15 + 13 + 8 + 44) start at 2, 82 and 162. The writer fills the
// groups in this order and has to supply values for unused ones too. The issue date has eight
// digits here, unlike the six-digit dates of the detail.
inline constexpr Campo kCamposNFe[] = {
    {1, 1, Fixo, "tipo de registro", "4"},
    {2, 15, Texto, "NF-e 1, número"},
    {17, 13, Valor, "NF-e 1, valor"},
    {30, 8, Data8, "NF-e 1, emissão"},
    {38, 44, Numero, "NF-e 1, chave"},
    {82, 15, Texto, "NF-e 2, número"},
    {97, 13, Valor, "NF-e 2, valor"},
    {110, 8, Data8, "NF-e 2, emissão"},
    {118, 44, Numero, "NF-e 2, chave"},
    {162, 15, Texto, "NF-e 3, número"},
    {177, 13, Valor, "NF-e 3, valor"},
    {190, 8, Data8, "NF-e 3, emissão"},
    {198, 44, Numero, "NF-e 3, chave"},
    {242, 153, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kNFe{"Pine 400 registro 4", kCamposNFe, 400};
static_assert(RegistroValido(kNFe));

// Holds the guarantor's registration and address but has no column for the name, which travels in
// column 352 of the detail record.
inline constexpr Campo kCamposAvalista[] = {
    {1, 1, Fixo, "tipo de registro", "5"},
    {2, 120, Brancos, "brancos"},
    {122, 2, Livre, "tipo de inscrição do avalista"},
    {124, 14, Livre, "inscrição do avalista"},
    {138, 40, Texto, "endereço do avalista"},
    {178, 12, Texto, "bairro do avalista"},
    {190, 8, Numero, "CEP do avalista"},
    {198, 15, Texto, "cidade do avalista"},
    {213, 2, Texto, "UF do avalista"},
    {215, 180, Brancos, "brancos 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kAvalista{"Pine 400 registro 5", kCamposAvalista, 400};
static_assert(RegistroValido(kAvalista));

// The return header and type 1, as the reader takes them.
inline constexpr Campo kCamposRetornoHeader[] = {
    {1, 26, Texto, "identificação"},
    {27, 20, Texto, "código da empresa"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 8, Texto, "uso do banco"},
    {109, 5, Numero, "número do arquivo"},
    {114, 281, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// The first 26 columns are one text here, covering what the remittance header splits into file
// identification (11) and service (15). Column 109 holds a file number, for which the remittance
// header has no field.
inline constexpr Registro kRetornoHeader{"Pine 400 header de retorno", kCamposRetornoHeader, 400};
static_assert(RegistroValido(kRetornoHeader));

// The nosso número takes 10 columns here, while the remittance block for Pine's own titles holds
// 11 with the check digit. The correspondent bank's number has its own field at column 95. The
// occurrence at column 109 is the code that CodOcorrenciaToTipo translates, and the eight columns
// of reasons at 378 hold four codes of two digits each.
inline constexpr Campo kCamposRetornoDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Numero, "tipo de inscrição da empresa"},
    {4, 14, Texto, "inscrição da empresa"},
    {18, 20, Texto, "código da empresa"},
    {38, 25, Texto, "número do documento"},
    {63, 10, Numero, "nosso número"},
    {73, 10, Texto, "uso do banco"},
    {83, 3, Numero, "carteira"},
    {86, 9, Texto, "uso do banco 2"},
    {95, 11, Texto, "nosso número no correspondente"},
    {106, 2, Texto, "uso do banco 3"},
    {108, 1, Numero, "característica"},
    {109, 2, Numero, "ocorrência"},
    {111, 6, Data6, "data da ocorrência"},
    {117, 10, Texto, "seu número"},
    {127, 20, Texto, "uso do banco 4"},
    {147, 6, Data6, "vencimento"},
    {153, 13, Valor, "valor do documento"},
    {166, 8, Texto, "uso do banco 5"},
    {174, 2, Numero, "espécie"},
    {176, 52, Texto, "uso do banco 6"},
    {228, 13, Valor, "abatimento"},
    {241, 13, Valor, "desconto"},
    {254, 13, Valor, "valor pago"},
    {267, 13, Valor, "juros de mora"},
    {280, 98, Texto, "uso do banco 7"},
    // The bank publishes the credit date (386-391) over the last reasons.
    {378, 8, Texto, "motivos 1 a 4"},
    {386, 6, Data6, "data do crédito"},
    {392, 3, Texto, "uso do banco 8"},
    {395, 6, Numero, "sequência"},
};
inline constexpr Registro kRetornoDetalhe{"Pine 400 registro 1 de retorno", kCamposRetornoDetalhe, 400};
static_assert(RegistroValido(kRetornoDetalhe));

}  // namespace pine400

}  // namespace boleto::detail
