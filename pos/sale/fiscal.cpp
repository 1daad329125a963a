/*
 * Writes a sale to the database from opening to closing: the header, its items with their stock,
 * then totals, customer and payments, ending with the NFC-e and the printed coupon. Database
 * writes run in a TransactionScope and count only once Commit returns; failures mostly become a
 * notice to the operator plus a return value. The current sale and its date and time live in two
 * process-wide objects that the methods share. Closing starts in FechaCupomFiscal, which stores
 * what is needed, gets the NFC-e accepted where one is used, and only then fills the coupon footer
 * and prints.
 */
#include "pos/sale/fiscal.h"

#include "pos/core/texto.h"
#include "pos/sale/formas_pagamento.h"
#include "pos/core/consulta.h"

#include <platform/db/dberror.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pos {

// One instance for the whole process, returned by reference so that callers both read and assign
// it. AbreVendaFiscal overwrites it at the start of each sale.
sys::TDateTime& DataHoraVenda() {
    static sys::TDateTime d{};
    return d;
}

// Shared state of the sale in progress. The closing methods take CodVenda from here rather than as
// a parameter, so it must already name the right sale when they run.
EstadoVenda& Venda() {
    static EstadoVenda v;
    return v;
}

// Reads twelve characters as day, month, two-digit year, hour, minute and second: "050324143000"
// becomes 5 March 2024, 14:30:00. Any other length, or a part that makes the conversion throw,
// gives the computer's clock instead, so the caller gets a usable date in each case.
sys::TDateTime DataHoraDaImpressora(const std::string& t) {
    if (t.size() != 12) return sys::Now();
    try {
        const int dia = std::stoi(t.substr(0, 2)), mes = std::stoi(t.substr(2, 2)), ano = std::stoi(t.substr(4, 2));
        const int h = std::stoi(t.substr(6, 2)), m = std::stoi(t.substr(8, 2)), s = std::stoi(t.substr(10, 2));
        return sys::EncodeDateTime(2000 + ano, mes, dia, h, m, s);
    } catch (const std::exception&) {
        return sys::Now();
    }
}

// Zero-pads the number to 10 digits and fills with spaces to 48 columns: 42 becomes "0000000042"
// followed by 38 spaces.
std::string TextoDAVRodape(int numero) {
    return util::PadRight(util::PadLeft(std::to_string(numero), 10, '0'), 48);
}

namespace {

// Trims before cutting, so leading blanks don't use up the n characters that fit the column.
std::string Corta(const std::string& s, std::size_t n) { return util::LeftStr(util::Trim(s), n); }

// About 10 s of waiting in all.
constexpr int kTentativasItem = 220;

// A write that met another transaction's uncommitted row (no-wait transactions),
// or, with `chave`, a row another register has just created (a stock row new to
// both: the next try updates it).
bool ConflitoDeGravacao(const std::exception& e, bool chave) {
    // Errors that don't come from the database are not worth another try, so they count as no
    // conflict.
    const auto* db = dynamic_cast<const platform::db::DbError*>(&e);
    if (!db) return false;
    constexpr std::intptr_t kLockConflict = 335544345, kDeadlock = 335544336, kUpdateConflict = 335544451;
    constexpr std::intptr_t kUniqueKey = 335544665, kNoDup = 335544349;
    const std::intptr_t g = db->GdsCode();
    if (g == kLockConflict || g == kDeadlock || g == kUpdateConflict) return true;
    // A duplicate key can also be a genuine error, so the caller decides through `chave` how long
    // to treat it as a race. The SQL code is checked too, for a duplicate reported under a
    // different engine code.
    return chave && (g == kUniqueKey || g == kNoDup || db->SqlCode() == -803);
}

}  // namespace

