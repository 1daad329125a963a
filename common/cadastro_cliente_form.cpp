/*
 * Builds the customer register form and moves a customer record between its controls and a map of
 * column values. The constructor creates the pages and inputs first and then wires code fields,
 * lookups, keys and exits to them, so new wiring belongs after the control it uses. A stored
 * record comes in through MudaCadastro, which reads it, clears the form and hands the values to
 * Preenche; LeValores does the reverse for writing, and AntesDeGravar can refuse the save.
 * Handlers take BtnGravar being enabled as the sign that the form is being edited, and FocoNaBarra
 * as the sign to skip their checks. ctx_.variante chooses between the NF-e program's rules and the
 * others.
 */
#include "common/cadastro_cliente_form.h"

#include <common/consultas_nota.h>
#include <common/data_digitada.h>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/text_helpers.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace common::clientes {

namespace {

using platform::util::Trim;

// CPF has 11 digits and CNPJ 14. ComboFJChange and Preenche put one or the other on the same edit,
// depending on the person type.
const char* const kMascaraCPF = "999.999.999-99;1;_";
const char* const kMascaraCNPJ = "99.999.999/9999-99;1;_";
const char* const kMascaraData = "99/99/9999;1;_";

// Pairs of shown text and stored code. The position of a pair is also its index in the combo, so
// index 2 is saved as "CH". The first pair is the one Padroes selects by index 0, so moving it
// changes the default.
const std::vector<std::pair<std::string, std::string>>& ItensCredito() {
    static const std::vector<std::pair<std::string, std::string>> i{{"A VISTA [DINHEIRO, CARTAO, TICKET]", "DN"},
                                                                   {"PROMISSORIA", "PR"},
                                                                   {"CHEQUE", "CH"},
                                                                   {"PROMISSORIA/CHEQUE/BOLETO", "PC"},
                                                                   {"BOLETO BANCÁRIO", "BO"}};
    return i;
}
// "CASADO" has to stay first, because ComboCivilChange recognises a married customer by index 0
// and not by the code.
const std::vector<std::pair<std::string, std::string>>& ItensCivil() {
    static const std::vector<std::pair<std::string, std::string>> i{{"CASADO", "C"}, {"SOLTEIRO", "S"}, {"OUTROS", "O"}};
    return i;
}

// Puts just the texts in the combo; the codes stay in the list. The same list must therefore be
// given later to Seleciona and Codigo. Items are added to what is there, so a second call on one
// combo would double them.
void Itens(common::TComboBox& c, const std::vector<std::pair<std::string, std::string>>& itens) {
    c.SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& [t, v] : itens) c.Items().Add(t);
}
// `exterior` adds "EX" after the states. The home address asks for it; the commercial and billing
// addresses do not.
void Estados(common::TComboBox& c, bool exterior) {
    c.SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& e : UnidadesFederacao()) c.Items().Add(e);
    if (exterior) c.Items().Add("EX");
}
// The item whose stored code is `v`; none when no item has it.
void Seleciona(common::TComboBox& c, const std::vector<std::pair<std::string, std::string>>& itens, const std::string& v) {
    // Clearing first means an empty or unknown code leaves the combo blank and does not keep the
    // choice of the record shown before.
    c.SetItemIndex(-1);
    for (std::size_t i = 0; i < itens.size(); ++i)
        if (itens[i].second == Trim(v)) c.SetItemIndex(static_cast<int>(i));
}
// For combos whose shown text is itself the stored value, such as the states. `v` is trimmed
// before the comparison, the first equal item wins, and no match leaves nothing selected.
void SelecionaTexto(common::TComboBox& c, const std::string& v) {
    c.SetItemIndex(-1);
    for (int i = 0; i < static_cast<int>(c.Items().Count()); ++i)
        if (c.Items()[i] == Trim(v)) {
            c.SetItemIndex(i);
            return;
        }
}
// Inverse of Seleciona: the combo index is used directly as the index in `itens`. With ItensCivil,
// index 1 gives "S"; no selection (-1) gives an empty string.
std::string Codigo(const common::TComboBox& c, const std::vector<std::pair<std::string, std::string>>& itens) {
    const int i = c.ItemIndex();
    return i >= 0 && static_cast<std::size_t>(i) < itens.size() ? itens[i].second : std::string();
}
// The selected text, or an empty string when nothing is selected, so index -1 is not used to read
// the items.
std::string Item(common::TComboBox& c) { return c.ItemIndex() >= 0 ? c.Items()[c.ItemIndex()] : std::string(); }

ui::TabSheet* Pagina(ui::PageControl& paginas, const std::string& nome, const std::string& texto) {
    auto* t = new ui::TabSheet(paginas);
    t->SetName(nome);
    t->SetCaption(texto);
    return t;
}

}  // namespace

// ---- customer register ----


