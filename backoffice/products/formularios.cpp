/*
 * Builds the small product registers, their lookup windows and the CEST search. A lookup is a
 * table definition plus grid columns; a register joins a table's logic with fields created one
 * under another, and opens its lookup through the function given to its constructor. Loading a
 * record goes through Preenche, where the common base fills the fields first and the register then
 * corrects dates, masks and names looked up by code. The CEST search stands apart: it keeps its
 * own transaction and query and returns the chosen code as text.
 */
#include "backoffice/products/formularios.h"

#include <common/cadastro_na_escolha.h>
#include "backoffice/products/embalagens.h"

#include <common/control_builder.h>
#include <common/data_digitada.h>
#include <common/data_helpers.h>
#include <common/text_helpers.h>

#include <common/porta_forms.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::products {

using common::TComboBox;
using common::TEdit;
using common::TMaskEdit;
using common::TMemo;
using platform::util::Trim;

// ---- product-related registers ----

namespace {

std::unique_ptr<common::RegistroCadastro> Reg(platform::db::Database& db, common::DefinicaoCadastro d) {
    return std::make_unique<common::RegistroCadastro>(db, std::move(d));
}

common::TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, common::DefinicaoConsulta d, const char* titulo,
                     std::vector<common::ColunaGrade> c) {
    // The definition is moved in, while the columns are copied. The window is created under the
    // given owner.
    return new common::TFrmConsTabela(owner, db, std::move(d), titulo, c);
}

}  // namespace

