/*
 * Takes one sale from its payment grid to a closed coupon. Cria and Mostra load the fee, the
 * advances and the discounts, and FormasPagamento builds Grade, which DefineValor, Restante and
 * the discount methods then edit. BtnOkClick, or FechaVendaRapida for the quick route, checks the
 * grid, turns its rows into PagamentosEfetuados, sends those to the printer if there is one and
 * closes the fiscal document; FimDaVenda then records and prints the rest. The sale lives in the
 * EstadoVenda that Venda() returns and these methods change it in place, so the order of steps
 * matters. The functions at the end build the text of the promissory note and of the change
 * voucher.
 */
#include "pos/checkout/fechamento.h"

#include "pos/core/texto.h"
#include "pos/sale/formas_pagamento.h"
#include "pos/core/consulta.h"

#include <devices/tef/tefd.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace pos::checkout {

namespace {

// The walk of TotalizaFormasPagamento stopped: the current action ends quietly.
struct AcaoAbortada {};

// Used to match the card client's payment index with the one of a payment made: " a1" and "A1 "
// count as the same index.
bool IgualSemCaixa(const std::string& a, const std::string& b) {
    return util::UpperCase(util::Trim(a)) == util::UpperCase(util::Trim(b));
}

}  // namespace

// --- the step trace --------------------------------------------------------

void TLogVenda::Inicia(const std::string& pasta, int codVenda) {
    // Starts a new trace, dropping the lines of the one before. Without a log folder under pasta
    // the file name stays empty: the steps still gather in memory and Salva writes nothing.
    linhas_.clear();
    const std::string log = sys::FindFileNoCase(pasta, "log");
    arquivo_ = sys::DirectoryExists(log)
                   ? sys::IncludeTrailingPathDelimiter(log) + "venda" + std::to_string(codVenda) + ".txt"
                   : "";
    inicio_ = Agora();
}

void TLogVenda::Etapa(const std::string& inicio) {
    // Buffers the opening line and restarts the clock. The disk is not touched here; the line
    // reaches the file when a later FimEtapa calls Salva.
    inicio_ = Agora();
    linhas_.push_back(inicio + sys::FormatDateTime("hh:nn:ss", inicio_));
}

// Closes the running step. The difference of the two times is itself formatted as a time of day,
// so a step of 90 seconds reads 00:01:30. The clock restarts at the end, so a second FimEtapa
// without an Etapa measures from here.
void TLogVenda::FimEtapa(const std::string& fim) {
    const sys::TDateTime agora = Agora();
    linhas_.push_back(fim + sys::FormatDateTime("hh:nn:ss", agora));
    linhas_.push_back("Tempo total: " + sys::FormatDateTime("hh:nn:ss", agora - inicio_));
    linhas_.push_back("");
    Salva();
    inicio_ = agora;
}

void TLogVenda::Salva() {
    if (arquivo_.empty()) return;
    // The file is rewritten whole from linhas_ each time, so after each finished step it holds the
    // full trace so far, even if the program stops later. Binary mode keeps the explicit line ends
    // from being translated a second time.
    std::ofstream out(arquivo_, std::ios::binary | std::ios::trunc);
    for (const std::string& l : linhas_) out << l << "\r\n";
}

// --- the checkout ----------------------------------------------------------

TFechaVenda::TFechaVenda(ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal)
    : dm_(dm), ecf_(ecf), fiscal_(fiscal) {}

// What the customer owes before discount and payments. Items of 100.00 and a fee of 10.00 give
// 110.00; with TaxaNoCupom set the result is TotalVenda alone, or the fee would count twice.
// TaxaEntrega is loaded by Cria, which therefore has to run first.
Currency TFechaVenda::TotalDaVenda() const {
    const EstadoVenda& v = Venda();
    // On a printer's coupon the fee is an item of its subtotal already.
    return v.TotalVenda + (v.TaxaNoCupom ? Currency() : TaxaEntrega);
}

Currency TFechaVenda::Devido() const {
    const EstadoVenda& v = Venda();
    return TotalDaVenda() - v.DescontoVenda - PagoForaDaGrade();
}

// Works backwards from TotalPagoVenda: 80.00 paid, of which 50.00 came from grid rows, gives
// 30.00. It holds only while TotalPagoVenda matches the list, so whoever adds or removes payments
// must refresh it through TotalPagoECF, as RegistraPagamentoEfetuado and DescartaPendentesDaGrade
// do.
Currency TFechaVenda::PagoForaDaGrade() const {
    const EstadoVenda& v = Venda();
    Currency t = v.TotalPagoVenda;
    for (const auto& p : v.PagamentosEfetuados)
        if (p.DaGrade) t -= p.VALOR;
    return t;
}

// The part of a row that an earlier try already delivered, found by the row's INDICE among grid
// payments marked "S". DefineValor uses it as the lowest value allowed, and EfetuaPagamentos and
// OrdemAceitaNaImpressora subtract it so that just the rest is sent.
Currency TFechaVenda::NaImpressora(const TFormaGrade& linha) const {
    Currency t;
    for (const auto& p : Venda().PagamentosEfetuados)
        if (p.DaGrade && util::Trim(p.SAIUECF) == "S" && p.INDICE == linha.INDICE) t += p.VALOR;
    return t;
}

// The paid amount for display, without the value that was merely proposed for the default form.
// With 70.00 due and 70.00 proposed, it shows nothing paid yet. The comparison with Grade.size()
// doubles as the test for a proposal, so kSemSugestao must stay out of the range of row indices.
Currency TFechaVenda::PagoExibido() const {
    Currency digitado = TotalInformado;
    if (LinhaSugerida < Grade.size()) digitado -= Grade[LinhaSugerida].VALOR;
    return PagoForaDaGrade() + digitado;
}

void TFechaVenda::Mensagem(const std::string& texto, const std::string& titulo, const std::string& tipo) {
    if (dm_.Aviso) dm_.Aviso(texto, titulo, tipo);
}

// Without a connected dialog the answer is no. Callers depend on that: Fecha then keeps the
// checkout open while cards are pending.
bool TFechaVenda::Pergunta(const std::string& texto, const std::string& titulo) {
    return dm_.Pergunta && dm_.Pergunta(texto, titulo);
}

bool TFechaVenda::ClientePadrao() const {
    const EstadoVenda& v = Venda();
    return v.CodCliente == v.CodClientePadrao;
}

// Prepares the checkout; false means it must not open. The fee and the advances come before the
// grid because Devido uses both, and the grid proposes Devido for the default form.
bool TFechaVenda::Cria() {
    // TotalizaFormasPagamento switches the card client to two cards when the grid has two such
    // rows. The setting belongs to the client and not to the sale, so it is put back here before a
    // new checkout starts.
    if (TEF) {
        TEF->SetMultiplosCartoes(false);
        TEF->SetNumeroMaximoCartoes(0);
    }
    MostrarTroco = false;
    // The fee is the sale row's (the tables screen records it there), whatever the document: the
    // NFC-e declares it as other expenses, a mirror sale charges it all the same.
    TaxaEntrega = Currency();
    // A sale without a number has no row to read, so its fee stays zero. A null, zero or negative
    // TAXA_ENTREGA also leaves it at zero.
    if (Venda().CodVenda > 0) {
        try {
            if (const auto t = db::QueryValue(db::Scoped{dm_.IBTransaction()},
                                              "SELECT TAXA_ENTREGA FROM VENDAS WHERE COD_VEN = :COD",
                                              {{"COD", Venda().CodVenda}});
                t && !t->IsNull() && t->AsCurrency() > Currency())
                TaxaEntrega = t->AsCurrency();
        } catch (const std::exception& e) {
            // A failed read stops the opening. Going on with a zero fee would let the sale close
            // for less than the customer owes.
            dm_.gravaLOG("FECHAVENDA", "TAXA_ENTREGA", e.what());
            Mensagem("Erro ao buscar taxa de entrega", "MVPDV - Erro", "ERRO");
            return false;
        }
    }
    // Has to come before FormasPagamento: the advances lower Devido, and a grid built earlier
    // would propose the full amount again.
    if (Venda().CodContaCliente > 0 && !FazPagamentosAdiantamentos()) return false;
    FormasPagamento();
    CalculaTroco();
    FormasPagamento();
    return true;
}

// Puts the flags and discounts of the checkout back to their start, splits the sale into promotion
// and other items, then applies the discount the sale brings along. The split must come first,
// because DescontoPercentual takes its percentage from TotalForaPromocao.
void TFechaVenda::Mostra() {
    EstadoVenda& v = Venda();
    opVale = false;
    PagamentoConfirmado = false;
    OkHabilitado = !v.PressF3;
    DescontoAutorizado = false;
    DescontosHabilitados = false;
    v.DescontoVenda = v.TotalDescontosVenda = Currency();
    TotalPromocao = TotalForaPromocao = Currency();
    try {
        // Sums the items that are not cancelled, each net of its own discount, by promotion flag.
        // Any flag other than "S", null included, falls into the part that may take a discount.
        for (const auto& r : db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                           "SELECT PRODUTO_PROMOCAO, SUM(QUANT * VALOR - COALESCE(DESCONTO, 0)) FROM ITENS_VENDA "
                                           "WHERE COD_VEN = :COD AND COALESCE(CANCELADO, 0) = 0 GROUP BY PRODUTO_PROMOCAO",
                                           {{"COD", v.CodVenda}})) {
            const Currency t = r.At(1).AsCurrency();
            if (util::Trim(r.At(0).AsString()) == "S") TotalPromocao += t;
            else TotalForaPromocao += t;
        }
    } catch (const std::exception&) {
        // With both totals at zero a percentage discount works out to zero, so a failed read
        // grants no discount on unknown amounts.
        TotalPromocao = TotalForaPromocao = Currency();
    }
    // The first discount that applies, then an imported sale's own.
    if (v.CodPreVenda > 0 && v.DescontoPreVenda > Currency()) DescontoValor(v.DescontoPreVenda);
    else if (v.DescontoConvenio > Currency()) DescontoPercentual(v.DescontoConvenio);
    else if (vDescontoFechaHotel > Currency()) DescontoValor(vDescontoFechaHotel);
    // DescontoValor assigns the discount and does not add to it, so an imported discount replaces
    // the one chosen above: 5.00 from the agreement followed by an imported 8.00 leaves 8.00, not
    // 13.00.
    if (v.DescontoImportado > Currency()) DescontoValor(v.DescontoImportado);
}