TFrmCadCli::TFrmCadCli(ui::Component* owner, platform::db::Database& db, ContextoCliente ctx, JanelasCadCli janelas)
    : TFrmCadastroTabela(owner, db, std::make_unique<common::RegistroCadastro>(db, DefinicaoCliente(ctx.variante)),
                         "cod_cli"),
      cod_cli(codigo), db_(db), ctx_(ctx), janelas_(std::move(janelas)) {
    SetName("FrmCadCli");
    SetCaption("Cadastro de Cliente");
    SetKeyPreview(true);
    SetClientSize(760, 560);
    Paginas = Cria<ui::PageControl>(this, Panel1, "Paginas", 4, 4, 750, 430);
    TabDados = Pagina(*Paginas, "TabDados", "Dados");
    TabEndereco = Pagina(*Paginas, "TabEndereco", "Endereço");
    TabComercial = Pagina(*Paginas, "TabComercial", "End.Comercial");
    TabCobranca = Pagina(*Paginas, "TabCobranca", "End.Cobrança");
    TabObs = Pagina(*Paginas, "TabObs", "Observação");
    TabDependentes = Pagina(*Paginas, "TabDependentes", "Dependentes");
    TabOutros = Pagina(*Paginas, "TabOutros", "Outros");
    // A caption above its edit.
    auto edit = [&](ui::Control* p, const char* nome, const char* rotulo, int x, int y, int w, int max) {
        CriaRotulo(this, p, rotulo, x, y);
        auto* e = Cria<common::TEdit>(this, p, nome, x, y + 16, w);
        // A maximum of 0 sets no limit; the code and name fields that pass 0 rely on this.
        if (max) e->SetMaxLength(max);
        e->SetCharCase(ui::CharCase::UpperCase);
        return e;
    };
    auto mascara = [&](ui::Control* p, const char* nome, const char* rotulo, int x, int y, int w, const char* m) {
        CriaRotulo(this, p, rotulo, x, y);
        auto* e = Cria<common::TMaskEdit>(this, p, nome, x, y + 16, w);
        e->SetEditMask(m);
        return e;
    };
    auto combo = [&](ui::Control* p, const char* nome, const char* rotulo, int x, int y, int w) {
        CriaRotulo(this, p, rotulo, x, y);
        return Cria<common::TComboBox>(this, p, nome, x, y + 16, w);
    };
    auto valor = [&](ui::Control* p, const char* nome, const char* rotulo, int x, int y) {
        CriaRotulo(this, p, rotulo, x, y);
        auto* e = Cria<common::TCurrencyEdit>(this, p, nome, x, y + 16, 100);
        e->SetDecimalPlaces(2);
        return e;
    };
    // Takes the y of the caption, like the helpers above, so a button given the same y as an edit
    // stands level with it: 46 puts both at 62.
    auto botao = [&](ui::Control* p, const char* nome, const char* texto, int x, int y, int w = 24) {
        auto* b = ComTexto<ui::Button>(this, p, nome, texto, x, y + 16, w);
        return b;
    };
    auto* d = TabDados;
    // The code label and field are not created here: cod_cli was initialised from codigo, so these
    // lines move existing controls onto the page. The label is given 7 pixels a character plus 8,
    // so a caption of 6 characters gets 50.
    rotuloCodigo->SetParent(d);
    rotuloCodigo->SetBounds(8, 4, static_cast<int>(rotuloCodigo->Caption().size()) * 7 + 8, 16);
    cod_cli->SetParent(d);
    cod_cli->SetBounds(8, 20, 70, 22);
    ComboFJ = combo(d, "ComboFJ", "Pessoa", 86, 4, 100);
    // The order is a rule for the whole form: index 1 is a company, and everything else, no
    // selection included, is treated as a person.
    Itens(*ComboFJ, {{"FÍSICA", "F"}, {"JURÍDICA", "J"}});
    // This caption and those of the trade name, document and contact are kept in members, because
    // ComboFJChange renames or hides them. That is why these fields are not built with `edit`,
    // which does not hand its label back.
    LNome = CriaRotulo(this, d, "Nome", 194, 4);
    EdtNome = Cria<common::TEdit>(this, d, "EdtNome", 194, 20, 300);
    EdtNome->SetMaxLength(60);
    EdtNome->SetCharCase(ui::CharCase::UpperCase);
    LFant = CriaRotulo(this, d, "Apelido", 502, 4);
    EdtFant = Cria<common::TEdit>(this, d, "EdtFant", 502, 20, 230);
    EdtFant->SetMaxLength(60);
    EdtFant->SetCharCase(ui::CharCase::UpperCase);
    cod_cla = edit(d, "cod_cla", "Cod.Classif.", 8, 46, 60, 0);
    BtnConsCla = botao(d, "BtnConsCla", "...", 70, 46);
    BtnAddCla = botao(d, "BtnAddCla", "+", 96, 46);
    EdtNomeCla = edit(d, "EdtNomeCla", "Classificação", 124, 46, 200, 0);
    EdtNomeCla->SetReadOnly(true);
    EdtCodConvenio = edit(d, "EdtCodConvenio", "Cod.Conv.", 334, 46, 60, 0);
    BtnConsConvenio = botao(d, "BtnConsConvenio", "...", 396, 46);
    BtnAddConvenio = botao(d, "BtnAddConvenio", "+", 422, 46);
    EdtNomeConvenio = edit(d, "EdtNomeConvenio", "Convênio", 450, 46, 200, 0);
    EdtNomeConvenio->SetReadOnly(true);
    LCNPJ = CriaRotulo(this, d, "CPF", 8, 88);
    EdtCNPJ = Cria<common::TMaskEdit>(this, d, "EdtCNPJ", 8, 104, 150);
    EdtCNPJ->SetEditMask(kMascaraCPF);
    BuscaCnpj = botao(d, "BuscaCnpj", "Localizar", 162, 88, 70);
    LDoc = CriaRotulo(this, d, "Documento", 240, 88);
    EdtDoc = Cria<common::TEdit>(this, d, "EdtDoc", 240, 104, 150);
    EdtDoc->SetMaxLength(20);
    EdtDoc->SetCharCase(ui::CharCase::UpperCase);
    EdtNasc = mascara(d, "EdtNasc", "Data Nascimento", 398, 88, 90, kMascaraData);
    LContato = CriaRotulo(this, d, "Contato", 496, 88);
    EdtContato = Cria<common::TEdit>(this, d, "EdtContato", 496, 104, 236);
    EdtContato->SetMaxLength(70);
    EdtContato->SetCharCase(ui::CharCase::UpperCase);
    EdtPai = edit(d, "EdtPai", "Pai", 8, 130, 240, 50);
    EdtMae = edit(d, "EdtMae", "Mãe", 256, 130, 240, 50);
    EdtRenda = valor(d, "EdtRenda", "Renda", 504, 130);
    EdtLimite = valor(d, "EdtLimite", "Limite Crédito", 8, 172);
    EdtLimiteCheque = valor(d, "EdtLimiteCheque", "Limite Cheque", 116, 172);
    EdtAtraso = edit(d, "EdtAtraso", "Atraso Máximo", 224, 172, 80, 0);
    ComboCredito = combo(d, "ComboCredito", "Tipo de Credito", 320, 172, 240);
    Itens(*ComboCredito, ItensCredito());
    CkImpSaldo = ComTexto<ui::CheckBox>(this, d, "CkImpSaldo", "Imprimir Saldo Pendente no Comprovante de Venda", 8,
                                        216, 380);
    CkControlarLimite = ComTexto<ui::CheckBox>(this, d, "CkControlarLimite", "Controlar Limite", 400, 216, 160);
    EdtDataConsSPC = mascara(d, "EdtDataConsSPC", "Ult.Cons.SPC", 8, 240, 90, kMascaraData);
    EdtDataRegSPC = mascara(d, "EdtDataRegSPC", "Data Registo SPC", 116, 240, 90, kMascaraData);
    EdtDataReabSPC = mascara(d, "EdtDataReabSPC", "Data Reab. SPC", 224, 240, 90, kMascaraData);
    EdtDataCadastro = mascara(d, "EdtDataCadastro", "Data Cadastro", 332, 240, 90, kMascaraData);
    ComboCivil = combo(d, "ComboCivil", "Estado Civil", 8, 282, 120);
    Itens(*ComboCivil, ItensCivil());
    EdtConjuge = edit(d, "EdtConjuge", "Conjuge", 136, 282, 240, 50);
    EdtRendaConjuge = valor(d, "EdtRendaConjuge", "Renda Conjuge", 384, 282);
    EdtProfConjuge = edit(d, "EdtProfConjuge", "Profissão", 8, 324, 240, 50);
    EdtTrabConjuge = edit(d, "EdtTrabConjuge", "Onde Trabalha", 256, 324, 240, 50);
    RDGAtivo = ComTexto<ui::RadioGroup>(this, d, "RDGAtivo", "Ativo", 512, 312, 110, 48);
    RdgBloqueado = ComTexto<ui::RadioGroup>(this, d, "RdgBloqueado", "Bloqueado", 628, 312, 110, 48);
    // Index 0 is "Sim" and index 1 "Não". Padroes, Preenche and LeValores all count on this order.
    for (auto* r : {RDGAtivo, RdgBloqueado}) {
        r->SetColumns(2);
        r->Items().Add("Sim");
        r->Items().Add("Não");
    }

    auto* e = TabEndereco;
    EdtEndRes = edit(e, "EdtEndRes", "Endereço", 8, 4, 330, 50);
    EdtNumRes = edit(e, "EdtNumRes", "Número", 346, 4, 80, 10);
    EdtBaiRes = edit(e, "EdtBaiRes", "Bairro", 434, 4, 220, 30);
    EdtCidRes = edit(e, "EdtCidRes", "Cidade", 8, 46, 220, 30);
    BtnConsCidade = botao(e, "BtnConsCidade", "...", 230, 46);
    ComboEstRes = combo(e, "ComboEstRes", "Estado", 262, 46, 60);
    Estados(*ComboEstRes, true);
    EdtCepRes = mascara(e, "EdtCepRes", "CEP", 330, 46, 90, "99999-999;1;_");
    sSpeedButton2 = botao(e, "sSpeedButton2", "Localizar", 424, 46, 70);
    EdtIBGE = edit(e, "EdtIBGE", "IBGE", 502, 46, 80, 7);
    EdtTelRes = edit(e, "EdtTelRes", "Telefone", 8, 88, 120, 13);
    EdtCelular = edit(e, "EdtCelular", "Celular", 136, 88, 120, 13);
    EdtEmail = edit(e, "EdtEmail", "Email", 264, 88, 300, 100);
    // Undoes the capitals that `edit` has just set, so an address keeps the case it is typed in.
    EdtEmail->SetCharCase(ui::CharCase::Normal);
    EdtPR = edit(e, "EdtPR", "Ponto de Referência", 8, 130, 400, 80);
    edtCodPais = edit(e, "edtCodPais", "Cód. Pais", 8, 172, 70, 7);
    SpeedButton4 = botao(e, "SpeedButton4", "...", 80, 172);
    edtPais = edit(e, "edtPais", "Pais", 108, 172, 220, 30);

    // Builds the address block shared by the commercial and billing pages. The controls are handed
    // back through references to the form's pointers, and the suffix completes their names: "Com"
    // gives EdtEndCom, EdtNumCom and so on.
    auto endereco = [&](ui::TabSheet* p, const char* sufixo, common::TEdit*& end, common::TEdit*& num, common::TEdit*& bai,
                        common::TEdit*& cid, common::TComboBox*& est, common::TMaskEdit*& cep, common::TEdit*& tel) {
        const std::string s = sufixo;
        end = edit(p, ("EdtEnd" + s).c_str(), "Endereço", 8, 4, 330, 50);
        num = edit(p, ("EdtNum" + s).c_str(), "Número", 346, 4, 80, 10);
        bai = edit(p, ("EdtBai" + s).c_str(), "Bairro", 434, 4, 220, 30);
        cid = edit(p, ("EdtCid" + s).c_str(), "Cidade", 8, 46, 220, 30);
        est = combo(p, ("ComboEst" + s).c_str(), "Estado", 236, 46, 60);
        Estados(*est, false);
        cep = mascara(p, ("EdtCep" + s).c_str(), "CEP", 304, 46, 90, "99999-999;1;_");
        tel = edit(p, ("EdtTel" + s).c_str(), "Telefone", 402, 46, 120, 13);
    };
    endereco(TabComercial, "Com", EdtEndCom, EdtNumCom, EdtBaiCom, EdtCidCom, ComboEstCom, EdtCepCom, EdtTelCom);
    EdtEmpresa = edit(TabComercial, "EdtEmpresa", "Empresa que Trabalha", 8, 88, 330, 50);
    EdtProfissao = edit(TabComercial, "EdtProfissao", "Profissão", 346, 88, 300, 50);
    endereco(TabCobranca, "Cob", EdtEndCob, EdtNumCob, EdtBaiCob, EdtCidCob, ComboEstCob, EdtCepCob, EdtTelCob);

    CriaRotulo(this, TabObs, "Observações da Venda", 8, 4);
    MemoObsVenda = Cria<common::TMemo>(this, TabObs, "MemoObsVenda", 8, 20, 720, 100);
    MemoObsVenda->SetMaxLength(200);
    CriaRotulo(this, TabObs, "Observações Diversas", 8, 128);
    MemoObs = Cria<common::TMemo>(this, TabObs, "MemoObs", 8, 144, 720, 200);
    MemoObs->SetMaxLength(500);

    auto* dp = TabDependentes;
    cod_dependente = edit(dp, "cod_dependente", "Cod. Titular", 8, 4, 70, 0);
    SpeedButton1 = botao(dp, "SpeedButton1", "...", 80, 4);
    nome_dependente = edit(dp, "nome_dependente", "Nome do Titular", 108, 4, 300, 0);
    nome_dependente->SetReadOnly(true);
    grau_parentesco = edit(dp, "grau_parentesco", "Grau de parentesco", 416, 4, 200, 70);
    sSpeedButton1 = botao(dp, "sSpeedButton1", "Ver cadastro do titular", 8, 46, 180);
    Lista_Dependentes = Cria<ui::ListBox>(this, dp, "Lista_Dependentes", 8, 96, 720, 290);
    Lista_Dependentes->SetHint("Clique duas vezes para Restaurar");

    edtCodVend = edit(TabOutros, "edtCodVend", "Vendedor para atendimento :", 8, 4, 70, 0);
    SpeedButton2 = botao(TabOutros, "SpeedButton2", "...", 80, 4);
    SpeedButton3 = botao(TabOutros, "SpeedButton3", "+", 106, 4);
    edtVend = edit(TabOutros, "edtVend", "Vendedor", 134, 4, 300, 0);
    edtVend->SetReadOnly(true);

    for (auto* c : {EdtAtraso}) common::SoDigitos(*c);
    // From here on the two variants differ in which fields are marked as required and which
    // controls are seen. The hidden controls still exist, so code that fills or reads them needs
    // no test of the variant.
    const bool nfe = ctx_.variante == VarianteCliente::ProgramaNFe;
    if (!nfe) {
        // Required: name, trade name, class, agreement; the document is judged by ValidaDocumento.
        for (auto* c : {EdtNome, EdtFant, cod_cla, EdtCodConvenio}) c->SetObrigatorio(true);
        EdtCNPJ->SetObrigatorio(true);
    } else {
        // The NF-e program's form has no seller, country or postal-code button.
        TabOutros->SetTabVisible(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{edtCodPais, edtPais, SpeedButton4, sSpeedButton2})
            c->SetVisible(false);
    }

    auto barra = [this] { return FocoNaBarra(); };
    // A code of a small table shown with its name, and the lookup that hands it back.
    auto daTabela = [this, barra](const char* tabela, const char* chave, const char* nome, const char* mensagem,
                                  const char* consulta, int tag) {
        common::DefinicaoCampoCodigo c;
        c.busca = common::BuscaNaTabela(db_, tabela, chave, nome);
        c.mensagem = mensagem;
        c.consulta = consulta;
        c.tag = tag;
        c.semVerificar = barra;
        return c;
    };
    {
        auto c = daTabela("CLASSIF_CLIENTE", "COD_CLA", "NOME_CLA", "Classificação não Cadastrada",
                          "FrmConsClassifCliente", 1);
        c.criaConsulta = [this] { return consultas::CriaTFrmConsClassifCliente(this, db_); };
        c.abreCadastro = [this] {
            // The window is supplied by whoever opens the form and may be unset, in which case the
            // button does nothing.
            if (janelas_.cadastroClasse) janelas_.cadastroClasse(nullptr);
        };
        c.focoAposConsulta = EdtCodConvenio;
        // The definition is moved into the field. From now on it is reached through Definicao(),
        // which is how the "+" button finds abreCadastro.
        classe = std::make_unique<common::CampoCodigo>(*cod_cla, *EdtNomeCla, std::move(c), BtnConsCla);
    }
    {
        auto c = daTabela("CONVENIO", "COD_CON", "NOME_CON", "Convênio não Cadastrado", "FrmConsConvenio", 2);
        c.criaConsulta = [this] { return consultas::CriaTFrmConsConvenio(this, db_); };
        c.abreCadastro = [this] {
            if (janelas_.cadastroConvenio) janelas_.cadastroConvenio(nullptr);
        };
        // Found: page "Dados", the birth date (person) or the document (company).
        c.aoAchar = [this](const common::CodigoAchado&) {
            Paginas->SetActivePage(TabDados);
            auto* alvo = ComboFJ->ItemIndex() == 1 ? static_cast<ui::Control*>(EdtCNPJ) : EdtNasc;
            if (alvo->CanFocus()) alvo->SetFocus();
        };
        convenio = std::make_unique<common::CampoCodigo>(*EdtCodConvenio, *EdtNomeConvenio, std::move(c), BtnConsConvenio);
    }
    {
        common::DefinicaoCampoCodigo c;
        auto busca = common::BuscaNaTabela(db_, "VENDEDOR", "COD_VEND", "NOME_VEND");
        // No seller: the name field says so, no message.
        c.busca = [busca](const std::string& cod) {
            // Turns a miss into a result that carries the typed code, with the notice in place of
            // the name. `busca` is captured by copy because the local one is gone by the time the
            // field searches.
            auto a = busca(cod);
            return a ? a : std::optional<common::CodigoAchado>(common::CodigoAchado{cod, "Vendedor não Encontrado"});
        };
        // The caller may complete or replace the definition, so this runs after the search is set
        // and before the definition is moved into the field. semVerificar is set afterwards and so
        // keeps the form's own toolbar test.
        if (janelas_.vendedor) janelas_.vendedor(c, this, 7);
        c.semVerificar = barra;
        vendedor = std::make_unique<common::CampoCodigo>(*edtCodVend, *edtVend, std::move(c), SpeedButton2);
    }
    {
        auto c = daTabela("CLIENTE", "COD_CLI", "NOME_CLI", "", "FrmConsCli", 44);
        c.criaConsulta = [this] { return consultas::CriaTFrmConsCli(this, db_, 44, ctx_.codEmp); };
        c.limpaCodigo = true;
        c.voltaFoco = false;
        titular = std::make_unique<common::CampoCodigo>(*cod_dependente, *nome_dependente, std::move(c), SpeedButton1);
        // `c` has been moved from by now, so the message and the way to show it are set on the
        // definition the field holds.
        titular->Definicao().mensagem = "Cliente não encontrado!";
        titular->Definicao().mostra = [](const std::string& m) {
            ui::MessageBox(m, "Localizar Cliente", ui::MB_OK | ui::MB_ICONINFORMATION);
        };
    }
    {
        // No search is given here, just the lookup window, so this form does not supply a way to
        // turn a typed country code into a name.
        common::DefinicaoCampoCodigo c;
        c.consulta = "frmConsultaPais";
        c.tag = 0;
        c.criaConsulta = [this] { return CriaTfrmConsultaPais(this, db_); };
        c.soDigitos = true;
        pais = std::make_unique<common::CampoCodigo>(*edtCodPais, *edtPais, std::move(c), SpeedButton4);
    }
    BtnAddCla->OnClick = [this](ui::Component&) { classe->Definicao().abreCadastro(); };
    BtnAddConvenio->OnClick = [this](ui::Component&) { convenio->Definicao().abreCadastro(); };
    // The class and agreement definitions are given abreCadastro above, so their buttons call it
    // directly. The seller's can come only from janelas_.vendedor, hence the test before the call.
    SpeedButton3->OnClick = [this](ui::Component&) {
        if (vendedor->Definicao().abreCadastro) vendedor->Definicao().abreCadastro();
    };
    ComboFJ->OnChange = [this](ui::Component&) { ComboFJChange(); };
    ComboCivil->OnChange = [this](ui::Component&) { ComboCivilChange(); };
    EdtCNPJ->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    // One handler for the name, the trade name and the contact, as the register has it.
    for (auto* c : {EdtNome, EdtFant, EdtContato}) c->OnExit = [this](ui::Component&) { EdtNomeExit(); };
    // The name proposed on entering stays selected in the field entered, so what is typed replaces it.
    for (auto* c : {EdtFant, EdtContato})
        c->OnEnter = [this, c](ui::Component&) {
            // A trade name that is already filled is left alone; spaces alone count as empty.
            // Entering the contact fills the trade name too, but without selecting it.
            if (!Trim(EdtFant->Text()).empty()) return;
            EdtFant->SetText(EdtNome->Text());
            if (c == EdtFant) EdtFant->SelectAll();
        };
    sSpeedButton2->OnClick = [this](ui::Component&) { LocalizarCepClick(); };
    BuscaCnpj->OnClick = [this](ui::Component&) { BuscaCnpjClick(); };
    BtnConsCidade->OnClick = [this](ui::Component&) { BtnConsCidadeClick(); };
    sSpeedButton1->OnClick = [this](ui::Component&) {
        // An empty or zero holder code opens nothing.
        if (const int n = titular->Inteiro(); n > 0) MudaCadastro(n);
    };
    Lista_Dependentes->OnDblClick = [this](ui::Component&) { Lista_DependentesDblClick(); };
    for (auto* m : {EdtNasc, EdtDataConsSPC, EdtDataRegSPC, EdtDataReabSPC})
        common::ConfereDataAoSair(m, [this] { return FocoNaBarra(); });
    // Leaving the last field of a page by the next-field keys opens the next
    // page at its first field; a click elsewhere (its own list among them) stays.
    auto segue = [this](ui::Control* de, ui::TabSheet* pagina, std::function<ui::Control*()> alvo) {
        // The handler already on the control is copied and runs first, so chaining a page does not
        // remove a check set earlier. For the same reason these calls must come after every other
        // assignment of OnExit to these controls: a later one would drop the page change.
        de->OnExit = [this, pagina, alvo, prev = de->OnExit](ui::Component& c) {
            if (prev) prev(c);
            // The page stays when the focus goes to the toolbar, when the form is not being
            // edited, or when the field was left with the mouse.
            if (FocoNaBarra() || !BtnGravar->Enabled() || !ui::Control::LeavingByKeyboard()) return;
            Paginas->SetActivePage(pagina);
            // The target is a function, asked at the moment of leaving, because it can depend on
            // the person type chosen by then. The page has to be active before its field can take
            // the focus.
            if (auto* a = alvo(); a && a->CanFocus()) a->SetFocus();
        };
    };
    segue(ComboCredito, TabEndereco, [this] { return EdtEndRes; });
    // The NF-e program hides the country fields, so the step to the next page hangs on the mobile
    // number there. A company goes straight to the commercial address, since ComboFJChange
    // disables the employer field for it.
    segue(nfe ? static_cast<ui::Control*>(EdtCelular) : edtPais, TabComercial,
          [this]() -> ui::Control* { return ComboFJ->ItemIndex() == 1 ? EdtEndCom : EdtEmpresa; });
    segue(EdtTelCom, TabCobranca, [this] { return EdtEndCob; });
    segue(EdtTelCob, TabObs, [this] { return MemoObsVenda; });
    // The notes take capitals.
    for (auto* m : {MemoObsVenda, MemoObs})
        m->OnKeyPress = [](ui::Component&, char32_t& k) {
            // In the character table a capital lies 32 below its small letter: 'a' is 97 and 'A'
            // is 65. Characters outside a to z pass unchanged.
            if (k >= U'a' && k <= U'z') k -= 32;
        };
    // The key preview leaves F2/F3 to a code field that uses them; F2 in the
    // document opens the company data.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState s) {
        // All five code fields are used without a null test, so each must have been built before a
        // key can arrive. Returning with the key untouched leaves it to the focused field.
        for (auto* c : {classe.get(), convenio.get(), vendedor.get(), titular.get(), pais.get()})
            if (c->Codigo().Focused() && c->UsaTecla(key)) return;
        if (key == ui::VK_F2 && EdtCNPJ->Focused()) {
            // A key set to 0 counts as handled, so F2 does nothing further after opening the
            // company data.
            key = 0;
            BuscaCnpjClick();
            return;
        }
        FormKeyDown(key, s);
    };
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        // Enter (13) moves to the next control. The two notes are left out because Enter starts a
        // new line there.
        if (key == 13 && !MemoObs->Focused() && !MemoObsVenda->Focused()) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    focoAlterar_ = EdtNome;
    Termina(760, 560);
}