common::TFrmConsTabela* CriaTFrmConsReceitas(ui::Component* o, platform::db::Database& db) {
    // Each column gives the field, the heading and the width.
    return Cons(o, db, ConsReceitas(), "Consulta de Receitas", {{"COD_RECEITA", "COD.", 60}, {"INGREDIENTES", "INGREDIENTES", 380}});
}
common::TFrmConsTabela* CriaTFrmConsUnidadeMedida(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsUnidadeMedida(), "Consulta Unidade de Medida",
                {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
common::TFrmConsTabela* CriaTFrmConsSetorEstoque(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsSetorEstoque(), "Consulta de Setores de Estoque",
                {{"CODIGO", "COD.", 50}, {"DESCRICAO", "DESCRIÇÃO", 220}, {"NOME_USU", "USUÁRIO", 120},
                 {"DATA_INICIO_ESTOQUE", "DATA INICIO ESTOQUE", 120}});
}
common::TFrmConsTabela* CriaTFrmConsFunc(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsFuncionario(), "Consulta de Funcionário",
                {{"COD_FUN", "CÓD.", 50}, {"NOME_FUN", "NOME", 200}, {"TEL_FUN", "TELEFONE", 90},
                 {"CEL_FUN", "CELULAR", 90}, {"DATA_ADM_FUN", "DATA ADM", 80}, {"DATA_DEM_FUN", "DATA DEM", 80}});
}
common::TFrmConsTabela* CriaTFrmConsTipoProduto(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsTipoProduto(), "Consulta de Tipo de Produto", {{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 380}});
}
common::TFrmConsTabela* CriaTFrmConsModelos(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsModelos(), "Consulta de Modelo", {{"CODIGO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}

TFrmCadComConsulta::TFrmCadComConsulta(ui::Component* owner, platform::db::Database& db,
                                       std::unique_ptr<common::RegistroCadastro> logica, const std::string& nomeCodigo,
                                       CriaConsultaTabela* consulta, bool codigoEditavel)
    : common::TFrmCadastroTabela(owner, db, std::move(logica), nomeCodigo, codigoEditavel), consulta_(consulta) {}
// The lookup belongs to this register's window and reads through the same database as its logic.
common::TFrmConsTabela* TFrmCadComConsulta::CriaConsulta() { return consulta_(this, Logica().Banco()); }

TFrmCadNome::TFrmCadNome(ui::Component* owner, platform::db::Database& db, const DefinicaoCadastroNome& d)
    : TFrmCadComConsulta(owner, db, Reg(db, d.cadastro()), d.chave, d.consulta) {
    SetName(d.nome);
    SetCaption(d.titulo);
    // Column, length limit and width all come from the definition, so another register with a code
    // and a single text needs only a new constant like those below.
    EdtNome = Texto(d.coluna, "EdtNome", "Descrição", d.maximo, true, d.largura);
    focoNovo_ = EdtNome;
    // Termina comes last in each register's constructor, after the fields exist and the first
    // focus is chosen.
    Termina();
}

// The values are the window's name and title, the function giving the table definition, the key
// and text columns, the text's maximum length, the field's width and the lookup.
const DefinicaoCadastroNome kCadFabricante{"FrmCadLab", "Cadastro de Fabricante", Fabricante, "cod_lab", "NOME_LAB",
                                           50, 300, CriaTFrmConsLab};
// The column's width is the database's check: a longer text ends in the save error.
const DefinicaoCadastroNome kCadUnidadeMedida{"FrmCadUnidadeMedida", "Cadastro de Unidade de Medida", UnidadeMedida,
                                              "codigo", "DESCRICAO", 0, 160, CriaTFrmConsUnidadeMedida};
const DefinicaoCadastroNome kCadModelo{"FrmCadModelo", "Cadastro de Modelo", Modelo, "codigo", "DESCRICAO", 50, 300,
                                       CriaTFrmConsModelos};

TFrmCadReceitas::TFrmCadReceitas(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, Receita()), "cod_receita", CriaTFrmConsReceitas) {
    SetName("FrmCadReceitas");
    SetCaption("Cadastro de Receitas");
    MemoIngredientes = Memo("INGREDIENTES", "MemoIngredientes", "Ingredientes", 200, 100);
    focoNovo_ = MemoIngredientes;
    Termina();
}

TFrmCadSetorEstoque::TFrmCadSetorEstoque(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, SetorEstoque()), "codigo", CriaTFrmConsSetorEstoque) {
    SetName("FrmCadSetorEstoque");
    SetCaption("Cadastro de Setores de Estoque");
    EdtNome = Texto("DESCRICAO", "EdtNome", "Descrição", 60);
    // y_ is saved before Texto moves it to the next row, so the user's name and the button land on
    // the same row as the code. The button is 2 taller than the fields, hence y - 1.
    const int y = y_;
    EdtCodUsu = Texto("COD_USU", "EdtCodUsu", "Usuário", 6, false, 60);
    EdtNomeUsu = new TEdit(this);
    EdtNomeUsu->SetName("EdtNomeUsu");
    EdtNomeUsu->SetParent(Panel1);
    // The name is only shown; it follows from the code typed beside it.
    EdtNomeUsu->SetReadOnly(true);
    EdtNomeUsu->SetBounds(196, y, 160, 22);
    BtnConsUsu = new ui::Button(this);
    BtnConsUsu->SetName("BtnConsUsu");
    BtnConsUsu->SetParent(Panel1);
    BtnConsUsu->SetCaption("Consultar ");
    BtnConsUsu->SetBounds(360, y - 1, 70, 24);
    EdtDataInicioEstoque = Mascara("DATA_INICIO_ESTOQUE", "EdtDataInicioEstoque", "Início do Estoque", "99/99/9999;1;_", 100);
    common::DefinicaoCampoCodigo usu;
    usu.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "USUARIO", "COD_USU", "NOME_USU"));
    usu.mensagem = "Usuário não cadastrado";
    usu.consulta = "FrmConsUsu";
    usu.tag = 1;
    usu.abreConsulta = [this] {
        // ConsultaUsuario may be unset, and then the lookup request does nothing.
        if (ConsultaUsuario) ConsultaUsuario();
    };
    // When the focus has gone to the toolbar or to the lookup button, the code is not checked.
    // Without this, a half-typed code would bring up the message while the user is cancelling or
    // searching.
    usu.semVerificar = [this] { return ToolBar1->Focused() || BtnConsUsu->Focused(); };
    // The definition is moved here, so every setting of usu has to be made above.
    campoUsu_ = std::make_unique<common::CampoCodigo>(*EdtCodUsu, *EdtNomeUsu, std::move(usu), BtnConsUsu);
    common::TeclasDosCamposPrimeiro(*this, {campoUsu_.get()});
    focoNovo_ = EdtNome;
    Termina();
}
// A new record starts with today's date.
void TFrmCadSetorEstoque::Padroes() { EdtDataInicioEstoque->SetText(platform::sys::DateToStr(platform::sys::Date())); }
void TFrmCadSetorEstoque::EdtCodUsuExit() { campoUsu_->Verifica(); }
void TFrmCadSetorEstoque::Preenche(const common::Valores& v) {
    // The base fills the fields first; the date and the user's name set below would otherwise be
    // overwritten.
    common::TFrmCadastroTabela::Preenche(v);
    auto it = v.find("DATA_INICIO_ESTOQUE");
    if (it != v.end() && !it->second.empty()) {
        platform::sys::TDateTime d{};
        // Only the first 10 characters are the date: "01/02/2026 00:00:00" is read as 01/02/2026.
        // An empty or unreadable value leaves the field as the base filled it.
        if (platform::sys::TryStrToDate(it->second.substr(0, 10), d)) EdtDataInicioEstoque->SetText(platform::sys::DateToStr(d));
    }
    // The stored record is filled by column, so the user's name is looked up again from the code
    // just loaded.
    campoUsu_->Mostra(campoUsu_->Codigo().Text());
}

