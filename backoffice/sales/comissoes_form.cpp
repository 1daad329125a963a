/*
 * Builds three windows over the commission functions: one edits a seller's discount bands, one
 * runs a generation and shows its log, one browses and prints past generations. In the last,
 * choosing a seller opens the generations, and listeners on the queries carry each change down to
 * the sales and from there to the items. Printing reopens the same queries for a single
 * generation, with one link of that chain held back for a moment. No amount is calculated here.
 */
#include "backoffice/sales/comissoes_form.h"

#include <common/data_digitada.h>

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/modelo_relatorio.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/vendedores_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <common/table_register_forms.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {

ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 130) {
    auto* b = ComTexto<ui::Button>(dono, pai, nome, texto, x, y, w, 28);
    return b;
}

void MostraErro(const std::exception& e) {
    // The std::string makes this a comparison of text, not of pointers. It matches the exception
    // ExigeAcesso throws; any other message is shown as it came.
    if (std::string(e.what()) == common::kSemPermissao) common::MostraSemPermissao();
    else ui::ShowMessage(e.what());
}

common::DefinicaoItens FaixasDoVendedor() {
    common::DefinicaoItens d;
    const auto direita = ui::Alignment::RightJustify;
    d.colunas = {{"PORC_DESCONTO", "Desconto ( % )", 150, "0.00 %", direita},
                 {"PORC_COMISSAO", "Comissão ( % )", 150, "0.00 %", direita}};
    d.abre = [](db::Query& q, int codVend) { AbreFaixas(q, codVend); };
    d.ultimaLinha = false;
    return d;
}

}  // namespace

// ================================================================= bands

