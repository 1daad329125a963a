#include "backoffice/admin/empresa_forms.h"

#include "backoffice/admin/controles.h"
#include "backoffice/admin/pecas_janela.h"
#include "backoffice/base/abre_form.h"
#include "backoffice/base/municipio_cep.h"

#include <backoffice/fiscal/efd_contrib_form.h>
#include <backoffice/products/consulta_receita_form.h>
#include <backoffice/products/forms_fornecedor.h>
#include <common/porta_forms.h>
#include <common/cep_client.h>
#include <common/text_helpers.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::admin {

namespace ui = platform::ui;
using platform::db::Value;
using platform::util::Trim;

namespace {

const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

template <class T>
T* Campo(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w) {
    common::CriaRotulo(f, pai, rotulo, x, y, w + 40);
    return common::Cria<T>(f, pai, nome, x, y + 16, w, 24);
}

common::TEdit* Texto(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                     int max, bool maiusculas = true) {
    auto* e = Campo<common::TEdit>(f, pai, nome, rotulo, x, y, w);
    e->SetMaxLength(max);
    if (maiusculas) e->SetCharCase(ui::CharCase::UpperCase);
    return e;
}

common::TMaskEdit* Mascara(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                           const char* mascara) {
    auto* e = Campo<common::TMaskEdit>(f, pai, nome, rotulo, x, y, w);
    e->SetEditMask(mascara);
    return e;
}

common::TComboBox* Lista(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                         std::initializer_list<const char*> itens) {
    auto* c = Campo<common::TComboBox>(f, pai, nome, rotulo, x, y, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* i : itens) c->Items().Add(i);
    return c;
}

ui::CheckBox* Marca(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int y) {
    return Legendado<ui::CheckBox>(f, pai, nome, texto, 12, y, 400, 20);
}

ui::Button* Botao(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 90) {
    return Legendado<ui::Button>(f, pai, nome, texto, x, y, w, 26);
}

void SoDigitos(common::TEdit* e) { common::SoDigitos(*e); }

Value NuloSeVazio(const std::string& s) { return s.empty() ? Value::Null() : Value(s); }
std::string Digitos(const std::string& s) { return common::RetiraMascara(s); }

std::string Texto(const std::map<std::string, Value>& l, const char* c) {
    auto it = l.find(c);
    return it == l.end() || it->second.IsNull() ? std::string() : it->second.AsString();
}

}  // namespace