TFrmCadCli::~TFrmCadCli() = default;

// Tells the exit handlers that the field is being left for a toolbar button, so that Cancel or
// Exit is not held up by a check. It is also true while the form is not visible, which keeps those
// handlers quiet then.
bool TFrmCadCli::FocoNaBarra() const {
    // A save handing the focus to a refused field is the toolbar's click still.
    if (common::DevolvendoFoco()) return true;
    for (auto* b : {BtnNovo, BtnGravar, BtnCancelar, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair})
        if (b->Focused()) return true;
    return !Visible();
}

// Runs the base first, because the steps below work on the state it leaves: ComboFJChange reads
// whether BtnGravar is enabled. The actions N, C and E empty the dependents list, so MudaCadastro,
// which passes C, has to refill it later. The names shown beside codes are set read-only again on
// every call, whatever the action.
void TFrmCadCli::Botoes(char acao) {
    TFrmCadastroTabela::Botoes(acao);
    if (acao == 'N' || acao == 'C' || acao == 'E') Lista_Dependentes->Items().Clear();
    nome_dependente->SetReadOnly(true);
    EdtNomeCla->SetReadOnly(true);
    EdtNomeConvenio->SetReadOnly(true);
    edtVend->SetReadOnly(true);
    if (acao == 'A' || acao == 'N') {
        // The order matters: ComboFJChange enables the spouse fields for any person being edited,
        // and ComboCivilChange then narrows that to the married. The other way round, a single
        // person's spouse fields would end up open.
        ComboFJChange();
        ComboCivilChange();
    }
}

