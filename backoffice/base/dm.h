#pragma once
// TDM: the back office's data module. Owns the connection and its
// transactions, the shared scratch queries, the station's settings read
// from dovuzazodav.ini and the sign-in state (user, company, cash register)
// that every form reads. Windows never touch it directly: the login, the
// company choice and the forms call the services built on it.
#include "backoffice/base/leituras.h"
#include "backoffice/base/responsavel_tecnico.h"
#include "backoffice/base/sessao.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace backoffice {


class TDM {
public:
    // Opens nothing yet: DataModuleCreate does the start-up steps.
    TDM();
    ~TDM();  // disconnects
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Reads the skin and EXCLUIRVENDAS, connects to SERVIDOR + ":" +
    // CaminhoBanco (a failure is kept for the first database use, not
    // thrown) and reads Caixa, which throws platform::sys::Exception when it
    // is not a whole number (the program then ends).
    void LeConfiguracaoEConecta();
    // After the login: the defaults of LAVANDERIA, CONSERTO, OS_SEM_ESTOQUE,
    // VersaoNFe, the service-order flags and the CEST table.
    void AposLogin();

    // dovuzazodav.ini and the other INI files of the program folder;
    // missing files and keys read as "", writes create them.
    static std::string LeIni(std::string_view arqIni, std::string_view secao, std::string_view variavel);
    static void GravaIni(std::string_view arqIni, std::string_view secao, std::string_view variavel,
                         std::string_view valor);

    // Access rights of the signed-in user on an access code: "I" insert,
    // "A" alter, "E" delete, "C" consult (true for any granted function).
    // The code is compared with FUNCOES.ITEM_MENU as stored (letter case
    // counts here, unlike the menu's trimming). Only a super-group flag "S"
    // passes everything: an empty or unknown flag, a missing group or an
    // unknown kind grants nothing (fail closed).
    bool Acesso(std::string_view funcao, std::string_view tipoAcesso);
    bool DireitoAcesso(int processo, std::string_view tipoAcesso);
    DireitosMenu LeDireitosMenu();

    // One column of the row whose key column equals the integer key; ""/0
    // when there is no such row. Names come from the program only.
    std::string RetornaStringTabela(std::string_view campoRetorno, std::string_view tabela,
                                    std::string_view campoChave, int valorChave);
    int RetornaIntegerTabela(std::string_view campoRetorno, std::string_view tabela, std::string_view campoChave,
                             int valorChave);
    platform::sys::Currency RetornaCurrencyTabela(std::string_view campoRetorno, std::string_view tabela,
                                                  std::string_view campoChave, int valorChave);
    // Highest `campo` (optionally where filtro1 = valor1 and filtro2 = valor2)
    // plus one, in the auxiliary transaction; 1 for no rows.
    int BuscaUltimoCodigo(std::string_view tabela, std::string_view campo, std::string_view filtro1 = {},
                          std::string_view filtro2 = {}, std::string_view valor1 = {}, std::string_view valor2 = {});

    // The company's stock of the product (sum over its stock rows; 0 for
    // none). On an error: rollback, "Erro ao buscar o estoque do produto"
    // through Aviso, and 0.
    platform::sys::Currency BuscaEstoqueProduto(int codPro, int codEmp);
    // CODIGO of the payment form of the (trimmed) kind; 0 when none or on an
    // error ("erro ao buscar o código da forma de pagamento").
    int BuscaFormaPagamento(std::string_view tipo);
    // The product / package of a bar code (first row); 0 when none.
    int CodigoBarraProduto(std::string_view codBarra);
    int CodigoBarraEmbalagem(std::string_view codBarra);

    // The message through Aviso when `mostrar` is set; nothing else.
    void MensagemErroECF(const std::string& mensagem, bool mostrar);

    // Creates CEST when missing and loads SCRIPTS/cest_tab.sql when it is empty.
    void VerificarTabelaCEST();
    // True when the database holds only the demonstration company, which
    // the company register must complete (verificaempresacadastrada).
    bool EmpresaPrecisaCompletar();
    // PafEcf.ini [REPONSAVEL_TECNICO] of the current folder, with the
    // installation's defaults, written back in full.
    void CarregaDadosResponsavelTecnico();

    platform::db::Database& IBDatabase() { return *db_; }
    platform::db::Transaction& IBTransaction() { return db_->DefaultTransaction(); }
    platform::db::Transaction& IBTRAux() { return *aux_; }
    platform::db::Query& Consulta() { return *consulta_; }
    platform::db::Query& QConsulta() { return *qconsulta_; }
    platform::db::Query& IBSQLCod() { return *sqlCod_; }
    bool Conectado() const;
    // The connection's failure at start-up, "" when it opened.
    const std::string& ErroConexao() const { return erroConexao_; }
    // Opens the connection again if it failed at start-up; throws the error.
    void GaranteConexao();

    // Shows a plain message; the start-up sets it to the window layer's.
    std::function<void(const std::string&)> Aviso;

    Sessao sessao;
    TResponsavelTecnico ResponsavelTecnico;

private:
    void Restart(platform::db::Transaction& t);
    platform::db::Value RetornaValor(std::string_view campo, std::string_view tabela, std::string_view chave, int valor);

    std::unique_ptr<platform::db::Database> db_;
    std::unique_ptr<platform::db::Transaction> aux_;
    std::unique_ptr<platform::db::Query> consulta_, qconsulta_, qaux_, sqlCod_;
    std::string erroConexao_;
};

// The value of a key as written in the file, blanks kept; "" when missing.
std::string ValorBrutoIni(const std::string& arquivo, std::string_view secao, std::string_view chave);

// The one data module of the program (set by the start-up, used by forms).
TDM* DM();
void SetDM(TDM* dm);

}  // namespace backoffice