// Answers whether the checkout may close. Card payments still pending need a yes from the cashier,
// and then the sale and the pending card transactions are cancelled before the flags are reset. On
// a no, nothing changes and the checkout stays.
bool TFechaVenda::Fecha() {
    EstadoVenda& v = Venda();
    if (TEFPendente) {
        if (!Pergunta("Você tem TEFs Pendentes deseja cancelar a venda?", "MVPDV - TEF")) return false;
        if (CancelaTudo) CancelaTudo();
        if (TEF) TEF->CancelarTransacoesPendentes();
    }
    TEFPendente = false;
    v.PressF5 = v.PressF3 = false;
    return true;
}

// Rebuilds Grade from the database, losing typed values. If grid payments are recorded, the rows
// show those amounts; otherwise the default form is offered what is due, or an imported sale fills
// the rows by payment type. Removing the discount also goes through here, since it brings back the
// rows that FormasComDesconto erased.
void TFechaVenda::FormasPagamento() {
    Ativa = false;
    EstadoVenda& v = Venda();
    TipoCreditoCliente = util::Trim(dm_.RetornaStringTabela("TIPO_CREDITO_CLI", "CLIENTE", "COD_CLI", v.CodCliente));
    Grade.clear();
    LinhaSugerida = kSemSugestao;
    // One recorded grid payment is enough to switch the whole grid to showing what was recorded.
    // Proposing Devido on top of it would ask for the same money twice, because Devido leaves grid
    // payments out.
    bool daGrade = false;
    for (const auto& p : v.PagamentosEfetuados) daGrade = daGrade || p.DaGrade;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT I.INDICE, I.DESCRICAO_ECF, F.CODIGO, F.DESCRICAO, F.TIPO, F.USA_TEF, F.ABRE_GAVETA, "
                 "F.CONCEDER_DESCONTO FROM INDICE_FORMA_PAGAMENTO I INNER JOIN FORMAS_PAGAMENTO F ON "
                 "I.COD_FORMA = F.CODIGO WHERE I.COD_CAIXA = :CODCAIXA AND I.COD_EMP = :CODEMP AND "
                 "F.USAR_PAF_ECF = 'S' AND F.TIPO <> 'TR' AND F.TIPO <> 'TV' ORDER BY F.CODIGO");
        q.ParamByName("CODCAIXA").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TFormaGrade f;
            f.TIPO = util::Trim(q.FieldByName("TIPO").AsString());
            // The client's credit type decides which forms are offered, so it is read before the
            // rows. Change forms, "TR" and "TV", are already left out by the query:
            // FechamentoDaVenda adds the change itself.
            if (!FormaNaGrade(TipoCreditoCliente, f.TIPO)) continue;
            f.CODIGO = q.FieldByName("CODIGO").AsInteger();
            f.DESCRICAO = q.FieldByName("DESCRICAO").AsString();
            f.USA_TEF = q.FieldByName("USA_TEF").AsString();
            f.ABRE_GAVETA = q.FieldByName("ABRE_GAVETA").AsString();
            f.INDICE = q.FieldByName("INDICE").AsString();
            f.DESCRICAO_ECF = q.FieldByName("DESCRICAO_ECF").AsString();
            f.CONCEDER_DESCONTO = q.FieldByName("CONCEDER_DESCONTO").AsString();
            if (daGrade) {
                // The rows show what they made: the printer keeps what reached it.
                for (const auto& p : v.PagamentosEfetuados)
                    if (p.DaGrade && p.INDICE == f.INDICE) f.VALOR += p.VALOR;
                Grade.push_back(f);
                continue;
            }
            // An overpaid sale proposes zero and not a negative payment. With 70.00 due the
            // default row gets 70.00; with Devido at -5.00 it gets 0.00.
            if (f.CODIGO == v.CodFormaPagamento) f.VALOR = Devido() < Currency() ? Currency() : Devido();
            if (v.ListaFormas) f.VALOR = v.ListaFormas->BuscaValor(f.TIPO);
            Grade.push_back(f);
            // Just the default form's own proposal is a suggestion that typing elsewhere may
            // clear. Imported values are real ones and must survive. The row has just been
            // appended, so its index is the size minus one.
            if (!v.ListaFormas && f.CODIGO == v.CodFormaPagamento && f.VALOR > Currency())
                LinhaSugerida = Grade.size() - 1;
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception& e) {
        dm_.gravaLOG("FORMASPAGAMENTO", "SELECT", e.what());
        Mensagem(std::string("erro ao buscar as formas de pagamento: ") + e.what(), "MVPDV - Erro", "ERRO");
    }
    // Runs after a failed read too, so the totals match whatever rows were loaded. Ativa stays
    // false until rows and totals agree again.
    CalcTrocoTemp();
    Ativa = true;
}

// Keeps the forms that may go with a discount and offers the reduced amount on the default one.
// The caller sets DescontoVenda first, since Devido subtracts it. If no form has "S", the discount
// is taken back and the grid stays as it was.
void TFechaVenda::FormasComDesconto() {
    EstadoVenda& v = Venda();
    bool concede = false;
    for (const auto& f : Grade) concede = concede || util::Trim(f.CONCEDER_DESCONTO) == "S";
    if (!concede) {
        v.DescontoVenda = Currency();
        EdtPercentualDesconto = EdtValorDesconto = Currency();
        DescontosHabilitados = false;
        Mensagem("Formas de Pagamento não concedem desconto");
        return;
    }
    // Erasing rows shifts the indices after them, so the old suggestion would point at a different
    // row. It is cleared here and set again inside the loop.
    LinhaSugerida = kSemSugestao;
    for (auto it = Grade.begin(); it != Grade.end();) {
        if (util::Trim(it->CONCEDER_DESCONTO) == "N") {
            it = Grade.erase(it);
            continue;
        }
        // Values typed before the discount are dropped: the default form gets the new amount due
        // and the others zero, unless an imported sale supplies its own values by type.
        it->VALOR = it->CODIGO == v.CodFormaPagamento ? Devido() : Currency();
        if (v.ListaFormas) it->VALOR = v.ListaFormas->BuscaValor(it->TIPO);
        else if (it->CODIGO == v.CodFormaPagamento && it->VALOR > Currency())
            LinhaSugerida = static_cast<std::size_t>(it - Grade.begin());
        // The index stored above stays right although rows are erased in this loop: the rows
        // before the current one have been dealt with, and a later erase does not move them.
        ++it;
    }
    CalcTrocoTemp();
}

Currency TFechaVenda::TotalizaFormasPagamento(const std::string& sTipo) {
    QtdCartoesTEF = 0;
    ValorCartao1 = ValorCartao2 = ValorChequeTEF = Currency();
    Currency soma;
    const std::string tipo = util::Trim(sTipo);
    for (const auto& f : Grade) {
        if (util::Trim(f.TIPO) != tipo) continue;
        soma += f.VALOR;
        const bool tef = util::Trim(f.USA_TEF) == "S" && f.VALOR > Currency();
        if (tipo == "CC" && tef) {
            ValorChequeTEF = f.VALOR;
            IndiceChequeTEF = util::Trim(f.INDICE);
        }
        if (tipo == "CA" && tef) {
            ++QtdCartoesTEF;
            if (QtdCartoesTEF == 1) {
                ValorCartao1 = f.VALOR;
                IndiceCartao1 = util::Trim(f.INDICE);
                CodFormaCartao1 = f.CODIGO;
                DescricaoCartao1 = f.DESCRICAO;
                if (TEF && !TEF->MultiplosCartoes()) {
                    TEF->SetMultiplosCartoes(false);
                    TEF->SetNumeroMaximoCartoes(0);
                }
            } else if (QtdCartoesTEF == 2) {
                // One card is authorised already and the grid again holds two card client rows,
                // which would make three. The action is given up here, before either amount is
                // sent to the client.
                if (TEFPendente) {
                    Mensagem("Você já tem TEFs autorizados!\nLimite de TEFs 2.");
                    OkHabilitado = true;
                    // This clears the very vector the loop is walking, so the loop must not go on
                    // afterwards; the throw below guarantees that. BtnOkClick catches it. The
                    // walks for "PR" and "CH" cannot get here, so FechaVendaRapida needs no
                    // handler for it.
                    FormasPagamento();
                    CalculaTroco();
                    throw AcaoAbortada{};
                }
                ValorCartao2 = f.VALOR;
                IndiceCartao2 = util::Trim(f.INDICE);
                if (TEF) {
                    TEF->SetMultiplosCartoes(true);
                    TEF->SetNumeroMaximoCartoes(2);
                }
            }
        }
    }
    return soma;
}

// Brings the totals in line with the grid. Any change to a row, the discount or the payments made
// has to end here, because BtnOkClick decides on FaltaPagar, Troco and TotalInformado without
// working them out again. TrocoJanela is a separate copy that FimDaVenda uses for the change
// voucher.
void TFechaVenda::CalcTrocoTemp() {
    const TTotaisFechamento t = CalcTroco(Grade, Devido());
    TotalInformado = t.Informado;
    FaltaPagar = t.FaltaPagar;
    Troco = t.Troco;
    TrocoJanela = t.Troco;
}

void TFechaVenda::ZeraFormas() {
    for (auto& f : Grade) f.VALOR = Currency();
    LinhaSugerida = kSemSugestao;
    CalcTrocoTemp();
}

// The counterpart of PagoExibido: a proposal does not count as paid. If 70.00 is due and proposed,
// FaltaPagar is 0.00 but 70.00 is shown as missing.
Currency TFechaVenda::FaltaExibida() const {
    if (LinhaSugerida < Grade.size()) return FaltaPagar + Grade[LinhaSugerida].VALOR;
    return FaltaPagar;
}

// Stores the discount with a minus sign because FechamentoDaVenda adds it: 5.00 becomes -5.00 and
// a sale of 100.00 is recorded as 95.00. It must run before SubtotalizaCupomECF and FechaCupom,
// which both work with that value.
int TFechaVenda::TotalizaCupom() {
    // The coupon's subtotal adjustment is the sale discount.
    Venda().TotalDescontosVenda = -Venda().DescontoVenda;
    return 0;
}

