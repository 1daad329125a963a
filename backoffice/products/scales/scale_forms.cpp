/*
 * Loads the products sold through scales into a TOrviCargaBal, runs its file generation from a
 * window, and sets up the register and the lookup of the scale sectors. The OK button leads to
 * GerarProdutos, which reads how the company keys its products, has CarregaProdutosBalanca refill
 * the form's carga_ and then calls GerarArquivos; progress comes back through OnProgresso. The
 * chosen folder lives in the local ini file, read on show and written on close. The sector part
 * hands table definitions to the common classes and connects a choice in the lookup with the
 * register.
 */
#include "backoffice/products/scales/scale_forms.h"

#include <common/porta_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::products::scales {

using platform::util::Trim;

namespace {

// FormShow and the OnClose handler each get a fresh object; they must use the same section and key
// for the folder to come back.
platform::sys::TIniFile IniLocal() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
}

}  // namespace

// Reads inside a transaction of its own, which is ended on success and on failure alike. After an
// exception carga may hold just the products read so far.
void CarregaProdutosBalanca(platform::db::Database& db, bool keyedByBarCode, TOrviCargaBal& carga,
                            const std::function<void(const std::string&)>& aviso) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    // The LEFT JOIN keeps products without a recipe, whose INGREDIENTES is then null, while the
    // INNER JOIN drops those whose sector does not exist.
    q.SetSQL("SELECT P.PRODUTO_PESADO_PRO, P.COD_SETOR, P.DESC_CUPOM, P.VALOR_PRO, P.PROMOCAO_PRO, "
             "P.TECLA_ATALHO_PRO, P.INDICE_RECEITA_PRO, P.DIAS_VALIDADE_PRO, P.CODIGO_BARRA_PRO, P.COD_PRO, "
             "S.NOME_SET, R.INGREDIENTES FROM PRODUTO P INNER JOIN SETOR_BALANCA S ON S.COD_SET = P.COD_SETOR "
             "LEFT JOIN RECEITAS R ON R.COD_RECEITA = P.INDICE_RECEITA_PRO "
             "WHERE P.PRODUTO_PESADO_PRO IN ('P', 'U') ORDER BY P.COD_PRO");
    // The form keeps one carga_ for all its runs, so without this a second OK would add the
    // products again.
    carga.Produtos.Clear();
    try {
        q.Open();
        for (; !q.Eof(); q.Next()) {
            auto s = [&](const char* f) { return q.FieldByName(f).AsString(); };
            auto c = [&](const char* f) {
                return q.FieldByName(f).IsNull() ? Currency() : q.FieldByName(f).AsCurrency();
            };
            const std::string barra = Trim(s("CODIGO_BARRA_PRO"));
            // Checked before New(), so that a product passed over leaves no empty item in the
            // list. Six digits is also what the layouts' code fields hold: FieldZ(1234567, 6)
            // would write 123456.
            if (keyedByBarCode && barra.size() > 6) {
                if (aviso) aviso("Verifique o Código de Barras do produto " + s("COD_PRO"));
                continue;
            }
            TOrviCargaBalItem& item = carga.Produtos.New();
            item.Setor.Codigo = q.FieldByName("COD_SETOR").AsInteger();
            item.Setor.Descricao = s("NOME_SET");
            item.TipoValidade = tpvDias;
            item.Tipo = Trim(s("PRODUTO_PESADO_PRO")) == "P" ? tpvPeso : tpvUnidade;
            // A bar code that is no number throws here and ends the load through the catch below,
            // with its item already in the list.
            item.Codigo = keyedByBarCode ? platform::sys::StrToInt(barra) : q.FieldByName("COD_PRO").AsInteger();
            // A promotion price counts only above zero. Null becomes zero through c(), so a
            // product with no promotion falls back to VALOR_PRO.
            item.ValorVenda = c("PROMOCAO_PRO") > Currency() ? c("PROMOCAO_PRO") : c("VALOR_PRO");
            item.Validade = static_cast<std::int16_t>(q.FieldByName("DIAS_VALIDADE_PRO").IsNull()
                                                          ? 0
                                                          : q.FieldByName("DIAS_VALIDADE_PRO").AsInteger());
            item.Descricao = s("DESC_CUPOM");
            item.InformacaoExtra.Receita = s("INGREDIENTES");
        }
    } catch (...) {
        // Nothing was changed, so the commit only ends the read before the error goes on to the
        // caller.
        q.Close();
        tr.Commit();
        throw;
    }
    q.Close();
    tr.Commit();
}

