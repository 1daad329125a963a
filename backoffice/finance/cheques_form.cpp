/*
 * Builds the cheque entry window and joins it to the cheque service. Typed text leaves through
 * LeValores as a map from column to text, RegistroCheque turns that into a Cheque for Grava, and a
 * stored cheque comes back the other way, from Ler through Preenche to the controls. The column
 * names are the contract between these steps: the Liga list, Gravar, Ler and kDatasDeposito must
 * spell them alike. Customer, issuer, bank and account codes have a CampoCodigo that finds the
 * name beside them.
 */
#include "backoffice/finance/cheques_form.h"
#include "backoffice/finance/cheques_rel_form.h"
#include "backoffice/finance/receber_form.h"
#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/receber_form_util.h"
#include "backoffice/finance/registros_form.h"

#include <common/control_builder.h>
#include <common/table_register.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

namespace {

// The 1 keeps the slashes in the text, so an untouched date reads as slashes and blanks, not as an
// empty string.
constexpr const char* kMascaraData = "99/99/9999;1;_";

// Empty and impossible dates both give nullopt; callers that must tell them apart ask EmBranco
// first.
std::optional<platform::sys::TDateTime> LeData(const std::string& t) {
    platform::sys::TDateTime d = 0;
    if (platform::sys::TryStrToDate(Trim(t), d)) return d;
    return std::nullopt;
}
// Looks for a digit instead of testing for empty: "  /  /    " is blank, while "3 /  /    " is not
// and must then pass LeData.
bool EmBranco(const std::string& t) { return t.find_first_of("0123456789") == std::string::npos; }
std::string Texto(const std::optional<platform::sys::TDateTime>& d) {
    return d ? platform::sys::FormatDateTime("dd/mm/yyyy", *d) : std::string();
}

// The deposit dates by column, in the form's order.
constexpr const char* kDatasDeposito[] = {"PRIDEP_CHE", "PRIDEV_CHE", "SEGDEP_CHE", "SEGDEV_CHE", "PAGTODEV_CHE"};

std::string De(const common::Valores& v, const char* coluna) {
    auto it = v.find(coluna);
    return it == v.end() ? std::string() : it->second;
}

// The permission message becomes the base's Recusado() result, so a refusal by the service looks
// the same as one by PodeExcluir; other messages are carried as they are.
common::Resultado Falha(const std::string& mensagem) {
    if (mensagem == common::kSemPermissao) return common::RegistroCadastro::Recusado();
    common::Resultado r;
    r.mensagem = mensagem;
    return r;
}

// The cheques are kept by their service (the code, the station and the user
// on insert, the deposit only on update, the delete of a cheque still in
// hand); the register's cycle hands it the form's texts.
class RegistroCheque : public common::RegistroCadastro {
public:
    RegistroCheque(platform::db::Database& db, int codEmp, int codCaixa, int codUsu)
        : RegistroCadastro(db, {"CHEQUE", "COD_CHE", {}, kAcessoCheque, {}, {}, "Erro ao Gravar o Cheque"}),
          cheques(db, codEmp, codCaixa, codUsu) {}

