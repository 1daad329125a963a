#pragma once
// CFOP codes with their per-company taxes, entry/exit types, carriers and
// the invoice-model consult: register descriptions and lookups.
#include <common/cadastro_transportadora.h>
#include <common/consultas_nota.h>
#include <common/table_register.h>

#include <optional>
#include <string>

namespace backoffice::purchases {

using common::DefinicaoCadastro;
using common::DefinicaoConsulta;

DefinicaoCadastro Cfop();  // the code is typed; TIPO is set from its first digit on insert
DefinicaoCadastro TipoES();
using common::transportadoras::Transportadora;

DefinicaoConsulta ConsCFOP();
DefinicaoConsulta ConsTipoES();
using common::consultas::ConsModelo;
using common::consultas::ConsTransp;

// "E" for codes whose first digit is 1, 2 or 3, else "S".
std::string TipoDoCfop(int codigo);
// The exit openers (Tags 2, 4, 6) take only an exit type, the entry openers
// (3, 5, 7, 8, 9) only an entry type; the lookup stays open on a refusal.
common::Regra RegraTipoES();

// The per-company taxes of one CFOP (one row per COD_CFOP + COD_EMP).
struct TributacaoCfop {
    std::string origem;  // "0", "1", "2" or ""
    std::optional<int> icmsDentro;
    std::string cstDentro, cstIpi, csosn, cstPis, cstCofins;
    double ipiDentro = 0, reduIcmsDentro = 0, agregDentro = 0;
    bool temSubstituicao = false, isentoPisCofins = false;
    double pis = 0, cofins = 0, ir = 0, contSocial = 0, outras = 0;
};
class TributacoesCfop {
public:
    explicit TributacoesCfop(platform::db::Database& db);
    // The stored row, or nullopt (then the rates proposed from PARAMETROS:
    // the entry rates for codes 1xxx-3xxx, the exit rates otherwise).
    std::optional<TributacaoCfop> Ler(int cfop, int codEmp);
    TributacaoCfop Proposta(int cfop, int codEmp);
    // Insert or update in one transaction; a missing ICMS group fails
    // ("Erro ao Gravar tributações" is the form's message).
    void Gravar(int cfop, int codEmp, const TributacaoCfop& t);

private:
    platform::db::Database& db_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
};

}  // namespace backoffice::purchases