// Sets a row to a typed value. False means the value was refused and the grid is untouched:
// unknown row, negative value, above the sale's maximum, or below what the printer already has for
// that row.
bool TFechaVenda::DefineValor(std::size_t linha, Currency valor) {
    if (linha >= Grade.size()) return false;
    if (valor < Currency()) {
        Mensagem("Não é permitido pagamento negativo!", "MVPDV - Aviso", "INFO");
        return false;
    }
    // A maximum of zero means no limit. A value above the limit is refused without a message.
    Currency maximo = Venda().ValorMaximoVenda;
    if (maximo > Currency() && valor > maximo) return false;
    // Money the printer took cannot be taken back here. With 50.00 sent for this row, 40.00 is
    // refused, while 50.00 or 60.00 pass and EfetuaPagamentos later sends 0.00 or 10.00.
    if (const Currency enviado = NaImpressora(Grade[linha]); valor < enviado) {
        Mensagem("A impressora fiscal já recebeu " + sys::FormatCurr("R$ ,0.00", enviado) + " em " +
                 util::Trim(Grade[linha].DESCRICAO) + ": o valor não pode ser menor.");
        return false;
    }
    // A value typed elsewhere replaces the proposal of the default form.
    if (LinhaSugerida < Grade.size() && LinhaSugerida != linha && valor > Currency())
        Grade[LinhaSugerida].VALOR = Currency();
    // Typing in the suggested row, even the same amount or zero, turns the proposal into a real
    // value. A zero typed in another row leaves the proposal standing.
    if (LinhaSugerida == linha || valor > Currency()) LinhaSugerida = kSemSugestao;
    Grade[linha].VALOR = valor;
    CalcTrocoTemp();
    return true;
}

void TFechaVenda::DescartaSugestao() {
    if (LinhaSugerida >= Grade.size()) return;
    Grade[LinhaSugerida].VALOR = Currency();
    LinhaSugerida = kSemSugestao;
    CalcTrocoTemp();
}

// Puts what is still missing into one row. With 70.00 proposed in cash and the card row chosen,
// the proposal is dropped first, 70.00 becomes missing and the card row gets it. A row already
// holding 30.00 with 40.00 missing goes to 70.00. If the chosen row is the suggested one and
// nothing is missing, its proposal simply becomes a real value.
void TFechaVenda::Restante(std::size_t linha) {
    if (linha >= Grade.size()) return;
    if (LinhaSugerida != linha) DescartaSugestao();
    if (FaltaPagar > Currency()) DefineValor(linha, Grade[linha].VALOR + FaltaPagar);
    else if (LinhaSugerida == linha) LinhaSugerida = kSemSugestao;
}

// Turns a percentage into an amount and rebuilds the grid around it. Items in promotion stay out
// of the base: with 100.00 outside and 50.00 inside promotion, 10% gives 10.00, not 15.00. A
// negative percentage is refused and changes nothing; zero removes the discount.
bool TFechaVenda::DescontoPercentual(Currency p, bool focoNoValor) {
    EstadoVenda& v = Venda();
    if (p < Currency()) {
        Mensagem("Valor do Desconto não pode ser negativo");
        return false;
    }
    EdtPercentualDesconto = p;
    if (p > Currency()) {
        // Rounded to cents because this amount goes to the coupon: 5% of 33.33 is 1.6665 and
        // becomes 1.67. It is stored before the grid is touched, since the rows are filled from
        // Devido.
        v.DescontoVenda = (TotalForaPromocao * p / 100).RoundTo(2);
        EdtValorDesconto = v.DescontoVenda;
        // Items in promotion take no discount: nothing left to apply rebuilds the grid.
        if (v.DescontoVenda > Currency()) FormasComDesconto();
        else FormasPagamento();
        Troco = Currency();
    } else {
        EdtValorDesconto = v.DescontoVenda = Currency();
        FormasPagamento();
    }
    // The supervisor's permission serves one discount. It survives only while the cashier moves on
    // to the amount box; otherwise DescontoF4 has to be asked again.
    if (!focoNoValor) {
        DescontoAutorizado = false;
        DescontosHabilitados = false;
    }
    return true;
}

bool TFechaVenda::DescontoValor(Currency valor, bool focoNoPercentual) {
    EstadoVenda& v = Venda();
    if (valor < Currency()) {
        Mensagem("Valor do Desconto não pode ser negativo");
        return false;
    }
    // Stored before FormasComDesconto, which reads it through Devido and may set it back to zero
    // when no form accepts a discount. A caller that needs the final discount must read
    // DescontoVenda afterwards, since true only means the amount was not negative.
    EdtValorDesconto = v.DescontoVenda = valor;
    if (valor > Currency()) {
        FormasComDesconto();
    } else {
        EdtPercentualDesconto = Currency();
        FormasPagamento();
    }
    Troco = Currency();
    if (!focoNoPercentual) {
        DescontoAutorizado = false;
        DescontosHabilitados = false;
    }
    return true;
}

// Applies the highest discount the sale allows, and does nothing during a quick closing, without
// such a limit, or when the whole sale is in promotion.
void TFechaVenda::DescontoMaximo() {
    const EstadoVenda& v = Venda();
    if (v.PressF3) return;
    if (TotalForaPromocao > Currency() && v.DescontoMaximo > Currency()) DescontoPercentual(v.DescontoMaximo);
}

// Unlocks the discount boxes for one discount. Without a connected supervisor dialog the
// permission is refused.
void TFechaVenda::DescontoF4() {
    DescontoAutorizado = AutenticaSupervisor && AutenticaSupervisor("Autenticação supervisor - DESCONTO");
    if (DescontoAutorizado) DescontosHabilitados = true;
}

// Enters what the customer paid in advance on the account as payments of this sale, summed into
// cash, PIX and card. The filters do not overlap, so an advance cannot count twice. False stops
// Cria.
bool TFechaVenda::FazPagamentosAdiantamentos() {
    EstadoVenda& v = Venda();
    // RegistraPagamentoEfetuado adds to a payment with the same index, so a second run for the
    // same sale would double the advances. The flag lives in the sale, so it also holds when the
    // checkout is opened again.
    if (v.AdiantamentosLancados) return true;
    struct Parte {
        const char* filtro;
        const char* tipo;
        const char* descricao;
    };
    const Parte partes[] = {
        {"((formaspagto <> 'PIX') and (formaspagto <> 'CARTAO DE CREDITO'))", "DN", "DINHEIRO"},
        {"(formaspagto = 'PIX')", "PI", "PIX"},
        {"(formaspagto = 'CARTAO DE CREDITO')", "CA", "CARTAO"},
    };
    // Sums are collected first and entered after all three reads worked. If the third read fails,
    // none of the advances is on the sale and the next opening can start afresh.
    std::vector<std::pair<const Parte*, Currency>> somas;
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        for (const Parte& p : partes) {
            q.SetSQL(std::string("select SUM( VALOR ) from ADIANTAMENTO_CONTA_CLIENTE where CODIGO=:COD and ") +
                     p.filtro);
            q.ParamByName("COD").SetAsInteger(v.CodContaCliente);
            q.Open();
            // A SUM over no rows is null, not zero, so an account without advances of this kind
            // needs the test.
            const Currency s = q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
            q.Close();
            if (s > Currency()) somas.emplace_back(&p, s);
        }
        scope.Commit();
    } catch (const std::exception& e) {
        // Going on without them would have the customer pay the advance again.
        Mensagem(std::string("Erro ao buscar os adiantamentos da conta: ") + e.what(), "MVPDV - Erro", "ERRO");
        return false;
    }
    for (const auto& [p, s] : somas) {
        const int forma = dm_.BuscaFormaPagamento(p->tipo);
        RegistraPagamentoEfetuado(v.CooVenda, v.CcfVenda, s, dm_.BuscaIndiceForma(forma), p->descricao, "N", forma,
                                  "", "");
    }
    v.AdiantamentosLancados = true;
    return true;
}

std::vector<TFechaVenda::TMoeda> TFechaVenda::Moedas() {
    std::vector<TMoeda> r;
    // The columns are not in the order of TMoeda: the factor is column 2 but the second member,
    // the rate column 1 but the third. On an error the message is shown and the list returned
    // holds what was read, possibly nothing.
    try {
        for (const auto& m : db::QueryRows(db::Scoped{dm_.IBTransaction()}, "SELECT DESCRICAO, COTACAO, FATOR FROM MOEDAS"))
            r.push_back({m.At(0).AsString(), util::Trim(m.At(2).AsString()), m.At(1).AsCurrency()});
    } catch (const std::exception& e) {
        Mensagem(e.what(), "MVPDV - Erro", "ERRO");
    }
    return r;
}

// Enters the cash at once as a payment of the sale and not as a grid value, then works out the
// totals again because the payment changes them.
void TFechaVenda::PagaEmDinheiro(Currency valor) {
    EstadoVenda& v = Venda();
    const int forma = dm_.BuscaFormaPagamento("DN");
    RegistraPagamentoEfetuado(v.CooVenda, v.CcfVenda, valor, dm_.BuscaIndiceForma(forma), "DINHEIRO", "N", forma, "",
                              "");
    CalcTrocoTemp();
}

// Foreign money becomes a cash payment in reais, converted with the currency's factor and rate.
// Zero or negative amounts are ignored.
void TFechaVenda::PagaEmMoeda(const TMoeda& m, Currency valorMoeda) {
    if (valorMoeda <= Currency()) return;
    PagaEmDinheiro(ConverteParaReais(valorMoeda, m.FATOR, m.COTACAO));
}

// --- payments made ----------------------------------------------------------

int TFechaVenda::RegistraPagamentoEfetuado(int coo, int ccf, Currency valor, const std::string& indice,
                                           const std::string& descricao, const std::string& saiuEcf, int codForma,
                                           const std::string& bandeira, const std::string& autorizacao, bool daGrade) {
    EstadoVenda& v = Venda();
    bool achou = false;
    // A payment joins an existing one with the same index and the same origin, grid or not: 20.00
    // and then 30.00 in cash become one payment of 50.00. Keeping the origins apart is what lets
    // DescartaPendentesDaGrade drop grid payments without touching an advance.
    for (auto& p : v.PagamentosEfetuados) {
        if (p.INDICE != indice || p.DaGrade != daGrade) continue;
        // What the printer has is never grown behind its back.
        if (daGrade && util::Trim(p.SAIUECF) != "N") continue;
        p.VALOR += valor;
        p.DESCRICAO = descricao;
        p.TEF_BANDEIRA = bandeira;
        p.TEF_AUT = autorizacao;
        achou = true;
        break;
    }
    if (!achou) {
        TPagamentoEfetuado p;
        p.ID = static_cast<int>(v.PagamentosEfetuados.size()) + 1;
        p.COO = coo;
        p.CCF = ccf;
        p.VALOR = valor;
        p.INDICE = indice;
        p.DESCRICAO = descricao;
        p.SAIUECF = saiuEcf;
        p.CODFORMA = codForma;
        p.TEF_BANDEIRA = bandeira;
        p.TEF_AUT = autorizacao;
        p.DaGrade = daGrade;
        v.PagamentosEfetuados.push_back(p);
    }
    // The total paid is read afresh and not just increased, so it also follows the printer's own
    // total.
    v.TotalPagoVenda = TotalPagoECF();
    return 0;
}

