/*
 * Edits a company through a column definition and a set of linked controls, and looks companies up
 * in a grid. Empresa() says how each column is converted, the constructor links columns to
 * controls with Liga, and values travel between the two in a map keyed by column name. What a
 * plain link does not cover, the picture path and the masked postal codes, is handled in
 * LeValores, AntesDeGravar and Preenche. The lookup delivers its row according to its Tag, and for
 * the register that means Preenche(int), which loads and shows the company. A new column therefore
 * needs an entry in the definition and a link or an override.
 */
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
using platform::util::Trim;

namespace {

// Padroes selects by position in this list, where ES is index 7 counting from zero. Inserting a
// state before it shifts that default.
const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Takes a Form where the Campo of controles.h takes a Component, so it is the closer match for the
// helpers below and sets the spacing of this window.
template <class T>
T* Campo(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w) {
    // The caption gets 40 more pixels than its input, so a long caption fits over a narrow field.
    // The input starts 16 below y: a row placed at 4 has its inputs at 20, level with cod_emp.
    common::CriaRotulo(f, pai, rotulo, x, y, w + 40);
    return common::Cria<T>(f, pai, nome, x, y + 16, w, 24);
}

// Upper case is the default; the validator path and the accountant's e-mail pass false to keep
// their case as typed.
common::TEdit* TextoEm(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                     int max, bool maiusculas = true) {
    auto* e = Campo<common::TEdit>(f, pai, nome, rotulo, x, y, w);
    e->SetMaxLength(max);
    if (maiusculas) e->SetCharCase(ui::CharCase::UpperCase);
    return e;
}

common::TMaskEdit* MascaraEm(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                           const char* mascara) {
    auto* e = Campo<common::TMaskEdit>(f, pai, nome, rotulo, x, y, w);
    e->SetEditMask(mascara);
    return e;
}

// The fixed list allows no free text. Nothing is selected at first, so the position is -1 until a
// choice or a load sets it.
common::TComboBox* ListaEm(ui::Form* f, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                         std::initializer_list<const char*> itens) {
    auto* c = Campo<common::TComboBox>(f, pai, nome, rotulo, x, y, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* i : itens) c->Items().Add(i);
    return c;
}

ui::CheckBox* MarcaEm(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int y) {
    return Legendado<ui::CheckBox>(f, pai, nome, texto, 12, y, 400, 20);
}

ui::Button* Botao(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 90) {
    return Legendado<ui::Button>(f, pai, nome, texto, x, y, w, 26);
}

void SoDigitos(common::TEdit* e) { common::SoDigitos(*e); }

// The columns as the register always wrote them: optional texts null only
// when nothing was typed, the contact's texts trimmed, documents and phones
// by their digits, the lists by their position.
common::DefinicaoCadastro Empresa() {
    using C = common::Conversao;
    // CAMINHO_FOTO_EMP is the one column here without a linked control; AntesDeGravar supplies its
    // value. The company name is the only required column.
    return {"EMPRESA",
            "COD_EMP",
            {},
            "C001",
            {{"RAZAO_EMP"}, {"FANTASIA_EMP", C::TextoNuloSeVazio}, {"END_EMP", C::TextoNuloSeVazio},
             {"NUMERO_EMP", C::TextoNuloSeVazio}, {"BAI_EMP", C::TextoNuloSeVazio}, {"CID_EMP", C::TextoNuloSeVazio},
             {"EST_EMP", C::TextoOuNulo}, {"CEP_EMP"}, {"TEL_EMP"}, {"FAX_EMP", C::DigitosOuVazio},
             {"CNPJ_EMP", C::DigitosOuVazio}, {"INSC_EMP"}, {"INSCRICAO_MUNICIPAL", C::TextoAparado},
             {"RESP_EMP", C::TextoNuloSeVazio}, {"CAMINHO_FOTO_EMP", C::TextoNuloSeVazio},
             {"NOME_EMP_ETIQUETA", C::TextoNuloSeVazio}, {"MOSTRAR_SITCLI_PREVENDA"}, {"CADASTRAR_CLIENTE_SEM_CPF"},
             {"VALIDA_CPFCNPJ"}, {"TIPO_EMP", C::Inteiro}, {"TIPO_CARGA_BALANCA", C::Inteiro},
             {"CAMINHO_VALIDADOR_SINTEGRA", C::TextoAparado}, {"PERFIL_EFD", C::TextoAparado},
             {"CODIGO_MUNICIPIO", C::TextoAparado}, {"TIPO_ATIVIDADE_EFD", C::Inteiro}, {"VERSAO_EFD", C::Inteiro},
             {"NOME_CONTADOR", C::TextoAparado}, {"EMAIL_CONTADOR"}, {"END_CONTADOR", C::TextoAparado},
             {"NUMERO_CONTADOR", C::TextoAparado}, {"BAIRRO_CONTADOR", C::TextoAparado},
             {"CODIGO_MUNICIPIO_CONTADOR", C::TextoAparado}, {"CEP_CONTADOR", C::TextoAparado},
             {"CNPJ_CONTADOR", C::DigitosOuVazio}, {"CPF_CONTADOR", C::DigitosOuVazio},
             {"CRC_CONTADOR", C::TextoAparado}, {"TEL_CONTADOR", C::DigitosOuVazio},
             {"FAX_CONTADOR", C::DigitosOuVazio}},
            {{"RAZAO_EMP", "Digite o Nome a Razão Social da Empresa"}},
            "Erro ao Gravar a Empresa"};
}

// A company registered gets its settings in the same transaction.
common::DefinicaoCadastro EmpresaComParametros(platform::db::Database& db) {
    auto d = Empresa();
    // The hook runs later, at the insert, and holds the database by reference, so the database
    // must outlive the register that keeps this definition.
    d.aoInserir = [&db](platform::db::Transaction& t, int cod) { GravaParametrosIniciais(db, t, cod); };
    return d;
}

}  // namespace