TFrmCadEmp::TFrmCadEmp(ui::Component* owner, const ContextoForms& cx) : TFrmCadastroNovo(owner), cx_(cx) {
    SetName("FrmCadEmp");
    SetCaption("Cadastro de Empresa");
    SetClientSize(640, 520);
    if (cx_.Presente()) service_ = std::make_unique<EmpresaService>(cx_.Db());
    Paginas = PaginasNoPainel(this, Panel1, {{&PagDados, "Dados"}, {&PagParametros, "Parâmetros"},
                                             {&PagContador, "Contador"}, {&PagImagem, "Imagem"}});

    cod_emp = Campo<common::TAlignedit>(this, PagDados, "cod_emp", "Código", 8, 4, 70);
    cod_emp->SetReadOnly(true);
    EdtNome = Texto(this, PagDados, "EdtNome", "Razão Social(*)", 86, 4, 420, 60);
    EdtNome->SetObrigatorio(true);
    EdtFant = Texto(this, PagDados, "EdtFant", "Fantasia", 8, 48, 300, 50);
    EdtEnd = Texto(this, PagDados, "EdtEnd", "Endereço", 8, 92, 300, 50);
    EdtNumero = Texto(this, PagDados, "EdtNumero", "Número", 316, 92, 80, 10);
    EdtBai = Texto(this, PagDados, "EdtBai", "Bairro", 404, 92, 200, 30);
    EdtCid = Texto(this, PagDados, "EdtCid", "Cidade", 8, 136, 240, 30);
    ComboEst = Lista(this, PagDados, "ComboEst", "Estado", 256, 136, 60, {});
    for (const char* uf : kEstados) ComboEst->Items().Add(uf);
    EdtCep = Mascara(this, PagDados, "EdtCep", "CEP", 324, 136, 90, "99999-999;1;_");
    EdtTel = Texto(this, PagDados, "EdtTel", "Telefone", 8, 180, 120, 20);
    EdtFax = Texto(this, PagDados, "EdtFax", "Fax", 136, 180, 120, 20);
    SoDigitos(EdtFax);
    EdtCNPJ = Mascara(this, PagDados, "EdtCNPJ", "CNPJ", 264, 180, 150, "99.999.999/9999-99;0;_");
    sSpeedButton1 = new ui::SpeedButton(this);
    sSpeedButton1->SetName("sSpeedButton1");
    sSpeedButton1->SetParent(PagDados);
    sSpeedButton1->SetHint("Localizar");
    sSpeedButton1->SetCaption("...");
    sSpeedButton1->SetBounds(416, 196, 24, 24);
    EdtInsc = Texto(this, PagDados, "EdtInsc", "Insc.Estadual", 448, 180, 150, 20);
    EdtInscMunicipal = Texto(this, PagDados, "EdtInscMunicipal", "Insc.Municipal", 8, 224, 150, 20);
    EdtResp = Texto(this, PagDados, "EdtResp", "Responsável", 166, 224, 300, 50);

    EdtEtq = Texto(this, PagParametros, "EdtEtq", "Abrev.Etiqueta", 8, 4, 150, 15);
    CheckSitCli = Marca(this, PagParametros, "CheckSitCli", "Mostrar Situação do Cliente nas Pre-Vendas", 52);
    CheckCPF = Marca(this, PagParametros, "CheckCPF", "Cadastrar Cliente sem CPF/CNPJ", 76);
    chkValidaCPF = Marca(this, PagParametros, "chkValidaCPF", "Validar CPF/CNPJ", 100);
    ComboTipoEmp = Lista(this, PagParametros, "ComboTipoEmp", "Tipo de Empresa", 8, 128, 200,
                         {"SIMPLES NACIONAL", "LUCRO REAL", "LUCRO PRESUMIDO"});
    ComboTipoCarga = Lista(this, PagParametros, "ComboTipoCarga", "Tipo de Carga Balança", 216, 128, 200,
                           {"POR PRODUTO", "POR COD.DE BARRA"});
    EdtCaminhoValidador = Texto(this, PagParametros, "EdtCaminhoValidador", "Caminho Validador Sintegra", 8, 172,
                                480, 80, false);
    BtnCaminhoValidador = Botao(this, PagParametros, "BtnCaminhoValidador", "...", 492, 188, 30);
    EdtPerfilEFD = Texto(this, PagParametros, "EdtPerfilEFD", "Perfil", 8, 216, 40, 1);
    EdtPerfilEFD->SetHint("* Perfil (A, B ou C)");
    EdtCodigoMunicipio = Texto(this, PagParametros, "EdtCodigoMunicipio", "Cód.Município(IBGE)", 56, 216, 90, 7);
    BtnConsCidade = Botao(this, PagParametros, "BtnConsCidade", "...", 150, 232, 30);
    BtnConsCidade->SetHint("Consultar");
    EdtTipoAtividadeEFD = Texto(this, PagParametros, "EdtTipoAtividadeEFD", "Indicador Tipo Atividade", 188, 216, 40, 1);
    EdtTipoAtividadeEFD->SetHint("* Tipo Atividade (0-Industrial  1-Outros)");
    edtVersaoEFD = Lista(this, PagParametros, "edtVersaoEFD", "Versão Layout EFD - Fiscal", 300, 216, 140,
                         {"Mais Novo", "1.0.3", "1.0.4", "1.0.5", "1.0.8"});
    BConfigEFD = Botao(this, PagParametros, "BConfigEFD", "Config. EFD Pis Cofins", 8, 264, 180);

    EdtNomeContador = Texto(this, PagContador, "EdtNomeContador", "Nome", 8, 4, 400, 80);
    edtEmailContador = Texto(this, PagContador, "edtEmailContador", "Email", 8, 48, 400, 80, false);
    EdtEndContador = Texto(this, PagContador, "EdtEndContador", "Endereço", 8, 92, 300, 60);
    EdtNumeroContador = Texto(this, PagContador, "EdtNumeroContador", "Número", 316, 92, 80, 10);
    EdtBairroContador = Texto(this, PagContador, "EdtBairroContador", "Bairro", 404, 92, 200, 50);
    EdtCodMunContador = Texto(this, PagContador, "EdtCodMunContador", "Cód.Município", 8, 136, 90, 7);
    EdtCepContador = Mascara(this, PagContador, "EdtCepContador", "CEP", 106, 136, 90, "99999-999;1;_");
    EdtCNPJContador = Mascara(this, PagContador, "EdtCNPJContador", "CNPJ", 204, 136, 150, "99.999.999/9999-99;0;_");
    EdtCPFContador = Mascara(this, PagContador, "EdtCPFContador", "CPF", 362, 136, 120, "999.999.999-99;0;_");
    EdtCRCContador = Texto(this, PagContador, "EdtCRCContador", "CRC", 8, 180, 150, 15);
    EdtTelContador = Texto(this, PagContador, "EdtTelContador", "Telefone", 166, 180, 110, 10);
    EdtFaxContador = Texto(this, PagContador, "EdtFaxContador", "Fax", 284, 180, 110, 10);
    SoDigitos(EdtTelContador);
    SoDigitos(EdtFaxContador);

    Image = new ui::Image(this);
    Image->SetName("Image");
    Image->SetParent(PagImagem);
    Image->SetBounds(8, 8, 300, 200);
    Image->SetStretch(true);
    Image->SetVisible(false);
    BtnFoto = Botao(this, PagImagem, "BtnFoto", "&Foto", 320, 8);
    BtnLimpa = Botao(this, PagImagem, "BtnLimpa", "&Limpa", 320, 40);
    OpenPicture = new ui::OpenDialog(this);
    OpenPicture->SetFilter("Imagens|*.bmp;*.jpg;*.jpeg;*.png");
    OpenValidador = new ui::OpenDialog(this);

    EdtCNPJ->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    EdtCNPJContador->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    EdtCPFContador->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    EdtCNPJ->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2) sSpeedButton1->Click();
    };
    sSpeedButton1->OnClick = [this](ui::Component&) { ConsultaCNPJ(); };
    BConfigEFD->OnClick = [this](ui::Component&) {
        if (Trim(cod_emp->Text()).empty() || !cx_.Presente() || !common::EntraNoForm("AdvGlowButton13")) return;
        auto* efd = new fiscal::TfrmConfigurarPisCofins(nullptr, cx_.Db());
        efd->CODEMP = platform::sys::StrToIntDef(Trim(cod_emp->Text()), 0);
        efd->ShowModal();
    };
    BtnConsCidade->OnClick = [this](ui::Component&) { ConsultaMunicipio(); };
    BtnCaminhoValidador->OnClick = [this](ui::Component&) {
        if (OpenValidador->Execute()) EdtCaminhoValidador->SetText(OpenValidador->FileName());
    };
    BtnFoto->OnClick = [this](ui::Component&) {
        if (OpenPicture->Execute()) MostraFoto(OpenPicture->FileName());
    };
    BtnLimpa->OnClick = [this](ui::Component&) { LimpaFoto(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        if (service_ && service_->Transacao().InTransaction()) service_->Transacao().Commit();
        if (service_) service_->Statement().Close();
        a = ui::CloseAction::Free;
    };
    Criado();
}

