/*
 * Puts the seller register and its lookup on screen, and asks for the supervisor password before a
 * customer is blocked or unblocked. The register takes its mechanics from the common table form
 * but saves through GravaVendedor, which handles the password. The password prompt answers through
 * the Liberada flag and the aoResponder callback. AlteraSituacaoCliente reads that flag once the
 * modal window has closed, and only then looks up and changes the customer's state.
 */
#include "backoffice/sales/vendedores_form.h"

#include "backoffice/sales/clientes.h"
#include "backoffice/sales/comissoes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/regioes_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

TFrmCadVend::TFrmCadVend(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, std::make_unique<common::RegistroCadastro>(db, Vendedor()), "cod_vend") {
    SetName("FrmCadVend");
    SetCaption("Cadastro de Vendedor");
    EdtNome = Texto("NOME_VEND", "EdtNome", "Descrição", 50);
    ComboAtivo = Lista("ATIVO_VEND", "ComboAtivo", "Ativo", {{"SIM", "S"}, {"NÃO", "N"}}, 80);
    EdtComissao = Valor("COMISSAO_VEND", "EdtComissao", "Comissão sem Desconto (%)");
    // Kept before the code field is created, because y_ moves on with the layout; the region's
    // name and the lookup button use it to sit on the same row as the code.
    const int y = y_;
    EdtCodRegiao = Texto("COD_REGIAO", "EdtCodRegiao", "Cód Região", 6, false, 60);
    EdtRegiao = common::Cria<common::TEdit>(this, Panel1, "EdtRegiao", 200, y, 240);
    EdtRegiao->SetReadOnly(true);
    // Has no column name, as the register's definition has no password column; Preenche and
    // BtnGravarClick handle this field by hand.
    EdtSenha = Texto("", "EdtSenha", "Senha :", 50, false, 160);
    EdtSenha->SetPasswordChar('*');
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "REGIAO", "COD", "DESCRICAO");
    d.mensagem = "Região não Encontrada";
    d.limpaCodigo = true;
    // Answers true while one of the register's buttons has the focus, so that going to Cancelar or
    // Sair, for instance, does not depend on a valid region code.
    d.semVerificar = [this] {
        for (auto* b : {BtnNovo, BtnGravar, BtnCancelar, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair})
            if (b->Focused()) return true;
        return false;
    };
    BtnConsRegiao = ComTexto<ui::Button>(this, Panel1, "BtnConsRegiao", "Consultar", 446, y, 80);
    d.consulta = "frmConsRegiao";
    d.tag = 2;
    d.criaConsulta = [this] { return new TfrmConsRegiao(this, Logica().Banco()); };
    // Comes after both edits and the button exist, since it is given all three; `d` is moved from
    // here and must be complete by now.
    regiao = std::make_unique<common::CampoCodigo>(*EdtCodRegiao, *EdtRegiao, std::move(d), BtnConsRegiao);
    BtnComissoes = ComTexto<ui::Button>(this, Panel1, "BtnComissoes", "Cadastro de Comissões X Desconto", 200, y_ + 4,
                                        240, 26);
    BtnComissoes->OnClick = [this](ui::Component&) { BtnComissoesClick(); };
    y_ += 34;
    focoNovo_ = ComboAtivo;
    focoAlterar_ = ComboAtivo;
    Termina(480);
}

// The bands hang on a seller code, so an empty, non-numeric or zero code opens nothing. Code and
// name are handed over before ShowModal, which blocks until the window closes.
void TFrmCadVend::BtnComissoesClick() {
    const int cod = platform::sys::StrToIntDef(Trim(codigo->Text()), 0);
    if (cod <= 0) return;
    TfrmCadComissosXDescontos f(this, Logica().Banco());
    f.cod_vend = cod;
    f.nome_vend = Trim(EdtNome->Text());
    f.ShowModal();
}

// Item 0 is "SIM": a new seller starts active.
void TFrmCadVend::Padroes() { ComboAtivo->SetItemIndex(0); }

void TFrmCadVend::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    // The stored password is never shown.
    EdtSenha->SetText("");
    // Needs the base call above to have run, because the name is looked up from the code it put in
    // EdtCodRegiao.
    regiao->Mostra(Trim(EdtCodRegiao->Text()));
}

