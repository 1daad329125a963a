/*
 * Runs two windows over current-account postings: an entry screen with a header and its
 * cost-centre shares, and a lookup that hands a chosen posting back to that screen through Mostra.
 * The header is saved first, because the shares are stored under the code that save returns;
 * Codigo() reads it back from the code field. Botoes switches the controls by a one-letter state,
 * and the shares can be edited only in state 'G'. The service applies the rules and throws, while
 * the windows show its message and use the text to pick the field that gets the focus.
 */
#include "backoffice/finance/lanc_cc_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include "backoffice/finance/caixa_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/porta_forms.h>
#include <common/control_builder.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

using namespace form_ui;

namespace {

// Builds the three control names from one prefix: "Conta" gives EdtCodConta, BtnConsConta and
// EdtNomeConta.
void CodigoNome(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, const std::string& prefixo,
            const char* rotulo, int x, int y) {
    form_ui::CodigoComNome(c, dono, pai, "EdtCod" + prefixo, "BtnCons" + prefixo, "EdtNome" + prefixo, rotulo, x, y,
                           220);
}

// Only where the chosen kind is kept ([PosicaoCombobox] FrmConsLanCC.ComboCons).
common::DefinicaoConsulta ConsLanCC() {
    // FormShow reads the last chosen kind through this definition and the closing writes it, so
    // both must go on using the same one.
    return {"FrmConsLanCC", "dovuzazodav.ini", "", "", "", false, {}, {}};
}

// Hands the parsed date back through d; text that is no date gives false and leaves the refusal to
// the caller.
bool DataValida(common::TMaskEdit& e, TDateTime& d) { return platform::sys::TryStrToDate(e.Text(), d); }

// Handed to the base constructor, so it is built before any member of the window exists and can
// use none of them.
common::DefinicaoCabecalho Cabecalho() {
    common::DefinicaoCabecalho d;
    d.acesso = "M016";
    d.novoSemDireitoLimpa = true;
    d.fechaPainelCabecalho = false;  // the inputs close by Botoes, the captions stay as they are
    d.confirmaExclusao = "Confirma a Exclusão do Lançamento?";
    return d;
}

common::DefinicaoItens Centros() {
    common::DefinicaoItens d;
    // The constructor right-aligns VALOR by position, as Columns()[2], so a column inserted before
    // it shifts that setting. The query must also return COD_CENTRO_CUSTO, which no column shows
    // but the delete button reads.
    d.colunas = {{"CODIGO", "CODIGO", 90}, {"DESCRICAO", "DESCRIÇÃO", 420}, {"VALOR", "VALOR", 110, ",#0.00"}};
    d.abre = [](platform::db::Query& q, int codLan) { ContasCorrenteService::AbreRateios(q, codLan); };
    d.ultimaLinha = false;
    return d;
}

}  // namespace

