/*
 * Sells on credit: it checks the customer and the sale type, divides the amount into instalments
 * and keeps them in CONTAS_RECEBER. BuscaTipoVenda and BuscaCliente come first, because Confirma
 * uses the plan and the customer they left in the object without reading them again. Tag chooses
 * the path: 0 just records the choice in the shared sale state, 10 works on the sale in
 * CodVendaPED, and other values on the open sale. Sair runs last and copies the customer to the
 * consumer data of the coupon. The free functions serve supervisor releases, checks of typed
 * fields and a summary of a customer's credit and cheques.
 */
#include "pos/checkout/cliente.h"

#include "pos/core/texto.h"
#include "pos/core/consulta.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pos::checkout {

namespace {

// Both times are cut to whole days first, so from 23:00 yesterday to 01:00 today counts as one
// day. The later date comes first; a date still ahead gives a negative number.
int DiasEntre(sys::TDateTime depois, sys::TDateTime antes) {
    return static_cast<int>(std::floor(depois) - std::floor(antes));
}

// "PR" gets its own wording here; the other types use the shared description.
std::string RotuloCredito(const std::string& tipo) { return tipo == "PR" ? "PROMISSORIA" : DescricaoTipoCredito(tipo); }

}  // namespace

TDadosCliente::TDadosCliente(ContextoJanelas& dm) : dm_(dm) {}

// The statements on the sale take their key from here, so one Tag leads them all to the same sale.
int TDadosCliente::CodVenda() const { return Tag == 10 ? CodVendaPED : Venda().CodVenda; }

void TDadosCliente::Mensagem(const std::string& texto) {
    if (dm_.Aviso) dm_.Aviso(texto, "MVPDV - Aviso", "INFO");
}

// Loads the sale type and its instalment plan, which GeraParcelas later turns into receivables. A
// code of zero or less is refused before any query.
bool TDadosCliente::BuscaTipoVenda(int codTpv) {
    if (codTpv <= 0) {
        Mensagem("Digite o código do do Tipo de Venda");
        return false;
    }
    try {
        const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                    "SELECT NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
                                    "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO FROM TIPO_VENDA WHERE COD_TPV = :COD",
                                    {{"COD", codTpv}});
        const bool achou = r.has_value();
        if (achou) {
            CodTipoVenda = codTpv;
            NomeTipoVenda = (*r)["NOME_TPV"].AsString();
            // Only "P" selects the term price table; another letter or a blank column gives 0.
            TabelaPrazo = util::Trim((*r)["TABELA_PRECO_TPV"].AsString()) == "P" ? 1 : 0;
            Plano.QTDPARCELAS_TPV = (*r)["QTDPARCELAS_TPV"].AsInteger();
            Plano.DIASPRIPARC_TPV = (*r)["DIASPRIPARC_TPV"].AsInteger();
            Plano.DIASENTREPARC_TPV = (*r)["DIASENTREPARC_TPV"].AsInteger();
            Plano.POSSUI_ENTRADA = util::Trim((*r)["POSSUI_ENTRADA"].AsString());
            Plano.PERC_ENTRADA = (*r)["PERC_ENTRADA"].AsCurrency();
            // A sale type without a classification uses 1, so the receivables still get a value in
            // that column.
            CodClassificacao = (*r)["CODIGO_CLASSIFICACAO"].IsNull()
                                   ? 1
                                   : (*r)["CODIGO_CLASSIFICACAO"].AsInteger();
        }
        if (!achou) {
            TabelaPrazo = 0;
            NomeTipoVenda.clear();
            Mensagem("Tipo de Venda não Cadastrada");
        }
        return achou;
    } catch (const std::exception&) {
        Mensagem("Erro ao buscar o Tipo de Venda");
        return false;
    }
}