// Calls the TFrmCadastroNovo version directly, passing over the one of the table form, and leaves
// the writing to GravaVendedor. On failure `inserindo` and the typed fields stay as they are, so a
// second try is still the same insert or update.
bool TFrmCadVend::BtnGravarClick() {
    if (!common::TFrmCadastroNovo::BtnGravarClick()) return false;
    DadosVendedor d;
    d.nome = EdtNome->Text();
    // Only item 1 ("NÃO") makes the seller inactive; no selection (-1) counts as active.
    d.ativo = ComboAtivo->ItemIndex() != 1;
    d.comissao = EdtComissao->Value();
    // A code of 0 leaves the optional empty, which GravaVendedor stores as NULL.
    if (const int r = regiao->Inteiro(); r > 0) d.regiao = r;
    d.senha = EdtSenha->Text();
    try {
        const int cod = GravaVendedor(Logica().Banco(), inserindo, d, platform::sys::StrToIntDef(Trim(codigo->Text()), 0));
        // Shows the number a new seller was given, so that the next save, now an update, finds its
        // row.
        codigo->SetText(std::to_string(cod));
    } catch (const std::exception& e) {
        const std::string m = e.what();
        // The reaction is chosen by the message text, so these strings must stay equal to the ones
        // GravaVendedor throws.
        if (m == common::kSemPermissao) common::MostraSemPermissao();
        else ui::MessageBox(m, "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        if (m == "Digite o Nome do Vendedor" && EdtNome->CanFocus()) EdtNome->SetFocus();
        return false;
    }
    // An empty field means "keep the stored password", so the next save does not hash and write
    // this one again.
    EdtSenha->SetText("");
    inserindo = false;
    Botoes('G');
    return true;
}

common::TFrmConsTabela* TFrmCadVend::CriaConsulta() { return CriaTFrmConsVend(this, Logica().Banco()); }

common::TFrmConsTabela* CriaTFrmConsVend(ui::Component* owner, platform::db::Database& db) {
    auto* c = new common::TFrmConsTabela(owner, db, ConsVend(), "Consulta de Vendedor",
                                         {{"COD_VEND", "CÓD.", 60}, {"NOME_VEND", "NOME", 280}, {"COMISSAO_VEND", "COMISSÃO", 90}},
                                         RegraConsVend);
    // The grid has no column for ATIVO_VEND, so the red row is what tells an inactive seller
    // apart.
    c->DBGrid->OnRowColor = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        if (auto* f = d.FindField("ATIVO_VEND"); f && Trim(f->AsString()) == "N") return ui::clRed;
        return std::nullopt;
    };
    return c;
}

// ---- supervisor password ----

TFrmSenhaLiberaVenda::TFrmSenhaLiberaVenda(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TForm(owner), db_(db), codEmp_(codEmp), codUsu_(codUsu) {
    SetName("FrmSenhaLiberaVenda");
    SetCaption("Senha para Liberar Venda");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(300, 70);
    common::CriaRotulo(this, this, "Senha :", 10, 24);
    EdtSenha = common::Cria<common::TEdit>(this, this, "EdtSenha", 80, 20, 200);
    EdtSenha->SetPasswordChar('*');
    EdtSenha->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            Confere();
        }
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    // Lets the form's OnKeyDown see Esc while the password field has the focus.
    SetKeyPreview(true);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TFrmSenhaLiberaVenda::FormShow() {
    EdtSenha->SetText("");
    if (EdtSenha->CanFocus()) EdtSenha->SetFocus();
}

// An error leaves Liberada untouched and does not call aoResponder. A wrong password calls it with
// false and keeps the window open for another try, so one showing can call it several times before
// a match calls it with true and closes.
void TFrmSenhaLiberaVenda::Confere() {
    bool ok = false;
    try {
        ok = ConfereSenhaSupervisor(db_, codEmp_, codUsu_, EdtSenha->Text(), "LIBERAR VENDA");
    } catch (const std::exception&) {
        // A release nobody can trace is no release.
        ui::ShowMessage("Erro ao buscar a senha");
        return;
    }
    Liberada = ok;
    if (aoResponder) aoResponder(ok);
    if (ok) {
        SetModalResult(ui::mrOk);
        Close();
        return;
    }
    ui::ShowMessage("Senha Inválida");
    EdtSenha->SetText("");
    if (EdtSenha->CanFocus()) EdtSenha->SetFocus();
}

std::optional<std::string> AlteraSituacaoCliente(ui::Component* owner, platform::db::Database& db, int codEmp,
                                                 int codUsu, int codCli) {
    if (codCli == 0) return std::nullopt;
    {
        // The block destroys the prompt before the confirmation is asked. Closing it with Esc
        // before any match leaves Liberada false, which ends the operation here.
        TFrmSenhaLiberaVenda p(owner, db, codEmp, codUsu);
        p.SetTag(5);
        p.ShowModal();
        if (!p.Liberada) return std::nullopt;
    }
    std::string antes;
    try {
        antes = SituacaoBloqueio(db, codCli);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao verificar a situação do cliente");
        return std::nullopt;
    }
    if (antes.empty()) return std::nullopt;
    // Only "N" leads to blocking; any other non-empty state, such as "S", is offered unblocking.
    const bool bloquear = antes == "N";
    if (ui::MessageBox(bloquear ? "Deseja Bloquear o Cliente?" : "Deseja Desbloquear o Cliente?", "Atenção",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return std::nullopt;
    try {
        // Passes on the state the question was based on, since it may have changed while the user
        // was deciding.
        if (!DefineBloqueio(db, codCli, bloquear, antes)) {
            // Another station changed it first: its change stands.
            ui::ShowMessage("Erro ao atualizar a situação do cliente");
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        if (std::string(e.what()) == common::kSemPermissao) common::MostraSemPermissao();
        else ui::ShowMessage("Erro ao atualizar a situação do cliente");
        return std::nullopt;
    }
    return std::string(bloquear ? "S" : "N");
}

}  // namespace backoffice::sales
