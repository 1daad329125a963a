/*
 * Runs the mailing windows: the letter register, the choice of customers, the list with the letter
 * preview, and the envelope. The selection form stores customers through MalaDireta and then opens
 * the list as a modal form, handing it the due period. The list builds its own MalaDireta from the
 * same user and company codes, so the two forms share the selection through the database and not
 * in memory. Work on the database or the printer runs inside Mostra, which turns an exception into
 * a message box. A typed code has to pass CampoCodigo's Verifica before its number is used.
 */
#include "backoffice/sales/mala_direta_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <backoffice/finance/registros_form.h>
#include <common/control_builder.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/error.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace rep = platform::report;

namespace {

// Fixes the height at 28 and defaults the width to 88, which keeps the buttons of these forms
// alike; the small "..." button of the envelope is therefore made without it.
ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* caption, int x, int y,
                  int w = 88) {
    auto* b = ComTexto<ui::Button>(dono, pai, nome, caption, x, y, w, 28);
    return b;
}

// The failure the service raised, shown by the form that started it.
bool Mostra(const std::function<void()>& f) {
    // MalaSemPermissao derives from std::runtime_error, so its handler has to stand before the one
    // for std::exception. In the other order a refused right would show as a plain message and the
    // refusal box would not be reached.
    try {
        f();
        return true;
    } catch (const MalaSemPermissao&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // Reached after either box. BtnSelecionaClick relies on this false to stop before it opens the
    // list.
    return false;
}

// Puts a CR before each LF that lacks one and leaves existing pairs alone: "a\nb" becomes
// "a\r\nb", while "a\r\nb" comes back unchanged, so a second pass does no harm.
std::string ComCrLf(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The test for i == 0 comes first because a text that opens with a line feed has no s[i -
        // 1] to look at.
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) r += '\r';
        r += s[i];
    }
    return r;
}

// Drops every CR, a lone one included. For text whose CRs all belong to CR LF pairs, ComCrLf
// restores what this removes.
std::string SemCr(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '\r') r += c;
    return r;
}

// Fills a text object of the template with a value that is marked literal. When the name belongs
// to no TextObject the cast gives null and the report is left as it was, so a template may do
// without the object.
void Literal(rep::Report& r, const char* nome, const std::string& texto) {
    if (auto* o = dynamic_cast<rep::TextObject*>(r.findObject(nome))) {
        o->literal = true;
        o->text = texto;
    }
}

}  // namespace

// ---- letters ----

TFrmCadCarta::TFrmCadCarta(ui::Component* owner, db::Database& db)
    : common::TFrmCadastroTabela(owner, db, finance::RegistroDe(db, CadastroCarta()), "cod_carta") {
    SetName("FrmCadCarta");
    SetCaption("Cadastro de Cartas");
    EdtNome = Texto("NOME_CARTA", "EdtNome", "Descrição", 50, false);
    MemoConteudo = Memo("CONTEUDO_CARTA", "MemoConteudo", "Conteúdo da Carta", 0, 220);
    // Enter makes a new line in the letter, not a move to the next field.
    MemoConteudo->OnEnter = [this](ui::Component&) { SetKeyPreview(false); };
    // Gives the key preview back when the focus leaves the memo; without this the remaining fields
    // would stay without the form's Enter handling after one visit to the letter.
    MemoConteudo->OnExit = [this](ui::Component&) { SetKeyPreview(true); };
    focoNovo_ = EdtNome;
    focoAlterar_ = EdtNome;
    Termina(460);
}

// Lets the base class read all the fields, then changes only the letter's text, so it goes to the
// register with CR LF line ends. Preenche does the reverse on the way to the screen.
common::Valores TFrmCadCarta::LeValores() const {
    common::Valores v = TFrmCadastroTabela::LeValores();
    v["CONTEUDO_CARTA"] = ComCrLf(v["CONTEUDO_CARTA"]);
    return v;
}

