#pragma once
// The boleto issuers ("cedentes", BOLETOS_SACADO) without windows: the
// register's definition (access "C1025", a new key through
// GravaComProximoCodigo, an issuer with boletos not deleted), its lookup over
// the signed-in company's issuers, and the bank names the register shows.
#include "backoffice/finance/mensagens.h"
#include <common/table_register.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

common::DefinicaoCadastro SacadoBoleto();
// Kinds "Palavra Chave" (name), "Nome" and "Código"; COD_EMP fixed by the opener.
common::DefinicaoConsulta ConsSacado();
// "Descrição do Banco" of a typed bank number: "Banco do Brasil" ... "Banco não
// Encontrado", or "Banco Inválido" when it is not a number.
std::string DescricaoBancoBoleto(const std::string& numero);

// The account an issuer's nosso números live in: two issuers whose bar codes carry the same
// fields (each bank's own free field: agency, account, carteira, convênio or payee code as it
// puts them) issue the same numbers for different titles.
struct ContaDoCedente {
    int banco = 0;
    std::string agencia, conta, codigoCedente, carteira;
    std::string agenciaDigito, contaDigito, convenio, modalidade, codigoTransmissao, cnpj;
};
// The same account: the same bank and the same free field of the bank's bar code for one
// nosso número (boleto::ChaveDaConta); where either composes none, the five fields above
// compared, each text trimmed, a number without its leading zeros.
bool MesmaConta(const ContaDoCedente& a, const ContaDoCedente& b);
struct CedenteDaConta {
    int cod = 0, codEmp = 0;
    std::string nome;
};
// A code of at least 3 digits, as the issuer lines and the banks show it ("007").
std::string TresDigitos(int cod);
// Every issuer (of any company) on `conta` but `exceto`, by code.
std::vector<CedenteDaConta> CedentesDaConta(platform::db::Transaction& t, const ContaDoCedente& conta, int exceto);
// The account of issuer `codCedente`; none when there is no such issuer.
std::optional<ContaDoCedente> ContaDe(platform::db::Transaction& t, int codCedente);

// The issuer register's own checks over the table's: a bank the boletos know,
// the modality (variação) Banco do Brasil's remittances and Santander's bar
// code need (Santander's taken from the carteira when left empty, as its
// layout has it), Santander's transmission code for a remittance, and a
// nosso-número counter never below the highest number issued for the issuer, a remittance
// counter never below the highest remittance number issued for it, and no second issuer on
// the account and carteira of another (it would number the same titles again).
class RegistroSacadoBoleto : public common::RegistroCadastro {
public:
    explicit RegistroSacadoBoleto(platform::db::Database& db);
    common::Resultado Verifica(const common::Valores& v) const override;
    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>& pais = {},
                             std::optional<int> codigo = std::nullopt) override;
    // The highest nosso número among the issuer's boletos (0 when none).
    long long MaiorNossoNumero(int codCedente) const;
    // The highest remittance number issued for the issuer (0 when none).
    long long MaiorRemessa(int codCedente) const;
};
// Santander: a modality left empty is the carteira.
void AjustaSacadoBoleto(common::Valores& v);

}  // namespace backoffice::finance