// The position in this list ties the combo to the models: the constructor fills the combo in this
// order and GerarProdutos uses ItemIndex as the index. A model can be chosen in the window only if
// it has an entry here.
const std::vector<ModeloBalanca>& ModelosBalanca() {
    static const std::vector<ModeloBalanca> m = {
        {"Filizola", modFilizola},       {"Toledo", modToledo},           {"Urano", modUrano},
        {"UranoS", modUranoS},           {"ToledoMGV5", modToledoMGV5},   {"ToledoMGV6", modToledoMGV6},
        {"UranoURF32", modUranoURF32},
    };
    return m;
}

// ---- TFrmGeraBalanca

TFrmGeraBalanca::TFrmGeraBalanca(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp) {
    SetName("FrmGeraBalanca");
    SetCaption("Gera Arquivos Balança");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(430, 190);
    auto rotulo = [this](const char* t, int y) {
        auto* l = new ui::Label(this);
        l->SetCaption(t);
        l->SetBounds(10, y, 200, 16);
    };
    rotulo("Modelo Balança", 8);
    ComboBalanca = new common::TComboBox(this);
    ComboBalanca->SetBounds(10, 26, 200, 21);
    ComboBalanca->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& m : ModelosBalanca()) ComboBalanca->Items().Add(m.nome);
    rotulo("Diretório da Balança", 54);
    DirBalanca = new common::TEdit(this);
    DirBalanca->SetBounds(10, 72, 370, 21);
    // Kept as typed: folder names are case-sensitive here.
    DirBalanca->SetHint("Selecione o diretório");
    BtnDir = new ui::Button(this);
    BtnDir->SetCaption("...");
    BtnDir->SetBounds(384, 72, 36, 21);
    BtnDir->SetHint("Selecione o diretório");
    BtnDir->OnClick = [this](ui::Component&) { BtnDirClick(); };
    lblStatus = new ui::Label(this);
    lblStatus->SetBounds(10, 100, 410, 16);
    pb1 = new ui::ProgressBar(this);
    pb1->SetBounds(10, 120, 410, 18);
    BtnOK = new ui::Button(this);
    BtnOK->SetCaption("&OK");
    BtnOK->SetBounds(230, 150, 90, 27);
    BtnOK->OnClick = [this](ui::Component&) { GerarProdutos(); };
    BtnSair = new ui::Button(this);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetBounds(330, 150, 90, 27);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // The generation runs inside the OK click, so the bar and the label need ProcessMessages to be
    // redrawn before it ends.
    carga_.OnProgresso = [this](const std::string& msg, int atual, int total) {
        pb1->SetMax(total);
        pb1->SetPosition(atual);
        lblStatus->SetCaption(msg);
        ui::Application::ProcessMessages();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Saves the folder as it stands in the edit, whether or not files were generated.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        IniLocal().WriteString("configuracaolocal", "caminhobalanca", DirBalanca->Text());
    };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        Close();
        // Zero marks the key as handled, so that Escape goes no further.
        key = 0;
    };
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {ComboBalanca, "ComboBalanca"}, {DirBalanca, "DirBalanca"}, {BtnDir, "BtnDir"}, {BtnOK, "BtnOK"}, {BtnSair, "BtnSair"}, {lblStatus, "lblStatus"}, {pb1, "pb1"}})
        c->SetName(n);
    Criado();
}

// Only the folder is remembered; the model goes back to the first entry each time the window is
// shown.
void TFrmGeraBalanca::FormShow() {
    ComboBalanca->SetItemIndex(0);
    DirBalanca->SetText(IniLocal().ReadString("configuracaolocal", "caminhobalanca"));
    lblStatus->SetCaption("");
}

void TFrmGeraBalanca::BtnDirClick() {
    ui::FolderDialog d(this);
    d.SetTitle("Selecione o diretório");
    d.SetInitialDir(DirBalanca->Text());
    if (d.Execute()) DirBalanca->SetText(d.FileName());
}