// Works in the transaction that q already carries and doesn't commit, so the row stands or falls
// with the caller's other changes. The generator is not rolled back with it: a failed insert
// leaves a gap in the sale codes, not a reused one.
void InsereVendaInutilizacao(Query& q, int codEmp, int codCai, int serie, int numero) {
    db::Transaction& tr = q.GetTransaction();
    // The code comes from the sale generator, so no other station can take it. The
    // number is pending (INUTILIZADA null) until the authority answers the voiding.
    const int codigo = static_cast<int>(db::QueryInt(tr, "SELECT GEN_ID(GNT_COD_VENDA, 1) FROM RDB$DATABASE"));
    // Dates and times come from the database server here, not from the printer or this station.
    // The row carries a token total of 0.01 and fixed customer, user and seller codes, since no
    // real sale stands behind it.
    db::Execute(
        tr,
        "INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, COD_USU, COD_VEND, "
        "DESCONTO_VEN, CUPOM_FISCAL_VEN, TOTAL_CUSTO_VEN, CANCELADA_VEN, R04_CCF, CER, STATUS_EXPORTA, "
        "EXPORTA_CANCELADA, OFFLINE, TOTAL_VEN, DATA_HORA_VEN, DATA_HORA_INS, R04_NOME_CLIENTE, "
        "CODIFICACAO_FISCAL, CONSIGNADA, IMPORTADO_NFE, NFCE_CANCELADA, CHAVE_NFCE, NFCE_NUM, NFCE_SERIE, "
        "COD_CONTA, INUTILIZADA) VALUES (:COD_VEN, CURRENT_DATE, :COD_EMP, :COD_CAI, 1, 1, 1, 1, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0.01, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'INUTILIZACAO NFCe', '2D', 'N', 'N', 'N', "
        "'LANCAMENTO PARA INUTILIZACAO', :NFCE_NUM, :NFCE_SERIE, 30485, NULL)",
        {{"COD_VEN", codigo}, {"COD_EMP", codEmp}, {"COD_CAI", codCai}, {"NFCE_NUM", numero}, {"NFCE_SERIE", serie}});
}

// Returns the code of the new sale, or 0 after telling the operator that it could not be stored.
// Callers must check for 0 before adding items.
int TProcedimentosFiscais::AbreVendaFiscal(int coo, int ccf, int cer, int codCliente, int codVendedor,
                                           int codTipoVenda, int cancelada) {
    // Set before the transaction, because both the date and the time stored below derive from this
    // one reading. It keeps the new value even if the insert fails.
    DataHoraVenda() = DataHoraDaImpressora(ecf_.DataHoraImpressoraECF());
    int codVen = 0;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT CODVEN FROM SP_INICIA_VENDA(:DATAVEN, :CODEMP, :CODCAI, :DATAHORA, :CODUSU, :CUPOM, :CODCLI, "
                 ":CODVEND, :CODTPV, :CODFISCAL, :SERIE, :NUMERO, :CANCELADA, :CCF, :CER, 'N')");
        q.ParamByName("DATAVEN").SetAsDate(sys::DateOf(DataHoraVenda()));
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("CODCAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("DATAHORA").SetAsDateTime(DataHoraVenda());
        q.ParamByName("CODUSU").SetAsInteger(dm_.sessao.CodUsu);
        q.ParamByName("CUPOM").SetAsInteger(coo);
        q.ParamByName("CODCLI").SetAsInteger(codCliente);
        q.ParamByName("CODVEND").SetAsInteger(codVendedor);
        q.ParamByName("CODTPV").SetAsInteger(codTipoVenda);
        q.ParamByName("CODFISCAL").SetAsString("2D");
        // Series and number go in as null: the sale has no fiscal document number when it opens.
        q.ParamByName("SERIE").Clear();
        q.ParamByName("NUMERO").Clear();
        q.ParamByName("CANCELADA").SetAsInteger(cancelada);
        q.ParamByName("CCF").SetAsInteger(ccf);
        q.ParamByName("CER").SetAsInteger(cer);
        // The procedure is selected from, so opening the query runs it and its single column
        // brings the new code back. The code is read before the commit, while the cursor is still
        // open.
        q.Open();
        codVen = q.FieldByName("CODVEN").AsInteger();
        q.Close();
        scope.Commit();
    } catch (const std::exception& e) {
        dm_.Aviso("Erro ao gravar a Venda, erro: " + std::string(e.what()), "MVPDV - Erro", "ERRO");
        // Returns 0 and not codVen, which may already hold a code if it was the commit that
        // failed.
        return 0;
    }
    return codVen;
}