namespace {
std::vector<std::pair<std::string, std::string>> ItensEstados() {
    std::vector<std::pair<std::string, std::string>> r;
    // The abbreviation serves both as the stored value and as the text shown.
    for (const auto& e : Estados()) r.emplace_back(e, e);
    return r;
}
// Digits put back through a display mask's positions.
std::string ComMascara(const std::string& digitos, const std::string& modelo) {
    // Each 9 in the model takes the next digit and other characters are copied. "12345678" through
    // "99999-999" gives "12345-678". Missing digits become blanks and surplus ones are dropped.
    // The input must be bare digits: a hyphen already in it would take up a digit's place.
    std::string r;
    std::size_t i = 0;
    for (char c : modelo) {
        if (c == '9') r += i < digitos.size() ? digitos[i++] : ' ';
        else r += c;
    }
    return r;
}
}  // namespace

TFrmCadFunc::TFrmCadFunc(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, Funcionario()), "cod_func", CriaTFrmConsFunc) {
    SetName("FrmCadFunc");
    SetCaption("Cadastro de Funcionário");
    EdtDataAdm = Mascara("DATA_ADM_FUN", "EdtDataAdm", "Data Admissão(*)", "99/99/9999;1;_", 100);
    EdtDataDem = Mascara("DATA_DEM_FUN", "EdtDataDem", "Data Demissão", "99/99/9999;1;_", 100);
    EdtNome = Texto("NOME_FUN", "EdtNome", "Nome(*)", 60);
    EdtEnd = Texto("END_FUN", "EdtEnd", "Endereço", 50);
    EdtBai = Texto("BAI_FUN", "EdtBai", "Bairro", 30);
    EdtCid = Texto("CID_FUN", "EdtCid", "Cidade", 30);
    EdtCep = Mascara("CEP_FUN", "EdtCep", "CEP", "99999-999;1;_", 90);
    ComboEst = Lista("EST_FUN", "ComboEst", "Estado", ItensEstados(), 60);
    EdtCPF = Mascara("CPF_FUN", "EdtCPF", "CPF", kMascaraCPF, 120);
    EdtDoc = Texto("DOC_FUN", "EdtDoc", "Documento", 20);
    // Any area code: the phone's digits are stored, the mask only shows them.
    EdtTel = Mascara("TEL_FUN", "EdtTel", "Telefone", "(99)9999-9999;1;_", 120);
    EdtCel = Mascara("CEL_FUN", "EdtCel", "Celular", "9999-9999;1;_", 100);
    EdtObs = Texto("OBS", "EdtObs", "Contato", 100);
    common::ConfereDataAoSair(EdtDataAdm);
    common::ConfereDataAoSair(EdtDataDem);
    EdtCPF->OnExit = [this](ui::Component&) { EdtCPFExit(); };
    // A new record and a changed one both start at the admission date.
    focoNovo_ = EdtDataAdm;
    focoAlterar_ = EdtDataAdm;
    Termina();
}
void TFrmCadFunc::Padroes() { EdtDataAdm->SetText(platform::sys::DateToStr(platform::sys::Date())); }
void TFrmCadFunc::EdtCPFExit() {
    // The mask's own characters and blanks are removed first, so an untouched field counts as
    // empty and may be left without a message.
    const std::string d = Trim(common::RetiraMascara(EdtCPF->EditText()));
    if (d.empty()) return;
    // The length is tested first, so ValidaCPF gets 11 characters or is not called.
    if (d.size() != 11 || !common::ValidaCPF(d)) {
        ui::ShowMessage("CPF Inválido");
        EdtCPF->SetFocus();
    }
}
void TFrmCadFunc::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    // A column absent from the record reads as an empty text, so the lines below need no test of
    // their own.
    auto val = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    for (auto [edit, col] : {std::pair{EdtDataAdm, "DATA_ADM_FUN"}, std::pair{EdtDataDem, "DATA_DEM_FUN"}}) {
        platform::sys::TDateTime d{};
        // A date that is empty or unreadable clears the field, so the previous record's date
        // cannot stay on screen. substr is valid on an empty text because it starts at 0.
        edit->SetText(platform::sys::TryStrToDate(val(col).substr(0, 10), d) ? platform::sys::DateToStr(d) : "");
    }
    // These columns hold digits without punctuation, so the mask's characters are put back before
    // the text is shown.
    EdtCep->SetText(ComMascara(val("CEP_FUN"), "99999-999"));
    EdtTel->SetText(ComMascara(val("TEL_FUN"), "(99)9999-9999"));
    EdtCel->SetText(ComMascara(val("CEL_FUN"), "9999-9999"));
}

