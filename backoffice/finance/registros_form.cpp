/*
 * Builds the windows over the finance registers: it places the fields, ties them to table columns
 * or to extra handling, and hands reading, checking and saving to the common register forms. A
 * record comes in through Preenche and goes out through LeValores, while Botoes and the click
 * handlers follow the state of the form. The card administrator's window also keeps a list of
 * brands in its own transaction, saved apart from the administrator. The payment form pairs its
 * account rows by position with GruposContaForma. The cost-centre lookup delivers the chosen row
 * under its Tag, which must match that of a registered receiver.
 */
#include "backoffice/finance/registros_form.h"

#include <common/data_digitada.h>

#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/caixa_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/register_forms.h>

#include <common/porta_forms.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::finance {

using platform::util::Trim;

// Takes the definition by value and moves it into the register, so a caller can pass a temporary
// such as Banco() directly; the caller owns the result.
std::unique_ptr<common::RegistroCadastro> RegistroDe(platform::db::Database& db, common::DefinicaoCadastro d) {
    return std::make_unique<common::RegistroCadastro>(db, std::move(d));
}

common::TFrmConsTabela* ConsultaDe(ui::Component* owner, platform::db::Database& db, common::DefinicaoConsulta d,
                                   const char* titulo, std::vector<common::ColunaGrade> c) {
    return new common::TFrmConsTabela(owner, db, std::move(d), titulo, c);
}

namespace {
std::unique_ptr<common::RegistroCadastro> Reg(platform::db::Database& db, common::DefinicaoCadastro d) {
    return RegistroDe(db, std::move(d));
}
common::TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, common::DefinicaoConsulta d,
                             const char* titulo, std::vector<common::ColunaGrade> c) {
    return ConsultaDe(owner, db, std::move(d), titulo, std::move(c));
}
}  // namespace