// Takes back the grid payments that have not been sent, so that the next confirmation can make
// them again from the rows. Without this EfetuaPagamentos would add the same amounts a second
// time. Payments marked "S" and those from outside the grid stay.
void TFechaVenda::DescartaPendentesDaGrade() {
    EstadoVenda& v = Venda();
    auto& l = v.PagamentosEfetuados;
    const auto antes = l.size();
    l.erase(std::remove_if(l.begin(), l.end(),
                           [](const TPagamentoEfetuado& p) { return p.DaGrade && util::Trim(p.SAIUECF) == "N"; }),
            l.end());
    if (l.size() == antes) return;
    v.PagamentosRegistrados = false;
    v.TotalPagoVenda = TotalPagoECF();
    CalcTrocoTemp();
}

Currency TFechaVenda::TotalPagoECF() {
    Currency t;
    if (!ecf_.SemImpressora()) {
        try {
            t = Currency::FromDouble(ecf_.ECF().TotalPago());
        } catch (const std::exception&) {
            // A printer that cannot be read counts as having received nothing, and just the unsent
            // payments are added.
            t = Currency();
        }
    }
    // Without a fiscal printer the rows already "paid" stand for its total.
    for (const auto& p : Venda().PagamentosEfetuados)
        if (ecf_.SemImpressora() || util::Trim(p.SAIUECF) == "N") t += p.VALOR;
    return t;
}

// Turns the grid rows into payments marked "N"; FazPagamentosVirtuais sends them later. Nothing
// goes to the printer here, so DescartaPendentesDaGrade can still undo the step.
int TFechaVenda::EfetuaPagamentos() {
    EstadoVenda& v = Venda();
    int r = 0;
    for (const TFormaGrade& f : Grade) {
        if (f.VALOR <= Currency()) continue;
        const bool tef = util::Trim(f.USA_TEF) == "S";
        // At a till with the card client these rows are paid through the client and must not be
        // recorded as ordinary payments as well.
        if (dm_.sessao.TefCaixa && tef) continue;
        v.PagamentosRegistrados = true;
        // A row whose payment reached the printer in an earlier try sends only the rest.
        const Currency valor = f.VALOR - NaImpressora(f);
        // A row of 60.00 of which 50.00 went out in an earlier try makes a payment of 10.00; a row
        // that went out in full makes none.
        if (valor <= Currency()) continue;
        std::string bandeira, aut;
        if (util::Trim(f.TIPO) == "CA") {
            bandeira = "99";
            // Card data is asked for when the card was taken outside the card client. Brand "99"
            // stands unless the dialog replaces it, and the value passed is the part being
            // recorded now.
            if (!tef && dm_.config.InformarDadosPOS && DadosPOS) DadosPOS(f.DESCRICAO, valor, bandeira, aut);
        }
        r = RegistraPagamentoEfetuado(v.CooVenda, v.CcfVenda, valor, f.INDICE, f.DESCRICAO_ECF, "N", f.CODIGO, bandeira,
                                      aut, true);
    }
    return r;
}

// Judged by the form's row in the current grid. A form without a row there counts as not being
// cash.
bool TFechaVenda::Dinheiro(int codForma) const {
    for (const auto& f : Grade)
        if (f.CODIGO == codForma) return util::Trim(f.TIPO) == "DN";
    return false;
}

// Checks, before anything is recorded or sent, that the printer can take the planned payments one
// after the other. It stops accepting once the total is reached, so a bad combination found later
// would leave the coupon half paid. Without a fiscal printer there is nothing to check.
bool TFechaVenda::OrdemAceitaNaImpressora() {
    if (!PagaNaImpressora()) return true;
    const EstadoVenda& v = Venda();
    const Currency zero;
    std::vector<TPagamentoNaFila> fila;
    Currency tef, pagoNaImpressora;
    for (const auto& f : Grade) {
        if (f.VALOR <= zero) continue;
        if (dm_.sessao.TefCaixa && util::Trim(f.USA_TEF) == "S") {
            tef += f.VALOR;
            continue;
        }
        // Just the part the printer still lacks joins the queue. Unsent payments from outside the
        // grid are added below, since they will be sent along with these.
        if (const Currency resto = f.VALOR - NaImpressora(f); resto > zero)
            fila.push_back({resto, util::Trim(f.TIPO) == "DN"});
    }
    for (const auto& p : v.PagamentosEfetuados)
        if (!p.DaGrade && util::Trim(p.SAIUECF) == "N") fila.push_back({p.VALOR, Dinheiro(p.CODFORMA)});
    try {
        // The printer's total is asked for only while it is taking payments; in another state, or
        // on a failed read, it counts as zero.
        if (ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estPagamento)
            pagoNaImpressora = Currency::FromDouble(ecf_.ECF().TotalPago());
    } catch (const std::exception&) {
        pagoNaImpressora = zero;
    }
    const Currency devido = TotalDaVenda() - v.DescontoVenda - pagoNaImpressora;
    Currency soma;
    for (const auto& p : fila) soma += p.Valor;
    // The card client pays last: what goes before it must leave it something to pay.
    if (tef > zero && !fila.empty() && soma >= devido) {
        // The card client's payment comes last and needs something left to pay. For 100.00 due,
        // cash of 100.00 with a card of 20.00 is refused, while cash of 80.00 with that card
        // passes.
        Mensagem("As outras formas já pagam o total e o cartão TEF viria depois dele.\n"
                 "Verifique as formas de pagamento");
        return false;
    }
    // With 50.00 due and two payments of 60.00, whichever goes first reaches the total and the
    // other would be refused, so no order works. Payments of 60.00 and 30.00 are fine when the
    // 30.00 goes first.
    if (tef == zero && !OrdemNaImpressora(fila, devido)) {
        Mensagem("O troco de " + sys::FormatCurr("R$ ,0.00", soma - devido) +
                 " é maior que cada um dos pagamentos: a impressora fiscal não recebe um pagamento depois do total.\n"
                 "Retire o pagamento que não é necessário.");
        return false;
    }
    return true;
}

bool TFechaVenda::PagaNaImpressora() {
    // Without a fiscal printer the payments go with the NFC-e only.
    return !ecf_.SemImpressora();
}

// Sends the payments marked "N" and marks each one "S" once it is accepted. Without a printer they
// are only marked. A refusal stops the run, and the next try picks up with those still marked "N".
bool TFechaVenda::FazPagamentosVirtuais() {
    auto& lista = Venda().PagamentosEfetuados;
    std::vector<std::size_t> pendentes;
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (util::Trim(lista[i].SAIUECF) == "N") pendentes.push_back(i);
    // A single payment needs no ordering, and without a printer nothing refuses a payment after
    // the total.
    if (PagaNaImpressora() && pendentes.size() > 1) {
        // A printer paid in full takes no further payment: the one that reaches the total goes last.
        try {
            if (ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estPagamento) {
                std::vector<TPagamentoNaFila> fila;
                for (std::size_t i : pendentes) fila.push_back({lista[i].VALOR, Dinheiro(lista[i].CODFORMA)});
                // Taken from the printer's own figures, because those decide when it considers the
                // coupon paid. With 50.00 open, payments entered as 60.00 and 30.00 have to go out
                // as 30.00 and then 60.00.
                const Currency devido =
                    Currency::FromDouble(ecf_.ECF().Subtotal()) - Currency::FromDouble(ecf_.ECF().TotalPago());
                if (const auto ordem = OrdemNaImpressora(fila, devido)) {
                    std::vector<std::size_t> emOrdem;
                    // OrdemNaImpressora answers with positions in the queue, and this maps them
                    // back to positions in the payment list. Using them directly would pick wrong
                    // payments as soon as the list also holds sent ones.
                    for (std::size_t k : *ordem) emOrdem.push_back(pendentes[k]);
                    pendentes = emOrdem;
                }
            }
        } catch (const std::exception&) {
            // Unread, they go as they came.
        }
    }
    for (std::size_t i : pendentes) {
        TPagamentoEfetuado& p = lista[i];
        if (PagaNaImpressora()) {
            if (ecf_.EfetuaFormaPagamentoECF(p.COO, p.CCF, p.VALOR, p.INDICE, p.DESCRICAO) != 0) {
                Mensagem("A impressora fiscal recusou o pagamento " + util::Trim(p.DESCRICAO), "MVPDV - Erro", "ERRO");
                return false;
            }
            if (Pausa) Pausa(200);
        }
        // Marked only after the printer said yes; marking earlier would make a refused payment
        // look received. The index is remembered so that FechaCupom can undo the mark when no
        // printer is involved and the closing fails.
        p.SAIUECF = "S";
        marcados_.push_back(p.INDICE);
    }
    return true;
}

// Copies brand and authorisation from the card client's pending answers to the payment with the
// same index. FechaCupom runs it before FechamentoDaVenda, so that the payment rows saved with the
// sale already carry them.
void TFechaVenda::AtualizarDadosTEF() {
    if (!TEF) return;
    auto& pendentes = TEF->RespostasPendentes();
    for (int i = 0; i < pendentes.Count(); ++i) {
        auto& resp = pendentes[i];
        resp.NFCeSAT.Bandeira = BandeiraTEF(resp.NomeAdministradora);
        resp.NFCeSAT.Autorizacao = resp.CodigoAutorizacaoTransacao;
        resp.NFCeSAT.CNPJCredenciadora = dm_.config.CnpjCredenciadora;
        for (auto& p : Venda().PagamentosEfetuados) {
            if (!IgualSemCaixa(p.INDICE, resp.IndiceFPG_ECF())) continue;
            p.TEF_AUT = resp.NFCeSAT.Autorizacao;
            p.TEF_BANDEIRA = resp.NFCeSAT.Bandeira;
            break;
        }
    }
}

