#pragma once
// The NF-e program's command-line sign-in (AbreSemSenha): the point of sale
// starts it with the cashier's user name, a one-time sign-in token file in
// place of the password, and the company code.
#include <platform/db/database.h>

#include <iostream>
#include <string>

namespace nfeprogram {

// What the sign-in sets for the whole run.
struct SessaoNFe {
    int CodUsu = 0;
    std::string NomeUsu;
    int CodEmp = 0, TipoEmp = 0;
    std::string CnpjEmp, CnpjEmpNumeros, NomeEmp;
};

// "" when signed in; otherwise the message to show before the program ends
// ("Usuário não Cadastrado", "Senha Inválida", "Erro ao Selecionar o Usuário").
// The token file is consumed in every case. On success the user name goes
// to dovuzazodav.ini [ConfiguracaoLocal] Usuario of `pasta`; the company must
// be one of the user's companies. A token of "-" reads the password from the
// first line of `senhas` (standard input) instead, checked against the
// user's salted hash; it is never kept or logged.
std::string AbreSemSenha(platform::db::Database& db, const std::string& pasta, const std::string& usuario,
                         const std::string& token, const std::string& empresa, SessaoNFe& sessao,
                         std::istream& senhas = std::cin);

}  // namespace nfeprogram
