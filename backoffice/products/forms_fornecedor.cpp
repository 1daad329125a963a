#include "backoffice/products/forms_fornecedor.h"

#include "backoffice/products/consulta_receita_form.h"
#include "backoffice/base/municipio_cep.h"

#include <common/cep_client.h>
#include <common/text_helpers.h>

#include <common/control_builder.h>
#include <common/grid_builder.h>
#include <common/porta_forms.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::products {

using common::TComboBox;
using common::TEdit;
using platform::util::Trim;

// ---- supplier register ----

namespace {
std::vector<std::pair<std::string, std::string>> ItensUF() {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& e : Estados()) r.emplace_back(e, e);
    return r;
}
void SelecionaUF(TComboBox& c, const std::string& uf) {
    const auto& e = Estados();
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i] == Trim(uf)) c.SetItemIndex(static_cast<int>(i));
}
}  // namespace

TFrmCadFor::TFrmCadFor(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, std::make_unique<RegistroFornecedor>(db), "cod_for") {
    SetName("FrmCadFor");
    SetCaption("Cadastro de Fornecedor");
    ComboFJ = Lista("FJ_FOR", "ComboFJ", "Física/Jurídica", {{"F", "F"}, {"J", "J"}}, 60);
    const int yDoc = y_;
    EdtCNPJ = Mascara("CNPJ_FOR", "EdtCNPJ", "", kMascaraCNPJ, 150);
    LDocumento = Rotulo("CNPJ", yDoc);
    sSpeedButton1 = new ui::Button(this);
    sSpeedButton1->SetName("sSpeedButton1");
    sSpeedButton1->SetParent(Panel1);
    sSpeedButton1->SetCaption("Localizar");
    sSpeedButton1->SetBounds(290, yDoc - 2, 90, 26);
    const int yInsc = y_;
    EdtInsc = Texto("INSC_FOR", "EdtInsc", "", 20, true, 180);
    LInscricao = Rotulo("Insc.Estadual", yInsc);
    EdtNome = Texto("RAZAO_FOR", "EdtNome", "Razão Social", 60, true, 360);
    EdtEnd = Texto("END_FOR", "EdtEnd", "Endereço", 50, true, 360);
    EdtNum = Texto("NUM_FOR", "EdtNum", "Número", 10, true, 80);
    EdtBai = Texto("BAI_FOR", "EdtBai", "Bairro", 30, true, 220);
    const int yCid = y_;
    EdtCid = Texto("CID_FOR", "EdtCid", "Cidade", 30, true, 220);
    BtnConsCidade = new ui::Button(this);
    BtnConsCidade->SetName("BtnConsCidade");
    BtnConsCidade->SetParent(Panel1);
    BtnConsCidade->SetCaption("Consultar");
    BtnConsCidade->SetBounds(360, yCid - 2, 90, 26);
    ComboEst = Lista("EST_FOR", "ComboEst", "Estado", ItensUF(), 60);
    EdtIBGE = Texto("CODIGO_IBGE", "EdtIBGE", "IBGE", 7, false, 80);
    EdtCep = Mascara("CEP_FOR", "EdtCep", "CEP", "99999-999;1;_", 90);
    EdtTel = Texto("TEL_FOR", "EdtTel", "Telefone", 13, true, 130);
    EdtFax = Texto("FAX_FOR", "EdtFax", "Fax", 13, true, 130);
    EdtContato = Texto("CONTATO_FOR", "EdtContato", "Contato", 50, true, 300);
    EdtEmail = Texto("EMAIL_FOR", "EdtEmail", "Email", 100, false, 300);
    EdtEmail->SetCharCase(ui::CharCase::LowerCase);
    ComboFJ->OnChange = [this](ui::Component&) { ComboFJChange(); };
    EdtCNPJ->OnExit = [this](ui::Component&) {
        if (!ToolBar1->Focused()) EdtCNPJExit();
    };
    EdtCNPJ->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2) {
            k = 0;
            LocalizarClick();
        }
    };
    sSpeedButton1->OnClick = [this](ui::Component&) { LocalizarClick(); };
    BtnConsCidade->OnClick = [this](ui::Component&) { BtnConsCidadeClick(); };
    focoNovo_ = EdtNome;
    Termina(520);
}

