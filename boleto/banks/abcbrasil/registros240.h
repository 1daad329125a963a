/*
 * Describes each 240-column line as a constexpr table of rows giving start column, width, kind,
 * label and, for Fixo, the text itself. A Registro ties each table to a name and to its length,
 * and RegistroValido is asserted on it at compile time. Rows run in column order without gaps,
 * fillers included, so widening one field means moving or shrinking those after it. The batch
 * number is fixed at 0001 and the file trailer states one batch, so the layout holds a single
 * batch per file. The segments share their first 17 columns through a macro, and the batch trailer
 * carries the totals.
 */
#pragma once
// ABC Brasil CNAB 240 records as field lists: file and batch headers,
// segments P, Q, R, S, Y-52 (NF-e), batch trailer with the titles by
// characteristic, file trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace abcbrasil240 {

using enum TipoCampo;

// Columns count from 1, and a row starts where the one before it ends: 1 + 8 = 9, 9 + 9 = 18, up
// to 212 + 29 = 241, one past the end. The first text is bank 246, batch 0000 and record type 0 in
// one piece.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 8, Fixo, "banco, lote e tipo", "24600000"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Texto, "convênio"},
    {53, 20, Texto, "convênio 2"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "BANCO ABC BRASIL              "},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Fixo, "versão do layout do arquivo", "040"},
    {167, 5, Fixo, "densidade", "00000"},
    {172, 20, Brancos, "reservado ao banco"},
    {192, 20, Brancos, "reservado à empresa"},
    {212, 29, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderArquivo{"ABC Brasil 240 header do arquivo", kCamposHeaderArquivo, 240};
// Evaluated by the compiler, so a list that RegistroValido refuses stops the build before any
// remittance can be written with it.
static_assert(RegistroValido(kHeaderArquivo));

// Close to the file header but not aligned with it. The registration has 15 columns here against
// 14 there, which puts the agreement at 34 and not 33, and the remittance number has 8 columns
// against 6. Offsets cannot be copied from one to the other.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Fixo, "banco", "246"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"},
    {10, 2, Fixo, "serviço", "01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão do layout do lote", "030"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 20, Texto, "convênio"},
    {54, 20, Texto, "convênio 2"},
    {74, 30, Texto, "nome da empresa"},
    {104, 40, Brancos, "mensagem 1"},
    {144, 40, Brancos, "mensagem 2"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Fixo, "data do crédito", "00000000"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"ABC Brasil 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Fills columns 1 to 17, so the segment's own rows must start at 18. Only the letter varies; the
// sequence and the movement are supplied for each record. Five columns limit the sequence to 99999
// records in the batch. The macro is undefined after the last segment and does not leak to files
// that include this one.
#define MV_ABC_INICIO_SEGMENTO(letra)                                                              \
    {1, 3, Fixo, "banco", "246"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "3"}, \
        {9, 5, Numero, "Remessa, sequência no lote"}, {14, 1, Fixo, "segmento", letra},            \
        {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// The main record of a title. The number is split into modality (44 to 46), ten digits (47 to 56)
// and check digit (57). The characteristic in column 58 has its counterpart in the batch trailer,
// which totals the titles by that same division. Kind of document, issue, species and currency are
// fixed, so a title cannot vary them through this list.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_ABC_INICIO_SEGMENTO("P"),
    {18, 20, Texto, "convênio"},
    {38, 1, Fixo, "produto", "5"},
    {39, 3, Fixo, "zeros", "000"},
    {42, 2, Fixo, "zeros 2", "00"},
    {44, 3, Livre, "modalidade"},
    {47, 10, Livre, "nosso número"},
    {57, 1, Livre, "dígito do nosso número"},
    {58, 1, Livre, "característica"},
    {59, 1, Fixo, "tipo de carteira", "1"},
    {60, 1, Fixo, "tipo de documento", "2"},
    {61, 1, Fixo, "emissão", "2"},
    {62, 1, Livre, "distribuição"},
    {63, 15, Texto, "seu número"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Fixo, "agência cobradora", "00000"},
    {106, 1, Fixo, "dígito da agência cobradora", "0"},
    {107, 2, Fixo, "espécie", "02"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Numero, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Fixo, "contrato", "0000000000"},
    {240, 1, Brancos, "branco 2"},
};
inline constexpr Registro kSegmentoP{"ABC Brasil 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The postal code takes two fields, 12345-678 going as 12345 in column 129 and 678 in column 134.
// Registrations have 15 columns, one more than the 14 digits of a CNPJ. The guarantor has a type,
// a registration and a name here, in columns 154 to 209.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_ABC_INICIO_SEGMENTO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 5, Livre, "CEP do pagador"},
    {134, 3, Livre, "sufixo do CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "sacador/avalista"},
    {210, 3, Fixo, "banco correspondente", "000"},
    {213, 20, Brancos, "nosso número no correspondente"},
    {233, 8, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"ABC Brasil 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Of the segment's own fields only the fine varies, in columns 66 to 89. The second and third
// discounts are always zero, so the one discount a title can carry is that of segment P, and the
// message columns stay blank because segment S has the text.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_ABC_INICIO_SEGMENTO("R"),
    {18, 1, Fixo, "código do desconto 2", "0"},
    {19, 8, Fixo, "data do desconto 2", "00000000"},
    {27, 15, Zeros, "valor do desconto 2"},
    {42, 1, Fixo, "código do desconto 3", "0"},
    {43, 8, Fixo, "data do desconto 3", "00000000"},
    {51, 15, Zeros, "valor do desconto 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "multa"},
    {90, 10, Brancos, "informação ao pagador"},
    {100, 40, Brancos, "mensagem 3"},
    {140, 40, Brancos, "mensagem 4"},
    {180, 61, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"ABC Brasil 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// The 140 columns hold the two message lines of 70 that MontarMensagemSegmentoS puts together. The
// line number is fixed at 01, so the list describes one such record and not a numbered series.
inline constexpr Campo kCamposSegmentoS[] = {
    MV_ABC_INICIO_SEGMENTO("S"),
    {18, 1, Fixo, "tipo de impressão", "1"},
    {19, 2, Fixo, "número da linha", "01"},
    {21, 140, Texto, "mensagem"},
    {161, 2, Fixo, "tipo de caractere", "01"},
    {163, 78, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"ABC Brasil 240 segmento S", kCamposSegmentoS, 240};
static_assert(RegistroValido(kSegmentoS));

// Two slots of 82 columns, starting at 20 and 102, so one record has room for two invoices.
inline constexpr Campo kCamposSegmentoY52[] = {
    MV_ABC_INICIO_SEGMENTO("Y"),
    {18, 2, Fixo, "identificação do registro opcional", "52"},
    {20, 82, Livre, "NF-e 1"},
    {102, 82, Livre, "NF-e 2"},
    {184, 57, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoY52{"ABC Brasil 240 segmento Y-52", kCamposSegmentoY52, 240};
static_assert(RegistroValido(kSegmentoY52));

#undef MV_ABC_INICIO_SEGMENTO

// The fixed start is bank 246, batch 0001 and record type 5. Four pairs follow, each a count of 6
// columns and a value of 17, so they start 23 apart at 24, 47, 70 and 93. Their order is simple,
// linked, caucionada and discounted, the order in which the layout class keeps its totals;
// swapping two pairs would report one kind's titles as another's.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 8, Fixo, "banco, lote e tipo", "24600015"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos em cobrança simples"},
    {30, 17, Numero, "Remessa, valor em cobrança simples"},
    {47, 6, Numero, "Remessa, títulos em cobrança vinculada"},
    {53, 17, Numero, "Remessa, valor em cobrança vinculada"},
    {70, 6, Numero, "Remessa, títulos em cobrança caucionada"},
    {76, 17, Numero, "Remessa, valor em cobrança caucionada"},
    {93, 6, Numero, "Remessa, títulos em cobrança descontada"},
    {99, 17, Numero, "Remessa, valor em cobrança descontada"},
    {116, 8, Brancos, "aviso de lançamento"},
    {124, 117, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"ABC Brasil 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// Closes the file with batch 9999 and record type 9. The number of batches is fixed text, so only
// the record count in columns 24 to 29 changes from file to file. Writing a second batch would
// need this field changed, along with the 0001 in the batch records.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 8, Fixo, "banco, lote e tipo", "24699999"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Fixo, "contas", "000000"},
    {36, 205, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"ABC Brasil 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace abcbrasil240

}  // namespace boleto::detail
