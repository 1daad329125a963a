#pragma once
// Sulcredi (322) CNAB 240 records as field lists (103/060): file and batch
// headers, segments P, Q and R, trailers.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace sulcredi240 {

using enum TipoCampo;

inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, TextoDireita, "convênio"},
    {53, 5, Livre, "agência"},
    {58, 1, Brancos, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 1, Livre, "dígito da conta"},
    {72, 1, Livre, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Texto, "nome do banco"},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Livre, "densidade"},
    {172, 69, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderArquivo{"Sulcredi 240 header do arquivo", kCamposHeaderArquivo, 240};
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
    {34, 20, TextoDireita, "convênio"},
    {54, 5, Livre, "agência"},
    {59, 1, Brancos, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Livre, "dígito da conta"},
    {73, 1, Livre, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Zeros, "data do crédito"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"Sulcredi 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

#define MV_SULCREDI_INICIO(letra)                                                                   \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                      \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},          \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

inline constexpr Campo kCamposSegmentoP[] = {
    MV_SULCREDI_INICIO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, Brancos, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Livre, "dígito da agência e conta"},
    {38, 20, Numero, "nosso número"},
    {58, 1, Livre, "carteira"},
    {59, 1, Livre, "cadastramento"},
    {60, 1, Livre, "tipo de documento"},
    {61, 2, Fixo, "emissão e distribuição", "22"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 6, Fixo, "agência cobradora", "000000"},
    {107, 2, Livre, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Livre, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Livre, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Livre, "dias para baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Fixo, "contrato", "0000000000"},
    {240, 1, Fixo, "uso livre", "1"},
};
inline constexpr Registro kSegmentoP{"Sulcredi 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

inline constexpr Campo kCamposSegmentoQ[] = {
    MV_SULCREDI_INICIO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 5, Livre, "CEP do pagador"},
    {134, 3, Livre, "sufixo do CEP"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"},
    {210, 3, Fixo, "banco correspondente", "000"},
    {213, 28, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Sulcredi 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

inline constexpr Campo kCamposSegmentoR[] = {
    MV_SULCREDI_INICIO("R"),
    {18, 48, Zeros, "descontos 2 e 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "valor da multa"},
    {90, 110, Brancos, "mensagens"},
    {200, 16, Zeros, "ocorrência e débito"},
    {216, 1, Brancos, "branco"},
    {217, 12, Zeros, "conta do débito"},
    {229, 2, Brancos, "brancos"},
    {231, 1, Fixo, "aviso", "0"},
    {232, 9, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoR{"Sulcredi 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_SULCREDI_INICIO

inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos da cobrança simples"},
    {30, 17, Numero, "Remessa, valor da cobrança simples"},
    {47, 69, Zeros, "outras carteiras"},
    {116, 125, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"Sulcredi 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes do arquivo", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Zeros, "contas de conciliação"},
    {36, 205, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"Sulcredi 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace sulcredi240

}  // namespace boleto::detail