TFrmCadTipoProduto::TFrmCadTipoProduto(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, TipoProduto()), "codigo", CriaTFrmConsTipoProduto) {
    SetName("FrmCadTipoProduto");
    SetCaption("Cadastro de Tipo de Produto");
    EdtNome = Texto("DESCRICAO", "EdtNome", "Descrição", 60);
    CheckServico = Marca("SERVICO", "CheckServico", "Serviço");
    edtCodEFD = Texto("EFD_TIPO", "edtCodEFD", "Cod. EFD", 0, true, 50);
    focoNovo_ = EdtNome;
    Termina();
}


common::TFrmConsTabela* CriaTFrmConsEmbalagens(ui::Component* o, platform::db::Database& db) {
    auto* f = Cons(o, db, ConsEmbalagens(), "Consulta de Embalagens",
                   {{"CODIGO", "COD.", 60}, {"DESCRICAO", "DESCRICAO", 300}, {"QUANT", "QUANT", 70}, {"UNIDADE", "UND", 50}});
    // Index 2 is QUANT in the list above; a change in the order of the columns must be followed
    // here. ApplyColumns then brings the new format to the grid.
    f->DBGrid->Columns()[2].displayFormat = ",#0.00";
    f->DBGrid->ApplyColumns();
    return f;
}