namespace {
// Every finance code table's lookup: its search, caption and columns, made by one creator.
struct ConsultaFinanceira {
    // A function and not a finished definition: it is called for each lookup created, so the
    // shared static table is never moved from.
    common::DefinicaoConsulta (*definicao)();
    const char* titulo;
    std::vector<common::ColunaGrade> colunas;
};
// The rows stand in the order of the ConsultaFin values, because CriaConsultaFinanceira uses the
// value as an index. A new lookup needs its row at the same position as its value; a row out of
// place would open another table's search. Built on the first call and shared after that.
const std::vector<ConsultaFinanceira>& Consultas() {
    static const std::vector<ConsultaFinanceira> c{
        {ConsTipoCobranca, "Consulta de Tipo de Cobrança", {{"COD_COB", "COD.", 60}, {"NOME_COB", "DESCRIÇÃO", 380}}},
        {ConsTipoDoc, "Consulta de Tipo de Documento", {{"COD_DOC", "COD.", 60}, {"NOME_DOC", "DESCRIÇÃO", 380}}},
        {ConsClassifContasPagar, "Consulta Classif.Contas Pagar", {{"CODIGO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}}},
        {ConsBanco, "Consulta de Banco", {{"COD_BAN", "CÓD", 60}, {"NOME_BAN", "DESCRIÇÃO", 380}}},
        {ConsAdmCartaoCredito, "Consulta de Adm.Cartão Crédito",
         {{"CODIGO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 300}, {"CODIGO_TEF", "COD.TEF", 80}}},
        {ConsBandeiraCartao, "FrmConsBandeiraCartao",
         {{"CODIGO", "COD.", 50}, {"TIPO", "TIPO CARTÃO", 110}, {"DESCRICAO", "DESCRIÇÃO", 200},
          {"ADMINISTRADORA", "ADMINISTRADORA", 160}, {"TAXA_CREDITO", "TX CRÉDITO", 80},
          {"TAXA_DEBITO", "TX DÉBITO", 80}}},
        {ConsFormasPagamento, "Consulta Formas Pagamento", {{"CODIGO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}}},
    };
    return c;
}

// An inactive brand is drawn in red, in the register's list and in its lookup.
std::optional<ui::TColor> CorDaBandeira(platform::db::DataSet& d) {
    // FindField gives null when the data set has no ATIVO column, and the row then keeps its
    // normal colour. The value is trimmed, so a padded "N " counts as inactive too.
    if (auto* f = d.FindField("ATIVO"); f && Trim(f->AsString()) == "N") return ui::clRed;
    return std::nullopt;
}
}  // namespace

// Creates the lookup described by the row of this value: definition, caption and columns come from
// the table, and the brand lookup alone gets the row colouring on top.
common::TFrmConsTabela* CriaConsultaFinanceira(ConsultaFin qual, ui::Component* o, platform::db::Database& db) {
    // A value without a row throws std::out_of_range here instead of reading past the table.
    const auto& c = Consultas().at(static_cast<std::size_t>(qual));
    auto* f = Cons(o, db, c.definicao(), c.titulo, c.colunas);
    if (qual == ConsultaFin::BandeiraCartao) f->DBGrid->OnRowColor = CorDaBandeira;
    return f;
}

// This register and the two after it add no behaviour of their own: each gives TFrmCadDescricao
// its definition, names, description column and the function that creates its lookup. The column
// must be the one of its own table, NOME_COB here but DESCRICAO for the payable classifications.
TFrmCadTipoCobranca::TFrmCadTipoCobranca(ui::Component* owner, platform::db::Database& db)
    : TFrmCadDescricao(owner, db, TipoCobranca(), "FrmCadTipoCobranca", "Cadastro de Tipo de Cobrança", "NOME_COB", 50,
                       CriaTFrmConsTipoCobranca) {}
TFrmCadTipoDoc::TFrmCadTipoDoc(ui::Component* owner, platform::db::Database& db)
    : TFrmCadDescricao(owner, db, TipoDocumento(), "FrmCadTipoDoc", "Cadastro de Tipo de Documento", "NOME_DOC", 50,
                       CriaTFrmConsTipoDoc) {}
TFrmCadClassifContasPagar::TFrmCadClassifContasPagar(ui::Component* owner, platform::db::Database& db)
    : TFrmCadDescricao(owner, db, ClassifContasPagar(), "FrmCadClassifContasPagar",
                       "Cadastro de Classificação do Contas a Pagar", "DESCRICAO", 50, CriaTFrmConsClassifContasPagar) {}

// ---- banks ----

TFrmCadBanco::TFrmCadBanco(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, Banco()), "cod_ban", true) {
    SetName("FrmCadBanco");
    SetCaption("Cadastro de Banco");
    SoDigitos(*codigo);
    EdtNome = Texto("NOME_BAN", "EdtNome", "Descrição", 50);
    Rotulo("Configuração Boleto [Linha/Coluna]", y_)->SetBounds(10, y_ + 3, 300, 16);
    y_ += 24;
    // The names come as line and column in turn, with the final line count last. For i = 3 the
    // loop binds p[6] to EdtLinhaValor and p[7] to EdtColValor; p[12] is left for EdtLinhasFinal.
    // The order of rotulos, nomes and campos must therefore follow that of PosicoesBoleto, or a
    // position would be saved under another column.
    const auto& p = PosicoesBoleto();
    const char* rotulos[] = {"Data Emissao", "Documento", "Data Venc.", "Valor", "Instruções", "Sacado"};
    const char* nomes[][2] = {{"EdtLinhaEmi", "EdtColEmi"},     {"EdtLinhaDoc", "EdtColDoc"},
                              {"EdtLinhaVenc", "EdtColVenc"},   {"EdtLinhaValor", "EdtColValor"},
                              {"EdtLinhaInst", "EdtColInst"},   {"EdtLinhaSac", "EdtColSac"}};
    // Addresses of the member pointers, so that the loop can create the boxes and still leave each
    // one in its named member.
    common::TEdit** campos[][2] = {{&EdtLinhaEmi, &EdtColEmi},     {&EdtLinhaDoc, &EdtColDoc},
                                   {&EdtLinhaVenc, &EdtColVenc},   {&EdtLinhaValor, &EdtColValor},
                                   {&EdtLinhaInst, &EdtColInst},   {&EdtLinhaSac, &EdtColSac}};
    for (int i = 0; i < 6; ++i) {
        // Texto moves y_ down with each box. The row's top is kept so that the column box can be
        // brought back up beside the line box, and y_ then advances by a single row of 30.
        const int y = y_;
        *campos[i][0] = Texto(p[2 * i], nomes[i][0], rotulos[i], 4, false, 50);
        *campos[i][1] = Texto(p[2 * i + 1], nomes[i][1], "", 4, false, 50);
        (*campos[i][1])->SetBounds(190, y, 50, 22);
        y_ = y + 30;
    }
    EdtLinhasFinal = Texto(p[12], "EdtLinhasFinal", "Linhas Final", 4, false, 50);
    CheckParc = Marca("IMPRIMIR_PARCELA_BOLETO", "CheckParc", "Imprimir parcela no boleto");
    // Entering a position selects its content, so typing replaces the old number. The pointer is
    // captured by value because e changes on each pass and is gone once the loop ends.
    for (auto* e : {EdtLinhaEmi, EdtColEmi, EdtLinhaDoc, EdtColDoc, EdtLinhaVenc, EdtColVenc, EdtLinhaValor, EdtColValor,
                    EdtLinhaInst, EdtColInst, EdtLinhaSac, EdtColSac, EdtLinhasFinal})
        e->OnEnter = [e](ui::Component&) { e->SelectAll(); };
    // On a new bank the focus goes to the code, since here it is typed by the user; on a change it
    // goes to the description.
    focoNovo_ = codigo;
    focoAlterar_ = EdtNome;
    Termina();
}
// The empty positions become zeros as the form is read, so whatever takes its values from here
// already has them filled.
common::Valores TFrmCadBanco::LeValores() const {
    auto v = common::TFrmCadastroTabela::LeValores();
    ZeraPosicoesVazias(v);
    return v;
}
// The bank's own message appears only when the missing number is the one thing left to complain
// about: a new record, permission to insert and a description already typed. In the other cases
// the base class runs its own checks and gives its own answer.
bool TFrmCadBanco::BtnGravarClick() {
    // The bank's number is typed: without one there is nothing to save under.
    if (inserindo && Trim(codigo->Text()).empty() && Logica().Pode("I") && !Trim(EdtNome->Text()).empty()) {
        ui::ShowMessage(kErroGravarBanco);
        return false;
    }
    return common::TFrmCadastroTabela::BtnGravarClick();
}
common::TFrmConsTabela* TFrmCadBanco::CriaConsulta() { return CriaTFrmConsBanco(this, Logica().Banco()); }

// ---- card administrators and brands ----

TFrmCadAdmCartaoCredito::TFrmCadAdmCartaoCredito(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, AdministradoraCartao()), "codigo"), trBandeiras_(db), bandeiras_(db, trBandeiras_) {
    SetName("FrmCadAdmCartaoCredito");
    SetCaption("Cadastro Administradoras de Cartão");
    EdtNome = Texto("DESCRICAO", "EdtNome", "Descrição", 50);
    EdtCodTEF = Texto("CODIGO_TEF", "EdtCodTEF", "Código TEF", 10, false, 100);
    Rotulo("Bandeiras", y_);
    y_ += 24;
    // The brand's fields are created without a column name, as they belong to another table than
    // the administrator's. BtnGravaClick reads them and CarregaBandeira fills them directly.
    EdtCodBandeira = Texto("", "EdtCodBandeira", "Código", 10, false, 80);
    // Read only because the code of a new brand is given by GravaBandeira, and that of an existing
    // one comes from the list.
    EdtCodBandeira->SetReadOnly(true);
    EdtNomeBandeira = Texto("", "EdtNomeBandeira", "Descrição", 50);
    CheckAtivo = Marca("", "CheckAtivo", "Ativo");
    // The order of these items is relied on by position: 0 credit, 1 debit, 2 both.
    // ComboTipoCartaoChange, BtnGravaClick and CarregaBandeira must change together with it.
    ComboTipoCartao = Lista("", "ComboTipoCartao", "Tipo Cartão", {{"CRÉDITO", "C"}, {"DÉBITO", "D"}, {"AMBOS", "A"}});
    EdtTaxaCredito = Valor("", "EdtTaxaCredito", "Taxa Crédito");
    EdtTaxaDebito = Valor("", "EdtTaxaDebito", "Taxa Débito");
    EdtDiasCredito = Texto("", "EdtDiasCredito", "Dias Crédito", 4, false, 60);
    EdtDiasDebito = Texto("", "EdtDiasDebito", "Dias Débito", 4, false, 60);
    EdtCodTEFBandeira = Texto("", "EdtCodTEFBandeira", "Código TEF", 10, false, 100);
    BtnGrava = new ui::Button(this);
    BtnGrava->SetName("BtnGrava");
    BtnGrava->SetParent(Panel1);
    BtnGrava->SetCaption("&Gravar");
    BtnGrava->SetBounds(130, y_, 90, 26);
    BtnExclui = new ui::Button(this);
    BtnExclui->SetName("BtnExclui");
    BtnExclui->SetParent(Panel1);
    BtnExclui->SetCaption("&Excluir");
    BtnExclui->SetBounds(230, y_, 90, 26);
    y_ += 34;
    ds_ = new ui::DataSource(this);
    // bandeiras_ is a member of the form and not one of its components, so the destructor has to
    // detach it from this source.
    ds_->SetDataSet(&bandeiras_);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(Panel1);
    DBGrid1->SetBounds(10, y_, 640, 150);
    DBGrid1->SetDataSource(ds_);
    for (auto [c, t] : {std::pair{"CODIGO", "CODIGO"}, {"DESCRICAO", "DESCRICAO"}, {"TIPO", "TIPO"},
                        {"TAXA_CREDITO", "TX CRÉDITO"}, {"TAXA_DEBITO", "TX DÉBITO"}, {"DIAS_CREDITO", "DIAS CRÉDITO"},
                        {"DIAS_DEBITO", "DIAS DÉBITO"}, {"CODIGO_TEF", "COD. TEF"}})
        DBGrid1->AddColumn(c, t, 76);
    y_ += 160;
    // The kind is applied again on leaving the box as well as on a change, so the fee fields agree
    // with it when the user moves on.
    ComboTipoCartao->OnChange = [this](ui::Component&) { ComboTipoCartaoChange(); };
    ComboTipoCartao->OnExit = [this](ui::Component&) { ComboTipoCartaoChange(); };
    form_ui::Cliques(this, {{BtnGrava, &TFrmCadAdmCartaoCredito::BtnGravaClick},
                            {BtnExclui, &TFrmCadAdmCartaoCredito::BtnExcluiClick}});
    DBGrid1->OnDblClick = [this](ui::Component&) { CarregaBandeira(); };
    DBGrid1->OnRowColor = CorDaBandeira;
    focoNovo_ = EdtNome;
    Termina(660);
    // Comes after the controls exist, since it writes to them: the form starts with an active
    // credit brand and the debit fields closed.
    LimpaBandeiras();
}
// The grid and the source are detached first, because bandeiras_ is destroyed before the base part
// of the form and they would be left pointing at it. The query is closed before its transaction is
// committed.
TFrmCadAdmCartaoCredito::~TFrmCadAdmCartaoCredito() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    bandeiras_.Close();
    if (trBandeiras_.InTransaction()) trBandeiras_.Commit();
}
common::TFrmConsTabela* TFrmCadAdmCartaoCredito::CriaConsulta() {
    return CriaTFrmConsAdmCartaoCredito(this, Logica().Banco());
}
// A new administrator starts with zero days in both fields, and whatever is typed in the brand
// fields counts as a new brand.
void TFrmCadAdmCartaoCredito::Padroes() {
    novaBandeira = true;
    EdtDiasCredito->SetText("0");
    EdtDiasDebito->SetText("0");
}
// While an administrator is being inserted ('N') or changed ('A') the brand section is closed: a
// brand is saved under the code shown in codigo, so the administrator is settled first. In the
// other states the section opens, and ComboTipoCartaoChange decides which fee and day fields go
// with it. The null tests skip controls that do not exist.
void TFrmCadAdmCartaoCredito::Botoes(char acao) {
    common::TFrmCadastroTabela::Botoes(acao);
    const bool marcas = acao != 'N' && acao != 'A';
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtNomeBandeira, CheckAtivo, ComboTipoCartao, EdtCodTEFBandeira,
                                                              BtnGrava, BtnExclui, DBGrid1})
        if (c) c->SetEnabled(marcas);
    if (marcas && ComboTipoCartao) ComboTipoCartaoChange();
    else
        for (ui::Control* c : std::initializer_list<ui::Control*>{EdtTaxaCredito, EdtTaxaDebito, EdtDiasCredito, EdtDiasDebito})
            if (c) c->SetEnabled(false);
}
// Replaces the table form's deletion to use the administrator's own question and error text; only
// the step of TFrmCadastroNovo is kept. A code that is not a number ends it without a message.
void TFrmCadAdmCartaoCredito::BtnExcluirClick() {
    common::TFrmCadastroNovo::BtnExcluirClick();
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(codigo->Text()), n)) return;
    // Asked before the confirmation, so the user is not made to confirm a deletion that would be
    // refused. The same r then carries either the refusal or the result of Excluir to the single
    // error branch below.
    auto r = Logica().PodeExcluir(n);
    if (r.ok && ui::MessageBox("Confirma a Exclusão da Administradora?", "Atenção", ui::MB_YESNO) != ui::IDYES) return;
    if (r.ok) r = Logica().Excluir(n);
    if (!r.ok) {
        // A result titled "Aviso" is shown as the missing-permission notice, not with its own
        // text. The general deletion error is swapped for one that names the administrator, and
        // other messages pass unchanged.
        if (r.titulo == "Aviso") return common::MostraSemPermissao();
        ui::ShowMessage(r.mensagem == common::kErroExcluir ? "Erro ao excluir a administradora" : r.mensagem);
        return;
    }
    LimpaCampos();
    Botoes('E');
    // The list is read again for whatever code the form now shows, so the deleted administrator's
    // brands do not stay in the grid.
    Recarrega();
}
// Puts the fields in the state of a new brand: active, credit, no fees. It leaves novaBandeira
// alone, but the emptied code already makes the next save a new brand.
void TFrmCadAdmCartaoCredito::LimpaBandeiras() {
    for (auto* e : {EdtCodBandeira, EdtNomeBandeira, EdtDiasCredito, EdtDiasDebito, EdtCodTEFBandeira}) e->SetText("");
    EdtTaxaCredito->SetValue(0);
    EdtTaxaDebito->SetValue(0);
    CheckAtivo->SetChecked(true);
    ComboTipoCartao->SetItemIndex(0);
    ComboTipoCartaoChange();
}
// Opens the fields of the chosen kind and empties those of the other. With item 1 (debit) the
// credit fee becomes 0, its days become empty and both are disabled; item 2 keeps both pairs. With
// nothing selected (-1) both pairs are emptied and closed.
void TFrmCadAdmCartaoCredito::ComboTipoCartaoChange() {
    const int i = ComboTipoCartao->ItemIndex();
    const bool credito = i == 0 || i == 2, debito = i == 1 || i == 2;
    if (!credito) EdtTaxaCredito->SetValue(0), EdtDiasCredito->SetText("");
    if (!debito) EdtTaxaDebito->SetValue(0), EdtDiasDebito->SetText("");
    EdtTaxaCredito->SetEnabled(credito);
    EdtDiasCredito->SetEnabled(credito);
    EdtTaxaDebito->SetEnabled(debito);
    EdtDiasDebito->SetEnabled(debito);
}
void TFrmCadAdmCartaoCredito::Recarrega() {
    try {
        // A fresh snapshot, so the brand just saved or deleted shows as it is.
        bandeiras_.Close();
        if (trBandeiras_.InTransaction()) trBandeiras_.Commit();
        // An empty or unreadable code becomes 0, so the list is asked for administrator 0 instead
        // of failing on the conversion.
        AbreBandeiras(bandeiras_, platform::sys::StrToIntDef(Trim(codigo->Text()), 0));
    } catch (const std::exception&) {
        // A failed read leaves the list closed and shows no message. CarregaBandeira and
        // BtnExcluiClick test Active for this reason.
        bandeiras_.Close();
    }
}
// The base fills the form first, because Recarrega takes the administrator from codigo. The brand
// fields are cleared so that a brand of the previous administrator cannot be saved under this one.
void TFrmCadAdmCartaoCredito::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    LimpaBandeiras();
    novaBandeira = true;
    Recarrega();
}
// With the administrator saved the focus moves to the brand's description, ready for its brands to
// be typed. CanFocus is tested first, as the field may be disabled or hidden at that moment.
void TFrmCadAdmCartaoCredito::AposGravar(bool) {
    LimpaBandeiras();
    Recarrega();
    if (EdtNomeBandeira->CanFocus()) EdtNomeBandeira->SetFocus();
}
void TFrmCadAdmCartaoCredito::BtnGravaClick() {
    // A fee it cannot read is refused naming its field, never saved as 0.
    if (!common::CamposValidos({EdtTaxaCredito, EdtTaxaDebito})) return;
    Bandeira b;
    // 0 asks GravaBandeira for a new code. The cleared code box also converts to 0, so emptied
    // fields are saved as a new brand even if novaBandeira is still false.
    b.codigo = novaBandeira ? 0 : platform::sys::StrToIntDef(Trim(EdtCodBandeira->Text()), 0);
    b.administradora = platform::sys::StrToIntDef(Trim(codigo->Text()), 0);
    b.descricao = EdtNomeBandeira->Text();
    b.ativo = CheckAtivo->Checked();
    const int i = ComboTipoCartao->ItemIndex();
    // Turns the position in the list back into the stored letter: 1 gives "D", 2 gives "A" and the
    // rest "C".
    b.tipo = i == 1 ? "D" : i == 2 ? "A" : "C";
    b.taxaCredito = EdtTaxaCredito->Value();
    b.taxaDebito = EdtTaxaDebito->Value();
    b.diasCredito = EdtDiasCredito->Text();
    b.diasDebito = EdtDiasDebito->Text();
    b.codigoTef = EdtCodTEFBandeira->Text();
    const auto r = GravaBandeira(Logica().Banco(), b);
    // On a refusal the typed fields and novaBandeira stay as they were, so the user can correct
    // the brand and save again.
    if (!r.ok) {
        ui::ShowMessage(r.mensagem);
        return;
    }
    EdtCodBandeira->SetText(std::to_string(r.codigo));
    Recarrega();
    LimpaBandeiras();
    novaBandeira = true;
    if (EdtNomeBandeira->CanFocus()) EdtNomeBandeira->SetFocus();
}
// A double click on the list brings the current brand into the fields for changing. A closed or
// empty list has no current row to read, so nothing happens.
void TFrmCadAdmCartaoCredito::CarregaBandeira() {
    if (!bandeiras_.Active() || bandeiras_.IsEmpty()) return;
    EdtCodBandeira->SetText(bandeiras_.FieldByName("CODIGO").AsString());
    EdtNomeBandeira->SetText(bandeiras_.FieldByName("DESCRICAO").AsString());
    CheckAtivo->SetChecked(Trim(bandeiras_.FieldByName("ATIVO").AsString()) == "S");
    // TIPO_CARTAO holds the stored letter, while the TIPO shown in the grid is already a text for
    // the user. A letter outside C, D and A leaves the box without a selection.
    const std::string t = Trim(bandeiras_.FieldByName("TIPO_CARTAO").AsString());
    ComboTipoCartao->SetItemIndex(t == "C" ? 0 : t == "D" ? 1 : t == "A" ? 2 : -1);
    EdtTaxaCredito->SetValue(bandeiras_.FieldByName("TAXA_CREDITO").AsFloat());
    EdtTaxaDebito->SetValue(bandeiras_.FieldByName("TAXA_DEBITO").AsFloat());
    EdtDiasCredito->SetText(bandeiras_.FieldByName("DIAS_CREDITO").AsString());
    EdtDiasDebito->SetText(bandeiras_.FieldByName("DIAS_DEBITO").AsString());
    EdtCodTEFBandeira->SetText(Trim(bandeiras_.FieldByName("CODIGO_TEF").AsString()));
    // From here the next save writes over the brand whose code is shown, until a save, a deletion
    // or another administrator sets the flag back.
    novaBandeira = false;
    if (EdtNomeBandeira->CanFocus()) EdtNomeBandeira->SetFocus();
}
// Acts on the current row of the grid, which need not be the brand loaded in the fields. The list
// is read again whatever the outcome, so it also reflects a deletion that was refused.
void TFrmCadAdmCartaoCredito::BtnExcluiClick() {
    if (bandeiras_.Active() && !bandeiras_.IsEmpty()) {
        const int c = bandeiras_.FieldByName("CODIGO").AsInteger();
        if (c > 0 && ui::MessageBox("Confirma a Exclusão da Bandeira?", "Atenção", ui::MB_YESNO) == ui::IDYES) {
            const auto r = ExcluiBandeira(Logica().Banco(), c);
            if (!r.ok) ui::ShowMessage(r.mensagem);
        }
    }
    novaBandeira = true;
    Recarrega();
}

// ---- cost centres ----

TFrmCadCentroCusto::TFrmCadCentroCusto(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, CentroCusto()), "codigo") {
    SetName("FrmCadCentroCusto");
    SetCaption("Cadastro Centro de Custo");
    // The mask gives the three levels of an account number, as in 1.02.003.
    EdtConta = Mascara("CONTA", "EdtConta", "Conta", "9.99.999;0;_", 90);
    ComboReceitaDespesa = Lista("RECEITA_DESPESA", "ComboReceitaDespesa", "Receita/Despesa", {{"RECEITA", "R"}, {"DESPESA", "D"}});
    EdtDescricao = Texto("DESCRICAO", "EdtDescricao", "Descrição do Centro de Custo", 60);
    ComboTipo = Lista("TIPO", "ComboTipo", "Tipo do Centro de Custo", {{"ANALÍTICA", "A"}, {"SINTÉTICA", "S"}});
    ComboDebCred = Lista("DEBCRED", "ComboDebCred", "Débito/Crédito", {{"DÉBITO", "0"}, {"CRÉDITO", "1"}});
    ComboOperacional =
        Lista("OPERACIONAL", "ComboOperacional", "Identificação", {{"OPERACIONAL", "O"}, {"EXTRA OPERACIONAL", "E"}});
    // The number is checked as soon as the field is left, before the rest of the centre is typed.
    EdtConta->OnExit = [this](ui::Component&) { EdtContaExit(); };
    focoNovo_ = EdtConta;
    Termina();
    // The default chart comes back on each opening; a failure is shown and
    // the register opens all the same.
    try {
        SemeiaCentrosCusto(db);
    } catch (const std::exception& e) {
        std::string m = "Erro = ";
        m += e.what();
        ui::ShowMessage(m);
    }
}
// Only the digits of the masked text go to the check: "1.02.003" becomes "102003", and the dots
// and unfilled places drop out. A wrong number is reported and the focus returns to the field,
// with false as the answer to the caller.
bool TFrmCadCentroCusto::EdtContaExit() {
    std::string d;
    for (char c : EdtConta->EditText())
        if (c >= '0' && c <= '9') d += c;
    if (ContaValida(d)) return true;
    ui::ShowMessage(kContaIncorreta);
    if (EdtConta->CanFocus()) EdtConta->SetFocus();
    return false;
}
// The lookup runs modally with a receiver that lives only for this call, registered under Tag 0;
// the SetTag below must give the same number, or the choice would not arrive here. A chosen code
// that is a number is shown in the register, another is ignored.
void TFrmCadCentroCusto::BtnConsultarClick() {
    TFrmConsCentroCusto c(this, Logica().Banco());
    common::ReceptorTemporario r("FrmConsCentroCusto", 0, [this](const common::Escolha& e) {
        int n = 0;
        if (platform::sys::TryStrToInt(e.codigo, n)) MostraCodigo(n);
    });
    c.SetTag(0);
    c.ShowModal();
}
// The first items are the defaults of a new centre: R for revenue, A for analytic, 0 for debit and
// O for operational.
void TFrmCadCentroCusto::Padroes() {
    for (auto* c : {ComboReceitaDespesa, ComboTipo, ComboDebCred, ComboOperacional}) c->SetItemIndex(0);
}

