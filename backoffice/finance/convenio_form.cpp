/*
 * Builds three agreement windows and turns what is typed in them into calls on ConvenioService and
 * the report helpers. In the receipt window Lista takes a snapshot of the filters together with
 * the members they gave, and the settlement and the receipts both work from that snapshot. The two
 * report windows derive from TFrmSelecaoRelatorio and override Executa, which checks the input,
 * builds the query description and hands it to ExecutaRelatorio. Code fields share one definition
 * helper, and the same column tables both define and fill the in-memory datasets. Errors from the
 * service end as messages in the window.
 */
#include "backoffice/finance/convenio_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/amount_words.h>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <filesystem>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;
using form_ui::Cria;
using form_ui::CriaRotulo;

namespace {

constexpr const char* kModeloRecibo = "Recibo_Convenio.rpt";
constexpr const char* kModeloCliConv = "RelCliConv.rpt";

// Only an explicit Yes gives true; any other result of the box counts as a refusal, so callers can
// guard a settlement with it directly.
bool Pergunta(const std::string& texto) {
    return ui::MessageBox(texto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

// The amount is fixed to two decimals before it goes into words, so 12.5 is spelled from a text
// with 50 cents and not from a single digit. Screen and receipt both come through here and so give
// the same wording.
std::string ExtensoDoTotal(Currency total) {
    return platform::util::UpperCase(common::Extenso(platform::sys::FormatFloat("0.00", total.ToDouble())));
}

// The agreement code of a box: the name beside it, the lookup under `tag`.
common::DefinicaoCampoCodigo DefinicaoConvenio(ConvenioService& s, const JanelasConvenio& j, int tag,
                                               std::string mensagem) {
    // The search keeps a reference to `s`, so the service must outlive the field; the windows here
    // hold it as a member. The tag is copied into the lookup's creator so that the lookup opens
    // under the same tag as the field. Without a function from the program, criaConsulta stays
    // unset.
    common::DefinicaoCampoCodigo d;
    d.busca = form_ui::BuscaPorNumero([&s](int cod) { return s.NomeConvenio(cod); });
    d.mensagem = std::move(mensagem);
    d.consulta = "FrmConsConvenio";
    d.tag = tag;
    if (j.consultaConvenio) d.criaConsulta = [f = j.consultaConvenio, tag] { return f(tag); };
    return d;
}

void CaixaCodigo(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, const char* grupo,
                 const char* titulo, const char* cod, const char* btn, const char* nome, int x, int y) {
    c.grupo = Cria<ui::GroupBox>(dono, pai, grupo, x, y, 400, 50);
    c.grupo->SetCaption(titulo);
    form_ui::CodigoNoGrupo(dono, c.grupo, cod, btn, nome, c.cod, c.btn, c.nome, 296);
}

// The receipts' rows, one a member.
const std::vector<form_ui::ColunaDe<MembroConvenio>>& ColunasRecibo() {
    using M = MembroConvenio;
    // Built once and returned by reference. DefineLista and EncheLista must get this same table,
    // or the fields defined and the values written would part; the names are also those read back
    // by FieldByName("TOTAL").
    static const std::vector<form_ui::ColunaDe<M>> c{
        {"TOTAL", &M::total}, {"COD_CLI", &M::codCli}, {"NOME_CLI", &M::nomeCli}, {"DOC_CLI", &M::docCli},
        {"NOME_CONVENIO", &M::nomeConvenio}, {"RESPONSAVEL", &M::responsavel}, {"CNPJ", &M::cnpj},
        {"RAZAO_EMP", &M::razaoEmp}, {"LOCAL_EMP", &M::localEmp}};
    return c;
}

// The list on screen: the member, its document and its total.
const std::vector<form_ui::ColunaDe<MembroConvenio>>& ColunasMembros() {
    using M = MembroConvenio;
    static const std::vector<form_ui::ColunaDe<M>> c{
        {"COD_CLI", &M::codCli}, {"NOME_CLI", &M::nomeCli}, {"DOC_CLI", &M::docCli}, {"TOTAL", &M::total}};
    return c;
}

}  // namespace

rep::Report CarregaReciboConvenio() {
    return rep::loadTemplate(kModeloRecibo, std::string("Arquivo ") + kModeloRecibo + " não encontrado");
}

void PreparaReciboConvenio(rep::Report& r, db::MemDataSet& dados, const std::vector<MembroConvenio>& membros,
                           TDateTime data) {
    // The old field definitions go first, so a dataset used for an earlier run can be defined
    // again without leftovers.
    dados.Close();
    dados.ClearFieldDefs();
    form_ui::DefineLista(dados, ColunasRecibo());
    form_ui::EncheLista(dados, ColunasRecibo(), membros);
    r.bindDataSet("CONVENIO", dados);
    r.setVariable("data_extenso", platform::sys::FormatDateTime("dddddd", data));
    // Gives the variable a value before printing starts; the band's handler below replaces it row
    // by row.
    r.setVariable("VALOR_EXTENSO", "");
    // Each receipt reads its own amount in words; the cut line follows every other one.
    rep::Report* rp = &r;
    // A template without this band gets no handler: its receipts still have the dataset, but
    // VALOR_EXTENSO stays empty.
    if (rep::Band* b = r.findBand("Recibo")) {
        // The handler runs later, while the report is prepared, and holds the address of `r` and a
        // reference to `dados`. Both must therefore stay alive and in place until then. It reads
        // the dataset's current row, so it depends on the engine moving `dados` as it prints.
        b->beforePrint = [rp, &dados](rep::Band& banda) {
            rp->setVariable("VALOR_EXTENSO", ExtensoDoTotal(dados.FieldByName("TOTAL").AsCurrency()));
            // The line shows on odd rows and hides on even ones: row 3 gives 3 % 2 == 1, row 4
            // gives 0. It is set both ways each time because the same band object serves all rows.
            for (auto& o : banda.objects)
                if (o->name == "LinhaCorte") o->visible = dados.RecNo() % 2 == 1;
        };
    }
}

// ---- receipt -----------------------------------------------------------------

TFrmRecConvenio::TFrmRecConvenio(ui::Component* owner, db::Database& db, int codEmp, int codCaixa,
                                 JanelasConvenio janelas, int codUsu)
    : TForm(owner), servico_(db, codEmp, codUsu), codCaixa_(codCaixa), janelas_(std::move(janelas)) {
    form_ui::Janela(*this, "FrmRecConvenio", "Recebimento de Convênio", 760, 520);
    CaixaCodigo(Convenio, this, this, "GrpConvenio", "Convênio", "EdtCodCon", "BtnConsCon", "EdtNomeCon", 8, 4);
    CaixaCodigo(Cliente, this, this, "GrpCliente", "Cliente", "EdtCodCli", "BtnConsCli", "EdtNomeCli", 8, 58);
    GrpPeriodo = common::CriaPeriodo(this, this, "GrpPeriodo", "Período", 416, 4, EdtDataIni, EdtDataFin);
    CriaRotulo(this, this, "Data do Recebimento", 416, 60, 130);
    EdtDataRec = Cria<ui::DateTimePicker>(this, this, "EdtDataRec", 416, 78, 105);
    CriaRotulo(this, this, "Tipo do Recebimento", 556, 60, 130);
    CmbTipoRec = Cria<common::TComboBox>(this, this, "CmbTipoRec", 556, 78, 110);
    CmbTipoRec->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : {"DINHEIRO", "CHEQUE", "DEPÓSITO"}) CmbTipoRec->Items().Add(t);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 8, 114, 160);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOk = form_ui::Botao(this, this, "BtnOk", "&OK", 672, 14, 80, 30);
    // The fields are defined before the grid is set on the dataset, and the grid columns below
    // refer to them by name.
    form_ui::DefineLista(linhas_, ColunasMembros());
    DBGrid1 = form_ui::GradeSobre(this, this, "DBGrid1", linhas_, ds_, 8, 140, 744, 320);
    form_ui::Colunas(*DBGrid1, {{"COD_CLI", "CLIENTE", 70}, {"NOME_CLI", "DESCRIÇÃO DO CLIENTE", 380},
                                 {"DOC_CLI", "RG", 140}, {"TOTAL", "TOTAL", 110, ",#0.00"}});
    CriaRotulo(this, this, "Total", 8, 474, 40);
    EdtTotal = Cria<common::TCurrencyEdit>(this, this, "EdtTotal", 50, 470, 130);
    EdtTotal->SetReadOnly(true);
    BtnReceber = form_ui::Botao(this, this, "BtnReceber", "&Receber", 576, 466, 84, 30);
    BtnSair = form_ui::Botao(this, this, "BtnSair", "&Sair", 668, 466, 84, 30);