// Writes one item in its own transaction and returns true once it is committed. Write conflicts
// are retried; other errors are logged, shown to the operator and answered with false, leaving no
// trace of the item.
bool TProcedimentosFiscais::RegistraItemFiscal(int codVenda, int codProduto, int ordem, int codVendedor,
                                               int cancelado, int vendaCancelada, Currency quantidade,
                                               Currency valorUnitario, Currency desconto,
                                               const std::string& tipoDesconto, bool promocao) {
    // With "$" the discount is already an amount; any other type makes it a percentage of the
    // line. 3 units at 10.00 with a discount of 5 give 3 * 10.00 * 5 / 100 = 1.50. It is worked
    // out once, outside the loop, so a retry doesn't apply the percentage again.
    Currency valorDesconto = desconto;
    if (util::Trim(tipoDesconto) != "$")
        valorDesconto = (quantidade * valorUnitario * desconto / Currency::FromRaw(100 * Currency::kScale))
                            .RoundHalfEven(4);
    // The try block is the loop's body, so each pass has its own scope. That scope is destroyed
    // before the handler runs, which means no transaction is held open during the wait.
    for (int tentativa = 1;; ++tentativa) try {
        TransactionScope scope(dm_.IBTransaction());
        // A counted item leaves the stock in the same statement that writes it.
        const bool baixa = cancelado == 0 && vendaCancelada == 0;
        // A reference to the member pointer, so the query created below is kept for later items.
        // The two kinds of item need different SQL and therefore separate queries. A cancelled
        // item is written without booking, in line with the booking statement, which skips
        // cancelled rows.
        std::unique_ptr<Query>& preparada = baixa ? qItemComBaixa_ : qItem_;
        if (!preparada) {
            preparada = std::make_unique<Query>(dm_.IBDatabaseServer());
            preparada->SetSQL(baixa ? TEstoqueVenda::SqlGravaItemComBaixa()
                                    : std::string("EXECUTE PROCEDURE SP_GRAVA_ITEM_VENDA(:codven, :codpro, :ordem, "
                                                  ":desconto, :codemp, :quant, :valor, :promocao, :codvend, "
                                                  ":cancelado, :vendacancelada)"));
        }
        // Both statements use the same parameter names, so one block of assignments serves either.
        // In the one that also books stock, `ordem` names the item to write and limits the booking
        // to it.
        Query& q = *preparada;
        q.ParamByName("codven").SetAsInteger(codVenda);
        q.ParamByName("codpro").SetAsInteger(codProduto);
        q.ParamByName("ordem").SetAsInteger(ordem);
        q.ParamByName("desconto").SetAsCurrency(valorDesconto);
        q.ParamByName("codemp").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("quant").SetAsCurrency(quantidade);
        q.ParamByName("valor").SetAsCurrency(valorUnitario);
        q.ParamByName("promocao").SetAsString(promocao ? "S" : "N");
        q.ParamByName("codvend").SetAsInteger(codVendedor);
        q.ParamByName("cancelado").SetAsInteger(cancelado);
        q.ParamByName("vendacancelada").SetAsInteger(vendaCancelada);
        q.ExecSQL();
        scope.Commit();
        return true;
    } catch (const std::exception& e) {
        // Another register booking the same stock row: the item waits for it (the
        // rollback undid this try), a bounded time, rather than fail.
        if (ConflitoDeGravacao(e, tentativa <= 3) && tentativa < kTentativasItem) {
            // Waits grow from 5 ms to 50 ms at the tenth try and stay there. The 219 possible
            // waits add up to 225 ms for the first nine plus 210 * 50 ms, about 10.7 s. Key
            // clashes are retried after the first three tries only; from the fourth on they count
            // as real errors.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(5 * tentativa, 50)));
            continue;
        }
        // The log gets the sale, item and engine message; the operator sees just the short notice.
        dm_.TextoLog("Erro ao gravar o produto na venda (venda " + std::to_string(codVenda) + ", item " +
                     std::to_string(ordem) + "): " + e.what());
        dm_.Aviso("Erro ao gravar o produto na venda", "MVPDV - Erro", "ERRO");
        return false;
    }
}

