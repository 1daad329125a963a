#include "backoffice/finance/cheques_form.h"
#include "backoffice/finance/cheques_rel_form.h"
#include "backoffice/finance/receber_form.h"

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

constexpr const char* kMascaraData = "99/99/9999;1;_";

std::optional<platform::sys::TDateTime> LeData(const std::string& t) {
    platform::sys::TDateTime d = 0;
    if (platform::sys::TryStrToDate(Trim(t), d)) return d;
    return std::nullopt;
}
bool EmBranco(const std::string& t) { return t.find_first_of("0123456789") == std::string::npos; }
std::string Texto(const std::optional<platform::sys::TDateTime>& d) {
    return d ? platform::sys::FormatDateTime("dd/mm/yyyy", *d) : std::string();
}

}  // namespace

TFrmCadCheque::TFrmCadCheque(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu)
    : TFrmLancamentoRegistro(owner, kAcessoCheque, AbrePorTag{}), servico_(db, codEmp, codCaixa, codUsu), db_(db), codEmp_(codEmp) {
    SetName("FrmCadCheque");
    SetCaption("Lançamento de Cheques");
    SetClientSize(640, 470);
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
        e->OnExit = [this, e](ui::Component&) {
            if (NaBarra() || EmBranco(e->Text()) || LeData(e->Text())) return;
            ui::ShowMessage("Data Inválida");
            if (e->CanFocus()) e->SetFocus();
        };
        return e;
    };
    auto par = [&](ui::Control* pai, const char* rotulo, const char* rotuloNome, const char* nome, const char* nomeDesc,
                   int y, const char* dica, ui::SpeedButton*& botao) {
        auto* c = edit(pai, rotulo, nome, 10, y, 70);
        c->SetHint(dica);
        common::SoDigitos(*c);
        botao = Cria<ui::SpeedButton>(this, pai, std::string("Btn") + nome, 82, y + 16, 24, 22);
        botao->SetCaption("...");
        auto* n = edit(pai, rotuloNome, nomeDesc, 110, y, 380);
        n->SetReadOnly(true);
        return std::make_pair(c, n);
    };
    CriaRotulo(this, p, "Código", 10, 8);
    cod_che = Cria<common::TAlignedit>(this, p, "cod_che", 10, 24, 70);
    cod_che->SetReadOnly(true);
    ui::SpeedButton *bCli = nullptr, *bEmi = nullptr, *bBanco = nullptr, *bConta = nullptr;
    std::tie(EdtCodCliente, EdtNomeCliente) = par(p, "Cod.Cliente", "Descrição do Cliente", "EdtCodCliente",
                                                  "EdtNomeCliente", 52,
                                                  "Pressione F2 para Consultar ou F3 para Cadastrar Cliente", bCli);
    std::tie(EdtCodEmitente, EdtNomeEmitente) = par(p, "Cod.Emitente", "Descrição do Emitente", "EdtCodEmitente",
                                                    "EdtNomeEmitente", 96,
                                                    "Pressione F2 para Consultar ou F3 para Cadastrar Cliente", bEmi);
    std::tie(EdtCodBanco, EdtNomeBanco) = par(p, "Cod.Banco", "Descrição do Banco", "EdtCodBanco", "EdtNomeBanco", 140,
                                              "Pressione F2 para Consultar ou F3 para Cadastrar Banco", bBanco);
    EdtAgencia = edit(p, "Agência", "EdtAgencia", 10, 184, 100, 10);
    EdtConta = edit(p, "Conta", "EdtConta", 120, 184, 100, 10);
    EdtNumero = edit(p, "Número Cheque", "EdtNumero", 230, 184, 100, 10);
    EdtDataEmi = data(p, "Emissão", "EdtDataEmi", 340, 184);
    EdtDataVenc = data(p, "Vencimento", "EdtDataVenc", 446, 184);
    CriaRotulo(this, p, "Valor", 10, 228);
    EdtValor = Cria<common::TCurrencyEdit>(this, p, "EdtValor", 10, 244, 110);
    EdtObs = edit(p, "Obs", "EdtObs", 130, 228, 420, 50);
    GroupDeposito = Cria<ui::GroupBox>(this, p, "GroupDeposito", 6, 274, 620, 150);
    GroupDeposito->SetCaption("Dados Ref.Depósito");
    std::tie(EdtCodConta, EdtNomeConta) = par(GroupDeposito, "Cod.Conta", "Descrição da Conta", "EdtCodConta",
                                              "EdtNomeConta", 16, "Pressione F2 para Consultar Conta", bConta);
    EdtPriDep = data(GroupDeposito, "Primeiro Dep.", "EdtPriDep", 10, 60);
    EdtPriDev = data(GroupDeposito, "Primeira Devol.", "EdtPriDev", 112, 60);
    EdtSegDep = data(GroupDeposito, "Segundo Dep.", "EdtSegDep", 214, 60);
    EdtSegDev = data(GroupDeposito, "Segunda Devol.", "EdtSegDev", 316, 60);
    EdtPagtoDev = data(GroupDeposito, "Pagamento Devol.", "EdtPagtoDev", 418, 60);
    EdtDestino = edit(GroupDeposito, "Destino do Cheque", "EdtDestino", 10, 100, 480, 60);

    campoCli_ = Cliente(*EdtCodCliente, *EdtNomeCliente, bCli, 1);
    campoEmi_ = Cliente(*EdtCodEmitente, *EdtNomeEmitente, bEmi, 40);
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db, "BANCO", "COD_BAN", "NOME_BAN");
        d.mensagem = "Banco não Cadastrado";
        d.semVerificar = [this] { return NaBarra(); };
        campoBanco_ = std::make_unique<common::CampoCodigo>(*EdtCodBanco, *EdtNomeBanco, std::move(d), bBanco);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(db, "CONTAS_CORRENTE", "COD_CONTA", "NOME_CONTA");
        d.mensagem = "Conta não Cadastrada";
        d.semVerificar = [this] { return NaBarra(); };
        d.aoAchar = [this](const common::CodigoAchado&) {
            if (!EdtPriDep->Enabled()) {
                EdtPriDep->SetEnabled(true);
                if (EdtPriDep->CanFocus()) EdtPriDep->SetFocus();
            }
        };
        campoConta_ = std::make_unique<common::CampoCodigo>(*EdtCodConta, *EdtNomeConta, std::move(d), bConta);
    }
    Criado();
}

