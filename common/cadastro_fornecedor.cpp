/*
 * Runs the supplier register: the definition of its row, the check of the CPF or CNPJ, and the
 * window that edits it. The kind chosen in ComboFJ drives the rest, since it picks the labels, the
 * mask and the document rule. VerificaDocumento is shared by the field's exit and by
 * RegistroFornecedor::Verifica, so both give the same answer. The window can also be filled from
 * three outside sources: a company-data callback, the municipality lookup and the supplier lookup.
 */
#include "common/cadastro_fornecedor.h"

#include "common/consultas_nota.h"
#include "common/municipio_cep.h"
#include "common/text_helpers.h"

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <memory>

namespace common::fornecedores {

using C = Conversao;
using platform::util::Trim;

// Three tables are listed with COD_FOR as the column that refers to a supplier: ENTRADAS,
// OUTRAS_ENTRADAS and CONTAS_PAGAR. A new table that points at suppliers belongs in this list too.
DefinicaoCadastro Fornecedor() {
    return {"FORNECEDOR", "COD_FOR", {}, "C002",
            {{"FJ_FOR"}, {"RAZAO_FOR"}, {"END_FOR", C::TextoOuNulo}, {"NUM_FOR", C::TextoAparado},
             {"BAI_FOR", C::TextoOuNulo}, {"CID_FOR", C::TextoOuNulo}, {"EST_FOR"}, {"CEP_FOR"}, {"TEL_FOR"},
             {"FAX_FOR"}, {"CNPJ_FOR", C::MascaraOuNula}, {"INSC_FOR"}, {"CONTATO_FOR"},
             {"CODIGO_IBGE", C::InteiroOuNulo}, {"EMAIL_FOR", C::TextoOuNulo}},
            {{"RAZAO_FOR", "Digite Razão Social do Fornecedor", false}}, "Erro ao Gravar o Fornecedor",
            {{"ENTRADAS", {"COD_FOR"}}, {"OUTRAS_ENTRADAS", {"COD_FOR"}}, {"CONTAS_PAGAR", {"COD_FOR"}}}};
}

// Text without a digit counts as not filled in and passes, so a blank mask is accepted and the
// document stays optional. Only "F", after trimming, selects the CPF rule; any other kind, even an
// empty one, is checked as a CNPJ.
std::string VerificaDocumento(const std::string& fj, const std::string& documento) {
    bool digitado = false;
    for (char c : documento) digitado = digitado || (c >= '0' && c <= '9');
    if (!digitado) return {};
    if (Trim(fj) == "F") {
        const std::string d = RetiraMascara(documento);
        // The length is tested on the stripped text: a full masked CPF has 14 characters, of which
        // 3 are separators, leaving the 11 required here.
        return d.size() == 11 && ValidaCPF(d) ? std::string() : "CPF Inválido";
    }
    return ValidaCNPJ(documento) ? std::string() : "CNPJ Inválido";
}

// The base checks run first, so a missing name is reported before a bad document. A row without
// FJ_FOR is treated as a company, and one without CNPJ_FOR as having no document, which passes.
// Setting campo tells the caller which column was refused.
Resultado RegistroFornecedor::Verifica(const Valores& v) const {
    auto r = RegistroCadastro::Verifica(v);
    if (!r.ok) return r;
    auto fj = v.find("FJ_FOR");
    auto doc = v.find("CNPJ_FOR");
    const std::string msg = VerificaDocumento(fj == v.end() ? "J" : fj->second, doc == v.end() ? "" : doc->second);
    if (!msg.empty()) {
        r.ok = false;
        r.mensagem = msg;
        r.campo = "CNPJ_FOR";
    }
    return r;
}

// Reuses the customer register's search and replaces only its tags. BtnConsCidadeClick opens the
// lookup under tag 3, so that value has to stay in the list.
DefinicaoConsulta ConsMunicipios() {
    auto d = clientes::ConsMunicipiosCliente();
    d.tags = {2, 3};
    return d;
}
TFrmConsTabela* CriaTFrmConsMunicipios(ui::Component* o, platform::db::Database& db) {
    // The customer register's window, serving the company and supplier registers.
    return new TFrmConsTabela(o, db, ConsMunicipios(), "Consulta de Municipios",
                              {{"CODIGO_MUNICIPIO", "COD.IBGE", 80}, {"DESCRICAO", "DESCRIÇÃO", 280}, {"UF", "UF", 40}});
}

// ---- the window ----

namespace {
std::vector<std::pair<std::string, std::string>> ItensUF() {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& e : clientes::UnidadesFederacao()) r.emplace_back(e, e);
    return r;
}
// Selects the entry equal to the trimmed text, so "ES " finds "ES". The comparison is
// case-sensitive, and an unknown or empty state leaves the current selection as it was.
void SelecionaUF(TComboBox& c, const std::string& uf) {
    const auto& e = clientes::UnidadesFederacao();
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i] == Trim(uf)) c.SetItemIndex(static_cast<int>(i));
}
}  // namespace