// Created on first use and owned by this object. It is tied to IBTransaction, so its bookings
// belong to whatever unit of work is open there. To give stock back, call it before marking rows
// cancelled, as the booking ignores rows already marked.
TEstoqueVenda& TProcedimentosFiscais::EstoqueVenda() {
    if (!estoque_) estoque_ = std::make_unique<TEstoqueVenda>(dm_.IBDatabaseServer(), dm_.IBTransaction());
    return *estoque_;
}

// Rewrites total, discount and customer in a transaction of its own. A failure is shown to the
// operator but not reported to the caller.
void TProcedimentosFiscais::AtualizaTotalVenda(int codVenda, const std::string& nome, const std::string& cpfCnpj,
                                               Currency desconto, Currency total) {
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE VENDAS SET DESCONTO_VEN=:P2, TOTAL_VEN=:P3, R04_NOME_CLIENTE=:P4, R04_CNPJ_CLIENTE=:P5 "
                 "WHERE COD_VEN=:P1");
        // Parameters are set by position in the SQL text, not by the digit in their name: index 0
        // is :P2 and index 4 is :P1. Reordering the statement means reordering these lines. The
        // discount is stored without its sign, so -2.50 is written as 2.50.
        q.Params(0).SetAsCurrency(desconto < Currency() ? -desconto : desconto);
        q.Params(1).SetAsCurrency(total);
        q.Params(2).SetAsString(Corta(nome, 40));
        q.Params(3).SetAsString(Corta(cpfCnpj, 18));
        q.Params(4).SetAsInteger(codVenda);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        dm_.Aviso("Erro ao Atualizar a Venda", "MVPDV - Erro", "ERRO");
    }
}

// Stores the customer on the current shared sale, leaving totals alone. Here too positions follow
// the text, so the sale code comes last.
void TProcedimentosFiscais::AtualizaClienteVenda(const std::string& nome, const std::string& cpfCnpj) {
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE VENDAS SET  R04_NOME_CLIENTE=:P4, R04_CNPJ_CLIENTE=:P5 WHERE COD_VEN=:P1");
        q.Params(0).SetAsString(Corta(nome, 40));
        q.Params(1).SetAsString(Corta(cpfCnpj, 18));
        q.Params(2).SetAsInteger(Venda().CodVenda);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        dm_.Aviso("Erro ao Atualizar a Venda", "MVPDV - Erro", "ERRO");
    }
}

