/*
 * Lists the cheques open for deposit and records a deposit of chosen ones. Which date column a
 * deposit fills follows from the dates a cheque already has: first deposit, second deposit, then
 * payment. Lista builds one SQL text from a shared SELECT plus optional conditions, and
 * LeChequeDeposito turns its rows into structures. Deposita does its writing in one transaction:
 * it updates each cheque and, as the company's parameters ask, adds account postings and one cash
 * movement. The history texts are cut by characters, not bytes.
 */
#include "backoffice/finance/deposito.h"
#include "backoffice/finance/comum_pagar.h"
#include "backoffice/base/empresas_usuario.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// The first empty date in this order decides, and later ones are not looked at: with priDep filled
// and segDep empty the answer is SegundoDeposito, whatever pagtoDev holds. With all three filled
// no step is left.
PassoDeposito PassoDoDeposito(const std::optional<TDateTime>& priDep, const std::optional<TDateTime>& segDep,
                              const std::optional<TDateTime>& pagtoDev) {
    if (!priDep) return PassoDeposito::PrimeiroDeposito;
    if (!segDep) return PassoDeposito::SegundoDeposito;
    if (!pagtoDev) return PassoDeposito::Pagamento;
    return PassoDeposito::Nenhum;
}

// Counts UTF-8 characters, so a cut never splits an accented letter. Each round takes one lead
// byte and then its continuation bytes (10xxxxxx). With "DEPÓSITO" and n = 4, Ó takes two bytes,
// so i ends at 5 and the result is "DEPÓ". A shorter text comes back whole.
std::string PrimeirosCaracteres(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t conta = 0; i < s.size() && conta < n; ++conta) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(s.substr(0, i));
}

std::string HistoricoChequeDepositado(const std::string& emitente) {
    // The fixed part has 19 characters, which leaves 81 for the issuer's name.
    return PrimeirosCaracteres("DEPÓSITO CHEQUE DE " + emitente, 100);
}

std::string HistoricoFluxoDeposito(TDateTime data, const std::string& nomeConta) {
    // The fixed words, the date and the opening parenthesis use 33 of the 60 characters. A name of
    // up to 26 keeps its closing parenthesis; a longer one is cut at the end.
    return PrimeirosCaracteres(
        "DEPÓSITO EFETUADO EM " + platform::sys::FormatDateTime("dd/mm/yyyy", data) + " (" + Trim(nomeConta) + ")", 60);
}

Currency TotalDeposito(const std::vector<ChequeDeposito>& cheques) {
    Currency t;
    for (const auto& c : cheques) t += c.valor;
    return t;
}

namespace {

// A column name cannot be a bound parameter, so Deposita joins this result into its SQL text; the
// names therefore stay fixed literals here. Nullptr means there is no step left, and the caller
// must test for it before building the statement.
const char* kColunaDoPasso(PassoDeposito p) {
    switch (p) {
        case PassoDeposito::PrimeiroDeposito: return "PRIDEP_CHE";
        case PassoDeposito::SegundoDeposito: return "SEGDEP_CHE";
        case PassoDeposito::Pagamento: return "PAGTODEV_CHE";
        case PassoDeposito::Nenhum: break;
    }
    return nullptr;
}

}  // namespace

// CLIENTE is joined twice, as the customer (C) and as the issuer (E), hence the alias EMITENTE.
// The inner joins leave out a cheque whose customer, issuer or bank is missing, while the LEFT
// JOIN keeps one that has no account yet. The text ends without a WHERE, so users add their own.
const char* const kChequesComNomes =
    "SELECT H.COD_CHE, H.COD_CLI, H.COD_EMITENTE, H.COD_BANCO, H.AGENCIA_CHE, H.CONTA_CHE, H.NUMERO_CHE,"
    " H.EMISSAO_CHE, H.VENCTO_CHE, H.VALOR_CHE, H.PRIDEP_CHE, H.PRIDEV_CHE, H.SEGDEP_CHE, H.SEGDEV_CHE,"
    " H.PAGTODEV_CHE, H.OBS_CHE, H.COD_EMP, H.SELECIONADO_CHE, H.COD_REPASSE, H.DESTINO_CHE, C.NOME_CLI,"
    " E.NOME_CLI AS EMITENTE, B.NOME_BAN, H.COD_CONTA, CC.NOME_CONTA"
    " FROM CHEQUE H INNER JOIN CLIENTE C ON (C.COD_CLI = H.COD_CLI)"
    " INNER JOIN CLIENTE E ON (E.COD_CLI = H.COD_EMITENTE)"
    " INNER JOIN BANCO B ON (B.COD_BAN = H.COD_BANCO)"
    " LEFT JOIN CONTAS_CORRENTE CC ON (CC.COD_CONTA = H.COD_CONTA)";