int TFechaVenda::FechaCupom() {
    EstadoVenda& v = Venda();
    AtualizarDadosTEF();
    // The NFC-e's change: what the payments exceed the sale by.
    Currency pago;
    // Payments from the grid and from outside it count alike. A sale of 100.00 with 10.00 discount
    // and 120.00 paid gives a change of 30.00; an underpaid sale gives zero, not a negative
    // change.
    for (const auto& p : v.PagamentosEfetuados) pago += p.VALOR;
    const Currency troco = pago - (TotalDaVenda() - v.DescontoVenda);
    v.TrocoVenda = troco > Currency() ? troco : Currency();
    // Totals, consumer and payment rows go with the NFC-e's number and pending
    // state in one commit (never a closed sale without its payments).
    fiscal_.PreparaFechamento(FechamentoDaVenda());
    // PreparaFechamento has to hand over the closing data before this call, which is what allows
    // the sale's totals and payments to be saved together with the document. Zero means closed;
    // other values send the checkout back to the grid.
    const int r = fiscal_.FechaCupomFiscal(dm_.sessao.ModeloECF, v.DadosConsumidor.Nome, v.DadosConsumidor.Documento,
                                           v.DadosConsumidor.Endereco, static_cast<int>(v.SequenciaPreVenda),
                                           static_cast<int>(v.SequenciaOrcamento),
                                           static_cast<int>(v.SequenciaOrdemServico), v.CaixaConta, v.CooConta,
                                           v.CerConta, v.CodMesasAdicionais);
    if (r != 0) {
        // Without a printer nothing was paid anywhere: the payments wait for
        // the next attempt. The grid then shows only what is still due, so
        // the next OK does not record them twice.
        if (ecf_.SemImpressora())
            for (auto& p : v.PagamentosEfetuados)
                for (const std::string& i : marcados_)
                    if (p.INDICE == i) p.SAIUECF = "N";
        v.TotalPagoVenda = TotalPagoECF();
        FormasPagamento();
    }
    // Cleared on success and on failure alike. FazPagamentosVirtuais just appends, so marks from a
    // sending that stopped halfway are still here when the next try reaches the closing.
    marcados_.clear();
    return r;
}

// Gathers what is saved of the sale: totals, consumer and payment rows. FechaCupom and
// AtualizaVenda both build it here, which lets FechamentoGravado recognise an unchanged closing.
// The adjustment is negative or zero, so a total of 110.00 with -10.00 is saved as 100.00.
TFechamentoVenda TFechaVenda::FechamentoDaVenda() {
    EstadoVenda& v = Venda();
    const Currency ajuste = v.TotalDescontosVenda;
    TFechamentoVenda f;
    f.CodVenda = v.CodVenda;
    f.Desconto = ajuste;
    f.Total = TotalDaVenda() + ajuste;
    f.Nome = v.DadosConsumidor.Nome;
    f.CpfCnpj = v.DadosConsumidor.Documento;
    f.CodCliente = v.CodCliente;
    std::vector<TPagamentoLinha> pagamentos;
    for (const auto& p : v.PagamentosEfetuados) pagamentos.push_back({p.CODFORMA, p.VALOR, p.TEF_BANDEIRA, p.TEF_AUT});
    // Change given as a voucher is booked under "TV", ordinary change under "TR".
    const int formaTroco = dm_.BuscaFormaPagamento(opVale ? "TV" : "TR");
    f.Pagamentos = LinhasFormasPagamento(pagamentos, TotalDaVenda(), ajuste, formaTroco);
    return f;
}

// Saves the closing if the fiscal step has not done so already, and takes the change to show from
// it. This relies on LinhasFormasPagamento ending its list with the change row, so that function
// must keep the row last, even for a zero change.
bool TFechaVenda::AtualizaVenda() {
    const TFechamentoVenda f = FechamentoDaVenda();
    Troco = f.Pagamentos.back().VALOR;
    MostrarTroco = true;
    // Already recorded as they stand by the closing (with the NFC-e's number).
    if (fiscal_.FechamentoGravado(f)) return true;
    fiscal_.AtualizaTotalVenda(f.CodVenda, f.Nome, f.CpfCnpj, f.Desconto, f.Total);
    return GravaFormasPagamento(dm_, f.CodVenda, f.Pagamentos);
}

// An error ends here, so the sale can still be closed when the account could not be updated.
void TFechaVenda::AtualizaDescontoHotel(Currency desconto) {
    // The room account keeps the discount its checkout gave, for its closing report.
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        const char* sql = "UPDATE CONTA_CLIENTE SET DESCONTO = :DESCONTO WHERE CODIGO = :COD";
        q.SetSQL(sql);
        q.ParamByName("DESCONTO").SetAsCurrency(desconto);
        q.ParamByName("COD").SetAsInteger(Venda().CodContaCliente);
        dm_.EXECUTA_QUERY(q, sql);
        scope.Commit();
    } catch (const std::exception&) {
        // EXECUTA_QUERY showed and logged it.
    }
}

// Clears the sale's receivables and cheques in one transaction. ProcessaVendaTxt calls it before
// inserting, so a confirmation repeated after a failure does not leave the instalments twice.
void TFechaVenda::DeleteParcelas() {
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        for (const char* sql : {"DELETE FROM CONTAS_RECEBER WHERE COD_VENDA = :CODVENDA",
                                "DELETE FROM CHEQUE WHERE COD_VENDA = :CODVENDA"}) {
            q.SetSQL(sql);
            q.ParamByName("CODVENDA").SetAsInteger(Venda().CodVenda);
            dm_.EXECUTA_QUERY(q, sql);
        }
        scope.Commit();
    } catch (const std::exception&) {
        // EXECUTA_QUERY showed and logged it.
    }
}

// Writes the instalments of an imported sale: cheques go to CHEQUE, the others to CONTAS_RECEBER.
// Without instalments it returns before deleting, so rows that other steps made for the sale stay
// untouched.
void TFechaVenda::ProcessaVendaTxt() {
    EstadoVenda& v = Venda();
    if (!v.ListaParcelas || v.ListaParcelas->Count() == 0) return;
    DeleteParcelas();
    if (!v.ListaFormas || v.ListaFormas->Count() == 0) return;
    if (TotalizaFormasPagamento("PR") <= Currency() && TotalizaFormasPagamento("CH") <= Currency()) return;
    // Read once, so the instalments of a sale share the same issue date even when the run passes
    // midnight.
    const sys::TDateTime hoje = sys::Date();
    for (int i = 0; i < v.ListaParcelas->Count(); ++i) {
        const TParcelas& p = v.ListaParcelas->Objects(i);
        if (util::Trim(p.Tipo) == "CH") continue;
        try {
            // One transaction for each instalment: an error on one does not undo those already
            // written.
            TransactionScope scope(dm_.IBTRServer());
            Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
            q.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, "
                     "VENCTO_CTR, VALOR_CTR, CAIXA_EMISSAO_CTR, PARCELA_CTR, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, "
                     "NUMDOCUMENTO_CTR, CODIGO_CLASSIFICACAO) VALUES (GEN_ID(GNT_COD_CONTAS_RECEBER, 1), :SEQ, :EMP, "
                     ":DATA, :VENDA, :CLI, :VENCTO, :VALOR, :CAIXA, :PARCELA, NULL, NULL, 1, :DOC, 1)");
            q.ParamByName("SEQ").SetAsInteger(p.Parcela);
            q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
            q.ParamByName("DATA").SetAsDate(hoje);
            q.ParamByName("VENDA").SetAsInteger(v.CodVenda);
            q.ParamByName("CLI").SetAsInteger(v.CodCliente);
            q.ParamByName("VENCTO").SetAsDate(p.Vencimento);
            q.ParamByName("VALOR").SetAsCurrency(p.Valor);
            q.ParamByName("CAIXA").SetAsInteger(dm_.sessao.CodCaixa);
            q.ParamByName("PARCELA").SetAsInteger(p.Parcela);
            q.ParamByName("DOC").SetAsString("COO " + std::to_string(v.CooVenda));
            dm_.EXECUTA_QUERY(q, "CONTAS_RECEBER");
            scope.Commit();
        } catch (const std::exception&) {
            // Shown and logged; the next instalment goes on.
        }
    }
    for (int i = 0; i < v.ListaParcelas->Count(); ++i) {
        const TParcelas& p = v.ListaParcelas->Objects(i);
        if (util::Trim(p.Tipo) != "CH") continue;
        db::Execute(db::Scoped{dm_.IBTRServer()},
                    "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_BANCO, AGENCIA_CHE, CONTA_CHE, NUMERO_CHE, EMISSAO_CHE, "
                    "VENCTO_CHE, VALOR_CHE, OBS_CHE, COD_EMP, COD_EMITENTE, COD_VENDA, COD_CAIXA, COD_USUARIO, DESC_CLI, "
                    "DESC_EMI, DESC_BANCO) VALUES (GEN_ID(GNT_COD_CHEQUE, 1), :CLI, 1, '', '', :NUM, :EMISSAO, :VENCTO, "
                    ":VALOR, '', :EMP, :CLI2, :VENDA, :CAIXA, :USU, '', '', '')",
                    {{"CLI", v.CodCliente},
                     {"NUM", p.Num},
                     {"EMISSAO", db::Value::Date(hoje)},
                     {"VENCTO", db::Value::Date(p.Vencimento)},
                     {"VALOR", p.Valor},
                     {"EMP", dm_.sessao.CodEmp},
                     {"CLI2", v.CodCliente},
                     {"VENDA", v.CodVenda},
                     {"CAIXA", dm_.sessao.CodCaixa},
                     {"USU", dm_.sessao.CodUsu}});
    }
}

void TFechaVenda::AbreGavetaFormas() {
    for (const auto& f : Grade)
        if (f.VALOR > Currency() && util::Trim(f.ABRE_GAVETA) == "S") ecf_.AbreGavetaECF();
}

