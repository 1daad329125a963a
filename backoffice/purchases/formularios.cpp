/*
 * Builds the purchase-side windows in code: the CFOP register, the dialog with a company's default
 * taxes for one CFOP, the register of entry/exit types, and the two lookup grids that serve them.
 * The registers hand a table definition to their base form and then bind one control per column,
 * so loading and saving run through the base and the overrides here add what a plain table lacks.
 * The tax dialog stands apart: it loads and stores through trib_, and its caller must set the CFOP
 * before showing it. In the entry/exit register each code box is paired with a name box through a
 * CampoCodigo, which ties together typing, lookup and name display.
 */
#include "backoffice/purchases/formularios.h"

#include <backoffice/products/cfop_lista.h>

#include <common/porta_forms.h>
#include <common/data_digitada.h>
#include <common/data_helpers.h>
#include <common/dialog.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

using platform::util::Trim;

namespace {

// The register is built here and handed over as a unique_ptr, so the base form that receives it
// becomes its sole owner.
std::unique_ptr<common::RegistroCadastro> Reg(platform::db::Database& db, DefinicaoCadastro d) {
    return std::make_unique<common::RegistroCadastro>(db, std::move(d));
}
// Returns a raw pointer. Callers in this code pass either a form or null as owner; with null,
// whoever receives the window has to see to its release. The rule is optional: the CFOP grid goes
// without one, the entry/exit grid passes RegraTipoES().
TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta d, const char* titulo,
                     std::vector<common::ColunaGrade> c, common::Regra regra = {}) {
    return new TFrmConsTabela(owner, db, std::move(d), titulo, c, std::move(regra));
}
// Lets through the digits, backspace (8) and Enter (13); another character is dropped by setting
// the key to 0. The box can still be empty, so readers of its text parse it with TryStrToInt
// instead of assuming a number.
void SoDigitos(common::TEdit* e) {
    e->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
}

}  // namespace

