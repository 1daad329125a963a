#include "backoffice/sales/rel_conferencia_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace db = platform::db;
namespace rp = platform::report;
using common::Cria;
using common::CriaRotulo;
using platform::sys::Currency;

namespace {
constexpr const char* kSecaoIni = "PosicaoCombobox";
constexpr const char* kChaveAdiantamento = "FrmRelConferencia.chkAdiantamento";
}  // namespace

TFrmRelConferencia::TFrmRelConferencia(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                       int codEmp, std::string ini, std::function<ui::Form*()> consultaCliente)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo),
      db_(db), codEmp_(codEmp), ini_(std::move(ini)), vendas_(db, Contexto().transacao),
      pagamentos_(db, Contexto().transacao), adiantamento_(db, Contexto().transacao), formas_(db, Contexto().transacao),
      formasPagto_(db, Contexto().transacao), totAdiantamento_(db, Contexto().transacao) {
    SetName("FrmRelConferencia");
    SetClientSize(620, 300);
    EdtDataFim = EdtDataFin;
    EdtDataFim->SetName("EdtDataFim");
    CheckEmp->SetVisible(false);  // always the signed-in company

    auto* grpCli = Cria<ui::GroupBox>(this, this, "GrpCliente", 276, 8, 336, 56);
    grpCli->SetCaption("Cliente");
    EdtCodCli = Cria<common::TAlignedit>(this, grpCli, "EdtCodCli", 8, 22, 60);
    BtnConsCli = Cria<ui::Button>(this, grpCli, "BtnConsCli", 70, 21, 28, 24);
    BtnConsCli->SetCaption("...");
    EdtNomeCli = Cria<common::TEdit>(this, grpCli, "EdtNomeCli", 102, 22, 226);
    EdtNomeCli->SetReadOnly(true);
    auto combo = [this](const char* nome, const char* rotulo, int x, int y, ComboCodigosRelVendas& c) {
        CriaRotulo(this, this, rotulo, x, y);
        c.combo = Cria<common::TComboBox>(this, this, nome, x, y + 16, 190);
        c.combo->SetStyle(ui::ComboStyle::DropDownList);
        return c.combo;
    };
    ComboTipoVenda = combo("ComboTipoVenda", "Tipo de Venda", 8, 116, tpv_);
    ComboCaixa = combo("ComboCaixa", "Caixa", 206, 116, caixa_);
    Operador = combo("Operador", "Operador", 404, 116, operador_);
    cbVendedor = combo("cbVendedor", "Vendedor", 8, 160, vendedor_);
    chkAdiantamento = Cria<ui::CheckBox>(this, this, "chkAdiantamento", 206, 178, 200);
    chkAdiantamento->SetCaption("Mostrar Adiantamento");

    common::DefinicaoCampoCodigo d;
    auto busca = common::MantendoCodigo(common::BuscaNaTabela(db_, "cliente", "cod_cli", "nome_cli"));
    d.busca = [busca](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        if (platform::util::Trim(codigo) == "0") return common::CodigoAchado{};
        return busca(codigo);
    };
    d.aoAchar = [this](const common::CodigoAchado& a) {
        if (a.codigo.empty()) EdtCodCli->SetText("");
    };
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = 48;
    d.criaConsulta = std::move(consultaCliente);
    d.focoAposConsulta = BtnVis;
    d.semVerificar = [this] { return Fechando() || BtnSair->Focused(); };
    campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    EdtCodCli->OnEnter = [this](ui::Component&) { EdtCodCli->SelectAll(); };

    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        if (show) show(c);
        FormShow();
    };
    auto close = OnClose;
    OnClose = [this, close](ui::Component& c, ui::CloseAction& a) {
        try {
            platform::sys::TIniFile(ini_).WriteString(kSecaoIni, kChaveAdiantamento,
                                                      chkAdiantamento->Checked() ? "-1" : "0");
        } catch (const std::exception&) {
            // A read-only settings file only loses the box's state.
        }
        if (close) close(c, a);
    };
    Termina("Relatório de Conferência", 220);
}

TFrmRelConferencia::~TFrmRelConferencia() {
    for (db::Query* q : {&vendas_, &pagamentos_, &adiantamento_, &formas_, &formasPagto_, &totAdiantamento_})
        q->Close();
}

void TFrmRelConferencia::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFim->SetDate(platform::sys::Date());
    try {
        db::Transaction tr(db_);
        tr.StartTransaction();
        tpv_.Carrega(ItensComboRelVendas(tr, ComboRelVendas::TipoVenda, codEmp_));
        caixa_.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Caixa, codEmp_));
        operador_.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Operador, codEmp_));
        vendedor_.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Vendedor, codEmp_));
        tr.Commit();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    bool marcado = false;
    try {
        marcado = platform::util::Trim(platform::sys::TIniFile(ini_).ReadString(kSecaoIni, kChaveAdiantamento)) == "-1";
    } catch (const std::exception&) {
        marcado = false;
    }
    chkAdiantamento->SetChecked(marcado);
}

OpcoesRelConferencia TFrmRelConferencia::Opcoes() const {
    OpcoesRelConferencia o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFim->Date();
    o.codEmp = codEmp_;
    o.codCli = campoCli_->Inteiro();
    o.caixa = caixa_.Codigo();
    o.codTpv = tpv_.Codigo();
    o.codUsu = operador_.Codigo();
    o.vendedor = vendedor_.Codigo();
    o.adiantamento = chkAdiantamento->Checked();
    return o;
}