    auto conv = DefinicaoConvenio(servico_, janelas_, 9, "Convênio não Cadastrado");
    // With the focus on BtnSair the code is not checked, so a wrong or half-typed code does not
    // hold up someone who is leaving.
    conv.semVerificar = [this] { return BtnSair->Focused(); };
    conv.focoAposConsulta = Cliente.cod;
    Convenio.Liga(std::move(conv));
    {
        common::DefinicaoCampoCodigo d;
        // Three results are possible. Text that is no number, or a number without a customer,
        // gives nullopt and so counts as not found; "0" counts as found but with empty code and
        // name; "15" with a known customer gives "15" and the name.
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!platform::sys::TryStrToInt(c, cod)) return std::nullopt;
            if (cod == 0) return common::CodigoAchado{"", ""};  // "0" is no customer
            auto nome = servico_.NomeCliente(cod);
            if (!nome) return std::nullopt;
            return common::CodigoAchado{c, *nome};
        };
        d.mensagem = "Cliente não Cadastrado";
        d.consulta = "FrmConsCli";
        d.tag = 49;
        // The number passed to the lookup has to equal d.tag, since the receiver is identified by
        // form name and tag.
        if (janelas_.consultaCliente) d.criaConsulta = [f = janelas_.consultaCliente] { return f(49); };
        d.semVerificar = [this] { return BtnSair->Focused(); };
        d.focoAposConsulta = EdtDataIni;
        Cliente.Liga(std::move(d));
    }
    form_ui::Cliques(this, {{BtnOk, &TFrmRecConvenio::BtnOkClick}, {BtnReceber, &TFrmRecConvenio::BtnReceberClick},
                            {BtnSair, &TFrmRecConvenio::Close}});
    form_ui::FechaComEsc(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

// A destructor's body runs before the members are destroyed, so the grid is released while linhas_
// still exists. Left to the base class, the grid could outlive the dataset it shows.
TFrmRecConvenio::~TFrmRecConvenio() { form_ui::SoltaGrade(DBGrid1, ds_); }

// Puts the window back to its starting state each time it is shown: no codes, an empty list, a
// zero total, today in the dates, the first receipt type and all companies.
void TFrmRecConvenio::FormShow() {
    Convenio.campo->Limpa();
    Cliente.campo->Limpa();
    membros_.clear();
    linhas_.EmptyDataSet();
    EdtTotal->SetValue(0);
    // Read once, so the three dates agree even when midnight passes between the calls.
    const TDateTime hoje = platform::sys::Date();
    EdtDataIni->SetDate(hoje);
    EdtDataFin->SetDate(hoje);
    EdtDataRec->SetDate(hoje);
    CmbTipoRec->SetItemIndex(0);
    CheckEmp->SetChecked(true);
    if (Convenio.cod->CanFocus()) Convenio.cod->SetFocus();
}

// Reads the controls as they are now. This can differ from listadas_ once someone edits a filter
// after listing, which is why the settlement uses listadas_ instead.
OpcoesRecConvenio TFrmRecConvenio::Opcoes() const {
    OpcoesRecConvenio o;
    o.codCon = Convenio.campo->Inteiro();
    o.codCli = Cliente.campo->Inteiro();
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.todasEmpresas = CheckEmp->Checked();
    return o;
}

void TFrmRecConvenio::Lista() {
    // Cleared before the query, so if Membros throws the window shows an empty list and a zero
    // total, not the rows of an earlier filter.
    membros_.clear();
    linhas_.EmptyDataSet();
    EdtTotal->SetValue(0);
    // The filter is stored before the query and the query runs on the stored copy, so membros_ and
    // listadas_ belong to the same request.
    listadas_ = Opcoes();
    membros_ = servico_.Membros(listadas_);
    form_ui::EncheLista(linhas_, ColunasMembros(), membros_);
    // Summed as Currency and turned into a double only for display, so cents do not drift: 10.10
    // and 20.20 make exactly 30.30 before the conversion.
    Currency total;
    for (const auto& m : membros_) total += m.total;
    EdtTotal->SetValue(total.ToDouble());
}

void TFrmRecConvenio::BtnOkClick() {
    // Taken outside the try so that the handler below can tell which field to send the user to.
    const auto o = Opcoes();
    try {
        Lista();
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        // The exception does not say which input was refused. A missing agreement code sends the
        // focus there; with a code present the period is taken as the cause and the start date
        // gets the focus.
        if (o.codCon <= 0) {
            if (Convenio.cod->CanFocus()) Convenio.cod->SetFocus();
        } else if (EdtDataIni->CanFocus()) {
            EdtDataIni->SetFocus();
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TFrmRecConvenio::BtnReceberClick() {
    // Declared before `recibo` so that it is destroyed after it: the report is bound to this
    // dataset.
    db::MemDataSet dados;
    // Optional so that the report can be created inside the try and still live, at one fixed
    // address, until the receipts are prepared. The band handler keeps a pointer to it.
    std::optional<rep::Report> recibo;
    try {
        // The template is loaded before the question and the settlement, so a missing file stops
        // the process while nothing has been recorded.
        recibo.emplace(CarregaReciboConvenio());
    } catch (const rep::ReportError& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return;
    }
    if (!Pergunta("Confirma o Recebimento?")) return;
    // The receipts print what the list held before the settlement, and only once it committed.
    bool baixou = false;
    try {
        // What the list was made of, whatever was typed since.
        servico_.Baixa(listadas_, membros_, CmbTipoRec->ItemIndex(), codCaixa_, EdtDataRec->Date());
        baixou = true;
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
        return;
    } catch (const std::exception& e) {
        // Unlike a refused permission, this failure does not return: baixou stays false, the
        // printing is skipped and the list is read again below, showing the current state.
        ui::ShowMessage(e.what());
    }
    // The order of the test matters: the question about printing is asked only when the settlement
    // went through.
    if (baixou && Pergunta("Confirma a Impressão do Recibo?")) {
        try {
            // membros_ still holds the settled rows here. This must stay before the Lista() below,
            // which replaces them.
            PreparaReciboConvenio(*recibo, dados, membros_, EdtDataRec->Date());
            reports::Apresenta(rep::prepare(*recibo), reports::SaidaRelatorio::Visualizar, "Recibo de Convênio");
        } catch (const std::exception& e) {
            // A printing error is only reported; the settlement was done by the earlier call and
            // is not undone here.
            ui::ShowMessage(e.what());
        }
    }
    try {
        // Lists again after success and failure alike, with the filters now on screen, which also
        // renews listadas_ for the next settlement.
        Lista();
    } catch (const SemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

std::string TFrmRecConvenio::ValorExtenso() const {
    // The cast is there to call the dataset's non-const members from a const method; the row is
    // only read.
    auto& l = const_cast<db::MemDataSet&>(linhas_);
    if (l.IsEmpty()) return "";
    return ExtensoDoTotal(l.FieldByName("TOTAL").AsCurrency());
}

// ---- closing report --------------------------------------------------------------

TFrmRelConv::TFrmRelConv(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                         JanelasConvenio janelas)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      servico_(db, codEmp), codEmp_(codEmp), janelas_(std::move(janelas)), resumo_(db, Contexto().transacao),
      detalhe_(db, Contexto().transacao) {
    // The queries above are built with Contexto() and not with `ctx`, which was already moved into
    // the base class. Both get the context's transaction, so summary and detail are read within
    // the same one.
    SetName("FrmRelConv");
    SetClientSize(420, 230);
    CaixaCodigo(Convenio, this, this, "GrpConvenio", "Convênio", "EdtCodCon", "BtnConsCon", "EdtNomeCon", 8, 4);
    GrpPeriodo->SetBounds(8, 60, 260, 52);
    RdgTipo = Cria<ui::RadioGroup>(this, this, "RdgTipo", 276, 60, 132, 52);
    RdgTipo->SetCaption("Tipo ");
    // The order of the items carries meaning: Opcoes takes index 1 as the summary, so a new item
    // must not be put in between.
    RdgTipo->Items().Add("Detalhado");
    RdgTipo->Items().Add("Resumido");
    CheckEmp->SetBounds(8, 120, 200, 20);
    auto d = DefinicaoConvenio(servico_, janelas_, 4, "Convênio não cadastrado");
    // Here an empty code is reported, with the text given next.
    d.vazioSemMensagem = false;
    d.mensagemVazio = "Digite o código do convênio";
    d.semVerificar = [this] { return Fechando() || BtnSair->Focused(); };
    d.focoAposConsulta = EdtDataIni;
    // Finding an agreement overwrites both dates, even ones typed by hand, with the period worked
    // out from its reference day and today.
    d.aoAchar = [this](const common::CodigoAchado& a) {
        int cod = 0;
        platform::sys::TryStrToInt(a.codigo, cod);
        const auto p = PeriodoDoConvenio(servico_.DiaReferencia(cod), platform::sys::Date());
        EdtDataIni->SetDate(p.inicio);
        EdtDataFin->SetDate(p.fim);
    };
    // Clearing the code drops the period that came from the former agreement and returns both
    // dates to today.
    d.aoLimpar = [this] {
        form_ui::Hoje({EdtDataIni, EdtDataFin});
    };
    d.mensagemErro = "Erro ao buscar o convênio";
    Convenio.Liga(std::move(d));
    Convenio.campo->Obrigatorio(true);
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório Convenio", 160);
}

void TFrmRelConv::FormShow() {
    Convenio.campo->Limpa();
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    RdgTipo->SetItemIndex(0);
    CheckEmp->SetChecked(false);
    if (Convenio.cod->CanFocus()) Convenio.cod->SetFocus();
}

OpcoesRelConvenio TFrmRelConv::Opcoes() const {
    OpcoesRelConvenio o;
    o.codCon = Convenio.campo->Inteiro();
    // Anything but index 1 means detailed, so having no selection (-1) gives the detailed report
    // too.
    o.detalhado = RdgTipo->ItemIndex() != 1;
    o.todasEmpresas = CheckEmp->Checked();
    o.codEmp = codEmp_;
    o.codUsu = Contexto().codUsu;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    return o;
}

// The checks run in order of template, agreement, period and permission, and each one that fails
// returns before a query is opened.
void TFrmRelConv::Executa(reports::SaidaRelatorio saida) {
    const auto o = Opcoes();
    const auto r = MontaRelConvenio(o);
    // The full path serves only the error text; the loading itself goes by the template's name.
    const std::string caminho = rep::reportFolder() + "/" + r.modelo;
    try {
        (void)rep::loadTemplate(r.modelo, "Arquivo " + caminho + " não encontrado!");
    } catch (const rep::ReportError& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return;
    }
    if (o.codCon <= 0) {
        ui::ShowMessage(kDigiteCodigoConvenio);
        return;
    }
    // Compared by day, without the time: a start at 10:00 and an end at 09:00 on the same date
    // pass as a one-day period.
    if (platform::sys::DateOf(o.inicio) > platform::sys::DateOf(o.fim)) {
        ui::ShowMessage(kDataFinalMenorConvenio);
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
        return;
    }
    if (!common::Acesso(kAcessoRelConvenio, "C")) {
        common::MostraSemPermissao();
        return;
    }
    try {
        reports::ExecucaoRelatorio e;
        e.modelo = r.modelo;
        e.dataset = "CONVENIORES";
        e.titulo = r.titulo + " " + Convenio.campo->Nome();
        // The callback refers to the locals `r` and `o`, so it may run only while this method
        // does.
        e.prepara = [this, &r, &o](rep::Report& rel) {
            // The detail query is filled, opened and bound only for the detailed template; the
            // summary leaves it closed.
            if (o.detalhado) {
                r.detalhe.Aplica(detalhe_);
                detalhe_.Open();
                rel.bindDataSet("CONVENIODET", detalhe_);
            }
            rel.setVariable("DATAINI", platform::sys::DateToStr(o.inicio));
            rel.setVariable("DATAFIM", platform::sys::DateToStr(o.fim));
            rel.setVariable("CONVENIO", Convenio.campo->Nome());
        };
        reports::ExecutaRelatorio(Contexto(), resumo_, r.resumo, e, saida);
        // ExecutaRelatorio receives only the summary query, so the detail one is closed here by
        // hand.
        detalhe_.Close();
    } catch (const std::exception& e) {
        // Both queries are closed after an error, wherever it arose, so the next run can set and
        // open them anew.
        detalhe_.Close();
        resumo_.Close();
        ui::ShowMessage(e.what());
    }
}

// ---- members by agreement ------------------------------------------------------------

TFrmRelCliConv::TFrmRelCliConv(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                               JanelasConvenio janelas)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      servico_(db, 0), janelas_(std::move(janelas)), q_(db, Contexto().transacao) {
    SetName("FrmRelCliConv");
    SetClientSize(420, 170);
    // The base class supplies these controls, but this report takes no period and no company
    // choice, so they are hidden.
    GrpPeriodo->SetVisible(false);
    CheckEmp->SetVisible(false);
    CaixaCodigo(ConvenioIni, this, this, "GrpConvenioIni", "Convênio Inicial", "EdtCodConIni", "BtnConsConIni",
                "EdtNomeConIni", 8, 4);
    CaixaCodigo(ConvenioFin, this, this, "GrpConvenioFin", "Convênio Final", "EdtCodConFin", "BtnConsConFin",
                "EdtNomeConFin", 8, 58);
    // Tags 5 and 6 keep the two fields apart when the same agreement lookup returns its choice.
    auto ini = DefinicaoConvenio(servico_, janelas_, 5, "Convênio não Cadastrado");
    ini.semVerificar = [this] { return Fechando() || BtnSair->Focused(); };
    ini.focoAposConsulta = ConvenioFin.cod;
    ConvenioIni.Liga(std::move(ini));
    auto fin = DefinicaoConvenio(servico_, janelas_, 6, "Convênio não Cadastrado");
    fin.semVerificar = [this] { return Fechando() || BtnSair->Focused(); };
    fin.focoAposConsulta = BtnVis;
    ConvenioFin.Liga(std::move(fin));
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório de Cliente por Convênio", 120);
}

void TFrmRelCliConv::FormShow() {
    ConvenioIni.campo->Limpa();
    ConvenioFin.campo->Limpa();
    if (ConvenioIni.cod->CanFocus()) ConvenioIni.cod->SetFocus();
}

void TFrmRelCliConv::Executa(reports::SaidaRelatorio saida) {
    // Permission comes first here, before the codes are even read.
    if (!common::Acesso(kAcessoRelCliConvenio, "C")) {
        common::MostraSemPermissao();
        return;
    }
    try {
        const auto c = MontaRelCliConvenio(reports::CodigoDoCampo(*ConvenioIni.cod),
                                           reports::CodigoDoCampo(*ConvenioFin.cod));
        reports::ExecucaoRelatorio e;
        e.modelo = kModeloCliConv;
        e.titulo = kTituloRelCliConvenio;
        reports::ExecutaRelatorio(Contexto(), q_, c, e, saida);
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        // An ErroFinanceiro is treated as a problem with the range of codes, so the focus goes to
        // its end; other errors close the query and leave the focus alone.
        if (ConvenioFin.cod->CanFocus()) ConvenioFin.cod->SetFocus();
    } catch (const std::exception& e) {
        q_.Close();
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::finance