TFrmCadCheque::~TFrmCadCheque() {
    campoCli_.reset();
    campoEmi_.reset();
    campoBanco_.reset();
    campoConta_.reset();
}

std::unique_ptr<common::CampoCodigo> TFrmCadCheque::Cliente(common::TEdit& codigo, common::TEdit& nome, ui::SpeedButton* b,
                                                            int tag) {
    common::DefinicaoCampoCodigo d;
    d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
        auto r = servico_.Cliente(platform::sys::StrToInt(c));
        if (!r) return std::nullopt;
        common::Valores linha;
        linha["TIPO_CREDITO_CLI"] = r->second;
        return common::CodigoAchado{c, r->first, linha};
    };
    d.mensagem = "Cliente não Cadastrado";
    d.mensagemErro = "Erro ao buscar os dados do cliente";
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
    d.semVerificar = [this] { return NaBarra(); };
    return std::make_unique<common::CampoCodigo>(codigo, nome, std::move(d), b);
}

void TFrmCadCheque::Novo(bool abrindo) {
    Botoes('N');
    if (abrindo) GroupDeposito->SetEnabled(false);
    if (EdtCodCliente->CanFocus()) EdtCodCliente->SetFocus();
}

void TFrmCadCheque::Botoes(char acao) {
    TFrmCadastroNovo::Botoes(acao);
    cod_che->SetReadOnly(true);
    GroupDeposito->SetEnabled(acao == 'A');
}

void TFrmCadCheque::BtnAlterarClick() { EntraEmAlteracao(kAcessoCheque, inserindo, EdtCodCliente); }