    // Converts the form's texts, then lets the service store them. No code given becomes 0, the
    // value of a new cheque, and the key that Grava puts in c.codigo goes back in the result.
    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>&,
                             std::optional<int> codigo) override {
        auto inteiro = [&](const char* c) { return platform::sys::StrToIntDef(Trim(De(v, c)), 0); };
        Cheque c;
        c.codigo = codigo.value_or(0);
        c.codCli = inteiro("COD_CLI");
        c.codEmitente = inteiro("COD_EMITENTE");
        c.codBanco = inteiro("COD_BANCO");
        c.agencia = De(v, "AGENCIA_CHE");
        c.conta = De(v, "CONTA_CHE");
        c.numero = De(v, "NUMERO_CHE");
        c.obs = De(v, "OBS_CHE");
        c.destino = De(v, "DESTINO_CHE");
        // A blank or unreadable issue or due date reaches Grava as 0; the deposit dates below are
        // the ones tested here.
        c.emissao = LeData(De(v, "EMISSAO_CHE")).value_or(0);
        c.vencto = LeData(De(v, "VENCTO_CHE")).value_or(0);
        c.valor = platform::sys::Currency::FromDouble(platform::sys::StrToFloatDef(De(v, "VALOR_CHE"), 0));
        // A blank or 0 account stays nullopt: no account, rather than account 0.
        if (inteiro("COD_CONTA") > 0) c.codConta = inteiro("COD_CONTA");
        // Runs parallel to kDatasDeposito: position 2 is SEGDEP_CHE there and segDep here.
        // Reordering one list alone would store dates in the wrong fields.
        std::optional<platform::sys::TDateTime>* datas[] = {&c.priDep, &c.priDev, &c.segDep, &c.segDev, &c.pagtoDev};
        for (std::size_t i = 0; i < std::size(kDatasDeposito); ++i) {
            const std::string t = De(v, kDatasDeposito[i]);
            // A blank date stays nullopt and is no error; text holding a digit goes on to be
            // parsed.
            if (EmBranco(t)) continue;
            // A deposit date typed but unreadable fails the save before the service.
            *datas[i] = LeData(t);
            if (!*datas[i]) return Falha(Definicao().erroGravar);
        }
        const auto r = cheques.Grava(c, inserindo);
        if (!r.ok) return Falha(r.mensagem);
        common::Resultado ok;
        ok.ok = true;
        ok.codigo = c.codigo;
        return ok;
    }
    // The right "E" before the question; the cheque's state after it.
    common::Resultado PodeExcluir(int, const std::vector<int>&) override {
        if (!Pode("E")) return Recusado();
        common::Resultado ok;
        ok.ok = true;
        return ok;
    }
    common::Resultado Excluir(int codigo, const std::vector<int>&) override {
        const auto r = cheques.Exclui(codigo);
        if (!r.ok) return Falha(r.mensagem);
        common::Resultado ok;
        ok.ok = true;
        return ok;
    }
    // The reverse of Gravar, with dates as dd/mm/yyyy to suit the mask. An absent account becomes
    // empty text, which Preenche tests for.
    std::optional<common::Valores> Ler(int codigo, const std::vector<int>&) override {
        auto c = cheques.Le(codigo);
        if (!c) return std::nullopt;
        common::Valores v{{"COD_CHE", std::to_string(c->codigo)},
                          {"COD_CLI", std::to_string(c->codCli)},
                          {"COD_EMITENTE", std::to_string(c->codEmitente)},
                          {"COD_BANCO", std::to_string(c->codBanco)},
                          {"AGENCIA_CHE", c->agencia},
                          {"CONTA_CHE", c->conta},
                          {"NUMERO_CHE", c->numero},
                          {"EMISSAO_CHE", platform::sys::FormatDateTime("dd/mm/yyyy", c->emissao)},
                          {"VENCTO_CHE", platform::sys::FormatDateTime("dd/mm/yyyy", c->vencto)},
                          {"VALOR_CHE", platform::sys::FloatToStr(c->valor.ToDouble())},
                          {"OBS_CHE", c->obs},
                          {"COD_CONTA", c->codConta ? std::to_string(*c->codConta) : std::string()},
                          {"DESTINO_CHE", c->destino}};
        // Pointers into the local c, in the order of kDatasDeposito; valid while this method runs.
        const std::optional<platform::sys::TDateTime>* datas[] = {&c->priDep, &c->priDev, &c->segDep, &c->segDev,
                                                                  &c->pagtoDev};
        for (std::size_t i = 0; i < std::size(kDatasDeposito); ++i) v[kDatasDeposito[i]] = Texto(*datas[i]);
        return v;
    }

    // Public because the form's Cliente method calls the service through it.
    Cheques cheques;
};

}  // namespace