TFrmCadEmp::TFrmCadEmp(ui::Component* owner, const ContextoForms& cx)
    : TFrmCadastroTabela(owner, cx.Db(), std::make_unique<common::RegistroCadastro>(cx.Db(), EmpresaComParametros(cx.Db())), "cod_emp"),
      cx_(cx) {
    SetName("FrmCadEmp");
    SetCaption("Cadastro de Empresa");
    SetClientSize(640, 520);
    // This call fills the page pointers, so it must come before any control is placed on a page.
    Paginas = PaginasNoPainel(this, Panel1, {{&PagDados, "Dados"}, {&PagParametros, "Parâmetros"},
                                             {&PagContador, "Contador"}, {&PagImagem, "Imagem"}});

    // The code on the first page, above its input as every input here.
    rotuloCodigo->SetParent(PagDados);
    rotuloCodigo->SetBounds(8, 4, 110, 16);
    cod_emp->SetParent(PagDados);
    cod_emp->SetBounds(8, 20, 70, 24);
    EdtNome = TextoEm(this, PagDados, "EdtNome", "Razão Social(*)", 86, 4, 420, 60);
    EdtNome->SetObrigatorio(true);
    EdtFant = TextoEm(this, PagDados, "EdtFant", "Fantasia", 8, 48, 300, 50);
    EdtEnd = TextoEm(this, PagDados, "EdtEnd", "Endereço", 8, 92, 300, 50);
    EdtNumero = TextoEm(this, PagDados, "EdtNumero", "Número", 316, 92, 80, 10);
    EdtBai = TextoEm(this, PagDados, "EdtBai", "Bairro", 404, 92, 200, 30);
    EdtCid = TextoEm(this, PagDados, "EdtCid", "Cidade", 8, 136, 240, 30);
    ComboEst = ListaEm(this, PagDados, "ComboEst", "Estado", 256, 136, 60, {});
    // The list is created empty and filled from kEstados, which also supplies the values linked to
    // EST_EMP further down.
    for (const char* uf : kEstados) ComboEst->Items().Add(uf);
    // The 1 between the semicolons keeps the dash in Text, which is what LeValores stores for
    // postal codes. The CNPJ and CPF masks have 0 there and leave their punctuation out.
    EdtCep = MascaraEm(this, PagDados, "EdtCep", "CEP", 324, 136, 90, "99999-999;1;_");
    EdtTel = TextoEm(this, PagDados, "EdtTel", "Telefone", 8, 180, 120, 20);
    EdtFax = TextoEm(this, PagDados, "EdtFax", "Fax", 136, 180, 120, 20);
    SoDigitos(EdtFax);
    EdtCNPJ = MascaraEm(this, PagDados, "EdtCNPJ", "CNPJ", 264, 180, 150, "99.999.999/9999-99;0;_");
    sSpeedButton1 = new ui::SpeedButton(this);
    sSpeedButton1->SetName("sSpeedButton1");
    sSpeedButton1->SetParent(PagDados);
    sSpeedButton1->SetHint("Localizar");
    sSpeedButton1->SetCaption("...");
    sSpeedButton1->SetBounds(416, 196, 24, 24);
    EdtInsc = TextoEm(this, PagDados, "EdtInsc", "Insc.Estadual", 448, 180, 150, 20);
    EdtInscMunicipal = TextoEm(this, PagDados, "EdtInscMunicipal", "Insc.Municipal", 8, 224, 150, 20);
    EdtResp = TextoEm(this, PagDados, "EdtResp", "Responsável", 166, 224, 300, 50);

    EdtEtq = TextoEm(this, PagParametros, "EdtEtq", "Abrev.Etiqueta", 8, 4, 150, 15);
    CheckSitCli = MarcaEm(this, PagParametros, "CheckSitCli", "Mostrar Situação do Cliente nas Pre-Vendas", 52);
    CheckCPF = MarcaEm(this, PagParametros, "CheckCPF", "Cadastrar Cliente sem CPF/CNPJ", 76);
    chkValidaCPF = MarcaEm(this, PagParametros, "chkValidaCPF", "Validar CPF/CNPJ", 100);
    // The position is what gets saved: SIMPLES NACIONAL is 0, LUCRO REAL 1 and LUCRO PRESUMIDO 2.
    // New options belong at the end, or stored companies change meaning. The same holds for the
    // scale load and the EFD version.
    ComboTipoEmp = ListaEm(this, PagParametros, "ComboTipoEmp", "Tipo de Empresa", 8, 128, 200,
                         {"SIMPLES NACIONAL", "LUCRO REAL", "LUCRO PRESUMIDO"});
    ComboTipoCarga = ListaEm(this, PagParametros, "ComboTipoCarga", "Tipo de Carga Balança", 216, 128, 200,
                           {"POR PRODUTO", "POR COD.DE BARRA"});
    EdtCaminhoValidador = TextoEm(this, PagParametros, "EdtCaminhoValidador", "Caminho Validador Sintegra", 8, 172,
                                480, 80, false);
    BtnCaminhoValidador = Botao(this, PagParametros, "BtnCaminhoValidador", "...", 492, 188, 30);
    EdtPerfilEFD = TextoEm(this, PagParametros, "EdtPerfilEFD", "Perfil", 8, 216, 40, 1);
    EdtPerfilEFD->SetHint("* Perfil (A, B ou C)");
    EdtCodigoMunicipio = TextoEm(this, PagParametros, "EdtCodigoMunicipio", "Cód.Município(IBGE)", 56, 216, 90, 7);
    BtnConsCidade = Botao(this, PagParametros, "BtnConsCidade", "...", 150, 232, 30);
    BtnConsCidade->SetHint("Consultar");
    EdtTipoAtividadeEFD = TextoEm(this, PagParametros, "EdtTipoAtividadeEFD", "Indicador Tipo Atividade", 188, 216, 40, 1);
    EdtTipoAtividadeEFD->SetHint("* Tipo Atividade (0-Industrial  1-Outros)");
    edtVersaoEFD = ListaEm(this, PagParametros, "edtVersaoEFD", "Versão Layout EFD - Fiscal", 300, 216, 140,
                         {"Mais Novo", "1.0.3", "1.0.4", "1.0.5", "1.0.8"});
    BConfigEFD = Botao(this, PagParametros, "BConfigEFD", "Config. EFD Pis Cofins", 8, 264, 180);

    EdtNomeContador = TextoEm(this, PagContador, "EdtNomeContador", "Nome", 8, 4, 400, 80);
    edtEmailContador = TextoEm(this, PagContador, "edtEmailContador", "Email", 8, 48, 400, 80, false);
    EdtEndContador = TextoEm(this, PagContador, "EdtEndContador", "Endereço", 8, 92, 300, 60);
    EdtNumeroContador = TextoEm(this, PagContador, "EdtNumeroContador", "Número", 316, 92, 80, 10);
    EdtBairroContador = TextoEm(this, PagContador, "EdtBairroContador", "Bairro", 404, 92, 200, 50);
    EdtCodMunContador = TextoEm(this, PagContador, "EdtCodMunContador", "Cód.Município", 8, 136, 90, 7);
    EdtCepContador = MascaraEm(this, PagContador, "EdtCepContador", "CEP", 106, 136, 90, "99999-999;1;_");
    EdtCNPJContador = MascaraEm(this, PagContador, "EdtCNPJContador", "CNPJ", 204, 136, 150, "99.999.999/9999-99;0;_");
    EdtCPFContador = MascaraEm(this, PagContador, "EdtCPFContador", "CPF", 362, 136, 120, "999.999.999-99;0;_");
    EdtCRCContador = TextoEm(this, PagContador, "EdtCRCContador", "CRC", 8, 180, 150, 15);
    EdtTelContador = TextoEm(this, PagContador, "EdtTelContador", "Telefone", 166, 180, 110, 10);
    EdtFaxContador = TextoEm(this, PagContador, "EdtFaxContador", "Fax", 284, 180, 110, 10);
    SoDigitos(EdtTelContador);
    SoDigitos(EdtFaxContador);

    Image = new ui::Image(this);
    Image->SetName("Image");
    Image->SetParent(PagImagem);
    Image->SetBounds(8, 8, 300, 200);
    Image->SetStretch(true);
    // Visibility doubles as the flag for having a picture: AntesDeGravar saves the path only while
    // the image is visible.
    Image->SetVisible(false);
    BtnFoto = Botao(this, PagImagem, "BtnFoto", "&Foto", 320, 8);
    BtnLimpa = Botao(this, PagImagem, "BtnLimpa", "&Limpa", 320, 40);
    OpenPicture = new ui::OpenDialog(this);
    OpenPicture->SetFilter("Imagens|*.bmp;*.jpg;*.jpeg;*.png");
    OpenValidador = new ui::OpenDialog(this);

    EdtCNPJ->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    EdtCNPJContador->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    EdtCPFContador->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    // F2 goes through the button's own click, so key and button share one path.
    EdtCNPJ->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2) sSpeedButton1->Click();
    };
    sSpeedButton1->OnClick = [this](ui::Component&) { ConsultaCNPJ(); };
    BConfigEFD->OnClick = [this](ui::Component&) {
        // Needs a company code in the field, a context that is present and a yes from EntraNoForm;
        // if one is lacking, the click does nothing.
        if (Trim(cod_emp->Text()).empty() || !cx_.Presente() || !common::EntraNoForm("AdvGlowButton13")) return;
        auto* efd = new fiscal::TfrmConfigurarPisCofins(nullptr, cx_.Db());
        // A code that is not a number becomes 0 instead of throwing.
        efd->CODEMP = platform::sys::StrToIntDef(Trim(cod_emp->Text()), 0);
        efd->ShowModal();
    };
    BtnConsCidade->OnClick = [this](ui::Component&) { ConsultaMunicipio(); };
    BtnCaminhoValidador->OnClick = [this](ui::Component&) {
        // Cancelling the dialog leaves the path as it was.
        if (OpenValidador->Execute()) EdtCaminhoValidador->SetText(OpenValidador->FileName());
    };
    BtnFoto->OnClick = [this](ui::Component&) {
        if (OpenPicture->Execute()) MostraFoto(OpenPicture->FileName());
    };
    BtnLimpa->OnClick = [this](ui::Component&) { LimpaFoto(); };
    // Each pair ties a database column to the control that shows it. The names must match those in
    // Empresa(), since both sides meet in the same map of values.
    for (const auto& [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"RAZAO_EMP", EdtNome}, {"FANTASIA_EMP", EdtFant}, {"END_EMP", EdtEnd}, {"NUMERO_EMP", EdtNumero},
             {"BAI_EMP", EdtBai}, {"CID_EMP", EdtCid}, {"CEP_EMP", EdtCep}, {"TEL_EMP", EdtTel}, {"FAX_EMP", EdtFax},
             {"CNPJ_EMP", EdtCNPJ}, {"INSC_EMP", EdtInsc}, {"INSCRICAO_MUNICIPAL", EdtInscMunicipal},
             {"RESP_EMP", EdtResp}, {"NOME_EMP_ETIQUETA", EdtEtq}, {"MOSTRAR_SITCLI_PREVENDA", CheckSitCli},
             {"CADASTRAR_CLIENTE_SEM_CPF", CheckCPF}, {"VALIDA_CPFCNPJ", chkValidaCPF}, {"TIPO_EMP", ComboTipoEmp},
             {"TIPO_CARGA_BALANCA", ComboTipoCarga}, {"CAMINHO_VALIDADOR_SINTEGRA", EdtCaminhoValidador},
             {"PERFIL_EFD", EdtPerfilEFD}, {"CODIGO_MUNICIPIO", EdtCodigoMunicipio},
             {"TIPO_ATIVIDADE_EFD", EdtTipoAtividadeEFD}, {"VERSAO_EFD", edtVersaoEFD},
             {"NOME_CONTADOR", EdtNomeContador}, {"EMAIL_CONTADOR", edtEmailContador}, {"END_CONTADOR", EdtEndContador},
             {"NUMERO_CONTADOR", EdtNumeroContador}, {"BAIRRO_CONTADOR", EdtBairroContador},
             {"CODIGO_MUNICIPIO_CONTADOR", EdtCodMunContador}, {"CEP_CONTADOR", EdtCepContador},
             {"CNPJ_CONTADOR", EdtCNPJContador}, {"CPF_CONTADOR", EdtCPFContador}, {"CRC_CONTADOR", EdtCRCContador},
             {"TEL_CONTADOR", EdtTelContador}, {"FAX_CONTADOR", EdtFaxContador}})
        Liga(coluna, controle);
    // Each state is paired with itself, so the column holds the letters, such as "ES", and not the
    // position 7. Reordering kEstados therefore leaves stored companies intact.
    std::vector<std::pair<std::string, std::string>> estados;
    for (const char* uf : kEstados) estados.emplace_back(uf, uf);
    Liga("EST_EMP", ComboEst, estados);
    focoNovo_ = EdtNome;
    // Assigning OnClose replaces the handler already set, so that one is captured by value and
    // called first. Free is set after it, overriding whatever action it chose; the form must
    // therefore be created with new.
    OnClose = [fecha = OnClose](ui::Component& s, ui::CloseAction& a) {
        fecha(s, a);
        a = ui::CloseAction::Free;
    };
    Termina(640, 520);
}