void TFrmCadEmp::ConsultaCNPJ() {
    products::TfmConsultaReceita f(this);
    f.TipoConsulta = products::TTipoConsultaReceita::consCNPJ;
    f.CPFCNPJ = common::FormataCPFCNPJ(common::RetiraMascara(EdtCNPJ->Text()));
    if (f.ShowModal() != ui::mrOk) return;
    EdtNome->SetText(f.Razao);
    EdtFant->SetText(f.Fantasia);
    EdtEnd->SetText(f.Endereco);
    EdtNumero->SetText(f.Numero);
    EdtBai->SetText(f.Bairro);
    EdtCid->SetText(f.Cidade);
    EdtCep->SetText(common::FormataCEP(common::RetiraMascara(f.CEP)));
    for (int i = 0; i < ComboEst->Items().Count(); ++i)
        if (ComboEst->Items()[i] == Trim(f.UF)) ComboEst->SetItemIndex(i);
    if (auto municipio = MunicipioDoCep(EdtCep->EditText())) EdtCodigoMunicipio->SetText(*municipio);
}

void TFrmCadEmp::ConsultaMunicipio() {
    if (!cx_.Presente()) return;
    std::unique_ptr<common::TFrmConsTabela> c(products::CriaTFrmConsMunicipios(nullptr, cx_.Db()));
    common::ReceptorTemporario r(c->Definicao().nome, 2,
                                   [this](const common::Escolha& e) { EdtCodigoMunicipio->SetText(e.codigo); });
    c->SetTag(2);
    c->ShowModal();
}