// Sets the starting values of a blank record. `novo` is false while the form is first being shown,
// and then the country is left as it is.
void TFrmCadCli::Padroes(bool novo) {
    EdtDataCadastro->SetText(platform::sys::DateToStr(platform::sys::Date()));
    ComboFJ->SetItemIndex(0);
    // Called directly so that captions, mask and enabled fields match the type just set by code.
    ComboFJChange();
    RDGAtivo->SetItemIndex(0);
    // Index 1 is "Não": a new customer starts active and not blocked.
    RdgBloqueado->SetItemIndex(1);
    Paginas->SetActivePage(TabDados);
    // A shop's customers are mostly of its own state.
    const std::string uf = EstadoPadraoCliente(db_, ctx_.codEmp);
    // The home and commercial states get the default; the billing one does not. If the value is
    // not in the list, the combos stay empty.
    SelecionaTexto(*ComboEstRes, uf);
    SelecionaTexto(*ComboEstCom, uf);
    ComboCredito->SetItemIndex(0);
    if (novo) {
        edtCodPais->SetText("1058");
        edtPais->SetText("BRASIL");
    }
    // Comes after ComboFJChange, as in Botoes, because it depends on whether the marital combo is
    // enabled.
    ComboCivilChange();
    if (ComboFJ->CanFocus()) ComboFJ->SetFocus();
}

