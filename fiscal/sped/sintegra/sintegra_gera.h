#pragma once
// The back office's Sintegra record lines: one free function per record type,
// taking the field values as texts (amounts as "1.234,50", quantities with 3
// decimals, dates in the short date format) and returning the finished
// 126-character line in the file's code page. No state, no file, no database.
//
// Numeric fields keep only the digits of their text. A value that does not fit its field, a verbatim field of the wrong length or
// a negative amount raises EOrviSintegraException naming the record and the
// field: the line would otherwise lose its positions or the amount its sign.
// A date text that is not a date raises the date routine's error.
#include <functional>
#include <string>
#include <string_view>

#include "fiscal/sped/sintegra/sintegra_linha.h"

namespace fiscal::sped::sintegra {

// Told of an ICMS group the file has no situation code for (the line is still
// built, with blanks in that field).
using AvisoSintegra = std::function<void(const std::string&)>;

using SV = std::string_view;

// The NF-e program's file knows neither "OUT" nor, outside 60A, "CAN".
enum class VarianteSintegra { Retaguarda, ProgramaNFe };

// ( ) , - . / removed.
std::string RetiraPontuacaoSintegra(SV texto);

// The 4-character situation field of 60A, 60D, 60I and 60R from the row's ICMS
// group; `registro` is "60A" (which knows "DES") or another 60 type, `produto`
// the product code as written in the line (for the message).
std::string SituacaoSintegra(SV tipoGrupo, SV servico, SV aliquota, SV registro, SV produto,
                             const AvisoSintegra& aviso, VarianteSintegra v = VarianteSintegra::Retaguarda);

std::string GeraRegistro10(SV cnpj, SV ie, SV nome, SV cidade, SV uf, SV fax, SV dataIni, SV dataFin,
                           SV convenio, SV natureza, SV finalidade);
std::string GeraRegistro11(SV rua, SV numero, SV complemento, SV bairro, SV cep, SV contato, SV fone);
std::string GeraRegistro50(SV cnpj, SV ie, SV data, SV uf, SV modelo, SV serie, SV numero, SV cfop, SV emitente,
                           SV total, SV base, SV icms, SV isentas, SV outras, SV aliquota, SV situacao);
std::string GeraRegistro54(SV cnpj, SV modelo, SV serie, SV numero, SV cfop, SV cst, SV item, SV produto,
                           SV quantidade, SV valor, SV desconto, SV base, SV baseSt, SV ipi, SV aliquota);
std::string GeraRegistro60M(SV data, SV serie, SV caixa, SV cooIni, SV cooFin, SV crz, SV cro, SV vendaBruta,
                            SV gt);
std::string GeraRegistro60A(SV data, SV serie, SV tipoGrupo, SV servico, SV aliquota, SV valor,
                            const AvisoSintegra& aviso = {},
                            VarianteSintegra v = VarianteSintegra::Retaguarda);
std::string GeraRegistro60D(SV data, SV serie, SV produto, SV quantidade, SV valor, SV base, SV tipoGrupo,
                            SV servico, SV aliquota, SV icms, const AvisoSintegra& aviso = {},
                            VarianteSintegra v = VarianteSintegra::Retaguarda);
std::string GeraRegistro60I(SV data, SV serie, SV coo, SV item, SV produto, SV quantidade, SV valor, SV base,
                            SV icms, SV tipoGrupo, SV servico, SV aliquota, const AvisoSintegra& aviso = {},
                            VarianteSintegra v = VarianteSintegra::Retaguarda);
std::string GeraRegistro60R(SV data, SV produto, SV quantidade, SV valor, SV base, SV tipoGrupo, SV servico,
                            SV aliquota, const AvisoSintegra& aviso = {},
                            VarianteSintegra v = VarianteSintegra::Retaguarda);
std::string GeraRegistro61(SV data, SV modelo, SV serie, SV subserie, SV numIni, SV numFin, SV total, SV base,
                           SV icms, SV isentas, SV outras, SV aliquota);
std::string GeraRegistro61R(SV data, SV produto, SV quantidade, SV valor, SV base, SV aliquota);
std::string GeraRegistro70(SV cnpj, SV ie, SV data, SV uf, SV modelo, SV serie, SV subserie, SV numero, SV cfop,
                           SV total, SV base, SV icms, SV isentas, SV outras, SV cifFob, SV situacao);
std::string GeraRegistro74(SV data, SV produto, SV quantidade, SV valor);
std::string GeraRegistro75(SV dataIni, SV dataFin, SV produto, SV ncm, SV descricao, SV unidade, SV aliquota);
std::string GeraRegistro90(SV cnpj, SV ie, SV totais, SV quantos90);

}  // namespace fiscal::sped::sintegra