// Records change on a card payment. The date comes from the printer where there is one, so that it
// agrees with the coupon. False keeps the checkout open through FimDaVenda, and the next OK tries
// again.
bool TFechaVenda::GravaTrocoCartaoH2(Currency valor) {
    const EstadoVenda& v = Venda();
    sys::TIniFile ini(sys::IncludeTrailingPathDelimiter(dm_.Pasta) + "PafEcf.ini");
    TTrocoCartaoH2 h2;
    h2.COD_EMP = dm_.sessao.CodEmp;
    h2.COD_CAI = dm_.sessao.CodCaixa;
    h2.COO = v.CooVenda;
    h2.CCF = v.CcfVenda;
    h2.DATA = ecf_.SemImpressora() ? sys::Date() : ecf_.DataImpressoraECF();
    h2.VALOR = valor;
    h2.CNPJ_CRED = ini.ReadString("TEFTROCO", "CNPJ", "");
    h2.CPF = dm_.RetornaStringTabela("CNPJ_CLI", "CLIENTE", "COD_CLI", v.CodCliente);
    h2.TITULO = ini.ReadString("TEFTROCO", "TITULO", "");
    return pos::GravaTrocoCartaoH2(dm_, h2);
}

// Without the card client the answer is false, the same as a refused card.
bool TFechaVenda::EfetuaTEFCartao(const std::string& indice, const std::string& documento, Currency valor) {
    return TEF && TEF->CRT(valor.ToDouble(), indice, documento, 0);
}

// --- the confirmation --------------------------------------------------------

TFimConfirmacao TFechaVenda::VoltaGrade() {
    // Common way back to the grid when a confirmation cannot go on: unsent grid payments are
    // withdrawn and OK works again. Payments the printer has accepted remain, and the rows then go
    // on from them.
    DescartaPendentesDaGrade();
    OkHabilitado = true;
    return TFimConfirmacao::Grade;
}

void TFechaVenda::RefazGrade() {
    CalcTrocoTemp();
    FormasPagamento();
    CalcTrocoTemp();
}

bool TFechaVenda::LinhaTEFComValor(const std::string& tipo) const {
    for (const auto& f : Grade)
        if (util::Trim(f.TIPO) == tipo && util::Trim(f.USA_TEF) == "S" && f.VALOR > Currency()) return true;
    return false;
}

// Adds rows in grid order until the amount due is covered; a row with a value after that point is
// extra. With 100.00 due, rows of 60.00, 40.00 and 10.00 give a sum of 100.00 and an extra row,
// while 60.00 and 50.00 give 110.00 and none. The results build on what is passed in, so the
// caller must start them at false and zero.
void TFechaVenda::LinhasDaGrade(bool& coberto, bool& linhaExtra, bool& linhaTEF, Currency& somaGrade) {
    const Currency devido = Devido();
    for (const auto& f : Grade) {
        if (f.VALOR <= Currency()) continue;
        if (util::Trim(f.USA_TEF) == "S") linhaTEF = true;
        if (coberto) {
            linhaExtra = true;
        } else {
            linhaExtra = false;
            somaGrade += f.VALOR;
            coberto = somaGrade >= devido;
        }
    }
}

