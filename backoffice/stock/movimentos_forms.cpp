#include "backoffice/stock/movimentos_forms.h"

#include "backoffice/stock/recalculo.h"

#include <common/control_builder.h>
#include <common/data_helpers.h>

#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <fstream>

namespace backoffice::stock {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

namespace {

constexpr const char* kAcesso = "M012";

using common::Cria;
using common::SoDigitos;

void Rotulo(ui::Component* owner, ui::Control* parent, const char* texto, int x, int y, int w = 120) {
    auto* l = new ui::Label(owner);
    l->SetParent(parent);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
}


int Numero(const std::string& texto) {
    try {
        return std::stoi(Trim(texto));
    } catch (...) {
        return 0;
    }
}

// "Excluir" of a movement's line: asks, then deletes the current line by its
// ORDEM through the movement's service.
void ExcluiLinhaAtual(db::Query& itens, const std::function<void(int ordem)>& exclui) {
    if (!itens.Active() || itens.Eof() ||
        ui::MessageBox("Confirma a Exclusão do Item?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    const int ordem = itens.FieldByName("ORDEM").AsInteger();
    itens.Close();
    try {
        exclui(ordem);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir o Item");
    }
}

// The description of a code, or "" (the message is the caller's).
std::string Descricao(db::Database& banco, const char* tabela, const char* codigo, const char* descricao,
                      const std::string& valor) {
    db::Transaction t(banco);
    db::Query q(banco, t);
    return Trim(common::BuscaDescricao(tabela, Trim(valor), codigo, descricao, t, q));
}

void Linhas(ui::Panel* painel, bool on) { painel->SetEnabled(on); }

// The toolbar of the movement forms for an action letter; their inputs are
// enabled by panel, not one by one.
void BotoesPorPainel(common::TFrmCadastroNovo& f, char acao) {
    const bool edita = acao == 'N' || acao == 'A';
    if (acao == 'N' || acao == 'C' || acao == 'E') f.LimpaCampos();
    f.BtnNovo->SetEnabled(!edita);
    f.BtnGravar->SetEnabled(edita);
    f.BtnCancelar->SetEnabled(edita);
    f.BtnAlterar->SetEnabled(acao == 'G');
    f.BtnExcluir->SetEnabled(acao == 'A' || acao == 'G');
    f.BtnConsultar->SetEnabled(!edita);
}

}  // namespace

// ---- TFrmAcertoEstoque ---------------------------------------------------------

TFrmAcertoEstoque::TFrmAcertoEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmCadastroNovo(owner), db_(db), ctx_(ctx), acerto_(db), trConsulta_(db), itens_(db, acerto_.Transacao()),
      consulta_(db, trConsulta_) {
    SetName("FrmAcertoEstoque");
    SetCaption("Acerto de Estoque");
    SetClientSize(640, 500);
    PanelCab = Cria<ui::Panel>(this, Panel1, "PanelCab", 4, 4, 628, 150);
    Rotulo(this, PanelCab, "Código", 8, 8);
    cod_ace = Cria<common::TAlignedit>(this, PanelCab, "cod_ace", 8, 26, 70, 22);
    cod_ace->SetReadOnly(true);
    Rotulo(this, PanelCab, "Data", 90, 8);
    EdtData = Cria<ui::DateTimePicker>(this, PanelCab, "EdtData", 90, 26, 110, 22);
    Rotulo(this, PanelCab, "Motivo do Acerto", 212, 8);
    EdtCodMot = Cria<common::TEdit>(this, PanelCab, "EdtCodMot", 212, 26, 60, 22);
    EdtNomeMot = Cria<common::TEdit>(this, PanelCab, "EdtNomeMot", 276, 26, 340, 22);
    EdtNomeMot->SetReadOnly(true);
    Rotulo(this, PanelCab, "Local de Estoque", 8, 54);
    EdtCodLocal = Cria<common::TEdit>(this, PanelCab, "EdtCodLocal", 8, 72, 60, 22);
    EdtNomeLocal = Cria<common::TEdit>(this, PanelCab, "EdtNomeLocal", 72, 72, 250, 22);
    EdtNomeLocal->SetReadOnly(true);
    Rotulo(this, PanelCab, "Observação", 330, 54);
    MemoOBS = Cria<common::TMemo>(this, PanelCab, "MemoOBS", 330, 72, 286, 70);
    SoDigitos(*EdtCodMot);
    SoDigitos(*EdtCodLocal);

    PanelItens = Cria<ui::Panel>(this, Panel1, "PanelItens", 4, 158, 628, 300);
    Rotulo(this, PanelItens, "Produto", 8, 6);
    EdtCodPro = Cria<common::TEdit>(this, PanelItens, "EdtCodPro", 8, 24, 110, 22);
    EdtNomePro = Cria<common::TEdit>(this, PanelItens, "EdtNomePro", 122, 24, 300, 22);
    EdtNomePro->SetReadOnly(true);
    Rotulo(this, PanelItens, "Estoque", 430, 6);
    EdtEstoque = Cria<common::TCurrencyEdit>(this, PanelItens, "EdtEstoque", 430, 24, 90, 22);
    EdtEstoque->SetDecimalPlaces(3);
    EdtEstoque->SetReadOnly(true);
    Rotulo(this, PanelItens, "Validade", 528, 6);
    EdtDataValidade = Cria<common::TMaskEdit>(this, PanelItens, "EdtDataValidade", 528, 24, 90, 22);
    EdtDataValidade->SetEditMask("!99/99/0000;1;_");
    Rotulo(this, PanelItens, "Quantidade", 8, 52);
    EdtQuant = Cria<common::TCurrencyEdit>(this, PanelItens, "EdtQuant", 8, 70, 90, 22);
    EdtQuant->SetDecimalPlaces(3);
    Rotulo(this, PanelItens, "Quant. Ent", 106, 52);
    QuantEnt = Cria<common::TCurrencyEdit>(this, PanelItens, "QuantEnt", 106, 70, 80, 22);
    QuantEnt->SetDecimalPlaces(3);
    CheckFator = Cria<ui::CheckBox>(this, PanelItens, "CheckFator", 194, 72, 150, 20);
    CheckFator->SetCaption("Usar fator conversão");
    BtnGrava = Cria<ui::Button>(this, PanelItens, "BtnGrava", 330, 68, 80, 26);
    BtnGrava->SetCaption("&Grava");
    BtnExclui = Cria<ui::Button>(this, PanelItens, "BtnExclui", 414, 68, 80, 26);
    BtnExclui->SetCaption("&Exclui");
    BtnColetor = Cria<ui::Button>(this, PanelItens, "BtnColetor", 498, 68, 120, 26);
    BtnColetor->SetCaption("Importar Coletor");
    ProgressBar1 = Cria<ui::ProgressBar>(this, PanelItens, "ProgressBar1", 8, 98, 610, 14);
    ProgressBar1->SetVisible(false);
    DBGrid1 = Cria<ui::DBGrid>(this, PanelItens, "DBGrid1", 8, 116, 610, 176);
    dsItens_ = new ui::DataSource(this);
    dsItens_->SetDataSet(&itens_);
    DBGrid1->SetDataSource(dsItens_);
    DBGrid1->AddColumn("ORDEM", "Ordem", 50);
    DBGrid1->AddColumn("COD_PRO", "Código", 70);
    DBGrid1->AddColumn("NOME_PRO", "Descrição do Produto", 360);
    DBGrid1->AddColumn("QUANT", "Quantidade", 100).displayFormat = ",#0.000";
    DBGrid1->ApplyColumns();
    OpenDialog1 = new ui::OpenDialog(this);

    EdtCodPro->OnExit = [this](ui::Component&) { EdtCodProExit(); };
    EdtCodMot->OnExit = [this](ui::Component&) { EdtCodMotExit(); };
    EdtCodLocal->OnExit = [this](ui::Component&) { EdtCodLocalExit(); };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    BtnColetor->OnClick = [this](ui::Component&) { BtnColetorClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        itens_.Close();
        if (acerto_.Transacao().InTransaction()) acerto_.Transacao().Commit();
    };
    Criado();
}

TFrmAcertoEstoque::~TFrmAcertoEstoque() { itens_.Close(); }

bool TFrmAcertoEstoque::CabecalhoAberto() const { return PanelCab->Enabled(); }

void TFrmAcertoEstoque::AbrePaineis(bool cabecalho, bool itens) {
    Linhas(PanelCab, cabecalho);
    Linhas(PanelItens, itens);
}

void TFrmAcertoEstoque::Botoes(char acao) { BotoesPorPainel(*this, acao); }

void TFrmAcertoEstoque::FormShow() {
    AbrePaineis(false, false);
    if (Tag() == 0) {
        inserindo = true;
        if (common::Acesso(kAcesso, "I")) {
            Botoes('N');
            AbrePaineis(true, false);
            EdtData->SetDate(sys::Date());
            BtnGrava->SetEnabled(false);
            BtnExclui->SetEnabled(false);
            EdtData->SetFocus();
        } else {
            common::MostraSemPermissao();
            Botoes('C');
        }
    } else {
        Botoes('G');
        BtnGrava->SetEnabled(true);
        BtnExclui->SetEnabled(true);
    }
}

void TFrmAcertoEstoque::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    itens_.Close();
    inserindo = true;
    if (!common::Acesso(kAcesso, "I")) {
        common::MostraSemPermissao();
        AbrePaineis(false, false);
        return;
    }
    Botoes('N');
    AbrePaineis(true, false);
    EdtData->SetDate(sys::Date());
    BtnGrava->SetEnabled(false);
    BtnExclui->SetEnabled(false);
    for (ui::Control* c : {static_cast<ui::Control*>(EdtCodMot), static_cast<ui::Control*>(EdtCodLocal)})
        c->SetEnabled(true);
    EdtData->SetFocus();
}

void TFrmAcertoEstoque::BtnAlterarClick() {
    if (!common::Acesso(kAcesso, "A")) return common::MostraSemPermissao();
    inserindo = false;
    AbrePaineis(true, false);
    EdtCodMot->SetEnabled(false);
    EdtCodLocal->SetEnabled(false);
    Botoes('A');
    EdtData->SetFocus();
}

bool TFrmAcertoEstoque::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    if (inserindo && !common::Acesso(kAcesso, "I")) {
        common::MostraSemPermissao();
        return false;
    }
    if (!CabecalhoAberto()) {
        ui::ShowMessage("Acerto já gravado");
        return false;
    }
    if (Trim(EdtCodMot->Text()).empty()) {
        ui::ShowMessage("Digite o Motivo do Acerto");
        EdtCodMot->SetFocus();
        return false;
    }
    bool ok = true;
    try {
        if (inserindo) {
            int codigo = acerto_.Insere({0, Numero(EdtCodMot->Text()), EdtData->Date(), ctx_.codEmp, MemoOBS->Text(),
                                         Numero(EdtCodLocal->Text())});
            cod_ace->SetText(std::to_string(codigo));
        } else {
            acerto_.Altera(Numero(cod_ace->Text()), EdtData->Date(), MemoOBS->Text());
        }
        AbrePaineis(false, true);
        Botoes('G');
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Acerto");
        ok = false;
    }
    BtnGrava->SetEnabled(true);
    BtnExclui->SetEnabled(true);
    BuscaItens();
    LimpaItens();
    return ok;
}

void TFrmAcertoEstoque::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    if (CabecalhoAberto()) {
        Botoes('C');
        AbrePaineis(false, false);
    } else {
        ui::ShowMessage("Acerto já foi gravado");
    }
}