// Goes from cheap checks to costly ones: the customer row, then blocking and limit, then the open
// debts. FechaJanela tells the window to close, and it is set when the customer is refused for
// late payment, not for the other refusals.
bool TDadosCliente::BuscaCliente(int codCli) {
    EstadoVenda& v = Venda();
    FechaJanela = false;
    // Cleared before the query so that a failed search leaves nothing of the customer looked up
    // before.
    Cliente = {};
    try {
        // Inactive customers and other credit types are filtered out here and so are reported as
        // not registered. The left join keeps customers who have no CONVENIO.
        const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                    "SELECT C.COD_CLI, C.LIMITE_CLI, C.BLOQUEADO_CLI, C.NOME_CLI, C.ATRAZO_MAXIMO_CLI, V.NOME_CON, "
                                    "C.OBS_VENDA, C.TIPO_CREDITO_CLI, C.CONTROLAR_LIMITE, V.DESCONTO_CON FROM CLIENTE C LEFT JOIN "
                                    "CONVENIO V ON V.COD_CON = C.COD_CON WHERE C.COD_CLI = :COD AND C.ATIVO_CLI = 'S' AND "
                                    "C.TIPO_CREDITO_CLI IN ('PR', 'PC', 'DN')",
                                    {{"COD", codCli}});
        const bool achou = r.has_value();
        if (achou) {
            Cliente.COD_CLI = codCli;
            Cliente.NOME_CLI = (*r)["NOME_CLI"].AsString();
            Cliente.NOME_CON = (*r)["NOME_CON"].AsString();
            Cliente.OBS_VENDA = (*r)["OBS_VENDA"].AsString();
            Cliente.TIPO_CREDITO_CLI = util::Trim((*r)["TIPO_CREDITO_CLI"].AsString());
            Cliente.LCredito = RotuloCredito(Cliente.TIPO_CREDITO_CLI);
            Cliente.Bloqueado = util::Trim((*r)["BLOQUEADO_CLI"].AsString()) == "S";
            Cliente.ControlarLimite = util::Trim((*r)["CONTROLAR_LIMITE"].AsString()) == "S";
            Cliente.AtrasoMaximoCliente = (*r)["ATRAZO_MAXIMO_CLI"].AsInteger();
            Cliente.Limite = (*r)["LIMITE_CLI"].AsCurrency();
            Cliente.DescontoConvenio = (*r)["DESCONTO_CON"].AsCurrency();
        }
        if (!achou) {
            Mensagem("Cliente não Cadastrado");
            return false;
        }
    } catch (const std::exception&) {
        Cliente = {};
        Mensagem("Erro ao buscar o cliente");
        return false;
    }
    // The sale receives the flag and the discount before the customer is accepted; a refusal for
    // blocking or limit takes the discount back just below.
    v.ControlarLimite = Cliente.ControlarLimite;
    v.DescontoConvenio = Cliente.DescontoConvenio;
    // A zero limit refuses the customer only when the limit is controlled; with control off it
    // means nothing and the sale goes on.
    if (Cliente.Bloqueado || (Cliente.Limite == Currency() && Cliente.ControlarLimite)) {
        v.DescontoConvenio = Currency();
        Mensagem("Cliente Bloqueado,\nou está com o limite zerado\nVerifique com a Gerência");
        // The code returns to 0, the value for no customer, while the other fields stay as read.
        Cliente.COD_CLI = 0;
        return false;
    }
    // Needs COD_CLI and Limite already filled, and must come before the test of delay, which uses
    // the DiasAtraso it works out.
    BuscaDadosCliente();
    int maximo = 0;
    // The general maximum is tested before the customer's own, and 0 turns either off. With 30 in
    // general and 10 for the customer, 15 days late is refused quoting 10, and 40 days late
    // quoting 30.
    if (v.AtrasoMaximo > 0 && Cliente.DiasAtraso >= v.AtrasoMaximo) maximo = v.AtrasoMaximo;
    else if (Cliente.AtrasoMaximoCliente > 0 && Cliente.DiasAtraso >= Cliente.AtrasoMaximoCliente)
        maximo = Cliente.AtrasoMaximoCliente;
    if (maximo > 0) {
        Mensagem("O Cliente ultrapassou o atrazo máximo que é de " + std::to_string(maximo) + " dias");
        if (Tag == 1) v.SemVendaEmAndamento = true;
        FechaJanela = true;
        return false;
    }
    // An earlier refusal may have left this true, so acceptance has to reset it.
    if (Tag == 1) v.SemVendaEmAndamento = false;
    return true;
}

