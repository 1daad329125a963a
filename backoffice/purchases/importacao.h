#pragma once
// The supplier NF-e import without a database: the working sets read from
// the note (header, issuer, carrier, instalments, lines), the document
// masks, the taxes a line takes from the product's entry taxation and the
// recalculation of the written lines and header.
#include <fiscal/nfe/nfe.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <string_view>
#include <vector>

namespace backoffice::purchases {

using platform::sys::Currency;
using platform::sys::TDateTime;

// Empty for 11 characters or fewer; else the digits, left-padded with "0"
// to 14, as 99.999.999/9999-99 (the first 14 digits).
std::string FormataCNPJ(std::string_view texto);
// Empty for 9 characters or fewer; else 999.999.999-99.
std::string FormataCPF(std::string_view texto);
// The digits: fewer than 12 as a CPF, else as a CNPJ (9 digits or fewer: empty).
std::string MascaraCPFCNPJ(std::string_view texto);

struct NotaXml {
    std::string numero, serie, modelo, chave;  // chave: the Id as written ("NFe" + key)
    TDateTime emissao = 0, entrada = 0;
    Currency total, acrescimo, desconto, frete, baseSub, icmsSub, produtos, baseIcms, icms, pis, cofins, ipi, seguro;
    std::string tipoEnt;  // "V" cash, "P" otherwise
    int codigoEstado = 0;  // cUF
    bool freteIncluso = false, icmsSubIncluso = false, custoSemDesconto = false;
    bool operator==(const NotaXml&) const = default;
};

struct FornecedorXml {
    std::string razao, endereco, bairro, cidade, cep, uf, cnpj, insc, tel, numero, fj;
    int ibge = 0;
    bool operator==(const FornecedorXml&) const = default;
};

struct TransportadorXml {
    std::string nome, endereco, cidade, uf, cnpj, insc, placa, ufPlaca, fj;
    bool operator==(const TransportadorXml&) const = default;
};

struct DuplicataXml {
    std::string doc;
    TDateTime vencimento = 0;
    Currency valor;
    bool operator==(const DuplicataXml&) const = default;
};

struct LinhaXml {
    int seq = 0;
    std::string codigo;  // cProd
    std::string ean;     // digits of cEAN; "SEM GTIN" and none give ""
    std::string cest, produto, ncm, medida, cfop;
    Currency quant, unit, total, desconto;
    int orig = 0;
    std::string cst;  // CSOSN under the Simples regime, else the ICMS CST
    Currency bc, aliqIcms, icms, bcSt, aliqSt, valorSt, pRedBc, pRedBcSt;
    Currency bcIpi, aliqIpi, valorIpi;
    std::string cstIpi;
    std::string pisCst, cofinsCst;
    Currency pisBc, pisAliq, pisValor, cofinsBc, cofinsAliq, cofinsValor;
    Currency fator = Currency(1);  // QUANT_ENT
    int codLocal = 0;              // 0: not matched yet
    bool operator==(const LinhaXml&) const = default;
};

struct DadosNotaXml {
    NotaXml nota;
    FornecedorXml fornecedor;
    TransportadorXml transportador;
    std::vector<DuplicataXml> duplicatas;
    std::vector<LinhaXml> linhas;
    bool operator==(const DadosNotaXml&) const = default;
};

// The working sets of the first document; `hoje` is the entry date.
DadosNotaXml CarregaDadosNota(const ::fiscal::nfe::TNFe& nfe, TDateTime hoje);

// The entry CFOP of a supplier's exit CFOP: a first digit 5 becomes 1, 6
// becomes 2, the other three digits kept; any other throws
// std::invalid_argument.
int CfopDeEntrada(std::string_view cfopSaida);

// The supplier's IPI CST as the matching entry CST ("99" → "49", "5x" → "0x").
std::string CstIpiEntrada(std::string_view cstSaida);

// The product's entry taxation with the joined group rates and CFOP flags.
struct TributacaoEntrada {
    std::string origem, cstDentro, cstFora, cstIpi, cstPis, cstCofins;
    int icmsDentro = 0, icmsFora = 0, cfopDentro = 0, cfopFora = 0;
    Currency reduDentro, reduFora, agregDentro, ipiDentro, ipiFora, pis, cofins;
    Currency aliqIcmsDentro, aliqIcmsFora;
    bool temSubstituicao = false, isentoPisCofins = false;
    bool destacaIcmsDentro = false, destacaIcmsFora = false, pisDentro = false, pisFora = false;
};
struct TributosLinha {
    int cfop = 0, grupo = 0;
    std::string cst, cstIpi, cstPis, cstCofins;
    Currency percIcms, percBcr, percSt, percIpi, aliqPis, aliqCofins;
};
TributosLinha TributosDaLinha(const TributacaoEntrada& t, bool mesmoEstado);

// A written line and its recalculation. The line total keeps the one
// definition of the purchases (goods − discount + substitution; IPI apart).
struct LinhaGravada {
    Currency quant, unit, desconto, percIcms, percBcr, percSt, percIpi, aliqPis, aliqCofins;
    bool destacaIcms = false;
};
struct LinhaRecalculada {
    Currency liquido, total, base, icms, baseSt, st, ipi, pis, cofins;
};
LinhaRecalculada RecalculaLinha(const LinhaGravada& l, bool mesmoEstado);

// The header from the recalculated lines; freight, insurance and other
// charges of the note stay in it and in its total.
struct TotaisEntrada {
    Currency produtos, total, base, icms, baseSt, st, ipi, pis, cofins, desconto;
};
TotaisEntrada TotalizaEntrada(const std::vector<LinhaRecalculada>& linhas, const std::vector<LinhaGravada>& gravadas,
                              Currency frete, Currency seguro, Currency outras);

}  // namespace backoffice::purchases