void TFrmCadEmp::ConsultaCNPJ() {
    products::TfmConsultaReceita f(this);
    f.TipoConsulta = products::TTipoConsultaReceita::consCNPJ;
    // Removing the mask before formatting gives the same text whether or not the field returned
    // its punctuation.
    f.CPFCNPJ = common::FormataCPFCNPJ(common::RetiraMascara(EdtCNPJ->Text()));
    // Any result other than OK leaves the fields untouched. On OK every field below is
    // overwritten, even where the answer is blank.
    if (f.ShowModal() != ui::mrOk) return;
    EdtNome->SetText(f.Razao);
    EdtFant->SetText(f.Fantasia);
    EdtEnd->SetText(f.Endereco);
    EdtNumero->SetText(f.Numero);
    EdtBai->SetText(f.Bairro);
    EdtCid->SetText(f.Cidade);
    EdtCep->SetText(common::FormataCEP(common::RetiraMascara(f.CEP)));
    // A state that is not in the list leaves the current selection alone.
    for (int i = 0; i < ComboEst->Items().Count(); ++i)
        if (ComboEst->Items()[i] == Trim(f.UF)) ComboEst->SetItemIndex(i);
    // Must follow the postal code set just above, because it looks the municipality up from that
    // field. With no match the old code stays.
    if (auto municipio = MunicipioDoCep(EdtCep->EditText())) EdtCodigoMunicipio->SetText(*municipio);
}