// Columns are matched by name, so a column renamed in the SELECT must be renamed here too. Three
// similar ones differ: CONTA_CHE is the cheque's own account, COD_CONTA and NOME_CONTA the account
// joined from CONTAS_CORRENTE.
void LeChequeDeposito(platform::db::DataSet& q, ChequeDeposito& c) {
    using C = ChequeDeposito;
    LeCampos<C>(q, c,
                {{"COD_CHE", &C::codigo}, {"COD_EMP", &C::codEmp}, {"COD_CLI", &C::codCli},
                 {"COD_EMITENTE", &C::codEmitente}, {"COD_BANCO", &C::codBanco}, {"COD_CONTA", &C::codConta},
                 {"NOME_CONTA", &C::contaDeposito}, {"DESTINO_CHE", &C::destino}, {"VALOR_CHE", &C::valor},
                 {"NOME_CLI", &C::cliente}, {"EMITENTE", &C::emitente}, {"NOME_BAN", &C::banco},
                 {"AGENCIA_CHE", &C::agencia}, {"CONTA_CHE", &C::conta}, {"NUMERO_CHE", &C::numero},
                 {"OBS_CHE", &C::obs}, {"EMISSAO_CHE", &C::emissao}, {"VENCTO_CHE", &C::vencto},
                 {"PRIDEP_CHE", &C::priDep}, {"PRIDEV_CHE", &C::priDev}, {"SEGDEP_CHE", &C::segDep},
                 {"SEGDEV_CHE", &C::segDev}, {"PAGTODEV_CHE", &C::pagtoDev}});
}

std::vector<ChequeDeposito> DepositoService::Lista(const FiltroDeposito& f) {
    if (platform::sys::DateOf(f.inicio) > platform::sys::DateOf(f.fim)) throw ErroFinanceiro(kDataFinalMenor);
    // The outer parenthesis opened here is closed after the optional part. Without it the customer
    // and company conditions added later would bind only to the last OR branch.
    std::string sql = std::string(kChequesComNomes) +
        " WHERE ((H.VENCTO_CHE BETWEEN :INI AND :FIM AND H.PRIDEP_CHE IS NULL)";
    // Returned cheques come in whatever their due date: one due in January, returned and not
    // deposited again, still shows when the period is March.
    if (f.incluirDevolvidos)
        sql += " OR (H.PRIDEV_CHE IS NOT NULL AND H.SEGDEP_CHE IS NULL)"
               " OR (H.SEGDEV_CHE IS NOT NULL AND H.PAGTODEV_CHE IS NULL)";
    sql += ")";
    db::Binds b = {{"INI", db::Value::Date(platform::sys::DateOf(f.inicio))},
                   {"FIM", db::Value::Date(platform::sys::DateOf(f.fim))}};
    // A zero customer code means no customer filter.
    if (f.codCli) ComCondicao(sql, b, "H.COD_CLI = :CLI", "CLI", f.codCli);
    AcrescentaEmpresas(sql, b, "H.COD_EMP", f.todasEmpresas, codEmp_, codUsu_, "EMP");
    // The code breaks ties between cheques due on the same day, so the order stays the same from
    // one listing to the next.
    sql += " ORDER BY H.VENCTO_CHE, H.COD_CHE";
    return LeTodos<ChequeDeposito>(db_, sql, b, [](db::Query& q) {
        ChequeDeposito c;
        LeChequeDeposito(q, c);
        return c;
    });
}

std::optional<std::string> DepositoService::NomeConta(int codConta) {
    auto v = db::QueryValue(db_, "SELECT NOME_CONTA FROM CONTAS_CORRENTE WHERE COD_CONTA = :C", {{"C", codConta}});
    // No such account and an account without a name both give nullopt, so the caller sees one kind
    // of "not found".
    if (!v || v->IsNull()) return std::nullopt;
    return v->AsString();
}

std::optional<std::string> DepositoService::NomeCliente(int codCli) {
    auto v = db::QueryValue(db_, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}});
    if (!v || v->IsNull()) return std::nullopt;
    return v->AsString();
}