void TFrmGeraBalanca::GerarProdutos() {
    const int i = ComboBalanca->ItemIndex();
    // ItemIndex is -1 with nothing selected, and the cast below would turn that into a huge index.
    if (i < 0) {
        ui::ShowMessage("Selecione o tipo de balança");
        return;
    }
    carga_.Modelo = ModelosBalanca()[static_cast<std::size_t>(i)].modelo;
    try {
        platform::db::Transaction tr(db_);
        tr.StartTransaction();
        platform::db::Query q(db_, tr);
        q.SetSQL("SELECT TIPO_CARGA_BALANCA FROM EMPRESA WHERE COD_EMP = :COD");
        q.ParamByName("COD").SetAsInteger(codEmp_);
        q.Open();
        // Bar codes are used only when the setting is exactly 1. A missing company row, a null or
        // another number means COD_PRO.
        const bool porBarra = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
        q.Close();
        // This transaction ends before CarregaProdutosBalanca starts its own on the same database.
        tr.Commit();
        CarregaProdutosBalanca(db_, porBarra, carga_, [](const std::string& m) { ui::ShowMessage(m); });
        // A drive path of the station is mapped below the data root.
        const std::string dir = Trim(DirBalanca->Text());
        // An empty folder is passed on unmapped, so that GerarArquivos answers with its own
        // message asking for one.
        carga_.GerarArquivos(dir.empty() ? dir : platform::sys::MapWindowsPath(dir));
    } catch (const std::exception& e) {
        // Errors of the load and of the generation both end up here; the return keeps the
        // completion message from following them.
        ui::ShowMessage(e.what());
        return;
    }
    ui::ShowMessage("processo concluido");
}

// ---- scale sectors

common::DefinicaoCadastro SetorBalanca() {
    // "C020" is also the code RegistraReceptoresSetor hands to EntraNoForm, so the two must change
    // together.
    return {"SETOR_BALANCA", "COD_SET", {}, "C020", {{"NOME_SET"}}, {{"NOME_SET", "Digite o Nome do Setor", false}},
            "Erro ao Gravar o Setor", {{"PRODUTO", {"COD_SETOR"}}}};
}

common::DefinicaoConsulta ConsSetorBalanca() {
    return {"FrmConsSetor", "dovuzazodav.ini", "SELECT * FROM SETOR_BALANCA", "NOME_SET", "COD_SET", false, {}, {0, 1, 2}};
}

common::TFrmConsTabela* CriaTFrmConsSetor(ui::Component* owner, platform::db::Database& db) {
    return new common::TFrmConsTabela(owner, db, ConsSetorBalanca(), "Consulta de Setores de Balança",
                              {{"COD_SET", "COD.", 60}, {"NOME_SET", "DESCRIÇÃO", 380}});
}

TFrmCadSetor::TFrmCadSetor(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, std::make_unique<common::RegistroCadastro>(db, SetorBalanca()), "cod_set") {
    SetName("FrmCadSetor");
    SetCaption("Cadastro de Setor de Balança");
    EdtNome = Texto("NOME_SET", "EdtNome", "Descrição", 50);
    // Both focus fields take the edit that Texto has just returned, so they must be set after it.
    focoNovo_ = EdtNome;
    focoAlterar_ = EdtNome;
    Termina();
}

// Builds the same lookup window as the free function, on the register's own database.
common::TFrmConsTabela* TFrmCadSetor::CriaConsulta() { return CriaTFrmConsSetor(this, Logica().Banco()); }

void RegistraReceptoresSetor(common::Banco banco) {
    // The handler keeps a copy of banco and calls it at each choice, so the database is asked for
    // when the register opens and not at registration.
    common::ReceptoresDe("FrmConsSetor").Registrar(1, [banco](const common::Escolha& e) {
        int n = 0;
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C020")) return;
        auto* f = new TFrmCadSetor(nullptr, banco());
        // The form is created without an owner, so closing it has to free it.
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        if (!f->MostraCodigo(n)) delete f;  // a row gone meanwhile: no register left hidden
    });
}

}  // namespace backoffice::products::scales