// The order of building matters: first the controls, then the code fields that hold references to
// them, then the column links, and Termina at the end. The base takes ownership of the
// RegistroCheque, which Cliente later reaches through Logica().
TFrmCadCheque::TFrmCadCheque(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCheque>(db, codEmp, codCaixa, codUsu), "cod_che"),
      db_(db),
      codEmp_(codEmp),
      codUsu_(codUsu) {
    SetName("FrmCadCheque");
    SetCaption("Lançamento de Cheques");
    ui::Control* p = Panel1;
    auto edit = [&](ui::Control* pai, const char* rotulo, const char* nome, int x, int y, int w, int max = 0) {
        CriaRotulo(this, pai, rotulo, x, y);
        auto* e = Cria<common::TEdit>(this, pai, nome, x, y + 16, w);
        if (max) e->SetMaxLength(max);
        e->SetCharCase(ui::CharCase::UpperCase);
        return e;
    };
    auto data = [&](ui::Control* pai, const char* rotulo, const char* nome, int x, int y) {
        CriaRotulo(this, pai, rotulo, x, y);
        auto* e = Cria<common::TMaskEdit>(this, pai, nome, x, y + 16, 96);
        e->SetEditMask(kMascaraData);
        // A blank or valid date lets the user leave. 31/02/2026 has digits but is no date, so the
        // message is shown and the focus returns, if the control can take it.
        e->OnExit = [this, e](ui::Component&) {
            if (EmBranco(e->Text()) || LeData(e->Text())) return;
            ui::ShowMessage("Data Inválida");
            if (e->CanFocus()) e->SetFocus();
        };
        return e;
    };
    // The code, its lookup button and, where the field registers too, its register button.
    auto par = [&](ui::Control* pai, const char* rotulo, const char* rotuloNome, const char* nome, const char* nomeDesc,
                   int y, const char* dica, ui::SpeedButton*& botao, const char* oQue,
                   ui::SpeedButton** cadastro = nullptr) {
        auto* c = edit(pai, rotulo, nome, 10, y, 70);
        c->SetHint(dica);
        common::SoDigitos(*c);
        botao = Cria<ui::SpeedButton>(this, pai, std::string("Btn") + nome, 82, y + 16, 24, 22);
        botao->SetCaption("...");
        botao->SetHint(std::string("Consultar ") + oQue);
        // The name starts at 110, or at 136 when a register button stands before it; the width of
        // 490 - x keeps the right edge at 490, so it is 380 or 354 wide.
        int x = 110;
        if (cadastro) {
            *cadastro = Cria<ui::SpeedButton>(this, pai, std::string("BtnCad") + nome, 108, y + 16, 24, 22);
            (*cadastro)->SetCaption("+");
            (*cadastro)->SetHint(std::string("Cadastrar ") + oQue);
            x = 136;
        }
        auto* n = edit(pai, rotuloNome, nomeDesc, x, y, 490 - x);
        n->SetReadOnly(true);
        return std::make_pair(c, n);
    };
    // The code above its input, as every input of this window.
    rotuloCodigo->SetBounds(10, 8, static_cast<int>(std::string("Código").size()) * 7 + 8, 16);
    cod_che->SetBounds(10, 24, 70, 22);
    ui::SpeedButton *bCli = nullptr, *bEmi = nullptr, *bBanco = nullptr, *bConta = nullptr;
    std::tie(EdtCodCliente, EdtNomeCliente) = par(p, "Cod.Cliente", "Descrição do Cliente", "EdtCodCliente",
                                                  "EdtNomeCliente", 52,
                                                  "Pressione F2 para Consultar ou F3 para Cadastrar Cliente", bCli,
                                                  "Cliente", &BtnCadCliente);
    std::tie(EdtCodEmitente, EdtNomeEmitente) = par(p, "Cod.Emitente", "Descrição do Emitente", "EdtCodEmitente",
                                                    "EdtNomeEmitente", 96,
                                                    "Pressione F2 para Consultar ou F3 para Cadastrar Cliente", bEmi,
                                                    "Cliente", &BtnCadEmitente);
    std::tie(EdtCodBanco, EdtNomeBanco) = par(p, "Cod.Banco", "Descrição do Banco", "EdtCodBanco", "EdtNomeBanco", 140,
                                              "Pressione F2 para Consultar ou F3 para Cadastrar Banco", bBanco,
                                              "Banco", &BtnCadBanco);
    EdtAgencia = edit(p, "Agência", "EdtAgencia", 10, 184, 100, 10);
    EdtConta = edit(p, "Conta", "EdtConta", 120, 184, 100, 10);
    EdtNumero = edit(p, "Número Cheque", "EdtNumero", 230, 184, 100, 10);
    EdtDataEmi = data(p, "Emissão", "EdtDataEmi", 340, 184);
    EdtDataVenc = data(p, "Vencimento", "EdtDataVenc", 446, 184);
    CriaRotulo(this, p, "Valor", 10, 228);
    EdtValor = Cria<common::TCurrencyEdit>(this, p, "EdtValor", 10, 244, 110);
    EdtObs = edit(p, "Obs", "EdtObs", 130, 228, 420, 50);
    // The deposit inputs have the group as parent, so Botoes can open or close them together with
    // one SetEnabled.
    GroupDeposito = Cria<ui::GroupBox>(this, p, "GroupDeposito", 6, 274, 620, 150);
    GroupDeposito->SetCaption("Dados Ref.Depósito");
    std::tie(EdtCodConta, EdtNomeConta) = par(GroupDeposito, "Cod.Conta", "Descrição da Conta", "EdtCodConta",
                                              "EdtNomeConta", 16, "Pressione F2 para Consultar Conta", bConta,
                                              "Conta");
    EdtPriDep = data(GroupDeposito, "Primeiro Dep.", "EdtPriDep", 10, 60);
    EdtPriDev = data(GroupDeposito, "Primeira Devol.", "EdtPriDev", 112, 60);
    EdtSegDep = data(GroupDeposito, "Segundo Dep.", "EdtSegDep", 214, 60);
    EdtSegDev = data(GroupDeposito, "Segunda Devol.", "EdtSegDev", 316, 60);
    EdtPagtoDev = data(GroupDeposito, "Pagamento Devol.", "EdtPagtoDev", 418, 60);
    EdtDestino = edit(GroupDeposito, "Destino do Cheque", "EdtDestino", 10, 100, 480, 60);

    // The edits must exist by now, as the code fields are given references to them.
    campoCli_ = Cliente(*EdtCodCliente, *EdtNomeCliente, bCli, 1);
    campoEmi_ = Cliente(*EdtCodEmitente, *EdtNomeEmitente, bEmi, 40);
    campoCli_->Definicao().focoAposConsulta = EdtCodEmitente;
    campoEmi_->Definicao().focoAposConsulta = EdtCodBanco;
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db, "BANCO", "COD_BAN", "NOME_BAN");
        d.mensagem = "Banco não Cadastrado";
        d.consulta = "FrmConsBanco";
        d.tag = 1;
        // db refers to the caller's database, not to a local of the constructor, so the lambda
        // stays usable after the constructor returns.
        d.criaConsulta = [this, &db] { return CriaTFrmConsBanco(this, db); };
        d.abreCadastro = [this, &db] { receber_ui::AbreCadastroModal<TFrmCadBanco>(this, db); };
        d.focoAposConsulta = EdtAgencia;
        campoBanco_ = std::make_unique<common::CampoCodigo>(*EdtCodBanco, *EdtNomeBanco, std::move(d), bBanco);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db, "CONTAS_CORRENTE", "COD_CONTA", "NOME_CONTA");
        d.mensagem = "Conta não Cadastrada";
        d.consulta = "FrmConsConta";
        d.tag = 1;
        d.criaConsulta = [this, &db] { return CriaTFrmConsConta(this, db); };
        // Finding an account opens the first deposit date if it is disabled and moves there. If it
        // is already enabled nothing happens, so the focus is not pulled away.
        d.aoAchar = [this](const common::CodigoAchado&) {
            if (!EdtPriDep->Enabled()) {
                EdtPriDep->SetEnabled(true);
                if (EdtPriDep->CanFocus()) EdtPriDep->SetFocus();
            }
        };
        campoConta_ = std::make_unique<common::CampoCodigo>(*EdtCodConta, *EdtNomeConta, std::move(d), bConta);
    }
    // The captured pointers are not owned; they are good while the campo members live, which is
    // why these members outlast the constructor.
    for (auto [b, campo] : {std::pair{BtnCadCliente, campoCli_.get()}, std::pair{BtnCadEmitente, campoEmi_.get()},
                            std::pair{BtnCadBanco, campoBanco_.get()}})
        b->OnClick = [campo](ui::Component&) { campo->Definicao().abreCadastro(); };
    focoNovo_ = EdtCodCliente;
    // A column tied here under a name that Gravar does not use would be lost without an error,
    // since De gives empty text for a missing name. COD_CHE is absent because the code travels as
    // its own argument.
    for (auto [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"COD_CLI", EdtCodCliente}, {"COD_EMITENTE", EdtCodEmitente}, {"COD_BANCO", EdtCodBanco},
             {"AGENCIA_CHE", EdtAgencia}, {"CONTA_CHE", EdtConta}, {"NUMERO_CHE", EdtNumero},
             {"EMISSAO_CHE", EdtDataEmi}, {"VENCTO_CHE", EdtDataVenc}, {"VALOR_CHE", EdtValor}, {"OBS_CHE", EdtObs},
             {"COD_CONTA", EdtCodConta}, {"PRIDEP_CHE", EdtPriDep}, {"PRIDEV_CHE", EdtPriDev},
             {"SEGDEP_CHE", EdtSegDep}, {"SEGDEV_CHE", EdtSegDev}, {"PAGTODEV_CHE", EdtPagtoDev},
             {"DESTINO_CHE", EdtDestino}})
        Liga(coluna, controle);
    Termina(640, 470);
}