void TFrmCadEmp::Botoes(char acao) {
    TFrmCadastroNovo::Botoes(acao);
    BConfigEFD->SetEnabled(acao == 'N' || acao == 'A');
}

void TFrmCadEmp::MostraFoto(const std::string& arquivo) {
    try {
        Image->LoadFromFile(arquivo);
        OpenPicture->SetFileName(arquivo);
        Image->SetVisible(true);
    } catch (const std::exception&) {
        LimpaFoto();  // a file that is gone or no picture: the company without one
    }
}

void TFrmCadEmp::LimpaFoto() {
    Image->Clear();
    Image->SetVisible(false);
    OpenPicture->SetFileName("");
}

void TFrmCadEmp::FormShow() {
    Paginas->SetActivePageIndex(0);
    if (Tag() == 0) {
        inserindo = true;
        if (common::Acesso("C001", "I")) {
            Botoes('N');
            ComboEst->SetItemIndex(7);  // ES
            LimpaFoto();
            EdtNome->SetFocus();
        } else {
            common::MostraSemPermissao();
            Botoes('C');
        }
    } else if (Tag() == 1 && !vAlterandoPorXML) {
        Botoes('G');
    }
}

void TFrmCadEmp::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    inserindo = true;
    if (!common::Acesso("C001", "I")) return common::MostraSemPermissao();
    Botoes('N');
    ComboEst->SetItemIndex(7);
    LimpaFoto();
    EdtNome->SetFocus();
}

void TFrmCadEmp::BtnAlterarClick() {
    if (!common::Acesso("C001", "A")) return common::MostraSemPermissao();
    inserindo = false;
    Botoes('A');
    Paginas->SetActivePageIndex(0);
    if (EdtNome->CanFocus()) EdtNome->SetFocus();
}

void TFrmCadEmp::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    LimpaFoto();
    Botoes('C');
}

void TFrmCadEmp::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (!common::Acesso("C001", "E")) return common::MostraSemPermissao();
    if (ExcluiRegistro("EMPRESA", *cod_emp, service_->Statement(), service_->Transacao())) {
        LimpaFoto();
        Botoes('E');
    }
}

void TFrmCadEmp::BtnConsultarClick() {
    AbreConsultaDoCadastro<TFrmConsEmp>(this, cx_);
}

void TFrmCadEmp::EdtCNPJExit() {
    // As designed, every one of the three fields checks the company's CNPJ.
    if (common::ValidaCNPJ(EdtCNPJ->Text())) return;
    ui::ShowMessage("CNPJ Inválido");
    EdtCNPJ->SetFocus();
}