std::string TFechaVenda::CabecalhoLog(const std::string& primeira) {
    const EstadoVenda& v = Venda();
    Log.Inicia(dm_.Pasta, v.CodVenda);
    Log.Etapa(primeira);
    Log.Linha("Valor da venda       : " + sys::FormatCurr("###,0.00", TotalDaVenda()));
    Log.Linha("Data/Hora venda      : " + sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", Log.Agora()));
    Log.Linha("Nro. Venda           : " + std::to_string(v.CodVenda));
    return primeira;
}

// The full confirmation. Checks come first and change nothing fiscal; then the card client, the
// instalments, the printer and the closing follow, and FimDaVenda ends it. A refusal goes back to
// the grid through VoltaGrade, so the cashier can correct the rows and press OK again. Each step
// is bracketed in the trace, which shows where a slow or stopped sale was.
TFimConfirmacao TFechaVenda::BtnOkClick() {
    EstadoVenda& v = Venda();
    if (v.PressF3) return TFimConfirmacao::Ignorada;
    try {
        // The coupon of this sale is closed already: only the records are left.
        if (cupomFechado_) return FimDaVenda(false) == 0 ? TFimConfirmacao::Fechada : VoltaGrade();

        // What the grid made in an earlier try and the printer did not take is made again from the rows.
        DescartaPendentesDaGrade();
        OkHabilitado = false;
        TrocoCartao = TrocoDinheiro = ValorChequeTEF = ValorCartao1 = ValorCartao2 = valorParcelado_ = Currency();
        PagamentoConfirmado = true;
        bool coberto = false, linhaExtra = false, linhaTEF = false, tefUsado = false;
        Currency somaGrade;
        const Currency zero;

        CabecalhoLog("F5 - verificacao 0001: ");
        LinhasDaGrade(coberto, linhaExtra, linhaTEF, somaGrade);
        Log.FimEtapa("fim verficiação F50001: ");

        Log.Etapa("verificação F50002: ");
        // Advances may have paid everything and left the grid empty. The row walk then finds
        // nothing to add up, yet the sale is covered.
        if (FaltaPagar <= zero) coberto = true;
        // Rows beyond the amount due are a reason to stop only when the card client takes part.
        // For the others OrdemAceitaNaImpressora decides whether the printer can take them.
        if (linhaExtra && !linhaTEF) linhaExtra = false;
        Log.FimEtapa("fim verificação F50002: ");

        Log.Etapa("verificação 0003: ");
        if (linhaExtra || !coberto) {
            Mensagem("Verifique as formas de pagamento");
            return VoltaGrade();
        }
        if (Troco < zero) {
            Mensagem("O Troco está com valor negativo! \nVerifique as formas de pagamento");
            return VoltaGrade();
        }
        Log.FimEtapa("fim verificação F50003: ");

        Log.Etapa("verificação F50004 ");
        const Currency CA = TotalizaFormasPagamento("CA");
        const Currency CC = TotalizaFormasPagamento("CC");
        TLimitesCartao l;
        l.CA = CA;
        l.CC = CC;
        l.SomaGrade = somaGrade;
        l.Informado = TotalInformado;
        l.Devido = Devido();
        l.FaltaPagar = FaltaPagar;
        l.ClientePadrao = ClientePadrao();
        l.TrocoEmCartao = TrocoEmCartao;
        const TResultadoCartao limite = VerificaLimitesCartao(l);
        if (!limite.Mensagem.empty()) {
            Mensagem(limite.Mensagem);
            return VoltaGrade();
        }
        // The last check before payments are recorded, and the point up to which going back to the
        // grid costs nothing.
        if (!OrdemAceitaNaImpressora()) return VoltaGrade();
        TrocoCartao = limite.TrocoCartao;
        // What is left of the change once the card's part is taken out: 120.00 entered for 100.00
        // due, with 5.00 change on the card, leaves 15.00 in cash.
        if (TotalInformado - Devido() - TrocoCartao > zero) TrocoDinheiro = TotalInformado - Devido() - TrocoCartao;
        OkHabilitado = false;
        Log.FimEtapa("fim verificação F50004: ");

        Log.Etapa("verificação F50005: ");
        if (TotalizaFormasPagamento("CH") > zero && !v.ListaFormas &&
            util::Trim(dm_.RetornaStringTabela("LANCAR_CHEQUE_CAIXA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp)) ==
                "S" &&
            LancaCheques)
            LancaCheques();
        Log.FimEtapa("Fim verificação F50005: ");

        Log.Etapa("verificação F50006: ");
        // A yes to issuing a note switches the mirror sale off, hence the negation. With no dialog
        // connected the sale stays a mirror sale.
        if (CA > zero && dm_.config.VendaEspelho)
            dm_.SetVendaEspelho(!Pergunta("Venda com cartão. Deseja gerar uma nota?", "Venda Cartão"));
        const Currency PR = TotalizaFormasPagamento("PR");
        if (PR > zero) {
            const bool importadas = v.ListaFormas && v.ListaParcelas && v.ListaParcelas->Count() > 0;
            if (!importadas) {
                // Cleared while the customer's data is being entered, so the payment does not
                // count as confirmed during that dialog. Imported instalments already have their
                // dates and skip it.
                PagamentoConfirmado = false;
                if (!DadosCliente || !DadosCliente()) return VoltaGrade();
                PagamentoConfirmado = true;
            }
            valorParcelado_ = PR;
        }
        Log.FimEtapa("Fim verificação F50006: ");

        Log.Etapa("verificação 0007: ");
        if (CC > zero) {
            if (!dm_.sessao.TefCaixa) {
                Mensagem("Este caixa não possui TEF", "Aviso MVPDV");
            } else if (LinhaTEFComValor("CC")) {
                // Only a consultation through the card client closes the coupon
                // from its handlers; any other row is closed below.
                tefUsado = true;
                if (TotalizaCupom() != 0) return VoltaGrade();
                // The "CC" and "CA" parts both record the grid. The flag lets the second one skip
                // it; recording again would add the same amounts to the payments already there.
                if (!v.PagamentosRegistrados && EfetuaPagamentos() != 0) return VoltaGrade();
                // The calls for "CH" and "PR" above cleared ValorChequeTEF, so it has to be filled
                // again before it is used.
                TotalizaFormasPagamento("CC");
                if (ValorChequeTEF > zero) {
                    if (TEF && TEF->CHQ(ValorChequeTEF.ToDouble(), IndiceChequeTEF, std::to_string(v.CooVenda), "", 'F')) {
                        PagamentoConfirmado = true;
                    } else {
                        PagamentoConfirmado = false;
                        if (Pergunta("Você deseja finalizar com outra forma de pagamento?", "MVPDV - Pagamentos")) {
                            v.PagamentosRegistrados = false;
                            RefazGrade();
                        } else {
                            if (CancelaTudo) CancelaTudo();
                            return TFimConfirmacao::Cancelada;
                        }
                    }
                }
            }
        }
        Log.FimEtapa("Fim verificação F50007: ");

        Log.Etapa("verificação F50008: ");
        if (CA > zero && !dm_.sessao.TefCaixa) {
            tefUsado = false;
            if (!v.ListaFormas && dm_.config.MostraTelaFechamento && DadosAdm) DadosAdm(CA);
        } else if (CA > zero && LinhaTEFComValor("CA")) {
            // A card for the card client while the client is not there (it
            // did not start): nothing is recorded, the cashier chooses again.
            if (!TEF)
                for (const auto& f : Grade)
                    if (util::Trim(f.TIPO) == "CA" && util::Trim(f.USA_TEF) == "S" && f.VALOR > zero) {
                        Mensagem("O Gerenciador Padrão não foi inicializado", "MVPDV - TEF", "ERRO");
                        return VoltaGrade();
                    }
            tefUsado = true;
            if (TotalizaCupom() != 0) return VoltaGrade();
            if (!v.PagamentosRegistrados && EfetuaPagamentos() != 0) return VoltaGrade();
            // Refills the card amounts, which the calls for other types since the first "CA" walk
            // have set back to zero.
            TotalizaFormasPagamento("CA");
            if (ValorCartao1 > zero) {
                const std::string coo = std::to_string(v.CooVenda);
                if (EfetuaTEFCartao(IndiceCartao1, coo, ValorCartao1)) {
                    if (ValorCartao2 > zero) {
                        // From here one card is authorised and the other is not. While the flag is
                        // set, Fecha asks before leaving and TotalizaFormasPagamento refuses two
                        // more cards.
                        TEFPendente = true;
                        PagamentoConfirmado = false;
                        if (EfetuaTEFCartao(IndiceCartao2, coo, ValorCartao2)) {
                            PagamentoConfirmado = true;
                        } else {
                            // The first card stays paid; the rest goes back to the grid.
                            const Currency pago = Currency::FromDouble(TEF->RespostasPendentes().TotalPago());
                            RegistraPagamentoEfetuado(v.CooVenda, v.CcfVenda, pago, TEF->Resp().IndiceFPG_ECF(), "",
                                                      "N", CodFormaCartao1, "", "");
                            TEF->Resp().SetOrdemPagamento(1);
                            v.PagamentosRegistrados = false;
                            RefazGrade();
                        }
                    } else {
                        PagamentoConfirmado = true;
                    }
                } else {
                    PagamentoConfirmado = false;
                    if (ValorCartao2 > zero) {
                        TEFPendente = false;
                        if (TEF) TEF->SetNumeroMaximoCartoes(0);
                    }
                    // The first card was refused, so the grid is rebuilt and must be recorded anew
                    // at the next OK; with the flag left on, that step would be skipped.
                    v.PagamentosRegistrados = false;
                    RefazGrade();
                }
            }
        }
        Log.FimEtapa("Fim verificação F50008: ");

        Log.Etapa("verificação F50009: ");
        if (v.CodVenda == 0) {
            MostrarTroco = false;
            return TFimConfirmacao::SemVenda;
        }
        if (PagamentoConfirmado) ProcessaVendaTxt();
        Log.FimEtapa("Fim verificação F50009: ");

        Log.Etapa("verificação F50010: ");
        // Brings back the cashier after a refused card or cheque, before the coupon is closed.
        if (!PagamentoConfirmado) return VoltaGrade();
        if (dm_.sessao.REST_TIPO == "HOTEL" && EdtValorDesconto != vDescontoFechaHotel)
            AtualizaDescontoHotel(EdtValorDesconto);
        if (TEF && tefUsado && TEF->RespostasPendentes().Count() > 0) {
            auto& pend = TEF->RespostasPendentes();
            const double saque = pend[pend.Count() - 1].Saque;
            if (saque > 0) {
                for (auto& f : Grade) {
                    if (f.DESCRICAO != DescricaoCartao1) continue;
                    f.VALOR = Currency::FromDouble(saque) + ValorCartao1;
                    RegistraPagamentoEfetuado(v.CooVenda, v.CcfVenda, f.VALOR, f.INDICE, f.DESCRICAO_ECF, "N",
                                              f.CODIGO, "", "");
                    break;
                }
                RefazGrade();
                MostrarTroco = true;
                if (PagaNaImpressora() && ecf_.SubtotalizaCupomECF(v.TotalDescontosVenda) != 0) return VoltaGrade();
                if (Pausa) Pausa(200);
                if (!FazPagamentosVirtuais()) return VoltaGrade();
                if (FechaCupom() != 0) return VoltaGrade();
                TEF->ImprimirTransacoesPendentes();
            }
        }
        Log.FimEtapa("Fim verificação F50010: ");

        Log.Etapa("verificação F50011: ");
        if (!tefUsado) {
            // The printer may still be in its payment stage from an earlier try. The subtotal with
            // its discount has been issued then, so both steps are skipped and just the missing
            // payments are sent.
            const bool emPagamento = PagaNaImpressora() && ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estPagamento;
            if (!emPagamento && TotalizaCupom() != 0) return VoltaGrade();
            // Recording comes before the subtotal and sending after it: the printer takes payments
            // only once the coupon is subtotalled, and the closing reads the full payment list.
            if (EfetuaPagamentos() != 0) return VoltaGrade();
            if (PagaNaImpressora() && !emPagamento && ecf_.SubtotalizaCupomECF(v.TotalDescontosVenda) != 0)
                return VoltaGrade();
            if (!FazPagamentosVirtuais()) return VoltaGrade();
            if (FechaCupom() != 0) return VoltaGrade();
        }
        Log.FimEtapa("Fim verificação F50011: ");

        Log.Etapa("verificação 0012: ");
        if (TEFPendente && TEF) TEF->ImprimirTransacoesPendentes();
        TEFPendente = false;
        v.TotalPagoVenda = Currency();
        // Set before FimDaVenda, which can still fail on the card change. The next OK then goes
        // straight to the records and does not pay or close the coupon a second time.
        cupomFechado_ = true;
        Log.FimEtapa("Fim verificação F50012: ");

        return FimDaVenda(false) == 0 ? TFimConfirmacao::Fechada : VoltaGrade();
    } catch (const AcaoAbortada&) {
        // TotalizaFormasPagamento has already shown the message, rebuilt the grid and enabled OK,
        // so there is nothing left to undo.
        return TFimConfirmacao::Grade;
    }
}

// The end shared by both confirmations, run once the coupon is closed: drawer, sale record, source
// documents, printing and clearing. The flag rapida selects the trace labels and leaves out the
// card change, the promissory note and the voucher. A result of 1 means the card change was not
// recorded; it comes before the other steps, so a retry repeats none of them.
int TFechaVenda::FimDaVenda(bool rapida) {
    EstadoVenda& v = Venda();
    auto etapa = [&](const char* n) {
        if (rapida) Log.Etapa(std::string("verificacao F300") + n + ": ");
        else Log.Etapa(std::string("verificação F500") + n + ": ");
    };
    auto fim = [&](const char* n) {
        if (rapida) Log.FimEtapa("fim verificação: ");
        else Log.FimEtapa(std::string("Fim verificação F500") + n + ": ");
    };

    if (!rapida) {
        etapa("13");
        if (TrocoCartao > Currency()) {
            // The record of the change on the card must not be lost: the
            // checkout stays open and the next OK tries again from here.
            if (!GravaTrocoCartaoH2(TrocoCartao)) return 1;
            // Cleared once written, so that the same change is not recorded again.
            TrocoCartao = Currency();
        }
        fim("13");
    }
    etapa(rapida ? "08" : "14");
    AbreGavetaFormas();
    fim(rapida ? "08" : "14");

    etapa(rapida ? "09" : "15");
    AtualizaVenda();
    fim(rapida ? "09" : "15");

    // Pairs of step numbers for the trace, the normal confirmation first and the quick one second.
    // The actions below are chosen by the first number in both cases, so "16" updates the pre-sale
    // even where the trace says "10". Step 19 does nothing but leave its trace lines.
    const char* seq[][2] = {{"16", "10"}, {"17", "11"}, {"18", "12"}, {"19", "13"}, {"20", "14"}, {"21", "15"},
                            {"22", "16"}};
    for (const auto& s : seq) {
        const char* n = rapida ? s[1] : s[0];
        etapa(n);
        const std::string k = s[0];
        if (k == "16" && v.CodPreVenda > 0 && AtualizaDocumento) AtualizaDocumento("PREVENDA");
        if (k == "17" && v.CodOrcamento > 0 && AtualizaDocumento) AtualizaDocumento("ORCAMENTO");
        if (k == "18" && v.CodOrdemServico > 0 && AtualizaDocumento) AtualizaDocumento("OS");
        if (k == "20" && TagVendas == 1 && AtualizaDocumento) AtualizaDocumento("CONTA");
        if (k == "21" && TagVendas == 3 && AtualizaDocumento) AtualizaDocumento("ITENS");
        if (k == "22" && ecf_.PosComandoECF) ecf_.PosComandoECF(dm_.sessao.ModeloECF);
        fim(n);
    }

    const bool hotel = dm_.sessao.REST_TIPO == "HOTEL";
    const bool espelho = dm_.config.VendaEspelho;
    if (rapida) {
        etapa("17");
        if (espelho && !hotel && ImprimirCupom) ImprimirCupom(v.CodVenda, TagVendas);
        if (!espelho && !hotel && ImprimeFicha) ImprimeFicha(v.CodVenda, 1);
        fim("17");
        Log.Etapa("verificacao F30017.1: ");
    } else {
        etapa("23");
        // A mirror sale prints its own coupon and any other sale the order slip; at a hotel
        // neither is printed here.
        if (espelho && !hotel && ImprimirCupom) ImprimirCupom(v.CodVenda, TagVendas);
        fim("23");
        etapa("24");
        if (!espelho && !hotel && ImprimeFicha) ImprimeFicha(v.CodVenda, 1);
        if (valorParcelado_ > Currency() && v.ImprimirComprovanteECF) ImprimePromissoria(valorParcelado_);
        if (TrocoJanela > Currency() && opVale && ImprimeLinhas) {
            ImprimeContraVale(TrocoJanela);
            // The voucher stands for this change, so the amount is cleared once it is printed and
            // cannot be issued twice.
            TrocoJanela = Currency();
        }
        fim("24");
        etapa("25");
    }
    // The account references go last: FechaCupom passes them to the fiscal document and
    // AtualizaDescontoHotel needs the account code.
    v.CodContaCliente = v.CooConta = v.CaixaConta = 0;
    cupomFechado_ = false;
    const std::string nro = std::to_string(v.CodVenda);
    if (rapida) Log.FimEtapa("fim verificação F30017.1: ");
    if (LimpaNovaVenda) LimpaNovaVenda(nro);
    if (rapida) Log.Etapa("verificacao F30018: ");
    MostrarTroco = true;
    if ((TagVendas == 1 || TagVendas == 3) && LimpaTudoMesas) LimpaTudoMesas();
    if (rapida) Log.FimEtapa("fim verificação: ");
    else Log.FimEtapa("Fim verificação F50025: ");
    return 0;
}

// The quick confirmation. It shares the coverage and order checks, the recording, the sending and
// the closing with BtnOkClick, but asks no questions and skips the card limits, the customer's
// data and the card client calls.
TFimConfirmacao TFechaVenda::FechaVendaRapida() {
    EstadoVenda& v = Venda();
    OkHabilitado = false;
    // While this is set BtnOkClick ignores the OK button and DescontoMaximo does nothing, so
    // neither can interfere with a closing in progress.
    v.PressF3 = true;
    // Clears the flag on each way out, the early returns and exceptions included. A flag left set
    // would keep the OK button dead.
    struct Fim {
        EstadoVenda& v;
        ~Fim() { v.PressF3 = false; }
    } fimRapida{v};
    DescartaPendentesDaGrade();
    TrocoCartao = ValorCartao1 = ValorCartao2 = valorParcelado_ = Currency();
    PagamentoConfirmado = true;
    bool coberto = false, linhaExtra = false, linhaTEF = false;
    Currency somaGrade;

    CabecalhoLog("F3 - verificacao 0001: ");
    LinhasDaGrade(coberto, linhaExtra, linhaTEF, somaGrade);
    if (FaltaPagar <= Currency()) coberto = true;
    if (linhaExtra && !linhaTEF) linhaExtra = false;
    if (linhaExtra || !coberto) {
        Mensagem("Verifique as formas de pagamento");
        return VoltaGrade();
    }
    if (!OrdemAceitaNaImpressora()) return VoltaGrade();
    Log.FimEtapa("fim verificação: ");

    Log.Etapa("verificacao F30002: ");
    OkHabilitado = false;
    PagamentoConfirmado = true;
    if (v.CodVenda == 0) {
        MostrarTroco = false;
        return TFimConfirmacao::SemVenda;
    }
    Log.FimEtapa("fim verificação: ");

    Log.Etapa("verificacao F30003: ");
    if (PagamentoConfirmado) ProcessaVendaTxt();
    Log.FimEtapa("fim verificação: ");

    Log.Etapa("verificacao F30004: ");
    // Same rule as in BtnOkClick: a coupon already in its payment stage is not subtotalled again,
    // it just receives the payments still missing.
    const bool emPagamento = PagaNaImpressora() && ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estPagamento;
    if (!emPagamento && TotalizaCupom() != 0) return VoltaGrade();
    if (EfetuaPagamentos() != 0) return VoltaGrade();
    Log.FimEtapa("fim verificação: ");

    Log.Etapa("verificacao F30006: ");
    if (PagaNaImpressora() && !emPagamento && ecf_.SubtotalizaCupomECF(v.TotalDescontosVenda) != 0)
        return VoltaGrade();
    if (!FazPagamentosVirtuais()) return VoltaGrade();
    if (FechaCupom() != 0) return VoltaGrade();
    Log.FimEtapa("fim verificação: ");

    Log.Etapa("verificacao F30007: ");
    if (TEFPendente && TEF) TEF->ImprimirTransacoesPendentes();
    TEFPendente = false;
    v.TotalPagoVenda = Currency();
    Log.FimEtapa("fim verificação: ");

    // The result needs no test: with rapida set the one path that returns 1 is skipped.
    FimDaVenda(true);
    return TFimConfirmacao::Fechada;
}

// --- printed documents --------------------------------------------------------

int TFechaVenda::ImprimePromissoria(Currency valor) {
    if (ImprimeLinhas) ImprimeLinhas(LinhasPromissoria(valor));
    return 0;
}

void TFechaVenda::ImprimeContraVale(Currency valor) {
    if (ImprimeLinhas)
        ImprimeLinhas(LinhasContraVale(Venda().CooVenda, valor, dm_.sessao.CodUsu, dm_.sessao.NomeUsu));
}

// Collects the figures for the promissory note from three separate reads. A read that fails shows
// a message and leaves its amounts at zero or its list short, and the note is still built.
std::vector<std::string> TFechaVenda::LinhasPromissoria(Currency valor) {
    const EstadoVenda& v = Venda();
    Currency parcelado, entrada, anterior;
    std::vector<std::string> parcelas;
    const std::string traco(40, '-');
    // Splits this sale's receivables by payment date: three instalments of 100.00 with one already
    // paid give 200.00 in instalments and 100.00 as down payment.
    try {
        if (auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                  "select SUM( VALOR_CTR ) PARCELADO, ( select SUM( VALOR_CTR ) from CONTAS_RECEBER WHERE COD_VENDA = "
                                  ":CODVENDA AND DTPAGTO_CTR IS NOT NULL ) ENTRADA from CONTAS_RECEBER WHERE COD_VENDA = :CODVENDA AND "
                                  "DTPAGTO_CTR IS NULL",
                                  {{"CODVENDA", v.CodVenda}})) {
            parcelado = r->At(0).IsNull() ? Currency() : r->At(0).AsCurrency();
            entrada = r->At(1).IsNull() ? Currency() : r->At(1).AsCurrency();
        }
    } catch (const std::exception&) {
        Mensagem("Erro ao buscar as parcelas", "MVPDV - Erro", "ERRO");
    }
    try {
        // The earlier debt is what the client still owes this company from other sales. The
        // current sale is left out because it has its own lines on the note.
        if (auto a = db::QueryValue(db::Scoped{dm_.IBTransaction()},
                                    "select sum(valor_ctr) from contas_receber where cod_emp = :emp and cod_cli = :cli and "
                                    "cod_venda <> :venda and dtpagto_ctr is null",
                                    {{"emp", dm_.sessao.CodEmp}, {"cli", v.CodCliente}, {"venda", v.CodVenda}}))
            anterior = a->AsCurrency();
    } catch (const std::exception&) {
        Mensagem("Erro ao buscar debito anterior", "MVPDV - Erro", "ERRO");
    }
    try {
        for (const auto& r : db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                           "SELECT VENCTO_CTR, VALOR_CTR, COD_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = :CODVENDA AND "
                                           "DTPAGTO_CTR IS NULL ORDER BY COD_CTR",
                                           {{"CODVENDA", v.CodVenda}})) {
            // Three lines for each open instalment: code, due date with value, and a rule.
            // TextoPromissoria inserts them as they are.
            parcelas.push_back("Cod.: " + r.At(2).AsString());
            parcelas.push_back("Venc.: " + sys::FormatDateTime("dd/mm/yyyy", r.At(0).AsDateTime()) + "    " +
                               "Valor: " + sys::FormatCurr(",0.00", r.At(1).AsCurrency()));
            parcelas.push_back(traco);
        }
    } catch (const std::exception&) {
        Mensagem("Erro ao buscar as parcelas", "MVPDV - Erro", "ERRO");
    }
    TPromissoria p;
    p.Valor = valor;
    p.Entrada = entrada;
    p.Parcelado = parcelado;
    p.DebitoAnterior = anterior;
    p.CodUsu = dm_.sessao.CodUsu;
    p.CodCliente = v.CodCliente;
    p.Nome = v.DadosConsumidor.Nome;
    p.Documento = v.DadosConsumidor.Documento;
    p.Coo = v.CooVenda;
    p.Agora = sys::Now();
    return TextoPromissoria(p, parcelas);
}

}  // namespace pos::checkout

