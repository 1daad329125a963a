/*
 * Builds the receivables consult window and runs its searches over two grids that share one place,
 * the open instalments and the received ones. The radio buttons pick the list, and TrocaContas
 * empties both and resets the totals, so a switch shows nothing until BtnOkClick searches again.
 * Open rows go into the memory dataset aReceber_, with soma_ delivering their totals through a
 * callback that may come after the first page. Received rows come from the query recebidas_ inside
 * tr_ and are summed at once. Wherever a list is dropped or replaced, soma_ is cancelled first,
 * because its pending work belongs to the old list.
 */
#include "backoffice/finance/cons_receber_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/ganchos_receber.h"
#include "backoffice/finance/receber_form_util.h"
#include "backoffice/finance/parcela_receber_form.h"
#include "backoffice/finance/venda_receber_form.h"

#include <set>

namespace backoffice::finance {

using namespace receber_ui;

// ================================================================= receivables consult

TFrmConsContasRec::TFrmConsContasRec(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), servico_(db, codEmp, 0, codUsu), tr_(db),
      recebidas_(db, tr_) {
    // Created ahead of the layout and the event handlers, since TrocaContas, BtnOkClick and
    // SomandoTotais dereference soma_ without a null check.
    soma_ = std::make_unique<TotaisAdiados>(this);
    const auto data = [](common::TMaskEdit& e) { e.SetEditMask(kMascaraData); };
    // Amounts as the money mask shows them.
    const auto colunas = [](std::initializer_list<std::pair<const char*, const char*>> cs) {
        // Static, so the set of money columns is built on the first call and reused for the second
        // grid. A money column added to either grid also needs its name here, or it shows without
        // the mask and without right alignment.
        static const std::set<std::string> valores = {"VALOR_CTR", "DEVOLUCAO_CTR", "ACRESCIMO", "TOTAL",
                                                      "ACRESCIMO_RECEBIDO_CTR", "DESCONTO_CONCEDIDO_CTR",
                                                      "VLRPAGO_CTR", "ACRESCIMO_CTR", "DESCONTO_CTR"};
        std::vector<common::ColunaConsulta> v;
        for (auto [c, t] : cs) {
            v.push_back({c, t, 70});
            if (valores.count(c)) {
                v.back().formato = ",#0.00";
                v.back().alinhamento = ui::Alignment::RightJustify;
            }
        }
        return v;
    };
    // The two lists stand in one place; the radio buttons show one of them.
    MontaLayout(
        {.nome = "FrmConsContasRec", .titulo = "Consulta de Contas a Receber", .largura = 960, .altura = 560,
         .posicao = ui::Position::ScreenCenter,
         .pecas = {Peca<ui::GroupBox>(nullptr, "GroupPeriodo", {8, 4, 240, 56}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 22, 90}, {}, data), PecaRotulo("A", 104, 25, 14),
                             Peca(EdtDataFim, "EdtDataFim", {122, 22, 90}, {}, data)}),
                   Peca<ui::GroupBox>(nullptr, "RdgContas", {256, 4, 200, 56}, "Contas")
                       .Com({Peca(RdgRecebidas, "RdgRecebidas", {8, 22, 90}, "Recebidas"),
                             Peca(RdgAReceber, "RdgAReceber", {100, 22, 90}, "A Receber")}),
                   Peca<ui::GroupBox>(nullptr, "GroupCliente", {464, 4, 380, 56}, "Cliente")
                       .Com({Peca(EdtCodCli, "EdtCodCli", {8, 22, 60}),
                             Peca(BtnConsCli, "BtnConsCli", {70, 22, 24, 22}, "..."),
                             Peca(EdtNomeCli, "EdtNomeCli", {98, 22, 274}, {},
                                  [](common::TEdit& e) { e.SetReadOnly(true); })}),
                   Peca(CheckEmp, "CheckEmp", {852, 6, 104, 20}, "Todas as Empresas"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {852, 32, 90, 26}),
                   PecaGrade(DBGridAReceber, "DBGridAReceber", {8, 68, 944, 380}, aReceber_,
                             colunas({{"COD_CTR", "COD"},
                                      {"SEQUENCIA_CTR", "SEQ"},
                                      {"COD_COB", "COB."},
                                      {"NOME_CLI", "CLIENTE"},
                                      {"DATA_CTR", "EMISSÃO"},
                                      {"VENCTO_CTR", "VENCTO"},
                                      {"DIAS", "DIAS"},
                                      {"VALOR_CTR", "VALOR"},
                                      {"DEVOLUCAO_CTR", "DEVOL."},
                                      {"JUROS_ATRASO", "TX JUROS"},
                                      {"ACRESCIMO", "ACRESCIMO"},
                                      {"TOTAL", "TOTAL"},
                                      {"COD_EMP", "EMP"},
                                      {"COD_VENDA", "VENDA"},
                                      {"CAIXA_EMISSAO_CTR", "CAIXA"}}),
                             &fonteAReceber_),
                   PecaGrade(DBGridRecebidas, "DBGridRecebidas", {8, 68, 944, 380}, recebidas_,
                             colunas({{"COD_CTR", "COD."},
                                      {"SEQUENCIA_CTR", "SEQ"},
                                      {"COD_COB", "COB."},
                                      {"NOME_CLI", "CLIENTE"},
                                      {"DATA_CTR", "EMISSÃO"},
                                      {"VENCTO_CTR", "VENCTO"},
                                      {"DTPAGTO_CTR", "PAGTO"},
                                      {"VALOR_CTR", "VALOR"},
                                      {"DEVOLUCAO_CTR", "DEVOL."},
                                      {"ACRESCIMO_RECEBIDO_CTR", "ACRES.PAGO"},
                                      {"DESCONTO_CONCEDIDO_CTR", "DESC.CONCEDIDO"},
                                      {"VLRPAGO_CTR", "VLR PAGO"},
                                      {"ACRESCIMO_CTR", "ACRESC."},
                                      {"DESCONTO_CTR", "DESCONTO"},
                                      {"COD_CAI", "CAIXA"},
                                      {"COD_EMP", "EMP"},
                                      {"COD_VENDA", "VENDA"}})),
                   {[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                       // CriaTotais fills the five label members through their addresses. The
                       // layout piece has to hand back one control, so the last label stands for
                       // the group.
                       CriaTotais(pai, {8, 456, 130, 110, true},
                                  {{&LblBruto, "Total Bruto", "LblBruto"},
                                   {&LblAcrescimo, "Acréscimo", "LblAcrescimo"},
                                   {&LblDesconto, "Desconto", "LblDesconto"},
                                   {&LblDevolucao, "Devolução", "LblDevolucao"},
                                   {&LblLiquido, "Total Líquido", "LblLiquido"}});
                       return LblLiquido;
                   }},
                   PecaBotao(BtnTrocaCobranca, "BtnTrocaCobranca", "&Trocar Tipo de Cobrança", {560, 520, 180, 26},
                             [this] { BtnTrocaCobrancaClick(); }),
                   PecaBotao(BtnItens, "BtnItens", "&Itens", {746, 520, 100, 26}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {852, 520, 100, 26})},
         .pesquisa = [this] { BtnOkClick(); }});
    // Multiple selection is switched on for the open list alone, as BtnTrocaCobrancaClick acts on
    // several instalments at once.
    DBGridAReceber->SetMultiSelect(true);
    DBGridAReceber->ApplyColumns();
    DBGridRecebidas->ApplyColumns();
    auto d = DefinicaoClienteReceber(db, 8);
    d.focoAposConsulta = BtnOk;
    d.semVerificar = [this] { return BtnSair->Focused(); };
    campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    // Both radio buttons run the same handler, which reads RdgAReceber to learn which list is
    // wanted.
    form_ui::Cliques(this, {{RdgRecebidas, &TFrmConsContasRec::TrocaContas},
                            {RdgAReceber, &TFrmConsContasRec::TrocaContas}});
    DBGridAReceber->OnDblClick = [this](ui::Component&) { BtnTrocaCobrancaClick(); };
    BtnItens->OnClick = [this](ui::Component&) {
        // Both branches are cast to the common base DataSet so that one expression can choose
        // between a memory dataset and a query.
        platform::db::DataSet& ds = RdgAReceber->Checked() ? static_cast<platform::db::DataSet&>(aReceber_)
                                                           : static_cast<platform::db::DataSet&>(recebidas_);
        // The tests run from left to right: the field is touched only on an open list with a row
        // in it. A closed or empty list, or a row with no sale, gives sale 0, and the items window
        // still opens with that 0.
        const int venda = ds.Active() && !ds.IsEmpty() && !ds.FieldByName("COD_VENDA").IsNull()
                              ? ds.FieldByName("COD_VENDA").AsInteger() : 0;
        TFrmContasRecItens i(this, db_, codEmp_, venda);
        // The Tag tells the items window which list the sale came from: 2 for open instalments, 1
        // for received ones.
        i.SetTag(RdgAReceber->Checked() ? 2 : 1);
        i.ShowModal();
    };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    // Each showing starts from the same state: open list, today for both dates, no customer, all
    // companies. TrocaContas comes last because it reads the radio button set in the first step.
    OnShow = [this](ui::Component&) {
        RdgAReceber->SetChecked(true);
        const std::string hoje = DataTexto(platform::sys::Date());
        EdtDataIni->SetText(hoje);
        EdtDataFim->SetText(hoje);
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
        CheckEmp->SetChecked(true);
        TrocaContas();
    };
    // The pending sum stops before the dataset it works on is closed, and the received query is
    // closed before its transaction is committed.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        soma_->Cancela();
        aReceber_.Close();
        recebidas_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