TfrmCadComissosXDescontos::TfrmCadComissosXDescontos(ui::Component* owner, platform::db::Database& db)
    : common::TFrmSoLinhas(owner, db, FaixasDoVendedor()) {
    SetName("frmCadComissosXDescontos");
    SetCaption("Cadastro Comissões X Desconto");
    SetClientSize(440, 380);
    GroupVendedor = ComTexto<ui::GroupBox>(this, this, "GroupVendedor", " Vendedor : ", 8, 8, 424, 44);
    LblVendedor = Cria<ui::Label>(this, GroupVendedor, "LblVendedor", 10, 18, 400, 18);
    CriaGrade(this, {8, 60, 424, 220}, "GridFaixas");
    // A second name for the base window's grid, not another grid, so it is taken only after
    // CriaGrade; the two buttons below follow CriaBotoesDaLinha for the same reason.
    GridFaixas = DBGrid1;
    CriaRotulo(this, this, " Desconto ( % ) :", 8, 294);
    EdtDesconto = Cria<common::TCurrencyEdit>(this, this, "EdtDesconto", 120, 290, 90);
    EdtDesconto->SetDecimalPlaces(2);
    CriaRotulo(this, this, "Comissão ( % ) :", 220, 294);
    EdtComissao = Cria<common::TCurrencyEdit>(this, this, "EdtComissao", 330, 290, 90);
    EdtComissao->SetDecimalPlaces(2);
    CriaBotoesDaLinha(this, {8, 330, 120, 28}, {136, 330, 120, 28}, "Incluir", "Excluir", "BtnIncluir", "BtnExcluir");
    BtnIncluir = BtnGrava;
    BtnExcluir = BtnExclui;
    // The seller is read on show, not here: cod_vend and nome_vend are still to be set by whoever
    // opens the window once it has been constructed.
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TfrmCadComissosXDescontos::~TfrmCadComissosXDescontos() = default;

// Runs on each show, so a window shown again for another seller starts with that seller's caption,
// empty rates and reloaded bands.
void TfrmCadComissosXDescontos::FormShow() {
    LblVendedor->SetCaption(std::to_string(cod_vend) + " - " + nome_vend);
    EdtDesconto->SetValue(0);
    EdtComissao->SetValue(0);
    try {
        BuscaItens();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TfrmCadComissosXDescontos::BtnIncluirClick() {
    if (!common::CamposValidos({EdtDesconto, EdtComissao})) return;  // a rate it cannot read is no rate of 0
    try {
        // The fields are cleared only after the band is stored and the list reloaded. A band
        // refused for a zero rate, or a failed insert, leaves what was typed in place to be
        // corrected.
        if (!IncluiFaixa(db_, cod_vend, EdtDesconto->Value(), EdtComissao->Value())) return;
        BuscaItens();
        EdtDesconto->SetValue(0);
        EdtComissao->SetValue(0);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TfrmCadComissosXDescontos::BtnExcluirClick() {
    auto& q = Itens();
    // The delete goes by COD, so without a current row that has one there is nothing to remove.
    if (!q.Active() || q.IsEmpty() || q.FieldByName("COD").IsNull()) return;
    try {
        ExcluiFaixa(db_, q.FieldByName("COD").AsInteger());
        BuscaItens();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

// ================================================================= generation

TfrmComissoesVendedores::TfrmComissoesVendedores(ui::Component* owner, platform::db::Database& db, int codEmp)
    : common::TForm(owner), db_(db), codEmp_(codEmp) {
    SetName("frmComissoesVendedores");
    SetCaption("Gera Comissões de Vendedores");
    SetClientSize(520, 470);
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    CriaRotulo(this, this, "Data Inicial", 8, 8);
    EdtDataIni = Cria<common::TMaskEdit>(this, this, "EdtDataIni", 8, 26, 100);
    CriaRotulo(this, this, "Data Final", 120, 8);
    EdtDataFim = Cria<common::TMaskEdit>(this, this, "EdtDataFim", 120, 26, 100);
    for (auto* e : {EdtDataIni, EdtDataFim}) {
        // The 1 in the mask keeps the slashes in Text(), which the date conversion in
        // BtnGerarClick reads.
        e->SetEditMask("99/99/9999;1;_");
        e->SetText(hoje);
    }
    RdgTipo = ComTexto<ui::RadioGroup>(this, this, "RdgTipo", " Tipo Geração ", 8, 60, 212, 50);
    RdgTipo->Items().Add("Todos");
    RdgTipo->Items().Add("Selecionar");
    RdgTipo->SetColumns(2);
    RdgTipo->SetItemIndex(0);
    // Attached after the initial index is set, because TrocaTipo uses GroupVendedor, which is
    // created only on the next line.
    RdgTipo->OnClick = [this](ui::Component&) { TrocaTipo(); };
    GroupVendedor = ComTexto<ui::GroupBox>(this, this, "GroupVendedor", " Selecione o Vendedor ", 230, 60, 282, 50);
    EdtCodVend = Cria<common::TEdit>(this, GroupVendedor, "EdtCodVend", 8, 18, 60);
    BtnConsVend = ComTexto<ui::Button>(this, GroupVendedor, "BtnConsVend", "...", 72, 18, 26, 24);
    EdtNomeVend = Cria<common::TEdit>(this, GroupVendedor, "EdtNomeVend", 102, 18, 172);
    EdtNomeVend->SetReadOnly(true);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "VENDEDOR", "COD_VEND", "NOME_VEND");
    d.mensagem = "Vendedor não encontrato";
    d.mensagemErro = "Erro ao buscar o vendedor";
    d.limpaCodigo = true;
    d.voltaFoco = false;
    d.consulta = "FrmConsVend";
    d.tag = 5;
    d.criaConsulta = [this] { return CriaTFrmConsVend(this, db_); };
    // Going from the code to the "..." button should not check the code typed so far, since the
    // user is about to choose another.
    d.semVerificar = [this] { return BtnConsVend->Focused(); };
    // Comes after the edits and the button because it is built on them; d is moved from and must
    // not be used afterwards.
    vendedor = std::make_unique<common::CampoCodigo>(*EdtCodVend, *EdtNomeVend, std::move(d), BtnConsVend);
    BtnGerar = Botao(this, this, "BtnGerar", "Gerar as Comissões", 8, 120, 180);
    BtnGerar->OnClick = [this](ui::Component&) { BtnGerarClick(); };
    LblGerando = ComTexto<ui::Label>(this, this, "LblGerando", "Gerando Aguarde...", 200, 126, 200, 18);
    LblGerando->SetVisible(false);
    CriaRotulo(this, this, "Log da geração :", 8, 156);
    ListLog = Cria<ui::ListBox>(this, this, "ListLog", 8, 174, 504, 288);
    TrocaTipo();
    // The window has no "Sair": Esc closes it; Enter moves on.
    TeclasDeNavegacao(true, true, true);
    Criado();
}

TfrmComissoesVendedores::~TfrmComissoesVendedores() = default;

void TfrmComissoesVendedores::TrocaTipo() { GroupVendedor->SetVisible(RdgTipo->ItemIndex() == 1); }

void TfrmComissoesVendedores::BtnGerarClick() {
    PedidoComissao p;
    // An incomplete or impossible date stops here with the message. The order of the two dates is
    // not tested: with the start after the end, BETWEEN matches no sale and the log reports that
    // there are none.
    if (!platform::sys::TryStrToDate(Trim(EdtDataIni->Text()), p.inicio) ||
        !platform::sys::TryStrToDate(Trim(EdtDataFim->Text()), p.fim))
        return ui::ShowMessage("Data Inválida");
    // Anything but the second option counts as all sellers, also an index of -1. The seller code
    // is read in either case, but GeraComissoes looks at it only when one seller was asked for,
    // and then refuses 0.
    p.todos = RdgTipo->ItemIndex() != 1;
    p.vendedor = vendedor->Inteiro();
    LblGerando->SetVisible(true);
    ListLog->Items().Clear();
    // Runs to the end before returning. A refusal or a database error during the run comes back as
    // lines of the log, which is why there is no handler here and the label is hidden afterwards
    // either way.
    const auto r = GeraComissoes(db_, codEmp_, p, platform::sys::Date());
    for (const auto& l : r.log) ListLog->Items().Add(l);
    LblGerando->SetVisible(false);
}

// ================================================================= report

// Moving on a generation reloads its sales; on a sale, its items.
struct TfrmRelComissoes::Seguidor {
    // Opening or refreshing a query and moving within it lead to the same reload, so both
    // notifications call the one function.
    struct Ouvinte : platform::db::DataSetListener {
        std::function<void()> f;
        void RecordMoved(platform::db::DataSet&) override { f(); }
        void DataChanged(platform::db::DataSet&) override { f(); }
    };
    // The queries are given the addresses of these two, so the object must stay where it is while
    // they are registered; the window holds it through a unique_ptr and unregisters both in its
    // destructor.
    Ouvinte geracoes, vendas;
};

TfrmRelComissoes::TfrmRelComissoes(ui::Component* owner, platform::db::Database& db, int codEmp)
    : common::TForm(owner), db_(db), codEmp_(codEmp), tr_(db), comissoes_(db, tr_), vendas_(db, tr_),
      itens_(db, tr_), tabela_(db, tr_) {
    SetName("frmRelComissoes");
    SetCaption("Relatório de Comissões");
    SetClientSize(780, 560);
    GroupVendedor = ComTexto<ui::GroupBox>(this, this, "GroupVendedor", " Vendedor : ", 8, 8, 560, 44);
    LblVendedor = Cria<ui::Label>(this, GroupVendedor, "LblVendedor", 10, 18, 540, 18);
    BtnLocalizar = Botao(this, this, "BtnLocalizar", "Localizar Vendedor", 576, 14, 150);
    // ds is a reference to the member pointer, so each call also fills dsComissoes_, dsVendas_ or
    // dsItens_, which the destructor needs to detach the sources.
    auto grade = [this](const char* nome, platform::db::Query& q, ui::DataSource*& ds, int y, int h) {
        ds = FonteDe(this, q);
        auto* g = GradeDe(this, this, nome, 8, y, 764, h, ds);
        return g;
    };
    GridComissoes = grade("GridComissoes", comissoes_, dsComissoes_, 60, 150);
    for (auto [campo, titulo, w] : {std::tuple{"DATA", " Gerado", 100}, std::tuple{"TOTAL_VENDAS", " Total vendas ", 130},
                                    std::tuple{"TOTAL_COMISSOES", " Total Comissões", 130}, std::tuple{"PAGO", " Pago ", 60},
                                    std::tuple{"DATAINI", " Início", 100}, std::tuple{"DATAFIN", " Fim", 100}})
        GridComissoes->AddColumn(campo, titulo, w);
    GridVendas = grade("GridVendas", vendas_, dsVendas_, 216, 150);
    for (auto [campo, titulo, w] : {std::tuple{"VENDA", "Venda", 80}, std::tuple{"DATA_VEN", "Data", 100},
                                    std::tuple{"NOME_CLI", "Cliente", 260}, std::tuple{"TOTAL_VENDA", "Total Venda", 110},
                                    std::tuple{"TOTAL_DESCONTOS", "Descontos", 100},
                                    std::tuple{"TOTAL_COMISSAO", "Comissão", 100}})
        GridVendas->AddColumn(campo, titulo, w);
    GridItens = grade("GridItens", itens_, dsItens_, 372, 140);
    for (auto [campo, titulo, w] : {std::tuple{"ORDEM", "Item", 50}, std::tuple{"COD_PRO", "Produto", 70},
                                    std::tuple{"DESC_CUPOM", "Descrição", 220}, std::tuple{"TOTAL", "Total", 90},
                                    std::tuple{"TOTAL_DESCONTOS", "Desconto", 80},
                                    std::tuple{"PERC_DESCONTO", "% Desc.", 70},
                                    std::tuple{"COMISSAO_APLICADA", "% Comissão", 80},
                                    std::tuple{"TOTAL_COMISSAO", "Comissão", 90}})
        GridItens->AddColumn(campo, titulo, w);
    BtnImprimir = Botao(this, this, "BtnImprimir", "Imprimir", 8, 522, 120);
    BtnLocalizar->OnClick = [this](ui::Component&) { Localiza(); };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    seguidor_ = std::make_unique<Seguidor>();
    // Both functions are set before the listeners are added: calling an empty std::function
    // throws, and a query may notify as soon as it is registered.
    seguidor_->geracoes.f = [this] { VendasDaGeracao(); };
    seguidor_->vendas.f = [this] { ItensDaVenda(); };
    comissoes_.AddListener(&seguidor_->geracoes);
    vendas_.AddListener(&seguidor_->vendas);
    OnShow = [this](ui::Component&) { FormShow(); };
    consulta_ = new ui::Timer(this);
    consulta_->SetName("TimerConsulta");
    consulta_->SetEnabled(false);
    // One millisecond is just enough to leave the activation event; the timer serves as a single
    // deferred call, since ConsultaInicial switches it off.
    consulta_->SetInterval(1);
    consulta_->OnTimer = [this](ui::Component&) { ConsultaInicial(); };
    OnActivate = [this](ui::Component&) { FormActivate(); };
    FechaAoSair(*this, tr_, {&comissoes_});
    Criado();
}

TfrmRelComissoes::~TfrmRelComissoes() {
    // The queries are members and are destroyed before the base class, which still owns the grids
    // and sources. Everything is therefore detached here, while both sides exist: first the
    // listeners, then the grids from their sources, then the sources from the queries.
    comissoes_.RemoveListener(&seguidor_->geracoes);
    vendas_.RemoveListener(&seguidor_->vendas);
    for (auto* g : {GridComissoes, GridVendas, GridItens}) g->SetDataSource(nullptr);
    for (auto* d : {dsComissoes_, dsVendas_, dsItens_}) d->SetDataSet(nullptr);
}

// 0 means no seller chosen. Resetting it on each show makes the activation that follows ask for
// one again.
void TfrmRelComissoes::FormShow() { cod_vendedor = 0; }

void TfrmRelComissoes::FormActivate() {
    // The lookup opens once the window is up (the opener's step is over).
    if (cod_vendedor == 0) consulta_->SetEnabled(true);
}

void TfrmRelComissoes::ConsultaInicial() {
    // Switched off first, because Localiza opens a modal window whose message loop would otherwise
    // let the timer fire again and open a second lookup.
    consulta_->SetEnabled(false);
    // A tick can still arrive after a seller was chosen, or after the window closed: closing the
    // lookup activates this window again, which may have armed the timer once more.
    if (cod_vendedor != 0 || !Showing()) return;
    Localiza();
    // Without a seller there is nothing to show, so giving up the first lookup closes the report
    // too. Later searches, from the button, do not pass through here.
    if (cod_vendedor == 0) Close();
}

void TfrmRelComissoes::Localiza() {
    if (!common::Acesso(kAcessoGeraComissao, "C")) return common::MostraSemPermissao();
    {
        // The lookup carries the same Tag, 6, as this receiver, so the choice arrives here and not
        // at the generation window, which uses 5. The block ends both before Carrega runs, the
        // lookup first, as it is declared last.
        common::ReceptorTemporario r("FrmConsVend", 6, [this](const common::Escolha& e) {
            cod_vendedor = platform::sys::StrToIntDef(Trim(e["COD_VEND"]), 0);
            nome_vendedor = Trim(e["NOME_VEND"]);
        });
        std::unique_ptr<common::TFrmConsTabela> c(CriaTFrmConsVend(this, db_));
        c->SetTag(6);
        c->ShowModal();
    }
    // If the lookup is closed without a choice, the receiver does not run and cod_vendedor keeps
    // its value, so the seller already on screen is simply reloaded.
    if (cod_vendedor > 0) Carrega();
}

void TfrmRelComissoes::Carrega() {
    try {
        // Opening the generations is enough to fill the other two grids, through the listeners. It
        // comes before the bands because it restarts the transaction they are read in.
        AbreGeracoes(comissoes_, codEmp_, cod_vendedor);
        // No grid shows this query; it supplies the printed report.
        AbreTabelaComissoes(tabela_, cod_vendedor);
        LblVendedor->SetCaption(std::to_string(cod_vendedor) + " - " + nome_vendedor);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TfrmRelComissoes::VendasDaGeracao() {
    // While printing reopens the generations, BtnImprimirClick loads the sales itself once the
    // transaction is running again, so the reload from here is skipped.
    if (imprimindo_) return;
    try {
        if (!comissoes_.Active() || comissoes_.IsEmpty() || comissoes_.FieldByName("COD").IsNull()) {
            vendas_.Close();
            return;
        }
        AbreVendasComissao(vendas_, comissoes_.FieldByName("COD").AsInteger());
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

// Does not test imprimindo_, so the items keep following the sales while the report moves through
// them.
void TfrmRelComissoes::ItensDaVenda() {
    try {
        if (!vendas_.Active() || vendas_.IsEmpty() || vendas_.FieldByName("COD").IsNull()) {
            itens_.Close();
            return;
        }
        // Both keys are needed: a sale with items of two sellers appears in a generation of each,
        // with different items.
        AbreItensComissao(itens_, vendas_.FieldByName("COD_COMISSOES").AsInteger(), vendas_.FieldByName("VENDA").AsInteger());
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TfrmRelComissoes::BtnImprimirClick() {
    if (!common::Acesso(kAcessoGeraComissao, "C")) return common::MostraSemPermissao();
    if (!comissoes_.Active() || comissoes_.IsEmpty()) return;
    namespace rp = platform::report;
    try {
        // Loaded before any query is touched, so a missing template leaves the screen as it was.
        auto r = rp::loadTemplate(rp::reportFolder() + "comissoes_vendedor.fr3", "Arquivo comissoes_vendedor.fr3 não encontrado");
        // Both codes are read now because the reopening below loses the current rows. A sale of 0
        // means there was none, and the Locate is skipped.
        const int cod = comissoes_.FieldByName("COD").AsInteger();
        const int venda = vendas_.Active() && !vendas_.IsEmpty() ? vendas_.FieldByName("VENDA").AsInteger() : 0;
        // The generations restricted to the current one while it prints, then all again.
        imprimindo_ = true;
        // First of the reopenings, as it commits and restarts tr_; the bands, the sales and the
        // company name are then read in the new transaction.
        AbreGeracoes(comissoes_, codEmp_, cod_vendedor, cod);
        imprimindo_ = false;
        AbreTabelaComissoes(tabela_, cod_vendedor);
        AbreVendasComissao(vendas_, cod);
        // Puts the sales back on the row that was current, which also brings back its items
        // through the listener.
        if (venda) vendas_.Locate("VENDA", platform::db::Value(venda));
        r.setVariable("VENDEDOR", LblVendedor->Caption());
        r.setVariable("Empresa", RazaoEmpresa(tr_, codEmp_));
        LigaDados(r, {{"COMISSOES", &comissoes_}, {"VENDAS_COMISSOES", &vendas_}, {"ITENSC", &itens_},
                      {"TABCOMISSOES", &tabela_}});
        auto paginas = rp::prepare(r);
        rp::showPreview(paginas);
        AbreGeracoes(comissoes_, codEmp_, cod_vendedor);
        // The full list opens on its first row, so this returns to the generation just printed,
        // and the listeners reload its sales and items.
        comissoes_.Locate("COD", platform::db::Value(cod));
    } catch (const std::exception& e) {
        // If the reopening itself failed, the flag would still be set and the sales would stop
        // following the generations.
        imprimindo_ = false;
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

}  // namespace backoffice::sales
