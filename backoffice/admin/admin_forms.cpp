/*
 * Builds three small windows: an about box, the question asked before shutting down and the
 * register of cash-register messages. The about box fills its version labels from the database
 * when it is shown. The shut-down question only records the answer in vretorno and leaves acting
 * on it to its caller. The message register checks the same access right before listing, adding
 * and deleting, and rereads the whole grid after each change.
 */
#include "backoffice/admin/admin_forms.h"

#include "backoffice/admin/admin_service.h"
#include "backoffice/admin/controles.h"
#include "backoffice/admin/pecas_janela.h"

#include <common/janela_fixa.h>
#include <common/register_forms.h>

namespace backoffice::admin {

namespace ui = platform::ui;

namespace {

ui::Label* Rotulo(ui::Form* f, ui::Control* pai, const std::string& texto, int x, int y, int w) {
    return common::CriaRotulo(f, pai, texto, x, y, w, 18);
}

}  // namespace

// ---- TFrmSobre

TFrmSobre::TFrmSobre(ui::Component* owner, const ContextoForms& cx) : TForm(owner), cx_(cx) {
    common::JanelaFixa(*this, "FrmSobre", "Mirvanel - Gestão empresarial", 420, 300);
    SetColor(ui::clWhite);
    Panel1 = new ui::Panel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 8, 404, 220);
    LTitulo = Rotulo(this, Panel1, "Mirvanel 7.10", 12, 8, 380);
    ui::Font grande;
    grande.size = 16;
    grande.bold = true;
    LTitulo->SetFont(grande);
    LSubtitulo = Rotulo(this, Panel1, " Sistema de Automação Comercial Inteligente ", 12, 40, 380);
    LLinha1 = Rotulo(this, Panel1, "NFe 4.0 - NFCe 4.0 - PDV - Sintegra", 12, 64, 380);
    LLinha2 = Rotulo(this, Panel1, "TEF( Discado e Dedicado ) - Boletos", 12, 86, 380);
    // These three captions stand until FormShow replaces them, and stay when the versions cannot
    // be read.
    LSistema = Rotulo(this, Panel1, "Versão do sistema 7.10", 12, 130, 380);
    lblRelease = Rotulo(this, Panel1, "Release do sistema", 12, 152, 380);
    Lbanco = Rotulo(this, Panel1, "Versão da base de dados ", 12, 174, 380);
    LNFe = Rotulo(this, this, "NFe", 24, 246, 100);
    LNFe->SetHint("Emissor de NFe");
    LBoletos = Rotulo(this, this, "Boletos", 160, 246, 100);
    LBoletos->SetHint("Emissão de Boletos");
    LSintegra = Rotulo(this, this, "Sintegra", 296, 246, 100);
    LSintegra->SetHint("Gera Arquivo Sintegra");
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(false, true);
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TFrmSobre::FormShow() {
    if (!cx_.Presente()) return;
    const VersoesSobre v = LeVersoes(cx_.Db());
    // LeVersoes delivers all three texts or none, so the labels never mix read and built-in
    // captions.
    if (!v.ok) return;
    Lbanco->SetCaption(v.banco);
    lblRelease->SetCaption(v.release);
    LSistema->SetCaption(v.sistema);
}

// ---- TfEncerraSistema

TfEncerraSistema::TfEncerraSistema(ui::Component* owner) : TForm(owner) {
    common::JanelaFixa(*this, "fEncerraSistema", "Encerrar o Sistema", 480, 190, ui::BorderStyle::Dialog);
    LPergunta = Rotulo(this, this, "O que você deseja fazer?", 16, 12, 440);
    LAviso = Rotulo(this, this, "O Backup é inteiramente de responsabilidade do Cliente!", 16, 36, 440);
    // Each button carries its answer; closing the window without one leaves vretorno at its
    // initial 3, the same as cancelling.
    const struct {
        const char* nome;
        const char* texto;
        unsigned char retorno;
    } botoes[] = {{"sBitBtn1", "Fazer Backup\ne Fechar", 1},
                  {"sBitBtn2", "Fechar\nsem Backup", 2},
                  {"sBitBtn3", "Cancelar\nVoltar ao Sistema", 3}};
    // Points at the member pointers, so that the loop can store each button in its own member.
    ui::BitBtn** alvo[] = {&sBitBtn1, &sBitBtn2, &sBitBtn3};
    for (int i = 0; i < 3; ++i) {
        // The step of 152 puts the buttons at 16, 168 and 320; with a width of 144 the last ends
        // at 464, leaving 16 free on the right of 480.
        auto* b = Legendado<ui::BitBtn>(this, this, botoes[i].nome, botoes[i].texto, 16 + 152 * i, 70, 144, 100);
        b->SetTabOrder(i);
        // Copied by value into the handler, because botoes is gone once the constructor returns.
        const unsigned char r = botoes[i].retorno;
        b->OnClick = [this, r](ui::Component&) {
            vretorno = r;
            Close();
        };
        *alvo[i] = b;
    }
    Criado();
}

// ---- TfrmMensagens

TfrmMensagens::TfrmMensagens(ui::Component* owner, const ContextoForms& cx) : TForm(owner), cx_(cx) {
    common::JanelaFixa(*this, "frmMensagens", "Cadastro Mensagens Caixa", 520, 360);
    Label1 = Rotulo(this, this, "Mensagen :", 12, 14, 80);
    Edit1 = common::Cria<common::TEdit>(this, this, "Edit1", 92, 10, 330, 24);
    // The same 255 as the MENSAGEN column of the memory table.
    Edit1->SetMaxLength(255);
    sSpeedButton1 = Legendado<ui::SpeedButton>(this, this, "sSpeedButton1", "Adicionar", 428, 8, 84, 28);
    sSpeedButton2 = Legendado<ui::SpeedButton>(this, this, "sSpeedButton2", "Excluir", 428, 40, 84, 28);
    DBGrid1 = GradeMemoria(this, this, "DBGrid1", 12, 76, 496, 272, CDSMen, DSMen,
                           {{"COD", platform::db::DataType::Integer, 0, "  Código", 60},
                            {"MENSAGEN", platform::db::DataType::String, 255, "  Mensagen", 400}});
    sSpeedButton1->OnClick = [this](ui::Component&) { AdicionaClick(); };
    sSpeedButton2->OnClick = [this](ui::Component&) { ExcluiClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TfrmMensagens::FormShow() {
    Edit1->SetText("");
    // Without the right CDSMen is not opened here, and ExcluiClick then has no row to work on.
    if (common::Acesso("C1023", "I")) AtualizaMens();
    else common::MostraSemPermissao();
}

void TfrmMensagens::AtualizaMens() {
    // Read before CDSMen is closed, so the grid keeps its rows if the query throws.
    const auto lista = ListaMensagens(cx_.Db(), cx_.CodEmp());
    CDSMen.Close();
    CDSMen.CreateDataSet();
    CDSMen.EmptyDataSet();
    for (const auto& m : lista) AcrescentaLinha(CDSMen, {{"COD", m.cod}, {"MENSAGEN", m.texto}});
    CDSMen.First();
}

void TfrmMensagens::AdicionaClick() {
    if (!common::Acesso("C1023", "I") || Edit1->Text().empty()) return;
    IncluiMensagem(cx_.Db(), cx_.CodEmp(), Edit1->Text());
    AtualizaMens();
    // Cleared last, so the typed text is still there if saving or rereading throws.
    Edit1->SetText("");
}

void TfrmMensagens::ExcluiClick() {
    if (!common::Acesso("C1023", "I") || !CDSMen.Active() || CDSMen.IsEmpty()) return;
    // The current row decides what is deleted; after the reload the cursor is on the first row.
    ExcluiMensagem(cx_.Db(), CDSMen.FieldByName("COD").AsInteger());
    AtualizaMens();
}

}  // namespace backoffice::admin