TFrmLancCC::TFrmLancCC(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TFrmMestreDetalhe(owner, db, Cabecalho(), Centros()), inserindo(inserindo_), servico_(db, codEmp),
      codEmp_(codEmp), codUsu_(codUsu) {
    SetName("FrmLancCC");
    SetCaption("Lançamento do Contas Corrente");
    SetClientSize(720, 560);
    // The header has no frame of its own: the window looks as it did on Panel1.
    auto* cabecalho = Cria<ui::Panel>(this, Panel1, "PanelCab", 0, 0, 720, 178);
    cabecalho->SetBevel(false);
    PnlRateio = Cria<ui::Panel>(this, Panel1, "PnlRateio", 4, 180, 712, 300);
    UsaPaineis(cabecalho, PnlRateio);
    EdtCodigo = Rotulado<common::TEdit>(this, cabecalho, "EdtCodigo", "Código", 8, 8, 70);
    EdtCodigo->SetReadOnly(true);
    EdtData = Rotulado<common::TMaskEdit>(this, cabecalho, "EdtData", "Data(*)", 84, 8, 90);
    // The 1 in the mask keeps the slashes in Text, which is the form DataValida parses.
    EdtData->SetEditMask("99/99/9999;1;_");
    EdtVencimento = Rotulado<common::TMaskEdit>(this, cabecalho, "EdtVencimento", "Vencimento(*)", 180, 8, 90);
    EdtVencimento->SetEditMask("99/99/9999;1;_");
    ComboDC = Rotulado<common::TComboBox>(this, cabecalho, "ComboDC", "Deb/Cred(*)", 276, 8, 110);
    ComboDC->SetStyle(ui::ComboStyle::DropDownList);
    // The order carries meaning: GravaCabecalho and Mostra take index 1 as credit and index 0 as
    // debit.
    ComboDC->Items().Add("DÉBITO");
    ComboDC->Items().Add("CRÉDITO");
    CodigoNome(Conta, this, cabecalho, "Conta", "Cod.Conta", 8, 50);
    CodigoNome(TipoDoc, this, cabecalho, "TipoDoc", "Cod.Tipo Doc.", 330, 50);
    EdtDocumento = Rotulado<common::TEdit>(this, cabecalho, "EdtDocumento", "Documento", 8, 92, 150);
    EdtDocumento->SetMaxLength(20);
    EdtNumCheque = Rotulado<common::TEdit>(this, cabecalho, "EdtNumCheque", "Num.Cheque", 164, 92, 100);
    EdtNumCheque->SetMaxLength(10);
    EdtValor = Rotulado<common::TCurrencyEdit>(this, cabecalho, "EdtValor", "Valor(*)", 270, 92, 120);
    EdtHistorico = Rotulado<common::TEdit>(this, cabecalho, "EdtHistorico", "Histórico(*)", 8, 134, 700);
    EdtHistorico->SetMaxLength(100);
    for (auto* e : {EdtDocumento, EdtNumCheque, EdtHistorico}) e->SetCharCase(ui::CharCase::UpperCase);

    EdtCentro = Rotulado<common::TMaskEdit>(this, PnlRateio, "EdtCentro", "Centro de Custo", 8, 6, 80);
    // The 0 in this mask leaves the dots out of Text, unlike the date masks above.
    EdtCentro->SetEditMask("9.99.999;0;_");
    BtnConsCentro = Cria<ui::SpeedButton>(this, PnlRateio, "BtnConsCentro", 92, 22, 24, 22);
    BtnConsCentro->SetCaption("...");
    BtnAddCentro = Cria<ui::SpeedButton>(this, PnlRateio, "BtnAddCentro", 118, 22, 24, 22);
    BtnAddCentro->SetCaption("+");
    EdtDescCentro = Rotulado<common::TEdit>(this, PnlRateio, "EdtDescCentro", "Descrição", 146, 6, 228);
    EdtDescCentro->SetReadOnly(true);
    EdtValorCentro = Rotulado<common::TCurrencyEdit>(this, PnlRateio, "EdtValorCentro", "Valor", 380, 6, 110);
    BtnGravaCentro = form_ui::Botao(this, PnlRateio, "BtnGravaCentro", "&Gravar", 500, 20, 90, 26);
    BtnExcluiCentro = form_ui::Botao(this, PnlRateio, "BtnExcluiCentro", "&Excluir", 596, 20, 90, 26);
    CriaGrade(PnlRateio, {8, 52, 696, 200}, "DBGridCentros");
    // The base makes the grid as DBGrid1; this second pointer names the same control.
    DBGridCentros = DBGrid1;
    DBGridCentros->Columns()[2].alignment = ui::Alignment::RightJustify;
    DBGridCentros->ApplyColumns();
    CriaRotulo(this, PnlRateio, "Total Centro de Custo", 420, 264, 150);
    EdtTotalCentro = Cria<common::TCurrencyEdit>(this, PnlRateio, "EdtTotalCentro", 574, 260, 130);
    EdtTotalCentro->SetReadOnly(true);

    // True when the focus went to the toolbar, Cancel or Exit. The account and document type
    // fields then skip their lookup, so a wrong code does not hold back a user who is giving up.
    auto semVerificar = [this] { return ToolBar1->Focused() || BtnCancelar->Focused() || BtnSair->Focused(); };
    LigaContaCorrente(Conta, db, this, 4, semVerificar);
    Conta.campo->Definicao().focoAposConsulta = TipoDoc.cod;
    // The register window is a local object, so it has to run modally: it is destroyed as soon as
    // this function returns.
    Conta.campo->Definicao().abreCadastro = [this] {
        if (!common::EntraNoForm("Contas1")) return;
        TFrmCadConta c(this, db_);
        c.SetTag(0);
        c.ShowModal();
    };
    auto d = DefinicaoDaTabela(db, "TIPO_DOCUMENTO", "COD_DOC", "NOME_DOC", "Erro ao buscar o tipo de documento",
                               "FrmConsTipoDoc", 1);
    d.criaConsulta = [this] { return CriaTFrmConsTipoDoc(this, db_); };
    d.abreCadastro = [this] {
        if (!common::EntraNoForm("C022")) return;
        TFrmCadTipoDoc c(this, db_);
        c.SetTag(0);
        c.ShowModal();
    };
    d.focoAposConsulta = EdtDocumento;
    d.semVerificar = semVerificar;
    // The definition is moved into the field, so d must be complete here. Later changes go through
    // Definicao(), as is done for the account above.
    TipoDoc.Liga(std::move(d));

    // Sends the user back to a value left at zero. The Enabled test keeps a field that was
    // switched off from complaining, and Cancel and Exit stay reachable.
    auto valorZero = [this](ui::Component&) {
        if (BtnCancelar->Focused() || BtnSair->Focused() || EdtValor->Value() != 0 || !EdtValor->Enabled()) return;
        ui::ShowMessage("Digite o Valor");
        if (EdtValor->CanFocus()) EdtValor->SetFocus();
    };
    EdtValor->OnExit = valorZero;
    // Nothing happens for an empty account: the centre chosen before stays.
    centro_ = std::make_unique<common::CampoCodigo>(
        *EdtCentro, *EdtDescCentro,
        DefinicaoCentroCusto(this, db_, *EdtCentro,
                             {.tag = 1, .cadastro = true, .escolhido = [this](int c) { codCentro_ = c; },
                              .semVerificar = [this] {
                                  // An empty code is not checked. EditText still holds the mask's
                                  // dots and blanks, so emptiness is judged by the digits alone:
                                  // "_.__.___" has none.
                                  return ToolBar1->Focused() || BtnSair->Focused() ||
                                         SoDigitosDe(EdtCentro->EditText()).empty();
                              }}),
        BtnConsCentro);
    // The lookup's choice moves on to its amount.
    centro_->Definicao().focoAposConsulta = EdtValorCentro;
    // Takes the action from the definition at the click, so the button opens whatever register the
    // field itself is set to open.
    BtnAddCentro->OnClick = [this](ui::Component&) { centro_->Definicao().abreCadastro(); };
    form_ui::Cliques(this, {{BtnGravaCentro, &TFrmLancCC::BtnGravaCentroClick},
                            {BtnExcluiCentro, &TFrmLancCC::BtnExcluiCentroClick}});
    // The base's handler is copied before it is replaced. The three code fields are offered the
    // key first, in order, and the base sees only a key that none of them used.
    auto base = OnKeyDown;
    OnKeyDown = [this, base](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (Conta.campo->UsaTecla(k) || TipoDoc.campo->UsaTecla(k) || centro_->UsaTecla(k)) return;
        base(c, k, s);
    };
    // The base closes the lines on closing; the window then frees itself.
    auto fecha = OnClose;
    OnClose = [this, fecha](ui::Component& c, ui::CloseAction& a) {
        // Runs before the action is set, so the choice on the next line overrides whatever the
        // base put in a.
        fecha(c, a);
        a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free;  // a modal one is its opener's
    };
    Criado();
}

TFrmLancCC::~TFrmLancCC() = default;

int TFrmLancCC::Codigo() const {
    // An empty or non-numeric field gives 0, which stands for no posting.
    return platform::sys::StrToIntDef(EdtCodigo->Text(), 0);
}

void TFrmLancCC::Botoes(char acao) {
    // The base goes first because the lines below override part of what it sets, such as the state
    // of BtnExcluir.
    TFrmCadastroNovo::Botoes(acao);
    const bool edita = acao == 'N' || acao == 'A';
    // These states leave no posting on screen, so the codes and the remembered centre are cleared.
    // 'A' and 'G' are left out since they keep working on the posting shown.
    if (acao == 'N' || acao == 'C' || acao == 'E') {
        Conta.campo->Limpa();
        TipoDoc.campo->Limpa();
        codCentro_ = 0;
        // No posting: an empty read keeps the grid's columns in sight.
        BuscaItens();
    }
    Conta.campo->SomenteLeitura(!edita);
    TipoDoc.campo->SomenteLeitura(!edita);
    Conta.cod->SetEnabled(edita);
    TipoDoc.cod->SetEnabled(edita);
    // The shares open only once the header is stored. In 'A', for example, the codes can be edited
    // and the posting deleted, but the whole share panel is off until the save.
    const bool rateio = acao == 'G';
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCentro, EdtValorCentro, BtnGravaCentro,
                                                              BtnExcluiCentro, DBGridCentros})
        c->SetEnabled(rateio);
    EdtDescCentro->SetEnabled(rateio);
    EdtTotalCentro->SetEnabled(rateio);
    PnlRateio->SetEnabled(rateio);
    BtnExcluir->SetEnabled(acao == 'A' || acao == 'G');
}