// Works on a copy because the record comes in as const. The find matters: operator[] would add an
// empty letter text to a record that came without that field.
void TFrmCadCarta::Preenche(const common::Valores& v) {
    common::Valores c = v;
    if (auto it = c.find("CONTEUDO_CARTA"); it != c.end()) it->second = SemCr(it->second);
    TFrmCadastroTabela::Preenche(c);
}

common::TFrmConsTabela* TFrmCadCarta::CriaConsulta() { return CriaTFrmConsCartas(this, Logica().Banco()); }

common::TFrmConsTabela* CriaTFrmConsCartas(ui::Component* o, db::Database& db) {
    auto* f = finance::ConsultaDe(o, db, ConsCartas(), "Consulta de Cartas",
                                  {{"COD_CARTA", "COD.", 60}, {"NOME_CARTA", "DESCRIÇÃO", 380}});
    f->SetName("FrmConsCartas");
    return f;
}

// ---- the selection ----

TFrmMalaDireta::TFrmMalaDireta(ui::Component* owner, db::Database& db, reports::ContextoRelatorio rel,
                               ContextoMalaDireta ctx)
    : common::TForm(owner), db_(db), rel_(std::move(rel)), ctx_(std::move(ctx)), mala_(db, ctx_.codUsu, ctx_.codEmp) {
    SetName("FrmMalaDireta");
    SetCaption("Mala Direta");
    SetClientSize(420, 200);
    PageControl1 = Cria<ui::PageControl>(this, this, "PageControl1", 8, 8, 404, 120);
    TabCobranca = Pagina(*PageControl1, "TabCobranca", "Cobrança");
    TabAniversario = Pagina(*PageControl1, "TabAniversario", "&Aniversariantes");
    auto* grp = ComTexto<ui::GroupBox>(this, TabCobranca, "GrpVencimento", "Período [Vencimento]", 8, 8, 280, 56);
    EdtDataIni = Cria<ui::DateTimePicker>(this, grp, "EdtDataIni", 8, 22, 116);
    CriaRotulo(this, grp, "A", 132, 26);
    EdtDataFin = Cria<ui::DateTimePicker>(this, grp, "EdtDataFin", 152, 22, 116);
    auto* grp2 = ComTexto<ui::GroupBox>(this, TabAniversario, "GrpAniversario", "Período", 8, 8, 280, 56);
    EdtAniverIni = Cria<ui::DateTimePicker>(this, grp2, "EdtAniverIni", 8, 22, 116);
    CriaRotulo(this, grp2, "A", 132, 26);
    EdtAniverFin = Cria<ui::DateTimePicker>(this, grp2, "EdtAniverFin", 152, 22, 116);
    RdgAniversario = Cria<ui::RadioGroup>(this, TabAniversario, "RdgAniversario", 296, 8, 96, 64);
    RdgAniversario->Items().Add("Clientes");
    RdgAniversario->Items().Add("Filhos");
    // Item 0, the customers themselves, is the default; BtnSelecionaClick takes item 1 to mean the
    // children.
    RdgAniversario->SetItemIndex(0);
    // The box stands on the form, outside both pages, but only the due period carries it:
    // SelecionaAniversario is not given it.
    CheckEmp = ComTexto<ui::CheckBox>(this, this, "CheckEmp", "Todas as Empresas", 8, 140, 160);
    BtnSeleciona = Botao(this, this, "BtnSeleciona", "&Seleciona", 228, 136);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 324, 136);
    BtnSeleciona->OnClick = [this](ui::Component&) { BtnSelecionaClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(true, true);
    Criado();
}

// Puts today in all four pickers, so an untouched period covers a single day. The due period is
// filled even for someone who only uses the birthday page, because the list receives it in either
// case.
void TFrmMalaDireta::FormShow() {
    for (auto* d : {EdtDataIni, EdtDataFin, EdtAniverIni, EdtAniverFin}) d->SetDate(platform::sys::Date());
    PageControl1->SetActivePage(TabCobranca);
}

// The values follow the field order of PeriodoCobranca: start, end, every company. A change to
// that struct has to be matched here.
PeriodoCobranca TFrmMalaDireta::Cobranca() const {
    return {EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked()};
}