TFrmConsTabela* CriaTFrmConsCFOP(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsCFOP(), "Consulta de CFOP", {{"COD_CFO", "COD.", 60}, {"NOME_CFO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsTipoES(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsTipoES(), "Consulta de Classificação de Entradas/Saídas",
                {{"COD_ES", "COD.", 60}, {"NOME_ES", "DESCRIÇÃO", 320}, {"TIPO_ES", "TIPO", 50}}, RegraTipoES());
}

// ---- CFOP ----

TFrmCadCFOP::TFrmCadCFOP(ui::Component* owner, platform::db::Database& db, int codEmp, int tipoEmp)
    : TFrmCadastroTabela(owner, db, Reg(db, Cfop()), "cod_cfo", true), codEmp_(codEmp), tipoEmp_(tipoEmp) {
    SetName("FrmCadCFOP");
    SetCaption("Cadastro de CFOP");
    codigo->SetMaxLength(4);
    codigo->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
    EdtNome = Texto("NOME_CFO", "EdtNome", "Descrição", 200, true, 320);
    MemoInf = Memo("INF_COMPL_NF", "MemoInf", "Informações Complementares da Nota Fiscal", 0, 60);
    MemoInf->SetCharCase(ui::CharCase::UpperCase);
    // With key preview on, the form sees each key before the focused control does. It is switched
    // off while the memo has the focus so that typing there is not taken as a form shortcut, and
    // OnExit has to switch it back on or the form's shortcuts would stay dead after a visit to the
    // memo.
    MemoInf->OnEnter = [this](ui::Component&) { SetKeyPreview(false); };
    MemoInf->OnExit = [this](ui::Component&) { SetKeyPreview(true); };
    CheckDestaca = Marca("DESTACA_ICMS", "CheckDestaca", "Destaca ICMS");
    CheckSair = Marca("SAIR_REL_RESUMO_ALIQ", "CheckSair",
                      "Sair no Relatório de Resumo por Alíquota e no Rel.Isentas de Pis/Cofins");
    CheckECF = Marca("REGISTRADO_ECF", "CheckECF", "Decorrente de Cupom Fiscal");
    CheckPis = Marca("CALCULA_PIS_COFINS", "CheckPis", "Pis Cofins");
    CheckCSOSN = Marca("USA_CSOSN", "CheckCSOSN", "Usar CSOSN");
    BtnTributacoes = new ui::Button(this);
    BtnTributacoes->SetName("BtnTributacoes");
    BtnTributacoes->SetParent(Panel1);
    BtnTributacoes->SetCaption("Tributações");
    BtnTributacoes->SetBounds(130, y_, 110, 28);
    BtnTributacoes->OnClick = [this](ui::Component&) { BtnTributacoesClick(); };
    // The button was placed by hand at the current y_, so its row has to be added here as well.
    // Without this step, whatever is laid out from y_ next would start on top of the button.
    y_ += 36;
    focoNovo_ = codigo;
    focoAlterar_ = EdtNome;
    Termina(520);
}
// Adds a TIPO value that has no control on the form: it is derived from the code by TipoDoCfop.
// Typing " 5102 " gives n = 5102 after the trim, and TIPO becomes TipoDoCfop(5102). When the code
// is empty or not a number, the values of the base are returned as they are.
Valores TFrmCadCFOP::LeValores() const {
    auto v = TFrmCadastroTabela::LeValores();
    int n = 0;
    if (platform::sys::TryStrToInt(Trim(codigo->Text()), n)) v["TIPO"] = TipoDoCfop(n);
    return v;
}
// The taxes button follows the form state and is enabled in state 'A' alone. The base runs first,
// so this line has the last word on the button; BtnExcluirClick relies on it when it ends with
// Botoes('E'), which leaves the button disabled once the CFOP is gone.
void TFrmCadCFOP::Botoes(char acao) {
    TFrmCadastroTabela::Botoes(acao);
    BtnTributacoes->SetEnabled(acao == 'A');
}
void TFrmCadCFOP::FormShow() {
    TFrmCadastroTabela::FormShow();
    CarregaCFOP();
}
// Runs at each showing of the register. It first counts the codes that are absent from the table;
// if the count itself fails, the error is shown and no load is offered. With a count of zero the
// condition short-circuits, so a complete table opens without a question.
void TFrmCadCFOP::CarregaCFOP() {
    std::size_t faltando = 0;
    try {
        faltando = products::CfopFaltando(Logica().Banco()).size();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    if (faltando == 0 || !common::MensagemDialogo("Gerar uma carga de CFOP?", "Carga de CFOP", "PERGUNTA")) return;
    BtnCancelarClick();
    try {
        products::CarregaCfop(Logica().Banco(), tipoEmp_);
    } catch (const std::exception&) {
    }
    common::MensagemDialogo("Registro(s) Inserido(s): " + std::to_string(faltando), "Carga de CFOP", "INFO");
}
// The call goes to TFrmCadastroNovo by name, not to the direct base TFrmCadastroTabela, and the
// deletion is then done here. The checks run from cheap to final: a numeric code, the "E"
// permission, the user's confirmation, and last the delete. An empty or non-numeric code ends it
// silently before a question is asked.
void TFrmCadCFOP::BtnExcluirClick() {
    common::TFrmCadastroNovo::BtnExcluirClick();
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(codigo->Text()), n)) return;
    if (!Logica().Pode("E")) return common::MostraSemPermissao();
    if (ui::MessageBox("Confirma a Exclusão do CFOP?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    const auto r = Logica().Excluir(n);
    if (!r.ok) {
        // The in-use refusal is shown in its own words because it tells the user why the row must
        // stay; other failures get the general text. Both return before LimpaCampos, so a CFOP
        // that was not deleted remains on the screen.
        ui::ShowMessage(r.mensagem == common::kEmUso ? r.mensagem : "Erro ao Excluir o CFOP");
        return;
    }
    LimpaCampos();
    Botoes('E');
}

void TFrmCadCFOP::BtnTributacoesClick() {
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(codigo->Text()), n)) return;
    TfrmCFOP_Tributacoes f(this, Logica().Banco(), codEmp_);
    // Both fields must be set before ShowModal, because the dialog's FormShow uses the number to
    // read the taxes and puts both in the title. Left at its default of 0, the number would make
    // the dialog read and save under CFOP 0.
    f.CFOPEditando = n;
    f.CFOPDescricao = EdtNome->Text();
    f.ShowModal();
}
TFrmConsTabela* TFrmCadCFOP::CriaConsulta() { return CriaTFrmConsCFOP(this, Logica().Banco()); }

// ---- CFOP taxes ----