// Adds up the customer's unpaid receivables with interest and finds the longest delay, then takes
// the total from the limit.
void TDadosCliente::BuscaDadosCliente() {
    const EstadoVenda& v = Venda();
    Cliente.Divida = Currency();
    Cliente.DiasAtraso = 0;
    try {
        const auto contas = db::QueryRows(db::Scoped{dm_.IBTRServer()},
                                          "SELECT VENCTO_CTR, VALOR_CTR FROM CONTAS_RECEBER WHERE COD_CLI = :COD AND DTPAGTO_CTR IS NULL "
                                          "ORDER BY VENCTO_CTR",
                                          {{"COD", Cliente.COD_CLI}});
        const sys::TDateTime hoje = sys::Date();
        for (const auto& c : contas) {
            // Positive when overdue and negative when not yet due. The grace days are passed on as
            // well, so the interest rule gets the full delay.
            const int dias = DiasEntre(hoje, c.At(0).AsDateTime());
            Cliente.Divida += ValorComJuros(c.At(1).AsCurrency(), dias, v.DiasCarencia, v.JurosAtraso);
            // A delay within the grace days counts as none. With 5 days of grace, 5 days late
            // leaves 0, while 6 days late gives 6, not 1.
            if (dias > v.DiasCarencia) Cliente.DiasAtraso = std::max(Cliente.DiasAtraso, dias);
        }
    } catch (const std::exception&) {
        // The figures stay as far as they were read.
    }
    // Done after the try so that the balance always matches the debt held above. A limit of 1000
    // and a debt of 300 give 700; a larger debt makes it negative.
    Cliente.Saldo = Cliente.Limite - Cliente.Divida;
}

// Uses the balance left by BuscaCliente. Once Libera has set VendaLiberada the answer is false, so
// the supervisor is not asked again for the same sale.
bool TDadosCliente::PrecisaLiberacao() const {
    return Cliente.ControlarLimite && (Cliente.Limite == Currency() || Cliente.Saldo <= Currency()) &&
           !Venda().VendaLiberada;
}

// This only answers the question; the caller still has to call Confirma. The default customer
// never qualifies, nor does one who needs a release, since that has to be asked on screen.
bool TDadosCliente::ConfirmaSozinho() const {
    const EstadoVenda& v = Venda();
    return !dm_.config.MostraTelaFechamento && Tag == 1 && v.CodCliente != v.CodClientePadrao && !PrecisaLiberacao();
}

// Returns empty text on success and the message otherwise, leaving the display to the caller. The
// user name is trimmed and upper-cased, but the password goes as typed.
std::string LiberaPorSupervisor(ContextoJanelas& dm, TLiberacao tipo, int codVenda, const std::string& usuario,
                                const std::string& senha) {
    TAuthUser quem;
    if (ConfereSupervisor(dm, util::UpperCase(util::Trim(usuario)), senha, quem) != ResultadoSupervisor::Ok)
        return "Senha Inválida";
    // Indexed by the value of TLiberacao, so the texts must keep the order of that enum, and a new
    // kind needs its entry at the same position.
    static const char* const kAcao[] = {"LIBERAR VENDA", "LIBERAR DESCONTO", "", "LIBERAR PESO"};
    try {
        // The supervisor goes in USUARIO and the operator of the session in the note, so the log
        // tells who allowed the sale from who was at the till.
        db::Execute(db::Scoped{dm.IBTransaction()},
                    "INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) VALUES (:EMP, 'MVNFCE', 'VENDAS', "
                    ":USU, :ACAO, :OBS)",
                    {{"EMP", dm.sessao.CodEmp},
                     {"USU", quem.COD_USUARIO},
                     {"ACAO", std::string(kAcao[static_cast<int>(tipo)])},
                     {"OBS", "Venda " + std::to_string(codVenda) + " liberada por " + quem.USUARIO + " (operador " +
                                 std::to_string(dm.sessao.CodUsu) + ")"}});
    } catch (const std::exception&) {
        // A release nobody can trace is no release.
        return "Erro ao gravar a liberação";
    }
    return "";
}