void TFrmLancCC::PreparaInclusao() {
    EdtData->SetText(platform::sys::DateToStr(platform::sys::Date()));
    EdtVencimento->SetText(platform::sys::DateToStr(platform::sys::Date()));
    // A new posting starts as a debit, dated and due today.
    ComboDC->SetItemIndex(0);
    if (EdtData->CanFocus()) EdtData->SetFocus();
}

void TFrmLancCC::PreparaAlteracao() {
    if (EdtData->CanFocus()) EdtData->SetFocus();
}

bool TFrmLancCC::GravaCabecalho() {
    Lancamento l;
    // Code 0 asks the service for a new posting; otherwise the one on screen is changed.
    l.codLan = inserindo_ ? 0 : Codigo();
    try {
        // A date or code that is not one fails the save the way the database would.
        if (!DataValida(*EdtData, l.emissao) || !DataValida(*EdtVencimento, l.vencimento))
            throw ErroFinanceiro("Erro ao Gravar o Lançamento");
        l.codConta = Conta.campo->Inteiro();
        l.codDoc = TipoDoc.campo->Inteiro();
        // Anything but index 1 is stored as a debit, including no selection.
        l.dc = ComboDC->ItemIndex() == 1 ? kCredito : kDebito;
        l.numCheque = EdtNumCheque->Text();
        l.documento = EdtDocumento->Text();
        l.historico = EdtHistorico->Text();
        // The edit holds a double; it is turned into Currency before it reaches the service.
        l.valor = Currency::FromDouble(EdtValor->Value());
        const int cod = servico_.GravaLancamento(l);
        // Must happen before the shares are read or saved, as both find the posting through this
        // field.
        EdtCodigo->SetText(std::to_string(cod));
    } catch (const SemPermissao&) {
        // A missing right gets the common message and moves no focus, unlike the refusals below.
        common::MostraSemPermissao();
        return false;
    } catch (const ErroFinanceiro& e) {
        // The focus is chosen by comparing the full message text, so rewording one of these
        // messages in the service silently stops the focus from moving.
        const std::string m = e.what();
        ui::ShowMessage(m);
        if (m == "A data de vencimento não pode ser menor que a data de emissão" && EdtVencimento->CanFocus())
            EdtVencimento->SetFocus();
        else if (m == "Digite o Histórico" && EdtHistorico->CanFocus())
            EdtHistorico->SetFocus();
        return false;
    }
    return true;
}