// A Yes empties the stored selection and adds the customers of the page that is open. Any other
// answer leaves the selection untouched and goes straight to the list with it.
void TFrmMalaDireta::BtnSelecionaClick() {
    if (!common::Acesso(kAcessoMalaDireta, "C")) return common::MostraSemPermissao();
    if (ui::MessageBox("Limpar a Seleção Anterior?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        // Clearing has to come first, since the two selection calls add to what is already stored.
        // A failure has been shown by the time false comes back, so the click ends without opening
        // the list.
        if (!Mostra([this] {
                mala_.Limpa("Erro ao Limpar a Seleção");
                if (PageControl1->ActivePage() == TabCobranca)
                    mala_.SelecionaCobranca(Cobranca());
                else
                    mala_.SelecionaAniversario(EdtAniverIni->Date(), EdtAniverFin->Date(),
                                               RdgAniversario->ItemIndex() == 1);
            }))
            return;
    }
    // The period goes along after a birthday selection too, because the letter takes its rows from
    // the instalments due in it. The form is a local object and lives until ShowModal returns.
    TFrmMalaSel lista(this, db_, rel_, ctx_, Cobranca());
    lista.ShowModal();
}

// ---- the list and the letter ----

TFrmMalaSel::TFrmMalaSel(ui::Component* owner, db::Database& db, reports::ContextoRelatorio rel,
                         ContextoMalaDireta ctx, PeriodoCobranca cobranca)
    : common::TForm(owner), db_(db), rel_(std::move(rel)), ctx_(std::move(ctx)), cobranca_(cobranca),
      mala_(db, ctx_.codUsu, ctx_.codEmp), tr_(db), q_(db, tr_) {
    SetName("FrmMalaSel");
    SetCaption("Mala Direta [Registros Selecionados]");
    SetClientSize(700, 470);
    ds_ = FonteDe(this, q_);
    DBGrid1 = GradeDe(this, this, "DBGrid1", 8, 8, 684, 300, ds_);
    PoeColunas(*DBGrid1, {{"COD_CLI", "COD.", 60}, {"NOME_CLI", "NOME", 220}, {"ENDRES_CLI", "ENDEREÇO", 180},
                          {"BAIRES_CLI", "BAIRRO", 100}, {"CIDRES_CLI", "CIDADE", 100}});
    // Takes the same rectangle as the grid; BtnIncluirClick and BtnVoltaClick show one and hide
    // the other.
    PnlIncluir = Cria<ui::Panel>(this, this, "PnlIncluir", 8, 8, 684, 300);
    CriaRotulo(this, PnlIncluir, "Cliente", 16, 20);
    EdtCodCli = Cria<common::TAlignedit>(this, PnlIncluir, "EdtCodCli", 16, 40, 70);
    EdtNomeCli = Cria<common::TEdit>(this, PnlIncluir, "EdtNomeCli", 92, 40, 320);
    EdtNomeCli->SetReadOnly(true);
    BtnOK = Botao(this, PnlIncluir, "BtnOK", "&OK", 420, 36);
    BtnVolta = Botao(this, PnlIncluir, "BtnVolta", "&Volta", 516, 36);
    PnlIncluir->SetVisible(false);
    // The item order matters: Recarrega and BtnVisualizarClick read index 1 as "by name" and
    // anything else as "by code".
    RdgOrdem = ComTexto<ui::RadioGroup>(this, this, "RdgOrdem", "Ordem para Impressão", 8, 316, 220, 48);
    RdgOrdem->SetColumns(2);
    RdgOrdem->Items().Add("Código");
    RdgOrdem->Items().Add("Nome");
    CheckParcelas = ComTexto<ui::CheckBox>(this, this, "CheckParcelas", "Imprimir as Parcelas", 240, 330, 180);
    CriaRotulo(this, this, "Cod.Carta", 8, 376);
    EdtCodCarta = Cria<common::TAlignedit>(this, this, "EdtCodCarta", 8, 394, 70);
    EdtNomeCarta = Cria<common::TEdit>(this, this, "EdtNomeCarta", 84, 394, 300);
    EdtNomeCarta->SetReadOnly(true);
    BtnIncluir = Botao(this, this, "BtnIncluir", "&Incluir", 400, 324);
    BtnExcluir = Botao(this, this, "BtnExcluir", "&Excluir", 496, 324);
    BtnLimpar = Botao(this, this, "BtnLimpar", "&Limpar", 592, 324);
    BtnVisualizar = Botao(this, this, "BtnVisualizar", "&Visualizar", 496, 420);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 592, 420);
    {
        common::DefinicaoCampoCodigo c;
        c.busca = common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI");
        c.mensagem = "Cliente não Cadastrado";
        c.consulta = "FrmConsCli";
        c.tag = 25;
        // Without a customer lookup in the context, criaConsulta is left unset. The Tag handed to
        // the lookup has to equal c.tag.
        if (ctx_.consultaCliente) c.criaConsulta = [this] { return ctx_.consultaCliente(25); };
        c.focoAposConsulta = BtnOK;
        // Leaving by Sair or Volta, or closing the form, must not set off the check of a
        // half-typed code and its "not found" message.
        c.semVerificar = [this] { return fechando_ || BtnSair->Focused() || BtnVolta->Focused(); };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(c));
    }
    {
        common::DefinicaoCampoCodigo c;
        c.busca = common::BuscaNaTabela(db_, "CARTAS", "COD_CARTA", "NOME_CARTA");
        c.mensagem = "Carta não Cadastrada";
        c.consulta = "FrmConsCartas";
        c.tag = 1;
        c.criaConsulta = [this] {
            auto* f = CriaTFrmConsCartas(this, db_);
            f->SetTag(1);
            return f;
        };
        c.semVerificar = [this] { return fechando_ || BtnSair->Focused(); };
        campoCarta_ = std::make_unique<common::CampoCodigo>(*EdtCodCarta, *EdtNomeCarta, std::move(c));
    }
    // The order group is tied straight to Recarrega, so choosing Código or Nome reopens the list
    // in that order.
    Cliques(this, {{RdgOrdem, &TFrmMalaSel::Recarrega}, {BtnIncluir, &TFrmMalaSel::BtnIncluirClick},
            {BtnOK, &TFrmMalaSel::BtnOKClick}, {BtnVolta, &TFrmMalaSel::BtnVoltaClick},
            {BtnExcluir, &TFrmMalaSel::BtnExcluirClick}, {BtnLimpar, &TFrmMalaSel::BtnLimparClick},
            {BtnVisualizar, &TFrmMalaSel::BtnVisualizarClick}});
    BtnSair->OnClick = [this](ui::Component&) {
        // Set before Close, so that both code fields already skip their check while the form is
        // going away.
        fechando_ = true;
        Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        fechando_ = true;
        // Recarrega leaves its transaction open for as long as the list is shown, so closing the
        // form is where it ends.
        if (tr_.InTransaction()) tr_.Commit();
        q_.Close();
    };
    TeclasDeNavegacao(true, true);
    Criado();
}