// The flags are set after the password is accepted and the log written. A discount release sets no
// flag, so its caller has to act on the return value.
bool TDadosCliente::Libera(TLiberacao tipo, const std::string& usuario, const std::string& senha) {
    EstadoVenda& v = Venda();
    if (const std::string m = LiberaPorSupervisor(dm_, tipo, CodVenda(), usuario, senha); !m.empty()) {
        Mensagem(m);
        return false;
    }
    if (tipo == TLiberacao::Venda) v.VendaLiberada = true;
    if (tipo == TLiberacao::Peso) v.PesoLiberado = true;
    return true;
}

// Settles any release first, then either records the choice (Tag 0) or rewrites the sale's
// receivables. Confirmou becomes true only on a path that completed, and Sair depends on it for
// Tag 0.
bool TDadosCliente::Confirma() {
    EstadoVenda& v = Venda();
    if (PrecisaLiberacao()) {
        std::string usuario, senha;
        // The order of the tests matters: without a way to ask, or when the user gives up, Libera
        // is not called and the sale is refused.
        if (!PedeLiberacao || !PedeLiberacao(TLiberacao::Venda, usuario, senha) ||
            !Libera(TLiberacao::Venda, usuario, senha))
            return false;
    }
    // No receivable is written on this path; the customer, sale type, balance and payment form
    // wait in the shared state of the sale.
    if (Tag == 0) {
        v.CodCliente = Cliente.COD_CLI;
        v.CodTipoVenda = CodTipoVenda;
        v.SaldoCliente = Cliente.Saldo;
        v.CodFormaPagamento = dm_.BuscaFormaPagamento("PR");
        dm_.TabelaPrecoPrazo = TabelaPrazo;
        Confirmou = true;
        return true;
    }
    const int cob = dm_.RetornaIntegerTabela("CODIGO_COBRANCA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp);
    // The instalments are worked out before the transaction opens, so it holds nothing but the
    // writing.
    Parcelas = GeraParcelas(Plano, ValorParcelar, Tag == 1);
    try {
        // One unit of work: the sale, the old receivables out and the new in,
        // so a failure part way leaves the sale as it was.
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE VENDAS SET COD_TPV = :TPV, COD_CLI = :CLI, DESC_PESSOA_AUTORIZADA = :AUT WHERE COD_VEN = :VEN");
        q.ParamByName("TPV").SetAsInteger(CodTipoVenda);
        q.ParamByName("CLI").SetAsInteger(Cliente.COD_CLI);
        const std::string autorizado = util::Trim(Autorizado);
        // A blank name is stored as null, not as empty text.
        if (autorizado.empty()) q.ParamByName("AUT").Clear();
        else q.ParamByName("AUT").SetAsString(autorizado);
        q.ParamByName("VEN").SetAsInteger(CodVenda());
        q.ExecSQL();
        // Confirming again replaces the instalments; without this delete a second confirmation
        // would double the customer's debt.
        q.SetSQL("DELETE FROM CONTAS_RECEBER WHERE COD_VENDA = :VEN");
        q.ParamByName("VEN").SetAsInteger(CodVenda());
        q.ExecSQL();
        q.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, "
                 "VENCTO_CTR, VALOR_CTR, CAIXA_EMISSAO_CTR, PARCELA_CTR, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, "
                 "NUMDOCUMENTO_CTR, CODIGO_CLASSIFICACAO) VALUES (GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, :EMP, :HOJE, "
                 ":VEN, :CLI, :VENCTO, :VALOR, :CAIXA, :PARCELA, :PAGO_EM, :PAGO, :COB, :DOC, :CLASSE)");
        // Read once, so all instalments share the same issue date even if midnight passes during
        // the loop.
        const sys::TDateTime hoje = sys::Date();
        for (const TParcelaGerada& p : Parcelas) {
            q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
            q.ParamByName("HOJE").SetAsDate(hoje);
            q.ParamByName("VEN").SetAsInteger(CodVenda());
            q.ParamByName("CLI").SetAsInteger(Cliente.COD_CLI);
            // Each due date counts from today and not from the previous instalment: Dias 30 and 60
            // fall thirty and sixty days from now.
            q.ParamByName("VENCTO").SetAsDate(hoje + p.Dias);
            q.ParamByName("VALOR").SetAsCurrency(p.VALOR_CTR);
            q.ParamByName("CAIXA").SetAsInteger(dm_.sessao.CodCaixa);
            q.ParamByName("PARCELA").SetAsInteger(p.PARCELA_CTR);
            // The down payment is stored as already paid, today and in full, so the search for
            // unpaid receivables does not count it as debt.
            if (p.Entrada) {
                q.ParamByName("PAGO_EM").SetAsDate(hoje);
                q.ParamByName("PAGO").SetAsCurrency(p.VALOR_CTR);
            } else {
                // The query is reused for each row, so these must be cleared or the payment of the
                // down payment would carry over to the next instalments.
                q.ParamByName("PAGO_EM").Clear();
                q.ParamByName("PAGO").Clear();
            }
            q.ParamByName("COB").SetAsInteger(cob);
            q.ParamByName("DOC").SetAsString("COO " + std::to_string(v.CooVenda));
            q.ParamByName("CLASSE").SetAsInteger(CodClassificacao);
            q.ExecSQL();
        }
        scope.Commit();
        // The shared price table changes only after the commit; a failed write leaves it as it
        // was.
        dm_.TabelaPrecoPrazo = TabelaPrazo;
        Confirmou = true;
        return true;
    } catch (const std::exception& e) {
        Mensagem(std::string("Erro ao gravar as parcelas: ") + e.what());
        return false;
    }
}