void TFrmCadCli::Padroes() { Padroes(!mostrando_); }

void TFrmCadCli::FormShow() {
    // The flag is up only during the base's FormShow, so a call to Padroes() from within it passes
    // false, and a call at any other time passes true.
    mostrando_ = true;
    TFrmCadastroTabela::FormShow();
    mostrando_ = false;
    // With tag 1 the form was opened on a customer, whose dependents are listed at once. A code
    // that is not a number is taken as 0.
    if (Tag() == 1) AtualizaGrid(platform::sys::StrToIntDef(Trim(cod_cli->Text()), 0));
}

// Returns true when the rules give no message. Otherwise the message is shown and the document
// field is brought back; the page is activated first, since a control on a hidden page cannot take
// the focus.
bool TFrmCadCli::ValidaDocumento(const std::string& texto) {
    const auto m = clientes::ValidaDocumento(texto, LeRegrasDocumento(db_, ctx_.codEmp));
    if (!m) return true;
    common::MensagemDialogo(*m, kTituloDocumento, "INFO");
    Paginas->SetActivePage(TabDados);
    if (EdtCNPJ->CanFocus()) EdtCNPJ->SetFocus();
    return false;
}

common::Resultado TFrmCadCli::AntesDeGravar(common::Valores& valores) {
    common::Resultado r;
    // Starts as a refusal the user has already been told about, so the early returns below need to
    // set nothing. Both flags are turned round at the end, once the checks have passed.
    r.avisado = true;
    if (ctx_.variante == VarianteCliente::ProgramaNFe) {
        if (const auto m = ExigenciasNFe(valores)) {
            ui::ShowMessage(*m);
            // The class is looked at first: if it is empty the focus goes there, otherwise to the
            // agreement.
            auto* alvo = Trim(cod_cla->Text()).empty() ? cod_cla : EdtCodConvenio;
            Paginas->SetActivePage(TabDados);
            if (alvo->CanFocus()) alvo->SetFocus();
            return r;
        }
    } else if (!ValidaDocumento(EdtCNPJ->Text())) {
        return r;
    }
    // The fields' exits see the toolbar focused and check nothing more.
    if (BtnGravar->CanFocus()) BtnGravar->SetFocus();
    r.ok = true;
    r.avisado = false;
    return r;
}

void TFrmCadCli::AposGravar(bool gravou) {
    // Once stored, the record is no longer an insertion, so the duplicate checks on name and
    // document stop. After a failed save they stay on.
    if (gravou) inserindo = false;
}