void TFrmAcertoEstoque::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (!common::Acesso(kAcesso, "E")) return common::MostraSemPermissao();
    if (ui::MessageBox("Confirma a Exclusão do Acerto?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    itens_.Close();
    try {
        acerto_.Exclui(Numero(cod_ace->Text()));
        AbrePaineis(false, false);
        Botoes('E');
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir o Acerto");
    }
}

void TFrmAcertoEstoque::BtnConsultarClick() {
    TFrmConsAcertoEstoque cons(this, db_, ctx_);
    cons.SetTag(0);
    cons.origem = this;
    cons.ShowModal();
}

void TFrmAcertoEstoque::EdtCodProExit() {
    if (Trim(EdtCodPro->Text()).empty()) return;
    if (ToolBar1->Focused() || DBGrid1->Focused() || BtnColetor->Focused()) return;
    try {
        if (trConsulta_.InTransaction()) trConsulta_.Commit();
        auto p = BuscaProdutoDigitado(trConsulta_, EdtCodPro->Text());
        if (trConsulta_.InTransaction()) trConsulta_.Commit();
        if (!p) {
            LimpaItens();
            ui::ShowMessage("Produto não Cadastrado");
            return;
        }
        codPro_ = p->codPro;
        EdtCodPro->SetText(std::to_string(p->codPro));
        EdtNomePro->SetText(p->nome);
        EdtDataValidade->SetText(p->validade ? sys::FormatDateTime("dd/mm/yyyy", *p->validade) : "");
        QuantEnt->SetValue(p->fatorEntrada.ToDouble());
        EdtQuant->SetFocus();
        db::TransactionScope s(trConsulta_);
        EdtEstoque->SetValue(EstoqueEmpresa(trConsulta_, p->codPro, ctx_.codEmp).ToDouble());
        s.Commit();
    } catch (const std::exception&) {
        if (trConsulta_.InTransaction()) trConsulta_.Rollback();
        ui::ShowMessage("Erro ao buscar o produto");
        EdtCodPro->SetFocus();
    }
}

void TFrmAcertoEstoque::EdtCodMotExit() {
    if (ToolBar1->Focused() || Trim(EdtCodMot->Text()).empty()) return;
    EdtNomeMot->SetText(Descricao(db_, "motivo_acerto", "cod_mot", "nome_mot", EdtCodMot->Text()));
    if (EdtNomeMot->Text().empty()) {
        ui::ShowMessage("Motivo de Acerto não Cadastrado");
        EdtCodMot->SetFocus();
    }
}

void TFrmAcertoEstoque::EdtCodLocalExit() {
    if (ToolBar1->Focused() || Trim(EdtCodLocal->Text()).empty()) return;
    EdtNomeLocal->SetText(Descricao(db_, "locais_estoque", "codigo", "descricao", EdtCodLocal->Text()));
    if (EdtNomeLocal->Text().empty()) {
        ui::ShowMessage("Local de Estoque não Cadastrado");
        EdtCodLocal->SetFocus();
    }
}

void TFrmAcertoEstoque::BtnGravaClick() {
    if (codPro_ == 0 || Trim(EdtCodPro->Text()).empty()) {
        ui::ShowMessage("Digite o código do produto");
        EdtCodPro->SetFocus();
        return;
    }
    const auto quant = Currency::FromDouble(EdtQuant->Value());
    if (quant == Currency()) {
        ui::ShowMessage("Digite a quantidade");
        EdtQuant->SetFocus();
        return;
    }
    std::optional<TDateTime> validade;
    const std::string digitos = EdtDataValidade->Text();
    if (digitos.find_first_of("0123456789") != std::string::npos) {
        TDateTime d{};
        if (!sys::TryStrToDate(EdtDataValidade->EditText(), d)) {
            ui::ShowMessage("Data inválida");
            EdtDataValidade->SetFocus();
            return;
        }
        validade = d;
    }
    itens_.Close();
    try {
        acerto_.GravaItem(Numero(cod_ace->Text()), codPro_, quant, CheckFator->Checked());
        GravaValidadeProduto(db_, codPro_, validade);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Item, \rVerifique que já foi lançado");
    }
    LimpaItens();
    BuscaItens();
}

void TFrmAcertoEstoque::BtnExcluiClick() {
    ExcluiLinhaAtual(itens_, [&](int ordem) { acerto_.ExcluiItem(Numero(cod_ace->Text()), ordem); });
    LimpaItens();
    BuscaItens();
}

void TFrmAcertoEstoque::BtnColetorClick() {
    if (!OpenDialog1->Execute()) return;
    if (ui::MessageBox("Confirma a Importação?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    std::vector<std::string> linhas;
    std::ifstream in(OpenDialog1->FileName(), std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    itens_.Close();
    try {
        ProgressBar1->SetMax(static_cast<int>(linhas.size()));
        ProgressBar1->SetPosition(0);
        ProgressBar1->SetVisible(true);
        auto r = acerto_.ImportaColetor(Numero(cod_ace->Text()), linhas, [this](int n) {
            ProgressBar1->SetPosition(n);
            ui::Application::ProcessMessages();
        });
        if (!r.ignoradas.empty()) {
            std::string texto = "Linhas não importadas: " + std::to_string(r.ignoradas.size());
            for (std::size_t i = 0; i < r.ignoradas.size() && i < 20; ++i)
                texto += "\rLinha " + std::to_string(r.ignoradas[i].numero) + ": " + r.ignoradas[i].texto + " (" +
                         r.ignoradas[i].motivo + ")";
            ui::ShowMessage(texto);
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    ProgressBar1->SetVisible(false);
    LimpaItens();
    BuscaItens();
}

void TFrmAcertoEstoque::BuscaItens() {
    itens_.Close();
    auto& t = acerto_.Transacao();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    itens_.SetSQL("SELECT I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANT FROM ITENS_ACERTO_ESTOQUE I"
                  " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_ACE = :COD ORDER BY I.ORDEM");
    itens_.ParamByName("COD").SetAsInteger(Numero(cod_ace->Text()));
    itens_.Open();
    itens_.Last();
}

void TFrmAcertoEstoque::LimpaItens() {
    codPro_ = 0;
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtEstoque->SetValue(0);
    EdtDataValidade->SetText("");
    EdtQuant->SetValue(1);
    if (PanelItens->Enabled() && Visible()) EdtCodPro->SetFocus();
}

void TFrmAcertoEstoque::Preenche(const CabecalhoAcerto& c) {
    SetTag(1);
    cod_ace->SetText(std::to_string(c.codAce));
    EdtData->SetDate(c.data);
    EdtCodMot->SetText(std::to_string(c.codMot));
    EdtNomeMot->SetText(Descricao(db_, "motivo_acerto", "cod_mot", "nome_mot", EdtCodMot->Text()));
    MemoOBS->SetText(c.observacao);
    EdtCodLocal->SetText(c.local ? std::to_string(c.local) : "");
    EdtNomeLocal->SetText(c.local ? Descricao(db_, "locais_estoque", "codigo", "descricao", EdtCodLocal->Text()) : "");
    BuscaItens();
    Show();
    FormShow();
}

// ---- TFrmConsAcertoEstoque -----------------------------------------------------

TFrmConsAcertoEstoque::TFrmConsAcertoEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TForm(owner), db_(db), ctx_(ctx), tr_(db), q_(db, tr_) {
    SetName("FrmConsAcertoEstoque");
    SetCaption("Consulta de Acerto de Estoque");
    SetKeyPreview(true);
    SetClientSize(620, 420);
    ComboCons = Cria<common::TComboBox>(this, this, "ComboCons", 8, 8, 120, 22);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    ComboCons->Items().Add("CÓDIGO");
    ComboCons->Items().Add("DATA");
    EdtCodigo = Cria<common::TEdit>(this, this, "EdtCodigo", 136, 8, 100, 22);
    SoDigitos(*EdtCodigo);
    Rotulo(this, this, "Período", 136, 36, 60);
    DtIni = Cria<ui::DateTimePicker>(this, this, "DtIni", 200, 34, 110, 22);
    DtFin = Cria<ui::DateTimePicker>(this, this, "DtFin", 320, 34, 110, 22);
    CheckTodas = Cria<ui::CheckBox>(this, this, "CheckTodas", 440, 8, 170, 20);
    CheckTodas->SetCaption("Todas as Empresas");
    BtnOK = Cria<ui::Button>(this, this, "BtnOK", 440, 32, 80, 26);
    BtnOK->SetCaption("&OK");
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 66, 604, 310);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_ACE", "Código", 70);
    DBGrid1->AddColumn("COD_EMP", "Empresa", 70);
    DBGrid1->AddColumn("DATA_ACE", "Data", 90);
    DBGrid1->AddColumn("NOME_MOT", "Motivo", 190);
    DBGrid1->AddColumn("DESCRICAO", "Local de Estoque", 160);
    BtnLocalizar = Cria<ui::Button>(this, this, "BtnLocalizar", 440, 384, 80, 28);
    BtnLocalizar->SetCaption("&Localizar");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 530, 384, 80, 28);
    BtnSair->SetCaption("&Sair");
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            BtnSair->Click();
        }
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        sys::TIniFile(sys::FindFileNoCase(sys::ProgramFolder(), "dovuzazodav.ini"))
            .WriteString("PosicaoCombobox", "FrmConsAcertoEstoque.ComboCons", std::to_string(ComboCons->ItemIndex()));
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TFrmConsAcertoEstoque::~TFrmConsAcertoEstoque() { q_.Close(); }

void TFrmConsAcertoEstoque::FormShow() {
    ComboCons->SetItemIndex(1);
    ComboConsChange();
    CheckTodas->SetChecked(false);
    DtIni->SetFocus();
}

void TFrmConsAcertoEstoque::ComboConsChange() {
    const bool porData = ComboCons->ItemIndex() == 1;
    EdtCodigo->SetVisible(!porData);
    DtIni->SetVisible(porData);
    DtFin->SetVisible(porData);
    if (porData) {
        DtIni->SetDate(sys::Date());
        DtFin->SetDate(sys::Date());
    } else {
        EdtCodigo->SetText("");
        if (Visible()) EdtCodigo->SetFocus();
    }
}

void TFrmConsAcertoEstoque::BtnOKClick() {
    q_.Close();
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    std::string sql = "SELECT A.COD_ACE, A.COD_EMP, A.DATA_ACE, A.COD_MOT, M.NOME_MOT, A.OBSERVACAO,"
                      " A.CODIGO_LOCAL_ESTOQUE, L.DESCRICAO FROM ACERTO_ESTOQUE A"
                      " LEFT JOIN MOTIVO_ACERTO M ON M.COD_MOT = A.COD_MOT"
                      " LEFT JOIN LOCAIS_ESTOQUE L ON L.CODIGO = A.CODIGO_LOCAL_ESTOQUE WHERE 1 = 1";
    const bool todas = CheckTodas->Checked();
    if (!todas) sql += " AND A.COD_EMP = :EMP";
    const std::string codigo = Trim(EdtCodigo->Text());
    if (ComboCons->ItemIndex() == 1)
        sql += " AND A.DATA_ACE BETWEEN :INI AND :FIN ORDER BY A.DATA_ACE, A.COD_ACE";
    else if (!codigo.empty())
        sql += " AND A.COD_ACE = :COD";
    else
        sql += " ORDER BY A.COD_ACE";
    q_.SetSQL(sql);
    if (!todas) q_.ParamByName("EMP").SetAsInteger(ctx_.codEmp);
    if (ComboCons->ItemIndex() == 1) {
        q_.ParamByName("INI").SetAsDate(DtIni->Date());
        q_.ParamByName("FIN").SetAsDate(DtFin->Date());
    } else if (!codigo.empty()) {
        q_.ParamByName("COD").SetAsInteger(Numero(codigo));
    }
    q_.Open();
}

void TFrmConsAcertoEstoque::BtnLocalizarClick() {
    if (!q_.Active() || q_.Eof()) return;
    const int empresa = q_.FieldByName("COD_EMP").AsInteger();
    if (auto m = EmpresaDiferente(ctx_.codEmp, empresa, kAcertoPertence); !m.empty()) {
        ui::ShowMessage(m);
        return;
    }
    CabecalhoAcerto c;
    c.codAce = q_.FieldByName("COD_ACE").AsInteger();
    c.codEmp = empresa;
    c.data = q_.FieldByName("DATA_ACE").AsDateTime();
    c.codMot = q_.FieldByName("COD_MOT").AsInteger();
    c.observacao = q_.FieldByName("OBSERVACAO").AsString();
    c.local = q_.FieldByName("CODIGO_LOCAL_ESTOQUE").AsInteger();
    TFrmAcertoEstoque* alvo = Tag() == 0 ? origem : (criaAcerto ? criaAcerto() : nullptr);
    if (!alvo) return;
    alvo->Preenche(c);
    Close();
}

// ---- TFrmRecEstoque ----------------------------------------------------------------

TFrmRecEstoque::TFrmRecEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TForm(owner), db_(db), ctx_(ctx), tr_(db), q_(db, tr_) {
    SetName("FrmRecEstoque");
    SetCaption("Recálculo de Estoque");
    SetBorderStyle(ui::BorderStyle::Single);
    SetKeyPreview(true);
    SetClientSize(420, 230);
    auto* gl = Cria<ui::GroupBox>(this, this, "GroupLocal", 8, 8, 404, 54);
    gl->SetCaption("Local de Estoque");
    EdtCodLocal = Cria<common::TEdit>(this, gl, "EdtCodLocal", 8, 20, 60, 22);
    EdtNomeLocal = Cria<common::TEdit>(this, gl, "EdtNomeLocal", 74, 20, 320, 22);
    EdtNomeLocal->SetReadOnly(true);
    auto* gs = Cria<ui::GroupBox>(this, this, "GroupSetor", 8, 66, 404, 54);
    gs->SetCaption("Setor de Estoque");
    EdtCodSetor = Cria<common::TEdit>(this, gs, "EdtCodSetor", 8, 20, 60, 22);
    EdtNomeSetor = Cria<common::TEdit>(this, gs, "EdtNomeSetor", 74, 20, 320, 22);
    EdtNomeSetor->SetReadOnly(true);
    SoDigitos(*EdtCodLocal);
    SoDigitos(*EdtCodSetor);
    auto* aviso = new ui::Label(this);
    aviso->SetParent(this);
    aviso->SetCaption("* ATENÇÃO Se existir Produtos Composição, fazer recálculo completo.");
    aviso->SetWordWrap(true);
    aviso->SetBounds(8, 124, 404, 30);
    BtnOK = Cria<ui::Button>(this, this, "BtnOK", 240, 160, 80, 28);
    BtnOK->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 330, 160, 80, 28);
    BtnSair->SetCaption("&Sair");
    StatusBar1 = Cria<ui::StatusBar>(this, this, "StatusBar1", 0, 206, 420, 24);
    StatusBar1->SetAlign(ui::Align::Bottom);
    EdtCodLocal->OnExit = [this](ui::Component&) { EdtCodLocalExit(); };
    EdtCodSetor->OnExit = [this](ui::Component&) { EdtCodSetorExit(); };
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { EdtCodLocal->SetFocus(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TFrmRecEstoque::~TFrmRecEstoque() = default;

void TFrmRecEstoque::EdtCodLocalExit() {
    if (BtnSair->Focused() || Trim(EdtCodLocal->Text()).empty()) return;
    EdtNomeLocal->SetText(Descricao(db_, "locais_estoque", "codigo", "descricao", EdtCodLocal->Text()));
    if (EdtNomeLocal->Text().empty()) {
        ui::ShowMessage("Local de Estoque não Cadastrado");
        EdtCodLocal->SetFocus();
    }
}

void TFrmRecEstoque::EdtCodSetorExit() {
    if (BtnSair->Focused() || Trim(EdtCodSetor->Text()).empty()) return;
    EdtNomeSetor->SetText(Descricao(db_, "setores_estoque", "codigo", "descricao", EdtCodSetor->Text()));
    if (EdtNomeSetor->Text().empty()) {
        ui::ShowMessage("Setor de Estoque não Cadastrado");
        EdtCodSetor->SetFocus();
    }
}

void TFrmRecEstoque::BtnOKClick() {
    if (Trim(EdtCodLocal->Text()).empty() || Trim(EdtCodSetor->Text()).empty()) {
        ui::ShowMessage("Verifique o Campos obrigatórios");
        return;
    }
    if (!common::Acesso(kFuncaoRecalculo, "A")) return common::MostraSemPermissao();
    try {
        ui::BusyCursor espera;
        RecalculaEstoque(db_, {ctx_.codEmp, Numero(EdtCodLocal->Text()), Numero(EdtCodSetor->Text())},
                         [this](const std::string& s) {
                             StatusBar1->SetSimpleText(s);
                             ui::Application::ProcessMessages();
                         });
        StatusBar1->SetSimpleText("");
        ui::ShowMessage("Processo concluído");
    } catch (const std::exception& e) {
        StatusBar1->SetSimpleText("");
        ui::ShowMessage(e.what());
    }
}

// ---- TFrmTransfLocaisEstoque ------------------------------------------------------

namespace {
constexpr const char* kAcessoTransf = "M014";
}

TFrmTransfLocaisEstoque::TFrmTransfLocaisEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmCadastroNovo(owner), db_(db), ctx_(ctx), transf_(db), trConsulta_(db), itens_(db, transf_.Transacao()) {
    SetName("FrmTransfLocaisEstoque");
    SetCaption("Transferência entre Locais de Estoque");
    SetClientSize(640, 460);
    PanelCab = Cria<ui::Panel>(this, Panel1, "PanelCab", 4, 4, 628, 104);
    Rotulo(this, PanelCab, "Código", 8, 8);
    EdtCodigo = Cria<common::TAlignedit>(this, PanelCab, "EdtCodigo", 8, 26, 70, 22);
    EdtCodigo->SetReadOnly(true);
    Rotulo(this, PanelCab, "Data", 90, 8);
    EdtData = Cria<common::TEdit>(this, PanelCab, "EdtData", 90, 26, 100, 22);
    EdtData->SetReadOnly(true);
    Rotulo(this, PanelCab, "Local de Origem", 8, 54);
    EdtCodOrigem = Cria<common::TEdit>(this, PanelCab, "EdtCodOrigem", 8, 72, 60, 22);
    EdtNomeOrigem = Cria<common::TEdit>(this, PanelCab, "EdtNomeOrigem", 72, 72, 230, 22);
    EdtNomeOrigem->SetReadOnly(true);
    Rotulo(this, PanelCab, "Local de Destino", 316, 54);
    EdtCodDestino = Cria<common::TEdit>(this, PanelCab, "EdtCodDestino", 316, 72, 60, 22);
    EdtNomeDestino = Cria<common::TEdit>(this, PanelCab, "EdtNomeDestino", 380, 72, 236, 22);
    EdtNomeDestino->SetReadOnly(true);
    SoDigitos(*EdtCodOrigem);
    SoDigitos(*EdtCodDestino);
    PanelItens = Cria<ui::Panel>(this, Panel1, "PanelItens", 4, 112, 628, 300);
    Rotulo(this, PanelItens, "Produto", 8, 6);
    EdtCodPro = Cria<common::TEdit>(this, PanelItens, "EdtCodPro", 8, 24, 110, 22);
    EdtNomePro = Cria<common::TEdit>(this, PanelItens, "EdtNomePro", 122, 24, 300, 22);
    EdtNomePro->SetReadOnly(true);
    SoDigitos(*EdtCodPro);
    Rotulo(this, PanelItens, "Quantidade", 8, 52);
    EdtQuant = Cria<common::TCurrencyEdit>(this, PanelItens, "EdtQuant", 8, 70, 90, 22);
    EdtQuant->SetDecimalPlaces(3);
    Rotulo(this, PanelItens, "Est. Origem", 106, 52);
    EdtEstoqueOrigem = Cria<common::TCurrencyEdit>(this, PanelItens, "EdtEstoqueOrigem", 106, 70, 90, 22);
    Rotulo(this, PanelItens, "Est. Destino", 204, 52);
    EdtEstoqueDestino = Cria<common::TCurrencyEdit>(this, PanelItens, "EdtEstoqueDestino", 204, 70, 90, 22);
    for (auto* e : {EdtEstoqueOrigem, EdtEstoqueDestino}) {
        e->SetDecimalPlaces(3);
        e->SetReadOnly(true);
    }
    BtnGrava = Cria<ui::Button>(this, PanelItens, "BtnGrava", 330, 68, 80, 26);
    BtnGrava->SetCaption("&Grava");
    BtnExclui = Cria<ui::Button>(this, PanelItens, "BtnExclui", 414, 68, 80, 26);
    BtnExclui->SetCaption("&Exclui");
    DBGrid1 = Cria<ui::DBGrid>(this, PanelItens, "DBGrid1", 8, 102, 610, 190);
    dsItens_ = new ui::DataSource(this);
    dsItens_->SetDataSet(&itens_);
    DBGrid1->SetDataSource(dsItens_);
    DBGrid1->AddColumn("ORDEM", "Ordem", 50);
    DBGrid1->AddColumn("COD_PRO", "Código", 70);
    DBGrid1->AddColumn("NOME_PRO", "Descrição do Produto", 330);
    DBGrid1->AddColumn("QUANT", "Quantidade", 90).displayFormat = ",#0.000";
    DBGrid1->AddColumn("DESCRICAO", "Unid.", 50);
    DBGrid1->ApplyColumns();
    BtnAlterar->SetVisible(false);
    BtnConsultar->SetVisible(false);
    auto local = [this](common::TEdit* cod, common::TEdit* nome) {
        cod->OnExit = [this, cod, nome](ui::Component&) {
            if (ToolBar1->Focused() || Trim(cod->Text()).empty()) return;
            nome->SetText(Descricao(db_, "locais_estoque", "codigo", "descricao", cod->Text()));
            if (nome->Text().empty()) {
                ui::ShowMessage("Local de Estoque não Cadastrado");
                cod->SetFocus();
            }
        };
    };
    local(EdtCodOrigem, EdtNomeOrigem);
    local(EdtCodDestino, EdtNomeDestino);
    EdtCodPro->OnExit = [this](ui::Component&) { EdtCodProExit(); };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        itens_.Close();
        if (transf_.Transacao().InTransaction()) transf_.Transacao().Commit();
    };
    Criado();
}

TFrmTransfLocaisEstoque::~TFrmTransfLocaisEstoque() { itens_.Close(); }

void TFrmTransfLocaisEstoque::Abre(bool cabecalho, bool itens) {
    PanelCab->SetEnabled(cabecalho);
    PanelItens->SetEnabled(itens);
}

void TFrmTransfLocaisEstoque::Botoes(char acao) {
    const bool novo = acao == 'N';
    if (acao == 'N' || acao == 'C' || acao == 'E') LimpaCampos();
    BtnNovo->SetEnabled(!novo);
    BtnGravar->SetEnabled(novo);
    BtnCancelar->SetEnabled(novo);
    BtnExcluir->SetEnabled(acao == 'G');
}

void TFrmTransfLocaisEstoque::BuscaLocaisDefault() {
    db::Transaction t(db_);
    db::TransactionScope scope(t);
    db::Query q(db_, t);
    q.SetSQL("SELECT DEFAULT_LOCAL_ORIGEM, DEFAULT_LOCAL_DESTINO FROM PARAMETROS WHERE COD_EMP = :EMP");
    q.ParamByName("EMP").SetAsInteger(ctx_.codEmp);
    q.Open();
    if (q.Eof()) return;
    EdtCodOrigem->SetText(q.FieldByName("DEFAULT_LOCAL_ORIGEM").AsString());
    EdtCodDestino->SetText(q.FieldByName("DEFAULT_LOCAL_DESTINO").AsString());
    q.Close();
    scope.Commit();
    EdtNomeOrigem->SetText(Descricao(db_, "locais_estoque", "codigo", "descricao", EdtCodOrigem->Text()));
    EdtNomeDestino->SetText(Descricao(db_, "locais_estoque", "codigo", "descricao", EdtCodDestino->Text()));
}

void TFrmTransfLocaisEstoque::FormShow() {
    Abre(false, false);
    if (Tag() != 0) return;
    if (!common::Acesso(kAcessoTransf, "I")) {
        common::MostraSemPermissao();
        Botoes('C');
        return;
    }
    Botoes('N');
    Abre(true, false);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    BuscaLocaisDefault();
    EdtCodOrigem->SetFocus();
}

void TFrmTransfLocaisEstoque::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    itens_.Close();
    LimpaItens();
    if (!common::Acesso(kAcessoTransf, "I")) {
        common::MostraSemPermissao();
        Abre(false, false);
        return;
    }
    Botoes('N');
    Abre(true, false);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    BuscaLocaisDefault();
    EdtCodOrigem->SetFocus();
}

bool TFrmTransfLocaisEstoque::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    if (!common::Acesso(kAcessoTransf, "I")) {
        common::MostraSemPermissao();
        return false;
    }
    if (Trim(EdtCodOrigem->Text()).empty() || Trim(EdtCodDestino->Text()).empty()) {
        ui::ShowMessage("Verifique os campos obrigatórios");
        EdtCodOrigem->SetFocus();
        return false;
    }
    try {
        const int codigo = transf_.Insere(sys::Date(), Numero(EdtCodOrigem->Text()), Numero(EdtCodDestino->Text()),
                                          ctx_.codUsu, ctx_.codEmp);
        EdtCodigo->SetText(std::to_string(codigo));
        Botoes('G');
        Abre(false, true);
        BuscaItens();
        LimpaItens();
        return true;
    } catch (const ErroMovimento& e) {
        ui::ShowMessage(e.what());
        EdtCodOrigem->SetFocus();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Lançamento");
        Abre(true, false);
    }
    return false;
}

void TFrmTransfLocaisEstoque::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    if (PanelCab->Enabled()) {
        Botoes('C');
        Abre(false, false);
    } else {
        ui::ShowMessage("Lançamento gravado");
    }
}

void TFrmTransfLocaisEstoque::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (!common::Acesso(kAcessoTransf, "E")) return common::MostraSemPermissao();
    if (ui::MessageBox("Confirma a Exclusão do Lançamento?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    itens_.Close();
    try {
        transf_.Exclui(Numero(EdtCodigo->Text()));
        Abre(false, false);
        Botoes('E');
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir o Lançamento");
    }
}

void TFrmTransfLocaisEstoque::EdtCodProExit() {
    if (ToolBar1->Focused() || DBGrid1->Focused() || Trim(EdtCodPro->Text()).empty()) return;
    try {
        auto p = BuscaProdutoDigitado(trConsulta_, EdtCodPro->Text());
        if (trConsulta_.InTransaction()) trConsulta_.Commit();
        if (!p) {
            ui::ShowMessage("Produto não Cadastrado");
            EdtNomePro->SetText("");
            EdtCodPro->SetFocus();
            return;
        }
        codPro_ = p->codPro;
        EdtCodPro->SetText(std::to_string(p->codPro));
        EdtNomePro->SetText(p->nome);
        EdtQuant->SetFocus();
        db::TransactionScope s(trConsulta_);
        EdtEstoqueOrigem->SetValue(EstoqueLocal(trConsulta_, p->codPro, ctx_.codEmp, Numero(EdtCodOrigem->Text())).ToDouble());
        EdtEstoqueDestino->SetValue(
            EstoqueLocal(trConsulta_, p->codPro, ctx_.codEmp, Numero(EdtCodDestino->Text())).ToDouble());
        s.Commit();
    } catch (const std::exception&) {
        if (trConsulta_.InTransaction()) trConsulta_.Rollback();
        ui::ShowMessage("Erro ao Buscar o Produto");
        EdtNomePro->SetText("");
        EdtCodPro->SetFocus();
    }
}

void TFrmTransfLocaisEstoque::BtnGravaClick() {
    if (codPro_ == 0) return EdtCodPro->SetFocus();
    const auto quant = Currency::FromDouble(EdtQuant->Value());
    if (quant == Currency()) {
        ui::ShowMessage("Digite a quantidade");
        EdtQuant->SetFocus();
        return;
    }
    itens_.Close();
    try {
        transf_.GravaItem(Numero(EdtCodigo->Text()), codPro_, quant);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Item");
    }
    LimpaItens();
    BuscaItens();
}

void TFrmTransfLocaisEstoque::BtnExcluiClick() {
    ExcluiLinhaAtual(itens_, [&](int ordem) { transf_.ExcluiItem(Numero(EdtCodigo->Text()), ordem); });
    LimpaItens();
    BuscaItens();
}

void TFrmTransfLocaisEstoque::BuscaItens() {
    itens_.Close();
    auto& t = transf_.Transacao();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    itens_.SetSQL("SELECT I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANT, U.DESCRICAO FROM ITENS_TRANSF_LOCAIS_ESTOQUE I"
                  " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA"
                  " WHERE I.CODIGO = :COD ORDER BY I.ORDEM");
    itens_.ParamByName("COD").SetAsInteger(Numero(EdtCodigo->Text()));
    itens_.Open();
    itens_.Last();
}

void TFrmTransfLocaisEstoque::LimpaItens() {
    codPro_ = 0;
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtEstoqueOrigem->SetValue(0);
    EdtEstoqueDestino->SetValue(0);
    EdtQuant->SetValue(1);
}

// ---- TFrmRegistroProducao ----------------------------------------------------------

TFrmRegistroProducao::TFrmRegistroProducao(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmCadastroNovo(owner), db_(db), ctx_(ctx), producao_(db), trConsulta_(db), itens_(db, producao_.Transacao()) {
    SetName("FrmRegistroProducao");
    SetCaption("Registro de Produção");
    SetClientSize(640, 440);
    PanelCab = Cria<ui::Panel>(this, Panel1, "PanelCab", 4, 4, 628, 60);
    Rotulo(this, PanelCab, "Código", 8, 8);
    EdtCodigo = Cria<common::TAlignedit>(this, PanelCab, "EdtCodigo", 8, 26, 70, 22);
    EdtCodigo->SetReadOnly(true);
    Rotulo(this, PanelCab, "Data", 90, 8);
    EdtData = Cria<ui::DateTimePicker>(this, PanelCab, "EdtData", 90, 26, 110, 22);
    Rotulo(this, PanelCab, "Local de Estoque", 212, 8);
    EdtCodLocal = Cria<common::TEdit>(this, PanelCab, "EdtCodLocal", 212, 26, 60, 22);
    EdtNomeLocal = Cria<common::TEdit>(this, PanelCab, "EdtNomeLocal", 276, 26, 340, 22);
    EdtNomeLocal->SetReadOnly(true);
    SoDigitos(*EdtCodLocal);
    PanelItens = Cria<ui::Panel>(this, Panel1, "PanelItens", 4, 68, 628, 300);
    Rotulo(this, PanelItens, "Produto", 8, 6);
    EdtCodPro = Cria<common::TEdit>(this, PanelItens, "EdtCodPro", 8, 24, 110, 22);
    EdtNomePro = Cria<common::TEdit>(this, PanelItens, "EdtNomePro", 122, 24, 300, 22);
    EdtNomePro->SetReadOnly(true);
    Rotulo(this, PanelItens, "Quantidade", 430, 6);
    EdtQuant = Cria<common::TCurrencyEdit>(this, PanelItens, "EdtQuant", 430, 24, 90, 22);
    EdtQuant->SetDecimalPlaces(3);
    BtnGrava = Cria<ui::Button>(this, PanelItens, "BtnGrava", 330, 56, 80, 26);
    BtnGrava->SetCaption("&Grava");
    BtnExclui = Cria<ui::Button>(this, PanelItens, "BtnExclui", 414, 56, 80, 26);
    BtnExclui->SetCaption("&Exclui");
    DBGrid1 = Cria<ui::DBGrid>(this, PanelItens, "DBGrid1", 8, 90, 610, 200);
    dsItens_ = new ui::DataSource(this);
    dsItens_->SetDataSet(&itens_);
    DBGrid1->SetDataSource(dsItens_);
    DBGrid1->AddColumn("ORDEM", "Ordem", 50);
    DBGrid1->AddColumn("COD_PRO", "Código", 70);
    DBGrid1->AddColumn("NOME_PRO", "Descrição do Produto", 360);
    DBGrid1->AddColumn("QUANT", "Quantidade", 100).displayFormat = ",#0.000";
    DBGrid1->ApplyColumns();
    BtnConsultar->SetVisible(false);
    EdtCodLocal->OnExit = [this](ui::Component&) {
        if (ToolBar1->Focused() || Trim(EdtCodLocal->Text()).empty()) return;
        EdtNomeLocal->SetText(Descricao(db_, "locais_estoque", "codigo", "descricao", EdtCodLocal->Text()));
        if (EdtNomeLocal->Text().empty()) {
            ui::ShowMessage("Local de Estoque não Cadastrado");
            EdtCodLocal->SetFocus();
        }
    };
    EdtCodPro->OnExit = [this](ui::Component&) { EdtCodProExit(); };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        itens_.Close();
        if (producao_.Transacao().InTransaction()) producao_.Transacao().Commit();
    };
    Criado();
}

TFrmRegistroProducao::~TFrmRegistroProducao() { itens_.Close(); }

void TFrmRegistroProducao::Botoes(char acao) { BotoesPorPainel(*this, acao); }

void TFrmRegistroProducao::Abre(bool cabecalho, bool itens) {
    PanelCab->SetEnabled(cabecalho);
    PanelItens->SetEnabled(itens);
}

void TFrmRegistroProducao::FormShow() {
    Abre(false, false);
    if (Tag() != 0) return Botoes('G');
    inserindo = true;
    if (!common::Acesso(kAcesso, "I")) {
        common::MostraSemPermissao();
        Botoes('C');
        return;
    }
    Botoes('N');
    Abre(true, false);
    EdtData->SetDate(sys::Date());
    EdtData->SetFocus();
}

void TFrmRegistroProducao::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    itens_.Close();
    inserindo = true;
    if (!common::Acesso(kAcesso, "I")) {
        common::MostraSemPermissao();
        Abre(false, false);
        return;
    }
    Botoes('N');
    Abre(true, false);
    EdtCodLocal->SetEnabled(true);
    EdtData->SetDate(sys::Date());
    EdtData->SetFocus();
}

void TFrmRegistroProducao::BtnAlterarClick() {
    if (!common::Acesso(kAcesso, "A")) return common::MostraSemPermissao();
    inserindo = false;
    Botoes('A');
    Abre(true, false);
    EdtCodLocal->SetEnabled(false);
    EdtData->SetFocus();
}

bool TFrmRegistroProducao::BtnGravarClick() {
    if (inserindo && !common::Acesso(kAcesso, "I")) {
        common::MostraSemPermissao();
        return false;
    }
    if (!PanelCab->Enabled()) {
        ui::ShowMessage("Registro gravado");
        return false;
    }
    try {
        if (inserindo) {
            const int codigo = producao_.Insere(EdtData->Date(), ctx_.codEmp, Numero(EdtCodLocal->Text()));
            EdtCodigo->SetText(std::to_string(codigo));
        } else {
            producao_.Altera(Numero(EdtCodigo->Text()), EdtData->Date());
        }
        Botoes('G');
        Abre(false, true);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Registro");
        return false;
    }
    BuscaItens();
    LimpaItens();
    return true;
}

void TFrmRegistroProducao::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    if (PanelCab->Enabled()) {
        Botoes('C');
        Abre(false, false);
    } else {
        ui::ShowMessage("Registro Gravado");
    }
}

void TFrmRegistroProducao::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (!common::Acesso(kAcesso, "E")) return common::MostraSemPermissao();
    if (ui::MessageBox("Confirma a Exclusão do Registro?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    itens_.Close();
    try {
        producao_.Exclui(Numero(EdtCodigo->Text()));
        Abre(false, false);
        Botoes('E');
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir o Registro");
    }
}

void TFrmRegistroProducao::EdtCodProExit() {
    if (ToolBar1->Focused() || DBGrid1->Focused() || Trim(EdtCodPro->Text()).empty()) return;
    try {
        auto p = BuscaProdutoDigitado(trConsulta_, EdtCodPro->Text());
        if (trConsulta_.InTransaction()) trConsulta_.Commit();
        if (!p) {
            LimpaItens();
            ui::ShowMessage("Produto não Cadastrado");
            return;
        }
        codPro_ = p->codPro;
        EdtCodPro->SetText(std::to_string(p->codPro));
        EdtNomePro->SetText(p->nome);
        EdtQuant->SetFocus();
    } catch (const std::exception&) {
        if (trConsulta_.InTransaction()) trConsulta_.Rollback();
        ui::ShowMessage("Erro ao buscar o produto");
        EdtCodPro->SetFocus();
    }
}

void TFrmRegistroProducao::BtnGravaClick() {
    if (codPro_ == 0) {
        ui::ShowMessage("Digite o código do produto");
        EdtCodPro->SetFocus();
        return;
    }
    const auto quant = Currency::FromDouble(EdtQuant->Value());
    if (quant == Currency()) {
        ui::ShowMessage("Digite a quantidade");
        EdtQuant->SetFocus();
        return;
    }
    itens_.Close();
    try {
        producao_.GravaItem(Numero(EdtCodigo->Text()), codPro_, quant);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Item");
    }
    LimpaItens();
    BuscaItens();
}

void TFrmRegistroProducao::BtnExcluiClick() {
    ExcluiLinhaAtual(itens_, [&](int ordem) { producao_.ExcluiItem(Numero(EdtCodigo->Text()), ordem); });
    LimpaItens();
    BuscaItens();
}

void TFrmRegistroProducao::BuscaItens() {
    itens_.Close();
    auto& t = producao_.Transacao();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    itens_.SetSQL("SELECT I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANT FROM ITENS_REGISTRO_PRODUCAO I"
                  " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.CODIGO = :COD ORDER BY I.ORDEM");
    itens_.ParamByName("COD").SetAsInteger(Numero(EdtCodigo->Text()));
    itens_.Open();
    itens_.Last();
}

void TFrmRegistroProducao::BtnConsultarClick() {
    TFrmConsRegistroProducao cons(this, db_, ctx_);
    cons.SetTag(0);
    cons.origem = this;
    cons.ShowModal();
}

void TFrmRegistroProducao::Preenche(int codigo, sys::TDateTime data, int local, const std::string& descricaoLocal) {
    SetTag(1);
    EdtCodigo->SetText(std::to_string(codigo));
    EdtData->SetDate(data);
    EdtCodLocal->SetText(local ? std::to_string(local) : "");
    EdtNomeLocal->SetText(descricaoLocal);
    BuscaItens();
    Show();
    FormShow();
}

// ---- TFrmConsRegistroProducao ----------------------------------------------------

void TeclasDeConsulta(common::TForm& f, ui::Button& sair) {
    f.SetKeyPreview(true);
    f.OnKeyPress = [&f](ui::Component&, char32_t& k) {
        if (k != 13) return;
        k = 0;
        f.SelectNext(f.ActiveControl());
    };
    f.OnKeyDown = [&sair](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        sair.Click();
    };
}

TFrmConsRegistroProducao::TFrmConsRegistroProducao(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TForm(owner), db_(db), ctx_(ctx), q_(db, db.DefaultTransaction()) {
    SetName("FrmConsRegistroProducao");
    SetCaption("Consulta Registro de Produção");
    SetKeyPreview(true);
    SetClientSize(560, 400);
    auto* g = Cria<ui::GroupBox>(this, this, "GrpPeriodo", 8, 8, 260, 52);
    g->SetCaption("Período");
    DtIni = Cria<ui::DateTimePicker>(this, g, "DtIni", 10, 20, 110, 22);
    DtFin = Cria<ui::DateTimePicker>(this, g, "DtFin", 136, 20, 110, 22);
    CheckTodas = Cria<ui::CheckBox>(this, this, "CheckTodas", 280, 10, 170, 20);
    CheckTodas->SetCaption("Todas as Empresas");
    BtnOK = Cria<ui::Button>(this, this, "BtnOK", 280, 32, 80, 26);
    BtnOK->SetCaption("&OK");
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 68, 544, 290);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("CODIGO", "CÓDIGO", 80);
    DBGrid1->AddColumn("DATA", "DATA", 100);
    DBGrid1->AddColumn("DESCRICAO", "LOCAL DO ESTOQUE", 300);
    BtnLocalizar = Cria<ui::Button>(this, this, "BtnLocalizar", 380, 366, 80, 28);
    BtnLocalizar->SetCaption("&Localizar");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 470, 366, 80, 28);
    BtnSair->SetCaption("&Sair");
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeConsulta(*this, *BtnSair);
    OnShow = [this](ui::Component&) {
        DtIni->SetDate(sys::Date());
        DtFin->SetDate(sys::Date());
        CheckTodas->SetChecked(false);
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
    };
    Criado();
}

TFrmConsRegistroProducao::~TFrmConsRegistroProducao() { q_.Close(); }

void TFrmConsRegistroProducao::BtnOKClick() {
    auto& t = db_.DefaultTransaction();
    q_.Close();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    std::string sql = "SELECT R.CODIGO, R.DATA, R.COD_EMP, R.CODIGO_LOCAL_ESTOQUE, L.DESCRICAO FROM REGISTRO_PRODUCAO R"
                      " JOIN LOCAIS_ESTOQUE L ON L.CODIGO = R.CODIGO_LOCAL_ESTOQUE WHERE R.DATA BETWEEN :INI AND :FIN";
    if (!CheckTodas->Checked()) sql += " AND R.COD_EMP = :EMP";
    q_.SetSQL(sql + " ORDER BY R.DATA, R.CODIGO");
    q_.ParamByName("INI").SetAsDate(DtIni->Date());
    q_.ParamByName("FIN").SetAsDate(DtFin->Date());
    if (auto* p = q_.FindParam("EMP")) p->SetAsInteger(ctx_.codEmp);
    q_.Open();
}

void TFrmConsRegistroProducao::BtnLocalizarClick() {
    if (!q_.Active() || q_.Eof()) return;
    const int empresa = q_.FieldByName("COD_EMP").AsInteger();
    if (auto m = EmpresaDiferente(ctx_.codEmp, empresa, kRegistroPertence); !m.empty()) {
        ui::ShowMessage(m);
        return;
    }
    if (Tag() != 0 || !origem) return;
    origem->Preenche(q_.FieldByName("CODIGO").AsInteger(), q_.FieldByName("DATA").AsDateTime(),
                     q_.FieldByName("CODIGO_LOCAL_ESTOQUE").AsInteger(), q_.FieldByName("DESCRICAO").AsString());
    Close();
}

void TFrmRegistroProducao::LimpaItens() {
    codPro_ = 0;
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtQuant->SetValue(1);
}

}  // namespace backoffice::stock
