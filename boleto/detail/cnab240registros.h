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

}  // namespace cnab240

}  // namespace boleto::detail