void TFrmRelConferencia::Executa(reports::SaidaRelatorio saida) {
    if (!common::Acesso(kAcessoRelConferencia, "C")) return common::MostraSemPermissao();
    rp::Report r;
    try {
        r = rp::loadTemplate(rp::reportFolder() + "Hotel/Conferencia.fr3", "Arquivo Conferencia.fr3 não encontrado!");
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return;
    }
    const OpcoesRelConferencia o = Opcoes();
    const RelConferencia sql = MontaRelConferencia(o);
    auto& tr = Contexto().transacao;
    try {
        if (tr.InTransaction()) tr.Commit();
        tr.StartTransaction();
        auto abre = [](const reports::ConsultaRelatorio& c, db::Query& q) {
            c.Aplica(q);
            q.Open();
        };
        abre(sql.vendas, vendas_);
        abre(sql.pagamentos, pagamentos_);
        abre(sql.formasPagto, formasPagto_);
        abre(sql.formas, formas_);
        abre(sql.adiantamento, adiantamento_);
        abre(sql.totAdiantamento, totAdiantamento_);
        Currency subtotal;
        for (formas_.First(); !formas_.Eof(); formas_.Next()) subtotal += formas_.FieldByName("TOTAL").AsCurrency();
        formas_.First();
        r.bindDataSet("VENDAS", vendas_);
        r.bindDataSet("Pagamentos", pagamentos_);
        r.bindDataSet("Adiantamento", adiantamento_);
        r.bindDataSet("FORMAS", formas_);
        r.bindDataSet("FormasPagto", formasPagto_);
        r.bindDataSet("TotAdiantamento", totAdiantamento_);
        r.setVariable("EMPRESA", Contexto().nomeEmpresa);
        r.setVariable("DATAINI", platform::sys::FormatDateTime("dd/mm/yyyy", o.inicio));
        r.setVariable("DATAFIM", platform::sys::FormatDateTime("dd/mm/yyyy", o.fim));
        r.setVariable("CAIXA", caixa_.TextoOuTodos());
        r.setVariable("OPERADOR", operador_.TextoOuTodos());
        r.setVariable("TIPO_VENDA", tpv_.TextoOuTodos());
        r.setVariable("VENDEDOR", vendedor_.TextoOuTodos());
        r.setVariable("CLIENTE", o.codCli ? std::to_string(o.codCli) + " - " + EdtNomeCli->Text() : "Todos");
        r.setVariable("SUBTOTAL", ReaisRelVendas(subtotal));
        if (!o.adiantamento)
            for (const char* b : {"FilhaDetalhePagamento", "Header3", "MasterData4"})
                if (auto* band = r.findBand(b)) band->visible = false;
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Conferência");
        if (tr.InTransaction()) tr.Commit();
    } catch (const std::exception& e) {
        if (tr.InTransaction()) tr.Rollback();
        common::MensagemDialogo(e.what(), "", "INFO");
    }
    for (db::Query* q : {&vendas_, &pagamentos_, &adiantamento_, &formas_, &formasPagto_, &totAdiantamento_})
        q->Close();
}

TFrmConsAcrescimos::TFrmConsAcrescimos(ui::Component* owner, db::Database& db, int codEmp)
    : common::TForm(owner), codEmp_(codEmp), tr_(db), q_(db, tr_) {
    SetName("FrmConsAcrescimos");
    SetCaption("Consulta de Acréscimos nas Vendas");
    SetClientSize(620, 420);
    auto* grp = Cria<ui::GroupBox>(this, this, "GrpPeriodo", 8, 8, 300, 56);
    grp->SetCaption("Período");
    EdtDataIni = Cria<ui::DateTimePicker>(this, grp, "EdtDataIni", 8, 22, 120);
    CriaRotulo(this, grp, "A", 136, 26);
    EdtDataFin = Cria<ui::DateTimePicker>(this, grp, "EdtDataFin", 160, 22, 120);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 320, 30, 160);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOK = Cria<ui::Button>(this, this, "BtnOK", 490, 12, 120, 26);
    BtnOK->SetCaption("&Ok");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 490, 40, 120, 26);
    BtnSair->SetCaption("&Sair");
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 72, 604, 300);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_VEN", "COD.", 70);
    DBGrid1->AddColumn("DATA_VEN", "DATA", 90);
    DBGrid1->AddColumn("NOME_CLI", "CLIENTE", 250);
    DBGrid1->AddColumn("ACRESCIMO_VEN", "ACRÉSCIMO", 90);
    DBGrid1->AddColumn("TOTAL_VEN", "VL.VENDA", 90);
    CriaRotulo(this, this, "Total dos Acréscimos", 330, 386);
    LblTotal = Cria<ui::Label>(this, this, "LblTotal", 480, 386, 130, 16);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (tr_.InTransaction()) tr_.Commit();
        q_.Close();
    };
}

TFrmConsAcrescimos::~TFrmConsAcrescimos() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    q_.Close();
}

void TFrmConsAcrescimos::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    LblTotal->SetCaption("");
}

void TFrmConsAcrescimos::BtnOKClick() {
    if (!common::Acesso(kAcessoConsAcrescimos, "C")) return common::MostraSemPermissao();
    try {
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        AbreAcrescimos(q_, EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked() ? 0 : codEmp_);
        LblTotal->SetCaption(platform::sys::FormatFloat(",#0.00", TotalAcrescimos(q_).ToDouble()));
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