TFrmCadEmbalagem::TFrmCadEmbalagem(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, std::make_unique<RegistroEmbalagem>(db), "codigo", CriaTFrmConsEmbalagens) {
    SetName("FrmCadEmbalagem");
    SetCaption("Cadastro de Embalagens");
    EdtCodBarra = Texto("CODIGO_BARRA", "EdtCodBarra", "Cód.Barra", 14, true, 160);
    EdtNome = Texto("DESCRICAO", "EdtNome", "Descrição", 50);
    // Taken before Texto moves y_ on: the product's name and both buttons share the code's row.
    const int y = y_;
    EdtCodPro = Texto("COD_PRO", "EdtCodPro", "Cod.Prod.(*)", 9, false, 70);
    EdtCodPro->SetHint("Pressione F2 para Consultar ou F3 para Cadastrar Produto");
    EdtNomePro = new common::TEdit(this);
    EdtNomePro->SetName("EdtNomePro");
    EdtNomePro->SetParent(Panel1);
    EdtNomePro->SetReadOnly(true);
    EdtNomePro->SetBounds(206, y, 190, 22);
    // Both buttons are 28 wide and start with the same text as caption and hint.
    const auto botao = [this, y](const char* nome, const char* texto, int x) {
        auto* b = new ui::Button(this);
        b->SetName(nome);
        b->SetParent(Panel1);
        b->SetCaption(texto);
        b->SetHint(texto);
        b->SetBounds(x, y - 1, 28, 24);
        return b;
    };
    BtnConsPro = botao("BtnConsPro", "Consultar Produto", 398);
    BtnAddPro = botao("BtnAddPro", "Cadastrar Produto", 428);
    // The captions are shortened to fit the narrow buttons; the hints keep the full words.
    BtnConsPro->SetCaption("...");
    BtnAddPro->SetCaption("+");
    // The column keeps two decimals, so the field shows two.
    EdtQuant = Valor("QUANT", "EdtQuant", "Quant.");
    EdtUnidade = Texto("UNIDADE", "EdtUnidade", "Unidade", 4, true, 60);
    edtValor = Valor("VALOR", "edtValor", "Valor ");
    common::DefinicaoCampoCodigo pro;
    pro.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "PRODUTO", "COD_PRO", "NOME_PRO"));
    pro.mensagem = "Produto não cadastrado";
    pro.vazioSemMensagem = false;
    // The check is also skipped when the focus goes to the button that registers a product, since
    // the code may not exist yet.
    pro.semVerificar = [this] { return ToolBar1->Focused() || BtnConsPro->Focused() || BtnAddPro->Focused(); };
    pro.consulta = "FrmConsProd";
    pro.tag = 30;
    pro.abreConsulta = [this] {
        // The 30 is the same tag given in pro.tag; keep the two equal. Nothing opens while
        // AbreForm is unset.
        if (AbreForm) AbreForm("TFrmConsProd", 30);
    };
    pro.abreCadastro = [this] {
        if (AbreForm) AbreForm("TFrmCadProduto", 0);
    };
    // Once a product is chosen, the quantity is the next thing to type.
    pro.focoAposConsulta = EdtQuant;
    campoPro_ = std::make_unique<common::CampoCodigo>(*EdtCodPro, *EdtNomePro, std::move(pro), BtnConsPro);
    // pro has been moved from by now, so the click reaches the action through campoPro_.
    BtnAddPro->OnClick = [this](ui::Component&) { campoPro_->Definicao().abreCadastro(); };
    common::TeclasDosCamposPrimeiro(*this, {campoPro_.get()});
    // Leaving the field for the toolbar skips the bar-code check, so the user can cancel with a
    // conflicting code still typed.
    EdtCodBarra->OnExit = [this](ui::Component&) {
        if (!ToolBar1->Focused()) EdtCodBarraExit();
    };
    focoNovo_ = EdtCodBarra;
    // When an existing record is changed, the cursor starts at the description and not at the bar
    // code.
    focoAlterar_ = EdtNome;
    Termina();
}
bool TFrmCadEmbalagem::EdtCodProExit() { return campoPro_->Verifica(); }
bool TFrmCadEmbalagem::EdtCodBarraExit() {
    // The record's own code goes along with the bar code, as 0 while it is blank or not a number.
    // The answer is the message to show, empty when there is no conflict.
    const std::string msg =
        ConflitoCodigoBarra(Logica().Banco(), EdtCodBarra->Text(), platform::sys::StrToIntDef(Trim(codigo->Text()), 0));
    if (msg.empty()) return true;
    ui::ShowMessage(msg);
    // The focus goes back only if the field can take it at that moment.
    if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
    return false;
}
common::Valores TFrmCadEmbalagem::LeValores() const {
    auto v = common::TFrmCadastroTabela::LeValores();
    // The package's code is added to the values the base reads from the fields.
    v["CODIGO"] = codigo->Text();
    return v;
}
void TFrmCadEmbalagem::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    // Brings the product's name up to date with the code the base has just loaded.
    campoPro_->Mostra(campoPro_->Codigo().Text());
}