namespace {
std::vector<std::string> Lista(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
}  // namespace

TfrmCFOP_Tributacoes::TfrmCFOP_Tributacoes(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp), trib_(db) {
    SetName("frmCFOP_Tributacoes");
    SetCaption("Tributações CFOP");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 470);
    // y is the running top of the next row, and the lambdas capture it by reference. The title
    // takes 28 and the group row 30, so the first combo sits at 66; five combos of 30 bring the
    // rates to 216, the origin box to 276 and the buttons to 416. They end at 444, inside the
    // client height of 470, so a new row of 30 would need a taller window.
    int y = 8;
    auto rotulo = [&](const char* t, int x, int yy) {
        auto* l = new ui::Label(this);
        l->SetParent(this);
        l->SetCaption(t);
        l->SetBounds(x, yy + 3, 110, 16);
        return l;
    };
    LTitulo = rotulo("", 10, y);
    LTitulo->SetWidth(520);
    y += 28;
    rotulo("Cod grupo ICMS :", 10, y);
    edtCodICMS = new common::TEdit(this);
    edtCodICMS->SetName("edtCodICMS");
    edtCodICMS->SetParent(this);
    edtCodICMS->SetBounds(130, y, 60, 22);
    SoDigitos(edtCodICMS);
    BtnConsICMS = new ui::Button(this);
    BtnConsICMS->SetName("BtnConsICMS");
    BtnConsICMS->SetParent(this);
    BtnConsICMS->SetCaption("...");
    BtnConsICMS->SetBounds(196, y - 1, 30, 24);
    edtDescICMS = rotulo("", 234, y);
    edtDescICMS->SetName("edtDescICMS");
    edtDescICMS->SetWidth(300);
    y += 30;
    // Creates one labelled row and moves y down by 30 itself, so the order of the calls is the
    // order on the screen. The lists are drop-down only: a user picks an item or leaves it blank,
    // and cannot type a code that is not listed.
    auto combo = [&](const char* rot, const char* nome, const std::vector<std::string>& itens) {
        rotulo(rot, 10, y);
        auto* c = new common::TComboBox(this);
        c->SetName(nome);
        c->SetParent(this);
        c->SetStyle(ui::ComboStyle::DropDownList);
        for (const auto& i : itens) c->Items().Add(i);
        c->SetBounds(130, y, 400, 22);
        y += 30;
        return c;
    };
    ComboCST = combo("CST ICMS :", "ComboCST",
                     Lista({"00 - Tributada integralmente", "10 - Tributada e com cobrança do ICMS por substituição tributária",
                            "20 - Com redução de base de cálculo",
                            "30 - Isenta ou não tributada e com cobrança do ICMS por substituição tributária",
                            "40 - Isenta", "41 - Não tributada", "50 - Suspensão", "51 - Diferimento",
                            "60 - ICMS cobrado anteriormente por substituição tributária",
                            "70 - Com redução de base de cálculo e cobrança do ICMS por substituição tributária",
                            "90 - Outras"}));
    ComboCSTIPI = combo("CST IPI :", "ComboCSTIPI",
                        Lista({"00 - Entrada com recuperação de crédito", "01 - Entrada tributada com alíquota zero",
                               "02 - Entrada isenta", "03 - Entrada não-tributada", "04 - Entrada imune",
                               "05 - Entrada com suspensão", "49 - Outras entradas", "50 - Saída tributada",
                               "51 - Saída tributada com alíquota zero", "52 - Saída isenta", "53 - Saída não-tributada",
                               "54 - Saída imune", "55 - Saída com suspensão", "99 - Outras saídas"}));
    ComboCSOSN = combo("CSOSN :", "ComboCSOSN",
                       Lista({"101 - Tributada pelo Simples Nacional com permissão de crédito",
                              "102 - Tributada pelo Simples Nacional sem permissão de crédito",
                              "103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta",
                              "201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária",
                              "202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária",
                              "203 - Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária",
                              "300 - Imune", "400 - Não tributada pelo Simples Nacional",
                              "500 - ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação",
                              "900 - Outros"}));
    // PIS and COFINS offer the same list of codes, so it is built once and given to both combos;
    // an edit here changes the two together.
    const auto pisCofins = Lista(
        {"01 - Operação Tributável com Alíquota Básica", "02 - Operação Tributável com Alíquota Diferenciada",
         "03 - Operação Tributável com Alíquota por Unidade de Medida de Produto",
         "04 - Operação Tributável Monofásica - Revenda a Alíquota Zero",
         "05 - Operação Tributável por Substituição Tributária", "06 - Operação Tributável a Alíquota Zero",
         "07 - Operação Isenta da Contribuição", "08 - Operação sem Incidência da Contribuição",
         "09 - Operação com Suspensão da Contribuição", "49 - Outras Operações de Saída",
         "50 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
         "51 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno",
         "52 - Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação",
         "53 - Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno",
         "54 - Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação",
         "55 - Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação",
         "56 - Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação",
         "60 - Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
         "61 - Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno",
         "62 - Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação",
         "63 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno",
         "64 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação",
         "65 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação",
         "66 - Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação",
         "67 - Crédito Presumido - Outras Operações", "70 - Operação de Aquisição sem Direito a Crédito",
         "71 - Operação de Aquisição com Isenção", "72 - Operação de Aquisição com Suspensão",
         "73 - Operação de Aquisição a Alíquota Zero", "74 - Operação de Aquisição sem Incidência da Contribuição",
         "75 - Operação de Aquisição por Substituição Tributária", "98 - Outras Operações de Entrada",
         "99 - Outras Operações"});
    ComboCSTPIS = combo("CST PIS :", "ComboCSTPIS", pisCofins);
    ComboCSTCOFINS = combo("CST COFINS :", "ComboCSTCOFINS", pisCofins);
    // Unlike combo, this leaves y alone, because two or three values share a row and the caller
    // advances it. The box starts 92 to the right of its label and is 70 wide: with x = 360 it
    // covers 452 to 522, which still fits the 540 of the panel. The parent is a parameter so that
    // the PIS/COFINS rates can sit on the panel and be hidden along with it.
    auto valor = [&](ui::Control* parent, const char* rot, const char* nome, int x, int yy) {
        auto* l = new ui::Label(this);
        l->SetParent(parent);
        l->SetCaption(rot);
        l->SetBounds(x, yy + 3, 90, 16);
        auto* e = new common::TCurrencyEdit(this);
        e->SetName(nome);
        e->SetParent(parent);
        e->SetDecimalPlaces(2);
        e->SetBounds(x + 92, yy, 70, 22);
        return e;
    };
    EdtRedu = valor(this, "Redução ICMS :", "EdtRedu", 10, y);
    EdtIPI = valor(this, "IPI :", "EdtIPI", 190, y);
    y += 30;
    CheckST = new ui::CheckBox(this);
    CheckST->SetName("CheckST");
    CheckST->SetParent(this);
    CheckST->SetCaption("ST");
    CheckST->SetBounds(10, y, 60, 20);
    EdtAgreg = valor(this, "Agreg.:", "EdtAgreg", 190, y);
    y += 30;
    RadioOrigem = new ui::RadioGroup(this);
    RadioOrigem->SetName("RadioOrigem");
    RadioOrigem->SetParent(this);
    RadioOrigem->SetCaption(" Origem ");
    // The position in this list is the stored value: BtnSalvarClick writes the item index as text
    // and FormShow turns it back into an index. "Estrangeira - Mercado Interno" is item 2 and is
    // saved as "2", so reordering the items would change the meaning of rows already saved.
    for (const char* o : {"Nacional", "Estrangeira - Importação Direta", "Estrangeira - Mercado Interno"})
        RadioOrigem->Items().Add(o);
    RadioOrigem->SetBounds(10, y, 540, 44);
    RadioOrigem->SetColumns(3);
    y += 50;
    CheckIsento = new ui::CheckBox(this);
    CheckIsento->SetName("CheckIsento");
    CheckIsento->SetParent(this);
    CheckIsento->SetCaption("Isento Pis/Confins");
    CheckIsento->SetBounds(10, y, 160, 20);
    y += 24;
    PanelPisCofins = new ui::Panel(this);
    PanelPisCofins->SetName("PanelPisCofins");
    PanelPisCofins->SetParent(this);
    PanelPisCofins->SetBounds(10, y, 540, 60);
    EdtPIS = valor(PanelPisCofins, "PIS :", "EdtPIS", 0, 2);
    EdtCOFINS = valor(PanelPisCofins, "COFINS :", "EdtCOFINS", 180, 2);
    EdtIR = valor(PanelPisCofins, "IR :", "EdtIR", 360, 2);
    EdtCS = valor(PanelPisCofins, "Cont. Social :", "EdtCS", 0, 32);
    EdtOutras = valor(PanelPisCofins, "Outras", "EdtOutras", 180, 32);
    y += 66;
    BtnSalvar = new ui::Button(this);
    BtnSalvar->SetName("BtnSalvar");
    BtnSalvar->SetParent(this);
    BtnSalvar->SetCaption("Salvar");
    BtnSalvar->SetBounds(360, y, 88, 28);
    BtnCancelar = new ui::Button(this);
    BtnCancelar->SetName("BtnCancelar");
    BtnCancelar->SetParent(this);
    BtnCancelar->SetCaption("Cancelar");
    BtnCancelar->SetBounds(456, y, 88, 28);
    BtnCancelar->SetModalResult(ui::mrCancel);
    edtCodICMS->OnExit = [this](ui::Component&) { edtCodICMSExit(); };
    CheckST->OnClick = [this](ui::Component&) { CheckSTClick(); };
    // Ticking the box hides the panel but does not clear it. BtnSalvarClick still reads the rates
    // from the hidden boxes, so they are kept and reappear when the tick is removed.
    CheckIsento->OnClick = [this](ui::Component&) { PanelPisCofins->SetVisible(!CheckIsento->Checked()); };
    BtnSalvar->OnClick = [this](ui::Component&) { BtnSalvarClick(); };
    BtnConsICMS->OnClick = [this](ui::Component&) {
        // The lookup has no owner, so the unique_ptr frees it when the click ends. The receiver is
        // registered under tag 21 before the window opens, and the window must carry the same tag
        // for the choice to reach this handler. Being declared after the window, the receiver is
        // also destroyed before it.
        std::unique_ptr<TFrmConsTabela> c(stock::CriaTFrmConsGRP(nullptr, db_));
        common::ReceptorTemporario r("FrmConsGRP", 21, [this](const common::Escolha& e) {
            edtCodICMS->SetText(e.codigo);
            edtDescICMS->SetCaption(e.nome);
        });
        c->SetTag(21);
        c->ShowModal();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// Fills the dialog for the CFOP set by the caller. The controls are cleared first, since the
// branch without a stored row sets none of the ICMS, IPI and CST controls. In that case inserindo
// becomes true and Proposta supplies the starting figures.
void TfrmCFOP_Tributacoes::FormShow() {
    LTitulo->SetCaption(std::to_string(CFOPEditando) + " - " + CFOPDescricao);
    LimpaCampos();
    inserindo = false;
    auto lido = trib_.Ler(CFOPEditando, codEmp_);
    TributacaoCfop t;
    if (!lido) {
        inserindo = true;
        t = trib_.Proposta(CFOPEditando, codEmp_);
    } else {
        t = *lido;
        int o = -1;
        if (!t.origem.empty() && platform::sys::TryStrToInt(t.origem, o)) RadioOrigem->SetItemIndex(o);
        common::PosicionaCombo(*ComboCST, t.cstDentro);
        common::PosicionaCombo(*ComboCSTIPI, t.cstIpi);
        common::PosicionaCombo(*ComboCSOSN, t.csosn);
        common::PosicionaCombo(*ComboCSTPIS, t.cstPis);
        common::PosicionaCombo(*ComboCSTCOFINS, t.cstCofins);
        if (t.icmsDentro) edtCodICMS->SetText(std::to_string(*t.icmsDentro));
        EdtRedu->SetValue(t.reduIcmsDentro);
        EdtAgreg->SetValue(t.agregDentro);
        EdtIPI->SetValue(t.ipiDentro);
        CheckST->SetChecked(t.temSubstituicao);
        CheckIsento->SetChecked(t.isentoPisCofins);
    }
    // These five rates are filled on both paths, from the stored row or from the proposal. They
    // are the one part of the proposal that reaches the screen.
    EdtPIS->SetValue(t.pis);
    EdtCOFINS->SetValue(t.cofins);
    EdtIR->SetValue(t.ir);
    EdtCS->SetValue(t.contSocial);
    EdtOutras->SetValue(t.outras);
    // The panel, the Agreg. box and the group name depend on values just loaded, so they are
    // brought into line explicitly at the end. Doing this earlier would reflect the cleared
    // controls instead of the stored row.
    PanelPisCofins->SetVisible(!CheckIsento->Checked());
    EdtAgreg->SetEnabled(CheckST->Checked());
    edtCodICMSExit();
}

// Looks up the group's name for the code in the box. A blank code skips the query and ends with
// the same caption as an unknown one, so a CFOP without a group also shows "Grupo não Encontrado".
// This only informs; the refusal of an unknown group is made in BtnSalvarClick.
void TfrmCFOP_Tributacoes::edtCodICMSExit() {
    platform::db::Transaction tr(db_);
    platform::db::Query q(db_, tr);
    const std::string nome = Trim(edtCodICMS->Text()).empty()
                                 ? std::string()
                                 : common::BuscaDescricao("GRUPO_ICMS", Trim(edtCodICMS->Text()), "COD_GRP", "NOME_GRP", tr, q);
    edtDescICMS->SetCaption(nome.empty() ? "Grupo não Encontrado" : nome);
}

// Each click resets the Agreg. rate to 0, whichever way the tick went, so that no old figure stays
// in a box that has just been disabled.
void TfrmCFOP_Tributacoes::CheckSTClick() {
    EdtAgreg->SetValue(0);
    EdtAgreg->SetEnabled(CheckST->Checked());
}

void TfrmCFOP_Tributacoes::BtnSalvarClick() {
    // A rate it cannot read is refused, never saved as 0; so is a group no one registered.
    if (!common::CamposDaJanelaValidos(*this)) return;
    // A blank group is accepted and skips the check. The block also limits the life of the
    // lookup's transaction, which ends before Gravar is called further down.
    if (const std::string grupo = Trim(edtCodICMS->Text()); !grupo.empty()) {
        platform::db::Transaction tr(db_);
        platform::db::Query q(db_, tr);
        if (common::BuscaDescricao("GRUPO_ICMS", grupo, "COD_GRP", "NOME_GRP", tr, q).empty()) {
            edtDescICMS->SetCaption("Grupo não Encontrado");
            ui::ShowMessage("Grupo não Encontrado");
            if (edtCodICMS->CanFocus()) edtCodICMS->SetFocus();
            return;
        }
    }
    TributacaoCfop t;
    // With no origin chosen the index is negative, and an empty text is stored instead of "-1";
    // FormShow skips an empty origin and leaves the group unselected.
    t.origem = RadioOrigem->ItemIndex() >= 0 ? std::to_string(RadioOrigem->ItemIndex()) : std::string();
    int g = 0;
    // A blank code does not parse, so icmsDentro stays without a value, which keeps "no group"
    // distinct from group 0.
    if (platform::sys::TryStrToInt(Trim(edtCodICMS->Text()), g)) t.icmsDentro = g;
    // The combos pass on their whole item text, for instance "00 - Tributada integralmente", and
    // not just the code before the dash. A combo left blank passes an empty text.
    t.cstDentro = ComboCST->Text();
    t.cstIpi = ComboCSTIPI->Text();
    t.csosn = ComboCSOSN->Text();
    t.cstPis = ComboCSTPIS->Text();
    t.cstCofins = ComboCSTCOFINS->Text();
    t.ipiDentro = EdtIPI->Value();
    t.reduIcmsDentro = EdtRedu->Value();
    t.agregDentro = EdtAgreg->Value();
    t.temSubstituicao = CheckST->Checked();
    t.isentoPisCofins = CheckIsento->Checked();
    t.pis = EdtPIS->Value();
    t.cofins = EdtCOFINS->Value();
    t.ir = EdtIR->Value();
    t.contSocial = EdtCS->Value();
    t.outras = EdtOutras->Value();
    try {
        trib_.Gravar(CFOPEditando, codEmp_, t);
        // The modal result is set after Gravar has returned, so the dialog closes on success
        // alone. If Gravar throws, the message appears and the window stays open with what the
        // user typed.
        SetModalResult(ui::mrOk);
    } catch (const std::exception&) {
        common::MensagemDialogo("Erro ao Gravar tributações", "Tributações", "INFO");
    }
}

// ---- entry/exit types ----

TFrmCadTipoES::TFrmCadTipoES(ui::Component* owner, platform::db::Database& db)
    : TFrmCadastroTabela(owner, db, Reg(db, TipoES()), "cod_es") {
    SetName("FrmCadTipoES");
    SetCaption("Cadastro de Classificação de Entradas/Saídas");
    EdtNome = Texto("NOME_ES", "EdtNome", "Descrição", 50, true, 320);
    RadioTipo = Radio("TIPO_ES", "RadioTipo", "Tipo", {{"Entrada", "E"}, {"Saída", "S"}});
    // Each code with its search button (and, for a CFOP, its register button) and its name.
    std::vector<ui::Button*> pesquisas, cadastros;
    auto botao = [&](const char* nome, const char* texto, int x, int y) {
        auto* b = new ui::Button(this);
        b->SetName(nome);
        b->SetParent(Panel1);
        b->SetCaption(texto);
        b->SetBounds(x, y, 26, 22);
        return b;
    };
    auto par = [&](const char* col, const char* nc, const char* nn, const char* rot, common::TEdit*& cod,
                   common::TEdit*& nome, bool comCadastro = false) {
        // The row's top is saved before Texto is called, because the buttons and the name box must
        // line up with the code box even though the layout position has moved on.
        const int y = y_;
        cod = Texto(col, nc, rot, 6, false, 60);
        pesquisas.push_back(botao((std::string("Btn") + nc + "Cons").c_str(), "...", 194, y));
        nome = new common::TEdit(this);
        nome->SetName(nn);
        nome->SetParent(Panel1);
        nome->SetReadOnly(true);
        // Both layouts end at 484: 252 + 232 with the register button, 224 + 260 without it. The
        // name box gives up 28 of its width to make room for the "+" button at 222.
        nome->SetBounds(comCadastro ? 252 : 224, y, comCadastro ? 232 : 260, 22);
        if (comCadastro) cadastros.push_back(botao((std::string("Btn") + nc + "Cad").c_str(), "+", 222, y));
    };
    auto grupo = [&](const char* titulo) {
        Rotulo(titulo, y_)->SetBounds(8, y_ + 3, 300, 16);
        y_ += 22;
    };
    grupo("CFOP [ESTADO]");
    par("CFOP_ESTADO_TRIBUTADO", "EdtCFOPEstadoTrib", "EdtNomeCFOPEstadoTrib", "CFOP Tributados/Isentos",
        EdtCFOPEstadoTrib, EdtNomeCFOPEstadoTrib, true);
    par("CFOP_ESTADO_SUBSTITUICAO", "EdtCFOPEstadoSub", "EdtNomeCFOPEstadoSub", "CFOP Substituição Tributária",
        EdtCFOPEstadoSub, EdtNomeCFOPEstadoSub, true);
    grupo("CFOP [FORA DO ESTADO]");
    par("CFOP_FORA_TRIBUTADO", "EdtCFOPForaTrib", "EdtNomeCFOPForaTrib", "CFOP Tributados/Isentos", EdtCFOPForaTrib,
        EdtNomeCFOPForaTrib, true);
    par("CFOP_FORA_SUBSTITUICAO", "EdtCFOPForaSub", "EdtNomeCFOPForaSub", "CFOP Substituição Tributária",
        EdtCFOPForaSub, EdtNomeCFOPForaSub, true);
    RadioPreco = Radio("TIPO_PRECO", "RadioPreco", "Preço", {{"Venda", "V"}, {"Custo", "C"}});
    par("COD_GRP_ESPECIFICO", "EdtCodGRP", "EdtNomeGRP", "Grupo de ICMS Específico", EdtCodGRP, EdtNomeGRP);
    par("CODIGO_LOCAL_ESTOQUE", "EdtCodLocal", "EdtNomeLocal", "Local de Estoque", EdtCodLocal, EdtNomeLocal);
    CheckControla = Marca("CONTROLA_ESTOQUE", "CheckControla", "Controlar Estoque");
    CheckAtualiza = Marca("ATUALIZA_CUSTO_ENTRADAS", "CheckAtualiza", "Atualiza Custo nas Entradas");
    // Inside this constructor the local type hides the Cfop() function that gives the CFOP table
    // definition. The rows below must stay in the order of the par calls, because the loop uses
    // one index for the row and for both button lists.
    struct Cfop {
        common::TEdit *cod, *nome;
        int tag;
        ui::Control* foco;
    };
    const std::vector<Cfop> cfops{{EdtCFOPEstadoTrib, EdtNomeCFOPEstadoTrib, 21, EdtCFOPEstadoSub},
                                  {EdtCFOPEstadoSub, EdtNomeCFOPEstadoSub, 22, EdtCFOPForaTrib},
                                  {EdtCFOPForaTrib, EdtNomeCFOPForaTrib, 23, EdtCFOPForaSub},
                                  {EdtCFOPForaSub, EdtNomeCFOPForaSub, 24, nullptr}};
    for (std::size_t i = 0; i < cfops.size(); ++i) {
        const Cfop& c = cfops[i];
        common::DefinicaoCampoCodigo d;
        d.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "CFOP", "COD_CFO", "NOME_CFO"));
        d.mensagem = "CFOP não Cadastrado";
        d.semVerificar = [this] { return ToolBar1->Focused(); };
        d.consulta = "FrmConsCFOP";
        // The four fields open the same lookup name, so the tags 21 to 24 are what tells their
        // choices apart; they must stay distinct.
        d.tag = c.tag;
        d.criaConsulta = [this] { return CriaTFrmConsCFOP(nullptr, Logica().Banco()); };
        // The focus chain follows the order on the screen: a choice in the first CFOP leads to the
        // second, and so on, while the fourth names no next control.
        d.focoAposConsulta = c.foco;
        d.abreCadastro = [this] {
            if (!common::EntraNoForm("C024")) return;
            TFrmCadCFOP f(this, Logica().Banco(), 0, 0);
            f.SetTag(0);
            f.ShowModal();
        };
        // The handler takes its own copy of abreCadastro, and has to do so before d is moved into
        // the CampoCodigo on the next line. Swapped, the button would be given a moved-from
        // function.
        cadastros[i]->OnClick = [abre = d.abreCadastro](ui::Component&) { abre(); };
        campos_.push_back(std::make_unique<common::CampoCodigo>(*c.cod, *c.nome, std::move(d), pesquisas[i]));
    }
    common::DefinicaoCampoCodigo grp;
    grp.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "GRUPO_ICMS", "COD_GRP", "NOME_GRP"));
    grp.mensagem = "Grupo de ICMS não Cadastrado";
    grp.consulta = "FrmConsGRP";
    grp.tag = 18;
    grp.criaConsulta = [this] { return stock::CriaTFrmConsGRP(nullptr, Logica().Banco()); };
    campoGRP_ = std::make_unique<common::CampoCodigo>(*EdtCodGRP, *EdtNomeGRP, std::move(grp), pesquisas[4]);
    common::DefinicaoCampoCodigo local;
    local.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "LOCAIS_ESTOQUE", "CODIGO", "DESCRICAO"));
    local.mensagem = "Local de Estoque não Cadastrado";
    local.vazioSemMensagem = false;
    local.semVerificar = [this] { return ToolBar1->Focused(); };
    local.consulta = "FrmConsLocaisEstoque";
    local.tag = 1;
    local.criaConsulta = [this] { return stock::CriaTFrmConsLocaisEstoque(nullptr, Logica().Banco()); };
    campoLocal_ = std::make_unique<common::CampoCodigo>(*EdtCodLocal, *EdtNomeLocal, std::move(local), pesquisas[5]);
    // The register's F2 (its own lookup) would take the key from the code
    // fields: in one of them F2 and F3 are the field's.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState sh) {
        // The fields are asked in turn and the first one that uses the key ends the handling.
        // FormKeyDown gets the key when none of the six wants it.
        for (auto* c : {campos_[0].get(), campos_[1].get(), campos_[2].get(), campos_[3].get(), campoGRP_.get(),
                        campoLocal_.get()})
            if (c->UsaTecla(k)) return;
        FormKeyDown(k, sh);
    };
    focoNovo_ = EdtNome;
    Termina(500);
}

