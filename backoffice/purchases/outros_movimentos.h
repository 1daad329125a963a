#pragma once
// Other entries and exits without windows: the header written with the next
// code, the header deleted with its lines (their stock taken back), the
// type's and the product's proposals for a line, the closing total, and the
// consult's search. Failures are ErroNota with the form's message.
#include <backoffice/purchases/notas_fiscais.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::purchases {

struct CabecalhoOutro {
    OrigemNota origem = OrigemNota::OutraEntrada;
    int codOutra = 0;  // 0 while inserting
    int codEmp = 0;
    TDateTime data = 0;
    std::string codParte, codEs;  // as typed
};
// The access code of the movement (other entries M014, other exits M013):
// the header's insert ("I"), update ("A") and delete ("E") are refused
// without its right.
const char* AcessoOutro(OrigemNota origem);
// Insert with the highest COD_OUTRA plus one, or update; the code.
int GravaCabecalhoOutro(platform::db::Database& banco, const CabecalhoOutro& c);
// The header with its lines, their stock taken back, in one transaction.
void ExcluiOutroMovimento(platform::db::Database& banco, OrigemNota origem, int codOutra);

struct TipoOutro {
    std::string nome;
    int local = 0;
    bool precoVenda = false;
    int cfopTributado = 0, cfopSubstituicao = 0;
    int grupoEspecifico = 0;
};
// The type of that kind ("E" entries, "S" exits), its CFOPs by the state.
std::optional<TipoOutro> LeTipoOutro(platform::db::Database& banco, OrigemNota origem, int codEs, bool dentroEstado);

struct ProdutoOutro {
    int codPro = 0;
    std::string nome, cst, unidade;
    Currency valor, reducao;
    int codGrp = 0;
};
// The product by code (fewer than 8 characters) or bar code, with the
// proposals of a line.
std::optional<ProdutoOutro> LeProdutoOutro(platform::db::Database& banco, const std::string& codigo,
                                           const TipoOutro& tipo, bool dentroEstado);

// Exits may leave the stock below zero (PARAMETROS.SAIDAS_ESTOQUE_NEGATIVO "S").
bool SaidasComEstoqueNegativo(platform::db::Database& banco, int codEmp);

// "&Grava" of an exit line as typed: the refusals in the form's order (group,
// CST, quantity, value, the type's CFOPs), the type's CFOP by the product's
// group of the side that applies (substitution or taxed), then
// IncluiItemOutraSaida. `linha.cfop` is set here.
int IncluiLinhaOutraSaida(platform::db::Database& banco, LinhaOutraSaida linha, const TipoOutro& tipo,
                          bool dentroEstado);

// The lines' grid of a movement, with the product's name, its exit unit and
// the line total, in ORDEM order.
void AbreItensOutro(platform::db::Query& grade, OrigemNota origem, int codOutra);

// "Finalizar": refused without lines ("Nenhum Item Lançado") or below zero
// ("Não pode finalizar uma venda com valor negativo"); TOTAL_OUTRA := the
// lines' total, which is returned.
Currency FinalizaOutroMovimento(platform::db::Database& banco, OrigemNota origem, int codOutra);

// The consult: kinds "CÓDIGO", party and "DATA".
enum class ConsultaOutro { Codigo, Parte, Data };
struct FiltroOutro {
    ConsultaOutro tipo = ConsultaOutro::Data;
    std::string codigo, codParte;
    int codEs = 0;  // 0 all types
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};
struct LinhaConsultaOutro {
    int codOutra = 0, numeroNota = 0, codEs = 0, codParte = 0, codEmp = 0;
    TDateTime data = 0;
    std::string parte, tipo;
    Currency total;
    bool cancelada = false;
};
// Refuses a period the wrong way round and an empty code.
std::vector<LinhaConsultaOutro> ConsultaOutros(platform::db::Database& banco, OrigemNota origem, const FiltroOutro& f);
// Choosing a row: the refusals of an invoiced movement or another company's.
void ConfereEscolhaOutro(OrigemNota origem, const LinhaConsultaOutro& l, int codEmp);

}  // namespace backoffice::purchases