// Returns 0 when the sale is closed and 1 when it must stay open. On the failures handled here it
// calls FormasPagamento, if set, before returning 1, and nothing has been sent to the printer by
// then.
int TProcedimentosFiscais::FechaCupomFiscal(int modelo, const std::string& nome, const std::string& cpfCnpj,
                                            const std::string& endereco, int preVenda, int dav, int davOs,
                                            int ecfConferencia, int cooConferencia, int cerConferencia,
                                            int codMesa) {
    EstadoVenda& v = Venda();
    // A prepared closing counts only if it belongs to the current sale; one left from another sale
    // is ignored and just the customer is updated.
    const bool preparado = fechamento_ && fechamento_->CodVenda == v.CodVenda;
    if (!preparado) {
        AtualizaClienteVenda(nome, cpfCnpj);
    } else {
        fechamento_->Nome = nome;
        fechamento_->CpfCnpj = cpfCnpj;
        if (dm_.config.VendaEspelho) {
            // No NFC-e to carry them: the closing's rows in one unit of work.
            try {
                TransactionScope scope(dm_.IBTransaction());
                TQueryPreparada q = Preparada(dm_.IBTransaction());
                GravaFechamento(q, *fechamento_);
                scope.Commit();
                // Set after the commit, so gravado_ doesn't point to a closing whose rows were
                // rolled back.
                gravado_ = fechamento_;
            } catch (const std::exception& e) {
                dm_.TextoLog("Erro ao gravar o fechamento da venda " + std::to_string(v.CodVenda) + ": " + e.what());
                dm_.Aviso("Erro ao Atualizar a Venda", "MVPDV - Erro", "ERRO");
                if (FormasPagamento) FormasPagamento();
                return 1;
            }
        }
    }
    if (!dm_.config.VendaEspelho) {
        // Counts the numbers skipped in this call, which bounds how often the operator is offered
        // another one.
        int pulos = 0;
        // Repeats only when a duplicate number is skipped. Any other refusal shows its message
        // once and leaves through the return below.
        while (!EmiteNFCe(true, v.CodVenda, false, nullptr, false)) {
            const auto& ws = *nfce_.WebServices;
            // An answer that read as an authorisation but failed its checks says why; with no
            // answer there is no status to show: say what stopped it.
            const std::string texto =
                !falhaEnvio_.empty()    ? falhaEnvio_
                : ws.Retorno.cStat != 0 ? std::to_string(ws.Retorno.cStat) + " : " + ws.Retorno.xMotivo
                : ws.Enviar.cStat != 0  ? std::to_string(ws.Enviar.cStat) + " : " + ws.Enviar.xMotivo
                : UltimoErroNFCe.empty() ? std::string("A NFC-e não foi enviada à SEFAZ.")
                                         : "A NFC-e não foi enviada à SEFAZ:\r" + UltimoErroNFCe;
            dm_.Aviso(texto, "Nota não enviada", "ERRO");
            // Both the sending answer and the result answer are checked, as the refusal can arrive
            // in either.
            const bool duplicada = ws.Enviar.cStat == 204 || ws.Enviar.cStat == 539 || ws.Retorno.cStat == 204 ||
                                   ws.Retorno.cStat == 539;
            if (duplicada && pulos < MaxPulosNumeracao && dm_.Pergunta &&
                dm_.Pergunta("Deseja pular numeração para enviar novamente?", "Pular numeração?")) {
                // The skip takes the next free number of the station, never the stored one + 1
                // over a number another station may hold.
                ++pulos;
                // The sale gets its new number before the loop sends again, so the next attempt
                // doesn't repeat the refused one.
                ReservaNumeroNFCe(v.CodVenda, true);
                continue;
            }
            // A number the authority holds under another document is not ours; any other
            // stays on the sale, so the next attempt reuses it and no gap is left.
            if (duplicada)
                Executa("UPDATE VENDAS SET NFCE_NUM=NULL WHERE COD_VEN=:COD_VEN",
                        [&](Query& q) { q.ParamByName("COD_VEN").SetAsInteger(v.CodVenda); });
            if (FormasPagamento) FormasPagamento();
            return 1;
        }
    }
    // Reached only with the NFC-e issued, or with VendaEspelho on, where none is sent.
    return FechaCupomNaImpressora(modelo, nome, cpfCnpj, endereco, preVenda, dav, davOs, ecfConferencia,
                                  cooConferencia, cerConferencia, codMesa);
}