// Index 0 follows the item order given to the Radio calls, so a new record starts as "Entrada"
// with the price type "Venda".
void TFrmCadTipoES::Padroes() {
    RadioTipo->SetItemIndex(0);
    RadioPreco->SetItemIndex(0);
}

void TFrmCadTipoES::FormShow() {
    TFrmCadastroTabela::FormShow();
    // Under Tag 1 the names beside the six codes are looked up again from the codes already on the
    // form. With another tag the window opens with the fields as the base left them.
    if (Tag() != 1) return;
    for (auto& c : campos_) c->Mostra(c->Codigo().Text());
    campoGRP_->Mostra(campoGRP_->Codigo().Text());
    campoLocal_->Mostra(campoLocal_->Codigo().Text());
}

// Finds the field by the address of its edit box, not by its text, so the caller must pass one of
// this form's own four CFOP boxes. Another box matches nothing and gives true. The name box is not
// used, since each CampoCodigo already knows its own.
bool TFrmCadTipoES::SaiCFOP(common::TEdit& cod, common::TEdit&) {
    for (auto& c : campos_)
        if (&c->Codigo() == &cod) return c->Verifica();
    return true;
}

bool TFrmCadTipoES::SaiGRP() { return campoGRP_->Verifica(); }

bool TFrmCadTipoES::SaiLocal() { return campoLocal_->Verifica(); }

TFrmConsTabela* TFrmCadTipoES::CriaConsulta() { return CriaTFrmConsTipoES(this, Logica().Banco()); }

void RegistraReceptoresDoMenu(common::Banco banco) {
    // The accessor is copied into the callback, which runs long after this function has returned,
    // and the database is asked for when a row is chosen. The code is parsed first, so a choice
    // without a number ends before the access check and before a form is created.
    common::ReceptoresDe("FrmConsTipoES").Registrar(1, [banco](const common::Escolha& e) {
        int n = 0;
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C021")) return;
        auto* f = new TFrmCadTipoES(nullptr, banco());
        // The form has no owner and is shown without blocking, so nobody would be left to delete
        // it; closing it frees it. A form that never gets shown never closes either, which is why
        // the failed branch below deletes it directly.
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        // The register with the chosen row, on the screen (a row gone meanwhile: none).
        if (f->MostraCodigo(n)) f->Show();
        else delete f;
    });
}

}  // namespace backoffice::purchases