// Members are destroyed before the base class, so the grid could otherwise still refer to a query
// that no longer exists. It is parted from its data source first and the query is closed after
// that.
TFrmMalaSel::~TFrmMalaSel() {
    Solta(DBGrid1, ds_);
    q_.Close();
}

bool TFrmMalaSel::Tenta(const std::function<void()>& f) { return Mostra(f); }

void TFrmMalaSel::FormShow() {
    // Has to precede Recarrega, which takes the order of the list from this group.
    RdgOrdem->SetItemIndex(0);
    CheckParcelas->SetChecked(true);
    PnlIncluir->SetVisible(false);
    for (auto* b : {BtnIncluir, BtnExcluir, BtnLimpar}) b->SetEnabled(true);
    Recarrega();
}

// Ends the read transaction of the previous load and starts another, so that the reopened query
// can see what MalaDireta has committed in the meantime. A failure is shown and goes no further.
void TFrmMalaSel::Recarrega() {
    Tenta([this] {
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        mala_.AbreSelecionados(q_, RdgOrdem->ItemIndex() == 1);
    });
}

// Swaps the grid for the code panel. The three list buttons stay off until BtnVoltaClick, so
// nobody can exclude a row of a grid that is hidden.
void TFrmMalaSel::BtnIncluirClick() {
    PnlIncluir->SetVisible(true);
    DBGrid1->SetVisible(false);
    for (auto* b : {BtnIncluir, BtnExcluir, BtnLimpar}) b->SetEnabled(false);
    campoCli_->Limpa();
    if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
}