ColunasEmpresa TFrmCadEmp::Colunas() {
    auto sn = [](ui::CheckBox* c) { return Value(std::string(c->Checked() ? "S" : "N")); };
    const int est = ComboEst->ItemIndex();
    return {
        {"RAZAO_EMP", Value(EdtNome->Text())},
        {"FANTASIA_EMP", NuloSeVazio(EdtFant->Text())},
        {"END_EMP", NuloSeVazio(EdtEnd->Text())},
        {"NUMERO_EMP", NuloSeVazio(EdtNumero->Text())},
        {"BAI_EMP", NuloSeVazio(EdtBai->Text())},
        {"CID_EMP", NuloSeVazio(EdtCid->Text())},
        {"EST_EMP", est >= 0 ? Value(std::string(kEstados[est])) : Value::Null()},
        {"CEP_EMP", Value(EdtCep->Text())},
        {"TEL_EMP", Value(EdtTel->Text())},
        {"FAX_EMP", Value(Digitos(EdtFax->Text()))},
        {"CNPJ_EMP", Value(Digitos(EdtCNPJ->Text()))},
        {"INSC_EMP", Value(EdtInsc->Text())},
        {"INSCRICAO_MUNICIPAL", Value(Trim(EdtInscMunicipal->Text()))},
        {"RESP_EMP", NuloSeVazio(EdtResp->Text())},
        {"CAMINHO_FOTO_EMP", Image->Visible() ? NuloSeVazio(OpenPicture->FileName()) : Value::Null()},
        {"NOME_EMP_ETIQUETA", NuloSeVazio(EdtEtq->Text())},
        {"MOSTRAR_SITCLI_PREVENDA", sn(CheckSitCli)},
        {"CADASTRAR_CLIENTE_SEM_CPF", sn(CheckCPF)},
        {"VALIDA_CPFCNPJ", sn(chkValidaCPF)},
        {"TIPO_EMP", Value(ComboTipoEmp->ItemIndex())},
        {"TIPO_CARGA_BALANCA", Value(ComboTipoCarga->ItemIndex())},
        {"CAMINHO_VALIDADOR_SINTEGRA", Value(Trim(EdtCaminhoValidador->Text()))},
        {"PERFIL_EFD", Value(Trim(EdtPerfilEFD->Text()))},
        {"CODIGO_MUNICIPIO", Value(Trim(EdtCodigoMunicipio->Text()))},
        // Not a number (also empty) fails the save, as the original's conversion did.
        {"TIPO_ATIVIDADE_EFD", Value(platform::sys::StrToInt(Trim(EdtTipoAtividadeEFD->Text())))},
        {"VERSAO_EFD", Value(edtVersaoEFD->ItemIndex())},
        {"NOME_CONTADOR", Value(Trim(EdtNomeContador->Text()))},
        {"EMAIL_CONTADOR", Value(edtEmailContador->Text())},
        {"END_CONTADOR", Value(Trim(EdtEndContador->Text()))},
        {"NUMERO_CONTADOR", Value(Trim(EdtNumeroContador->Text()))},
        {"BAIRRO_CONTADOR", Value(Trim(EdtBairroContador->Text()))},
        {"CODIGO_MUNICIPIO_CONTADOR", Value(Trim(EdtCodMunContador->Text()))},
        {"CEP_CONTADOR", Value(Trim(EdtCepContador->Text()))},
        {"CNPJ_CONTADOR", Value(Trim(Digitos(EdtCNPJContador->Text())))},
        {"CPF_CONTADOR", Value(Trim(Digitos(EdtCPFContador->Text())))},
        {"CRC_CONTADOR", Value(Trim(EdtCRCContador->Text()))},
        {"TEL_CONTADOR", Value(Trim(Digitos(EdtTelContador->Text())))},
        {"FAX_CONTADOR", Value(Trim(Digitos(EdtFaxContador->Text())))},
    };
}

bool TFrmCadEmp::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    if (inserindo && !common::Acesso("C001", "I")) {
        common::MostraSemPermissao();
        return false;
    }
    if (Trim(EdtNome->Text()).empty()) {
        ui::ShowMessage("Digite o Nome a Razão Social da Empresa");
        EdtNome->SetFocus();
        return false;
    }
    if (edtVersaoEFD->ItemIndex() < 0) {
        ui::ShowMessage("Selecione a versão do EFD - Fiscal");
        return false;
    }
    try {
        const auto colunas = Colunas();
        const std::optional<int> codigo =
            inserindo ? std::nullopt : std::optional<int>(platform::sys::StrToInt(Trim(cod_emp->Text())));
        cod_emp->SetText(std::to_string(service_->Grava(codigo, colunas)));
        Botoes('G');
        inserindo = false;
        return true;
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar a Empresa");
        return false;
    }
}