void TFrmLancCC::AposGravar() {
    BuscaItens();
    // After a new posting the cursor goes on to its first share; after a change the focus is left
    // where it is.
    if (inserindo_ && EdtCentro->CanFocus()) EdtCentro->SetFocus();
}

void TFrmLancCC::ExcluiCabecalho() {
    servico_.ExcluiLancamento(Codigo());
}

void TFrmLancCC::BtnExcluirClick() {
    TFrmMestreDetalhe::BtnExcluirClick();
    // A refused delete keeps the posting and shows its shares again.
    if (Codigo() != 0 && !Itens().Active()) BuscaItens();
}

void TFrmLancCC::BtnConsultarClick() {
    // The window is passed twice: as owner and as the target of the choice. The chosen posting
    // arrives through Mostra while ShowModal is still running, so nothing is read from c
    // afterwards.
    TFrmConsLanCC c(this, db_, codEmp_, this, codUsu_);
    c.ShowModal();
}

void TFrmLancCC::Mostra(const LinhaExtrato& l) {
    SetTag(1);
    // Has to come before the fields are filled, because 'C' clears the account, the document type
    // and the remembered centre.
    Botoes('C');
    EdtCodigo->SetText(std::to_string(l.codLan));
    EdtData->SetText(platform::sys::DateToStr(l.emissao));
    EdtVencimento->SetText(platform::sys::DateToStr(l.vencimento));
    Conta.campo->Define(std::to_string(l.codConta), l.nomeConta);
    TipoDoc.campo->Define(std::to_string(l.codDoc), l.tipoDocumento);
    EdtDocumento->SetText(l.documento);
    EdtNumCheque->SetText(l.numCheque);
    EdtValor->SetValue(l.valor.ToDouble());
    ComboDC->SetItemIndex(l.dc == kCredito ? 1 : 0);
    EdtHistorico->SetText(l.historico);
    // 'G' opens the share panel without clearing what was just filled in.
    Botoes('G');
    AbrePaineis(false, true);
    // Comes last: the read needs the code, and ItensLidos compares the shares with the value, so
    // both fields must already be set.
    BuscaItens();
}