void TFrmCadEmp::ConsultaMunicipio() {
    if (!cx_.Presente()) return;
    std::unique_ptr<common::TFrmConsTabela> c(products::CriaTFrmConsMunicipios(nullptr, cx_.Db()));
    // The receiver is registered under the lookup's name and Tag 2, so the SetTag below has to use
    // the same number. Being a local, it lasts through ShowModal and ends with this call.
    common::ReceptorTemporario r(c->Definicao().nome, 2,
                                   [this](const common::Escolha& e) { EdtCodigoMunicipio->SetText(e.codigo); });
    c->SetTag(2);
    c->ShowModal();
}

void TFrmCadEmp::Botoes(char acao) {
    // The base goes first, so what is set below has the last word.
    TFrmCadastroNovo::Botoes(acao);
    if (acao == 'E') LimpaFoto();  // the company deleted
    // The EFD settings open only in states 'N' and 'A'; each other action, 'E' included, disables
    // the button.
    BConfigEFD->SetEnabled(acao == 'N' || acao == 'A');
}

void TFrmCadEmp::MostraFoto(const std::string& arquivo) {
    try {
        // Loading comes first because it may throw. The path is kept and the image shown only
        // after it succeeds, so a visible image means its file was read.
        Image->LoadFromFile(arquivo);
        OpenPicture->SetFileName(arquivo);
        Image->SetVisible(true);
    } catch (const std::exception&) {
        LimpaFoto();  // a file that is gone or no picture: the company without one
    }
}