void TFrmCadEmp::Preenche(int codigo) {
    const auto l = service_->Carrega(codigo);
    SetTag(1);
    LimpaCampos();
    HabilitaCampos(false);
    cod_emp->SetText(Texto(l, "COD_EMP"));
    EdtNome->SetText(Texto(l, "RAZAO_EMP"));
    EdtFant->SetText(Texto(l, "FANTASIA_EMP"));
    EdtEnd->SetText(Texto(l, "END_EMP"));
    EdtNumero->SetText(Texto(l, "NUMERO_EMP"));
    EdtBai->SetText(Texto(l, "BAI_EMP"));
    EdtCid->SetText(Texto(l, "CID_EMP"));
    ComboEst->SetItemIndex(-1);
    for (int i = 0; i < 27; ++i)
        if (Trim(Texto(l, "EST_EMP")) == kEstados[i]) ComboEst->SetItemIndex(i);
    EdtCep->SetText(Texto(l, "CEP_EMP"));
    EdtTel->SetText(Texto(l, "TEL_EMP"));
    EdtFax->SetText(Texto(l, "FAX_EMP"));
    EdtCNPJ->SetText(Texto(l, "CNPJ_EMP"));
    EdtInsc->SetText(Texto(l, "INSC_EMP"));
    EdtInscMunicipal->SetText(Texto(l, "INSCRICAO_MUNICIPAL"));
    EdtResp->SetText(Texto(l, "RESP_EMP"));
    EdtEtq->SetText(Texto(l, "NOME_EMP_ETIQUETA"));
    CheckSitCli->SetChecked(Texto(l, "MOSTRAR_SITCLI_PREVENDA") == "S");
    CheckCPF->SetChecked(Texto(l, "CADASTRAR_CLIENTE_SEM_CPF") == "S");
    chkValidaCPF->SetChecked(Texto(l, "VALIDA_CPFCNPJ") == "S");
    auto indice = [&](const char* c) { return Texto(l, c).empty() ? -1 : platform::sys::StrToIntDef(Texto(l, c), -1); };
    ComboTipoEmp->SetItemIndex(indice("TIPO_EMP"));
    ComboTipoCarga->SetItemIndex(indice("TIPO_CARGA_BALANCA"));
    edtVersaoEFD->SetItemIndex(indice("VERSAO_EFD"));
    EdtCaminhoValidador->SetText(Texto(l, "CAMINHO_VALIDADOR_SINTEGRA"));
    EdtPerfilEFD->SetText(Texto(l, "PERFIL_EFD"));
    EdtCodigoMunicipio->SetText(Texto(l, "CODIGO_MUNICIPIO"));
    EdtTipoAtividadeEFD->SetText(Texto(l, "TIPO_ATIVIDADE_EFD"));
    EdtNomeContador->SetText(Texto(l, "NOME_CONTADOR"));
    edtEmailContador->SetText(Texto(l, "EMAIL_CONTADOR"));
    EdtEndContador->SetText(Texto(l, "END_CONTADOR"));
    EdtNumeroContador->SetText(Texto(l, "NUMERO_CONTADOR"));
    EdtBairroContador->SetText(Texto(l, "BAIRRO_CONTADOR"));
    EdtCodMunContador->SetText(Texto(l, "CODIGO_MUNICIPIO_CONTADOR"));
    EdtCepContador->SetText(Texto(l, "CEP_CONTADOR"));
    EdtCNPJContador->SetText(Texto(l, "CNPJ_CONTADOR"));
    EdtCPFContador->SetText(Texto(l, "CPF_CONTADOR"));
    EdtCRCContador->SetText(Texto(l, "CRC_CONTADOR"));
    EdtTelContador->SetText(Texto(l, "TEL_CONTADOR"));
    EdtFaxContador->SetText(Texto(l, "FAX_CONTADOR"));
    const std::string foto = Texto(l, "CAMINHO_FOTO_EMP");
    if (foto.empty()) LimpaFoto();
    else MostraFoto(foto);
    inserindo = false;
    FormShow();
    BringToFront();
}

// ---- TFrmConsEmp

TFrmConsEmp::TFrmConsEmp(ui::Component* owner, const ContextoForms& cx)
    : TFrmConsLista(owner, cx, "FrmConsEmp", "Consulta de Empresa",
                    {{"COD_EMP", platform::db::DataType::Integer, 0, "CÓD.", 50},
                     {"RAZAO_EMP", platform::db::DataType::String, 60, "RAZÃO SOCIAL", 300},
                     {"TEL_EMP", platform::db::DataType::String, 20, "TELEFONE", 90},
                     {"FAX_EMP", platform::db::DataType::String, 20, "FAX", 90}}) {
    if (cx_.Presente()) service_ = std::make_unique<EmpresaService>(cx_.Db());
    // This one keeps its search kind.
    OnShow = [this](ui::Component&) {
        FormShow();
        ComboCons->SetItemIndex(LePosicaoCombo());
        ComboConsChange();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) { GravaPosicaoCombo(); };
    Criado();
}

void TFrmConsEmp::BtnOKClick() {
    Limpa();
    for (const auto& e : service_->Consulta(ComboCons->ItemIndex(), EdtCons->Text()))
        Adiciona({e.cod, e.razao, e.telefone, e.fax});
    Dados.First();
}

void TFrmConsEmp::Entrega(int codigo, const std::string& nome) {
    if (Tag() == 0 && Cadastro) {
        Cadastro->Preenche(codigo);
    } else if (Tag() == 1) {
        auto* cadastro = new TFrmCadEmp(nullptr, cx_);
        cadastro->Show();
        cadastro->Preenche(codigo);
    } else if (Tag() == 2 && AoEscolher) {
        AoEscolher(codigo, nome);
    }
}

}  // namespace backoffice::admin