void TFrmCadCli::BtnConsultarClick() {
    // Created without an owner and held by the unique_ptr, so the window is destroyed on return.
    std::unique_ptr<consultas::TFrmConsCli> c(consultas::CriaTFrmConsCli(nullptr, db_, 0, ctx_.codEmp));
    // Must exist while ShowModal runs, because it receives the choice. Being declared after the
    // window, it is destroyed before it. A code that is not an integer is ignored.
    common::ReceptorTemporario r("FrmConsCli", 0, [this](const common::Escolha& e) {
        int n = 0;
        if (platform::sys::TryStrToInt(e.codigo, n)) MudaCadastro(n);
    });
    c->ShowModal();
}

// Adapts the form to the person type and to whether it is being edited. It reads BtnGravar and the
// code field, so it has to run again after either changes, as Botoes and MudaCadastro do.
void TFrmCadCli::ComboFJChange() {
    const bool pessoa = ComboFJ->ItemIndex() != 1;
    // True when a record is on view and not being edited. The name caption then gets a mark: a
    // company shows "Razão Social(*)".
    const bool salvo = !BtnGravar->Enabled() && !Trim(cod_cli->Text()).empty();
    LCNPJ->SetCaption(pessoa ? "CPF" : "CNPJ");
    LDoc->SetCaption(pessoa ? "Documento" : "Insc.Estadual");
    LNome->SetCaption(std::string(pessoa ? "Nome" : "Razão Social") + (salvo ? "(*)" : ""));
    LFant->SetCaption(pessoa ? "Apelido" : "Nome Fantasia");
    const std::string mascara = pessoa ? kMascaraCPF : kMascaraCNPJ;
    // The mask is set only when it differs, so calling this again for the same type leaves the
    // document edit alone.
    if (EdtCNPJ->EditMask() != mascara) EdtCNPJ->SetEditMask(mascara);
    const bool edita = BtnGravar->Enabled();
    // Choosing a company disables these fields but does not empty them, and LeValores still reads
    // what they hold.
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtNasc, EdtProfissao, EdtEmpresa, EdtPai, EdtMae, EdtRenda,
                                                              ComboCivil, EdtConjuge, EdtRendaConjuge, EdtProfConjuge,
                                                              EdtTrabConjuge})
        c->SetEnabled(edita && pessoa);
    LContato->SetVisible(!pessoa);
    EdtContato->SetVisible(!pessoa);
}

void TFrmCadCli::ComboCivilChange() {
    // The combo's own state counts too: for a company ComboFJChange has disabled it, so the spouse
    // fields stay closed even when "CASADO" is still selected.
    const bool casado = ComboCivil->ItemIndex() == 0 && ComboCivil->Enabled();
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtConjuge, EdtRendaConjuge, EdtProfConjuge, EdtTrabConjuge})
        c->SetEnabled(casado);
}

bool TFrmCadCli::VerificaCliente() { return clientes::VerificaCliente(db_, EdtNome->Text()); }

void TFrmCadCli::EdtCNPJExit() {
    if (FocoNaBarra() || !BtnGravar->Enabled()) return;
    if (ctx_.variante == VarianteCliente::ProgramaNFe) {
        // Three outcomes: no value means the document is accepted, a text is shown and the focus
        // returns, and an empty text returns the focus silently.
        const auto m = DocumentoAoSairNFe(EdtCNPJ->Text(), ComboFJ->ItemIndex() != 1, LeRegrasDocumento(db_, ctx_.codEmp).semCpf);
        if (m) {
            if (!m->empty()) ui::ShowMessage(*m);
            if (EdtCNPJ->CanFocus()) EdtCNPJ->SetFocus();
            return;
        }
    }
    // The search is given just the document, with no customer code, so for a customer already
    // stored it would find that customer's own record. Hence it runs for insertions alone.
    if (!inserindo) return;
    try {
        // A notice only: the focus is not returned and the entry goes on.
        if (DocumentoCadastrado(db_, EdtCNPJ->Text())) ui::ShowMessage("CNPJ/CPF cadastrado");
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao verificar se já existe cnpj/cpf");
    }
}

// Also runs on leaving the trade name and the contact, but what it judges is always the name. An
// empty name takes the focus back to the name field, whichever of the three was left.
void TFrmCadCli::EdtNomeExit() {
    if (!inserindo || FocoNaBarra() || !BtnGravar->Enabled()) return;
    if (Trim(EdtNome->Text()).empty()) {
        if (EdtNome->CanFocus()) EdtNome->SetFocus();
        return;
    }
    if (!VerificaCliente()) return;
    // "No" is the default button, so a hurried Enter goes back to the name. "Yes" accepts the
    // repeated name and goes on to the class.
    if (ui::MessageBox("Cliente Cadastrado, deseja continuar?", "Atenção", ui::MB_YESNO | ui::MB_DEFBUTTON2) == ui::IDYES) {
        if (cod_cla->CanFocus()) cod_cla->SetFocus();
    } else if (EdtNome->CanFocus()) {
        EdtNome->SetFocus();
    }
}

// Fills street, district, city, state and IBGE code from the postal code. The search comes before
// the first SetText, so if it throws, the address typed so far is kept.
void TFrmCadCli::LocalizarCepClick() {
    try {
        const auto e = BuscaCep(EdtCepRes->Text());
        EdtEndRes->SetText(Trim(e.logradouro));
        EdtBaiRes->SetText(Trim(e.bairro));
        EdtCidRes->SetText(Trim(e.cidade));
        SelecionaTexto(*ComboEstRes, e.uf);
        EdtIBGE->SetText(Trim(e.municipio));
    } catch (const std::exception& ex) {
        ui::ShowMessage(std::string("Erro ao consultar o CEP: ") + ex.what());
    }
}

