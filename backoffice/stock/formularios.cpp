#include "backoffice/stock/formularios.h"

#include <common/control_builder.h>
#include <common/porta_forms.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stock {

using platform::util::Trim;

namespace {

std::unique_ptr<common::RegistroCadastro> Reg(platform::db::Database& db, DefinicaoCadastro d) {
    return std::make_unique<common::RegistroCadastro>(db, std::move(d));
}

TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta d, const char* titulo,
                     std::vector<common::ColunaGrade> c, common::Regra regra = {}) {
    return new TFrmConsTabela(owner, db, std::move(d), titulo, c, std::move(regra));
}

}  // namespace

TFrmConsTabela* CriaTFrmConsLocaisEstoque(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsLocaisEstoque(), "Consulta de Locais de Estoque",
                {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsMotivo(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsMotivo(), "Consulta de Motivo de Acerto", {{"COD_MOT", "CÓD.", 60}, {"NOME_MOT", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsGRP(ui::Component* o, platform::db::Database& db) {
    auto* f = Cons(o, db, ConsGRP(), "Consulta de Grupo de ICMS",
                   {{"COD_GRP", "CÓD.", 50}, {"CALC_ICMS_SERVICO", "ICMS/SERVIÇO", 90}, {"NOME_GRP", "DESCRIÇÃO", 220},
                    {"ALIQUOTA_GRP", "ALÍQ.(%)", 60}, {"TIPO_GRP", "TIPO", 50}, {"CST", "CST", 40}},
                   RegraGRP());
    f->DBGrid->Columns()[3].displayFormat = ",#0.00";
    f->DBGrid->ApplyColumns();
    return f;
}
TFrmConsTabela* CriaTFrmConsMarcas(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsMarcas(), "Consulta de Marcas", {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsGrupo(ui::Component* o, platform::db::Database& db) {
    // The caption is the form's name, as it always was.
    return Cons(o, db, ConsGrupo(), "FrmConsGrupo", {{"COD_GRUPO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsSubGrupo(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsSubGrupo(), "Consulta de SubGrupo", {{"COD_SUBGRUPO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}

const products::DefinicaoCadastroNome kCadLocaisEstoque{"FrmCadLocaisEstoque", "Cadastro de Locais de Estoque",
                                                        LocaisEstoque, "codigo", "DESCRICAO", 60, 300,
                                                        CriaTFrmConsLocaisEstoque};
const products::DefinicaoCadastroNome kCadMarcas{"FrmCadMarcas", "Cadastro de Marcas", Marcas, "codigo", "DESCRICAO",
                                                 50, 300, CriaTFrmConsMarcas};

TFrmCadMotivo::TFrmCadMotivo(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, Motivo()), "cod_mot", CriaTFrmConsMotivo) {
    SetName("FrmCadMotivo");
    SetCaption("Cadastro de Motivo de Acerto de Estoque");
    EdtNome = Texto("NOME_MOT", "EdtNome", "Descrição", 50);
    ComboMotivo = Lista("ENTSAI_MOT", "ComboMotivo", "Tipo", {{"ENTRADA", "E"}, {"SAÍDA", "S"}}, 120);
    focoNovo_ = EdtNome;
    Termina();
}
void TFrmCadMotivo::Padroes() { ComboMotivo->SetItemIndex(1); }
void TFrmCadMotivo::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    auto it = v.find("ENTSAI_MOT");
    ComboMotivo->SetItemIndex(it != v.end() && Trim(it->second) == "E" ? 0 : 1);
}

TFrmCadGICMS::TFrmCadGICMS(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, GrupoIcms()), "cod_grp", CriaTFrmConsGRP) {
    SetName("FrmCadGICMS");
    SetCaption("Cadastro de Grupo de ICMS");
    EdtNome = Texto("NOME_GRP", "EdtNome", "Descrição", 50);
    EdtAliq = Valor("ALIQUOTA_GRP", "EdtAliq", "Alíquota(%)");
    ComboTipo = Lista("TIPO_GRP", "ComboTipo", "Tipo", TiposGrupo(), 220);
    EdtCST = Texto("CST", "EdtCST", "CST", 3, true, 50);
    ComboICMSServico = Lista("ICMS_SERVICO_GRP", "ComboICMSServico", "ICMS/SERVIÇO", IcmsServico(), 140);
    CheckECF = Marca("ECF", "CheckECF", "Grupo Usado no ECF");
    focoNovo_ = CheckECF;
    focoAlterar_ = EdtNome;
    Termina();
}
void TFrmCadGICMS::Padroes() {
    ComboTipo->SetItemIndex(0);
    ComboICMSServico->SetItemIndex(0);
}

TFrmCadSecao::TFrmCadSecao(ui::Component* owner, platform::db::Database& db)
    : TFrmCadComConsulta(owner, db, Reg(db, Secao()), "cod_sec", products::CriaTFrmConsSecao, true) {
    SetName("FrmCadSecao");
    SetCaption("Cadastro de Seção");
    EdtNome = Texto("NOME_SEC", "EdtNome", "Descrição", 50);
    CheckBebidas = Marca("BEBIDAS_FUMO_SEC", "CheckBebidas", "Bebidas Alcoólicas / Fumo");
    GroupFoto = new ui::GroupBox(this);
    GroupFoto->SetName("GroupFoto");
    GroupFoto->SetParent(Panel1);
    GroupFoto->SetCaption("Foto");
    GroupFoto->SetBounds(130, y_, 300, 150);
    Image = new ui::Image(this);
    Image->SetName("Image");
    Image->SetParent(GroupFoto);
    Image->SetBounds(8, 18, 180, 124);
    Image->SetStretch(true);
    Image->SetVisible(false);
    BtnFoto = new ui::Button(this);
    BtnFoto->SetName("BtnFoto");
    BtnFoto->SetParent(GroupFoto);
    BtnFoto->SetCaption("&Foto");
    BtnFoto->SetBounds(200, 24, 88, 26);
    BtnLimpa = new ui::Button(this);
    BtnLimpa->SetName("BtnLimpa");
    BtnLimpa->SetParent(GroupFoto);
    BtnLimpa->SetCaption("&Limpa");
    BtnLimpa->SetBounds(200, 58, 88, 26);
    OpenPicture = new ui::OpenDialog(this);
    y_ += 160;
    codigo->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
    BtnFoto->OnClick = [this](ui::Component&) { BtnFotoClick(); };
    BtnLimpa->OnClick = [this](ui::Component&) { BtnLimpaClick(); };
    focoNovo_ = codigo;
    focoAlterar_ = EdtNome;
    Termina();
}
void TFrmCadSecao::Padroes() { BtnLimpaClick(); }
void TFrmCadSecao::BtnFotoClick() {
    Image->SetVisible(true);
    if (!OpenPicture->Execute()) return;
    try {
        Image->LoadFromFile(OpenPicture->FileName());
    } catch (const std::exception&) {
        BtnLimpaClick();
    }
}
void TFrmCadSecao::BtnLimpaClick() {
    Image->SetVisible(false);
    OpenPicture->SetFileName("");
}
Valores TFrmCadSecao::LeValores() const {
    auto v = TFrmCadastroTabela::LeValores();
    v["CAMINHO_FOTO_SEC"] = Image->Visible() ? OpenPicture->FileName() : std::string();
    return v;
}
void TFrmCadSecao::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    auto it = v.find("CAMINHO_FOTO_SEC");
    BtnLimpaClick();
    if (it == v.end() || Trim(it->second).empty()) return;
    try {
        Image->LoadFromFile(it->second);
        OpenPicture->SetFileName(it->second);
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
    if (codigo->Text().empty()) BtnLimpaClick();
}
void TFrmCadSecao::AposGravar(bool) {
    int secao = 0;
    if (!platform::sys::TryStrToInt(Trim(codigo->Text()), secao)) return;
    TFrmSecaoGrupo f(this, Logica().Banco(), secao, EdtNome->Text());
    f.ShowModal();
}

// ---- groups and subgroups ----

namespace {
template <class T>
T* Novo(ui::Component* owner, ui::Control* parent, const char* nome) {
    auto* c = new T(owner);
    c->SetName(nome);
    c->SetParent(parent);
    return c;
}
void SoDigitos(common::TEdit* e) {
    e->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
}
}  // namespace

TFrmSecaoGrupo::TFrmSecaoGrupo(ui::Component* owner, platform::db::Database& db, int secao, const std::string& nome)
    : TForm(owner), db_(db), secao_(secao), grupo_(db, SecaoGrupo()), sub_(db, SecaoSubGrupo()), trGrupo_(db),
      trSub_(db), qGrupo_(db, trGrupo_), qSub_(db, trSub_), segue_(*this) {
    SetName("FrmSecaoGrupo");
    SetCaption("Grupo/subGrupo da Seção " + nome);
    SetBorderStyle(ui::BorderStyle::Single);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 470);
    auto* pg = Novo<ui::GroupBox>(this, this, "PanelGrupos");
    pg->SetCaption("Grupos");
    pg->SetBounds(8, 8, 504, 215);
    auto* ps = Novo<ui::GroupBox>(this, this, "PanelSubGrupos");
    ps->SetCaption("Sub-Grupos");
    ps->SetBounds(8, 228, 504, 215);
    dsGrupo_ = new ui::DataSource(this);
    dsGrupo_->SetDataSet(&qGrupo_);
    dsSub_ = new ui::DataSource(this);
    dsSub_->SetDataSet(&qSub_);
    auto monta = [&](ui::GroupBox* p, ui::DBGrid*& g, const char* gn, ui::DataSource* ds, common::TEdit*& cod,
                     const char* cn, common::TEdit*& nom, const char* nn, ui::Button*& grava, const char* gbn,
                     ui::Button*& exclui, const char* ebn) {
        g = Novo<ui::DBGrid>(this, p, gn);
        g->SetBounds(8, 18, 488, 140);
        g->SetDataSource(ds);
        cod = Novo<common::TEdit>(this, p, cn);
        cod->SetBounds(8, 168, 60, 22);
        SoDigitos(cod);
        nom = Novo<common::TEdit>(this, p, nn);
        nom->SetBounds(76, 168, 240, 22);
        nom->SetMaxLength(80);
        nom->SetCharCase(ui::CharCase::UpperCase);
        grava = Novo<ui::Button>(this, p, gbn);
        grava->SetCaption("&Gravar");
        grava->SetBounds(324, 166, 80, 26);
        exclui = Novo<ui::Button>(this, p, ebn);
        exclui->SetCaption("&Excluir");
        exclui->SetBounds(412, 166, 80, 26);
    };
    monta(pg, DBGrid1, "DBGrid1", dsGrupo_, EdtCodGrupo, "EdtCodGrupo", EdtNomeGrupo, "EdtNomeGrupo", BtnGravaGrupo,
          "BtnGravaGrupo", BtnExcluiGrupo, "BtnExcluiGrupo");
    monta(ps, DBGrid2, "DBGrid2", dsSub_, EdtCodSubGrupo, "EdtCodSubGrupo", EdtNomeSubGrupo, "EdtNomeSubGrupo", Button1,
          "Button1", Button2, "Button2");
    DBGrid1->AddColumn("COD_GRUPO", "COD.", 60);
    DBGrid1->AddColumn("DESCRICAO", "DESCRIÇÃO", 380);
    DBGrid2->AddColumn("COD_SUBGRUPO", "COD.", 60);
    DBGrid2->AddColumn("DESCRICAO", "DESCRIÇÃO", 380);
    auto* sb = Novo<ui::StatusBar>(this, this, "StatusBar1");
    sb->SetAlign(ui::Align::Bottom);
    sb->SetSimpleText("Duplo Clique para Alterar");
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1DblClick(); };
    DBGrid2->OnDblClick = [this](ui::Component&) { DBGrid2DblClick(); };
    BtnGravaGrupo->OnClick = [this](ui::Component&) { BtnGravaGrupoClick(); };
    BtnExcluiGrupo->OnClick = [this](ui::Component&) { BtnExcluiGrupoClick(); };
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
    Button2->OnClick = [this](ui::Component&) { Button2Click(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    common::EscFechaEnterProximo(*this);
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        qSub_.Close();
        qGrupo_.Close();
        if (trGrupo_.InTransaction()) trGrupo_.Commit();
        if (trSub_.InTransaction()) trSub_.Commit();
    };
    qGrupo_.AddListener(&segue_);
    Criado();
}

TFrmSecaoGrupo::~TFrmSecaoGrupo() {
    qGrupo_.RemoveListener(&segue_);
    DBGrid1->SetDataSource(nullptr);
    DBGrid2->SetDataSource(nullptr);
    dsGrupo_->SetDataSet(nullptr);
    dsSub_->SetDataSet(nullptr);
}

void TFrmSecaoGrupo::FormShow() {
    insereGrupo = insereSubGrupo = true;
    BuscaGrupo();
    EdtCodGrupo->SetReadOnly(false);
    EdtCodSubGrupo->SetReadOnly(false);
    EdtCodGrupo->SetFocus();
}

void TFrmSecaoGrupo::BuscaGrupo() {
    qGrupo_.Close();
    if (trGrupo_.InTransaction()) trGrupo_.Commit();
    trGrupo_.StartTransaction();
    qGrupo_.SetSQL("SELECT * FROM SECAO_GRUPO WHERE COD_SEC = :SEC ORDER BY COD_GRUPO");
    qGrupo_.ParamByName("SEC").SetAsInteger(secao_);
    qGrupo_.Open();
    BuscaSubGrupo();
}

int TFrmSecaoGrupo::GrupoAtual() const {
    return qGrupo_.Active() && !qGrupo_.IsEmpty() ? qGrupo_.FieldByName("COD_GRUPO").AsInteger() : 0;
}

void TFrmSecaoGrupo::BuscaSubGrupo() {
    qSub_.Close();
    if (trSub_.InTransaction()) trSub_.Commit();
    trSub_.StartTransaction();
    qSub_.SetSQL("SELECT * FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SEC = :SEC AND COD_GRUPO = :GRUPO ORDER BY COD_SUBGRUPO");
    qSub_.ParamByName("SEC").SetAsInteger(secao_);
    qSub_.ParamByName("GRUPO").SetAsInteger(GrupoAtual());
    qSub_.Open();
}

namespace {
int Maior(platform::db::Database& db, const std::string& sql, const std::vector<int>& chaves) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    q.SetSQL(sql);
    for (std::size_t i = 0; i < chaves.size(); ++i) q.ParamByName("K" + std::to_string(i)).SetAsInteger(chaves[i]);
    q.Open();
    const int n = q.Fields(0).IsNull() ? 1 : q.Fields(0).AsInteger() + 1;
    q.Close();
    tr.Commit();
    return n;
}
}  // namespace

int TFrmSecaoGrupo::OrdemGrupo() { return Maior(db_, "SELECT MAX(COD_GRUPO) FROM SECAO_GRUPO WHERE COD_SEC = :K0", {secao_}); }
int TFrmSecaoGrupo::OrdemSubGrupo() {
    return Maior(db_, "SELECT MAX(COD_SUBGRUPO) FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SEC = :K0 AND COD_GRUPO = :K1",
                 {secao_, GrupoAtual()});
}

void TFrmSecaoGrupo::DBGrid1DblClick() {
    if (!qGrupo_.Active() || qGrupo_.IsEmpty()) return;
    insereGrupo = false;
    EdtCodGrupo->SetText(qGrupo_.FieldByName("COD_GRUPO").AsString());
    EdtCodGrupo->SetReadOnly(true);
    EdtNomeGrupo->SetText(qGrupo_.FieldByName("DESCRICAO").AsString());
    EdtNomeGrupo->SetFocus();
}

void TFrmSecaoGrupo::DBGrid2DblClick() {
    if (!qSub_.Active() || qSub_.IsEmpty()) return;
    insereSubGrupo = false;
    EdtCodSubGrupo->SetText(qSub_.FieldByName("COD_SUBGRUPO").AsString());
    EdtCodSubGrupo->SetReadOnly(true);
    EdtNomeSubGrupo->SetText(qSub_.FieldByName("DESCRICAO").AsString());
    EdtNomeSubGrupo->SetFocus();
}

void TFrmSecaoGrupo::BtnGravaGrupoClick() {
    const auto v = Valores{{"DESCRICAO", EdtNomeGrupo->Text()}};
    if (auto c = grupo_.Verifica(v); !c.ok) {
        ui::ShowMessage(c.mensagem);
        EdtNomeGrupo->SetFocus();
        return;
    }
    std::optional<int> cod;
    int n = 0;
    if (!insereGrupo) cod = GrupoAtual();
    else if (platform::sys::TryStrToInt(Trim(EdtCodGrupo->Text()), n)) cod = n;
    const auto r = grupo_.Gravar(insereGrupo, v, {secao_}, cod);
    if (!r.ok) ui::ShowMessage(r.mensagem);
    insereGrupo = true;
    BuscaGrupo();
    EdtCodGrupo->SetText("");
    EdtNomeGrupo->SetText("");
    EdtCodGrupo->SetReadOnly(false);
    EdtCodGrupo->SetFocus();
}

void TFrmSecaoGrupo::Button1Click() {
    const auto v = Valores{{"DESCRICAO", EdtNomeSubGrupo->Text()}};
    if (auto c = sub_.Verifica(v); !c.ok) {
        ui::ShowMessage(c.mensagem);
        EdtNomeSubGrupo->SetFocus();
        return;
    }
    const int grupo = GrupoAtual();
    // With no group under the cursor there is nothing to file the subgroup under.
    if (grupo == 0) {
        ui::ShowMessage("Erro ao gravar o SubGrupo");
        return;
    }
    std::optional<int> cod;
    int n = 0;
    if (!insereSubGrupo) cod = qSub_.FieldByName("COD_SUBGRUPO").AsInteger();
    else if (platform::sys::TryStrToInt(Trim(EdtCodSubGrupo->Text()), n)) cod = n;
    const auto r = sub_.Gravar(insereSubGrupo, v, {secao_, grupo}, cod);
    if (!r.ok) ui::ShowMessage(r.mensagem);
    insereSubGrupo = true;
    BuscaSubGrupo();
    EdtCodSubGrupo->SetText("");
    EdtNomeSubGrupo->SetText("");
    EdtCodSubGrupo->SetReadOnly(false);
    EdtCodSubGrupo->SetFocus();
}

void TFrmSecaoGrupo::BtnExcluiGrupoClick() {
    if (!qGrupo_.Active() || qGrupo_.IsEmpty()) return;
    if (ui::MessageBox("Confirma a Exclusão do Grupo?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    const auto r = grupo_.Excluir(GrupoAtual(), {secao_});
    if (!r.ok) ui::ShowMessage(r.mensagem == common::kEmUso ? r.mensagem : "Erro ao excluir o grupo");
    BuscaGrupo();
}

void TFrmSecaoGrupo::Button2Click() {
    if (!qSub_.Active() || qSub_.IsEmpty()) return;
    if (ui::MessageBox("Confirma a Exclusão do SubGrupo?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    const auto r = sub_.Excluir(qSub_.FieldByName("COD_SUBGRUPO").AsInteger(), {secao_, GrupoAtual()});
    if (!r.ok) ui::ShowMessage(r.mensagem == common::kEmUso ? r.mensagem : "Erro ao excluir o SubGrupo");
    BuscaSubGrupo();
}

void RegistraReceptoresDoMenu(common::Banco banco) {
    auto abre = [banco](auto cria) {
        return [banco, cria](const common::Escolha& e) {
            int n = 0;
            if (!platform::sys::TryStrToInt(e.codigo, n)) return;
            TFrmCadastroTabela* f = cria(banco());
            if (!common::EntraNoForm(f->Logica().Definicao().acesso)) {
                delete f;
                return;
            }
            f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
            f->MostraCodigo(n);
        };
    };
    common::ReceptoresDe("FrmConsMotivo").Registrar(1, abre([](platform::db::Database& d) { return new TFrmCadMotivo(nullptr, d); }));
    common::ReceptoresDe("FrmConsGRP").Registrar(3, abre([](platform::db::Database& d) { return new TFrmCadGICMS(nullptr, d); }));
    common::ReceptoresDe("FrmConsSecao").Registrar(3, abre([](platform::db::Database& d) { return new TFrmCadSecao(nullptr, d); }));
}

}  // namespace backoffice::stock