// Picture, visibility and path are reset together, since AntesDeGravar reads the last two as a
// pair.
void TFrmCadEmp::LimpaFoto() {
    Image->Clear();
    Image->SetVisible(false);
    OpenPicture->SetFileName("");
}

void TFrmCadEmp::FormShow() {
    // Done before the early return, so the first page is shown in both cases.
    Paginas->SetActivePageIndex(0);
    // Opened altering the test company: it stays in the alteration.
    if (Tag() == 1 && vAlterandoPorXML) return;
    TFrmCadastroTabela::FormShow();
}

void TFrmCadEmp::Padroes() {
    ComboEst->SetItemIndex(7);  // ES
    LimpaFoto();
}

void TFrmCadEmp::BtnAlterarClick() {
    // The page changes only when altering is allowed; a refused click leaves the user on the page
    // being read.
    if (Logica().Pode("A")) Paginas->SetActivePageIndex(0);
    TFrmCadastroTabela::BtnAlterarClick();
}

void TFrmCadEmp::BtnCancelarClick() {
    TFrmCadastroTabela::BtnCancelarClick();
    // The picture is not linked through Liga, so it is cleared here, after the base has finished
    // cancelling.
    LimpaFoto();
}

void TFrmCadEmp::BtnConsultarClick() {
    // The choice comes back through TFrmConsEmp::Entrega under Tag 0, which calls Preenche with
    // the code.
    AbreConsultaDoCadastro<TFrmConsEmp>(this, cx_);
}