void TFrmCadCli::BuscaCnpjClick() {
    if (!janelas_.consultaDocumento) return;
    const bool cnpj = ComboFJ->ItemIndex() == 1;
    if (ctx_.variante == VarianteCliente::ProgramaNFe) {
        // A company only, asked directly, without captcha.
        if (!cnpj) return;
        try {
            // The second argument says that the document is a CNPJ; here it is always true,
            // because persons have returned above. No answer leaves the form as it is.
            const auto r = janelas_.consultaDocumento(this, true, EdtCNPJ->Text());
            if (!r) return;
            EdtNome->SetText(r->razao);
            EdtNasc->SetText(r->abertura);
            EdtFant->SetText(r->fantasia);
            EdtEndRes->SetText(r->endereco);
            EdtNumRes->SetText(r->numero);
            EdtPR->SetText(r->complemento);
            EdtBaiRes->SetText(r->bairro);
            EdtCidRes->SetText(r->cidade);
            SelecionaTexto(*ComboEstRes, r->uf);
            const std::string cep = common::RetiraMascara(r->cep);
            // Rebuilds the mask from the bare digits: 12345678 becomes "12345-678". The size is
            // tested first because substr throws when its start lies past the end of the string.
            EdtCepRes->SetText(cep.substr(0, 5) + "-" + (cep.size() > 5 ? cep.substr(5, 3) : std::string()));
            // Two phone numbers may come in one text, parted by a backslash: the first goes to the
            // telephone and the rest to the mobile. Without a backslash the whole text is the
            // telephone and the mobile is emptied.
            const auto barra = r->telefone.find('\\');
            EdtTelRes->SetText(Trim(r->telefone.substr(0, barra)));
            EdtCelular->SetText(barra == std::string::npos ? std::string() : Trim(r->telefone.substr(barra + 1)));
            EdtIBGE->SetText(r->ibge);
        } catch (const std::exception&) {
            ui::ShowMessage("Erro ao consultar CNPJ no cadastro da SEFAZ!");
        }
        return;
    }
    // Outside the NF-e program the query serves persons as well as companies, and `cnpj` tells
    // which.
    const auto f = janelas_.consultaDocumento(this, cnpj, EdtCNPJ->Text());
    if (!f) return;
    EdtNome->SetText(f->razao);
    EdtFant->SetText(f->fantasia);
    EdtEndRes->SetText(f->endereco);
    EdtNumRes->SetText(f->numero);
    EdtBaiRes->SetText(f->bairro);
    EdtCidRes->SetText(f->cidade);
    EdtCepRes->SetText(common::FormataCEP(common::RetiraMascara(f->cep)));
    SelecionaTexto(*ComboEstRes, f->uf);
    try {
        // The IBGE code is looked up by the postal code just put in the field, so that field must
        // be set before this. If the lookup fails, the data filled above stays and only this code
        // is missing.
        EdtIBGE->SetText(Trim(BuscaCep(EdtCepRes->Text()).municipio));
    } catch (const std::exception& ex) {
        ui::ShowMessage(std::string("Erro ao consultar o CEP: ") + ex.what());
    }
}

void TFrmCadCli::BtnConsCidadeClick() {
    std::unique_ptr<common::TFrmConsTabela> c(CriaTFrmConsMunicipios(nullptr, db_));
    // The 1 is the same number given to the window as its tag below; change both together. A
    // choice fills the IBGE code, city and state and moves on to the postal code.
    common::ReceptorTemporario r(c->Definicao().nome, 1, [this](const common::Escolha& e) {
        EdtIBGE->SetText(e.codigo);
        EdtCidRes->SetText(e.nome);
        SelecionaTexto(*ComboEstRes, e["UF"]);
        if (EdtCepRes->CanFocus()) EdtCepRes->SetFocus();
    });
    c->SetTag(1);
    c->ShowModal();
}

void TFrmCadCli::Lista_DependentesDblClick() {
    const int i = Lista_Dependentes->ItemIndex();
    if (i < 0) return;
    // The code is taken from the text of the line itself, trimmed because AtualizaGrid indents
    // dependents. A line that yields no code is ignored.
    const auto cod = CodigoDaLinha(Trim(Lista_Dependentes->Items()[i]));
    if (!cod) return;
    if (!common::MensagemDialogo("Deseja alterar entre os cadastros de clientes?", "Varnesk - Dependentes", "PERGUNTA"))
        return;
    MudaCadastro(*cod);
}

// Rebuilds the list for a customer. It also reads the holder's code from the form, so that field
// must already show the same customer; MudaCadastro therefore calls this after Preenche.
void TFrmCadCli::AtualizaGrid(int codigo) {
    Lista_Dependentes->Items().Clear();
    // The indent is the same for every level other than 0: levels 1 and 2 both get four spaces.
    for (const auto& l : ArvoreDependentes(db_, codigo, !Trim(cod_dependente->Text()).empty()))
        Lista_Dependentes->Items().Add((l.nivel ? "    " : "") + l.texto);
}

// Replaces the customer on the form. The record is read first, so an unknown code leaves the
// present one in place. After that the order counts: the fields are cleared before Preenche,
// ComboFJChange needs the code filled and the buttons set to choose its captions, and the list
// comes last because Botoes('C') empties it.
void TFrmCadCli::MudaCadastro(int codigo) {
    const auto v = LeCliente(db_, codigo);
    if (!v) return;
    Botoes('C');
    LimpaCampos();
    HabilitaCampos(false);
    Preenche(*v);
    Botoes('G');
    ComboFJChange();
    AtualizaGrid(codigo);
}

namespace {
// Ties a column to the control that shows it. The pointer does not own the control, so a list of
// these must not outlive the form.
struct Ligacao {
    const char* coluna;
    ui::Control* controle;
};

// The text inputs by their columns, read and written alike.
std::vector<Ligacao> Textos(const TFrmCadCli& f) {
    // A column added here is shown by Preenche and collected by LeValores with no other change.
    // Inputs that need conversion or a choice of column, such as combos, amounts, check boxes and
    // EdtDoc, are handled one by one in those two methods, as are the notes.
    return {{"NOME_CLI", f.EdtNome}, {"NOME_FANTASIA", f.EdtFant}, {"CONTATO_CLI", f.EdtContato},
            {"COD_CLA", f.cod_cla}, {"NOME_CLA", f.EdtNomeCla}, {"COD_CON", f.EdtCodConvenio},
            {"NOME_CON", f.EdtNomeConvenio}, {"CNPJ_CLI", f.EdtCNPJ}, {"NASCIMENTO_CLI", f.EdtNasc},
            {"PAI_CLI", f.EdtPai}, {"MAE_CLI", f.EdtMae}, {"ATRAZO_MAXIMO_CLI", f.EdtAtraso},
            {"DATA_CONSULTA_SPC", f.EdtDataConsSPC}, {"DATA_REGISTRO_SPC", f.EdtDataRegSPC},
            {"DATA_REABILITACAO_SPC", f.EdtDataReabSPC}, {"DATACADASTRO_CLI", f.EdtDataCadastro},
            {"CONJUGE_CLI", f.EdtConjuge}, {"PROF_CONJUGE", f.EdtProfConjuge}, {"TRABALHO_CONJUGE", f.EdtTrabConjuge},
            {"ENDRES_CLI", f.EdtEndRes}, {"NUMRES_CLI", f.EdtNumRes}, {"BAIRES_CLI", f.EdtBaiRes},
            {"CIDRES_CLI", f.EdtCidRes}, {"CEPRES_CLI", f.EdtCepRes}, {"CODIGO_IBGE", f.EdtIBGE},
            {"TELRES_CLI", f.EdtTelRes}, {"CELULAR_CLI", f.EdtCelular}, {"EMAIL_CLI", f.EdtEmail},
            {"PONTO_REFERENCIA", f.EdtPR}, {"COD_PAIS", f.edtCodPais}, {"PAIS", f.edtPais}, {"ENDCOM_CLI", f.EdtEndCom},
            {"NUMCOM_CLI", f.EdtNumCom}, {"BAICOM_CLI", f.EdtBaiCom}, {"CIDCOM_CLI", f.EdtCidCom},
            {"CEPCOM_CLI", f.EdtCepCom}, {"TELCOM_CLI", f.EdtTelCom}, {"EMPRESA_TRAB_CLI", f.EdtEmpresa},
            {"PROFISSAO_CLI", f.EdtProfissao}, {"ENDCOB_CLI", f.EdtEndCob}, {"NUMCOB_CLI", f.EdtNumCob},
            {"BAICOB_CLI", f.EdtBaiCob}, {"CIDCOB_CLI", f.EdtCidCob}, {"CEPCOB_CLI", f.EdtCepCob},
            {"TELCOB_CLI", f.EdtTelCob}, {"COD_DEPENDENTE", f.cod_dependente}, {"NOME_DEPENDENTE", f.nome_dependente},
            {"GRAU_PARENTESCO", f.grau_parentesco}, {"COD_VENDEDOR", f.edtCodVend}, {"NOME_VEND", f.edtVend}};
}

// Names shown beside their codes (and the holder's, kept only with a holder's code): not written as typed.
bool SoMostrado(const std::string& coluna) {
    // LeValores leaves these out of its loop. NOME_DEPENDENTE has to be here, since LeValores adds
    // it by its own rule and a value already in the map would win.
    return coluna == "NOME_CLA" || coluna == "NOME_CON" || coluna == "NOME_VEND" || coluna == "NOME_DEPENDENTE";
}
}  // namespace

