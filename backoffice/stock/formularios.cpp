/*
 * Defines registration windows for stock tables and the lookup windows that go with them. Simple
 * tables are described by data alone, while reasons, ICMS groups and sections have forms of their
 * own. After a section is saved, its form opens TFrmSecaoGrupo as a modal window, where groups and
 * their subgroups are edited on two grids. Both levels share the same helpers, each working on a
 * Nivel that holds the level's record logic, query, inputs and insert flag. A save runs in a fixed
 * order: check, write, read the list again, clear the inputs.
 */
#include "backoffice/stock/formularios.h"

#include <backoffice/products/controles.h>
#include <common/cadastro_na_escolha.h>
#include <common/control_builder.h>
#include <common/eventos_form.h>
#include <common/porta_forms.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <optional>

namespace backoffice::stock {

using platform::util::Trim;

// The lookup creators here differ in definition, title and columns but share one signature, so a
// registration form can take the creator as a plain function pointer and build its lookup when
// needed.
TFrmConsTabela* CriaTFrmConsLocaisEstoque(ui::Component* o, platform::db::Database& db) {
    return new TFrmConsTabela(o, db, ConsLocaisEstoque(), "Consulta de Locais de Estoque",
                              {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsMotivo(ui::Component* o, platform::db::Database& db) {
    return new TFrmConsTabela(o, db, ConsMotivo(), "Consulta de Motivo de Acerto",
                              {{"COD_MOT", "CÓD.", 60}, {"NOME_MOT", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsGRP(ui::Component* o, platform::db::Database& db) {
    auto* f = new TFrmConsTabela(o, db, ConsGRP(), "Consulta de Grupo de ICMS",
                                 {{"COD_GRP", "CÓD.", 50}, {"CALC_ICMS_SERVICO", "ICMS/SERVIÇO", 90},
                                  {"NOME_GRP", "DESCRIÇÃO", 220}, {"ALIQUOTA_GRP", "ALÍQ.(%)", 60},
                                  {"TIPO_GRP", "TIPO", 50}, {"CST", "CST", 40}},
                                 RegraGRP());
    // Found by position: index 3 is ALIQUOTA_GRP in the list above, so a column inserted before it
    // would take the format instead. ApplyColumns follows because the change is made after the
    // grid was set up.
    f->DBGrid->Columns()[3].displayFormat = ",#0.00";
    f->DBGrid->ApplyColumns();
    return f;
}
TFrmConsTabela* CriaTFrmConsMarcas(ui::Component* o, platform::db::Database& db) {
    return new TFrmConsTabela(o, db, ConsMarcas(), "Consulta de Marcas",
                              {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsGrupo(ui::Component* o, platform::db::Database& db) {
    // The caption is the form's name, as it always was.
    return new TFrmConsTabela(o, db, ConsGrupo(), "FrmConsGrupo",
                              {{"COD_GRUPO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsSubGrupo(ui::Component* o, platform::db::Database& db) {
    return new TFrmConsTabela(o, db, ConsSubGrupo(), "Consulta de SubGrupo",
                              {{"COD_SUBGRUPO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}

const products::DefinicaoCadastroNome kCadLocaisEstoque{"FrmCadLocaisEstoque", "Cadastro de Locais de Estoque",
                                                        LocaisEstoque, "codigo", "DESCRICAO", 60, 300,
                                                        CriaTFrmConsLocaisEstoque};
const products::DefinicaoCadastroNome kCadMarcas{"FrmCadMarcas", "Cadastro de Marcas", Marcas, "codigo", "DESCRICAO",
                                                 50, 300, CriaTFrmConsMarcas};

TFrmCadMotivo::TFrmCadMotivo(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, std::make_unique<common::RegistroCadastro>(db, Motivo()), "cod_mot",
                         CriaTFrmConsMotivo) {
    SetName("FrmCadMotivo");
    SetCaption("Cadastro de Motivo de Acerto de Estoque");
    EdtNome = Texto("NOME_MOT", "EdtNome", "Descrição", 50);
    // Each entry pairs the text shown with the value stored, so SAÍDA is kept as S. Padroes and
    // Preenche rely on this order: 0 is ENTRADA, 1 is SAÍDA.
    ComboMotivo = Lista("ENTSAI_MOT", "ComboMotivo", "Tipo", {{"ENTRADA", "E"}, {"SAÍDA", "S"}}, 120);
    focoNovo_ = EdtNome;
    Termina();
}
void TFrmCadMotivo::Padroes() { ComboMotivo->SetItemIndex(1); }
// Sets the list again after the base has filled the fields. Only a value that trims to "E" selects
// ENTRADA, so "E " gives position 0, while a blank, a missing column or anything else gives SAÍDA.
void TFrmCadMotivo::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    auto it = v.find("ENTSAI_MOT");
    ComboMotivo->SetItemIndex(it != v.end() && Trim(it->second) == "E" ? 0 : 1);
}

TFrmCadGICMS::TFrmCadGICMS(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, std::make_unique<common::RegistroCadastro>(db, GrupoIcms()), "cod_grp",
                         CriaTFrmConsGRP) {
    SetName("FrmCadGICMS");
    SetCaption("Cadastro de Grupo de ICMS");
    EdtNome = Texto("NOME_GRP", "EdtNome", "Descrição", 50);
    EdtAliq = Valor("ALIQUOTA_GRP", "EdtAliq", "Alíquota(%)");
    ComboTipo = Lista("TIPO_GRP", "ComboTipo", "Tipo", TiposGrupo(), 220);
    EdtCST = Texto("CST", "EdtCST", "CST", 3, true, 50);
    ComboICMSServico = Lista("ICMS_SERVICO_GRP", "ComboICMSServico", "ICMS/SERVIÇO", IcmsServico(), 140);
    CheckECF = Marca("ECF", "CheckECF", "Grupo Usado no ECF");
    // A new group starts on the ECF mark, an existing one on its description.
    focoNovo_ = CheckECF;
    focoAlterar_ = EdtNome;
    Termina();
}
void TFrmCadGICMS::Padroes() {
    ComboTipo->SetItemIndex(0);
    ComboICMSServico->SetItemIndex(0);
}

TFrmCadSecao::TFrmCadSecao(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, std::make_unique<common::RegistroCadastro>(db, Secao()), "cod_sec",
                         products::CriaTFrmConsSecao, true) {
    SetName("FrmCadSecao");
    SetCaption("Cadastro de Seção");
    EdtNome = Texto("NOME_SEC", "EdtNome", "Descrição", 50);
    CheckBebidas = Marca("BEBIDAS_FUMO_SEC", "CheckBebidas", "Bebidas Alcoólicas / Fumo");
    using common::Cria;
    GroupFoto = Cria<ui::GroupBox>(this, Panel1, "GroupFoto", 130, y_, 300, 150);
    GroupFoto->SetCaption("Foto");
    Image = Cria<ui::Image>(this, GroupFoto, "Image", 8, 18, 180, 124);
    Image->SetStretch(true);
    // The picture's visibility doubles as the sign that the section has a photo: LeValores hands
    // on the path only while it is visible. Code that shows or hides the picture therefore also
    // decides what is saved.
    Image->SetVisible(false);
    BtnFoto = products::CriaBotao(this, GroupFoto, "BtnFoto", "&Foto", 200, 24, 88, 26);
    BtnLimpa = products::CriaBotao(this, GroupFoto, "BtnLimpa", "&Limpa", 200, 58, 88, 26);
    OpenPicture = new ui::OpenDialog(this);
    // y_ is the height at which the next control goes. The box is 150 high, so moving by 160
    // leaves a gap of 10 below it.
    y_ += 160;
    common::SoDigitos(*codigo);
    BtnFoto->OnClick = [this](ui::Component&) { BtnFotoClick(); };
    BtnLimpa->OnClick = [this](ui::Component&) { BtnLimpaClick(); };
    focoNovo_ = codigo;
    focoAlterar_ = EdtNome;
    Termina();
}
// Without this a new section would start with the photo of the one shown before.
void TFrmCadSecao::Padroes() { BtnLimpaClick(); }
void TFrmCadSecao::BtnFotoClick() {
    Image->SetVisible(true);
    if (!OpenPicture->Execute()) return;
    try {
        Image->LoadFromFile(OpenPicture->FileName());
    } catch (const std::exception&) {
        // A file that cannot be loaded as a picture is forgotten at once, so its path does not
        // reach LeValores.
        BtnLimpaClick();
    }
}
void TFrmCadSecao::BtnLimpaClick() {
    Image->SetVisible(false);
    OpenPicture->SetFileName("");
}
Valores TFrmCadSecao::LeValores() const {
    auto v = TFrmCadastroTabela::LeValores();
    // With the picture hidden the column is still present, as an empty string, so a removed photo
    // is passed on as a change and not left out.
    v["CAMINHO_FOTO_SEC"] = Image->Visible() ? OpenPicture->FileName() : std::string();
    return v;
}
// Fills the base's fields, then the photo. The photo is cleared before the path is looked at, so a
// section without one does not keep the picture of the section shown before.
void TFrmCadSecao::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    auto it = v.find("CAMINHO_FOTO_SEC");
    BtnLimpaClick();
    if (it == v.end() || Trim(it->second).empty()) return;
    try {
        Image->LoadFromFile(it->second);
        OpenPicture->SetFileName(it->second);
        // Shown only after the load has succeeded; when LoadFromFile throws, the handler leaves no
        // picture and no path.
        Image->SetVisible(true);
    } catch (const std::exception&) {
        BtnLimpaClick();
    }
}
void TFrmCadSecao::BtnCancelarClick() {
    TFrmCadastroTabela::BtnCancelarClick();
    BtnLimpaClick();
}
void TFrmCadSecao::BtnExcluirClick() {
    TFrmCadastroTabela::BtnExcluirClick();
    // An empty code after the base's delete is taken to mean that the section is gone. If a code
    // is still there, the section stays on screen and so does its photo.
    if (codigo->Text().empty()) BtnLimpaClick();
}
// Opens the groups of the section just saved, whatever the flag says. A code that is blank or not
// a number opens nothing. The window is a local object, which is enough because ShowModal returns
// only when it is closed.
void TFrmCadSecao::AposGravar(bool) {
    int secao = 0;
    if (!platform::sys::TryStrToInt(Trim(codigo->Text()), secao)) return;
    TFrmSecaoGrupo f(this, Logica().Banco(), secao, EdtNome->Text());
    f.ShowModal();
}

// ---- groups and subgroups ----

TFrmSecaoGrupo::Nivel::Nivel(platform::db::Database& db, DefinicaoCadastro d, const char* c, platform::db::Query& q)
    : reg(db, std::move(d)), chave(c), q(q) {}

// The code of the row under the grid's cursor, or 0 when the query is closed or empty.
// Button1Click reads 0 as "no group", so 0 cannot serve as a real group code.
int TFrmSecaoGrupo::Nivel::Atual() const { return q.Active() && !q.IsEmpty() ? q.FieldByName(chave).AsInteger() : 0; }

namespace {

common::DefinicaoCabecalho CabecalhoDaSecao() {
    common::DefinicaoCabecalho d;
    d.barraPropria = true;
    return d;
}

// Describes both grids to the master-detail base: the groups are listed by section, the subgroups
// by section and by the group under the cursor of the first query.
common::DefinicaoItens GruposDaSecao() {
    common::DefinicaoItens d;
    d.colunas = {{"COD_GRUPO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}};
    d.colunasSub = {{"COD_SUBGRUPO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}};
    d.ultimaLinha = false;
    d.abre = [](platform::db::Query& q, int secao) {
        q.SetSQL("SELECT * FROM SECAO_GRUPO WHERE COD_SEC = :SEC ORDER BY COD_GRUPO");
        q.ParamByName("SEC").SetAsInteger(secao);
        q.Open();
    };
    d.abreSub = [](platform::db::Query& q, int secao, platform::db::Query& grupos) {
        q.SetSQL("SELECT * FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SEC = :SEC AND COD_GRUPO = :GRUPO ORDER BY COD_SUBGRUPO");
        q.ParamByName("SEC").SetAsInteger(secao);
        // With no group under the cursor the query runs for group 0, so the subgroup list does not
        // keep showing the rows of an earlier group.
        q.ParamByName("GRUPO").SetAsInteger(grupos.Active() && !grupos.IsEmpty() ? grupos.FieldByName("COD_GRUPO").AsInteger() : 0);
        q.Open();
    };
    return d;
}

}  // namespace

// Builds the inputs and buttons of one level and is called once for each. The button parameters
// are references to the form's members, which are therefore set only when this returns.
void TFrmSecaoGrupo::Monta(ui::GroupBox* p, Nivel& n, ui::DBGrid* grade, const char* cod, const char* nome,
                           ui::Button*& grava, const char* nomeGrava, ui::Button*& exclui, const char* nomeExclui) {
    using common::Cria;
    n.cod = Cria<common::TEdit>(this, p, cod, 8, 168, 60);
    common::SoDigitos(*n.cod);
    n.nome = Cria<common::TEdit>(this, p, nome, 76, 168, 240);
    n.nome->SetMaxLength(80);
    n.nome->SetCharCase(ui::CharCase::UpperCase);
    grava = Cria<ui::Button>(this, p, nomeGrava, 324, 166, 80, 26);
    grava->SetCaption("&Gravar");
    exclui = Cria<ui::Button>(this, p, nomeExclui, 412, 166, 80, 26);
    exclui->SetCaption("&Excluir");
    // Captures the level by reference, so n has to live as long as the grid can be clicked; grupo_
    // and sub_ do, being members of the form.
    grade->OnDblClick = [&n](ui::Component&) { Altera(n); };
}

// Both levels work on the base's own queries, Itens and SubItens, which also feed the grids. That
// is why Atual and Altera see the row the user has selected.
TFrmSecaoGrupo::TFrmSecaoGrupo(ui::Component* owner, platform::db::Database& db, int secao, const std::string& nome)
    : TFrmMestreDetalhe(owner, db, CabecalhoDaSecao(), GruposDaSecao()), secao_(secao),
      grupo_(db, SecaoGrupo(), "COD_GRUPO", Itens()), sub_(db, SecaoSubGrupo(), "COD_SUBGRUPO", SubItens()) {
    SetName("FrmSecaoGrupo");
    SetCaption("Grupo/subGrupo da Seção " + nome);
    SetBorderStyle(ui::BorderStyle::Single);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 470);
    auto* pg = common::Cria<ui::GroupBox>(this, this, "PanelGrupos", 8, 8, 504, 215);
    pg->SetCaption("Grupos");
    auto* ps = common::Cria<ui::GroupBox>(this, this, "PanelSubGrupos", 8, 228, 504, 215);
    ps->SetCaption("Sub-Grupos");
    // Each grid before its inputs, as the tab order goes.
    CriaGrade(pg, {8, 18, 488, 140});
    Monta(pg, grupo_, DBGrid1, "EdtCodGrupo", "EdtNomeGrupo", BtnGravaGrupo, "BtnGravaGrupo", BtnExcluiGrupo,
          "BtnExcluiGrupo");
    CriaGradeSub(ps, {8, 18, 488, 140});
    // Taken after CriaGradeSub has made the grid and before Monta, which sets its double click.
    DBGrid2 = GradeSub;
    Monta(ps, sub_, DBGrid2, "EdtCodSubGrupo", "EdtNomeSubGrupo", Button1, "Button1", Button2, "Button2");
    // These names point at controls made by Monta, so they can be assigned only after both calls.
    // The same holds for the buttons passed to AoClicar below.
    EdtCodGrupo = grupo_.cod;
    EdtNomeGrupo = grupo_.nome;
    EdtCodSubGrupo = sub_.cod;
    EdtNomeSubGrupo = sub_.nome;
    auto* sb = new ui::StatusBar(this);
    sb->SetName("StatusBar1");
    sb->SetParent(this);
    sb->SetAlign(ui::Align::Bottom);
    sb->SetSimpleText("Duplo Clique para Alterar");
    common::AoClicar(this, {{BtnGravaGrupo, &TFrmSecaoGrupo::BtnGravaGrupoClick},
                            {BtnExcluiGrupo, &TFrmSecaoGrupo::BtnExcluiGrupoClick},
                            {Button1, &TFrmSecaoGrupo::Button1Click},
                            {Button2, &TFrmSecaoGrupo::Button2Click}});
    OnShow = [this](ui::Component&) { FormShow(); };
    common::EscFechaEnterProximo(*this);
    Criado();
}

void TFrmSecaoGrupo::FormShow() {
    // Both levels begin in insert mode, so typing and saving adds a row until a double click calls
    // Altera.
    grupo_.insere = sub_.insere = true;
    BuscaGrupo();
    EdtCodGrupo->SetReadOnly(false);
    EdtCodSubGrupo->SetReadOnly(false);
    EdtCodGrupo->SetFocus();
}

// Loads the selected row for alteration and does nothing on an empty list. The code identifies the
// row, so it is locked here; Limpa unlocks it after the save.
void TFrmSecaoGrupo::Altera(Nivel& n) {
    if (!n.q.Active() || n.q.IsEmpty()) return;
    n.insere = false;
    n.cod->SetText(n.q.FieldByName(n.chave).AsString());
    n.cod->SetReadOnly(true);
    n.nome->SetText(n.q.FieldByName("DESCRICAO").AsString());
    n.nome->SetFocus();
}

// Checks the description before anything is written. On refusal it shows the reason, returns to
// the field and leaves insert mode as it was, so the user can correct the text and save again.
bool TFrmSecaoGrupo::Confere(Nivel& n) {
    const auto c = n.reg.Verifica(Valores{{"DESCRICAO", n.nome->Text()}});
    if (c.ok) return true;
    ui::ShowMessage(c.mensagem);
    n.nome->SetFocus();
    return false;
}

// Writes one row of a level. `pais` lists the parent codes from the top down: the section for a
// group, the section and the group for a subgroup. In insert mode a typed "12" is passed as code
// 12, while a blank or unreadable code is passed as no code at all.
void TFrmSecaoGrupo::Grava(Nivel& n, const std::vector<int>& pais) {
    std::optional<int> cod;
    int typed = 0;
    if (!n.insere) cod = n.Atual();
    else if (platform::sys::TryStrToInt(Trim(n.cod->Text()), typed)) cod = typed;
    const auto r = n.reg.Gravar(n.insere, Valores{{"DESCRICAO", n.nome->Text()}}, pais, cod);
    if (!r.ok) ui::ShowMessage(r.mensagem);
    // Goes back to insert mode even when the write was refused, in step with Limpa, which the
    // callers run next and which empties the inputs in both cases.
    n.insere = true;
}

void TFrmSecaoGrupo::Limpa(Nivel& n) {
    n.cod->SetText("");
    n.nome->SetText("");
    n.cod->SetReadOnly(false);
    n.cod->SetFocus();
}

// Returns true once the user has confirmed, even if the delete then failed, so the caller reads
// the list again in both cases. An empty list or a "No" returns false and leaves everything as it
// is.
bool TFrmSecaoGrupo::Exclui(Nivel& n, const std::vector<int>& pais, const char* pergunta, const char* erro) {
    if (!n.q.Active() || n.q.IsEmpty()) return false;
    if (ui::MessageBox(pergunta, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    const auto r = n.reg.Excluir(n.Atual(), pais);
    // Only the message for a record in use is shown as received; any other failure gets the
    // caller's own wording.
    if (!r.ok) ui::ShowMessage(r.mensagem == common::kEmUso ? r.mensagem : erro);
    return true;
}

void TFrmSecaoGrupo::BtnGravaGrupoClick() {
    if (!Confere(grupo_)) return;
    // Grava reads the inputs, so Limpa has to come last; the list is read again in between to show
    // the saved row.
    Grava(grupo_, {secao_});
    BuscaGrupo();
    Limpa(grupo_);
}

void TFrmSecaoGrupo::Button1Click() {
    if (!Confere(sub_)) return;
    const int grupo = grupo_.Atual();
    // With no group under the cursor there is nothing to file the subgroup under.
    if (grupo == 0) {
        ui::ShowMessage("Erro ao gravar o SubGrupo");
        return;
    }
    // Only the subgroup list is read again, so the group stays selected and several subgroups can
    // be added to it in a row.
    Grava(sub_, {secao_, grupo});
    BuscaSubGrupo();
    Limpa(sub_);
}

void TFrmSecaoGrupo::BtnExcluiGrupoClick() {
    if (Exclui(grupo_, {secao_}, "Confirma a Exclusão do Grupo?", "Erro ao excluir o grupo")) BuscaGrupo();
}

// With no group selected the second parent code is 0, but the subgroup list is then the one for
// group 0; if that is empty, Exclui returns before using the codes.
void TFrmSecaoGrupo::Button2Click() {
    if (Exclui(sub_, {secao_, grupo_.Atual()}, "Confirma a Exclusão do SubGrupo?", "Erro ao excluir o SubGrupo"))
        BuscaSubGrupo();
}

// Links three lookups to the registration form that belongs to each. What is registered wraps a
// function that creates the form, not the form itself, so no window is built and no table is read
// at this point.
void RegistraReceptoresDoMenu(common::Banco banco) {
    auto abre = [banco](auto cria) { return common::AbreCadastroNaEscolha(banco, cria); };
    common::ReceptoresDe("FrmConsMotivo").Registrar(1, abre([](platform::db::Database& d) { return new TFrmCadMotivo(nullptr, d); }));
    common::ReceptoresDe("FrmConsGRP").Registrar(3, abre([](platform::db::Database& d) { return new TFrmCadGICMS(nullptr, d); }));
    common::ReceptoresDe("FrmConsSecao").Registrar(3, abre([](platform::db::Database& d) { return new TFrmCadSecao(nullptr, d); }));
}

}  // namespace backoffice::stock