// Fills the footer held by the printer object, then closes the coupon if the station has a fiscal
// printer. Returns 0 on success and 1 if the printer refuses. Apart from that refusal, the
// database errors caught here cost a piece of text, not the closing.
int TProcedimentosFiscais::FechaCupomNaImpressora(int modelo, const std::string& nome, const std::string& cpfCnpj,
                                                  const std::string& endereco, int preVenda, int dav, int davOs,
                                                  int ecfConferencia, int cooConferencia, int cerConferencia,
                                                  int codMesa) {
    EstadoVenda& v = Venda();
    // A reference to state that outlives this call. Fields without a value are therefore assigned
    // an empty string, or the previous sale's numbers would show up on this coupon.
    auto& rodape = ecf_.ECF().ECF().InfoRodapeCupom();
    rodape.SetMD5(paf.MD5PAF + "\n");
    rodape.PreVenda = preVenda > 0 ? TextoDAVRodape(preVenda) + "\n" : "";
    rodape.Dav = dav > 0 ? TextoDAVRodape(dav) + "\n" : "";
    rodape.DavOs = davOs > 0 ? TextoDAVRodape(davOs) : "";
    rodape.NF = v.TelaVendasAberta && v.NumeroNF > 0 ? std::to_string(v.NumeroNF) : "";

    // Cleared first because the branches below fill only some of its fields. A table takes
    // precedence over a conference coupon when both are given.
    rodape.Restaurante = {};
    if (codMesa > 0) {
        try {
            TransactionScope scope(dm_.IBTRServer());
            Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
            q.SetSQL("select * from MESAS_ADICIONAIS where COD=:COD");
            q.ParamByName("COD").SetAsInteger(codMesa);
            q.Open();
            rodape.Restaurante.Imprimir = true;
            // A table without a row still prints the restaurant block, with an empty description.
            rodape.Restaurante.Mesa = q.Eof() ? "" : q.FieldByName("DESCRICAO").AsString();
            q.Close();
            scope.Commit();
        } catch (const std::exception& e) {
            dm_.Aviso(e.what(), "MVPDV - Erro", "ERRO");
        }
    } else if (cooConferencia > 0) {
        rodape.Restaurante.Imprimir = true;
        rodape.Restaurante.ECF = ecfConferencia;
        rodape.Restaurante.CER = cerConferencia;
        rodape.Restaurante.COO = cooConferencia;
    }

    // The customer is assigned only when name and document are both known and the coupon doesn't
    // carry them yet.
    if (!nome.empty() && !cpfCnpj.empty() && !ecf_.ConsumidorNoCupom)
        ecf_.ECF().ECF().Consumidor().AtribuiConsumidor(cpfCnpj, nome, endereco);
    rodape.MinasLegal = paf.MinasLegal;
    rodape.CupomMania = paf.CupomMania;
    rodape.ParaibaLegal = paf.ParaibaLegal;
    // Reset for the next sale. It comes before the early return so that stations without a fiscal
    // printer reset it too.
    ecf_.ConsumidorNoCupom = false;
    // A station without a fiscal printer has no coupon to close: the NFC-e is the document.
    if (modelo >= 99) return 0;

    // The coupon's closing lines, read on the read-only transaction as it is left open
    // (one started here would cost the next forced-write commit a page).
    std::string operador;
    // Stay empty if the query below finds no row or fails; the coupon then gets blank lines.
    std::string linhas[3];
    try {
        dm_.IBTRLeitura().EnsureActive();
        TQueryPreparada q = Preparada(dm_.IBTRLeitura());
        // The seller's name is a subselect, so a sale whose seller has no record still returns a
        // row, with that name null. The other three tables are matched by code, and a missing row
        // in one of them means no operator line.
        q.SetSQL("SELECT P.IMPRIMIR_NOME_OPERADOR, U.NOME_USU, "
                 "(SELECT NOME_VEND FROM VENDEDOR D WHERE D.COD_VEND = V.COD_VEND) NOME_VEND "
                 "FROM PARAMETROS P, USUARIO U, VENDAS V WHERE P.COD_EMP = :EMP AND U.COD_USU = :USU AND "
                 "V.COD_VEN = :VEN");
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("USU").SetAsInteger(dm_.sessao.CodUsu);
        q.ParamByName("VEN").SetAsInteger(v.CodVenda);
        q.Open();
        if (!q.Eof() && util::Trim(q.FieldByName("IMPRIMIR_NOME_OPERADOR").AsString()) == "S")
            operador = util::PadRight("Op.: " + util::Trim(q.FieldByName("NOME_USU").AsString()) +
                                          "  Vend.: " + util::Trim(q.FieldByName("NOME_VEND").AsString()),
                                      48);
        q.Close();
    } catch (const std::exception&) {
        // The operator line is optional, so an error drops it without a notice and the closing
        // goes on.
        operador.clear();
    }
    try {
        dm_.IBTRLeitura().EnsureActive();
        TQueryPreparada q = Preparada(dm_.IBTRLeitura());
        q.SetSQL("SELECT LINHA1, LINHA2, LINHA3 FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP");
        q.ParamByName("CODCAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof())
            for (int i = 0; i < 3; ++i) linhas[i] = util::Trim(q.Fields(i).AsString());
        q.Close();
    } catch (const std::exception&) {
        dm_.Aviso("Erro ao Buscar a Mensagem Promocional", "MVPDV - Erro", "ERRO");
    }

    std::string obs = operador;
    // Each line is filled to 48 columns so that the next one starts on a new row: a 12-character
    // message gets 36 spaces, an empty one becomes 48. Lines of 48 or more pass uncut. An empty
    // operator line, by contrast, adds nothing.
    for (const std::string& l : linhas) obs += util::Length(l) >= 48 ? l : util::PadRight(l, 48);
    // Zero means the printer closed the coupon; the paper is cut only then.
    if (ecf_.FechaCupomFiscal(obs) != 0) return 1;
    ecf_.CortaPapelECF();
    return 0;
}

// Doesn't open or commit a transaction: the caller's covers both the header update and the
// payments, so neither is stored without the other. The query q is used again for the payments
// once the update has run.
void TProcedimentosFiscais::GravaFechamento(TQueryPreparada& q, const TFechamentoVenda& f) {
    q.SetSQL("UPDATE VENDAS SET DESCONTO_VEN=:P2, TOTAL_VEN=:P3, R04_NOME_CLIENTE=:P4, R04_CNPJ_CLIENTE=:P5, "
             "COD_CLI=COALESCE(:P6, COD_CLI) WHERE COD_VEN=:P1");
    q.ParamByName("P2").SetAsCurrency(f.Desconto < Currency() ? -f.Desconto : f.Desconto);
    q.ParamByName("P3").SetAsCurrency(f.Total);
    q.ParamByName("P4").SetAsString(Corta(f.Nome, 40));
    q.ParamByName("P5").SetAsString(Corta(f.CpfCnpj, 18));
    // A null customer code makes COALESCE keep the one already on the sale, so a closing without a
    // customer doesn't erase it.
    if (f.CodCliente > 0) q.ParamByName("P6").SetAsInteger(f.CodCliente);
    else q.ParamByName("P6").Clear();
    q.ParamByName("P1").SetAsInteger(f.CodVenda);
    q.ExecSQL();
    GravaFormasPagamento(q, f.CodVenda, f.Pagamentos);
}

// Runs one statement in its own transaction, with `params` filling the parameters after the SQL is
// set. Errors are not caught here: the commit is skipped and the exception reaches the caller.
void TProcedimentosFiscais::Executa(const std::string& sql, const std::function<void(Query&)>& params) {
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    q.SetSQL(sql);
    params(q);
    q.ExecSQL();
    scope.Commit();
}

}  // namespace pos