bool TFrmLancCC::EdtCentroExit() {
    // True lets the focus leave the field, here without any lookup.
    if (SoDigitosDe(EdtCentro->EditText()).empty()) return true;  // nothing happens for an empty code
    return centro_->Verifica();
}

void TFrmLancCC::BtnGravaCentroClick() {
    try {
        // The centre saved is the one remembered when the code was resolved, not the text now in
        // the field.
        servico_.GravaRateio(Codigo(), codCentro_,
                             Currency::FromDouble(EdtValorCentro->Value()));
        EdtCentro->SetText("");
        EdtDescCentro->SetText("");
        EdtValorCentro->SetValue(0);
        // Reset together with the fields, or a second click would save against a centre that is no
        // longer on screen.
        codCentro_ = 0;
    } catch (const ErroFinanceiro& e) {
        const std::string m = e.what();
        ui::ShowMessage(m);
        // As in GravaCabecalho, these texts must match the service's messages exactly.
        if (m == "Digite o Centro de custo" && EdtCentro->CanFocus()) EdtCentro->SetFocus();
        if (m == "Digite o Valor" && EdtValorCentro->CanFocus()) EdtValorCentro->SetFocus();
        // A refused input returns here with the typed fields kept, so the user can correct them. A
        // failed save goes on and reads the list again, to show what is really stored.
        if (m != "Erro ao gravar o centro de custo") return;
    }
    BuscaCentros();
    if (EdtCentro->CanFocus()) EdtCentro->SetFocus();
}