// With Tag 0 there is nothing to copy unless Confirma succeeded. Other tags apart from 10 fill the
// data even without a confirmation.
void TDadosCliente::Sair() {
    // A PED sale prints no coupon.
    if ((Tag == 0 && !Confirmou) || Tag == 10) return;
    TDadosConsumidor& c = Venda().DadosConsumidor;
    try {
        const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                    "SELECT NOME_CLI, ENDRES_CLI, BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, CNPJ_CLI FROM CLIENTE "
                                    "WHERE COD_CLI = :COD",
                                    {{"COD", Cliente.COD_CLI}});
        // A customer without a row is handled like a failed query, by the handler below.
        if (!r) throw std::runtime_error("cliente");
        c.Nome = r->At(0).AsString();
        c.Endereco = r->At(1).AsString() + " - " + r->At(2).AsString() + " - " + r->At(3).AsString() + "- " +
                     r->At(4).AsString();
        c.Documento = r->At(5).AsString();
    } catch (const std::exception&) {
        // The whole structure is replaced, so no name or address from a partial read or an earlier
        // customer remains with this document.
        c = TDadosConsumidor{"", "", "999.999.999-99"};
    }
}

// Removes all receivables of the sale, including those from an earlier confirmation. Without a
// sale there is nothing to remove.
void TDadosCliente::Cancela() {
    if (CodVenda() == 0) return;
    try {
        db::Execute(db::Scoped{dm_.IBTransaction()}, "DELETE FROM CONTAS_RECEBER WHERE COD_VENDA = :VEN",
                    {{"VEN", CodVenda()}});
    } catch (const std::exception&) {
        Mensagem("Erro ao excluir as parcelas");
    }
}

