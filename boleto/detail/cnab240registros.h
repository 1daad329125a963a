#pragma once
// The FEBRABAN CNAB 240 file and batch headers and trailers as field lists.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace cnab240 {

using enum TipoCampo;

inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Livre, "convênio"},
    {53, 5, Livre, "agência"},
    {58, 1, Livre, "dígito da agência"},
    {59, 14, Livre, "conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Texto, "nome do banco"},
    {133, 10, Brancos, "brancos"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Livre, "densidade"},
    {172, 69, Livre, "complemento"},
};
inline constexpr Registro kHeaderArquivo{"CNAB 240 header do arquivo", kCamposHeaderArquivo, 240};
static_assert(RegistroValido(kHeaderArquivo));

inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"},
    {10, 2, Fixo, "serviço", "01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Numero, "Remessa, versão do layout do lote"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 20, Livre, "convênio"},
    {54, 5, Livre, "agência"},
    {59, 1, Livre, "dígito da agência"},
    {60, 14, Livre, "conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Zeros, "data do crédito"},
    {208, 33, Brancos, "brancos"},
};
inline constexpr Registro kHeaderLote{"CNAB 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos em cobrança"},
    {30, 17, Numero, "Remessa, valor dos títulos em cobrança"},
    {47, 69, Zeros, "outras carteiras"},
    {116, 8, Brancos, "aviso"},
    {124, 117, Brancos, "brancos"},
};
inline constexpr Registro kTrailerLote{"CNAB 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Zeros, "contas"},
    {36, 205, Brancos, "brancos"},
};
inline constexpr Registro kTrailerArquivo{"CNAB 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

// Segments P (the title) and Q (payer and guarantor); the leading fields
// (bank, batch, record counter, segment, movement) are the bank's values.
inline constexpr Campo kCamposSegmentoP[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, registro do lote"},
    {14, 1, Fixo, "segmento", "P"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 5, Livre, "agência"},
    {23, 1, Livre, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 20, Livre, "nosso número"},
    {58, 1, Livre, "carteira"},
    {59, 1, Fixo, "forma de cadastramento", "1"},
    {60, 1, Livre, "tipo de documento"},
    {61, 1, Livre, "emissão do boleto"},
    {62, 1, Livre, "distribuição do boleto"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do documento"},
    {101, 5, Zeros, "agência cobradora"},
    {106, 1, Livre, "dígito da agência cobradora"},
    {107, 2, Texto, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Valor, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Livre, "dias para baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoP{"CNAB 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

inline constexpr Campo kCamposSegmentoQ[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, registro do lote"},
    {14, 1, Fixo, "segmento", "Q"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 8, Numero, "CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"},
    {210, 3, Zeros, "banco correspondente"},
    {213, 20, Brancos, "nosso número no correspondente"},
    {233, 8, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoQ{"CNAB 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Segment R: the second and third discounts, the fine, messages and the
// debit account.
inline constexpr Campo kCamposSegmentoR[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, registro do lote"},
    {14, 1, Fixo, "segmento", "R"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 1, Livre, "código do segundo desconto"},
    {19, 8, Livre, "data do segundo desconto"},
    {27, 15, Valor, "valor do segundo desconto"},
    {42, 1, Livre, "código do terceiro desconto"},
    {43, 8, Livre, "data do terceiro desconto"},
    {51, 15, Valor, "valor do terceiro desconto"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Valor, "multa"},
    {90, 10, Texto, "informação ao pagador"},
    {100, 40, Texto, "mensagem 3"},
    {140, 40, Texto, "mensagem 4"},
    {180, 20, Texto, "uso do banco"},
    {200, 8, Livre, "ocorrência do pagador"},
    {208, 3, Livre, "banco do débito"},
    {211, 5, Livre, "agência do débito"},
    {216, 1, Livre, "dígito da agência do débito"},
    {217, 12, Livre, "conta do débito"},
    {229, 1, Livre, "dígito da conta do débito"},
    {230, 1, Livre, "dígito da agência e conta do débito"},
    {231, 1, Livre, "aviso de débito automático"},
    {232, 9, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoR{"CNAB 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// Return segments T (the title) and U (amounts and dates), as the readers
// take them.
inline constexpr Campo kCamposSegmentoT[] = {
    {1, 3, Numero, "banco"},
    {4, 4, Numero, "lote"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "registro do lote"},
    {14, 1, Fixo, "segmento", "T"},
    {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"},
    {18, 5, Numero, "agência"},
    {23, 1, Texto, "dígito da agência"},
    {24, 12, Numero, "conta"},
    {36, 1, Texto, "dígito da conta"},
    {37, 1, Texto, "dígito da agência e conta"},
    {38, 20, Texto, "nosso número"},
    {58, 1, Numero, "carteira"},
    {59, 15, Texto, "número do documento"},
    {74, 8, Data8, "vencimento"},
    {82, 15, Valor, "valor do documento"},
    {97, 3, Numero, "banco cobrador"},
    {100, 5, Numero, "agência cobradora"},
    {105, 1, Texto, "dígito da agência cobradora"},
    {106, 25, Texto, "uso da empresa"},
    {131, 2, Numero, "moeda"},
    {133, 1, Numero, "tipo de inscrição do pagador"},
    {134, 15, Numero, "inscrição do pagador"},
    {149, 40, Texto, "nome do pagador"},
    {189, 10, Texto, "contrato"},
    {199, 15, Valor, "tarifa"},
    {214, 10, Texto, "motivos"},
    {224, 17, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoT{"CNAB 240 segmento T", kCamposSegmentoT, 240};
static_assert(RegistroValido(kSegmentoT));

inline constexpr Campo kCamposSegmentoU[] = {
    {1, 3, Numero, "banco"},
    {4, 4, Numero, "lote"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "registro do lote"},
    {14, 1, Fixo, "segmento", "U"},
    {15, 1, Brancos, "branco"},
    {16, 2, Numero, "movimento"},
    {18, 15, Valor, "juros e multa"},
    {33, 15, Valor, "desconto"},
    {48, 15, Valor, "abatimento"},
    {63, 15, Valor, "IOF"},
    {78, 15, Valor, "valor pago"},
    {93, 15, Valor, "valor líquido"},
    {108, 15, Valor, "outras despesas"},
    {123, 15, Valor, "outros créditos"},
    {138, 8, Data8, "data da ocorrência"},
    {146, 8, Data8, "data do crédito"},
    {154, 4, Texto, "ocorrência do pagador"},
    {158, 8, Data8, "data da ocorrência do pagador"},
    {166, 15, Valor, "valor da ocorrência do pagador"},
    {181, 30, Texto, "complemento da ocorrência"},
    {211, 3, Numero, "banco correspondente"},
    {214, 20, Texto, "nosso número no correspondente"},
    {234, 7, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoU{"CNAB 240 segmento U", kCamposSegmentoU, 240};
static_assert(RegistroValido(kSegmentoU));

}  // namespace cnab240

}  // namespace boleto::detail