Currency DepositoService::Deposita(const std::vector<int>& codigos, int codConta, TDateTime data) {
    // This check and the two after it stand outside the try, so their own messages reach the
    // caller instead of the general deposit error.
    if (codConta <= 0) throw ErroFinanceiro(kDigiteConta);
    // The function granted to the group, as its menu item asks; the form may be opened otherwise.
    ExigeAcesso(kAcessoDeposito, "C");
    if (codigos.empty()) throw ErroFinanceiro(kSelecioneCheques);
    const TDateTime dia = platform::sys::DateOf(data);
    Currency total;
    // Everything below shares one transaction, and nothing is committed unless the Commit at the
    // end is reached: one failing cheque stops the whole deposit.
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        const auto par = db::QueryRow(t,
                                      "SELECT LANCAR_CHEQUES_CC, COD_DOC, LANCAR_CHEQUE_CAIXA FROM PARAMETROS"
                                      " WHERE COD_EMP = :E",
                                      {{"E", codEmp_}});
        // Without a parameter row both flags are false and the document code is null, so only the
        // cheques are updated. Trim lets a padded "S" count as well.
        const bool lancaCC = par && Trim(par->At(0).AsString()) == "S";
        const bool lancaCaixa = par && Trim(par->At(2).AsString()) == "S";
        const db::Value codDoc = par ? par->At(1) : db::Value();
        const auto nomeConta = db::QueryValue(t, "SELECT NOME_CONTA FROM CONTAS_CORRENTE WHERE COD_CONTA = :C",
                                              {{"C", codConta}});
        // An unknown account stops the deposit before any cheque is touched; the name is needed
        // again for the cash movement's history.
        if (!nomeConta || nomeConta->IsNull()) throw ErroFinanceiro(kErroDeposito);
        for (int cod : codigos) {
            // The dates are read again inside the transaction, because the list the user chose
            // from may be out of date.
            const auto c = db::QueryRow(t,
                                        "SELECT H.PRIDEP_CHE, H.SEGDEP_CHE, H.PAGTODEV_CHE, H.VALOR_CHE, H.NUMERO_CHE,"
                                        " E.NOME_CLI FROM CHEQUE H INNER JOIN CLIENTE E ON (E.COD_CLI = H.COD_EMITENTE)"
                                        " WHERE H.COD_CHE = :C",
                                        {{"C", cod}});
            if (!c) throw ErroFinanceiro(kErroDeposito);
            auto opt = [](const db::Value& v) -> std::optional<TDateTime> {
                if (v.IsNull()) return std::nullopt;
                return v.AsDateTime();
            };
            const char* coluna = kColunaDoPasso(PassoDoDeposito(opt(c->At(0)), opt(c->At(1)), opt(c->At(2))));
            // A cheque another station moved to its end meanwhile: nothing to deposit, so no posting either.
            if (!coluna) throw ErroFinanceiro(kErroDeposito);
            // The column must still be empty when the update runs. If another station filled it
            // after the read above, no row matches, the count is not 1 and the deposit is
            // abandoned.
            if (Executa(db_, t,
                        std::string("UPDATE CHEQUE SET COD_CONTA = :CONTA, ") + coluna +
                            " = :DATA WHERE COD_CHE = :C AND " + coluna + " IS NULL",
                        {{"CONTA", codConta}, {"DATA", db::Value::Date(dia)}, {"C", cod}}) != 1)
                throw ErroFinanceiro(kErroDeposito);
            const Currency valor = c->At(3).AsCurrency();
            total += valor;
            // One posting per cheque, with its own number, value and issuer; the deposit day
            // serves as both issue and due date.
            if (lancaCC) {
                Executa(db_, t,
                        "INSERT INTO LANCAMENTOS_CONTAS_CORRENTE (COD_LAN, COD_CONTA, DATAEMI_LAN, DATAVENC_LAN,"
                        " NUM_CHEQUE_LAN, VALOR_LAN, CONCILIADO_LAN, DC_LAN, HISTORICO_LAN, COD_DOC, DOCUMENTO_LAN,"
                        " COD_EMP) VALUES (NEXT VALUE FOR GNT_COD_CC, :CONTA, :DATA, :DATA2, :NUM, :VALOR, 1, 1, :HIST,"
                        " :DOC, 'DEPÓSITO', :EMP)",
                        {{"CONTA", codConta}, {"DATA", db::Value::Date(dia)}, {"DATA2", db::Value::Date(dia)},
                         {"NUM", c->At(4)}, {"VALOR", valor}, {"HIST", HistoricoChequeDepositado(c->At(5).AsString())},
                         {"DOC", codDoc}, {"EMP", codEmp_}});
            }
        }
        // The cash gets a single movement for the sum, after the loop: cheques of 100 and 250 give
        // two account postings but one movement of 350.
        if (lancaCaixa) {
            Executa(db_, t, "EXECUTE PROCEDURE INS_FLUXO(:CAIXA, :EMP, :DATA, 'C', :VALOR, :HIST, NULL)",
                    {{"CAIXA", codCaixa_}, {"EMP", codEmp_}, {"DATA", db::Value::Date(dia)}, {"VALOR", total},
                     {"HIST", HistoricoFluxoDeposito(dia, nomeConta->AsString())}});
        }
        s.Commit();
    } catch (const SemPermissao&) {
        throw;
    } catch (const std::exception&) {
        // Any other failure, including the specific throws above and database errors, reaches the
        // caller as the same general message; only a missing permission keeps its own type.
        throw ErroFinanceiro(kErroDeposito);
    }
    return total;
}

}  // namespace backoffice::finance