void TFrmCadEmp::EdtCNPJExit() {
    // As designed, every one of the three fields checks the company's CNPJ.
    if (common::ValidaCNPJ(EdtCNPJ->Text())) return;
    ui::ShowMessage("CNPJ Inválido");
    // The focus goes to the company's CNPJ even when one of the accountant's fields was left, as
    // that is the value checked.
    EdtCNPJ->SetFocus();
}

common::Valores TFrmCadEmp::LeValores() const {
    // The base reads all linked controls first; the two postal codes are then replaced in the map,
    // so the order matters.
    auto v = TFrmCadastroTabela::LeValores();
    // The postal codes as saved with their mask: dash and blanks kept.
    v["CEP_EMP"] = EdtCep->Text();
    v["CEP_CONTADOR"] = EdtCepContador->Text();
    return v;
}

common::Resultado TFrmCadEmp::AntesDeGravar(common::Valores& v) {
    common::Resultado r;
    // The position is -1 when no version is selected. The result goes back with its message and
    // without ok being set, so the caller can refuse to save.
    if (edtVersaoEFD->ItemIndex() < 0) {
        r.mensagem = "Selecione a versão do EFD - Fiscal";
        return r;
    }
    // A hidden image gives an empty path, which the column's conversion turns into null. A company
    // whose picture failed to load is thus saved without its path.
    v["CAMINHO_FOTO_EMP"] = Image->Visible() ? OpenPicture->FileName() : std::string();
    r.ok = true;
    return r;
}