// An empty code brings a message and a good one is added; both end with a cleared field. A code
// that fails the check returns at once and stays in the field to be corrected.
void TFrmMalaSel::BtnOKClick() {
    if (campoCli_->Texto().empty()) {
        ui::ShowMessage("Digite o Código do Cliente");
    } else if (campoCli_->Verifica()) {
        // The grid is hidden and is not reloaded here, so several customers can be added in a row;
        // BtnVoltaClick loads them all at once.
        Tenta([this] { mala_.Inclui(campoCli_->Inteiro()); });
    } else {
        return;
    }
    campoCli_->Limpa();
    if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
}

// Undoes what BtnIncluirClick changed on the screen, then reloads, which is when the added
// customers appear in the grid.
void TFrmMalaSel::BtnVoltaClick() {
    PnlIncluir->SetVisible(false);
    DBGrid1->SetVisible(true);
    for (auto* b : {BtnIncluir, BtnExcluir, BtnLimpar}) b->SetEnabled(true);
    Recarrega();
}

void TFrmMalaSel::BtnExcluirClick() {
    // With the query closed or standing past its end, as it does on an empty list, there is no
    // current row to take a code from.
    if (!q_.Active() || q_.Eof()) return;
    // The code is copied out first, so the deletion does not depend on where the query stands when
    // it runs.
    const int cod = q_.FieldByName("COD_CLI").AsInteger();
    Tenta([this, cod] { mala_.Exclui(cod); });
    Recarrega();
}