// Frees the code fields while the edits they refer to still exist; the base releases the controls
// afterwards.
TFrmCadCheque::~TFrmCadCheque() {
    campoCli_.reset();
    campoEmi_.reset();
    campoBanco_.reset();
    campoConta_.reset();
}

// Serves customer and issuer alike. The lookup goes through the service instead of BuscaNaTabela
// because confere needs the credit type as well as the name.
std::unique_ptr<common::CampoCodigo> TFrmCadCheque::Cliente(common::TEdit& codigo, common::TEdit& nome, ui::SpeedButton* b,
                                                            int tag) {
    common::DefinicaoCampoCodigo d;
    d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
        auto r = static_cast<RegistroCheque&>(Logica()).cheques.Cliente(platform::sys::StrToInt(c));
        if (!r) return std::nullopt;
        common::Valores linha;
        // The credit type travels in the found row, so confere can read it without another query.
        linha["TIPO_CREDITO_CLI"] = r->second;
        return common::CodigoAchado{c, r->first, linha};
    };
    d.mensagem = "Cliente não Cadastrado";
    d.mensagemErro = "Erro ao buscar os dados do cliente";
    // An empty answer accepts the customer. "CH" and "PC" pass; another type, or none at all,
    // returns the message.
    d.confere = [](const common::CodigoAchado& a) -> std::string {
        auto it = a.linha.find("TIPO_CREDITO_CLI");
        const std::string tipo = it == a.linha.end() ? "" : it->second;
        return tipo == "CH" || tipo == "PC" ? "" : "Cliente não tem como tipo de crédito CHEQUE/TODOS";
    };
    d.consulta = "FrmConsCli";
    d.tag = tag;
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    d.verificaAposConsulta = true;
    d.abreCadastro = [] {
        if (Ganchos().novoCliente) Ganchos().novoCliente();
    };
    return std::make_unique<common::CampoCodigo>(codigo, nome, std::move(d), b);
}

