#pragma once
// The exits-book register without windows: a record typed by hand through
// SP_INSERT_REG_SAIDAS or updated, deleted with its lines, its CFOP/rate
// lines, the addressee found by CNPJ and the consult. Failures are ErroNota
// with the register's message.
#include <backoffice/purchases/notas_fiscais.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::db { class Query; }

namespace backoffice::purchases {

struct RegistroSaidas {
    int codigo = 0;  // 0 for a new record
    TDateTime data = 0;
    std::string nfInicial, nfFinal;  // as typed
    std::string modelo, nomeModelo, serie, cnpj, inscricao, uf;
    Currency total;
    bool proprio = true;     // "P" / "T"
    bool cancelado = false;  // "S" / "N"
    int codSaida = 0;
};
// New: "erro ao gravar o registro"; existing: "Erro ao gravar o registro";
// an empty first number "Digite o número da Nota". The record's code.
int GravaRegistroSaidas(platform::db::Database& banco, const RegistroSaidas& r, int codEmp);
void ExcluiRegistroSaidas(platform::db::Database& banco, int codigo);  // "Erro ao Excluir o Lançamento"
std::optional<RegistroSaidas> LeRegistroSaidas(platform::db::Database& banco, int codigo);

struct LinhaSaidas {
    int ordem = 0;  // 0: the next one
    std::string cfop;
    Currency valorContabil, base, aliquota, icms, isentas, outras, baseRetido, icmsRetido;
};
// "CFOP nao é Válido para Saídas" unless it begins with 5 or 6.
std::optional<std::string> RecusaCfopSaidas(const std::string& cfop);
// The lines of a record opened in `q` (its transaction is the caller's), by
// ORDEM, with the CFOP's NOME_CFO and REGISTRADO_ECF.
void LeLinhasSaidas(platform::db::Query& q, int codigo);
void GravaLinhaSaidas(platform::db::Database& banco, int codigo, const LinhaSaidas& l, int codEmp);
void ExcluiLinhaSaidas(platform::db::Database& banco, int codigo, int ordem);

// The addressee of a CNPJ/CPF typed as digits: the customer first, then the
// supplier; empty when neither.
struct ParteLivro {
    std::string nome, inscricao, uf;
};
std::optional<ParteLivro> ParteDoCnpj(platform::db::Database& banco, const std::string& digitos);

// The consult: records of the company in the period, optionally of a CNPJ.
std::vector<RegistroSaidas> ConsultaRegistrosSaidas(platform::db::Database& banco, int codEmp, TDateTime inicio,
                                                    TDateTime fim, const std::string& cnpj);

}  // namespace backoffice::purchases