// ---- the cost-centre lookup ----

TFrmConsCentroCusto::TFrmConsCentroCusto(ui::Component* owner, platform::db::Database& db)
    : TFrmConsNovo(owner, LayoutDescrito{}), q_(db) {
    // EdtCons and EdtConta are placed at the same spot on purpose, since ComboConsChange shows
    // only one of them at a time. The search button runs BtnOkClick, and choosing a row runs
    // BtnLocalizarClick.
    MontaLayout(
        {.nome = "FrmConsCentroCusto", .titulo = "Consulta Centro de Custo", .largura = 560, .altura = 400,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {PecaLista(ComboCons, "ComboCons", {8, 8, 150}, {"CÓDIGO", "NÚMERO DA CONTA", "NOME DA CONTA"}),
                   PecaRotulo(LblCons, "", 166, 11, 100),
                   Peca(EdtCons, "EdtCons", {270, 8, 180}, {},
                        [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                   Peca(EdtConta, "EdtConta", {270, 8, 100}, {},
                        [](common::TMaskEdit& e) { e.SetEditMask("9.99.999;0;_"); }),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {464, 6, 88, 26}),
                   PecaGrade(DBGrid, "DBGrid", {8, 40, 544, 310}, q_,
                             {{"CONTA", "NÚMERO", 90}, {"DESCRICAO", "DESCRIÇÃO DA CONTA", 330}, {"DR", "D/R", 80}},
                             &ds_),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {368, 360, 88, 28}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {464, 360, 88, 28})},
         .pesquisa = [this] { BtnOkClick(); },
         .escolha = [this] { BtnLocalizarClick(); },
         .formShow = true});
    SetBorderStyle(ui::BorderStyle::Single);
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    common::EscFechaEnterProximo(*this);
    // Ends the read transaction when the window closes, so a lookup that is kept and shown again
    // does not hold an old one open.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (q_.GetTransaction().InTransaction()) q_.GetTransaction().Commit();
        q_.Close();
    };
    Criado();
}
// q_ is a member and is destroyed before the form's base part, so the grid and the source must let
// go of it here.
TFrmConsCentroCusto::~TFrmConsCentroCusto() {
    DBGrid->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}