// The customer field goes first, because it holds references to the edits and a callback that uses
// this form. The sum is then cancelled while aReceber_ still exists. The member order in the class
// matters too: soma_ is declared after aReceber_ and recebidas_ after tr_, so each is destroyed
// before what it works on.
TFrmConsContasRec::~TFrmConsContasRec() {
    campoCli_.reset();
    soma_->Cancela();
    aReceber_.Close();
    recebidas_.Close();
}

// Leaves an empty screen for the chosen list and does not search. Old rows and totals are dropped
// together, so figures of one list cannot stand under the grid of the other.
void TFrmConsContasRec::TrocaContas() {
    soma_->Cancela();
    if (tr_.InTransaction()) tr_.Commit();
    aReceber_.Close();
    recebidas_.Close();
    for (auto* l : {LblBruto, LblAcrescimo, LblDesconto, LblDevolucao, LblLiquido}) l->SetCaption("0,00");
    const bool aReceber = RdgAReceber->Checked();
    DBGridAReceber->SetVisible(aReceber);
    DBGridRecebidas->SetVisible(!aReceber);
    // The charge type can be changed on open instalments only; BtnTrocaCobrancaClick repeats this
    // test itself.
    BtnTrocaCobranca->SetEnabled(aReceber);
}

void TFrmConsContasRec::BtnOkClick() {
    // A date LeData cannot read counts as day 0. With a valid present-day start and an unreadable
    // end, the end is smaller and the warning below appears.
    const TDateTime ini = LeData(EdtDataIni->Text()).value_or(0), fim = LeData(EdtDataFim->Text()).value_or(0);
    // The casts drop the time of day, so whole days are compared: 45000.75 to 45000.25 is the same
    // day and passes, while 45001 to 45000 is refused.
    if (static_cast<int>(fim) < static_cast<int>(ini)) {
        Aviso("A data final não pode ser menor que a data inicial");
        if (EdtDataFim->CanFocus()) EdtDataFim->SetFocus();
        return;
    }
    // A customer code of zero or less puts no customer in the filter, so the search covers all
    // customers.
    const std::optional<int> cli = campoCli_->Inteiro() > 0 ? std::optional<int>(campoCli_->Inteiro()) : std::nullopt;
    // With the box ticked no company is named here; the user code given to servico_, and to the
    // filter below, goes along with the search.
    const std::optional<int> emp = CheckEmp->Checked() ? std::nullopt : std::optional<int>(codEmp_);
    // Must come before either search: a sum still pending from the previous search would otherwise
    // write its totals over the new ones.
    soma_->Cancela();
    try {
        if (RdgAReceber->Checked()) {
            FiltroAReceber f;
            f.codCli = cli;
            f.vencimento = std::make_pair(ini, fim);
            f.codEmp = emp;
            f.codUsu = servico_.Usuario();
            // Interest is calculated up to today, whatever period the due dates cover.
            f.dataJuros = platform::sys::Date();
            // As the whole read did: the received list's transaction ends here
            // (its own search starts it again).
            if (tr_.InTransaction()) tr_.Commit();
            // The reader fills aReceber_ and keeps its statements in listaMantida_ for the next
            // search. The callback sets the labels once the totals are known. It writes a fixed
            // zero for the discount, which has no total among those it uses.
            soma_->Inicia(std::make_unique<LeituraAReceber>(db_, aReceber_, f, Currency(), platform::sys::Date(), &listaMantida_),
                          [this](const TotaisAReceber& t) {
                              LblBruto->SetCaption(Dinheiro(t.bruto));
                              LblAcrescimo->SetCaption(Dinheiro(t.acrescimo));
                              LblDesconto->SetCaption("0,00");
                              LblDevolucao->SetCaption(Dinheiro(t.devolucao));
                              LblLiquido->SetCaption(Dinheiro(t.liquido));
                          });
            // A first page that held every row has its totals at once.
            if (!aReceber_.Filling()) soma_->Termina();
            else
                for (auto* l : {LblBruto, LblAcrescimo, LblDesconto, LblDevolucao, LblLiquido}) l->SetCaption("...");
            if (DBGridAReceber->CanFocus()) DBGridAReceber->SetFocus();
        } else {
            // This branch has no waiting state: the sum over the query is finished before the
            // labels are set, so "..." is not shown for received instalments.
            servico_.BuscaRecebidasPeriodo(recebidas_, ini, fim, cli, emp);
            const auto t = Recebimento::SomaRecebidas(recebidas_);
            LblBruto->SetCaption(Dinheiro(t.bruto));
            LblAcrescimo->SetCaption(Dinheiro(t.acrescimo));
            LblDesconto->SetCaption(Dinheiro(t.desconto));
            LblDevolucao->SetCaption(Dinheiro(t.devolucao));
            // The net label shows the amount received here, whereas for the open list it shows the
            // net still due.
            LblLiquido->SetCaption(Dinheiro(t.recebido));
        }
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

void TFrmConsContasRec::BtnTrocaCobrancaClick() {
    if (!RdgAReceber->Checked()) return;
    const auto sel = DBGridAReceber->SelectedRows();
    if (sel.empty() || !aReceber_.Active()) return Aviso("Nenhuma parcela selecionada");
    // The selection arrives as row positions, not keys. The set makes the test for each row in the
    // walk below cheap.
    const std::set<int> marcadas(sel.begin(), sel.end());
    std::vector<std::pair<int, int>> chaves;
    int i = 0;
    // The counter moves together with the dataset, so it equals the row's position in the grid.
    // With positions 0 and 2 marked among three rows, the keys of the first and third instalments
    // are collected.
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i)
        if (marcadas.count(i))
            chaves.emplace_back(aReceber_.FieldByName("COD_CTR").AsInteger(), aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger());
    // An instalment is identified by its code and its sequence together, so the pair is passed on
    // as the key.
    TFrmTrocaCobranca t(this, db_, std::move(chaves));
    // The search runs again after the change, so the grid and the totals come from the database
    // and not from the old rows.
    t.aoTerminar = [this] { BtnOkClick(); };
    t.ShowModal();
}

}  // namespace backoffice::finance