// Writes a record to the controls. A column missing from the map is treated as empty text, so
// every field is overwritten and nothing remains from the record shown before.
void TFrmCadCli::Preenche(const common::Valores& v) {
    auto val = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : it->second;
    };
    cod_cli->SetText(val("COD_CLI"));
    // Anything other than "F", an empty value included, is shown as a company.
    const bool pessoa = Trim(val("FJ_CLI")) == "F";
    ComboFJ->SetItemIndex(pessoa ? 0 : 1);
    // The mask goes on before the texts, so that the document is put into the edit under the mask
    // of its own type.
    EdtCNPJ->SetEditMask(pessoa ? kMascaraCPF : kMascaraCNPJ);
    for (const auto& l : Textos(*this))
        if (auto* e = dynamic_cast<ui::CustomEdit*>(l.controle)) e->SetText(val(l.coluna));
    // One edit serves two columns: the identity document of a person or the state registration of
    // a company.
    EdtDoc->SetText(val(pessoa ? "DOC_CLI" : "INSC_ESTADUAL"));
    MemoObsVenda->SetText(val("OBS_VENDA"));
    MemoObs->SetText(val("OBS_CLI"));
    // Text that cannot be read as a number, empty text included, becomes 0.
    EdtRenda->SetValue(platform::sys::StrToFloatDef(val("RENDA_CLI"), 0));
    EdtLimite->SetValue(platform::sys::StrToFloatDef(val("LIMITE_CLI"), 0));
    EdtLimiteCheque->SetValue(platform::sys::StrToFloatDef(val("LIMITE_CHEQUE"), 0));
    EdtRendaConjuge->SetValue(platform::sys::StrToFloatDef(val("RENDA_CONJUGE"), 0));
    Seleciona(*ComboCivil, ItensCivil(), val("ESTCIVIL_CLI"));
    Seleciona(*ComboCredito, ItensCredito(), val("TIPO_CREDITO_CLI"));
    // Only "S" selects "Sim"; an empty or unknown value is shown as "Não". The check boxes below
    // follow the same rule.
    RDGAtivo->SetItemIndex(Trim(val("ATIVO_CLI")) == "S" ? 0 : 1);
    RdgBloqueado->SetItemIndex(Trim(val("BLOQUEADO_CLI")) == "S" ? 0 : 1);
    CkImpSaldo->SetChecked(Trim(val("IMP_SALDO_PENDENTE_CLI")) == "S");
    CkControlarLimite->SetChecked(Trim(val("CONTROLAR_LIMITE")) == "S");
    SelecionaTexto(*ComboEstRes, val("ESTRES_CLI"));
    SelecionaTexto(*ComboEstCom, val("ESTCOM_CLI"));
    SelecionaTexto(*ComboEstCob, val("ESTCOB_CLI"));
}

// Collects the form as column values, the counterpart of Preenche. Texts go out as they stand in
// the controls, while choices are turned back into their codes.
common::Valores TFrmCadCli::LeValores() const {
    const bool pessoa = ComboFJ->ItemIndex() != 1;
    auto n = [](const common::TCurrencyEdit* e) { return platform::sys::FloatToStr(e->Value()); };
    common::Valores v;
    for (const auto& l : Textos(*this))
        if (auto* e = dynamic_cast<const ui::CustomEdit*>(l.controle); e && !SoMostrado(l.coluna))
            v[l.coluna] = e->Text();
    // Insert does not replace a key that is already present, so a column listed both in Textos and
    // here would keep the value from the loop. Of DOC_CLI and INSC_ESTADUAL one is always written
    // empty, which clears the old value when the person type changes. The holder's name is kept
    // only if there is a holder's code.
    v.insert({
        {"FJ_CLI", pessoa ? "F" : "J"},
        {"ESTRES_CLI", Item(*ComboEstRes)},
        {"ESTCOM_CLI", Item(*ComboEstCom)},
        {"ESTCOB_CLI", Item(*ComboEstCob)},
        {"DOC_CLI", pessoa ? EdtDoc->Text() : std::string()},
        {"INSC_ESTADUAL", pessoa ? std::string() : EdtDoc->Text()},
        {"RENDA_CLI", n(EdtRenda)},
        {"LIMITE_CLI", n(EdtLimite)},
        {"LIMITE_CHEQUE", n(EdtLimiteCheque)},
        {"RENDA_CONJUGE", n(EdtRendaConjuge)},
        {"IMP_SALDO_PENDENTE_CLI", CkImpSaldo->Checked() ? "S" : "N"},
        {"CONTROLAR_LIMITE", CkControlarLimite->Checked() ? "S" : "N"},
        {"TIPO_CREDITO_CLI", Codigo(*ComboCredito, ItensCredito())},
        {"ESTCIVIL_CLI", Codigo(*ComboCivil, ItensCivil())},
        {"ATIVO_CLI", RDGAtivo->ItemIndex() == 0 ? "S" : "N"},
        {"BLOQUEADO_CLI", RdgBloqueado->ItemIndex() == 0 ? "S" : "N"},
        {"OBS_VENDA", MemoObsVenda->Text()},
        {"OBS_CLI", MemoObs->Text()},
        {"NOME_DEPENDENTE", Trim(cod_dependente->Text()).empty() ? std::string() : nome_dependente->Text()},
    });
    return v;
}

// The window is created with `owner` and returned as a plain pointer; the country field passes the
// form as owner.
common::TFrmConsTabela* CriaTfrmConsultaPais(ui::Component* owner, platform::db::Database& db) {
    return new common::TFrmConsTabela(owner, db, ConsPais(), "Consulta Pais",
                                      {{"COD", " Código ", 70}, {"DESCRICAO", " Pais", 300}});
}

// BtnConsCidadeClick reads the state from the chosen row under the name "UF", so that column must
// keep its name. It passes no owner and deletes the window itself.
common::TFrmConsTabela* CriaTFrmConsMunicipios(ui::Component* owner, platform::db::Database& db) {
    return new common::TFrmConsTabela(owner, db, ConsMunicipiosCliente(), "Consulta de Municipios",
                                      {{"CODIGO_MUNICIPIO", "COD.IBGE", 80}, {"DESCRICAO", "DESCRIÇÃO", 280}, {"UF", "UF", 40}});
}

}  // namespace common::clientes