void TFrmMalaSel::BtnLimparClick() {
    if (ui::MessageBox("Limpar a Seleção?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    Tenta([this] { mala_.Limpa(); });
    Recarrega();
}

// The letter once per selected customer with open instalments in the due
// period; the company block and the text as stored, nothing merged into it.
void TFrmMalaSel::BtnVisualizarClick() {
    if (campoCarta_->Texto().empty()) {
        ui::ShowMessage("Digite o código da carta");
        if (EdtCodCarta->CanFocus()) EdtCodCarta->SetFocus();
        return;
    }
    if (!campoCarta_->Verifica()) return;
    if (!common::Acesso(kAcessoMalaDireta, "C")) return common::MostraSemPermissao();
    EmpresaCarta empresa;
    Tenta([&] { empresa = mala_.Empresa(platform::sys::Date()); });
    std::string conteudo;
    Tenta([&] { conteudo = mala_.Conteudo(campoCarta_->Inteiro()); });
    // Taken once and used for both the sorting of the rows and the grouping of the letters,
    // because these two have to agree.
    const bool porNome = RdgOrdem->ItemIndex() == 1;
    Tenta([&] {
        mala_.CarregaParcelas(parcelas_, cobranca_, porNome);
        // Loaded anew for each preview, so the texts and band settings below do not carry over to
        // the next one.
        rep::Report r = rep::loadTemplate("Carta.rpt");
        r.bindDataSet("Q", parcelas_);
        Literal(r, "QREmpresa", empresa.nome);
        Literal(r, "QREndereco", empresa.endereco);
        Literal(r, "QRCep", empresa.cep);
        Literal(r, "QRData", empresa.data);
        // The register stores the letter with CR LF; the report object gets bare line feeds.
        Literal(r, "QRConteudo", SemCr(conteudo));
        // The group starts a new letter when its key changes, which works only on rows sorted by
        // that key: codes 7, 7, 12 give two letters, but 7, 12, 7 would give three.
        if (auto* g = r.findBand("Cliente")) g->condition = porNome ? "Q.NOME_CLI" : "Q.COD_CLI";
        // Hides only the band that lists the instalments. The rows still drive the customer
        // groups, so the letters come out with or without the list.
        if (auto* d = r.findBand("Parcelas")) d->visible = CheckParcelas->Checked();
        parcelas_.First();
        const rep::PreparedReport paginas = rep::prepare(r);
        reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, r.title);
    });
    // Stands outside Tenta so that the rows are released after a failed preview as well.
    parcelas_.Close();
}

// ---- the envelope ----

TFrmRelEnvelope::TFrmRelEnvelope(ui::Component* owner, db::Database& db, ContextoEnvelope ctx)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)) {
    SetName("FrmRelEnvelope");
    SetCaption("Impressão Envelope");
    SetClientSize(470, 330);
    CriaRotulo(this, this, "Cliente/Fornecedor", 8, 8);
    ComboTipo = Cria<common::TComboBox>(this, this, "ComboTipo", 8, 26, 160);
    ComboTipo->Items().Add("CLIENTE");
    ComboTipo->Items().Add("FORNECEDOR");
    ComboTipo->SetItemIndex(0);
    GrpCodigo = ComTexto<ui::GroupBox>(this, this, "GrpCodigo", "Cliente", 8, 56, 454, 56);
    EdtCod = Cria<common::TAlignedit>(this, GrpCodigo, "EdtCod", 8, 22, 70);
    BtnConsulta = ComTexto<ui::Button>(this, GrpCodigo, "BtnConsulta", "...", 82, 22, 24, 22);
    EdtNome = Cria<common::TEdit>(this, GrpCodigo, "EdtNome", 110, 22, 260);
    EdtNome->SetReadOnly(true);
    BtnOk = Botao(this, GrpCodigo, "BtnOk", "&Ok", 376, 19, 70);
    GrpDados = ComTexto<ui::GroupBox>(this, this, "GrpDados", "Dados do Cliente", 8, 118, 454, 168);
    int y = 22;
    // Each call places one row and moves y down by 24: name at 22, address at 46, district at 70,
    // city at 94. The CEP needs a masked edit and is built by hand at 118, and the contact then
    // follows at 142.
    auto campo = [&](const char* nome, const char* rotulo) {
        CriaRotulo(this, GrpDados, rotulo, 8, y + 3, 90);
        auto* e = Cria<common::TEdit>(this, GrpDados, nome, 100, y, 340);
        y += 24;
        return e;
    };
    EdtNomeDest = campo("EdtNomeDest", "Nome");
    EdtEndereco = campo("EdtEndereco", "Endereço");
    EdtBairro = campo("EdtBairro", "Bairro");
    EdtCidade = campo("EdtCidade", "Cidade/Estado");
    CriaRotulo(this, GrpDados, "CEP", 8, y + 3, 90);
    EdtCep = Cria<common::TMaskEdit>(this, GrpDados, "EdtCep", 100, y, 100);
    EdtCep->SetEditMask("99999-999;1;_");
    y += 24;
    EdtContato = campo("EdtContato", "Contato");
    BtnImprimir = Botao(this, this, "BtnImprimir", "&Imprimir", 278, 294);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 374, 294);
    {
        common::DefinicaoCampoCodigo c;
        // BuscaNaTabela returns a search function that is called at once with the code. The table
        // is chosen at each search, so this follows the combo without being set again.
        c.busca = [this](const std::string& cod) {
            return (Fornecedor() ? common::BuscaNaTabela(db_, "FORNECEDOR", "COD_FOR", "RAZAO_FOR")
                                 : common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI"))(cod);
        };
        // These are the starting values for a customer; ComboTipoChange rewrites the message, the
        // lookup's name and the Tag when the type changes.
        c.mensagem = "Cliente não Cadastrado";
        c.consulta = "FrmConsCli";
        c.tag = 30;
        // Gives null when the context holds no lookup for the chosen type.
        c.criaConsulta = [this]() -> ui::Form* {
            const auto& cria = Fornecedor() ? ctx_.consultaFornecedor : ctx_.consultaCliente;
            return cria ? cria(Fornecedor() ? 20 : 30) : nullptr;
        };
        c.focoAposConsulta = BtnOk;
        // The combo is included because changing the type discards the typed code anyway.
        c.semVerificar = [this] { return fechando_ || BtnSair->Focused() || ComboTipo->Focused(); };
        campo_ = std::make_unique<common::CampoCodigo>(*EdtCod, *EdtNome, std::move(c), BtnConsulta);
    }
    ComboTipo->OnChange = [this](ui::Component&) { ComboTipoChange(); };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    BtnSair->OnClick = [this](ui::Component&) {
        fechando_ = true;
        Close();
    };
    // ComboTipoChange is called outright, so the fields are emptied at each showing whether or not
    // setting the index raises OnChange.
    OnShow = [this](ui::Component&) {
        ComboTipo->SetItemIndex(0);
        ComboTipoChange();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) { fechando_ = true; };
    TeclasDeNavegacao(true, true);
    Criado();
}