void TFrmLancCC::BtnExcluiCentroClick() {
    if (!Itens().Active() || Itens().IsEmpty()) return;
    // Read before the lines are closed, since the current row is gone after that.
    const int centro = Itens().FieldByName("COD_CENTRO_CUSTO").AsInteger();
    FechaItens();
    try {
        servico_.ExcluiRateio(Codigo(), centro);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // Runs after success and failure alike, because the list was closed before the delete was
    // tried.
    BuscaItens();
}

void TFrmLancCC::ItensLidos() {
    // Walks the shares that were just read, adds them up and compares the sum with the posting's
    // value.
    Currency total;
    {
        // Keeps the grid from following the cursor through every row. The inner block ends the
        // pause before the total is shown.
        platform::db::ControlsDisabled calado(Itens());
        for (Itens().First(); !Itens().Eof(); Itens().Next()) total += Itens().FieldByName("VALOR").AsCurrency();
        // Puts the cursor back on the first row; the loop left it past the last one.
        Itens().First();
    }
    EdtTotalCentro->SetValue(total.ToDouble());
    // The colour is the only signal: a different total is stored all the same.
    totalDifere_ = total != Currency::FromDouble(EdtValor->Value());
    // This is a copy of the font, so the new colour shows only once SetFont hands it back.
    ui::Font fonte = EdtTotalCentro->Font();
    fonte.color = totalDifere_ ? ui::clRed : ui::clWindowText;
    EdtTotalCentro->SetFont(fonte);
}

// ---- the posting lookup ----------------------------------------------------------

TFrmConsLanCC::TFrmConsLanCC(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmLancCC* destino,
                             int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), servico_(db, codEmp, codUsu), destino_(destino) {
    using T = db::DataType;
    // The rows live in this in-memory set, not in an open query. Its fields are made before the
    // layout, whose grid is bound to them by name.
    form_ui::CriaCampos(linhas_,
                        {{"COD_LAN", T::Integer}, {"DATAEMI_LAN", T::Date}, {"DATAVENC_LAN", T::Date},
                         {"VALOR_LAN", T::Currency}, {"DC", T::String}, {"CONC", T::String},
                         {"NOME_CONTA", T::String}, {"NUM_CHEQUE_LAN", T::String}, {"NOME_DOC", T::String},
                         {"DOCUMENTO_LAN", T::String}, {"HISTORICO_LAN", T::String}},
                        100);
    // The position of each kind in ComboCons is its meaning: ComboConsChange, the service's filter
    // and the stored last choice all use the index, so a new kind belongs at the end. The account
    // group and the text field share the same spot at x 422, and ComboConsChange shows at most one
    // of them.
    MontaLayout(
        {.nome = "FrmConsLanCC", .titulo = "Consulta os Lançamentos do Contas Corrente", .largura = 900,
         .altura = 480, .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {PecaLista(ComboCons, "ComboCons", {8, 24, 150},
                             {"CÓDIGO", "CONTA CORRENTE", "DATA EMISSÃO", "DATA VENCIMENTO", "NUM.DOCUMENTO",
                              "NUM.CHEQUE"}),
                   PecaPeriodo("GrpPeriodo", "Período", 166, 4, EdtDataIni, EdtDataFin, &GrpPeriodo),
                   Peca(Conta.grupo, "GrpConta", {422, 4, 330, 50}, "Conta Corrente",
                        [this](ui::GroupBox& g) {
                            form_ui::CodigoNoGrupo(this, &g, "EdtCodConta", "BtnConsConta", "EdtNomeConta", Conta.cod,
                                                   Conta.btn, Conta.nome, 226);
                        }),
                   PecaRotulo(LblCons, "Código", 422, 8, 150),
                   Peca(EdtCons, "EdtCons", {422, 24, 200}, {},
                        [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                   Peca(CheckEmp, "CheckEmp", {8, 50, 150}, "Todas as Empresas"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {800, 18, 90, 28}),
                   PecaGrade(DBGrid1, "DBGrid1", {8, 76, 884, 350}, linhas_,
                             {{"COD_LAN", "COD.", 50},
                              {"DATAEMI_LAN", "EMISSÃO", 80}, {"DATAVENC_LAN", "VENCTO", 80},
                              {"VALOR_LAN", "VALOR", 85, ",#0.00"}, {"DC", "D/C", 65}, {"CONC", "CONC.", 85},
                              {"NOME_CONTA", "CONTA", 140}, {"NUM_CHEQUE_LAN", "CHEQUE", 60},
                              {"NOME_DOC", "TIPO DOCUMENTO", 110}, {"DOCUMENTO_LAN", "DOCUMENTO", 80},
                              {"HISTORICO_LAN", "HISTÓRICO", 200}},
                             &ds_),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {704, 440, 90, 28}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {800, 440, 90, 28})},
         .pesquisa = [this] { BtnOkClick(); },
         .escolha = [this] { BtnLocalizarClick(); }});
    // Leaving the account field for the Exit button skips its check, so the window can be closed
    // with a wrong code typed.
    LigaContaCorrente(Conta, db, this, 7, [this] { return BtnSair->Focused(); });
    Conta.campo->Definicao().mensagem = "Conta Corrente não Cadastrada";
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    // Escape is set to 0 once used, so no later handler acts on it; other keys are offered to the
    // account field.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        } else if (Conta.campo->UsaTecla(k)) {
            return;
        }
    };
    // Enter moves on through the search fields; on the grid it still chooses.
    common::EnterComoTab(*this, DBGrid1);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // Stores the kind at every closing, whether or not a posting was chosen.
        common::GravaTipoConsulta(ConsLanCC(), ComboCons->ItemIndex());
    };
    Criado();
}