// Each showing starts again from the search by code with empty boxes, whatever the last one was
// left at.
void TFrmConsCentroCusto::FormShow() {
    ComboCons->SetItemIndex(0);
    ComboConsChange();
    if (ComboCons->CanFocus()) ComboCons->SetFocus();
}
// Both boxes are emptied on a change of kind, so a text typed for one search is not used in
// another. The masked box serves the account number (1) and the plain one the code and the name.
void TFrmConsCentroCusto::ComboConsChange() {
    const int i = ComboCons->ItemIndex();
    LblCons->SetCaption(i == 1 ? "Número da Conta" : i == 2 ? "Nome da Conta" : "Código");
    EdtCons->SetText("");
    EdtConta->SetText("");
    EdtCons->SetVisible(i != 1);
    EdtConta->SetVisible(i == 1);
}
// The text is taken from the box that is visible for the kind. The Tag decides whether the search
// is limited to level 3, so it must be set before the user searches.
void TFrmConsCentroCusto::BtnOkClick() {
    const int i = ComboCons->ItemIndex();
    PesquisaCentroCusto(q_, i, i == 1 ? EdtConta->EditText() : EdtCons->Text(), SoNivel3(Tag()));
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}
// Without a current row there is nothing to deliver. RegraCentroCusto may refuse the choice, and
// the message and the closing are separate answers: after a refusal the text is shown and the
// window stays for another choice.
void TFrmConsCentroCusto::BtnLocalizarClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    const auto e = common::Entregar(ConsCentroCusto(), Tag(), common::EscolhaAtual(q_, "CODIGO", "DESCRICAO"),
                                    RegraCentroCusto);
    if (!e.mensagem.empty()) ui::ShowMessage(e.mensagem);
    if (e.fecha) Close();
}