Cheque TFrmCadCheque::Le() const {
    Cheque c;
    auto inteiro = [](const common::TEdit& e) { return platform::sys::StrToIntDef(Trim(e.Text()), 0); };
    auto data = [](const common::TMaskEdit& e) -> std::optional<platform::sys::TDateTime> {
        if (EmBranco(e.Text())) return std::nullopt;
        return LeData(e.Text()).value_or(-1);  // unreadable: refused at the save
    };
    c.codigo = platform::sys::StrToIntDef(Trim(cod_che->Text()), 0);
    c.codCli = inteiro(*EdtCodCliente);
    c.codEmitente = inteiro(*EdtCodEmitente);
    c.codBanco = inteiro(*EdtCodBanco);
    c.agencia = EdtAgencia->Text();
    c.conta = EdtConta->Text();
    c.numero = EdtNumero->Text();
    c.obs = EdtObs->Text();
    c.destino = EdtDestino->Text();
    c.emissao = LeData(EdtDataEmi->Text()).value_or(0);
    c.vencto = LeData(EdtDataVenc->Text()).value_or(0);
    c.valor = platform::sys::Currency::FromDouble(EdtValor->Value());
    if (inteiro(*EdtCodConta) > 0) c.codConta = inteiro(*EdtCodConta);
    c.priDep = data(*EdtPriDep);
    c.priDev = data(*EdtPriDev);
    c.segDep = data(*EdtSegDep);
    c.segDev = data(*EdtSegDev);
    c.pagtoDev = data(*EdtPagtoDev);
    return c;
}

bool TFrmCadCheque::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    Cheque c = Le();
    for (const auto* d : {&c.priDep, &c.priDev, &c.segDep, &c.segDev, &c.pagtoDev})
        if (*d && **d < 0) {
            ui::ShowMessage("Erro ao Gravar o Cheque");
            return false;
        }
    const auto r = servico_.Grava(c, inserindo);
    if (!r.ok) {
        MostraRecusa(r.mensagem);
        return false;
    }
    Gravado(*cod_che, c.codigo);
    return true;
}

void TFrmCadCheque::BtnExcluirClick() {
    if (!DireitoDeExcluir()) return;
    const int codigo = platform::sys::StrToIntDef(Trim(cod_che->Text()), 0);
    if (codigo <= 0) return;
    if (ConfirmaExclusao("Confirma a Exclusão?")) {
        const auto r = servico_.Exclui(codigo);
        if (!r.ok) return ui::ShowMessage(r.mensagem);
    }
    LimpaCampos();
    Botoes('E');
}

void TFrmCadCheque::BtnConsultarClick() {
    TFrmConsCheque c(this, db_, codEmp_);
    c.SetTag(0);
    c.aoEscolher = [this](int codigo) {
        LimpaCampos();
        if (auto ch = servico_.Le(codigo)) Mostra(*ch);
    };
    c.ShowModal();
}

void TFrmCadCheque::Mostra(const Cheque& c) {
    cod_che->SetText(std::to_string(c.codigo));
    campoCli_->Mostra(std::to_string(c.codCli));
    campoEmi_->Mostra(std::to_string(c.codEmitente));
    campoBanco_->Mostra(std::to_string(c.codBanco));
    EdtAgencia->SetText(c.agencia);
    EdtConta->SetText(c.conta);
    EdtNumero->SetText(c.numero);
    EdtDataEmi->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", c.emissao));
    EdtDataVenc->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", c.vencto));
    EdtValor->SetValue(c.valor.ToDouble());
    EdtObs->SetText(c.obs);
    if (c.codConta) campoConta_->Mostra(std::to_string(*c.codConta));
    EdtPriDep->SetText(Texto(c.priDep));
    EdtPriDev->SetText(Texto(c.priDev));
    EdtSegDep->SetText(Texto(c.segDep));
    EdtSegDev->SetText(Texto(c.segDev));
    EdtPagtoDev->SetText(Texto(c.pagtoDev));
    EdtDestino->SetText(c.destino);
    SetTag(1);
    Botoes('G');
}

}  // namespace backoffice::finance