void TFrmCadFor::ComboFJChange() {
    const bool pessoa = ComboFJ->ItemIndex() == 0;
    LDocumento->SetCaption(pessoa ? "CPF" : "CNPJ");
    LInscricao->SetCaption(pessoa ? "Documento" : "Insc.Estadual");
    const std::string texto = EdtCNPJ->EditText();
    EdtCNPJ->SetEditMask(pessoa ? kMascaraCPF : kMascaraCNPJ);
    (void)texto;
}

bool TFrmCadFor::EdtCNPJExit() {
    const std::string msg = VerificaDocumento(ComboFJ->ItemIndex() == 0 ? "F" : "J", EdtCNPJ->EditText());
    if (msg.empty()) return true;
    ui::ShowMessage(msg);
    EdtCNPJ->SetFocus();
    return false;
}

void TFrmCadFor::Padroes() {
    SelecionaUF(*ComboEst, "ES");
    ComboFJ->SetItemIndex(1);
    ComboFJChange();
}

void TFrmCadFor::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    auto it = v.find("FJ_FOR");
    ComboFJ->SetItemIndex(it != v.end() && Trim(it->second) == "F" ? 0 : 1);
    ComboFJChange();
    auto doc = v.find("CNPJ_FOR");
    EdtCNPJ->SetText(doc == v.end() ? "" : doc->second);
}

void TFrmCadFor::LocalizarClick() {
    TfmConsultaReceita f(this);
    f.TipoConsulta = ComboFJ->ItemIndex() == 0 ? TTipoConsultaReceita::consCPF : TTipoConsultaReceita::consCNPJ;
    f.CPFCNPJ = EdtCNPJ->EditText();
    if (f.ShowModal() != ui::mrOk) return;
    EdtNome->SetText(f.Razao);
    EdtEnd->SetText(f.Endereco);
    EdtNum->SetText(f.Numero);
    EdtBai->SetText(f.Bairro);
    EdtCid->SetText(f.Cidade);
    EdtCep->SetText(common::FormataCEP(common::RetiraMascara(f.CEP)));
    SelecionaUF(*ComboEst, f.UF);
    if (auto municipio = MunicipioDoCep(EdtCep->EditText())) EdtIBGE->SetText(*municipio);
}

void TFrmCadFor::BtnConsCidadeClick() {
    std::unique_ptr<common::TFrmConsTabela> c(CriaTFrmConsMunicipios(nullptr, Logica().Banco()));
    common::ReceptorTemporario r(c->Definicao().nome, 3, [this](const common::Escolha& e) {
        EdtIBGE->SetText(e.codigo);
        EdtCid->SetText(e.nome);
        SelecionaUF(*ComboEst, e["UF"]);
        if (EdtCep->CanFocus()) EdtCep->SetFocus();
    });
    c->SetTag(3);
    c->ShowModal();
}

void TFrmCadFor::BtnConsultarClick() {
    std::unique_ptr<TFrmConsFor> c(new TFrmConsFor(nullptr, Logica().Banco()));
    common::ReceptorTemporario r("FrmConsFor", 0, [this](const common::Escolha& e) {
        int n = 0;
        if (platform::sys::TryStrToInt(e.codigo, n)) MostraCodigo(n);
    });
    c->SetTag(0);
    c->ShowModal();
}

void RegistraReceptoresFornecedor(common::Banco banco) {
    common::ReceptoresDe("FrmConsFor").Registrar(5, [banco](const common::Escolha& e) {
        int n = 0;
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C002")) return;
        auto* f = new TFrmCadFor(nullptr, banco());
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        f->MostraCodigo(n);
    });
}

}  // namespace backoffice::products
