#pragma once
// The sign-in state of the back office: who is signed in, at which company
// and register, and the station's flags read with the settings.
#include <string>

namespace backoffice {

// The globals of the original unit, one set per running program.
struct Sessao {
    int CodUsu = 0;
    int CodEmp = 0;
    int TipoEmp = 0;
    std::string CnpjEmp;
    std::string RazaoEmp;
    int CodCaixa = 0;
    int CodNFeEnvio = 0;
    bool SkinAtivo = false;
    std::string PastaSkin, NomeSkin;
    bool ExcluirVendas = false;
    bool Lavanderia = false, Conserto = false, OsBaixaEstoque = false;
    std::string VersaoNFe;
    std::string NomeUsu;
};

}  // namespace backoffice