// Index 1 is the supplier; every other index, -1 for no choice included, counts as a customer.
bool TFrmRelEnvelope::Fornecedor() const { return ComboTipo->ItemIndex() == 1; }

// Empties the code and the address before switching, since the same number names a different party
// in the other table.
void TFrmRelEnvelope::ComboTipoChange() {
    const bool f = Fornecedor();
    campo_->Limpa();
    for (auto* e : {EdtNomeDest, EdtEndereco, EdtBairro, EdtCidade, EdtContato}) e->SetText("");
    EdtCep->SetText("");
    GrpCodigo->SetCaption(f ? "Fornecedor" : "Cliente");
    GrpDados->SetCaption(f ? "Dados do Fornecedor" : "Dados do Cliente");
    // Has to be a reference: the new values must reach the definition that the code field works
    // with, not a copy.
    auto& d = campo_->Definicao();
    d.mensagem = f ? "Fornecedor não Cadastrado" : "Cliente não Cadastrado";
    d.consulta = f ? "FrmConsFor" : "FrmConsCli";
    // The same two numbers are passed to the lookups in the constructor, and both places have to
    // change together.
    d.tag = f ? 20 : 30;
}

// Clears the address before anything can fail, so an unknown code or an error does not leave the
// previous party's address ready to print.
void TFrmRelEnvelope::BtnOkClick() {
    for (auto* e : {EdtNomeDest, EdtEndereco, EdtBairro, EdtCidade, EdtContato}) e->SetText("");
    EdtCep->SetText("");
    if (campo_->Texto().empty() || !campo_->Verifica()) return;
    Mostra([this] {
        const auto d = LeEnvelope(db_, Fornecedor(), campo_->Inteiro());
        if (!d) return;
        // The name comes from the code field, which Verifica has just checked; the other lines
        // come from the record.
        EdtNomeDest->SetText(campo_->Nome());
        EdtEndereco->SetText(d->endereco);
        EdtBairro->SetText(d->bairro);
        EdtCidade->SetText(d->cidadeEstado);
        EdtCep->SetText(d->cep);
        EdtContato->SetText(d->contato);
    });
}

// Prints what the fields hold now and not the stored record, so corrections made by hand reach the
// envelope. The values follow the field order of DadosEnvelope.
void TFrmRelEnvelope::BtnImprimirClick() {
    DadosEnvelope d{EdtNomeDest->Text(), EdtEndereco->Text(), EdtBairro->Text(), EdtCidade->Text(), EdtCep->Text(),
                    EdtContato->Text()};
    // ImprimeEnvelope tests the right itself, and Mostra turns its refusal into the refusal box.
    Mostra([&] { ImprimeEnvelope(ctx_.porta, d); });
}

}  // namespace backoffice::sales