// Returns the first refusal found, or empty text when the fields are good. Missing fields are
// tested before invalid ones, so a blank date asks for the date instead of being called invalid.
std::string VerificaAlteracaoParcela(Currency valor, const std::string& emissao, const std::string& vencimento) {
    // A date counts as empty when it has no digit, because a masked field left blank still holds
    // its slashes, as in "  /  /    ".
    const auto vazia = [](const std::string& t) {
        return std::none_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    if (valor == Currency()) return "Digite o valor";
    if (vazia(emissao)) return "Digite a data de emissão";
    if (vazia(vencimento)) return "Digite a data de vencimento";
    sys::TDateTime d;
    // The value parsed into `d` is not used; only whether both texts convert matters.
    if (!sys::TryStrToDate(emissao, d) || !sys::TryStrToDate(vencimento, d)) return "Data Inválida";
    return "";
}

// Lists the instalments of the current sale; after an error the message is shown and the list
// holds what had been read, possibly nothing.
std::vector<TParcelaReceber> TDadosCliente::BuscaParcelas() {
    std::vector<TParcelaReceber> r;
    try {
        for (const auto& c : db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                           "SELECT COD_CTR, SEQUENCIA_CTR, DATA_CTR, VENCTO_CTR, VALOR_CTR, DTPAGTO_CTR, NUMDOCUMENTO_CTR, "
                                           "PARCELA_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = :VEN ORDER BY SEQUENCIA_CTR, PARCELA_CTR, COD_CTR",
                                           {{"VEN", CodVenda()}})) {
            TParcelaReceber p;
            p.COD_CTR = c.At(0).AsInteger();
            p.SEQUENCIA_CTR = c.At(1).AsInteger();
            p.DATA_CTR = c.At(2).AsDateTime();
            p.VENCTO_CTR = c.At(3).AsDateTime();
            p.VALOR_CTR = c.At(4).AsCurrency();
            // An instalment is paid when it has a payment date; the amount paid is not consulted.
            p.Pago = !c.At(5).IsNull();
            p.NUMDOCUMENTO_CTR = c.At(6).AsString();
            p.PARCELA_CTR = c.At(7).AsInteger();
            r.push_back(p);
        }
    } catch (const std::exception&) {
        Mensagem("Erro ao buscar as parcelas");
    }
    return r;
}

// The texts are checked first, so the conversions to dates further down work on values already
// known to parse.
bool TDadosCliente::AlteraParcela(int codCtr, int sequencia, const std::string& emissao,
                                  const std::string& vencimento, Currency valor) {
    const std::string recusa = VerificaAlteracaoParcela(valor, emissao, vencimento);
    if (!recusa.empty()) {
        Mensagem(recusa);
        return false;
    }
    return ExecutaNaParcela(
        "UPDATE CONTAS_RECEBER SET DATA_CTR = :EMISSAO, VENCTO_CTR = :VENCTO, VALOR_CTR = :VALOR "
        "WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ",
        codCtr, sequencia,
        [&](Query& q) {
            q.ParamByName("EMISSAO").SetAsDate(sys::StrToDate(emissao));
            q.ParamByName("VENCTO").SetAsDate(sys::StrToDate(vencimento));
            q.ParamByName("VALOR").SetAsCurrency(valor);
        },
        "erro ao alterar a parcela");
}

// Without a Pergunta handler nobody can confirm, so nothing is deleted.
bool TDadosCliente::ExcluiParcela(int codCtr, int sequencia) {
    if (!dm_.Pergunta || !dm_.Pergunta("Confirma a Exclusão da Parcela?", "Atenção")) return false;
    return ExecutaNaParcela("DELETE FROM CONTAS_RECEBER WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ", codCtr,
                            sequencia, [](Query&) {}, "Erro ao Excluir a Parcela");
}

// Common path for changing or deleting one instalment. The SQL must contain :COD and :SEQ, which
// are filled here, while `parametros` fills whatever else it has. Failure shows `erro` and leaves
// the row unchanged.
bool TDadosCliente::ExecutaNaParcela(const std::string& sql, int codCtr, int sequencia,
                                     const std::function<void(platform::db::Query&)>& parametros,
                                     const std::string& erro) {
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL(sql);
        // Has to follow SetSQL, since the parameters belong to the statement just set.
        parametros(q);
        q.ParamByName("COD").SetAsInteger(codCtr);
        q.ParamByName("SEQ").SetAsInteger(sequencia);
        q.ExecSQL();
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        Mensagem(erro);
        return false;
    }
}