TFrmConsLanCC::~TFrmConsLanCC() {
    // The members ds_ and linhas_ are destroyed before the base class lets go of its controls, so
    // the grid must be detached from them first.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

void TFrmConsLanCC::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
    ComboCons->SetItemIndex(common::LeTipoConsulta(ConsLanCC()));
    // The stored index may not fit the list: -1 or 9, for instance, falls back to 0, the search by
    // code.
    if (ComboCons->ItemIndex() < 0 || ComboCons->ItemIndex() > 5) ComboCons->SetItemIndex(0);
    // Called directly so that the fields match the kind even if setting the index raised no change
    // event.
    ComboConsChange();
}

void TFrmConsLanCC::ComboConsChange() {
    const int i = ComboCons->ItemIndex();
    // The period serves kinds 1 to 3. Kind 1 adds the account group, 2 and 3 use the dates alone,
    // and 0, 4 and 5 show the text field instead.
    GrpPeriodo->SetEnabled(i >= 1 && i <= 3);
    Conta.grupo->SetVisible(i == 1);
    const bool texto = i == 0 || i == 4 || i == 5;
    LblCons->SetVisible(texto);
    EdtCons->SetVisible(texto);
    LblCons->SetCaption(i == 4 ? "Num.da Documento" : i == 5 ? "Num. do Cheque" : "Código");
    // Emptied at each change, so a code typed for one kind is not searched as a cheque or document
    // number.
    EdtCons->SetText("");
}

void TFrmConsLanCC::BtnOkClick() {
    FiltroLancamentosCC f;
    // The filter is filled in whole whatever the kind is; tipo tells the service which search was
    // asked for.
    f.tipo = ComboCons->ItemIndex();
    // The same text goes in twice, as a number here and as typed in f.texto; text that is no
    // number gives code 0.
    f.codigo = platform::sys::StrToIntDef(Trim(EdtCons->Text()), 0);
    f.codConta = Conta.campo->Inteiro();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.texto = EdtCons->Text();
    f.todasEmpresas = CheckEmp->Checked();
    try {
        // If the search throws, the assignment does not happen and the grid has not been emptied
        // yet, so the earlier rows and achados_ still agree.
        achados_ = servico_.ConsultaLancamentos(f);
    } catch (const ErroFinanceiro& e) {
        ui::ShowMessage(e.what());
        if (EdtCons->Visible() && EdtCons->CanFocus()) EdtCons->SetFocus();
        return;
    }
    linhas_.EmptyDataSet();
    // Rows are added in the order of achados_ because BtnLocalizarClick uses the grid's row number
    // as an index into it; sorting or skipping rows here would hand back the wrong posting.
    for (const auto& l : achados_) {
        form_ui::PoeLinha(linhas_, {{"COD_LAN", db::Value(l.codLan)},
                                    {"DATAEMI_LAN", db::Value::DateTime(l.emissao)},
                                    {"DATAVENC_LAN", db::Value::DateTime(l.vencimento)},
                                    {"VALOR_LAN", db::Value(l.valor)}, {"DC", db::Value(TextoDC(l.dc))},
                                    {"CONC", db::Value(std::string(l.conciliado == kConciliado ? "CONCILIADO" : ""))},
                                    {"NOME_CONTA", db::Value(l.nomeConta)},
                                    {"NUM_CHEQUE_LAN", db::Value(l.numCheque)},
                                    {"NOME_DOC", db::Value(l.tipoDocumento)},
                                    {"DOCUMENTO_LAN", db::Value(l.documento)},
                                    {"HISTORICO_LAN", db::Value(l.historico)}});
    }
    linhas_.First();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmConsLanCC::BtnLocalizarClick() {
    const int row = DBGrid1->SelectedRow();
    // With no row selected or an empty result nothing happens and the window stays open.
    if (row < 0 || row >= static_cast<int>(achados_.size())) return;
    // The full record found by the search is handed over, including codes the grid does not show.
    // Without a target the window simply closes.
    if (destino_) destino_->Mostra(achados_[static_cast<std::size_t>(row)]);
    Close();
}

}  // namespace backoffice::finance