// The base runs first so that the settings here win: the code stays read-only whatever the action,
// and the deposit group opens for 'A' alone, so an insert takes no deposit data.
void TFrmCadCheque::Botoes(char acao) {
    TFrmCadastroTabela::Botoes(acao);
    cod_che->SetReadOnly(true);
    GroupDeposito->SetEnabled(acao == 'A');
}

// The base's values for the dates are replaced by the raw text of the masks, since Gravar must see
// what was typed to tell a blank date from an unreadable one.
common::Valores TFrmCadCheque::LeValores() const {
    auto v = TFrmCadastroTabela::LeValores();
    for (auto [coluna, data] : std::initializer_list<std::pair<const char*, const common::TMaskEdit*>>{
             {"EMISSAO_CHE", EdtDataEmi}, {"VENCTO_CHE", EdtDataVenc}, {"PRIDEP_CHE", EdtPriDep},
             {"PRIDEV_CHE", EdtPriDev}, {"SEGDEP_CHE", EdtSegDep}, {"SEGDEV_CHE", EdtSegDev},
             {"PAGTODEV_CHE", EdtPagtoDev}})
        v[coluna] = data->Text();
    return v;
}

// The base fills the inputs first, then Mostra brings the names. A cheque without an account skips
// that field, so its name is not touched here.
void TFrmCadCheque::Preenche(const common::Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    campoCli_->Mostra(De(v, "COD_CLI"));
    campoEmi_->Mostra(De(v, "COD_EMITENTE"));
    campoBanco_->Mostra(De(v, "COD_BANCO"));
    if (!De(v, "COD_CONTA").empty()) campoConta_->Mostra(De(v, "COD_CONTA"));
}

bool TFrmCadCheque::ConfirmaExclusao() {
    if (TFrmCadastroTabela::ConfirmaExclusao()) return true;
    // 'E' is not 'A', so this also disables the deposit group.
    Botoes('E');
    return false;
}

void TFrmCadCheque::BtnConsultarClick() {
    TFrmConsCheque c(this, db_, codEmp_, codUsu_);
    // BtnLocalizarClick hands back a choice only with Tag 0.
    c.SetTag(0);
    // Runs inside the lookup's button handler, before ShowModal returns. The fields are cleared
    // first because Preenche leaves the account name alone when the chosen cheque has none.
    c.aoEscolher = [this](int codigo) {
        LimpaCampos();
        MostraCodigo(codigo);
    };
    c.ShowModal();
}

}  // namespace backoffice::finance
