#include "backoffice/sales/rel_conferencia_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/modelo_relatorio.h"
#include "backoffice/sales/nomes.h"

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

    filtros_.Cria(*this, db_, 48, std::move(consultaCliente));
    Mostra(filtros_);
    chkAdiantamento = ComTexto<ui::CheckBox>(this, this, "chkAdiantamento", "Mostrar Adiantamento", 206, 178, 200);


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
        filtros_.Carrega(db_, codEmp_);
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
    o.codCli = filtros_.campoCli->Inteiro();
    o.caixa = filtros_.caixa.Codigo();
    o.codTpv = filtros_.tpv.Codigo();
    o.codUsu = filtros_.operador.Codigo();
    o.vendedor = filtros_.vendedor.Codigo();
    o.adiantamento = chkAdiantamento->Checked();
    return o;
}

void TFrmRelConferencia::Executa(reports::SaidaRelatorio saida) {
    if (!common::Acesso(kAcessoRelConferencia, "C")) return common::MostraSemPermissao();
    auto modelo = ModeloRelatorio("Hotel/", "Conferencia.fr3");
    if (!modelo) return;
    rp::Report& r = *modelo;
    const OpcoesRelConferencia o = Opcoes();
    const RelConferencia sql = MontaRelConferencia(o);
    RodaRelatorio(Contexto().transacao, [&] {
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
        LigaDados(r, {{"VENDAS", &vendas_}, {"Pagamentos", &pagamentos_}, {"Adiantamento", &adiantamento_},
                      {"FORMAS", &formas_}, {"FormasPagto", &formasPagto_}, {"TotAdiantamento", &totAdiantamento_}});
        filtros_.Variaveis(r, Contexto().nomeEmpresa, o.inicio, o.fim);
        r.setVariable("SUBTOTAL", ReaisRelVendas(subtotal));
        if (!o.adiantamento)
            for (const char* b : {"FilhaDetalhePagamento", "Header3", "MasterData4"})
                if (auto* band = r.findBand(b)) band->visible = false;
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Conferência");
    });
    for (db::Query* q : {&vendas_, &pagamentos_, &adiantamento_, &formas_, &formasPagto_, &totAdiantamento_})
        q->Close();
}

TFrmConsAcrescimos::TFrmConsAcrescimos(ui::Component* owner, db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), ListaPropria(db), codEmp_(codEmp), codUsu_(codUsu) {
    MontaLayout({.nome = "FrmConsAcrescimos", .titulo = "Consulta de Acréscimos nas Vendas", .largura = 620,
                 .altura = 420,
                 .pecas = {Peca<ui::GroupBox>(nullptr, "GrpPeriodo", {8, 8, 300, 56}, "Período")
                               .Com({Peca(EdtDataIni, "EdtDataIni", {8, 22, 120}), PecaRotulo("A", 136, 26),
                                     Peca(EdtDataFin, "EdtDataFin", {160, 22, 120})}),
                           Peca(CheckEmp, "CheckEmp", {320, 30, 160}, "Todas as Empresas"),
                           PecaBotao(BtnOK, "BtnOK", "&Ok", {490, 12, 120, 26}),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {490, 40, 120, 26}),
                           PecaGrade(DBGrid1, "DBGrid1", {8, 72, 604, 300}, q_,
                                     {{"COD_VEN", "COD.", 70}, {"DATA_VEN", "DATA", 90}, {"NOME_CLI", "CLIENTE", 250},
                                      {"ACRESCIMO_VEN", "ACRÉSCIMO", 90}, {"TOTAL_VEN", "VL.VENDA", 90}},
                                     &ds_),
                           PecaRotulo("Total dos Acréscimos", 330, 386),
                           Peca(LblTotal, "LblTotal", {480, 386, 130, 16})},
                 .pesquisa = [this] { BtnOKClick(); }, .formShow = true});
    FechaAoSair(*this, tr_, {&q_});
}

TFrmConsAcrescimos::~TFrmConsAcrescimos() {
    Solta(DBGrid1, ds_);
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
        AbreAcrescimos(q_, EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked() ? 0 : codEmp_,
                       codUsu_);
        LblTotal->SetCaption(platform::sys::FormatFloat(",#0.00", TotalAcrescimos(q_).ToDouble()));
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