TFrmCadFor::TFrmCadFor(ui::Component* owner, platform::db::Database& db, ConsultaDocumento consulta)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroFornecedor>(db), "cod_for"), consulta_(std::move(consulta)) {
    SetName("FrmCadFor");
    SetCaption("Cadastro de Fornecedor");
    ComboFJ = Lista("FJ_FOR", "ComboFJ", "Física/Jurídica", {{"F", "F"}, {"J", "J"}}, 60);
    // The row's position is read before Mascara creates the field, so that the separate label and
    // the button can be placed on the same row. The label is made apart because ComboFJChange
    // rewrites its caption.
    const int yDoc = y_;
    EdtCNPJ = Mascara("CNPJ_FOR", "EdtCNPJ", "", kMascaraCNPJ, 150);
    LDocumento = Rotulo("CNPJ", yDoc);
    sSpeedButton1 = new ui::SpeedButton(this);
    sSpeedButton1->SetName("sSpeedButton1");
    sSpeedButton1->SetParent(Panel1);
    sSpeedButton1->SetCaption("Localizar");
    sSpeedButton1->SetBounds(290, yDoc - 2, 90, 26);
    // Tests the member, because the parameter was already moved from in the initializer list.
    sSpeedButton1->SetVisible(static_cast<bool>(consulta_));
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
        // Moving to the toolbar skips the check, so a wrong document does not hold back someone
        // who is reaching for a toolbar button. Saving still checks it through Verifica.
        if (!ToolBar1->Focused()) EdtCNPJExit();
    };
    EdtCNPJ->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2 && consulta_) {
            // Clearing the key marks F2 as handled; without a callback the key is left untouched.
            k = 0;
            LocalizarClick();
        }
    };
    sSpeedButton1->OnClick = [this](ui::Component&) { LocalizarClick(); };
    BtnConsCidade->OnClick = [this](ui::Component&) { BtnConsCidadeClick(); };
    focoNovo_ = EdtNome;
    Termina(520);
}

// Index 0 is "F" and anything else is treated as a company. Whoever sets ComboFJ in code calls
// this afterwards, so that labels and mask agree with the kind without depending on OnChange.
void TFrmCadFor::ComboFJChange() {
    const bool pessoa = ComboFJ->ItemIndex() == 0;
    LDocumento->SetCaption(pessoa ? "CPF" : "CNPJ");
    LInscricao->SetCaption(pessoa ? "Documento" : "Insc.Estadual");
    EdtCNPJ->SetEditMask(pessoa ? kMascaraCPF : kMascaraCNPJ);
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

// The base fills the controls while the mask may still be that of the previous row's kind. The
// document is therefore written again once ComboFJChange has set the right mask; writing it
// earlier could fit a CPF into the CNPJ mask.
void TFrmCadFor::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    auto it = v.find("FJ_FOR");
    ComboFJ->SetItemIndex(it != v.end() && Trim(it->second) == "F" ? 0 : 1);
    ComboFJChange();
    auto doc = v.find("CNPJ_FOR");
    EdtCNPJ->SetText(doc == v.end() ? "" : doc->second);
}

// Does nothing without a callback, and an empty answer leaves the typed data alone. The callback's
// flag is true for a company, that is, for any index but 0.
void TFrmCadFor::LocalizarClick() {
    if (!consulta_) return;
    const auto d = consulta_(this, ComboFJ->ItemIndex() != 0, EdtCNPJ->EditText());
    if (!d) return;
    EdtNome->SetText(d->razao);
    EdtEnd->SetText(d->endereco);
    EdtNum->SetText(d->numero);
    EdtBai->SetText(d->bairro);
    EdtCid->SetText(d->cidade);
    // The CEP goes through RetiraMascara first, so it is formatted the same way whether the source
    // sends it with or without a separator. It has to be set before the municipality is looked up,
    // since that step reads it back from the edit.
    EdtCep->SetText(FormataCEP(RetiraMascara(d->cep)));
    SelecionaUF(*ComboEst, d->uf);
    if (auto municipio = MunicipioDoCep(EdtCep->EditText())) EdtIBGE->SetText(*municipio);
}

void TFrmCadFor::BtnConsCidadeClick() {
    std::unique_ptr<TFrmConsTabela> c(CriaTFrmConsMunicipios(nullptr, Logica().Banco()));
    // The receiver's name and tag must match those of the window opened below, 3 in both places.
    // It is a local object, so it stays registered while ShowModal runs and goes away with this
    // call.
    ReceptorTemporario r(c->Definicao().nome, 3, [this](const Escolha& e) {
        EdtIBGE->SetText(e.codigo);
        EdtCid->SetText(e.nome);
        SelecionaUF(*ComboEst, e["UF"]);
        if (EdtCep->CanFocus()) EdtCep->SetFocus();
    });
    c->SetTag(3);
    c->ShowModal();
}

// Opens the supplier lookup itself, because this register's CriaConsulta returns null. The window
// has no owner and is freed by the unique_ptr. A returned code that is not a whole number is
// ignored, and the register keeps showing its current row.
void TFrmCadFor::BtnConsultarClick() {
    std::unique_ptr<consultas::TFrmConsFor> c(new consultas::TFrmConsFor(nullptr, Logica().Banco()));
    ReceptorTemporario r("FrmConsFor", 0, [this](const Escolha& e) {
        int n = 0;
        if (platform::sys::TryStrToInt(e.codigo, n)) MostraCodigo(n);
    });
    c->SetTag(0);
    c->ShowModal();
}

}  // namespace common::fornecedores
