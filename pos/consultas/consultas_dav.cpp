/*
 * Builds the table lookups for sellers, sale types, brands and models, and runs the small dialog
 * that picks a seller. Each factory returns a new form set up by a definition, a column list and,
 * for sellers, a rule that can refuse a row. A chosen row travels back through a temporary
 * receiver registered under the form's definition name and a tag, so the receiver has to exist
 * before the form is shown with that same tag. The seller dialog keeps its answer in atual_, which
 * the caller reads once the window has closed.
 */
#include "pos/consultas/consultas_dav.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <memory>

namespace pos::consultas {

namespace ui = platform::ui;
using platform::util::Trim;

namespace {

// The table name goes into the SQL text as it stands, so pass a fixed identifier: VENDEDOR gives
// "SELECT * FROM VENDEDOR".
common::DefinicaoConsulta Definicao(const char* nome, const char* tabela, const char* colNome, const char* colCodigo,
                                    std::vector<int> tags) {
    common::DefinicaoConsulta d;
    d.nome = nome;
    d.select = std::string("SELECT * FROM ") + tabela;
    d.colunaNome = colNome;
    d.colunaCodigo = colCodigo;
    d.tags = std::move(tags);
    return d;
}

// Alt+M over the base form's keys, where the lookup offers the fiscal menu.
void ComMenuFiscal(common::TFrmConsTabela* f, std::function<void()> menuFiscal, const char* status) {
    if (status) f->StatusBar1->SetSimpleText(status);
    if (!menuFiscal) return;
    // The handler already on the form is copied before it is replaced; without this the base
    // form's own keys would stop working.
    auto anterior = f->OnKeyDown;
    f->OnKeyDown = [anterior, menuFiscal](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (k == 'M' && s.Has(ui::ssAlt)) {
            // The key comes in by reference, and zeroing it marks it as handled so it isn't
            // processed further.
            k = 0;
            menuFiscal();
            return;
        }
        if (anterior) anterior(c, k, s);
    };
}

}  // namespace

common::TFrmConsTabela* CriaTFrmConsVend(ui::Component* owner, platform::db::Database& db) {
    // An empty result accepts the row. Trim makes a padded "N " count as "N", so that seller is
    // refused under tag 3 but accepted under tag 6.
    auto regra = [](int tag, const common::Escolha& e) -> std::optional<common::Recusa> {
        if (tag >= 1 && tag <= 5 && Trim(e["ATIVO_VEND"]) == "N") return common::Recusa{"Vendedor não ativo", false};
        return std::nullopt;
    };
    return new common::TFrmConsTabela(owner, db, Definicao("FrmConsVend", "VENDEDOR", "NOME_VEND", "COD_VEND",
                                                           {1, 2, 3, 4, 5, 6}),
                                      "Consulta de Vendedor",
                                      {{"COD_VEND", "CÓD.", 50}, {"NOME_VEND", "NOME", 280},
                                       {"COMISSAO_VEND", "COMISSÃO", 90}, {"ATIVO_VEND", "ATIVO", 60}},
                                      regra);
}

common::TFrmConsTabela* CriaTFrmConsTipoVenda(ui::Component* owner, platform::db::Database& db,
                                              std::function<void()> menuFiscal) {
    auto* f = new common::TFrmConsTabela(
        owner, db, Definicao("FrmConsTipoVenda", "TIPO_VENDA", "NOME_TPV", "COD_TPV", {0, 1, 2, 3, 4}),
        "Consulta Tipo de Venda",
        {{"COD_TPV", "CÓD.", 50}, {"NOME_TPV", "DESCRIÇÃO", 280}, {"DESCONTO_TPV", "DESCONTO(%)", 90},
         {"ACRESCIMO_TPV", "ACRÉSCIMO(%)", 90}});
    ComMenuFiscal(f, std::move(menuFiscal), "  [ALT + M] Menu Fiscal");
    // Enter on a row picks it, as the double click does (the base form would only move the focus on).
    f->DBGrid->OnKeyDown = [f, base = f->DBGrid->OnKeyDown](ui::Component& c, ui::Word& key, ui::ShiftState s) {
        if (key == ui::VK_RETURN) {
            key = 0;
            f->BtnLocalizarClick();
            return;
        }
        // The capture is evaluated before the assignment, so base holds the grid's earlier handler
        // and not this one. Keys other than Enter still reach it.
        if (base) base(c, key, s);
    };
    return f;
}

namespace {
// Brands and models share the same column names and differ only in form name, table and title.
common::TFrmConsTabela* MarcaOuModelo(ui::Component* owner, platform::db::Database& db, const char* nome,
                                      const char* tabela, const char* titulo) {
    auto* f = new common::TFrmConsTabela(owner, db, Definicao(nome, tabela, "DESCRICAO", "CODIGO", {0}), titulo,
                                         {{"CODIGO", "COD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
    f->DBGrid->OnDblClick = nullptr;  // these two choose by the button only
    return f;
}
}  // namespace

common::TFrmConsTabela* CriaTFrmConsMarcas(ui::Component* owner, platform::db::Database& db,
                                           std::function<void()> menuFiscal) {
    auto* f = MarcaOuModelo(owner, db, "FrmConsMarcas", "MARCAS", "Consulta de Marcas");
    // The null status leaves the status bar text as the form set it.
    ComMenuFiscal(f, std::move(menuFiscal), nullptr);
    return f;
}

common::TFrmConsTabela* CriaTFrmConsModelos(ui::Component* owner, platform::db::Database& db,
                                            std::function<void()> menuFiscal) {
    auto* f = MarcaOuModelo(owner, db, "FrmConsModelos", "MODELOS", "Consulta de Modelo");
    ComMenuFiscal(f, std::move(menuFiscal), "( ALT + M ) Menu Fiscal");
    return f;
}

// Takes ownership of the form and deletes it on return, so pass a fresh one from a factory and
// don't use it afterwards. The form and codigo must not be null.
bool EscolheCodigo(common::TFrmConsTabela* consulta, int tag, ui::Edit* codigo, ui::Edit* nome, ui::Control* foco) {
    std::unique_ptr<common::TFrmConsTabela> f(consulta);
    bool escolheu = false;
    // Declared after f, so it is destroyed first and the receiver never outlives the form it
    // listens to.
    common::ReceptorTemporario receptor(f->Definicao().nome, tag, [&](const common::Escolha& e) {
        codigo->SetText(e.codigo);
        if (nome) nome->SetText(e.nome);
        escolheu = true;
    });
    f->SetTag(tag);
    f->ShowModal();
    // Focus moves only after a real choice; a cancelled lookup leaves it alone.
    if (escolheu && foco && foco->CanFocus()) foco->SetFocus();
    return escolheu;
}

// ---- the seller choice ----

TfrmSelVend::TfrmSelVend(ui::Component* owner, platform::db::Database& db, std::function<void()> menuFiscal)
    : TForm(owner), db_(db) {
    SetName("frmSelVend");
    SetCaption("Selecionar vendedor");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::DesktopCenter);
    // Lets the form see keys before the focused edit does, which Esc and Alt+M below depend on.
    SetKeyPreview(true);
    SetClientSize(420, 130);
    common::CriaRotulo(this, this, "Vendedor", 12, 10, 80, 18);
    cod_vend = common::Cria<common::TEdit>(this, this, "cod_vend", 12, 30, 80, 24);
    common::SoDigitos(*cod_vend);
    BtnConsVend = common::Cria<ui::Button>(this, this, "BtnConsVend", 96, 30, 24, 24);
    BtnConsVend->SetCaption("...");
    BtnConsVend->SetHint("Consultar Vendedor");
    vend = common::CriaRotulo(this, this, "", 126, 34, 280, 18);
    vend->SetName("vend");
    Button1 = common::Cria<ui::Button>(this, this, "Button1", 316, 66, 90, 28);
    Button1->SetCaption("OK");
    StatusBar1 = common::Cria<ui::StatusBar>(this, this, "StatusBar1", 0, 106, 420, 24);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("ESC para Sair          [ALT + M] Menu Fiscal");

    cod_vend->OnExit = [this](ui::Component&) { cod_vendExit(); };
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
    BtnConsVend->OnClick = [this](ui::Component&) { BtnConsVendClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnKeyDown = [this, menuFiscal](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            // Drops whatever was typed: opened with seller 7 and 9 in the field, Esc answers 7
            // while OK answers 9.
            atual_ = cod_vendi;
            Close();
        } else if (k == 'M' && s.Has(ui::ssAlt)) {
            k = 0;
            if (menuFiscal) menuFiscal();
        }
    };
    Criado();
}

namespace {
// The seller's name, or nothing when the code names none.
std::optional<std::string> NomeVendedor(platform::db::Database& db, int codigo) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    q.SetSQL("SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :C");
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
    std::optional<std::string> r;
    // No row leaves the result empty, while a row with a blank name gives an empty string, so
    // callers can tell an unknown seller from an unnamed one.
    if (!q.Eof()) r = Trim(q.Fields(0).AsString());
    q.Close();
    scope.Commit();
    return r;
}
// Text that isn't a number counts as 0: " 12 " gives 12, while "" and "abc" give 0.
int CodigoDe(const ui::Edit* e) {
    int n = 0;
    return platform::sys::TryStrToInt(Trim(e->Text()), n) ? n : 0;
}
}  // namespace

void TfrmSelVend::FormShow() {
    // Set cod_vendi before showing the window. Copying it here means that closing without OK still
    // answers the caller's seller.
    atual_ = cod_vendi;
    cod_vend->SetText(std::to_string(cod_vendi));
    try {
        // An unknown code just shows a blank name here; the message is left to cod_vendExit, once
        // the user leaves the field.
        vend->SetCaption(NomeVendedor(db_, cod_vendi).value_or(""));
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Selecionar vendedor", "ERRO");
    }
    cod_vend->SetFocus();
}

void TfrmSelVend::cod_vendExit() {
    try {
        const auto nome = NomeVendedor(db_, CodigoDe(cod_vend));
        if (!nome) {
            common::MensagemDialogo("Vendedor não cadastrado", "", "INFO");
            // The unknown code is replaced by 0, so an OK pressed after this reads 0 and not the
            // rejected number.
            cod_vend->SetText("0");
            vend->SetCaption("");
            return;
        }
        vend->SetCaption(*nome);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Selecionar vendedor", "ERRO");
    }
}

void TfrmSelVend::Button1Click() {
    atual_ = CodigoDe(cod_vend);
    Close();
}

void TfrmSelVend::BtnConsVendClick() {
    std::unique_ptr<common::TFrmConsTabela> f(CriaTFrmConsVend(this, db_));
    // The receiver's tag must equal the one set on the form below. The name comes from the chosen
    // row, so no extra query is needed.
    common::ReceptorTemporario receptor(f->Definicao().nome, 6, [this](const common::Escolha& e) {
        cod_vend->SetText(e.codigo);
        vend->SetCaption(e.nome);
    });
    f->SetTag(6);
    f->ShowModal();
}

}  // namespace pos::consultas