namespace pos::checkout {

// Lays the note out for a width of 40 columns. It uses its arguments alone, the time included, so
// the same data gives the same text.
std::vector<std::string> TextoPromissoria(const TPromissoria& p, const std::vector<std::string>& parcelas) {
    namespace sys = platform::sys;
    const std::string igual(40, '='), traco(40, '-');
    auto valor = [](Currency c) { return sys::FormatCurr("###,##0.00", c); };
    auto centro = [](const std::string& t) { return CentralizaTexto(t, "40", " "); };
    // The name is cut to 23 characters because its label takes 17, which fills the 40 columns
    // exactly. An operator code of 7 is printed as 007.
    std::vector<std::string> l = {
        "Valor da Compra.:  R$ " + valor(p.Valor),
        "Valor da Entrada:  R$ " + valor(p.Entrada),
        "Valor Parcelado.:  R$ " + valor(p.Parcelado),
        igual,
        "Operador: " + platform::util::PadLeft(std::to_string(p.CodUsu), 3, '0') + " - Data : " +
            sys::FormatDateTime("dd/mm/yy - hh:nn", p.Agora),
        igual,
        "Cod. Cliente...: " + std::to_string(p.CodCliente),
        "Cliente........: " + platform::util::Copy(p.Nome, 1, 23),
        "CPF/CNPJ.......: " + p.Documento,
        "Cupom..........: " + std::to_string(p.Coo),
        "Debito Anterior: " + valor(p.DebitoAnterior),
        "Valor Parcelado: " + valor(p.Parcelado),
        igual,
        centro("PARCELAS"),
        igual,
    };
    l.insert(l.end(), parcelas.begin(), parcelas.end());
    for (const std::string& s : {traco, centro("Reconheco e pagarei a divida aqui"), centro("representada."), traco,
                                 std::string(" "), centro(std::string(40, '_')), centro("ASSINATURA")})
        l.push_back(s);
    return l;
}

// Builds the change voucher in two copies from one body, so that both carry the same number, value
// and operator. The first copy alone has the line for the signature.
std::vector<std::string> LinhasContraVale(int coo, Currency valor, int codUsu, const std::string& nomeUsuario) {
    namespace sys = platform::sys;
    const std::vector<std::string> corpo = {
        "<n><ce>C O N T R A   V A L E</ce></n>",
        "REFERENTE AO CUPOM NUMERO:" + std::to_string(coo),
        std::string(40, '-'),
        "VALOR : " + sys::FormatCurr("R$ 0.00", valor),
        "OPERADOR :" + std::to_string(codUsu) + " - " + nomeUsuario,
        std::string(40, '='),
    };
    std::vector<std::string> l = {"<n><ce>P R I M E I R A   V I A</ce></n>"};
    l.insert(l.end(), corpo.begin(), corpo.end());
    for (const std::string& s : {std::string(" "), std::string(" "), std::string(40, '_'),
                                 CentralizaTexto(" ASSINATURA DO RESPONSÁVEL", "40", " "), std::string(" "),
                                 std::string(" ")})
        l.push_back(s);
    l.push_back("<n><ce>S E G U N D A   V I A</ce></n>");
    l.insert(l.end(), corpo.begin(), corpo.end());
    return l;
}

}  // namespace pos::checkout