// ---- payment forms ----

namespace {
constexpr int kColunaDireita = 450;  // how far right a section's reversal group sits
constexpr int kAbas = 28;            // the page control's tab row and frame
}  // namespace

TFrmCadFormaPagamento::TFrmCadFormaPagamento(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, std::make_unique<RegistroFormaPagamento>(db), "codigo") {
    SetName("FrmCadFormaPagamento");
    SetCaption("Cadastro de Formas de Pagamentos");
    // The pages are made before the fields because PoeEm directs the fields created after it to
    // the page it is given.
    PageControl1 = new ui::PageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(Panel1);
    TabFormas = common::Pagina(*PageControl1, "TabFormas", "Formas Pagamento");
    TabContas = common::Pagina(*PageControl1, "TabContas", "Contas Corrente");
    // The code the base placed goes on the first page, the rest follows it there.
    rotuloCodigo->SetParent(TabFormas);
    codigo->SetParent(TabFormas);
    PoeEm(TabFormas, y_);
    EdtDescricao = Texto("DESCRICAO", "EdtDescricao", "Descrição", 20);
    ComboTipo = Lista("TIPO", "ComboTipo", "Tipo da Forma", TiposFormaPagamento());
    ComboTabelaPreco = Lista("TABELA_PRECO", "ComboTabelaPreco", "Tabela de Preço", {{"A VISTA", "0"}, {"A PRAZO", "1"}});
    CheckTef = Marca("USA_TEF", "CheckTef", "Usa Tef");
    CheckGaveta = Marca("ABRE_GAVETA", "CheckGaveta", "Abrir Gaveta");
    CheckPafEcf = Marca("USAR_PAF_ECF", "CheckPafEcf", "Usar no PAF_ECF (Frente de Loja)");
    CheckContasReceber = Marca("USAR_CONTAS_RECEBER", "CheckContasReceber", "Usar no Contas a Receber");
    CheckContasPagar = Marca("USAR_CONTAS_PAGAR", "CheckContasPagar", "Usar no Contas a Pagar");
    CheckDesconto = Marca("CONCEDER_DESCONTO", "CheckDesconto", "Conceder Desconto");
    // Kept now because y_ is used again for the second page; the taller of the two sets the height
    // of the page control.
    const int alturaFormas = y_;
    // The accounts and cost centres, by section and group: a section's
    // posting group on the left and its reversal group on the right, so the
    // register fits a 768-pixel screen.
    PoeEm(TabContas);
    std::string secao;
    int i = 0, topoSecao = 0, alturaEsquerda = 0;
    for (const auto& g : GruposContaForma()) {
        // A group whose section is that of the group before it is the right-hand one. Groups of a
        // section must therefore be adjacent in GruposContaForma and at most two, as a third would
        // be moved on top of the second.
        const bool direita = secao == g.secao;
        if (!direita) {
            secao = g.secao;
            Rotulo(secao, y_);
            y_ += 24;
            topoSecao = y_;
        }
        // Marks where this group's components begin, so that the move further down touches these
        // and not those of earlier groups.
        const std::size_t primeiro = ComponentCount();
        const int inicio = y_;
        const std::string sufixo = std::to_string(++i);
        Rotulo(g.grupo, y_, 20)->SetBounds(20, y_ + 3, 300, 16);  // a heading, wider than a field label
        y_ += 22;
        LinhaConta l;
        // No column name is given: Preenche and LeValores carry the accounts and centres
        // themselves, using the columns of the group at the same position.
        l.conta = Texto("", "EdtConta" + sufixo, "Conta", 6, false, 60);
        SoDigitos(*l.conta);
        // Captures the control's pointer and not l, which is moved into contas at the end of the
        // pass.
        l.conta->OnEnter = [e = l.conta](ui::Component&) { e->SelectAll(); };
        l.nomeConta = new common::TEdit(this);
        l.nomeConta->SetName("EdtNomeConta" + sufixo);
        l.nomeConta->SetParent(TabContas);
        l.nomeConta->SetReadOnly(true);
        // Texto has already moved y_ past the row, so y_ - 30 puts the name beside the account
        // just created. The centre's button and description below rely on the same row height.
        l.nomeConta->SetBounds(196, y_ - 30, 250, 22);
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db, "CONTAS_CORRENTE", "COD_CONTA", "NOME_CONTA");
        d.mensagem = "Conta não Cadastrada";
        // Leaving the field for Cancelar or Sair skips the check, so a wrong account does not hold
        // back a user who is giving up.
        d.semVerificar = [this] { return BtnCancelar->Focused() || BtnSair->Focused(); };
        d.consulta = "FrmConsConta";
        d.tag = g.tagConta;
        d.criaConsulta = [this] { return CriaTFrmConsConta(this, Logica().Banco()); };
        l.campoConta = std::make_unique<common::CampoCodigo>(*l.conta, *l.nomeConta, std::move(d));
        // A group with an empty centre column gets no centre controls. Their pointers stay unset,
        // which is why other methods test codigoCentro before using it.
        if (*g.centro) {
            l.centro = Mascara("", "EdtCentro" + sufixo, "Centro de Custo", "9.99.999;0;_", 90);
            // The hidden box keeps the centre's internal code, the value that is saved, while the
            // masked box shows its chart number. CodigoNoCampo ties the choice to this box.
            l.codigoCentro = new common::TEdit(this);
            l.codigoCentro->SetName("EdtCodCentro" + sufixo);
            l.codigoCentro->SetParent(TabContas);
            l.codigoCentro->SetVisible(false);
            l.descCentro = new common::TEdit(this);
            l.descCentro->SetName("EdtDescCentro" + sufixo);
            l.descCentro->SetParent(TabContas);
            l.descCentro->SetReadOnly(true);
            l.descCentro->SetBounds(256, y_ - 30, 190, 22);
            l.botaoCentro = new ui::Button(this);
            l.botaoCentro->SetName("BtnCentro" + sufixo);
            l.botaoCentro->SetParent(TabContas);
            l.botaoCentro->SetCaption("...");
            l.botaoCentro->SetBounds(226, y_ - 30, 24, 22);
            l.campoCentro = std::make_unique<common::CampoCodigo>(
                *l.centro, *l.descCentro,
                DefinicaoCentroCusto(this, Logica().Banco(), *l.centro,
                                     {.tag = g.tagCentro, .sinteticaMantemCodigo = true,
                                      .escolhido = CodigoNoCampo(l.codigoCentro),
                                      .semVerificar = [this] { return BtnCancelar->Focused() || BtnSair->Focused(); }}),
                l.botaoCentro);
        }
        contas.push_back(std::move(l));
        const int altura = y_ - inicio;
        if (!direita) {
            alturaEsquerda = altura;
            continue;
        }
        // The group's controls (made in order, so the keys still go left, then right) move beside the first.
        for (std::size_t k = primeiro; k < ComponentCount(); ++k)
            if (auto* c = dynamic_cast<ui::Control*>(Components(k)); c && c->Parent() == TabContas)
                c->SetBounds(c->Left() + kColunaDireita, c->Top() - (inicio - topoSecao), c->Width(), c->Height());
        // The next section starts below the taller of the two groups, so neither is overlapped.
        y_ = topoSecao + std::max(alturaEsquerda, altura);
    }
    const int largura = 470 + kColunaDireita;
    const int alturaPaginas = std::max(alturaFormas, y_) + kAbas;
    PageControl1->SetBounds(4, 4, largura - 8, alturaPaginas);
    focoNovo_ = EdtDescricao;
    // The register's height is taken from the page control here, since y_ still held the position
    // inside a page.
    y_ = alturaPaginas + 8;
    Termina(largura);
    PrimeiraPagina();
}
void TFrmCadFormaPagamento::PrimeiraPagina() { PageControl1->SetActivePage(TabFormas); }
// The page is turned before the base call, because a field on a hidden page cannot take the focus.
// Without permission the page stays where it is.
void TFrmCadFormaPagamento::BtnNovoClick() {
    // The description, which takes the focus, is on the first page.
    if (Logica().Pode("I")) PrimeiraPagina();
    common::TFrmCadastroTabela::BtnNovoClick();
}
// Same order as for a new record: first the page, then the base call that starts the change.
void TFrmCadFormaPagamento::BtnAlterarClick() {
    if (Logica().Pode("A")) PrimeiraPagina();
    common::TFrmCadastroTabela::BtnAlterarClick();
}
// A refused save keeps the current page, so the user stays where the fields were being typed; the
// first page returns only after a success.
bool TFrmCadFormaPagamento::BtnGravarClick() {
    if (!common::TFrmCadastroTabela::BtnGravarClick()) return false;
    PrimeiraPagina();
    return true;
}
void TFrmCadFormaPagamento::BtnCancelarClick() {
    common::TFrmCadastroTabela::BtnCancelarClick();
    PrimeiraPagina();
}
void TFrmCadFormaPagamento::BtnExcluirClick() {
    common::TFrmCadastroTabela::BtnExcluirClick();
    if (Logica().Pode("E")) PrimeiraPagina();
}
// grupo counts from 0 in the order of GruposContaForma and must be that of a group with a cost
// centre, since the others have no campoCentro. A position past the end throws.
bool TFrmCadFormaPagamento::CentroExit(std::size_t grupo) { return contas.at(grupo).campoCentro->Verifica(); }
// Only the stored codes are put in here; FormShow looks up the names, chart numbers and
// descriptions. A column missing from the values gives an empty text, which also clears what an
// earlier record left in the code.
void TFrmCadFormaPagamento::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    auto valor = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    for (std::size_t i = 0; i < contas.size(); ++i) {
        const auto& g = GruposContaForma()[i];
        auto& l = contas[i];
        l.conta->SetText(valor(g.conta));
        if (l.codigoCentro) l.codigoCentro->SetText(valor(g.centro));
    }
}
// Turns the stored codes into what the user reads, after the base has prepared the form. An
// account that is not found gets an empty name.
void TFrmCadFormaPagamento::FormShow() {
    common::TFrmCadastroTabela::FormShow();
    // The names of the stored codes.
    for (auto& l : contas) {
        if (!Trim(l.conta->Text()).empty()) {
            if (auto a = l.campoConta->Definicao().busca(Trim(l.conta->Text()))) l.nomeConta->SetText(a->nome);
            else l.nomeConta->SetText("");
        }
        if (l.codigoCentro && !Trim(l.codigoCentro->Text()).empty()) {
            // The try stands inside the loop, so a centre that cannot be read is reported and the
            // remaining groups are still filled in.
            try {
                if (auto c = CentroCustoPorCodigo(Logica().Banco(), platform::sys::StrToIntDef(Trim(l.codigoCentro->Text()), 0))) {
                    l.centro->SetText(c->conta);
                    l.descCentro->SetText(c->descricao);
                }
            } catch (const std::exception&) {
                ui::ShowMessage("Erro ao buscar o centro de custo");
            }
        }
    }
}
// Adds to the base values what the base cannot read: the accounts and the centres' internal codes,
// taken from the hidden boxes and not from the masked numbers.
common::Valores TFrmCadFormaPagamento::LeValores() const {
    auto v = common::TFrmCadastroTabela::LeValores();
    AjustaFormaPagamento(v);
    // Put in only for an existing form; a new one has no code to be compared under.
    if (!inserindo) v["CODIGO"] = Trim(codigo->Text());
    for (std::size_t i = 0; i < contas.size(); ++i) {
        const auto& g = GruposContaForma()[i];
        v[g.conta] = Trim(contas[i].conta->Text());
        if (contas[i].codigoCentro) v[g.centro] = Trim(contas[i].codigoCentro->Text());
    }
    return v;
}
common::TFrmConsTabela* TFrmCadFormaPagamento::CriaConsulta() {
    return CriaTFrmConsFormasPagamento(this, Logica().Banco());
}

// ---- the consult menu ----

void RegistraReceptoresDoMenu(common::Banco banco) {
    common::ReceptoresDe("FrmConsTipoCobranca")
        .Registrar(1, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadTipoCobranca(nullptr, d); }));
    common::ReceptoresDe("FrmConsBanco")
        .Registrar(3, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadBanco(nullptr, d); }));
}

}  // namespace backoffice::finance
