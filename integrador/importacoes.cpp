/*
 * Brings payment forms, customers, sellers and users from four text files into the database. Each
 * button procedure hands Importa a parser and an applier; Importa parses the whole file through
 * LeLinhas before it opens the transaction, then calls the applier once per record. Forms are
 * written over or added, while the other three registers follow the record's control letter. The
 * record functions catch their own errors, so a refused record is logged while the others are
 * still committed and the file is deleted. A customer's balance is kept as one receivable without
 * a sale. The customer and user steps write for dm.EmpresaAtual, which must be set before they
 * run.
 */
#include "integrador/importacoes.h"

#include "integrador/importa_arquivo.h"
#include "integrador/processos.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/util/password.h>

#include <cmath>
#include <optional>
#include <filesystem>
#include <fstream>

namespace integrador {

namespace db = platform::db;
namespace sys = platform::sys;
namespace fs = std::filesystem;

namespace {
using detalhe::Exec;
using detalhe::Importa;
using detalhe::Passo;
using detalhe::Trim;

db::Value Hoje() { return db::Value::Date(sys::Date()); }

// Forms carry no control letter here: each record is written over the form with the same code, or
// added, and none is deleted.
void AplicaForma(TDM& dm, const RegistroForma& f) { PeocessaForma(dm, f); }

// 'I' writes the customer and 'E' deletes it by code. With any other letter the record does
// nothing and leaves no line in the log.
void AplicaCliente(TDM& dm, const RegistroCliente& c) {
    if (c.Controle == 'I') InsereCliente(dm, c);
    else if (c.Controle == 'E') DeletaCliente(dm, c.Cod);
}
void AplicaVendedor(TDM& dm, const RegistroVendedor& v) {
    if (v.Controle == 'I') InsereVendedor(dm, v);
    else if (v.Controle == 'E') DeletaVendedor(dm, v.Codigo);
}
void AplicaUsuario(TDM& dm, const RegistroUsuario& u) {
    if (u.controle == 'I') InsereUsuario(dm, u);
    else if (u.controle == 'E') ExcluiUsuario(dm, u.codigo);
}

// Tells a duplicate key from other refusals by the engine's message text, case included. Callers
// use it to stay silent about duplicates, so a message without that word in capitals would be
// logged as an ordinary error.
bool Unique(const std::exception& e) { return std::string(e.what()).find("UNIQUE") != std::string::npos; }

}  // namespace

// Binary mode leaves a CR at the end of each line of a CR LF file, so the parsers receive it. A
// line break at the very end of the file adds no empty last line, and an empty file gives an empty
// list.
std::vector<std::string> LeLinhas(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw sys::Exception("Não foi possível ler " + caminho);
    std::vector<std::string> linhas;
    std::string l;
    while (std::getline(f, l)) linhas.push_back(l);
    // getline also stops on a read error, not only at the end of the file. Without this test a
    // half-read file would be applied as if complete and then deleted; the throw makes Importa log
    // the error and keep the file.
    if (f.bad()) throw sys::Exception("Não foi possível ler " + caminho);
    return linhas;
}

// One statement updates or inserts by COD_TPV, so an existing form has all the listed columns
// overwritten, the constant 'N' and 1 included. Only the text "1" means a down payment. The
// percentage is rounded to a whole number, halves going to the even one under the default rounding
// mode: 33.5 becomes 34, 32.5 becomes 32.
void PeocessaForma(TDM& dm, const RegistroForma& f) {
    try {
        Exec(dm,
             "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
             "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, TABELA_PRECO_TPV, CODIGO_CLASSIFICACAO) VALUES "
             "(:COD_TPV, :NOME_TPV, :QTDPARCELAS_TPV, :DIASPRIPARC_TPV, :DIASENTREPARC_TPV,:POSSUI_ENTRADA, "
             ":PERC_ENTRADA, :TABELA_PRECO_TPV, :CODIGO_CLASSIFICACAO) MATCHING(COD_TPV)",
             {{"COD_TPV", f.codigo},
              {"NOME_TPV", f.descricao},
              {"QTDPARCELAS_TPV", f.parcelas},
              {"DIASPRIPARC_TPV", f.dias_pri},
              {"DIASENTREPARC_TPV", f.dias_entre},
              {"POSSUI_ENTRADA", f.entrada == "1" ? "S" : "N"},
              {"PERC_ENTRADA", std::nearbyint(f.porc_entrada)},
              {"TABELA_PRECO_TPV", "N"},
              {"CODIGO_CLASSIFICACAO", 1}});
    } catch (const std::exception& e) {
        // A duplicate is passed over without a log line. In both cases the exception ends here, so
        // Importa goes on with the next form in the same transaction.
        if (!Unique(e))
            dm.EscreveLog("Erro Inserindo Formas: " + std::to_string(f.codigo) + " M:" + e.what());
    }
}

// Tries the update first and inserts only when no row had the code, then brings the balance into
// line. FJ_CLI comes from the length of the document text as it arrived, punctuation included and
// before the cut: 14 characters give F, 18 give J. A limit of zero switches limit control off, and
// an empty blocked flag is stored as N.
void InsereCliente(TDM& dm, const RegistroCliente& c) {
    try {
        // Texts cut to their columns, so that a long city does not refuse the customer.
        const db::Binds arquivo = {{"COD_CLI", c.Cod},
                                   {"FJ_CLI", c.cpf.size() < 15 ? "F" : "J"},
                                   {"NOME_CLI", Corta(c.nome, 60)},
                                   {"ENDRES_CLI", Corta(c.endereco, 50)},
                                   {"BAIRES_CLI", Corta(c.bairro, 30)},
                                   {"CIDRES_CLI", Corta(c.municipio, 30)},
                                   {"ESTRES_CLI", Corta(c.uf, 2)},
                                   {"CEPRES_CLI", Corta(c.cep, 9)},
                                   {"TELRES_CLI", Corta(c.telefone, 13)},
                                   {"CNPJ_CLI", Corta(c.cpf, 18)},
                                   {"DOC_CLI", Corta(c.ie, 20)},
                                   {"LIMITE_CLI", c.limite},
                                   {"CONTROLAR_LIMITE", c.limite != 0 ? "S" : "N"},
                                   {"BLOQUEADO_CLI", c.bloq.empty() ? "N" : c.bloq}};
        // An existing customer keeps every column the file does not carry.
        const std::int64_t n = Exec(dm,
                                    "UPDATE CLIENTE SET FJ_CLI = :FJ_CLI, NOME_CLI = :NOME_CLI, ENDRES_CLI = :ENDRES_CLI, "
                                    "BAIRES_CLI = :BAIRES_CLI, CIDRES_CLI = :CIDRES_CLI, ESTRES_CLI = :ESTRES_CLI, "
                                    "CEPRES_CLI = :CEPRES_CLI, TELRES_CLI = :TELRES_CLI, CNPJ_CLI = :CNPJ_CLI, "
                                    "DOC_CLI = :DOC_CLI, LIMITE_CLI = :LIMITE_CLI, CONTROLAR_LIMITE = :CONTROLAR_LIMITE, "
                                    "BLOQUEADO_CLI = :BLOQUEADO_CLI WHERE COD_CLI = :COD_CLI",
                                    arquivo);
        if (n == 0) {
            db::Binds novo = arquivo;
            // The defaults of a new customer are added to a copy of the file's values, as the
            // insert names both sets. They stay out of the update, so a later file does not reset
            // them.
            novo.insert(novo.end(), {{"ATIVO_CLI", "S"},
                                     {"COD_CON", 1},
                                     {"COD_CLA", 1},
                                     {"DATACADASTRO_CLI", Hoje()},
                                     {"IMP_SALDO_PENDENTE_CLI", "S"},
                                     {"TIPO_CREDITO_CLI", "PC"},
                                     {"ATRAZO_MAXIMO_CLI", 0}});
            Exec(dm,
                 "INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ENDRES_CLI, BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, "
                 "CEPRES_CLI, TELRES_CLI, CNPJ_CLI, DOC_CLI, LIMITE_CLI, CONTROLAR_LIMITE, BLOQUEADO_CLI, ATIVO_CLI, "
                 "COD_CON, COD_CLA, DATACADASTRO_CLI, IMP_SALDO_PENDENTE_CLI, TIPO_CREDITO_CLI, ATRAZO_MAXIMO_CLI) "
                 "VALUES (:COD_CLI, :FJ_CLI, :NOME_CLI, :ENDRES_CLI, :BAIRES_CLI, :CIDRES_CLI, :ESTRES_CLI, "
                 ":CEPRES_CLI, :TELRES_CLI, :CNPJ_CLI, :DOC_CLI, :LIMITE_CLI, :CONTROLAR_LIMITE, :BLOQUEADO_CLI, "
                 ":ATIVO_CLI, :COD_CON, :COD_CLA, :DATACADASTRO_CLI, :IMP_SALDO_PENDENTE_CLI, :TIPO_CREDITO_CLI, "
                 ":ATRAZO_MAXIMO_CLI)",
                 novo);
        }
        // Runs once the customer row is there, whichever statement wrote it. A failure in it is
        // logged under the customer's message below, and the customer's own row stays in the
        // transaction.
        AtualizaContaCLiente(dm, c);
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo cliente COD: " + std::to_string(c.Cod) + " M:" + e.what());
    }
}

// Keeps the balance row equal to what the file says: removed when nothing is owed, otherwise
// updated or created. It has no try of its own, so a database error goes to the caller, and
// InsereCliente is the one that logs it.
void AtualizaContaCLiente(TDM& dm, const RegistroCliente& c) {
    const db::Binds chave = {{"COD_CLI", c.Cod}, {"COD_EMP", dm.EmpresaAtual}};
    // One read of the customer's receivables: the balance row (the customer's
    // one row without a sale; a sale's receivable is never taken for it) and
    // whether any sale's receivable is there to clear.
    db::Query& contas = dm.Preparada(
        "SELECT MIN(CASE WHEN COD_VENDA IS NULL THEN COD_CTR END), COUNT(COD_VENDA) FROM CONTAS_RECEBER "
        "WHERE COD_CLI = :COD_CLI AND COD_EMP = :COD_EMP");
    for (const auto& [nome, valor] : chave) contas.ParamByName(nome).SetValue(valor);
    contas.Open();
    // An aggregate without GROUP BY gives exactly one row, even for a customer without
    // receivables, so the fields are read without an Eof test. MIN is then NULL and saldo stays
    // empty. COUNT(COD_VENDA) skips NULLs and so counts only receivables that belong to sales.
    std::optional<db::Value> saldo;
    if (!contas.Fields(0).IsNull()) saldo = contas.Fields(0).GetValue();
    const bool deVendas = contas.Fields(1).AsInt64() > 0;
    // The prepared query is shared by every customer of the file, so it is closed before the next
    // call binds and opens it again.
    contas.Close();
    // Receivables of handed-over sales go once the outside system has taken
    // VENDAS.TXT, and only the served company's.
    std::error_code ec;
    // While VENDAS.TXT is still there, nothing is cleared. Otherwise a sale with STATUS_EXPORTA 0
    // keeps its receivables: if sale 10 has 0 and sale 11 has 1, only those of 11 go. The EXISTS
    // also keeps NULL codes out of the list; a single NULL in it would make NOT IN match no row.
    if (deVendas && !fs::exists(dm.Arquivo("VENDAS.TXT"), ec))
        Exec(dm,
             "DELETE FROM CONTAS_RECEBER R WHERE R.COD_CLI = :COD_CLI AND R.COD_EMP = :COD_EMP "
             "AND R.COD_VENDA IS NOT NULL AND R.COD_VENDA NOT IN (SELECT V.COD_VEN FROM VENDAS V "
             "WHERE V.STATUS_EXPORTA = 0 AND V.COD_EMP = :COD_EMP AND EXISTS (SELECT 1 FROM CONTAS_RECEBER X "
             "WHERE X.COD_VENDA = V.COD_VEN AND X.COD_EMP = V.COD_EMP))",
             chave);
    // Zero or a credit means no balance row at all. An existing one is deleted by its own COD_CTR,
    // so receivables of sales are not touched, and the function ends before the write below.
    if (c.saldo_devedor <= 0) {
        if (saldo)
            Exec(dm, "DELETE FROM CONTAS_RECEBER WHERE COD_CLI = :COD_CLI AND COD_CTR = :COD_CTR AND COD_EMP = :COD_EMP",
                 {{"COD_CLI", c.Cod}, {"COD_CTR", saldo->AsInteger()}, {"COD_EMP", dm.EmpresaAtual}});
        return;
    }
    const sys::TDateTime hoje = sys::Date();
    // The dates are worked back from the days overdue. With 10 days, the due date is today minus
    // 10 and the issue date today minus 15; with 0, the due date lies 365 days ahead and the issue
    // date 5 days back. A new COD_CTR is drawn only when there is no balance row to reuse.
    const db::Binds valores = {
        {"COD_CLI", c.Cod},
        {"COD_EMP", dm.EmpresaAtual},
        {"DATA_CTR", db::Value::Date(hoje - (c.dias_atrazo + 5))},
        {"VENCTO_CTR", db::Value::Date(c.dias_atrazo != 0 ? hoje - c.dias_atrazo : hoje + 365)},
        {"VALOR_CTR", sys::Currency::FromDouble(c.saldo_devedor)},
        {"COD_CTR", saldo ? saldo->AsInteger() : dm.Prxcod("CONTAS_RECEBER", "COD_CTR")}};
    if (saldo)
        Exec(dm,
             "UPDATE CONTAS_RECEBER SET SEQUENCIA_CTR = 1, DATA_CTR = :DATA_CTR, VENCTO_CTR = :VENCTO_CTR, "
             "VALOR_CTR = :VALOR_CTR, COD_COB = 1, PARCELA_CTR = 1, CODIGO_CLASSIFICACAO = 1 "
             "WHERE COD_CLI = :COD_CLI AND COD_CTR = :COD_CTR AND COD_EMP = :COD_EMP",
             valores);
    else
        Exec(dm,
             "INSERT INTO CONTAS_RECEBER (COD_CLI, COD_CTR, COD_EMP, SEQUENCIA_CTR, DATA_CTR, VENCTO_CTR, VALOR_CTR, "
             "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (:COD_CLI, :COD_CTR, :COD_EMP, 1, :DATA_CTR, "
             ":VENCTO_CTR, :VALOR_CTR, 1, 1, 1)",
             valores);
}

// A code that is not in the table deletes nothing and is not logged, as the row count is ignored.
// A refusal by the database is logged and the next record goes on.
void DeletaCliente(TDM& dm, int cod) {
    try {
        Exec(dm, "delete from cliente where cod_cli=:cod_cli", {{"cod_cli", cod}});
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo cliente COD: " + std::to_string(cod) + " M:" + e.what());
    }
}

void InsereVendedor(TDM& dm, const RegistroVendedor& v) {
    try {
        // An existing seller keeps his commission and status: the file carries the name only.
        const db::Binds b = {{"COD_VEND", v.Codigo}, {"NOME_VEND", Corta(v.Vendedor, 50)}};
        // No row updated means a new seller, who starts active and with zero commission. The same
        // binds serve both statements, so both must use exactly these two parameters.
        if (Exec(dm, "UPDATE VENDEDOR SET NOME_VEND = :NOME_VEND WHERE COD_VEND = :COD_VEND", b) == 0)
            Exec(dm,
                 "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND, COMISSAO_VEND) "
                 "VALUES (:COD_VEND, :NOME_VEND, 'S', 0)",
                 b);
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo Vendedor COD: " + std::to_string(v.Codigo) + " M:" + e.what());
    }
}

void DeletaVendedor(TDM& dm, int cod) {
    try {
        Exec(dm, "delete from vendedor where COD_VEND=:COD_VEND", {{"COD_VEND", cod}});
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo Vendedor COD: " + std::to_string(cod) + " M:" + e.what());
    }
}

// The name is trimmed, cut to 10 characters and put in capitals: " maria da silva" becomes "MARIA
// DA S". Only a to z are raised; accented letters stay as they came.
void InsereUsuario(TDM& dm, const RegistroUsuario& u) {
    try {
        std::string nome = Corta(Trim(u.usuario), 10);
        for (char& ch : nome)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        // Hashed on arrival, as the sign-in keeps and checks it.
        const db::Binds b = {{"COD_USU", u.codigo},
                             {"NOME_USU", nome},
                             {"OPERADOR_CAIXA", Trim(u.caixa)},
                             {"SENHA_USU", platform::util::HashPassword(Trim(u.senha))}};
        // A new user enters group 1, while an existing one keeps his group. The password is
        // replaced on each 'I' record, even when the file repeats the same one.
        if (Exec(dm,
                 "UPDATE USUARIO SET NOME_USU = :NOME_USU, OPERADOR_CAIXA = :OPERADOR_CAIXA, SENHA_USU = :SENHA_USU "
                 "WHERE COD_USU = :COD_USU",
                 b) == 0)
            Exec(dm,
                 "INSERT INTO USUARIO (COD_GRUPO, COD_USU, NOME_USU, OPERADOR_CAIXA, SENHA_USU) "
                 "VALUES (1, :COD_USU, :NOME_USU, :OPERADOR_CAIXA, :SENHA_USU)",
                 b);
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo Usuário COD: " + std::to_string(u.codigo) + " M:" + e.what());
    }
    // The link to the served company has its own try, so it is attempted even when the write above
    // was refused. Matching on both columns makes a repeated import harmless and leaves the user's
    // links to other companies alone.
    try {
        Exec(dm,
             "UPDATE OR insert into EMPRESA_USUARIO( COD_USU, COD_EMP  ) Values( :COD_USU, :COD_EMP ) "
             "MATCHING( COD_USU, COD_EMP )",
             {{"COD_USU", u.codigo}, {"COD_EMP", dm.EmpresaAtual}});
    } catch (const std::exception& e) {
        if (!Unique(e))
            dm.EscreveLog("Erro Inserindo Usuario Empresa: " + std::to_string(u.codigo) + "/" +
                          std::to_string(dm.EmpresaAtual) + " M:" + e.what());
    }
}

void ExcluiUsuario(TDM& dm, int cod) {
    try {
        Exec(dm, "delete from USUARIO where COD_USU=:COD_USU", {{"COD_USU", cod}});
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo Usuário COD: " + std::to_string(cod) + " M:" + e.what());
    }
}

// The five texts fill Passo by position: file name, status text, first log line, last log line and
// error prefix. They are all plain strings, so two of them swapped would still compile.
void btnImportaFormasClick(TDM& dm) {
    Importa<RegistroForma>(dm,
                           {"FORMAS.TXT", "Formas de Pagamento", "IMPORTAÇÃO FORMAS INICIO",
                            "Importação de FORMAS Concluida! ", "Erro Formas: "},
                           PegaValoresFormas, AplicaForma);
}

void btnClientesClick(TDM& dm) {
    Importa<RegistroCliente>(dm,
                             {"CLIENTES.TXT", "Clientes", "IMPORTAÇÃO CLIENTES INICIO",
                              "Importação de Clientes Concluida!", "Erro Clientes: "},
                             PegaValoresCli, AplicaCliente);
}

void btnvendedoresClick(TDM& dm) {
    Importa<RegistroVendedor>(dm,
                              {"VENDEDORES.TXT", "Vendedores", "IMPORTAÇÃO VENDEDORES INICIO",
                               "Importação de Vendedores Concluida! ", "Erro Vendedores: "},
                              PegaValoresVend, AplicaVendedor);
}

// The status text appears even when there is no file, because Importa shows it before looking for
// one; the log lines are written only for a file that is really processed.
void btnUsuariosClick(TDM& dm) {
    Importa<RegistroUsuario>(dm,
                             {"USUARIOS.TXT", "Usuarios", "IMPORTAÇÃO USUARIOS INICIO",
                              "Importação de USUARIOS Concluida! ", "Erro Usuarios: "},
                             PegaValoresUsu, AplicaUsuario);
}

}  // namespace integrador