void RegistraReceptoresDoMenu(common::Banco banco) {
    // Each receiver gets a function that creates its register without an owner; abre turns it into
    // the action run when a row is chosen.
    auto abre = [banco](auto cria) { return common::AbreCadastroNaEscolha(banco, cria); };
    // The number is the tag of the request being answered: 3 for manufacturers, 1 for recipes and
    // employees.
    common::ReceptoresDe("FrmConsLab").Registrar(3, abre([](platform::db::Database& d) { return new TFrmCadLab(nullptr, d); }));
    common::ReceptoresDe("FrmConsReceitas").Registrar(1, abre([](platform::db::Database& d) { return new TFrmCadReceitas(nullptr, d); }));
    common::ReceptoresDe("FrmConsFunc").Registrar(1, abre([](platform::db::Database& d) { return new TFrmCadFunc(nullptr, d); }));
}

// ---- CEST search ----

TfrmBuscaCest::TfrmBuscaCest(ui::Component* owner, platform::db::Database& db, const std::string& ncm)
    : TFrmConsNovo(owner, LayoutDescrito{}), ncm_(ncm), tr_(db), q_(db, tr_), segue_(*this) {
    MontaLayout({.nome = "frmBuscaCest", .titulo = "Localizar CEST para NCM", .largura = 560, .altura = 320,
                 .borda = ui::BorderStyle::Dialog, .posicao = ui::Position::ScreenCenter,
                 .pecas = {PecaGrade(DBGrid, "DBGrid1", {8, 8, 544, 260}, q_,
                                     {{"CEST", "CEST", 80}, {"DESCRICAO", "DESCRIÇÃO", 440}}, &ds_),
                           Peca(BtnConfirmar, "BtnConfirmar", {368, 280, 88, 28}, "Confirmar",
                                [](ui::Button& b) {
                                    b.SetModalResult(ui::mrOk);
                                    // Enter confirms and Esc cancels, through the default and
                                    // cancel buttons.
                                    b.SetDefault(true);
                                }),
                           Peca(BtnCancelar, "BtnCancelar", {464, 280, 88, 28}, "Cancelar",
                                [](ui::Button& b) {
                                    b.SetModalResult(ui::mrCancel);
                                    b.SetCancel(true);
                                })},
                 .formShow = true});
    // Another name for the same grid, not a second one.
    DBGrid1 = DBGrid;
    // From here on the window is told of changes in the query; the destructor has to undo this.
    q_.AddListener(&segue_);
    Criado();
}

TfrmBuscaCest::~TfrmBuscaCest() {
    // The listener goes first, so that no notice reaches a window being destroyed. Then the grid
    // and the data source are detached, because the query is a member and is destroyed before the
    // base part of the window.
    q_.RemoveListener(&segue_);
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    if (tr_.InTransaction()) tr_.Commit();
}

void TfrmBuscaCest::FormShow() {
    // A transaction left from an earlier showing is ended first, so the search starts in a new
    // one.
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    PesquisaCEST(q_, ncm_);
    Atualiza();
}

void TfrmBuscaCest::Atualiza() {
    // With no row there is no code, and the confirm button stays disabled.
    CEST = q_.Active() && !q_.IsEmpty() ? Trim(q_.FieldByName("CEST").AsString()) : std::string();
    BtnConfirmar->SetEnabled(!CEST.empty());
}

std::string TfrmBuscaCest::BuscarCEST(platform::db::Database& db, const std::string& ncm) {
    TfrmBuscaCest f(nullptr, db, ncm);
    const bool ok = f.ShowModal() == ui::mrOk;
    // The current row is read once more after the window closes, while the query still exists.
    f.Atualiza();
    // An empty text means that the search was cancelled; a confirmed choice returns the trimmed
    // code.
    return ok ? f.CEST : std::string();
}

}  // namespace backoffice::products