// Collects all figures in one transaction and evaluates them after it is closed. Any failure gives
// no result at all, so the caller never shows a half-filled summary.
std::optional<TSituacaoCliente> SituacaoDoCliente(ContextoJanelas& dm, int codCli) {
    TSituacaoCliente s;
    bool bloqueado = false;
    int diasNegativacao = 0;
    std::vector<TReceberAberto> abertos;
    // Holds the message for the current stage; it is changed before the cheques are read, so the
    // handler names the part that failed.
    std::string erro = "Erro ao buscar os dados do cliente";
    try {
        TransactionScope scope(dm.IBTRServer());
        Query q(dm.IBDatabaseServer(), dm.IBTRServer());
        q.SetSQL("SELECT DIAS_NEGATIVACAO FROM PARAMETROS WHERE COD_EMP = :EMP");
        q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
        q.Open();
        // A company without a PARAMETROS row is treated as having 0 days.
        diasNegativacao = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        q.SetSQL("SELECT NOME_CLI, LIMITE_CHEQUE, LIMITE_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI FROM CLIENTE "
                 "WHERE COD_CLI = :COD");
        q.ParamByName("COD").SetAsInteger(codCli);
        q.Open();
        if (q.Eof()) throw std::runtime_error("cliente");
        s.NOME_CLI = q.Fields(0).AsString();
        s.LimiteCheque = q.Fields(1).AsCurrency();
        s.LimiteCredito = q.Fields(2).AsCurrency();
        bloqueado = util::Trim(q.Fields(3).AsString()) == "S";
        s.TipoCredito = DescricaoTipoCredito(util::Trim(q.Fields(4).AsString()));
        q.Close();
        q.SetSQL("SELECT VALOR_BRUTO, DIAS_ATRASO, TAXA_JUROS, DIAS_CARENCIA FROM SP_SALDO_CREDITO_CLIENTE(:COD)");
        q.ParamByName("COD").SetAsInteger(codCli);
        q.Open();
        // The columns go in as 0, 1, 3, 2, because TReceberAberto takes the grace days before the
        // rate, unlike the SELECT.
        for (; !q.Eof(); q.Next())
            abertos.push_back({q.Fields(0).AsCurrency(), q.Fields(1).AsInteger(), q.Fields(3).AsInteger(),
                               Currency::FromDouble(q.Fields(2).AsFloat())});
        q.Close();
        Currency cheques[2];
        erro = "Erro ao buscar o dados dos cheques";
        // The same procedure serves both totals: type 1 ends in ChequesDevidos and type 2 in
        // ChequesDevolvidos. No row counts as zero.
        for (int tipo = 1; tipo <= 2; ++tipo) {
            q.SetSQL("SELECT TOTAL_CHEQUES FROM SP_SALDO_CHEQUE_CLIENTE(:COD, :TIPO)");
            q.ParamByName("COD").SetAsInteger(codCli);
            q.ParamByName("TIPO").SetAsInteger(tipo);
            q.Open();
            cheques[tipo - 1] = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
            q.Close();
        }
        scope.Commit();
        s.ChequesDevidos = cheques[0];
        s.ChequesDevolvidos = cheques[1];
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso(erro, "MVPDV - Erro", "ERRO");
        return std::nullopt;
    }
    // The blocked flag and the days from PARAMETROS are used just for this assessment and are not
    // kept in the result.
    s.Credito = SituacaoCliente(bloqueado, s.LimiteCredito, abertos, diasNegativacao);
    s.SaldoCheques = SaldoCheques(s.LimiteCheque, s.ChequesDevidos, s.ChequesDevolvidos);
    return s;
}

// The document is optional: blank text passes, and only something typed has to be a valid CPF or
// CNPJ. Empty text means accepted.
std::string VerificaConsumidor(const std::string& documento) {
    const std::string d = util::Trim(documento);
    return d.empty() || ValidaCPFCNPJ(d) ? "" : "CPF/CNPJ inválido";
}

}  // namespace pos::checkout