void TFrmCadEmp::Preenche(const common::Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    const auto foto = v.find("CAMINHO_FOTO_EMP");
    // A missing column and an empty path are treated alike, so the picture of the company shown
    // before does not stay on screen.
    if (foto == v.end() || foto->second.empty()) LimpaFoto();
    else MostraFoto(foto->second);
}

void TFrmCadEmp::Preenche(int codigo) {
    // Set before FormShow runs below, because FormShow tests for Tag 1.
    SetTag(1);
    // Cleared before filling, so nothing of the previous company remains where the new one brings
    // no value. The fields stay disabled, as the company is only being shown.
    LimpaCampos();
    HabilitaCampos(false);
    // An unknown code gives an empty map instead of an error, and the picture is cleared with it.
    Preenche(Logica().Ler(codigo).value_or(common::Valores{}));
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
        // The saved search kind is applied after FormShow, so nothing set there can replace it.
        // ComboConsChange is then called directly to bring the form in line with the restored
        // position.
        FormShow();
        ComboCons->SetItemIndex(LePosicaoCombo());
        ComboConsChange();
    };
    // The position is stored at closing for the next opening. The close action is left alone:
    // AbreConsultaDoCadastro owns the form through a unique_ptr and frees it itself.
    OnClose = [this](ui::Component&, ui::CloseAction&) { GravaPosicaoCombo(); };
    Criado();
}

void TFrmConsEmp::BtnOKClick() {
    // Cleared before the search, unlike in Pesquisa, so a search that throws leaves an empty list.
    // The values added below follow the column order given in the constructor: code, name,
    // telephone, fax.
    Limpa();
    for (const auto& e : service_->Consulta(ComboCons->ItemIndex(), EdtCons->Text()))
        Adiciona({e.cod, e.razao, e.telefone, e.fax});
    // Puts the first match under the cursor, so a double click or the locate button has a row to
    // deliver.
    Dados.First();
}

void TFrmConsEmp::Entrega(int codigo, const std::string& nome) {
    // The Tag decides who receives the row. Tag 0 without a register, Tag 2 without a callback or
    // an unknown Tag delivers nothing, and BtnLocalizarClick closes the lookup all the same.
    if (Tag() == 0 && Cadastro) {
        Cadastro->Preenche(codigo);
    } else if (Tag() == 1) {
        // Created without an owner and not deleted here, because the register frees itself when
        // closed.
        auto* cadastro = new TFrmCadEmp(nullptr, cx_);
        cadastro->Show();
        // Called after Show because it sets Tag 1, runs FormShow again and brings the window to
        // the front with the company loaded.
        cadastro->Preenche(codigo);
    } else if (Tag() == 2 && AoEscolher) {
        AoEscolher(codigo, nome);
    } else if (Tag() == 3) {
        // the promotional-price register's company, through its receiver
        if (const auto* r = common::ReceptoresDe("FrmConsEmp").Busca(3)) (*r)({std::to_string(codigo), nome, {}});
    }
}

}  // namespace backoffice::admin
